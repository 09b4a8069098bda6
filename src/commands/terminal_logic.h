#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "fields_logic.h"

// Payloads and answers of the display terminal: display settings, titles and messages, the
// action display, clock, master PINs and cards, and the wrong-PIN lock-out. The DISPLAY and
// CLOCK/MASTER pages and the PIN Error group of KEYPAD call these around SendCommand.

namespace q2 {

constexpr quint16 kCmdTerminalClock = 0x0501;
constexpr quint16 kCmdDisplaySetting = 0x0502;
constexpr quint16 kCmdDisplayText = 0x0511;
constexpr quint16 kCmdRealTitle = 0x0512;
constexpr quint16 kCmdActionDisplay = 0x0201;
constexpr quint16 kCmdMaster = 0x0521;
constexpr quint16 kCmdPinError = 0x0522;

constexpr int kTerminalRecordLength = 8;  // clock, setting, real title and PIN error answers
constexpr int kMasterAnswerLength = 16;

// The field texts the pages start with (and that Default brings back).
inline constexpr const char* kDefaultMasterPin = "1234";
inline constexpr const char* kDefaultDisplayUid = "99B7B334";

// ---- Clock (0x0501) -------------------------------------------------------------------------
// "%04d/%02d/%02d %02d:%02d:%02d": the PC's clock as the CLOCK page shows it. The clock record
// itself and its answer text are DateTimeRecord and DateTimeRecordText.
QString PcClockText(const QDateTime& local);

// ---- Display settings (0x0502) --------------------------------------------------------------
enum class DisplaySetting : quint8 {
    Language = 0x01,
    Encode = 0x02,
    Hour = 0x03,
    Sound = 0x04,
    Alarm = 0x05,
    TitleMode = 0x11,
    DateType = 0x12,
    ShowStatus = 0x13,
    ShowUid = 0x14,
};
// Items of cmbTitleMode.
constexpr int kTitleModeAuto = 0;
constexpr int kTitleModeMode1 = 1;
constexpr int kTitleModeMode2 = 2;

// 01, code, 00, the item index, 00 00 00 00.
QByteArray BuildSetSettingPayload(DisplaySetting setting, int itemIndex);
// 00, code, then zeros.
QByteArray BuildGetSettingPayload(DisplaySetting setting);
// The setting's current value (byte 3) from an 8-byte answer.
std::optional<int> DecodeSettingValue(const QByteArray& answer);

// ---- Titles and messages (0x0511, 0x0512) ---------------------------------------------------
enum class TextSlot : quint8 { Title1 = 0, Title2 = 1, TitleMessage = 2, ShownMessage = 3 };

// Bytes of the slot's text field: 32 for the titles, 128 for the two messages.
int TextFieldBytes(TextSlot slot);
// Indicator flags of the shown message and the real-time title: bit 0 beeper, bit 1 green LED
// (the real-time title's LED), bit 2 red LED.
quint8 IndicatorFlags(bool beeper, bool green, bool red = false);
// 00, slot, 00, flags, then 01 2C for the shown message (zeros otherwise), 00 00.
QByteArray TextHeader(TextSlot slot, quint8 flags = 0);
// The header followed by the text in the slot's field.
QByteArray BuildSetTextPayload(TextSlot slot, const QString& text, quint8 flags = 0);
// The header alone: reads the slot back.
QByteArray BuildGetTextPayload(TextSlot slot);
// Title message slot with an all-zero text.
QByteArray BuildClearTitleMessagePayload();
// 00 03 00 00 00 00 00 00: the shown message goes off.
QByteArray BuildOffMessagePayload();
// 00 01 00, flags, 00 00 00 00, then the title in 32 bytes.
QByteArray BuildRealTitlePayload(const QString& text, bool beep, bool led);
// The stored text of an answer longer than the header (at most the slot's field).
std::optional<QString> DecodeTextAnswer(const QByteArray& answer, TextSlot slot);
// The title mode a title set needs first: Mode#1 for title #1, Mode#2 for title #2, when the
// mode is Auto; nothing otherwise.
std::optional<int> TitleModeBeforeTitle(int titleModeIndex, TextSlot slot);

// ---- Action display (0x0201) ----------------------------------------------------------------
enum class ActionDisplayKind { Name, Holder, Uid };
// Action code of cmbDisplayAction's item (Entry first); Entry for an index off the list.
quint8 ActionCode(int itemIndex);
// The holder number, typed as hexadecimal; 1 when it does not read as one.
quint32 HolderNumber(const QString& text);
// The UID as the display shows it: the text followed by zeros to 16 hex digits, first pair in
// the first byte. The conversion stops at a pair that is not hexadecimal; the rest stays zero.
QByteArray LeftAlignedUidBytes(const QString& text);
// 00, action, 00, 05, holder (4), UID (8; zero for Holder), then for Name the name in 64 bytes.
QByteArray BuildActionDisplayPayload(ActionDisplayKind kind, int actionIndex,
                                     const QString& holderText, const QString& uidText,
                                     const QString& nameText);

// ---- Master PIN and card (0x0521) -----------------------------------------------------------
enum class MasterKind : quint8 { Pin = 1, Card = 2 };
struct MasterNumber {
    int number = 1;
    // The field did not hold 1, 2 or 3 and must be rewritten to "1".
    bool rewrite = false;
};
MasterNumber MasterNumberFromText(const QString& text);
// 00, number - 1, 00, kind, 00 00 00 00.
QByteArray MasterHeader(int number, MasterKind kind);
// The header followed by the packed PIN; nothing when the PIN is not hexadecimal digits.
std::optional<QByteArray> BuildSetMasterPinPayload(int number, const QString& pinText);
// The header followed by the card UID in card-record order; nothing when the UID does not read.
std::optional<QByteArray> BuildSetMasterCardPayload(int number, const QString& uidText);
// The stored PIN or card of a 16-byte answer.
std::optional<QString> DecodeMasterPin(const QByteArray& answer);
std::optional<QString> DecodeMasterCard(const QByteArray& answer);

// ---- Wrong-PIN lock-out (0x0522) ------------------------------------------------------------
struct PinErrorSettings {
    quint16 count = 5;   // wrong PIN entries allowed
    quint16 delay = 30;  // lock-out, seconds
    bool alarm = false;
    friend bool operator==(const PinErrorSettings&, const PinErrorSettings&) = default;
};
// Both numbers fall back to 5 and 30 when either does not read as a decimal of 16 bits.
PinErrorSettings PinErrorFromFields(const QString& countText, const QString& delayText, bool alarm);
QByteArray BuildPinErrorPayload(const PinErrorSettings& s);
std::optional<PinErrorSettings> DecodePinError(const QByteArray& answer);

}  // namespace q2
