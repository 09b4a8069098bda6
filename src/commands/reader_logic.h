#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

#include "fields_logic.h"
#include "modelprofiles.h"

// Payloads and answers of the reader configuration commands (READER, the Auto Mode sheet of
// COMM., DI/DO, KEYPAD, WIEGAND, the exciters, the series-86 page and the BT card), as plain
// functions of the control texts, indexes and check marks. Unless a function says otherwise a
// Set payload is 8 bytes, a Get has none, and the answer repeats the Set layout with what the
// device now holds.

namespace q2 {

// Command codes.
constexpr quint16 kCmdPoll = 0x0101;
constexpr quint16 kCmdBtCard = 0x0105;
constexpr quint16 kCmdAutoMode = 0x0110;
constexpr quint16 kCmdReaderMessage = 0x0201;  // test message, also the RTC trim of series 86
constexpr quint16 kCmdInterface = 0x0202;
constexpr quint16 kCmdCardMode = 0x0203;
constexpr quint16 kCmdMessageMode = 0x0204;
constexpr quint16 kCmd86TouchSensor = 0x0205;
constexpr quint16 kCmd86BtPlevo = 0x0206;
constexpr quint16 kCmd86DiDo = 0x0207;
constexpr quint16 kCmdWiegandMode = 0x0210;
constexpr quint16 kCmdWiegandIds = 0x0211;
constexpr quint16 kCmdExciter = 0x0291;
constexpr quint16 kCmdAreaId = 0x0293;
constexpr quint16 kCmdM8Channels = 0x0294;
constexpr quint16 kCmdM8Mode = 0x0295;
constexpr quint16 kCmdKeypad = 0x0301;
constexpr quint16 kCmdSetDo = 0x1001;
constexpr quint16 kCmdDiDoNoNc = 0x1002;

// Answer lengths the handlers accept.
constexpr int kReaderAnswerLength = 8;
constexpr int k86TouchLength = 16;
constexpr int kBtCardAnswerLength = 24;
constexpr int k86RecordLength = 40;  // 0x0206 and 0x0207, request and answer
constexpr int kM8ChannelsLength = 72;
constexpr int kBtCardRequestLength = 32;

// Message bar text when a field does not hold a value that may be sent; `caption` is the
// field's English caption. Nothing is sent then.
QString InvalidFieldText(const char* caption);

// A payload, or the English caption of the first field whose text may not be sent.
struct CheckedPayload {
    QByteArray payload;
    const char* badField = nullptr;
    bool ok() const { return badField == nullptr; }
};

// Decimal text of a number as the answers are shown ("%d").
QString DecimalText(quint32 value);

// ---- 0x0202 Interface ----------------------------------------------------------------------
struct InterfaceSettings {
    int interfaceIndex = 2;  // WIEGAND, RS485, WIEGAND & RS485
    int wiegandBits = 0;     // 26, 34, 42, 66, 64 bits
    int rs485Bits = 3;       // 24, 32, 40, 64, 128 bits
    bool reverseUid = false;
    friend bool operator==(const InterfaceSettings&, const InterfaceSettings&) = default;
};
QByteArray BuildInterfacePayload(const InterfaceSettings& s);
// R-UID is checked only by a 1 in byte 3.
std::optional<InterfaceSettings> DecodeInterface(const QByteArray& answer);

// ---- 0x0110 Auto mode ----------------------------------------------------------------------
// The eleven boxes of the flag word, in the order of this list.
enum AutoModeFlag {
    kAutoEN,
    kAutoTIME,
    kAutoDI,
    kAutoID,
    kAutoSN,
    kAutoPIN,
    kAutoASC,
    kAutoEXIT,
    kAutoCLR,
    kAutoBCC,
    kAutoCRC,
    kAutoFlagCount
};
using AutoModeFlags = std::array<bool, kAutoFlagCount>;
// Bit of each flag in the flag word.
int AutoModeFlagBit(AutoModeFlag flag);
struct AutoModeSettings {
    AutoModeFlags flags{};
    int encryptIndex = 0;  // None, SES-VESKA, AES-128: bits 7-4
    quint16 delay = 10;    // x100 ms
    quint16 heartbeat = 0;
    friend bool operator==(const AutoModeSettings&, const AutoModeSettings&) = default;
};
constexpr int kAutoEncryptItems = 3;
// Either number unreadable: flag word 0 (auto mode off), delay 10, heartbeat 0.
QByteArray BuildAutoModePayload(const AutoModeFlags& flags, int encryptIndex,
                                const QString& delayText, const QString& heartbeatText);
// An encryption index the combo does not hold comes back as 0.
std::optional<AutoModeSettings> DecodeAutoMode(const QByteArray& answer);
// The Q1 and Q2 buttons: what they put into the sheet (nothing is sent).
AutoModeSettings AutoModePresetQ1();
AutoModeSettings AutoModePresetQ2();

// ---- 0x0203 Card mode ----------------------------------------------------------------------
// Boxes of the Mifare and ISO sheets.
struct CardTypeBoxes {
    bool m1Uid = true, m1Block = false, m1SevenByte = false;
    bool typeA = true, typeABlock = false, typeSevenByte = false, type15693 = true, typeB = true,
         typeBG = true;
    friend bool operator==(const CardTypeBoxes&, const CardTypeBoxes&) = default;
};
// The mode word of the sheet on top: EM item + 1, the sheet's boxes as bits, Plevo always 1.
quint16 CardModeWord(CardSheet sheetOnTop, int emIndex, const CardTypeBoxes& boxes);
// Delay unreadable: mode 0, delay 10, options 1.
QByteArray BuildCardModePayload(quint16 modeWord, const QString& sameCardDelayText, bool greenMode,
                                bool resetMode);
struct CardModeAnswer {
    quint16 mode = 0;
    quint16 sameCardDelay = 0;
    bool greenMode = false;
    bool resetMode = false;
};
std::optional<CardModeAnswer> DecodeCardMode(const QByteArray& answer);
// Back into the sheet on top only: the EM item (mode - 1) or that sheet's boxes.
void ApplyCardModeWord(CardSheet sheetOnTop, quint16 mode, int& emIndex, CardTypeBoxes& boxes);

// ---- 0x0204 Message mode -------------------------------------------------------------------
// LED word: item index, bit 7 for Active. Delays unreadable: LED word 0, delays 30 and 30.
QByteArray BuildMessageModePayload(int ledIndex, bool active, const QString& ledDelayText,
                                   const QString& beepDelayText);
struct MessageModeAnswer {
    int ledIndex = 0;
    bool active = false;
    quint16 ledDelay = 0;   // x10 ms
    quint16 beepDelay = 0;  // x10 ms
};
std::optional<MessageModeAnswer> DecodeMessageMode(const QByteArray& answer);

// ---- 0x0201 Test message -------------------------------------------------------------------
// Items 0-6 of cmbMessage are messages; 7 puts the reader to sleep, 8 wakes it up.
QByteArray TestMessagePayload(int messageIndex);
// The series-86 RTC trimmed to 512 Hz (factory page).
QByteArray Vk86Rtc512Payload();

// ---- 0x1002 DI/DO NO/NC, 0x1001 Set DO -----------------------------------------------------
constexpr int kChannels = 16;
using ChannelBoxes = std::array<bool, kChannels>;
// Bit n-1 for box n.
quint16 ChannelMask(const ChannelBoxes& boxes);
ChannelBoxes ChannelBoxesOf(quint16 mask);
struct DiDoNoNc {
    int diMode = 1;  // Normal, Hold
    int doMode = 0;  // Normal, Restore
    quint16 diMask = 0;
    quint16 doMask = 0;
    quint16 linkMask = 0;
    friend bool operator==(const DiDoNoNc&, const DiDoNoNc&) = default;
};
// A combo without a selection (-1) sends DI mode 1 and DO mode 0.
QByteArray BuildDiDoNoNcPayload(const DiDoNoNc& s);
std::optional<DiDoNoNc> DecodeDiDoNoNc(const QByteArray& answer);
// 00 00, the output mask, four 00.
QByteArray BuildSetDoPayload(quint16 outputMask);
struct DiDoState {
    quint16 inputs = 0;
    quint16 outputs = 0;
};
std::optional<DiDoState> DecodeDiDoState(const QByteArray& answer);

// ---- 0x0291 Exciter, 0x0293 Area ID --------------------------------------------------------
struct ExciterSettings {
    quint16 mode = 0;  // Slave, Master
    quint16 delay = 0;
    quint16 loop = 30;
    quint8 power = 0;
    friend bool operator==(const ExciterSettings&, const ExciterSettings&) = default;
};
// Any number unreadable: mode 0, delay 0, loop 30, power 0.
QByteArray BuildExciterPayload(int modeIndex, const QString& delayText, const QString& loopText,
                               const QString& powerText);
// The same first six bytes, power 0 (unreadable: 0, 0, 30).
QByteArray BuildExciterSyncPayload(int modeIndex, const QString& delayText,
                                   const QString& loopText);
// The six preset buttons: two exciters (#1, #2) or four (#1..#4).
enum class ExciterPreset { Two1, Two2, Four1, Four2, Four3, Four4 };
ExciterSettings ExciterPresetTiming(ExciterPreset preset);
// Fixed mode, delay and loop; the power from its field (unreadable: 0).
QByteArray BuildExciterPresetPayload(ExciterPreset preset, const QString& powerText);
std::optional<ExciterSettings> DecodeExciter(const QByteArray& answer);
// Hexadecimal, four digits; unreadable: 1.
QByteArray BuildAreaIdPayload(const QString& areaIdText);
std::optional<QString> DecodeAreaId(const QByteArray& answer);  // "%04X"

// ---- 0x0295 / 0x0294 Multi-channel exciter -------------------------------------------------
QByteArray BuildM8ModePayload(int modeIndex);  // no selection: 0
std::optional<int> DecodeM8Mode(const QByteArray& answer);
constexpr int kM8ChannelCount = 8;
struct M8ChannelTexts {
    bool enabled = true;
    QString id, power, delay;
};
struct M8Channel {
    bool enabled = true;
    quint16 id = 0;
    quint8 power = 5;
    quint16 delay = 15;
    friend bool operator==(const M8Channel&, const M8Channel&) = default;
};
using M8Channels = std::array<M8Channel, kM8ChannelCount>;
QByteArray M8ChannelsGetPayload();  // 00 08 00 00 00 00 00 00
// The header, then eight records. Any field unreadable: every channel enabled, ID = its
// number, power 5, delay 15.
QByteArray BuildM8ChannelsPayload(const std::array<M8ChannelTexts, kM8ChannelCount>& channels);
std::optional<M8Channels> DecodeM8Channels(const QByteArray& answer);

// ---- 0x0210 / 0x0211 Wiegand ---------------------------------------------------------------
struct WiegandMode {
    int idMode = 0;
    int rs485Mode = 1;  // Standard Reader, Keypad Reader
    int rs485Bits = 1;  // 24, 32, 40, 64 bits
    int wie34 = 0;      // STANDARD, HUAWEI
    bool reverseUid = false;
    friend bool operator==(const WiegandMode&, const WiegandMode&) = default;
};
// A combo without a selection: 0, 0, 1, 0.
QByteArray BuildWiegandModePayload(const WiegandMode& m);
std::optional<WiegandMode> DecodeWiegandMode(const QByteArray& answer);
// Four decimal IDs; any unreadable: 1, 2, 3, 4.
QByteArray BuildWiegandIdsPayload(const std::array<QString, 4>& idTexts);
std::optional<std::array<QString, 4>> DecodeWiegandIds(const QByteArray& answer);  // "%04d"

// ---- 0x0301 Keypad -------------------------------------------------------------------------
struct KeypadTexts {
    QString keyNumber;
    int keyMode = 0;
    QString statusNumber, statusDelay, touchLevel, backlightTime;
    friend bool operator==(const KeypadTexts&, const KeypadTexts&) = default;
};
// Any number unreadable: 4, 0, 0, 5, 1, 30.
QByteArray BuildKeypadPayload(const KeypadTexts& t);
std::optional<KeypadTexts> DecodeKeypad(const QByteArray& answer);

// ---- Series 86 -----------------------------------------------------------------------------
// 0x0205: RFID read mode, touch key, IR sensor, IR power at bytes 0, 4, 8, 9 of 16. A combo
// without a selection: 0, 0, 1, 1.
struct Vk86Touch {
    int rfidMode = 0;
    int touchKey = 0;
    int irSensor = 1;
    int irPower = 0;
    friend bool operator==(const Vk86Touch&, const Vk86Touch&) = default;
};
QByteArray Build86TouchPayload(const Vk86Touch& t);
std::optional<Vk86Touch> Decode86Touch(const QByteArray& answer);

// The BT PIN the devices leave the factory with.
inline constexpr const char* kDefaultBtPin = "1234";
// Four characters: the text completed on the right with those of the default PIN. nullopt for
// a text that is longer or holds anything but printable ASCII.
std::optional<QByteArray> BtPinBytes(const QString& text);
// UTF-8 in a 16-byte field, zero-filled; a character that does not fit whole is left out.
QByteArray BtNameBytes(const QString& name);

// 0x0206: the 40-byte active-tag / BT record.
struct Vk86BtPlevoTexts {
    int plevoMode = 0;  // Key, Auto, IR Sensor, Off
    QString rssi, sameTag, gain, areaId1, areaId2;
    int btMode = 0;  // Auto, IR Sensor, Off
    QString btSame;
    int btVersion = 2;  // BT 3.0+4.0, BT 3.0, BT 4.0
    QString btPin, btName;
    friend bool operator==(const Vk86BtPlevoTexts&, const Vk86BtPlevoTexts&) = default;
};
// A gain of 0 or above 13 goes as 13.
quint8 ClampedGain(quint32 gain);
// A field that does not hold its number, a BT PIN or a name that cannot be sent: refused (the
// record carries the BT PIN and name, which a stand-in value would overwrite on the device).
CheckedPayload Build86BtPlevoPayload(const Vk86BtPlevoTexts& t);
// The gain clamped; the PIN as four characters; the name read as UTF-8.
std::optional<Vk86BtPlevoTexts> Decode86BtPlevo(const QByteArray& answer);

// 0x0207: the 40-byte DI/DO mode record.
struct Vk86DiDo {
    // Controller, RS485 reader, patrol, BCard free, Plevo direct, Wiegand reader.
    std::array<bool, 6> modes{};
    std::array<int, 4> rs485Do{3, 1, 0, 0};
    int message = 0;
    std::array<int, 2> wiegandDo{2, 0};
    std::array<QString, 6> outputTimes{};  // decimal, as typed
    friend bool operator==(const Vk86DiDo&, const Vk86DiDo&) = default;
};
// Any time unreadable or a combo without a selection: every box 0, every combo 0 but the
// second Wiegand DO 1, every time 50.
QByteArray Build86DiDoPayload(const Vk86DiDo& d);
std::optional<Vk86DiDo> Decode86DiDo(const QByteArray& answer);
// "Controller Mode" checked: RS485 DO1 and Wiegand DO1 go to their "Auto" items.
void PresetControllerMode(Vk86DiDo& d);
constexpr int k86Rs485Do1Auto = 0;
constexpr int k86WiegandDo1Auto = 3;

// ---- 0x0105 BT card ------------------------------------------------------------------------
struct BtCardTexts {
    QString btPin;
    QString uid;  // up to 16 hex digits, sent first pair first
    QString pin;  // up to 16 hex digits, packed like a PIN, "F" filling
    bool admin = false;
};
// 01 01 01 00, BT PIN, UID, PIN area, admin, the card clock of the last answer (7 bytes, zero
// before the first). A BT PIN, UID or PIN that cannot be sent is refused: the request writes
// a card.
CheckedPayload BuildBtCardPayload(const BtCardTexts& t, const QByteArray& clock7);
// Auto Add Card: 01 31 01 00, the BT PIN, zeros to 32 bytes.
CheckedPayload BuildAutoAddCardPayload(const QString& btPinText);
struct BtCardAnswer {
    QString model;      // "%04X" of bytes 6-7
    QString serial;     // "%08X" of bytes 8-11
    QString clockText;  // "%04d/%02d/%02d %02d:%02d:%02d (%d)"
    QByteArray clock7;  // year, month, day, hour, minute, second as the next request sends it
};
std::optional<BtCardAnswer> DecodeBtCard(const QByteArray& answer);

}  // namespace q2
