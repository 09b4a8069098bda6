// RM410: settings, DI/DO, device information, LED displays and hand-typed radio frames.
#include "radio_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "messages.h"
#include "radio_led_logic.h"
#include "radio_logic.h"
#include "radio_pagekit.h"

using namespace q2::pagekit;
using namespace q2::radiokit;
using q2::Msg;

// ---- RM410
// ----------------------------------------------------------------------------------------

Rm410Page::Rm410Page(q2::PageHost& host) : RadioPage(host, QStringLiteral("tsRM410")) {
    // The sheets are built in tab order. MakeSettings comes last because ListSetting and
    // WordSetting copy widget pointers, which must already exist by then.
    auto* v = new QVBoxLayout(this);
    pcRM410 = Named(new QTabWidget(this), "pcRM410");
    v->addWidget(pcRM410);
    BuildSetSheet();
    BuildDiDoSheet();
    BuildStatusSheet();
    BuildTextLedSheet();
    BuildNumberLedSheet();
    BuildTestSheet();
    MakeSettings();
}

void Rm410Page::RestoreDefaults() {
    // Every list except the transfer mode goes back to its first item.
    for (QComboBox* first :
         {cmbRM410Mode, cmbRM410Channel, cmbRM410IdMode, cmbRM410ConnectDev, cmbRM410RxEncrypt})
        first->setCurrentIndex(0);
    // Item 2 is Mix.
    cmbRM410Tran->setCurrentIndex(2);
    edRM410PanId->setText(QStringLiteral("1"));
    edRM410Key->setText(QLatin1String(q2::kDefaultRadioKeyText));
    edRM410IdleTime->setText(QStringLiteral("180"));
    edRM410ComIdleTime->setText(QStringLiteral("0"));
    // The module takes only the S/N and the CRC from what it receives.
    for (QCheckBox* box : {chkRM410RxID, chkRM410RxSN, chkRM410RxPIN, chkRM410RxBCC, chkRM410RxCRC})
        box->setChecked(box == chkRM410RxSN || box == chkRM410RxCRC);
}

