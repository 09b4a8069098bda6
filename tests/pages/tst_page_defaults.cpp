// Default on every page that has a row of defaults: the page on show (and the groups other
// families put on it) takes its default values, the dumps are emptied, nothing is sent. One row
// per page, and per model where the row depends on the device last identified.
#include <QScrollBar>

#include "cards_logic.h"
#include "frame.h"
#include "pagetest.h"
#include "radio_logic.h"
#include "terminal_logic.h"

using namespace pagetest;

namespace {

// A control's value as text: an edit's text, a list's index, "1"/"0" for a box or a radio
// button, a scroll bar's position.
struct Field {
    // The object name looked up with findChild. changed is set before Default and checked at once
    // to have taken; expected is compared after the click.
    QString control;
    QString changed;   // what the operator left in it
    QString expected;  // what Default leaves
};
using Fields = QList<Field>;

// Tries the types in turn; QAbstractButton covers both check boxes and radio buttons. Any other
// widget gives a marker text that no row holds, so its comparison fails and names the control.
QString ValueOf(QWidget* c) {
    if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text();
    if (auto* b = qobject_cast<QComboBox*>(c)) return QString::number(b->currentIndex());
    if (auto* a = qobject_cast<QAbstractButton*>(c)) return a->isChecked() ? "1" : "0";
    if (auto* s = qobject_cast<QScrollBar*>(c)) return QString::number(s->value());
    return QStringLiteral("<no value>");
}

// Writes a value the way ValueOf reads it back. Combo boxes and scroll bars get v.toInt(), so text
// that is not a number becomes 0. A scroll bar clamps values outside its range, which then shows
// as a mismatch in the check that follows.
void SetValue(QWidget* c, const QString& v) {
    if (auto* e = qobject_cast<QLineEdit*>(c)) {
        e->setText(v);
    } else if (auto* b = qobject_cast<QComboBox*>(c)) {
        b->setCurrentIndex(v.toInt());
    } else if (auto* r = qobject_cast<QRadioButton*>(c); r && v == QLatin1String("0")) {
        // A radio button goes off when another of its group comes on.
        for (QRadioButton* other : r->parentWidget()->findChildren<QRadioButton*>())
            if (other != r) {
                // Switches on the first other radio button under the same parent. Radio buttons
                // are auto-exclusive by default, so that turns r off. If r has no sibling, nothing
                // changes and the check that follows fails.
                other->setChecked(true);
                break;
            }
    } else if (auto* a = qobject_cast<QAbstractButton*>(c)) {
        // Radio buttons given "1", and check boxes with either value, land here.
        a->setChecked(v == QLatin1String("1"));
    } else if (auto* s = qobject_cast<QScrollBar*>(c)) {
        s->setValue(v.toInt());
    }
}

// "1" for every box named, all cleared by Default.
Fields Cleared(const QStringList& boxes) {
    // For example, Cleared({"chkDI1", "chkDO1"}) gives two fields, each changed to "1" and
    // expected as "0".
    Fields f;
    for (const QString& b : boxes) f << Field{b, "1", "0"};
    return f;
}

}  // namespace

// Lets QTest::addColumn<Fields> and QFETCH carry the list through the data table.
Q_DECLARE_METATYPE(Fields)

class TstPageDefaults : public QObject {
    Q_OBJECT
  private:
    // Lives as long as the test object. StartSim points the user-scope native QSettings at it, so
    // settings the window writes land in this folder.
    QTemporaryDir settingsDir_;
    std::unique_ptr<SimProcess> sim_;
    // One window serves every row, so values from earlier rows stay behind. This is why each row
    // sets its changed values first.
    std::unique_ptr<TfrmModule> w_;

  private Q_SLOTS:
    // Starts the TCP simulator and connects the window once for all test functions.
    // defaultFollowsTheLink shows that Default is disabled without an open link.
    void initTestCase() {
        QVERIFY(StartSim(settingsDir_, sim_));
        w_ = Connected(*sim_);
        QVERIFY(w_->linkOpen());
    }
    void cleanupTestCase() {
        // The window is released before the simulator it is connected to.
        w_.reset();
        sim_.reset();
    }

