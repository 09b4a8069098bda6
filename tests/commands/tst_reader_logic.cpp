/*
 * Checks the byte layouts of the reader's configuration commands. Each builder turns widget values
 * (combo indexes where -1 means no selection, check boxes, and text fields) into a request
 * payload. Each decoder turns an answer back into those values, with 16-bit words big-endian and
 * most records 8 bytes. When a text cannot be read or a combo has no selection, many builders
 * replace the whole request with a fixed fallback record. The 86 BT/Plevo and BT card builders
 * instead return a CheckedPayload with no bytes and the caption of the refused field.
 */
#include <QTest>

#include "reader_logic.h"

using namespace q2;

namespace {

// Hex text to bytes, for expected payloads and sample answers.
QByteArray H(const char* hex) {
    return QByteArray::fromHex(hex);
}

// Starts with every flag off and sets only the listed ones, so Flags({}) is the empty set.
AutoModeFlags Flags(std::initializer_list<AutoModeFlag> on) {
    AutoModeFlags f{};
    for (AutoModeFlag x : on) f[x] = true;
    return f;
}

}  // namespace

// Registers the two types so they can be data-table columns read with QFETCH.
Q_DECLARE_METATYPE(q2::AutoModeFlags)
Q_DECLARE_METATYPE(q2::CardTypeBoxes)

class TestReaderLogic : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void interface();
    void autoMode_data();
    void autoMode();
    void autoModeAnswerAndPresets();
    void cardMode_data();
    void cardMode();
    void cardModeAnswerGoesToTheSheetOnTop();
    void messageMode_data();
    void messageMode();
    void testMessage_data();
    void testMessage();
    void diDoMasks();
    void exciter_data();
    void exciter();
    void multiExciterChannels();
    void wiegandAndKeypad();
    void touchSensor();
    void btPin_data();
    void btPin();
    void btName_data();
    void btName();
    void btPlevoRecord_data();
    void btPlevoRecord();
    void btPlevoRefusals_data();
    void btPlevoRefusals();
    void vk86DiDoRecord();
    void btCard_data();
    void btCard();
    void btCardAnswer();
};

void TestReaderLogic::interface() {
    // Four fields of one byte each, with reverse UID as 01.
    QCOMPARE(BuildInterfacePayload({2, 1, 3, true}), H("0201030100000000"));
    // Only a 1 checks R-UID.
    QCOMPARE(DecodeInterface(H("0104020200000000")), (InterfaceSettings{1, 4, 2, false}));
    QCOMPARE(DecodeInterface(H("0001000100000000"))->reverseUid, true);
    // A 7-byte answer decodes to nothing.
    QVERIFY(!DecodeInterface(H("01040202000000")));
}

void TestReaderLogic::autoMode_data() {
    QTest::addColumn<AutoModeFlags>("flags");
    QTest::addColumn<int>("encrypt");
    QTest::addColumn<QString>("delay");
    QTest::addColumn<QString>("heartbeat");
    QTest::addColumn<QByteArray>("payload");
    // The first word carries the flag bits. Byte 1 also holds the encryption index in steps of
    // 0x10 (SES 1 is 0x10, AES 2 is 0x20). Then come the delay and heartbeat words: "10" is 000A
    // and "50" is 0032. With every flag and AES, the first word is BF2F.
    QTest::newRow("every flag, AES")
        << Flags({kAutoEN, kAutoTIME, kAutoDI, kAutoID, kAutoSN, kAutoPIN, kAutoASC, kAutoEXIT,
                  kAutoCLR, kAutoBCC, kAutoCRC})
        << 2 << "10"
        << "50" << H("BF2F000A00320000");
    QTest::newRow("EN ID CRC, SES") << Flags({kAutoEN, kAutoID, kAutoCRC}) << 1 << "1"
                                    << "0" << H("8811000100000000");
    QTest::newRow("nothing") << Flags({}) << 0 << "65535"
                             << "7" << H("0000FFFF00070000");
    // Auto mode off, 10, 0 for the whole request.
    QTest::newRow("delay not a number") << Flags({kAutoEN, kAutoID}) << 2 << "1O"
                                        << "50" << H("0000000A00000000");
    QTest::newRow("heartbeat empty") << Flags({kAutoEN}) << 0 << "10"
                                     << "" << H("0000000A00000000");
    QTest::newRow("delay too big") << Flags({kAutoEN}) << 0 << "65536"
                                   << "0" << H("0000000A00000000");
}

