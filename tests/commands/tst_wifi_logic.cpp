/*
 * Checks the byte records and text parsing of the Wi-Fi logic: fixed-size payloads for direct
 * mode, debug, data packing, Wi-Fi mode, SSID and pass phrase, addresses and sockets, plus the
 * scan reply parser. Most slots are data-driven: a `_data` slot lists rows and the matching slot
 * fetches them, builds a payload and compares it with bytes written out by hand, often decoding it
 * back as well. Text that does not read falls back to set values rather than failing, while an
 * SSID or pass phrase that is too long is refused. The Record and Reply helpers assemble the scan
 * replies.
 */
#include <QTest>

#include "wifi_logic.h"

using namespace q2;

namespace {

// Same hex-to-bytes helper as in the terminal checks, kept local to this file by the anonymous
// namespace.
QByteArray H(const char* hex) {
    return QByteArray::fromHex(hex);
}

// One scan record: SSID field of 32 bytes, security type, strength.
QByteArray Record(const QByteArray& ssid, quint8 security, quint8 strength) {
    QByteArray r = ssid.left(32);
    // Padding after left(32) makes every record exactly 34 bytes, so an SSID of 32 bytes ends with
    // no terminator.
    r.append(QByteArray(32 - r.size(), '\0'));
    r.append(char(security));
    r.append(char(strength));
    return r;
}

// Starts with "OK" and adds records NET1, NET2 and so on with security i % 4 and strength 40 + i,
// so Reply(1) is 2 + 34 = 36 bytes and its first row always reads NET1, OPEN, -40.
QByteArray Reply(int records) {
    QByteArray b("OK");
    for (int i = 0; i < records; ++i)
        b += Record(QByteArray("NET") + QByteArray::number(i + 1), quint8(i % 4), quint8(40 + i));
    return b;
}

}  // namespace

// Registering the structs lets QTest columns and QFETCH carry them as values.
Q_DECLARE_METATYPE(q2::DataPackingTexts)
Q_DECLARE_METATYPE(q2::TcpIpTexts)

class TestWifiLogic : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void directAndDebug();
    void dataPacking_data();
    void dataPacking();
    void decodeDataPacking();
    void wifiMode_data();
    void wifiMode();
    void wifiText_data();
    void wifiText();
    void ipv4Field_data();
    void ipv4Field();
    void tcpIpFallback_data();
    void tcpIpFallback();
    void tcpIpRecords();
    void scanReply_data();
    void scanReply();
    void scanRecordFields();
};

// Each switch takes one byte: direct mode sets byte 0, the three debug switches fill bytes 0 to 2
// in argument order, and the RF transmit record is fixed.
void TestWifiLogic::directAndDebug() {
    QCOMPARE(ModuleDirectPayload(true), H("0100000000000000"));
    QCOMPARE(ModuleDirectPayload(false), H("0000000000000000"));
    QCOMPARE(WiFiDebugPayload(true, false, true), H("0100010000000000"));
    QCOMPARE(WiFiDebugPayload(false, true, false), H("0001000000000000"));
    QCOMPARE(RfTxPayload(), H("0300000000000000"));
}

// Data packing records hold the time-out as a 16-bit value read from decimal in bytes 0-1, then
// switch 1, its hex byte, switch 2, its hex byte and two zero bytes. Hex accepts lower case and a
// 0x prefix; the fallbacks are 10 (000A), 0D and 00.
void TestWifiLogic::dataPacking_data() {
    QTest::addColumn<DataPackingTexts>("texts");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("start values") << DataPackingTexts{"10", false, "0D", false, "00"}
                                  << H("000A000D00000000");
    QTest::newRow("switches and values")
        << DataPackingTexts{"1000", true, "0a", true, "0x03"} << H("03E8010A01030000");
    QTest::newRow("largest time-out")
        << DataPackingTexts{"65535", true, "FF", false, "00"} << H("FFFF01FF00000000");
    // Any text that does not read sends all three fallbacks; the switches stay as they are.
    QTest::newRow("delimiter not hex")
        << DataPackingTexts{"250", true, "ZZ", true, "0A"} << H("000A010D01000000");
    QTest::newRow("delimiter beyond a byte")
        << DataPackingTexts{"250", false, "0D", true, "1FF"} << H("000A000D01000000");
    QTest::newRow("time-out empty")
        << DataPackingTexts{"", true, "0A", false, "0B"} << H("000A010D00000000");
    QTest::newRow("time-out beyond 16 bits")
        << DataPackingTexts{"65536", false, "0A", false, "0B"} << H("000A000D00000000");
}

