/*
 * AES-128 block encryption and decryption on 16-byte blocks, with the key expansion that produces
 * the 176 bytes of round keys both directions read. The S-box and its inverse are computed at
 * compile time from the field arithmetic in Xtime and Mul, and checked against known entries.
 * Aes128ExpandKey must run first; its result is passed to the ECB functions, which transform the
 * caller's buffer in place.
 */
#include "aes128.h"

namespace q2 {
namespace {

// Multiplies by x in GF(2^8); when the top bit falls off, the result is reduced with 0x1B, so
// Xtime(0x80) = 0x1B and Xtime(0x57) = 0xAE.
constexpr quint8 Xtime(quint8 x) { return static_cast<quint8>((x << 1) ^ ((x & 0x80) ? 0x1B : 0x00)); }

// Shift-and-add multiplication: for each set bit of b, the matching power-of-x multiple of a is
// XORed in. For example Mul(0x57, 0x13) = 0x07 ^ 0xAE ^ 0x57 = 0xFE.
constexpr quint8 Mul(quint8 a, quint8 b) {
    quint8 r = 0;
    while (b) {
        if (b & 1) r ^= a;
        a = Xtime(a);
        b >>= 1;
    }
    return r;
}

struct Boxes {
    std::array<quint8, 256> sbox{};
    std::array<quint8, 256> inv{};
};

// The S-box follows from the field inverse and the affine map; computing it avoids a typo-prone table.
constexpr Boxes MakeBoxes() {
    Boxes b{};
    for (int i = 0; i < 256; ++i) {
        quint8 x = static_cast<quint8>(i);
        quint8 invx = 0;
        // Zero has no inverse and keeps invx = 0, which is what gives sbox[0] = 0x63. Every other
        // byte finds its inverse by brute force, at compile time only.
        if (x != 0) {
            for (int y = 1; y < 256; ++y)
                if (Mul(x, static_cast<quint8>(y)) == 1) {
                    invx = static_cast<quint8>(y);
                    break;
                }
        }
        quint8 s = invx;
        quint8 r = invx;
        // The affine map XORs the inverse with its four left rotations by 1 to 4 bits, then adds
        // 0x63.
        for (int k = 0; k < 4; ++k) {
            r = static_cast<quint8>((r << 1) | (r >> 7));
            s ^= r;
        }
        s ^= 0x63;
        b.sbox[i] = s;
        // The S-box is a bijection, so filling inv at the index s yields the full inverse table.
        b.inv[s] = static_cast<quint8>(i);
    }
    return b;
}

constexpr Boxes kBoxes = MakeBoxes();
static_assert(kBoxes.sbox[0x00] == 0x63 && kBoxes.sbox[0x53] == 0xED && kBoxes.inv[0x63] == 0x00);

void AddRoundKey(quint8* s, const quint8* rk) {
    for (int i = 0; i < 16; ++i) s[i] ^= rk[i];
}

// Ten rounds, with the last one skipping MixColumns. Round r XORs in round-key bytes 16r to
// 16r+15.
void EncryptBlock(const AesRoundKeys& keys, quint8* s) {
    AddRoundKey(s, keys.data());
    for (int round = 1; round <= 10; ++round) {
        for (int i = 0; i < 16; ++i) s[i] = kBoxes.sbox[s[i]];
        // ShiftRows: state byte (row r, column c) sits at index 4c + r.
        quint8 t[16];
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) t[4 * c + r] = s[4 * ((c + r) % 4) + r];
        if (round != 10) {
            for (int c = 0; c < 4; ++c) {
                quint8* col = t + 4 * c;
                const quint8 a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
                // Xtime(a) ^ a is 3·a, so each line is one row of the circulant matrix 2,3,1,1
                // applied to the column.
                col[0] = static_cast<quint8>(Xtime(a0) ^ Xtime(a1) ^ a1 ^ a2 ^ a3);
                col[1] = static_cast<quint8>(a0 ^ Xtime(a1) ^ Xtime(a2) ^ a2 ^ a3);
                col[2] = static_cast<quint8>(a0 ^ a1 ^ Xtime(a2) ^ Xtime(a3) ^ a3);
                col[3] = static_cast<quint8>(Xtime(a0) ^ a0 ^ a1 ^ a2 ^ Xtime(a3));
            }
        }
        for (int i = 0; i < 16; ++i) s[i] = t[i];
        AddRoundKey(s, keys.data() + 16 * round);
    }
}

// The inverse cipher walks the round keys from 160 down to 0: inverse ShiftRows, inverse S-box,
// key, then InvMixColumns with 14, 11, 13, 9 except after round 0.
void DecryptBlock(const AesRoundKeys& keys, quint8* s) {
    AddRoundKey(s, keys.data() + 160);
    for (int round = 9; round >= 0; --round) {
        quint8 t[16];
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) t[4 * ((c + r) % 4) + r] = s[4 * c + r];
        for (int i = 0; i < 16; ++i) s[i] = kBoxes.inv[t[i]];
        AddRoundKey(s, keys.data() + 16 * round);
        if (round != 0) {
            for (int c = 0; c < 4; ++c) {
                quint8* col = s + 4 * c;
                const quint8 a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
                col[0] = static_cast<quint8>(Mul(a0, 14) ^ Mul(a1, 11) ^ Mul(a2, 13) ^ Mul(a3, 9));
                col[1] = static_cast<quint8>(Mul(a0, 9) ^ Mul(a1, 14) ^ Mul(a2, 11) ^ Mul(a3, 13));
                col[2] = static_cast<quint8>(Mul(a0, 13) ^ Mul(a1, 9) ^ Mul(a2, 14) ^ Mul(a3, 11));
                col[3] = static_cast<quint8>(Mul(a0, 11) ^ Mul(a1, 13) ^ Mul(a2, 9) ^ Mul(a3, 14));
            }
        }
    }
}

}  // namespace

AesRoundKeys Aes128ExpandKey(const quint8* key) {
    AesRoundKeys w{};
    for (int i = 0; i < 16; ++i) w[i] = key[i];
    quint8 rcon = 0x01;
    // Words 4 to 43 are derived from the word before and the word four back. Every fourth word is
    // first rotated, substituted and XORed with rcon, which runs 01, 02, 04, … 80, 1B, 36 over the
    // ten uses.
    for (int i = 4; i < 44; ++i) {
        quint8 t[4] = {w[4 * (i - 1)], w[4 * (i - 1) + 1], w[4 * (i - 1) + 2], w[4 * (i - 1) + 3]};
        if (i % 4 == 0) {
            const quint8 first = t[0];
            t[0] = static_cast<quint8>(kBoxes.sbox[t[1]] ^ rcon);
            t[1] = kBoxes.sbox[t[2]];
            t[2] = kBoxes.sbox[t[3]];
            t[3] = kBoxes.sbox[first];
            rcon = Xtime(rcon);
        }
        for (int k = 0; k < 4; ++k) w[4 * i + k] = static_cast<quint8>(w[4 * (i - 4) + k] ^ t[k]);
    }
    return w;
}

void Aes128EncryptEcb(const AesRoundKeys& keys, quint8* buffer, int length) {
    // Blocks start at 0, 16, 32 and so on while below length, so a length of 20 transforms 32
    // bytes. The buffer must hold whole blocks.
    for (int off = 0; off < length; off += 16) EncryptBlock(keys, buffer + off);
}

void Aes128DecryptEcb(const AesRoundKeys& keys, quint8* buffer, int length) {
    for (int off = 0; off < length; off += 16) DecryptBlock(keys, buffer + off);
}

}  // namespace q2
