// RM410, RMVE and Plevo pages, and the radio test modes of the CE/FCC page.
#include "radio_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "messages.h"
#include "radio_led_logic.h"
#include "radio_logic.h"

using namespace q2::pagekit;
using q2::Msg;

namespace {

constexpr int kSmallButtonWidth = 64;
constexpr int kPanelWidth = 48;

QPushButton* SmallButton(QWidget* parent, const char* name) {
    Q_ASSERT(parent);
    QPushButton* b = Button(parent, name);
    b->setMinimumWidth(kSmallButtonWidth);
    return b;
}

// A Set and a Get button on a grid row, captioned and wired.
template <typename Page>
void AddSetGet(Page* page, Captions& captions, QGridLayout* g, int row, int column,
               QPushButton*& set, const char* setName, void (Page::*onSet)(), QPushButton*& get,
               const char* getName, void (Page::*onGet)()) {
    QWidget* parent = g->parentWidget();
    set = SmallButton(parent, setName);
    get = SmallButton(parent, getName);
    captions.Text(set, "Set");
    captions.Text(get, "Get");
    g->addWidget(set, row, column);
    g->addWidget(get, row, column + 1);
    QObject::connect(set, &QPushButton::clicked, page, onSet);
    QObject::connect(get, &QPushButton::clicked, page, onGet);
}

QCheckBox* Check(QWidget* parent, const char* name, bool checked) {
    auto* c = Named(new QCheckBox(parent), name);
    c->setChecked(checked);
    return c;
}

QLineEdit* ReadOnly(QWidget* parent, const char* name, int width) {
    QLineEdit* e = Edit(parent, name, 0, QString(), width);
    e->setReadOnly(true);
    return e;
}

QWidget* Sheet(QTabWidget* tabs, const char* name, const char* title, Captions& captions) {
    auto* sheet = Named(new QWidget, name);
    tabs->addTab(sheet, QString());
    captions.Tab(tabs, sheet, title);
    return sheet;
}

QScrollBar* ScrollBar(QWidget* parent, const char* name, int minimum, int maximum, int value) {
    auto* s = Named(new QScrollBar(Qt::Horizontal, parent), name);
    s->setRange(minimum, maximum);
    s->setValue(value);
    s->setMinimumWidth(160);
    return s;
}

// The device-state buttons of an information sheet, in two columns.
template <size_t N>
QWidget* StateButtons(QWidget* parent, std::array<QRadioButton*, N>& buttons,
                      const QString& namePattern, int firstNumber, int nameWidth,
                      Captions& captions) {
    static_assert(N == q2::kRadioDeviceStateCount);
    auto* box = new QWidget(parent);
    auto* v = new QGridLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setVerticalSpacing(0);
    for (size_t i = 0; i < N; ++i) {
        buttons[i] = new QRadioButton(box);
        buttons[i]->setObjectName(
            namePattern.arg(int(i) + firstNumber, nameWidth, 10, QLatin1Char('0')));
        captions.Text(buttons[i], q2::kRadioDeviceStates[i]);
        buttons[i]->setFocusPolicy(Qt::NoFocus);
        v->addWidget(buttons[i], int(i) % 6, int(i) / 6);
    }
    return box;
}

void CheckState(const q2::RadioDeviceInfo& info, auto& buttons) {
    if (info.state >= 0 && info.state < int(buttons.size())) buttons[info.state]->setChecked(true);
}

void SelectIndex(QComboBox* box, std::optional<int> index) {
    if (index && *index >= 0 && *index < box->count()) box->setCurrentIndex(*index);
}

quint8 IndexByte(const QComboBox* box) {
    return quint8(qMax(0, box->currentIndex()));
}

QString DecimalText(quint16 value) {
    return QString::number(value);
}

}  // namespace

// ---- Lamp
// ----------------------------------------------------------------------------------------

RadioLamp::RadioLamp(QWidget* parent) : QWidget(parent) {
    setFixedSize(sizeHint());
    SetColour(Qt::white);
}

void RadioLamp::SetColour(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    update();
}

QColor RadioLamp::colour() const {
    return palette().color(QPalette::Window);
}

void RadioLamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(colour());
    painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

// ---- Shared handlers
// -----------------------------------------------------------------------------

bool RadioPage::Exchange(quint16 code, const QByteArray& payload,
                         std::initializer_list<int> lengths, int timeoutMs) {
    if (!host_.SendCommand(code, payload, timeoutMs)) return false;
    const int got = host_.result().payloadLength;
    return lengths.size() == 0 || std::find(lengths.begin(), lengths.end(), got) != lengths.end();
}

QByteArray RadioPage::Answer() const {
    return host_.result().payloadBytes();
}

void RadioPage::SetOrGet(quint16 code, const QByteArray& payload,
                         const std::function<void(const QByteArray&)>& show, int answerLength) {
    const bool ok = Exchange(code, payload, {answerLength});
    if (ok) show(Answer());
    host_.ShowResult(ok);
}

void RadioPage::Set(const Setting& s) {
    SetOrGet(s.code, s.record(), s.show);
}

void RadioPage::Get(const Setting& s) {
    SetOrGet(s.code, {}, s.show);
}