void TestReaderLogic::autoMode() {
    QFETCH(AutoModeFlags, flags);
    QFETCH(int, encrypt);
    QFETCH(QString, delay);
    QFETCH(QString, heartbeat);
    QFETCH(QByteArray, payload);
    // Comparing hex text shows a mismatch in readable form.
    QCOMPARE(BuildAutoModePayload(flags, encrypt, delay, heartbeat).toHex(), payload.toHex());
}

void TestReaderLogic::autoModeAnswerAndPresets() {
    // 0x8811 reads back as EN, ID and CRC with encryption 1, and 000A and 0032 as delay 10 and
    // heartbeat 50.
    const auto a = DecodeAutoMode(H("8811000A00320000"));
    QCOMPARE(a->flags, Flags({kAutoEN, kAutoID, kAutoCRC}));
    QCOMPARE(a->encryptIndex, 1);
    QCOMPARE(a->delay, quint16(10));
    QCOMPARE(a->heartbeat, quint16(50));
    // Bit 14 is not a box; an encryption the combo does not hold is "None".
    QCOMPARE(DecodeAutoMode(H("4030000000000000"))->flags, Flags({}));
    // Byte 1 is 0x30, encryption 3, past the combo.
    QCOMPARE(DecodeAutoMode(H("4030000000000000"))->encryptIndex, 0);

    // Both presets use delay 10 and heartbeat 50. They differ in flags and in encryption: None for
    // Q1 and item 2 for Q2.
    const AutoModeSettings q1 = AutoModePresetQ1();
    QCOMPARE(q1.flags, Flags({kAutoEN, kAutoID, kAutoASC, kAutoBCC}));
    QCOMPARE(q1.encryptIndex, 0);
    const AutoModeSettings q2 = AutoModePresetQ2();
    QCOMPARE(q2.flags, Flags({kAutoEN, kAutoID, kAutoCRC}));
    QCOMPARE(q2.encryptIndex, 2);
    for (const AutoModeSettings& s : {q1, q2}) {
        QCOMPARE(s.delay, quint16(10));
        QCOMPARE(s.heartbeat, quint16(50));
    }
}

void TestReaderLogic::cardMode_data() {
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("em");
    QTest::addColumn<CardTypeBoxes>("boxes");
    QTest::addColumn<quint16>("word");
    // all and none set every box. CardTypeBoxes{} keeps its defaults, which the rows show as
    // Mifare UID on and, on the ISO sheet, the word 0x71.
    CardTypeBoxes all;
    all.m1Uid = all.m1Block = all.m1SevenByte = true;
    all.typeA = all.typeABlock = all.typeSevenByte = all.type15693 = all.typeB = all.typeBG = true;
    CardTypeBoxes none;
    none.m1Uid = none.m1Block = none.m1SevenByte = false;
    none.typeA = none.typeABlock = none.typeSevenByte = none.type15693 = none.typeB = none.typeBG =
        false;
    // EM sends its item index plus one and ignores the boxes. Mifare packs its three boxes into
    // the low bits (all gives 0x07). ISO packs its six boxes (all gives 0x77).
    QTest::newRow("EM item 0") << int(CardSheet::EM) << 0 << all << quint16(1);
    QTest::newRow("EM SECURITY") << int(CardSheet::EM) << 2 << none << quint16(3);
    QTest::newRow("Mifare all") << int(CardSheet::M1) << 0 << all << quint16(0x07);
    QTest::newRow("Mifare UID") << int(CardSheet::M1) << 0 << CardTypeBoxes{} << quint16(0x01);
    QTest::newRow("ISO all") << int(CardSheet::MIC) << 0 << all << quint16(0x77);
    QTest::newRow("ISO defaults") << int(CardSheet::MIC) << 0 << CardTypeBoxes{} << quint16(0x71);
    // Whatever the other sheets hold.
    QTest::newRow("Plevo, all boxes") << int(CardSheet::Plevo) << 2 << all << quint16(1);
    QTest::newRow("Plevo, no boxes") << int(CardSheet::Plevo) << 0 << none << quint16(1);
}

void TestReaderLogic::cardMode() {
    QFETCH(int, sheet);
    QFETCH(int, em);
    QFETCH(CardTypeBoxes, boxes);
    QFETCH(quint16, word);
    QCOMPARE(CardModeWord(CardSheet(sheet), em, boxes), word);
    // The payload holds the mode word in bytes 0-1 (only byte 1 for these words), then the delay
    // word ("10" is 000A). Last is an options word whose bit 0 is the first flag and bit 1 the
    // second.
    QByteArray expected = H("0000000A00030000");
    expected[1] = char(word);
    QCOMPARE(BuildCardModePayload(word, "10", true, true), expected);
}

