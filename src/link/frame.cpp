/*
 * Turns the texts of the addressing and key edits into numbers and bytes, builds request frames
 * and module envelopes, gathers received bytes into a frame, and checks and decodes it. BuildFrame
 * writes the optional fields, security block, payload and check bytes in the order of the word's
 * bits, and DecodeFrame reads them back in that order. Both share the check pattern that opens
 * every security block. Under AES, BuildFrame also stores the unpadded payload length in that
 * block, and DecodeFrame uses it to trim the padding. ResponseBuffer::Feed stops collecting once
 * the length field matches, leaving data[0, fill) as the whole frame that DecodeFrame takes.
 */
#include "frame.h"

#include "bytes.h"
#include "crc.h"

namespace q2 {
namespace {

// Opens every security block: BuildFrame writes it before enciphering and DecodeFrame compares it
// after deciphering, so an answer that does not decipher to it is EncryptCheck.
const quint8 kCheckPattern[4] = {0xAA, 0x55, 0xBB, 0x66};

// Leading sign and digits in the given base; anything else (or nothing) fails.
std::optional<qint64> ParseNumber(QString text, int base) {
    // Blanks around the text are ignored. The 0x or 0X prefix is dropped only in base 16, so
    // "0x1F" gives 31 there but fails in base 10, and a bare "0x" leaves nothing and fails.
    text = text.trimmed();
    if (base == 16 &&
        (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X"))))
        text = text.mid(2);
    if (text.isEmpty()) return std::nullopt;
    bool ok = false;
    const qint64 v = text.toLongLong(&ok, base);
    if (!ok) return std::nullopt;
    return v;
}

}  // namespace

quint16 DeviceIdFromText(const QString& text) {
    const auto v = ParseNumber(text, 10);
    // Values from -2^31 up to 0xFFFFFFFF are accepted and cut to their low 16 bits, so "70000"
    // gives 4464 and "-1" gives 65535; outside that range the result is 1, as for unreadable text.
    if (!v || *v < -0x80000000LL || *v > 0xFFFFFFFFLL) return 1;
    return quint16(*v & 0xFFFF);
}

quint32 SerialFromText(const QString& text) {
    const auto v = ParseNumber(text, 16);
    // Negative values fall back as well, so "-1" gives 1, while "1A" gives 26.
    if (!v || *v < 0 || *v > 0xFFFFFFFFLL) return 1;
    return quint32(*v);
}

quint16 PinFromText(const QString& text) {
    const auto v = ParseNumber(text, 16);
    // Only the low 16 bits are kept, so "1E2B6" gives 0xE2B6; negative or unreadable text gives 0.
    if (!v || *v < 0 || *v > 0xFFFFFFFFLL) return 0;
    return quint16(*v & 0xFFFF);
}

std::optional<QByteArray> KeyFromText(const QString& text, int bytes) {
    // The length is checked before any pair is read, so one digit too many or too few fails at
    // once; "A1B2" with bytes 2 gives the bytes A1 and B2.
    if (text.size() != 2 * bytes) return std::nullopt;
    QByteArray out;
    for (int i = 0; i < bytes; ++i) {
        bool ok = false;
        const uint v = text.mid(2 * i, 2).toUInt(&ok, 16);
        // Each pair is converted on its own, and a leading sign is refused explicitly so a pair
        // such as "+5" cannot pass as a number.
        if (!ok || text.at(2 * i) == QLatin1Char('+') || text.at(2 * i) == QLatin1Char('-'))
            return std::nullopt;
        out.append(char(v));
    }
    return out;
}

std::optional<quint16> ModuleIdFromText(const QString& text) {
    const auto v = ParseNumber(text, 10);
    // Only 0 to 65535 is accepted; unlike the addressing edits, text out of range or unreadable
    // gives nullopt rather than a fallback.
    if (!v || *v < 0 || *v > 0xFFFF) return std::nullopt;
    return quint16(*v);
}

QString HexDump(const quint8* data, int count) {
    static const char digits[] = "0123456789ABCDEF";
    // Three characters per byte, written in place, so the bytes 0A FF give "0A FF "; a negative
    // count gives an empty string.
    QString s(qMax(0, count) * 3, Qt::Uninitialized);
    QChar* out = s.data();
    for (int i = 0; i < count; ++i) {
        *out++ = QLatin1Char(digits[data[i] >> 4]);
        *out++ = QLatin1Char(digits[data[i] & 0xF]);
        *out++ = QLatin1Char(' ');
    }
    return s;
}

QByteArray BuildFrame(const FrameLayout& l, quint16 command, const quint8* payload, int n) {
    n = qMax(0, n);
    // AES sends whole 16-byte blocks, so n 5 sends 16, n 16 sends 16 and n 0 sends nothing; SES
    // and plain frames send exactly n bytes.
    const int sent = l.cipher == Cipher::Aes ? ((n + 15) / 16) * 16 : n;
    quint16 word = l.word;
    // The length field counts everything after itself: 4 for word and command, plus the fields,
    // block, payload and check bytes added below. With CRC only and a 2-byte payload it is 8, and
    // the whole frame is 11 bytes.
    int length = 4 + sent;
    if (l.id) word |= kFlagId, length += 2;
    if (l.sn) word |= kFlagSn, length += 4;
    if (l.pin) word |= kFlagPin, length += 2;
    if (l.cipher == Cipher::Ses) word |= kFlagSes, length += 8;
    if (l.cipher == Cipher::Aes) word |= kFlagAes, length += 16;
    if (l.bcc) word |= kFlagBcc, length += 1;
    if (l.crc) word |= kFlagCrc, length += 2;

    QByteArray f;
    f.reserve(length + 3);
    f.append(char(l.start));
    PutU16(f, quint16(length));
    PutU16(f, word);
    PutU16(f, command);
    if (l.id) PutU16(f, *l.id);
    if (l.sn) PutU32(f, *l.sn);
    if (l.pin) PutU16(f, *l.pin);

    // The cipher works on whole blocks, so the payload goes through a zero-filled copy.
    QByteArray body(((sent + 15) / 16) * 16 + 16, '\0');
    // Only n bytes are copied, so the AES padding past n stays zero.
    if (n > 0) memcpy(body.data(), payload, size_t(n));
    quint8* b = reinterpret_cast<quint8*>(body.data());
    if (l.cipher == Cipher::Ses) {
        // The SES block holds the check pattern, the counter high byte first, then zeros; it is
        // enciphered with the payload's key and written before the payload.
        quint8 block[8] = {kCheckPattern[0],
                           kCheckPattern[1],
                           kCheckPattern[2],
                           kCheckPattern[3],
                           quint8(l.counter >> 8),
                           quint8(l.counter & 0xFF),
                           0,
                           0};
        SesEncipher(block, 8, l.sesKey);
        f.append(reinterpret_cast<const char*>(block), 8);
        SesEncipher(b, sent, l.sesKey);
    } else if (l.cipher == Cipher::Aes) {
        // The AES block also carries the unpadded length n in bytes 8 and 9, which DecodeFrame
        // reads back as innerLength to cut the padding off.
        quint8 block[16] = {kCheckPattern[0],
                            kCheckPattern[1],
                            kCheckPattern[2],
                            kCheckPattern[3],
                            quint8(l.counter >> 8),
                            quint8(l.counter & 0xFF),
                            0,
                            0,
                            quint8(n >> 8),
                            quint8(n & 0xFF),
                            0,
                            0,
                            0,
                            0,
                            0,
                            0};
        Aes128EncryptEcb(l.aesKeys, block, 16);
        f.append(reinterpret_cast<const char*>(block), 16);
        Aes128EncryptEcb(l.aesKeys, b, sent);
    }
    // Under AES this writes the padded, enciphered payload; otherwise it writes exactly n bytes.
    f.append(body.constData(), sent);

    const quint8* raw = reinterpret_cast<const quint8*>(f.constData());
    // The BCC covers every byte written so far after the start byte.
    if (l.bcc) f.append(char(Bcc(raw + 1, int(f.size()) - 1)));
    // The pointer is fetched again because appending the BCC may have moved the array's storage.
    raw = reinterpret_cast<const quint8*>(f.constData());
    // The CRC comes last, so it also covers the BCC when both are on.
    if (l.crc) PutU16(f, Crc16(raw + 1, int(f.size()) - 1));
    return f;
}

QByteArray BuildModuleEnvelope(ModuleType type, std::optional<quint16> innerId, bool innerCrc,
                               quint16 command, const quint8* payload, int n) {
    QByteArray e;
    e.reserve(kModuleHeaderSize + n);
    // Sixteen header bytes: the module type, three fixed bytes, a flag word with the response bit
    // and the inner ID and CRC bits, the inner command at offset 6, the inner ID (0 when absent)
    // and six zero bytes. The payload follows unchanged.
    e.append(char(quint8(type)));
    e.append(char(0x64));
    e.append(char(0x00));
    e.append(char(0xC8));
    quint16 flags = kFlagResponse;
    if (innerId) flags |= kFlagId;
    if (innerCrc) flags |= kFlagCrc;
    PutU16(e, flags);
    PutU16(e, command);
    PutU16(e, innerId.value_or(0));
    e.append(6, '\0');
    if (n > 0) e.append(reinterpret_cast<const char*>(payload), n);
    return e;
}

bool ResponseBuffer::Feed(quint8 b, quint8 startByte) {
    // Bytes before the first start byte are dropped; once a frame has started, a later start byte
    // does not restart it.
    if (!started && b == startByte) {
        started = true;
        fill = 0;
    }
    if (!started) return false;
    data[fill++] = b;
    // Past 1500 bytes writing wraps to the front and overwrites data[0], so the check below needs
    // data[0] to be a start byte again.
    if (fill >= kBufferSize) fill = 0;
    if (fill > 6 && data[0] == startByte) {
        // The length field counts the bytes after the 3-byte header, so a length of 8 completes
        // the frame at fill 11; fill must exceed 6 so that word and command are in.
        const int length = (data[1] << 8) | data[2];
        if (length == fill - 3) return true;
    }
    return false;
}

void ResponseBuffer::Append(const quint8* bytes, int n) {
    // Unlike Feed, no start byte is looked for and no completion is checked; every byte is stored.
    for (int i = 0; i < n; ++i) {
        data[fill++] = bytes[i];
        if (fill >= kBufferSize) fill = 0;
    }
}

Validation DecodeFrame(const quint8* frame, int n, std::optional<quint16> expectedCommand,
                       const CipherKeys& keys, CommandResult& out,
                       std::optional<quint16>* blockCounter) {
    // Cleared first, so a frame rejected before its security block leaves no counter behind.
    if (blockCounter) blockCounter->reset();
    // Seven bytes hold the start byte, length, word and echo; with fewer nothing can be read.
    if (n < 7) return Validation::TooShort;
    out.length = GetU16(frame + 1);
    out.status = GetU16(frame + 3);
    out.echo = GetU16(frame + 5);
    out.payloadLength = 0;
    out.innerLength = 0;
    // The echo is compared before the length, so an answer to another command is EchoMismatch even
    // when it is malformed too.
    if (expectedCommand && out.echo != *expectedCommand) return Validation::EchoMismatch;

    // A frame shorter than the fields its status announces never reads past what was received.
    int remaining = int(out.length) - 4;
    // remaining starts as the bytes after word and echo. Either extra or missing bytes make
    // TooShort. Each take then spends from remaining, so a field is read only once it is known to
    // lie inside the frame.
    if (out.length + 3 != n) return Validation::TooShort;
    int k = 7;
    auto take = [&](int size) {
        if (remaining < size) return false;
        remaining -= size;
        return true;
    };
    if (out.status & kFlagId) {
        if (!take(2)) return Validation::TooShort;
        out.id = GetU16(frame + k);
        k += 2;
    }
    if (out.status & kFlagSn) {
        if (!take(4)) return Validation::TooShort;
        out.serial = GetU32(frame + k);
        k += 4;
    }
    if (out.status & kFlagPin) {
        if (!take(2)) return Validation::TooShort;
        out.pin = GetU16(frame + k);
        k += 2;
    }
    const quint16 cipher = out.status & kCipherMask;
    if (cipher != 0) {
        quint8 block[16] = {};
        if (cipher == kFlagSes) {
            if (!take(8)) return Validation::TooShort;
            memcpy(block, frame + k, 8);
            SesDecipher(block, 8, keys.ses);
            k += 8;
        } else if (cipher == kFlagAes) {
            if (!take(16)) return Validation::TooShort;
            memcpy(block, frame + k, 16);
            Aes128DecryptEcb(keys.aes, block, 16);
            out.innerLength = GetU16(block + 8);
            k += 16;
        } else {
            // Unknown cipher bits: there is no block to check, so the answer cannot be trusted.
            return Validation::EncryptCheck;
        }
        // The deciphered block must open with the check pattern; only then is its counter, bytes 4
        // and 5, handed out.
        if (memcmp(block, kCheckPattern, 4) != 0) return Validation::EncryptCheck;
        if (blockCounter) *blockCounter = GetU16(block + 4);
    }
    if (out.status & kFlagCrc) {
        if (!take(2)) return Validation::TooShort;
        // The CRC is the last two bytes and covers everything between the start byte and itself.
        const quint16 expected = GetU16(frame + n - 2);
        if (Crc16(frame + 1, n - 3) != expected) return Validation::CheckBytes;
    }
    if (out.status & kFlagBcc) {
        if (!take(1)) return Validation::TooShort;
        if (Bcc(frame + 1, n - 2) != frame[n - 1]) return Validation::CheckBytes;
    }

    // Zeroing first leaves no bytes of an earlier answer past the new payload; after the takes,
    // remaining is exactly the payload's share of the length.
    out.payload.fill(0);
    out.payloadLength = quint16(remaining);
    memcpy(out.payload.data(), frame + k, size_t(remaining));
    // The payload is deciphered in place. Under AES the whole padded run is deciphered and then
    // cut to the block's length, so 16 deciphered bytes with innerLength 5 keep 5.
    if (cipher == kFlagSes) {
        SesDecipher(out.payload.data(), remaining, keys.ses);
    } else if (cipher == kFlagAes) {
        Aes128DecryptEcb(keys.aes, out.payload.data(), remaining);
        // The block's length may not claim more than was deciphered.
        if (out.innerLength > remaining) return Validation::TooShort;
        out.payloadLength = out.innerLength;
    }
    // The error class is checked last, so on ErrorClass the fields and payload are already filled
    // in.
    if (out.status & kErrorClassMask) return Validation::ErrorClass;
    return Validation::Ok;
}

const char* ErrorClassLiteral(quint16 status) {
    // Only the three class bits decide, so a status of 0x1001 still gives " CRC/BCC Error!".
    switch (status & kErrorClassMask) {
        case 0x1000:
            return " CRC/BCC Error!";
        case 0x2000:
            return " Not Support Error!";
        case 0x3000:
            return " Command Error!";
        case 0x4000:
            return " Data Error!";
        case 0x5000:
            return " PIN Error!";
        case 0x6000:
            return " Encrypt Error!";
        default:
            return "";
    }
}

const char* ErrorClassSuffix(quint16 status) {
    // Any other bit in the word gives no suffix: 0x1000 gives "(Error CRC)", but 0x1001 gives an
    // empty text.
    switch (status) {
        case 0x1000:
            return "(Error CRC)";
        case 0x2000:
            return "(Error Not Support)";
        case 0x3000:
            return "(Error Command)";
        case 0x4000:
            return "(Error Data)";
        case 0x5000:
            return "(Error PIN)";
        case 0x6000:
            return "(Error Encrypt)";
        default:
            return "";
    }
}

}  // namespace q2
