// The series-86 page and BT TEST.
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "reader_pagekit.h"

using namespace q2::pagekit;
namespace rk = q2::readerkit;

namespace {

// The item order is the value sent: btnSet86TouchSensorClick passes the combo's currentIndex, so
// reordering these strings changes what the reader receives.
const QStringList kReadModes = {"Auto", "Touch Key", "IR Sensor", "Touch Key or IR Sensor", "Off"};
// Shared by the Touch Key and IR Sensor combos, which start at items 0 and 1, so by default the
// touch key reads CALL and the IR sensor reads DI4.
const QStringList kTouchInputs = {"CALL", "DI4", "DI5", "DISABLE"};
// Same first four items as kReadModes, but index 4 is "Tag Read" instead of "Off". The index, not
// the text, goes into the DI/DO record.
const QStringList kRs485Outputs = {"Auto", "Touch Key", "IR Sensor", "Touch Key or IR Sensor",
                                   "Tag Read"};
// A different order from kRs485Outputs: here "Auto" is index 3, not 0. A Wiegand output and an
// RS485 output with the same text therefore carry different numbers.
const QStringList kWiegandOutputs = {"Touch Key", "IR Sensor", "Touch Key or IR Sensor", "Auto",
                                     "Tag Read"};
// Caption suffixes for the six DO time labels; the six entries match the six-step time loop.
const char* const kNumbers[] = {"1", "2", "3", "4", "5", "6"};
// Suffixes for DO labels: the RS485 loop uses all four entries, the Wiegand loop only the first
// two.
const char* const kLabelNumbers[] = {"1:", "2:", "3:", "4:"};

// Builds numbered object names, for example Numbered("cmb86RS485DO", 3) gives "cmb86RS485DO3".
// Callers take constData() inside the same full expression, so the temporary buffer lives for the
// whole call.
QByteArray Numbered(const char* prefix, int n) {
    return QByteArray(prefix) + QByteArray::number(n);
}

}  // namespace

// ---- Series 86 ----------------------------------------------------------------------------------