void Rm410Page::BuildSetSheet() {
    tsRM410Set = Sheet(pcRM410, "tsRM410Set", "Set", captions_);
    auto* row = new QHBoxLayout(tsRM410Set);
    auto* g = new QGridLayout;
    row->addLayout(g);
    QWidget* s = tsRM410Set;

    const QStringList roles = {QStringLiteral("Coordinator"), QStringLiteral("Router")};
    // The same list is handed to captions_ for the item texts. The item's index, not its text, is
    // what the mode record sends.
    cmbRM410Mode = Combo(s, "cmbRM410Mode", roles, 0);
    captions_.Items(cmbRM410Mode, roles);
    captions_.Text(AddField(g, 0, 0, cmbRM410Mode, "lblRM410Mode"), "Mode", ":");
    AddSetGet(this, captions_, g, 0, 3, btnRM410SetMode, "btnRM410SetMode",
              &Rm410Page::btnRM410SetModeClick, btnRM410GetMode, "btnRM410GetMode",
              &Rm410Page::btnRM410GetModeClick);

    // Starts as the hex text "0001". The hex label beside it gets its text in ApplyCaptions.
    edRM410PanId = Edit(s, "edRM410PanId", 4, QStringLiteral("0001"), 60);
    captions_.Text(AddField(g, 1, 0, edRM410PanId, "lblRM410PanId"), "PAN ID", ":");
    lblRM410PanIdHex = Named(new QLabel(s), "lblRM410PanIdHex");
    g->addWidget(lblRM410PanIdHex, 1, 2);
    AddSetGet(this, captions_, g, 1, 3, btnRM410SetPanId, "btnRM410SetPanId",
              &Rm410Page::btnRM410SetPanIdClick, btnRM410GetPanId, "btnRM410GetPanId",
              &Rm410Page::btnRM410GetPanIdClick);

    // Starts with kDefaultRadioKeyText, the same key that RestoreDefaults puts back.
    edRM410Key = Edit(s, "edRM410Key", 32, QLatin1String(q2::kDefaultRadioKeyText), 0);
    edRM410Key->setMinimumWidth(260);
    lblRM410Key = AddField(g, 2, 0, edRM410Key, "lblRM410Key");
    captions_.Text(lblRM410Key, "Key", ":");
    AddSetGet(this, captions_, g, 2, 3, btnRM410SetKey, "btnRM410SetKey",
              &Rm410Page::btnRM410SetKeyClick, btnRM410GetKey, "btnRM410GetKey",
              &Rm410Page::btnRM410GetKeyClick);

    // Created with 16 blank items. Their texts, such as "11- 2405" plus the translated unit, are
    // set in ApplyCaptions.
    cmbRM410Channel = Combo(s, "cmbRM410Channel", {}, -1);
    for (int i = 0; i < q2::kRadioChannelCount; ++i) cmbRM410Channel->addItem(QString());
    // Index 0 is channel 11.
    cmbRM410Channel->setCurrentIndex(0);
    captions_.Text(AddField(g, 3, 0, cmbRM410Channel, "lblRM410Channel"), "Channel", ":");
    AddSetGet(this, captions_, g, 3, 3, btnRM410SetChannel, "btnRM410SetChannel",
              &Rm410Page::btnRM410SetChannelClick, btnRM410GetChannel, "btnRM410GetChannel",
              &Rm410Page::btnRM410GetChannelClick);

    edRM410IdleTime = Edit(s, "edRM410IdleTime", 5, QStringLiteral("180"), 60);
    captions_.Text(AddField(g, 4, 0, edRM410IdleTime, "lblRM410IdleTime"), "RF Idle Time", ":");
    AddSetGet(this, captions_, g, 4, 3, btnRM410SetIdleTime, "btnRM410SetIdleTime",
              &Rm410Page::btnRM410SetIdleTimeClick, btnRM410GetIdleTime, "btnRM410GetIdleTime",
              &Rm410Page::btnRM410GetIdleTimeClick);

    edRM410ComIdleTime = Edit(s, "edRM410ComIdleTime", 5, QStringLiteral("0"), 60);
    captions_.Text(AddField(g, 5, 0, edRM410ComIdleTime, "lblRM410ComIdleTime"), "COM Idle Time",
                   ":");
    AddSetGet(this, captions_, g, 5, 3, btnRM410SetcomIdleTime, "btnRM410SetcomIdleTime",
              &Rm410Page::btnRM410SetcomIdleTimeClick, btnRM410GetComIdleTime,
              "btnRM410GetComIdleTime", &Rm410Page::btnRM410GetComIdleTimeClick);

    const QStringList modes = {QStringLiteral("Bypass"), QStringLiteral("Command"),
                               QStringLiteral("Mix")};
    cmbRM410Tran = Combo(s, "cmbRM410Tran", modes, 2);
    captions_.Items(cmbRM410Tran, modes);
    captions_.Text(AddField(g, 6, 0, cmbRM410Tran, "lblRM410Tran"), "Transfer Mode", ":");
    AddSetGet(this, captions_, g, 6, 3, btnRM410SetTran, "btnRM410SetTran",
              &Rm410Page::btnRM410SetTranClick, btnRM410GetTran, "btnRM410GetTran",
              &Rm410Page::btnRM410GetTranClick);
    // The stretch below the last row keeps the settings at the top of the sheet.
    g->setRowStretch(7, 1);

    gbRM410IdMode = Named(new QGroupBox(s), "gbRM410IdMode");
    captions_.Text(gbRM410IdMode, "ID Mode");
    {
        QGroupBox* b = gbRM410IdMode;
        auto* ig = new QGridLayout(b);
        const QStringList onOff = {QStringLiteral("OFF"), QStringLiteral("ON")};
        cmbRM410IdMode = Combo(b, "cmbRM410IdMode", onOff, 0);
        captions_.Items(cmbRM410IdMode, onOff);
        captions_.Text(AddField(ig, 0, 0, cmbRM410IdMode, "lblRM410IdMode"), "ID Mode", ":");
        const QStringList devices = {QStringLiteral("Non Q2 Device"), QStringLiteral("Q2 Device")};
        cmbRM410ConnectDev = Combo(b, "cmbRM410ConnectDev", devices, 0);
        captions_.Items(cmbRM410ConnectDev, devices);
        captions_.Text(AddField(ig, 1, 0, cmbRM410ConnectDev, "lblRM410ConnectDev"),
                       "Connect Device", ":");
        auto* flags = new QHBoxLayout;
        chkRM410RxID = Check(b, "chkRM410RxID", false);
        // "ID" is fixed text and does not go through captions_; the BCC and CRC boxes below work
        // the same way.
        chkRM410RxID->setText(QStringLiteral("ID"));
        chkRM410RxSN = Check(b, "chkRM410RxSN", true);
        captions_.Text(chkRM410RxSN, "S/N");
        chkRM410RxPIN = Check(b, "chkRM410RxPIN", false);
        captions_.Text(chkRM410RxPIN, "PIN");
        for (QCheckBox* c : {chkRM410RxID, chkRM410RxSN, chkRM410RxPIN}) flags->addWidget(c);
        flags->addStretch(1);
        auto* lblRx = Named(new QLabel(b), "lblRM410RxFlags");
        captions_.Text(lblRx, "Receive", ":");
        ig->addWidget(lblRx, 2, 0);
        ig->addLayout(flags, 2, 1);
        // The cipher names are the same in every language; "None" is set with the captions.
        cmbRM410RxEncrypt =
            Combo(b, "cmbRM410RxEncrypt",
                  {QString(), QStringLiteral("SES-VESKA"), QStringLiteral("AES-128")}, 0);
        captions_.Text(AddField(ig, 3, 0, cmbRM410RxEncrypt, "lblRM410RxEncrypt"), "Encrypt", ":");
        auto* checks = new QHBoxLayout;
        chkRM410RxBCC = Check(b, "chkRM410RxBCC", false);
        chkRM410RxBCC->setText(QStringLiteral("BCC"));
        chkRM410RxCRC = Check(b, "chkRM410RxCRC", true);
        chkRM410RxCRC->setText(QStringLiteral("CRC"));
        checks->addWidget(chkRM410RxBCC);
        checks->addWidget(chkRM410RxCRC);
        checks->addStretch(1);
        ig->addLayout(checks, 4, 1);
        auto* buttons = new QGridLayout;
        ig->addLayout(buttons, 5, 1);
        // The ID mode Set/Get pair has its own grid inside the group box, so its buttons sit below
        // the fields instead of in column 3.
        AddSetGet(this, captions_, buttons, 0, 0, btnRM410SetIdMode, "btnRM410SetIdMode",
                  &Rm410Page::btnRM410SetIdModeClick, btnRM410GetIdMode, "btnRM410GetIdMode",
                  &Rm410Page::btnRM410GetIdModeClick);
        buttons->setColumnStretch(2, 1);
        ig->setRowStretch(6, 1);
    }
    row->addWidget(gbRM410IdMode);
    row->addStretch(1);
}

