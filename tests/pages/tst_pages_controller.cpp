// The door controller pages end to end: LOG, CONTROLLER, VK86 CONTROLLER and CARD clicked on the
// real window against q2sim, checked on the bytes the controller received, on what it stored and
// on what the window shows; and readers behind a controller's module, reached by their inner ID.
#include <QRegularExpression>

#include "pagetest.h"

using namespace pagetest;

namespace {

// The form in which the clock field shows a date and time: "yyyy/MM/dd hh:mm:ss" followed by a
// number in parentheses.
const QRegularExpression kDateTimeShown(
    QStringLiteral(R"(^\d{4}/\d\d/\d\d \d\d:\d\d:\d\d \(\d+\)$)"));

// The four controller tabs are made shown, so their buttons can be clicked. Window calls this
// right after connecting.
void ShowControllerPages(TfrmModule* w) {
    for (const char* page : {"tsLog", "tsController", "tsController86", "tsCard"})
        w->SetTabShown(QLatin1String(page), true);
}

// Uses setText, so no key events reach the edit. The text lands exactly as given, including texts
// a user could not type.
void Type(TfrmModule* w, const char* edit, const QString& text) {
    Get<QLineEdit>(w, edit)->setText(text);
}

void Tick(TfrmModule* w, const char* box, bool checked) {
    Get<QCheckBox>(w, box)->setChecked(checked);
}

bool Ticked(TfrmModule* w, const char* box) {
    return Get<QCheckBox>(w, box)->isChecked();
}

QString Message(TfrmModule* w) {
    return w->edMessage->text();
}

}  // namespace

// One simulator serves the whole test case and is reset in init. Each test makes its own window
// through Window() as a local, so the window is gone when the test returns.
class TstPagesController : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir settingsDir_;
    std::unique_ptr<SimProcess> sim_;

    std::unique_ptr<TfrmModule> Window() {
        auto w = Connected(*sim_);
        ShowControllerPages(w.get());
        return w;
    }

  private Q_SLOTS:
    void initTestCase() { QVERIFY(StartSim(settingsDir_, sim_)); }
    void init() { QVERIFY(ResetSim(*sim_)); }
    void cleanupTestCase() { sim_.reset(); }

    void cardAddGetDelete();
    void cardByUid();
    void cardRefused_data();
    void cardRefused();
    void clearAllAndAutoAdd();
    void cardDay();
    void controllerClock();
    void logNextAndByIndex();
    void doorData();
    void timezone();
    void controllerCommands_data();
    void controllerCommands();
    void wiegandChannels();
    void buttonsThatSendNothing();
    void readersBehindA4AModule();
};

