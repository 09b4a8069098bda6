/*
 * Builds and decodes the byte payloads for terminal display settings, text slots, action display
 * records, master PIN and card entries, and PIN-error limits. Most requests start with an 8-byte
 * header: byte 1 picks the slot or entry, byte 3 carries flags or a kind, and the encoded body
 * follows. Each decoder first checks the answer's length and returns nullopt when it does not fit.
 * The text, UID, PIN and number encodings come from the helpers in bytes.h.
 */
#include "terminal_logic.h"

#include <iterator>

#include "bytes.h"

namespace q2 {
namespace {

constexpr int kHeaderBytes = 8;
constexpr int kNameFieldBytes = 64;
constexpr quint16 kShownMessageMark = 0x012C;
constexpr quint8 kActionRecordMark = 0x05;

constexpr quint8 kActionCodes[] = {0x01, 0x02, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};

// Byte 0 is 1 for set and 0 for get, byte 1 names the setting, and byte 3 holds the value. The
// other bytes stay zero; DecodeSettingValue reads the value back from byte 3.
QByteArray SettingRecord(bool set, DisplaySetting setting, quint8 value) {
    QByteArray b(kTerminalRecordLength, '\0');
    b[0] = char(set ? 1 : 0);
    b[1] = char(setting);
    b[3] = char(value);
    return b;
}

}  // namespace

QString PcClockText(const QDateTime& local) {
    return DateTimeAt(DateTimeRecord(local), 0)->text();
}

QByteArray BuildSetSettingPayload(DisplaySetting setting, int itemIndex) {
    // qBound keeps the index within one byte, so -1 (no selection) becomes 0 and 300 becomes 255.
    return SettingRecord(true, setting, quint8(qBound(0, itemIndex, 0xFF)));
}

QByteArray BuildGetSettingPayload(DisplaySetting setting) {
    return SettingRecord(false, setting, 0);
}

std::optional<int> DecodeSettingValue(const QByteArray& answer) {
    if (answer.size() != kTerminalRecordLength) return std::nullopt;
    return int(quint8(answer[3]));
}

int TextFieldBytes(TextSlot slot) {
    // Title slots hold 32 text bytes and every other slot holds 128. The same width is used both
    // to encode the text and to cut it out of an answer.
    return slot == TextSlot::Title1 || slot == TextSlot::Title2 ? 32 : 128;
}

quint8 IndicatorFlags(bool beeper, bool green, bool red) {
    // For example, beeper plus red gives 0x01 | 0x04 = 0x05.
    return quint8((beeper ? 0x01 : 0) | (green ? 0x02 : 0) | (red ? 0x04 : 0));
}

QByteArray TextHeader(TextSlot slot, quint8 flags) {
    QByteArray b(kHeaderBytes, '\0');
    b[1] = char(slot);
    b[3] = char(flags);
    // Only the shown-message slot carries this mark, stored high byte first in bytes 4 and 5.
    if (slot == TextSlot::ShownMessage) {
        b[4] = char(kShownMessageMark >> 8);
        b[5] = char(kShownMessageMark & 0xFF);
    }
    return b;
}

QByteArray BuildSetTextPayload(TextSlot slot, const QString& text, quint8 flags) {
    return TextHeader(slot, flags) + TerminalTextBytes(text, TextFieldBytes(slot));
}

QByteArray BuildGetTextPayload(TextSlot slot) {
    // A get request is the bare header, with the flags left at zero.
    return TextHeader(slot);
}

QByteArray BuildClearTitleMessagePayload() {
    return BuildSetTextPayload(TextSlot::TitleMessage, QString());
}

// This header deliberately skips TextHeader, so bytes 4 and 5 stay zero and the shown-message mark
// is absent.
QByteArray BuildOffMessagePayload() {
    QByteArray b(kHeaderBytes, '\0');
    b[1] = char(TextSlot::ShownMessage);
    return b;
}

// The led argument lands on the green bit (0x02).
QByteArray BuildRealTitlePayload(const QString& text, bool beep, bool led) {
    // The real-time title goes to slot 1 and carries only beeper and LED.
    return TextHeader(TextSlot::Title2, IndicatorFlags(beep, led)) +
           TerminalTextBytes(text, TextFieldBytes(TextSlot::Title2));
}

std::optional<QString> DecodeTextAnswer(const QByteArray& answer, TextSlot slot) {
    // An answer no longer than the header has no text. A longer one is cut to the slot width, so a
    // 20-byte answer for a title yields its 12 text bytes.
    if (answer.size() <= kHeaderBytes) return std::nullopt;
    return TerminalTextFrom(answer.mid(kHeaderBytes, TextFieldBytes(slot)));
}

std::optional<int> TitleModeBeforeTitle(int titleModeIndex, TextSlot slot) {
    // Only the Auto title mode needs a mode switch before a title is written: Title1 maps to mode
    // 1 and Title2 to mode 2.
    if (titleModeIndex != kTitleModeAuto) return std::nullopt;
    if (slot == TextSlot::Title1) return kTitleModeMode1;
    if (slot == TextSlot::Title2) return kTitleModeMode2;
    return std::nullopt;
}

quint8 ActionCode(int itemIndex) {
    // An out-of-range index falls back to the first code, 0x01. Index 2, for example, gives 0x11.
    if (itemIndex < 0 || itemIndex >= int(std::size(kActionCodes))) return kActionCodes[0];
    return kActionCodes[itemIndex];
}

quint32 HolderNumber(const QString& text) {
    // An empty or unparsable holder field falls back to holder 1.
    return HexFieldValue(text).value_or(1);
}

QByteArray LeftAlignedUidBytes(const QString& text) {
    // Zeros pad the text on the right to 16 hex digits, so "12AB" yields bytes 12 AB 00 00 00 00
    // 00 00. Parsing stops at the first pair that holds a non-hex digit, and the remaining bytes
    // stay zero.
    const QString digits = (text.trimmed() + QString(16, QLatin1Char('0'))).left(16);
    QByteArray b(8, '\0');
    for (int i = 0; i < 8; ++i) {
        const QChar hi = digits.at(2 * i), lo = digits.at(2 * i + 1);
        if (!IsHexDigit(hi) || !IsHexDigit(lo)) break;
        b[i] = char(digits.mid(2 * i, 2).toUInt(nullptr, 16));
    }
    return b;
}

QByteArray BuildActionDisplayPayload(ActionDisplayKind kind, int actionIndex,
                                     const QString& holderText, const QString& uidText,
                                     const QString& nameText) {
    QByteArray b(4, '\0');
    b[1] = char(ActionCode(actionIndex));
    b[3] = char(kActionRecordMark);
    // The holder number follows the 4-byte head. Then come 8 bytes: zeros for the Holder kind, the
    // UID otherwise. The Name kind also appends a 64-byte name field.
    PutU32(b, HolderNumber(holderText));
    b += kind == ActionDisplayKind::Holder ? QByteArray(8, '\0') : LeftAlignedUidBytes(uidText);
    if (kind == ActionDisplayKind::Name) b += TerminalTextBytes(nameText, kNameFieldBytes);
    return b;
}

MasterNumber MasterNumberFromText(const QString& text) {
    const auto n = DecimalFieldValue(text);
    // Only 1 to 3 are accepted. Any other input gives entry 1 with the second member set to true.
    if (n && *n >= 1 && *n <= 3) return {int(*n), false};
    return {1, true};
}

QByteArray MasterHeader(int number, MasterKind kind) {
    QByteArray b(kHeaderBytes, '\0');
    // The entry number is clamped to 1..3 and stored zero-based, so 5 becomes 2.
    b[1] = char(qBound(1, number, 3) - 1);
    b[3] = char(kind);
    return b;
}

std::optional<QByteArray> BuildSetMasterPinPayload(int number, const QString& pinText) {
    const auto pin = PackedPinBytes(pinText);
    if (!pin) return std::nullopt;
    return MasterHeader(number, MasterKind::Pin) + *pin;
}

std::optional<QByteArray> BuildSetMasterCardPayload(int number, const QString& uidText) {
    const auto uid = CardUidBytes(uidText);
    if (!uid) return std::nullopt;
    return MasterHeader(number, MasterKind::Card) + *uid;
}

std::optional<QString> DecodeMasterPin(const QByteArray& answer) {
    if (answer.size() != kMasterAnswerLength) return std::nullopt;
    return PackedPinText(answer.mid(kHeaderBytes));
}

std::optional<QString> DecodeMasterCard(const QByteArray& answer) {
    if (answer.size() != kMasterAnswerLength) return std::nullopt;
    return CardUidText(answer.mid(kHeaderBytes));
}

PinErrorSettings PinErrorFromFields(const QString& countText, const QString& delayText,
                                    bool alarm) {
    const auto count = DecimalFieldValue(countText, 0xFFFF);
    const auto delay = DecimalFieldValue(delayText, 0xFFFF);
    PinErrorSettings s;
    // If either field fails to parse, both count and delay keep their PinErrorSettings defaults.
    // The alarm flag is taken in every case.
    if (count && delay) {
        s.count = quint16(*count);
        s.delay = quint16(*delay);
    }
    s.alarm = alarm;
    return s;
}

QByteArray BuildPinErrorPayload(const PinErrorSettings& s) {
    // Layout: count, then delay, a zero byte, the alarm byte at offset 5, and two zero bytes.
    // DecodePinError reads back from these same offsets.
    QByteArray b;
    PutU16(b, s.count);
    PutU16(b, s.delay);
    b.append(char(0));
    b.append(char(s.alarm ? 1 : 0));
    b.append(QByteArray(2, '\0'));
    return b;
}

std::optional<PinErrorSettings> DecodePinError(const QByteArray& answer) {
    if (answer.size() != kTerminalRecordLength) return std::nullopt;
    return PinErrorSettings{GetU16(answer, 0), GetU16(answer, 2), answer[5] != 0};
}

}  // namespace q2
