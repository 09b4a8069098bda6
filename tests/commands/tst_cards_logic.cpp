/*
 * Data-driven Qt tests for the card command helpers in cards_logic.h: MIFARE block, ID-sector and
 * stored-key payloads, ISO 15693 reads and writes, APDU text and answers, UHF text lines and their
 * setting answers, and the endurance-test payloads. Each test either builds a payload from typed
 * inputs and compares its hex with a fixed byte string, or feeds an answer to a decoder and checks
 * the text or fields it returns. Refused input shows up as an empty optional, and several rows
 * exist only to pin down those refusals. Each _data method fills a table that QFETCH reads by
 * column name in the slot of the same name, so the column names and types must agree.
 */
#include <QTest>

#include "cards_logic.h"

using namespace q2;

namespace {

// Lets expected bytes be written as hex literals; QByteArray::fromHex skips characters that are
// not hex digits, so a typo shortens the result instead of failing loudly.
QByteArray H(const char* hex) {
    return QByteArray::fromHex(hex);
}

}  // namespace

// QTest runs each private slot as a test case and calls a slot ending in _data first to fill the
// rows for the slot of the same name.
class TstCardsLogic : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void mifareBlockRequests_data();
    void mifareBlockRequests();
    void mifareKeyTextRefused_data();
    void mifareKeyTextRefused();
    void trailerBlockGuard();
    void mifareIdSectorAndStoredKey();
    void mifareBlockAnswer();
    void iso15693_data();
    void iso15693();
    void iso15693Answer();
    void apduText_data();
    void apduText();
    void apduAnswers();
    void uhfLines_data();
    void uhfLines();
    void uhfWriteDataRefused();
    void uhfReadAnswer();
    void uhfSettingAnswers_data();
    void uhfSettingAnswers();
    void uhfAutoBlock();
    void enduranceTest();
};

// Rows cover both key sources and both directions: the 16-byte header alone for a read with the
// stored key, plus eight key bytes (six plus two zeros) when a key is given, plus the 16 data
// bytes for a write, giving 16, 24, 32 and 40 bytes.
void TstCardsLogic::mifareBlockRequests_data() {
    QTest::addColumn<bool>("keyB");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("write");
    QTest::addColumn<QByteArray>("expected");
    // Key A header: byte 0 is 60, and bytes 1 and 2 carry the 1 and 2 passed to M1Access in the
    // test; the remaining bytes are zero.
    const QByteArray header = H("60010200000000000000000000000000");
    const QByteArray key = H("7C4E19A2D05B0000");
    const QByteArray data = H("00112233445566778899AABBCCDDEEFF");
    QTest::newRow("read, stored key: 16") << false << true << false << header;
    QTest::newRow("read, key given: 24") << false << false << false << header + key;
    QTest::newRow("write, stored key: 32") << false << true << true << header + data;
    QTest::newRow("write, key given: 40") << false << false << true << header + key + data;
    // Key B changes only the first byte, from 60 to 61.
    QTest::newRow("Key B") << true << true << false << H("61010200000000000000000000000000");
}

void TstCardsLogic::mifareBlockRequests() {
    QFETCH(bool, keyB);
    QFETCH(bool, stored);
    QFETCH(bool, write);
    QFETCH(QByteArray, expected);
    // Every row passes the same key text; the stored rows show that it is then left out of the
    // payload.
    const auto a = M1Access(keyB, 1, 2, stored, QStringLiteral("7c4e19a2d05b"));
    QVERIFY(a);
    // write selects the builder; the data block is appended after the header and any key bytes.
    const QByteArray p = write ? BuildM1WritePayload(*a, H("00112233445566778899AABBCCDDEEFF"))
                               : BuildM1ReadPayload(*a);
    QCOMPARE(p.toHex(), expected.toHex());
}

// Key text must be exactly twelve hex digits with nothing else inside; each row breaks one of
// those rules, down to the empty string.
void TstCardsLogic::mifareKeyTextRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("11 digits") << "7C4E19A2D05";
    QTest::newRow("13 digits") << "7C4E19A2D05B0";
    QTest::newRow("not hex") << "7C4E19A2D05G";
    QTest::newRow("blank inside") << "7C4E19A2D0 B";
    QTest::newRow("sign") << "+C4E19A2D05B";
    QTest::newRow("empty") << "";
}