Vk86Page::Vk86Page(q2::PageHost& host) : CommandPage(host, QStringLiteral("tsVK86")) {
    auto* v = new QVBoxLayout(this);
    rk::Tighten(v);
    // Three records, one sheet each: the page is too short to show them side by side.
    pc86 = Named(new QTabWidget(this), "pc86");
    // Each sheet is added with an empty tab text, then captions_.Tab supplies the title. Every
    // sheet gets a QHBoxLayout, and the later static_casts on ts86Touch->layout() and
    // ts86BTPlevo->layout() rely on that type.
    auto sheet = [this](const char* name, const char* title) {
        auto* s = Named(new QWidget, name);
        pc86->addTab(s, QString());
        captions_.Tab(pc86, s, title);
        auto* layout = new QHBoxLayout(s);
        rk::Tighten(layout);
        return s;
    };
    QWidget* ts86Touch = sheet("ts86Touch", "Touch IR Sensor");
    QWidget* ts86BTPlevo = sheet("ts86BTPlevo", "Plevo TAG/BT");
    QWidget* ts86DIDO = sheet("ts86DIDO", "DI/DO Mode");
    v->addWidget(pc86);

    gb86Touch = Named(new QGroupBox(ts86Touch), "gb86Touch");
    captions_.Text(gb86Touch, "Touch IR Sensor");
    {
        auto* g = new QGridLayout(gb86Touch);
        // The read-mode, touch and IR combos take their items through captions_, while the IR
        // power percentages go in as fixed strings.
        cmb86RFIDMode = rk::CaptionCombo(gb86Touch, "cmb86RFIDMode", captions_, kReadModes, 0);
        cmb86TouchKey = rk::CaptionCombo(gb86Touch, "cmb86TouchKey", captions_, kTouchInputs, 0);
        cmb86IRSensor = rk::CaptionCombo(gb86Touch, "cmb86IRSensor", captions_, kTouchInputs, 1);
        cmb86IRPower = Combo(gb86Touch, "cmb86IRPower",
                             {QStringLiteral("100%"), QStringLiteral("50%"), QStringLiteral("25%"),
                              QStringLiteral("10%")},
                             0);
        rk::Field(g, 0, 0, cmb86RFIDMode, "lbl86RFIDMode", captions_, "HF/LF Read");
        rk::Field(g, 1, 0, cmb86TouchKey, "lbl86TouchKey", captions_, "Touch Key");
        rk::Field(g, 2, 0, cmb86IRSensor, "lbl86IRSensor", captions_, "IR Sensor");
        rk::Field(g, 3, 0, cmb86IRPower, "lbl86IRPower", captions_, "IR Power");
        btnSet86TouchSensor =
            rk::Button(gb86Touch, "btnSet86TouchSensor", captions_, "Set Touch IR Sensor", this,
                       &Vk86Page::btnSet86TouchSensorClick);
        btnGet86TouchSensor = rk::Button(gb86Touch, "btnGet86TouchSensor", captions_, "Get", this,
                                         &Vk86Page::btnGet86TouchSensorClick, false);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(btnSet86TouchSensor);
        buttons->addWidget(btnGet86TouchSensor);
        // The Set/Get pair sits on row 4 below the four fields and spans both the label and the
        // field column.
        g->addLayout(buttons, 4, 0, 1, 2);
    }
    ts86Touch->layout()->addWidget(gb86Touch);
    // The trailing stretch pushes the group box to the left instead of letting it fill the sheet.
    static_cast<QHBoxLayout*>(ts86Touch->layout())->addStretch(1);

    gb86BTPlevo = Named(new QGroupBox(ts86BTPlevo), "gb86BTPlevo");
    captions_.Text(gb86BTPlevo, "Plevo TAG/BT");
    {
        auto* g = new QGridLayout(gb86BTPlevo);
        cmb86Plevo = rk::CaptionCombo(gb86BTPlevo, "cmb86Plevo", captions_,
                                      {"Key", "Auto", "IR Sensor", "Off"}, 0);
        ed86PlevoRSSI = rk::NumberEdit(gb86BTPlevo, "ed86PlevoRSSI", 3, "120");
        ed86PlevoSame = rk::NumberEdit(gb86BTPlevo, "ed86PlevoSame", 5, "50");
        ed86PlevoGain = rk::NumberEdit(gb86BTPlevo, "ed86PlevoGain", 2, "13");
        ed86PlevoExID1 = rk::NumberEdit(gb86BTPlevo, "ed86PlevoExID1", 5, "0");
        ed86PlevoExID2 = rk::NumberEdit(gb86BTPlevo, "ed86PlevoExID2", 5, "0");
        rk::Field(g, 0, 0, cmb86Plevo, "lbl86Plevo", captions_, "Plevo TAG");
        rk::Field(g, 1, 0, ed86PlevoRSSI, "lbl86PlevoRSSI", captions_, "RSSI Filter");
        rk::Field(g, 2, 0, ed86PlevoSame, "lbl86PlevoSame", captions_, "Same Tag Delay");
        rk::Field(g, 3, 0, ed86PlevoGain, "lbl86PlevoGain", captions_, "Gain Level");
        // Both Area ID labels share one caption, "Area ID", and differ only by the " 1:" and " 2:"
        // suffixes.
        captions_.Text(AddField(g, 4, 0, ed86PlevoExID1, "lbl86PlevoExID1"), "Area ID", " 1:");
        captions_.Text(AddField(g, 5, 0, ed86PlevoExID2, "lbl86PlevoExID2"), "Area ID", " 2:");

        // The BT settings fill columns 2 and 3 of the same grid, beside the Plevo fields in
        // columns 0 and 1.
        cmb86BtMode = rk::CaptionCombo(gb86BTPlevo, "cmb86BtMode", captions_,
                                       {"Auto", "IR Sensor", "Off"}, 0);
        ed86BTSame = rk::NumberEdit(gb86BTPlevo, "ed86BTSame", 3, "50");
        // Starts at item 2, so the default BT version is "BT 4.0".
        cmbBt3040 = rk::CaptionCombo(gb86BTPlevo, "cmbBt3040", captions_,
                                     {"BT 3.0+4.0", "BT 3.0", "BT 4.0"}, 2);
        // The default PIN comes from q2::kDefaultBtPin, the same constant the BT TEST page uses
        // for its BT PIN field.
        ed86BTPIN = Edit(gb86BTPlevo, "ed86BTPIN", 4, QLatin1String(q2::kDefaultBtPin), 60);
        ed86BTNAME = Edit(gb86BTPlevo, "ed86BTNAME", 16, QStringLiteral("VKBT_99999999"), 130);
        rk::Field(g, 0, 2, cmb86BtMode, "lbl86BtMode", captions_, "BT Mode");
        rk::Field(g, 1, 2, ed86BTSame, "lbl86BTSame", captions_, "Same Card Delay");
        rk::Field(g, 2, 2, cmbBt3040, "lblBt3040", captions_, "BT Version");
        rk::Field(g, 3, 2, ed86BTPIN, "lbl86BTPIN", captions_, "BT PIN");
        rk::Field(g, 4, 2, ed86BTNAME, "lbl86BTNAME", captions_, "BT Name");
        btnSet86BtPlevo = rk::Button(gb86BTPlevo, "btnSet86BtPlevo", captions_, "Set Plevo TAG/BT",
                                     this, &Vk86Page::btnSet86BtPlevoClick);
        btnGet86BtPlevo = rk::Button(gb86BTPlevo, "btnGet86BtPlevo", captions_, "Get", this,
                                     &Vk86Page::btnGet86BtPlevoClick, false);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(btnSet86BtPlevo);
        buttons->addWidget(btnGet86BtPlevo);
        // The buttons take row 5 of the BT columns, level with Area ID 2. The stretch on row 6
        // keeps all rows packed at the top.
        g->addLayout(buttons, 5, 2, 1, 2);
        g->setRowStretch(6, 1);
    }

    ts86BTPlevo->layout()->addWidget(gb86BTPlevo);
    static_cast<QHBoxLayout*>(ts86BTPlevo->layout())->addStretch(1);

    gb86DIDO = Named(new QGroupBox(ts86DIDO), "gb86DIDO");
    captions_.Text(gb86DIDO, "DI/DO Mode");
    {
        auto* v = new QVBoxLayout(gb86DIDO);
        rk::Tighten(v);
        auto* boxes = new QGridLayout;
        rk::Tighten(boxes);
        struct ModeBox {
            const char* name;
            const char* caption;
        };
        // The array order fixes the modeBoxes index, and DiDo copies modeBoxes[i] into d.modes[i],
        // so this order is the order of the mode flags in the record.
        static constexpr ModeBox kModes[] = {{"chk86ControllerMode", "Controller Mode"},
                                             {"chk86RS485Master", "RS485 Reader Mode"},
                                             {"chk86PatrolMode", "Patrol Mode"},
                                             {"chk86BCardMode", "BCard Free Mode"},
                                             {"chk86PlevoDirectMode", "Plevo Direct Mode"},
                                             {"chk86WieIn", "Wiegand Reader Mode"}};
        // i / 3 and i % 3 lay the six boxes out as two rows of three; for example i = 4 lands at
        // row 1, column 1. Column 3 is left free for the Set/Get buttons.
        for (int i = 0; i < 6; ++i) {
            modeBoxes[i] = rk::CheckBox(gb86DIDO, kModes[i].name, captions_, kModes[i].caption);
            boxes->addWidget(modeBoxes[i], i / 3, i % 3);
        }
        // This is an alias for the first mode box. It is the only mode box with its own click
        // handler, which fills in a controller preset.
        chk86ControllerMode = modeBoxes[0];
        connect(chk86ControllerMode, &QCheckBox::clicked, this,
                &Vk86Page::chk86ControllerModeClick);
        v->addLayout(boxes);

        pc86DIDO = Named(new QTabWidget(gb86DIDO), "pc86DIDO");
        auto* ts86RS485 = Named(new QWidget, "ts86RS485");
        auto* ts86Wiegand = Named(new QWidget, "ts86Wiegand");
        {
            auto* g = new QGridLayout(ts86RS485);
            rk::Tighten(g);
            const QStringList di2 = {"DI2", "DO3 Auto", "DO3 Touch Key", "DO3 IR Sensor",
                                     "DO3 Touch Key or IR Sensor"};
            const QStringList di3 = {"DI3", "DO4 Auto", "DO4 Touch Key", "DO4 IR Sensor",
                                     "DO4 Touch Key or IR Sensor"};
            // DO1 and DO2 share kRs485Outputs, starting at 3 ("Touch Key or IR Sensor") and 1
            // ("Touch Key"). DO3 and DO4 get lists whose item 0 keeps the pin as input DI2 or DI3
            // and whose other items make it output DO3 or DO4.
            const QStringList* items[] = {&kRs485Outputs, &kRs485Outputs, &di2, &di3};
            const int starts[] = {3, 1, 0, 0};
            for (int i = 0; i < 4; ++i) {
                cmb86RS485DO[i] =
                    rk::CaptionCombo(ts86RS485, Numbered("cmb86RS485DO", i + 1).constData(),
                                     captions_, *items[i], starts[i]);
                // Two rows by two pairs of columns: DO1 at (0,0), DO2 at (1,0), DO3 at (0,2), DO4
                // at (1,2). Each label is captioned "DO" plus its number, such as "1:".
                captions_.Text(AddField(g, i % 2, 2 * (i / 2), cmb86RS485DO[i],
                                        Numbered("lbl86RS485DO", i + 1).constData()),
                               "DO", kLabelNumbers[i]);
            }
        }
        {
            auto* g = new QGridLayout(ts86Wiegand);
            rk::Tighten(g);
            // The defaults are DO1 = "Touch Key or IR Sensor" (item 2) and DO2 = "Touch Key" (item
            // 0) of kWiegandOutputs.
            const int starts[] = {2, 0};
            for (int i = 0; i < 2; ++i) {
                cmb86WieDO[i] =
                    rk::CaptionCombo(ts86Wiegand, Numbered("cmb86WieDO", i + 1).constData(),
                                     captions_, kWiegandOutputs, starts[i]);
                captions_.Text(
                    AddField(g, i, 0, cmb86WieDO[i], Numbered("lbl86WieDO", i + 1).constData()),
                    "DO", kLabelNumbers[i]);
            }
            // Stretching the empty column 2 keeps the two Wiegand fields at their natural width on
            // the left.
            g->setColumnStretch(2, 1);
        }
        pc86DIDO->addTab(ts86RS485, QString());
        pc86DIDO->addTab(ts86Wiegand, QString());
        captions_.Tab(pc86DIDO, ts86RS485, "RS485 Mode");
        captions_.Tab(pc86DIDO, ts86Wiegand, "WIEGAND Mode");
        // Stretch factor 1 gives any spare height of the group to the RS485/Wiegand tabs.
        v->addWidget(pc86DIDO, 1);

        // Message and the six output times on one line.
        auto* line = new QHBoxLayout;
        line->setSpacing(3);
        cmb86Message = rk::CaptionCombo(gb86DIDO, "cmb86Message", captions_,
                                        {"LEDGI", "LEDRI", "BEEPI", "DO1", "DO2"}, 0);
        auto* messageLabel = Named(new QLabel(gb86DIDO), "lbl86Message");
        messageLabel->setBuddy(cmb86Message);
        captions_.Text(messageLabel, "Message", ":");
        line->addWidget(messageLabel);
        cmb86Message->setMinimumWidth(90);
        line->addWidget(cmb86Message);
        line->addSpacing(12);
        auto* timeLabel = Named(new QLabel(gb86DIDO), "lbl86DOTime");
        captions_.Text(timeLabel, "Time", ":");
        line->addWidget(timeLabel);
        // Builds names like "ed86DO1Time" and "lbl86DO1Time" via Numbered(...).append("Time"). The
        // fixed width of 52 keeps all six pairs on one line with the message combo.
        for (int i = 0; i < 6; ++i) {
            ed86DOTime[i] = rk::NumberEdit(
                gb86DIDO, Numbered("ed86DO", i + 1).append("Time").constData(), 5, "50");
            auto* label =
                Named(new QLabel(gb86DIDO), Numbered("lbl86DO", i + 1).append("Time").constData());
            ed86DOTime[i]->setFixedWidth(52);
            label->setBuddy(ed86DOTime[i]);
            captions_.Text(label, "DO", kNumbers[i]);
            line->addWidget(label);
            line->addWidget(ed86DOTime[i]);
        }
        line->addStretch(1);
        v->addLayout(line);
        // The buttons beside the mode boxes.
        btnSet86DIDO = rk::Button(gb86DIDO, "btnSet86DIDO", captions_, "Set DI/DO Mode", this,
                                  &Vk86Page::btnSet86DIDOClick);
        btnGet86DIDO = rk::Button(gb86DIDO, "btnGet86DIDO", captions_, "Get", this,
                                  &Vk86Page::btnGet86DIDOClick, false);
        // The buttons go in column 3 of the mode box grid, rows 0 and 1, to the right of the three
        // box columns.
        boxes->addWidget(btnSet86DIDO, 0, 3);
        boxes->addWidget(btnGet86DIDO, 1, 3);
    }
    // No stretch is added here, so the DI/DO group fills the sheet's width, unlike the other two
    // sheets.
    ts86DIDO->layout()->addWidget(gb86DIDO);
}