void TestReaderLogic::cardModeAnswerGoesToTheSheetOnTop() {
    // Word 0x77 and delay 25 (0x19); with only the second flag, the options word is 0002.
    QCOMPARE(BuildCardModePayload(0x77, "25", false, true), H("0077001900020000"));
    // Delay unreadable: mode 0, delay 10, options 1.
    QCOMPARE(BuildCardModePayload(0x77, "x", false, false), H("0000000A00010000"));

    // Options word 0002 sets resetMode only, and delay 0x1E is 30.
    const auto a = DecodeCardMode(H("0062001E00020000"));
    QCOMPARE(a->mode, quint16(0x62));
    QCOMPARE(a->sameCardDelay, quint16(30));
    QVERIFY(!a->greenMode && a->resetMode);

    int em = 1;
    CardTypeBoxes boxes;
    // Only the passed sheet's boxes change. 0x62 sets A-block, B and BG on the ISO sheet and
    // clears the rest, and em stays 1.
    ApplyCardModeWord(CardSheet::MIC, 0x62, em, boxes);
    QVERIFY(!boxes.typeA && boxes.typeABlock && !boxes.typeSevenByte && !boxes.type15693 &&
            boxes.typeB && boxes.typeBG);
    QVERIFY(boxes.m1Uid && !boxes.m1Block);  // the Mifare sheet is left alone
    QCOMPARE(em, 1);
    // 0x06 sets the second and third Mifare boxes and clears UID.
    ApplyCardModeWord(CardSheet::M1, 0x06, em, boxes);
    QVERIFY(!boxes.m1Uid && boxes.m1Block && boxes.m1SevenByte);
    // On the EM sheet, the word minus one becomes the item: 3 gives 2.
    ApplyCardModeWord(CardSheet::EM, 3, em, boxes);
    QCOMPARE(em, 2);
    const CardTypeBoxes before = boxes;
    // The Plevo sheet takes nothing from the word, even 0x7F.
    ApplyCardModeWord(CardSheet::Plevo, 0x7F, em, boxes);
    QCOMPARE(boxes, before);
}

void TestReaderLogic::messageMode_data() {
    QTest::addColumn<int>("led");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("ledDelay");
    QTest::addColumn<QString>("beepDelay");
    QTest::addColumn<QByteArray>("payload");
    // Byte 1 is the LED item, with 0x80 added when active (blue 3, active, is 0x83). Then come the
    // LED delay word and the beep delay word. An unreadable LED delay ("3 0" has a blank) and a
    // missing LED item give the same record: LED byte 0 and both delays 30.
    QTest::newRow("blue, active") << 3 << true << "30"
                                  << "30" << H("0083001E001E0000");
    QTest::newRow("green 10%, not active") << 5 << false << "100"
                                           << "0" << H("0005006400000000");
    QTest::newRow("off, active") << 0 << true << "1"
                                 << "2" << H("0080000100020000");
    QTest::newRow("delay unreadable") << 3 << true << "3 0"
                                      << "30" << H("0000001E001E0000");
    QTest::newRow("no LED item") << -1 << true << "30"
                                 << "30" << H("0000001E001E0000");
}

void TestReaderLogic::messageMode() {
    QFETCH(int, led);
    QFETCH(bool, active);
    QFETCH(QString, ledDelay);
    QFETCH(QString, beepDelay);
    QFETCH(QByteArray, payload);
    QCOMPARE(BuildMessageModePayload(led, active, ledDelay, beepDelay).toHex(), payload.toHex());
    // 0x86 is item 6 with the active bit; 0x0A and 0x14 are 10 and 20.
    const auto a = DecodeMessageMode(H("0086000A00140000"));
    QCOMPARE(a->ledIndex, 6);
    QVERIFY(a->active);
    QCOMPARE(a->ledDelay, quint16(10));
    QCOMPARE(a->beepDelay, quint16(20));
}

void TestReaderLogic::testMessage_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("payload");
    // Items 0 to 6 send the index in byte 1. Reader Sleep and Reader Run both send 0x10, with the
    // next word 1 for sleep and 0 for run.
    QTest::newRow("None") << 0 << H("0000000000000000");
    QTest::newRow("Message Ok") << 1 << H("0001000000000000");
    QTest::newRow("Error") << 6 << H("0006000000000000");
    QTest::newRow("Reader Sleep") << 7 << H("0010000100000000");
    QTest::newRow("Reader Run") << 8 << H("0010000000000000");
}

void TestReaderLogic::testMessage() {
    QFETCH(int, index);
    QFETCH(QByteArray, payload);
    QCOMPARE(TestMessagePayload(index), payload);
    QCOMPARE(Vk86Rtc512Payload(), H("00F2005500AA0000"));
}

