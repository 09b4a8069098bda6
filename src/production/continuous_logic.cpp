/*
 * Turns poll answers of the continuous tests into display values and builds their requests.
 * ReadPollRecord splits on the record type. Types below 0x7000 are live key, PIN or card readings.
 * Stored records give a time and, for a stored card, a number. ReadWiegandRecord maps a one-bit
 * channel mask to a panel. AutoDiDoRequest and InputLamps build and decode the DI/DO exchange
 * through shared helpers.
 */
#include "continuous_logic.h"

#include "bytes.h"

namespace q2 {
namespace {

constexpr int kRecordLength = 16;
constexpr int kLongUidLength = 24;
constexpr int kInputByte = 5;
constexpr int kTextAt = 8;
constexpr int kTextMax = 16;
constexpr int kRecordTimeAt = 16;
constexpr int kShortNumberAt = 50;
constexpr int kLongNumberAt = 40;
constexpr int kNumberFormAt = 55;
constexpr int kShortNumberMaxLength = 16;
constexpr int kLongNumberBytes = 8;

}  // namespace

int PassPauseMs(const QString& text) {
    return int(DecimalFieldValue(text, 0x7FFFFFFF).value_or(kDefaultPassPauseMs));
}

std::optional<QString> PollInputText(const QByteArray& poll) {
    if (poll.size() <= kInputByte) return std::nullopt;
    const quint8 inputs = quint8(poll.at(kInputByte));
    QString s;
    // Bit 0 comes first: an input byte of 0x05 gives "1010".
    for (int bit = 0; bit < 4; ++bit) s += QLatin1Char(inputs & (1u << bit) ? '1' : '0');
    return s;
}

QString PollBytesHex(const QByteArray& b, int last, int first) {
    QString s;
    // Walks downward, so the byte at `last` is written first. Bytes {0x0A, 0xB0} with last 1 and
    // first 0 give "B00A".
    for (int i = last; i >= first; --i)
        s += QStringLiteral("%1").arg(quint8(b.at(i)), 2, 16, QLatin1Char('0')).toUpper();
    return s;
}

std::optional<QString> StoredCardNumber(const QByteArray& poll, int longBytes) {
    if (poll.size() <= kNumberFormAt) return std::nullopt;
    // A form byte of 0x10 reads the decimal form; 0x11 reads the hexadecimal one.
    if (quint8(poll.at(kNumberFormAt)) <= kShortNumberMaxLength)
        return QString::number(GetU32(poll, kShortNumberAt));
    return PollBytesHex(poll, kLongNumberAt + longBytes - 1, kLongNumberAt);
}

QString PollText(const QByteArray& poll) {
    const QByteArray field = poll.mid(kTextAt, kTextMax);
    return QString::fromLatin1(field.left(int(qstrnlen(field.constData(), field.size()))));
}

PollReading ReadPollRecord(const QByteArray& poll) {
    PollReading r;
    // An answer shorter than 16 bytes leaves every field empty and both flags false.
    if (poll.size() < kRecordLength) return r;
    const quint16 type = GetU16(poll, 0);
    r.typeText = QStringLiteral("%1").arg(type, 4, 16, QLatin1Char('0')).toUpper();
    // Live records return from this branch without a record time.
    if (type < kPollStoredFirst) {
        r.fresh = true;
        r.live = true;
        if (type == kPollKey)
            r.idText = QStringLiteral("KEY : ") + PollText(poll);
        else if (type == kPollPin)
            r.idText = QStringLiteral("PIN : ") + PollText(poll);
        else if (poll.size() < kLongUidLength)
            r.idText = PollBytesHex(poll, 15, 8);
        else
            r.idText =
                PollBytesHex(poll, 23, 16) + QStringLiteral(" - ") + PollBytesHex(poll, 15, 8);
        return r;
    }
    // Any stored type gets its time when DateTimeAt reads one. Only 0x7001 sets an id, and it is
    // fresh only when the answer reaches byte 55. Other stored types leave idText empty.
    if (const auto time = DateTimeAt(poll, kRecordTimeAt)) r.recordTime = time->text();
    if (type == kPollStoredCard) {
        r.idText = StoredCardNumber(poll, kLongNumberBytes);
        r.fresh = r.idText.has_value();
    }
    return r;
}

QByteArray AutoReadMessagePayload(int messageIndex) {
    constexpr int kMessageOk = 1;
    constexpr int kLastMessage = 6;
    // Indices outside 1..6, such as 0 or 7, send message 1.
    const int m = messageIndex >= 1 && messageIndex <= kLastMessage ? messageIndex : kMessageOk;
    return TestMessagePayload(m);
}

std::optional<WiegandReading> ReadWiegandRecord(const QByteArray& poll) {
    if (poll.size() != kWiegandRecordLength) return std::nullopt;
    WiegandReading r;
    // Only the masks 1, 2, 4 and 8 choose a panel. A mask such as 3 keeps panel -1.
    switch (quint8(poll.at(2))) {
        case 1:
            r.panel = 0;
            break;
        case 2:
            r.panel = 1;
            break;
        case 4:
            r.panel = 2;
            break;
        case 8:
            r.panel = 3;
            break;
        default:
            break;
    }
    // Only the key type shows text. Every other type, PINs included, shows bytes 15..8 in
    // hexadecimal.
    r.text = GetU16(poll, 0) == kPollKey ? QStringLiteral("KEY : ") + PollText(poll)
                                         : PollBytesHex(poll, 15, 8);
    return r;
}

QByteArray AutoDiDoRequest(quint16 outputMask, quint16 lastWritten) {
    return outputMask == lastWritten ? QByteArray() : BuildSetDoPayload(outputMask);
}

std::optional<ChannelBoxes> InputLamps(const QByteArray& answer) {
    const auto state = DecodeDiDoState(answer);
    // An answer DecodeDiDoState refuses gives nullopt.
    if (!state) return std::nullopt;
    return ChannelBoxesOf(state->inputs);
}

}  // namespace q2