void TstCardsLogic::mifareKeyTextRefused() {
    QFETCH(QString, text);
    // A key that fails to parse makes both M1Access and the store-key builder return an empty
    // optional.
    QVERIFY(!M1Access(false, 1, 0, false, text));
    QVERIFY(!BuildM1StoreKeyPayload(false, 1, text));
    // The reader's stored key needs no text.
    QVERIFY(M1Access(false, 1, 0, true, text));
}

void TstCardsLogic::trailerBlockGuard() {
    // Blocks 0 to 2 count as writable, while block 3 is reported as not writable.
    for (int block : {0, 1, 2}) QVERIFY(M1BlockWritable(block));
    QVERIFY(!M1BlockWritable(3));
}

void TstCardsLogic::mifareIdSectorAndStoredKey() {
    // The seven fields fill bytes 0 to 6 in order, with true written as 01 and 39 as 27 hex, and
    // byte 7 stays zero.
    const M1IdSector s{true, 39, 3, 15, 8, true, 3};
    QCOMPARE(BuildM1IdSectorPayload(s), H("0127030F08010300"));
    // Decoding the built bytes yields an equal struct, so the builder and the decoder round-trip.
    QCOMPARE(DecodeM1IdSector(H("0127030F08010300")), s);
    // Only 1 selects Key B and checks "ID Reverse".
    const auto other = DecodeM1IdSector(H("0200000004020100"));
    QVERIFY(other && !other->keyB && !other->reverse);
    // An answer of only seven bytes is refused.
    QVERIFY(!DecodeM1IdSector(H("00000000040001")));
    // Blanks around the key text are trimmed; the payload is 61 for Key B, then the 5, then the
    // six key bytes, for eight bytes in all.
    QCOMPARE(BuildM1StoreKeyPayload(true, 5, QStringLiteral(" A0A1A2A3A4A5 ")),
             std::optional<QByteArray>(H("6105A0A1A2A3A4A5")));
}

// A block answer is a 16-byte header followed by 16 data bytes; only the data is returned, as
// upper-case hex, and answers of 31 or 33 bytes are refused.
void TstCardsLogic::mifareBlockAnswer() {
    const QByteArray answer =
        H("60010000000000009A3B5C7D00000000") + H("00112233445566778899AABBCCDDEEFF");
    QCOMPARE(DecodeM1Block(answer), std::optional<QString>("00112233445566778899AABBCCDDEEFF"));
    QVERIFY(!DecodeM1Block(answer.left(31)));
    QVERIFY(!DecodeM1Block(answer + H("00")));
}

// A write payload is an 8-byte header (byte 0 is the 5 passed in, byte 1 the count) followed by
// four bytes for each of count + 1 blocks. The data text must be hex and fill those bytes exactly.
void TstCardsLogic::iso15693_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QByteArray>("expected");  // empty: refused
    QTest::newRow("one block: 12 bytes")
        << 0 << "01020304" << H("0500000000000000") + H("01020304");
    // Count 1 means two blocks, so sixteen hex digits become eight zero bytes.
    QTest::newRow("two blocks, the start text")
        << 1 << "0000000000000000" << H("0501000000000000") + QByteArray(8, '\0');
    // Count 7 means eight blocks: 64 'A' digits become 32 bytes of AA, for 8 + 32 = 40 bytes.
    QTest::newRow("eight blocks: 40 bytes")
        << 7 << QString(64, QLatin1Char('A')) << H("0507000000000000") + QByteArray(32, char(0xAA));
    // Count 1 needs eight data bytes, but eight digits give only four; with count 0, ten digits
    // give five bytes where four are needed.
    QTest::newRow("short of a block") << 1 << "00000000" << QByteArray();
    QTest::newRow("more than the blocks") << 0 << "0000000000" << QByteArray();
    QTest::newRow("not hex") << 0 << "0000000X" << QByteArray();
}

void TstCardsLogic::iso15693() {
    QFETCH(int, count);
    QFETCH(QString, data);
    QFETCH(QByteArray, expected);
    QByteArray header(8, '\0');
    header[0] = 5;
    header[1] = char(count);
    // The read payload is the header alone, built here by hand and checked in every row, including
    // refused ones.
    QCOMPARE(Build15693ReadPayload(5, count).toHex(), header.toHex());
    const auto p = Build15693WritePayload(5, count, data);
    QCOMPARE(p.has_value(), !expected.isEmpty());
    if (p) {
        QCOMPARE(p->toHex(), expected.toHex());
        // Iso15693WriteDataBytes must match the builder, for example 32 data bytes for count 7
        // inside a 40-byte payload.
        QCOMPARE(int(p->size()), 8 + Iso15693WriteDataBytes(count));
    }
}

