/*
 * Turns the texts and positions of the card pages into request payloads and turns the reader's
 * answers back into values or display text, all as plain functions with no state. Builders write
 * their fields in the order the request takes them. Decoders check the answer's length first and
 * give nullopt on a mismatch, so a page can report failure without reading past the data. Hex
 * fields go through HexBytesField, which refuses any text that is not exactly the right number of
 * digits, so nothing is sent. UHF commands are text lines that UhfTextPayload wraps in a 16-bit
 * count and zero padding.
 */
#include "cards_logic.h"

#include "bytes.h"
#include "frame.h"
#include "messages.h"

namespace q2 {
namespace {

// Reads one byte as unsigned, so values above 0x7F do not turn negative through a signed char. The
// caller checks the size first; `at` has no range check of its own here.
quint8 U8(const QByteArray& b, int at) {
    return quint8(b.at(at));
}

// The payload's length word and line, padded with zeros to a multiple of 8 bytes.
QByteArray PaddedTo8(QByteArray b) {
    // Adds the zeros missing to the next multiple of 8. A 10-byte array gives (8 - 2) % 8 = 6
    // zeros and ends at 16. A 16-byte array gives (8 - 0) % 8 = 0, so the outer % 8 keeps an
    // aligned array from gaining a whole extra 8 bytes.
    b.append(QByteArray((8 - b.size() % 8) % 8, '\0'));
    return b;
}

}  // namespace

// ---- Hex fields -------------------------------------------------------------------------------

std::optional<QByteArray> HexBytesField(const QString& text, int bytes) {
    const QString t = text.trimmed();
    // Only blanks at the ends are ignored. The length must match exactly, so for 6 bytes, 11 or 13
    // digits are refused rather than cut or padded. A negative size is refused as well.
    if (bytes < 0 || t.size() != 2 * bytes) return std::nullopt;
    QByteArray out;
    for (int i = 0; i < bytes; ++i) {
        // Both characters are checked before conversion. toUInt is called without its ok flag, so
        // an unchecked bad pair would quietly become a 0x00 byte.
        if (!IsHexDigit(t.at(2 * i)) || !IsHexDigit(t.at(2 * i + 1))) return std::nullopt;
        out.append(char(t.mid(2 * i, 2).toUInt(nullptr, 16)));
    }
    return out;
}

QString HexDigitsExpectedText(const QString& caption, int digits) {
    return Msg("%1: %2 hex digits expected, nothing was sent.").arg(caption).arg(digits);
}

QString ApduBytesExpectedText(const QString& caption) {
    return Msg("%1: hex bytes separated by one blank expected, nothing was sent.").arg(caption);
}

// ---- MIFARE -----------------------------------------------------------------------------------

quint8 M1AuthByte(bool keyB) {
    return keyB ? 0x61 : 0x60;
}

bool M1BlockWritable(int block) {
    return block != kM1TrailerBlock;
}

QByteArray BuildM1IdSectorPayload(const M1IdSector& s) {
    // Eight bytes in struct order: key choice, sector, block, start, byte count, reverse, error
    // message, then a zero. char() keeps only the low 8 bits of each value.
    QByteArray b;
    for (int v : {s.keyB ? 1 : 0, s.sector, s.block, s.start, s.bytes, s.reverse ? 1 : 0,
                  s.errorMessage, 0})
        b.append(char(v));
    return b;
}

std::optional<M1IdSector> DecodeM1IdSector(const QByteArray& answer) {
    // Reads the same eight positions back. Byte 7 is ignored. keyB and reverse are true only for
    // exactly 1; any other byte reads as false.
    if (answer.size() != kM1IdSectorAnswerLength) return std::nullopt;
    return M1IdSector{U8(answer, 0) == 1, U8(answer, 1),      U8(answer, 2), U8(answer, 3),
                      U8(answer, 4),      U8(answer, 5) == 1, U8(answer, 6)};
}

std::optional<QByteArray> BuildM1StoreKeyPayload(bool keyB, int sector, const QString& keyText) {
    // The payload is auth byte, sector, then the six key bytes, 8 bytes in all. A key that is not
    // 12 hex digits gives nullopt and nothing is sent.
    const auto key = HexBytesField(keyText, 6);
    if (!key) return std::nullopt;
    QByteArray b;
    b.append(char(M1AuthByte(keyB)));
    b.append(char(sector));
    return b + *key;
}

std::optional<M1BlockAccess> M1Access(bool keyB, int sector, int block, bool storedKey,
                                      const QString& keyText) {
    M1BlockAccess a{keyB, sector, block, std::nullopt};
    // With the stored key, the key text is never looked at, so a bad text does not block the
    // command. `key` stays empty, and M1Header reads that as "use the stored key".
    if (storedKey) return a;
    a.key = HexBytesField(keyText, 6);
    if (!a.key) return std::nullopt;
    return a;
}

namespace {

// Header (and key) of a read or a write: 16 or 24 bytes.
QByteArray M1Header(const M1BlockAccess& a) {
    // Bytes 3-15 stay zero. With a key, its six bytes and two zeros follow. Example: Key A, sector
    // 1, block 0, stored key gives 60 01 00 and thirteen zeros; with a given key the result is 24
    // bytes.
    QByteArray b(16, '\0');
    b[0] = char(M1AuthByte(a.keyB));
    b[1] = char(a.sector);
    b[2] = char(a.block);
    if (a.key) b += *a.key + QByteArray(2, '\0');
    return b;
}

}  // namespace

QByteArray BuildM1ReadPayload(const M1BlockAccess& a) {
    return M1Header(a);
}

QByteArray BuildM1WritePayload(const M1BlockAccess& a, const QByteArray& data16) {
    // The data is cut to 16 bytes or padded with zeros. 10 data bytes get 6 zeros, so the payload
    // is 32 or 40 bytes whatever is passed in.
    return M1Header(a) + data16.left(16) + QByteArray(qMax(0, 16 - int(data16.size())), '\0');
}

std::optional<QString> DecodeM1Block(const QByteArray& answer) {
    if (answer.size() != kM1BlockAnswerLength) return std::nullopt;
    // Only bytes 16-31 of the 32-byte answer are shown, as 32 hex digits.
    return HexText(answer.mid(16, 16));
}

// ---- ISO 15693 --------------------------------------------------------------------------------

QByteArray Build15693ReadPayload(int firstBlock, int countMinusOne) {
    // Bytes 0 and 1 carry the block and count - 1 (low 8 bits each). The other six stay zero.
    QByteArray b(8, '\0');
    b[0] = char(firstBlock);
    b[1] = char(countMinusOne);
    return b;
}

int Iso15693WriteDataBytes(int countMinusOne) {
    // Example: countMinusOne 1 means two blocks, which is 8 bytes or 16 hex digits.
    return 4 * (countMinusOne + 1);
}

std::optional<QByteArray> Build15693WritePayload(int firstBlock, int countMinusOne,
                                                 const QString& dataText) {
    const auto data = HexBytesField(dataText, Iso15693WriteDataBytes(countMinusOne));
    if (!data) return std::nullopt;
    // The read header comes first, then the data, so the write header is the same as a read of the
    // same blocks.
    return Build15693ReadPayload(firstBlock, countMinusOne) + *data;
}

std::optional<Iso15693Answer> Decode15693(const QByteArray& answer) {
    // The answer must be at least 24 bytes. The UID is bytes 8-15 and the data runs from 16 to the
    // end, so a 24-byte answer shows 8 data bytes.
    if (answer.size() < k15693MinAnswerLength) return std::nullopt;
    return Iso15693Answer{HexText(answer.mid(8, 8)), HexText(answer.mid(16))};
}

// ---- ISO 14443A and DESFire -------------------------------------------------------------------

QByteArray Build14443ASelectPayload() {
    QByteArray b(8, '\0');
    b[0] = 0x01;
    return b;
}

std::optional<QString> Decode14443AUid(const QByteArray& answer) {
    if (answer.size() != k14443AUidAnswerLength) return std::nullopt;
    return HexDump(answer);
}

std::optional<QString> DecodeDesfireSelect(const QByteArray& answer) {
    if (answer.size() != kDesfireSelectAnswerLength) return std::nullopt;
    return HexDump(answer.left(7));
}

std::optional<QByteArray> ApduBytes(const QString& text) {
    // The count travels in one byte.
    return SpacedHexBytes(text, 255);
}

QByteArray BuildApduPayload(const QByteArray& apdu) {
    // The length byte comes first. Example: "E0 00" goes out as 02 E0 00.
    return QByteArray(1, char(apdu.size())) + apdu;
}

QString ApduAnswerText(const QByteArray& answer) {
    if (answer.isEmpty()) return {};
    // The first byte is the count. mid() clamps it to what arrived: a count of 5 with three bytes
    // after it shows those three. An empty answer shows nothing.
    return HexDump(answer.mid(1, U8(answer, 0)));
}

// ---- UHF --------------------------------------------------------------------------------------

QByteArray BuildUhfAutoBlockPayload(const UhfAutoBlock& b) {
    QByteArray p;
    // Eight bytes in struct order; the order matches DecodeUhfAutoBlock.
    for (int v :
         {b.mode, b.address, b.length, b.start, b.bytes, b.reverse ? 1 : 0, b.message, b.same})
        p.append(char(v));
    return p;
}

std::optional<UhfAutoBlock> DecodeUhfAutoBlock(const QByteArray& answer) {
    if (answer.size() != kUhfAutoBlockAnswerLength) return std::nullopt;
    return UhfAutoBlock{U8(answer, 0), U8(answer, 1),      U8(answer, 2), U8(answer, 3),
                        U8(answer, 4), U8(answer, 5) == 1, U8(answer, 6), U8(answer, 7)};
}

QString UhfReadLine(UhfBank bank, int address, int length) {
    // Example: EPC bank, address 2, length 4 gives "R1,2,4\r".
    return QStringLiteral("R%1,%2,%3\r").arg(int(bank)).arg(address).arg(length);
}

std::optional<QString> UhfWriteLine(UhfBank bank, int address, int length, const QString& data) {
    // The data goes out as typed; anything but hex digits would be a different line.
    if (data.isEmpty()) return std::nullopt;
    for (QChar c : data)
        if (!IsHexDigit(c)) return std::nullopt;
    return QStringLiteral("W%1,%2,%3,%4\r").arg(int(bank)).arg(address).arg(length).arg(data);
}

QString UhfSetPowerLine(int powerIndex) {
    // The index goes out as two uppercase hex digits: index 27 gives "N1,1B\r", index 5 gives
    // "N1,05\r".
    return QStringLiteral("N1,%1\r").arg(powerIndex, 2, 16, QLatin1Char('0')).toUpper();
}

QString UhfGetPowerLine() {
    return QStringLiteral("N0,00\r");
}

QString UhfSetFrequencyLine(int frequencyIndex) {
    // The combo index plus one follows a fixed "0": index 4 gives "N5,05\r".
    return QStringLiteral("N5,0%1\r").arg(frequencyIndex + 1);
}

QString UhfGetFrequencyLine() {
    return QStringLiteral("N4,00\r");
}

QByteArray UhfTextPayload(const QString& line) {
    const QByteArray text = line.toLatin1();
    QByteArray b;
    // The count is the line's Latin-1 byte count. Example: "R1,2,4\r" is 7 bytes; with the 2-byte
    // count that makes 9, padded to 16.
    PutU16(b, quint16(text.size()));
    return PaddedTo8(b + text);
}

std::optional<QString> UhfAnswerText(const QByteArray& answer) {
    if (answer.size() < kUhfMinAnswerLength) return std::nullopt;
    // The count in the first word is clamped to the answer's size, and the text starts at byte 4.
    // Example: a 16-byte answer with count 10 gives the 6 characters at bytes 4-9. A count below 4
    // gives empty text.
    const int count = qMin(int(GetU16(answer, 0)), int(answer.size()));
    return QString::fromLatin1(answer.mid(4, qMax(0, count - 4)));
}

QStringList UhfPowerItems() {
    QStringList items;
    // 28 items from -2 to 25 dBm, so index 27 is 25 dBm.
    for (int dbm = -2; dbm <= 25; ++dbm) items << QString::number(dbm);
    return items;
}

QStringList UhfFrequencyItems() {
    return {QStringLiteral("01: US 902~928"), QStringLiteral("02: TW 922~928"),
            QStringLiteral("03: CN 920~925"), QStringLiteral("04: CN2 840~845"),
            QStringLiteral("05: EU 865~868")};
}

namespace {

// The value of a setting answer: its two characters at bytes 4-5 read in `base`, when the
// answer's count says it carries them.
std::optional<int> UhfSettingValue(const QByteArray& answer, int base) {
    // Needs an 8-byte answer whose byte 1 is 6.
    if (answer.size() != kUhfSettingAnswerLength || U8(answer, 1) != 6) return std::nullopt;
    int value = 0;
    for (int i = 4; i < 6; ++i) {
        const QChar c = QLatin1Char(answer.at(i));
        if (!(base == 16 ? IsHexDigit(c) : IsDecDigit(c))) return std::nullopt;
        // The digit check picks the base. Parsing one character in base 16 also gives the right
        // value for a decimal digit. Example: "1B" in base 16 is 1 * 16 + 11 = 27; "05" in base 10
        // is 5.
        value = value * base + QString(c).toInt(nullptr, 16);
    }
    return value;
}

}  // namespace

std::optional<int> DecodeUhfPowerIndex(const QByteArray& answer) {
    const auto value = UhfSettingValue(answer, 16);
    if (!value) return std::nullopt;
    // A value past the list clamps to the last item (25 dBm) instead of giving an index the combo
    // lacks.
    return qMin(*value, kUhfPowerItemCount - 1);
}

std::optional<int> DecodeUhfFrequencyIndex(const QByteArray& answer) {
    const auto value = UhfSettingValue(answer, 10);
    if (!value) return std::nullopt;
    const bool listed = *value >= 1 && *value <= kUhfFrequencyItemCount;
    // Values 1-5 map to indexes 0-4; 0 or anything above 5 selects the last item. Example: "03"
    // gives index 2.
    return (listed ? *value : kUhfFrequencyItemCount) - 1;
}

// ---- MIFARE BLOCK endurance test ----------------------------------------------------------------

CardTestTimings CardTestTimingsFromText(const QString& timeoutText, const QString& delayText) {
    const auto timeout = DecimalFieldValue(timeoutText, 0x7FFFFFFF);
    const auto delay = DecimalFieldValue(delayText, 0x7FFFFFFF);
    // Both texts must read as decimal numbers. If either fails, the struct's defaults of 100 and
    // 50 ms are used.
    if (!timeout || !delay) return {};
    return {int(*timeout), int(*delay)};
}

QByteArray BuildCardTestTimePayload(const QTime& now) {
    // The milliseconds are not padded: 9:05:07.042 gives "Now:09:05:07 42".
    const QString text = QString::asprintf("Now:%02d:%02d:%02d %d", now.hour(), now.minute(),
                                           now.second(), now.msec());
    return QByteArray(8, '\0') + text.toLatin1();
}

std::optional<QString> CardTestMifareUid(const QByteArray& pollAnswer) {
    // The answer must be 16 bytes or more, with 02 01 in bytes 0-1. The UID text comes from bytes
    // 8-15.
    if (pollAnswer.size() < 16 || U8(pollAnswer, 0) != 0x02 || U8(pollAnswer, 1) != 0x01)
        return std::nullopt;
    return CardUidText(pollAnswer.mid(8, 8));
}

quint8 CardTestMessageFlags(bool beeper, bool green, bool red) {
    // Example: beeper and green LED give 1 | 2 = 3.
    return quint8((beeper ? 1 : 0) | (green ? 2 : 0) | (red ? 4 : 0));
}

QByteArray BuildCardTestMessagePayload(quint8 flags, const QString& message) {
    QByteArray b(8, '\0');
    b[1] = 0x03;
    b[3] = char(flags);
    // Byte 5 is 0x0A here; the off payload leaves it zero.
    b[5] = 0x0A;
    // The display takes the text in the system's code page. A character cut in two at the limit
    // is left out whole: its first half alone would go as "?".
    const QString trimmed = message.trimmed();
    QString text = trimmed.left(kCardTestMessageMaxChars);
    // The high surrogate is dropped only when the text was actually cut. Example: if the 128th
    // character is the first half of a pair, 127 characters go out.
    if (trimmed.size() > text.size() && text.back().isHighSurrogate()) text.chop(1);
    return b + text.toLocal8Bit();
}

QByteArray BuildCardTestMessageOffPayload(quint8 flags) {
    QByteArray b(8, '\0');
    b[1] = 0x03;
    b[3] = char(flags);
    return b;
}

QString CardTestTimeoutLine(const QDateTime& now) {
    const DateTimeFields f{now.date().year(), now.date().month(),  now.date().day(),
                           now.time().hour(), now.time().minute(), now.time().second()};
    return QStringLiteral("Timeout:") + f.text();
}

QString CardTestUidLine(const QString& uid) {
    return QStringLiteral("UID:") + uid;
}

QString CardTestDataLine(const QString& data) {
    return QStringLiteral("DATA:") + data;
}

}  // namespace q2