// Adds card 7 with every field filled, reads it back after blanking the page, deletes it twice and
// then reads the missing card.
void TstPagesController::cardAddGetDelete() {
    auto w = Window();
    TfrmModule* p = w.get();
    Type(p, "edCardAddNo", "7");
    Type(p, "edCardAddUID", "99B7B334");
    Type(p, "edCardAddPIN", "12345");
    for (const char* box :
         {"chkCardAddUser", "chkCardAddAdmin", "chkCardAddBlack", "chkCardAddDis"})
        Tick(p, box, true);
    Type(p, "edCardAddStart", "2020/2/29 08:05");
    Type(p, "edCardAddEnd", "2041/1/1 00:00");
    Type(p, "edCardAddText", QString::fromUtf8("門禁 Door A"));
    QVERIFY(Click(p, "btnCardAdd"));
    Request r = Last(*sim_);
    QCOMPARE(r.code, quint16(0x8051));
    // The payload traces field by field. Card number 00000007 comes first, then the UID bytes in
    // reverse order, padded. The PIN 12345 is padded with F to 16 digits, then 4 flag bytes. The
    // start is 07E4 = 2020, 02, 1D = 29, 08, 05; the end is 07F9 = 2041, 01, 01, 00, 00. Three
    // 00:00–23:59 ranges follow. Last comes the text as 16-bit units: two CJK characters, a space
    // and "Door ", with "A" cut off.
    QCOMPARE(r.payload.toHex(' '), Hex("0101000000000000"
                                       "00000007"
                                       "34B3B79900000000"
                                       "12345FFFFFFFFFFF"
                                       "87FF0000"
                                       "07E4021D0805"
                                       "07F901010000"
                                       "0000173B0000173B0000173B"
                                       "9580798100200044006F006F00720020")
                                       .toHex(' '));
    QCOMPARE(Text(p, "edCardMsg"), QStringLiteral("OK"));
    QCOMPARE(Message(p), QStringLiteral("Command ok."));
    QCOMPARE(SimState(*sim_, "cards"), QStringLiteral("1"));

    // Whatever the page shows now, Card Get brings the stored card back.
    Type(p, "edCardAddUID", "1");
    Type(p, "edCardAddPIN", "");
    for (const char* box :
         {"chkCardAddUser", "chkCardAddAdmin", "chkCardAddBlack", "chkCardAddDis"})
        Tick(p, box, false);
    Type(p, "edCardAddStart", "");
    Type(p, "edCardAddEnd", "");
    Type(p, "edCardAddText", "");
    QVERIFY(Click(p, "btnCardGet"));
    QCOMPARE(Last(*sim_).payload, Hex("0201000000070000"));
    QCOMPARE(Text(p, "edCardAddNo"), QStringLiteral("7"));
    // A shown UID is padded to 16 hex digits, and the dates below are zero-padded.
    QCOMPARE(Text(p, "edCardAddUID"), QStringLiteral("0000000099B7B334"));
    QCOMPARE(Text(p, "edCardAddPIN"), QStringLiteral("12345"));
    for (const char* box :
         {"chkCardAddUser", "chkCardAddAdmin", "chkCardAddBlack", "chkCardAddDis"})
        QVERIFY2(Ticked(p, box), box);
    QCOMPARE(Text(p, "edCardAddStart"), QStringLiteral("2020/02/29 08:05"));
    QCOMPARE(Text(p, "edCardAddEnd"), QStringLiteral("2041/01/01 00:00"));
    // Eight UTF-16 units went out, so eight come back.
    QCOMPARE(Text(p, "edCardAddText"), QString::fromUtf8("門禁 Door "));
    QCOMPARE(Text(p, "edCardMsg"), QStringLiteral("OK"));
    QCOMPARE(Message(p), QStringLiteral("Command ok."));

    QVERIFY(Click(p, "btnCardDel"));
    QCOMPARE(Last(*sim_).payload, Hex("0401000000070000"));
    QCOMPARE(Text(p, "edCardMsg"), QStringLiteral("OK"));
    QCOMPARE(SimState(*sim_, "cards"), QStringLiteral("0"));
    // The second delete finds no card. The controller reports ERROR, but the exchange itself
    // worked, so the message bar still says Command ok.
    QVERIFY(Click(p, "btnCardDel"));
    QCOMPARE(Text(p, "edCardMsg"), QStringLiteral("ERROR"));
    QCOMPARE(Message(p), QStringLiteral("Command ok."));

    // No such card: the controller's 8-byte answer clears the text and the UID.
    QVERIFY(Click(p, "btnCardGet"));
    QCOMPARE(Text(p, "edCardMsg"), QStringLiteral("ERROR"));
    QCOMPARE(Text(p, "edCardAddUID"), QStringLiteral("0000000000000000"));
    QCOMPARE(Text(p, "edCardAddText"), QString());
    // The PIN keeps the 12345 restored by the earlier Get; the short answer clears only the text
    // and the UID.
    QCOMPARE(Text(p, "edCardAddPIN"), QStringLiteral("12345"));
    QCOMPARE(Message(p), QStringLiteral("Command ok."));

    // A refused exchange leaves the fields and an empty verdict.
    QCOMPARE(sim_->control("error 4000"), QStringLiteral("ok"));
    QVERIFY(Click(p, "btnCardGet"));
    QCOMPARE(Text(p, "edCardMsg"), QString());
    QCOMPARE(Text(p, "edCardAddNo"), QStringLiteral("7"));
    QCOMPARE(Message(p), QStringLiteral("Command error!(Error Data)"));
}

