// Get Device end to end: the simulator reports a model code, the window shows that model's
// pages, card sheets, channels, panels and presets (and only those).
#include "identity.h"
#include "pageregistry.h"
#include "pagetest.h"

using namespace pagetest;

namespace {

// Qt Test cases that drive a simulator process and the tools window through Get Device, then check
// which command pages, card sheets, controls, channel panels and presets the window shows for each
// reported model code. The simulator starts once per run and is reset before every test, and each
// test sets its model and other answers through text control commands before clicking a read
// button. ToolsWindow builds one window on first use and hands it to the data rows and the later
// tests that call it, so every test must first clear what the previous model left behind.
// editionFilter and identityPanels instead build their own window for a named edition. Expected
// page lists are put into tab order by Ordered before being compared with ShownCommandPages.
const QStringList kAlways = {"tsCommon", "tsComm", "tsSecurity", "tsCommand"};
// modelPages requires that exactly the row's sheet is shown among these four, and that none is
// shown when the row's sheet is empty.
const QStringList kCardSheets = {"tsCardEM", "tsCardM1", "tsCardMIC", "tsCardPlevo"};
// Shared page set of rows 0601, 0603 and 0645; rows 0605 and 0651 add their own pages to it.
const QStringList kSeries86 = {"tsDIDO",   "tsReader", "tsKeypad", "tsVK86",
                               "tsBTTest", "tsClock",  "tsAPDU",   "tsMifareBlock"};

// The page names in tab order.
QStringList Ordered(const QStringList& names) {
    QStringList out;
    // Walks the registry in its own order and keeps only the names that appear in the input, so
    // input order does not matter and names absent from the registry are dropped; {"tsReader",
    // "tsCommon"} comes out in registry order.
    for (const CommandPageInfo& p : CommandPages())
        if (names.contains(QLatin1String(p.name))) out << QLatin1String(p.name);
    return out;
}

}  // namespace

// One test object holds the simulator and the shared window, and Qt Test runs its private slots in
// declaration order.
class TstPagesProfiles : public QObject {
    Q_OBJECT
  private:
    // Settings directory handed to StartSim; QTemporaryDir deletes it when the test object is
    // destroyed.
    QTemporaryDir settingsDir_;
    std::unique_ptr<SimProcess> sim_;
    std::unique_ptr<TfrmModule> window_;  // shared by the rows of one table

    TfrmModule* ToolsWindow() {
        if (!window_) {
            window_ = Connected(*sim_);
            AddStandIns(window_.get());
        }
        return window_.get();
    }

    // The simulator must answer the control command with "ok" before the click, so the window's
    // Get Device reads the new model.
    void GetDevice(TfrmModule* w, const QString& model) {
        QCOMPARE(sim_->control("model " + model), QStringLiteral("ok"));
        QVERIFY(Click(w, "btnGetSN"));
    }

  private Q_SLOTS:
    // Started once for the whole run; every test relies on sim_ being set.
    void initTestCase() { QVERIFY(StartSim(settingsDir_, sim_)); }
    // Qt Test calls init before every test function and before every data row, so each row starts
    // from a reset simulator while ToolsWindow keeps the same window.
    void init() { QVERIFY(ResetSim(*sim_)); }
    // The window is released first, while the simulator it is connected to still exists.
    void cleanupTestCase() {
        window_.reset();
        sim_.reset();
    }

    void modelPages_data();
    void modelPages();
    void editionFilter_data();
    void editionFilter();
    void identityPanels();
    void failedGetDeviceLeavesPagesHidden();
    void deviceModelList();
    void pagesHiddenByAModelComeBack();
};

