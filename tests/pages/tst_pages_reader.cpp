// The reader configuration commands end to end: the real window shows a reader model's pages,
// its buttons are clicked, the requests are checked on what q2sim received and the answers on
// what the controls show.
#include <QRegularExpression>

#include "bytes.h"
#include "pagetest.h"

using namespace pagetest;

namespace {

// Every call passes QComboBox.
template <typename T>
void SetIndex(TfrmModule* w, const char* name, int index) {
    Get<T>(w, name)->setCurrentIndex(index);
}

// Goes through QAbstractButton, so it serves check boxes and radio buttons alike.
void Check(TfrmModule* w, const char* name, bool checked) {
    Get<QAbstractButton>(w, name)->setChecked(checked);
}

// Takes a QString, so loops can build names such as chkDI%1. Widget names are ASCII, so Latin-1
// converts them whole.
bool Checked(TfrmModule* w, const QString& name) {
    return Get<QAbstractButton>(w, name.toLatin1().constData())->isChecked();
}

int Index(TfrmModule* w, const char* name) {
    return Get<QComboBox>(w, name)->currentIndex();
}

void Type(TfrmModule* w, const char* name, const QString& text) {
    Get<QLineEdit>(w, name)->setText(text);
}

// The DI lamps on this page are read from their "colour" property, not from a palette.
QColor LampColour(TfrmModule* w, int n) {
    return Get(w, QStringLiteral("shDI%1").arg(n).toLatin1().constData())
        ->property("colour")
        .value<QColor>();
}

// The text the message field shows after an accepted command.
const QString kOk = QStringLiteral("Command ok.");

}  // namespace

// Same layout as the radio test: one simulator for all slots, reset before each, and one window
// per slot built by Device or Connected.
class TstPagesReader : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir settingsDir_;
    std::unique_ptr<SimProcess> sim_;

    // A window connected to a device of `model`, its pages shown by Get Device.
    std::unique_ptr<TfrmModule> Device(const char* model, const q2::Edition& edition = {}) {
        sim_->control(QStringLiteral("model ") + QLatin1String(model));
        auto w = Connected(*sim_, edition);
        if (!Click(w.get(), "btnGetSN")) qWarning("Get Device not clicked");
        return w;
    }
    // Reads the record the simulator holds under `code` as bytes. Spaces are stripped first, so
    // spaced or unspaced hex both parse.
    QByteArray Setting(const char* code) {
        return QByteArray::fromHex(sim_->control(QStringLiteral("setting ") + QLatin1String(code))
                                       .remove(QLatin1Char(' '))
                                       .toLatin1());
    }
    // Makes the simulator hold this record, so the next Get answers with it. A QCOMPARE failure
    // here returns only from Hold; the slot is marked failed but continues.
    void Hold(const char* code, const char* hex) {
        QCOMPARE(sim_->control(QStringLiteral("setting %1 %2").arg(code, hex)),
                 QStringLiteral("ok"));
    }
    // toInt gives 0 if the simulator's reply is not a number.
    int Count() { return sim_->control(QStringLiteral("count")).toInt(); }

  private Q_SLOTS:
    void initTestCase() { QVERIFY(StartSim(settingsDir_, sim_)); }
    void init() { QVERIFY(ResetSim(*sim_)); }
    void cleanupTestCase() { sim_.reset(); }

    void readerPage();
    void autoModeSheet();
    void diDoPage();
    void keypadAndWiegand();
    void series86Page();
    void btCard();
    void exciters();
    void factoryRtcButton();
};

