/*
 * Simulates the network module's settings records and the radio chip's text protocol. Execute
 * keeps each valid Set payload as it came and answers with the stored record, so a Get after a Set
 * returns the same bytes. ResetSettings restores the defaults, and Reset also restores the scan
 * list and forgets chip text. RawInput claims only bytes that start the chip prefix and collects
 * them in chipLine_ until CR LF. ChipAnswer then answers each complete line and logs its command
 * for StateText, and Control edits the networks_ list that a scan reports.
 */
#include "family_wifi.h"

#include <QUrl>

#include "argtext.h"

namespace q2sim {
namespace {

// Width of an SSID or pass phrase field, both in the 0x0712 record and in each scan reply entry;
// longer text is cut to this.
constexpr int kTextBytes = 32;
const QByteArray kChipPrefix = QByteArrayLiteral("at+rsi_");
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// Builds the 40-byte 0x0712 answer: an 8-byte header with the kind in byte 0, then the text cut to
// 32 bytes and padded. For the 8-byte SSID "Q2SIM-AP" that is 8 + 8 bytes, then 24 zero bytes to
// reach 40.
QByteArray TextRecord(quint8 kind, const QByteArray& text) {
    QByteArray b = Zeros(8);
    b[0] = char(kind);
    b.append(text.left(kTextBytes));
    b.append(Zeros(8 + kTextBytes - int(b.size())));
    return b;
}

// Spaces are removed so each record stays one word in the space-separated StateText line.
QString Compact(const QByteArray& b) {
    return HexBytes(b).remove(QLatin1Char(' '));
}

}  // namespace

QList<quint16> WifiFamily::codes() const {
    // 0x604F, the radio's transmit mode, is played by the radio family.
    return {0x0703, 0x0711, 0x0712, 0x0713, 0x0714, 0x07F1};
}

void WifiFamily::ResetSettings() {
    // Infrastructure, shared key, idle reboot after 600 s.
    mode_ = QByteArray::fromHex("0000000001000258");
    ssid_ = "Q2SIM-AP";
    passPhrase_ = "q2sim-pass";
    // 192.168.1.11, 255.255.255.0, gateway 192.168.1.254.
    address_ = QByteArray::fromHex("00000000C0A8010BFFFFFF00C0A801FE");
    // TCP server on 5001 enabled; client and UDP to 192.168.1.10:5001 disabled.
    sockets_ = {{0, QByteArray::fromHex("00010000000000001389000000000000")},
                {1, QByteArray::fromHex("010000000000000013891389C0A8010A")},
                {3, QByteArray::fromHex("030000000000000013891389C0A8010A")}};
    // Forced send after 10 ms, delimiter 0D on, second delimiter off.
    packing_ = QByteArray::fromHex("000A010D00000000");
    direct_ = QByteArray::fromHex("0100000000000000");
}

// Besides the settings, this restores the three default scan networks and drops any partial chip
// line and the log of heard commands.
void WifiFamily::Reset() {
    ResetSettings();
    networks_ = {{"Office-5G", 2, 48}, {"Guest", 0, 71}, {"Lab", 3, 83}};
    chipLine_.clear();
    chipHeard_.clear();
}

SimOutcome WifiFamily::Execute(quint16 code, const QByteArray& p, SimContext& /*context*/) {
    SimOutcome o;
    const int n = int(p.size());
    // A Set of an 8-byte record, or a Get with no payload.
    auto record8 = [&](QByteArray& stored) {
        // Any other length reports kErrData but still returns the unchanged record.
        if (n == 8)
            stored = p;
        else if (n != 0)
            o.errorClass = kErrData;
        o.payload = stored;
    };
    switch (code) {
        // Unlike the other records, this one has no Get: an empty payload fails with kErrData and
        // returns no record.
        case 0x07F1:  // direct and debug modes
            if (n != 8) {
                o.errorClass = kErrData;
                break;
            }
            direct_ = p;
            o.payload = direct_;
            break;
        case 0x0703:
            record8(packing_);
            break;
        case 0x0711:
            record8(mode_);
            break;
        case 0x0712: {  // SSID (kind 0) or pass phrase (kind 1): Get 8 bytes, Set 40
            // 0xFF stands for an empty payload, so the kind check below rejects it.
            const quint8 kind = n > 0 ? quint8(p[0]) : 0xFF;
            if ((n != 8 && n != 8 + kTextBytes) || kind > 1) {
                o.errorClass = kErrData;
                break;
            }
            QByteArray& text = kind == 0 ? ssid_ : passPhrase_;
            // The stored text stops at the first zero byte of the 32-byte field; a field with no
            // zero byte is kept whole.
            if (n > 8) {
                const QByteArray field = p.mid(8);
                const qsizetype end = field.indexOf('\0');
                text = end < 0 ? field : field.left(end);
            }
            o.payload = TextRecord(kind, text);
            break;
        }
        // IP settings take a 16-byte Set or an empty Get; a wrong length is refused but still
        // echoes the stored record.
        case 0x0713:
            if (n == 16)
                address_ = p;
            else if (n != 0)
                o.errorClass = kErrData;
            o.payload = address_;
            break;
        case 0x0714: {  // one socket record: Get 8 bytes (service only), Set 16
            // Only service types already in sockets_ (0, 1 and 3 after ResetSettings) can be read
            // or written; a Set never adds a new one.
            const quint8 service = n > 0 ? quint8(p[0]) : 0xFF;
            if ((n != 8 && n != 16) || !sockets_.contains(service)) {
                o.errorClass = kErrData;
                break;
            }
            if (n == 16) sockets_[service] = p;
            o.payload = sockets_.value(service);
            break;
        }
        default:
            o.errorClass = kErrNotSupported;
    }
    return o;
}

// Bytes are gathered before the test, so a prefix split over several reads is still recognized.
std::optional<QByteArray> WifiFamily::RawInput(const QByteArray& bytes, SimContext& /*context*/) {
    chipLine_ += bytes;
    // Only text for the radio chip is ours; anything else goes to the other families.
    if (!chipLine_.startsWith(kChipPrefix) && !kChipPrefix.startsWith(chipLine_)) {
        chipLine_.clear();
        return std::nullopt;
    }
    // A line not yet ended is taken without an answer.
    QByteArray answer;
    // Each complete line is answered in order and removed with its CR LF, and text after the last
    // CR LF stays buffered. An empty answer is still returned, which claims the bytes without
    // sending a reply.
    for (qsizetype end = chipLine_.indexOf(kLineEnd); end >= 0; end = chipLine_.indexOf(kLineEnd)) {
        answer += ChipAnswer(chipLine_.left(end));
        chipLine_.remove(0, end + kLineEnd.size());
    }
    return answer;
}

QByteArray WifiFamily::ChipAnswer(const QByteArray& line) {
    // Only the start of the buffer was checked against the prefix, so a later line in the same
    // buffer may lack it; such a line answers ERROR.
    if (!line.startsWith(kChipPrefix)) return "ERROR" + kLineEnd;
    const QByteArray command = line.mid(kChipPrefix.size());
    // Every prefixed command is logged, known or not, for the wifi_chip field of StateText.
    chipHeard_ << QString::fromLatin1(command);
    if (command == "reset" || command == "band=0" || command == "init") return "OK" + kLineEnd;
    if (command != "scan=0") return "ERROR" + kLineEnd;
    // "OK", one 34-byte record per network (SSID, security type, strength), CR LF.
    QByteArray reply("OK");
    for (const Network& net : std::as_const(networks_)) {
        reply += net.ssid.left(kTextBytes);
        // Short SSIDs are padded to 32 bytes so each entry is exactly 34 bytes; "Lab", for
        // example, gets 29 zero bytes.
        reply += Zeros(kTextBytes - int(qMin<qsizetype>(net.ssid.size(), kTextBytes)));
        reply += char(net.security);
        reply += char(net.strength);
    }
    return reply + kLineEnd;
}

std::optional<QString> WifiFamily::Control(const QStringList& words, const QString& /*line*/,
                                           SimContext& /*context*/) {
    // Any other first word returns nullopt so another handler can try it. A wifiscan subcommand
    // with bad arguments falls through to the help text as an error.
    if (words.value(0) != QLatin1String("wifiscan")) return std::nullopt;
    const QString what = words.value(1).toLower();
    if (what == QLatin1String("clear") && words.size() == 2) {
        networks_.clear();
        return ControlOk();
    }
    if (what == QLatin1String("add") && words.size() == 5) {
        const auto security = NonNegativeFromText(words[3]);
        const auto strength = NonNegativeFromText(words[4]);
        // Percent-decoding lets an SSID contain spaces, and the 32-byte limit applies to the UTF-8
        // result: "My%20Net" becomes the 6-byte "My Net".
        const QByteArray ssid = QUrl::fromPercentEncoding(words[2].toUtf8()).toUtf8();
        if (security && strength && *security <= 255 && *strength <= 255 &&
            ssid.size() <= kTextBytes) {
            networks_.append({ssid, quint8(*security), quint8(*strength)});
            return ControlOk();
        }
    }
    if (what == QLatin1String("fill") && words.size() == 3) {
        const auto count = NonNegativeFromText(words[2]);
        // Replaces the list with NET01 up to NETnn, with security cycling 1, 2, 3, 0 and strength
        // 30 + i. For N = 2 this gives NET01 (1, 31) and NET02 (2, 32); N = 0 just empties the
        // list.
        if (count && *count <= 40) {
            networks_.clear();
            for (int i = 1; i <= *count; ++i)
                networks_.append(
                    {QStringLiteral("NET%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1(),
                     quint8(i % 4), quint8(30 + i)});
            return ControlOk();
        }
    }
    return ControlError(ControlHelp());
}

QString WifiFamily::ControlHelp() const {
    return QStringLiteral(
        "wifiscan clear | wifiscan add SSID SECURITY STRENGTH (SSID %-encoded) | wifiscan fill N");
}

QString WifiFamily::StateText() const {
    // Percent-encoding keeps spaces in an SSID or pass phrase from splitting the key=value words.
    auto text = [](const QByteArray& b) {
        return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(b)));
    };
    // In wifi_chip the logged commands are joined with commas and "=" becomes ":", so the field
    // stays one key=value pair; "-" means no command was heard since the last Reset.
    return QStringLiteral(
               "wifi_mode=%1 wifi_ssid=%2 wifi_psk=%3 wifi_address=%4 wifi_server=%5 "
               "wifi_client=%6 wifi_udp=%7 wifi_packing=%8 wifi_direct=%9")
               .arg(Compact(mode_), text(ssid_), text(passPhrase_), Compact(address_),
                    Compact(sockets_.value(0)), Compact(sockets_.value(1)),
                    Compact(sockets_.value(3)), Compact(packing_), Compact(direct_)) +
           QStringLiteral(" wifi_chip=%1")
               .arg(chipHeard_.isEmpty() ? QStringLiteral("-")
                                         : chipHeard_.join(QLatin1Char(','))
                                               .replace(QLatin1Char('='), QLatin1Char(':')));
}

}  // namespace q2sim