void TstPagesController::cardByUid() {
    auto w = Window();
    TfrmModule* p = w.get();
    Type(p, "edCardAddNo", "55");
    Type(p, "edCardAddUID", "A1B2C3D4E5");
    QVERIFY(Click(p, "btnCardAddUID"));
    Request r = Last(*sim_);
    // The UID goes out reversed and padded, E5D4C3B2A1000000. The card-number bytes stay zero even
    // though the page shows 55.
    QCOMPARE(r.payload.left(20), Hex("010100000000000000000000"
                                     "E5D4C3B2A1000000"));
    QCOMPARE(Text(p, "edCardMsg"), QStringLiteral("OK"));
    // The controller gave it the first free number.
    Type(p, "edCardAddNo", "1");
    QVERIFY(Click(p, "btnCardGet"));
    QCOMPARE(Text(p, "edCardAddUID"), QStringLiteral("000000A1B2C3D4E5"));

    QVERIFY(Click(p, "btnCardDelUID"));
    QCOMPARE(Last(*sim_).payload, Hex("0401000000000000"
                                      "E5D4C3B2A1000000"));
    QCOMPARE(Text(p, "edCardMsg"), QStringLiteral("OK"));
    QCOMPARE(SimState(*sim_, "cards"), QStringLiteral("0"));
    QVERIFY(Click(p, "btnCardDelUID"));
    QCOMPARE(Text(p, "edCardMsg"), QStringLiteral("ERROR"));
}

// A field that does not read would store a card other than the one typed (or delete another
// one): nothing is sent and the message bar names the field.
void TstPagesController::cardRefused_data() {
    // Each row names the edit to spoil, the text to put in it, the button to click and the message
    // bar text expected.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("start") << "edCardAddStart"
                           << "2014/13/1 00:00"
                           << "btnCardAdd"
                           << "Not a valid date and time: Start";
    QTest::newRow("end, by UID") << "edCardAddEnd"
                                 << "31/12/2041"
                                 << "btnCardAddUID"
                                 << "Not a valid date and time: End";
    QTest::newRow("UID") << "edCardAddUID"
                         << "99B7G334"
                         << "btnCardAdd"
                         << "UID: hex digits expected, nothing was sent.";
    QTest::newRow("PIN") << "edCardAddPIN"
                         << "12X4"
                         << "btnCardAddUID"
                         << "PIN: hex digits expected, nothing was sent.";
    QTest::newRow("number") << "edCardAddNo"
                            << "7a"
                            << "btnCardAdd"
                            << "Not a card number: NO";
    QTest::newRow("number to delete") << "edCardAddNo"
                                      << ""
                                      << "btnCardDel"
                                      << "Not a card number: NO";
    QTest::newRow("UID to delete") << "edCardAddUID"
                                   << "-1"
                                   << "btnCardDelUID"
                                   << "UID: hex digits expected, nothing was sent.";
}

void TstPagesController::cardRefused() {
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(QString, message);
    auto w = Window();
    // edCardMsg is preset to OK, so the check below proves a refusal blanks it.
    Get<QLineEdit>(w.get(), "edCardMsg")->setText(QStringLiteral("OK"));
    Type(w.get(), qPrintable(edit), text);
    QVERIFY(Click(w.get(), qPrintable(button)));
    QCOMPARE(Message(w.get()), message);
    QCOMPARE(w->edMessage->palette().color(QPalette::Base), QColor(255, 255, 0));
    QCOMPARE(Text(w.get(), "edCardMsg"), QString());
    // The count is still 0 after the click: the simulator was reset in init and received nothing
    // from this window.
    QCOMPARE(sim_->control("count"), QStringLiteral("0"));
}

void TstPagesController::clearAllAndAutoAdd() {
    auto w = Window();
    TfrmModule* p = w.get();
    // The first add uses the page's fields as they start; the second uses number 2 and UID 1234,
    // so two cards are stored.
    QVERIFY(Click(p, "btnCardAdd"));
    Type(p, "edCardAddNo", "2");
    Type(p, "edCardAddUID", "1234");
    QVERIFY(Click(p, "btnCardAdd"));
    QCOMPARE(SimState(*sim_, "cards"), QStringLiteral("2"));
    QVERIFY(Click(p, "btnClearAllCard"));
    QCOMPARE(Last(*sim_).payload, Hex("04000000000055AA"));
    QCOMPARE(SimState(*sim_, "cards"), QStringLiteral("0"));
    QCOMPARE(Text(p, "edCardMsg"), QString());
    QCOMPARE(Message(p), QStringLiteral("Command ok."));
    QVERIFY(Click(p, "btnAutoAddCard2"));
    QCOMPARE(Last(*sim_).payload, Hex("0900000000000031"));
    QCOMPARE(SimState(*sim_, "autoadd"), QStringLiteral("1"));
    QCOMPARE(Message(p), QStringLiteral("Command ok."));
}

