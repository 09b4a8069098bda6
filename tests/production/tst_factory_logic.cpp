// The factory station's rules and the model-dependent Default values, as tables.
#include <QtTest>

#include "defaults_logic.h"
#include "factory_station_logic.h"

using namespace q2;

namespace {

QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

// A poll answer of `size` bytes with the record type and the bytes given from `at`.
QByteArray Poll(quint16 type, int size, int at = 0, const QByteArray& bytes = {}) {
    QByteArray p(size, '\0');
    p[0] = char(type >> 8);
    p[1] = char(type & 0xFF);
    p.replace(at, bytes.size(), bytes);
    return p;
}

// A stored record logged 2024/03/05 06:07:08.
QByteArray Stored(quint16 type) {
    QByteArray p = Poll(type, 56, 16, Hex("07E80305060708"));
    return p;
}

}  // namespace

class TstFactoryLogic : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void inputTest_data();
    void inputTest();
    void stationCard_data();
    void stationCard();
    void outputPattern();
    void outputCounter_data();
    void outputCounter();
    void removal_data();
    void removal();
    void stepStates();
    void recordRows_data();
    void recordRows();
    void recordCsv();
    void modelDefaults();
};

void TstFactoryLogic::inputTest_data() {
    QTest::addColumn<quint16>("model");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<bool>("passed");
    const auto row = [](const char* name, quint16 model, const char* inputs, bool passed) {
        QTest::newRow(name) << model << QString::fromLatin1(inputs).split(QLatin1Char(' '))
                            << passed;
    };
    // A reader outside the bitwise list follows a sequence of texts.
    row("sequence via DI1", 0x0101, "1100 1000 0000", true);
    row("sequence via DI2", 0x0101, "1100 0100 1000", true);
    row("sequence straight off", 0x0101, "1100 0000", false);
    row("sequence must start with both", 0x0101, "1000 0000 0100", false);
    row("sequence waits for its start", 0x0101, "0000 1000 1100 0100 0000", true);
    row("sequence holds once passed", 0x0102, "1100 1000 0000 1111", true);
    // Bitwise readers: every input seen on, then every input seen off.
    row("bitwise all on then off", 0x0301, "1111 0000", true);
    row("bitwise in halves", 0x0103, "1100 0011 0011 1100", true);
    row("bitwise off before all on is not counted", 0x0601, "1100 0000 0011 0000", true);
    row("bitwise never off", 0x060A, "1111 1111", false);
    row("bitwise one input never on", 0x0311, "1110 0000", false);
    // The pass that completes the first half does not count its own off inputs.
    row("bitwise off half needs a later pass", 0x0134, "0111 1000", false);
}

void TstFactoryLogic::inputTest() {
    QFETCH(quint16, model);
    QFETCH(QStringList, inputs);
    QFETCH(bool, passed);
    int progress = 0;
    for (const QString& text : inputs) progress = NextInputProgress(model, progress, text);
    QCOMPARE(InputTestPassed(model, progress), passed);
}

void TstFactoryLogic::stationCard_data() {
    QTest::addColumn<QByteArray>("poll");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<StationCard>("card");
    const QString time = QStringLiteral("2024/03/05 06:07:08");
    StationCard live{std::nullopt, QStringLiteral("7A5C3E19"), true, 1};
    QTest::newRow("card matches") << Poll(0x0201, 16, 8, Hex("193E5C7A")) << "7A5C3E19" << live;
    QTest::newRow("card typed in lower case with blanks")
        << Poll(0x0201, 16, 8, Hex("193E5C7A")) << " 7a5c3e19 " << live;
    live.matches = false;
    live.messageCode = 3;
    QTest::newRow("another card") << Poll(0x0201, 24, 8, Hex("193E5C7A")) << "00000000" << live;
    QTest::newRow("key") << Poll(0x1001, 16, 8, QByteArray("1234")) << "1234"
                         << StationCard{std::nullopt, QStringLiteral("KEY : 1234"), false,
                                        std::nullopt};
    QByteArray shortForm = Stored(0x7001);
    shortForm.replace(50, 4, Hex("0001E0F3"));
    shortForm[55] = 4;
    QTest::newRow("stored card, short form")
        << shortForm << "123123" << StationCard{time, QStringLiteral("123123"), true, std::nullopt};
    // Numbers from 2^31 on are card numbers too, not negative ones.
    QByteArray large = Stored(0x7001);
    large.replace(50, 4, Hex("80000001"));
    large[55] = 4;
    QTest::newRow("stored card, large number")
        << large << "" << StationCard{time, QStringLiteral("2147483649"), false, std::nullopt};
    QByteArray longForm = Stored(0x7001);
    longForm.replace(40, 8, Hex("1122334455667788"));
    longForm[55] = 17;
    QTest::newRow("stored card, long form: four bytes")
        << longForm << "00000000"
        << StationCard{time, QStringLiteral("44332211"), false, std::nullopt};
    QTest::newRow("stored record without a card")
        << Stored(0x7002) << "" << StationCard{time, std::nullopt, false, std::nullopt};
    QTest::newRow("inputs only") << Hex("0000000000030000") << "" << StationCard{};
}

