/*
 * Builds the byte payloads for the network-module commands and turns their answers back into field
 * texts and values. The fixed records (mode, data packing, socket requests) start as 8 zero bytes
 * with a few positions written. Text records add the 32-byte text field after an 8-byte kind
 * header. Fields that do not read as numbers fall back to fixed values rather than failing, except
 * the SSID and pass phrase, which are refused. Decoders only check the minimum answer length and
 * then read fixed offsets, so the handlers must pass answers that already have the length each
 * command expects.
 */
#include "wifi_logic.h"

#include <QStringList>

#include "bytes.h"
#include "messages.h"

namespace q2 {
namespace {

// The text starts after the 8-byte kind header that KindRequest produces, so a text record is 8 +
// 32 = 40 bytes, matching kWiFiTextAnswerLength.
constexpr int kWiFiTextOffset = 8;

char Flag(bool on) {
    return on ? char(1) : char(0);
}

// Only appends zero bytes and never cuts: qMax(0, ...) turns a negative shortfall into no padding,
// so an array already longer than size is returned unchanged.
QByteArray Padded(QByteArray b, int size) {
    b.append(QByteArray(qMax(0, size - int(b.size())), '\0'));
    return b;
}

// The 8-byte request or header shared by the SSID/pass-phrase, socket and RF TX commands: the kind
// in byte 0 and seven zero bytes.
QByteArray KindRequest(quint8 kind) {
    QByteArray b(8, '\0');
    b[0] = char(kind);
    return b;
}

quint8 At(const QByteArray& b, int i) {
    return quint8(b.at(i));
}

}  // namespace

// ---- Direct and debug modes --------------------------------------------------------------------

QByteArray ModuleDirectPayload(bool direct) {
    QByteArray b(8, '\0');
    b[0] = Flag(direct);
    return b;
}

QByteArray WiFiDebugPayload(bool direct, bool debug, bool reconnect) {
    QByteArray b(8, '\0');
    b[0] = Flag(direct);
    b[1] = Flag(debug);
    b[2] = Flag(reconnect);
    return b;
}

QByteArray RfTxPayload() {
    return KindRequest(3);
}

// ---- Data packing ------------------------------------------------------------------------------

QByteArray BuildDataPackingPayload(const DataPackingTexts& t) {
    const auto delay = DecimalFieldValue(t.forceDelay, 0xFFFF);
    const auto char1 = HexFieldValue(t.char1, 0xFF);
    const auto char2 = HexFieldValue(t.char2, 0xFF);
    // The three numbers fall back together: if any one of them fails to read, all three take their
    // defaults, even the ones that did read.
    const bool read = delay && char1 && char2;
    QByteArray b;
    // Layout: bytes 0-1 time-out, 2 switch 1, 3 delimiter 1, 4 switch 2, 5 delimiter 2, then
    // Padded adds zero bytes 6-7. DecodeDataPacking reads the same offsets.
    PutU16(b, quint16(read ? *delay : 10));
    b.append(Flag(t.char1On));
    b.append(char(read ? *char1 : 0x0D));
    b.append(Flag(t.char2On));
    b.append(char(read ? *char2 : 0x00));
    return Padded(b, 8);
}

std::optional<DataPackingTexts> DecodeDataPacking(const QByteArray& a) {
    if (a.size() < 8) return std::nullopt;
    DataPackingTexts t;
    t.forceDelay = QString::number(GetU16(a, 0));
    t.char1On = At(a, 2) == 1;
    t.char1 = HexText(a.mid(3, 1));
    t.char2On = At(a, 4) == 1;
    t.char2 = HexText(a.mid(5, 1));
    return t;
}

// ---- WiFi mode ---------------------------------------------------------------------------------

QByteArray BuildWiFiModePayload(int networkIndex, int authIndex, const QString& rebootText) {
    QByteArray b(8, '\0');
    // A combo box with no selection reports index -1; qMax sends it as 0.
    b[1] = char(qMax(0, networkIndex));
    b[4] = char(qMax(0, authIndex));
    // Written high byte first into bytes 6-7: 600 seconds is 0x0258, so byte 6 is 0x02 and byte 7
    // is 0x58.
    const quint16 reboot = quint16(DecimalFieldValue(rebootText, 0xFFFF).value_or(0));
    b[6] = char(reboot >> 8);
    b[7] = char(reboot & 0xFF);
    return b;
}

std::optional<WiFiMode> DecodeWiFiMode(const QByteArray& a) {
    if (a.size() < 8) return std::nullopt;
    return WiFiMode{At(a, 1), At(a, 4), QString::number(GetU16(a, 6))};
}

std::optional<QByteArray> BuildWiFiTextPayload(WiFiText kind, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // The limit counts UTF-8 bytes, not characters: 20 characters that take two bytes each make 40
    // bytes and are refused.
    if (bytes.size() > kWiFiTextMaxBytes) return std::nullopt;
    QByteArray b = KindRequest(quint8(kind));
    b.append(bytes);
    return Padded(b, kWiFiTextOffset + kWiFiTextMaxBytes);
}

QByteArray WiFiTextRequest(WiFiText kind) {
    return KindRequest(quint8(kind));
}

std::optional<QString> DecodeWiFiText(const QByteArray& a) {
    if (a.size() < kWiFiTextOffset) return std::nullopt;
    const QByteArray field = a.mid(kWiFiTextOffset, kWiFiTextMaxBytes);
    // A text of exactly 32 bytes has no zero after it; then the whole field is the text.
    const qsizetype end = field.indexOf('\0');
    return QString::fromUtf8(end < 0 ? field : field.left(end));
}

QString WiFiTextTooLongText(const QString& caption) {
    return Msg("%1 takes at most 32 bytes: nothing was sent.").arg(caption);
}

// ---- TCP/IP ------------------------------------------------------------------------------------

std::optional<quint32> IPv4FieldValue(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 4) return std::nullopt;
    quint32 v = 0;
    for (const QString& p : parts) {
        // Plain decimal digits only: "010" is ten, as the operator reads it.
        if (p.size() > 3) return std::nullopt;
        const auto octet = DecimalFieldValue(p, 255);
        // A part that trims differently holds blanks inside the address, as in "192. 168.1.1", and
        // is refused even if DecimalFieldValue would read it.
        if (!octet || p != p.trimmed()) return std::nullopt;
        v = (v << 8) | *octet;
    }
    return v;
}

