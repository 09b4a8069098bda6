// Payloads and answers of the radio module commands and the LED display frames.
#include <QtTest>

#include "radio_led_logic.h"
#include "radio_logic.h"

using namespace q2;

namespace {

// Turns hex digits into raw bytes, so each expected payload below can be written as a hex string.
QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

// Decodes a UTF-8 literal into a QString, for rows that hold Chinese, accented or emoji text.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The same sentence in simplified and in traditional characters. Each is 16 characters and must
// encode to exactly 32 bytes in its display encoding, two bytes per character.
const char* const kGbSentence = "周末各地晴朗高温下周又有锋面接近";
const char* const kBig5Sentence = "周末各地晴朗高溫下周又有鋒面接近";

}  // namespace

// Qt Test object. Each private slot runs as one test, and a slot ending in _data fills the table
// of rows that the slot of the same name reads with QFETCH or compares with QTEST.
class TstRadioLogic : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void channelItems_data();
    void channelItems();
    void idModeRecord_data();
    void idModeRecord();
    void idModeAnswer();
    void fieldFallbacks();
    void radioKey_data();
    void radioKey();
    void deviceInfo();
    void tagPayloads();
    void gainTable_data();
    void gainTable();
    void radioTests_data();
    void radioTests();
    void cc2510ChannelPositions_data();
    void cc2510ChannelPositions();
    void textLedPayload_data();
    void textLedPayload();
    void numberLed();
    void testSentences_data();
    void testSentences();
    void displayEncodings_data();
    void displayEncodings();
    void hexBytes_data();
    void hexBytes();
};

// The rows follow channel = index + 11 and, after the dash, 2405 + 5 × index. So index 7 gives
// channel 18 (0x12) and 2440.
void TstRadioLogic::channelItems_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("channel");
    QTest::newRow("first") << 0 << "11- 2405" << 0x0B;
    QTest::newRow("middle") << 7 << "18- 2440" << 0x12;
    QTest::newRow("last") << 15 << "26- 2480" << 0x1A;
}

void TstRadioLogic::channelItems() {
    QFETCH(int, index);
    QFETCH(int, channel);
    // QTEST compares the label with the row's "item" column. The next lines check that index and
    // channel byte convert both ways.
    QTEST(Rm410ChannelItemNumber(index), "item");
    QCOMPARE(int(Rm410ChannelByte(index)), channel);
    QCOMPARE(Rm410ChannelIndex(quint8(channel)), std::optional<int>(index));
    // An 8-byte record: the channel byte first, then seven zeros.
    QCOMPARE(RadioByteRecord(Rm410ChannelByte(index)),
             QByteArray(1, char(channel)) + QByteArray(7, '\0'));
    // Channels outside 11-26 leave the list as it is.
    QCOMPARE(Rm410ChannelIndex(0x0A), std::nullopt);
    QCOMPARE(Rm410ChannelIndex(0x1B), std::nullopt);
}

// The payload bytes follow from the rows. Byte 0 is the ID mode and byte 1 the device. Byte 2
// holds the three flags shifted left by one. Byte 3 has the encryption index in the high nibble
// and the check in the low nibble (BCC 2, CRC 1). For "AES-128 and BCC", flags 7 become 0x0E, and
// encryption 2 with BCC becomes 0x22. A -1 in any list sends 0.
void TstRadioLogic::idModeRecord_data() {
    QTest::addColumn<int>("idMode");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("flags");  // bit 2 ID, 1 S/N, 0 PIN
    QTest::addColumn<int>("encrypt");
    QTest::addColumn<bool>("bcc");
    QTest::addColumn<bool>("crc");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("start values") << 0 << 0 << 2 << 0 << false << true << Hex("0000040100000000");
    QTest::newRow("BCC wins over CRC")
        << 0 << 0 << 0 << 0 << true << true << Hex("0000000200000000");
    QTest::newRow("AES-128 and BCC")
        << 1 << 1 << 7 << 2 << true << false << Hex("01010E2200000000");
    QTest::newRow("SES, no check") << 1 << 0 << 4 << 1 << false << false << Hex("0100081000000000");
    QTest::newRow("lists without a choice")
        << -1 << -1 << 0 << -1 << false << true << Hex("0000000100000000");
}

