#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <optional>

#include "fields_logic.h"

// Payloads and answers of the radio module commands (RM410, RMVE, active-tag receivers and the
// CC2530 / CC2510 radio test modes), as plain functions of the control texts and indexes. The
// LED display frames are in radio_led_logic.h.

namespace q2 {

// Command codes.
constexpr quint16 kCmdRadioDo = 0x6012;
constexpr quint16 kCmdRadioDi = 0x6013;
constexpr quint16 kCmdTagSet = 0x6030;
constexpr quint16 kCmdTagGet = 0x6031;
constexpr quint16 kCmdCc2510Test = 0x604F;
constexpr quint16 kCmdRadioMode = 0x6050;
constexpr quint16 kCmdRadioPanId = 0x6051;
constexpr quint16 kCmdRadioKey = 0x6052;
constexpr quint16 kCmdRadioInfo = 0x6053;
constexpr quint16 kCmdRadioChannel = 0x6054;
constexpr quint16 kCmdRadioIdleTime = 0x6055;
constexpr quint16 kCmdRadioComIdleTime = 0x6056;
constexpr quint16 kCmdRadioTransfer = 0x6060;
constexpr quint16 kCmdRadioIdMode = 0x6061;
constexpr quint16 kCmdRadioDeviceType = 0x6062;
constexpr quint16 kCmdCc2530Test = 0x606F;

// Answer lengths a handler accepts (payloadLength).
constexpr int kRadioAnswerLength = 8;
constexpr int kRadioKeyLength = 16;
constexpr int kRadioInfoShortLength = 8;
constexpr int kRadioInfoLongLength = 32;
constexpr int kTagSetLength = 32;
constexpr int kTagGetLength = 16;  // also the shortest answer a tag command accepts

// ---- One-value settings --------------------------------------------------------------------
// An 8-byte record with `value` in byte 0 (list indexes, channels, device types).
QByteArray RadioByteRecord(quint8 value);
// An 8-byte record with `value` in bytes 0-1, big-endian (PAN IDs, idle times).
QByteArray RadioWordRecord(quint16 value);
quint8 RadioByteOf(const QByteArray& answer);
quint16 RadioWordOf(const QByteArray& answer);
// A list index read back from a device; nullopt (leave the list) outside its `count` items.
std::optional<int> ListIndexOf(quint8 value, int count);

// RM410 channel list: 16 items for the channels 11 to 26.
constexpr int kRadioFirstChannel = 11;
constexpr int kRadioChannelCount = 16;
// "11- 2405" ... "26- 2480": the item text without its unit.
QString Rm410ChannelItemNumber(int index);
quint8 Rm410ChannelByte(int index);
std::optional<int> Rm410ChannelIndex(quint8 channel);

// RM410 PAN ID: hexadecimal, 1 when unreadable; shown "%04X".
quint16 Rm410PanIdFromText(const QString& text);
QString Rm410PanIdText(quint16 panId);
// RMVE PAN ID: decimal both ways, 1 when unreadable.
quint16 RmvePanIdFromText(const QString& text);
// RMVE channel: decimal, 11 when unreadable.
quint8 RmveChannelFromText(const QString& text);
// Idle times: decimal, 1 when unreadable.
quint16 RadioIdleTimeFromText(const QString& text);

// The radio link's AES key: exactly 32 hexadecimal digits, first pair first. Anything else is
// refused: a typo must never load a key with zero bytes in it.
std::optional<QByteArray> RadioKeyBytes(const QString& text);
QString RadioKeyText(const QByteArray& answer);  // the 16 bytes, "%02X" each
// Message bar text when the key field `caption` does not hold 32 hexadecimal digits.
QString NotRadioKeyText(const QString& caption);
inline constexpr const char* kDefaultRadioKeyText = "D2C4B6A8907E6C5A4B3D2F1E0A9C8B7F";

// RMVE device type list: RMVE, Plevo Reader, Zigbee Dongle.
quint8 RmveDeviceTypeByte(int index);
int RmveDeviceTypeIndex(quint8 value);

// ---- ID mode and receive flags (0x6061) ----------------------------------------------------
struct IdModeRecord {
    int idMode = 0;         // cmbRM410IdMode: OFF, ON
    int connectDevice = 0;  // cmbRM410ConnectDev: Non Q2 Device, Q2 Device
    bool rxId = false;
    bool rxSn = false;
    bool rxPin = false;
    int encrypt = 0;  // cmbRM410RxEncrypt: None, SES-VESKA, AES-128
    bool bcc = false;
    bool crc = false;
    friend bool operator==(const IdModeRecord&, const IdModeRecord&) = default;
};
constexpr int kIdModeItemCount = 2;
constexpr int kConnectDeviceItemCount = 2;
constexpr int kRxEncryptItemCount = 3;
// BCC wins over CRC when both are ticked. A list without a choice (-1) sends 0.
QByteArray BuildIdModePayload(const IdModeRecord& r);
// Back into the controls; a list value outside its items comes back as -1 (leave that list).
IdModeRecord DecodeIdModeRecord(const QByteArray& answer);

// ---- DI/DO (0x6012, 0x6013) ----------------------------------------------------------------
// 30 or 31 (DO1, DO2), then ASCII "1" or "0", six 00.
QByteArray BuildRadioDoPayload(int channel, bool on);
struct RadioDoState {
    bool do1 = false;
    bool do2 = false;
};
RadioDoState DecodeRadioDo(const QByteArray& answer);
// Bytes 0-3: ASCII "1" lights the lamp.
std::array<bool, 4> DecodeRadioDi(const QByteArray& answer);

// ---- Device information (0x6053) -----------------------------------------------------------
// The radio stack's device states, in the order of their numbers 0-10.
constexpr int kRadioDeviceStateCount = 11;
inline constexpr const char* kRadioDeviceStates[kRadioDeviceStateCount] = {
    "HOLD",       "INIT",   "NWK_DISC",       "NWK_JOINING", "NWK_REJOIN", "END_DEVICE_UNAUTH",
    "END_DEVICE", "ROUTER", "COORD_STARTING", "ZB_COORD",    "NWK_ORPHAN"};
struct RadioDeviceInfo {
    int state = 0;  // the button to check; outside 0-10 nothing is checked anew
    QString channel;
    QString panId;               // "%d"
    QString shortAddress;        // bytes 4-5, "%02X" each
    QString parentShortAddress;  // bytes 6-7
    // 32-byte answers only; empty for an 8-byte one.
    QString parentIeee;  // bytes 8-15, "%02X" each, byte 8 first
    QString ieee;        // bytes 16-23
    QString rssi;        // byte 24, signed decimal
};
// nullopt unless the answer has 8 or 32 bytes.
std::optional<RadioDeviceInfo> DecodeRadioDeviceInfo(const QByteArray& answer);

// ---- Active-tag parameters (0x6030 set, 0x6031 get) ----------------------------------------
enum class TagParameter : quint8 { SendMode = 0x00, RssiFilter = 0x11, VersionFilter = 0x22, Gain };
// Set: the parameter's header, its value in its block position, zeros to 32 bytes.
QByteArray BuildTagSetPayload(TagParameter p, quint8 value);
// Get: the header and zeros to 16 bytes.
QByteArray BuildTagGetPayload(TagParameter p);
// The parameter's byte of a get answer; nullopt when the answer is shorter than 16 bytes.
std::optional<quint8> TagAnswerByte(const QByteArray& answer, TagParameter p);

// Send mode list: STOP SEND ("4"), AUTO SEND ("3").
quint8 TagSendModeByte(int index);
int TagSendModeIndex(quint8 value);  // "3" AUTO SEND, anything else STOP SEND
// Version filter: bit 0 TAG VER 1, bit 1 TAG VER 2, bit 2 TAG VER 3.
quint8 TagVersionBits(const std::array<bool, 3>& versions);
std::array<bool, 3> TagVersionsOf(quint8 bits);

// Gain levels 1-13 and their gain bytes (b x 64 + a x 8 + s).
constexpr int kGainLevelMin = 1;
constexpr int kGainLevelMax = 13;
quint8 GainByteOfLevel(int level);  // a level outside 1-13 is clamped first
int GainLevelOfByte(quint8 value);  // a byte not in the table: 13

// ---- CC2530 / CC2510 test modes ------------------------------------------------------------
struct RadioTestMode {
    bool tx = true;
    bool modulation = true;
    int channel = 0;  // scroll bar position
    int power = 0;    // scroll bar position
};
// CC2530 (0x606F): TX 1 / RX 0, modulation 1 / none 0, channel, power, 00 00 00, 01.
QByteArray BuildCc2530Payload(const RadioTestMode& m);
// CC2510/CC2500 (0x604F): TX 3 / RX 2, modulation 1 / none 2, channel byte, power, 00 00 00, 01.
QByteArray BuildCc2510Payload(const RadioTestMode& m);
// The CC2510 channel positions Low, Mid and High as the radio knows them; any other position 0.
quint8 Cc2510ChannelByte(int position);
constexpr int kCc2530ChannelLow = 0, kCc2530ChannelMid = 7, kCc2530ChannelHigh = 14;
constexpr int kCc2530ChannelMax = 16, kCc2530PowerMax = 15;
constexpr int kCc2510ChannelLow = 62, kCc2510ChannelMid = 220, kCc2510ChannelHigh = 377;
constexpr int kCc2510ChannelMax = 400, kCc2510PowerMax = 255;

}  // namespace q2
