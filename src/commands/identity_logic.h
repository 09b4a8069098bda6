#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

#include "fields_logic.h"

// Payloads and answers of the identity, communication and security commands, as plain
// functions of the control texts and indexes. The handlers of the COMMON, COMM., SECURITY,
// COMMAND, FACTORY and MODULE COMM pages call these around CommandLink::SendCommand.

namespace q2 {

// Command codes.
constexpr quint16 kCmdGetDevice = 0x0001;
constexpr quint16 kCmdSetSerial = 0x0001;  // factory, enciphered payload
constexpr quint16 kCmdDeviceId = 0x0002;   // Set ID (payload) / Get ID (none)
constexpr quint16 kCmdVersion = 0x0003;    // Get Version / Set Version (factory)
constexpr quint16 kCmdBaudrate = 0x0004;
constexpr quint16 kCmdCommDelay = 0x0005;
constexpr quint16 kCmdRestart = 0x000F;  // Warm Start, Initial, NET Initial
constexpr quint16 kCmdEncryptType = 0x0011;
constexpr quint16 kCmdCipherKey = 0x0012;
constexpr quint16 kCmdScanDevice = 0x0031;
constexpr quint16 kCmdEngineerMode = 0x0032;
constexpr quint16 kCmdPin = 0x003F;
constexpr quint16 kCmdSetClock = 0x0501;
constexpr quint16 kCmdPort2Baudrate = 0x0701;
constexpr quint16 kCmdPort2CommDelay = 0x0702;

// Answer lengths a handler accepts (payloadLength).
constexpr int kShortAnswerLength = 8;    // identity, ID, baudrate, delays, PIN, scan
constexpr int kLongAnswerLength = 16;    // version; also accepted by Get Baudrate / Get Comm. Delay
constexpr int kRestartAnswerLength = 0;  // restart family and Set Encrypt Type

// Time-outs (ms) other than the default.
constexpr int kInitialLongTimeoutMs = 15000;  // controllers 0x8001 / 0x8002
constexpr int kInitialTimeoutMs = 3000;
constexpr int kFreeCommandTimeoutMs = 1000;

// Module-edition wake-up before Get Device: sent twice as raw bytes, answers not examined.
inline const QByteArray kModuleWakeUp = QByteArrayLiteral("yz\r");
constexpr int kModuleWakeUpTimeoutMs = 100;

// The target S/N of edSN (digits read as hexadecimal); unreadable gives 0.
quint32 TargetSerialFromText(const QString& text);

// ---- Identity -----------------------------------------------------------------------------
// 8-byte identity record: answer of Get Device, Set S/N and Scan Device.
struct DeviceIdentity {
    quint16 model = 0;
    quint32 serial = 0;
    quint16 id = 0;
    QString modelText() const;   // "%04X"
    QString serialText() const;  // "%08X"
    QString idText() const;      // "%d"
    QString idHexText() const;   // "%04X", as Set S/N shows it
    QString scanText() const;    // "%04X %08X %04X", edScanDevice
};
std::optional<DeviceIdentity> DecodeIdentityRecord(const QByteArray& payload);

// Set ID / Get ID answer: serial number, ID, and the extra word Get ID shows in pnSpecial.
struct DeviceIdAnswer {
    quint32 serial = 0;
    quint16 id = 0;
    quint16 special = 0;
    QString serialText() const;   // "%08X"
    QString idText() const;       // "%d"
    QString specialText() const;  // "%04X"
};
std::optional<DeviceIdAnswer> DecodeDeviceIdAnswer(const QByteArray& payload);
// Target S/N (edSN), new ID (edSetID, decimal); either unreadable: S/N 0 and ID 1.
QByteArray BuildSetIdPayload(const QString& targetSnText, const QString& newIdText);

// Characters of a device name (Get Version, Set Version).
constexpr int kDeviceNameLength = 12;

// Get Version / Set Version answer: device name (up to 12 characters) and firmware version.
struct DeviceVersion {
    QString name;
    quint16 version = 0;
    QString versionText() const;  // "%04X"
};
std::optional<DeviceVersion> DecodeVersion(const QByteArray& payload);

// ---- Factory commands (payload enciphered with the factory key) --------------------------
QByteArray FactoryEncipher(const QByteArray& plain);

// Set Version: modelIndex is the item index of cmbSetModel while it is shown, nullopt while hidden.
enum class SetVersionCheck { Ok, NameTooShort, NoModelChosen };
SetVersionCheck CheckSetVersionInput(const QString& name, std::optional<int> modelIndex);
QString SetVersionCheckText(SetVersionCheck check);  // message bar text; empty for Ok
// 33 55, (00 index | 99 AA), name padded with blanks to 12; nullopt unless the check is Ok.
std::optional<QByteArray> BuildSetVersionPlain(const QString& name, std::optional<int> modelIndex);
std::optional<QByteArray> BuildSetVersionPayload(const QString& name,
                                                 std::optional<int> modelIndex);

// Set S/N: edSetSN2 must be eight hexadecimal digits (typed as decimal, sent as hex digits).
bool IsNewSerialTextValid(const QString& text);
QString NewSerialInputText();                                             // "Please Input S/N!"
std::optional<QByteArray> BuildSetSerialPlain(const QString& newSnText);  // S/N, 22 07 99 99
std::optional<QByteArray> BuildSetSerialPayload(const QString& newSnText);
// +1/+2/+4/+10: decimal arithmetic on the text, written "%08d"; nullopt leaves the field.
std::optional<QString> IncrementSerialText(const QString& text, int step);
// "@ -> S/N": first serial number of the month's block of 40,000.
QString GeneratedSerialText(int year, int month);

// ---- Serial line ---------------------------------------------------------------------------
// Item indexes of the baud, parity, data-bits and stop-bits combos.
struct SerialLineIndexes {
    int baud = 14;
    int parity = 0;
    int dataBits = 1;
    int stopBits = 0;
    bool operator==(const SerialLineIndexes&) const = default;
};
constexpr int kBaudItemCount = 15;       // cmbSetBaud
constexpr int kPort2BaudItemCount = 16;  // cmbBaud2 adds 230400
constexpr int kParityItemCount = 3;
constexpr int kDataBitsItemCount = 2;
constexpr int kStopBitsItemCount = 2;
QStringList BaudRateItems(bool port2);
// baud, parity, data + 7, stop + 1, 00 00 00 00. Used with 0x0004 and 0x0701.
QByteArray BuildSetBaudratePayload(const SerialLineIndexes& line);
// Back into indexes; a field outside its combo's items becomes -1 (leave that combo).
// acceptLong: Get Baudrate also accepts a 16-byte answer.
std::optional<SerialLineIndexes> DecodeBaudrate(const QByteArray& payload, bool acceptLong,
                                                int baudItemCount);

struct CommDelayTexts {
    QString timeout;  // edCommTimeout, decimal
    QString txDelay;  // edCommTxDelay
    QString rxDelay;  // edCommRxDelay
    QString eof1;     // edCommEof1, hexadecimal byte
    QString eof2;
    bool operator==(const CommDelayTexts&) const = default;
};
// Any field unreadable: 10, 20, 10, 00, 00.
QByteArray BuildSetCommDelayPayload(const CommDelayTexts& texts);
std::optional<CommDelayTexts> DecodeCommDelay(const QByteArray& payload, bool acceptLong);

struct Port2DelayTexts {
    QString timeout;  // edCommTimeout2
    QString txDelay;  // edCommTxDelay2
    QString rxDelay;  // edCommRxDelay2
    bool operator==(const Port2DelayTexts&) const = default;
};
// Any field unreadable: 100, 20, 10.
QByteArray BuildSetPort2CommDelayPayload(const Port2DelayTexts& texts);
std::optional<Port2DelayTexts> DecodePort2CommDelay(const QByteArray& payload);

// ---- Restart family ------------------------------------------------------------------------
enum class RestartMode : quint8 { WarmStart = 1, Initial = 2, NetInitial = 3 };
// Target S/N, 00 00 00, mode.
QByteArray BuildRestartPayload(const QString& targetSnText, RestartMode mode);
// Time-out for SendCommand: 0 (the default) except Initial.
int RestartTimeoutMs(RestartMode mode, quint16 currentModel);
// Date-time record of Set Clock: year (2), month, day, hour, minute, second, 00.
QByteArray BuildDateTimePayload(const QDateTime& local);

// ---- PIN ------------------------------------------------------------------------------------
// Target S/N, PIN byte (edSetPIN, hex), 00 00 00; either unreadable: S/N 0 and PIN 0.
QByteArray BuildSetPinPayload(const QString& targetSnText, const QString& pinText);
// Target S/N, PIN word (edSetPIN2, hex), ten 00; either unreadable: S/N 0 and PIN 0.
QByteArray BuildFactorySetPinPlain(const QString& targetSnText, const QString& pinText);
QByteArray BuildFactorySetPinPayload(const QString& targetSnText, const QString& pinText);
// The device's PIN, "%04X", for edGetPIN and edPIN.
std::optional<QString> DecodePin(const QByteArray& payload);

// ---- Cipher keys ---------------------------------------------------------------------------
enum class DeviceCipherType : quint8 { None = 0, Ses = 1, Aes = 2 };
QByteArray BuildEncryptTypePayload(DeviceCipherType type);
// 01, seven 00, 8 key bytes, 8 public-value bytes. nullopt when a text is not exactly
// 16 hexadecimal digits: a half-typed key is never loaded into a device.
std::optional<QByteArray> BuildSetSesPayload(const QString& keyText, const QString& pubText);
// 02, seven 00, 16 key bytes; nullopt unless the text is 32 hexadecimal digits.
std::optional<QByteArray> BuildSetAesPayload(const QString& keyText);
QString InvalidKeyText();

// ---- Engineer and scan modes ---------------------------------------------------------------
constexpr int kEngineerModeItemCount = 5;
// Mode (cmbEngineerMode index + 1) and delay (decimal), four 00; unreadable: mode 1, delay 60.
QByteArray BuildEngineerModePayload(int modeIndex, const QString& delayText);
QByteArray BuildStopEngineerModePayload();
// Mask (hex; unreadable FFFFFFFF), action (cmbScan index + 1: Scan, Halt, Reset), 00 00.
QByteArray BuildScanDevicePayload(const QString& maskText, int actionIndex);

// ---- Free command ---------------------------------------------------------------------------
constexpr int kFreeCommandMaxBytes = 21;
quint16 FreeCommandCodeFromText(const QString& text);  // hexadecimal; unreadable 0x0001
// edData: (trimmed length + 1) / 3 bytes, at most 21, byte i the hexadecimal pair at 3i and
// 3i+1; from a pair that does not read on, the bytes are 0x00. An empty text is no bytes.
QByteArray ParseFreeCommandData(const QString& text);
QString FreeCommandAnswerText(const QByteArray& payload);  // "%02X" per byte, no separators

}  // namespace q2
