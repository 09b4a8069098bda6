// The radio module pages end to end: RM410, RMVE and Plevo, the LED displays behind the radio
// and the CE/FCC test modes, clicked on the real window and checked on what q2sim received:
// framed requests, and the radio frames its displays got, raw or forwarded by the module.
#include <QRadioButton>
#include <QScrollBar>

#include "edition.h"
#include "pagetest.h"

using namespace pagetest;

namespace {

// Hex digits the display must receive for the text that btnLEDDPT1 loads in GB2312.
// textLedEncodings wraps them with TextFrameHex and compares only the first display entry.
const char* const kGbHex = "D6DCC4A9B8F7B5D8C7E7C0CAB8DFCEC2CFC2D6DCD3D6D3D0B7E6C3E6BDD3BDFC";
// Hex digits the display must receive for the text that btnLEDDPT2 loads in BIG5. They are checked
// against the first entry forwarded by the module.
const char* const kBig5Hex = "A950A5BDA655A661B4B8AED4B0AAB7C5A455A950A453A6B3BE57ADB1B1B5AAF1";

// Puts the text bytes between the fixed head and the 0306 tail that every expected text frame
// carries, so each check names only the encoded text. For example, "ABC" gives the head, then
// 414243, then 0306.
QString TextFrameHex(const QString& textHex) {
    return QStringLiteral("02E825FC0C232E222F23") + textHex + QStringLiteral("0306");
}

}  // namespace

// All slots drive a TfrmModule window against the one simulator started in initTestCase. Each slot
// builds its own window, and init resets the simulator before every slot, so request counts, held
// settings and display contents never carry over.
class TstPagesRadio : public QObject {
    Q_OBJECT
  private:
    // Given to StartSim, and shared by every slot for as long as the test object lives.
    QTemporaryDir settingsDir_;
    // Owned here and released in cleanupTestCase. Every slot reaches the simulator through it.
    std::unique_ptr<SimProcess> sim_;

    // Every device page shown, no Get Device needed.
    std::unique_ptr<TfrmModule> FullView() {
        // Used by rm410DiDo, deviceInformation and the LED, TX and CE/FCC tests, which send no
        // model control before they connect.
        return Connected(*sim_, *q2::EditionFromNames("tools", true));
    }
    // The tool as shipped, after Get Device has shown the pages of `model`.
    std::unique_ptr<TfrmModule> Detected(const char* model, const char* edition = "tools") {
        // The model is set before the window connects, so the Get Device click is answered as that
        // model.
        sim_->control(QStringLiteral("model %1").arg(QLatin1String(model)));
        auto w = Connected(*sim_, *q2::EditionFromNames(QLatin1String(edition)));
        // QVERIFY cannot be used in a function that returns a value, so a failed click only warns.
        // The caller's Shown or Get checks then fail instead.
        if (!Click(w.get(), "btnGetSN")) qWarning("Get Device failed");
        return w;
    }
    QString Message(TfrmModule* w) { return w->edMessage->text(); }
    // What the simulated radio displays received, as the simulator reports it. The tests read
    // space-separated entries tagged raw:, fwd:, blink: or num:, or "none" when nothing arrived.
    QString Display() { return sim_->control(QStringLiteral("radio display")); }

  private Q_SLOTS:
    void initTestCase() { QVERIFY(StartSim(settingsDir_, sim_)); }
    // Runs before every slot, so counts such as the ones taken before a refused click start from
    // this slot's own requests.
    void init() { QVERIFY(ResetSim(*sim_)); }
    void cleanupTestCase() { sim_.reset(); }

    void rm410SettingsInTheRfEdition();
    void rm410DiDo();
    void deviceInformation();
    void rmveSettings();
    void plevoParameters();
    void textLedBothPaths();
    void textLedEncodings();
    void numberLed();
    void txRxTest();
    void ceFccTestModes();
};