void TstPagesReader::readerPage() {
    auto w = Device("0101");
    TfrmModule* p = w.get();
    QVERIFY(Shown(p, "tsReader") && Shown(p, "tsCardEM"));

    // Indexes 1, 4 and 2 and a ticked R-UID go as 01 04 02 01. The simulator then holds exactly
    // that record.
    SetIndex<QComboBox>(p, "cmbInterface", 1);
    SetIndex<QComboBox>(p, "cmbWieBits", 4);
    SetIndex<QComboBox>(p, "cmbRS485Bits", 2);
    Check(p, "chkRUID", true);
    QVERIFY(Click(p, "btnSetInterface"));
    QCOMPARE(Last(*sim_).payload, Hex("0104020100000000"));
    QCOMPARE(Setting("0202"), Hex("0104020100000000"));
    QCOMPARE(p->edMessage->text(), kOk);
    // R-UID only for a 1.
    Hold("0202", "0200030200000000");
    QVERIFY(Click(p, "btnGetInterface"));
    QCOMPARE(Last(*sim_).payload, QByteArray());
    QCOMPARE(Index(p, "cmbInterface"), 2);
    QCOMPARE(Index(p, "cmbWieBits"), 0);
    QCOMPARE(Index(p, "cmbRS485Bits"), 3);
    QVERIFY(!Checked(p, "chkRUID"));
    // An item a list does not have leaves that list as it is (no empty selection to send).
    Hold("0202", "0709010100000000");
    QVERIFY(Click(p, "btnGetInterface"));
    QCOMPARE(Index(p, "cmbInterface"), 2);
    QCOMPARE(Index(p, "cmbWieBits"), 0);
    QCOMPARE(Index(p, "cmbRS485Bits"), 1);
    QVERIFY(Checked(p, "chkRUID"));

    // The card-mode word follows the sheet on top.
    SetIndex<QComboBox>(p, "cmbCardMode", 2);
    Type(p, "edSameCard", "25");
    Check(p, "chkGreenMode", false);
    Check(p, "chkResetMode", true);
    QVERIFY(Click(p, "btnSetCardMode"));
    QCOMPARE(Last(*sim_).payload, Hex("0003001900020000"));
    auto* sheets = Get<QTabWidget>(p, "pnReaderCard");
    p->SetTabShown("tsCardPlevo", true);
    sheets->setCurrentWidget(Get(p, "tsCardPlevo"));
    QVERIFY(Click(p, "btnSetCardMode"));
    QCOMPARE(Last(*sim_).payload, Hex("0001001900020000"));
    // "2.5" is not an integer. The record falls back to same-card 10 (0x0A) with 01 where Reset
    // put 02.
    Type(p, "edSameCard", "2.5");
    QVERIFY(Click(p, "btnSetCardMode"));
    QCOMPARE(Last(*sim_).payload, Hex("0000000A00010000"));
    // The answer goes to the sheet on top only; Get also takes the Reset option.
    p->SetTabShown("tsCardMIC", true);
    sheets->setCurrentWidget(Get(p, "tsCardMIC"));
    // The held same-card 0x1E shows as "30", and only the MIC sheet's boxes change.
    Hold("0203", "0062001E00020000");
    QVERIFY(Click(p, "btnGetCardMode"));
    QCOMPARE(Text(p, "edSameCard"), QStringLiteral("30"));
    const QStringList mic = {"chkCardTypeA",     "chkCardTypeABlock", "chkCardType7Byte",
                             "chkCardType15693", "chkCardTypeB",      "chkCardTypeBG"};
    const QList<bool> expected = {false, true, false, false, true, true};
    for (int i = 0; i < mic.size(); ++i) QCOMPARE(Checked(p, mic[i]), expected[i]);
    QVERIFY(Checked(p, "chkM1UID"));  // the Mifare sheet is not on top
    QCOMPARE(Index(p, "cmbCardMode"), 2);
    QVERIFY(!Checked(p, "chkGreenMode") && Checked(p, "chkResetMode"));

    // Index 5 with Active LED unticked goes as 00 05. Delays 12 and 34 go as 0x0C and 0x22.
    SetIndex<QComboBox>(p, "cmbMessageLed", 5);
    Check(p, "chkActiveLed", false);
    Type(p, "edMessageLedDelay", "12");
    Type(p, "edMessageBeepDelay", "34");
    QVERIFY(Click(p, "btnSetMessageMode"));
    QCOMPARE(Last(*sim_).payload, Hex("0005000C00220000"));
    // 0x83 in byte 1 gives index 3 with Active LED ticked, matching the 0x80 that Set adds in the
    // exciter test. 0x1E and 0x14 show as 30 and 20.
    Hold("0204", "0083001E00140000");
    QVERIFY(Click(p, "btnGetMessageMode"));
    QCOMPARE(Index(p, "cmbMessageLed"), 3);
    QVERIFY(Checked(p, "chkActiveLed"));
    QCOMPARE(Text(p, "edMessageLedDelay"), QStringLiteral("30"));
    QCOMPARE(Text(p, "edMessageBeepDelay"), QStringLiteral("20"));

    SetIndex<QComboBox>(p, "cmbMessage", 7);  // Reader Sleep
    // The test message goes under 0x0201, not under the message-mode code.
    QVERIFY(Click(p, "btnTestMessage"));
    QCOMPARE(Last(*sim_).code, quint16(0x0201));
    QCOMPARE(Last(*sim_).payload, Hex("0010000100000000"));
    QCOMPARE(p->edMessage->text(), kOk);
}

