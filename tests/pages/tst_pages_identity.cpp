// The identity, communication and security commands end to end: buttons clicked on the real
// window, requests checked on what q2sim received (factory payloads after deciphering them with
// the built-in key), answers checked in the controls.
#include <QDate>
#include <QProgressBar>
#include <QRadioButton>

#include "identity.h"
#include "pagetest.h"

using namespace pagetest;

// Each test clicks buttons on a module window and then checks three things: the last request the
// simulator received (its code, payload or flags), the state the simulator reports, and what the
// window's controls and message line show. One simulator process serves the whole class.
// initTestCase starts it, init resets it before every test, and cleanupTestCase drops it. Windows
// are not fields: each test builds its own through Connected, or through Factory for the factory
// pages, and that window goes away when the test returns. Control commands sent to the simulator
// set up the next answer before the click that needs it, such as a refusal, a model or an answer
// delay.
class TstPagesIdentity : public QObject {
    Q_OBJECT
  private:
    // Handed to StartSim with sim_. It must outlive the simulator, which holds for members
    // declared in this order.
    QTemporaryDir settingsDir_;
    // Shared by every test. Only init's ResetSim separates one test's requests and state from the
    // next.
    std::unique_ptr<SimProcess> sim_;

    // Every call returns a new connected window with the factory edition. The tests that need
    // factory-only buttons use it, such as Set S/N, Set Version, the second PIN and Initial2.
    std::unique_ptr<TfrmModule> Factory() {
        return Connected(*sim_, *q2::EditionFromNames("factory"));
    }

  private Q_SLOTS:
    void initTestCase() { QVERIFY(StartSim(settingsDir_, sim_)); }
    // A failed reset stops the test before it builds a window, so no test runs on leftover state.
    void init() { QVERIFY(ResetSim(*sim_)); }
    void cleanupTestCase() { sim_.reset(); }

    void setSerialNumber();
    void serialNumberButtons();
    void setVersion();
    void setIdAndGetId();
    void pinCommands();
    void baudrateAndDelays();
    void secondPort();
    void freeCommand_data();
    void freeCommand();
    void scanDevice_data();
    void scanDevice();
    void engineerMode();
    void restartFamily();
    void ceFccCopies();
    void initialWaitsLongerForControllers();
    void initialSetsTheClock();
    void cipherCommands();
    void moduleEnvelope();
};