// In the rf edition the RM410 sheet stays hidden until Get Device reports model 8461, and RMVE
// stays hidden even then.
void TstPagesRadio::rm410SettingsInTheRfEdition() {
    QCOMPARE(sim_->control("model 8461"), QStringLiteral("ok"));
    auto w = Connected(*sim_, *q2::EditionFromNames("rf"));
    QVERIFY(!Shown(w.get(), "tsRM410"));
    QVERIFY(Click(w.get(), "btnGetSN"));
    QVERIFY(Shown(w.get(), "tsRM410"));
    QVERIFY(!Shown(w.get(), "tsRMVE"));
    TfrmModule* win = w.get();

    // Set sends the mode index as the first of eight bytes, so index 1 gives 0100000000000000. Get
    // sends an empty payload, and its answer moves the box back from 0 to 1.
    auto* mode = Get<QComboBox>(win, "cmbRM410Mode");
    mode->setCurrentIndex(1);
    QVERIFY(Click(win, "btnRM410SetMode"));
    Request r = Last(*sim_);
    QCOMPARE(r.code, quint16(0x6050));
    QCOMPARE(r.payload, Hex("0100000000000000"));
    QCOMPARE(Message(win), QStringLiteral("Command ok."));
    mode->setCurrentIndex(0);
    QVERIFY(Click(win, "btnRM410GetMode"));
    QCOMPARE(Last(*sim_).payload, QByteArray());
    QCOMPARE(mode->currentIndex(), 1);

    // PAN ID in hexadecimal; an unreadable one is 1.
    auto* pan = Get<QLineEdit>(win, "edRM410PanId");
    // The field is read as hexadecimal and written back as four upper-case digits. "ab1" goes as
    // 0AB1, while "zz" cannot be read, goes as 0001 and shows as "0001".
    pan->setText("ab1");
    QVERIFY(Click(win, "btnRM410SetPanId"));
    QCOMPARE(Last(*sim_).payload, Hex("0AB1000000000000"));
    QCOMPARE(pan->text(), QStringLiteral("0AB1"));
    pan->setText("zz");
    QVERIFY(Click(win, "btnRM410SetPanId"));
    QCOMPARE(Last(*sim_).payload, Hex("0001000000000000"));
    QCOMPARE(pan->text(), QStringLiteral("0001"));

    // The key: 32 hexadecimal digits or nothing is sent.
    auto* key = Get<QLineEdit>(win, "edRM410Key");
    key->setText("00112233445566778899aabbccddeeff");
    QVERIFY(Click(win, "btnRM410SetKey"));
    QCOMPARE(Last(*sim_).payload, Hex("00112233445566778899AABBCCDDEEFF"));
    QCOMPARE(key->text(), QStringLiteral("00112233445566778899AABBCCDDEEFF"));
    // The count is taken before the short key, so an equal count afterwards shows the 31-digit key
    // sent no request at all.
    const QString count = sim_->control("count");
    key->setText("00112233445566778899AABBCCDDEEF");  // one digit lost
    QVERIFY(Click(win, "btnRM410SetKey"));
    QCOMPARE(sim_->control("count"), count);
    QCOMPARE(Message(win), QStringLiteral("Key must be 32 hexadecimal digits!"));
    // A refused entry colours the message field yellow, on top of the text.
    QCOMPARE(w->edMessage->palette().color(QPalette::Base), QColor(255, 255, 0));
    // The simulator still holds the first key, and Get fills the cleared field from it.
    QCOMPARE(sim_->control("radio setting 6052"),
             QStringLiteral("00112233445566778899AABBCCDDEEFF"));
    key->clear();
    QVERIFY(Click(win, "btnRM410GetKey"));
    QCOMPARE(key->text(), QStringLiteral("00112233445566778899AABBCCDDEEFF"));

    auto* channel = Get<QComboBox>(win, "cmbRM410Channel");
    // The payload carries the channel number and not the list index: index 15 is channel 26, sent
    // as 0x1A.
    QCOMPARE(channel->itemText(15), QStringLiteral("26- 2480MHz"));
    channel->setCurrentIndex(15);
    QVERIFY(Click(win, "btnRM410SetChannel"));
    QCOMPARE(Last(*sim_).payload, Hex("1A00000000000000"));
    channel->setCurrentIndex(0);
    QVERIFY(Click(win, "btnRM410GetChannel"));
    QCOMPARE(channel->currentText(), QStringLiteral("26- 2480MHz"));

    // Decimal 300 goes as the 16-bit value 0x012C at the front of the payload.
    Get<QLineEdit>(win, "edRM410IdleTime")->setText("300");
    QVERIFY(Click(win, "btnRM410SetIdleTime"));
    QCOMPARE(Last(*sim_).payload, Hex("012C000000000000"));
    auto* comIdle = Get<QLineEdit>(win, "edRM410ComIdleTime");
    // An idle time that is not a number goes as 1 under code 0x6056, and the field is rewritten to
    // "1".
    comIdle->setText("x");
    QVERIFY(Click(win, "btnRM410SetcomIdleTime"));
    QCOMPARE(Last(*sim_).code, quint16(0x6056));
    QCOMPARE(Last(*sim_).payload, Hex("0001000000000000"));
    QCOMPARE(comIdle->text(), QStringLiteral("1"));

    auto* tran = Get<QComboBox>(win, "cmbRM410Tran");
    // "Mix" is the default. Index 0 goes as all zeros, and Get restores index 0 after the box was
    // moved to 2.
    QCOMPARE(tran->currentText(), QStringLiteral("Mix"));
    tran->setCurrentIndex(0);
    QVERIFY(Click(win, "btnRM410SetTran"));
    QCOMPARE(Last(*sim_).payload, Hex("0000000000000000"));
    tran->setCurrentIndex(2);
    QVERIFY(Click(win, "btnRM410GetTran"));
    QCOMPARE(tran->currentIndex(), 0);

    // ID mode: BCC goes out instead of CRC when both are ticked.
    Get<QComboBox>(win, "cmbRM410IdMode")->setCurrentIndex(1);
    Get<QComboBox>(win, "cmbRM410RxEncrypt")->setCurrentIndex(2);
    Get<QCheckBox>(win, "chkRM410RxPIN")->setChecked(true);
    Get<QCheckBox>(win, "chkRM410RxBCC")->setChecked(true);
    QVERIFY(Get<QCheckBox>(win, "chkRM410RxCRC")->isChecked());
    QVERIFY(Click(win, "btnRM410SetIdMode"));
    QCOMPARE(Last(*sim_).payload, Hex("0100062200000000"));
    QVERIFY(!Get<QCheckBox>(win, "chkRM410RxCRC")->isChecked());  // what the module took
    // PIN and the mode are changed before Get, so only the module's answer can bring back PIN
    // ticked, mode 1 and AES-128.
    Get<QCheckBox>(win, "chkRM410RxPIN")->setChecked(false);
    Get<QComboBox>(win, "cmbRM410IdMode")->setCurrentIndex(0);
    QVERIFY(Click(win, "btnRM410GetIdMode"));
    QVERIFY(Get<QCheckBox>(win, "chkRM410RxPIN")->isChecked());
    QCOMPARE(Get<QComboBox>(win, "cmbRM410IdMode")->currentIndex(), 1);
    QCOMPARE(Get<QComboBox>(win, "cmbRM410RxEncrypt")->currentText(), QStringLiteral("AES-128"));

    // A refusal leaves the controls as they are.
    QCOMPARE(sim_->control("error 4000"), QStringLiteral("ok"));
    channel->setCurrentIndex(3);
    QVERIFY(Click(win, "btnRM410GetChannel"));
    QCOMPARE(channel->currentIndex(), 3);
    QCOMPARE(Message(win), QStringLiteral("Command error!(Error Data)"));
}