void TstPagesReader::autoModeSheet() {
    // No model is set, and the presets only fill the controls.
    auto w = Connected(*sim_);
    TfrmModule* p = w.get();
    QVERIFY(Click(p, "btnAutoQ2"));
    QCOMPARE(Count(), 0);  // a preset sends nothing
    // The Q2 preset goes as 8821000A00320000 under 0x0110. The Q1 preset changes the first two
    // bytes to 89 02 and sets encryption to index 0.
    QVERIFY(Click(p, "btnAutoMode"));
    QCOMPARE(Last(*sim_).code, quint16(0x0110));
    QCOMPARE(Last(*sim_).payload, Hex("8821000A00320000"));
    QCOMPARE(p->edMessage->text(), kOk);

    QVERIFY(Click(p, "btnAutoQ1"));
    QCOMPARE(Index(p, "cmbAutoEncrypt"), 0);
    QVERIFY(Click(p, "btnAutoMode"));
    QCOMPARE(Last(*sim_).payload, Hex("8902000A00320000"));

    // A delay that is not a number turns auto mode off; the answer shows it.
    Type(p, "edAutoModeDelay", "1O");
    QVERIFY(Click(p, "btnAutoMode"));
    QCOMPARE(Last(*sim_).payload, Hex("0000000A00000000"));
    QVERIFY(!Checked(p, "chkAutoEN") && !Checked(p, "chkAutoID"));
    QCOMPARE(Text(p, "edAutoModeDelay"), QStringLiteral("10"));
    QCOMPARE(Text(p, "edAutoHeartbeat"), QStringLiteral("0"));

    // Of all the boxes, only DI and SN are ticked from this record. Encryption item 3 does not
    // exist, so index 0 stays. 05 and 07 fill the delay and heartbeat.
    Hold("0110", "1430000500070000");
    QVERIFY(Click(p, "btnGetAutoMode"));
    for (const char* box : {"chkAutoDI", "chkAutoSN"}) QVERIFY(Checked(p, box));
    for (const char* box : {"chkAutoEN", "chkAutoTIME", "chkAutoID", "chkAutoPIN", "chkAutoASC",
                            "chkAutoEXIT", "chkAutoCLR", "chkAutoBCC", "chkAutoCRC"})
        QVERIFY2(!Checked(p, box), box);
    QCOMPARE(Index(p, "cmbAutoEncrypt"), 0);  // item 3 does not exist
    QCOMPARE(Text(p, "edAutoModeDelay"), QStringLiteral("5"));
    QCOMPARE(Text(p, "edAutoHeartbeat"), QStringLiteral("7"));
}