    void defaultRestoresThePageRow_data();
    void defaultRestoresThePageRow();
    void defaultFollowsTheLink();
};

// Each row names a tab sheet, the model code to set as last identified, and the fields. Model 0 is
// used where the row's expected values are not tied to a model.
void TstPageDefaults::defaultRestoresThePageRow_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<quint16>("model");
    QTest::addColumn<Fields>("fields");
    // QString copies of the default key texts, for the expected values of the Field columns.
    const QString sesKey = QLatin1String(q2::kDefaultSesKeyText);
    const QString radioKey = QLatin1String(q2::kDefaultRadioKeyText);

    QTest::newRow("COMMON") << "tsCommon" << quint16(0) << Fields{{"edSetID", "7", "0001"}};
    // Where changed and expected are equal, as with edEngineerModeDelay, the check only shows the
    // value after Default matches. It cannot tell whether Default wrote it.
    QTest::newRow("COMM. with its Auto Mode sheet")
        << "tsComm" << quint16(0)
        << Fields{{"cmbSetBaud", "3", "10"},        {"cmbSetParity", "0", "2"},
                  {"cmbSetData", "0", "1"},         {"cmbSetStop", "1", "0"},
                  {"cmbAutoEncrypt", "2", "0"},     {"edCommTimeout", "99", "10"},
                  {"edCommTxDelay", "9", "20"},     {"edCommRxDelay", "9", "10"},
                  {"edAutoModeDelay", "5", "10"},   {"edAutoHeartbeat", "50", "0"},
                  {"edEngineerModeDelay", "7", "7"}} +
               Cleared({"chkAutoEN", "chkAutoID", "chkAutoSN", "chkAutoPIN", "chkAutoASC",
                        "chkAutoEXIT", "chkAutoCLR", "chkAutoBCC", "chkAutoCRC", "chkAutoDI",
                        "chkAutoTIME"});
    // The READER fields both model rows share; each row then adds its own expected cmbMessageLed
    // index.
    const Fields reader =
        Fields{{"cmbInterface", "0", "2"},
               {"cmbWieBits", "2", "0"},
               {"cmbRS485Bits", "0", "3"},
               {"edMessageLedDelay", "5", "30"},
               {"edMessageBeepDelay", "5", "30"},
               {"chkActiveLed", "0", "1"},
               {"chkGreenMode", "0", "1"},
               {"chkResetMode", "0", "1"},
               {"edSameCard", "3", "10"},
               {"cmbCardMode", "2", "0"},
               {"chkM1UID", "0", "1"},
               {"chkCardTypeA", "0", "1"},
               {"chkCardTypeB", "0", "1"},
               {"chkCardTypeBG", "0", "1"},
               {"chkCardType15693", "0", "1"},
               {"edReadDelay", "300", "300"}} +
        Cleared({"chkRUID", "chkM1Block", "chkCardTypeABlock", "chkCardType7Byte"});
    // Model 0x0101 expects LED index 4 and model 0x0103 expects 3; the rest of the reader list is
    // the same.
    QTest::newRow("READER, blue LED at rest")
        << "tsReader" << quint16(0x0101) << reader + Fields{{"cmbMessageLed", "0", "4"}};
    QTest::newRow("READER, other models")
        << "tsReader" << quint16(0x0103) << reader + Fields{{"cmbMessageLed", "0", "3"}};
    // The scroll bars hold sector, block and byte numbers. The keys and write data must come back
    // as the q2 default texts.
    QTest::newRow("MIFARE") << "tsMifare" << quint16(0)
                            << Fields{{"sbM1IDSector", "5", "0"},
                                      {"sbM1IDBlock", "2", "0"},
                                      {"sbM1IDStart", "3", "0"},
                                      {"sbM1IDByte", "1", "4"},
                                      {"cmbM1IDKeyErr", "0", "1"},
                                      {"rbM1IDKeyA", "0", "1"},
                                      {"rbM1KeyA", "0", "1"},
                                      {"rbM1RWKeyA", "0", "1"},
                                      {"sbM1IDReverse", "1", "0"},
                                      {"chkEEPROM", "1", "0"},
                                      {"sbM1E2Sector", "7", "1"},
                                      {"sbM1Sector", "7", "1"},
                                      {"sbM1Block", "2", "0"},
                                      {"edM1Key", "111111111111", q2::kDefaultM1Key},
                                      {"edM1RWKey", "111111111111", q2::kDefaultM1Key},
                                      {"edM1Write", "00", q2::kDefaultM1Data}};
    QTest::newRow("ISO15693") << "ts15693" << quint16(0)
                              << Fields{{"sb15693Block", "3", "0"},
                                        {"sb15693Number", "4", "1"},
                                        {"ed15693Write", "1234", "0000000000000000"}};
    QTest::newRow("DISPLAY") << "tsDisplay" << quint16(0)
                             << Fields{{"cmbLanguage", "1", "0"}, {"cmbEncode", "1", "0"},
                                       {"cmbHour", "1", "0"},     {"cmbSound", "0", "5"},
                                       {"cmbAlarm", "0", "9"},    {"edTitle", "HI", "HI"}};
    // The two KEYPAD rows differ only in touch level: 3 for model 0x0121 and 2 for model 0x0103.
    const Fields keypad = Fields{{"edKeyNumber", "8", "4"},      {"edStatusNumber", "3", "0"},
                                 {"cmbKeyMode", "2", "0"},       {"edStatusDelay", "9", "5"},
                                 {"edBackDelay", "9", "30"},     {"edPinErrorTime", "9", "5"},
                                 {"edPinErrorDelay", "9", "30"}, {"chkPinErrorAlarm", "1", "0"}};
    QTest::newRow("KEYPAD with its PIN Error group, higher touch level")
        << "tsKeypad" << quint16(0x0121) << keypad + Fields{{"edTouchLevel", "7", "3"}};
    QTest::newRow("KEYPAD, other models")
        << "tsKeypad" << quint16(0x0103) << keypad + Fields{{"edTouchLevel", "7", "2"}};
    QTest::newRow("CLOCK/MASTER") << "tsClock" << quint16(0)
                                  << Fields{{"edMasterNo", "3", "1"},
                                            {"edMasterPIN", "9999", q2::kDefaultMasterPin},
                                            {"edMasterUID", "1", "0000000000000000"}};
    // chkLINK1 is set and expected as 1, unlike the DI/DO boxes, which Cleared expects back at 0.
    QTest::newRow("DI/DO")
        << "tsDIDO" << quint16(0)
        << Fields{{"cmbDIMode", "0", "1"}, {"cmbDOMode", "1", "0"}, {"chkLINK1", "1", "1"}} +
               Cleared({"chkDI1", "chkDI16", "chkDO1", "chkDO16", "chkDON1", "chkDON16"});
    QTest::newRow("WIEGAND") << "tsWiegand" << quint16(0)
                             << Fields{{"edWieId1", "9", "0001"},     {"edWieId2", "9", "0002"},
                                       {"edWieId3", "9", "0003"},     {"edWieId4", "9", "0004"},
                                       {"cmbWieRS485Bits", "3", "1"}, {"cmbWieRS485Mode", "1", "0"},
                                       {"cmbWie34", "1", "0"},        {"cmbWieIdMode", "1", "0"}};
    // Second-port defaults for model 0x0711. The other-modules row expects other values for the
    // same controls, such as cmbBaud2 index 10 against 14 here.
    const Fields port2 = Fields{{"cmbBaud2", "0", "14"},        {"cmbParity2", "2", "0"},
                                {"cmbData2", "0", "1"},         {"cmbStop2", "0", "1"},
                                {"edCommTimeout2", "99", "10"}, {"edCommTxDelay2", "99", "2"},
                                {"edCommRxDelay2", "99", "2"}};
    QTest::newRow("MODULE COMM, WiFi module") << "tsModuleComm" << quint16(0x0711) << port2;
    QTest::newRow("MODULE COMM, other modules")
        << "tsModuleComm" << quint16(0x0311)
        << Fields{{"cmbBaud2", "0", "10"},        {"cmbParity2", "0", "2"},
                  {"cmbData2", "0", "1"},         {"cmbStop2", "1", "0"},
                  {"edCommTimeout2", "99", "10"}, {"edCommTxDelay2", "99", "20"},
                  {"edCommRxDelay2", "99", "10"}};
    QTest::newRow("RM410") << "tsRM410" << quint16(0)
                           << Fields{
                                  {"cmbRM410Mode", "1", "0"},      {"cmbRM410Channel", "3", "0"},
                                  {"cmbRM410IdMode", "1", "0"},    {"cmbRM410ConnectDev", "1", "0"},
                                  {"cmbRM410RxEncrypt", "1", "0"}, {"cmbRM410Tran", "0", "2"},
                                  {"edRM410PanId", "0002", "1"},   {"edRM410Key", "00", radioKey},
                                  {"edRM410IdleTime", "9", "180"}, {"edRM410ComIdleTime", "9", "0"},
                                  {"chkRM410RxID", "1", "0"},      {"chkRM410RxSN", "0", "1"},
                                  {"chkRM410RxPIN", "1", "0"},     {"chkRM410RxBCC", "1", "0"},
                                  {"chkRM410RxCRC", "0", "1"}};
    QTest::newRow("RMVE") << "tsRMVE" << quint16(0)
                          << Fields{{"cmbZigbeeDeviceMode", "0", "1"},
                                    {"edZigbeeChannel", "20", "11"},
                                    {"edZigbeePanID", "7", "1"},
                                    {"edZigbeeAesKey", "00", radioKey}};
    // The address and port edits are compared as text, so the exact spelling of each default
    // matters.
    QTest::newRow("WI-FI") << "tsWiFi" << quint16(0)
                           << Fields{{"cmbWiFiNetwork", "1", "0"},
                                     {"cmbWiFiAuthMode", "0", "1"},
                                     {"edWiFiJoinSSID", "X", "SWLTO_YB_54"},
                                     {"edWiFiPSKKey", "X", "7315904826"},
                                     {"edWiFiReboot", "600", "0"},
                                     {"edWiFiForceDelay", "99", "10"},
                                     {"edWiFiLocalPort", "1", "5001"},
                                     {"edWiFiRemotePort", "1", "5001"},
                                     {"edWiFiIP", "1.2.3.4", "192.168.1.11"},
                                     {"edWiFiNetMask", "1.2.3.4", "255.255.255.0"},
                                     {"edWiFiGateway", "1.2.3.4", "192.168.1.254"},
                                     {"edWiFiRemoteIP", "1.2.3.4", "192.168.1.10"},
                                     {"rbWiFiTCPServer", "0", "1"},
                                     {"chkWiFiChar1", "1", "0"},
                                     {"chkWiFiChar2", "1", "0"},
                                     {"edWiFiChar1", "FF", "0D"},
                                     {"edWiFiChar2", "FF", "00"}};
    // edCommand and chkData reset here to "0001" and "0", while the COMMAND row looks up the same
    // names and expects them to keep what was set.
    QTest::newRow("SECURITY, with the factory and free command fields")
        << "tsSecurity" << quint16(0)
        << Fields{{"edSetPIN", "12", "00"},
                  {"edSESKey", "0", sesKey},
                  {"edSESPub", "0", q2::kDefaultSesPubText},
                  {"edAESKey", "0", q2::kDefaultAesKeyText},
                  {"edSetSN2", "1", "10010001"},
                  {"edSetPIN2", "1", "0000"},
                  {"edCommand", "0003", "0001"},
                  {"chkData", "1", "0"},
                  {"edData", "01", "00 00 00 00 00 00 00 00"}};
    QTest::newRow("EXCITER")
        << "tsVKEXS" << quint16(0)
        << Fields{{"edSN", "12345678", "12345678"},  {"cmbExciterMode", "1", "0"},
                  {"edExciterDelay", "5", "0"},      {"edExciterLoop", "5", "30"},
                  {"edExciterPower", "5", "2"},      {"edExID", "0001", "5678"},
                  {"cmbMessageLed2", "0", "4"},      {"edMessageLedDelay", "5", "30"},
                  {"edMessageBeepDelay", "5", "30"}, {"chkActiveLed2", "0", "1"}};
    // The mode list plus four fields for each of eight channels, 33 in all. For n = 3 these are
    // chkM8En3 (0 to 1), edM8ID3 (9 to "0003"), edM8Delay3 (1 to 15) and edM8Power3 (1 to 5).
    Fields multi{{"cmbM8Mode", "1", "0"}};
    for (int n = 1; n <= 8; ++n) {
        const QString c = QString::number(n);
        multi << Field{"chkM8En" + c, "0", "1"} << Field{"edM8ID" + c, "9", "000" + c}
              << Field{"edM8Delay" + c, "1", "15"} << Field{"edM8Power" + c, "1", "5"};
    }
    QTest::newRow("EXCITER (multi-channel)") << "tsVKEXM" << quint16(0) << multi;
    // Pages without a row keep their fields.
    QTest::newRow("COMMAND keeps its fields")
        << "tsCommand" << quint16(0)
        << Fields{{"edCommand", "0003", "0003"}, {"chkData", "1", "1"}};
    // edSetSN2 also appears in the SECURITY row, where Default resets it to "10010001". With
    // FACTORY on show it must keep "17010001".
    QTest::newRow("FACTORY keeps its fields")
        << "tsFactory" << quint16(0) << Fields{{"edSetSN2", "17010001", "17010001"}};
}