void TstPagesRadio::rm410DiDo() {
    auto w = FullView();
    TfrmModule* win = w.get();
    auto* do1 = Get<QCheckBox>(win, "chkRM410Do1");
    auto* do2 = Get<QCheckBox>(win, "chkRM410Do2");
    do1->setChecked(true);
    QVERIFY(Click(win, "btnRM410SetDo"));
    // DO1 on, DO2 off, then the read-back that decides.
    QCOMPARE(sim_->control("count"), QStringLiteral("3"));
    // The read-back, code 0x6012 with an empty payload, comes last. Outputs 0001 sets only bit 0,
    // i.e. DO1, and the boxes match it.
    QCOMPARE(Last(*sim_).code, quint16(0x6012));
    QCOMPARE(Last(*sim_).payload, QByteArray());
    QCOMPARE(SimState(*sim_, "outputs"), QStringLiteral("0001"));
    QVERIFY(do1->isChecked() && !do2->isChecked());
    QCOMPARE(Message(win), QStringLiteral("Command ok."));

    do1->setChecked(false);
    do2->setChecked(true);
    QVERIFY(Click(win, "btnRM410SetDo"));
    QCOMPARE(SimState(*sim_, "outputs"), QStringLiteral("0002"));
    // The boxes are turned the wrong way on purpose, so only the Get answer (outputs 0002) can
    // give DO1 off and DO2 on.
    do1->setChecked(true);
    do2->setChecked(false);
    QVERIFY(Click(win, "btnRM410GetDo"));
    QVERIFY(!do1->isChecked() && do2->isChecked());

    // 0005 sets bits 0 and 2, so DI1 and DI3 turn green and DI2 and DI4 red, in the order of
    // `expected`.
    QCOMPARE(sim_->control("di 0005"), QStringLiteral("ok"));
    QVERIFY(Click(win, "btnRM410GetDi"));
    QCOMPARE(Last(*sim_).code, quint16(0x6013));
    const QColor expected[] = {Qt::green, Qt::red, Qt::green, Qt::red};
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "shRM410Di" + QByteArray::number(i + 1);
        QCOMPARE(Get<QWidget>(win, name.constData())->palette().color(QPalette::Window),
                 expected[i]);
    }
}