void TstCardsLogic::iso15693Answer() {
    // Answer layout: an 8-byte header, the eight UID bytes at offsets 8 to 15 shown in the same
    // order, then data from byte 16.
    const QByteArray answer = H("0001000000000000E004015012345678") + H("0102030405060708");
    const auto a = Decode15693(answer);
    QVERIFY(a);
    QCOMPARE(a->uid, QStringLiteral("E004015012345678"));
    QCOMPARE(a->data, QStringLiteral("0102030405060708"));
    // A longer answer is shown whole.
    QCOMPARE(Decode15693(answer + H("090A0B0C"))->data, QStringLiteral("0102030405060708090A0B0C"));
    // Cutting the 24-byte answer to 23 bytes makes it refused.
    QVERIFY(!Decode15693(answer.left(23)));
}

// ApduBytes accepts hex pairs separated by single blanks, with one trailing blank allowed.
// BuildApduPayload puts the byte count first, so "E0 00" becomes 02 E0 00 and an empty text
// becomes just 00.
void TstCardsLogic::apduText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");  // request; empty: refused
    QTest::newRow("RATS") << "E0 00" << H("02E000");
    QTest::newRow("trailing blank trimmed") << "E0 00 " << H("02E000");
    QTest::newRow("lower case") << "0a 00 90 60 00 00 00" << H("070A009060000000");
    QTest::newRow("empty: no bytes") << "" << H("00");
    QTest::newRow("pairs run together") << "E000" << QByteArray();
    QTest::newRow("two blanks") << "E0  00" << QByteArray();
    QTest::newRow("a single digit") << "E0 0" << QByteArray();
    QTest::newRow("not hex") << "E0 0G" << QByteArray();
    // 255 is the most the one-byte count can hold; a 256th byte makes ApduBytes refuse the text.
    QTest::newRow("255 bytes") << QStringList(255, QStringLiteral("AB")).join(QLatin1Char(' '))
                               << H("FF") + QByteArray(255, char(0xAB));
    QTest::newRow("256 bytes: more than the count holds")
        << QStringList(256, QStringLiteral("AB")).join(QLatin1Char(' ')) << QByteArray();
}

void TstCardsLogic::apduText() {
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    const auto apdu = ApduBytes(text);
    QCOMPARE(apdu.has_value(), !expected.isEmpty());
    // Refused rows stop at the optional check, so only parsed bytes ever reach the builder.
    if (apdu) QCOMPARE(BuildApduPayload(*apdu).toHex(), expected.toHex());
}

void TstCardsLogic::apduAnswers() {
    // The first byte counts the bytes that follow it; each byte is shown as two digits and a
    // blank, including a trailing blank.
    QCOMPARE(ApduAnswerText(H("06067577810280")), QStringLiteral("06 75 77 81 02 80 "));
    // A count beyond the answer shows what came; nothing shows nothing.
    QCOMPARE(ApduAnswerText(H("09D0")), QStringLiteral("D0 "));
    // A count of zero shows nothing, even though bytes follow it.
    QCOMPARE(ApduAnswerText(H("00FFFF")), QString());
    QCOMPARE(ApduAnswerText({}), QString());
    // A 14443A UID answer needs eight bytes, and all eight are shown, while seven is refused;
    // DesFire select shows only the first seven of the same eight bytes.
    QCOMPARE(Decode14443AUid(H("04A1B2C3D4E58020")),
             std::optional<QString>("04 A1 B2 C3 D4 E5 80 20 "));
    QVERIFY(!Decode14443AUid(H("04A1B2C3D4E580")));
    QCOMPARE(DecodeDesfireSelect(H("04A1B2C3D4E58020")),
             std::optional<QString>("04 A1 B2 C3 D4 E5 80 "));
    QCOMPARE(Build14443ASelectPayload(), H("0100000000000000"));
}