void TstPagesReader::diDoPage() {
    auto w = Device("0302");  // all sixteen channels
    TfrmModule* p = w.get();
    const int before = Count();
    // Each click of the row button toggles all sixteen DI boxes, and neither click sends anything.
    QVERIFY(Click(p, "btnDINONC"));
    for (int n = 1; n <= 16; ++n) QVERIFY(Checked(p, QStringLiteral("chkDI%1").arg(n)));
    QVERIFY(Click(p, "btnDINONC"));
    for (int n = 1; n <= 16; ++n) QVERIFY(!Checked(p, QStringLiteral("chkDI%1").arg(n)));
    QCOMPARE(Count(), before);  // the row buttons send nothing

    // Box n sets bit n−1 of its row. DI1 and DI16 give 8001, DON2 gives 0002 and LINK3 gives 0004,
    // after the two mode indexes 00 and 01.
    for (const char* box : {"chkDI1", "chkDI16", "chkDON2", "chkLINK3"}) Check(p, box, true);
    SetIndex<QComboBox>(p, "cmbDIMode", 0);
    SetIndex<QComboBox>(p, "cmbDOMode", 1);
    QVERIFY(Click(p, "btnSetDIDONoNc"));
    QCOMPARE(Last(*sim_).code, quint16(0x1002));
    QCOMPARE(Last(*sim_).payload, Hex("0001800100020004"));
    QCOMPARE(p->edMessage->text(), kOk);

    // An answer one byte short fails and changes nothing.
    Hold("1002", "01000000000000");
    QVERIFY(Click(p, "btnGetDIDONoNc"));
    QVERIFY(p->edMessage->text().startsWith(QStringLiteral("Command error!")));
    QCOMPARE(Index(p, "cmbDIMode"), 0);
    QCOMPARE(Index(p, "cmbDOMode"), 1);
    for (const char* row : {"chkDI", "chkDON", "chkLINK"})
        for (int n = 1; n <= 16; ++n) {
            const QString name = QLatin1String(row) + QString::number(n);
            const bool on =
                name == "chkDI1" || name == "chkDI16" || name == "chkDON2" || name == "chkLINK3";
            QVERIFY2(Checked(p, name) == on, qPrintable(name));
        }

    // Set DO: the inputs light their lamps, the outputs come back into the boxes.
    QCOMPARE(sim_->control("di 8003"), QStringLiteral("ok"));
    Check(p, "chkDO1", true);
    Check(p, "chkDO16", true);
    QVERIFY(Click(p, "btnSetDO"));
    QCOMPARE(Last(*sim_).payload, Hex("0000800100000000"));
    QCOMPARE(sim_->control("do"), QStringLiteral("8001"));
    for (int n : {1, 2, 16}) QCOMPARE(LampColour(p, n), QColor(0, 128, 0));
    for (int n : {3, 9, 15}) QCOMPARE(LampColour(p, n), QColor(255, 0, 0));
    QVERIFY(Checked(p, "chkDO16") && !Checked(p, "chkDO2"));
    QCOMPARE(p->edMessage->text(), kOk);
}