void TstPagesRadio::deviceInformation() {
    auto w = FullView();
    TfrmModule* win = w.get();
    // The RSSI is placed in the simulator first, so edtDeviceinfo07 can show it as "-60".
    QCOMPARE(sim_->control("radio rssi -60"), QStringLiteral("ok"));
    QVERIFY(Click(win, "btnRM410GetDeviceInfo"));
    QCOMPARE(Last(*sim_).code, quint16(0x6053));
    QVERIFY(Get<QRadioButton>(win, "rbtnDeviceState09")->isChecked());  // ZB_COORD
    QCOMPARE(Get<QRadioButton>(win, "rbtnDeviceState09")->text(), QStringLiteral("ZB_COORD"));
    QCOMPARE(Text(win, "edtDeviceinfo06"), QStringLiteral("11"));
    QCOMPARE(Text(win, "edtDeviceinfo05"), QStringLiteral("1"));
    QCOMPARE(Text(win, "edtDeviceinfo04"), QStringLiteral("0000"));
    QCOMPARE(Text(win, "edtDeviceinfo01"), QStringLiteral("00124B0001A2B3C4"));
    QCOMPARE(Text(win, "edtDeviceinfo03"), QStringLiteral("00124B0005D6E7F8"));
    QCOMPARE(Text(win, "edtDeviceinfo07"), QStringLiteral("-60"));
    QCOMPARE(Get<QLabel>(win, "lblDeviceinfo07")->text(), QStringLiteral("ZigBee RSSI:"));

    // The short form: the fields of the long one are emptied.
    QCOMPARE(sim_->control("radio info 8"), QStringLiteral("ok"));
    QVERIFY(Click(win, "btnRM410GetDeviceInfo"));
    for (const char* field : {"edtDeviceinfo01", "edtDeviceinfo03", "edtDeviceinfo07"})
        QCOMPARE(Text(win, field), QString());
    QCOMPARE(Text(win, "edtDeviceinfo06"), QStringLiteral("11"));

    // A state number the list does not have changes no button; the fields still follow.
    QCOMPARE(sim_->control("radio info 0B0F12347A7B0C0D"), QStringLiteral("ok"));
    QVERIFY(Click(win, "btnRM410GetDeviceInfo"));
    QVERIFY(Get<QRadioButton>(win, "rbtnDeviceState09")->isChecked());
    QCOMPARE(Text(win, "edtDeviceinfo05"), QStringLiteral("4660"));
    QCOMPARE(Text(win, "edtDeviceinfo04"), QStringLiteral("7A7B"));
    QCOMPARE(Text(win, "edtDeviceinfo02"), QStringLiteral("0C0D"));

    // Another length is a failure and leaves the page.
    QCOMPARE(sim_->control("radio info 070F12347A7B0C0D0000000000000000"), QStringLiteral("ok"));
    QVERIFY(Click(win, "btnRM410GetDeviceInfo"));
    QCOMPARE(Message(win), QStringLiteral("Command error!"));
    QCOMPARE(Text(win, "edtDeviceinfo06"), QStringLiteral("15"));

    // The RMVE page reads the same record into its own controls.
    QCOMPARE(sim_->control("radio info 070F12347A7B0C0D"), QStringLiteral("ok"));
    QVERIFY(Click(win, "btnRMVEInfo"));
    QVERIFY(Get<QRadioButton>(win, "RadioButton8")->isChecked());  // ROUTER
    QCOMPARE(Text(win, "Edit1"), QStringLiteral("4660"));
    QCOMPARE(Text(win, "Edit2"), QStringLiteral("15"));
    QCOMPARE(Text(win, "Edit3"), QStringLiteral("0C0D"));
    QCOMPARE(Text(win, "Edit4"), QStringLiteral("7A7B"));
    QCOMPARE(Message(win), QStringLiteral("Command ok."));
}