// One row per model code; a row lists only the pages added beyond kAlways, plus any it hides, and
// names some controls that must be shown or hidden.
void TstPagesProfiles::modelPages_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("pages");  // besides the four that always stay
    QTest::addColumn<QStringList>("hiddenPages");
    QTest::addColumn<QString>("sheet");  // the one card sheet shown, or none
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<int>("led");        // cmbMessageLed item, -1: not preset
    QTest::addColumn<QString>("touch");  // edTouchLevel, empty: not preset
    QTest::addColumn<bool>("btPlevo");   // gb86BTPlevo enabled

    // Empty list for columns a row leaves blank.
    const QStringList none;
    QTest::newRow("0101 EM reader")
        << "0101" << QStringList{"tsDIDO", "tsReader"} << none << "tsCardEM"
        << QStringList{"chkDI1",      "chkDI2",   "chkDO2",      "chkDON2",
                       "gbInterface", "gbKeypad", "pnCommDevice"}
        << QStringList{"chkDI3",      "chkDO3",      "chkLINK1",
                       "chkSetClock", "lblSetModel", "btnNetInitial"}
        << 4 << "" << false;
    QTest::newRow("0107 MIC reader")
        << "0107"
        << QStringList{"tsDIDO", "tsReader", "tsMifare", "ts15693", "tsMifareBlock", "tsAPDU"}
        << none << "tsCardMIC" << QStringList{"chkDI2", "chkDO2", "chkDON2"}
        << QStringList{"chkDI3", "chkDO3"} << 4 << "" << false;
    QTest::newRow("0103 keypad reader")
        << "0103" << QStringList{"tsDIDO", "tsReader", "tsKeypad"} << none << "tsCardEM"
        << QStringList{"chkDI3", "shDI5", "lblDI5", "chkDO2"} << QStringList{"chkDI6", "chkDO3"}
        << 3 << "2" << false;
    QTest::newRow("0114 M1 keypad reader")
        << "0114" << QStringList{"tsDIDO", "tsReader", "tsKeypad", "ts15693", "tsMifare"} << none
        << "tsCardM1" << QStringList{"chkDO2"} << QStringList{"chkDI3"} << 3 << "" << false;
    QTest::newRow("0121 display terminal")
        << "0121"
        << QStringList{"tsDIDO", "tsReader", "tsKeypad", "tsDisplay", "tsClock", "tsModuleComm"}
        << none << "tsCardEM" << QStringList{"chkSetClock", "chkLanguage", "cmbInitLanguage"}
        << QStringList{"btnInitialController", "pnInitial3"} << 3 << "3" << false;
    QTest::newRow("0131 fingerprint reader")
        << "0131" << QStringList{"tsDIDO", "tsReader", "tsFingerprint"} << none << "tsCardEM"
        << QStringList{"chkLINK1", "chkLINK2", "chkDI3", "chkDI4"}
        << QStringList{"chkLINK3", "chkDI5"} << 3 << "" << false;
    QTest::newRow("0141 exciter reader")
        << "0141" << QStringList{"tsDIDO",   "tsReader", "tsKeypad",      "tsVKEXS",
                                 "tsMifare", "ts15693",  "tsMifareBlock", "tsAPDU"}
        << none << "tsCardMIC" << QStringList{"gbExciterLed"} << none << 3 << "" << false;
    // Led -1 here means the model sets no preset, so the combo keeps the index 0 that modelPages
    // sets before Get Device.
    QTest::newRow("0151 active-tag exciter")
        << "0151" << QStringList{"tsDIDO", "tsReader", "tsVKEXS"} << none << "tsCardPlevo" << none
        << QStringList{"gbExciterLed", "chkDO2"} << -1 << "" << false;
    QTest::newRow("0211 one channel")
        << "0211" << QStringList{"tsVKEXM"} << none << "" << QStringList{"pnM8Ch1"}
        << QStringList{"pnM8Ch2", "pnM8Ch3", "pnM8Ch8"} << -1 << "" << false;
    QTest::newRow("0218 eight channels")
        << "0218" << QStringList{"tsVKEXM"} << none << ""
        << QStringList{"pnM8Ch1", "pnM8Ch2", "pnM8Ch5", "pnM8Ch8"} << none << -1 << "" << false;
    QTest::newRow("0302 sixteen channels")
        << "0302" << QStringList{"tsDIDO"} << none << ""
        << QStringList{"chkDI1", "chkDI16", "lblDI16", "chkDO16", "chkDON16", "chkLINK16"} << none
        << -1 << "" << false;
    QTest::newRow("0311 Wiegand 3 and 4")
        << "0311" << QStringList{"tsDIDO", "tsWiegand", "tsKeypad", "tsModuleComm"} << none << ""
        << QStringList{"chkDI12", "lblWieSn3", "edWieId4", "pnWieCard4"}
        << QStringList{"chkDI13", "chkDO3"} << -1 << "" << false;
    QTest::newRow("0401 printer") << "0401" << QStringList{"tsPrint"} << none << "" << none
                                  << QStringList{"chkDO2"} << -1 << "" << false;
    QTest::newRow("0381 name only") << "0381" << none << none << "" << QStringList{"gbKeypad"}
                                    << QStringList{"chkDO2", "btnNetInitial"} << -1 << "" << false;
    QTest::newRow("0321 series-86 module")
        << "0321" << QStringList{"tsDIDO", "tsVK86"} << none << ""
        << QStringList{"chkDO6", "chkDI5"} << QStringList{"chkDO7", "chkDI6"} << -1 << "" << false;
    QTest::newRow("0601 series-86 EM")
        << "0601" << kSeries86 << none << "tsCardEM" << QStringList{"chkDO6"}
        << QStringList{"btnNetInitial"} << 3 << "" << false;
    QTest::newRow("0603 series-86 BT")
        << "0603" << kSeries86 << none << "tsCardEM" << none << none << 3 << "" << true;
    QTest::newRow("0605 series-86 controller, net")
        << "0605" << kSeries86 + QStringList{"tsController86", "tsLog", "tsCard"} << none
        << "tsCardEM" << QStringList{"btnNetInitial", "btnNetInitial2"} << none << 3 << "" << false;
    QTest::newRow("0641 own additions only")
        << "0641" << QStringList{"tsController86", "tsLog", "tsCard", "tsDisplay"} << none
        << "tsCardEM" << none << QStringList{"chkDO3"} << -1 << "" << false;
    QTest::newRow("0645 common part only")
        << "0645" << kSeries86 << none << "" << QStringList{"chkDO6"} << none << 3 << "" << false;
    QTest::newRow("0651 UHF terminal")
        << "0651" << kSeries86 + QStringList{"tsUHF",  "tsController86", "tsLog",
                                             "tsCard", "tsMifare",       "ts15693"}
        << none << "tsCardMIC" << none << QStringList{"btnNetInitial"} << 3 << "" << true;
    // hiddenPages removes tsSecurity and tsCommand from the kAlways part; tsAutoMode and
    // tsEngineerMode are not in the expected list, so for them the row only checks that they are
    // not shown.
    QTest::newRow("0701 WiFi module")
        << "0701" << QStringList{"tsModuleComm", "tsWiFi", "tsWiFiFactory"}
        << QStringList{"tsSecurity", "tsCommand", "tsAutoMode", "tsEngineerMode"} << "" << none
        << none << -1 << "" << false;
    QTest::newRow("0702 network module")
        << "0702" << none << none << "" << QStringList{"btnNetInitial", "btnNetInitial2"} << none
        << -1 << "" << false;
    QTest::newRow("8001 controller")
        << "8001" << QStringList{"tsKeypad", "tsReader", "tsDIDO", "tsClock", "tsLog", "tsCard"}
        << none << "tsCardEM"
        << QStringList{"chkSetClock", "btnInitialController", "pnInitial3", "chkDO3", "chkDI5"}
        << QStringList{"gbInterface", "chkDO4", "chkLanguage"} << 3 << "2" << false;
    QTest::newRow("8011 controller with display")
        << "8011"
        << QStringList{"tsKeypad", "tsReader", "tsDIDO", "tsDisplay", "tsClock", "tsLog", "tsCard"}
        << none << "tsCardEM" << QStringList{"chkSetClock", "btnInitialController",
                                             "chkLanguage", "cmbInitLanguage",
                                             "chkDO4",      "chkDI5"}
        << QStringList{"gbInterface", "chkDO5", "chkDI6"} << 3 << "3" << false;
    QTest::newRow("8081 controller, model list A")
        << "8081" << QStringList{"tsDIDO", "tsLog", "tsCard", "tsClock"} << none << ""
        << QStringList{"cmbSetModel", "chkSetClock", "chkDI8", "chkDO4"}
        << QStringList{"gbKeypad", "chkDI9"} << -1 << "" << false;
    QTest::newRow("8111 clock controller")
        << "8111" << QStringList{"tsClock"} << none << ""
        << QStringList{"chkSetClock", "btnInitialController", "chkLanguage"}
        << QStringList{"chkDO2"} << -1 << "" << false;
    QTest::newRow("8131 controller")
        << "8131" << QStringList{"tsClock", "tsLog", "tsCard"} << none << ""
        << QStringList{"chkSetClock"} << QStringList{"btnInitialController"} << -1 << "" << false;
    QTest::newRow("8701 controller, model list")
        << "8701" << QStringList{"tsKeypad", "tsClock", "tsDIDO", "tsLog", "tsCard"} << none << ""
        << QStringList{"lblSetModel", "cmbSetModel", "chkDI12", "chkDO4"}
        << QStringList{"gbKeypad", "chkSetClock"} << -1 << "" << false;
    // No added pages, and tsComm is taken out, so only three of the four kAlways pages remain.
    QTest::newRow("8401 controller without COMM.")
        << "8401" << none << QStringList{"tsComm"} << "" << none << none << -1 << "" << false;
    QTest::newRow("8461 RF module")
        << "8461" << QStringList{"tsDIDO", "tsRM410"}
        << QStringList{"tsSecurity", "tsAutoMode", "tsEngineerMode"} << "" << QStringList{"chkDI4"}
        << QStringList{"pnCommDevice", "chkLINK1", "chkLINK2", "btnDIDOLINK"} << -1 << "" << false;
    QTest::newRow("8472 active-tag receiver")
        << "8472" << QStringList{"tsPlevo"} << QStringList{"tsComm", "tsSecurity"} << "" << none
        << QStringList{"pnCommDevice"} << -1 << "" << false;
    // An unknown code still shows the kAlways pages with no card sheet, and the listed controls
    // follow the same shown and hidden split.
    QTest::newRow("1234 not in the table")
        << "1234" << none << none << "" << QStringList{"gbKeypad", "gbInterface"}
        << QStringList{"chkDO2", "chkDI3"} << -1 << "" << false;
}

