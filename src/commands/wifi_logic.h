#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "fields_logic.h"

// Payloads and answers of the network-module commands: the WiFi association (network type,
// authentication, SSID, pass phrase, idle reboot), the IP settings and the three socket services,
// data packing, the direct and debug modes, and the scan records of the module's radio chip. The
// handlers of the WI-FI, WI-FI FACTORY and MODULE COMM pages call these around SendCommand.

namespace q2 {

// Command codes.
constexpr quint16 kCmdModuleDirect = 0x07F1;  // module direct mode, WiFi debug mode
constexpr quint16 kCmdRfTx = 0x604F;
constexpr quint16 kCmdWiFiDataPacking = 0x0703;
constexpr quint16 kCmdWiFiMode = 0x0711;
constexpr quint16 kCmdWiFiText = 0x0712;     // SSID or pass phrase
constexpr quint16 kCmdWiFiAddress = 0x0713;  // IP address, mask, gateway
constexpr quint16 kCmdWiFiSocket = 0x0714;   // one socket service record

// Answer lengths the handlers accept (payloadLength).
constexpr int kWiFiShortAnswerLength = 8;  // direct, debug, data packing, mode
constexpr int kWiFiTextAnswerLength = 40;
constexpr int kWiFiRecordAnswerLength = 16;  // address and socket records
constexpr int kRfTxAnswerLength = 0;

// Pause between the exchanges of one Set or Get, twice (the module stores each record first).
constexpr int kWiFiStepPauseMs = 50;

// ---- Direct and debug modes --------------------------------------------------------------------
QByteArray ModuleDirectPayload(bool direct);
QByteArray WiFiDebugPayload(bool direct, bool debug, bool reconnect);
// Puts the module's radio into transmit mode.
QByteArray RfTxPayload();

// ---- Data packing ------------------------------------------------------------------------------
// How the module cuts serial data into network packets: a forced send after a quiet time (ms) and
// up to two delimiter bytes, each with its own switch.
struct DataPackingTexts {
    QString forceDelay;  // decimal
    bool char1On = false;
    QString char1;  // two hex digits
    bool char2On = false;
    QString char2;
    friend bool operator==(const DataPackingTexts&, const DataPackingTexts&) = default;
};
// Any text that does not read (a time-out beyond 16 bits, a delimiter beyond one byte included)
// sends time-out 10, delimiter 1 0x0D and delimiter 2 0x00; the switches are sent as they are.
QByteArray BuildDataPackingPayload(const DataPackingTexts& texts);
// The 8-byte answer: time-out in decimal, a switch on when its byte is 1, delimiters "%02X".
std::optional<DataPackingTexts> DecodeDataPacking(const QByteArray& answer);

// ---- WiFi mode ---------------------------------------------------------------------------------
struct WiFiMode {
    int network = 0;  // index of cmbWiFiNetwork
    int auth = 0;     // index of cmbWiFiAuthMode
    QString reboot;   // idle reboot in seconds, decimal
    friend bool operator==(const WiFiMode&, const WiFiMode&) = default;
};
// An idle-reboot text that does not read as a 16-bit number sends 0.
QByteArray BuildWiFiModePayload(int networkIndex, int authIndex, const QString& rebootText);
// The 8-byte answer, from bytes 1, 4 and 6-7. The indexes are the device's, unchecked.
std::optional<WiFiMode> DecodeWiFiMode(const QByteArray& answer);

// The two texts of the association, carried in a 40-byte record: byte 0 the kind, bytes 8-39 the
// text (UTF-8), zero-filled.
enum class WiFiText : quint8 { Ssid = 0, PassPhrase = 1 };
constexpr int kWiFiTextMaxBytes = 32;
// Nothing when the text does not fit its 32 bytes: a cut SSID or pass phrase would leave the
// module unable to join its network.
std::optional<QByteArray> BuildWiFiTextPayload(WiFiText kind, const QString& text);
// The Get request: the kind and seven zero bytes.
QByteArray WiFiTextRequest(WiFiText kind);
// The text of a 40-byte answer, up to its first zero byte.
std::optional<QString> DecodeWiFiText(const QByteArray& answer);
// Message bar text when the field `caption` holds more than fits; nothing is sent then.
QString WiFiTextTooLongText(const QString& caption);

// ---- TCP/IP ------------------------------------------------------------------------------------
// An IPv4 address typed as four decimal numbers 0-255 separated by dots (blanks around it
// allowed); the value holds the first number in its top byte.
std::optional<quint32> IPv4FieldValue(const QString& text);
QString IPv4Text(quint32 address);  // "%d.%d.%d.%d"

struct TcpIpTexts {
    QString ip, mask, gateway, localPort, remotePort, remoteIp;
};
struct TcpIpValues {
    quint32 ip = 0, mask = 0, gateway = 0, remoteIp = 0;
    quint16 localPort = 0, remotePort = 0;
    // Some field did not read, so every value is the fallback set.
    bool fallback = false;
    friend bool operator==(const TcpIpValues&, const TcpIpValues&) = default;
};
// The fields as values. If any address or port does not read, all of them are replaced:
// IP 192.168.1.100, gateway 192.168.1.100, mask 255.255.255.0, remote IP 192.168.1.101, both
// ports 5001.
TcpIpValues ReadTcpIpFields(const TcpIpTexts& texts);

// 0x0713 record: bytes 4-7 IP, 8-11 mask, 12-15 gateway.
QByteArray BuildWiFiAddressPayload(const TcpIpValues& v);
struct WiFiAddress {
    QString ip, mask, gateway;
    friend bool operator==(const WiFiAddress&, const WiFiAddress&) = default;
};
std::optional<WiFiAddress> DecodeWiFiAddress(const QByteArray& answer);

// 0x0714 record: byte 0 the service, byte 1 enabled, bytes 8-9 local port, 10-11 remote port,
// 12-15 remote IP. The TCP server carries only its local port.
enum class SocketService : quint8 { TcpServer = 0, TcpClient = 1, Udp = 3 };
QByteArray BuildSocketPayload(SocketService service, bool enabled, const TcpIpValues& v);
// The Get request: the service byte and seven zero bytes.
QByteArray SocketRequest(SocketService service);
struct SocketRecord {
    bool enabled = false;  // byte 1 is 1
    QString localPort, remotePort, remoteIp;
    friend bool operator==(const SocketRecord&, const SocketRecord&) = default;
};
std::optional<SocketRecord> DecodeSocketRecord(const QByteArray& answer);

// ---- Scan of the radio chip --------------------------------------------------------------------
// The chip's text commands, each followed by CR LF; sent unframed.
QByteArray WiFiChipCommand(const char* command);
constexpr int kChipCommandTimeoutMs = 100;
constexpr int kChipCommandSettleMs = 100;
constexpr int kChipScanTimeoutMs = 500;
constexpr int kChipScanSettleMs = 2000;

// The scan reply: two bytes, then one 34-byte record per network: SSID (32 bytes,
// zero-terminated), security type, signal strength in dB below 1 mW.
constexpr int kScanRecordOffset = 2;
constexpr int kScanRecordBytes = 34;
constexpr int kScanRows = 19;  // rows of the network grid under its headings
struct ScanRow {
    QString ssid;
    QString mode;  // "OPEN", "WPA", "WPA2", "WEP"; empty for another security type
    QString rssi;  // "-" and the strength
    friend bool operator==(const ScanRow&, const ScanRow&) = default;
};
QString ScanSecurityText(quint8 type);
// The rows of a reply of more than 35 bytes: every whole record, at most 19. Nothing for a
// shorter reply.
std::optional<QList<ScanRow>> ParseScanReply(const QByteArray& received);

}  // namespace q2
