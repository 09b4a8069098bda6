/*
 * Plays the fingerprint unit's three commands: 0x0601 operations on numbered fingerprints, 0x0602
 * parameters and 0x0611 template blocks. Fingerprints live in fingers_ keyed by number, each with
 * a UID, a duress mark and a template; enrolling, by command or by the finger control line, gives
 * a template computed from the number. Template blocks are refused until parameter 0x0A is written
 * as 0, and writing 1 afterwards closes the transfer and counts it. The control lines add, remove
 * and show fingerprints, and set readiness or make template blocks fail.
 */
#include "family_fingerprint.h"

#include "argtext.h"
#include "bytes.h"

namespace q2sim {
namespace {

using q2::GetU32;

// Highest fingerprint number both the commands and the finger control line accept.
constexpr quint32 kLastNumber = 9590;
constexpr int kTemplateBytes = 384;
// Parameter whose value opens a template transfer with 0 and closes it with 1.
constexpr int kTransfer = 0x0A;

// Eight bytes: number, a zero byte, the part, two zeros; the same layout a block request carries,
// with the part at byte 5.
QByteArray Header(quint32 number, quint8 part) {
    QByteArray b;
    q2::PutU32(b, number);
    b.append('\0');
    b.append(char(part));
    b.append(Zeros(2));
    return b;
}

}  // namespace

QList<quint16> FingerprintFamily::codes() const {
    return {0x0601, 0x0602, 0x0611};
}

void FingerprintFamily::ResetSettings() {
    // Facility 0, "Message Warning", QT100, scan LED on.
    parameters_ = {{0x01, 0}, {0x02, 1}, {0x03, 0}, {0x04, 1}, {kTransfer, 1}};
    // A reset closes an open transfer without counting it in transfers_.
    transferOpen_ = false;
}

void FingerprintFamily::Reset() {
    ResetSettings();
    fingers_.clear();
    ready_ = true;
    transfers_ = 0;
    failBlocks_ = false;
}

// What the sensor takes from a finger: a fixed pattern of the number, so a test knows it.
QByteArray FingerprintFamily::EnrolledTemplate(quint32 number) {
    QByteArray t;
    // Byte i is (number * 31 + i * 7) mod 256, e.g. number 2 at i 1 gives 69.
    for (int i = 0; i < kTemplateBytes; ++i) t.append(char((number * 31 + quint32(i) * 7) & 0xFF));
    return t;
}

SimOutcome FingerprintFamily::Execute(quint16 code, const QByteArray& p, SimContext& /*context*/) {
    switch (code) {
        case 0x0601:
            return Operation(p);
        case 0x0602:
            return Parameter(p);
        case 0x0611:
            return TemplateBlock(p);
        default:
            return Refused(kErrNotSupported);
    }
}

SimOutcome FingerprintFamily::Operation(const QByteArray& p) {
    const quint8 op = At(p, 1);
    // The op is byte 1 and the number bytes 2..5; op 3 carries 16 bytes with the UID at 8..11,
    // every other op 8.
    if (p.size() != (op == 3 ? 16 : 8)) return Refused();
    const quint32 number = GetU32(p, 2);
    SimOutcome o;
    if (op == 0) {
        // Is the unit ready?
        o.payload = p;
        // Op 0 echoes the request with byte 7 set to readiness and skips the number check.
        o.payload[7] = char(ready_ ? 1 : 0);
        return o;
    }
    if (number > kLastNumber) return Refused();
    const bool known = fingers_.contains(number);
    switch (op) {
        case 1:  // enroll: a number already taken is refused
            // Enrolling fails when the number is taken or the unit is not ready.
            if (known || !ready_) return Refused();
            fingers_.insert(number, Finger{0, false, EnrolledTemplate(number)});
            o.payload = p;
            return o;
        case 2:
            if (!known) return Refused();
            fingers_.remove(number);
            o.payload = p;
            return o;
        case 3: {
            if (!known) return Refused();
            Finger& f = fingers_[number];
            f.duress = p[7] != 0;
            f.uid = 0;
            // Bytes 8..11 hold the UID least significant first: 78 56 34 12 gives 0x12345678.
            for (int i = 3; i >= 0; --i) f.uid = (f.uid << 8) | quint8(p[8 + i]);
            o.payload = p;
            return o;
        }
        case 4: {
            if (!known) return Refused();
            const Finger& f = fingers_[number];
            // The 16-byte answer is request bytes 0..6, the duress flag, the UID in the same byte
            // order and four zeros.
            o.payload = p.left(7);
            o.payload.append(char(f.duress ? 1 : 0));
            for (int i = 0; i < 4; ++i) o.payload.append(char((f.uid >> (8 * i)) & 0xFF));
            o.payload.append(Zeros(4));
            return o;
        }
        default:
            return Refused();
    }
}

SimOutcome FingerprintFamily::Parameter(const QByteArray& p) {
    const int code = At(p, 1);
    // Only the five known codes pass; byte 3 is 0 to read or 1 to write the value in bytes 4..7.
    if (p.size() != 8 || !parameters_.contains(code) || quint8(p[3]) > 1) return Refused();
    if (p[3] == 1) {
        const quint32 value = GetU32(p, 4);
        // Facility allows up to 999999, error mode up to 3, sensor and transfer 0 or 1, and code
        // 0x04 any value.
        const bool valid = code == 0x01   ? value <= 999999
                           : code == 0x02 ? value <= 3
                           : code == 0x03 ? value <= 1
                           : code == 0x04 ? true
                                          : value <= 1;
        if (!valid) return Refused();
        parameters_[code] = value;
        if (code == kTransfer) {
            // Only a close that follows an open counts, so writing 1 twice counts one transfer;
            // any 0 opens or keeps open.
            if (transferOpen_ && value == 1) ++transfers_;
            transferOpen_ = value == 0;
        }
    }
    SimOutcome o;
    o.payload = p.left(4);
    // Reads and writes both answer the first four bytes and the value now held.
    q2::PutU32(o.payload, parameters_.value(code));
    return o;
}

SimOutcome FingerprintFamily::TemplateBlock(const QByteArray& p) {
    // A closed transfer refuses with kErrCommand, before the size and fail checks.
    if (!transferOpen_) return Refused(kErrCommand);
    if (failBlocks_ || (p.size() != 8 && p.size() != 8 + kTemplateBytes)) return Refused();
    const quint32 number = GetU32(p, 0);
    const quint8 part = quint8(p[5]);
    SimOutcome o;
    // A 392-byte block writes: bytes 8 on replace the template of an enrolled number, answered
    // with the header only.
    if (p.size() == 8 + kTemplateBytes) {
        // A template is written for a fingerprint that exists.
        if (!fingers_.contains(number)) return Refused();
        fingers_[number].templ = p.mid(8);
        o.payload = p.left(8);
        return o;
    }
    // The first part readies the template, the second brings it; none: a bare header.
    if (part == 1 && fingers_.contains(number))
        o.payload = Header(number, part) + fingers_[number].templ;
    else
        o.payload = Header(number, part);
    return o;
}

std::optional<QString> FingerprintFamily::Control(const QStringList& w, const QString& /*line*/,
                                                  SimContext& /*context*/) {
    const QString cmd = w.value(0);
    if (cmd == QLatin1String("finger")) {
        // finger N [UIDHEX8 [duress]]: a fingerprint put into the unit.
        const auto number = NonNegativeFromText(w.value(1));
        bool ok = true;
        // The UID is up to eight hex digits; an existing number is replaced with the new UID,
        // duress mark and a fresh template.
        const quint32 uid = w.size() > 2 ? w[2].toUInt(&ok, 16) : 0;
        if (!number || quint32(*number) > kLastNumber || !ok || w.value(2).size() > 8)
            return ControlError(QStringLiteral("finger N [UIDHEX8 [duress]]"));
        fingers_.insert(quint32(*number),
                        Finger{uid, w.value(3).toLower() == QLatin1String("duress"),
                               EnrolledTemplate(quint32(*number))});
        return ControlOk();
    }
    if (cmd == QLatin1String("fingerout")) {
        const auto number = NonNegativeFromText(w.value(1));
        if (!number || !fingers_.remove(quint32(*number)))
            return ControlError(QStringLiteral("fingerout N (an enrolled number)"));
        return ControlOk();
    }
    if (cmd == QLatin1String("fingerinfo")) {
        // fingerinfo N: "UIDHEX8 DURESS TEMPLATEHEX" of an enrolled fingerprint.
        const auto number = NonNegativeFromText(w.value(1));
        if (!number || !fingers_.contains(quint32(*number)))
            return ControlError(QStringLiteral("fingerinfo N (an enrolled number)"));
        const Finger& f = fingers_[quint32(*number)];
        // toUpper runs after the UID is filled in, so it prints as eight upper-case hex digits.
        return QStringLiteral("%1 %2 %3")
            .arg(f.uid, 8, 16, QLatin1Char('0'))
            .toUpper()
            .arg(f.duress ? 1 : 0)
            .arg(QString::fromLatin1(f.templ.toHex().toUpper()));
    }
    if (cmd == QLatin1String("fpready") || cmd == QLatin1String("fpblock")) {
        const QString arg = w.value(1).toLower();
        const bool on = cmd == QLatin1String("fpready") ? arg == QLatin1String("on")
                                                        : arg == QLatin1String("fail");
        const bool off = cmd == QLatin1String("fpready") ? arg == QLatin1String("off")
                                                         : arg == QLatin1String("ok");
        if (!on && !off)
            return ControlError(cmd == QLatin1String("fpready")
                                    ? QStringLiteral("fpready on|off")
                                    : QStringLiteral("fpblock fail|ok"));
        (cmd == QLatin1String("fpready") ? ready_ : failBlocks_) = on;
        return ControlOk();
    }
    return std::nullopt;
}

QString FingerprintFamily::ControlHelp() const {
    return QStringLiteral(
        "finger N [UIDHEX8 [duress]] | fingerout N | fingerinfo N | fpready on|off | fpblock "
        "fail|ok");
}

QString FingerprintFamily::StateText() const {
    return QStringLiteral(
               "fingers=%1 fptransfer=%2 fptransfers=%3 fpfacility=%4 fperror=%5 "
               "fpsensor=%6 fpled=%7")
        .arg(fingers_.size())
        .arg(transferOpen_ ? QStringLiteral("open") : QStringLiteral("closed"))
        .arg(transfers_)
        .arg(parameters_.value(0x01))
        .arg(parameters_.value(0x02))
        .arg(parameters_.value(0x03))
        .arg(parameters_.value(0x04));
}

}  // namespace q2sim
