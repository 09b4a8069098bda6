#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

#include "aes128.h"
#include "ses.h"

namespace q2 {

constexpr int kBufferSize = 1500;

constexpr quint8 kRequestStart = 0x05;
constexpr quint8 kResponseStart = 0x06;

// Flag word (request) and status word (response) bits.
enum : quint16 {
    kFlagResponse = 0x8000,
    kFlagId = 0x0800,
    kFlagSn = 0x0400,
    kFlagPin = 0x0200,
    kFlagAes = 0x0020,
    kFlagSes = 0x0010,
    kFlagBcc = 0x0002,
    kFlagCrc = 0x0001,
    kCipherMask = 0x00F0,
    kErrorClassMask = 0x7000,
};

constexpr quint16 kModuleEnvelopeCommand = 0x8023;
constexpr int kModuleHeaderSize = 16;

enum class Cipher { None, Ses, Aes };
enum class ModuleType : quint8 { None = 0, A4 = 1, R4 = 2, M4 = 3, N4 = 4 };

inline constexpr const char* kDefaultSesKeyText = "A1B2C3D4E5F60718";
inline constexpr const char* kDefaultSesPubText = "5C6D7E8F90A1B2C3";
inline constexpr const char* kDefaultAesKeyText = "A1B2C3D4E5F607185C6D7E8F90A1B2C3";

// What the operator has set on the addressing and security bar. The window fills a fresh one
// at every exchange; the command-line tool fills it from its options.
struct LinkSettings {
    bool response = true;
    bool useId = false;
    QString idText = QStringLiteral("1");
    bool useSn = false;
    QString snText = QStringLiteral("00000000");
    bool usePin = false;
    QString pinText = QStringLiteral("E2B6");
    bool crc = false;
    bool bcc = false;
    Cipher cipher = Cipher::None;
    QString sesKeyText = QString::fromLatin1(kDefaultSesKeyText);
    QString sesPubText = QString::fromLatin1(kDefaultSesPubText);
    QString aesKeyText = QString::fromLatin1(kDefaultAesKeyText);
    ModuleType module = ModuleType::None;
    bool lnIdChecked = true;
    QString lnIdText = QStringLiteral("1");
};

// Text rules for the addressing edits: a text that does not convert falls back, it never
// stops a command.
quint16 DeviceIdFromText(const QString& text);  // decimal; unreadable gives 1
quint32 SerialFromText(const QString& text);    // digits read as hexadecimal; unreadable gives 1
quint16 PinFromText(const QString& text);       // hexadecimal; unreadable gives 0
// Key edits: exactly 2 * bytes hexadecimal digits, first pair first. Anything else: nullopt.
std::optional<QByteArray> KeyFromText(const QString& text, int bytes);
// Inner ID of the module envelope (decimal). Unreadable: nullopt, and nothing is sent.
std::optional<quint16> ModuleIdFromText(const QString& text);

// Hexadecimal dump, each byte "%02X " (trailing blank kept).
QString HexDump(const quint8* data, int count);
inline QString HexDump(const QByteArray& b) {
    return HexDump(reinterpret_cast<const quint8*>(b.constData()), int(b.size()));
}

// Everything that decides the shape of one frame, as plain numbers. Used for requests
// (start 0x05, word carries 0x8000) and, by the simulator, for answers (start 0x06, word
// carries the error class). Bits for the optional fields, cipher and check bytes are added
// from the members below.
struct FrameLayout {
    quint8 start = kRequestStart;
    quint16 word = 0;
    std::optional<quint16> id;
    std::optional<quint32> sn;
    std::optional<quint16> pin;
    Cipher cipher = Cipher::None;
    quint16 counter = 0;  // written into the security block
    SesKey sesKey{};      // derived working key (SesDeriveKey)
    AesRoundKeys aesKeys{};
    bool bcc = false;
    bool crc = false;
};

// Builds a whole frame: start, length, word, command, fields, security block, payload
// (zero-padded to 16 under AES), BCC, CRC.
QByteArray BuildFrame(const FrameLayout& layout, quint16 command, const quint8* payload, int n);
inline QByteArray BuildFrame(const FrameLayout& layout, quint16 command,
                             const QByteArray& payload) {
    return BuildFrame(layout, command, reinterpret_cast<const quint8*>(payload.constData()),
                      int(payload.size()));
}

// The pass-through envelope (16 + n bytes) that carries an inner command through a controller
// module; sent as command 0x8023.
QByteArray BuildModuleEnvelope(ModuleType type, std::optional<quint16> innerId, bool innerCrc,
                               quint16 command, const quint8* payload, int n);

// The last answer. The payload has slack past 1500 bytes so that whole-block deciphering of
// a full payload stays inside the array.
struct CommandResult {
    quint16 length = 0;
    quint16 status = 0;
    quint16 echo = 0;
    quint16 id = 0;
    quint32 serial = 0;
    quint16 pin = 0;
    std::array<quint8, kBufferSize + 16> payload{};
    quint16 payloadLength = 0;
    quint16 innerLength = 0;
    QByteArray payloadBytes() const {
        return QByteArray(reinterpret_cast<const char*>(payload.data()), payloadLength);
    }
};

// Raw bytes of the last answer from its first 0x06 on, and the assembler that fills it.
struct ResponseBuffer {
    std::array<quint8, kBufferSize> data{};
    int fill = 0;
    bool started = false;

    void Clear() {
        data.fill(0);
        fill = 0;
        started = false;
    }
    // Feeds one received byte; true when a complete frame of `startByte` now sits in data[0, fill).
    bool Feed(quint8 b, quint8 startByte = kResponseStart);
    // Appends unframed bytes (raw exchanges), wrapping at 1500.
    void Append(const quint8* bytes, int n);
    QString Hex() const { return HexDump(data.data(), fill); }
};

enum class Validation {
    Ok,
    EchoMismatch,  // answer to another command: nothing is shown
    EncryptCheck,  // security block does not start AA 55 BB 66 (or unknown cipher bits)
    CheckBytes,    // CRC or BCC wrong
    ErrorClass,    // the device reported an error class
    TooShort,      // length too small for the fields the status announces
};

struct CipherKeys {
    SesKey ses{};
    AesRoundKeys aes{};
};

// Validates and decodes one complete frame, filling `out`. Checks run in the protocol's order:
// echo, addressing fields, security block, check bytes, then the error class.
// `blockCounter` receives the 16-bit counter of the security block when one was deciphered.
// For requests (the simulator) pass expectedCommand = nullopt and the start byte 0x05.
Validation DecodeFrame(const quint8* frame, int n, std::optional<quint16> expectedCommand,
                       const CipherKeys& keys, CommandResult& out,
                       std::optional<quint16>* blockCounter = nullptr);

// " CRC/BCC Error!" ... " Encrypt Error!" appended to the response dump; empty otherwise.
const char* ErrorClassLiteral(quint16 status);
// "(Error CRC)" ... "(Error Encrypt)", compared with the whole status word; empty otherwise.
const char* ErrorClassSuffix(quint16 status);

}  // namespace q2