QString IPv4Text(quint32 a) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(a >> 24)
        .arg((a >> 16) & 0xFF)
        .arg((a >> 8) & 0xFF)
        .arg(a & 0xFF);
}

TcpIpValues ReadTcpIpFields(const TcpIpTexts& t) {
    const auto ip = IPv4FieldValue(t.ip);
    const auto mask = IPv4FieldValue(t.mask);
    const auto gateway = IPv4FieldValue(t.gateway);
    const auto remoteIp = IPv4FieldValue(t.remoteIp);
    const auto localPort = DecimalFieldValue(t.localPort, 0xFFFF);
    const auto remotePort = DecimalFieldValue(t.remotePort, 0xFFFF);
    // All six fields must read; one bad field replaces every value, so a good IP is never mixed
    // with fallback ports.
    if (ip && mask && gateway && remoteIp && localPort && remotePort)
        return {*ip, *mask, *gateway, *remoteIp, quint16(*localPort), quint16(*remotePort), false};
    constexpr quint32 kFallbackIp = 0xC0A80164;        // 192.168.1.100
    constexpr quint32 kFallbackMask = 0xFFFFFF00;      // 255.255.255.0
    constexpr quint32 kFallbackRemoteIp = 0xC0A80165;  // 192.168.1.101
    constexpr quint16 kFallbackPort = 5001;
    return {kFallbackIp,   kFallbackMask, kFallbackIp, kFallbackRemoteIp,
            kFallbackPort, kFallbackPort, true};
}

QByteArray BuildWiFiAddressPayload(const TcpIpValues& v) {
    // The four leading zero bytes put IP, mask and gateway at offsets 4, 8 and 12, the same
    // offsets DecodeWiFiAddress reads.
    QByteArray b(4, '\0');
    PutU32(b, v.ip);
    PutU32(b, v.mask);
    PutU32(b, v.gateway);
    return b;
}

std::optional<WiFiAddress> DecodeWiFiAddress(const QByteArray& a) {
    if (a.size() < 16) return std::nullopt;
    return WiFiAddress{IPv4Text(GetU32(a, 4)), IPv4Text(GetU32(a, 8)), IPv4Text(GetU32(a, 12))};
}

QByteArray BuildSocketPayload(SocketService service, bool enabled, const TcpIpValues& v) {
    const bool server = service == SocketService::TcpServer;
    // The port and IP fields are added after these 8 bytes, so they start at byte 8, where
    // DecodeSocketRecord reads them back.
    QByteArray b(8, '\0');
    b[0] = char(service);
    b[1] = Flag(enabled);
    PutU16(b, v.localPort);
    PutU16(b, server ? 0 : v.remotePort);
    PutU32(b, server ? 0 : v.remoteIp);
    return b;
}

QByteArray SocketRequest(SocketService service) {
    return KindRequest(quint8(service));
}

std::optional<SocketRecord> DecodeSocketRecord(const QByteArray& a) {
    if (a.size() < 16) return std::nullopt;
    return SocketRecord{At(a, 1) == 1, QString::number(GetU16(a, 8)),
                        QString::number(GetU16(a, 10)), IPv4Text(GetU32(a, 12))};
}

// ---- Scan of the radio chip --------------------------------------------------------------------

QByteArray WiFiChipCommand(const char* command) {
    return QByteArray(command) + "\r\n";
}

QString ScanSecurityText(quint8 type) {
    static const char* const kNames[] = {"OPEN", "WPA", "WPA2", "WEP"};
    // Types 0 to 3 have names; any larger type gives an empty string.
    return type < std::size(kNames) ? QLatin1String(kNames[type]) : QString();
}

std::optional<QList<ScanRow>> ParseScanReply(const QByteArray& received) {
    // At least one whole record is needed: 2 + 34 = 36 bytes, so a 35-byte reply gives nothing and
    // a 36-byte reply gives one row.
    if (received.size() <= kScanRecordOffset + kScanRecordBytes - 1) return std::nullopt;
    QList<ScanRow> rows;
    // A partial record at the end is dropped: 80 bytes hold two records (2 + 68) and 10 spare
    // bytes. Rows stop at kScanRows even if more records follow.
    for (int at = kScanRecordOffset;
         at + kScanRecordBytes <= received.size() && rows.size() < kScanRows;
         at += kScanRecordBytes) {
        const QByteArray ssid = received.mid(at, 32);
        const qsizetype end = ssid.indexOf('\0');
        rows.append({QString::fromUtf8(end < 0 ? ssid : ssid.left(end)),
                     ScanSecurityText(At(received, at + 32)),
                     QLatin1Char('-') + QString::number(At(received, at + 33))});
    }
    return rows;
}

}  // namespace q2
