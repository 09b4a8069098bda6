#pragma once
#include <QtGlobal>
#include <array>

namespace q2 {

using AesRoundKeys = std::array<quint8, 176>;

AesRoundKeys Aes128ExpandKey(const quint8* key);
// ECB over the 16-byte blocks that start below length, in place (the last block is whole).
void Aes128EncryptEcb(const AesRoundKeys& keys, quint8* buffer, int length);
void Aes128DecryptEcb(const AesRoundKeys& keys, quint8* buffer, int length);

}  // namespace q2