void TstPagesReader::keypadAndWiegand() {
    auto w = Device("0311");
    TfrmModule* p = w.get();
    // 6, 2, 1, 9, 3 and 255 each take one byte: 0602010903FF.
    Type(p, "edKeyNumber", "6");
    SetIndex<QComboBox>(p, "cmbKeyMode", 2);
    Type(p, "edStatusNumber", "1");
    Type(p, "edStatusDelay", "9");
    Type(p, "edTouchLevel", "3");
    Type(p, "edBackDelay", "255");
    QVERIFY(Click(p, "btnSetKeypad"));
    QCOMPARE(Last(*sim_).payload, Hex("0602010903FF0000"));
    // 256 does not fit a byte. All six values fall back to 04 00 00 05 01 1E, and the fields show
    // 4, 1 and 30.
    Type(p, "edBackDelay", "256");  // over a byte: the whole request falls back
    QVERIFY(Click(p, "btnSetKeypad"));
    QCOMPARE(Last(*sim_).payload, Hex("04000005011E0000"));
    QCOMPARE(Text(p, "edKeyNumber"), QStringLiteral("4"));
    QCOMPARE(Text(p, "edTouchLevel"), QStringLiteral("1"));
    QCOMPARE(Text(p, "edBackDelay"), QStringLiteral("30"));
    // Mode 01 gives index 1, and 0x0A shows as "10".
    Hold("0301", "0801020A04140000");
    QVERIFY(Click(p, "btnGetKeypad"));
    QCOMPARE(Index(p, "cmbKeyMode"), 1);
    QCOMPARE(Text(p, "edStatusDelay"), QStringLiteral("10"));
    QCOMPARE(p->edMessage->text(), kOk);

    // Indexes 0, 3 and 1 and a ticked R-UID go as 0000030101. The held answer gives mode 1, bits
    // 2, and zeros that clear wie34 and R-UID.
    SetIndex<QComboBox>(p, "cmbWieRS485Mode", 0);
    SetIndex<QComboBox>(p, "cmbWieRS485Bits", 3);
    SetIndex<QComboBox>(p, "cmbWie34", 1);
    Check(p, "chkWieRUID", true);
    QVERIFY(Click(p, "btnWieMode"));
    QCOMPARE(Last(*sim_).payload, Hex("0000030101000000"));
    Hold("0210", "0001020000000000");
    QVERIFY(Click(p, "btnWieGetMode"));
    QCOMPARE(Index(p, "cmbWieRS485Mode"), 1);
    QCOMPARE(Index(p, "cmbWieRS485Bits"), 2);
    QCOMPARE(Index(p, "cmbWie34"), 0);
    QVERIFY(!Checked(p, "chkWieRUID"));

    // IDs 10 to 40 go as 16-bit values 000A to 0028. The fields are rewritten as four decimal
    // digits, e.g. "0010".
    for (int n = 1; n <= 4; ++n)
        Type(p, QStringLiteral("edWieId%1").arg(n).toLatin1().constData(), QString::number(10 * n));
    QVERIFY(Click(p, "btnWieID"));
    QCOMPARE(Last(*sim_).payload, Hex("000A0014001E0028"));
    for (int n = 1; n <= 4; ++n)
        QCOMPARE(Text(p, QStringLiteral("edWieId%1").arg(n).toLatin1().constData()),
                 QStringLiteral("00%1").arg(10 * n));
    // One unreadable ID makes all four fall back to 1, 2, 3 and 4.
    Type(p, "edWieId3", "x");
    QVERIFY(Click(p, "btnWieID"));
    QCOMPARE(Last(*sim_).payload, Hex("0001000200030004"));
    QVERIFY(Click(p, "btnWieGetID"));
    QCOMPARE(Text(p, "edWieId4"), QStringLiteral("0004"));
    QCOMPARE(p->edMessage->text(), kOk);
}