RadioPage::Setting RadioPage::ListSetting(quint16 code, QComboBox* box) {
    return {code, [box] { return q2::RadioByteRecord(IndexByte(box)); },
            [box](const QByteArray& a) {
                SelectIndex(box, q2::ListIndexOf(q2::RadioByteOf(a), box->count()));
            }};
}

RadioPage::Setting RadioPage::WordSetting(quint16 code, QLineEdit* field,
                                          quint16 (*parse)(const QString&),
                                          QString (*text)(quint16)) {
    return {code, [field, parse] { return q2::RadioWordRecord(parse(field->text())); },
            [field, text](const QByteArray& a) { field->setText(text(q2::RadioWordOf(a))); }};
}

void RadioPage::SetKey(QLineEdit* field) {
    const auto key = q2::RadioKeyBytes(field->text());
    if (!key) {
        host_.ShowText(false, q2::NotRadioKeyText(Msg("Key")));
        return;
    }
    SetOrGet(
        q2::kCmdRadioKey, *key,
        [field](const QByteArray& a) { field->setText(q2::RadioKeyText(a)); }, q2::kRadioKeyLength);
}

void RadioPage::GetKey(QLineEdit* field) {
    SetOrGet(
        q2::kCmdRadioKey, {}, [field](const QByteArray& a) { field->setText(q2::RadioKeyText(a)); },
        q2::kRadioKeyLength);
}

// ---- RM410
// ----------------------------------------------------------------------------------------

Rm410Page::Rm410Page(q2::PageHost& host) : RadioPage(host, QStringLiteral("tsRM410")) {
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

void Rm410Page::BuildSetSheet() {
    tsRM410Set = Sheet(pcRM410, "tsRM410Set", "Set", captions_);
    auto* row = new QHBoxLayout(tsRM410Set);
    auto* g = new QGridLayout;
    row->addLayout(g);
    QWidget* s = tsRM410Set;

    const QStringList roles = {QStringLiteral("Coordinator"), QStringLiteral("Router")};
    cmbRM410Mode = Combo(s, "cmbRM410Mode", roles, 0);
    captions_.Items(cmbRM410Mode, roles);
    captions_.Text(AddField(g, 0, 0, cmbRM410Mode, "lblRM410Mode"), "Mode", ":");
    AddSetGet(this, captions_, g, 0, 3, btnRM410SetMode, "btnRM410SetMode",
              &Rm410Page::btnRM410SetModeClick, btnRM410GetMode, "btnRM410GetMode",
              &Rm410Page::btnRM410GetModeClick);

    edRM410PanId = Edit(s, "edRM410PanId", 4, QStringLiteral("0001"), 60);
    captions_.Text(AddField(g, 1, 0, edRM410PanId, "lblRM410PanId"), "PAN ID", ":");
    lblRM410PanIdHex = Named(new QLabel(s), "lblRM410PanIdHex");
    g->addWidget(lblRM410PanIdHex, 1, 2);
    AddSetGet(this, captions_, g, 1, 3, btnRM410SetPanId, "btnRM410SetPanId",
              &Rm410Page::btnRM410SetPanIdClick, btnRM410GetPanId, "btnRM410GetPanId",
              &Rm410Page::btnRM410GetPanIdClick);

    edRM410Key = Edit(s, "edRM410Key", 32, QLatin1String(q2::kDefaultRadioKeyText), 0);
    edRM410Key->setMinimumWidth(260);
    lblRM410Key = AddField(g, 2, 0, edRM410Key, "lblRM410Key");
    captions_.Text(lblRM410Key, "Key", ":");
    AddSetGet(this, captions_, g, 2, 3, btnRM410SetKey, "btnRM410SetKey",
              &Rm410Page::btnRM410SetKeyClick, btnRM410GetKey, "btnRM410GetKey",
              &Rm410Page::btnRM410GetKeyClick);

    cmbRM410Channel = Combo(s, "cmbRM410Channel", {}, -1);
    for (int i = 0; i < q2::kRadioChannelCount; ++i) cmbRM410Channel->addItem(QString());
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
            captions_.Text(label, "DI", i == 0 ? "1" : i == 1 ? "2" : i == 2 ? "3" : "4");
            g->addWidget(shRM410Di[i], 0, i, Qt::AlignHCenter);
            g->addWidget(label, 1, i, Qt::AlignHCenter);
        }
        btnRM410GetDi = SmallButton(gbDi, "btnRM410GetDi");
        captions_.Text(btnRM410GetDi, "Get");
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
    edRM410TxData = Edit(s, "edRM410TxData", 128, QStringLiteral("02E824FC0306"), 0);
    lblRM410TxData = AddField(g, 0, 0, edRM410TxData, "lblRM410TxData");
    captions_.Text(lblRM410TxData, "TX Data", ":");
    btnRM410TxAll = CommandButton(s, "btnRM410TxAll");
    captions_.Text(btnRM410TxAll, "Send TX Data All");
    g->addWidget(btnRM410TxAll, 0, 2);
    edRM410RxData = ReadOnly(s, "edRM410RxData", 0);
    captions_.Text(AddField(g, 1, 0, edRM410RxData, "lblRM410RxData"), "RX Data", ":");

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
    RadioPage::ApplyCaptions();
    lblRM410PanIdHex->setText(QLatin1Char('(') + Msg("Hex") + QLatin1Char(')'));
    for (int i = 0; i < cmbRM410Channel->count(); ++i)
        cmbRM410Channel->setItemText(i, q2::Rm410ChannelItemNumber(i) + Msg("MHz"));
    cmbRM410RxEncrypt->setItemText(0, Msg("None"));
}