void TstPagesRadio::rmveSettings() {
    // Model 8462 shows the RMVE and RMVE settings sheets but not the status sheet.
    auto w = Detected("8462");
    TfrmModule* win = w.get();
    QVERIFY(Shown(win, "tsRMVE"));
    QVERIFY(Shown(win, "tsRMVESet"));
    QVERIFY(!Shown(win, "tsRMVEStatus"));  // this model has no status sheet

    // The default "Router" goes as 01 under 0x6050, the same code and byte the RM410 mode uses.
    QCOMPARE(Get<QComboBox>(win, "cmbZigbeeDeviceMode")->currentText(), QStringLiteral("Router"));
    QVERIFY(Click(win, "btnSetDeviceMode"));
    QCOMPARE(Last(*sim_).code, quint16(0x6050));
    QCOMPARE(Last(*sim_).payload, Hex("0100000000000000"));

    // The channel is decimal here: 15 goes as 0x0F. "x" falls back to 11, sent as 0x0B, and the
    // field is rewritten to "11".
    auto* channel = Get<QLineEdit>(win, "edZigbeeChannel");
    channel->setText("15");
    QVERIFY(Click(win, "btnSetChannel"));
    QCOMPARE(Last(*sim_).payload, Hex("0F00000000000000"));
    channel->setText("x");
    QVERIFY(Click(win, "btnSetChannel"));
    QCOMPARE(Last(*sim_).payload, Hex("0B00000000000000"));
    QCOMPARE(channel->text(), QStringLiteral("11"));

    auto* pan = Get<QLineEdit>(win, "edZigbeePanID");
    // Unlike the RM410 field, this PAN ID is decimal: 4660 goes as 0x1234, and Get shows it as
    // "4660" again.
    pan->setText("4660");
    QVERIFY(Click(win, "btnSetPanId"));
    QCOMPARE(Last(*sim_).payload, Hex("1234000000000000"));
    pan->clear();
    QVERIFY(Click(win, "btnGetPanId"));
    QCOMPARE(pan->text(), QStringLiteral("4660"));

    auto* key = Get<QLineEdit>(win, "edZigbeeAesKey");
    // This key has 32 characters, but its last one is not hexadecimal, so nothing is sent. The
    // valid key that follows goes under 0x6052.
    key->setText("D2C4B6A8907E6C5A4B3D2F1E0A9C8B7X");
    const QString count = sim_->control("count");
    QVERIFY(Click(win, "btnSetAesKey"));
    QCOMPARE(sim_->control("count"), count);
    QCOMPARE(Message(win), QStringLiteral("Key must be 32 hexadecimal digits!"));
    key->setText("0123456789ABCDEF0123456789ABCDEF");
    QVERIFY(Click(win, "btnSetAesKey"));
    QCOMPARE(Last(*sim_).code, quint16(0x6052));
    QCOMPARE(Last(*sim_).payload, Hex("0123456789ABCDEF0123456789ABCDEF"));

    auto* type = Get<QComboBox>(win, "cmbZigbeeDeviceType");
    // The payload is not the list index: index 2 goes as 05 under 0x6062, and the answer brings
    // back the text "Zigbee Dongle" after the box was set to 0.
    type->setCurrentIndex(2);
    QVERIFY(Click(win, "btnSetDeviceType"));
    QCOMPARE(Last(*sim_).code, quint16(0x6062));
    QCOMPARE(Last(*sim_).payload, Hex("0500000000000000"));
    type->setCurrentIndex(0);
    QVERIFY(Click(win, "btnGetDeviceType"));
    QCOMPARE(type->currentText(), QStringLiteral("Zigbee Dongle"));
    QCOMPARE(Message(win), QStringLiteral("Command ok."));
}

