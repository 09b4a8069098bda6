// The whole exchange of the tool, CommandLink::SendCommand, over a transport inside the process:
// the operator's settings (every addressing option, check, cipher, module type, and the texts of
// the ID, S/N, PIN, key and module ID edits) come from the input, and so does the answer. This
// reaches the request builder, the assembler, the validator, the counter rule and the unwrapping
// of a module envelope's answer.
//
// The answer is raw input bytes, or an answer built to match the request (its options mirrored,
// the error class and payload from the input), whole or with input bytes written over it; both
// come back in chunks of sizes from the input.
#include <QCoreApplication>

#include "bytes.h"
#include "exchange.h"
#include "fuzzinput.h"
#include "fuzztransport.h"
#include "linkkeys.h"

using namespace q2;
using q2fuzz::FuzzInput;

namespace {

QString KeyText(FuzzInput& in, const char* fallback) {
    return in.Bool() ? in.Text() : QString::fromLatin1(fallback);
}

LinkSettings Settings(FuzzInput& in) {
    LinkSettings s;
    const quint8 o = in.Byte();
    s.response = !(o & 0x01);
    s.useId = o & 0x02;
    s.useSn = o & 0x04;
    s.usePin = o & 0x08;
    s.crc = o & 0x10;
    s.bcc = o & 0x20;
    s.lnIdChecked = !(o & 0x40);
    s.cipher = Cipher(in.Below(3));
    s.module = ModuleType(in.Below(5));
    if (s.useId) s.idText = in.Text();
    if (s.useSn) s.snText = in.Text();
    if (s.usePin) s.pinText = in.Text();
    if (s.cipher == Cipher::Ses) {
        s.sesKeyText = KeyText(in, kDefaultSesKeyText);
        s.sesPubText = KeyText(in, kDefaultSesPubText);
    } else if (s.cipher == Cipher::Aes) {
        s.aesKeyText = KeyText(in, kDefaultAesKeyText);
    }
    if (s.module != ModuleType::None && s.lnIdChecked && in.Bool()) s.lnIdText = in.Text();
    return s;
}

// The keys the link itself derives from the settings' texts; nullopt when it refuses them.
std::optional<CipherKeys> LinkKeys(const LinkSettings& s) {
    CipherKeys k = q2fuzz::DefaultKeys();
    if (s.cipher == Cipher::Ses) {
        const auto key = KeyFromText(s.sesKeyText, 8);
        const auto pub = KeyFromText(s.sesPubText, 8);
        if (!key || !pub) return std::nullopt;
        k.ses = SesDeriveKey(reinterpret_cast<const quint8*>(key->constData()),
                             reinterpret_cast<const quint8*>(pub->constData()));
    } else if (s.cipher == Cipher::Aes) {
        const auto key = KeyFromText(s.aesKeyText, 16);
        if (!key) return std::nullopt;
        k.aes = Aes128ExpandKey(reinterpret_cast<const quint8*>(key->constData()));
    }
    return k;
}

QList<QByteArray> Chunks(FuzzInput& in, const QByteArray& bytes) {
    QList<QByteArray> out;
    for (qsizetype at = 0; at < bytes.size();) {
        const int size = 1 + in.Byte();
        out.append(bytes.mid(at, size));
        at += size;
    }
    return out;
}

QByteArray MatchingAnswer(FuzzInput& in, const QByteArray& request, const CipherKeys& keys,
                          bool module) {
    CommandResult req;
    DecodeFrame(reinterpret_cast<const quint8*>(request.constData()), int(request.size()),
                std::nullopt, keys, req);
    FrameLayout a;
    a.start = kResponseStart;
    a.word = in.Byte() < 0xE0 ? 0 : in.U16() & kErrorClassMask;
    if (req.status & kFlagId) a.id = in.Bool() ? in.U16() : req.id;
    if (req.status & kFlagSn) a.sn = req.serial;
    if (req.status & kFlagPin) a.pin = req.pin;
    a.crc = req.status & kFlagCrc;
    a.bcc = req.status & kFlagBcc;
    const quint16 c = req.status & kCipherMask;
    a.cipher = c == kFlagSes ? Cipher::Ses : c == kFlagAes ? Cipher::Aes : Cipher::None;
    a.counter = in.U16();
    a.sesKey = keys.ses;
    a.aesKeys = keys.aes;
    QByteArray payload;
    if (module) {
        // The module's header: its own four bytes and the inner status, code and ID, or bytes
        // of the input (a header too short included).
        if (in.Bool()) {
            payload = req.payloadBytes().left(4);
            PutU16(payload, in.U16() & (kErrorClassMask | kFlagId));
            PutU16(payload, GetU16(req.payloadBytes().leftJustified(8, '\0'), 6));
            PutU16(payload, in.U16());
            payload.append(6, '\0');
        } else {
            payload = in.Bytes(in.Below(24));
        }
    }
    payload += in.Chunk();
    return BuildFrame(a, req.echo, payload);
}

void Exchange(FuzzInput& in, CommandLink& link, q2fuzz::FuzzTransport& t, const LinkSettings& s) {
    const quint16 command = in.U16();
    const QByteArray payload = in.Chunk();
    const int timeoutMs = in.SmallInt();
    const quint8 answerMode = in.Byte() % 3;
    const std::optional<CipherKeys> keys = LinkKeys(s);
    t.answer = [&](const QByteArray& request) {
        QByteArray answer;
        if (answerMode == 0) {
            answer = in.Chunk();
        } else {
            answer = MatchingAnswer(in, request, *keys, s.module != ModuleType::None);
            if (answerMode == 2) {
                for (int spoils = in.Below(4); spoils > 0 && !answer.isEmpty(); --spoils)
                    answer[in.U16() % answer.size()] = char(in.Byte());
            }
        }
        return Chunks(in, answer);
    };
    const qsizetype writtenBefore = t.written.size();
    const bool ok = link.SendCommand(command, payload, timeoutMs);

    const Failure f = link.lastFailure();
    Q2FUZZ_CHECK(ok == (f == Failure::None));
    if (!ok) Q2FUZZ_CHECK(!link.lastFailureText().isEmpty());
    Q2FUZZ_CHECK(link.result().payloadLength <= kBufferSize);
    if (!keys) {
        // A key text the link refuses sends nothing (a module ID it refuses is met first).
        Q2FUZZ_CHECK((f == Failure::BadKey || f == Failure::BadModuleId) &&
                     t.written.size() == writtenBefore);
        return;
    }
    if (t.written.size() == writtenBefore) return;
    // What went out reads back, under the same keys, as the command that was asked for.
    const QByteArray& request = t.written.last();
    CommandResult req;
    const Validation v = DecodeFrame(reinterpret_cast<const quint8*>(request.constData()),
                                     int(request.size()), std::nullopt, *keys, req);
    Q2FUZZ_CHECK(v == Validation::Ok || (s.crc && s.bcc && v == Validation::CheckBytes));
    if (s.module == ModuleType::None) {
        Q2FUZZ_CHECK(req.echo == command);
        if (v == Validation::Ok)
            Q2FUZZ_CHECK(q2fuzz::SamePayload(s.cipher, payload, req.payloadBytes()));
    } else {
        Q2FUZZ_CHECK(req.echo == kModuleEnvelopeCommand);
        if (v == Validation::Ok) {
            const QByteArray envelope = BuildModuleEnvelope(
                s.module, std::nullopt, s.crc, command,
                reinterpret_cast<const quint8*>(payload.constData()), int(payload.size()));
            Q2FUZZ_CHECK(req.payloadLength == envelope.size());
            // The code sits in the envelope's first block, which survives under either cipher.
            Q2FUZZ_CHECK(GetU16(req.payloadBytes(), 6) == command);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    q2fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const LinkSettings s = Settings(in);
    q2fuzz::FuzzTransport t(in.Bool() ? Transport::Kind::Serial : Transport::Kind::Tcp);
    CommandLink link;
    link.setSettings(s);
    link.securityCounter = int(in.U16());
    link.setTransport(&t);
    // Up to three exchanges on one link: bytes left over by one are met by the next.
    for (int i = 1 + in.Below(3); i > 0 && t.isOpen(); --i) Exchange(in, link, t, s);
    return 0;
}