void TstPagesReader::series86Page() {
    // Model 0603 enables the BT/Plevo group that the next requests need.
    auto w = Device("0603");  // BT / active-tag group enabled
    TfrmModule* p = w.get();
    QVERIFY(Get(p, "gb86BTPlevo")->isEnabled());

    // Indexes 4, 3, 2 and 1 land at bytes 0, 4, 8 and 9 of a 16-byte payload. Get brings the IR
    // power back as index 1.
    SetIndex<QComboBox>(p, "cmb86RFIDMode", 4);
    SetIndex<QComboBox>(p, "cmb86TouchKey", 3);
    SetIndex<QComboBox>(p, "cmb86IRSensor", 2);
    SetIndex<QComboBox>(p, "cmb86IRPower", 1);
    QVERIFY(Click(p, "btnSet86TouchSensor"));
    QCOMPARE(Last(*sim_).payload, Hex("04000000030000000201000000000000"));
    QVERIFY(Click(p, "btnGet86TouchSensor"));
    QCOMPARE(Index(p, "cmb86IRPower"), 1);
    QCOMPARE(p->edMessage->text(), kOk);

    // Gain 14 goes and comes back as 13, the PIN is completed, the name cut whole characters.
    Type(p, "ed86PlevoGain", "14");
    Type(p, "ed86BTPIN", "98");
    Type(p, "ed86BTNAME", QString::fromUtf8("读卡机门禁系统"));
    QVERIFY(Click(p, "btnSet86BtPlevo"));
    QByteArray sent = Last(*sim_).payload;
    QCOMPARE(sent.size(), 40);
    QCOMPARE(quint8(sent.at(4)), quint8(13));
    QCOMPARE(sent.mid(16, 4), QByteArray("9812"));
    QCOMPARE(sent.mid(24), QString::fromUtf8("读卡机门禁").toUtf8() + QByteArray(1, '\0'));
    QCOMPARE(Text(p, "ed86PlevoGain"), QStringLiteral("13"));
    QCOMPARE(Text(p, "ed86BTPIN"), QStringLiteral("9812"));
    QCOMPARE(Text(p, "ed86BTNAME"), QString::fromUtf8("读卡机门禁"));
    QCOMPARE(p->edMessage->text(), kOk);

    // A field that is not a number sends nothing: the record would overwrite PIN and name.
    const int before = Count();
    Type(p, "ed86PlevoRSSI", "12x");
    QVERIFY(Click(p, "btnSet86BtPlevo"));
    QCOMPARE(Count(), before);
    QCOMPARE(p->edMessage->text(), QStringLiteral("Not a valid value: RSSI Filter"));
    QCOMPARE(p->edMessage->palette().color(QPalette::Base), QColor(255, 255, 0));
    QVERIFY(Click(p, "btnGet86BtPlevo"));
    QCOMPARE(Text(p, "ed86PlevoRSSI"), QStringLiteral("120"));

    // Checking Controller Mode sets both first DO lists to "Auto".
    SetIndex<QComboBox>(p, "cmb86RS485DO1", 2);
    SetIndex<QComboBox>(p, "cmb86WieDO1", 1);
    QVERIFY(Click(p, "chk86ControllerMode"));
    QCOMPARE(Index(p, "cmb86RS485DO1"), 0);
    QCOMPARE(Index(p, "cmb86WieDO1"), 3);
    Type(p, "ed86DO6Time", "300");
    QVERIFY(Click(p, "btnSet86DIDO"));
    sent = Last(*sim_).payload;
    QCOMPARE(sent.left(6), Hex("010000000000"));
    QCOMPARE(sent.mid(8, 4), Hex("00010000"));
    QCOMPARE(sent.mid(16, 3), Hex("000300"));
    QCOMPARE(sent.mid(34, 2), Hex("012C"));
    QVERIFY(Click(p, "btnGet86DIDO"));
    QVERIFY(Checked(p, "chk86ControllerMode"));
    QCOMPARE(Text(p, "ed86DO6Time"), QStringLiteral("300"));
    QCOMPARE(p->edMessage->text(), kOk);
}