void TstPagesRadio::plevoParameters() {
    // Model 8472 shows the Plevo sheet. The gain scroll bar starts at 13, and its label follows
    // every move.
    auto w = Detected("8472");
    TfrmModule* win = w.get();
    QVERIFY(Shown(win, "tsPlevo"));

    auto* gain = Get<QScrollBar>(win, "sbGainLevel");
    QCOMPARE(gain->value(), 13);
    gain->setValue(4);
    QCOMPARE(Text(win, "pnGainLevel"), QStringLiteral("4"));
    // Set goes under 0x6030 with a 32-byte payload. Gain 4 appears as 0x58 in byte 24, and at hex
    // digits 22–23 (byte 11) of the simulator's radiotag state.
    QVERIFY(Click(win, "butGainLevel_SET"));
    Request r = Last(*sim_);
    QCOMPARE(r.code, quint16(0x6030));
    QCOMPARE(r.payload.size(), 32);
    QCOMPARE(r.payload.left(13), Hex("FFFD03BB010808860422079999"));
    QCOMPARE(quint8(r.payload.at(24)), quint8(0x58));
    QCOMPARE(SimState(*sim_, "radiotag").mid(22, 2), QStringLiteral("58"));
    gain->setValue(13);
    // Get goes under 0x6031 with a 16-byte payload, and the answer moves the bar from 13 back to
    // 4.
    QVERIFY(Click(win, "btnGainLevel_GET"));
    QCOMPARE(Last(*sim_).code, quint16(0x6031));
    QCOMPARE(Last(*sim_).payload.size(), 16);
    QCOMPARE(gain->value(), 4);

    auto* mode = Get<QComboBox>(win, "cmbGuestSendmode");
    // The default is AUTO SEND. Index 0 goes as FFFF010001, eight zero bytes and the character
    // '4'. Get brings back "STOP SEND", the text of index 0, after the box was set to 1.
    QCOMPARE(mode->currentText(), QStringLiteral("AUTO SEND"));
    mode->setCurrentIndex(0);
    QVERIFY(Click(win, "btnGuestMode_SET"));
    QCOMPARE(Last(*sim_).payload.left(14), Hex("FFFF010001") + QByteArray(8, '\0') + "4");
    mode->setCurrentIndex(1);
    QVERIFY(Click(win, "btnGuestMode_GET"));
    QCOMPARE(mode->currentText(), QStringLiteral("STOP SEND"));

    auto* rssi = Get<QScrollBar>(win, "sbGuestRssi");
    // The filter value goes as a single byte at offset 14: 200 as 0xC8. Get restores both the bar
    // and its label.
    rssi->setValue(200);
    QVERIFY(Click(win, "btnGuestRssi_SET"));
    QCOMPARE(quint8(Last(*sim_).payload.at(14)), quint8(200));
    rssi->setValue(0);
    QVERIFY(Click(win, "btnGuestRssi_GET"));
    QCOMPARE(rssi->value(), 200);
    QCOMPARE(Text(win, "pnGuestRssi"), QStringLiteral("200"));

    // With version 2 unticked, byte 15 is 0x05, bits 0 and 2. Get then undoes the changed boxes: 1
    // and 3 ticked, 2 not.
    Get<QCheckBox>(win, "cbGuestVer2")->setChecked(false);
    QVERIFY(Click(win, "btnGuestVer_SET"));
    QCOMPARE(Last(*sim_).payload.left(5), Hex("FFFF012201"));
    QCOMPARE(quint8(Last(*sim_).payload.at(15)), quint8(0x05));
    Get<QCheckBox>(win, "cbGuestVer2")->setChecked(true);
    Get<QCheckBox>(win, "cbGuestVer3")->setChecked(false);
    QVERIFY(Click(win, "btnGuestVer_GET"));
    QVERIFY(Get<QCheckBox>(win, "cbGuestVer1")->isChecked());
    QVERIFY(!Get<QCheckBox>(win, "cbGuestVer2")->isChecked());
    QVERIFY(Get<QCheckBox>(win, "cbGuestVer3")->isChecked());
    QCOMPARE(Message(win), QStringLiteral("Command ok."));
}

void TstPagesRadio::textLedBothPaths() {
    // The text field starts as "ABC".
    auto w = FullView();
    TfrmModule* win = w.get();
    QCOMPARE(Text(win, "edLEDDP1"), QStringLiteral("ABC"));
    QVERIFY(Click(win, "btnLED1ShowAll"));
    // Straight onto the line: the text frame, then the frame that closes it.
    QCOMPARE(Display(), QStringLiteral("raw:%1 raw:02E824FC0306").arg(TextFrameHex("414243")));
    // Show All writes straight to the radio line, so the module receives no request.
    QCOMPARE(sim_->control("count"), QStringLiteral("0"));

    QCOMPARE(sim_->control("radio display clear"), QStringLiteral("ok"));
    // Show One forwards the same two frames through the module, one request each. The last request
    // is 0x60F3, with the closing frame between a leading 06 and a trailing 00.
    QVERIFY(Click(win, "btnLED1ShowOne"));
    QCOMPARE(Display(), QStringLiteral("fwd:%1 fwd:02E824FC0306").arg(TextFrameHex("414243")));
    QCOMPARE(sim_->control("count"), QStringLiteral("2"));
    QCOMPARE(Last(*sim_).code, quint16(0x60F3));
    QCOMPARE(Last(*sim_).payload, Hex("0602E824FC030600"));
    QCOMPARE(Message(win), QStringLiteral("Command ok."));
}