void TstRadioLogic::idModeRecord() {
    QFETCH(int, flags);
    QFETCH(QByteArray, payload);
    IdModeRecord r;
    QFETCH(int, idMode);
    QFETCH(int, device);
    QFETCH(int, encrypt);
    QFETCH(bool, bcc);
    QFETCH(bool, crc);
    r = {idMode, device, bool(flags & 4), bool(flags & 2), bool(flags & 1), encrypt, bcc, crc};
    QCOMPARE(BuildIdModePayload(r), payload);
    // Read back, the record shows what was sent (only one check bit goes out).
    const IdModeRecord back = DecodeIdModeRecord(payload);
    QCOMPARE(back.rxId, r.rxId);
    QCOMPARE(back.rxSn, r.rxSn);
    QCOMPARE(back.rxPin, r.rxPin);
    QCOMPARE(back.bcc, bcc);
    // CRC only reads back when BCC was off, since BCC takes the single check field. A -1
    // encryption reads back as 0.
    QCOMPARE(back.crc, crc && !bcc);
    QCOMPARE(back.encrypt, qMax(0, encrypt));
}

void TstRadioLogic::idModeAnswer() {
    // A module reporting both check bits shows both; list values it cannot have leave the lists.
    const IdModeRecord r = DecodeIdModeRecord(Hex("02030B3300000000"));
    QCOMPARE(r.idMode, -1);
    QCOMPARE(r.connectDevice, -1);
    QCOMPARE(r.encrypt, -1);
    QVERIFY(r.rxId && !r.rxSn && r.rxPin);
    QVERIFY(r.bcc && r.crc);
}

void TstRadioLogic::fieldFallbacks() {
    // RM410 PAN IDs are read as up to four hex digits in either case and go big-endian at the
    // front of the record. Non-hex text or a fifth digit gives 1.
    QCOMPARE(RadioWordRecord(Rm410PanIdFromText(QStringLiteral("ab12"))), Hex("AB12000000000000"));
    QCOMPARE(Rm410PanIdFromText(QStringLiteral("xyz")), quint16(1));
    QCOMPARE(Rm410PanIdFromText(QStringLiteral("12345")), quint16(1));
    // Printed back as four upper-case hex digits, zero-padded.
    QCOMPARE(Rm410PanIdText(0x0AB), QStringLiteral("00AB"));
    // RMVE PAN IDs are decimal: "4660" is 0x1234. "1A" is not a decimal number and falls back to
    // 1.
    QCOMPARE(RmvePanIdFromText(QStringLiteral("4660")), quint16(0x1234));
    QCOMPARE(RmvePanIdFromText(QStringLiteral("1A")), quint16(1));
    // An unreadable RMVE channel falls back to 11.
    QCOMPARE(RmveChannelFromText(QStringLiteral("15")), quint8(15));
    QCOMPARE(RmveChannelFromText(QStringLiteral("x")), quint8(11));
    // Idle time must be a decimal that fits 16 bits. Empty text, or 70000 (over 65535), gives 1.
    QCOMPARE(RadioIdleTimeFromText(QStringLiteral("180")), quint16(180));
    QCOMPARE(RadioIdleTimeFromText(QString()), quint16(1));
    QCOMPARE(RadioIdleTimeFromText(QStringLiteral("70000")), quint16(1));
    // RMVE device types: 6, 3, 5; an answer of anything else is an RMVE.
    QCOMPARE(RmveDeviceTypeByte(1), quint8(3));
    QCOMPARE(RmveDeviceTypeByte(2), quint8(5));
    QCOMPARE(RmveDeviceTypeIndex(5), 2);
    QCOMPARE(RmveDeviceTypeIndex(3), 1);
    QCOMPARE(RmveDeviceTypeIndex(9), 0);
}

// A key is 32 hex digits, 16 bytes. Blanks around it and lower case are accepted. A non-hex digit,
// 31 digits or a blank inside refuse it.
void TstRadioLogic::radioKey_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");  // empty: refused
    QTest::newRow("default") << QString::fromLatin1(kDefaultRadioKeyText)
                             << Hex("D2C4B6A8907E6C5A4B3D2F1E0A9C8B7F");
    QTest::newRow("lower case, blanks around")
        << " 00112233445566778899aabbccddeeff " << Hex("00112233445566778899AABBCCDDEEFF");
    QTest::newRow("typo") << "D2C4B6A8907E6C5A4B3D2F1E0A9C8B7G" << QByteArray();
    QTest::newRow("one digit short") << "D2C4B6A8907E6C5A4B3D2F1E0A9C8B7" << QByteArray();
    QTest::newRow("blank inside") << "D2C4B6A8907E6C5A 4B3D2F1E0A9C8B7F" << QByteArray();
}