void TestWifiLogic::dataPacking() {
    QFETCH(DataPackingTexts, texts);
    QFETCH(QByteArray, payload);
    QCOMPARE(BuildDataPackingPayload(texts), payload);
}

// Decoding gives the time-out in decimal and each byte as two upper-case hex digits, so 0A and 03
// come back; a 7-byte record gives nothing.
void TestWifiLogic::decodeDataPacking() {
    QCOMPARE(*DecodeDataPacking(H("03E8010A00030000")),
             (DataPackingTexts{"1000", true, "0A", false, "03"}));
    // A switch is on only at 1.
    QCOMPARE(DecodeDataPacking(H("0000020D01000000"))->char1On, false);
    QVERIFY(!DecodeDataPacking(H("00000000000000")));
}

// Wi-Fi mode records put the network in bytes 0-1, auth in byte 4 and reboot in bytes 6-7, with
// the other bytes zero. Reboot text must be a decimal that fits 16 bits, 600 giving 0258;
// otherwise 0 is sent.
void TestWifiLogic::wifiMode_data() {
    QTest::addColumn<int>("network");
    QTest::addColumn<int>("auth");
    QTest::addColumn<QString>("reboot");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("start values") << 0 << 1 << "600" << H("0000000001000258");
    QTest::newRow("ad-hoc open") << 1 << 0 << "65535" << H("000100000000FFFF");
    QTest::newRow("reboot unreadable") << 0 << 1 << "10 min" << H("0000000001000000");
    QTest::newRow("reboot beyond 16 bits") << 0 << 1 << "70000" << H("0000000001000000");
}

void TestWifiLogic::wifiMode() {
    QFETCH(int, network);
    QFETCH(int, auth);
    QFETCH(QString, reboot);
    QFETCH(QByteArray, payload);
    QCOMPARE(BuildWiFiModePayload(network, auth, reboot), payload);
    const WiFiMode back = *DecodeWiFiMode(payload);
    QCOMPARE(back.network, network);
    QCOMPARE(back.auth, auth);
    // This check does not depend on the row: 0x1234 reads back as the decimal text "4660".
    QCOMPARE(*DecodeWiFiMode(H("0002000003001234")), (WiFiMode{2, 3, "4660"}));
}

// Text records are 40 bytes: byte 0 is 0 for an SSID or 1 for a pass phrase, then seven zero
// bytes, then the UTF-8 text zero-padded to 32 bytes. The limit counts bytes, so "Café" takes 5,
// and 32 ASCII letters fill the field with no terminator.
void TestWifiLogic::wifiText_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("payload");  // empty: refused
    QTest::newRow("ssid") << 0 << "SWLTO_YB_54"
                          << H("0000000000000000") + "SWLTO_YB_54" + QByteArray(21, '\0');
    QTest::newRow("pass phrase") << 1 << "7315904826"
                                 << H("0100000000000000") + "7315904826" + QByteArray(22, '\0');
    QTest::newRow("empty") << 0 << "" << H("0000000000000000") + QByteArray(32, '\0');
    QTest::newRow("32 characters")
        << 1 << QString(32, QLatin1Char('k')) << H("0100000000000000") + QByteArray(32, 'k');
    QTest::newRow("non-ASCII in UTF-8")
        << 0 << QString::fromUtf8("Café")
        << H("0000000000000000") + QByteArray("Caf\xC3\xA9") + QByteArray(27, '\0');
    // 32 characters, 33 bytes: the device must not get a cut pass phrase.
    QTest::newRow("too long once encoded")
        << 1 << QString(31, QLatin1Char('k')) + QString::fromUtf8("é") << QByteArray();
}

