#pragma once
// Payloads and answers of the door controller commands: clock and event log, remote door and
// outputs, module and mode commands, clear commands, Wiegand channel IDs, the door data and
// time-zone records of the series-86 controller, and the card list.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace q2 {

constexpr quint16 kCmdControllerMode = 0x8003;  // module plug-and-play, add-card, engineer
constexpr quint16 kCmdWiegandChannels = 0x8011;
constexpr quint16 kCmdClearModule = 0x8021;
constexpr quint16 kCmdModuleLine = 0x8022;  // line settings of a 4R module
constexpr quint16 kCmdDoorData = 0x8031;    // also Clear Door Data
constexpr quint16 kCmdTimezone = 0x8041;
constexpr quint16 kCmdCard = 0x8051;
constexpr quint16 kCmdLog = 0x8061;
constexpr quint16 kCmdClearFlowData = 0x8071;
constexpr quint16 kCmdClearFlowMemory = 0x8072;
constexpr quint16 kCmdClearElevatorData = 0x8075;
constexpr quint16 kCmdRemoteDoor = 0x8091;
constexpr quint16 kCmdRemoteDo = 0x8092;

constexpr int kControllerAnswerLength = 8;
constexpr int kModuleLineLength = 16;
constexpr int kWiegandChannelsAnswerLength = 16;
constexpr int kDoorDataLength = 128;
constexpr int kTimezoneLength = 16;
constexpr int kCardPayloadLength = 72;
constexpr int kLogRecordLength = 32;

constexpr int kDeleteAllLogTimeoutMs = 1000;
constexpr int kClearDoorDataTimeoutMs = 640;
constexpr int kClearAllCardTimeoutMs = 16000;

// ---- Event log --------------------------------------------------------------------------------
// Get LOG & Next: 01, N, zeros; N is 1 when its text does not read.
QByteArray BuildLogNextPayload(const QString& countText);
// Get LOG By Index: 03, N, index (4), 00 00; N = 1 and index 0 when either text does not read.
QByteArray BuildLogByIndexPayload(const QString& countText, const QString& indexText);
QByteArray DeleteAllLogPayload();

// What the log panels show for one answer; an empty text leaves a panel blank.
struct LogPanels {
    QString type, ret, index, total, format, dateTime, uid, id, channel, number, status;
    friend bool operator==(const LogPanels&, const LogPanels&) = default;
};
struct LogAnswer {
    LogPanels panels;
    // 8 bytes (no record: "No LOG!") or a whole record.
    bool ok = false;
};
LogAnswer DecodeLogAnswer(const QByteArray& payload);

// ---- Remote door and outputs ------------------------------------------------------------------
// Set Door: mode item, door, time in 100 ms; index 1, door 0, time 10 when a number does not read.
QByteArray BuildRemoteDoorPayload(int modeIndex, const QString& doorText, const QString& timeText);
// Set DO: mode item, module ID, channel, time in 100 ms; index 1, ID 0, channel 0, time 10 when
// a number does not read.
QByteArray BuildRemoteDoPayload(int modeIndex, const QString& idText, const QString& channelText,
                                const QString& timeText);

// ---- Fixed commands ---------------------------------------------------------------------------
enum class ControllerMode { ModulePlugPlay, AddCard, StopAddCard, Engineer, StopEngineer };
QByteArray ControllerModePayload(ControllerMode mode);
// Line settings of a 4R module: 19200 or 115200 baud.
QByteArray ModuleLinePayload(bool fast);
// The clear commands' confirmation pattern.
QByteArray ClearPayload();

// ---- Wiegand channel IDs ----------------------------------------------------------------------
QByteArray GetWiegandChannelsPayload();
// Four one-byte IDs; 1, 2, 0, 0 when any of them does not read.
QByteArray BuildSetWiegandChannelsPayload(const QStringList& idTexts);
// Bytes 8-11 of the 16-byte answer, in decimal.
std::optional<QStringList> DecodeWiegandChannels(const QByteArray& answer);