void Rm410Page::BuildDiDoSheet() {
    tsRM410DIDO = Sheet(pcRM410, "tsRM410DIDO", "DI/DO", captions_);
    auto* row = new QHBoxLayout(tsRM410DIDO);
    auto* gbDo = Named(new QGroupBox(tsRM410DIDO), "gbRM410Do");
    captions_.Text(gbDo, "DO");
    {
        auto* g = new QGridLayout(gbDo);
        chkRM410Do1 = Check(gbDo, "chkRM410Do1", false);
        chkRM410Do2 = Check(gbDo, "chkRM410Do2", false);
        captions_.Text(chkRM410Do1, "DO", "1");
        captions_.Text(chkRM410Do2, "DO", "2");
        // Set DO is a wide command button: it sends both outputs and then reads them back. Get
        // only reads.
        btnRM410SetDo = CommandButton(gbDo, "btnRM410SetDo");
        btnRM410GetDo = SmallButton(gbDo, "btnRM410GetDo");
        captions_.Text(btnRM410SetDo, "Set DO");
        captions_.Text(btnRM410GetDo, "Get");
        g->addWidget(chkRM410Do1, 0, 0);
        g->addWidget(chkRM410Do2, 1, 0);
        g->addWidget(btnRM410SetDo, 2, 0);
        g->addWidget(btnRM410GetDo, 2, 1);
        g->setRowStretch(3, 1);
    }
    auto* gbDi = Named(new QGroupBox(tsRM410DIDO), "gbRM410Di");
    captions_.Text(gbDi, "DI");
    {
        auto* g = new QGridLayout(gbDi);
        for (int i = 0; i < 4; ++i) {
            shRM410Di[i] = new RadioLamp(gbDi);
            shRM410Di[i]->setObjectName(QStringLiteral("shRM410Di%1").arg(i + 1));
            auto* label = new QLabel(gbDi);
            label->setObjectName(QStringLiteral("lblRM410Di%1").arg(i + 1));
            // Each caption is built from "DI" and the lamp number 1-4.
            captions_.Text(label, "DI", i == 0 ? "1" : i == 1 ? "2" : i == 2 ? "3" : "4");
            g->addWidget(shRM410Di[i], 0, i, Qt::AlignHCenter);
            g->addWidget(label, 1, i, Qt::AlignHCenter);
        }
        btnRM410GetDi = SmallButton(gbDi, "btnRM410GetDi");
        captions_.Text(btnRM410GetDi, "Get");
        // Get spans the first two lamp columns.
        g->addWidget(btnRM410GetDi, 2, 0, 1, 2);
        g->setRowStretch(3, 1);
    }
    row->addWidget(gbDo, 0, Qt::AlignTop);
    row->addWidget(gbDi, 0, Qt::AlignTop);
    row->addStretch(1);
    connect(btnRM410SetDo, &QPushButton::clicked, this, &Rm410Page::btnRM410SetDoClick);
    connect(btnRM410GetDo, &QPushButton::clicked, this, &Rm410Page::btnRM410GetDoClick);
    connect(btnRM410GetDi, &QPushButton::clicked, this, &Rm410Page::btnRM410GetDiClick);
}