void Vk86Page::ShowTouch() {
    // Decodes whatever answer host_ currently holds, so it only makes sense as the callback of the
    // exchange that produced that answer. The four values go back into the combos through
    // SelectItem.
    const auto t = q2::Decode86Touch(host_.result().payloadBytes());
    rk::SelectItem(cmb86RFIDMode, t->rfidMode);
    rk::SelectItem(cmb86TouchKey, t->touchKey);
    rk::SelectItem(cmb86IRSensor, t->irSensor);
    rk::SelectItem(cmb86IRPower, t->irPower);
}

void Vk86Page::btnSet86TouchSensorClick() {
    // Each field is the combo's item index, in the same order the four combos appear on screen.
    const q2::Vk86Touch t{cmb86RFIDMode->currentIndex(), cmb86TouchKey->currentIndex(),
                          cmb86IRSensor->currentIndex(), cmb86IRPower->currentIndex()};
    // Set and Get use the same command and expected length. Set also shows the answer, so the
    // controls end up showing what the reader returned rather than what was typed.
    rk::Transact(host_, q2::kCmd86TouchSensor, q2::Build86TouchPayload(t), q2::k86TouchLength,
                 [this] { ShowTouch(); });
}

void Vk86Page::btnGet86TouchSensorClick() {
    // Get sends an empty payload; the answer is decoded by the same ShowTouch as Set.
    rk::Transact(host_, q2::kCmd86TouchSensor, {}, q2::k86TouchLength, [this] { ShowTouch(); });
}