void TstPagesController::cardDay() {
    auto w = Window();
    // Start and end both become today's date in the 16-character form "yyyy/MM/dd hh:mm". Nothing
    // is sent.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd "));
    QVERIFY(Click(w.get(), "btnCardAddDay"));
    const QString start = Text(w.get(), "edCardAddStart");
    QVERIFY2(start.startsWith(today) && start.size() == 16, qPrintable(start));
    QCOMPARE(Text(w.get(), "edCardAddEnd"), start);
    QCOMPARE(sim_->control("count"), QStringLiteral("0"));
}

// The clock is the unit's one clock (it also serves the terminal's clock page): checked here
// on what the controller received and on the form of what the page shows.
void TstPagesController::controllerClock() {
    auto w = Window();
    QVERIFY(Click(w.get(), "btnControllerSetTime"));
    const Request r = Last(*sim_);
    QCOMPARE(r.code, quint16(0x0501));
    QCOMPARE(r.payload.size(), 8);
    const QDate today = QDate::currentDate();
    // The year goes out as two bytes: 2024 gives hex "7e8", padded to "07e8", so the bytes are 07
    // E8. Month and day follow as one byte each, and the eighth byte is zero.
    QCOMPARE(r.payload.left(4),
             QByteArray::fromHex(QByteArray::number(today.year(), 16).rightJustified(4, '0')) +
                 char(today.month()) + char(today.day()));
    QCOMPARE(r.payload.at(7), '\0');
    QVERIFY2(kDateTimeShown.match(Text(w.get(), "edControllerDateTime")).hasMatch(),
             qPrintable(Text(w.get(), "edControllerDateTime")));
    QCOMPARE(Message(w.get()), QStringLiteral("Command ok."));

    Get<QLineEdit>(w.get(), "edControllerDateTime")->clear();
    // Get uses the same code, 0x0501, with an empty payload.
    QVERIFY(Click(w.get(), "btnControllerGetTime"));
    QCOMPARE(Last(*sim_).code, quint16(0x0501));
    QVERIFY(Last(*sim_).payload.isEmpty());
    QVERIFY(kDateTimeShown.match(Text(w.get(), "edControllerDateTime")).hasMatch());
}