void Rm410Page::BuildStatusSheet() {
    tsRM410Status = Sheet(pcRM410, "tsRM410Status", "Status", captions_);
    auto* row = new QHBoxLayout(tsRM410Status);
    // The buttons are named rbtnDeviceState00 to rbtnDeviceState10, after their state numbers.
    row->addWidget(StateButtons(tsRM410Status, rbtnDeviceState, QStringLiteral("rbtnDeviceState%1"),
                                0, 2, captions_),
                   0, Qt::AlignTop);
    auto* g = new QGridLayout;
    // edtDeviceinfo01 ... 07 in the order the record shows them; the Chinese captions end in a
    // full-width colon.
    struct Field {
        int number;
        const char* caption;
        int width;
    };
    // Rows follow the order of the record. `number` is the field's name suffix, and `number` minus
    // one is its slot in edtDeviceinfo, which ShowDeviceInfo relies on. For example, the channel
    // row is edtDeviceinfo06 in slot 5.
    const Field fields[] = {{6, "ZigBee Channel:", 60},
                            {5, "ZigBee PAN_ID:", 60},
                            {4, "ZigBee Short Address:", 60},
                            {2, "ZigBee Parent Short Address:", 60},
                            {1, "ZigBee Parent IEEE Address:", 160},
                            {3, "ZigBee IEEE Address:", 160},
                            {7, "ZigBee RSSI:", 60}};
    int r = 0;
    for (const Field& f : fields) {
        const QByteArray name =
            QStringLiteral("edtDeviceinfo%1").arg(f.number, 2, 10, QLatin1Char('0')).toLatin1();
        QLineEdit* e = ReadOnly(tsRM410Status, name.constData(), f.width);
        edtDeviceinfo[f.number - 1] = e;
        // "edtDeviceinfo" is 13 characters long, so mid(13) keeps only the two digits:
        // edtDeviceinfo06 gets the label lblDeviceinfo06.
        const QByteArray label = "lblDeviceinfo" + name.mid(13);
        captions_.Text(AddField(g, r++, 0, e, label.constData()), f.caption);
    }
    btnRM410GetDeviceInfo = CommandButton(tsRM410Status, "btnRM410GetDeviceInfo");
    captions_.Text(btnRM410GetDeviceInfo, "Get Device Info");
    g->addWidget(btnRM410GetDeviceInfo, r, 1, Qt::AlignLeft);
    g->setRowStretch(r + 1, 1);
    row->addLayout(g);
    row->addStretch(1);
    connect(btnRM410GetDeviceInfo, &QPushButton::clicked, this,
            &Rm410Page::btnRM410GetDeviceInfoClick);
}

void Rm410Page::BuildTextLedSheet() {
    tsRM410LED = Sheet(pcRM410, "tsRM410LED", "LED (Text)", captions_);
    auto* g = new QGridLayout(tsRM410LED);
    edLEDDP1 = Edit(tsRM410LED, "edLEDDP1", 64, QStringLiteral("ABC"), 0);
    edLEDDP1->setMinimumWidth(300);
    captions_.Text(AddField(g, 0, 0, edLEDDP1, "lblLEDDP1"), "Text", ":");
    // The items come in LedEncoding order, so LedTextBytes can turn the combo index straight into
    // the enum.
    const QStringList encodings = q2::LedEncodingItems();
    cmbLEDDP1Encoding = Combo(tsRM410LED, "cmbLEDDP1Encoding", encodings, 0);
    captions_.Items(cmbLEDDP1Encoding, encodings);
    captions_.Text(AddField(g, 1, 0, cmbLEDDP1Encoding, "lblLEDDP1Encoding"), "Encoding", ":");
    btnLEDDPT1 = CommandButton(tsRM410LED, "btnLEDDPT1");
    btnLEDDPT2 = CommandButton(tsRM410LED, "btnLEDDPT2");
    btnLED1ShowAll = CommandButton(tsRM410LED, "btnLED1ShowAll");
    btnLED1ShowOne = CommandButton(tsRM410LED, "btnLED1ShowOne");
    captions_.Text(btnLEDDPT1, "Test GB");
    captions_.Text(btnLEDDPT2, "Test BIG5");
    captions_.Text(btnLED1ShowAll, "Send All");
    captions_.Text(btnLED1ShowOne, "Send One");
    auto* tests = new QHBoxLayout;
    tests->addWidget(btnLEDDPT1);
    tests->addWidget(btnLEDDPT2);
    tests->addStretch(1);
    g->addLayout(tests, 1, 2);
    auto* sends = new QHBoxLayout;
    sends->addWidget(btnLED1ShowAll);
    sends->addWidget(btnLED1ShowOne);
    sends->addStretch(1);
    g->addLayout(sends, 2, 1, 1, 2);
    g->setColumnStretch(3, 1);
    g->setRowStretch(3, 1);
    connect(btnLED1ShowAll, &QPushButton::clicked, this, &Rm410Page::btnLED1ShowAllClick);
    connect(btnLED1ShowOne, &QPushButton::clicked, this, &Rm410Page::btnLED1ShowOneClick);
    connect(btnLEDDPT1, &QPushButton::clicked, this, &Rm410Page::btnLEDDPT1Click);
    connect(btnLEDDPT2, &QPushButton::clicked, this, &Rm410Page::btnLEDDPT2Click);
}

