/*
 * Big-endian encoders append to a QByteArray, and decoders read from raw bytes or from a
 * QByteArray offset. PutU16(b, 0x1234) appends 0x12 then 0x34, and GetU32 of 12 34 56 78 gives
 * 0x12345678.
 */
#pragma once
#include <QByteArray>
#include <QtGlobal>

// Big-endian fields, as every value of the protocol travels.
namespace q2 {

inline void PutU16(QByteArray& b, quint16 v) {
    b.append(char(v >> 8));
    b.append(char(v & 0xFF));
}
inline void PutU32(QByteArray& b, quint32 v) {
    PutU16(b, quint16(v >> 16));
    PutU16(b, quint16(v & 0xFFFF));
}
inline quint16 GetU16(const quint8* p) { return quint16((p[0] << 8) | p[1]); }
inline quint32 GetU32(const quint8* p) { return (quint32(GetU16(p)) << 16) | GetU16(p + 2); }
inline quint16 GetU16(const QByteArray& b, int at) {
    // There is no bounds check, so at + 2 (or at + 4 for GetU32) must lie within b.
    return GetU16(reinterpret_cast<const quint8*>(b.constData()) + at);
}
inline quint32 GetU32(const QByteArray& b, int at) {
    return GetU32(reinterpret_cast<const quint8*>(b.constData()) + at);
}

}  // namespace q2