void TstPagesProfiles::modelPages() {
    QFETCH(QString, model);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, hiddenPages);
    QFETCH(QString, sheet);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    QFETCH(int, led);
    QFETCH(QString, touch);
    QFETCH(bool, btPlevo);

    // The window is shared by all rows, so the two presets are set to known values next.
    TfrmModule* w = ToolsWindow();
    // Whatever the previous model left must go: presets start from known values.
    Get<QComboBox>(w, "cmbMessageLed")->setCurrentIndex(0);
    // "-" is the value expected back when the row's touch column is empty.
    Get<QLineEdit>(w, "edTouchLevel")->setText("-");
    GetDevice(w, model);

    QCOMPARE(Text(w, "pnDeviceModel"), model);
    QCOMPARE(Text(w, "pnDeviceModel2"), model);
    // The code is parsed as hex: "0218" gives 0x0218, and the window must hold the same number.
    QCOMPARE(w->device().modelCode, quint16(model.toUInt(nullptr, 16)));
    // Worked example for 0701: kAlways plus {tsModuleComm, tsWiFi, tsWiFiFactory}, minus
    // tsSecurity and tsCommand, leaves tsCommon, tsComm, tsModuleComm, tsWiFi, tsWiFiFactory;
    // removeAll on a name not in the list does nothing.
    QStringList expected = kAlways + pages;
    for (const QString& p : hiddenPages) expected.removeAll(p);
    QCOMPARE(w->ShownCommandPages(), Ordered(expected));
    // Each sheet must be shown exactly when it equals the row's sheet; an empty sheet therefore
    // requires all four hidden.
    for (const QString& s : kCardSheets) QVERIFY2(Shown(w, s) == (s == sheet), qPrintable(s));
    for (const QString& c : shown) QVERIFY2(Shown(w, c), qPrintable(c + " hidden"));
    // Hidden pages are also checked through Shown, next to the row's hidden controls.
    for (const QString& c : hidden + hiddenPages) QVERIFY2(!Shown(w, c), qPrintable(c + " shown"));
    QCOMPARE(Get<QComboBox>(w, "cmbMessageLed")->currentIndex(), led < 0 ? 0 : led);
    QCOMPARE(Text(w, "edTouchLevel"), touch.isEmpty() ? QStringLiteral("-") : touch);
    // isEnabledTo checks the group's own enabled state relative to pcCommand, ignoring whether
    // pcCommand or its parents are disabled.
    QCOMPARE(Get(w, "gb86BTPlevo")->isEnabledTo(w->pcCommand), btPlevo);
    // The clock check box must be ticked exactly when the row lists it among the shown controls.
    QCOMPARE(Get<QCheckBox>(w, "chkSetClock")->isChecked(), shown.contains("chkSetClock"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
}

// Unlike modelPages, the pages column here is the complete list in tab order and is compared
// without Ordered.
void TstPagesProfiles::editionFilter_data() {
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("module: a reader gets no pages") << "module"
                                                    << "0101" << QStringList{"tsCommon", "tsComm"};
    QTest::newRow("module: its WiFi module does")
        << "module"
        << "0711" << QStringList{"tsCommon", "tsComm", "tsModuleComm", "tsWiFi", "tsWiFiFactory"};
    // With the rf edition, 8462 gets only the two base pages while 8461 gets its own pages plus
    // tsCommand.
    QTest::newRow("rf: 8461 only") << "rf"
                                   << "8462" << QStringList{"tsCommon", "tsComm"};
    QTest::newRow("rf: 8461") << "rf"
                              << "8461"
                              << QStringList{"tsCommon", "tsComm", "tsDIDO", "tsRM410",
                                             "tsCommand"};
}

void TstPagesProfiles::editionFilter() {
    QFETCH(QString, edition);
    QFETCH(QString, model);
    QFETCH(QStringList, pages);
    // Model and S/N are set before the window is built, since this test makes a new window for the
    // edition.
    QCOMPARE(sim_->control("model " + model), QStringLiteral("ok"));
    QCOMPARE(sim_->control("sn 17090001"), QStringLiteral("ok"));
    auto w = Connected(*sim_, *q2::EditionFromNames(edition));
    QVERIFY(w->tcpOpen());
    // Collects every frame the link reports as sent, in order, for the module checks below.
    QVector<QByteArray> sent;
    connect(&w->link(), &q2::CommandLink::traffic, this,
            [&sent](q2::TrafficDirection d, const QByteArray& bytes, qint64, bool) {
                if (d == q2::TrafficDirection::Sent) sent << bytes;
            });
    // Starts from S/N 00000000; a successful Get Device replaces it with the device's 17090001.
    w->edSN->setText("00000000");
    QVERIFY(Click(w.get(), "btnGetSN"));

    // Compared exactly, so both order and absence of any extra page are checked.
    QCOMPARE(w->ShownCommandPages(), pages);
    // Identity shown whatever the profile.
    QCOMPARE(Text(w.get(), "pnDeviceModel"), model);
    QCOMPARE(Text(w.get(), "pnDeviceSN"), QStringLiteral("17090001"));
    QCOMPARE(Text(w.get(), "pnDeviceID"), QStringLiteral("1"));
    QCOMPARE(w->edSN->text(), QStringLiteral("17090001"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
    QVERIFY(w->chkSN->isChecked());
    if (edition == QLatin1String("module")) {
        // The module is woken up twice first, and then asked with S/N 00000000.
        QVERIFY(sent.size() >= 3);
        QCOMPARE(sent[0], QByteArray("yz\r"));
        QCOMPARE(sent[1], QByteArray("yz\r"));
        // mid(3, 2) takes the two bytes at offsets 3 and 4, and mid(5, 6) the six bytes at offsets
        // 5 to 10.
        QCOMPARE(sent[2].mid(3, 2), Hex("8401"));  // response, S/N, CRC
        QCOMPARE(sent[2].mid(5, 6), Hex("000100000000"));
    }
}

// Uses the factory edition and btnGetSN3, then checks every identity panel and field filled from
// one Get Device followed by Get Version.
void TstPagesProfiles::identityPanels() {
    QCOMPARE(sim_->control("model 0201"), QStringLiteral("ok"));
    QCOMPARE(sim_->control("sn 17090001"), QStringLiteral("ok"));
    QCOMPARE(sim_->control("id 5"), QStringLiteral("ok"));
    auto w = Connected(*sim_, *q2::EditionFromNames("factory"));
    AddStandIns(w.get());
    QVERIFY(Click(w.get(), "btnGetSN3"));

    const std::pair<const char*, const char*> panels[] = {
        {"pnDeviceModel", "0201"},
        {"pnDeviceModel2", "0201"},
        {"pnDeviceSN", "17090001"},
        {"pnDeviceSN2", "17090001"},
        {"pnDeviceID", "5"},
        {"pnDeviceID2", "5"},
        {"edSetID", "5"},
        {"pnModelName", "WG-0201"},
        {"cmbSetVersion", "WG-0201"},
        {"pnDevicelName", "Q2 SIM"},
        // Get Version follows and names the device on the factory page.
        {"pnModelName2", "Q2 SIM"},
        {"pnDeviceVER", "0100"},
        {"pnDeviceVER2", "0100"},
        {"pnWieSn1", "17090001"},
        {"pnWieSn2", "17090002"},
        {"pnWieSn4", "17090004"},
        {"edWieId1", "0005"},
    };
    // Each pair is a widget name and the text it must show; Text reads the widget by name.
    for (const auto& [name, text] : panels) QCOMPARE(Text(w.get(), name), QLatin1String(text));
    QCOMPARE(w->edSN->text(), QStringLiteral("17090001"));
    QCOMPARE(w->edID->text(), QStringLiteral("5"));
    // The simulator counted two requests since the reset in init, and the last one carried code
    // 0x0003.
    QCOMPARE(Last(*sim_).code, quint16(0x0003));
    QCOMPARE(sim_->control("count"), QStringLiteral("2"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));

    // Through a controller module the bar's own S/N and ID stay as the operator set them.
    QVERIFY(Click(w.get(), "btnController"));
    QVERIFY(Click(w.get(), "rbLn4R"));
    w->edLnID->setText("5");
    w->edSN->setText("00000000");
    w->edID->setText("9");
    QVERIFY(Click(w.get(), "btnGetSN3"));
    // The panels take the device's values while edSN and edID keep the operator's, and edSetID
    // still shows 5.
    QCOMPARE(Text(w.get(), "pnDeviceSN"), QStringLiteral("17090001"));
    QCOMPARE(w->edSN->text(), QStringLiteral("00000000"));
    QCOMPARE(w->edID->text(), QStringLiteral("9"));
    QCOMPARE(Text(w.get(), "edSetID"), QStringLiteral("5"));
}

// Starts from a successful 0101 read so there are added pages and filled panels to lose.
void TstPagesProfiles::failedGetDeviceLeavesPagesHidden() {
    TfrmModule* w = ToolsWindow();
    GetDevice(w, "0101");
    QVERIFY(w->IsTabShown("tsReader"));
    // From here the simulator answers with the error code set by this command, so the next Get
    // Device fails.
    QCOMPARE(sim_->control("error 3000"), QStringLiteral("ok"));
    QVERIFY(Click(w, "btnGetSN"));
    // A failure leaves only kAlways, and the listed panels are emptied.
    QCOMPARE(w->ShownCommandPages(), kAlways);
    for (const char* p :
         {"pnDeviceModel", "pnDeviceSN", "pnDeviceID", "pnModelName", "pnDeviceSN2"})
        QCOMPARE(Text(w, p), QString());
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command error!(Error Command)"));
    // No Get Version after a failed Get Device.
    QCOMPARE(Last(*sim_).code, quint16(0x0001));
    // The model code from the earlier successful read stays in device() even though the panels
    // were cleared.
    QCOMPARE(w->device().modelCode, quint16(0x0101));
}

// 8702 fills cmbSetModel with four entries and selects the second one; the version combo follows
// that selection.
void TstPagesProfiles::deviceModelList() {
    TfrmModule* w = ToolsWindow();
    GetDevice(w, "8702");
    auto* models = Get<QComboBox>(w, "cmbSetModel");
    QCOMPARE(models->count(), 4);
    QCOMPARE(models->currentIndex(), 1);
    QCOMPARE(Text(w, "cmbSetVersion"), QStringLiteral("CT-8702"));
    models->setCurrentIndex(3);
    // setCurrentIndex alone does not emit activated, so the signal is sent by hand to run the
    // window's handler.
    Q_EMIT models->activated(3);
    QCOMPARE(Text(w, "cmbSetVersion"), models->itemText(3));

    // 8101 leaves one entry and presets the second serial port: 19200 baud, parity index 2,
    // timeout 10.
    GetDevice(w, "8101");
    QCOMPARE(models->count(), 1);
    QCOMPARE(Text(w, "cmbBaud2"), QStringLiteral("19200"));
    QCOMPARE(Get<QComboBox>(w, "cmbParity2")->currentIndex(), 2);
    QCOMPARE(Text(w, "edCommTimeout2"), QStringLiteral("10"));

    // A reader hides the model list and its label.
    GetDevice(w, "0101");
    QVERIFY(models->isHidden());
    QVERIFY(!Shown(w, "lblSetModel"));
}

// Pages hidden by one model must return with the next read, a failed read, or a close of the link.
void TstPagesProfiles::pagesHiddenByAModelComeBack() {
    TfrmModule* w = ToolsWindow();
    GetDevice(w, "0701");
    QVERIFY(!w->IsTabShown("tsSecurity") && !w->IsTabShown("tsCommand"));
    // The next device is a reader: SECURITY and COMMAND are there again, as at start.
    GetDevice(w, "0101");
    QCOMPARE(w->ShownCommandPages(), Ordered(kAlways + QStringList{"tsDIDO", "tsReader"}));
    GetDevice(w, "8462");
    // 8462 hides tsComm and tsDIDO, so a later failure must bring those back too.
    QVERIFY(!w->IsTabShown("tsComm") && !w->IsTabShown("tsDIDO"));
    // Also when the next Get Device fails.
    QCOMPARE(sim_->control("silent on"), QStringLiteral("ok"));
    QVERIFY(Click(w, "btnGetSN"));
    QCOMPARE(w->ShownCommandPages(), kAlways);
    // And a plain close and reopen, before any Get Device, shows them too.
    QCOMPARE(sim_->control("silent off"), QStringLiteral("ok"));
    GetDevice(w, "0701");
    QVERIFY(!w->IsTabShown("tsSecurity"));
    // Closing the link alone restores tsSecurity and tsCommand, before any further Get Device.
    w->CloseLink();
    QVERIFY(w->IsTabShown("tsSecurity") && w->IsTabShown("tsCommand"));
    QVERIFY(w->OpenLink());
    QCOMPARE(w->ShownCommandPages(), kAlways);
}

// QTEST_MAIN provides main, which builds the application and runs every private slot; the moc
// include below supplies the meta-object code that Q_OBJECT needs for a class declared in this
// file.
QTEST_MAIN(TstPagesProfiles)
#include "tst_pages_profiles.moc"