void TestReaderLogic::diDoMasks() {
    ChannelBoxes boxes{};
    // Box n is bit n: boxes 0, 2 and 15 give 0x0001 + 0x0004 + 0x8000 = 0x8005.
    boxes[0] = boxes[2] = boxes[15] = true;
    QCOMPARE(ChannelMask(boxes), quint16(0x8005));
    QCOMPARE(ChannelBoxesOf(0x8005), boxes);

    // DI mode and DO mode take a byte each, then come three 16-bit words.
    QCOMPARE(BuildDiDoNoNcPayload({0, 1, 0x8005, 0x0003, 0xFFFF}), H("000180050003FFFF"));
    // A combo without a selection: DI mode 1, DO mode 0.
    QCOMPARE(BuildDiDoNoNcPayload({-1, 1, 0x0001, 0, 0}), H("0100000100000000"));
    QCOMPARE(DecodeDiDoNoNc(H("0100800500030001")), (DiDoNoNc{1, 0, 0x8005, 0x0003, 0x0001}));
    // A 7-byte answer decodes to nothing.
    QVERIFY(!DecodeDiDoNoNc(H("01008005000300")));

    // The DO mask goes in the second word.
    QCOMPARE(BuildSetDoPayload(0x8001), H("0000800100000000"));
    // The first word is the input state and the second the output state.
    const auto s = DecodeDiDoState(H("00F3800100000000"));
    QCOMPARE(s->inputs, quint16(0x00F3));
    QCOMPARE(s->outputs, quint16(0x8001));
}

void TestReaderLogic::exciter_data() {
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("power");
    QTest::addColumn<QByteArray>("payload");
    // A 2-exciter preset sends 30 (0x1E) in the third word, a 4-exciter one 60 (0x3C). Preset #1
    // sends 0001 in the first word. Preset #n otherwise sends 15 × (n - 1) in the second word, so
    // #4 sends 45 (0x2D). The power goes in byte 6, and an unreadable power goes as 0.
    QTest::newRow("x2 #1") << int(ExciterPreset::Two1) << "2" << H("00010000001E0200");
    QTest::newRow("x2 #2") << int(ExciterPreset::Two2) << "2" << H("0000000F001E0200");
    QTest::newRow("x4 #1") << int(ExciterPreset::Four1) << "9" << H("00010000003C0900");
    QTest::newRow("x4 #2") << int(ExciterPreset::Four2) << "0" << H("0000000F003C0000");
    QTest::newRow("x4 #3") << int(ExciterPreset::Four3) << "5" << H("0000001E003C0500");
    QTest::newRow("x4 #4, power unreadable")
        << int(ExciterPreset::Four4) << "p" << H("0000002D003C0000");
}

void TestReaderLogic::exciter() {
    QFETCH(int, preset);
    QFETCH(QString, power);
    QFETCH(QByteArray, payload);
    QCOMPARE(BuildExciterPresetPayload(ExciterPreset(preset), power).toHex(), payload.toHex());

    // Word 0 is the first value, word 1 "15", word 2 "60" and byte 6 the power. An empty or
    // unreadable field gives the fallback 0000 0000 001E 0000. The sync payload is the same
    // without the power, and "-1" also falls back.
    QCOMPARE(BuildExciterPayload(1, "15", "60", "3"), H("0001000F003C0300"));
    QCOMPARE(BuildExciterPayload(1, "15", "", "3"), H("00000000001E0000"));
    QCOMPARE(BuildExciterPayload(1, "15", "60", "x"), H("00000000001E0000"));
    QCOMPARE(BuildExciterSyncPayload(1, "15", "60"), H("0001000F003C0000"));
    QCOMPARE(BuildExciterSyncPayload(1, "-1", "60"), H("00000000001E0000"));
    QCOMPARE(DecodeExciter(H("0001000F003C0300")), (ExciterSettings{1, 15, 60, 3}));

    // An area ID is up to four hex digits in either case, sent as one word; "G" falls back to
    // 0001. Decoding prints four upper-case hex digits.
    QCOMPARE(BuildAreaIdPayload("00aF"), H("00AF000000000000"));
    QCOMPARE(BuildAreaIdPayload("G"), H("0001000000000000"));
    QCOMPARE(DecodeAreaId(H("0A0B000000000000")), QStringLiteral("0A0B"));
    // The M8 mode combo index goes in byte 0; no selection goes as 0.
    QCOMPARE(BuildM8ModePayload(1), H("0100000000000000"));
    QCOMPARE(BuildM8ModePayload(-1), H("0000000000000000"));
}

