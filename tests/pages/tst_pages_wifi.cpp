// The network module's commands end to end: a WiFi module (model 0711) found by Get Device, its
// WI-FI page and the groups on WI-FI FACTORY and MODULE COMM clicked on the real window against
// q2sim; checked on what the simulated module stored, the requests it received and what the
// window shows.
#include <QElapsedTimer>
#include <QTableWidget>

#include "pagetest.h"

using namespace pagetest;

namespace {

// A record as the simulator's state shows it: hexadecimal digits, no blanks.
QString Record(const char* hex) {
    // Removes the blanks so an expected record can be written grouped by field, e.g. "00 01 0384"
    // compares as "00010384".
    return QString::fromLatin1(hex).remove(QLatin1Char(' '));
}

}  // namespace

class TstPagesWifi : public QObject {
    Q_OBJECT
  private:
    // Handed to StartSim with sim_ in initTestCase and kept for the whole test case, like the
    // simulator process itself.
    QTemporaryDir settingsDir_;
    // One simulator process shared by every test function: init resets it before each one, and
    // cleanupTestCase destroys it.
    std::unique_ptr<SimProcess> sim_;

    // A WiFi module on the link, its pages shown by Get Device.
    std::unique_ptr<TfrmModule> Module() {
        // Connected opens the window on the simulator's link, and pressing btnGetSN is what brings
        // up the tsWiFi page for model 0711. A failure only warns, so the test goes on and fails
        // on its own checks of the controls.
        auto w = Connected(*sim_);
        if (!Click(w.get(), "btnGetSN") || !Shown(w.get(), QStringLiteral("tsWiFi")))
            qWarning("the WiFi pages are not shown");
        return w;
    }
    // Reads one key of the simulator's state, i.e. what the simulated module stored from the last
    // set command.
    QString State(const char* key) { return SimState(*sim_, QLatin1String(key)); }
    static QLineEdit* Edit(TfrmModule* w, const char* name) { return Get<QLineEdit>(w, name); }

  private Q_SLOTS:
    void initTestCase() { QVERIFY(StartSim(settingsDir_, sim_)); }
    void init() {
        QVERIFY(ResetSim(*sim_));
        // Each test starts from a reset simulator set to model 0711 before Module() asks it for
        // the device.
        QCOMPARE(sim_->control("model 0711"), QStringLiteral("ok"));
    }
    void cleanupTestCase() { sim_.reset(); }

    void wifiModeSetAndGet();
    void wifiModeRefusesTextsThatDoNotFit();
    void tcpIpSetAndGet();
    void tcpIpFallback();
    void dataPacking();
    void debugDirectAndTransmit();
    void scanFillsTheGrid();
};