void TstPagesController::logNextAndByIndex() {
    auto w = Window();
    TfrmModule* p = w.get();
    // log-add answers with the number of logs now stored: 1, then 2.
    QCOMPARE(sim_->control("log-add 99B7B334 300 0A0F"), QStringLiteral("1"));
    QCOMPARE(sim_->control("log-add 1234 7"), QStringLiteral("2"));
    // Every panel but the event time.
    auto panels = [p] {
        QStringList t;
        for (const char* n : {"pnLogType", "pnLogRet", "pnLogIndex", "pnLogTotal", "pnLogFormat",
                              "pnLogUID", "pnLogID", "pnLogCH", "pnLogNO", "pnLogStatus"})
            t << Text(p, n);
        return t;
    };
    auto list = [](const char* spaced) {
        return QString::fromLatin1(spaced).split(QLatin1Char(' '));
    };
    const QRegularExpression eventTime(QStringLiteral(R"(^\d{4}/\d\d/\d\d \d\d:\d\d:\d\d$)"));

    QVERIFY(Click(p, "btnControllerGetLog"));
    QCOMPARE(Last(*sim_).payload, Hex("0101000000000000"));
    // Type 1, result 1, index 1 of 2 and format 1, then the UID padded to 16 digits, the ID, the
    // channel, 300 and 0A0F as given to log-add.
    QCOMPARE(panels(), list("1 1 1 2 1 0000000099B7B334 1 1 300 0A0F"));
    QVERIFY(eventTime.match(Text(p, "pnLogDateTime")).hasMatch());
    QCOMPARE(Message(p), QStringLiteral("Command ok."));
    QVERIFY(Click(p, "btnControllerGetLog"));
    QCOMPARE(panels(), list("1 1 2 2 1 0000000000001234 1 1 7 0000"));
    // Nothing more: the header alone, and "No LOG!".
    QVERIFY(Click(p, "btnControllerGetLog"));
    // After the two logs the answer is only a header: result 0 and index 3. The six spaces split
    // into six empty strings, so every later panel is blank.
    QCOMPARE(panels(), list("1 0 3 2      "));
    QCOMPARE(Text(p, "pnLogDateTime"), QStringLiteral("No LOG!"));
    QCOMPARE(Message(p), QStringLiteral("Command ok."));

    Type(p, "edLogNumber", "1");
    Type(p, "edLogGetIndex", "1");
    QVERIFY(Click(p, "btnControllerGetLogIndex"));
    QCOMPARE(Last(*sim_).payload, Hex("0301000000010000"));
    // A read by index shows type 3 where the Next read showed 1; the rest matches the first log.
    QCOMPARE(panels(), list("3 1 1 2 1 0000000099B7B334 1 1 300 0A0F"));
    Type(p, "edLogGetIndex", "9");
    QVERIFY(Click(p, "btnControllerGetLogIndex"));
    QCOMPARE(Text(p, "pnLogDateTime"), QStringLiteral("No LOG!"));
    // Index 9 is still shown although no log is there.
    QCOMPARE(Text(p, "pnLogIndex"), QStringLiteral("9"));

    QVERIFY(Click(p, "btnControllerDelAllLog"));
    QCOMPARE(Last(*sim_).payload, Hex("050155AA33990000"));
    QCOMPARE(SimState(*sim_, "logs"), QStringLiteral("0"));
    QCOMPARE(Message(p), QStringLiteral("Command ok."));

    // A refused read leaves the panels as they were: the decoder only runs on an answer.
    QCOMPARE(sim_->control("error 4000"), QStringLiteral("ok"));
    QVERIFY(Click(p, "btnControllerGetLog"));
    // The "No LOG!" from the index-9 read stays, because a refused read does not touch the panels.
    QCOMPARE(Text(p, "pnLogDateTime"), QStringLiteral("No LOG!"));
    QCOMPARE(Message(p), QStringLiteral("Command error!(Error Data)"));
}

void TstPagesController::doorData() {
    auto w = Window();
    TfrmModule* p = w.get();
    // Each combo box paired with the index set before Set and expected back after Get.
    const std::pair<const char*, int> boxes[] = {
        {"cmb86LockDO", 4},    {"cmb86ButtonDI", 5},  {"cmb86BlackDO", 2}, {"cmb86BlackMSG", 1},
        {"cmb86DuressDO", 3},  {"cmb86SensorDI", 4},  {"cmb86ForceDO", 1}, {"cmb86ForceMSG", 2},
        {"cmb86TimeoutDO", 4}, {"cmb86TimeoutMSG", 1}};
    for (const auto& [box, index] : boxes) Get<QComboBox>(p, box)->setCurrentIndex(index);
    for (const char* box :
         {"chk86ButtonTimezone", "chk86ButtonLog", "chk86SensorLOG", "chk86ForceEnable"})
        Tick(p, box, true);
    Type(p, "ed86DuressPIN", "98765");
    Type(p, "ed86TimeoutTime", "600");
    QVERIFY(Click(p, "btn86DoorDataSet"));
    const Request r = Last(*sim_);
    QCOMPARE(r.code, quint16(0x8031));
    QCOMPARE(r.payload.size(), 128);
    // Only the first 48 of 128 bytes are compared. The first byte 04 is cmb86LockDO's index. The
    // PIN 98765 is padded with F to 16 digits, and 0258 is 600, the timeout time.
    QCOMPARE(r.payload.left(48).toHex(' '), Hex("0401050102010003"
                                                "98765FFFFFFFFFFF"
                                                "0401010102000000"
                                                "0258040100000000"
                                                "0000000000000000"
                                                "FFFFFFFFFFFFFFFF")
                                                .toHex(' '));
    QCOMPARE(Message(p), QStringLiteral("Command ok."));

    // Get brings back what the controller keeps.
    for (const auto& [box, index] : boxes) Get<QComboBox>(p, box)->setCurrentIndex(0);
    for (const char* box :
         {"chk86ButtonTimezone", "chk86ButtonLog", "chk86SensorLOG", "chk86ForceEnable"})
        Tick(p, box, false);
    Type(p, "ed86DuressPIN", "");
    Type(p, "ed86TimeoutTime", "");
    QVERIFY(Click(p, "btn86DoorDataGet"));
    QVERIFY(Last(*sim_).payload.isEmpty());
    for (const auto& [box, index] : boxes) QCOMPARE(Get<QComboBox>(p, box)->currentIndex(), index);
    for (const char* box :
         {"chk86ButtonTimezone", "chk86ButtonLog", "chk86SensorLOG", "chk86ForceEnable"})
        QVERIFY2(Ticked(p, box), box);
    QCOMPARE(Text(p, "ed86DuressPIN"), QStringLiteral("98765"));
    QCOMPARE(Text(p, "ed86TimeoutTime"), QStringLiteral("600"));

    // A duress PIN that is not hexadecimal is not sent.
    Type(p, "ed86DuressPIN", "12G4");
    const QString before = sim_->control("count");
    QVERIFY(Click(p, "btn86DoorDataSet"));
    QCOMPARE(Message(p), QStringLiteral("Duress PIN: hex digits expected, nothing was sent."));
    QCOMPARE(sim_->control("count"), before);

    // Clear Door Data on the CONTROLLER page gives the factory record back.
    QVERIFY(Click(p, "btnClearDoorData"));
    QVERIFY(Click(p, "btn86DoorDataGet"));
    QCOMPARE(Get<QComboBox>(p, "cmb86LockDO")->currentIndex(), 1);
    QCOMPARE(Get<QComboBox>(p, "cmb86TimeoutDO")->currentIndex(), 0);
    QCOMPARE(Text(p, "ed86DuressPIN"), QString());
}

