/*
 * Converts between the reader's settings and the fixed-size byte records that carry them. Each
 * Build function turns combo indexes, check states and field texts into a payload, and each Decode
 * function first checks the answer's exact length and returns nullopt for any other size. Text
 * fields go through DecimalFieldValue or HexFieldValue with an upper bound. Most builders send a
 * fixed fallback record when a field fails. The CheckedPayload builders instead return an empty
 * payload with the caption of the first bad field. The helpers in the anonymous namespace clamp
 * indexes to one byte and pad records to their length.
 */
#include "reader_logic.h"

#include <QStringDecoder>

#include "bytes.h"
#include "messages.h"

namespace q2 {
namespace {

// A combo index as the one byte (or word) it travels in; no selection goes as item 0.
quint8 Item(int index) {
    // Out-of-range indexes clamp rather than wrap: 300 becomes 255, not 44.
    return quint8(qBound(0, index, 0xFF));
}

// `size` zero bytes with `head` at the front.
QByteArray Padded(QByteArray head, int size) {
    // qMax keeps the fill count at zero when head is already long enough, and left() then cuts an
    // over-long head. A 10-byte head with size 8 keeps its first 8 bytes, and a 3-byte head gains
    // 5 zeros.
    head.append(QByteArray(qMax(0, size - int(head.size())), '\0'));
    return head.left(size);
}

quint8 Byte(const QByteArray& b, int at) {
    // Casts the signed char to quint8, so 0xF0 reads as 240, not -16. `at` must lie inside `b`.
    return quint8(b.at(at));
}

void PutU16At(QByteArray& b, int at, quint16 v) {
    // Writes the high byte first: 0x1234 stores 0x12 at `at` and 0x34 at `at + 1`. Both positions
    // must already exist, since operator[] does not grow the array here.
    b[at] = char(v >> 8);
    b[at + 1] = char(v & 0xFF);
}

// Every value or nothing: the handlers fall back for the whole payload.
template <typename... T>
bool AllRead(const std::optional<T>&... values) {
    // This is a fold over &&, so it is true for an empty pack and false as soon as one value is
    // missing.
    return (values.has_value() && ...);
}

}  // namespace

QString InvalidFieldText(const char* caption) {
    // Both the fixed text and the caption pass through Msg before the caption fills %1.
    return Msg("Not a valid value: %1").arg(Msg(caption));
}

QString DecimalText(quint32 value) {
    return QString::number(value);
}

// ---- Interface ------------------------------------------------------------------------------

QByteArray BuildInterfacePayload(const InterfaceSettings& s) {
    QByteArray b;
    // Four bytes go in order: interface, Wiegand bits, RS485 bits and the reverse-UID flag,
    // followed by zeros up to kReaderAnswerLength.
    b.append(char(Item(s.interfaceIndex)));
    b.append(char(Item(s.wiegandBits)));
    b.append(char(Item(s.rs485Bits)));
    b.append(char(s.reverseUid ? 1 : 0));
    return Padded(b, kReaderAnswerLength);
}

std::optional<InterfaceSettings> DecodeInterface(const QByteArray& a) {
    if (a.size() != kReaderAnswerLength) return std::nullopt;
    // Only a byte of exactly 1 counts as reverse UID. The index bytes come back unchecked against
    // any list size.
    return InterfaceSettings{Byte(a, 0), Byte(a, 1), Byte(a, 2), Byte(a, 3) == 1};
}

// ---- Auto mode ------------------------------------------------------------------------------

int AutoModeFlagBit(AutoModeFlag flag) {
    // Entry f gives the word bit for flag f. Bits 4 to 7 are left out because BuildAutoModePayload
    // puts the encryption index there, and bit 14 is never used.
    static constexpr int kBits[kAutoFlagCount] = {15, 13, 12, 11, 10, 9, 8, 3, 2, 1, 0};
    return kBits[flag];
}

QByteArray BuildAutoModePayload(const AutoModeFlags& flags, int encryptIndex,
                                const QString& delayText, const QString& heartbeatText) {
    const auto delay = DecimalFieldValue(delayText, 0xFFFF);
    const auto heartbeat = DecimalFieldValue(heartbeatText, 0xFFFF);
    QByteArray b;
    // If either field fails, the flags and the encryption index are dropped too, and the fixed
    // record 0, 10, 0 goes out as word, delay and heartbeat.
    if (!AllRead(delay, heartbeat)) {
        PutU16(b, 0);
        PutU16(b, 10);
        PutU16(b, 0);
        return Padded(b, kReaderAnswerLength);
    }
    // Encryption index 2 becomes 0x0020, and a flag mapped to bit 15 adds 0x8000, giving 0x8020.
    // The & 0x0F keeps an index above 15 from spilling into the flag bits.
    quint16 word = quint16((Item(encryptIndex) & 0x0F) << 4);
    for (int f = 0; f < kAutoFlagCount; ++f)
        if (flags[f]) word |= quint16(1u << AutoModeFlagBit(AutoModeFlag(f)));
    PutU16(b, word);
    PutU16(b, quint16(*delay));
    PutU16(b, quint16(*heartbeat));
    return Padded(b, kReaderAnswerLength);
}

std::optional<AutoModeSettings> DecodeAutoMode(const QByteArray& a) {
    if (a.size() != kReaderAnswerLength) return std::nullopt;
    AutoModeSettings s;
    const quint16 word = GetU16(a, 0);
    for (int f = 0; f < kAutoFlagCount; ++f)
        s.flags[f] = word & (1u << AutoModeFlagBit(AutoModeFlag(f)));
    s.encryptIndex = (Byte(a, 1) >> 4) & 0x0F;
    // An index of kAutoEncryptItems or more falls back to 0, so the decoded index always stays
    // below kAutoEncryptItems.
    if (s.encryptIndex >= kAutoEncryptItems) s.encryptIndex = 0;
    s.delay = GetU16(a, 2);
    s.heartbeat = GetU16(a, 4);
    return s;
}

// Both presets use delay 10 and heartbeat 50. They differ only in the flags set and in the
// encryption index, which is 0 here and 2 in Q2.
AutoModeSettings AutoModePresetQ1() {
    AutoModeSettings s;
    for (AutoModeFlag f : {kAutoEN, kAutoID, kAutoASC, kAutoBCC}) s.flags[f] = true;
    s.encryptIndex = 0;
    s.delay = 10;
    s.heartbeat = 50;
    return s;
}

AutoModeSettings AutoModePresetQ2() {
    AutoModeSettings s;
    for (AutoModeFlag f : {kAutoEN, kAutoID, kAutoCRC}) s.flags[f] = true;
    s.encryptIndex = 2;
    s.delay = 10;
    s.heartbeat = 50;
    return s;
}

// ---- Card mode ------------------------------------------------------------------------------

namespace {

// Links a check box member of CardTypeBoxes to its bit in the card mode word, so one table serves
// both building and applying the word.
struct BoxBit {
    bool CardTypeBoxes::*box;
    int bit;
};
constexpr BoxBit kM1Bits[] = {
    {&CardTypeBoxes::m1Uid, 0}, {&CardTypeBoxes::m1Block, 1}, {&CardTypeBoxes::m1SevenByte, 2}};
// Bit 3 is skipped in the MIC word.
constexpr BoxBit kMicBits[] = {{&CardTypeBoxes::typeA, 0},         {&CardTypeBoxes::typeABlock, 1},
                               {&CardTypeBoxes::typeSevenByte, 2}, {&CardTypeBoxes::type15693, 4},
                               {&CardTypeBoxes::typeB, 5},         {&CardTypeBoxes::typeBG, 6}};

template <std::size_t N>
quint16 Bits(const BoxBit (&table)[N], const CardTypeBoxes& boxes) {
    quint16 word = 0;
    // With m1Uid and m1SevenByte checked, kM1Bits yields 0b101 = 5.
    for (const BoxBit& b : table)
        if (boxes.*b.box) word |= quint16(1u << b.bit);
    return word;
}

template <std::size_t N>
void SetBits(const BoxBit (&table)[N], quint16 word, CardTypeBoxes& boxes) {
    // Each listed box is overwritten from its bit. Boxes missing from the table are left alone,
    // and bits missing from it are ignored.
    for (const BoxBit& b : table) boxes.*b.box = word & (1u << b.bit);
}

}  // namespace

quint16 CardModeWord(CardSheet sheetOnTop, int emIndex, const CardTypeBoxes& boxes) {
    // Only the sheet on top decides the word; boxes on the other sheets do not contribute.
    switch (sheetOnTop) {
        case CardSheet::EM:
            // EM item 2 goes as 3. An empty selection (-1) clamps to 0 and so also goes as 1, the
            // same as item 0.
            return quint16(Item(emIndex) + 1);
        case CardSheet::M1:
            return Bits(kM1Bits, boxes);
        case CardSheet::MIC:
            return Bits(kMicBits, boxes);
        case CardSheet::Plevo:
            // Plevo has no options and always sends 1; None falls through to 0.
            return 1;
        case CardSheet::None:
            break;
    }
    return 0;
}

QByteArray BuildCardModePayload(quint16 modeWord, const QString& sameCardDelayText, bool greenMode,
                                bool resetMode) {
    const auto delay = DecimalFieldValue(sameCardDelayText, 0xFFFF);
    QByteArray b;
    // An unreadable delay replaces the mode word as well, giving the fixed record 0, 10, 1.
    if (!delay) {
        PutU16(b, 0);
        PutU16(b, 10);
        PutU16(b, 1);
        return Padded(b, kReaderAnswerLength);
    }
    PutU16(b, modeWord);
    PutU16(b, quint16(*delay));
    // Bit 0 carries green mode and bit 1 carries reset mode, so both on gives 3.
    PutU16(b, quint16((greenMode ? 1 : 0) | (resetMode ? 2 : 0)));
    return Padded(b, kReaderAnswerLength);
}

std::optional<CardModeAnswer> DecodeCardMode(const QByteArray& a) {
    if (a.size() != kReaderAnswerLength) return std::nullopt;
    const quint16 options = GetU16(a, 4);
    // The mode word comes back raw; ApplyCardModeWord interprets it against the sheet on top.
    return CardModeAnswer{GetU16(a, 0), GetU16(a, 2), bool(options & 1), bool(options & 2)};
}

void ApplyCardModeWord(CardSheet sheetOnTop, quint16 mode, int& emIndex, CardTypeBoxes& boxes) {
    switch (sheetOnTop) {
        case CardSheet::EM:
            // This inverts CardModeWord for EM: word 3 becomes item 2, and word 0 becomes -1.
            emIndex = int(mode) - 1;
            break;
        case CardSheet::M1:
            SetBits(kM1Bits, mode, boxes);
            break;
        case CardSheet::MIC:
            SetBits(kMicBits, mode, boxes);
            break;
        case CardSheet::Plevo:
        case CardSheet::None:
            break;
    }
}

// ---- Message mode ---------------------------------------------------------------------------

QByteArray BuildMessageModePayload(int ledIndex, bool active, const QString& ledDelayText,
                                   const QString& beepDelayText) {
    const auto led = DecimalFieldValue(ledDelayText, 0xFFFF);
    const auto beep = DecimalFieldValue(beepDelayText, 0xFFFF);
    QByteArray b;
    // A missing LED selection (-1) also brings the fixed record 0, 30, 30, because Item would
    // otherwise send it as item 0.
    if (!AllRead(led, beep) || ledIndex < 0) {
        PutU16(b, 0);
        PutU16(b, 30);
        PutU16(b, 30);
        return Padded(b, kReaderAnswerLength);
    }
    // The LED index keeps 7 bits and the active flag takes bit 7, so item 5 when active gives
    // 0x0085.
    PutU16(b, quint16((Item(ledIndex) & 0x7F) | (active ? 0x80 : 0)));
    PutU16(b, quint16(*led));
    PutU16(b, quint16(*beep));
    return Padded(b, kReaderAnswerLength);
}

std::optional<MessageModeAnswer> DecodeMessageMode(const QByteArray& a) {
    if (a.size() != kReaderAnswerLength) return std::nullopt;
    // Byte 1 is split back into the index and the active flag; byte 0 is not read.
    return MessageModeAnswer{Byte(a, 1) & 0x7F, bool(Byte(a, 1) & 0x80), GetU16(a, 2),
                             GetU16(a, 4)};
}

// ---- Test message ---------------------------------------------------------------------------

QByteArray TestMessagePayload(int messageIndex) {
    // Items 1 to 6 go as the message number in byte 1. Items 7 and 8 both put 0x10 in byte 1 and
    // set byte 3 to 1 for sleep and 0 for run. Item 0, a negative index or a larger one leaves the
    // record all zeros.
    constexpr int kSleep = 7;
    constexpr int kRun = 8;
    QByteArray b(kReaderAnswerLength, '\0');
    if (messageIndex == kSleep || messageIndex == kRun) {
        b[1] = char(0x10);
        b[3] = char(messageIndex == kSleep ? 1 : 0);
    } else if (messageIndex > 0 && messageIndex < kSleep) {
        b[1] = char(messageIndex);
    }
    return b;
}

QByteArray Vk86Rtc512Payload() {
    return QByteArray::fromHex("00F2005500AA0000");
}

// ---- DI/DO ----------------------------------------------------------------------------------

quint16 ChannelMask(const ChannelBoxes& boxes) {
    quint16 mask = 0;
    // Box n sets bit n, so boxes 0 and 2 give 0x0005. ChannelBoxesOf reverses this over the same
    // kChannels bits.
    for (int n = 0; n < kChannels; ++n)
        if (boxes[n]) mask |= quint16(1u << n);
    return mask;
}

ChannelBoxes ChannelBoxesOf(quint16 mask) {
    ChannelBoxes boxes{};
    for (int n = 0; n < kChannels; ++n) boxes[n] = mask & (1u << n);
    return boxes;
}

QByteArray BuildDiDoNoNcPayload(const DiDoNoNc& s) {
    // If either mode is missing (-1), DI mode 1 and DO mode 0 are sent, but the three masks still
    // go as given.
    const bool read = s.diMode >= 0 && s.doMode >= 0;
    QByteArray b;
    b.append(char(read ? Item(s.diMode) : 1));
    b.append(char(read ? Item(s.doMode) : 0));
    PutU16(b, s.diMask);
    PutU16(b, s.doMask);
    PutU16(b, s.linkMask);
    // Two mode bytes and three words make eight bytes, and unlike most builders here this record
    // is not passed through Padded.
    return b;
}

std::optional<DiDoNoNc> DecodeDiDoNoNc(const QByteArray& a) {
    if (a.size() != kReaderAnswerLength) return std::nullopt;
    // Reads the five fields back from the offsets the builder writes them to.
    return DiDoNoNc{Byte(a, 0), Byte(a, 1), GetU16(a, 2), GetU16(a, 4), GetU16(a, 6)};
}

QByteArray BuildSetDoPayload(quint16 outputMask) {
    QByteArray b;
    // The first word is always 0; only the output mask varies.
    PutU16(b, 0);
    PutU16(b, outputMask);
    return Padded(b, kReaderAnswerLength);
}

std::optional<DiDoState> DecodeDiDoState(const QByteArray& a) {
    if (a.size() != kReaderAnswerLength) return std::nullopt;
    return DiDoState{GetU16(a, 0), GetU16(a, 2)};
}

// ---- Exciter --------------------------------------------------------------------------------

namespace {

QByteArray ExciterBytes(const ExciterSettings& s) {
    QByteArray b;
    // The three words and the power byte take seven bytes before padding.
    PutU16(b, s.mode);
    PutU16(b, s.delay);
    PutU16(b, s.loop);
    b.append(char(s.power));
    return Padded(b, kReaderAnswerLength);
}

std::optional<ExciterSettings> ReadExciter(int modeIndex, const QString& delayText,
                                           const QString& loopText) {
    const auto delay = DecimalFieldValue(delayText, 0xFFFF);
    const auto loop = DecimalFieldValue(loopText, 0xFFFF);
    // A missing mode selection counts as a failed read. Power is left at 0 for the caller to fill
    // or keep.
    if (!AllRead(delay, loop) || modeIndex < 0) return std::nullopt;
    return ExciterSettings{quint16(modeIndex), quint16(*delay), quint16(*loop), 0};
}

}  // namespace

QByteArray BuildExciterPayload(int modeIndex, const QString& delayText, const QString& loopText,
                               const QString& powerText) {
    auto s = ReadExciter(modeIndex, delayText, loopText);
    const auto power = DecimalFieldValue(powerText, 0xFF);
    // If any field fails, power included, the default ExciterSettings go out instead of the parts
    // that did read.
    if (!s || !power) return ExciterBytes(ExciterSettings{});
    s->power = quint8(*power);
    return ExciterBytes(*s);
}

QByteArray BuildExciterSyncPayload(int modeIndex, const QString& delayText,
                                   const QString& loopText) {
    // The sync payload never carries a power: it is 0 either from ReadExciter or from the default
    // settings.
    return ExciterBytes(ReadExciter(modeIndex, delayText, loopText).value_or(ExciterSettings{}));
}

ExciterSettings ExciterPresetTiming(ExciterPreset preset) {
    // Each preset lists mode, delay, loop and power in the order ExciterSettings is built in
    // ReadExciter. Power is 0 here, and BuildExciterPresetPayload fills it in.
    switch (preset) {
        case ExciterPreset::Two1:
            return {1, 0, 30, 0};
        case ExciterPreset::Two2:
            return {0, 15, 30, 0};
        case ExciterPreset::Four1:
            return {1, 0, 60, 0};
        case ExciterPreset::Four2:
            return {0, 15, 60, 0};
        case ExciterPreset::Four3:
            return {0, 30, 60, 0};
        case ExciterPreset::Four4:
            return {0, 45, 60, 0};
    }
    // Reached only for a value outside the listed presets, and gives the default settings.
    return {};
}

QByteArray BuildExciterPresetPayload(ExciterPreset preset, const QString& powerText) {
    ExciterSettings s = ExciterPresetTiming(preset);
    // An unreadable power text sends power 0 but keeps the preset timing.
    s.power = quint8(DecimalFieldValue(powerText, 0xFF).value_or(0));
    return ExciterBytes(s);
}

std::optional<ExciterSettings> DecodeExciter(const QByteArray& a) {
    if (a.size() != kReaderAnswerLength) return std::nullopt;
    return ExciterSettings{GetU16(a, 0), GetU16(a, 2), GetU16(a, 4), Byte(a, 6)};
}

QByteArray BuildAreaIdPayload(const QString& areaIdText) {
    QByteArray b;
    // Text that does not read as hex up to 0xFFFF sends area 1.
    PutU16(b, quint16(HexFieldValue(areaIdText, 0xFFFF).value_or(1)));
    return Padded(b, kReaderAnswerLength);
}

std::optional<QString> DecodeAreaId(const QByteArray& a) {
    if (a.size() != kReaderAnswerLength) return std::nullopt;
    // The area shows as four upper-case hex digits, so 0x00ab shows as 00AB.
    return QStringLiteral("%1").arg(GetU16(a, 0), 4, 16, QLatin1Char('0')).toUpper();
}

// ---- Multi-channel exciter ------------------------------------------------------------------

QByteArray BuildM8ModePayload(int modeIndex) {
    return Padded(QByteArray(1, char(Item(modeIndex))), kReaderAnswerLength);
}

std::optional<int> DecodeM8Mode(const QByteArray& a) {
    if (a.size() != kReaderAnswerLength) return std::nullopt;
    return Byte(a, 0);
}

QByteArray M8ChannelsGetPayload() {
    // The eight bytes of the get request also open the set payload that BuildM8ChannelsPayload
    // builds.
    return QByteArray::fromHex("0008000000000000");
}

QByteArray BuildM8ChannelsPayload(const std::array<M8ChannelTexts, kM8ChannelCount>& texts) {
    M8Channels channels;
    bool read = true;
    for (int n = 0; n < kM8ChannelCount; ++n) {
        const auto id = DecimalFieldValue(texts[n].id, 0xFFFF);
        const auto power = DecimalFieldValue(texts[n].power, 0xFF);
        const auto delay = DecimalFieldValue(texts[n].delay, 0xFFFF);
        // `read` stays false once any channel fails, so later channels are no longer stored.
        read = read && AllRead(id, power, delay);
        if (read) channels[n] = {texts[n].enabled, quint16(*id), quint8(*power), quint16(*delay)};
    }
    // On any failure every channel gets the default: enabled, id n+1, power 5 and delay 15.
    // Channel 0 therefore gets id 1.
    if (!read)
        for (int n = 0; n < kM8ChannelCount; ++n) channels[n] = {true, quint16(n + 1), 5, 15};
    QByteArray b = M8ChannelsGetPayload();
    for (const M8Channel& c : channels) {
        QByteArray r;
        r.append(char(c.enabled ? 1 : 0));
        PutU16(r, c.id);
        r.append(char(c.power));
        PutU16(r, c.delay);
        // Each channel takes one 8-byte record: an enabled byte, the id word, a power byte, the
        // delay word and two zero bytes.
        b.append(Padded(r, 8));
    }
    return b;
}

std::optional<M8Channels> DecodeM8Channels(const QByteArray& a) {
    if (a.size() != kM8ChannelsLength) return std::nullopt;
    M8Channels channels;
    for (int n = 0; n < kM8ChannelCount; ++n) {
        // Record n starts at 8*(n+1), past the leading 8-byte header, so channel 0 is at byte 8
        // and channel 1 at byte 16.
        const int at = 8 * (n + 1);
        // Only an enabled byte of exactly 1 counts as enabled.
        channels[n] = {Byte(a, at) == 1, GetU16(a, at + 1), Byte(a, at + 3), GetU16(a, at + 4)};
    }
    return channels;
}

// ---- Wiegand --------------------------------------------------------------------------------

QByteArray BuildWiegandModePayload(const WiegandMode& m) {
    // If any of the four selections is missing, those four go as 0, 0, 1, 0. The reverse-UID flag
    // still goes as given.
    const bool read = m.idMode >= 0 && m.rs485Mode >= 0 && m.rs485Bits >= 0 && m.wie34 >= 0;
    QByteArray b;
    b.append(char(read ? Item(m.idMode) : 0));
    b.append(char(read ? Item(m.rs485Mode) : 0));
    b.append(char(read ? Item(m.rs485Bits) : 1));
    b.append(char(read ? Item(m.wie34) : 0));
    b.append(char(m.reverseUid ? 1 : 0));
    return Padded(b, kReaderAnswerLength);
}

std::optional<WiegandMode> DecodeWiegandMode(const QByteArray& a) {
    if (a.size() != kReaderAnswerLength) return std::nullopt;
    return WiegandMode{Byte(a, 0), Byte(a, 1), Byte(a, 2), Byte(a, 3), Byte(a, 4) == 1};
}

QByteArray BuildWiegandIdsPayload(const std::array<QString, 4>& idTexts) {
    std::array<quint16, 4> ids{1, 2, 3, 4};
    std::array<std::optional<quint32>, 4> read;
    for (int i = 0; i < 4; ++i) read[i] = DecimalFieldValue(idTexts[i], 0xFFFF);
    // The four IDs go together: if any text fails, all four fall back to 1, 2, 3 and 4.
    if (AllRead(read[0], read[1], read[2], read[3]))
        for (int i = 0; i < 4; ++i) ids[i] = quint16(*read[i]);
    QByteArray b;
    for (quint16 id : ids) PutU16(b, id);
    // Four words fill the record without padding.
    return b;
}

std::optional<std::array<QString, 4>> DecodeWiegandIds(const QByteArray& a) {
    if (a.size() != kReaderAnswerLength) return std::nullopt;
    std::array<QString, 4> ids;
    for (int i = 0; i < 4; ++i)
        ids[i] = QStringLiteral("%1").arg(GetU16(a, 2 * i), 4, 10, QLatin1Char('0'));
    return ids;
}

// ---- Keypad ---------------------------------------------------------------------------------

QByteArray BuildKeypadPayload(const KeypadTexts& t) {
    const auto key = DecimalFieldValue(t.keyNumber, 0xFF);
    const auto status = DecimalFieldValue(t.statusNumber, 0xFF);
    const auto delay = DecimalFieldValue(t.statusDelay, 0xFF);
    const auto touch = DecimalFieldValue(t.touchLevel, 0xFF);
    const auto back = DecimalFieldValue(t.backlightTime, 0xFF);
    // A failed field or a missing key mode sends a fixed record in place of all six values.
    if (!AllRead(key, status, delay, touch, back) || t.keyMode < 0)
        return QByteArray::fromHex("04000005011E0000");
    QByteArray b;
    // Bytes 0 to 5 hold key number, key mode, status number, status delay, touch level and
    // backlight time.
    for (quint32 v : {*key, quint32(t.keyMode), *status, *delay, *touch, *back}) b.append(char(v));
    return Padded(b, kReaderAnswerLength);
}

std::optional<KeypadTexts> DecodeKeypad(const QByteArray& a) {
    if (a.size() != kReaderAnswerLength) return std::nullopt;
    // The numbers come back as decimal text, and the key mode as its raw byte.
    return KeypadTexts{DecimalText(Byte(a, 0)), Byte(a, 1),
                       DecimalText(Byte(a, 2)), DecimalText(Byte(a, 3)),
                       DecimalText(Byte(a, 4)), DecimalText(Byte(a, 5))};
}

// ---- Series 86: touch sensor ----------------------------------------------------------------

QByteArray Build86TouchPayload(const Vk86Touch& t) {
    const bool read = t.rfidMode >= 0 && t.touchKey >= 0 && t.irSensor >= 0 && t.irPower >= 0;
    // If any of the four selections is missing, the whole record falls back to RFID mode 0, touch
    // key 0, IR sensor 1 and IR power 1.
    const Vk86Touch v = read ? t : Vk86Touch{0, 0, 1, 1};
    // Every byte other than 0, 4, 8 and 9 stays zero.
    QByteArray b(k86TouchLength, '\0');
    b[0] = char(Item(v.rfidMode));
    b[4] = char(Item(v.touchKey));
    b[8] = char(Item(v.irSensor));
    b[9] = char(Item(v.irPower));
    return b;
}

std::optional<Vk86Touch> Decode86Touch(const QByteArray& a) {
    if (a.size() != k86TouchLength) return std::nullopt;
    return Vk86Touch{Byte(a, 0), Byte(a, 4), Byte(a, 8), Byte(a, 9)};
}

// ---- Series 86: BT and active tag -----------------------------------------------------------

std::optional<QByteArray> BtPinBytes(const QString& text) {
    // The PIN may have at most four characters, each printable ASCII from 0x20 to 0x7E. A longer
    // text or a non-printable character is rejected.
    if (text.size() > 4) return std::nullopt;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return std::nullopt;
    // Shorter text is completed from the front of kDefaultBtPin: with two characters typed, the
    // last two come from the default.
    return (text + QLatin1String(kDefaultBtPin)).left(4).toLatin1();
}

QByteArray BtNameBytes(const QString& name) {
    constexpr int kField = 16;
    QByteArray b;
    // Whole characters only. Each goes through UTF-16: a one-character UTF-32 decode would take
    // U+FEFF for a byte-order mark and drop it.
    for (char32_t c : name.toUcs4()) {
        const QByteArray one = QStringView(QChar::fromUcs4(c)).toUtf8();
        // Stops at the first character that would not fit, so no multi-byte sequence is cut. After
        // 15 bytes, a two-byte character ends the name.
        if (b.size() + one.size() > kField) break;
        b.append(one);
    }
    return Padded(b, kField);
}

quint8 ClampedGain(quint32 gain) {
    constexpr quint32 kMaxGain = 13;
    // Both 0 and anything above 13 become 13, so 20 gives 13 while 7 stays 7.
    return quint8(gain == 0 || gain > kMaxGain ? kMaxGain : gain);
}

CheckedPayload Build86BtPlevoPayload(const Vk86BtPlevoTexts& t) {
    const auto rssi = DecimalFieldValue(t.rssi, 0xFF);
    // Fields are checked in this order, and the first failure returns an empty payload with its
    // caption, so only one error is reported.
    if (!rssi) return {{}, "RSSI Filter"};
    const auto same = DecimalFieldValue(t.sameTag, 0xFFFF);
    if (!same) return {{}, "Same Tag Delay"};
    // Gain has no explicit bound here; ClampedGain keeps the stored byte within 1 to 13.
    const auto gain = DecimalFieldValue(t.gain);
    if (!gain) return {{}, "Gain Level"};
    const auto area1 = DecimalFieldValue(t.areaId1, 0xFFFF);
    const auto area2 = DecimalFieldValue(t.areaId2, 0xFFFF);
    if (!area1 || !area2) return {{}, "Area ID"};
    const auto btSame = DecimalFieldValue(t.btSame, 0xFF);
    if (!btSame) return {{}, "Same Card Delay"};
    const auto pin = BtPinBytes(t.btPin);
    if (!pin) return {{}, "BT PIN"};

    // Layout by offset: 0 Plevo mode, 1 RSSI, 2-3 same-tag delay, 4 gain, 6-7 area 1, 8 BT mode,
    // 11 BT same-card delay, 12 BT version, 14-15 area 2, 16-19 BT PIN and 24-39 BT name. All
    // other bytes stay zero, and k86RecordLength must reach byte 39.
    QByteArray b(k86RecordLength, '\0');
    b[0] = char(Item(t.plevoMode));
    b[1] = char(*rssi);
    PutU16At(b, 2, quint16(*same));
    b[4] = char(ClampedGain(*gain));
    PutU16At(b, 6, quint16(*area1));
    b[8] = char(Item(t.btMode));
    b[11] = char(*btSame);
    b[12] = char(Item(t.btVersion));
    PutU16At(b, 14, quint16(*area2));
    b.replace(16, 4, *pin);
    b.replace(24, 16, BtNameBytes(t.btName));
    return {b, nullptr};
}

std::optional<Vk86BtPlevoTexts> Decode86BtPlevo(const QByteArray& a) {
    if (a.size() != k86RecordLength) return std::nullopt;
    Vk86BtPlevoTexts t;
    t.plevoMode = Byte(a, 0);
    t.rssi = DecimalText(Byte(a, 1));
    t.sameTag = DecimalText(GetU16(a, 2));
    // A stored gain of 0 or above 13 shows as 13, the same clamp the builder applies.
    t.gain = DecimalText(ClampedGain(Byte(a, 4)));
    t.areaId1 = DecimalText(GetU16(a, 6));
    t.btMode = Byte(a, 8);
    t.btSame = DecimalText(Byte(a, 11));
    t.btVersion = Byte(a, 12);
    t.areaId2 = DecimalText(GetU16(a, 14));
    const QByteArray pin = a.mid(16, 4);
    // qstrnlen stops at the first zero byte, so both the PIN and the name below lose their
    // padding.
    t.btPin = QString::fromLatin1(pin.left(int(qstrnlen(pin.constData(), 4))));
    const QByteArray name = a.mid(24, 16);
    // A U+FEFF in front is part of the name, not a byte-order mark.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    t.btName = utf8.decode(name.left(int(qstrnlen(name.constData(), 16))));
    return t;
}

// ---- Series 86: DI/DO modes -----------------------------------------------------------------

QByteArray Build86DiDoPayload(const Vk86DiDo& d) {
    std::array<quint16, 6> times{};
    bool read = true;
    for (int i = 0; i < 6; ++i) {
        const auto t = DecimalFieldValue(d.outputTimes[i], 0xFFFF);
        read = read && t.has_value();
        // A failed time still gets 50 here, but the fallback below then discards every value
        // anyway.
        times[i] = quint16(t.value_or(50));
    }
    for (int c : d.rs485Do) read = read && c >= 0;
    for (int c : d.wiegandDo) read = read && c >= 0;
    read = read && d.message >= 0;

    QByteArray b(k86RecordLength, '\0');
    // A failed time or a missing selection sends a record with every mode off, byte 18 set to 1
    // and all six times at 50.
    if (!read) {
        b[18] = 1;
        for (int i = 0; i < 6; ++i) PutU16At(b, 24 + 2 * i, 50);
        return b;
    }
    // Offsets: modes at 0-5, RS485 outputs at 8-11, message at 16, Wiegand outputs at 17-18, and
    // the times as words at 24-35.
    for (int i = 0; i < 6; ++i) b[i] = char(d.modes[i] ? 1 : 0);
    for (int i = 0; i < 4; ++i) b[8 + i] = char(Item(d.rs485Do[i]));
    b[16] = char(Item(d.message));
    for (int i = 0; i < 2; ++i) b[17 + i] = char(Item(d.wiegandDo[i]));
    for (int i = 0; i < 6; ++i) PutU16At(b, 24 + 2 * i, times[i]);
    return b;
}

std::optional<Vk86DiDo> Decode86DiDo(const QByteArray& a) {
    if (a.size() != k86RecordLength) return std::nullopt;
    Vk86DiDo d;
    // Only a byte of 1 reads as a set mode. Times come back as decimal text.
    for (int i = 0; i < 6; ++i) d.modes[i] = Byte(a, i) == 1;
    for (int i = 0; i < 4; ++i) d.rs485Do[i] = Byte(a, 8 + i);
    d.message = Byte(a, 16);
    for (int i = 0; i < 2; ++i) d.wiegandDo[i] = Byte(a, 17 + i);
    for (int i = 0; i < 6; ++i) d.outputTimes[i] = DecimalText(GetU16(a, 24 + 2 * i));
    return d;
}

void PresetControllerMode(Vk86DiDo& d) {
    // Only the first RS485 output and the first Wiegand output change; the rest keep their values.
    d.rs485Do[0] = k86Rs485Do1Auto;
    d.wiegandDo[0] = k86WiegandDo1Auto;
}

// ---- BT card --------------------------------------------------------------------------------

namespace {

// Up to 16 hex digits, left-padded with zeros, first pair first.
std::optional<QByteArray> BigEndianUid(const QString& text) {
    const QString t = text.trimmed();
    // Text that is empty, longer than 16 digits after trimming, or holds any non-hex character
    // gives nullopt.
    if (t.isEmpty() || t.size() > 16) return std::nullopt;
    for (QChar c : t)
        if (!IsHexDigit(c)) return std::nullopt;
    // Text "ABC" becomes 0000000000000ABC and then eight bytes ending in 0x0A, 0xBC.
    return QByteArray::fromHex(t.rightJustified(16, QLatin1Char('0')).toLatin1());
}

}  // namespace

CheckedPayload BuildBtCardPayload(const BtCardTexts& t, const QByteArray& clock7) {
    const auto btPin = BtPinBytes(t.btPin);
    if (!btPin) return {{}, "BT PIN"};
    const auto uid = BigEndianUid(t.uid);
    if (!uid) return {{}, "UID"};
    const QString pinText = t.pin.trimmed();
    // A PIN over 16 characters fails before PackedPinBytes sees it.
    const auto pin = pinText.size() <= 16 ? PackedPinBytes(pinText) : std::nullopt;
    if (!pin) return {{}, "PIN"};
    // After the fixed four-byte head come the BT PIN (4 bytes), the UID (8), the packed PIN, the
    // admin byte and a 7-byte clock, which Padded zero-fills or cuts to exactly 7.
    QByteArray b = QByteArray::fromHex("01010100");
    b.append(*btPin);
    b.append(*uid);
    b.append(*pin);
    b.append(char(t.admin ? 1 : 0));
    b.append(Padded(clock7, 7));
    return {b, nullptr};
}

CheckedPayload BuildAutoAddCardPayload(const QString& btPinText) {
    const auto btPin = BtPinBytes(btPinText);
    if (!btPin) return {{}, "BT PIN"};
    // The fixed head and the BT PIN are zero-filled to kBtCardRequestLength.
    return {Padded(QByteArray::fromHex("01310100") + *btPin, kBtCardRequestLength), nullptr};
}

std::optional<BtCardAnswer> DecodeBtCard(const QByteArray& a) {
    if (a.size() != kBtCardAnswerLength) return std::nullopt;
    BtCardAnswer r;
    // The model is the word at byte 6 shown as four upper-case hex digits; the serial is the
    // 32-bit value at byte 8 shown as eight.
    r.model = QStringLiteral("%1").arg(GetU16(a, 6), 4, 16, QLatin1Char('0')).toUpper();
    r.serial = QStringLiteral("%1").arg(GetU32(a, 8), 8, 16, QLatin1Char('0')).toUpper();
    // If DateTimeRecordText cannot read the clock record, the text is empty, but the first seven
    // raw bytes are still kept in clock7, the form that BuildBtCardPayload takes.
    r.clockText = DateTimeRecordText(a.mid(16, 8)).value_or(QString());
    r.clock7 = a.mid(16, 7);
    return r;
}

}  // namespace q2