// -- Set sheet

void Rm410Page::ShowIdMode(const QByteArray& a) {
    const q2::IdModeRecord r = q2::DecodeIdModeRecord(a);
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
    channel_ = {
        q2::kCmdRadioChannel,
        [this] {
            return q2::RadioByteRecord(q2::Rm410ChannelByte(cmbRM410Channel->currentIndex()));
        },
        [this](const QByteArray& a) {
            SelectIndex(cmbRM410Channel, q2::Rm410ChannelIndex(q2::RadioByteOf(a)));
        }};
    idleTime_ =
        WordSetting(q2::kCmdRadioIdleTime, edRM410IdleTime, q2::RadioIdleTimeFromText, DecimalText);
    comIdleTime_ = WordSetting(q2::kCmdRadioComIdleTime, edRM410ComIdleTime,
                               q2::RadioIdleTimeFromText, DecimalText);
    transfer_ = ListSetting(q2::kCmdRadioTransfer, cmbRM410Tran);
    idMode_ = {q2::kCmdRadioIdMode, [this] { return q2::BuildIdModePayload(IdModeOfControls()); },
               [this](const QByteArray& a) { ShowIdMode(a); }};
}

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
    const bool on[2] = {chkRM410Do1->isChecked(), chkRM410Do2->isChecked()};
    {
        // The two sets are not examined: the read-back says what the module holds.
        const auto wait = host_.BeginLongOperation(q2::LongOperationKind::Wait);
        for (int channel = 1; channel <= 2; ++channel) {
            host_.SendCommand(q2::kCmdRadioDo, q2::BuildRadioDoPayload(channel, on[channel - 1]));
            // Lets the window repaint between the module's output changes. When the link goes
            // away meanwhile the message bar already says so, and the page may be gone.
            if (!wait->Pause(50) || !wait->Pause(50)) return;
        }
    }
    btnRM410GetDoClick();
}

void Rm410Page::btnRM410GetDoClick() {
    SetOrGet(q2::kCmdRadioDo, {}, [this](const QByteArray& a) { ShowDo(a); });
}

void Rm410Page::btnRM410GetDiClick() {
    SetOrGet(q2::kCmdRadioDi, {}, [this](const QByteArray& a) {
        const std::array<bool, 4> lit = q2::DecodeRadioDi(a);
        for (int i = 0; i < 4; ++i) shRM410Di[i]->SetColour(lit[i] ? Qt::green : Qt::red);
    });
}

// -- Status sheet

void Rm410Page::ShowDeviceInfo(const q2::RadioDeviceInfo& info) {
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
    const bool ok =
        Exchange(q2::kCmdRadioInfo, {}, {q2::kRadioInfoShortLength, q2::kRadioInfoLongLength});
    if (ok) ShowDeviceInfo(*q2::DecodeRadioDeviceInfo(Answer()));
    host_.ShowResult(ok);
}

// -- Text LED sheet

std::optional<QByteArray> Rm410Page::LedTextBytes() {
    const auto encoding =
        q2::LedEncoding(qBound(0, cmbLEDDP1Encoding->currentIndex(), q2::kLedEncodingCount - 1));
    const auto bytes = q2::EncodeLedText(edLEDDP1->text(), encoding);
    if (!bytes) {
        host_.ShowText(false, q2::NotEncodableText(encoding));
        return std::nullopt;
    }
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
        const auto wait = host_.BeginLongOperation(q2::LongOperationKind::Wait);
        if (!wait->Pause(q2::kLedFramePauseMs)) return;
    }
    host_.RawExchange(q2::LedCloseFrame(), q2::kLedTextTimeoutMs, 0);
}

void Rm410Page::btnLED1ShowOneClick() {
    const auto text = LedTextBytes();
    if (!text) return;
    const auto first = q2::RadioForwardPayload(q2::TextLedFrame(*text));
    const bool sent = Exchange(q2::kCmdRadioForward, *first, {}, q2::kLedTextTimeoutMs) &&
                      host_.result().payloadLength > 0;
    {
        const auto wait = host_.BeginLongOperation(q2::LongOperationKind::Wait);
        if (!wait->Pause(q2::kLedFramePauseMs)) return;
    }
    const bool closed =
        Exchange(q2::kCmdRadioForward, *q2::RadioForwardPayload(q2::LedCloseFrame()), {},
                 q2::kLedTextTimeoutMs) &&
        host_.result().payloadLength > 0;
    host_.ShowResult(sent || closed);
}

