/*
 * Checks the pure decoding and encoding behind the continuous tests, with no window or simulator.
 * Rows are built as raw poll answers by Poll (an 8-byte head with type, channel mask and input
 * byte, then a tail) and Stored (a 56-byte logged record with time, number and form). These rows
 * are fed to ReadPollRecord, ReadWiegandRecord and PollInputText. The message payload of Auto
 * Read, the Auto DI/DO request and the input lamps are checked directly against expected bytes.
 */
#include <QTest>

#include "continuous_logic.h"

using namespace q2;

namespace {

// QByteArray::fromHex skips any character that is not a hexadecimal digit.
QByteArray H(const char* hex) {
    return QByteArray::fromHex(hex);
}

// A poll answer: type, channel mask, input byte, then `tail` from byte 8.
QByteArray Poll(quint16 type, quint8 mask, quint8 inputs, const QByteArray& tail) {
    // Byte 0 holds the type's high byte and byte 1 its low byte, byte 2 the mask and byte 5 the
    // inputs; bytes 3, 4, 6 and 7 stay zero. For example, Poll(0x0201, 1, 0, tail) starts 02 01 01
    // 00 00 00 00 00.
    QByteArray r(8, '\0');
    r[0] = char(type >> 8);
    r[1] = char(type & 0xFF);
    r[2] = char(mask);
    r[5] = char(inputs);
    return r + tail;
}

// A stored card record of 56 bytes logged 2024-03-05 06:07:08.
QByteArray Stored(quint16 type, quint8 form, const QByteArray& number40,
                  const QByteArray& number50) {
    // 8 head bytes plus 48 gives the 56 bytes, with input byte 0x05.
    QByteArray r = Poll(type, 0, 0x05, QByteArray(48, '\0'));
    // The time at byte 16 is the year 0x07E8 = 2024, then month, day, hour, minute and second at
    // one byte each.
    r.replace(16, 7, H("07E80305060708"));
    r.replace(40, 8, number40);
    r.replace(50, 4, number50);
    // The form at byte 55 decides which of the two numbers (at 40 or at 50) is read.
    r[55] = char(form);
    return r;
}

}  // namespace

// Lets PollReading serve as a QTest data column.
Q_DECLARE_METATYPE(q2::PollReading)

class TestContinuousLogic : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void inputsAndPause();
    void pollRecord_data();
    void pollRecord();
    void autoReadMessage_data();
    void autoReadMessage();
    void wiegandRecord_data();
    void wiegandRecord();
    void autoDiDo();
};

void TestContinuousLogic::inputsAndPause() {
    // Bits are read from bit 0 upward: 0x05 gives "1010", and 0xF8 in byte 5 gives "0001". A
    // 5-byte answer has no byte 5 and yields nothing.
    QCOMPARE(PollInputText(H("0000000000050000")), QStringLiteral("1010"));
    QCOMPARE(PollInputText(H("00000000000F")), QStringLiteral("1111"));
    QCOMPARE(PollInputText(H("00000000FFF8")), QStringLiteral("0001"));
    QVERIFY(!PollInputText(H("0000000000")));
    // A non-negative integer is taken as is; any other text gives 100.
    QCOMPARE(PassPauseMs("250"), 250);
    QCOMPARE(PassPauseMs("0"), 0);
    QCOMPARE(PassPauseMs("1s"), 100);
    QCOMPARE(PassPauseMs(""), 100);
    QCOMPARE(PassPauseMs("-5"), 100);
}

void TestContinuousLogic::pollRecord_data() {
    QTest::addColumn<QByteArray>("poll");
    QTest::addColumn<PollReading>("reading");
    const QString ts = QStringLiteral("2024/03/05 06:07:08");
    QTest::newRow("no record: inputs only") << H("0000000000050000") << PollReading{};
    // The UID is shown with its bytes reversed: 08…01 reads 0102030405060708.
    QTest::newRow("card, 8-byte UID")
        << Poll(0x0201, 1, 0, H("0807060504030201"))
        << PollReading{"0201", "0102030405060708", true, true, std::nullopt};
    // A 16-byte UID is reversed as a whole and shown as two halves of 8 bytes joined by " - ".
    QTest::newRow("card, 16-byte UID")
        << Poll(0x0301, 1, 0, H("100F0E0D0C0B0A090807060504030201"))
        << PollReading{"0301", "0102030405060708 - 090A0B0C0D0E0F10", true, true, std::nullopt};
    // The key text ends at the first zero byte.
    QTest::newRow("key") << Poll(0x1001, 1, 0, QByteArray("1234").leftJustified(8, '\0'))
                         << PollReading{"1001", "KEY : 1234", true, true, std::nullopt};
    QTest::newRow("PIN of 16 characters, no zero")
        << Poll(0x1002, 1, 0, QByteArray("0123456789ABCDEF"))
        << PollReading{"1002", "PIN : 0123456789ABCDEF", true, true, std::nullopt};
    QTest::newRow("PIN in a longer answer stops after 16")
        << Poll(0x1002, 1, 0, QByteArray("0123456789ABCDEFXYZ"))
        << PollReading{"1002", "PIN : 0123456789ABCDEF", true, true, std::nullopt};
    // With form 4 the number comes from byte 50: 0x0001E0F3 = 65536 + 57587 = 123123. The record
    // is fresh, not live, and has its time.
    QTest::newRow("stored card, short number")
        << Stored(0x7001, 4, QByteArray(8, '\x11'), H("0001E0F3"))
        << PollReading{"7001", "123123", true, false, ts};
    // Form 16 still reads the 4-byte number: FFFFFFFF = 4294967295.
    QTest::newRow("stored card, number of 16 bytes")
        << Stored(0x7001, 16, QByteArray(8, '\x11'), H("FFFFFFFF"))
        << PollReading{"7001", "4294967295", true, false, ts};
    // Form 17 reads the 8 bytes at 40 instead, reversed as hexadecimal.
    QTest::newRow("stored card, long number")
        << Stored(0x7001, 17, H("0102030405060708"), H("0001E0F3"))
        << PollReading{"7001", "0807060504030201", true, false, ts};
    QTest::newRow("other stored record: time only")
        << Stored(0x7002, 4, QByteArray(8, '\0'), H("0001E0F3"))
        << PollReading{"7002", std::nullopt, false, false, ts};
    // Cut to 40 bytes, the record still has its time but no number.
    QTest::newRow("stored card too short for its number")
        << Stored(0x7001, 4, QByteArray(8, '\0'), H("0001E0F3")).left(40)
        << PollReading{"7001", std::nullopt, false, false, ts};
}