void TstFactoryLogic::stationCard() {
    QFETCH(QByteArray, poll);
    QFETCH(QString, expected);
    QFETCH(StationCard, card);
    const StationCard got = ReadStationCard(poll, expected);
    QCOMPARE(got.statusText, card.statusText);
    QCOMPARE(got.cardText, card.cardText);
    QCOMPARE(got.matches, card.matches);
    QCOMPARE(got.messageCode, card.messageCode);
}

void TstFactoryLogic::outputPattern() {
    QList<quint16> seen;
    quint16 p = 0;
    for (int i = 0; i < 6; ++i) seen << (p = NextOutputPattern(p));
    QCOMPARE(seen, (QList<quint16>{1, 2, 4, 8, 0, 1}));
    QCOMPARE(NextOutputPattern(3), quint16(0));
    QVERIFY(OutputTestModel(0x0301) && OutputTestModel(0x0603) && !OutputTestModel(0x0609));
    QVERIFY(BitwiseInputTestModel(0x0609) && !BitwiseInputTestModel(0x0101));
}

void TstFactoryLogic::outputCounter_data() {
    QTest::addColumn<int>("counter");
    QTest::addColumn<int>("state");
    QTest::addColumn<OutputTick>("tick");
    QTest::newRow("first pass") << 0 << 1 << OutputTick{1, false};
    QTest::newRow("fourth pass") << 3 << 9 << OutputTick{0, true};
    QTest::newRow("fourth pass, first state") << 3 << 0 << OutputTick{0, true};
    QTest::newRow("finished reader: no outputs") << 3 << 10 << OutputTick{4, false};
    QTest::newRow("next reader after a finished one") << 5 << 1 << OutputTick{0, true};
}

void TstFactoryLogic::outputCounter() {
    QFETCH(int, counter);
    QFETCH(int, state);
    QFETCH(OutputTick, tick);
    QCOMPARE(CountOutputPass(counter, state), tick);
}

void TstFactoryLogic::removal_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("failures");
    QTest::addColumn<PollFailure>("after");
    QTest::newRow("no reader yet") << 1 << 0 << PollFailure{1, 0, false};
    QTest::newRow("first failure") << 2 << 0 << PollFailure{2, 1, false};
    QTest::newRow("second failure") << 2 << 1 << PollFailure{0, 0, true};
    QTest::newRow("testing, first failure") << 9 << 0 << PollFailure{9, 1, false};
    QTest::newRow("finished reader taken away") << 10 << 1 << PollFailure{0, 0, true};
}

void TstFactoryLogic::removal() {
    QFETCH(int, state);
    QFETCH(int, failures);
    QFETCH(PollFailure, after);
    QCOMPARE(AfterFailedPoll(state, failures), after);
}

void TstFactoryLogic::stepStates() {
    QList<int> walk;
    for (StationStep step : kStationSteps) {
        const StepStates s = StatesOf(step);
        walk << s.runsIn << s.running << s.done;
    }
    QCOMPARE(walk, (QList<int>{1, 2, 3, 3, 4, 5, 5, 6, 7, 7, 8, 9, 9, 9, 10}));
    QCOMPARE(StepTitleText(StationStep::SetSerial, GivenSerialText(0x1701000A)),
             QStringLiteral("Set S/N : 1701000a"));
    QCOMPARE(QString::fromLatin1(TextsOf(StationStep::Verdict).ok),
             QStringLiteral(" ***** Set Factory OK. *****"));
    QCOMPARE(ConnectReaderText(), QStringLiteral("請接上讀卡機"));
}