void TestReaderLogic::multiExciterChannels() {
    // Channel n + 1 is enabled for all but the third, with ID n + 11, power n and delay 10 × n.
    std::array<M8ChannelTexts, kM8ChannelCount> texts;
    for (int n = 0; n < kM8ChannelCount; ++n)
        texts[n] = {n != 2, QString::number(n + 11), QString::number(n), QString::number(10 * n)};
    // The payload is the 8-byte get request followed by one 8-byte record per channel: enabled
    // byte, a zero, ID, power and the delay word. Channel 3 is 00 00 0D 02 0014.
    const QByteArray b = BuildM8ChannelsPayload(texts);
    QCOMPARE(b.size(), kM8ChannelsLength);
    QCOMPARE(b.left(8), M8ChannelsGetPayload());
    QCOMPARE(M8ChannelsGetPayload(), H("0008000000000000"));
    QCOMPARE(b.mid(8, 8), H("01000B0000000000"));   // channel 1
    QCOMPARE(b.mid(24, 8), H("00000D0200140000"));  // channel 3, not enabled
    QCOMPARE(b.mid(64, 8), H("0100120700460000"));  // channel 8

    const auto decoded = DecodeM8Channels(b);
    QCOMPARE((*decoded)[2], (M8Channel{false, 13, 2, 20}));
    QCOMPARE((*decoded)[7], (M8Channel{true, 18, 7, 70}));
    // Cut by one byte, the payload decodes to nothing.
    QVERIFY(!DecodeM8Channels(b.left(71)));

    // One field unreadable: every channel enabled, its number as ID, power 5, delay 15.
    texts[5].delay = QStringLiteral("1.5");
    const QByteArray fallback = BuildM8ChannelsPayload(texts);
    for (int n = 0; n < kM8ChannelCount; ++n) {
        // The fallback record, with byte 2 set to the channel number.
        QByteArray record = H("01000005000F0000");
        record[2] = char(n + 1);
        QCOMPARE(fallback.mid(8 * (n + 1), 8).toHex(), record.toHex());
    }
}

void TestReaderLogic::wiegandAndKeypad() {
    // Five one-byte fields. A combo without a selection replaces the whole record with 00 00 01 00
    // 00. A fifth byte of 01 reads as reverse UID.
    QCOMPARE(BuildWiegandModePayload({0, 1, 3, 1, true}), H("0001030101000000"));
    QCOMPARE(BuildWiegandModePayload({0, -1, 3, 1, false}), H("0000010000000000"));
    QCOMPARE(DecodeWiegandMode(H("0001020100000000")), (WiegandMode{0, 1, 2, 1, false}));
    QCOMPARE(DecodeWiegandMode(H("0000000001000000"))->reverseUid, true);

    // Four decimal texts go as 16-bit words ("300" is 012C); one unreadable text sends 1, 2, 3, 4.
    // Decoding prints each word as four decimal digits, so 0x03E8 is "1000".
    QCOMPARE(BuildWiegandIdsPayload({"0001", "20", "300", "65535"}), H("00010014012CFFFF"));
    QCOMPARE(BuildWiegandIdsPayload({"0001", "20", "x", "4"}), H("0001000200030004"));
    QCOMPARE(DecodeWiegandIds(H("0001000A03E80000")),
             (std::array<QString, 4>{"0001", "0010", "1000", "0000"}));

    // Six one-byte fields from texts and one combo. "256" (past a byte) or no selection sends the
    // fallback 04 00 00 05 01 1E.
    QCOMPARE(BuildKeypadPayload({"6", 2, "1", "5", "3", "255"}), H("0602010503FF0000"));
    QCOMPARE(BuildKeypadPayload({"6", 2, "1", "5", "3", "256"}), H("04000005011E0000"));
    QCOMPARE(BuildKeypadPayload({"6", -1, "1", "5", "3", "30"}), H("04000005011E0000"));
    QCOMPARE(DecodeKeypad(H("04010005021E0000")), (KeypadTexts{"4", 1, "0", "5", "2", "30"}));
}

void TestReaderLogic::touchSensor() {
    // A 16-byte record with the four values at bytes 0, 4, 8 and 9. No selection in the second
    // sends 0, 0, 1, 1 instead.
    QCOMPARE(Build86TouchPayload({3, 2, 1, 3}), H("03000000020000000103000000000000"));
    QCOMPARE(Build86TouchPayload({3, -1, 1, 3}), H("00000000000000000101000000000000"));
    QCOMPARE(Decode86Touch(H("04000000030000000002000000000000")), (Vk86Touch{4, 3, 0, 2}));
}

