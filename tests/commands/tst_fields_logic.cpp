// The field rules every page shares: card UIDs, packed PINs, terminal text, date-time records.
#include <QtTest>

#include "fields_logic.h"

using namespace q2;

namespace {
// Turns hex text into bytes so each expected buffer reads in the rows as it would be dumped.
QByteArray H(const char* hex) {
    return QByteArray::fromHex(hex);
}
}  // namespace

// Each *_data slot declares columns and rows, and the slot of the same name runs once per row. A
// new case needs only a newRow line with one value per column, in column order.
class TstFieldsLogic : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cardUid_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");  // empty: unreadable
        QTest::addColumn<QString>("shownBack");
        // The UID text is right-aligned to 16 digits and stored least significant byte first.
        // 99B7B334 becomes 0000000099B7B334, whose eight bytes reversed give 34 B3 B7 99 and four
        // zeros.
        QTest::newRow("short") << "99B7B334" << H("34B3B79900000000") << "0000000099B7B334";
        QTest::newRow("full") << "0102030405060708" << H("0807060504030201") << "0102030405060708";
        // An odd count of digits takes a leading zero, so ABC is 0ABC, stored as BC then 0A.
        QTest::newRow("odd digits") << "ABC" << H("BC0A000000000000") << "0000000000000ABC";
        // Lower case reads the same, but the text shown back is upper case.
        QTest::newRow("lower case") << "99b7b334" << H("34B3B79900000000") << "0000000099B7B334";
        QTest::newRow("empty") << "" << H("0000000000000000") << "0000000000000000";
        QTest::newRow("not hex") << "99B7G334" << QByteArray() << "";
        // More than 16 digits is refused rather than cut, unlike the packed PIN below.
        QTest::newRow("17 digits") << "10102030405060708" << QByteArray() << "";
    }
    void cardUid() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shownBack);
        const auto b = CardUidBytes(text);
        // A refused text must come back as an empty optional, and the row then has nothing more to
        // check.
        QCOMPARE(b.has_value(), !bytes.isEmpty());
        if (!b) return;
        QCOMPARE(*b, bytes);
        // Reading back gives all 16 digits, so for short or lower-case input the shown text
        // differs from the typed one.
        QCOMPARE(CardUidText(*b), shownBack);
    }

    void packedPin_data() {
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QByteArray>("bytes");  // empty: unreadable
        QTest::addColumn<QString>("shownBack");
        // PIN digits are packed two per byte from the left and the unused nibbles are F, so five
        // digits end in 5F; reading back stops at the padding.
        QTest::newRow("4 digits") << "1234" << H("1234FFFFFFFFFFFF") << "1234";
        QTest::newRow("5 digits") << "12345" << H("12345FFFFFFFFFFF") << "12345";
        // An empty PIN is all F and reads back as empty text.
        QTest::newRow("empty") << "" << H("FFFFFFFFFFFFFFFF") << "";
        QTest::newRow("16 digits")
            << "0123456789012345" << H("0123456789012345") << "0123456789012345";
        // Digits past the sixteenth are dropped rather than refused.
        QTest::newRow("longer, cut at 16")
            << "01234567890123456" << H("0123456789012345") << "0123456789012345";
        QTest::newRow("not hex") << "12X4" << QByteArray() << "";
    }
    void packedPin() {
        QFETCH(QString, pin);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shownBack);
        const auto b = PackedPinBytes(pin);
        QCOMPARE(b.has_value(), !bytes.isEmpty());
        if (!b) return;
        QCOMPARE(*b, bytes);
        QCOMPARE(PackedPinText(*b), shownBack);
    }

    // Terminal text is written as big-endian UTF-16 units and zero-filled to fieldBytes, so a
    // field holds fieldBytes / 2 units.
    void terminalText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fieldBytes");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("decoded");
        const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");  // outside the BMP: two units
        QTest::newRow("padded") << "AB" << 8 << H("0041004200000000") << "AB";
        QTest::newRow("cut at 8 units")
            << "ABCDEFGHIJ" << 16 << H("00410042004300440045004600470048") << "ABCDEFGH";
        QTest::newRow("exactly full") << "ABCD" << 8 << H("0041004200430044") << "ABCD";
        QTest::newRow("chinese") << QString::fromUtf8("歡迎") << 8 << H("6B618FCE00000000")
                                 << QString::fromUtf8("歡迎");
        // Four units fit, but the pair would need slots four and five. Rather than write half a
        // pair, the whole pair is dropped and the fourth slot stays zero.
        QTest::newRow("pair at the cut left out")
            << ("ABC" + clef) << 8 << H("0041004200430000") << "ABC";
        // Here the pair lands in the last two slots and survives the round trip.
        QTest::newRow("pair that fits kept")
            << ("AB" + clef) << 8 << H("00410042D834DD1E") << ("AB" + clef);
    }
    void terminalText() {
        QFETCH(QString, text);
        QFETCH(int, fieldBytes);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, decoded);
        QCOMPARE(TerminalTextBytes(text, fieldBytes), bytes);
        // Decoding reads units up to the first zero unit, which is how the padding is dropped.
        QCOMPARE(TerminalTextFrom(bytes), decoded);
    }

    // A 32-byte field takes 16 units and a 128-byte field takes 64, however long the text.
    void terminalTextCutAt16And64() {
        QCOMPARE(TerminalTextFrom(TerminalTextBytes(QString(20, QLatin1Char('x')), 32)),
                 QString(16, QLatin1Char('x')));
        QCOMPARE(TerminalTextFrom(TerminalTextBytes(QString(70, QLatin1Char('y')), 128)),
                 QString(64, QLatin1Char('y')));
        // Decoding stops at the first zero unit even with more text behind it.
        QCOMPARE(TerminalTextFrom(H("004100000042")), QStringLiteral("A"));
    }

    void dateTimeRecords() {
        const QDateTime t(QDate(2026, 12, 13), QTime(9, 5, 7));
        // A record is eight bytes: the year as a big-endian 16-bit value, then one byte each for
        // month, day, hour, minute and second, and a last byte left zero.
        QCOMPARE(DateTimeRecord(t), H("07EA0C0D09050700"));
        // The text form shows that last byte in parentheses after the time.
        QCOMPARE(DateTimeRecordText(H("07EA0C0D09050703")),
                 std::optional<QString>("2026/12/13 09:05:07 (3)"));
        // Seven bytes are refused.
        QVERIFY(!DateTimeRecordText(H("07EA0C0D090507")));
        // DateTimeAt reads a record at the given offset, here skipping one leading byte, and its
        // text has no parenthesised byte.
        QCOMPARE(DateTimeAt(H("FF07EA0C0D090507"), 1)->text(),
                 QStringLiteral("2026/12/13 09:05:07"));
        // The minute record is the first six bytes of the full one, without the seconds or the
        // last byte.
        QCOMPARE(DateMinuteRecord(t), H("07EA0C0D0905"));
        QCOMPARE(DateMinuteAt(DateMinuteRecord(t), 0)->minuteText(),
                 QStringLiteral("2026/12/13 09:05"));
        // Five bytes cannot hold a minute record, so the read fails.
        QVERIFY(!DateMinuteAt(H("07EA0C0D09"), 0));
    }

    void parseLocalDateTime_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");  // invalid: not a date and time
        // One-digit months and days are accepted.
        QTest::newRow("default start")
            << "2014/1/1 00:00" << QDateTime(QDate(2014, 1, 1), QTime(0, 0));
        QTest::newRow("with seconds")
            << "2041/01/01 23:59:30" << QDateTime(QDate(2041, 1, 1), QTime(23, 59, 30));
        // Dashes work as the date separator as well as slashes.
        QTest::newRow("dashes") << "2020-2-29 7:30" << QDateTime(QDate(2020, 2, 29), QTime(7, 30));
        // A date without a time means midnight.
        QTest::newRow("date alone") << "2020/2/29" << QDateTime(QDate(2020, 2, 29), QTime(0, 0));
        // A day the month does not have is refused, and so is hour 24.
        QTest::newRow("no such day") << "2021/2/29 00:00" << QDateTime();
        QTest::newRow("hour 24") << "2021/2/1 24:00" << QDateTime();
        QTest::newRow("words") << "tomorrow" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }
    void parseLocalDateTime() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto t = ParseLocalDateTime(text);
        // An invalid expected value marks a text that must not parse.
        QCOMPARE(t.has_value(), expected.isValid());
        if (t) QCOMPARE(*t, expected);
    }

    void spacedHexBytes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("readable");
        QTest::newRow("bytes") << "E0 00" << H("E000") << true;
        QTest::newRow("surrounding blanks") << " 0a ff " << H("0AFF") << true;
        // Empty text is readable and yields zero bytes, unlike the refused rows, which yield no
        // value.
        QTest::newRow("empty") << "" << QByteArray() << true;
        QTest::newRow("at the limit") << "01 02 03" << H("010203") << true;
        // The limit passed below is three bytes, so a fourth pair is refused, not cut.
        QTest::newRow("over the limit") << "01 02 03 04" << QByteArray() << false;
        // Pairs must be separated by exactly one blank; no blank, two blanks or another separator
        // each refuse the text.
        QTest::newRow("no blank") << "E000" << QByteArray() << false;
        QTest::newRow("two blanks") << "E0  00" << QByteArray() << false;
        QTest::newRow("another separator") << "E0,00" << QByteArray() << false;
        QTest::newRow("not hex") << "E0 0X" << QByteArray() << false;
    }
    void spacedHexBytes() {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        QFETCH(bool, readable);
        const auto b = SpacedHexBytes(text, 3);
        QCOMPARE(b.has_value(), readable);
        if (b) QCOMPARE(*b, expected);
    }

    void numbersAndHex() {
        // HexFieldValue accepts an optional 0x prefix and reads base 16, so 10 is sixteen.
        QCOMPARE(HexFieldValue(QStringLiteral("0x1F")), std::optional<quint32>(0x1F));
        QCOMPARE(HexFieldValue(QStringLiteral("10")), std::optional<quint32>(16));
        QVERIFY(!HexFieldValue(QStringLiteral("1G")));
        // DecimalFieldValue refuses values above the given maximum, here 70000 over 0xFFFF.
        QVERIFY(!DecimalFieldValue(QStringLiteral("70000"), 0xFFFF));
        // HexText writes upper-case pairs joined by the given separator.
        QCOMPARE(HexText(H("0AFF"), QStringLiteral(" ")), QStringLiteral("0A FF"));
    }
};

QTEST_MAIN(TstFieldsLogic)
#include "tst_fields_logic.moc"