void Rm410Page::TestSentence(int encoding) {
    const auto e = q2::LedEncoding(encoding);
    cmbLEDDP1Encoding->setCurrentIndex(encoding);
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
    if (!field) host_.ShowText(false, q2::NotEncodableText(q2::LedEncoding::Ascii));
    return field;
}

void Rm410Page::btnLED2ShowAllClick() {
    chkLED2Twinkling->setChecked(false);
    const auto field = LedNumberBytes();
    if (!field) return;
    host_.RawExchange(q2::LedNumberFrame(*field), q2::kLedTextTimeoutMs, 0);
}

void Rm410Page::btnLED2ShowOneClick() {
    const auto field = LedNumberBytes();
    if (!field) return;
    const bool ok = Exchange(q2::LedNumberCommand(chkLED2Twinkling->isChecked()), *field, {},
                             q2::kLedNumberTimeoutMs) &&
                    host_.result().payloadLength > 0;
    host_.ShowResult(ok);
}

// -- TX/RX Test sheet

void Rm410Page::btnRM410TxAllClick() {
    edRM410RxData->clear();
    const auto bytes = q2::RadioHexBytes(edRM410TxData->text());
    if (!bytes) {
        host_.ShowText(false, q2::NotHexBytesText(Msg("TX Data")));
        return;
    }
    const bool ok = host_.RawExchange(*bytes, q2::kRadioTxTimeoutMs, 0);
    const q2::ResponseBuffer& r = host_.responseBuffer();
    if (ok && r.fill > 0)
        edRM410RxData->setText(
            q2::HexText(QByteArray(reinterpret_cast<const char*>(r.data.data()), r.fill)));
    host_.ShowResult(ok);
}

void Rm410Page::btnRM410TxOneClick() {
    edRM410RxDataOne->clear();
    const auto bytes = q2::RadioHexBytes(edRM410TxDataOne->text());
    if (!bytes) {
        host_.ShowText(false, q2::NotHexBytesText(Msg("TX Data")));
        return;
    }
    const bool ok = Exchange(q2::kCmdRadioForward, *bytes, {}, q2::kRadioTxTimeoutMs);
    if (ok) edRM410RxDataOne->setText(q2::HexText(Answer()));
    host_.ShowResult(ok);
}

// ---- RMVE
// -----------------------------------------------------------------------------------------

