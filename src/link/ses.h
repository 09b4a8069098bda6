#pragma once
#include <QtGlobal>
#include <array>

namespace q2 {

using SesKey = std::array<quint8, 8>;

// 8x8 bit-matrix quarter turn with the last byte complemented, in place.
void SesTranspose(quint8* block);
void SesTransposeInverse(quint8* block);
SesKey SesDeriveKey(const quint8* key, const quint8* pub);
// Both work in place on ceil(length / 8) whole blocks: the buffer must hold the last whole block.
void SesEncipher(quint8* buffer, int length, const SesKey& derived);
void SesDecipher(quint8* buffer, int length, const SesKey& derived);
// Derived from the built-in factory key pair; used for factory-only payloads.
const SesKey& SesFactoryKey();

}  // namespace q2
