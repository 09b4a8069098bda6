// Payloads and answers of the display terminal, byte for byte.
#include <QtTest>

#include "terminal_logic.h"

using namespace q2;

namespace {

// Turns hex text into raw bytes so each expected record can be written as it appears on the wire;
// every row below builds its expected bytes this way.
QByteArray H(const char* hex) {
    return QByteArray::fromHex(hex);
}

// Big-endian UTF-16 of `text` in a field of `bytes`, written out independently of the code.
QByteArray Be16(const QString& text, int bytes) {
    QByteArray b;
    for (QChar c : text) b.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    // With truncation on, leftJustified both pads with zero bytes and cuts to exactly `bytes`, so
    // "WELCOME" (14 bytes) becomes a 32-byte field and 20 letters (40 bytes) in a 32-byte field
    // keep only 16.
    return b.leftJustified(bytes, '\0', true);
}

}  // namespace

// Each checking slot pairs with the `_data` slot of the same name; QtTest runs it once per newRow
// and hands the row's columns in through QFETCH.
class TstTerminalLogic : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Setting records are 8 bytes: byte 0 is 01 for set and 00 for get, byte 1 the setting code,
    // bytes 2-3 the chosen index big-endian, the rest zero. An index of -1 writes 0000, and a get
    // ignores the index, so "get hour" with index 1 still ends in zeros.
    void settingRecords_data() {
        QTest::addColumn<bool>("set");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("set language 2") << true << 0x01 << 2 << H("0101000200000000");
        QTest::newRow("set alarm 9") << true << 0x05 << 9 << H("0105000900000000");
        QTest::newRow("set show UID 3") << true << 0x14 << 3 << H("0114000300000000");
        QTest::newRow("set with no item chosen") << true << 0x03 << -1 << H("0103000000000000");
        QTest::newRow("get hour") << false << 0x03 << 1 << H("0003000000000000");
        QTest::newRow("get title mode") << false << 0x11 << 0 << H("0011000000000000");
    }
    void settingRecords() {
        QFETCH(bool, set);
        QFETCH(int, code);
        QFETCH(int, index);
        QFETCH(QByteArray, payload);
        // The code column is an int cast to DisplaySetting, and the same value must reappear as
        // byte 1 of the payload.
        const auto s = DisplaySetting(code);
        // One slot covers both builders; the set flag picks which is called, and the index is
        // unused on the get path.
        QCOMPARE(set ? BuildSetSettingPayload(s, index) : BuildGetSettingPayload(s), payload);
    }

    // DecodeSettingValue reads bytes 2-3 of an answer of exactly 8 bytes: 0003000100000000 gives
    // 1, while a 7-byte and a 9-byte answer give no value at all.
    void settingAnswers() {
        QCOMPARE(DecodeSettingValue(H("0003000100000000")), std::optional<int>(1));
        QVERIFY(!DecodeSettingValue(H("01040009000000")));
        QVERIFY(!DecodeSettingValue(H("010400090000000000")));
    }

    // Text records start with an 8-byte header whose byte 1 is the slot (Title1 0, Title2 1,
    // TitleMessage 2, ShownMessage 3). Titles then take a 32-byte field of 16 UTF-16 units and
    // messages a 128-byte field of 64 units, so longer text is cut: twenty letters keep A to P.
    void textPayloads_data() {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("expected");
        const QString twenty = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
        QTest::newRow("title #1") << BuildSetTextPayload(TextSlot::Title1, "WELCOME")
                                  << H("0000000000000000") + Be16("WELCOME", 32);
        QTest::newRow("title #2 cut at 16 units")
            << BuildSetTextPayload(TextSlot::Title2, twenty)
            << H("0001000000000000") + Be16(twenty.left(16), 32);
        QTest::newRow("title message cut at 64 units")
            << BuildSetTextPayload(TextSlot::TitleMessage, QString(70, QLatin1Char('x')))
            << H("0002000000000000") + Be16(QString(64, QLatin1Char('x')), 128);
        QTest::newRow("get title #2")
            << BuildGetTextPayload(TextSlot::Title2) << H("0001000000000000");
        // Clearing sends the full 128-byte title message field filled with zeros rather than a
        // header only.
        QTest::newRow("clear title message")
            << BuildClearTitleMessagePayload() << H("0002000000000000") + QByteArray(128, '\0');
        // For a shown message byte 3 carries the indicator flags and bytes 4-5 carry 012C; here
        // beeper and green give 03, and in the next row red alone gives 04.
        QTest::newRow("show message, beeper and green")
            << BuildSetTextPayload(TextSlot::ShownMessage, "Good morning.",
                                   IndicatorFlags(true, true, false))
            << H("00030003012C0000") + Be16("Good morning.", 128);
        QTest::newRow("show message, red only")
            << BuildSetTextPayload(TextSlot::ShownMessage, "x", IndicatorFlags(false, false, true))
            << H("00030004012C0000") + Be16("x", 128);
        // Switching the message off sends the slot 3 header alone, with no text field.
        QTest::newRow("off message") << BuildOffMessagePayload() << H("0003000000000000");
        // BuildRealTitlePayload writes to slot 1 and puts its two switches in byte 3: beep and LED
        // give 03, LED alone gives 02; an empty title still sends 32 zero bytes.
        QTest::newRow("real title, beep and LED") << BuildRealTitlePayload("HELLO", true, true)
                                                  << H("0001000300000000") + Be16("HELLO", 32);
        QTest::newRow("real title, LED") << BuildRealTitlePayload("", false, true)
                                         << H("0001000200000000") + QByteArray(32, '\0');
    }
    void textPayloads() {
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, expected);
        // Comparing hex strings makes a mismatch print readable bytes in the failure message.
        QCOMPARE(payload.toHex(), expected.toHex());
    }

    // DecodeTextAnswer takes the text after the 8-byte header, drops the zero padding and never
    // reads past the slot's field; a header with nothing after it yields no text.
    void textAnswers_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("text");  // "-" for none
        QTest::newRow("header only") << H("0000000000000000") << 0 << "-";
        QTest::newRow("title") << H("0000000000000000") + Be16("OFFICE", 32) << 0 << "OFFICE";
        // A title answer longer than its field ends at the field.
        QTest::newRow("title field only")
            << H("0001000000000000") + Be16(QString(20, QLatin1Char('y')), 40) << 1
            << QString(16, QLatin1Char('y'));
        // A message of 64 units fills its 128-byte field with no zero after it and is still read
        // whole.
        QTest::newRow("message of 64 units")
            << H("0002000000000000") + Be16(QString(64, QLatin1Char('m')), 128) << 2
            << QString(64, QLatin1Char('m'));
        // An answer shorter than the field is accepted: four bytes after the header give "AB".
        QTest::newRow("short answer") << H("000000000000000000410042") << 0 << "AB";
    }
    void textAnswers() {
        QFETCH(QByteArray, answer);
        QFETCH(int, slot);
        QFETCH(QString, text);
        const auto got = DecodeTextAnswer(answer, TextSlot(slot));
        // No text is mapped to "-" so absent and present answers share one string column.
        QCOMPARE(got.value_or(QStringLiteral("-")), text);
    }

    // TitleModeBeforeTitle names a title mode to set before writing a title only when the current
    // mode is auto and the slot is title 1 or 2, picking mode 1 or mode 2 to match the slot; any
    // other pair yields none.
    void titleModeBeforeTitle_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("needed");  // -1: none
        QTest::newRow("auto, title #1") << kTitleModeAuto << 0 << kTitleModeMode1;
        QTest::newRow("auto, title #2") << kTitleModeAuto << 1 << kTitleModeMode2;
        QTest::newRow("mode #2, title #1") << kTitleModeMode2 << 0 << -1;
        QTest::newRow("show status, title #2") << 3 << 1 << -1;
        QTest::newRow("auto, title message") << kTitleModeAuto << 2 << -1;
    }
    void titleModeBeforeTitle() {
        QFETCH(int, mode);
        QFETCH(int, slot);
        QFETCH(int, needed);
        // An empty optional becomes -1 to match the column's marker.
        QCOMPARE(TitleModeBeforeTitle(mode, TextSlot(slot)).value_or(-1), needed);
    }

    // Action display records hold 00, an action code and 0005 in bytes 0-3, the holder read as hex
    // in bytes 4-7, and the UID as hex pairs in order, zero-padded, in bytes 8-15. Action 0 gives
    // 01, 1 gives 02, 2 to 5 give 11 to 14, 8 gives 17, and 9, outside the list, falls back to 01.
    void actionDisplay_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QByteArray>("payload");
        const int name = int(ActionDisplayKind::Name), holder = int(ActionDisplayKind::Holder),
                  uid = int(ActionDisplayKind::Uid);
        // Only the Name kind appends the name, as a 64-byte big-endian UTF-16 field after the UID,
        // making 80 bytes in all.
        QTest::newRow("name, defaults") << name << 0 << "1"
                                        << "99B7B334"
                                        << H("0001000500000001"
                                             "99B7B33400000000") +
                                               Be16("Chance", 64);
        // The holder is hex, so "10" becomes 0x10; the Holder kind sends zeros in place of the
        // UID.
        QTest::newRow("holder 10 is sixteen, no UID") << holder << 1 << "10"
                                                      << "99B7B334"
                                                      << H("0002000500000010"
                                                           "0000000000000000");
        QTest::newRow("uid, first pair first") << uid << 8 << "FFFFFFFF"
                                               << "99B7B334"
                                               << H("00170005FFFFFFFF"
                                                    "99B7B33400000000");
        QTest::newRow("uid of 16 digits") << uid << 2 << "1"
                                          << "0102030405060708"
                                          << H("0011000500000001"
                                               "0102030405060708");
        // Holder text that does not read as hex falls back to 1, while a 0x prefix is accepted.
        QTest::newRow("holder not hex is 1") << holder << 3 << "xyz"
                                             << ""
                                             << H("0012000500000001"
                                                  "0000000000000000");
        QTest::newRow("holder with prefix") << holder << 4 << "0x1F"
                                            << ""
                                            << H("001300050000001F"
                                                 "0000000000000000");
        // UID pairs are read left to right until one fails, so "12G456" keeps only 12.
        QTest::newRow("uid stops at a bad pair") << uid << 5 << "1"
                                                 << "12G456"
                                                 << H("0014000500000001"
                                                      "1200000000000000");
        QTest::newRow("action off the list is Entry") << uid << 9 << "1"
                                                      << "AB"
                                                      << H("0001000500000001"
                                                           "AB00000000000000");
    }
    void actionDisplay() {
        QFETCH(int, kind);
        QFETCH(int, action);
        QFETCH(QString, holder);
        QFETCH(QString, uid);
        QFETCH(QByteArray, payload);
        QCOMPARE(BuildActionDisplayPayload(ActionDisplayKind(kind), action, holder, uid,
                                           QStringLiteral("Chance"))
                     .toHex(),
                 payload.toHex());
    }

    // MasterNumberFromText trims blanks and accepts 1 to 3; anything else, empty text included,
    // becomes 1 with rewrite set.
    void masterNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("rewrite");
        QTest::newRow("1") << "1" << 1 << false;
        QTest::newRow("3 with blanks") << " 3 " << 3 << false;
        QTest::newRow("4") << "4" << 1 << true;
        QTest::newRow("0") << "0" << 1 << true;
        QTest::newRow("negative") << "-2" << 1 << true;
        QTest::newRow("letters") << "abc" << 1 << true;
        QTest::newRow("empty") << "" << 1 << true;
    }
    void masterNumber() {
        QFETCH(QString, text);
        QFETCH(int, number);
        QFETCH(bool, rewrite);
        const MasterNumber n = MasterNumberFromText(text);
        QCOMPARE(n.number, number);
        QCOMPARE(n.rewrite, rewrite);
    }

    // Master records share an 8-byte header with byte 1 set to the number minus one and byte 3 set
    // to 01 for a PIN or 02 for a card, then 8 data bytes. A PIN goes in one digit per nibble
    // padded with F, so "1234" gives 1234FFFFFFFFFFFF and an empty PIN all F.
    void masterRecords_data() {
        QTest::addColumn<bool>("card");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("payload");  // empty: refused
        QTest::newRow("PIN of 4 digits, master 2") << false << 2 << "1234"
                                                   << H("0001000100000000"
                                                        "1234FFFFFFFFFFFF");
        QTest::newRow("PIN of 5 digits") << false << 1 << "12345"
                                         << H("0000000100000000"
                                              "12345FFFFFFFFFFF");
        QTest::newRow("empty PIN") << false << 3 << ""
                                   << H("0002000100000000"
                                        "FFFFFFFFFFFFFFFF");
        // Any non-hex character refuses the whole record instead of sending a partial PIN.
        QTest::newRow("PIN not hex") << false << 1 << "12X4" << QByteArray();
        // Card digits are taken as pairs and written last pair first, so 99B7B334 becomes
        // 34B3B799, then zero-padded; more than 16 digits do not fit the 8 bytes and are refused.
        QTest::newRow("card, last pair first") << true << 3 << "99B7B334"
                                               << H("0002000200000000"
                                                    "34B3B79900000000");
        QTest::newRow("card not hex") << true << 1 << "99B7G334" << QByteArray();
        QTest::newRow("card of 17 digits") << true << 1 << "10102030405060708" << QByteArray();
    }
    void masterRecords() {
        QFETCH(bool, card);
        QFETCH(int, number);
        QFETCH(QString, text);
        QFETCH(QByteArray, payload);
        const auto got =
            card ? BuildSetMasterCardPayload(number, text) : BuildSetMasterPinPayload(number, text);
        // A refused record becomes an empty array, matching the empty payload column.
        QCOMPARE(got.value_or(QByteArray()).toHex(), payload.toHex());
    }

    // Decoding mirrors the builders: a PIN is read nibble by nibble until the first F, and a card
    // reverses all 8 bytes and prints 16 hex digits with leading zeros kept; answers short of 16
    // bytes give nothing.
    void masterAnswers() {
        QCOMPARE(MasterHeader(3, MasterKind::Card), H("0002000200000000"));
        QCOMPARE(DecodeMasterPin(H("0001000100000000"
                                   "12345FFFFFFFFFFF")),
                 std::optional<QString>("12345"));
        QCOMPARE(DecodeMasterCard(H("0000000200000000"
                                    "34B3B79900000000")),
                 std::optional<QString>("0000000099B7B334"));
        QVERIFY(!DecodeMasterPin(H("00010001000000001234FFFF")));
        QVERIFY(!DecodeMasterCard(H("0000000200000000")));
    }

    // PIN error records put the count in bytes 0-1, the delay in bytes 2-3 and the alarm in byte
    // 4, so 600 s is 0258. If either number does not read or passes 16 bits, both fall back to 5
    // and 30 (0005 001E), while the alarm keeps its value.
    void pinError_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("delay");
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("defaults") << "5"
                                  << "30" << false << H("0005001E00000000");
        QTest::newRow("600 s with alarm") << "3"
                                          << "600" << true << H("0003025800010000");
        QTest::newRow("count unreadable") << "x"
                                          << "60" << true << H("0005001E00010000");
        QTest::newRow("delay over 16 bits") << "9"
                                            << "70000" << false << H("0005001E00000000");
        QTest::newRow("largest") << "65535"
                                 << "0" << false << H("FFFF000000000000");
    }
    void pinError() {
        QFETCH(QString, count);
        QFETCH(QString, delay);
        QFETCH(bool, alarm);
        QFETCH(QByteArray, payload);
        const PinErrorSettings s = PinErrorFromFields(count, delay, alarm);
        QCOMPARE(BuildPinErrorPayload(s).toHex(), payload.toHex());
        // Decoding the built payload must give back the same settings, so builder and decoder
        // agree field by field.
        QCOMPARE(DecodePinError(payload), std::optional<PinErrorSettings>(s));
    }

    void pinErrorAnswer() {
        // Any non-zero alarm byte counts as on; other lengths are no answer.
        QCOMPARE(DecodePinError(H("000A003C00FF0000")), (PinErrorSettings{10, 60, true}));
        QVERIFY(!DecodePinError(H("000A003C00FF00")));
    }

    void pcClockText() {
        // Clock text is year/month/day and 24-hour time, each part zero-padded to a fixed width.
        QCOMPARE(PcClockText(QDateTime(QDate(2024, 2, 29), QTime(7, 5, 9))),
                 QStringLiteral("2024/02/29 07:05:09"));
    }
};

// QTEST_APPLESS_MAIN runs the slots without creating an application object; the moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_APPLESS_MAIN(TstTerminalLogic)
#include "tst_terminal_logic.moc"