void TstRadioLogic::radioKey() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const auto key = RadioKeyBytes(text);
    QCOMPARE(key.value_or(QByteArray()), bytes);
    // Printing the bytes back gives upper-case hex without the surrounding blanks, so the text is
    // compared trimmed and upper-cased.
    if (key) QCOMPARE(RadioKeyText(*key), text.trimmed().toUpper());
}

void TstRadioLogic::deviceInfo() {
    // An 8-byte answer: byte 0 is the state and byte 1 the channel in decimal (0x0B is "11").
    // Bytes 2-3 are the PAN ID in decimal (0x1234 is "4660"), then come the own and parent short
    // addresses as four hex digits. The IEEE addresses and RSSI stay empty.
    const auto shortInfo = DecodeRadioDeviceInfo(Hex("090B1234796F0001"));
    QVERIFY(shortInfo);
    QCOMPARE(shortInfo->state, 9);
    QCOMPARE(shortInfo->channel, QStringLiteral("11"));
    QCOMPARE(shortInfo->panId, QStringLiteral("4660"));
    QCOMPARE(shortInfo->shortAddress, QStringLiteral("796F"));
    QCOMPARE(shortInfo->parentShortAddress, QStringLiteral("0001"));
    QCOMPARE(shortInfo->parentIeee, QString());
    QCOMPARE(shortInfo->rssi, QString());

    // A 32-byte answer adds the parent and own IEEE addresses as 16 hex digits, and byte 24 as a
    // signed RSSI: 0xC4 is -60. PAN ID 0xFFFF prints as 65535.
    const auto longInfo =
        DecodeRadioDeviceInfo(Hex("071AFFFF00000000"
                                  "00124B0001A2B3C4"
                                  "00124B0005D6E7F8"
                                  "C400000000000000"));
    QVERIFY(longInfo);
    QCOMPARE(longInfo->panId, QStringLiteral("65535"));
    QCOMPARE(longInfo->parentIeee, QStringLiteral("00124B0001A2B3C4"));
    QCOMPARE(longInfo->ieee, QStringLiteral("00124B0005D6E7F8"));
    QCOMPARE(longInfo->rssi, QStringLiteral("-60"));

    // Answers of 2 or 16 bytes decode to nothing.
    QVERIFY(!DecodeRadioDeviceInfo(Hex("0900")));
    QVERIFY(!DecodeRadioDeviceInfo(QByteArray(16, '\0')));
}

