// Payloads and answers of the network modules (wifi_logic): data packing, WiFi mode, SSID and
// pass phrase, the IP address records and socket services, and the scan replies of the radio
// chip. Records built from the fields decode to the fields; a text that does not fit is not
// sent at all.
#include "cases.h"
#include "wifi_logic.h"

using namespace q2;
using q2fuzz::Exact;
using q2fuzz::FuzzInput;

namespace {

// A number field: digits mostly, sometimes anything.
QString Number(FuzzInput& in) {
    // One time in four the field is any text, so the parsers also meet blanks, signs and other
    // scripts' digits; otherwise it is plain decimal digits.
    if (in.Below(4) == 0) return in.Text();
    // Shifting the 32-bit value right by 0 to 31 bits spreads the results over every width, so
    // values under the 0xFFFF limit come up as often as large ones: 70000 shifted by 1 gives
    // 35000, which fits, while shifted by 0 it does not.
    return QString::number(in.U32() >> in.Below(32));
}

// An address field: four numbers and dots mostly, sometimes spoiled or anything.
QString Address(FuzzInput& in) {
    if (in.Below(4) == 0) return in.Text();
    QString t = QStringLiteral("%1.%2.%3.%4")
                    .arg(in.Byte())
                    .arg(in.Byte())
                    .arg(in.Byte())
                    .arg(in.Below(8) == 0 ? in.U16() : in.Byte());
    // One time in four a character with a code from 0 to 255 goes in anywhere from the start to
    // just past the end, since the position is taken modulo the size plus one.
    if (in.Below(4) == 0) t.insert(in.Byte() % (t.size() + 1), QChar(char16_t(in.Byte())));
    return t;
}

void PackingAndMode(FuzzInput& in) {
    DataPackingTexts t;
    t.forceDelay = Number(in);
    t.char1On = in.Bool();
    // char1 is the hex of a 16-bit value shifted by 0 to 15 bits, so it often passes the 0xFF
    // limit; char2 is the hex of one byte and always fits unless it was drawn as free text.
    t.char1 = in.Bool() ? QString::number(in.U16() >> in.Below(16), 16) : in.Text();
    t.char2On = in.Bool();
    t.char2 = in.Bool() ? QString::number(in.Byte(), 16) : in.Text();
    const QByteArray p = BuildDataPackingPayload(t);
    // The packing payload has its fixed length whatever the texts hold, readable or not.
    Q2FUZZ_CHECK(p.size() == kWiFiShortAnswerLength);
    const auto back = DecodeDataPacking(Exact(p));
    Q2FUZZ_CHECK(back && back->char1On == t.char1On && back->char2On == t.char2On);
    const auto d = DecimalFieldValue(t.forceDelay, 0xFFFF);
    const auto c1 = HexFieldValue(t.char1, 0xFF), c2 = HexFieldValue(t.char2, 0xFF);
    // Only when all three fields read within their limits must the decoded values equal them.
    if (d && c1 && c2) {
        Q2FUZZ_CHECK(DecimalFieldValue(back->forceDelay) == d);
        Q2FUZZ_CHECK(HexFieldValue(back->char1) == c1 && HexFieldValue(back->char2) == c2);
    } else {
        // A single unreadable field is enough for the whole record to come back as the defaults
        // 10, 0D and 00, the readable fields included.
        Q2FUZZ_CHECK(back->forceDelay == QLatin1String("10") &&
                     back->char1 == QLatin1String("0D") && back->char2 == QLatin1String("00"));
    }

    // The indices start at -1, and a negative one must decode as 0; a reboot text that does not
    // read within 0xFFFF must come back as "0".
    const int network = in.Below(6) - 1, auth = in.Below(10) - 1;
    const QString reboot = Number(in);
    const QByteArray m = BuildWiFiModePayload(network, auth, reboot);
    Q2FUZZ_CHECK(m.size() == kWiFiShortAnswerLength);
    Q2FUZZ_CHECK(DecodeWiFiMode(Exact(m)) ==
                 (WiFiMode{qMax(0, network), qMax(0, auth),
                           QString::number(DecimalFieldValue(reboot, 0xFFFF).value_or(0))}));

    // Both request payloads are eight bytes whatever the flags.
    Q2FUZZ_CHECK(ModuleDirectPayload(in.Bool()).size() == 8);
    Q2FUZZ_CHECK(WiFiDebugPayload(in.Bool(), in.Bool(), in.Bool()).size() == 8);
    // Half the answers are eight bytes and the rest any length up to 255; the decoders only have
    // to survive them, and Exact makes any read past the end visible to the sanitizer.
    const Exact answer(in.Bytes(in.Bool() ? 8 : in.Byte()));
    (void)DecodeDataPacking(answer);
    (void)DecodeWiFiMode(answer);
}

void Texts(FuzzInput& in) {
    const auto kind = WiFiText(in.Below(2));
    QString text = in.Text();
    // Joining a second text allows up to 510 characters, so texts past kWiFiTextMaxBytes come up
    // often.
    if (in.Bool()) text += in.Text();
    const auto p = BuildWiFiTextPayload(kind, text);
    // The limit counts UTF-8 bytes, not characters: a CJK character takes three bytes, so fewer of
    // those fit than ASCII letters.
    Q2FUZZ_CHECK(p.has_value() == (text.toUtf8().size() <= kWiFiTextMaxBytes));
    if (p) {
        // The payload opens with the same eight bytes as the plain request for that kind of text.
        Q2FUZZ_CHECK(p->size() == kWiFiTextAnswerLength && p->left(8) == WiFiTextRequest(kind));
        // The module answers with what it holds: the text, up to a zero in it.
        const QString sent = QString::fromUtf8(text.toUtf8());
        // The decode is compared with the text after a trip through UTF-8, cut at its first NUL
        // when it holds one.
        const auto back = DecodeWiFiText(Exact(*p));
        Q2FUZZ_CHECK(
            back &&
            *back == sent.left(sent.indexOf(QChar(0)) < 0 ? sent.size() : sent.indexOf(QChar(0))));
    }
    const Exact answer(in.Bytes(in.Bool() ? kWiFiTextAnswerLength : in.Byte()));
    // Whatever the answer holds, a decoded text never keeps a NUL.
    if (const auto t = DecodeWiFiText(answer)) Q2FUZZ_CHECK(!t->contains(QChar(0)));
}

void Addresses(FuzzInput& in) {
    const QString typed = Address(in);
    // A typed address that reads must print as text that reads back to the same value.
    if (const auto v = IPv4FieldValue(typed)) {
        Q2FUZZ_CHECK(IPv4FieldValue(IPv4Text(*v)) == *v);
        // Each of the four numbers as typed.
        const QStringList parts = typed.trimmed().split(u'.');
        for (int i = 0; i < 4; ++i)
            Q2FUZZ_CHECK(parts[i].toUInt() == ((*v >> (24 - 8 * i)) & 0xFF));
    }
    const quint32 any = in.U32();
    // Every 32-bit value prints as text that reads back to it.
    Q2FUZZ_CHECK(IPv4FieldValue(IPv4Text(any)) == any);

    TcpIpTexts t{Address(in), Address(in), Address(in), Number(in), Number(in), Address(in)};
    const TcpIpValues v = ReadTcpIpFields(t);
    // read holds only when all six fields parse, the two ports within 0xFFFF.
    const bool read = IPv4FieldValue(t.ip) && IPv4FieldValue(t.mask) && IPv4FieldValue(t.gateway) &&
                      IPv4FieldValue(t.remoteIp) && DecimalFieldValue(t.localPort, 0xFFFF) &&
                      DecimalFieldValue(t.remotePort, 0xFFFF);
    // ReadTcpIpFields must report the fallback exactly when any field fails.
    Q2FUZZ_CHECK(v.fallback == !read);
    const QByteArray a = BuildWiFiAddressPayload(v);
    Q2FUZZ_CHECK(a.size() == kWiFiRecordAnswerLength);
    // The address record carries only the IP, the mask and the gateway.
    Q2FUZZ_CHECK(DecodeWiFiAddress(Exact(a)) ==
                 (WiFiAddress{IPv4Text(v.ip), IPv4Text(v.mask), IPv4Text(v.gateway)}));
    if (read)
        Q2FUZZ_CHECK(IPv4FieldValue(t.ip) == v.ip && IPv4FieldValue(t.remoteIp) == v.remoteIp);

    static const SocketService kServices[] = {SocketService::TcpServer, SocketService::TcpClient,
                                              SocketService::Udp};
    const SocketService service = kServices[in.Below(3)];
    const bool enabled = in.Bool();
    const QByteArray s = BuildSocketPayload(service, enabled, v);
    // The socket payload starts with the same byte as the request for its service.
    Q2FUZZ_CHECK(s.size() == kWiFiRecordAnswerLength &&
                 s.left(1) == SocketRequest(service).left(1));
    // For the TCP server the record must carry remote port 0 and the text of address 0, whatever
    // the fields held.
    const bool server = service == SocketService::TcpServer;
    Q2FUZZ_CHECK(DecodeSocketRecord(Exact(s)) ==
                 (SocketRecord{enabled, QString::number(v.localPort),
                               QString::number(server ? 0 : v.remotePort),
                               IPv4Text(server ? 0 : v.remoteIp)}));

    const Exact answer(in.Bytes(in.Bool() ? kWiFiRecordAnswerLength : in.Byte()));
    (void)DecodeWiFiAddress(answer);
    (void)DecodeSocketRecord(answer);
}

void Scan(FuzzInput& in) {
    // Shape 0 gives the offset plus 0 to 21 whole records, shape 1 any length up to 255, shape 2
    // up to 799.
    const int shape = in.Below(3);
    const Exact reply(in.Bytes(shape == 0   ? kScanRecordOffset + kScanRecordBytes * in.Below(22)
                               : shape == 1 ? in.Byte()
                                            : in.U16() % 800));
    const qsizetype n = reply.bytes().size();
    const auto rows = ParseScanReply(reply);
    // A reply parses only when it holds the offset and at least one whole record.
    Q2FUZZ_CHECK(rows.has_value() == (n > kScanRecordOffset + kScanRecordBytes - 1));
    if (rows) {
        // Each whole record gives a row, a partial last one is dropped, and the count is capped at
        // kScanRows.
        Q2FUZZ_CHECK(rows->size() ==
                     qMin<qsizetype>(kScanRows, (n - kScanRecordOffset) / kScanRecordBytes));
        for (const ScanRow& r : *rows) {
            Q2FUZZ_CHECK(!r.ssid.contains(QChar(0)));
            static const QStringList kModes{QStringLiteral("OPEN"), QStringLiteral("WPA"),
                                            QStringLiteral("WPA2"), QStringLiteral("WEP")};
            Q2FUZZ_CHECK(r.mode.isEmpty() || kModes.contains(r.mode));
            // The RSSI must read as a minus sign followed by a number of at most 255.
            Q2FUZZ_CHECK(r.rssi.startsWith(u'-') && r.rssi.mid(1).toUInt() <= 255);
        }
    }
}

const q2fuzz::Case kCases[] = {
    {"data packing, mode", PackingAndMode},
    {"SSID and pass phrase", Texts},
    {"addresses and sockets", Addresses},
    {"scan replies", Scan},
};

}  // namespace

// libFuzzer's entry point, called once for each input; RunCase runs the input through the case
// table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return q2fuzz::RunCase(kCases, data, size);
}