void TestWifiLogic::wifiText() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QByteArray, payload);
    const auto built = BuildWiFiTextPayload(WiFiText(kind), text);
    // An empty expected payload marks a row the builder must refuse.
    if (payload.isEmpty()) {
        QVERIFY(!built);
        return;
    }
    QVERIFY(built);
    QCOMPARE(built->size(), 40);
    QCOMPARE(*built, payload);
    // Decoding the built record must return the exact text, with the padding dropped and the UTF-8
    // restored.
    QCOMPARE(*DecodeWiFiText(*built), text);
}

void TestWifiLogic::ipv4Field_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qlonglong>("value");  // -1: does not read
    QTest::newRow("address") << "192.168.1.11" << 0xC0A8010BLL;
    QTest::newRow("blanks around") << " 10.0.0.1 " << 0x0A000001LL;
    QTest::newRow("mask") << "255.255.255.0" << 0xFFFFFF00LL;
    QTest::newRow("leading zero is decimal") << "192.168.001.010" << 0xC0A8010ALL;
    QTest::newRow("empty") << "" << -1LL;
    QTest::newRow("three parts") << "192.168.1" << -1LL;
    QTest::newRow("five parts") << "1.2.3.4.5" << -1LL;
    QTest::newRow("octet 256") << "192.168.1.256" << -1LL;
    QTest::newRow("blank inside") << "192.168. 1.1" << -1LL;
    QTest::newRow("hex") << "0xC0.168.1.1" << -1LL;
    QTest::newRow("empty part") << "192..1.1" << -1LL;
}

void TestWifiLogic::ipv4Field() {
    QFETCH(QString, text);
    QFETCH(qlonglong, value);
    const auto v = IPv4FieldValue(text);
    QCOMPARE(v ? qlonglong(*v) : -1LL, value);
    // Every value that reads must come back unchanged through IPv4Text.
    if (v) QCOMPARE(IPv4FieldValue(IPv4Text(*v)), v);
}

// The text order is IP, mask, gateway, local port, remote port, remote IP; ports must fit 16 bits.
void TestWifiLogic::tcpIpFallback_data() {
    QTest::addColumn<TcpIpTexts>("texts");
    QTest::addColumn<bool>("fallback");
    const TcpIpTexts good{"192.168.1.11", "255.255.255.0", "192.168.1.254",
                          "5001",         "6002",          "192.168.1.10"};
    QTest::newRow("all read") << good << false;
    TcpIpTexts t = good;
    t.ip.clear();
    QTest::newRow("IP empty") << t << true;
    t = good;
    t.gateway = "192.168.1";
    QTest::newRow("gateway three parts") << t << true;
    t = good;
    t.remotePort = "65536";
    QTest::newRow("remote port too big") << t << true;
    t = good;
    t.localPort = "x";
    QTest::newRow("local port not a number") << t << true;
    t = good;
    t.remoteIp = "192.168.1.300";
    QTest::newRow("remote IP octet") << t << true;
}

void TestWifiLogic::tcpIpFallback() {
    QFETCH(TcpIpTexts, texts);
    QFETCH(bool, fallback);
    const TcpIpValues v = ReadTcpIpFields(texts);
    QCOMPARE(v.fallback, fallback);
    if (!fallback) {
        QCOMPARE(v, (TcpIpValues{0xC0A8010B, 0xFFFFFF00, 0xC0A801FE, 0xC0A8010A, 5001, 6002}));
        return;
    }
    // Every value is replaced, the ones that did read included.
    QCOMPARE(v, (TcpIpValues{0xC0A80164, 0xFFFFFF00, 0xC0A80164, 0xC0A80165, 5001, 5001, true}));
}