void TstRadioLogic::tagPayloads() {
    // Except for gain, a set payload starts with FFFF 01, the parameter code and 01, and is 32
    // bytes in all. The value's place depends on the parameter: send mode at byte 13, RSSI filter
    // at 14, version filter at 15. Send mode item 1 goes as the character '3'.
    QByteArray set = BuildTagSetPayload(TagParameter::SendMode, TagSendModeByte(1));
    QCOMPARE(set, Hex("FFFF010001") + QByteArray(8, '\0') + "3" + QByteArray(18, '\0'));
    set = BuildTagSetPayload(TagParameter::RssiFilter, 200);
    QCOMPARE(set.size(), kTagSetLength);
    QCOMPARE(set.left(5), Hex("FFFF011101"));
    QCOMPARE(quint8(set.at(14)), quint8(200));
    // Version boxes become bits from the lowest: {true, false, true} is 0x05.
    set = BuildTagSetPayload(TagParameter::VersionFilter, TagVersionBits({true, false, true}));
    QCOMPARE(set.left(5), Hex("FFFF012201"));
    QCOMPARE(quint8(set.at(15)), quint8(0x05));
    // A get payload is the same 5-byte header and 11 zeros, 16 bytes. Gain uses its own fixed 16
    // bytes.
    QCOMPARE(BuildTagGetPayload(TagParameter::VersionFilter),
             Hex("FFFF012201") + QByteArray(11, '\0'));
    QCOMPARE(BuildTagGetPayload(TagParameter::Gain), Hex("FFFD03BB010808860422079999000000"));

    // A 16-byte answer holds send mode at byte 0 ('4'), RSSI filter at 1 (0xC8 is 200), version
    // bits at 2 and gain at 11. 15 bytes give nothing.
    const QByteArray answer = Hex("34C8060000000000000000D800000000");
    QCOMPARE(TagAnswerByte(answer, TagParameter::SendMode), std::optional<quint8>('4'));
    QCOMPARE(TagAnswerByte(answer, TagParameter::RssiFilter), std::optional<quint8>(200));
    QCOMPARE(TagAnswerByte(answer, TagParameter::VersionFilter), std::optional<quint8>(6));
    QCOMPARE(TagAnswerByte(answer, TagParameter::Gain), std::optional<quint8>(0xD8));
    QCOMPARE(TagAnswerByte(answer.left(15), TagParameter::SendMode), std::nullopt);
    // Version byte 6 is 0b110, so the second and third boxes.
    QCOMPARE(TagVersionsOf(6), (std::array<bool, 3>{false, true, true}));
    // "3" is AUTO SEND; "4" and the "1" the list has no entry for read as STOP SEND.
    QCOMPARE(TagSendModeIndex('3'), 1);
    QCOMPARE(TagSendModeIndex('4'), 0);
    QCOMPARE(TagSendModeIndex('1'), 0);
    QCOMPARE(TagSendModeByte(0), quint8('4'));
}

void TstRadioLogic::gainTable_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("byte");
    // Entry n - 1 holds the byte of level n.
    const int bytes[] = {0x38, 0x3B, 0x1B, 0x58, 0x1F, 0x7B, 0xBF,
                         0x5F, 0x47, 0xD8, 0xDF, 0x87, 0xC7};
    for (int level = 1; level <= 13; ++level)
        QTest::addRow("level %d", level) << level << bytes[level - 1];
}

void TstRadioLogic::gainTable() {
    QFETCH(int, level);
    QFETCH(int, byte);
    QCOMPARE(int(GainByteOfLevel(level)), byte);
    QCOMPARE(GainLevelOfByte(quint8(byte)), level);
    const QByteArray set = BuildTagSetPayload(TagParameter::Gain, GainByteOfLevel(level));
    QCOMPARE(set.size(), kTagSetLength);
    // Gain sets use a 13-byte header with the value at byte 24. Every other byte is zero: 32 - 13
    // - 1 = 18 of them.
    QCOMPARE(set.left(13), Hex("FFFD03BB010808860422079999"));
    QCOMPARE(int(quint8(set.at(24))), byte);
    QCOMPARE(set.count('\0'), 32 - 13 - 1);
    // Bytes outside the table read as the highest level.
    QCOMPARE(GainLevelOfByte(0x00), 13);
    QCOMPARE(GainLevelOfByte(0x39), 13);
}

void TstRadioLogic::radioTests_data() {
    QTest::addColumn<bool>("cc2510");
    QTest::addColumn<bool>("tx");
    QTest::addColumn<bool>("modulation");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("power");
    QTest::addColumn<QByteArray>("payload");
    // Byte 0 is the test mode: CC2530 RX 00, TX 01; CC2510 RX 02, TX 03. Byte 1 is 01 when
    // modulated, otherwise 00 on CC2530 and 02 on CC2510. Byte 2 is the channel and byte 3 the
    // power, and the last byte is 01. CC2530 channel 14 goes as 0x0E. The CC2510 channel is a bar
    // position mapped by Cc2510ChannelByte, so 220 gives 0x20.
    QTest::newRow("CC2530 TX, modulated, High")
        << false << true << true << 14 << 15 << Hex("01010E0F00000001");
    QTest::newRow("CC2530 RX, plain, Low")
        << false << false << false << 0 << 3 << Hex("0000000300000001");
    QTest::newRow("CC2510 TX, modulated, Mid")
        << true << true << true << 220 << 255 << Hex("030120FF00000001");
    QTest::newRow("CC2510 RX, plain, Low")
        << true << false << false << 62 << 100 << Hex("0202106400000001");
}

