#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

#include "fields_logic.h"

// Payloads and answers of the fingerprint unit's commands (FINGERPRINT page). Numbers travel
// big-endian except the fingerprint UID, which the unit keeps least significant byte first.

namespace q2 {

constexpr quint16 kCmdFingerOperation = 0x0601;
constexpr quint16 kCmdFingerParameter = 0x0602;
constexpr quint16 kCmdFingerTemplate = 0x0611;

constexpr int kFingerShortAnswerLength = 8;
constexpr int kFingerUidAnswerLength = 16;
constexpr int kFingerParameterAnswerLength = 8;

constexpr int kFingerNumberMax = 9590;
constexpr int kFingerTemplateBytes = 384;
constexpr int kFingerTemplateDigits = 2 * kFingerTemplateBytes;
constexpr int kFingerTemplateBlockBytes = 8 + kFingerTemplateBytes;

// Waits between the exchanges of one press, in ms.
constexpr int kFingerPairPauseMs = 100;
constexpr int kTemplateOpenPauseMs = 100;
constexpr int kTemplateBlockPauseMs = 50;

enum class FingerOperation : quint8 { Enroll = 1, Delete = 2, SetUid = 3, GetUid = 4 };

// 00, operation, number (4), 00, 00: enroll, delete, get UID.
QByteArray BuildFingerOperationPayload(FingerOperation op, quint32 number);
// 16 bytes: 00 03, number, 00, duress mark, the UID least significant byte first, four zeros.
// The UID text is read as hexadecimal (at most 8 digits); unreadable: nullopt, as a UID of 0
// would name the fingerprint's owner wrongly.
std::optional<QByteArray> BuildSetFingerUidPayload(quint32 number, bool duress,
                                                   const QString& uidText);
// Eight zeros: asks whether the unit is ready.
QByteArray BuildCheckReadyPayload();

struct FingerUid {
    QString uid;  // "%08X"
    bool duress = false;
};
std::optional<FingerUid> DecodeFingerUid(const QByteArray& answer);
// Byte 7 of an 8-byte answer: the unit is ready.
std::optional<bool> DecodeFingerReady(const QByteArray& answer);
QString FingerReadyText(bool ready);  // "Is Ready." / "Not ready!"

enum class FingerParameter : quint8 {
    Facility = 0x01,
    ErrorMessage = 0x02,
    SensorType = 0x03,
    ScanLed = 0x04,
    TemplateTransfer = 0x0A,
};
// 00, code, 00, set flag, value (4, big-endian): a Set carries the value, a Get none.
QByteArray BuildFingerParameterPayload(FingerParameter code, std::optional<quint32> setValue);
// The value of an 8-byte answer.
std::optional<quint32> DecodeFingerParameter(const QByteArray& answer);
// The facility code typed in decimal; unreadable gives 0.
quint32 FingerFacilityValue(const QString& text);
QStringList FingerErrorItems();
QStringList FingerSensorItems();
// The box is checked only for a value of exactly 1.
bool FingerScanLedOn(quint32 value);

// The template transfer: opened with value 0 before the blocks, closed with value 1 after them.
QByteArray BuildTemplateTransferPayload(bool done);
// A block request without template: number, 00, part (0 first, 1 second), 00 00.
QByteArray BuildTemplateReadPayload(quint32 number, bool secondPart);
// Number, 00 00 00 00 and the 384 template bytes from the memo text: byte i from the i-th pair
// of hex digits; a missing or unreadable pair gives 0x00. Line breaks and blanks are skipped, so
// a template pasted over several lines keeps its bytes.
QByteArray BuildTemplateWritePayload(quint32 number, const QString& memoText);
// What the second read block brought: the template as 768 hex digits, an empty text when the
// fingerprint has none (8-byte answer), nullopt for any other answer.
std::optional<QString> DecodeTemplateAnswer(const QByteArray& answer);

}  // namespace q2