// Address records are four zero bytes then IP, mask and gateway, 16 bytes in all. Socket records
// put the service (server 00, client 01, UDP 03) in byte 0 and the switch in byte 1, then the
// local port, remote port and remote IP in bytes 8-15: 5001 is 1389 and 6002 is 1772.
void TestWifiLogic::tcpIpRecords() {
    const TcpIpValues v{0xC0A8010B, 0xFFFFFF00, 0xC0A801FE, 0xC0A8010A, 5001, 6002};
    QCOMPARE(BuildWiFiAddressPayload(v), H("00000000C0A8010BFFFFFF00C0A801FE"));
    QCOMPARE(*DecodeWiFiAddress(H("00000000C0A8010BFFFFFF00C0A801FE")),
             (WiFiAddress{"192.168.1.11", "255.255.255.0", "192.168.1.254"}));
    // The server record carries only its local port.
    QCOMPARE(BuildSocketPayload(SocketService::TcpServer, true, v),
             H("00010000000000001389000000000000"));
    QCOMPARE(BuildSocketPayload(SocketService::TcpClient, false, v),
             H("010000000000000013891772C0A8010A"));
    QCOMPARE(BuildSocketPayload(SocketService::Udp, true, v),
             H("030100000000000013891772C0A8010A"));
    QCOMPARE(SocketRequest(SocketService::Udp), H("0300000000000000"));
    QCOMPARE(*DecodeSocketRecord(H("030100000000000013891772C0A8010A")),
             (SocketRecord{true, "5001", "6002", "192.168.1.10"}));
    // As with the other switches, only 1 reads as enabled, so 02 gives false; records that are too
    // short give nothing.
    QCOMPARE(DecodeSocketRecord(H("01020000000000000000000000000000"))->enabled, false);
    QVERIFY(!DecodeSocketRecord(H("0301000000000000138917")));
    QVERIFY(!DecodeWiFiAddress(H("00000000C0A8010B")));
}

// ParseScanReply needs "OK" plus at least one whole 34-byte record, and less yields nothing.
// Trailing bytes too short for a record, such as a line end or a cut record, are dropped, and at
// most 19 rows are kept, taken from the start.
void TestWifiLogic::scanReply_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("rows");  // -1: nothing filled, the scan failed
    QTest::newRow("empty") << QByteArray() << -1;
    QTest::newRow("35 bytes") << Reply(1).left(35) << -1;
    QTest::newRow("one record, 36 bytes") << Reply(1) << 1;
    QTest::newRow("one record and a line end") << Reply(1) + "\r\n" << 1;
    QTest::newRow("second record cut short") << Reply(2).chopped(1) << 1;
    QTest::newRow("19 records") << Reply(19) << 19;
    QTest::newRow("25 records fill 19 rows") << Reply(25) << 19;
}

void TestWifiLogic::scanReply() {
    QFETCH(QByteArray, reply);
    QFETCH(int, rows);
    const auto parsed = ParseScanReply(reply);
    // A failed parse maps to -1 so one column covers both outcomes.
    QCOMPARE(parsed ? int(parsed->size()) : -1, rows);
    if (rows > 0) {
        QCOMPARE(parsed->first(), (ScanRow{"NET1", "OPEN", "-40"}));
        // The last row's name shows which records were kept: with 25 records it is NET19.
        QCOMPARE(parsed->last().ssid, QStringLiteral("NET%1").arg(rows));
    }
}

// Security codes 0 to 3 name OPEN, WPA, WPA2 and WEP, and 4 has no name, giving empty text.
// Strength is shown as a minus sign before the byte in decimal, so 0 gives -0 and 255 gives -255.
void TestWifiLogic::scanRecordFields() {
    QByteArray reply("OK");
    reply += Record("Office", 2, 67);
    reply += Record("Lab", 4, 90);                 // a security type with no name
    reply += Record(QByteArray(32, 'S'), 3, 255);  // SSID of 32 bytes, no terminator
    reply += Record("Guest", 1, 0);
    const auto rows = ParseScanReply(reply);
    QVERIFY(rows);
    QCOMPARE(rows->size(), 4);
    QCOMPARE(rows->at(0), (ScanRow{"Office", "WPA2", "-67"}));
    QCOMPARE(rows->at(1), (ScanRow{"Lab", "", "-90"}));
    QCOMPARE(rows->at(2), (ScanRow{QString(32, QLatin1Char('S')), "WEP", "-255"}));
    QCOMPARE(rows->at(3), (ScanRow{"Guest", "WPA", "-0"}));
    // A command to the chip gets a carriage return and line feed appended.
    QCOMPARE(WiFiChipCommand("at+rsi_scan=0"), QByteArray("at+rsi_scan=0\r\n"));
}

QTEST_APPLESS_MAIN(TestWifiLogic)
#include "tst_wifi_logic.moc"