void TestReaderLogic::btPin_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");  // empty: refused
    // A BT PIN is up to four ASCII characters, and missing places are filled from the default PIN
    // at the same position: "98" becomes "9812". Five characters, or a non-ASCII one, refuse it.
    QTest::newRow("four") << "9876" << QByteArray("9876");
    QTest::newRow("two, the default PIN after them") << "98" << QByteArray("9812");
    QTest::newRow("empty is the default") << "" << QByteArray("1234");
    QTest::newRow("letters pass") << "aB" << QByteArray("aB12");
    QTest::newRow("five") << "12345" << QByteArray();
    QTest::newRow("not ASCII") << QString::fromUtf8("1é") << QByteArray();
}

void TestReaderLogic::btPin() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const auto b = BtPinBytes(text);
    QCOMPARE(b.value_or(QByteArray()), bytes);
}

void TestReaderLogic::btName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // The name field is 16 bytes of UTF-8, zero-padded, and longer names are cut at a character
    // boundary. 15 ASCII bytes plus a 3-byte character would make 18, so the character is dropped
    // and one zero pads. Five 3-byte characters make 15, and a sixth would not fit. 12 bytes plus
    // a 4-byte emoji fill 16 exactly. U+FEFF is kept as EF BB BF, even in front.
    const QByteArray z16(16, '\0');
    QTest::newRow("default") << "VKBT_99999999"
                             << QByteArray("VKBT_99999999") + QByteArray(3, '\0');
    QTest::newRow("sixteen") << "ABCDEFGHIJKLMNOP" << QByteArray("ABCDEFGHIJKLMNOP");
    QTest::newRow("longer") << "ABCDEFGHIJKLMNOPQ" << QByteArray("ABCDEFGHIJKLMNOP");
    // 15 bytes, then a 3-byte character that would go past the field: left out whole.
    QTest::newRow("cut inside a character")
        << QString::fromUtf8("ABCDEFGHIJKLMNO读") << QByteArray("ABCDEFGHIJKLMNO") + '\0';
    QTest::newRow("five Chinese characters")
        << QString::fromUtf8("读卡机门禁系统")
        << QString::fromUtf8("读卡机门禁").toUtf8() + QByteArray(1, '\0');
    QTest::newRow("a character outside the BMP")
        << QString::fromUtf8("ABCDEFGHIJKL😀") << QString::fromUtf8("ABCDEFGHIJKL😀").toUtf8();
    QTest::newRow("empty") << "" << z16;
    QTest::newRow("a zero-width no-break space inside") << QStringLiteral("AB\uFEFFC")
                                                        << QByteArray(
                                                               "AB\xEF\xBB\xBF"
                                                               "C") +
                                                               QByteArray(10, '\0');
    QTest::newRow("a zero-width no-break space in front") << QStringLiteral("\uFEFFAB")
                                                          << QByteArray(
                                                                 "\xEF\xBB\xBF"
                                                                 "AB") +
                                                                 QByteArray(11, '\0');
}

void TestReaderLogic::btName() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QCOMPARE(BtNameBytes(name).toHex(' '), bytes.toHex(' '));
    // The answer carrying these bytes gives back the name as far as it was sent.
    const auto back = Decode86BtPlevo(QByteArray(24, '\0') + bytes);
    QVERIFY(back);
    QVERIFY2(name.startsWith(back->btName), qPrintable(back->btName));
    QCOMPARE(back->btName.toUtf8(), bytes.left(bytes.indexOf('\0') < 0 ? 16 : bytes.indexOf('\0')));
}

void TestReaderLogic::btPlevoRecord_data() {
    QTest::addColumn<QString>("gain");
    QTest::addColumn<quint8>("sent");
    // A gain outside 1 to 13 goes as 13.
    QTest::newRow("gain 0 goes as 13") << "0" << quint8(13);
    QTest::newRow("gain 14 goes as 13") << "14" << quint8(13);
    QTest::newRow("gain 300 goes as 13") << "300" << quint8(13);
    QTest::newRow("gain 1") << "1" << quint8(1);
    QTest::newRow("gain 13") << "13" << quint8(13);
}