void Rm410Page::BuildNumberLedSheet() {
    tsRM410LED2 = Sheet(pcRM410, "tsRM410LED2", "LED (8NUM)", captions_);
    auto* g = new QGridLayout(tsRM410LED2);
    edLED2Number =
        Edit(tsRM410LED2, "edLED2Number", q2::kLedNumberDigits, QStringLiteral("12345678"), 100);
    captions_.Text(AddField(g, 0, 0, edLED2Number, "lblLED2Number"), "Number", ":");
    chkLED2Twinkling = Check(tsRM410LED2, "chkLED2Twinkling", false);
    captions_.Text(chkLED2Twinkling, "Twinkling");
    g->addWidget(chkLED2Twinkling, 0, 2);
    btnLED2ShowAll = CommandButton(tsRM410LED2, "btnLED2ShowAll");
    btnLED2ShowOne = CommandButton(tsRM410LED2, "btnLED2ShowOne");
    captions_.Text(btnLED2ShowAll, "Send All");
    captions_.Text(btnLED2ShowOne, "Send One");
    g->addWidget(btnLED2ShowAll, 1, 1);
    g->addWidget(btnLED2ShowOne, 1, 2);
    g->setColumnStretch(3, 1);
    g->setRowStretch(2, 1);
    connect(btnLED2ShowAll, &QPushButton::clicked, this, &Rm410Page::btnLED2ShowAllClick);
    connect(btnLED2ShowOne, &QPushButton::clicked, this, &Rm410Page::btnLED2ShowOneClick);
}

void Rm410Page::BuildTestSheet() {
    tsRM410Test = Sheet(pcRM410, "tsRM410Test", "TX/RX Test", captions_);
    auto* g = new QGridLayout(tsRM410Test);
    QWidget* s = tsRM410Test;
    // The default is the display close frame, 02 E8 24 FC 03 06, which goes out as typed with
    // nothing around it.
    edRM410TxData = Edit(s, "edRM410TxData", 128, QStringLiteral("02E824FC0306"), 0);
    lblRM410TxData = AddField(g, 0, 0, edRM410TxData, "lblRM410TxData");
    captions_.Text(lblRM410TxData, "TX Data", ":");
    btnRM410TxAll = CommandButton(s, "btnRM410TxAll");
    captions_.Text(btnRM410TxAll, "Send TX Data All");
    g->addWidget(btnRM410TxAll, 0, 2);
    edRM410RxData = ReadOnly(s, "edRM410RxData", 0);
    captions_.Text(AddField(g, 1, 0, edRM410RxData, "lblRM410RxData"), "RX Data", ":");

    // The same frame in forwarded form: length 06, the six frame bytes and one zero to make 8.
    // This field is sent unwrapped, so its text must already hold the length byte and the padding.
    edRM410TxDataOne = Edit(s, "edRM410TxDataOne", 128, QStringLiteral("0602E824FC030600"), 0);
    lblRM410TxDataOne = AddField(g, 2, 0, edRM410TxDataOne, "lblRM410TxDataOne");
    captions_.Text(lblRM410TxDataOne, "TX Data", ":");
    btnRM410TxOne = CommandButton(s, "btnRM410TxOne");
    captions_.Text(btnRM410TxOne, "Send TX Data One");
    g->addWidget(btnRM410TxOne, 2, 2);
    edRM410RxDataOne = ReadOnly(s, "edRM410RxDataOne", 0);
    captions_.Text(AddField(g, 3, 0, edRM410RxDataOne, "lblRM410RxDataOne"), "RX Data", ":");
    g->setColumnMinimumWidth(1, 320);
    g->setColumnStretch(3, 1);
    g->setRowStretch(4, 1);
    connect(btnRM410TxAll, &QPushButton::clicked, this, &Rm410Page::btnRM410TxAllClick);
    connect(btnRM410TxOne, &QPushButton::clicked, this, &Rm410Page::btnRM410TxOneClick);
}

void Rm410Page::ApplyCaptions() {
    // Runs after the base captions so that the texts set below are applied last.
    RadioPage::ApplyCaptions();
    lblRM410PanIdHex->setText(QLatin1Char('(') + Msg("Hex") + QLatin1Char(')'));
    // Index 0 becomes "11- 2405" followed by the translated "MHz", and so on up to "26- 2480".
    for (int i = 0; i < cmbRM410Channel->count(); ++i)
        cmbRM410Channel->setItemText(i, q2::Rm410ChannelItemNumber(i) + Msg("MHz"));
    // Item 0 was created empty. The cipher names in items 1 and 2 stay fixed in every language.
    cmbRM410RxEncrypt->setItemText(0, Msg("None"));
}

// -- Set sheet