void Vk86Page::ShowBtPlevo() {
    const auto t = q2::Decode86BtPlevo(host_.result().payloadBytes());
    rk::SelectItem(cmb86Plevo, t->plevoMode);
    ed86PlevoRSSI->setText(t->rssi);
    ed86PlevoSame->setText(t->sameTag);
    ed86PlevoGain->setText(t->gain);
    ed86PlevoExID1->setText(t->areaId1);
    ed86PlevoExID2->setText(t->areaId2);
    rk::SelectItem(cmb86BtMode, t->btMode);
    ed86BTSame->setText(t->btSame);
    rk::SelectItem(cmbBt3040, t->btVersion);
    ed86BTPIN->setText(t->btPin);
    ed86BTNAME->setText(t->btName);
}

void Vk86Page::btnSet86BtPlevoClick() {
    // The edits' texts are passed unparsed. Build86BtPlevoPayload does the checking and names the
    // first field it rejects.
    q2::Vk86BtPlevoTexts t;
    t.plevoMode = cmb86Plevo->currentIndex();
    t.rssi = ed86PlevoRSSI->text();
    t.sameTag = ed86PlevoSame->text();
    t.gain = ed86PlevoGain->text();
    t.areaId1 = ed86PlevoExID1->text();
    t.areaId2 = ed86PlevoExID2->text();
    t.btMode = cmb86BtMode->currentIndex();
    t.btSame = ed86BTSame->text();
    t.btVersion = cmbBt3040->currentIndex();
    t.btPin = ed86BTPIN->text();
    t.btName = ed86BTNAME->text();
    const q2::CheckedPayload request = q2::Build86BtPlevoPayload(t);
    // On a rejected field nothing is sent; RefuseField reports the field named by badField.
    if (!request.ok()) return rk::RefuseField(host_, request.badField);
    rk::Transact(host_, q2::kCmd86BtPlevo, request.payload, q2::k86RecordLength,
                 [this] { ShowBtPlevo(); });
}