void TstPagesController::timezone() {
    auto w = Window();
    TfrmModule* p = w.get();
    const char* days[] = {"chk86TimezoneSun", "chk86TimezoneMon",    "chk86TimezoneTue",
                          "chk86TimezoneWed", "chk86TimezoneThu",    "chk86TimezoneFri",
                          "chk86TimezoneSat", "chk86TimezoneHoliday"};
    const char* times[] = {"ed86TimezoneStart1", "ed86TimezoneEnd1",   "ed86TimezoneStart2",
                           "ed86TimezoneEnd2",   "ed86TimezoneStart3", "ed86TimezoneEnd3"};
    const QStringList typed{"07:30", "12:00", "13:05", "18:45", "20:00", "23:59"};
    // Sunday is index 0 and Holiday index 7. Ticking Monday to Friday sets bits 1 to 5, which
    // makes the first byte 3E.
    for (int i = 0; i < 8; ++i) Tick(p, days[i], i >= 1 && i <= 5);
    for (int i = 0; i < 6; ++i) Type(p, times[i], typed[i]);
    QVERIFY(Click(p, "btn86TimezonSet"));
    // After the days byte, each time is an hour byte and a minute byte: 07 1E is 07:30, 0C 00 is
    // 12:00, 0D 05 is 13:05, 12 2D is 18:45, 14 00 is 20:00 and 17 3B is 23:59. Three zero bytes
    // pad the record to 16.
    QCOMPARE(Last(*sim_).payload, Hex("3E071E0C000D05122D1400173B000000"));
    QCOMPARE(SimState(*sim_, "timezone"), QStringLiteral("3E071E0C000D05122D1400173B000000"));

    for (const char* d : days) Tick(p, d, true);
    for (const char* t : times) Type(p, t, "");
    QVERIFY(Click(p, "btn86TimezonGet"));
    QVERIFY(Last(*sim_).payload.isEmpty());
    for (int i = 0; i < 8; ++i) QCOMPARE(Ticked(p, days[i]), i >= 1 && i <= 5);
    for (int i = 0; i < 6; ++i) QCOMPARE(Text(p, times[i]), typed[i]);

    // "7:30": the hour does not read, so every day and the whole day go out, and show.
    Type(p, "ed86TimezoneStart1", "7:30");
    QVERIFY(Click(p, "btn86TimezonSet"));
    // FF sets all eight day bits. 00:00–23:59 is repeated for all three ranges.
    QCOMPARE(Last(*sim_).payload, Hex("FF0000173B0000173B0000173B000000"));
    for (const char* d : days) QVERIFY2(Ticked(p, d), d);
    QCOMPARE(Text(p, "ed86TimezoneStart1"), QStringLiteral("00:00"));
    QCOMPARE(Text(p, "ed86TimezoneEnd3"), QStringLiteral("23:59"));
    QCOMPARE(Message(p), QStringLiteral("Command ok."));
}