void TstRadioLogic::radioTests() {
    QFETCH(bool, cc2510);
    QFETCH(bool, tx);
    QFETCH(bool, modulation);
    QFETCH(int, channel);
    QFETCH(int, power);
    const RadioTestMode m{tx, modulation, channel, power};
    QTEST(cc2510 ? BuildCc2510Payload(m) : BuildCc2530Payload(m), "payload");
}

void TstRadioLogic::cc2510ChannelPositions_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("byte");
    // Positions 62, 220 and 377 have a byte. A position next to one of them, or at either end of
    // the bar, sends 0.
    QTest::newRow("Low") << 62 << 0x10;
    QTest::newRow("Mid") << 220 << 0x20;
    QTest::newRow("High") << 377 << 0x30;
    QTest::newRow("one past Low") << 63 << 0x00;
    QTest::newRow("start of the bar") << 0 << 0x00;
    QTest::newRow("end of the bar") << kCc2510ChannelMax << 0x00;
}

void TstRadioLogic::cc2510ChannelPositions() {
    QFETCH(int, position);
    QTEST(int(Cc2510ChannelByte(position)), "byte");
}

void TstRadioLogic::textLedPayload_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("payload");
    // Length byte (the frame's), frame, zeros to the next multiple of 8.
    QTest::newRow("3 characters: 16 bytes, already a multiple")
        << QByteArray("ABC") << Hex("0F02E825FC0C232E222F234142430306");
    QTest::newRow("2 characters: one zero") << QByteArray("AB")
                                            << Hex("0E02E825FC0C232E222F2341420306"
                                                   "00");
    QTest::newRow("4 characters: up to 24") << QByteArray("ABCD")
                                            << Hex("1002E825FC0C232E222F23414243440306"
                                                   "00000000000000");
    QTest::newRow("no text") << QByteArray()
                             << Hex("0C02E825FC0C232E222F230306"
                                    "000000");
}

void TstRadioLogic::textLedPayload() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, payload);
    // The display frame is a fixed header, the text bytes as given, and 03 06.
    QCOMPARE(TextLedFrame(text), Hex("02E825FC0C232E222F23") + text + Hex("0306"));
    const auto p = RadioForwardPayload(TextLedFrame(text));
    QVERIFY(p);
    QCOMPARE(*p, payload);
    QCOMPARE(p->size() % 8, 0);
    // The frame that closes it, as the module forwards it.
    QCOMPARE(*RadioForwardPayload(LedCloseFrame()), Hex("0602E824FC030600"));
    // A 256-byte frame is refused; its length does not fit the single length byte.
    QVERIFY(!RadioForwardPayload(QByteArray(256, 'x')));
}

void TstRadioLogic::numberLed() {
    // The number field is 8 bytes. Shorter text is padded with spaces, longer text is cut to 8,
    // and empty text is all spaces. A text containing é is refused.
    QCOMPARE(LedNumberField(QStringLiteral("123")), std::optional<QByteArray>("123     "));
    QCOMPARE(LedNumberField(QStringLiteral("123456789")), std::optional<QByteArray>("12345678"));
    QCOMPARE(LedNumberField(QString()), std::optional<QByteArray>("        "));
    QCOMPARE(LedNumberField(U("12é")), std::nullopt);
    // The frame wraps the 8 field bytes in 02 53 32 before and 03 after, 12 bytes.
    QCOMPARE(LedNumberFrame("12345678"), Hex("0253323132333435363738"
                                             "03"));
    QCOMPARE(LedNumberFrame("123     ").size(), 12);
    QCOMPARE(LedNumberCommand(false), quint16(0x606A));
    QCOMPARE(LedNumberCommand(true), quint16(0x606B));
}

void TstRadioLogic::testSentences_data() {
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("GB2312")
        << int(LedEncoding::Gb2312) << U(kGbSentence)
        << Hex("D6DCC4A9B8F7B5D8C7E7C0CAB8DFCEC2CFC2D6DCD3D6D3D0B7E6C3E6BDD3BDFC");
    QTest::newRow("BIG5")
        << int(LedEncoding::Big5) << U(kBig5Sentence)
        << Hex("A950A5BDA655A661B4B8AED4B0AAB7C5A455A950A453A6B3BE57ADB1B1B5AAF1");
}