void TstPagesRadio::textLedEncodings() {
    auto w = FullView();
    TfrmModule* win = w.get();
    auto* text = Get<QLineEdit>(win, "edLEDDP1");
    auto* encoding = Get<QComboBox>(win, "cmbLEDDP1Encoding");

    // The preset sets both the text and the GB2312 encoding. Only the first display entry, the
    // text frame, is compared.
    QVERIFY(Click(win, "btnLEDDPT1"));
    QCOMPARE(text->text(), QString::fromUtf8("周末各地晴朗高温下周又有锋面接近"));
    QCOMPARE(encoding->currentText(), QStringLiteral("GB2312"));
    QVERIFY(Click(win, "btnLED1ShowAll"));
    QCOMPARE(Display().section(QLatin1Char(' '), 0, 0),
             QStringLiteral("raw:") + TextFrameHex(QLatin1String(kGbHex)));

    QCOMPARE(sim_->control("radio display clear"), QStringLiteral("ok"));
    QVERIFY(Click(win, "btnLEDDPT2"));
    QCOMPARE(encoding->currentText(), QStringLiteral("BIG5"));
    QVERIFY(Click(win, "btnLED1ShowOne"));
    QCOMPARE(Display().section(QLatin1Char(' '), 0, 0),
             QStringLiteral("fwd:") + TextFrameHex(QLatin1String(kBig5Hex)));

    // What the operator types goes out in the chosen encoding.
    QCOMPARE(sim_->control("radio display clear"), QStringLiteral("ok"));
    // BIG5 is still selected from the preset before. "A" and "1" go as single bytes 41 and 31, and
    // the middle character as two bytes.
    text->setText(QString::fromUtf8("A門1"));
    QVERIFY(Click(win, "btnLED1ShowAll"));
    QCOMPARE(Display().section(QLatin1Char(' '), 0, 0),
             QStringLiteral("raw:") + TextFrameHex(QStringLiteral("41AAF931")));

    // A character the display cannot show: a clear message and nothing sent.
    QCOMPARE(sim_->control("radio display clear"), QStringLiteral("ok"));
    // Index 0 is the ASCII display. Both buttons refuse the Chinese text, so the display reports
    // "none" and the count stays the same.
    encoding->setCurrentIndex(0);
    const QString count = sim_->control("count");
    QVERIFY(Click(win, "btnLED1ShowAll"));
    QVERIFY(Click(win, "btnLED1ShowOne"));
    QCOMPARE(Message(win),
             QStringLiteral("The text has characters that the ASCII display cannot show!"));
    QCOMPARE(Display(), QStringLiteral("none"));
    QCOMPARE(sim_->control("count"), count);

    // More than one radio frame can say: refused as well, never cut.
    encoding->setCurrentIndex(1);
    text->setText(QString(122, QChar(0x95E8)));  // 244 bytes in GB2312
    QVERIFY(Click(win, "btnLED1ShowOne"));
    QCOMPARE(Message(win), QStringLiteral("The text is too long for the display!"));
    QCOMPARE(Display(), QStringLiteral("none"));
    QCOMPARE(sim_->control("count"), count);
}

void TstPagesRadio::numberLed() {
    auto w = FullView();
    TfrmModule* win = w.get();
    // Show All clears the Twinkling box after sending. The number goes padded with spaces to eight
    // characters.
    Get<QLineEdit>(win, "edLED2Number")->setText("123");
    auto* twinkling = Get<QCheckBox>(win, "chkLED2Twinkling");
    twinkling->setChecked(true);
    QVERIFY(Click(win, "btnLED2ShowAll"));
    QVERIFY(!twinkling->isChecked());
    QCOMPARE(Display(), QStringLiteral("raw:025332313233202020202003"));

    twinkling->setChecked(true);
    // Twinkling decides the code: 0x606B when ticked, 0x606A when not. The payload in both cases
    // is the padded text "123     ".
    QVERIFY(Click(win, "btnLED2ShowOne"));
    QCOMPARE(Last(*sim_).code, quint16(0x606B));
    QCOMPARE(Last(*sim_).payload, QByteArray("123     "));
    twinkling->setChecked(false);
    QVERIFY(Click(win, "btnLED2ShowOne"));
    QCOMPARE(Last(*sim_).code, quint16(0x606A));
    // Entry 0 is the raw frame from Show All and is not cleared, so the checks skip it. The blink
    // and num entries follow in click order.
    QCOMPARE(Display().section(QLatin1Char(' '), 1),
             QStringLiteral("blink:3132332020202020 num:3132332020202020"));
    QCOMPARE(Message(win), QStringLiteral("Command ok."));
}