void Vk86Page::btnGet86BtPlevoClick() {
    rk::Transact(host_, q2::kCmd86BtPlevo, {}, q2::k86RecordLength, [this] { ShowBtPlevo(); });
}

// Gathers every DI/DO control into one record. The same record feeds the Set payload and serves as
// the base for the controller preset.
q2::Vk86DiDo Vk86Page::DiDo() const {
    q2::Vk86DiDo d;
    for (int i = 0; i < 6; ++i) d.modes[i] = modeBoxes[i]->isChecked();
    for (int i = 0; i < 4; ++i) d.rs485Do[i] = cmb86RS485DO[i]->currentIndex();
    d.message = cmb86Message->currentIndex();
    for (int i = 0; i < 2; ++i) d.wiegandDo[i] = cmb86WieDO[i]->currentIndex();
    for (int i = 0; i < 6; ++i) d.outputTimes[i] = ed86DOTime[i]->text();
    return d;
}

// The inverse of DiDo: each record field goes back into the control it came from, with combo
// values set through SelectItem.
void Vk86Page::ShowDiDo(const q2::Vk86DiDo& d) {
    for (int i = 0; i < 6; ++i) modeBoxes[i]->setChecked(d.modes[i]);
    for (int i = 0; i < 4; ++i) rk::SelectItem(cmb86RS485DO[i], d.rs485Do[i]);
    rk::SelectItem(cmb86Message, d.message);
    for (int i = 0; i < 2; ++i) rk::SelectItem(cmb86WieDO[i], d.wiegandDo[i]);
    for (int i = 0; i < 6; ++i) ed86DOTime[i]->setText(d.outputTimes[i]);
}

