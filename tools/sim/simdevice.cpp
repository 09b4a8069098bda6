/*
 * Simulates one device, or a module with a bus of inner units, answering request frames.
 * HandleFrame records every request in a bounded history and asks Respond for the answer. Respond
 * decodes the frame under the current keys, decides whether the device stays silent, picks an
 * error class in a fixed priority, and runs the command on the main unit or, through
 * ExecuteEnvelope, on an inner unit. It then builds the answer with the configured faults applied.
 * SetInnerIds rebuilds the bus and keeps units whose IDs remain, and Reset returns to the IDs
 * given to SetStartInnerIds.
 */
#include "simdevice.h"

#include "bytes.h"
#include "crc.h"
#include "ses.h"

namespace q2sim {
namespace {

using q2::GetU16;
using q2::PutU16;

// CRC/BCC of a received frame, as the device checks it before trusting anything else.
bool CheckBytesOk(const QByteArray& frame, quint16 flags) {
    const auto* f = reinterpret_cast<const quint8*>(frame.constData());
    const int n = int(frame.size());
    if ((flags & q2::kFlagCrc) && n >= 3) {
        // The CRC covers everything after the start byte up to the two check bytes, which are
        // compared big-endian; a 10-byte frame covers bytes 1 to 7 and reads bytes 8 and 9.
        if (q2::Crc16(f + 1, n - 3) != quint16((f[n - 2] << 8) | f[n - 1])) return false;
    }
    // The BCC covers everything after the start byte up to the last byte, which holds it. Frames
    // too short for a check skip it and pass.
    if ((flags & q2::kFlagBcc) && n >= 2) {
        if (q2::Bcc(f + 1, n - 2) != f[n - 1]) return false;
    }
    return true;
}

q2::Cipher CipherOf(quint16 flags) {
    // Only the bits under kCipherMask decide, and any value there other than the SES or AES flag
    // means no cipher.
    switch (flags & q2::kCipherMask) {
        case q2::kFlagSes:
            return q2::Cipher::Ses;
        case q2::kFlagAes:
            return q2::Cipher::Aes;
        default:
            return q2::Cipher::None;
    }
}

}  // namespace

// Keys are derived anew from the unit's state on every call, so a command that stores new keys
// affects how the next frame is decoded.
q2::CipherKeys SimDevice::keys() const {
    q2::CipherKeys k;
    const DeviceState& s = unit_.state();
    k.ses = q2::SesDeriveKey(s.sesKey.data(), s.sesPub.data());
    k.aes = q2::Aes128ExpandKey(s.aesKey.data());
    return k;
}

SimUnit* SimDevice::InnerUnit(std::optional<quint16> innerId) {
    // With no bus, the module answers for itself: no ID or its own ID reaches unit_, and any other
    // ID finds nothing.
    if (inner_.empty()) {
        if (innerId && *innerId != unit_.state().id) return nullptr;
        return &unit_;
    }
    if (innerId) return innerUnit(*innerId);
    // Without an ID every device on the bus would answer at once: nothing readable comes back.
    return inner_.size() == 1 ? &inner_.front() : nullptr;
}

SimUnit* SimDevice::innerUnit(quint16 id) {
    // Returns the first unit with that ID, or nullptr when none has it.
    for (SimUnit& u : inner_)
        if (u.state().id == id) return &u;
    return nullptr;
}

QList<quint16> SimDevice::innerIds() const {
    QList<quint16> ids;
    for (const SimUnit& u : inner_) ids.append(u.state().id);
    return ids;
}

// Builds the new bus in the given order. Units whose ID is already present are moved over with
// their state, and new IDs get fresh units with serial kInnerSerialBase + id. Going from 1,2 to
// 2,5 keeps unit 2 as it was, drops 1 and adds a new 5.
void SimDevice::SetInnerIds(const QList<quint16>& ids) {
    std::vector<SimUnit> bus;
    for (const quint16 id : ids) {
        if (SimUnit* kept = innerUnit(id)) {
            bus.push_back(std::move(*kept));
            continue;
        }
        SimUnit u;
        u.state().id = id;
        u.state().model = kInnerModel;
        u.state().sn = kInnerSerialBase + id;
        bus.push_back(std::move(u));
    }
    inner_ = std::move(bus);
}

void SimDevice::SetStartInnerIds(const QList<quint16>& ids) {
    startInnerIds_ = ids;
    // Clearing first makes every start ID a fresh unit, so no state from an earlier bus survives;
    // the list is kept for Reset.
    inner_.clear();
    SetInnerIds(ids);
}

void SimDevice::Reset() {
    line_.Clear();
    unit_.Reset();
    inner_.clear();
    // As in SetStartInnerIds, the bus is emptied first, so every inner unit starts over.
    SetInnerIds(startInnerIds_);
}

QString SimDevice::StateText() const {
    QString text = unit_.StateText();
    // Line state is shown only while a line is running, and inner IDs only when a bus exists.
    if (line_.running()) text += QLatin1Char(' ') + line_.StateText();
    if (!inner_.empty()) {
        QStringList ids;
        for (const quint16 id : innerIds()) ids << QString::number(id);
        text += QStringLiteral(" inner=") + ids.join(QLatin1Char(','));
    }
    return text;
}

std::optional<QString> SimDevice::Control(const QStringList& words, const QString& line) {
    const QString cmd = words.value(0);
    if (cmd == QLatin1String("line")) {
        const QString what = words.value(1).toLower();
        if (what.isEmpty()) return line_.StateText();
        if (what == QLatin1String("clear")) {
            line_.Clear();
            return ControlOk();
        }
        if (what != QLatin1String("add"))
            return ControlError(QStringLiteral("line add FIELDS|clear"));
        QString why;
        // The reader text is taken from the raw line after the first two words, not from words, so
        // its own spacing is kept.
        const auto reader = LineReaderFromText(
            line.section(QLatin1Char(' '), 2, -1, QString::SectionSkipEmpty), &why);
        if (!reader) return ControlError(why);
        AddLineReader(*reader);
        return ControlOk();
    }
    if (cmd == QLatin1String("inner-ids")) {
        const auto ids = InnerIdsFromText(words.value(1));
        // The size check also refuses a split list such as "inner-ids 1, 2", which arrives as
        // three words.
        if (!ids || words.size() != 2) return ControlError(QStringLiteral("inner-ids 1,2,3|none"));
        SetInnerIds(*ids);
        return ControlOk();
    }
    // Any other command goes to the main unit, whose nullopt means the command is unknown.
    if (cmd != QLatin1String("inner")) return unit_.Control(words, line);
    bool ok = false;
    const uint id = words.value(1).toUInt(&ok);
    // An ID above 16 bits and an ID not on the bus both fail with the usage text.
    SimUnit* u = ok && id <= 0xFFFF ? innerUnit(quint16(id)) : nullptr;
    if (!u || words.size() < 3)
        return ControlError(QStringLiteral("inner ID model HEX4|sn DIGITS8|state|LINE"));
    const QString what = words.value(2).toLower();
    const QString value = words.value(3);
    if (what == QLatin1String("state")) return u->StateText();
    if (what == QLatin1String("model") || what == QLatin1String("sn")) {
        // The value is hexadecimal, with at most 4 digits for model and 8 for sn, so it always
        // fits its field; "sn 1234" stores 0x1234. A leading "+" is refused.
        const quint32 v = value.toUInt(&ok, 16);
        const int digits = what == QLatin1String("model") ? 4 : 8;
        if (!ok || value.isEmpty() || value.size() > digits || value.startsWith(QLatin1Char('+')))
            return ControlError(QStringLiteral("inner ID model HEX4|sn DIGITS8"));
        if (digits == 4)
            u->state().model = quint16(v);
        else
            u->state().sn = v;
        return ControlOk();
    }
    // Any other word is an ordinary unit command for the inner unit: "inner ID" is cut from both
    // the words and the raw line, and the command word is passed lowered.
    QStringList rest = words.mid(2);
    rest[0] = what;
    const auto reply =
        u->Control(rest, line.section(QLatin1Char(' '), 2, -1, QString::SectionSkipEmpty));
    return reply ? *reply : ControlError(QStringLiteral("unknown command %1").arg(what));
}

// "none" in any case gives an empty bus; otherwise the text is a comma list of decimal IDs. One
// bad, oversized or repeated ID, or an empty part such as in "1,,2", fails the whole list.
std::optional<QList<quint16>> InnerIdsFromText(const QString& text) {
    QList<quint16> ids;
    if (text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) return ids;
    for (const QString& part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const uint id = part.trimmed().toUInt(&ok);
        if (!ok || id > 0xFFFF || ids.contains(quint16(id))) return std::nullopt;
        ids.append(quint16(id));
    }
    return ids;
}

// An envelope is a module header followed by the inner command's payload. The answer copies the
// first 4 header bytes, then writes the status, the code and the ID, and adds 6 zero bytes before
// the inner payload.
SimOutcome SimDevice::ExecuteEnvelope(const QByteArray& e) {
    SimOutcome o;
    if (e.size() < q2::kModuleHeaderSize) {
        o.errorClass = kErrData;
        return o;
    }
    // Modules 4A, 4R, 4M and 4N.
    if (quint8(e.at(0)) < 1 || quint8(e.at(0)) > 4) {
        o.errorClass = kErrData;
        return o;
    }
    const quint16 innerFlags = GetU16(e, 4);
    const quint16 innerCode = GetU16(e, 6);
    const quint16 innerId = GetU16(e, 8);
    // The module forwards to the inner ID; a device with another ID is not there to answer.
    SimUnit* unit =
        InnerUnit((innerFlags & q2::kFlagId) ? std::optional<quint16>(innerId) : std::nullopt);
    if (!unit) {
        o.silent = true;
        return o;
    }
    // A nested envelope is refused with kErrCommand.
    if (innerCode == q2::kModuleEnvelopeCommand) {
        o.errorClass = kErrCommand;
        return o;
    }
    const SimOutcome inner = unit->Execute(innerCode, e.mid(q2::kModuleHeaderSize));
    if (inner.silent) {
        o.silent = true;
        return o;
    }
    QByteArray h = e.left(4);
    // The status is the error class plus the ID flag, if the request carried it; without that flag
    // the ID field is zero.
    PutU16(h, quint16(inner.errorClass | (innerFlags & q2::kFlagId)));
    PutU16(h, innerCode);
    PutU16(h, (innerFlags & q2::kFlagId) ? unit->state().id : 0);
    h.append(Zeros(6));
    o.errorClass = inner.errorClass;
    o.payload = h + inner.payload;
    return o;
}

// Every frame is recorded, answered or not. Only the newest kRequestRecordLimit records stay,
// while requestCount_ keeps counting past the limit.
std::optional<QByteArray> SimDevice::HandleFrame(const QByteArray& frame) {
    RecordedRequest rec;
    QByteArray answer;
    rec.answered = Respond(frame, rec, answer);
    requests_.append(rec);
    ++requestCount_;
    if (requests_.size() > kRequestRecordLimit) requests_.removeFirst();
    if (!rec.answered) return std::nullopt;
    return answer;
}

// Returns whether an answer goes out, and fills rec along the way so that silent requests are
// recorded too.
bool SimDevice::Respond(const QByteArray& frame, RecordedRequest& rec, QByteArray& answer) {
    const DeviceState& state = unit_.state();
    rec.frame = frame;
    q2::CommandResult res;
    const q2::CipherKeys k = keys();
    rec.validation = q2::DecodeFrame(reinterpret_cast<const quint8*>(frame.constData()),
                                     int(frame.size()), std::nullopt, k, res, &rec.counter);
    rec.code = res.echo;
    rec.flags = res.status;
    if (rec.flags & q2::kFlagId) rec.id = res.id;
    if (rec.flags & q2::kFlagSn) rec.sn = res.serial;
    if (rec.flags & q2::kFlagPin) rec.pin = res.pin;
    // The payload is kept only for a frame that decoded fully, so later steps see an empty payload
    // otherwise.
    if (rec.validation == q2::Validation::Ok) rec.payload = res.payloadBytes();

    // A frame whose fields cannot even be read is noise to the device.
    if (rec.validation == q2::Validation::TooShort) return false;
    // Between two readers of a line nobody is there to answer.
    if (line_.running() && !line_.present()) {
        line_.Unanswered(unit_);
        return false;
    }
    // A request naming another ID or serial number gets no answer, as on a shared bus.
    if (rec.id && *rec.id != state.id) return false;
    // S/N 00000000 reaches whatever device is there: how a tool asks a device whose serial
    // number it does not know yet.
    if (rec.sn && *rec.sn != 0 && *rec.sn != state.sn) return false;

    quint16 error = 0;
    SimOutcome outcome;
    const bool checkOk = CheckBytesOk(frame, rec.flags);
    const q2::Cipher cipher = CipherOf(rec.flags);
    // The checks run in a fixed order: check bytes, cipher check, other decoding failures, PIN,
    // required cipher, injected fault, line refusal. The first that applies sets the error, and
    // the command is not run.
    if (!checkOk) {
        error = kErrCrc;
    } else if (rec.validation == q2::Validation::EncryptCheck) {
        error = kErrEncrypt;
    } else if (rec.validation != q2::Validation::Ok) {
        error = kErrCommand;
    } else if (rec.pin && *rec.pin != state.pin) {
        error = kErrPin;
    } else {
        quint16 effective = rec.code;
        // For an envelope, the cipher rule looks at the inner code, so code 0x0011 is exempt
        // whether sent directly or enveloped.
        if (rec.code == q2::kModuleEnvelopeCommand && rec.payload.size() >= q2::kModuleHeaderSize)
            effective = GetU16(rec.payload, 6);
        const q2::Cipher required = state.cipherType == 1   ? q2::Cipher::Ses
                                    : state.cipherType == 2 ? q2::Cipher::Aes
                                                            : q2::Cipher::None;
        // When a cipher type is set, the request must use that cipher; a cipherType other than 1
        // or 2 still demands that no cipher be used.
        if (state.cipherType != 0 && cipher != required && effective != 0x0011) {
            error = kErrEncrypt;
        } else if (faults_.errorClass) {
            // An injected error class wins over the line and the command.
            error = faults_.errorClass & q2::kErrorClassMask;
        } else if (const auto refused = line_.present() ? line_.Before(rec.code, rec.payload, unit_)
                                                        : std::nullopt) {
            error = *refused;
        } else {
            outcome = rec.code == q2::kModuleEnvelopeCommand ? ExecuteEnvelope(rec.payload)
                                                             : unit_.Execute(rec.code, rec.payload);
            // The line's after-step runs even when the outcome is silent or an error.
            if (line_.present()) line_.After(rec.code, unit_);
            if (outcome.silent) return false;
            error = outcome.errorClass;
        }
    }
    rec.answerStatus = error;
    // A request without the response flag still runs its command but gets no answer.
    if (!(rec.flags & q2::kFlagResponse)) return false;

    q2::FrameLayout a;
    a.start = q2::kResponseStart;
    a.word = error;
    // A refusal goes back bare (status = the error class, no fields, no security block, no
    // check bytes): whatever made the device refuse, the tool can still read and name it.
    if (!error) {
        a.id = rec.id;
        a.sn = rec.sn;
        a.pin = rec.pin;
        a.bcc = rec.flags & q2::kFlagBcc;
        a.crc = rec.flags & q2::kFlagCrc;
        a.cipher = cipher;
    }
    a.counter = rec.counter.value_or(0);
    // Answers go out under the keys the request came with, even when it loaded new ones.
    a.sesKey = k.ses;
    a.aesKeys = k.aes;
    if (faults_.badCipher) {
        // Keys the tool cannot hold: its deciphered check pattern comes out wrong.
        std::array<quint8, 16> wrong{};
        // Each key byte is inverted, so the answer's keys always differ from the stored ones.
        for (int i = 0; i < 16; ++i) wrong[i] = quint8(~state.aesKey[i]);
        std::array<quint8, 8> wrongSes{};
        for (int i = 0; i < 8; ++i) wrongSes[i] = quint8(~state.sesKey[i]);
        a.sesKey = q2::SesDeriveKey(wrongSes.data(), state.sesPub.data());
        a.aesKeys = q2::Aes128ExpandKey(wrong.data());
        // An answer that would go out in clear, a bare refusal included, is switched to SES so
        // that the wrong keys take effect.
        if (a.cipher == q2::Cipher::None) a.cipher = q2::Cipher::Ses;
    }
    // A corrupted check needs check bytes, so a CRC is added when the request asked for none; the
    // last byte is then flipped with 0x5A.
    if (faults_.badCheck && !a.bcc && !a.crc) a.crc = true;
    // With wrongEcho, the answer carries the request code plus one, so 0x0711 comes back as
    // 0x0712.
    const quint16 echo = faults_.wrongEcho ? quint16(rec.code + 1) : rec.code;
    answer = q2::BuildFrame(a, echo, error ? QByteArray() : outcome.payload);
    if (faults_.badCheck) answer[answer.size() - 1] = char(answer.at(answer.size() - 1) ^ 0x5A);
    return true;
}

}  // namespace q2sim