// Each button of the CONTROLLER page: what the controller received, and what it made of it.
void TstPagesController::controllerCommands_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<quint16>("code");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("state");  // key=value afterwards, or empty
    QTest::newRow("door") << "btnControllerDoor" << quint16(0x8091) << Hex("0302012C00000000")
                          << "remotedoor=0302012C00000000";
    QTest::newRow("DO") << "btnControllerDO" << quint16(0x8092) << Hex("0603040019000000")
                        << "remotedo=0603040019000000";
    QTest::newRow("module plug and play")
        << "btnControllerModulePnP" << quint16(0x8003) << Hex("0101000000000000") << "modules=1";
    QTest::newRow("add card") << "btnControllerAddCard" << quint16(0x8003)
                              << Hex("0201000000010000") << "addcard=1";
    QTest::newRow("stop add card")
        << "btnControllerStopAddCard" << quint16(0x8003) << Hex("0201000000000000") << "addcard=0";
    QTest::newRow("engineer") << "btnControllerEngineer" << quint16(0x8003)
                              << Hex("0102000000010000") << "engineer=1";
    QTest::newRow("stop engineer") << "btnControllerStopEngineer" << quint16(0x8003)
                                   << Hex("0102000000000000") << "engineer=0";
    QTest::newRow("4R 19200") << "btnController4R19200" << quint16(0x8022)
                              << Hex("020A020801000A0014000A0000000000")
                              << "line4r=020A020801000A0014000A0000000000";
    QTest::newRow("4R 115200") << "btnController4R115200" << quint16(0x8022)
                               << Hex("020E000801000A0014000A0000000000")
                               << "line4r=020E000801000A0014000A0000000000";
    const QByteArray clear = Hex("00000000AA550000");
    QTest::newRow("clear door data")
        << "btnClearDoorData" << quint16(0x8031) << clear << "cleared=8031";
    QTest::newRow("clear module") << "btnClearModule" << quint16(0x8021) << clear << "cleared=8021";
    QTest::newRow("clear flow data")
        << "btnClearFlowData" << quint16(0x8071) << clear << "cleared=8071";
    QTest::newRow("clear flow memory")
        << "btnClearFlowMemory" << quint16(0x8072) << clear << "cleared=8072";
    QTest::newRow("clear elevator data")
        << "btnClearElevatorData" << quint16(0x8075) << clear << "cleared=8075";
}

void TstPagesController::controllerCommands() {
    QFETCH(QString, button);
    QFETCH(quint16, code);
    QFETCH(QByteArray, payload);
    QFETCH(QString, state);
    auto w = Window();
    TfrmModule* p = w.get();
    // The remote door and DO fields are filled for every row, though only the door and DO rows
    // read them. They trace as 03 for the index, 02 for the door and 012C = 300, and as 06, 03, 04
    // and 0019 = 25.
    Get<QComboBox>(p, "cmbRemoteDoor")->setCurrentIndex(3);
    Type(p, "edRemoteDoor", "2");
    Type(p, "edRemoteDoorTime", "300");
    Get<QComboBox>(p, "cmbRemoteDO")->setCurrentIndex(6);
    Type(p, "edRemoteDOID", "3");
    Type(p, "edRemoteDOCH", "4");
    Type(p, "edRemoteDOTime", "25");
    QVERIFY(Click(p, qPrintable(button)));
    const Request r = Last(*sim_);
    QCOMPARE(r.code, code);
    QCOMPARE(r.payload.toHex(' '), payload.toHex(' '));
    QCOMPARE(Message(p), QStringLiteral("Command ok."));
    // The expected state is split at '=' into the simulator key and its value.
    const QString key = state.section(QLatin1Char('='), 0, 0);
    QCOMPARE(SimState(*sim_, key), state.section(QLatin1Char('='), 1));
}