// ---- Door data (series-86 controller) ---------------------------------------------------------
struct DoorData {
    int lockDo = 1;
    bool buttonTimezone = false;
    int buttonDi = 1;
    bool buttonLog = false;
    int blackDo = 0;
    int blackMsg = 0;
    int duressDo = 0;
    QString duressPin;
    int sensorDi = 0;
    bool sensorLog = false;
    bool forceEnable = false;
    int forceDo = 0;
    int forceMsg = 0;
    QString timeoutTime = QStringLiteral("0");
    int timeoutDo = 0;
    int timeoutMsg = 0;
    friend bool operator==(const DoorData&, const DoorData&) = default;
};
// The 128-byte request. A time-out that does not read sends lock output 1, button input 1 and
// everything else off (no duress PIN). A duress PIN that is not hexadecimal: nullopt, since it
// would set another PIN than the one typed.
std::optional<QByteArray> BuildDoorDataPayload(const DoorData& d);
std::optional<DoorData> DecodeDoorData(const QByteArray& answer);

// ---- Time zone (series-86 controller) ---------------------------------------------------------
struct Timezone {
    // Sunday .. Saturday, then holidays: bits 0-7 of the day mask.
    std::array<bool, 8> days{};
    // Start 1, end 1, start 2, end 2, start 3, end 3 as "HH:MM".
    std::array<QString, 6> times;
    friend bool operator==(const Timezone&, const Timezone&) = default;
};
// Hour in characters 1-2 and minute in characters 4-5 of each time; when any of them does not
// read, every day and three windows 00:00-23:59.
QByteArray BuildTimezonePayload(const Timezone& t);
std::optional<Timezone> DecodeTimezone(const QByteArray& answer);

// ---- Cards ------------------------------------------------------------------------------------
struct CardFields {
    QString number = QStringLiteral("1");
    QString uid = QStringLiteral("99B7B334");
    QString pin;
    bool user = true;
    bool admin = false;
    bool black = false;
    bool disabled = false;
    QString start = QStringLiteral("2014/1/1 00:00");
    QString end = QStringLiteral("2041/1/1 00:00");
    QString text;
    friend bool operator==(const CardFields&, const CardFields&) = default;
};
// The field that keeps a card request from being sent.
enum class CardField { None, Number, Uid, Pin, Start, End };
struct CardRequest {
    QByteArray payload;
    CardField bad = CardField::None;  // payload is empty when set
};
// Card Add: 01 01, zeros, then the 64-byte card record. byNumber false sends number 0 so that
// the controller places the card itself. Nothing goes out with a number, UID, PIN or date that
// does not read: the card would be stored other than typed.
CardRequest BuildCardAddPayload(const CardFields& card, bool byNumber);
// Card Get: 02 01, number, 00 00; number 1 when it does not read (reading harms nothing).
QByteArray BuildCardGetPayload(const QString& numberText);
// Card Delete by NO: 04 01, number, 00 00. A number that does not read sends nothing.
CardRequest BuildCardDeleteByNumberPayload(const QString& numberText);
// Card Delete UID: 04 01, six zeros, the UID bytes.
CardRequest BuildCardDeleteByUidPayload(const QString& uidText);
QByteArray ClearAllCardPayload();
QByteArray AutoAddCardPayload();
// A 72-byte Card Get answer back into the CARD page's fields.
std::optional<CardFields> DecodeCard(const QByteArray& answer);
// The controller's verdict in byte 1 of an 8-byte answer: "OK" or "ERROR".
QString CardVerdictText(const QByteArray& answer);
// Day: the local date and time as "%04d/%02d/%02d %02d:%02d".
QString CardDayText(const QDateTime& local);

// Message bar text when a card number does not read; nothing is sent then. (A hexadecimal
// field that does not read: HexTextExpectedText of the field rules.)
QString NotCardNumberText(const QString& caption);

}  // namespace q2