void TestReaderLogic::btPlevoRecord() {
    QFETCH(QString, gain);
    QFETCH(quint8, sent);
    // The texts fill plevo mode, RSSI, same-tag delay, gain, area IDs 1 and 2, BT mode, BT
    // same-card delay, BT version, BT PIN and name.
    Vk86BtPlevoTexts t{1, "120", "500", gain, "258", "65535", 2, "50", 1, "98", "Door-1"};
    const CheckedPayload p = Build86BtPlevoPayload(t);
    QVERIFY(p.ok());
    // Layout: plevo mode, RSSI byte (120 is 0x78), same-tag word (500 is 01F4) and the gain at
    // byte 4. Then the area ID 1 word (258 is 0102), BT mode, the BT same-card word, BT version,
    // and the area ID 2 word at bytes 14-15. Then the BT PIN "98" as "9812", four zeros and the
    // name padded to 16, 40 bytes in all.
    QByteArray expected = H("017801F40D000102020000320100FFFF");
    expected[4] = char(sent);
    expected.append("9812");
    expected.append(QByteArray(4, '\0'));
    expected.append(QByteArray("Door-1").leftJustified(16, '\0'));
    QCOMPARE(p.payload.toHex(' '), expected.toHex(' '));

    // The answer: the gain clamped the same way, the PIN as four characters, the name as UTF-8.
    QByteArray answer = expected;
    // The answer holds the raw gain, with 300 as 0 since it does not fit a byte. Decoding clamps 0
    // and 14 to 13, as sending does.
    answer[4] = char(gain.toInt() > 255 ? 0 : gain.toInt());
    answer.replace(24, 16, QString::fromUtf8("门禁-1").toUtf8().leftJustified(16, '\0'));
    const auto d = Decode86BtPlevo(answer);
    QCOMPARE(d->gain, QString::number(sent));
    QCOMPARE(d->btPin, QStringLiteral("9812"));
    QCOMPARE(d->btName, QString::fromUtf8("门禁-1"));
    QCOMPARE(d->rssi, QStringLiteral("120"));
    QCOMPARE(d->sameTag, QStringLiteral("500"));
    QCOMPARE(d->areaId1, QStringLiteral("258"));
    QCOMPARE(d->areaId2, QStringLiteral("65535"));
    QCOMPARE(d->btSame, QStringLiteral("50"));
    QCOMPARE(d->plevoMode, 1);
    QCOMPARE(d->btMode, 2);
    QCOMPARE(d->btVersion, 1);
}

void TestReaderLogic::btPlevoRefusals_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::newRow("RSSI over a byte") << 0 << "256"
                                      << "RSSI Filter";
    QTest::newRow("same-tag delay") << 1 << "5x"
                                    << "Same Tag Delay";
    QTest::newRow("gain") << 2 << ""
                          << "Gain Level";
    QTest::newRow("area ID 2") << 4 << "-1"
                               << "Area ID";
    QTest::newRow("BT same-card delay") << 5 << "300"
                                        << "Same Card Delay";
    QTest::newRow("BT PIN") << 6 << "12345"
                            << "BT PIN";
}

void TestReaderLogic::btPlevoRefusals() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    Vk86BtPlevoTexts t{0, "120", "50", "13", "0", "0", 0, "50", 2, "1234", "VKBT_99999999"};
    // The field column picks which text is spoiled: 0 RSSI, 1 same-tag delay, 2 gain, 3 area ID 1,
    // 4 area ID 2, 5 BT same-card delay, 6 BT PIN.
    QString* fields[] = {&t.rssi, &t.sameTag, &t.gain, &t.areaId1, &t.areaId2, &t.btSame, &t.btPin};
    *fields[field] = text;
    const CheckedPayload p = Build86BtPlevoPayload(t);
    // A refused build names the field's caption and carries no bytes. Both area IDs share the
    // caption "Area ID".
    QVERIFY(!p.ok());
    QCOMPARE(QLatin1String(p.badField), caption);
    QVERIFY(p.payload.isEmpty());
}

void TestReaderLogic::vk86DiDoRecord() {
    Vk86DiDo d;
    d.modes = {true, false, true, false, false, true};
    d.rs485Do = {0, 4, 2, 1};
    d.message = 3;
    d.wiegandDo = {3, 4};
    d.outputTimes = {"50", "1", "65535", "0", "100", "7"};
    // 40 bytes: six mode bytes, two zeros, four RS485 DO bytes, four zeros, the message byte, two
    // Wiegand DO bytes, five zeros, six time words and four zeros.
    const QByteArray b = Build86DiDoPayload(d);
    QCOMPARE(b.toHex(' '), H("010001000001"
                             "0000"
                             "00040201"
                             "00000000"
                             "03"
                             "0304"
                             "0000000000"
                             "00320001FFFF000000640007"
                             "00000000")
                               .toHex(' '));
    // Decoding the built record gives back the same values.
    QCOMPARE(Decode86DiDo(b), d);

    // A time unreadable: every box 0, every combo 0 but the second Wiegand DO, every time 50.
    d.outputTimes[3] = QStringLiteral("x");
    QCOMPARE(Build86DiDoPayload(d).toHex(' '),
             (H("000000000000000000000000000000000000010000000000") +
              H("003200320032003200320032") + H("00000000"))
                 .toHex(' '));

    // Checking "Controller Mode" puts the first RS485 and Wiegand DO to "Auto".
    PresetControllerMode(d);
    QCOMPARE(d.rs485Do[0], 0);
    QCOMPARE(d.wiegandDo[0], 3);
    // The second RS485 DO keeps its value 4.
    QCOMPARE(d.rs485Do[1], 4);
}