void Vk86Page::ShowDiDoAnswer() {
    ShowDiDo(*q2::Decode86DiDo(host_.result().payloadBytes()));
}

void Vk86Page::btnSet86DIDOClick() {
    rk::Transact(host_, q2::kCmd86DiDo, q2::Build86DiDoPayload(DiDo()), q2::k86RecordLength,
                 [this] { ShowDiDoAnswer(); });
}

void Vk86Page::btnGet86DIDOClick() {
    rk::Transact(host_, q2::kCmd86DiDo, {}, q2::k86RecordLength, [this] { ShowDiDoAnswer(); });
}

void Vk86Page::chk86ControllerModeClick() {
    // Only checking the box applies the preset; unchecking leaves every other control as it is.
    if (!chk86ControllerMode->isChecked()) return;
    // The preset is applied to a copy of the current controls and only redisplayed. Nothing is
    // sent until Set DI/DO Mode is pressed.
    q2::Vk86DiDo d = DiDo();
    q2::PresetControllerMode(d);
    ShowDiDo(d);
}

// ---- BT TEST ------------------------------------------------------------------------------------

BtTestPage::BtTestPage(q2::PageHost& host) : CommandPage(host, QStringLiteral("tsBTTest")) {
    auto* v = new QVBoxLayout(this);
    gbBTCard = Named(new QGroupBox(this), "gbBTCard");
    captions_.Text(gbBTCard, "BT Card");
    {
        auto* g = new QGridLayout(gbBTCard);
        edBTCardBTPIN = Edit(gbBTCard, "edBTCardBTPIN", 4, QLatin1String(q2::kDefaultBtPin), 60);
        edBTCardUID = Edit(gbBTCard, "edBTCardUID", 16, QStringLiteral("0000000000000001"), 150);
        edBTCardPIN = Edit(gbBTCard, "edBTCardPIN", 16, QString(), 150);
        chkBTCardAdmin = rk::CheckBox(gbBTCard, "chkBTCardAdmin", captions_, "Admin");
        rk::Field(g, 0, 0, edBTCardBTPIN, "lblBTCardBTPIN", captions_, "BT PIN");
        rk::Field(g, 1, 0, edBTCardUID, "lblBTCardUID", captions_, "UID");
        rk::Field(g, 2, 0, edBTCardPIN, "lblBTCardPIN", captions_, "PIN");
        g->addWidget(chkBTCardAdmin, 3, 1);
        btnBTCard = rk::Button(gbBTCard, "btnBTCard", captions_, "BT Card", this,
                               &BtTestPage::btnBTCardClick);
        btnBTCardGet = rk::Button(gbBTCard, "btnBTCardGet", captions_, "Get", this,
                                  &BtTestPage::btnBTCardGetClick, false);
        btnAutoAddCard = rk::Button(gbBTCard, "btnAutoAddCard", captions_, "Auto Add Card", this,
                                    &BtTestPage::btnAutoAddCardClick);
        g->addWidget(btnBTCard, 0, 2);
        g->addWidget(btnBTCardGet, 1, 2);
        g->addWidget(btnAutoAddCard, 2, 2);

        // These three read-only fields are filled only by ShowCard from a BT Card answer.
        edBTCardModel = rk::AnswerEdit(gbBTCard, "edBTCardModel", 60);
        edBTCardSN = rk::AnswerEdit(gbBTCard, "edBTCardSN", 90);
        edBTCardClock = rk::AnswerEdit(gbBTCard, "edBTCardClock", 180);
        rk::Field(g, 0, 3, edBTCardModel, "lblBTCardModel", captions_, "Model");
        rk::Field(g, 1, 3, edBTCardSN, "lblBTCardSN", captions_, "S/N");
        rk::Field(g, 2, 3, edBTCardClock, "lblBTCardClock", captions_, "Clock");
        g->setColumnStretch(5, 1);
    }
    v->addWidget(gbBTCard);
    v->addStretch(1);
}

