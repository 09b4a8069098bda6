#pragma once
// Keys and frame options drawn from fuzz input, shared by the link targets.
#include "frame.h"
#include "fuzzinput.h"

namespace q2fuzz {

inline q2::CipherKeys KeysFromTexts(const char* ses, const char* pub, const char* aes) {
    const QByteArray k = QByteArray::fromHex(ses), p = QByteArray::fromHex(pub),
                     a = QByteArray::fromHex(aes);
    return {q2::SesDeriveKey(reinterpret_cast<const quint8*>(k.constData()),
                             reinterpret_cast<const quint8*>(p.constData())),
            q2::Aes128ExpandKey(reinterpret_cast<const quint8*>(a.constData()))};
}

inline const q2::CipherKeys& DefaultKeys() {
    static const q2::CipherKeys keys =
        KeysFromTexts(q2::kDefaultSesKeyText, q2::kDefaultSesPubText, q2::kDefaultAesKeyText);
    return keys;
}

// One selector byte: the default keys, or keys read from the next 32 bytes.
inline q2::CipherKeys Keys(FuzzInput& in) {
    if (!(in.Byte() & 1)) return DefaultKeys();
    const QByteArray ses = in.Bytes(8).leftJustified(8, '\0');
    const QByteArray pub = in.Bytes(8).leftJustified(8, '\0');
    const QByteArray aes = in.Bytes(16).leftJustified(16, '\0');
    return {q2::SesDeriveKey(reinterpret_cast<const quint8*>(ses.constData()),
                             reinterpret_cast<const quint8*>(pub.constData())),
            q2::Aes128ExpandKey(reinterpret_cast<const quint8*>(aes.constData()))};
}

// Every option a frame can carry, from one option byte and the values behind it.
inline q2::FrameLayout Layout(FuzzInput& in, quint8 start, const q2::CipherKeys& keys) {
    const quint8 o = in.Byte();
    q2::FrameLayout l;
    l.start = start;
    if (o & 0x01) l.id = in.U16();
    if (o & 0x02) l.sn = in.U32();
    if (o & 0x04) l.pin = in.U16();
    l.crc = o & 0x08;
    l.bcc = o & 0x10;
    l.cipher = (o & 0x60) == 0x20   ? q2::Cipher::Ses
               : (o & 0x60) == 0x40 ? q2::Cipher::Aes
                                    : q2::Cipher::None;
    l.counter = in.U16();
    l.sesKey = keys.ses;
    l.aesKeys = keys.aes;
    return l;
}

// What a payload comes back as after a trip under `cipher`. SES enciphers whole 8-byte blocks
// but a frame carries only the payload's own length of them, so the bytes of a last, partial
// block do not survive; everything before it does.
inline bool SamePayload(q2::Cipher cipher, const QByteArray& sent, const QByteArray& back) {
    if (sent.size() != back.size()) return false;
    const qsizetype whole = cipher == q2::Cipher::Ses ? sent.size() - sent.size() % 8 : sent.size();
    return sent.left(whole) == back.left(whole);
}

}  // namespace q2fuzz