void Rm410Page::ShowIdMode(const QByteArray& a) {
    const q2::IdModeRecord r = q2::DecodeIdModeRecord(a);
    // A -1 from the decoder fails SelectIndex's range check and leaves that list unchanged. The
    // five check boxes below are always overwritten.
    SelectIndex(cmbRM410IdMode, r.idMode);
    SelectIndex(cmbRM410ConnectDev, r.connectDevice);
    SelectIndex(cmbRM410RxEncrypt, r.encrypt);
    chkRM410RxID->setChecked(r.rxId);
    chkRM410RxSN->setChecked(r.rxSn);
    chkRM410RxPIN->setChecked(r.rxPin);
    chkRM410RxBCC->setChecked(r.bcc);
    chkRM410RxCRC->setChecked(r.crc);
}

q2::IdModeRecord Rm410Page::IdModeOfControls() const {
    q2::IdModeRecord r;
    // currentIndex can be -1; BuildIdModePayload turns that into 0.
    r.idMode = cmbRM410IdMode->currentIndex();
    r.connectDevice = cmbRM410ConnectDev->currentIndex();
    r.rxId = chkRM410RxID->isChecked();
    r.rxSn = chkRM410RxSN->isChecked();
    r.rxPin = chkRM410RxPIN->isChecked();
    r.encrypt = cmbRM410RxEncrypt->currentIndex();
    r.bcc = chkRM410RxBCC->isChecked();
    r.crc = chkRM410RxCRC->isChecked();
    return r;
}

void Rm410Page::MakeSettings() {
    mode_ = ListSetting(q2::kCmdRadioMode, cmbRM410Mode);
    panId_ =
        WordSetting(q2::kCmdRadioPanId, edRM410PanId, q2::Rm410PanIdFromText, q2::Rm410PanIdText);
    // The channel needs its own mapping because the list index is offset by 11 from the channel
    // number in both directions.
    channel_ = {
        q2::kCmdRadioChannel,
        [this] {
            return q2::RadioByteRecord(q2::Rm410ChannelByte(cmbRM410Channel->currentIndex()));
        },
        [this](const QByteArray& a) {
            // A channel outside 11-26 leaves the list as it is.
            SelectIndex(cmbRM410Channel, q2::Rm410ChannelIndex(q2::RadioByteOf(a)));
        }};
    // Both idle times are decimal in both directions, unlike the hex PAN ID.
    idleTime_ =
        WordSetting(q2::kCmdRadioIdleTime, edRM410IdleTime, q2::RadioIdleTimeFromText, DecimalText);
    comIdleTime_ = WordSetting(q2::kCmdRadioComIdleTime, edRM410ComIdleTime,
                               q2::RadioIdleTimeFromText, DecimalText);
    transfer_ = ListSetting(q2::kCmdRadioTransfer, cmbRM410Tran);
    // Captures this, so the eight ID-mode controls are read when Set is clicked, not when the
    // setting is made.
    idMode_ = {q2::kCmdRadioIdMode, [this] { return q2::BuildIdModePayload(IdModeOfControls()); },
               [this](const QByteArray& a) { ShowIdMode(a); }};
}

// Each Set/Get handler forwards to one of the Settings built in MakeSettings.
void Rm410Page::btnRM410SetModeClick() {
    Set(mode_);
}

void Rm410Page::btnRM410GetModeClick() {
    Get(mode_);
}

void Rm410Page::btnRM410SetPanIdClick() {
    Set(panId_);
}

void Rm410Page::btnRM410GetPanIdClick() {
    Get(panId_);
}

// The key takes its own path because it must be checked before sending and it travels as 16 bytes
// rather than a record.
void Rm410Page::btnRM410SetKeyClick() {
    SetKey(edRM410Key);
}

void Rm410Page::btnRM410GetKeyClick() {
    GetKey(edRM410Key);
}

void Rm410Page::btnRM410SetChannelClick() {
    Set(channel_);
}

void Rm410Page::btnRM410GetChannelClick() {
    Get(channel_);
}

void Rm410Page::btnRM410SetIdleTimeClick() {
    Set(idleTime_);
}

void Rm410Page::btnRM410GetIdleTimeClick() {
    Get(idleTime_);
}

void Rm410Page::btnRM410SetcomIdleTimeClick() {
    Set(comIdleTime_);
}

void Rm410Page::btnRM410GetComIdleTimeClick() {
    Get(comIdleTime_);
}

void Rm410Page::btnRM410SetTranClick() {
    Set(transfer_);
}

void Rm410Page::btnRM410GetTranClick() {
    Get(transfer_);
}

void Rm410Page::btnRM410SetIdModeClick() {
    Set(idMode_);
}

void Rm410Page::btnRM410GetIdModeClick() {
    Get(idMode_);
}

// -- DI/DO sheet

void Rm410Page::ShowDo(const QByteArray& a) {
    const q2::RadioDoState s = q2::DecodeRadioDo(a);
    chkRM410Do1->setChecked(s.do1);
    chkRM410Do2->setChecked(s.do2);
}

