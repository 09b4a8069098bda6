// The address check of Web Config and the filter that tells a module's answer from other
// datagrams.
#include <QTest>

#include "transport/discovery.h"

using namespace q2;

// A data-driven QtTest of q2's IPv4 check, the Web Config URL built from it, the comma and blank
// splitter, and the discovery answer filter.
class TestDiscoveryLogic : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void isValidIPv4_data();
    void isValidIPv4();
    void webConfigUrl_data();
    void webConfigUrl();
    void commaTextItems_data();
    void commaTextItems();
    void answerFilter_data();
    void answerFilter();
};

// The rows show the rules: exactly four numbers, none above 254, the first and last not 0, and
// inner zeros allowed. Dots, commas and blanks all separate, and a run of blanks or dots counts
// once, but two commas with nothing between them leave an empty item, which fails.
void TestDiscoveryLogic::isValidIPv4_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("address") << "192.168.1.101" << true;
    QTest::newRow("smallest") << "1.0.0.1" << true;
    QTest::newRow("254 everywhere") << "254.254.254.254" << true;
    QTest::newRow("octet 255") << "192.168.1.255" << false;
    QTest::newRow("inner octet 255") << "192.255.1.1" << false;
    QTest::newRow("first octet 0") << "0.168.1.101" << false;
    QTest::newRow("last octet 0") << "192.168.1.0" << false;
    QTest::newRow("inner octets 0") << "10.0.0.1" << true;
    QTest::newRow("three parts") << "192.168.1" << false;
    QTest::newRow("five parts") << "192.168.1.1.1" << false;
    QTest::newRow("commas") << "192,168,1,101" << true;
    QTest::newRow("commas and dots") << "192,168.1,101" << true;
    QTest::newRow("blanks") << "192 168 1 101" << true;
    QTest::newRow("doubled dot") << "192..168.1.101" << true;  // blanks in a row count once
    QTest::newRow("doubled comma") << "192,,168,1" << false;   // an empty item between
    QTest::newRow("blanks around") << "  192.168.1.101  " << true;
    QTest::newRow("comma at the end") << "192,168,1,101," << false;
    QTest::newRow("quoted items") << "\"192\",168,1,\"101\"" << true;
    QTest::newRow("not a number") << "192.168.1.x" << false;
    QTest::newRow("hex") << "0xC0.168.1.1" << false;
    QTest::newRow("negative") << "192.168.-1.101" << false;
    QTest::newRow("big number") << "192.168.1.99999999999" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("host name") << "module.local" << false;
}

void TestDiscoveryLogic::isValidIPv4() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(IsValidIPv4(text), valid);
    // This ties the two functions together: the URL is empty exactly when the check refuses the
    // text.
    QCOMPARE(WebConfigUrl(text).isEmpty(), !valid);
}

void TestDiscoveryLogic::webConfigUrl_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("url");
    QTest::newRow("as typed") << "192.168.1.101"
                              << "http://192.168.1.101/";
    QTest::newRow("commas") << "192,168,1,101"
                            << "http://192.168.1.101/";
    QTest::newRow("blanks around") << " 10.0.0.7 "
                                   << "http://10.0.0.7/";
    // The URL is rebuilt from the parsed numbers, so "001.010" becomes "1.10", and quotes and a
    // plus sign are dropped.
    QTest::newRow("leading zeros") << "192.168.001.010"
                                   << "http://192.168.1.10/";
    QTest::newRow("quoted and signed") << "\"+192\",168,1,7"
                                       << "http://192.168.1.7/";
    QTest::newRow("refused") << "192.168.1.255"
                             << "";
}

void TestDiscoveryLogic::webConfigUrl() {
    QFETCH(QString, text);
    QFETCH(QString, url);
    QCOMPARE(WebConfigUrl(text), url);
}

// A trailing comma adds an empty item only when nothing follows it; "a, " gives just "a". A
// doubled quote inside quotes yields one quote, and an unclosed quote runs to the end.
void TestDiscoveryLogic::commaTextItems_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("blanks and commas") << " a b,c , d" << QStringList{"a", "b", "c", "d"};
    QTest::newRow("empty between commas") << "a,,b" << QStringList{"a", "", "b"};
    QTest::newRow("comma at the end") << "a," << QStringList{"a", ""};
    QTest::newRow("comma and blank at the end") << "a, " << QStringList{"a"};
    QTest::newRow("quotes group") << "\"a b\",c" << QStringList{"a b", "c"};
    QTest::newRow("doubled quote") << "\"say \"\"hi\"\"\"" << QStringList{"say \"hi\""};
    QTest::newRow("open quote") << "\"a b" << QStringList{"a b"};
    QTest::newRow("nothing") << "   " << QStringList{};
}

void TestDiscoveryLogic::commaTextItems() {
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QCOMPARE(CommaTextItems(text), items);
}

// An answer needs at least 8 bytes from sender port 988; the 3-byte probe hearing itself is
// refused by its length.
void TestDiscoveryLogic::answerFilter_data() {
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<int>("senderPort");
    QTest::addColumn<bool>("answer");
    QTest::newRow("8 bytes from 988") << QByteArray(8, 'x') << 988 << true;
    QTest::newRow("long answer") << QByteArray(200, 'x') << 988 << true;
    QTest::newRow("7 bytes") << QByteArray(7, 'x') << 988 << false;
    QTest::newRow("the probe looped back") << kDiscoveryProbe << 988 << false;
    QTest::newRow("other port") << QByteArray(8, 'x') << 989 << false;
}

void TestDiscoveryLogic::answerFilter() {
    QFETCH(QByteArray, datagram);
    QFETCH(int, senderPort);
    QFETCH(bool, answer);
    QCOMPARE(IsDiscoveryAnswer(datagram, quint16(senderPort)), answer);
    // This pins the probe's bytes, which the window test also expects the simulator to report.
    QCOMPARE(kDiscoveryProbe, QByteArray::fromHex("484C4B"));
}

// The functions need no GUI, so no QApplication is created.
QTEST_APPLESS_MAIN(TestDiscoveryLogic)
#include "tst_discovery_logic.moc"
