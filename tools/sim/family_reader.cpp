#include "family_reader.h"

#include <algorithm>

#include "argtext.h"
#include "bytes.h"

namespace q2sim {
namespace {

constexpr quint16 kPoll = 0x0101;
constexpr quint16 kBtCard = 0x0105;
constexpr quint16 kMessage = 0x0201;
constexpr quint16 kDiDo = 0x1001;
constexpr quint16 kM8Channels = 0x0294;
constexpr int kKeptPayloads = 64;

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// The settings a reader leaves the factory with, one record per configuration code, in the
// layout of its Set request and answer.
QHash<quint16, QByteArray> FactorySettings() {
    QHash<quint16, QByteArray> s;
    s.insert(0x0110, Hex("0000000A00000000"));  // auto mode off, delay 10, no heartbeat
    s.insert(0x0202, Hex("0200030000000000"));  // Wiegand & RS485, 26 bits, 64 bits
    s.insert(0x0203, Hex("0001000A00030000"));  // EM, same card 10, green and reset
    s.insert(0x0204, Hex("0083001E001E0000"));  // blue LED, active, 30, 30
    s.insert(0x0205, Hex("00000000000000000100000000000000"));
    QByteArray btPlevo = Hex("007800320D00000000000032020000003132333400000000");
    btPlevo.append(QByteArray("VKBT_99999999").leftJustified(16, '\0'));
    s.insert(0x0206, btPlevo);
    QByteArray diDo = Hex("0000000000000000030100000000000000020000000000");
    diDo.append(QByteArray(1, '\0'));
    for (int i = 0; i < 6; ++i) q2::PutU16(diDo, 50);
    diDo.append(Zeros(4));
    s.insert(0x0207, diDo);
    s.insert(0x0210, Hex("0001010000000000"));
    s.insert(0x0211, Hex("0001000200030004"));
    s.insert(0x0291, Hex("0000000000001E02"));
    s.insert(0x0293, Hex("0001000000000000"));
    QByteArray channels = Hex("0008000000000000");
    for (quint16 n = 1; n <= 8; ++n) {
        channels.append(char(1));
        q2::PutU16(channels, n);
        channels.append(char(5));
        q2::PutU16(channels, 15);
        channels.append(Zeros(2));
    }
    s.insert(kM8Channels, channels);
    s.insert(0x0295, Zeros(8));
    s.insert(0x0301, Hex("04000005021E0000"));
    s.insert(0x1002, Hex("0100000000000000"));
    return s;
}

}  // namespace

ReaderFamily::ReaderFamily() {
    ResetSettings();
}

QList<quint16> ReaderFamily::codes() const {
    QList<quint16> c = {kPoll, kBtCard, kMessage, kDiDo};
    c.append(FactorySettings().keys());
    std::sort(c.begin(), c.end());
    return c;
}

void ReaderFamily::ResetSettings() {
    settings_ = FactorySettings();
    btCard_.clear();
}

void ReaderFamily::Restarted(quint8 /*mode*/) {
    events_.clear();
}

void ReaderFamily::Reset() {
    ResetSettings();
    events_.clear();
    received_.clear();
}

QByteArray ReaderFamily::PollRecord(quint16 inputs) {
    if (events_.empty()) {
        // No reading pending: a short record that carries only the inputs.
        QByteArray r = Zeros(8);
        r[5] = char(inputs & 0xFF);
        return r;
    }
    const PollEvent e = events_.front();
    events_.pop_front();
    if (!e.raw.isEmpty()) return e.raw;
    const int size = e.data.size() > 8 ? 24 : 16;
    QByteArray r = Zeros(size);
    r[0] = char(e.type >> 8);
    r[1] = char(e.type & 0xFF);
    r[2] = char(e.channelMask);
    r[5] = char(inputs & 0xFF);
    r.replace(8, qMin<int>(int(e.data.size()), size - 8), e.data.left(size - 8));
    return r;
}

SimOutcome ReaderFamily::BtCard(const QByteArray& p, SimContext& context) {
    SimOutcome o;
    constexpr int kRequest = 32;
    const QByteArray head = p.left(4);
    if (!p.isEmpty() &&
        (p.size() != kRequest || (head != Hex("01010100") && head != Hex("01310100")))) {
        o.errorClass = kErrData;
        return o;
    }
    if (head == Hex("01010100")) btCard_ = p;
    const DeviceState& s = context.state();
    const QDateTime now = context.now();
    QByteArray r = Zeros(6);
    q2::PutU16(r, s.model);
    q2::PutU32(r, s.sn);
    r.append(Zeros(4));
    q2::PutU16(r, quint16(now.date().year()));
    for (int v : {now.date().month(), now.date().day(), now.time().hour(), now.time().minute(),
                  now.time().second(), now.date().dayOfWeek() % 7})
        r.append(char(v));
    o.payload = r;
    return o;
}

SimOutcome ReaderFamily::Execute(quint16 code, const QByteArray& p, SimContext& context) {
    QList<QByteArray>& kept = received_[code];
    kept.append(p);
    if (kept.size() > kKeptPayloads) kept.removeFirst();

    SimOutcome o;
    DeviceState& s = context.state();
    switch (code) {
        case kPoll:
            o.payload = PollRecord(s.inputs);
            return o;
        case kDiDo:  // an empty request reads, a payload sets the outputs
            if (p.size() >= 4) s.outputs = q2::GetU16(p, 2);
            q2::PutU16(o.payload, s.inputs);
            q2::PutU16(o.payload, s.outputs);
            o.payload.append(Zeros(4));
            return o;
        case kMessage:
            o.payload = Zeros(8);
            return o;
        case kBtCard:
            return BtCard(p, context);
        default:
            break;
    }
    QByteArray& held = settings_[code];
    // The channel record is asked for with its 8-byte header and set with the whole record.
    // A Set is kept as sent: the tool checks the length of what comes back.
    const bool get = code == kM8Channels ? p.size() <= 8 : p.isEmpty();
    if (!get) held = p;
    o.payload = held;
    return o;
}

std::optional<QString> ReaderFamily::StoredRecord(const QStringList& w, SimContext& context) {
    // stored NUMBER | stored HEX16: a stored card record (0x7001) with the card number in its
    // short form (decimal, at most 32 bits) or its long form (8 bytes), logged now.
    const QString number = w.value(1);
    QByteArray r = Zeros(56);
    r[0] = char(0x70);
    r[1] = char(0x01);
    const QDateTime now = context.now();
    QByteArray time;
    q2::PutU16(time, quint16(now.date().year()));
    for (int v : {now.date().month(), now.date().day(), now.time().hour(), now.time().minute(),
                  now.time().second()})
        time.append(char(v));
    r.replace(16, time.size(), time);
    bool decimal = false;
    const qulonglong value = number.toULongLong(&decimal, 10);
    if (decimal && number.size() <= 10 && value <= 0xFFFFFFFFull) {
        QByteArray b;
        q2::PutU32(b, quint32(value));
        r.replace(50, 4, b);
        r[55] = char(4);
    } else if (const auto bytes = BytesFromHex(number); bytes && bytes->size() == 8) {
        // Shown last byte first, so the text goes in from byte 47 down.
        QByteArray reversed = *bytes;
        std::reverse(reversed.begin(), reversed.end());
        r.replace(40, 8, reversed);
        r[55] = char(17);
    } else {
        return ControlError(QStringLiteral("stored NUMBER|HEX16"));
    }
    PollEvent e;
    e.type = 0x7001;
    e.raw = r;
    PushEvent(e);
    return ControlOk();
}

std::optional<QString> ReaderFamily::Control(const QStringList& w, const QString& line,
                                             SimContext& context) {
    const QString cmd = w.value(0);
    const QString arg = w.value(1).toLower();
    DeviceState& s = context.state();
    if (cmd == QLatin1String("card")) {
        // card UIDHEX [TYPE [CHANNEL]]: the UID as the tool shows it, last pair in byte 8.
        QString uid = w.value(1);
        if (uid.size() > 32 || !BytesFromHex(uid.size() % 2 ? QLatin1Char('0') + uid : uid))
            return ControlError(QStringLiteral("card UIDHEX [TYPE [CHANNEL]]"));
        uid = uid.rightJustified(uid.size() > 16 ? 32 : 16, QLatin1Char('0'));
        // Padding splits a "0x" prefix or a separator off its digits: such a text is no UID.
        const std::optional<QByteArray> parsed = BytesFromHex(uid);
        if (!parsed) return ControlError(QStringLiteral("card UIDHEX [TYPE [CHANNEL]]"));
        QByteArray bytes = *parsed;
        std::reverse(bytes.begin(), bytes.end());
        PollEvent e;
        e.type = 0x0201;
        e.data = bytes;
        if (w.size() > 2) {
            const auto t = CodeFromHex(w[2]);
            if (!t) return ControlError(QStringLiteral("card type is hexadecimal"));
            e.type = *t;
        }
        if (w.size() > 3) {
            const auto c = NonNegativeFromText(w[3]);
            if (!c || *c > 255) return ControlError(QStringLiteral("card channel 0..255"));
            e.channelMask = quint8(*c);
        }
        PushEvent(e);
        return ControlOk();
    }
    if (cmd == QLatin1String("key") || cmd == QLatin1String("pin")) {
        const QByteArray text = w.value(1).toLatin1();
        if (text.isEmpty() || text.size() > 16)
            return ControlError(cmd + QStringLiteral(" TEXT (1..16)"));
        PollEvent e;
        e.type = cmd == QLatin1String("key") ? 0x1001 : 0x1002;
        e.data = text;
        if (w.size() > 2) {
            const auto c = NonNegativeFromText(w[2]);
            if (!c || *c > 255) return ControlError(QStringLiteral("channel 0..255"));
            e.channelMask = quint8(*c);
        }
        PushEvent(e);
        return ControlOk();
    }
    if (cmd == QLatin1String("record")) {
        // A whole poll record as raw bytes (stored records of type 0x7000 and above).
        const auto bytes = BytesFromHex(line.section(QLatin1Char(' '), 1));
        if (!bytes || bytes->size() < 8 || bytes->size() > 64)
            return ControlError(QStringLiteral("record HEX (8..64 bytes)"));
        PollEvent e;
        e.type = quint16((quint8(bytes->at(0)) << 8) | quint8(bytes->at(1)));
        e.raw = *bytes;
        PushEvent(e);
        return ControlOk();
    }
    if (cmd == QLatin1String("stored")) return StoredRecord(w, context);
    if (cmd == QLatin1String("di")) {
        const auto v = CodeFromHex(arg);
        if (!v) return ControlError(QStringLiteral("di HEX4"));
        s.inputs = *v;
        return ControlOk();
    }
    if (cmd == QLatin1String("do"))
        return QString::number(s.outputs, 16).toUpper().rightJustified(4, QLatin1Char('0'));
    if (cmd == QLatin1String("setting") || cmd == QLatin1String("sent")) {
        // Only for this family's codes: another family may answer the same line for its own.
        const auto code = CodeFromHex(arg);
        if (!code || !codes().contains(*code)) return std::nullopt;
        if (cmd == QLatin1String("setting")) {
            if (w.size() < 3) return HexBytes(settings_.value(*code));
            // setting CODE HEX: what the device holds from now on, whatever its length.
            const auto bytes = BytesFromHex(line.section(QLatin1Char(' '), 2));
            if (!bytes || !settings_.contains(*code))
                return ControlError(QStringLiteral("setting CODE [HEX]"));
            settings_[*code] = *bytes;
            return ControlOk();
        }
        QStringList payloads;
        for (const QByteArray& p : received_.value(*code))
            payloads << (p.isEmpty() ? QStringLiteral("-")
                                     : QString::fromLatin1(p.toHex().toUpper()));
        return payloads.join(QLatin1Char(' '));
    }
    return std::nullopt;
}

QString ReaderFamily::ControlHelp() const {
    return QStringLiteral(
        "card UIDHEX [TYPE [CHANNEL]] | key TEXT [CHANNEL] | pin TEXT [CHANNEL] | record HEX | "
        "stored NUMBER|HEX16 | di HEX4 | do | setting CODE [HEX] | sent CODE");
}

QString ReaderFamily::StateText() const {
    QString text = QStringLiteral("events=%1").arg(events_.size());
    if (!btCard_.isEmpty())
        text += QStringLiteral(" btcard=") + QString::fromLatin1(btCard_.toHex().toUpper());
    return text;
}

}  // namespace q2sim