void Rm410Page::btnRM410SetDoClick() {
    // Both states are read before anything is sent, because the pauses below let the window
    // repaint and handle input while they run.
    const bool on[2] = {chkRM410Do1->isChecked(), chkRM410Do2->isChecked()};
    {
        // The two sets are not examined: the read-back says what the module holds.
        const auto wait = host_.BeginLongOperation(q2::LongOperationKind::Wait);
        // DO1 goes out first, then DO2, each followed by 100 ms made of two 50 ms pauses.
        for (int channel = 1; channel <= 2; ++channel) {
            host_.SendCommand(q2::kCmdRadioDo, q2::BuildRadioDoPayload(channel, on[channel - 1]));
            // Lets the window repaint between the module's output changes. When the link goes
            // away meanwhile the message bar already says so, and the page may be gone.
            if (!wait->Pause(50) || !wait->Pause(50)) return;
        }
    }
    // Reached only after the wait object has ended. The read-back updates both boxes and reports
    // the result.
    btnRM410GetDoClick();
}

void Rm410Page::btnRM410GetDoClick() {
    // An empty payload reads the outputs back, and the answer is checked against SetOrGet's
    // default length.
    SetOrGet(q2::kCmdRadioDo, {}, [this](const QByteArray& a) { ShowDo(a); });
}

void Rm410Page::btnRM410GetDiClick() {
    SetOrGet(q2::kCmdRadioDi, {}, [this](const QByteArray& a) {
        const std::array<bool, 4> lit = q2::DecodeRadioDi(a);
        // A lit input turns its lamp green; any other input turns it red.
        for (int i = 0; i < 4; ++i) shRM410Di[i]->SetColour(lit[i] ? Qt::green : Qt::red);
    });
}

// -- Status sheet

void Rm410Page::ShowDeviceInfo(const q2::RadioDeviceInfo& info) {
    // The slots follow the name numbers from BuildStatusSheet: slot 5 is edtDeviceinfo06 (channel)
    // and slot 0 is edtDeviceinfo01 (parent IEEE). An 8-byte answer carries empty IEEE and RSSI
    // strings, which clears those fields.
    CheckState(info, rbtnDeviceState);
    edtDeviceinfo[5]->setText(info.channel);
    edtDeviceinfo[4]->setText(info.panId);
    edtDeviceinfo[3]->setText(info.shortAddress);
    edtDeviceinfo[1]->setText(info.parentShortAddress);
    edtDeviceinfo[0]->setText(info.parentIeee);
    edtDeviceinfo[2]->setText(info.ieee);
    edtDeviceinfo[6]->setText(info.rssi);
}

void Rm410Page::btnRM410GetDeviceInfoClick() {
    // Exchange is given exactly the two lengths that DecodeRadioDeviceInfo accepts, so the decode
    // after a successful exchange has a value.
    const bool ok =
        Exchange(q2::kCmdRadioInfo, {}, {q2::kRadioInfoShortLength, q2::kRadioInfoLongLength});
    if (ok) ShowDeviceInfo(*q2::DecodeRadioDeviceInfo(Answer()));
    host_.ShowResult(ok);
}

// -- Text LED sheet

std::optional<QByteArray> Rm410Page::LedTextBytes() {
    // No selection (-1) is bounded to ASCII, and an index past the end is bounded to BIG5.
    const auto encoding =
        q2::LedEncoding(qBound(0, cmbLEDDP1Encoding->currentIndex(), q2::kLedEncodingCount - 1));
    const auto bytes = q2::EncodeLedText(edLEDDP1->text(), encoding);
    if (!bytes) {
        host_.ShowText(false, q2::NotEncodableText(encoding));
        return std::nullopt;
    }
    // 243 text bytes plus the 12 framing bytes of TextLedFrame make at most 255, which the forward
    // record's length byte can hold. So RadioForwardPayload in Send One always returns a value.
    if (bytes->size() > q2::kLedTextMaxBytes) {
        host_.ShowText(false, Msg("The text is too long for the display!"));
        return std::nullopt;
    }
    return bytes;
}

void Rm410Page::btnLED1ShowAllClick() {
    const auto text = LedTextBytes();
    if (!text) return;
    // Displays do not answer: nothing is reported either way.
    host_.RawExchange(q2::TextLedFrame(*text), q2::kLedTextTimeoutMs, 0);
    {
        // The wait object is scoped so that the long operation ends before the closing frame is
        // sent. A failed pause returns without sending the closing frame.
        const auto wait = host_.BeginLongOperation(q2::LongOperationKind::Wait);
        if (!wait->Pause(q2::kLedFramePauseMs)) return;
    }
    // The closing frame follows the data frame after kLedFramePauseMs, with the same timeout and
    // no answer read.
    host_.RawExchange(q2::LedCloseFrame(), q2::kLedTextTimeoutMs, 0);
}