void TstRadioLogic::testSentences() {
    QFETCH(int, encoding);
    QFETCH(QString, sentence);
    QFETCH(QByteArray, bytes);
    const auto e = LedEncoding(encoding);
    // The built-in test sentence of each encoding equals the row's bytes, and it decodes to and
    // re-encodes from the row's sentence.
    QCOMPARE(LedTestSentence(e), bytes);
    QCOMPARE(bytes.size(), 32);
    QCOMPARE(DecodeLedText(bytes, e), sentence);
    QCOMPARE(EncodeLedText(sentence, e), std::optional<QByteArray>(bytes));
    // Both converters agree; this Qt build carries the encodings itself.
    const char* name = encoding == int(LedEncoding::Gb2312) ? "GB2312" : "BIG5";
    QVERIFY(QtCarriesEncoding(name));
    // The Qt and iconv routes must give the same bytes and the same text for both encodings.
    for (TextConverter c : {TextConverter::Qt, TextConverter::Iconv}) {
        QCOMPARE(EncodeWith(c, sentence, name), std::optional<QByteArray>(bytes));
        QCOMPARE(DecodeWith(c, bytes, name), std::optional<QString>(sentence));
    }
}

void TstRadioLogic::displayEncodings_data() {
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");  // empty: the display cannot show it
    // ASCII passes only ASCII text. Each Chinese encoding takes ASCII as one byte and its own
    // characters as two; in GB2312, "A门1" is 41 C3C5 31. Each refuses the form of a character that
    // belongs to the other encoding, an emoji, and a lone high surrogate.
    QTest::newRow("ASCII") << int(LedEncoding::Ascii) << "Gate 3 open" << QByteArray("Gate 3 open");
    QTest::newRow("ASCII refuses Latin-1") << int(LedEncoding::Ascii) << U("Café") << QByteArray();
    QTest::newRow("ASCII refuses Chinese") << int(LedEncoding::Ascii) << U("门") << QByteArray();
    QTest::newRow("GB2312 mixed") << int(LedEncoding::Gb2312) << U("A门1") << Hex("41C3C531");
    QTest::newRow("GB2312 refuses traditional")
        << int(LedEncoding::Gb2312) << U("鋒") << QByteArray();
    QTest::newRow("BIG5 mixed") << int(LedEncoding::Big5) << U("A門1") << Hex("41AAF931");
    QTest::newRow("BIG5 refuses simplified") << int(LedEncoding::Big5) << U("锋") << QByteArray();
    QTest::newRow("BIG5 refuses emoji") << int(LedEncoding::Big5) << U("A😀") << QByteArray();
    QTest::newRow("GB2312 refuses half a pair")
        << int(LedEncoding::Gb2312) << (U("A") + QChar(0xD83D)) << QByteArray();
}

void TstRadioLogic::displayEncodings() {
    QFETCH(int, encoding);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const auto got = EncodeLedText(text, LedEncoding(encoding));
    QCOMPARE(got.value_or(QByteArray()), bytes);
    // The iconv route must accept and refuse the same texts. ASCII has no converter name here and
    // is left out.
    if (encoding != int(LedEncoding::Ascii)) {
        const char* name = encoding == int(LedEncoding::Gb2312) ? "GB2312" : "BIG5";
        QCOMPARE(EncodeWith(TextConverter::Iconv, text, name).value_or(QByteArray()), bytes);
    }
}

void TstRadioLogic::hexBytes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");  // empty: refused
    // Hex text is accepted in lower case and with blanks between pairs. An odd digit count, a
    // non-hex pair, or only blanks is refused.
    QTest::newRow("default") << "02E824FC0306" << Hex("02E824FC0306");
    QTest::newRow("blanks between pairs") << " 06 02 e8 24 " << Hex("0602E824");
    QTest::newRow("odd count") << "02E82" << QByteArray();
    QTest::newRow("not hex") << "02E8ZZ" << QByteArray();
    QTest::newRow("empty") << "  " << QByteArray();
}

void TstRadioLogic::hexBytes() {
    QFETCH(QString, text);
    QTEST(RadioHexBytes(text).value_or(QByteArray()), "bytes");
}

// Runs the tests under a QCoreApplication. The .moc include supplies the meta-object code for the
// Q_OBJECT class declared in this .cpp.
QTEST_GUILESS_MAIN(TstRadioLogic)
#include "tst_radio_logic.moc"
