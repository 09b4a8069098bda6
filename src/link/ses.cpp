/*
 * Works on 8-byte blocks. Enciphering turns each block as an 8x8 bit matrix, complements the last
 * byte, then XORs it with a derived key. Deciphering undoes the XOR first and the turn second.
 * Keys come from the same turn plus a check byte and an XOR.
 */
#include "ses.h"

namespace q2 {

// Bit (7 - i) of block[j] becomes bit j of out[i]. Example: block[0] = 0x80 with the rest zero
// gives out[0] = 0x01, and out[7] ends as 0xFF after the complement.
void SesTranspose(quint8* block) {
    quint8 out[8] = {};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            if (block[j] & (1u << (7 - i))) out[i] |= static_cast<quint8>(1u << j);
    out[7] = static_cast<quint8>(~out[7]);
    for (int i = 0; i < 8; ++i) block[i] = out[i];
}

void SesTransposeInverse(quint8* block) {
    quint8 in[8];
    for (int i = 0; i < 8; ++i) in[i] = block[i];
    in[7] = static_cast<quint8>(~in[7]);
    quint8 out[8] = {};
    // Forward: bit j of out[i] = bit (7 - i) of in[j]; so in[j] bit (7 - i) comes back from out[i] bit j.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            if (in[i] & (1u << j)) out[j] |= static_cast<quint8>(1u << (7 - i));
    for (int i = 0; i < 8; ++i) block[i] = out[i];
}

SesKey SesDeriveKey(const quint8* key, const quint8* pub) {
    SesKey d;
    for (int i = 0; i < 8; ++i) d[i] = key[i];
    SesTranspose(d.data());
    quint8 x = 0;
    for (int i = 0; i < 7; ++i) x ^= d[i];
    // The turned key's last byte, complement included, is discarded. It becomes the complement of
    // the XOR of bytes 0-6.
    d[7] = static_cast<quint8>(~x);
    for (int i = 0; i < 8; ++i) d[i] ^= pub[i];
    return d;
}

void SesEncipher(quint8* buffer, int length, const SesKey& derived) {
    for (int off = 0; off < length; off += 8) {
        quint8* b = buffer + off;
        SesTranspose(b);
        for (int i = 0; i < 8; ++i) b[i] ^= derived[i];
    }
}

// The steps run in reverse order of SesEncipher, so the XOR comes off before the bits are turned
// back.
void SesDecipher(quint8* buffer, int length, const SesKey& derived) {
    for (int off = 0; off < length; off += 8) {
        quint8* b = buffer + off;
        for (int i = 0; i < 8; ++i) b[i] ^= derived[i];
        SesTransposeInverse(b);
    }
}

const SesKey& SesFactoryKey() {
    // The key is built once, on the first call, and that same object is returned afterwards.
    static const SesKey key = [] {
        const quint8 k[8] = {0x7E, 0x5D, 0x3C, 0x1B, 0x2A, 0x49, 0x08, 0x17};
        const quint8 p[8] = {0x4F, 0x6E, 0x8D, 0xAC, 0x0B, 0x2A, 0x39, 0x48};
        return SesDeriveKey(k, p);
    }();
    return key;
}

}  // namespace q2