void Rm410Page::btnLED1ShowOneClick() {
    const auto text = LedTextBytes();
    if (!text) return;
    // The frame is wrapped as a length byte, the frame and zeros up to a multiple of 8. The length
    // check in LedTextBytes ensures a value here.
    const auto first = q2::RadioForwardPayload(q2::TextLedFrame(*text));
    // Counts as sent only when the module returned some payload.
    const bool sent = Exchange(q2::kCmdRadioForward, *first, {}, q2::kLedTextTimeoutMs) &&
                      host_.result().payloadLength > 0;
    {
        const auto wait = host_.BeginLongOperation(q2::LongOperationKind::Wait);
        // A failed pause ends the handler with nothing reported.
        if (!wait->Pause(q2::kLedFramePauseMs)) return;
    }
    const bool closed =
        Exchange(q2::kCmdRadioForward, *q2::RadioForwardPayload(q2::LedCloseFrame()), {},
                 q2::kLedTextTimeoutMs) &&
        host_.result().payloadLength > 0;
    // Success is reported when either of the two frames got an answer.
    host_.ShowResult(sent || closed);
}

void Rm410Page::TestSentence(int encoding) {
    const auto e = q2::LedEncoding(encoding);
    // The encoding is switched first, so a later send encodes the sentence in the encoding it came
    // from.
    cmbLEDDP1Encoding->setCurrentIndex(encoding);
    // The 32-byte sentence is decoded into editable text; sending encodes it again.
    edLEDDP1->setText(q2::DecodeLedText(q2::LedTestSentence(e), e));
}

void Rm410Page::btnLEDDPT1Click() {
    TestSentence(int(q2::LedEncoding::Gb2312));
}

void Rm410Page::btnLEDDPT2Click() {
    TestSentence(int(q2::LedEncoding::Big5));
}

// -- LED (8NUM) sheet

std::optional<QByteArray> Rm410Page::LedNumberBytes() {
    const auto field = q2::LedNumberField(edLED2Number->text());
    // Any non-ASCII character among the first eight refuses the send, with the ASCII message.
    if (!field) host_.ShowText(false, q2::NotEncodableText(q2::LedEncoding::Ascii));
    return field;
}

void Rm410Page::btnLED2ShowAllClick() {
    // The broadcast frame takes only the eight characters and has no twinkling form, so the box is
    // cleared to match what the display gets.
    chkLED2Twinkling->setChecked(false);
    const auto field = LedNumberBytes();
    if (!field) return;
    host_.RawExchange(q2::LedNumberFrame(*field), q2::kLedTextTimeoutMs, 0);
}

void Rm410Page::btnLED2ShowOneClick() {
    const auto field = LedNumberBytes();
    if (!field) return;
    // Uses 0x606B when twinkling is ticked and 0x606A otherwise. The payload is the bare
    // 8-character field.
    const bool ok = Exchange(q2::LedNumberCommand(chkLED2Twinkling->isChecked()), *field, {},
                             q2::kLedNumberTimeoutMs) &&
                    host_.result().payloadLength > 0;
    host_.ShowResult(ok);
}

// -- TX/RX Test sheet

std::optional<QByteArray> Rm410Page::TxBytes(const QLineEdit* tx, QLineEdit* rx) {
    // Cleared first so that a refused or failed send never leaves an old reply next to new data.
    rx->clear();
    // Blanks between the pairs are ignored: "02 E8 24" and "02E824" give the same bytes.
    const auto bytes = q2::RadioHexBytes(tx->text());
    if (!bytes) host_.ShowText(false, q2::NotHexBytesText(Msg("TX Data")));
    return bytes;
}

void Rm410Page::btnRM410TxAllClick() {
    const auto bytes = TxBytes(edRM410TxData, edRM410RxData);
    if (!bytes) return;
    // The typed bytes go out unchanged, with no command around them. Any reply lands in the host's
    // response buffer.
    const bool ok = host_.RawExchange(*bytes, q2::kRadioTxTimeoutMs, 0);
    const q2::ResponseBuffer& r = host_.responseBuffer();
    // Only the `fill` bytes that arrived are shown, in hex.
    if (ok && r.fill > 0)
        edRM410RxData->setText(
            q2::HexText(QByteArray(reinterpret_cast<const char*>(r.data.data()), r.fill)));
    host_.ShowResult(ok);
}

void Rm410Page::btnRM410TxOneClick() {
    const auto bytes = TxBytes(edRM410TxDataOne, edRM410RxDataOne);
    if (!bytes) return;
    // The typed bytes become the forward command's payload as they stand, so the text must carry
    // its own length byte and padding, as its default does.
    const bool ok = Exchange(q2::kCmdRadioForward, *bytes, {}, q2::kRadioTxTimeoutMs);
    // The whole answer payload is shown in hex.
    if (ok) edRM410RxDataOne->setText(q2::HexText(Answer()));
    host_.ShowResult(ok);
}
