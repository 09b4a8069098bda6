/*
 * Reads whatever a captured frame's bytes hold, without keys, for showing traffic: header,
 * addressing fields, the enciphered security block and payload, the inner command of a module
 * envelope, and the state of the check bytes. One cursor k walks the fields in the order the
 * word's bits announce them. Two limits stop it: the point where the length field says the check
 * bytes begin, and the count of bytes that arrived.
 */
#include "framedecode.h"

#include "bytes.h"
#include "crc.h"

namespace q2 {

FrameFields ReadFrameFields(const QByteArray& bytes) {
    FrameFields f;
    const auto* b = reinterpret_cast<const quint8*>(bytes.constData());
    const int n = int(bytes.size());
    f.size = n;
    if (n == 0) return f;
    f.kind = b[0] == kRequestStart    ? FrameKind::Request
             : b[0] == kResponseStart ? FrameKind::Response
                                      : FrameKind::Unknown;
    // An unknown start byte or fewer than 3 bytes gives only kind and size.
    if (f.kind == FrameKind::Unknown || n < 3) return f;

    f.length = GetU16(b + 1);
    const int total = int(*f.length) + 3;
    f.complete = n >= total;
    // Bytes past the length field's end are ignored; a length of 8 gives a total of 11.
    const int received = qMin(n, total);
    if (received < 5) return f;
    const quint16 w = GetU16(b + 3);
    f.word = w;
    if (received >= 7) f.command = GetU16(b + 5);
    if (f.kind == FrameKind::Response) f.errorClass = w & kErrorClassMask;
    f.cipherBits = w & kCipherMask;
    f.cipher = f.cipherBits == kFlagSes   ? Cipher::Ses
               : f.cipherBits == kFlagAes ? Cipher::Aes
                                          : Cipher::None;

    // The check bytes close the frame where its length field ends; the fields before them must
    // fit in front of that point (announced) and have arrived (received).
    const int checkBytes = ((w & kFlagCrc) ? 2 : 0) + ((w & kFlagBcc) ? 1 : 0);
    const int announcedEnd = total - checkBytes;
    int k = 7;
    bool reading = announcedEnd >= k;
    if (!reading) f.tooShort = true;
    auto take = [&](int size) {
        if (!reading) return false;
        if (k + size > announcedEnd) {
            f.tooShort = true;
            reading = false;
        } else if (k + size > received) {
            reading = false;
        }
        return reading;
    };
    if ((w & kFlagId) && take(2)) {
        f.id = GetU16(b + k);
        k += 2;
    }
    if ((w & kFlagSn) && take(4)) {
        f.serial = GetU32(b + k);
        k += 4;
    }
    if ((w & kFlagPin) && take(2)) {
        f.pin = GetU16(b + k);
        k += 2;
    }
    const int blockSize = f.cipher == Cipher::Ses ? 8 : f.cipher == Cipher::Aes ? 16 : 0;
    if (blockSize > 0 && take(blockSize)) {
        f.securityBlock = bytes.mid(k, blockSize);
        k += blockSize;
    }
    // With a length of 8 and a CRC, announcedEnd is 9 and the payload is bytes 7 and 8.
    if (reading) f.payload = bytes.mid(k, qMin(announcedEnd, received) - k);
    // The inner command sits at offset 6 of a plain envelope, where BuildModuleEnvelope writes it.
    if (f.kind == FrameKind::Request && f.command == kModuleEnvelopeCommand && !f.cipherBits &&
        f.payload.size() >= 8)
        f.innerCommand = GetU16(f.payload, 6);

    auto check = [&](bool announced, auto compute) {
        if (!announced) return CheckState::Absent;
        if (!f.complete || f.tooShort) return CheckState::Missing;
        return compute() ? CheckState::Ok : CheckState::Bad;
    };
    const bool hasCrc = w & kFlagCrc;
    f.crc = check(hasCrc, [&] { return Crc16(b + 1, total - 3) == GetU16(b + total - 2); });
    // The BCC is the last byte, or sits just before the CRC when both are on, and covers the bytes
    // from after the start byte up to itself.
    const int bccAt = total - 1 - (hasCrc ? 2 : 0);
    f.bcc = check(w & kFlagBcc, [&] { return Bcc(b + 1, bccAt - 1) == b[bccAt]; });
    return f;
}

}  // namespace q2