// UHF commands are ASCII lines ending in a carriage return. UhfTextPayload adds a two-byte
// big-endian length of the line and pads with zeros to a multiple of eight: "R1,10,4\r" is 8
// characters, so 2 + 8 = 10 bytes get 6 bytes of padding.
void TstCardsLogic::uhfLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("payload");
    // After R or W, the bank is written as a digit (EPC 1, TID 2, USER 3), followed by the start
    // and the word count in decimal.
    QTest::newRow("read EPC at 10, 4 words")
        << UhfReadLine(UhfBank::Epc, 10, 4)
        << H("0008") + QByteArray("R1,10,4\r") + H("000000000000");
    QTest::newRow("read USER at 0") << UhfReadLine(UhfBank::User, 0, 20)
                                    << H("0008") + QByteArray("R3,0,20\r") + H("000000000000");
    // This line is 24 characters (18 hex), and 2 + 24 = 26 is padded to 32 bytes.
    QTest::newRow("write TID") << *UhfWriteLine(UhfBank::Tid, 2, 4,
                                                QStringLiteral("FFFFFFFFFFFFFFFF"))
                               << H("0018") + QByteArray("W2,2,4,FFFFFFFFFFFFFFFF\r") +
                                      H("000000000000");
    // The power index is written as two upper-case hex digits, so 27 becomes 1B; these 6-character
    // lines need no padding.
    QTest::newRow("set power 25 dBm") << UhfSetPowerLine(27) << H("0006") + QByteArray("N1,1B\r");
    QTest::newRow("set power -2 dBm") << UhfSetPowerLine(0) << H("0006") + QByteArray("N1,00\r");
    QTest::newRow("get power") << UhfGetPowerLine() << H("0006") + QByteArray("N0,00\r");
    // Frequency index 4 goes out as 05, matching the "05:" label of item 4 checked in
    // uhfSettingAnswers; the get lines send 00 as the value.
    QTest::newRow("set EU") << UhfSetFrequencyLine(4) << H("0006") + QByteArray("N5,05\r");
    QTest::newRow("get frequency") << UhfGetFrequencyLine() << H("0006") + QByteArray("N4,00\r");
}

void TstCardsLogic::uhfLines() {
    QFETCH(QString, line);
    QFETCH(QByteArray, payload);
    QCOMPARE(UhfTextPayload(line).toHex(), payload.toHex());
    QCOMPARE(UhfTextPayload(line).size() % 8, 0);
}

// Empty data, blank-separated data, non-hex data and data containing a comma are each refused.
void TstCardsLogic::uhfWriteDataRefused() {
    for (const char* data : {"", "FFFF FFFF", "FFFG", "FF,1"})
        QVERIFY2(!UhfWriteLine(UhfBank::Epc, 2, 4, QLatin1String(data)), data);
    // As typed: lower case stays lower case.
    QCOMPARE(UhfWriteLine(UhfBank::User, 0, 1, QStringLiteral("abcd")),
             std::optional<QString>("W3,0,1,abcd\r"));
}

void TstCardsLogic::uhfReadAnswer() {
    // The leading count 0x14 = 20 matches the four header bytes plus the 16 characters, so the
    // trailing zeros are not shown.
    const QByteArray answer = H("00145231") + QByteArray("A00AA00BA00CA00D") + H("00000000");
    QCOMPARE(UhfAnswerText(answer), std::optional<QString>("A00AA00BA00CA00D"));
    // A count beyond the answer: what came; a count inside the header: nothing.
    QCOMPARE(UhfAnswerText(H("00FF5231") + QByteArray("ABCD")), std::optional<QString>("ABCD"));
    QCOMPARE(UhfAnswerText(H("0002523100000000")), std::optional<QString>(""));
    // An answer made of only the four header bytes is refused.
    QVERIFY(!UhfAnswerText(H("00065231")));
}

// A setting answer is eight bytes: count 6, then 4E 30, two ASCII characters and two zero bytes.
// Power reads the characters as hex and caps FF at 27. Frequency gives index 4 for both 00 and 09,
// index 2 for 03, and nothing for 0A or FF.
void TstCardsLogic::uhfSettingAnswers_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("power");      // -1: not decoded
    QTest::addColumn<int>("frequency");  // -1: not decoded
    // Wraps two characters in an otherwise well-formed answer.
    auto a = [](const char* two) { return H("00064E30") + QByteArray(two) + H("0000"); };
    QTest::newRow("FF: at most 27") << a("FF") << 27 << -1;
    QTest::newRow("0A: not decimal") << a("0A") << 10 << -1;
    QTest::newRow("09: EU") << a("09") << 9 << 4;
    QTest::newRow("03: CN") << a("03") << 3 << 2;
    QTest::newRow("00: EU") << a("00") << 0 << 4;
    QTest::newRow("not digits") << a("ZZ") << -1 << -1;
    // A count other than 6, or a length other than 8 bytes, makes both decoders refuse.
    QTest::newRow("count not 6") << H("00084E30") + QByteArray("0A") + H("0000") << -1 << -1;
    QTest::newRow("not 8 bytes") << a("0A") + H("00") << -1 << -1;
}

