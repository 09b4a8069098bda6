/*
 * Builds fixed-layout request payloads for controller commands from the text of UI fields, and
 * decodes the controller's answers back into display strings and field structures. Builders parse
 * their fields with DecimalFieldValue and the other field helpers. When a field does not convert,
 * several builders quietly send fixed default bytes, while the card builders report the first bad
 * field through CardRequest.bad and BuildDoorDataPayload returns nullopt for a bad PIN. Decoders
 * first compare the answer's length with a constant and give nullopt or a not-ok result on a
 * mismatch. Multi-byte values go through PutU16/PutU32 and GetU16/GetU32, and Padded zero-fills
 * requests to the command's length.
 */
#include "controller_logic.h"

#include "bytes.h"
#include "fields_logic.h"
#include "messages.h"

namespace q2 {
namespace {

// Adds zero bytes up to size, so 2 bytes padded to 8 gain 6 zeros. A longer array comes back
// unchanged rather than truncated, because qMax clamps the fill count at 0.
QByteArray Padded(QByteArray b, int size) {
    b.append(QByteArray(qMax(0, size - int(b.size())), '\0'));
    return b;
}

// Reads the byte as unsigned so that 0x80-0xFF stay positive when widened for Decimal. The caller
// must keep at in range.
quint8 Byte(const QByteArray& b, int at) {
    return quint8(b.at(at));
}

// Item index of a list box as one byte; no item counts as the first.
char ItemByte(int index) {
    // qBound also caps large indexes: 300 becomes 0xFF.
    return char(qBound(0, index, 0xFF));
}

QString Decimal(quint32 v) {
    return QString::number(v);
}

// Card number: 1 to 4 bytes' worth of decimal digits.
std::optional<quint32> CardNumber(const QString& text) {
    // No maximum is passed here, unlike the one-byte and two-byte fields.
    return DecimalFieldValue(text);
}

// Hour in characters 1-2, minute in characters 4-5.
std::optional<std::pair<quint8, quint8>> HourMinute(const QString& text) {
    // The character at index 2 is skipped and never checked. An hour over 23 or a minute over 59
    // makes the whole result nullopt.
    const auto h = DecimalFieldValue(text.mid(0, 2), 23);
    const auto m = DecimalFieldValue(text.mid(3, 2), 59);
    if (!h || !m) return std::nullopt;
    return std::make_pair(quint8(*h), quint8(*m));
}

QString HourMinuteText(quint8 h, quint8 m) {
    // Both values are zero-padded to two digits, the layout HourMinute reads back. For example,
    // (8, 5) gives "08:05".
    return QString::asprintf("%02d:%02d", h, m);
}

// The whole day three times: 00:00-23:59.
QByteArray WholeDayWindows() {
    return QByteArray::fromHex("0000173B0000173B0000173B");
}

}  // namespace

// ---- Event log ------------------------------------------------------------------------------

QByteArray BuildLogNextPayload(const QString& countText) {
    // Layout is 0x01 and then the record count. A count that does not convert or does not fit
    // 0-255 becomes 1. The result is padded to 8 bytes.
    QByteArray b;
    b.append(char(0x01));
    b.append(char(DecimalFieldValue(countText, 0xFF).value_or(1)));
    return Padded(b, 8);
}

QByteArray BuildLogByIndexPayload(const QString& countText, const QString& indexText) {
    // Both fields must convert before either is used. If one fails, the request asks for 1 record
    // at index 0. Layout is 0x03, the count, the 4-byte index, then zeros up to 8.
    const auto n = DecimalFieldValue(countText, 0xFF);
    const auto index = DecimalFieldValue(indexText);
    QByteArray b;
    b.append(char(0x03));
    b.append(char(n && index ? *n : 1));
    PutU32(b, n && index ? *index : 0);
    return Padded(b, 8);
}

QByteArray DeleteAllLogPayload() {
    return QByteArray::fromHex("050155AA33990000");
}

LogAnswer DecodeLogAnswer(const QByteArray& p) {
    LogAnswer a;
    const int n = int(p.size());
    // Two lengths are accepted. Exactly kControllerAnswerLength is a header with no record; at
    // least kLogRecordLength carries a record. Any other length leaves ok false and every panel
    // empty.
    a.ok = n == kControllerAnswerLength || n >= kLogRecordLength;
    if (!a.ok) return a;
    LogPanels& s = a.panels;
    s.type = Decimal(Byte(p, 0));
    s.ret = Decimal(Byte(p, 1));
    s.index = Decimal(GetU32(p, 2));
    s.total = Decimal(GetU16(p, 6));
    // A header-only answer puts the "No LOG!" message in the date-time panel and leaves the record
    // panels empty.
    if (n == kControllerAnswerLength) {
        s.dateTime = Msg("No LOG!");
        return a;
    }
    // Record fields follow the 8-byte header: format at 8, date-time from 9, an 8-byte UID at 16,
    // id, channel, a 4-byte number at 26, and a 16-bit status shown as four hex digits.
    s.format = Decimal(Byte(p, 8));
    s.dateTime = DateTimeAt(p, 9)->text();
    s.uid = CardUidText(p.mid(16, 8));
    s.id = Decimal(Byte(p, 24));
    s.channel = Decimal(Byte(p, 25));
    s.number = Decimal(GetU32(p, 26));
    s.status = QString::asprintf("%04X", GetU16(p, 30));
    return a;
}

// ---- Remote door and outputs ----------------------------------------------------------------

QByteArray BuildRemoteDoorPayload(int modeIndex, const QString& doorText, const QString& timeText) {
    const auto door = DecimalFieldValue(doorText, 0xFF);
    const auto time = DecimalFieldValue(timeText, 0xFFFF);
    // The fields are used only if both numbers convert. Otherwise the request falls back to mode
    // 1, door 0 and time 10. Layout is mode, door, 16-bit time, padded to 8.
    const bool read = door && time;
    QByteArray b;
    b.append(read ? ItemByte(modeIndex) : char(1));
    b.append(char(read ? *door : 0));
    PutU16(b, quint16(read ? *time : 10));
    return Padded(b, 8);
}

QByteArray BuildRemoteDoPayload(int modeIndex, const QString& idText, const QString& channelText,
                                const QString& timeText) {
    const auto id = DecimalFieldValue(idText, 0xFF);
    const auto channel = DecimalFieldValue(channelText, 0xFF);
    const auto time = DecimalFieldValue(timeText, 0xFFFF);
    // All three numbers must convert. Otherwise the request falls back to mode 1, id 0, channel 0
    // and time 10.
    const bool read = id && channel && time;
    QByteArray b;
    b.append(read ? ItemByte(modeIndex) : char(1));
    b.append(char(read ? *id : 0));
    b.append(char(read ? *channel : 0));
    PutU16(b, quint16(read ? *time : 10));
    return Padded(b, 8);
}

// ---- Fixed commands -------------------------------------------------------------------------

QByteArray ControllerModePayload(ControllerMode mode) {
    // StopEngineer breaks out to the payload after the switch, and that payload also serves any
    // value outside the listed enumerators.
    switch (mode) {
        case ControllerMode::ModulePlugPlay:
            return QByteArray::fromHex("0101000000000000");
        case ControllerMode::AddCard:
            return QByteArray::fromHex("0201000000010000");
        case ControllerMode::StopAddCard:
            return QByteArray::fromHex("0201000000000000");
        case ControllerMode::Engineer:
            return QByteArray::fromHex("0102000000010000");
        case ControllerMode::StopEngineer:
            break;
    }
    return QByteArray::fromHex("0102000000000000");
}

QByteArray ModuleLinePayload(bool fast) {
    // The 115200 preset carries parity code 0: the module expects it so.
    return QByteArray::fromHex(fast ? "020E000801000A0014000A0000000000"
                                    : "020A020801000A0014000A0000000000");
}

QByteArray ClearPayload() {
    return QByteArray::fromHex("00000000AA550000");
}

// ---- Wiegand channel IDs --------------------------------------------------------------------

QByteArray GetWiegandChannelsPayload() {
    return QByteArray::fromHex("0060000400000000");
}

QByteArray BuildSetWiegandChannelsPayload(const QStringList& idTexts) {
    QByteArray ids;
    // Missing list entries read as empty strings through value(i). The first ID that fails throws
    // away those already read and puts the fixed four bytes in their place.
    for (int i = 0; i < 4; ++i) {
        const auto v = DecimalFieldValue(idTexts.value(i), 0xFF);
        if (!v) {
            ids = QByteArray::fromHex("01020000");
            break;
        }
        ids.append(char(*v));
    }
    // The result is 16 bytes: the 8-byte get payload, four ID bytes, and four zeros.
    return GetWiegandChannelsPayload() + ids + QByteArray(4, '\0');
}

std::optional<QStringList> DecodeWiegandChannels(const QByteArray& answer) {
    // The IDs sit at bytes 8-11, the same offsets at which the set payload places them.
    if (answer.size() != kWiegandChannelsAnswerLength) return std::nullopt;
    QStringList ids;
    for (int i = 8; i < 12; ++i) ids << Decimal(Byte(answer, i));
    return ids;
}

// ---- Door data ------------------------------------------------------------------------------

std::optional<QByteArray> BuildDoorDataPayload(const DoorData& d) {
    // An unparsable duress PIN refuses the whole request. A bad timeout does not.
    const auto pin = PackedPinBytes(d.duressPin);
    if (!pin) return std::nullopt;
    QByteArray b(kDoorDataLength, '\0');
    // Bytes 8-15 and 40-47 start as 0xFF. The PIN later overwrites 8-15, but 40-47 keep 0xFF on
    // every path.
    b.replace(8, 8, QByteArray(8, char(0xFF)));
    b.replace(40, 8, QByteArray(8, char(0xFF)));
    const auto timeout = DecimalFieldValue(d.timeoutTime, 0xFFFF);
    // A bad timeout sends this default buffer with only bytes 0 and 2 set to 1, and every other
    // field is ignored.
    if (!timeout) {
        b[0] = 1;
        b[2] = 1;
        return b;
    }
    b[0] = ItemByte(d.lockDo);
    b[1] = char(d.buttonTimezone);
    b[2] = ItemByte(d.buttonDi);
    b[3] = char(d.buttonLog);
    b[4] = ItemByte(d.blackDo);
    b[5] = ItemByte(d.blackMsg);
    b[7] = ItemByte(d.duressDo);
    b.replace(8, 8, *pin);
    b[16] = ItemByte(d.sensorDi);
    b[17] = char(d.sensorLog);
    b[18] = char(d.forceEnable);
    b[19] = ItemByte(d.forceDo);
    b[20] = ItemByte(d.forceMsg);
    // The timeout is written high byte first at 24-25. Bytes 6 and 21-23 stay zero.
    b[24] = char(*timeout >> 8);
    b[25] = char(*timeout & 0xFF);
    b[26] = ItemByte(d.timeoutDo);
    b[27] = ItemByte(d.timeoutMsg);
    return b;
}

std::optional<DoorData> DecodeDoorData(const QByteArray& a) {
    if (a.size() != kDoorDataLength) return std::nullopt;
    // A flag byte counts as on only when it is exactly 1; any other value reads as off.
    auto on = [&](int at) { return Byte(a, at) == 1; };
    DoorData d;
    d.lockDo = Byte(a, 0);
    d.buttonTimezone = on(1);
    d.buttonDi = Byte(a, 2);
    d.buttonLog = on(3);
    d.blackDo = Byte(a, 4);
    d.blackMsg = Byte(a, 5);
    d.duressDo = Byte(a, 7);
    d.duressPin = PackedPinText(a.mid(8, 8));
    d.sensorDi = Byte(a, 16);
    d.sensorLog = on(17);
    d.forceEnable = on(18);
    d.forceDo = Byte(a, 19);
    d.forceMsg = Byte(a, 20);
    d.timeoutTime = Decimal(GetU16(a, 24));
    d.timeoutDo = Byte(a, 26);
    d.timeoutMsg = Byte(a, 27);
    return d;
}

// ---- Time zone ------------------------------------------------------------------------------

QByteArray BuildTimezonePayload(const Timezone& t) {
    QByteArray windows;
    // Each time becomes an hour byte and a minute byte. A single unparsable time empties the
    // windows built so far and stops the loop.
    for (const QString& time : t.times) {
        const auto hm = HourMinute(time);
        if (!hm) {
            windows.clear();
            break;
        }
        windows.append(char(hm->first));
        windows.append(char(hm->second));
    }
    quint8 mask = 0;
    // Day i sets bit i, so all eight days give a mask of 0xFF.
    for (int i = 0; i < 8; ++i)
        if (t.days[i]) mask |= quint8(1u << i);
    // Once the windows are empty, the chosen days are discarded as well: the mask becomes 0xFF and
    // the whole-day windows are sent.
    if (windows.isEmpty()) {
        mask = 0xFF;
        windows = WholeDayWindows();
    }
    return Padded(char(mask) + windows, kTimezoneLength);
}

std::optional<Timezone> DecodeTimezone(const QByteArray& a) {
    if (a.size() != kTimezoneLength) return std::nullopt;
    Timezone t;
    // Bit i of byte 0 gives day i. The six time pairs are read from bytes 1-12.
    for (int i = 0; i < 8; ++i) t.days[i] = Byte(a, 0) & (1u << i);
    for (int i = 0; i < 6; ++i) t.times[i] = HourMinuteText(Byte(a, 1 + 2 * i), Byte(a, 2 + 2 * i));
    return t;
}

// ---- Cards ----------------------------------------------------------------------------------

CardRequest BuildCardAddPayload(const CardFields& c, bool byNumber) {
    CardRequest r;
    // When the card is not added by number, the number is 0 and cannot fail.
    const auto number = byNumber ? CardNumber(c.number) : std::optional<quint32>(0);
    const auto uid = CardUidBytes(c.uid);
    const auto pin = PackedPinBytes(c.pin);
    const auto start = ParseLocalDateTime(c.start);
    const auto end = ParseLocalDateTime(c.end);
    // Only the first failing field is reported, checked in the order number, UID, PIN, start, end,
    // and then nothing is built.
    r.bad = !number  ? CardField::Number
            : !uid   ? CardField::Uid
            : !pin   ? CardField::Pin
            : !start ? CardField::Start
            : !end   ? CardField::End
                     : CardField::None;
    if (r.bad != CardField::None) return r;
    quint8 flags = 0;
    if (c.user) flags |= 0x01;
    if (c.admin) flags |= 0x02;
    if (c.black) flags |= 0x04;
    if (c.disabled) flags |= 0x80;
    QByteArray& b = r.payload;
    // Layout is an 8-byte header, a 4-byte number, the UID and PIN bytes, flags, 0xFF, two zeros,
    // the start and end records, the whole-day windows, and 16 bytes of text.
    b = QByteArray::fromHex("0101000000000000");
    PutU32(b, *number);
    b += *uid + *pin;
    b.append(char(flags));
    b.append(char(0xFF));
    b.append(QByteArray(2, '\0'));
    b += DateMinuteRecord(*start) + DateMinuteRecord(*end);
    b += WholeDayWindows();
    b += TerminalTextBytes(c.text, 16);
    return r;
}

QByteArray BuildCardGetPayload(const QString& numberText) {
    QByteArray b = QByteArray::fromHex("0201");
    // A number that does not convert asks for card 1 instead of refusing.
    PutU32(b, CardNumber(numberText).value_or(1));
    return Padded(b, 8);
}

CardRequest BuildCardDeleteByNumberPayload(const QString& numberText) {
    CardRequest r;
    const auto number = CardNumber(numberText);
    if (!number) {
        r.bad = CardField::Number;
        return r;
    }
    r.payload = QByteArray::fromHex("0401");
    PutU32(r.payload, *number);
    r.payload = Padded(r.payload, 8);
    return r;
}

CardRequest BuildCardDeleteByUidPayload(const QString& uidText) {
    CardRequest r;
    const auto uid = CardUidBytes(uidText);
    if (!uid) {
        r.bad = CardField::Uid;
        return r;
    }
    // The UID follows an 8-byte header, and no padding is added.
    r.payload = QByteArray::fromHex("0401000000000000") + *uid;
    return r;
}

QByteArray ClearAllCardPayload() {
    return QByteArray::fromHex("04000000000055AA");
}

QByteArray AutoAddCardPayload() {
    return QByteArray::fromHex("0900000000000031");
}

std::optional<CardFields> DecodeCard(const QByteArray& a) {
    // The offsets match BuildCardAddPayload: number at 8, UID at 12, PIN at 20, flags at 28 using
    // the same bits, start at 32, end at 38, and text at 56.
    if (a.size() != kCardPayloadLength) return std::nullopt;
    CardFields c;
    c.number = Decimal(GetU32(a, 8));
    c.uid = CardUidText(a.mid(12, 8));
    c.pin = PackedPinText(a.mid(20, 8));
    const quint8 flags = Byte(a, 28);
    c.user = flags & 0x01;
    c.admin = flags & 0x02;
    c.black = flags & 0x04;
    c.disabled = flags & 0x80;
    c.start = DateMinuteAt(a, 32)->minuteText();
    c.end = DateMinuteAt(a, 38)->minuteText();
    c.text = TerminalTextFrom(a.mid(56, 16));
    return c;
}

QString CardVerdictText(const QByteArray& answer) {
    // The answer reads OK only when it has at least two bytes and byte 1 is nonzero. Empty or
    // one-byte answers read ERROR.
    return answer.size() >= 2 && answer.at(1) != 0 ? QStringLiteral("OK") : QStringLiteral("ERROR");
}

QString CardDayText(const QDateTime& local) {
    // Passes the time through a date-minute record so the text comes out in the same minute form
    // that DecodeCard gives start and end.
    return DateMinuteAt(DateMinuteRecord(local), 0)->minuteText();
}

QString NotCardNumberText(const QString& caption) {
    // The field's caption is substituted into the translated message.
    return Msg("Not a card number: %1").arg(caption);
}

}  // namespace q2