// The model is set first so Default can pick that model's row. Then the tab is shown and its page
// brought to the front of pcCommand, so the page on show is the one under test.
void TstPageDefaults::defaultRestoresThePageRow() {
    QFETCH(QString, page);
    QFETCH(quint16, model);
    QFETCH(Fields, fields);
    TfrmModule* w = w_.get();
    w->device().modelCode = model;
    w->SetTabShown(page, true);
    w->pcCommand->setCurrentWidget(w->commandPage(page));
    // Each changed value is checked at once. A value the control refuses then fails here, naming
    // the control, instead of passing by chance after Default.
    for (const Field& f : fields) {
        QWidget* c = w->findChild<QWidget*>(f.control);
        QVERIFY2(c, qPrintable(f.control));
        SetValue(c, f.changed);
        QCOMPARE(ValueOf(c), f.changed);
    }
    // Both dumps get text so the click can be seen emptying them.
    w->edRequest->setText(QStringLiteral("05 00 0A"));
    w->edResponse->setText(QStringLiteral("06 00 0A"));
    // The simulator's request count before the click. It must read the same afterwards, showing
    // that Default sent nothing.
    const QString sent = sim_->control(QStringLiteral("count"));
    QVERIFY(w->btnDefault->isVisible() && w->btnDefault->isEnabled());
    // A mouse click does nothing on a hidden or disabled button, hence the check just before it.
    QTest::mouseClick(w->btnDefault, Qt::LeftButton);
    // A failure names the control and both values, for example "cmbSetBaud: 3 instead of 10".
    for (const Field& f : fields)
        QVERIFY2(ValueOf(w->findChild<QWidget*>(f.control)) == f.expected,
                 qPrintable(
                     QStringLiteral("%1: %2 instead of %3")
                         .arg(f.control, ValueOf(w->findChild<QWidget*>(f.control)), f.expected)));
    QVERIFY(w->edRequest->text().isEmpty() && w->edResponse->text().isEmpty());
    QCOMPARE(sim_->control(QStringLiteral("count")), sent);
}

// Relies on the link opened in initTestCase. Closing it must disable Default, and connecting again
// must enable it, which leaves the link open as it was found.
void TstPageDefaults::defaultFollowsTheLink() {
    TfrmModule* w = w_.get();
    QVERIFY(w->btnDefault->isEnabled());
    w->CloseLink();
    QVERIFY(!w->btnDefault->isEnabled());
    windowsteps::ConnectTcp(w, sim_->tcpPort());
    QVERIFY(w->linkOpen() && w->btnDefault->isEnabled());
}

// QTEST_MAIN creates the application object that the window and its widgets need.
QTEST_MAIN(TstPageDefaults)
#include "tst_page_defaults.moc"