void TstCardsLogic::uhfSettingAnswers() {
    QFETCH(QByteArray, answer);
    QFETCH(int, power);
    QFETCH(int, frequency);
    QCOMPARE(DecodeUhfPowerIndex(answer).value_or(-1), power);
    QCOMPARE(DecodeUhfFrequencyIndex(answer).value_or(-1), frequency);
    // The item lists are checked in every row: the default power index names 25, and frequency
    // item 4 names the EU range.
    QCOMPARE(UhfPowerItems().size(), kUhfPowerItemCount);
    QCOMPARE(UhfPowerItems().value(kUhfDefaultPowerIndex), QStringLiteral("25"));
    QCOMPARE(UhfFrequencyItems().value(4), QStringLiteral("05: EU 865~868"));
}

void TstCardsLogic::uhfAutoBlock() {
    // The eight fields fill eight bytes in order, with true written as 01 and 255 as FF; the bytes
    // decode back to an equal struct, and a single byte is refused.
    const UhfAutoBlock b{3, 39, 8, 15, 16, true, 2, 255};
    QCOMPARE(BuildUhfAutoBlockPayload(b), H("0327080F100102FF"));
    QCOMPARE(DecodeUhfAutoBlock(BuildUhfAutoBlockPayload(b)), b);
    QVERIFY(!DecodeUhfAutoBlock(H("00")));
}

void TstCardsLogic::enduranceTest() {
    // Both texts are read as decimal milliseconds and come back as typed; the defaults are 100 and
    // 50.
    QCOMPARE(CardTestTimingsFromText(QStringLiteral("250"), QStringLiteral("20")),
             (CardTestTimings{250, 20}));
    // Either unreadable: both fall back.
    QCOMPARE(CardTestTimingsFromText(QStringLiteral("250"), QStringLiteral("x")),
             (CardTestTimings{100, 50}));
    // Eight zero bytes come before the ASCII text; hours, minutes and seconds have two digits
    // each, but milliseconds are not padded, so 09:05:03.007 becomes "Now:09:05:03 7".
    QCOMPARE(BuildCardTestTimePayload(QTime(9, 5, 3, 7)),
             QByteArray(8, '\0') + QByteArray("Now:09:05:03 7"));

    // The eight bytes from offset 8 are shown in reverse order, so 7D5C3B9A00000000 becomes
    // 000000009A3B5C7D; with 01 instead of 02 as the first byte, or with 15 bytes, the answer is
    // refused.
    const QByteArray card = H("0201010000010000") + H("7D5C3B9A00000000");
    QCOMPARE(CardTestMifareUid(card), std::optional<QString>("000000009A3B5C7D"));
    QVERIFY(!CardTestMifareUid(H("0101010000010000") + H("7D5C3B9A00000000")));
    QVERIFY(!CardTestMifareUid(card.left(15)));

    // The three flags are bits 0, 1 and 2, so true, false, true gives 1 + 4 = 5.
    QCOMPARE(CardTestMessageFlags(true, false, true), quint8(5));
    // The text is trimmed and sent as ASCII after an eight-byte header whose bytes 2 and 3 carry
    // the 3 passed in.
    QCOMPARE(BuildCardTestMessagePayload(3, QStringLiteral("  Door Open ")),
             H("00030003000A0000") + QByteArray("Door Open"));
    // Text is cut so that at most 128 bytes follow the header.
    QCOMPARE(BuildCardTestMessagePayload(0, QString(200, QLatin1Char('x'))).size(), 8 + 128);
    // A character outside the BMP across the limit is left out, not sent as half a pair.
    QCOMPARE(BuildCardTestMessagePayload(
                 0, QString(127, QLatin1Char('x')) + QString::fromUtf8("\xF0\x9F\x98\x80!"))
                 .mid(8),
             QByteArray(127, 'x'));
    // The off payload carries the 6 in bytes 2 and 3 and has no text.
    QCOMPARE(BuildCardTestMessageOffPayload(6), H("0003000600000000"));

    // Dates are zero-padded and separated by slashes; the UID and data lines simply prefix the
    // value.
    QCOMPARE(CardTestTimeoutLine(QDateTime(QDate(2024, 2, 9), QTime(7, 8, 9))),
             QStringLiteral("Timeout:2024/02/09 07:08:09"));
    QCOMPARE(CardTestUidLine(QStringLiteral("AB")), QStringLiteral("UID:AB"));
    QCOMPARE(CardTestDataLine(QStringLiteral("CD")), QStringLiteral("DATA:CD"));
}

QTEST_GUILESS_MAIN(TstCardsLogic)
#include "tst_cards_logic.moc"