void TestReaderLogic::btCard_data() {
    QTest::addColumn<QString>("btPin");
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QByteArray>("payload");  // empty: refused
    QTest::addColumn<QString>("refused");
    // Seven clock bytes, placed at the end of the request as given.
    const QByteArray clock = H("07E80C1F173B3A");
    // The request is 01 01 01 00, then the BT PIN as four ASCII characters padded from the default
    // PIN. Next the UID as 16 hex digits, right-aligned with leading zeros, and the card PIN as 16
    // hex digits, left-aligned and padded with F (empty is all F). Last come 01 for the final
    // flag, and the clock.
    QTest::newRow("default card") << "12"
                                  << "0000000000000001"
                                  << ""
                                  << H("01010100313231320000000000000001FFFFFFFFFFFFFFFF01") + clock
                                  << "";
    QTest::newRow("short UID padded, PIN packed")
        << "9999"
        << "A1B2C3"
        << "12345"
        << H("0101010039393939") + H("0000000000A1B2C3") + H("12345FFFFFFFFFFF") + H("01") + clock
        << "";
    // A UID is refused when it is not hex, longer than 16 digits, or empty. A PIN is refused when
    // it is not hex or longer than 16 digits, and a BT PIN when it has five characters.
    QTest::newRow("UID not hexadecimal") << "1234"
                                         << "00G1"
                                         << "" << QByteArray() << "UID";
    QTest::newRow("UID too long") << "1234"
                                  << "00000000000000001"
                                  << "" << QByteArray() << "UID";
    QTest::newRow("UID empty") << "1234"
                               << ""
                               << "" << QByteArray() << "UID";
    QTest::newRow("PIN not hexadecimal") << "1234"
                                         << "1"
                                         << "12G4" << QByteArray() << "PIN";
    QTest::newRow("PIN too long") << "1234"
                                  << "1"
                                  << "12345678901234567" << QByteArray() << "PIN";
    QTest::newRow("BT PIN too long") << "12345"
                                     << "1"
                                     << "" << QByteArray() << "BT PIN";
}

void TestReaderLogic::btCard() {
    QFETCH(QString, btPin);
    QFETCH(QString, uid);
    QFETCH(QString, pin);
    QFETCH(QByteArray, payload);
    QFETCH(QString, refused);
    const CheckedPayload p = BuildBtCardPayload({btPin, uid, pin, true}, H("07E80C1F173B3A"));
    QCOMPARE(p.payload.toHex(' '), payload.toHex(' '));
    // A refusal names the field; an accepted request is kBtCardRequestLength bytes.
    QCOMPARE(p.ok() ? QString() : QLatin1String(p.badField), refused);
    if (p.ok()) QCOMPARE(p.payload.size(), kBtCardRequestLength);

    // Before the first answer the clock is all zero.
    QCOMPARE(BuildBtCardPayload({"1234", "1", "", false}, QByteArray(7, '\0')).payload.right(8),
             QByteArray(8, '\0'));
    // The auto-add request is 01 31 01 00, then the BT PIN "56" padded to "5612", then 24 zeros. A
    // five-character BT PIN is refused.
    const CheckedPayload add = BuildAutoAddCardPayload("56");
    QCOMPARE(add.payload, H("0131010035363132") + QByteArray(24, '\0'));
    QVERIFY(!BuildAutoAddCardPayload("56789").ok());
}

void TestReaderLogic::btCardAnswer() {
    // A 24-byte answer: the model at bytes 6-7 as four hex digits and the serial at bytes 8-11.
    // Then the clock at bytes 16-22 and one more byte, which the clock text shows in parentheses.
    // 23 bytes decode to nothing.
    const auto a = DecodeBtCard(H("0000000000000645123456780000000007E80C1F173B3A02"));
    QCOMPARE(a->model, QStringLiteral("0645"));
    QCOMPARE(a->serial, QStringLiteral("12345678"));
    QCOMPARE(a->clockText, QStringLiteral("2024/12/31 23:59:58 (2)"));
    QCOMPARE(a->clock7, H("07E80C1F173B3A"));
    QVERIFY(!DecodeBtCard(QByteArray(23, '\0')));
}

// Runs the tests under a QCoreApplication. The .moc include supplies the meta-object code for the
// Q_OBJECT class in this .cpp.
QTEST_GUILESS_MAIN(TestReaderLogic)
#include "tst_reader_logic.moc"