void TstPagesController::wiegandChannels() {
    auto w = Window();
    TfrmModule* p = w.get();
    const char* ids[] = {"edControllerWie1", "edControllerWie2", "edControllerWie3",
                         "edControllerWie4"};
    // IDs 7, 8, 9 and 10 go out as bytes 07 08 09 0A after the 8-byte header.
    for (int i = 0; i < 4; ++i) Type(p, ids[i], QString::number(7 + i));
    QVERIFY(Click(p, "btnSetControllerWie"));
    // The header is repeated unchanged, with no IDs, as the payload of Get.
    QCOMPARE(Last(*sim_).payload, Hex("0060000400000000070809"
                                      "0A00000000"));
    QCOMPARE(SimState(*sim_, "wiegand"), QStringLiteral("7,8,9,10"));
    for (const char* id : ids) Type(p, id, "");
    QVERIFY(Click(p, "btnGetControllerWie"));
    QCOMPARE(Last(*sim_).payload, Hex("0060000400000000"));
    for (int i = 0; i < 4; ++i) QCOMPARE(Text(p, ids[i]), QString::number(7 + i));
    // One ID that does not read: 1, 2, 0, 0 go out.
    Type(p, "edControllerWie3", "300");
    QVERIFY(Click(p, "btnSetControllerWie"));
    QCOMPARE(Last(*sim_).payload, Hex("00600004000000000102000000000000"));
    QCOMPARE(Message(p), QStringLiteral("Command ok."));
}

void TstPagesController::buttonsThatSendNothing() {
    auto w = Window();
    const QString before = Message(w.get());
    for (const char* b : {"btnClearDoorPIN", "btnClearTimeZone", "btnClearHoliday",
                          "btnClearTimeGroup", "btnClearCardGroup", "btnClearBlacklist"})
        QVERIFY(Click(w.get(), b));
    QCOMPARE(sim_->control("count"), QStringLiteral("0"));
    // The count stays 0 and the message bar keeps its earlier text, so none of these six buttons
    // reached the simulator or reported anything.
    QCOMPARE(Message(w.get()), before);
}

// Two readers behind the controller's 4A module: the inner ID picks the one that answers, and
// Get Device shows that reader's own identity.
void TstPagesController::readersBehindA4AModule() {
    // The simulator puts readers with inner IDs 1 and 2 behind its module and gives reader 2 model
    // 0101.
    QCOMPARE(sim_->control("inner-ids 1,2"), QStringLiteral("ok"));
    QCOMPARE(sim_->control("inner 2 model 0101"), QStringLiteral("ok"));
    auto w = Connected(*sim_);
    TfrmModule* p = w.get();
    QVERIFY(Click(p, "btnController"));
    QVERIFY(Click(p, "rbLn4A"));
    // The window's serial field is kept so the end of the test can show that talking through the
    // module did not replace it.
    const QString directSerial = p->edSN->text();
    for (const auto& [id, model, serial] :
         {std::tuple{"1", "0102", "20000001"}, std::tuple{"2", "0101", "20000002"}}) {
        p->edLnID->setText(QLatin1String(id));
        QVERIFY(Click(p, "btnGetSN"));
        const Request r = Last(*sim_);
        QCOMPARE(r.code, quint16(0x8023));
        QCOMPARE(r.payload.left(1), Hex("01"));  // 4A
        // Bytes 8–9 carry the inner ID as a big-endian 16-bit number: ID 2 gives 0002.
        QCOMPARE(r.payload.mid(8, 2).toHex(), QByteArray("000") + id);
        QCOMPARE(Text(p, "pnDeviceModel"), QLatin1String(model));
        QCOMPARE(Text(p, "pnDeviceSN"), QLatin1String(serial));
        QCOMPARE(Text(p, "pnDeviceID"), QLatin1String(id));
        QCOMPARE(Message(p), QStringLiteral("Command ok."));
    }
    // Behind a module the window keeps addressing the controller itself.
    QCOMPARE(p->edSN->text(), directSerial);
    // No device with that ID on the bus: nothing answers.
    p->edLnID->setText(QStringLiteral("3"));
    // ID 3 is not on the simulated bus, so the exchange times out.
    QVERIFY(Click(p, "btnGetID"));
    QCOMPARE(Message(p), QStringLiteral("Command error!"));
    QVERIFY(p->edResponse->text().contains(QStringLiteral("Communication timeout!")));
}

QTEST_MAIN(TstPagesController)
#include "tst_pages_controller.moc"