void TstFactoryLogic::recordRows_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("inputsPassed");
    QTest::addColumn<bool>("cardMatched");
    QTest::addColumn<bool>("checkCard");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<int>("outputsSent");
    QTest::addColumn<int>("outputsFailed");
    QTest::addColumn<QStringList>("verdicts");  // inputs, card, outputs, result
    QTest::newRow("passed") << 10 << true << true << true << false << 0 << 0
                            << QStringList{"PASS", "PASS", "NOT TESTED", "PASS"};
    QTest::newRow("passed without the card") << 10 << true << false << false << false << 2 << 0
                                             << QStringList{"PASS", "NOT CHECKED", "PASS", "PASS"};
    QTest::newRow("refused its serial number")
        << 2 << false << false << true << false << 0 << 0
        << QStringList{"FAIL", "FAIL", "NOT TESTED", "FAIL (Set S/N)"};
    QTest::newRow("refused its name")
        << 4 << false << false << true << false << 0 << 0
        << QStringList{"FAIL", "FAIL", "NOT TESTED", "FAIL (Set Version)"};
    QTest::newRow("reset failed") << 6 << false << false << true << false << 0 << 0
                                  << QStringList{"FAIL", "FAIL", "NOT TESTED", "FAIL (Initial)"};
    QTest::newRow("serial number check failed")
        << 8 << false << false << true << false << 0 << 0
        << QStringList{"FAIL", "FAIL", "NOT TESTED", "FAIL (Check S/N)"};
    QTest::newRow("inputs never passed") << 9 << false << true << true << false << 1 << 1
                                         << QStringList{"FAIL", "PASS", "FAIL", "FAIL (Inputs)"};
    QTest::newRow("no card") << 9 << true << false << true << false << 0 << 0
                             << QStringList{"PASS", "FAIL", "NOT TESTED", "FAIL (Card)"};
    QTest::newRow("stopped") << 9 << true << false << true << true << 0 << 0
                             << QStringList{"PASS", "FAIL", "NOT TESTED", "STOPPED"};
}

void TstFactoryLogic::recordRows() {
    QFETCH(int, state);
    QFETCH(bool, inputsPassed);
    QFETCH(bool, cardMatched);
    QFETCH(bool, checkCard);
    QFETCH(bool, stopped);
    QFETCH(int, outputsSent);
    QFETCH(int, outputsFailed);
    QFETCH(QStringList, verdicts);
    StationReader r;
    r.state = state;
    r.inputsPassed = inputsPassed;
    r.cardMatched = cardMatched;
    r.outputsSent = outputsSent;
    r.outputsFailed = outputsFailed;
    QCOMPARE(ReaderToRecord(r), state >= 2 && state <= 9);
    const StationRecordRow row = RecordRowFor(r, checkCard, stopped, QDateTime());
    QCOMPARE((QStringList{StationVerdictText(row.inputs), StationVerdictText(row.card),
                          StationVerdictText(row.outputs), row.result}),
             verdicts);
}

void TstFactoryLogic::recordCsv() {
    StationRecordRow row;
    row.time = QDateTime(QDate(2024, 3, 5), QTime(6, 7, 8));
    row.serialGiven = QStringLiteral("17010001");
    row.serialRead = QStringLiteral("17010001");
    row.name = QStringLiteral("READER, \"A\"");
    row.inputs = StationVerdict::Pass;
    row.card = StationVerdict::Pass;
    row.result = QStringLiteral("PASS");
    const QByteArray bytes = StationRecordCsv({row});
    // A byte-order mark, so that spreadsheets read the file as UTF-8.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QString csv = QString::fromUtf8(bytes.mid(3));
    QCOMPARE(csv, QStringLiteral("Time,S/N given,S/N read,Name,Inputs,Card,Outputs,Result\r\n"
                                 "2024-03-05 06:07:08,17010001,17010001,\"READER, \"\"A\"\"\","
                                 "PASS,PASS,NOT TESTED,PASS\r\n"));
    QCOMPARE(QString::fromUtf8(StationRecordCsv({})).count(QStringLiteral("\r\n")), 1);
}

void TstFactoryLogic::modelDefaults() {
    for (quint16 model : {0x0101, 0x0105, 0x0107, 0x0151, 0x06B1, 0x06B4})
        QCOMPARE(DefaultMessageLedItem(model), 4);
    for (quint16 model : {0x0000, 0x0103, 0x0108, 0x06B5, 0x8001})
        QCOMPARE(DefaultMessageLedItem(model), 3);
    for (quint16 model : {0x0121, 0x0122, 0x8011, 0x8012})
        QCOMPARE(DefaultTouchLevelText(model), QStringLiteral("3"));
    QCOMPARE(DefaultTouchLevelText(0x0103), QStringLiteral("2"));
    const Port2Defaults wifi{{14, 0, 1, 1}, {"10", "2", "2"}};
    const Port2Defaults others{{10, 2, 1, 0}, {"10", "20", "10"}};
    for (quint16 model : {0x0701, 0x0711, 0x0712}) QCOMPARE(DefaultPort2(model), wifi);
    for (quint16 model : {0x0000, 0x0702, 0x0311}) QCOMPARE(DefaultPort2(model), others);
    QCOMPARE(DefaultExciterAreaId(QStringLiteral("12345678")), QStringLiteral("5678"));
    QCOMPARE(DefaultExciterAreaId(QStringLiteral("123456")), QStringLiteral("56"));
}

QTEST_APPLESS_MAIN(TstFactoryLogic)
#include "tst_factory_logic.moc"