void BtTestPage::ShowCard() {
    const auto a = q2::DecodeBtCard(host_.result().payloadBytes());
    edBTCardModel->setText(a->model);
    edBTCardSN->setText(a->serial);
    edBTCardClock->setText(a->clockText);
    // Keeps the answer's clock for btnBTCardClick, which passes clock_ into the next BT Card
    // payload. A Get or Set before each BT Card press therefore decides which clock is sent.
    clock_ = a->clock7;
}

void BtTestPage::btnBTCardClick() {
    const q2::BtCardTexts t{edBTCardBTPIN->text(), edBTCardUID->text(), edBTCardPIN->text(),
                            chkBTCardAdmin->isChecked()};
    // The BT PIN, UID, PIN and Admin flag are validated by BuildBtCardPayload together with the
    // clock kept from the last answer.
    const q2::CheckedPayload request = q2::BuildBtCardPayload(t, clock_);
    if (!request.ok()) return rk::RefuseField(host_, request.badField);
    rk::Transact(host_, q2::kCmdBtCard, request.payload, q2::kBtCardAnswerLength,
                 [this] { ShowCard(); });
}

void BtTestPage::btnBTCardGetClick() {
    rk::Transact(host_, q2::kCmdBtCard, {}, q2::kBtCardAnswerLength, [this] { ShowCard(); });
}

void BtTestPage::btnAutoAddCardClick() {
    // Only the BT PIN is needed here; a rejected PIN stops the request before anything is sent.
    const q2::CheckedPayload request = q2::BuildAutoAddCardPayload(edBTCardBTPIN->text());
    if (!request.ok()) return rk::RefuseField(host_, request.badField);
    // The result goes straight to the host's display. It is not decoded into Model, S/N or Clock,
    // and clock_ stays as it was.
    host_.ShowResult(
        q2::SendExpecting(host_, q2::kCmdBtCard, request.payload, {q2::kBtCardAnswerLength}));
}
