#pragma once
#include <QtGlobal>

namespace q2 {

// CRC-16/KERMIT (poly 0x1021 reflected, init 0, no final XOR). On the wire it goes high byte first.
quint16 Crc16(const quint8* data, int count);
// XOR of the bytes, starting from zero.
quint8 Bcc(const quint8* data, int count);

}  // namespace q2