RmvePage::RmvePage(q2::PageHost& host) : RadioPage(host, QStringLiteral("tsRMVE")) {
    auto* v = new QVBoxLayout(this);
    pcRMVE = Named(new QTabWidget(this), "pcRMVE");
    v->addWidget(pcRMVE);

    tsRMVESet = Sheet(pcRMVE, "tsRMVESet", "Set", captions_);
    {
        QWidget* s = tsRMVESet;
        auto* g = new QGridLayout(s);
        const QStringList roles = {QStringLiteral("Coordinator"), QStringLiteral("Router")};
        cmbZigbeeDeviceMode = Combo(s, "cmbZigbeeDeviceMode", roles, 1);
        captions_.Items(cmbZigbeeDeviceMode, roles);
        captions_.Text(AddField(g, 0, 0, cmbZigbeeDeviceMode, "lblZigbeeDeviceMode"), "Mode", ":");
        AddSetGet(this, captions_, g, 0, 2, btnSetDeviceMode, "btnSetDeviceMode",
                  &RmvePage::btnSetDeviceModeClick, btnGetDeviceMode, "btnGetDeviceMode",
                  &RmvePage::btnGetDeviceModeClick);
        edZigbeeChannel = Edit(s, "edZigbeeChannel", 2, QStringLiteral("11"), 60);
        captions_.Text(AddField(g, 1, 0, edZigbeeChannel, "lblZigbeeChannel"), "Channel", ":");
        AddSetGet(this, captions_, g, 1, 2, btnSetChannel, "btnSetChannel",
                  &RmvePage::btnSetChannelClick, btnGetChannel, "btnGetChannel",
                  &RmvePage::btnGetChannelClick);
        edZigbeePanID = Edit(s, "edZigbeePanID", 5, QStringLiteral("1"), 60);
        captions_.Text(AddField(g, 2, 0, edZigbeePanID, "lblZigbeePanID"), "PAN ID", ":");
        AddSetGet(this, captions_, g, 2, 2, btnSetPanId, "btnSetPanId", &RmvePage::btnSetPanIdClick,
                  btnGetPanId, "btnGetPanId", &RmvePage::btnGetPanIdClick);
        edZigbeeAesKey = Edit(s, "edZigbeeAesKey", 32, QLatin1String(q2::kDefaultRadioKeyText), 0);
        edZigbeeAesKey->setMinimumWidth(260);
        lblZigbeeAesKey = AddField(g, 3, 0, edZigbeeAesKey, "lblZigbeeAesKey");
        captions_.Text(lblZigbeeAesKey, "Key", ":");
        AddSetGet(this, captions_, g, 3, 2, btnSetAesKey, "btnSetAesKey",
                  &RmvePage::btnSetAesKeyClick, btnGetAesKey, "btnGetAesKey",
                  &RmvePage::btnGetAesKeyClick);
        const QStringList types = {QStringLiteral("RMVE"), QStringLiteral("Plevo Reader"),
                                   QStringLiteral("Zigbee Dongle")};
        cmbZigbeeDeviceType = Combo(s, "cmbZigbeeDeviceType", types, 0);
        captions_.Items(cmbZigbeeDeviceType, types);
        captions_.Text(AddField(g, 4, 0, cmbZigbeeDeviceType, "lblZigbeeDeviceType"), "Type", ":");
        AddSetGet(this, captions_, g, 4, 2, btnSetDeviceType, "btnSetDeviceType",
                  &RmvePage::btnSetDeviceTypeClick, btnGetDeviceType, "btnGetDeviceType",
                  &RmvePage::btnGetDeviceTypeClick);
        g->setColumnStretch(4, 1);
        g->setRowStretch(5, 1);
    }
    mode_ = ListSetting(q2::kCmdRadioMode, cmbZigbeeDeviceMode);
    channel_ = {
        q2::kCmdRadioChannel,
        [this] { return q2::RadioByteRecord(q2::RmveChannelFromText(edZigbeeChannel->text())); },
        [this](const QByteArray& a) {
            edZigbeeChannel->setText(QString::number(q2::RadioByteOf(a)));
        }};
    panId_ = WordSetting(q2::kCmdRadioPanId, edZigbeePanID, q2::RmvePanIdFromText, DecimalText);
    deviceType_ = {
        q2::kCmdRadioDeviceType,
        [this] {
            return q2::RadioByteRecord(q2::RmveDeviceTypeByte(cmbZigbeeDeviceType->currentIndex()));
        },
        [this](const QByteArray& a) {
            cmbZigbeeDeviceType->setCurrentIndex(q2::RmveDeviceTypeIndex(q2::RadioByteOf(a)));
        }};

    tsRMVEStatus = Sheet(pcRMVE, "tsRMVEStatus", "Status", captions_);
    {
        QWidget* s = tsRMVEStatus;
        auto* row = new QHBoxLayout(s);
        row->addWidget(
            StateButtons(s, stateButtons, QStringLiteral("RadioButton%1"), 1, 1, captions_), 0,
            Qt::AlignTop);
        auto* g = new QGridLayout;
        // The Chinese captions end in a full-width colon.
        const char* captions[] = {"PAN_ID:", "Channel:", "Parent Short Address:", "Short Address:"};
        for (int i = 0; i < 4; ++i) {
            const QByteArray name = "Edit" + QByteArray::number(i + 1);
            infoEdits[i] = ReadOnly(s, name.constData(), 60);
            const QByteArray label = "Label" + QByteArray::number(i + 1);
            captions_.Text(AddField(g, i, 0, infoEdits[i], label.constData()), captions[i]);
        }
        btnRMVEInfo = CommandButton(s, "btnRMVEInfo");
        captions_.Text(btnRMVEInfo, "Get Device Info");
        g->addWidget(btnRMVEInfo, 4, 1, Qt::AlignLeft);
        g->setRowStretch(5, 1);
        row->addLayout(g);
        row->addStretch(1);
        connect(btnRMVEInfo, &QPushButton::clicked, this, &RmvePage::btnRMVEInfoClick);
    }
}

void RmvePage::btnSetDeviceModeClick() {
    Set(mode_);
}

void RmvePage::btnGetDeviceModeClick() {
    Get(mode_);
}

void RmvePage::btnSetChannelClick() {
    Set(channel_);
}

void RmvePage::btnGetChannelClick() {
    Get(channel_);
}

void RmvePage::btnSetPanIdClick() {
    Set(panId_);
}

void RmvePage::btnGetPanIdClick() {
    Get(panId_);
}

void RmvePage::btnSetAesKeyClick() {
    SetKey(edZigbeeAesKey);
}

void RmvePage::btnGetAesKeyClick() {
    GetKey(edZigbeeAesKey);
}

void RmvePage::btnSetDeviceTypeClick() {
    Set(deviceType_);
}

void RmvePage::btnGetDeviceTypeClick() {
    Get(deviceType_);
}

void RmvePage::btnRMVEInfoClick() {
    const bool ok =
        Exchange(q2::kCmdRadioInfo, {}, {q2::kRadioInfoShortLength, q2::kRadioInfoLongLength});
    if (ok) {
        const q2::RadioDeviceInfo info = *q2::DecodeRadioDeviceInfo(Answer());
        CheckState(info, stateButtons);
        infoEdits[0]->setText(info.panId);
        infoEdits[1]->setText(info.channel);
        infoEdits[2]->setText(info.parentShortAddress);
        infoEdits[3]->setText(info.shortAddress);
    }
    host_.ShowResult(ok);
}

// ---- Plevo
// ----------------------------------------------------------------------------------------