void TstPagesRadio::txRxTest() {
    auto w = FullView();
    TfrmModule* win = w.get();
    // Sets the radio's answer. Both TX buttons show it in their RX fields as hex without spaces.
    QCOMPARE(sim_->control("radio reply 06 AA 55"), QStringLiteral("ok"));
    QVERIFY(Click(win, "btnRM410TxAll"));
    // The TX field holds the closing frame by default, and TX All sends it raw.
    QCOMPARE(Display(), QStringLiteral("raw:02E824FC0306"));
    QCOMPARE(Text(win, "edRM410RxData"), QStringLiteral("06AA55"));
    QCOMPARE(Message(win), QStringLiteral("Command ok."));

    // Spaces between byte pairs are accepted and dropped, so this text goes as 0602E824FC030600
    // under 0x60F3.
    Get<QLineEdit>(win, "edRM410TxDataOne")->setText("06 02E824FC0306 00");
    QVERIFY(Click(win, "btnRM410TxOne"));
    QCOMPARE(Last(*sim_).code, quint16(0x60F3));
    QCOMPARE(Last(*sim_).payload, Hex("0602E824FC030600"));
    QCOMPARE(Text(win, "edRM410RxDataOne"), QStringLiteral("06AA55"));

    // Text that is not hexadecimal byte pairs: the field is named and nothing is sent.
    QCOMPARE(sim_->control("radio display clear"), QStringLiteral("ok"));
    const QString count = sim_->control("count");
    // One text has a Z and the other an odd 15 digits. Both are refused, nothing reaches the
    // display or the module, and the RX field of TX One is emptied.
    Get<QLineEdit>(win, "edRM410TxData")->setText("02E8Z4FC0306");
    QVERIFY(Click(win, "btnRM410TxAll"));
    QCOMPARE(Message(win), QStringLiteral("TX Data must be pairs of hexadecimal digits!"));
    Get<QLineEdit>(win, "edRM410TxDataOne")->setText("0602E824FC03060");
    QVERIFY(Click(win, "btnRM410TxOne"));
    QCOMPARE(Message(win), QStringLiteral("TX Data must be pairs of hexadecimal digits!"));
    QCOMPARE(Display(), QStringLiteral("none"));
    QCOMPARE(sim_->control("count"), count);
    QCOMPARE(Text(win, "edRM410RxDataOne"), QString());
}

void TstPagesRadio::ceFccTestModes() {
    // Adding "cefcc" to the edition names shows the CE/FCC sheet.
    auto w = Connected(*sim_, *q2::EditionFromNames("tools;cefcc"));
    TfrmModule* win = w.get();
    QVERIFY(Shown(win, "tsCEFCC"));
    // The CC2530 starts at channel 7 and PA 15. After High and RX, channel 14 and PA 15 go as 0E
    // and 0F, and the simulator holds the same eight bytes.
    QCOMPARE(Text(win, "pnCC2530Ch"), QStringLiteral("7"));
    QCOMPARE(Text(win, "pnCC2530PA"), QStringLiteral("15"));
    QVERIFY(Click(win, "btnCC2530ChHigh"));
    QCOMPARE(Text(win, "pnCC2530Ch"), QStringLiteral("14"));
    QVERIFY(Click(win, "rbCC2530RX"));
    QVERIFY(Click(win, "btnCC2530Set"));
    QCOMPARE(Last(*sim_).code, quint16(0x606F));
    QCOMPARE(Last(*sim_).payload, Hex("00010E0F00000001"));
    QCOMPARE(SimState(*sim_, "cc2530"), QStringLiteral("00010E0F00000001"));
    QCOMPARE(Message(win), QStringLiteral("Command ok."));

    // The CC2510 starts at channel 220, and Low sets it to 62. The PA of 100 goes as 0x64 in byte
    // 3 under 0x604F.
    QCOMPARE(Text(win, "pnCC2510Ch"), QStringLiteral("220"));
    QVERIFY(Click(win, "btnCC2510ChLow"));
    QCOMPARE(Text(win, "pnCC2510Ch"), QStringLiteral("62"));
    QVERIFY(Click(win, "rbCC2510NoMOD"));
    Get<QScrollBar>(win, "sbCC2510PA")->setValue(100);
    QCOMPARE(Text(win, "pnCC2510PA"), QStringLiteral("100"));
    QVERIFY(Click(win, "btnCC2510Set"));
    QCOMPARE(Last(*sim_).code, quint16(0x604F));
    QCOMPARE(Last(*sim_).payload, Hex("0302106400000001"));
    QCOMPARE(Message(win), QStringLiteral("Command ok."));  // the radio answers nothing
    // With the channel bar at 63, byte 2 of the request is zero.
    Get<QScrollBar>(win, "sbCC2510Ch")->setValue(63);
    QVERIFY(Click(win, "btnCC2510Set"));
    QCOMPARE(Last(*sim_).payload.at(2), '\0');
}

QTEST_MAIN(TstPagesRadio)
#include "tst_pages_radio.moc"
