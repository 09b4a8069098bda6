#include "simdevice.h"

#include <algorithm>

#include "argtext.h"
#include "bytes.h"
#include "crc.h"
#include "ses.h"

namespace q2sim {
namespace {

using q2::GetU16;
using q2::GetU32;
using q2::PutU16;
using q2::PutU32;

QByteArray Zeros(int n) {
    return QByteArray(n, '\0');
}

constexpr quint16 kErrCrc = 0x1000;
constexpr quint16 kErrNotSupported = 0x2000;
constexpr quint16 kErrCommand = 0x3000;
constexpr quint16 kErrData = 0x4000;
constexpr quint16 kErrPin = 0x5000;
constexpr quint16 kErrEncrypt = 0x6000;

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

// Factory payloads arrive enciphered with the built-in key; the device deciphers a copy.
QByteArray FactoryDecipher(const QByteArray& payload, int n) {
    QByteArray b = payload.left(n);
    b.append(Zeros(8));  // the cipher works on whole blocks
    q2::SesDecipher(reinterpret_cast<quint8*>(b.data()), n, q2::SesFactoryKey());
    return b.left(n);
}

// CRC/BCC of a received frame, as the device checks it before trusting anything else.
bool CheckBytesOk(const QByteArray& frame, quint16 flags) {
    const auto* f = reinterpret_cast<const quint8*>(frame.constData());
    const int n = int(frame.size());
    if ((flags & q2::kFlagCrc) && n >= 3) {
        if (q2::Crc16(f + 1, n - 3) != quint16((f[n - 2] << 8) | f[n - 1])) return false;
    }
    if ((flags & q2::kFlagBcc) && n >= 2) {
        if (q2::Bcc(f + 1, n - 2) != f[n - 1]) return false;
    }
    return true;
}

q2::Cipher CipherOf(quint16 flags) {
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

DeviceState::DeviceState() {
    const auto ses = q2::KeyFromText(QString::fromLatin1(q2::kDefaultSesKeyText), 8);
    const auto pub = q2::KeyFromText(QString::fromLatin1(q2::kDefaultSesPubText), 8);
    const auto aes = q2::KeyFromText(QString::fromLatin1(q2::kDefaultAesKeyText), 16);
    std::copy_n(ses->constData(), 8, sesKey.begin());
    std::copy_n(pub->constData(), 8, sesPub.begin());
    std::copy_n(aes->constData(), 16, aesKey.begin());
    ResetSettings();
}

void DeviceState::ResetSettings() {
    // 19200 baud, even parity, 8 data bits, 1 stop bit: the tool's default line.
    baud = QByteArray::fromHex("0A02080100000000");
    // Time-out 10 ms, TX delay 2 ms, RX delay 1 ms, no end-of-frame bytes.
    delays = QByteArray::fromHex("000A0014000A0000");
    engineer = Zeros(8);
    outputs = 0;
    stored.clear();
}

bool SimDevice::IsKnownCommand(quint16 code) {
    return std::find(std::begin(kKnownCodes), std::end(kKnownCodes), code) != std::end(kKnownCodes);
}

q2::CipherKeys SimDevice::keys() const {
    q2::CipherKeys k;
    k.ses = q2::SesDeriveKey(state_.sesKey.data(), state_.sesPub.data());
    k.aes = q2::Aes128ExpandKey(state_.aesKey.data());
    return k;
}

QString SimDevice::StateText() const {
    auto num = [](quint32 v, int width) {
        return QString::number(v, 16).toUpper().rightJustified(width, QLatin1Char('0'));
    };
    auto key = [](const auto& a) {
        return HexBytes(QByteArray(reinterpret_cast<const char*>(a.data()), int(a.size())))
            .remove(QLatin1Char(' '));
    };
    QString name = QString::fromLatin1(state_.name);
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return QStringLiteral("model=%1 sn=%2 id=%3 pin=%4 name=%5 version=%6 cipher=%7 ")
               .arg(num(state_.model, 4), num(state_.sn, 8), QString::number(state_.id),
                    num(state_.pin, 4), name, num(state_.version, 4),
                    QString::number(state_.cipherType)) +
           QStringLiteral(
               "seskey=%1 sespub=%2 aeskey=%3 inputs=%4 outputs=%5 restarts=%6 events=%7")
               .arg(key(state_.sesKey), key(state_.sesPub), key(state_.aesKey),
                    num(state_.inputs, 4), num(state_.outputs, 4), QString::number(state_.restarts),
                    QString::number(events_.size()));
}

QByteArray SimDevice::IdentityRecord() const {
    QByteArray r;
    PutU16(r, state_.model);
    PutU32(r, state_.sn);
    PutU16(r, state_.id);
    return r;
}

QByteArray SimDevice::VersionRecord() const {
    QByteArray r = state_.name.left(12);
    r.append(Zeros(12 - int(r.size())));
    PutU16(r, state_.version);
    r.append(Zeros(2));
    return r;
}

QByteArray SimDevice::PollRecord() {
    if (events_.empty()) {
        // No reading pending: a short record that carries only the inputs.
        QByteArray r = Zeros(8);
        r[5] = char(state_.inputs & 0xFF);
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
    r[5] = char(state_.inputs & 0xFF);
    r.replace(8, qMin<int>(int(e.data.size()), size - 8), e.data.left(size - 8));
    return r;
}

SimDevice::Outcome SimDevice::Execute(quint16 code, const QByteArray& p) {
    Outcome o;
    const int n = int(p.size());
    DeviceState& s = state_;
    auto targetOk = [&] { return n >= 4 && GetU32(p, 0) == s.sn; };
    switch (code) {
        case 0x0001:  // Get Device, or Set S/N with a factory-enciphered payload
            if (n == 0) {
                o.payload = IdentityRecord();
            } else if (n >= 8) {
                const QByteArray b = FactoryDecipher(p, 8);
                if (b.mid(4, 4) != QByteArray::fromHex("22079999")) {
                    o.errorClass = kErrData;
                    break;
                }
                s.sn = GetU32(b, 0);
                o.payload = IdentityRecord();
            } else {
                o.errorClass = kErrData;
            }
            break;
        case 0x0002:  // Get ID / Set ID (target S/N, new ID)
            if (n >= 8) {
                if (!targetOk()) {
                    o.errorClass = kErrData;
                    break;
                }
                s.id = GetU16(p, 4);
            } else if (n != 0) {
                o.errorClass = kErrData;
                break;
            }
            PutU32(o.payload, s.sn);
            PutU16(o.payload, s.id);
            o.payload.append(Zeros(2));
            break;
        case 0x0003:  // Get Version / Set Version (factory-enciphered name)
            if (n >= 16) {
                const QByteArray b = FactoryDecipher(p, 16);
                if (quint8(b[0]) != 0x33 || quint8(b[1]) != 0x55) {
                    o.errorClass = kErrData;
                    break;
                }
                QByteArray name = b.mid(4, 12);
                while (!name.isEmpty() && (name.endsWith(' ') || name.endsWith('\0'))) name.chop(1);
                s.name = name;
            } else if (n != 0) {
                o.errorClass = kErrData;
                break;
            }
            o.payload = VersionRecord();
            break;
        case 0x0004:  // baud rate: index, parity, data bits, stop bits
            if (n >= 8) {
                const quint8 baud = quint8(p[0]), parity = quint8(p[1]), data = quint8(p[2]),
                             stop = quint8(p[3]);
                if (baud > 15 || parity > 2 || data < 7 || data > 8 || stop < 1 || stop > 2) {
                    o.errorClass = kErrData;
                    break;
                }
                s.baud = p.left(8);
            } else if (n != 0) {
                o.errorClass = kErrData;
                break;
            }
            o.payload = s.baud;
            break;
        case 0x0005:  // communication delays
            if (n >= 8) {
                s.delays = p.left(8);
            } else if (n != 0) {
                o.errorClass = kErrData;
                break;
            }
            o.payload = s.delays;
            break;
        case 0x000F:  // restart: target S/N, 00 00 00, mode
            if (n < 8 || !targetOk() || quint8(p[7]) < 1 || quint8(p[7]) > 3) {
                o.errorClass = kErrData;
                break;
            }
            ++s.restarts;
            s.lastRestartMode = quint8(p[7]);
            ClearEvents();
            if (s.lastRestartMode == 2) s.ResetSettings();
            break;
        case 0x0011:  // cipher type the device insists on
            if (n < 1 || quint8(p[0]) > 2) {
                o.errorClass = kErrData;
                break;
            }
            s.cipherType = quint8(p[0]);
            break;
        case 0x0012:  // load SES key and public value, or the AES key
            if (n < 24 || (p[0] != 1 && p[0] != 2)) {
                o.errorClass = kErrData;
                break;
            }
            if (p[0] == 1) {
                std::copy_n(p.constData() + 8, 8, s.sesKey.begin());
                std::copy_n(p.constData() + 16, 8, s.sesPub.begin());
            } else {
                std::copy_n(p.constData() + 8, 16, s.aesKey.begin());
            }
            break;
        case 0x003F:  // PIN: get, set (one byte), factory set (two bytes, enciphered)
            if (n >= 16) {
                const QByteArray b = FactoryDecipher(p, 16);
                if (GetU32(b, 0) != s.sn) {
                    o.errorClass = kErrData;
                    break;
                }
                s.pin = GetU16(b, 4);
            } else if (n >= 8) {
                if (!targetOk()) {
                    o.errorClass = kErrData;
                    break;
                }
                s.pin = quint8(p[4]);
            } else if (n != 0) {
                o.errorClass = kErrData;
                break;
            }
            PutU16(o.payload, s.pin);
            o.payload.append(Zeros(6));
            break;
        case 0x0031:  // scan: every device in the mask answers with its identity
            o.payload = IdentityRecord();
            break;
        case 0x0032:  // engineer mode
            if (n >= 8) s.engineer = p.left(8);
            o.payload = s.engineer;
            break;
        case 0x0101:  // poll
            o.payload = PollRecord();
            break;
        case 0x1001:  // DI/DO: an empty request reads, a payload sets the outputs
            if (n >= 4) s.outputs = GetU16(p, 2);
            PutU16(o.payload, s.inputs);
            PutU16(o.payload, s.outputs);
            o.payload.append(Zeros(4));
            break;
        default:
            if (!IsKnownCommand(code)) {
                o.errorClass = kErrNotSupported;
                break;
            }
            // A Set stores what it sends; a Get returns it (zeros before the first Set).
            if (n > 0) s.stored.insert(code, p);
            o.payload = s.stored.value(code, Zeros(8));
            break;
    }
    if (o.errorClass) o.payload.clear();
    return o;
}

SimDevice::Outcome SimDevice::ExecuteEnvelope(const QByteArray& e) {
    Outcome o;
    if (e.size() < q2::kModuleHeaderSize) {
        o.errorClass = kErrData;
        return o;
    }
    const quint16 innerFlags = GetU16(e, 4);
    const quint16 innerCode = GetU16(e, 6);
    const quint16 innerId = GetU16(e, 8);
    // The module forwards to the inner ID; a device with another ID is not there to answer.
    if ((innerFlags & q2::kFlagId) && innerId != state_.id) {
        o.silent = true;
        return o;
    }
    if (innerCode == q2::kModuleEnvelopeCommand) {
        o.errorClass = kErrCommand;
        return o;
    }
    const Outcome inner = Execute(innerCode, e.mid(q2::kModuleHeaderSize));
    QByteArray h = e.left(4);
    PutU16(h, quint16(inner.errorClass | (innerFlags & q2::kFlagId)));
    PutU16(h, innerCode);
    PutU16(h, (innerFlags & q2::kFlagId) ? state_.id : 0);
    h.append(Zeros(6));
    o.errorClass = inner.errorClass;
    o.payload = h + inner.payload;
    return o;
}

std::optional<QByteArray> SimDevice::HandleFrame(const QByteArray& frame) {
    RecordedRequest rec;
    QByteArray answer;
    rec.answered = Respond(frame, rec, answer);
    requests_.append(rec);
    if (!rec.answered) return std::nullopt;
    return answer;
}

bool SimDevice::Respond(const QByteArray& frame, RecordedRequest& rec, QByteArray& answer) {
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
    if (rec.validation == q2::Validation::Ok) rec.payload = res.payloadBytes();

    // A frame whose fields cannot even be read is noise to the device.
    if (rec.validation == q2::Validation::TooShort) return false;
    if (rec.id && *rec.id != state_.id) return false;
    // S/N 00000000 reaches whatever device is there: how a tool asks a device whose serial
    // number it does not know yet.
    if (rec.sn && *rec.sn != 0 && *rec.sn != state_.sn) return false;

    quint16 error = 0;
    Outcome outcome;
    const bool checkOk = CheckBytesOk(frame, rec.flags);
    const q2::Cipher cipher = CipherOf(rec.flags);
    if (!checkOk) {
        error = kErrCrc;
    } else if (rec.validation == q2::Validation::EncryptCheck) {
        error = kErrEncrypt;
    } else if (rec.validation != q2::Validation::Ok) {
        error = kErrCommand;
    } else if (rec.pin && *rec.pin != state_.pin) {
        error = kErrPin;
    } else {
        quint16 effective = rec.code;
        if (rec.code == q2::kModuleEnvelopeCommand && rec.payload.size() >= q2::kModuleHeaderSize)
            effective = GetU16(rec.payload, 6);
        const q2::Cipher required = state_.cipherType == 1   ? q2::Cipher::Ses
                                    : state_.cipherType == 2 ? q2::Cipher::Aes
                                                             : q2::Cipher::None;
        if (state_.cipherType != 0 && cipher != required && effective != 0x0011) {
            error = kErrEncrypt;
        } else if (faults_.errorClass) {
            error = faults_.errorClass & q2::kErrorClassMask;
        } else {
            outcome = rec.code == q2::kModuleEnvelopeCommand ? ExecuteEnvelope(rec.payload)
                                                             : Execute(rec.code, rec.payload);
            if (outcome.silent) return false;
            error = outcome.errorClass;
        }
    }
    rec.answerStatus = error;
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
        for (int i = 0; i < 16; ++i) wrong[i] = quint8(~state_.aesKey[i]);
        std::array<quint8, 8> wrongSes{};
        for (int i = 0; i < 8; ++i) wrongSes[i] = quint8(~state_.sesKey[i]);
        a.sesKey = q2::SesDeriveKey(wrongSes.data(), state_.sesPub.data());
        a.aesKeys = q2::Aes128ExpandKey(wrong.data());
        if (a.cipher == q2::Cipher::None) a.cipher = q2::Cipher::Ses;
    }
    if (faults_.badCheck && !a.bcc && !a.crc) a.crc = true;
    const quint16 echo = faults_.wrongEcho ? quint16(rec.code + 1) : rec.code;
    answer = q2::BuildFrame(a, echo, error ? QByteArray() : outcome.payload);
    if (faults_.badCheck) answer[answer.size() - 1] = char(answer.at(answer.size() - 1) ^ 0x5A);
    return true;
}

}  // namespace q2sim
