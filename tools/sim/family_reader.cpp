#include "family_reader.h"

#include <algorithm>

#include "argtext.h"
#include "bytes.h"

namespace q2sim {

QList<quint16> ReaderFamily::codes() const {
    return {0x0101, 0x1001};
}

void ReaderFamily::Restarted(quint8 /*mode*/) {
    events_.clear();
}

void ReaderFamily::Reset() {
    events_.clear();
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

SimOutcome ReaderFamily::Execute(quint16 code, const QByteArray& p, SimContext& context) {
    SimOutcome o;
    DeviceState& s = context.state();
    switch (code) {
        case 0x0101:  // poll
            o.payload = PollRecord(s.inputs);
            break;
        case 0x1001:  // DI/DO: an empty request reads, a payload sets the outputs
            if (p.size() >= 4) s.outputs = q2::GetU16(p, 2);
            q2::PutU16(o.payload, s.inputs);
            q2::PutU16(o.payload, s.outputs);
            o.payload.append(Zeros(4));
            break;
        default:
            o.errorClass = kErrNotSupported;
            break;
    }
    return o;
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
    if (cmd == QLatin1String("di")) {
        const auto v = CodeFromHex(arg);
        if (!v) return ControlError(QStringLiteral("di HEX4"));
        s.inputs = *v;
        return ControlOk();
    }
    if (cmd == QLatin1String("do"))
        return QString::number(s.outputs, 16).toUpper().rightJustified(4, QLatin1Char('0'));
    return std::nullopt;
}

QString ReaderFamily::ControlHelp() const {
    return QStringLiteral(
        "card UIDHEX [TYPE [CHANNEL]] | key TEXT [CHANNEL] | pin TEXT [CHANNEL] | record HEX | "
        "di HEX4 | do");
}

QString ReaderFamily::StateText() const {
    return QStringLiteral("events=%1").arg(events_.size());
}

}  // namespace q2sim