void TstPagesWifi::wifiModeSetAndGet() {
    auto w = Module();
    Get<QComboBox>(w.get(), "cmbWiFiNetwork")->setCurrentIndex(1);
    Get<QComboBox>(w.get(), "cmbWiFiAuthMode")->setCurrentIndex(0);
    Edit(w.get(), "edWiFiReboot")->setText("900");
    // The SSID fills all 32 characters, so any cut at the end would show in the checks below.
    Edit(w.get(), "edWiFiJoinSSID")->setText(QString(32, QLatin1Char('S')));
    Edit(w.get(), "edWiFiPSKKey")->setText("secret-123");
    QElapsedTimer clock;
    clock.start();
    // Click returns only when the press has finished, so the elapsed time covers all of its
    // exchanges.
    QVERIFY(Click(w.get(), "btnSetWiFiMode"));
    // Two pauses of 50 ms, twice, between the three exchanges.
    QVERIFY(clock.elapsed() >= 200);
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
    // Traced: the network index 1 lands in the second byte, and the idle reboot of 900 in the last
    // two bytes as 0x0384, high byte first.
    QCOMPARE(State("wifi_mode"), Record("00 01 00 00 00 00 0384"));
    QCOMPARE(State("wifi_ssid"), QString(32, QLatin1Char('S')));
    QCOMPARE(State("wifi_psk"), QStringLiteral("secret-123"));
    // The pass phrase goes last, as its own request with code 0x0712.
    const Request last = Last(*sim_);
    QCOMPARE(last.code, quint16(0x0712));
    // An 8-byte head followed by the phrase padded with zeros to 32 bytes: "secret-123" is 10
    // bytes, so 22 zero bytes follow.
    QCOMPARE(last.payload, Hex("0100000000000000") + "secret-123" + QByteArray(22, '\0'));

    // Get brings the device's values back into the controls, the whole 32-character SSID too.
    Get<QComboBox>(w.get(), "cmbWiFiNetwork")->setCurrentIndex(0);
    // Each control is spoiled first, so the checks below can only pass if Get wrote them back.
    Edit(w.get(), "edWiFiReboot")->setText("x");
    Edit(w.get(), "edWiFiJoinSSID")->clear();
    Edit(w.get(), "edWiFiPSKKey")->clear();
    QVERIFY(Click(w.get(), "btnGetWiFiMode"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
    QCOMPARE(Get<QComboBox>(w.get(), "cmbWiFiNetwork")->currentIndex(), 1);
    QCOMPARE(Get<QComboBox>(w.get(), "cmbWiFiAuthMode")->currentIndex(), 0);
    QCOMPARE(Text(w.get(), "edWiFiReboot"), QStringLiteral("900"));
    QCOMPARE(Text(w.get(), "edWiFiJoinSSID"), QString(32, QLatin1Char('S')));
    QCOMPARE(Text(w.get(), "edWiFiPSKKey"), QStringLiteral("secret-123"));
    // The read request carries only the 8-byte head, with no pass phrase.
    QCOMPARE(Last(*sim_).payload, Hex("0100000000000000"));

    // An idle reboot that does not read sends 0.
    Edit(w.get(), "edWiFiReboot")->setText("10 min");
    QVERIFY(Click(w.get(), "btnSetWiFiMode"));
    QCOMPARE(State("wifi_mode"), Record("00 01 00 00 00 00 0000"));
    // The field is rewritten with the value that was actually sent.
    QCOMPARE(Text(w.get(), "edWiFiReboot"), QStringLiteral("0"));

    // A refused exchange makes the press fail.
    QCOMPARE(sim_->control("error 4000"), QStringLiteral("ok"));
    QVERIFY(Click(w.get(), "btnGetWiFiMode"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command error!(Error Data)"));
}

void TstPagesWifi::wifiModeRefusesTextsThatDoNotFit() {
    auto w = Module();
    // Resets the simulator's request count, so the count read below measures only this press.
    QCOMPARE(sim_->control("clear"), QStringLiteral("ok"));
    // 32 characters, 33 bytes: a cut pass phrase would leave the module off its network.
    Edit(w.get(), "edWiFiPSKKey")->setText(QString(31, QLatin1Char('k')) + QString::fromUtf8("é"));
    QVERIFY(Click(w.get(), "btnSetWiFiMode"));
    QCOMPARE(w->edMessage->text(),
             QStringLiteral("Pass phrase takes at most 32 bytes: nothing was sent."));
    // No request at all: the length check comes before any exchange.
    QCOMPARE(sim_->control("count"), QStringLiteral("0"));
    // The stored pass phrase is still the simulator's own, so nothing was written.
    QCOMPARE(State("wifi_psk"), QStringLiteral("q2sim-pass"));
}

void TstPagesWifi::tcpIpSetAndGet() {
    auto w = Module();
    Edit(w.get(), "edWiFiIP")->setText("10.1.2.3");
    Edit(w.get(), "edWiFiNetMask")->setText("255.255.0.0");
    Edit(w.get(), "edWiFiGateway")->setText("10.1.0.1");
    Edit(w.get(), "edWiFiLocalPort")->setText("6001");
    Edit(w.get(), "edWiFiRemotePort")->setText("7002");
    Edit(w.get(), "edWiFiRemoteIP")->setText("10.1.2.200");
    QVERIFY(Click(w.get(), "rbWiFiTCPClient"));
    QVERIFY(Click(w.get(), "btnSetWiFiTCPIP"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
    QCOMPARE(State("wifi_address"), Record("00000000 0A010203 FFFF0000 0A010001"));
    // The server record takes only the local port, 6001 = 0x1771; its remote port and IP stay
    // zero.
    QCOMPARE(State("wifi_server"), Record("00 00 000000000000 1771 0000 00000000"));
    QCOMPARE(State("wifi_client"), Record("01 01 000000000000 1771 1B5A 0A0102C8"));
    QCOMPARE(State("wifi_udp"), Record("03 00 000000000000 1771 1B5A 0A0102C8"));
    QVERIFY(Get<QRadioButton>(w.get(), "rbWiFiTCPClient")->isChecked());

    for (const char* name : {"edWiFiIP", "edWiFiNetMask", "edWiFiGateway", "edWiFiLocalPort",
                             "edWiFiRemotePort", "edWiFiRemoteIP"})
        Edit(w.get(), name)->setText("?");
    // UDP is picked before Get, so the check at the end shows that Get sets the radio buttons from
    // the device.
    QVERIFY(Click(w.get(), "rbWiFiUDP"));
    QVERIFY(Click(w.get(), "btnGetWiFiTCPIP"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
    // The last read asks for the record whose first byte is 03, the byte the UDP record starts
    // with.
    QCOMPARE(Last(*sim_).payload, Hex("0300000000000000"));
    QCOMPARE(Text(w.get(), "edWiFiIP"), QStringLiteral("10.1.2.3"));
    QCOMPARE(Text(w.get(), "edWiFiNetMask"), QStringLiteral("255.255.0.0"));
    QCOMPARE(Text(w.get(), "edWiFiGateway"), QStringLiteral("10.1.0.1"));
    QCOMPARE(Text(w.get(), "edWiFiLocalPort"), QStringLiteral("6001"));
    QCOMPARE(Text(w.get(), "edWiFiRemotePort"), QStringLiteral("7002"));
    QCOMPARE(Text(w.get(), "edWiFiRemoteIP"), QStringLiteral("10.1.2.200"));
    QVERIFY(Get<QRadioButton>(w.get(), "rbWiFiTCPClient")->isChecked());
    QVERIFY(!Get<QRadioButton>(w.get(), "rbWiFiUDP")->isChecked());
}

void TstPagesWifi::tcpIpFallback() {
    auto w = Module();
    // An empty IP field: the whole press sends the fallback addresses and ports, the remote IP
    // and the ports that did read included.
    Edit(w.get(), "edWiFiIP")->clear();
    Edit(w.get(), "edWiFiRemoteIP")->setText("10.9.9.9");
    Edit(w.get(), "edWiFiLocalPort")->setText("6001");
    QVERIFY(Click(w.get(), "btnSetWiFiTCPIP"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
    QCOMPARE(State("wifi_address"), Record("00000000 C0A80164 FFFFFF00 C0A80164"));
    QCOMPARE(State("wifi_server"), Record("00 00 000000000000 1389 0000 00000000"));
    QCOMPARE(State("wifi_client"), Record("01 00 000000000000 1389 1389 C0A80165"));
    QCOMPARE(State("wifi_udp"), Record("03 01 000000000000 1389 1389 C0A80165"));
    // The fields are rewritten with the fallback values that were sent.
    QCOMPARE(Text(w.get(), "edWiFiIP"), QStringLiteral("192.168.1.100"));
    QCOMPARE(Text(w.get(), "edWiFiGateway"), QStringLiteral("192.168.1.100"));
    QCOMPARE(Text(w.get(), "edWiFiRemoteIP"), QStringLiteral("192.168.1.101"));
    QCOMPARE(Text(w.get(), "edWiFiLocalPort"), QStringLiteral("5001"));
}

void TstPagesWifi::dataPacking() {
    auto w = Module();
    Edit(w.get(), "edWiFiForceDelay")->setText("250");
    Get<QCheckBox>(w.get(), "chkWiFiChar1")->setChecked(true);
    Edit(w.get(), "edWiFiChar1")->setText("0a");
    Get<QCheckBox>(w.get(), "chkWiFiChar2")->setChecked(true);
    Edit(w.get(), "edWiFiChar2")->setText("03");
    QVERIFY(Click(w.get(), "btnSetWiFiDataPacking"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
    // Traced: a delay of 250 = 0x00FA, then switch 01 with delimiter 0A, switch 01 with delimiter
    // 03, then two zero bytes.
    QCOMPARE(State("wifi_packing"), Record("00FA 01 0A 01 03 0000"));
    // The delimiter is written back in upper case.
    QCOMPARE(Text(w.get(), "edWiFiChar1"), QStringLiteral("0A"));

    Edit(w.get(), "edWiFiForceDelay")->clear();
    Get<QCheckBox>(w.get(), "chkWiFiChar2")->setChecked(false);
    QVERIFY(Click(w.get(), "btnGetWiFiDataPacking"));
    // Reading the packing sends no payload at all.
    QCOMPARE(Last(*sim_).payload, QByteArray());
    QCOMPARE(Text(w.get(), "edWiFiForceDelay"), QStringLiteral("250"));
    // The switch that was unchecked locally comes back checked from the device.
    QVERIFY(Get<QCheckBox>(w.get(), "chkWiFiChar2")->isChecked());
    QCOMPARE(Text(w.get(), "edWiFiChar2"), QStringLiteral("03"));

    // A delimiter that is not hexadecimal sends all three fallbacks; the switches as they are.
    Edit(w.get(), "edWiFiChar2")->setText("ZZ");
    QVERIFY(Click(w.get(), "btnSetWiFiDataPacking"));
    // Traced: the delay falls back to 10 = 0x000A even though the field shows 250, delimiter 1 to
    // 0D and delimiter 2 to 00; both switches stay 01.
    QCOMPARE(Last(*sim_).payload, Hex("000A010D01000000"));
    // Both switches have their own caption.
    QCOMPARE(Get<QCheckBox>(w.get(), "chkWiFiChar2")->text(), QStringLiteral("Delimiter #2"));
}

void TstPagesWifi::debugDirectAndTransmit() {
    auto w = Module();
    Get<QCheckBox>(w.get(), "chkWiFiDirect")->setChecked(false);
    Get<QCheckBox>(w.get(), "chkWiFiDebug")->setChecked(true);
    Get<QCheckBox>(w.get(), "chkWiFiReconnect")->setChecked(true);
    QVERIFY(Click(w.get(), "btnSetWiFiDebug"));
    Request r = Last(*sim_);
    QCOMPARE(r.code, quint16(0x07F1));
    // Direct off, Debug on and Reconnect on give 00, 01 and 01 in the first three bytes.
    QCOMPARE(r.payload, Hex("0001010000000000"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));

    // This box is already checked when the page comes up, and its set sends 01 in the first byte.
    QVERIFY(Get<QCheckBox>(w.get(), "chkModuleDirect")->isChecked());
    QVERIFY(Click(w.get(), "btnSetModuleDirect"));
    QCOMPARE(Last(*sim_).payload, Hex("0100000000000000"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));

    // Transmit mode is acknowledged with no payload.
    QVERIFY(Click(w.get(), "btnSetRfTx"));
    r = Last(*sim_);
    // The transmit command has its own code, and its request carries 03 in the first byte.
    QCOMPARE(r.code, quint16(0x604F));
    QCOMPARE(r.payload, Hex("0300000000000000"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
    // An 8-byte answer to the debug mode is required.
    QCOMPARE(sim_->control("error 2000"), QStringLiteral("ok"));
    QVERIFY(Click(w.get(), "btnSetWiFiDebug"));
    // Only the start of the message is fixed; whatever follows "Command error!" is not checked
    // here.
    QCOMPARE(w->edMessage->text().left(14), QStringLiteral("Command error!"));
}

void TstPagesWifi::scanFillsTheGrid() {
    auto w = Module();
    auto* grid = Get<QTableWidget>(w.get(), "sgWiFiSSID");
    // The grid has a fixed 19 rows, whatever number of networks the scan finds.
    QCOMPARE(grid->rowCount(), 19);
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("MODE"));
    // Reads the name, security and signal columns of one row; cells(4) works on an empty row, so
    // every cell holds an item.
    auto cells = [grid](int row) {
        return QStringList{grid->item(row, 0)->text(), grid->item(row, 1)->text(),
                           grid->item(row, 2)->text()};
    };
    // A security type with no name leaves its cell empty.
    QCOMPARE(sim_->control("wifiscan add Back%20Office 4 90"), QStringLiteral("ok"));
    QVERIFY(Click(w.get(), "btnWiFiScan"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
    // The chip state lists the steps the scan drove, in order.
    QCOMPARE(State("wifi_chip"), QStringLiteral("reset,band:0,init,scan:0"));
    // The simulator's own three networks come before the one added above.
    QCOMPARE(cells(0), (QStringList{"Office-5G", "WPA2", "-48"}));
    QCOMPARE(cells(1), (QStringList{"Guest", "OPEN", "-71"}));
    QCOMPARE(cells(2), (QStringList{"Lab", "WEP", "-83"}));
    QCOMPARE(cells(3), (QStringList{"Back Office", "", "-90"}));
    // Rows past the last network found stay empty.
    QCOMPARE(cells(4), (QStringList{"", "", ""}));

    // 25 networks fill the 19 rows; the rows of the earlier scan are gone.
    QCOMPARE(sim_->control("wifiscan fill 25"), QStringLiteral("ok"));
    QVERIFY(Click(w.get(), "btnWiFiScan"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
    // The first row now shows NET01, so the previous scan's Office-5G is gone; NET19 is the last
    // row shown out of 25.
    QCOMPARE(cells(0), (QStringList{"NET01", "WPA", "-31"}));
    QCOMPARE(cells(18), (QStringList{"NET19", "WEP", "-49"}));
}

QTEST_MAIN(TstPagesWifi)
#include "tst_pages_wifi.moc"