void TestContinuousLogic::pollRecord() {
    QFETCH(QByteArray, poll);
    QFETCH(PollReading, reading);
    const PollReading r = ReadPollRecord(poll);
    QCOMPARE(r.typeText, reading.typeText);
    QCOMPARE(r.idText, reading.idText);
    QCOMPARE(r.fresh, reading.fresh);
    QCOMPARE(r.live, reading.live);
    QCOMPARE(r.recordTime, reading.recordTime);
}

void TestContinuousLogic::autoReadMessage_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<quint8>("message");
    // Byte 1 carries the message: indexes 3 and 6 pass through, and indexes 0, 1, 7 and 8 all send
    // 1.
    QTest::newRow("None") << 0 << quint8(1);
    QTest::newRow("Message Ok") << 1 << quint8(1);
    QTest::newRow("Message Warning") << 3 << quint8(3);
    QTest::newRow("Error") << 6 << quint8(6);
    QTest::newRow("Reader Sleep") << 7 << quint8(1);
    QTest::newRow("Reader Run") << 8 << quint8(1);
}

void TestContinuousLogic::autoReadMessage() {
    QFETCH(int, index);
    QFETCH(quint8, message);
    QByteArray expected(8, '\0');
    expected[1] = char(message);
    QCOMPARE(AutoReadMessagePayload(index), expected);
}

void TestContinuousLogic::wiegandRecord_data() {
    QTest::addColumn<QByteArray>("poll");
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("text");  // empty with panel -1 and no reading: not a record
    const QByteArray uid = H("0807060504030201");
    // A single-bit mask picks the panel: 1, 2, 4 and 8 give 0 to 3. A mask of two bits or none
    // gives -1, though the text is still decoded.
    QTest::newRow("channel 1") << Poll(0x0201, 1, 0, uid) << 0 << "0102030405060708";
    QTest::newRow("channel 2") << Poll(0x0201, 2, 0, uid) << 1 << "0102030405060708";
    QTest::newRow("channel 3") << Poll(0x0201, 4, 0, uid) << 2 << "0102030405060708";
    QTest::newRow("channel 4, keypad")
        << Poll(0x1001, 8, 0, QByteArray("1234").leftJustified(8, '\0')) << 3 << "KEY : 1234";
    QTest::newRow("keypad, eight characters")
        << Poll(0x1001, 1, 0, QByteArray("12345678")) << 0 << "KEY : 12345678";
    QTest::newRow("mask 3: no panel") << Poll(0x0201, 3, 0, uid) << -1 << "0102030405060708";
    QTest::newRow("mask 0: no panel") << Poll(0x0201, 0, 0, uid) << -1 << "0102030405060708";
}

void TestContinuousLogic::wiegandRecord() {
    QFETCH(QByteArray, poll);
    QFETCH(int, panel);
    QFETCH(QString, text);
    QCOMPARE(ReadWiegandRecord(poll), (WiegandReading{panel, text}));
    // Only 16-byte answers are readings of the converter.
    QVERIFY(!ReadWiegandRecord(poll + QByteArray(8, '\0')));
    // An 8-byte answer is refused as well.
    QVERIFY(!ReadWiegandRecord(poll.left(8)));
}

void TestContinuousLogic::autoDiDo() {
    // Unchanged boxes read; a change writes the new mask.
    QCOMPARE(AutoDiDoRequest(0, 0), QByteArray());
    QCOMPARE(AutoDiDoRequest(0x8001, 0x8001), QByteArray());
    // Differing masks write the first one: 0x0004 lands in byte 3, while 0 against 0x0004 writes
    // all zeros.
    QCOMPARE(AutoDiDoRequest(0x0004, 0), H("0000000400000000"));
    QCOMPARE(AutoDiDoRequest(0, 0x0004), H("0000000000000000"));

    // Byte 1 lights DI1..DI8, byte 0 DI9..DI16.
    const auto lamps = InputLamps(H("8101000000000000"));
    QVERIFY(lamps);
    for (int n = 0; n < kChannels; ++n) QCOMPARE((*lamps)[n], n == 0 || n == 8 || n == 15);
    // An answer of seven bytes yields no lamps.
    QVERIFY(!InputLamps(H("81010000000000")));
}

QTEST_GUILESS_MAIN(TestContinuousLogic)
#include "tst_continuous_logic.moc"