// Increment takes 41750099 to 41750100. With Auto Inc checked, a successful Set leaves 41750101
// ready in the field.
void TstPagesIdentity::setSerialNumber() {
    auto w = Factory();
    auto* sn = Get<QLineEdit>(w.get(), "edSetSN2");

    // A short serial number is refused before anything is sent.
    sn->setText("9");
    QVERIFY(Click(w.get(), "btnSetSN"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Please Input S/N!"));
    QCOMPARE(w->edMessage->palette().color(QPalette::Base), QColor(255, 255, 0));
    // The short S/N is caught in the window: the simulator counted no request at all.
    QCOMPARE(sim_->control("count"), QStringLiteral("0"));

    sn->setText("41750099");
    QVERIFY(Click(w.get(), "btnIncSN"));
    QCOMPARE(sn->text(), QStringLiteral("41750100"));
    QVERIFY(Click(w.get(), "btnSetSN"));
    const Request r = Last(*sim_);
    QCOMPARE(r.code, quint16(0x0001));
    // The deciphered payload opens with the new S/N's digits as written, 41750100, in four bytes.
    QCOMPARE(FactoryPlain(r.payload), Hex("4175010022079999"));
    QCOMPARE(SimState(*sim_, "sn"), QStringLiteral("41750100"));
    QCOMPARE(Text(w.get(), "pnDeviceSN"), QStringLiteral("41750100"));
    QCOMPARE(w->edSN->text(), QStringLiteral("41750100"));
    QCOMPARE(Text(w.get(), "pnDeviceID"), QStringLiteral("0001"));
    // Auto Inc readies the next one.
    QCOMPARE(sn->text(), QStringLiteral("41750101"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));

    // A refused answer leaves the field for another try.
    Get<QCheckBox>(w.get(), "chkAutoInc")->setChecked(false);
    // Makes the next answer a refusal. Afterwards the field still holds 41750101 because Auto Inc
    // is off, and the panel keeps the last accepted S/N.
    QCOMPARE(sim_->control("error 4000"), QStringLiteral("ok"));
    QVERIFY(Click(w.get(), "btnSetSN"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command error!(Error Data)"));
    QCOMPARE(sn->text(), QStringLiteral("41750101"));
    QCOMPARE(Text(w.get(), "pnDeviceSN"), QStringLiteral("41750100"));
}

// The increments add up: +2 gives 17010003, +4 gives 17010007 and +10 gives 17010017. Text that is
// not a number is left as it is.
void TstPagesIdentity::serialNumberButtons() {
    auto w = Factory();
    auto* sn = Get<QLineEdit>(w.get(), "edSetSN2");
    sn->setText("17010001");
    const std::pair<const char*, const char*> steps[] = {
        {"btnIncSN2", "17010003"}, {"btnIncSN4", "17010007"}, {"btnIncSN10", "17010017"}};
    for (const auto& [button, text] : steps) {
        QVERIFY(Click(w.get(), button));
        QCOMPARE(sn->text(), QLatin1String(text));
    }
    sn->setText("abc");
    QVERIFY(Click(w.get(), "btnIncSN"));
    QCOMPARE(sn->text(), QStringLiteral("abc"));
    QVERIFY(Click(w.get(), "btnGenSN"));
    const QDate today = QDate::currentDate();
    // month*40000 - 29999 equals (4*month - 3)*10000 + 1. The generated S/N is therefore the
    // two-digit year, then 4*month - 3 in four digits, then 0001, padded to eight digits.
    QCOMPARE(sn->text(), QStringLiteral("%1").arg(
                             (today.year() % 100) * 1000000 + today.month() * 40000 - 29999, 8, 10,
                             QLatin1Char('0')));
    // None of the increment or generate buttons talks to the device.
    QCOMPARE(sim_->control("count"), QStringLiteral("0"));
}

void TstPagesIdentity::setVersion() {
    auto w = Factory();
    auto* name = Get<QComboBox>(w.get(), "cmbSetVersion");
    name->setEditText("ABCDE");
    QVERIFY(Click(w.get(), "btnSerVersion"));
    // The window refuses this name before sending: the count stays at zero.
    QCOMPARE(w->edMessage->text(), QStringLiteral("Please Input Device Name or Get S/N!"));
    QCOMPARE(sim_->control("count"), QStringLiteral("0"));

    name->setEditText("READER-X1");
    QVERIFY(Click(w.get(), "btnSerVersion"));
    Request r = Last(*sim_);
    QCOMPARE(r.code, quint16(0x0003));
    // A four-byte prefix, then the name padded with spaces to twelve bytes. READER-X1 has nine
    // characters, so three spaces follow it.
    QCOMPARE(FactoryPlain(r.payload), Hex("335599AA") + QByteArray("READER-X1   "));
    QCOMPARE(Text(w.get(), "pnDevicelName"), QStringLiteral("READER-X1"));
    QCOMPARE(Text(w.get(), "pnDeviceVER"), QStringLiteral("0100"));
    QCOMPARE(SimState(*sim_, "name"), QStringLiteral("READER-X1"));

    // Get Version empties its panels before asking: a refusal leaves no stale name behind.
    QCOMPARE(sim_->control("error 4000"), QStringLiteral("ok"));
    QVERIFY(Click(w.get(), "btnGetVersion"));
    for (const char* panel : {"pnDevicelName", "pnDeviceVER", "pnDeviceVER2", "pnModelName2"})
        QCOMPARE(Text(w.get(), panel), QString());
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command error!(Error Data)"));
    // Restores normal answers so the model steps below get through.
    QCOMPARE(sim_->control("error off"), QStringLiteral("ok"));

    // A controller with a model list: its variant goes with the name, and a long name is cut.
    QCOMPARE(sim_->control("model 8703"), QStringLiteral("ok"));
    QVERIFY(Click(w.get(), "btnGetSN3"));
    // Reading the device with model 8703 selects index 2 in the model list.
    QCOMPARE(Get<QComboBox>(w.get(), "cmbSetModel")->currentIndex(), 2);
    name->setEditText("CONTROLLER-8703-B");
    QVERIFY(Click(w.get(), "btnSerVersion"));
    r = Last(*sim_);
    // The 17-character name is cut to its first twelve bytes. Once the model is known, the
    // prefix's last two bytes become 0002 instead of 99AA.
    QCOMPARE(FactoryPlain(r.payload), Hex("33550002") + QByteArray("CONTROLLER-8"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
}

void TstPagesIdentity::setIdAndGetId() {
    // The S/N is set before the window connects, so Get S/N reads 17090001.
    QCOMPARE(sim_->control("sn 17090001"), QStringLiteral("ok"));
    auto w = Connected(*sim_);
    QVERIFY(Click(w.get(), "btnGetSN"));
    QCOMPARE(w->edSN->text(), QStringLiteral("17090001"));

    Get<QLineEdit>(w.get(), "edSetID")->setText("7");
    w->chkID->setChecked(true);  // addressed to the old ID, which the answer replaces
    QVERIFY(Click(w.get(), "btnSetID"));
    // Four bytes of S/N digits, then the new ID 7 as a two-byte word, then zeros.
    QCOMPARE(Last(*sim_).payload, Hex("1709000100070000"));
    QCOMPARE(SimState(*sim_, "id"), QStringLiteral("7"));
    QCOMPARE(Text(w.get(), "pnDeviceID"), QStringLiteral("7"));
    QCOMPARE(Text(w.get(), "pnDeviceSN"), QStringLiteral("17090001"));
    QCOMPARE(w->edID->text(), QStringLiteral("7"));

    QVERIFY(Click(w.get(), "btnGetID"));
    // Get ID sends no payload at all.
    QCOMPARE(Last(*sim_).payload, QByteArray());
    QCOMPARE(Text(w.get(), "pnSpecial"), QStringLiteral("0000"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));

    // Unreadable fields fall back to S/N 0 and ID 1, which this device refuses.
    Get<QLineEdit>(w.get(), "edSetID")->setText("x");
    QVERIFY(Click(w.get(), "btnSetID"));
    QCOMPARE(Last(*sim_).payload, Hex("0000000000010000"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command error!(Error Data)"));
    // The refusal leaves the ID panel at the last accepted value.
    QCOMPARE(Text(w.get(), "pnDeviceID"), QStringLiteral("7"));
}

void TstPagesIdentity::pinCommands() {
    auto w = Factory();
    QVERIFY(Click(w.get(), "btnGetSN"));
    QVERIFY(!w->chkPIN->isChecked());

    // The device's PIN is shown and, being changed, goes with the next requests.
    Get<QLineEdit>(w.get(), "edSetPIN")->setText("12");
    QVERIFY(Click(w.get(), "btnSetPIN"));
    // The S/N digits, then the PIN 12 in one byte, padded with zeros. The answer shows it as the
    // four digits 0012.
    QCOMPARE(Last(*sim_).payload, Hex("1234567812000000"));
    QCOMPARE(Text(w.get(), "edGetPIN"), QStringLiteral("0012"));
    QCOMPARE(w->edPIN->text(), QStringLiteral("0012"));
    QVERIFY(w->chkPIN->isChecked());
    QVERIFY(Click(w.get(), "btnGetPIN"));
    // With chkPIN now checked, the next request carries the PIN flag.
    QVERIFY(Last(*sim_).flags & q2::kFlagPin);
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));

    Get<QLineEdit>(w.get(), "edSetPIN2")->setText("ABCD");
    QVERIFY(Click(w.get(), "btnSetPIN2"));
    const Request r = Last(*sim_);
    // The second PIN command sends sixteen bytes. Deciphered, they are the S/N, the PIN ABCD and
    // zeros.
    QCOMPARE(r.payload.size(), 16);
    QCOMPARE(FactoryPlain(r.payload), Hex("12345678ABCD00000000000000000000"));
    QCOMPARE(SimState(*sim_, "pin"), QStringLiteral("ABCD"));
    QCOMPARE(w->edPIN->text(), QStringLiteral("ABCD"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));

    // Get PIN checks the box even when the text stays the same.
    w->chkPIN->setChecked(false);
    QVERIFY(Click(w.get(), "btnGetPIN"));
    QVERIFY(w->chkPIN->isChecked());

    // Typing a PIN checks the box too.
    w->edPIN->clear();
    w->chkPIN->setChecked(false);
    // keyClicks types into the field as a user would. The box must be checked by that typing,
    // after the code unchecked it on the line before.
    QTest::keyClicks(w->edPIN, "E2B6");
    QVERIFY(w->chkPIN->isChecked());
}

void TstPagesIdentity::baudrateAndDelays() {
    auto w = Connected(*sim_);
    auto* baud = Get<QComboBox>(w.get(), "cmbSetBaud");
    auto* parity = Get<QComboBox>(w.get(), "cmbSetParity");
    auto* data = Get<QComboBox>(w.get(), "cmbSetData");
    auto* stop = Get<QComboBox>(w.get(), "cmbSetStop");
    QCOMPARE(baud->currentText(), QStringLiteral("115200"));
    baud->setCurrentIndex(baud->findText("9600"));
    parity->setCurrentIndex(parity->findText("Even Parity"));
    data->setCurrentIndex(data->findText("7 Data Bits"));
    stop->setCurrentIndex(stop->findText("2 Stop Bits"));
    QVERIFY(Click(w.get(), "btnSetBaudrate"));
    // One byte each for baud, parity, data bits and stop bits. The data and stop bytes are the
    // counts chosen, 7 and 2.
    QCOMPARE(Last(*sim_).payload, Hex("0802070200000000"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));

    // Get shows what the device holds.
    for (QComboBox* b : {baud, parity, data, stop}) b->setCurrentIndex(0);
    QVERIFY(Click(w.get(), "btnGetBaudrate"));
    QCOMPARE(baud->currentText(), QStringLiteral("9600"));
    QCOMPARE(parity->currentIndex(), 2);
    // Read back, 7 data bits is index 0 and 2 stop bits is index 1. Parity lands on index 2.
    QCOMPARE(data->currentIndex(), 0);
    QCOMPARE(stop->currentIndex(), 1);

    auto* timeout = Get<QLineEdit>(w.get(), "edCommTimeout");
    timeout->setText("25");
    Get<QLineEdit>(w.get(), "edCommEof1")->setText("0d");
    Get<QLineEdit>(w.get(), "edCommEof2")->setText("0A");
    QVERIFY(Click(w.get(), "btnSetCommDelay"));
    // Timeout 25 is 0x0019. Next come the two delay words 0x0014 (20) and 0x000A (10), then the
    // end bytes 0D and 0A. The lower-case 0d is shown upper-case afterwards.
    QCOMPARE(Last(*sim_).payload, Hex("00190014000A0D0A"));
    QCOMPARE(Text(w.get(), "edCommEof1"), QStringLiteral("0D"));
    // One unreadable field: all the defaults go.
    timeout->setText("1x");
    QVERIFY(Click(w.get(), "btnSetCommDelay"));
    // One bad field sends the defaults for every field, including both end bytes, which become 00
    // even though they were readable. The timeout field is rewritten to 10.
    QCOMPARE(Last(*sim_).payload, Hex("000A0014000A0000"));
    QCOMPARE(timeout->text(), QStringLiteral("10"));
    timeout->setText("");
    // The empty field is refilled from the device, which keeps the defaults last sent.
    QVERIFY(Click(w.get(), "btnGetCommDelay"));
    QCOMPARE(timeout->text(), QStringLiteral("10"));
    QCOMPARE(Text(w.get(), "edCommTxDelay"), QStringLiteral("20"));
    QCOMPARE(Text(w.get(), "edCommEof2"), QStringLiteral("00"));

    // A refusal changes nothing on the page.
    QCOMPARE(sim_->control("error 4000"), QStringLiteral("ok"));
    QVERIFY(Click(w.get(), "btnGetBaudrate"));
    // Nothing on the page changes after the refused Get.
    QCOMPARE(baud->currentText(), QStringLiteral("9600"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command error!(Error Data)"));
}

void TstPagesIdentity::secondPort() {
    // A WiFi module brings MODULE COMM, with its second port preset to 115200,N,8,2.
    QCOMPARE(sim_->control("model 0701"), QStringLiteral("ok"));
    auto w = Connected(*sim_);
    QVERIFY(Click(w.get(), "btnGetSN"));
    // Reading a model 0701 device shows the MODULE COMM tab. Its stop list and the first port's
    // both start on index 1.
    QVERIFY(w->IsTabShown("tsModuleComm"));
    auto* baud = Get<QComboBox>(w.get(), "cmbBaud2");
    QCOMPARE(baud->currentText(), QStringLiteral("115200"));
    QCOMPARE(Get<QComboBox>(w.get(), "cmbStop2")->currentIndex(), 1);
    QCOMPARE(Get<QComboBox>(w.get(), "cmbSetStop")->currentIndex(), 1);

    baud->setCurrentIndex(baud->findText("230400"));
    QVERIFY(Click(w.get(), "btnSetBaud2"));
    QCOMPARE(Last(*sim_).code, quint16(0x0701));
    // The second port uses its own command code, 0x0701. The byte layout is the same as the first
    // port's: 230400 and no parity, then 8 and 2.
    QCOMPARE(Last(*sim_).payload, Hex("0F00080200000000"));
    baud->setCurrentIndex(0);
    QVERIFY(Click(w.get(), "btnGetBaud2"));
    QCOMPARE(baud->currentText(), QStringLiteral("230400"));

    auto* timeout = Get<QLineEdit>(w.get(), "edCommTimeout2");
    timeout->setText("abc");
    QVERIFY(Click(w.get(), "btnSetCommDelay2"));
    QCOMPARE(Last(*sim_).code, quint16(0x0702));
    // The second port's defaults differ from the first port's: the timeout falls back to 100
    // (0x0064), not 10.
    QCOMPARE(Last(*sim_).payload, Hex("00640014000A0000"));
    QCOMPARE(timeout->text(), QStringLiteral("100"));
    timeout->setText("");
    QVERIFY(Click(w.get(), "btnGetCommDelay2"));
    QCOMPARE(timeout->text(), QStringLiteral("100"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
}

void TstPagesIdentity::freeCommand_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("withData");
    QTest::addColumn<QString>("data");
    QTest::addColumn<quint16>("sentCode");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("shown");
    // Without the data box ticked, the payload is empty even though the data field has text.
    QTest::newRow("no data") << "0002" << false << "01 02 03" << quint16(0x0002) << QByteArray()
                             << "1234567800010000";
    // The PIN error record: a terminal keeps it as sent and answers it back.
    QTest::newRow("eight bytes") << "0522" << true << "00 03 02 58 00 01 00 00" << quint16(0x0522)
                                 << Hex("0003025800010000") << "0003025800010000";
    QTest::newRow("trailing blank")
        << "0522" << true << "00 03 02 58 00 01 00 00 " << quint16(0x0522)
        << Hex("0003025800010000") << "0003025800010000";
    // A code that does not read goes out as 0x0001.
    QTest::newRow("unreadable code")
        << "zz" << false << "" << quint16(0x0001) << QByteArray() << "0645123456780001";
    // Data that does not read goes out with zeros from the bad pair on: the free command is
    // the operator's own, so nothing is refused.
    QTest::newRow("malformed data")
        << "0522" << true << "00 03 02 58 00 0X 00 00" << quint16(0x0522) << Hex("0003025800000000")
        << "0003025800000000";
}

void TstPagesIdentity::freeCommand() {
    QFETCH(QString, code);
    QFETCH(bool, withData);
    QFETCH(QString, data);
    QFETCH(quint16, sentCode);
    QFETCH(QByteArray, payload);
    QFETCH(QString, shown);
    auto w = Connected(*sim_);
    Get<QLineEdit>(w.get(), "edCommand")->setText(code);
    Get<QCheckBox>(w.get(), "chkData")->setChecked(withData);
    Get<QLineEdit>(w.get(), "edData")->setText(data);
    // A stale value in the answer field proves that every row replaces it.
    Get<QLineEdit>(w.get(), "edRecvData")->setText("old");
    QVERIFY(Click(w.get(), "btnCommand"));
    QCOMPARE(Text(w.get(), "edRecvData"), shown);
    const Request r = Last(*sim_);
    QCOMPARE(r.code, sentCode);
    QCOMPARE(r.payload, payload);
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
}

void TstPagesIdentity::scanDevice_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("action");
    QTest::addColumn<QByteArray>("payload");
    // An empty mask becomes FFFFFFFF. In both rows, the word after the mask is the action's combo
    // index plus one.
    QTest::newRow("empty mask") << "" << 0 << Hex("FFFFFFFF00010000");
    QTest::newRow("reset, mask") << "1234" << 2 << Hex("0000123400030000");
}

void TstPagesIdentity::scanDevice() {
    QFETCH(QString, mask);
    QFETCH(int, action);
    QFETCH(QByteArray, payload);
    auto w = Connected(*sim_);
    Get<QLineEdit>(w.get(), "edScanMask")->setText(mask);
    Get<QComboBox>(w.get(), "cmbScan")->setCurrentIndex(action);
    QVERIFY(Click(w.get(), "btnScanDevice"));
    QCOMPARE(Last(*sim_).code, quint16(0x0031));
    QCOMPARE(Last(*sim_).payload, payload);
    // The answer is shown as model, S/N and ID, separated by spaces.
    QCOMPARE(Text(w.get(), "edScanDevice"), QStringLiteral("0645 12345678 0001"));
}

void TstPagesIdentity::engineerMode() {
    auto w = Connected(*sim_);
    Get<QComboBox>(w.get(), "cmbEngineerMode")->setCurrentIndex(2);
    auto* delay = Get<QLineEdit>(w.get(), "edEngineerModeDelay");
    delay->setText("30");
    QVERIFY(Click(w.get(), "btnEngineerMode"));
    // Combo index 2 goes out as mode 0003 and the delay 30 as 0x001E.
    QCOMPARE(Last(*sim_).payload, Hex("0003001E00000000"));
    delay->setText("abc");
    QVERIFY(Click(w.get(), "btnEngineerMode"));
    // An unreadable delay resets both values: the mode becomes 0001 and the delay 0x003C (60),
    // though the combo still shows index 2.
    QCOMPARE(Last(*sim_).payload, Hex("0001003C00000000"));
    QVERIFY(Click(w.get(), "btnEngineerModeStop"));
    QCOMPARE(Last(*sim_).code, quint16(0x0032));
    QCOMPARE(Last(*sim_).payload, QByteArray(8, '\0'));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
}

void TstPagesIdentity::restartFamily() {
    auto w = Connected(*sim_);
    QVERIFY(Click(w.get(), "btnGetSN"));
    QCOMPARE(w->edSN->text(), QStringLiteral("12345678"));
    QVERIFY(Click(w.get(), "btnWarmStart"));
    // The S/N read above, then the restart kind in the last word: 1 for warm start. Initial sends
    // 2 and NET Initial sends 3.
    QCOMPARE(Last(*sim_).payload, Hex("1234567800000001"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
    QCOMPARE(SimState(*sim_, "restarts"), QStringLiteral("1"));

    // The copy on a WiFi module's factory page, and NET Initial where the model has it.
    QCOMPARE(sim_->control("model 0701"), QStringLiteral("ok"));
    QVERIFY(Click(w.get(), "btnGetSN"));
    QVERIFY(Click(w.get(), "btnWarmStart2"));
    QCOMPARE(Last(*sim_).payload, Hex("1234567800000001"));
    QCOMPARE(sim_->control("model 0702"), QStringLiteral("ok"));
    QVERIFY(Click(w.get(), "btnGetSN"));
    QVERIFY(Click(w.get(), "btnNetInitial"));
    QCOMPARE(Last(*sim_).payload, Hex("1234567800000003"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
    // Three accepted restarts so far: warm start, the WiFi copy and NET Initial.
    QCOMPARE(SimState(*sim_, "restarts"), QStringLiteral("3"));

    // Another device's S/N: refused, and Initial says so on its panel.
    w->edSN->setText("87654321");
    QVERIFY(Click(w.get(), "btnInitial"));
    // The payload carries the S/N typed in the field, not the device's own. The device refuses it,
    // and the restart count stays at 3.
    QCOMPARE(Last(*sim_).payload, Hex("8765432100000002"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command error!(Error Data)"));
    QCOMPARE(Text(w.get(), "pnInitial2"), QStringLiteral("ERROR!"));
    QCOMPARE(Get<QLabel>(w.get(), "pnInitial2")->palette().color(QPalette::Window),
             QColor(255, 255, 0));
    QCOMPARE(SimState(*sim_, "restarts"), QStringLiteral("3"));
}

void TstPagesIdentity::ceFccCopies() {
    auto w = Connected(*sim_, *q2::EditionFromNames("tools;cefcc"));
    QVERIFY(Click(w.get(), "btnCC2500Connect"));
    QCOMPARE(Text(w.get(), "pnDeviceModel"), QStringLiteral("0645"));
    QCOMPARE(Text(w.get(), "pnDeviceVER"), QStringLiteral("0100"));
    for (const char* reboot : {"btnCC2530Reboot", "btnCC2510Reboot"}) {
        // Each reboot button starts from a fresh simulator, so Last sees only that click's
        // request.
        QVERIFY(ResetSim(*sim_));
        QVERIFY(Click(w.get(), reboot));
        QCOMPARE(Last(*sim_).payload, Hex("1234567800000001"));
        QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
    }
}

void TstPagesIdentity::initialWaitsLongerForControllers() {
    auto w = Factory();
    QList<int> progress;  // progress-bar maxima: the time-out in tenths of a second
    // Records the maximum of every progress bar the link starts, so the test can tell which
    // time-out each command used.
    connect(&w->link(), &q2::CommandLink::progressStarted, this,
            [&progress](int max) { progress << max; });
    QCOMPARE(sim_->control("model 0101"), QStringLiteral("ok"));
    QVERIFY(Click(w.get(), "btnGetSN3"));
    QVERIFY(Click(w.get(), "btnInitial2"));
    // Model 0101 gets a 30-tenth, or 3 s, time-out.
    QCOMPARE(progress, QList<int>{30});
    QCOMPARE(Text(w.get(), "pnInitial2"), QStringLiteral("OK."));

    // A controller answers only after the usual 3 s: still in time.
    QCOMPARE(sim_->control("model 8001"), QStringLiteral("ok"));
    QVERIFY(Click(w.get(), "btnGetSN3"));
    Get<QCheckBox>(w.get(), "chkSetClock")->setChecked(false);
    // The answer comes 3.3 s late. That would miss the 3 s time-out but fits inside the
    // controller's 150 tenths.
    QCOMPARE(sim_->control("delay 3300"), QStringLiteral("ok"));
    QVERIFY(Click(w.get(), "btnInitial2"));
    QCOMPARE(progress.last(), 150);
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
    QCOMPARE(Text(w.get(), "pnInitial2"), QStringLiteral("OK."));
    QCOMPARE(Get<QLabel>(w.get(), "pnInitial2")->palette().color(QPalette::Window),
             QColor(0, 128, 0));
    // The bar is hidden again once the command has finished.
    QVERIFY(!w->pbMain->isVisible());
    // Get Device clears the result panel again.
    QCOMPARE(sim_->control("delay 0"), QStringLiteral("ok"));
    QVERIFY(Click(w.get(), "btnGetSN3"));
    QCOMPARE(Text(w.get(), "pnInitial2"), QString());
}

void TstPagesIdentity::initialSetsTheClock() {
    QCOMPARE(sim_->control("model 0121"), QStringLiteral("ok"));
    auto w = Connected(*sim_);
    QVERIFY(Click(w.get(), "btnGetSN"));
    QVERIFY(Get<QCheckBox>(w.get(), "chkSetClock")->isChecked());
    bool barSeen = false;
    // Click returns only after the command. The timer samples the bar every 100 ms while the
    // command is served, because by the time Click returns the bar is hidden again.
    QTimer probe;
    connect(&probe, &QTimer::timeout, this,
            [&] { barSeen = barSeen || (w->pbMain->isVisible() && w->pbMain->maximum() == 120); });
    probe.start(100);
    QVERIFY(Click(w.get(), "btnInitial"));
    probe.stop();
    QVERIFY(barSeen);
    QVERIFY(!w->pbMain->isVisible());
    // The command area is enabled again after the long wait.
    QVERIFY(w->pcCommand->isEnabled());
    const Request r = Last(*sim_);
    QCOMPARE(r.code, quint16(0x0501));
    const QDate today = QDate::currentDate();
    // The first four bytes are the current date: the year as one two-byte word, then the month and
    // the day as one byte each.
    QCOMPARE(r.payload.left(4), QByteArray::fromHex(QStringLiteral("%1%2%3")
                                                        .arg(today.year(), 4, 16, QLatin1Char('0'))
                                                        .arg(today.month(), 2, 16, QLatin1Char('0'))
                                                        .arg(today.day(), 2, 16, QLatin1Char('0'))
                                                        .toLatin1()));
    QCOMPARE(r.payload.size(), 8);
    QCOMPARE(Text(w.get(), "pnInitial2"), QStringLiteral("OK."));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
}

void TstPagesIdentity::cipherCommands() {
    auto w = Connected(*sim_);
    // Keys are loaded while nothing is enciphered yet.
    w->edSESKey->setText("0011223344556677");
    QVERIFY(Click(w.get(), "btnSetSES"));
    QCOMPARE(Last(*sim_).code, quint16(0x0012));
    // The cipher kind word 01 and seven zero bytes come first. The eight-byte key follows, then
    // eight more bytes the test fixes.
    QCOMPARE(Last(*sim_).payload,
             Hex("0100000000000000") + Hex("0011223344556677") + Hex("5C6D7E8F90A1B2C3"));
    QCOMPARE(SimState(*sim_, "seskey"), QStringLiteral("0011223344556677"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));

    // The device then insists on SES; the tool follows when the operator switches.
    QVERIFY(Click(w.get(), "rbEncSES"));
    // Choosing SES only switches the page. Nothing is sent until Set Type is clicked.
    QCOMPARE(w->pcEncrypt->currentWidget(), w->tsSES);
    QVERIFY(Click(w.get(), "btnEncType"));
    QCOMPARE(Last(*sim_).payload, Hex("0100000000000000"));
    QCOMPARE(SimState(*sim_, "cipher"), QStringLiteral("1"));
    QVERIFY(w->rbNone->isChecked());
    // The device now wants SES but the tool still sends plain requests, so the answer is the
    // cipher error. Checking rbSES makes the next Get ID succeed.
    QVERIFY(Click(w.get(), "btnGetID"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command error!(Error Encrypt)"));
    w->rbSES->setChecked(true);
    QVERIFY(Click(w.get(), "btnGetID"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));

    QVERIFY(Click(w.get(), "rbEncNone"));
    // Clicking None keeps the SES page shown.
    QCOMPARE(w->pcEncrypt->currentWidget(), w->tsSES);
    QVERIFY(Click(w.get(), "btnEncType"));
    QCOMPARE(SimState(*sim_, "cipher"), QStringLiteral("0"));
    w->rbNone->setChecked(true);
    // rbNone is checked again first, because the device is back on cipher 0. The clear button then
    // loads a fixed key, which is shown in the field and held by the simulator.
    QVERIFY(Click(w.get(), "btnClearSES"));
    QCOMPARE(w->edSESKey->text(), QStringLiteral("A1B2C3D4E5F60718"));
    QCOMPARE(SimState(*sim_, "seskey"), QStringLiteral("A1B2C3D4E5F60718"));

    // A half-typed key is not loaded.
    const QString before = sim_->control("count");
    w->edAESKey->setText("A1B2");
    QVERIFY(Click(w.get(), "rbEncAES"));
    QCOMPARE(w->pcEncrypt->currentWidget(), w->tsAES);
    QVERIFY(Click(w.get(), "btnSetAES"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Key is not valid hexadecimal!"));
    // The count is unchanged: a key that does not fill the field is rejected in the window.
    QCOMPARE(sim_->control("count"), before);
    QVERIFY(Click(w.get(), "btnClearAES"));
    QCOMPARE(w->edAESKey->text(), QStringLiteral("A1E3CA3580592F49BD2B61D7C1DBB85D"));
    // The AES kind word 02 and seven zero bytes, then the 16-byte key that the clear button put in
    // the field.
    QCOMPARE(Last(*sim_).payload, Hex("0200000000000000A1E3CA3580592F49BD2B61D7C1DBB85D"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
}

void TstPagesIdentity::moduleEnvelope() {
    auto w = Connected(*sim_);
    // Routes requests through the module envelope on the chosen line. Get ID then goes out inside
    // it.
    QVERIFY(Click(w.get(), "btnController"));
    QVERIFY(Click(w.get(), "rbLn4A"));
    QVERIFY(Click(w.get(), "btnGetID"));
    const Request r = Last(*sim_);
    QCOMPARE(r.code, q2::kModuleEnvelopeCommand);
    // Bytes six and seven of the envelope hold the wrapped command, 0x0002. The answer is still
    // unpacked into the S/N and ID panels.
    QCOMPARE(r.payload.mid(6, 2), Hex("0002"));  // the inner command
    QCOMPARE(Text(w.get(), "pnDeviceSN"), QStringLiteral("12345678"));
    QCOMPARE(Text(w.get(), "pnDeviceID"), QStringLiteral("1"));
    QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
}

// Each _data slot supplies the rows for the test slot of the same name, which runs once for each
// row.
QTEST_MAIN(TstPagesIdentity)
#include "tst_pages_identity.moc"