PlevoPage::PlevoPage(q2::PageHost& host) : RadioPage(host, QStringLiteral("tsPlevo")) {
    auto* grid = new QGridLayout(this);
    auto group = [this](const char* name, const char* title) {
        auto* g = Named(new QGroupBox(this), name);
        captions_.Text(g, title);
        return g;
    };
    auto setGet = [this](QGridLayout* g, int row, QPushButton*& set, const char* setName,
                         void (PlevoPage::*onSet)(), QPushButton*& get, const char* getName,
                         void (PlevoPage::*onGet)()) {
        auto* buttons = new QGridLayout;
        g->addLayout(buttons, row, 0, 1, 3);
        AddSetGet(this, captions_, buttons, 0, 0, set, setName, onSet, get, getName, onGet);
        buttons->setColumnStretch(2, 1);
    };

    QGroupBox* gbMode = group("gbGuestSendmode", "Tag Send Mode");
    {
        auto* g = new QGridLayout(gbMode);
        const QStringList modes = {QStringLiteral("STOP SEND"), QStringLiteral("AUTO SEND")};
        cmbGuestSendmode = Combo(gbMode, "cmbGuestSendmode", modes, 1);
        captions_.Items(cmbGuestSendmode, modes);
        cmbGuestSendmode->setAccessibleName(QStringLiteral("Tag send mode"));
        g->addWidget(cmbGuestSendmode, 0, 0, 1, 3);
        setGet(g, 1, btnGuestMode_SET, "btnGuestMode_SET", &PlevoPage::btnGuestMode_SETClick,
               btnGuestMode_GET, "btnGuestMode_GET", &PlevoPage::btnGuestMode_GETClick);
    }
    QGroupBox* gbRssi = group("gbGuestRssi", "RSSI Filter");
    {
        auto* g = new QGridLayout(gbRssi);
        sbGuestRssi = ScrollBar(gbRssi, "sbGuestRssi", 0, 255, 0);
        sbGuestRssi->setAccessibleName(QStringLiteral("RSSI filter"));
        pnGuestRssi = Panel(gbRssi, "pnGuestRssi", kPanelWidth);
        g->addWidget(sbGuestRssi, 0, 0, 1, 2);
        g->addWidget(pnGuestRssi, 0, 2);
        setGet(g, 1, btnGuestRssi_SET, "btnGuestRssi_SET", &PlevoPage::btnGuestRssi_SETClick,
               btnGuestRssi_GET, "btnGuestRssi_GET", &PlevoPage::btnGuestRssi_GETClick);
        connect(sbGuestRssi, &QScrollBar::valueChanged, pnGuestRssi,
                [this](int v) { pnGuestRssi->setText(QString::number(v)); });
        pnGuestRssi->setText(QString::number(sbGuestRssi->value()));
    }
    QGroupBox* gbVer = group("gbGuestVer", "Version Filter");
    {
        auto* g = new QGridLayout(gbVer);
        const char* captions[] = {"TAG VER 1", "TAG VER 2", "TAG VER 3"};
        auto* checks = new QHBoxLayout;
        for (int i = 0; i < 3; ++i) {
            const QByteArray name = "cbGuestVer" + QByteArray::number(i + 1);
            cbGuestVer[i] = Check(gbVer, name.constData(), true);
            captions_.Text(cbGuestVer[i], captions[i]);
            checks->addWidget(cbGuestVer[i]);
        }
        g->addLayout(checks, 0, 0, 1, 3);
        setGet(g, 1, btnGuestVer_SET, "btnGuestVer_SET", &PlevoPage::btnGuestVer_SETClick,
               btnGuestVer_GET, "btnGuestVer_GET", &PlevoPage::btnGuestVer_GETClick);
    }
    QGroupBox* gbGain = group("gbGainLevel", "Gain Level");
    {
        auto* g = new QGridLayout(gbGain);
        sbGainLevel = ScrollBar(gbGain, "sbGainLevel", q2::kGainLevelMin, q2::kGainLevelMax,
                                q2::kGainLevelMax);
        sbGainLevel->setPageStep(1);
        sbGainLevel->setAccessibleName(QStringLiteral("Gain level"));
        pnGainLevel = Panel(gbGain, "pnGainLevel", kPanelWidth);
        g->addWidget(sbGainLevel, 0, 0, 1, 2);
        g->addWidget(pnGainLevel, 0, 2);
        setGet(g, 1, butGainLevel_SET, "butGainLevel_SET", &PlevoPage::butGainLevel_SETClick,
               btnGainLevel_GET, "btnGainLevel_GET", &PlevoPage::btnGainLevel_GETClick);
        connect(sbGainLevel, &QScrollBar::valueChanged, pnGainLevel,
                [this](int v) { pnGainLevel->setText(QString::number(v)); });
        pnGainLevel->setText(QString::number(sbGainLevel->value()));
    }
    grid->addWidget(gbMode, 0, 0);
    grid->addWidget(gbRssi, 0, 1);
    grid->addWidget(gbVer, 1, 0);
    grid->addWidget(gbGain, 1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
}

void PlevoPage::SetTag(q2::TagParameter p, quint8 value) {
    host_.ShowResult(host_.SendCommand(q2::kCmdTagSet, q2::BuildTagSetPayload(p, value)) &&
                     q2::TagAnswerByte(Answer(), p).has_value());
}

void PlevoPage::GetTag(q2::TagParameter p, const std::function<void(quint8)>& show) {
    const bool sent = host_.SendCommand(q2::kCmdTagGet, q2::BuildTagGetPayload(p));
    const auto value = sent ? q2::TagAnswerByte(Answer(), p) : std::nullopt;
    if (value) show(*value);
    host_.ShowResult(value.has_value());
}

void PlevoPage::btnGuestMode_SETClick() {
    SetTag(q2::TagParameter::SendMode, q2::TagSendModeByte(cmbGuestSendmode->currentIndex()));
}

void PlevoPage::btnGuestMode_GETClick() {
    GetTag(q2::TagParameter::SendMode,
           [this](quint8 v) { cmbGuestSendmode->setCurrentIndex(q2::TagSendModeIndex(v)); });
}

void PlevoPage::btnGuestRssi_SETClick() {
    SetTag(q2::TagParameter::RssiFilter, quint8(sbGuestRssi->value()));
}

void PlevoPage::btnGuestRssi_GETClick() {
    GetTag(q2::TagParameter::RssiFilter, [this](quint8 v) { sbGuestRssi->setValue(v); });
}

void PlevoPage::btnGuestVer_SETClick() {
    SetTag(q2::TagParameter::VersionFilter,
           q2::TagVersionBits({cbGuestVer[0]->isChecked(), cbGuestVer[1]->isChecked(),
                               cbGuestVer[2]->isChecked()}));
}

void PlevoPage::btnGuestVer_GETClick() {
    GetTag(q2::TagParameter::VersionFilter, [this](quint8 v) {
        const std::array<bool, 3> versions = q2::TagVersionsOf(v);
        for (int i = 0; i < 3; ++i) cbGuestVer[i]->setChecked(versions[i]);
    });
}

void PlevoPage::butGainLevel_SETClick() {
    SetTag(q2::TagParameter::Gain, q2::GainByteOfLevel(sbGainLevel->value()));
}

void PlevoPage::btnGainLevel_GETClick() {
    GetTag(q2::TagParameter::Gain,
           [this](quint8 v) { sbGainLevel->setValue(q2::GainLevelOfByte(v)); });
}

// ---- CE/FCC test modes
// ----------------------------------------------------------------------------

RadioTestSection::RadioTestSection(q2::PageHost& host, const Layout& layout)
    : PageSection(host, QLatin1String(layout.objectName)), layout_(layout) {
    const QString p = QLatin1String(layout.prefix);
    auto name = [&p](const char* pattern) { return QString::fromLatin1(pattern).arg(p); };
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    group = new QGroupBox(this);
    group->setObjectName(name("gb%1Test"));
    captions_.Text(group, layout.title);
    outer->addWidget(group);
    auto* g = new QGridLayout(group);

    // TX/RX and modulation: two groups of their own, so each pair is exclusive.
    auto pair = [&](QRadioButton*& first, const char* firstName, const char* firstCaption,
                    QRadioButton*& second, const char* secondName, const char* secondCaption) {
        auto* box = new QWidget(group);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        first = new QRadioButton(box);
        first->setObjectName(name(firstName));
        second = new QRadioButton(box);
        second->setObjectName(name(secondName));
        captions_.Text(first, firstCaption);
        captions_.Text(second, secondCaption);
        first->setChecked(true);
        h->addWidget(first);
        h->addWidget(second);
        return box;
    };
    auto* modes = new QHBoxLayout;
    modes->addWidget(pair(rbTX, "rb%1TX", "TX Mode", rbRX, "rb%1RX", "RX Mode"));
    modes->addSpacing(16);
    modes->addWidget(pair(rbMOD, "rb%1MOD", "Modulation", rbNoMOD, "rb%1NoMOD", "No Modulation"));
    modes->addStretch(1);
    g->addLayout(modes, 0, 0, 1, 6);

    auto bar = [&](const char* barName, const char* panelName, int max, int value, QLabel*& panel) {
        auto* s = new QScrollBar(Qt::Horizontal, group);
        s->setObjectName(name(barName));
        s->setRange(0, max);
        s->setValue(value);
        s->setMinimumWidth(180);
        panel = Panel(group, "", kPanelWidth);
        panel->setObjectName(name(panelName));
        panel->setText(QString::number(value));
        return s;
    };
    sbCh = bar("sb%1Ch", "pn%1Ch", layout.channelMax, layout.channelStart, pnCh);
    sbPA = bar("sb%1PA", "pn%1PA", layout.powerMax, layout.powerMax, pnPA);
    auto* lblCh = new QLabel(group);
    lblCh->setObjectName(name("lbl%1Ch"));
    lblCh->setBuddy(sbCh);
    captions_.Text(lblCh, "Channel", ":");
    auto* lblPA = new QLabel(group);
    lblPA->setObjectName(name("lbl%1PA"));
    lblPA->setBuddy(sbPA);
    captions_.Text(lblPA, "Power", ":");
    g->addWidget(lblCh, 1, 0);
    g->addWidget(sbCh, 1, 1);
    g->addWidget(pnCh, 1, 2);
    g->addWidget(lblPA, 2, 0);
    g->addWidget(sbPA, 2, 1);
    g->addWidget(pnPA, 2, 2);
    auto small = [&](const char* buttonName, const char* caption) {
        QPushButton* b = Button(group, "", kSmallButtonWidth);
        b->setObjectName(name(buttonName));
        captions_.Text(b, caption);
        return b;
    };
    btnChLow = small("btn%1ChLow", "Low");
    btnChMid = small("btn%1ChMid", "Mid");
    btnChHigh = small("btn%1ChHigh", "High");
    g->addWidget(btnChLow, 1, 3);
    g->addWidget(btnChMid, 1, 4);
    g->addWidget(btnChHigh, 1, 5);
    btnSet = CommandButton(group, "");
    btnSet->setObjectName(name("btn%1Set"));
    captions_.Text(btnSet, "Set Mode");
    g->addWidget(btnSet, 2, 3, 1, 3);
    g->setColumnStretch(6, 1);
}

q2::RadioTestMode RadioTestSection::mode() const {
    return {rbTX->isChecked(), rbMOD->isChecked(), sbCh->value(), sbPA->value()};
}

void RadioTestSection::ShowChannel() {
    pnCh->setText(QString::number(sbCh->value()));
}

void RadioTestSection::ShowPower() {
    pnPA->setText(QString::number(sbPA->value()));
}

namespace {

constexpr RadioTestSection::Layout kCc2530{
    "pnCC2530Test",         "CC2530 Test Mode",    "CC2530",
    q2::kCc2530ChannelMax,  q2::kCc2530ChannelLow, q2::kCc2530ChannelMid,
    q2::kCc2530ChannelHigh, q2::kCc2530ChannelMid, q2::kCc2530PowerMax};
constexpr RadioTestSection::Layout kCc2510{
    "pnCC2510Test",         "CC2510/CC2500 Test Mode", "CC2510",
    q2::kCc2510ChannelMax,  q2::kCc2510ChannelLow,     q2::kCc2510ChannelMid,
    q2::kCc2510ChannelHigh, q2::kCc2510ChannelMid,     q2::kCc2510PowerMax};

}  // namespace

Cc2530Section::Cc2530Section(q2::PageHost& host) : RadioTestSection(host, kCc2530) {
    connect(btnSet, &QPushButton::clicked, this, &Cc2530Section::btnCC2530SetClick);
    connect(btnChLow, &QPushButton::clicked, this, &Cc2530Section::btnCC2530ChLowClick);
    connect(btnChMid, &QPushButton::clicked, this, &Cc2530Section::btnCC2530ChMidClick);
    connect(btnChHigh, &QPushButton::clicked, this, &Cc2530Section::btnCC2530ChHighClick);
    connect(sbCh, &QScrollBar::valueChanged, this, &Cc2530Section::sbCC2530ChChange);
    connect(sbPA, &QScrollBar::valueChanged, this, &Cc2530Section::sbCC2530PAChange);
}

void Cc2530Section::btnCC2530SetClick() {
    const bool ok = host_.SendCommand(q2::kCmdCc2530Test, q2::BuildCc2530Payload(mode())) &&
                    host_.result().payloadLength == q2::kRadioAnswerLength;
    host_.ShowResult(ok);
}

void Cc2530Section::btnCC2530ChLowClick() {
    sbCh->setValue(layout_.channelLow);
}

void Cc2530Section::btnCC2530ChMidClick() {
    sbCh->setValue(layout_.channelMid);
}

void Cc2530Section::btnCC2530ChHighClick() {
    sbCh->setValue(layout_.channelHigh);
}

void Cc2530Section::sbCC2530ChChange() {
    ShowChannel();
}

void Cc2530Section::sbCC2530PAChange() {
    ShowPower();
}

Cc2510Section::Cc2510Section(q2::PageHost& host) : RadioTestSection(host, kCc2510) {
    connect(btnSet, &QPushButton::clicked, this, &Cc2510Section::btnCC2510SetClick);
    connect(btnChLow, &QPushButton::clicked, this, &Cc2510Section::btnCC2510ChLowClick);
    connect(btnChMid, &QPushButton::clicked, this, &Cc2510Section::btnCC2510ChMidClick);
    connect(btnChHigh, &QPushButton::clicked, this, &Cc2510Section::btnCC2510ChHighClick);
    connect(sbCh, &QScrollBar::valueChanged, this, &Cc2510Section::sbCC2510ChChange);
    connect(sbPA, &QScrollBar::valueChanged, this, &Cc2510Section::sbCC2510PAChange);
}

void Cc2510Section::btnCC2510SetClick() {
    const bool sent = host_.SendCommand(q2::kCmdCc2510Test, q2::BuildCc2510Payload(mode()));
    const int got = host_.result().payloadLength;
    host_.ShowResult(sent && (got == 0 || got == q2::kRadioAnswerLength));
}

void Cc2510Section::btnCC2510ChLowClick() {
    sbCh->setValue(layout_.channelLow);
}

void Cc2510Section::btnCC2510ChMidClick() {
    sbCh->setValue(layout_.channelMid);
}

void Cc2510Section::btnCC2510ChHighClick() {
    sbCh->setValue(layout_.channelHigh);
}

void Cc2510Section::sbCC2510ChChange() {
    ShowChannel();
}

void Cc2510Section::sbCC2510PAChange() {
    ShowPower();
}
