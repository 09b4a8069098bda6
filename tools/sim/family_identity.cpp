#include "family_identity.h"

#include <algorithm>

#include "bytes.h"
#include "ses.h"

namespace q2sim {
namespace {

using q2::GetU16;
using q2::GetU32;
using q2::PutU16;
using q2::PutU32;

// Factory payloads arrive enciphered with the built-in key; the device deciphers a copy.
QByteArray FactoryDecipher(const QByteArray& payload, int n) {
    QByteArray b = payload.left(n);
    b.append(Zeros(8));  // the cipher works on whole blocks
    q2::SesDecipher(reinterpret_cast<quint8*>(b.data()), n, q2::SesFactoryKey());
    return b.left(n);
}

QByteArray IdentityRecord(const DeviceState& s) {
    QByteArray r;
    PutU16(r, s.model);
    PutU32(r, s.sn);
    PutU16(r, s.id);
    return r;
}

QByteArray VersionRecord(const DeviceState& s) {
    QByteArray r = s.name.left(12);
    r.append(Zeros(12 - int(r.size())));
    PutU16(r, s.version);
    r.append(Zeros(2));
    return r;
}

}  // namespace

QList<quint16> IdentityFamily::codes() const {
    return {0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x000F, 0x0011, 0x0012, 0x0031, 0x0032, 0x003F};
}

void IdentityFamily::ResetSettings() {
    // 19200 baud, even parity, 8 data bits, 1 stop bit: the tool's default line.
    baud_ = QByteArray::fromHex("0A02080100000000");
    // Time-out 10 ms, TX delay 2 ms, RX delay 1 ms, no end-of-frame bytes.
    delays_ = QByteArray::fromHex("000A0014000A0000");
    engineer_ = Zeros(8);
}

SimOutcome IdentityFamily::Execute(quint16 code, const QByteArray& p, SimContext& context) {
    SimOutcome o;
    const int n = int(p.size());
    DeviceState& s = context.state();
    auto targetOk = [&] { return n >= 4 && GetU32(p, 0) == s.sn; };
    switch (code) {
        case 0x0001:  // Get Device, or Set S/N with a factory-enciphered payload
            if (n == 0) {
                o.payload = IdentityRecord(s);
            } else if (n >= 8) {
                const QByteArray b = FactoryDecipher(p, 8);
                if (b.mid(4, 4) != QByteArray::fromHex("22079999")) {
                    o.errorClass = kErrData;
                    break;
                }
                s.sn = GetU32(b, 0);
                o.payload = IdentityRecord(s);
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
            o.payload = VersionRecord(s);
            break;
        case 0x0004:  // baud rate: index, parity, data bits, stop bits
            if (n >= 8) {
                const quint8 baud = quint8(p[0]), parity = quint8(p[1]), data = quint8(p[2]),
                             stop = quint8(p[3]);
                if (baud > 15 || parity > 2 || data < 7 || data > 8 || stop < 1 || stop > 2) {
                    o.errorClass = kErrData;
                    break;
                }
                baud_ = p.left(8);
            } else if (n != 0) {
                o.errorClass = kErrData;
                break;
            }
            o.payload = baud_;
            break;
        case 0x0005:  // communication delays
            if (n >= 8) {
                delays_ = p.left(8);
            } else if (n != 0) {
                o.errorClass = kErrData;
                break;
            }
            o.payload = delays_;
            break;
        case 0x000F:  // restart: target S/N, 00 00 00, mode
            if (n < 8 || !targetOk() || quint8(p[7]) < 1 || quint8(p[7]) > 3) {
                o.errorClass = kErrData;
                break;
            }
            context.Restart(quint8(p[7]));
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
            o.payload = IdentityRecord(s);
            break;
        case 0x0032:  // engineer mode
            if (n >= 8) engineer_ = p.left(8);
            o.payload = engineer_;
            break;
        default:
            o.errorClass = kErrNotSupported;
            break;
    }
    return o;
}

}  // namespace q2sim
