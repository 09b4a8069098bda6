#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

#include "fields_logic.h"

// Payloads and answers of the card memory commands (MIFARE, ISO15693, APDU, UHF and MIFARE
// BLOCK pages), as plain functions of the control texts and positions.

namespace q2 {

// Command codes.
constexpr quint16 kCmdM1IdSector = 0x0401;
constexpr quint16 kCmdM1StoreKey = 0x0402;
constexpr quint16 kCmdM1ReadBlock = 0x0403;
constexpr quint16 kCmdM1WriteBlock = 0x0404;
constexpr quint16 kCmd15693Read = 0x0411;
constexpr quint16 kCmd15693Write = 0x0412;
constexpr quint16 kCmd14443ASelect = 0x0431;
constexpr quint16 kCmd14443Apdu = 0x0432;
constexpr quint16 kCmd14443AUid = 0x0433;
constexpr quint16 kCmdDesfireSelect = 0x0436;
constexpr quint16 kCmdDesfireApdu = 0x0437;
constexpr quint16 kCmdUhfAutoBlock = 0x0221;
constexpr quint16 kCmdUhfText = 0x0222;
// The endurance test's reader poll and display message.
constexpr quint16 kCmdCardTestPoll = 0x0101;
constexpr quint16 kCmdCardTestMessage = 0x0512;

// Answer lengths a handler accepts (payloadLength).
constexpr int kM1IdSectorAnswerLength = 8;
constexpr int kM1StoreKeyAnswerLength = 8;
constexpr int kM1BlockAnswerLength = 32;
constexpr int k15693MinAnswerLength = 24;
constexpr int k14443AUidAnswerLength = 8;
constexpr int kDesfireSelectAnswerLength = 8;
constexpr int kUhfAutoBlockAnswerLength = 8;
constexpr int kUhfMinAnswerLength = 8;
constexpr int kUhfSettingAnswerLength = 8;

// Start texts of the fields.
inline constexpr const char* kDefaultM1Key = "7C4E19A2D05B";
inline constexpr const char* kDefaultM1Data = "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF";
inline constexpr const char* kDefault15693Data = "0000000000000000";
inline constexpr const char* kDefaultUhfData = "FFFFFFFFFFFFFFFF";

// ---- Hex fields ---------------------------------------------------------------------------
// A field of exactly `bytes` bytes typed as 2 * bytes hexadecimal digits (surrounding blanks
// ignored). Anything else does not convert: nullopt, and nothing is sent.
std::optional<QByteArray> HexBytesField(const QString& text, int bytes);
// Message bar text naming the field (a caption) that does not hold `digits` hex digits.
QString HexDigitsExpectedText(const QString& caption, int digits);
// Message bar text naming an APDU field that is not bytes of two hex digits separated by blanks.
QString ApduBytesExpectedText(const QString& caption);

// ---- MIFARE ---------------------------------------------------------------------------------
// Authentication byte of the card: 0x60 Key A, 0x61 Key B.
quint8 M1AuthByte(bool keyB);
constexpr int kM1TrailerBlock = 3;
// "Write Block" stays off on the sector trailer, so keys and access bits are never overwritten
// by a data write.
bool M1BlockWritable(int block);

// Where the reader takes a card's ID from (0x0401), in the request's order.
struct M1IdSector {
    bool keyB = false;
    int sector = 0;
    int block = 0;
    int start = 0;
    int bytes = 4;
    bool reverse = false;
    int errorMessage = 1;  // cmbM1IDKeyErr: None, LED, BEEP, BEEP+LED
    friend bool operator==(const M1IdSector&, const M1IdSector&) = default;
};
QByteArray BuildM1IdSectorPayload(const M1IdSector& s);
std::optional<M1IdSector> DecodeM1IdSector(const QByteArray& answer);

// Key stored into the reader for one sector (0x0402); nullopt when the key is not 12 hex digits.
std::optional<QByteArray> BuildM1StoreKeyPayload(bool keyB, int sector, const QString& keyText);

// Which block and how the reader authenticates: with the key it stores (`key` empty) or with
// the six key bytes given.
struct M1BlockAccess {
    bool keyB = false;
    int sector = 1;
    int block = 0;
    std::optional<QByteArray> key;
};
// The access of a read or write; nullopt when the key is used and its text does not convert.
std::optional<M1BlockAccess> M1Access(bool keyB, int sector, int block, bool storedKey,
                                      const QString& keyText);
// 16 bytes with the stored key, 24 with the key given.
QByteArray BuildM1ReadPayload(const M1BlockAccess& a);
// The read's header and key, then the 16 data bytes: 32 or 40 bytes.
QByteArray BuildM1WritePayload(const M1BlockAccess& a, const QByteArray& data16);
// The block of a 32-byte answer as 32 hex digits.
std::optional<QString> DecodeM1Block(const QByteArray& answer);

// ---- ISO 15693 ------------------------------------------------------------------------------
// first block, count - 1, six zeros.
QByteArray Build15693ReadPayload(int firstBlock, int countMinusOne);
// Bytes the write carries: 4 per block.
int Iso15693WriteDataBytes(int countMinusOne);
// The header and 4 * (count) data bytes; nullopt when the data text is not that many hex digits.
std::optional<QByteArray> Build15693WritePayload(int firstBlock, int countMinusOne,
                                                 const QString& dataText);
struct Iso15693Answer {
    QString uid;   // bytes 8-15, 16 hex digits
    QString data;  // bytes 16 to the end, hex
};
std::optional<Iso15693Answer> Decode15693(const QByteArray& answer);

// ---- ISO 14443A and DESFire -----------------------------------------------------------------
QByteArray Build14443ASelectPayload();
// The card is given this long after its select before its UID is asked for.
constexpr int k14443ASelectPauseMs = 50;
// An 8-byte UID answer as eight "%02X " groups.
std::optional<QString> Decode14443AUid(const QByteArray& answer);
// The first 7 bytes of an 8-byte DESFire select answer as "%02X " groups.
std::optional<QString> DecodeDesfireSelect(const QByteArray& answer);
// An APDU field: its bytes (nullopt when the text does not convert) and the request, byte
// count first.
std::optional<QByteArray> ApduBytes(const QString& text);
QByteArray BuildApduPayload(const QByteArray& apdu);
// The answer's counted bytes as "%02X " groups; a count beyond the answer shows what came.
QString ApduAnswerText(const QByteArray& answer);

// ---- UHF ----------------------------------------------------------------------------------
enum class UhfBank : int { Epc = 1, Tid = 2, User = 3 };

// The auto-read block (0x0221) in the request's order.
struct UhfAutoBlock {
    int mode = 0;  // cmbUHF_Auto: EPC, ---, ---, OFF
    int address = 2;
    int length = 4;
    int start = 0;
    int bytes = 8;
    bool reverse = false;
    int message = 1;  // cmbUHF_Message: None, LED, BEEP, BEEP+LED
    int same = 50;
    friend bool operator==(const UhfAutoBlock&, const UhfAutoBlock&) = default;
};
QByteArray BuildUhfAutoBlockPayload(const UhfAutoBlock& b);
std::optional<UhfAutoBlock> DecodeUhfAutoBlock(const QByteArray& answer);

// The text lines of the UHF reader, each ending in CR.
QString UhfReadLine(UhfBank bank, int address, int length);
// nullopt when the data is empty or holds anything but hex digits.
std::optional<QString> UhfWriteLine(UhfBank bank, int address, int length, const QString& data);
QString UhfSetPowerLine(int powerIndex);
QString UhfGetPowerLine();
QString UhfSetFrequencyLine(int frequencyIndex);
QString UhfGetFrequencyLine();
// 0x0222 payload: the line's length (16-bit), the line, zeros up to a multiple of 8 bytes.
QByteArray UhfTextPayload(const QString& line);
// The text of a read answer: characters 4 up to the answer's count (at least 8 bytes needed).
std::optional<QString> UhfAnswerText(const QByteArray& answer);

constexpr int kUhfPowerItemCount = 28;  // -2 .. 25 dBm
constexpr int kUhfDefaultPowerIndex = 27;
constexpr int kUhfFrequencyItemCount = 5;
constexpr int kUhfDefaultFrequencyIndex = 4;
QStringList UhfPowerItems();
QStringList UhfFrequencyItems();
// The combo index an 8-byte power / frequency answer carries; nullopt when the answer carries
// no value (its count is not 6, or its two characters do not read).
std::optional<int> DecodeUhfPowerIndex(const QByteArray& answer);
std::optional<int> DecodeUhfFrequencyIndex(const QByteArray& answer);

// ---- MIFARE BLOCK endurance test ------------------------------------------------------------
struct CardTestTimings {
    int timeoutMs = 100;
    int pauseMs = 50;
    friend bool operator==(const CardTestTimings&, const CardTestTimings&) = default;
};
// Time-out and pause in ms; either unreadable gives 100 and 50.
CardTestTimings CardTestTimingsFromText(const QString& timeoutText, const QString& delayText);
// Every 4th pass of "Title Change" shows the time instead of polling.
constexpr int kCardTestTitlePasses = 4;
// Eight zeros and "Now:hh:mm:ss ms".
QByteArray BuildCardTestTimePayload(const QTime& now);
// The UID of a Mifare card in a poll answer (16 bytes or more, type 02 01), as 16 hex digits.
std::optional<QString> CardTestMifareUid(const QByteArray& pollAnswer);
// Message flags: bit 0 beeper, bit 1 green LED, bit 2 red LED.
quint8 CardTestMessageFlags(bool beeper, bool green, bool red);
constexpr int kCardTestMessageMaxChars = 128;
// 00 03 00 flags 00 0A 00 00 and the trimmed message (at most 128 characters).
QByteArray BuildCardTestMessagePayload(quint8 flags, const QString& message);
// 00 03 00 flags 00 00 00 00: the message off again.
QByteArray BuildCardTestMessageOffPayload(quint8 flags);
constexpr int kCardTestMessageShownMs = 200;
// Log lines.
QString CardTestTimeoutLine(const QDateTime& now);  // "Timeout:yyyy/mm/dd hh:mm:ss"
QString CardTestUidLine(const QString& uid);        // "UID:" + uid
QString CardTestDataLine(const QString& data);      // "DATA:" + data

}  // namespace q2
