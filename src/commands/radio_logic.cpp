/*
 * Turns control values into the byte payloads of the radio module commands and turns device
 * answers back into control values, without touching any widget. Most one-value settings travel in
 * 8-byte records made by Record, which zero-pads a head. Answers are read through At, which yields
 * 0 past the end, so a short answer never reads out of range. Tag commands join a fixed header to
 * a value placed at a per-parameter block position. Gain levels map to bytes through a 13-entry
 * table that is searched in both directions.
 */
#include "radio_logic.h"

#include "bytes.h"
#include "messages.h"

namespace q2 {
namespace {

constexpr int kRecordLength = 8;

// Appends zeros up to `length`; a head that is already that long or longer comes back unchanged,
// never cut. For example, head 12 34 becomes 12 34 00 00 00 00 00 00.
QByteArray Record(const QByteArray& head, int length = kRecordLength) {
    return head + QByteArray(qMax(0, length - int(head.size())), '\0');
}

// Byte i as unsigned, or 0 when the answer is too short, so the decoders need no size checks of
// their own.
quint8 At(const QByteArray& b, int i) {
    return i < b.size() ? quint8(b.at(i)) : 0;
}

// Gain byte of each level 1-13.
constexpr quint8 kGainBytes[kGainLevelMax] = {0x38, 0x3B, 0x1B, 0x58, 0x1F, 0x7B, 0xBF,
                                              0x5F, 0x47, 0xD8, 0xDF, 0x87, 0xC7};

// The fixed heads of the tag commands and where their value sits in the parameter block.
constexpr int kTagBlockStart = 13;  // in a set request
// Gain has its own fixed 13-byte header, which ends exactly at kTagBlockStart. The other
// parameters use FF FF 01, the parameter's enum value and 01 (5 bytes), so RssiFilter gives FF FF
// 01 11 01.
QByteArray TagHeader(TagParameter p) {
    if (p == TagParameter::Gain)
        return QByteArray::fromHex(
            "FFFD03BB01080886042207"
            "9999");
    QByteArray h = QByteArray::fromHex("FFFF01");
    h.append(char(p));
    h.append(char(0x01));
    return h;
}
// Offset of the parameter's byte inside the block. A set request stores the byte at kTagBlockStart
// plus this offset (SendMode 13, Gain 24); a get answer holds it at the offset itself.
int TagBlockPosition(TagParameter p) {
    switch (p) {
        case TagParameter::SendMode:
            return 0;
        case TagParameter::RssiFilter:
            return 1;
        case TagParameter::VersionFilter:
            return 2;
        case TagParameter::Gain:
            return 11;
    }
    // Reached only for a value outside the four enumerators.
    return 0;
}

}  // namespace

QByteArray RadioByteRecord(quint8 value) {
    return Record(QByteArray(1, char(value)));
}

QByteArray RadioWordRecord(quint16 value) {
    QByteArray b;
    PutU16(b, value);
    return Record(b);
}

quint8 RadioByteOf(const QByteArray& answer) {
    return At(answer, 0);
}

quint16 RadioWordOf(const QByteArray& answer) {
    // Big-endian: bytes 01 2C give 300, and a one-byte answer gives its byte times 256.
    return quint16((At(answer, 0) << 8) | At(answer, 1));
}

std::optional<int> ListIndexOf(quint8 value, int count) {
    // With count 3 only 0-2 pass; 3 or more gives nullopt, so the caller leaves the list as it is.
    if (value >= count) return std::nullopt;
    return int(value);
}

QString Rm410ChannelItemNumber(int index) {
    const int channel = kRadioFirstChannel + index;
    // Channels are 5 MHz apart from 2405: index 0 gives "11- 2405" and index 15 gives "26- 2480".
    return QStringLiteral("%1- %2").arg(channel).arg(2405 + 5 * (channel - kRadioFirstChannel));
}

quint8 Rm410ChannelByte(int index) {
    // The index is clamped first, so no selection (-1) sends channel 11 and nothing above 26 is
    // ever sent.
    return quint8(kRadioFirstChannel + qBound(0, index, kRadioChannelCount - 1));
}

std::optional<int> Rm410ChannelIndex(quint8 channel) {
    // Checked before subtracting so that a channel below 11 cannot wrap to a large byte; 27 and
    // above fail in ListIndexOf.
    if (channel < kRadioFirstChannel) return std::nullopt;
    return ListIndexOf(quint8(channel - kRadioFirstChannel), kRadioChannelCount);
}

quint16 Rm410PanIdFromText(const QString& text) {
    return quint16(HexFieldValue(text, 0xFFFF).value_or(1));
}

QString Rm410PanIdText(quint16 panId) {
    // Four upper-case hex digits, zero-padded: 26 gives "001A".
    return QStringLiteral("%1").arg(panId, 4, 16, QLatin1Char('0')).toUpper();
}

quint16 RmvePanIdFromText(const QString& text) {
    return quint16(DecimalFieldValue(text, 0xFFFF).value_or(1));
}

quint8 RmveChannelFromText(const QString& text) {
    return quint8(DecimalFieldValue(text, 0xFF).value_or(kRadioFirstChannel));
}

quint16 RadioIdleTimeFromText(const QString& text) {
    return quint16(DecimalFieldValue(text, 0xFFFF).value_or(1));
}

std::optional<QByteArray> RadioKeyBytes(const QString& text) {
    const QString t = text.trimmed();
    // The length test on the trimmed text comes first. Every character is then checked, because
    // QByteArray::fromHex skips characters that are not hex digits instead of refusing them.
    if (t.size() != 2 * kRadioKeyLength) return std::nullopt;
    for (QChar c : t)
        if (!IsHexDigit(c)) return std::nullopt;
    return QByteArray::fromHex(t.toLatin1());
}

QString RadioKeyText(const QByteArray& answer) {
    // Only the first 16 bytes are shown; any longer tail is dropped.
    return HexText(answer.left(kRadioKeyLength));
}

QString NotRadioKeyText(const QString& caption) {
    return Msg("%1 must be 32 hexadecimal digits!").arg(caption);
}

quint8 RmveDeviceTypeByte(int index) {
    // Indexes 0, 1 and 2 map to bytes 6, 3 and 5; the clamp makes no selection (-1) send 6.
    constexpr quint8 kTypes[] = {6, 3, 5};
    return kTypes[qBound(0, index, 2)];
}

int RmveDeviceTypeIndex(quint8 value) {
    // Inverse of RmveDeviceTypeByte. Byte 6 and any unknown byte both land on item 0.
    if (value == 3) return 1;
    if (value == 5) return 2;
    return 0;
}

QByteArray BuildIdModePayload(const IdModeRecord& r) {
    // A list with no choice (-1) becomes 0.
    auto index = [](int i) { return char(qMax(0, i)); };
    quint8 flags = 0;
    if (r.rxId) flags |= 0x08;
    if (r.rxSn) flags |= 0x04;
    if (r.rxPin) flags |= 0x02;
    // The encryption index goes in the high nibble and the check method in the low bits. AES-128
    // (2) with CRC gives 0x21, with BCC gives 0x22, and with both ticked still gives 0x22.
    quint8 check = quint8(qMax(0, r.encrypt) * 16);
    if (r.bcc)
        check |= 0x02;
    else if (r.crc)
        check |= 0x01;
    QByteArray b;
    b.append(index(r.idMode));
    b.append(index(r.connectDevice));
    b.append(char(flags));
    b.append(char(check));
    // Four bytes carry data: ID mode, connect device, receive flags (ID 0x08, S/N 0x04, PIN 0x02)
    // and the check byte, padded to 8.
    return Record(b);
}

IdModeRecord DecodeIdModeRecord(const QByteArray& answer) {
    IdModeRecord r;
    r.idMode = ListIndexOf(At(answer, 0), kIdModeItemCount).value_or(-1);
    r.connectDevice = ListIndexOf(At(answer, 1), kConnectDeviceItemCount).value_or(-1);
    const quint8 flags = At(answer, 2);
    r.rxId = flags & 0x08;
    r.rxSn = flags & 0x04;
    r.rxPin = flags & 0x02;
    const quint8 check = At(answer, 3);
    // The high nibble must name an encryption item. The BCC and CRC bits are read independently,
    // so an answer with both bits set ticks both boxes.
    r.encrypt = ListIndexOf(check >> 4, kRxEncryptItemCount).value_or(-1);
    r.bcc = check & 0x02;
    r.crc = check & 0x01;
    return r;
}

QByteArray BuildRadioDoPayload(int channel, bool on) {
    QByteArray b;
    // Channel 2 selects 0x31 and any other channel 0x30, so DO1 switched on gives 30 31 followed
    // by six zeros.
    b.append(char(channel == 2 ? 0x31 : 0x30));
    b.append(on ? '1' : '0');
    return Record(b);
}

RadioDoState DecodeRadioDo(const QByteArray& answer) {
    // A get answer carries DO1 in byte 0 and DO2 in byte 1. Each is ASCII '1' for on; any other
    // byte reads as off.
    return {At(answer, 0) == '1', At(answer, 1) == '1'};
}

std::array<bool, 4> DecodeRadioDi(const QByteArray& answer) {
    std::array<bool, 4> lit{};
    for (int i = 0; i < 4; ++i) lit[i] = At(answer, i) == '1';
    return lit;
}

std::optional<RadioDeviceInfo> DecodeRadioDeviceInfo(const QByteArray& a) {
    // Any other length is refused as a whole. An 8-byte answer leaves the IEEE and RSSI texts
    // empty.
    if (a.size() != kRadioInfoShortLength && a.size() != kRadioInfoLongLength) return std::nullopt;
    RadioDeviceInfo info;
    info.state = At(a, 0);
    info.channel = QString::number(At(a, 1));
    info.panId = QString::number(GetU16(a, 2));
    info.shortAddress = HexText(a.mid(4, 2));
    info.parentShortAddress = HexText(a.mid(6, 2));
    if (a.size() == kRadioInfoLongLength) {
        info.parentIeee = HexText(a.mid(8, 8));
        info.ieee = HexText(a.mid(16, 8));
        // Read as signed: byte C4 shows as -60.
        info.rssi = QString::number(qint8(At(a, 24)));
    }
    return info;
}

QByteArray BuildTagSetPayload(TagParameter p, quint8 value) {
    // The header is padded with zeros to 32 bytes, then the value overwrites its block byte; for
    // example, an RssiFilter value lands at index 14.
    QByteArray b = Record(TagHeader(p), kTagSetLength);
    b[kTagBlockStart + TagBlockPosition(p)] = char(value);
    return b;
}

QByteArray BuildTagGetPayload(TagParameter p) {
    return Record(TagHeader(p), kTagGetLength);
}

std::optional<quint8> TagAnswerByte(const QByteArray& answer, TagParameter p) {
    // A get answer holds the parameter at its block offset directly, with no 13-byte request
    // header in front.
    if (answer.size() < kTagGetLength) return std::nullopt;
    return At(answer, TagBlockPosition(p));
}

quint8 TagSendModeByte(int index) {
    // ASCII '3' for item 1; '4' for any other index, including -1.
    return index == 1 ? '3' : '4';
}

int TagSendModeIndex(quint8 value) {
    return value == '3' ? 1 : 0;
}

quint8 TagVersionBits(const std::array<bool, 3>& versions) {
    // Versions 1 and 3 ticked give 0x05.
    quint8 bits = 0;
    for (int i = 0; i < 3; ++i)
        if (versions[i]) bits |= quint8(1 << i);
    return bits;
}

std::array<bool, 3> TagVersionsOf(quint8 bits) {
    return {bool(bits & 1), bool(bits & 2), bool(bits & 4)};
}

quint8 GainByteOfLevel(int level) {
    // The level is clamped to 1-13 and then shifted to a 0-based index, so level 0 reads as level
    // 1 and level 20 as level 13.
    return kGainBytes[qBound(kGainLevelMin, level, kGainLevelMax) - 1];
}

int GainLevelOfByte(quint8 value) {
    // The first match wins; an unknown byte shows as the top level.
    for (int i = 0; i < kGainLevelMax; ++i)
        if (kGainBytes[i] == value) return i + 1;
    return kGainLevelMax;
}

QByteArray BuildCc2530Payload(const RadioTestMode& m) {
    QByteArray b;
    b.append(char(m.tx ? 1 : 0));
    b.append(char(m.modulation ? 1 : 0));
    b.append(char(m.channel));
    b.append(char(m.power));
    b.append(QByteArray(3, '\0'));
    b.append(char(1));
    return b;
}

QByteArray BuildCc2510Payload(const RadioTestMode& m) {
    QByteArray b;
    b.append(char(m.tx ? 3 : 2));
    b.append(char(m.modulation ? 1 : 2));
    // Only the exact Low, Mid and High positions carry a channel byte; see Cc2510ChannelByte.
    b.append(char(Cc2510ChannelByte(m.channel)));
    b.append(char(m.power));
    b.append(QByteArray(3, '\0'));
    b.append(char(1));
    return b;
}

// Scroll positions 62, 220 and 377 give 0x10, 0x20 and 0x30; every position between them gives
// 0x00.
quint8 Cc2510ChannelByte(int position) {
    switch (position) {
        case kCc2510ChannelLow:
            return 0x10;
        case kCc2510ChannelMid:
            return 0x20;
        case kCc2510ChannelHigh:
            return 0x30;
        default:
            return 0x00;
    }
}

}  // namespace q2