void TstPagesReader::btCard() {
    auto w = Device("0603");
    TfrmModule* p = w.get();
    // The BT PIN goes as ASCII "1212", the UID as raw bytes A1B2C3, the PIN as the two bytes 12
    // 34, and Admin as 01, with seven zero bytes where the clock goes. The answer fills model,
    // serial number and a clock of the shape the regular expression checks.
    Type(p, "edBTCardBTPIN", "12");
    Type(p, "edBTCardUID", "A1B2C3");
    Type(p, "edBTCardPIN", "1234");
    Check(p, "chkBTCardAdmin", true);
    QVERIFY(Click(p, "btnBTCard"));
    QCOMPARE(Last(*sim_).code, quint16(0x0105));
    QCOMPARE(Last(*sim_).payload,
             Hex("01010100313231320000000000A1B2C31234FFFFFFFFFFFF01") + QByteArray(7, '\0'));
    QCOMPARE(Text(p, "edBTCardModel"), QStringLiteral("0603"));
    QCOMPARE(Text(p, "edBTCardSN"), QStringLiteral("12345678"));
    const QRegularExpression clock(
        QStringLiteral("^(\\d{4})/(\\d\\d)/(\\d\\d) (\\d\\d):(\\d\\d):(\\d\\d) \\(\\d\\)$"));
    const auto m = clock.match(Text(p, "edBTCardClock"));
    QVERIFY2(m.hasMatch(), qPrintable(Text(p, "edBTCardClock")));
    QCOMPARE(p->edMessage->text(), kOk);

    // The next card carries the clock of that answer.
    QVERIFY(Click(p, "btnBTCard"));
    QByteArray clock7;
    q2::PutU16(clock7, quint16(m.captured(1).toUInt()));
    for (int i = 2; i <= 6; ++i) clock7.append(char(m.captured(i).toUInt()));
    QCOMPARE(Last(*sim_).payload.right(7), clock7);

    const int before = Count();
    // The G makes the UID unreadable, so no request goes and the message names the field.
    Type(p, "edBTCardUID", "A1B2C3G");
    QVERIFY(Click(p, "btnBTCard"));
    QCOMPARE(Count(), before);
    QCOMPARE(p->edMessage->text(), QStringLiteral("Not a valid value: UID"));

    // Auto Add sends only the head and the BT PIN, then 24 zero bytes. Card Get sends an empty
    // payload.
    QVERIFY(Click(p, "btnAutoAddCard"));
    QCOMPARE(Last(*sim_).payload, Hex("0131010031323132") + QByteArray(24, '\0'));
    QCOMPARE(p->edMessage->text(), kOk);
    QVERIFY(Click(p, "btnBTCardGet"));
    QCOMPARE(Last(*sim_).payload, QByteArray());
    QCOMPARE(p->edMessage->text(), kOk);
}

