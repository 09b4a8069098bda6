/*
 * Runs request codes against a list of families, each claiming its own codes. Execute sends a code
 * to its owning family. A listed code no family claims is served by a plain store, and any other
 * code gets a not-supported error. Raw input, control lines, help, state text, restart and reset
 * are passed to the families in list order. For RawInput and Control the first family that answers
 * wins. DeviceState holds the shared identity, keys and stored values that the families and
 * StateText read.
 */
#include "simunit.h"

#include <algorithm>

#include "argtext.h"
#include "frame.h"

namespace q2sim {
namespace {

// Every code the tool sends, by family; anything else is "not supported".
constexpr quint16 kKnownCodes[] = {
    0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x000F, 0x0011, 0x0012, 0x0031, 0x0032, 0x003F, 0x0101,
    0x0105, 0x0110, 0x0201, 0x0202, 0x0203, 0x0204, 0x0205, 0x0206, 0x0207, 0x0210, 0x0211, 0x0221,
    0x0222, 0x0291, 0x0293, 0x0294, 0x0295, 0x0301, 0x0401, 0x0402, 0x0403, 0x0404, 0x0411, 0x0412,
    0x0431, 0x0432, 0x0433, 0x0436, 0x0437, 0x0501, 0x0502, 0x0511, 0x0512, 0x0521, 0x0522, 0x0601,
    0x0602, 0x0611, 0x0701, 0x0702, 0x0703, 0x0711, 0x0712, 0x0713, 0x0714, 0x07F1, 0x1001, 0x1002,
    0x6012, 0x6013, 0x6030, 0x6031, 0x604F, 0x6050, 0x6051, 0x6052, 0x6053, 0x6054, 0x6055, 0x6056,
    0x6060, 0x6061, 0x6062, 0x606A, 0x606B, 0x606F, 0x60F3, 0x8003, 0x8011, 0x8021, 0x8022, 0x8023,
    0x8031, 0x8041, 0x8051, 0x8061, 0x8071, 0x8072, 0x8075, 0x8091, 0x8092,
};

}  // namespace

// Parses the default key texts and copies exactly 8, 8 and 16 bytes into the fixed key arrays,
// then clears settings.
DeviceState::DeviceState() {
    const auto ses = q2::KeyFromText(QString::fromLatin1(q2::kDefaultSesKeyText), 8);
    const auto pub = q2::KeyFromText(QString::fromLatin1(q2::kDefaultSesPubText), 8);
    const auto aes = q2::KeyFromText(QString::fromLatin1(q2::kDefaultAesKeyText), 16);
    std::copy_n(ses->constData(), 8, sesKey.begin());
    std::copy_n(pub->constData(), 8, sesPub.begin());
    std::copy_n(aes->constData(), 16, aesKey.begin());
    ResetSettings();
}

// Clears only outputs and the stored Set values. Identity, keys and counters stay.
void DeviceState::ResetSettings() {
    outputs = 0;
    stored.clear();
}

SimUnit::SimUnit() : SimUnit(MakeFamilies()) {}

// Builds the code-to-family table. Duplicate ownership of a code aborts the process with qFatal,
// naming both families, so a running unit always has one owner per code.
SimUnit::SimUnit(std::vector<std::unique_ptr<SimFamily>> families)
    : families_(std::move(families)) {
    for (const auto& f : families_) {
        for (const quint16 code : f->codes()) {
            // Two players for one code is a mistake in the family list, not a device state.
            if (SimFamily* other = owners_.value(code))
                qFatal("q2sim: code %04X claimed by both %s and %s", code,
                       qPrintable(other->name()), qPrintable(f->name()));
            owners_.insert(code, f.get());
        }
    }
}

// A linear search of kKnownCodes.
bool SimUnit::IsKnownCommand(quint16 code) {
    return std::find(std::begin(kKnownCodes), std::end(kKnownCodes), code) != std::end(kKnownCodes);
}

// Uses an injected clock when one is set, so time-dependent answers can be fixed. Otherwise it
// uses the local current time.
QDateTime SimUnit::now() const {
    return clock_ ? clock_() : QDateTime::currentDateTime();
}

// The owning family answers first. An unlisted code gets kErrNotSupported. A listed but unclaimed
// code reads and writes the store.
SimOutcome SimUnit::Execute(quint16 code, const QByteArray& p) {
    SimOutcome o;
    if (SimFamily* f = owner(code)) {
        o = f->Execute(code, p, *this);
    } else if (!IsKnownCommand(code)) {
        o.errorClass = kErrNotSupported;
    } else {
        // A Set stores what it sends; a Get returns it (zeros before the first Set).
        if (!p.isEmpty()) state_.stored.insert(code, p);
        o.payload = state_.stored.value(code, Zeros(8));
    }
    // A result with an error class never carries a payload, whoever produced it.
    if (o.errorClass) o.payload.clear();
    return o;
}

std::optional<QByteArray> SimUnit::RawInput(const QByteArray& bytes) {
    for (const auto& f : families_) {
        if (auto answer = f->RawInput(bytes, *this)) return answer;
    }
    return std::nullopt;
}

// Counts the restart and records its mode. Mode 2 also clears settings before the families hear of
// it. Every family is told, whatever the mode.
void SimUnit::Restart(quint8 mode) {
    ++state_.restarts;
    state_.lastRestartMode = mode;
    if (mode == 2) ResetSettings();
    for (const auto& f : families_) f->Restarted(mode);
}

void SimUnit::ResetSettings() {
    state_.ResetSettings();
    for (const auto& f : families_) f->ResetSettings();
}

// A fresh DeviceState restores the default identity, keys and counters. Each family then resets
// its own state.
void SimUnit::Reset() {
    state_ = DeviceState();
    for (const auto& f : families_) f->Reset();
}

std::optional<QString> SimUnit::Control(const QStringList& words, const QString& line) {
    for (const auto& f : families_) {
        if (auto reply = f->Control(words, line, *this)) return reply;
    }
    return std::nullopt;
}

// Joins the families' non-empty help texts with " | ". The result is empty when none has any.
QString SimUnit::ControlHelp() const {
    QStringList parts;
    for (const auto& f : families_) {
        const QString h = f->ControlHelp();
        if (!h.isEmpty()) parts.append(h);
    }
    return parts.join(QStringLiteral(" | "));
}

// One line of space-separated key=value fields. Hex fields are uppercase and zero-padded, so
// num(0x101, 4) gives "0101". Key arrays are shown as unspaced hex. Each family's own text is
// appended.
QString SimUnit::StateText() const {
    auto num = [](quint32 v, int width) {
        return QString::number(v, 16).toUpper().rightJustified(width, QLatin1Char('0'));
    };
    auto key = [](const auto& a) {
        return HexBytes(QByteArray(reinterpret_cast<const char*>(a.data()), int(a.size())))
            .remove(QLatin1Char(' '));
    };
    QString name = QString::fromLatin1(state_.name);
    // Spaces in the name become underscores, so the name stays a single space-separated field.
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    QString text =
        QStringLiteral("model=%1 sn=%2 id=%3 pin=%4 name=%5 version=%6 cipher=%7 ")
            .arg(num(state_.model, 4), num(state_.sn, 8), QString::number(state_.id),
                 num(state_.pin, 4), name, num(state_.version, 4),
                 QString::number(state_.cipherType)) +
        QStringLiteral("seskey=%1 sespub=%2 aeskey=%3 inputs=%4 outputs=%5 restarts=%6")
            .arg(key(state_.sesKey), key(state_.sesPub), key(state_.aesKey), num(state_.inputs, 4),
                 num(state_.outputs, 4), QString::number(state_.restarts));
    for (const auto& f : families_) {
        const QString t = f->StateText();
        if (!t.isEmpty()) text += QLatin1Char(' ') + t;
    }
    return text;
}

}  // namespace q2sim
