/*
 * A table-driven reflected CRC-16 and an XOR check byte over a byte range. The 256-entry table is
 * built at compile time and spot-checked.
 */
#include "crc.h"

#include <array>

namespace q2 {
namespace {

constexpr std::array<quint16, 256> MakeTable() {
    std::array<quint16, 256> t{};
    for (int i = 0; i < 256; ++i) {
        quint16 c = static_cast<quint16>(i);
        // Each table entry is its index shifted right eight times, XORing in 0x8408 whenever a 1
        // bit drops out.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? static_cast<quint16>((c >> 1) ^ 0x8408) : static_cast<quint16>(c >> 1);
        t[i] = c;
    }
    return t;
}

constexpr auto kTable = MakeTable();
static_assert(kTable[1] == 0x1189 && kTable[2] == 0x2312 && kTable[3] == 0x329B && kTable[255] == 0x0F78);

}  // namespace

quint16 Crc16(const quint8* data, int count) {
    quint16 crc = 0;
    // Low byte of the CRC XOR the data byte picks the entry, and the CRC shifts right by 8. For a
    // count of 0, both functions return 0.
    for (int i = 0; i < count; ++i) crc = kTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

quint8 Bcc(const quint8* data, int count) {
    quint8 x = 0;
    for (int i = 0; i < count; ++i) x ^= data[i];
    return x;
}

}  // namespace q2