void TstPagesReader::exciters() {
    {
        auto w = Device("0141");
        TfrmModule* p = w.get();
        QVERIFY(Shown(p, "gbExciterLed"));
        // Mode 1, delay 5, loop 40 and power 3 go as 00 01 0005 0028 03. The 43 preset sends mode
        // 0, 30 and 60, keeps power 3 and rewrites the fields.
        SetIndex<QComboBox>(p, "cmbExciterMode", 1);
        Type(p, "edExciterDelay", "5");
        Type(p, "edExciterLoop", "40");
        Type(p, "edExciterPower", "3");
        QVERIFY(Click(p, "btnSetExciter"));
        QCOMPARE(Last(*sim_).payload, Hex("0001000500280300"));
        QVERIFY(Click(p, "btnSetExciter43"));
        QCOMPARE(Last(*sim_).payload, Hex("0000001E003C0300"));
        QCOMPARE(Index(p, "cmbExciterMode"), 0);
        QCOMPARE(Text(p, "edExciterDelay"), QStringLiteral("30"));
        QCOMPARE(Text(p, "edExciterLoop"), QStringLiteral("60"));
        // The sync goes without power and leaves the power field.
        QVERIFY(Click(p, "btnExciterSync"));
        QCOMPARE(Last(*sim_).payload, Hex("0000001E003C0000"));
        QCOMPARE(Text(p, "edExciterPower"), QStringLiteral("3"));
        QVERIFY(Click(p, "btnGetExciter"));
        QCOMPARE(Text(p, "edExciterPower"), QStringLiteral("0"));

        // The exciter ID is hexadecimal: "ab" goes as 0x00AB and shows as "00AB".
        Type(p, "edExID", "ab");
        QVERIFY(Click(p, "btnSetExID"));
        QCOMPARE(Last(*sim_).payload, Hex("00AB000000000000"));
        QCOMPARE(Text(p, "edExID"), QStringLiteral("00AB"));

        // The LED of the exciter group with the READER page's delays.
        Type(p, "edMessageLedDelay", "12");
        Type(p, "edMessageBeepDelay", "34");
        SetIndex<QComboBox>(p, "cmbMessageLed2", 5);
        QVERIFY(Click(p, "btnSetMessageMode2"));
        QCOMPARE(Last(*sim_).payload, Hex("0085000C00220000"));
        Hold("0204", "0003000A00140000");
        QVERIFY(Click(p, "btnGetMessageMode2"));
        QCOMPARE(Index(p, "cmbMessageLed2"), 3);
        QVERIFY(!Checked(p, "chkActiveLed2"));
        QCOMPARE(Text(p, "edMessageLedDelay"), QStringLiteral("12"));
        QCOMPARE(p->edMessage->text(), kOk);
    }
    // Model 0218 sends 72 bytes: an 8-byte head, then eight bytes per channel. Channel 3 sits at
    // 24 with ID 7, power 9 and delay 100 (0x0064); channel 8 at 64 keeps its defaults.
    auto w = Device("0218");
    TfrmModule* p = w.get();
    Check(p, "chkM8En3", false);
    Type(p, "edM8ID3", "7");
    Type(p, "edM8Power3", "9");
    Type(p, "edM8Delay3", "100");
    QVERIFY(Click(p, "btnSetM8"));
    QByteArray sent = Last(*sim_).payload;
    QCOMPARE(sent.size(), 72);
    QCOMPARE(sent.left(8), Hex("0008000000000000"));
    QCOMPARE(sent.mid(24, 8), Hex("0000070900640000"));
    QCOMPARE(sent.mid(64, 8), Hex("01000805000F0000"));
    QCOMPARE(Text(p, "edM8ID3"), QStringLiteral("7"));
    QCOMPARE(Text(p, "edM8ID8"), QStringLiteral("8"));
    // One field that is not a number: every channel back to its defaults.
    Type(p, "edM8Power5", "x");
    QVERIFY(Click(p, "btnSetM8"));
    sent = Last(*sim_).payload;
    QCOMPARE(sent.mid(24, 8), Hex("01000305000F0000"));
    QVERIFY(Checked(p, "chkM8En3"));
    QCOMPARE(Text(p, "edM8Power5"), QStringLiteral("5"));
    // Get M8 sends the head 0008 and zeros. Mode index 1 goes as 01, and Get brings it back.
    QVERIFY(Click(p, "btnGetM8"));
    QCOMPARE(Last(*sim_).payload, Hex("0008000000000000"));
    SetIndex<QComboBox>(p, "cmbM8Mode", 1);
    QVERIFY(Click(p, "btnSetM8Mode"));
    QCOMPARE(Last(*sim_).payload, Hex("0100000000000000"));
    QVERIFY(Click(p, "btnGetM8Mode"));
    QCOMPARE(Index(p, "cmbM8Mode"), 1);
    QCOMPARE(p->edMessage->text(), kOk);
}

void TstPagesReader::factoryRtcButton() {
    // The factory edition shows the RTC button. It sends a fixed record under 0x0201.
    auto w = Connected(*sim_, *q2::EditionFromNames("factory"));
    QVERIFY(Click(w.get(), "btnVK86RTC512"));
    QCOMPARE(Last(*sim_).code, quint16(0x0201));
    QCOMPARE(Last(*sim_).payload, Hex("00F2005500AA0000"));
    QCOMPARE(w->edMessage->text(), kOk);
}

QTEST_MAIN(TstPagesReader)
#include "tst_pages_reader.moc"
