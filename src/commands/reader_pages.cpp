// READER, the Auto Mode sheet of COMM. and the RTC button of FACTORY; the building blocks the
// reader family's pages share.
#include "reader_pages.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "defaults_logic.h"
#include "reader_pagekit.h"

using namespace q2::pagekit;
namespace rk = q2::readerkit;

namespace q2::readerkit {

// Panel colours as RGB triples: pure yellow here, light blue for RestingColour, dark green for
// ActiveColour and pure red for InactiveColour. In this file only RestingColour is used, as the
// start colour of the three card-test panels.
QColor FreshColour() {
    return {255, 255, 0};
}
QColor RestingColour() {
    return {166, 202, 240};
}
QColor ActiveColour() {
    return {0, 128, 0};
}
QColor InactiveColour() {
    return {255, 0, 0};
}

// The show callback runs only when SendExpecting reports success for the single expected length
// {answerLength}. The show callbacks dereference the decoders' optionals without checking them, so
// they rely on this call refusing answers of any other length. ShowResult runs last, so the
// message bar reports the outcome whether or not the controls were refilled.
void Transact(PageHost& host, quint16 code, const QByteArray& payload, int answerLength,
              const std::function<void()>& show) {
    const bool ok = SendExpecting(host, code, payload, {answerLength});
    if (ok) show();
    host.ShowResult(ok);
}

// An index outside the list leaves the combo as it was instead of clearing it. For example, a
// decoded Wiegand index of 7 on the five-item list, or -1, changes nothing; passing it straight to
// setCurrentIndex(-1) would blank the combo.
void SelectItem(QComboBox* box, int index) {
    if (index >= 0 && index < box->count()) box->setCurrentIndex(index);
}

// The suffix goes to captions.Text together with the caption, the same way Field adds ":" after a
// label.
QCheckBox* CheckBox(QWidget* parent, const char* name, Captions& captions, const char* caption,
                    bool checked, const char* suffix) {
    auto* b = Named(new QCheckBox(parent), name);
    b->setChecked(checked);
    captions.Text(b, caption, suffix);
    return b;
}

// Combo fills the items from `english` and selects `current`. The whole English list then goes to
// captions.Items, unlike the Auto Mode encrypt combo, which hands over only its first item.
QComboBox* CaptionCombo(QWidget* parent, const char* name, Captions& captions,
                        const QStringList& english, int current) {
    QComboBox* box = Combo(parent, name, english, current);
    captions.Items(box, english);
    return box;
}

// The unit label is named after the field's label plus "Unit", for example
// "lblMessageLedDelayUnit". It is parented to the field's own parent and placed two columns right
// of the label, so a row with a unit uses three grid columns.
QLabel* Field(QGridLayout* grid, int row, int column, QWidget* field, const char* labelName,
              Captions& captions, const char* caption, const char* unit) {
    QLabel* label = AddField(grid, row, column, field, labelName);
    captions.Text(label, caption, ":");
    if (unit) {
        auto* u = new QLabel(field->parentWidget());
        u->setObjectName(QLatin1String(labelName) + QLatin1String("Unit"));
        captions.Text(u, unit);
        grid->addWidget(u, row, column + 2);
    }
    return label;
}

// Width grows with the typing limit: 5 digits give 5 * 10 + 18 = 68 pixels.
QLineEdit* NumberEdit(QWidget* parent, const char* name, int digits, const char* text) {
    constexpr int kDigitWidth = 10;
    constexpr int kFrame = 18;
    return Edit(parent, name, digits, QLatin1String(text), digits * kDigitWidth + kFrame);
}

// A typing limit of 0 is passed because the field is filled only from answers and is read-only.
QLineEdit* AnswerEdit(QWidget* parent, const char* name, int width) {
    QLineEdit* e = Edit(parent, name, 0, QString(), width);
    e->setReadOnly(true);
    return e;
}

// Box n+1 takes element n; all sixteen pointers must be set.
void SetChecked(const std::array<QCheckBox*, kChannels>& boxes, const ChannelBoxes& values) {
    for (int n = 0; n < kChannels; ++n) boxes[n]->setChecked(values[n]);
}

ChannelBoxes Checked(const std::array<QCheckBox*, kChannels>& boxes) {
    ChannelBoxes values{};
    for (int n = 0; n < kChannels; ++n) values[n] = boxes[n]->isChecked();
    return values;
}

// The trailing stretch keeps the buttons packed at the left whatever width the row gets.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons) row->addWidget(b);
    row->addStretch(1);
    return row;
}

// Applied to nearly every group and sheet layout on these pages so they line up with each other.
void Tighten(QLayout* layout) {
    constexpr int kMargin = 4;
    constexpr int kSpacing = 3;
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);
}

// The refusal goes out as a failed result, and the caller sends nothing.
void RefuseField(PageHost& host, const char* caption) {
    host.ShowText(false, InvalidFieldText(caption));
}

}  // namespace q2::readerkit

// ---- Lamp ---------------------------------------------------------------------------------------

Lamp::Lamp(QWidget* parent) : QWidget(parent) {
    // The size is fixed once here, so the lamp never grows or shrinks with its layout.
    setFixedSize(sizeHint());
}

void Lamp::setColour(const QColor& colour) {
    // Setting the same colour again does not schedule a repaint.
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

// The circle is inset by one pixel on each side so the outline, drawn in the palette's text
// colour, is not cut off at the widget edge.
void Lamp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(palette().color(QPalette::WindowText));
    p.setBrush(colour_);
    p.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

// ---- READER -------------------------------------------------------------------------------------

namespace {

// Width of the Type and DI result panels.
constexpr int kPanelWidth = 90;
constexpr int kReadIdWidth = 250;  // a 16-byte UID: 32 digits and " - "

// In each of these lists the item's position is the index the payloads carry, so their order must
// stay as it is. For example, "66 bits" sits before "64 bits" at indexes 3 and 4.
const QStringList kInterfaces = {"WIEGAND", "RS485", "WIEGAND & RS485"};
const QStringList kWiegandBits = {"26 bits", "34 bits", "42 bits", "66 bits", "64 bits"};
const QStringList kRs485Bits = {"24 bits", "32 bits", "40 bits", "64 bits", "128 bits"};
const QStringList kCardModes = {"EM", "VESKA", "SECURITY"};
const QStringList kLeds = {"LED Off",
                           "Red(Error) LED",
                           "Green(Ok) LED",
                           "Blue(Power) LED",
                           "Red(Error) LED (10%)",
                           "Green(Ok) LED (10%)",
                           "Blue(Power) LED (10%)"};
// Items 7 and 8 do not flash a message; they put the reader to sleep and wake it up.
const QStringList kMessages = {"None",         "Message Ok", "Message Error", "Message Warning",
                               "Message Scan", "Ok",         "Error",         "Reader Sleep",
                               "Reader Run"};

}  // namespace

// Builds three columns: Interface and Message Mode stacked on the left, Card Type in the middle,
// and Card test taking any extra width. Start values match RestoreDefaults, except the LED item,
// which RestoreDefaults picks by model.
ReaderPage::ReaderPage(q2::PageHost& host) : CommandPage(host, QStringLiteral("tsReader")) {
    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;

    gbInterface = Named(new QGroupBox(this), "gbInterface");
    captions_.Text(gbInterface, "Interface");
    {
        auto* g = new QGridLayout(gbInterface);
        // Start items 2, 0 and 3 are the same as the InterfaceSettings defaults.
        cmbInterface = rk::CaptionCombo(gbInterface, "cmbInterface", captions_, kInterfaces, 2);
        cmbWieBits = rk::CaptionCombo(gbInterface, "cmbWieBits", captions_, kWiegandBits, 0);
        cmbRS485Bits = rk::CaptionCombo(gbInterface, "cmbRS485Bits", captions_, kRs485Bits, 3);
        rk::Field(g, 0, 0, cmbInterface, "lblInterface", captions_, "Mode");
        rk::Field(g, 1, 0, cmbWieBits, "lblWieBits", captions_, "WIEGAND");
        rk::Field(g, 2, 0, cmbRS485Bits, "lblRS485Bits", captions_, "RS485");
        chkRUID = rk::CheckBox(gbInterface, "chkRUID", captions_, "R-UID");
        // R-UID sits beside the RS485 field in row 2.
        g->addWidget(chkRUID, 2, 2);
        btnSetInterface = rk::Button(gbInterface, "btnSetInterface", captions_, "Set Interface",
                                     this, &ReaderPage::btnSetInterfaceClick);
        btnGetInterface = rk::Button(gbInterface, "btnGetInterface", captions_, "Get", this,
                                     &ReaderPage::btnGetInterfaceClick, false);
        g->addLayout(rk::ButtonRow({btnSetInterface, btnGetInterface}), 3, 0, 1, 3);
        rk::Tighten(g);
    }

    gbMessageMode = Named(new QGroupBox(this), "gbMessageMode");
    captions_.Text(gbMessageMode, "Message Mode");
    {
        auto* g = new QGridLayout(gbMessageMode);
        cmbMessageLed = rk::CaptionCombo(gbMessageMode, "cmbMessageLed", captions_, kLeds, 3);
        chkActiveLed = rk::CheckBox(gbMessageMode, "chkActiveLed", captions_, "Active", true);
        edMessageLedDelay = rk::NumberEdit(gbMessageMode, "edMessageLedDelay", 5, "30");
        edMessageBeepDelay = rk::NumberEdit(gbMessageMode, "edMessageBeepDelay", 5, "30");
        rk::Field(g, 0, 0, cmbMessageLed, "lblMessageLed", captions_, "LED");
        // Active spans the unit columns next to the LED combo, which makes this grid four columns
        // wide; the button row below spans all four.
        g->addWidget(chkActiveLed, 0, 2, 1, 2);
        rk::Field(g, 1, 0, edMessageLedDelay, "lblMessageLedDelay", captions_, "Card LED", "x10ms");
        rk::Field(g, 2, 0, edMessageBeepDelay, "lblMessageBeepDelay", captions_, "Card BEEP",
                  "x10ms");
        btnSetMessageMode =
            rk::Button(gbMessageMode, "btnSetMessageMode", captions_, "Set Message Mode", this,
                       &ReaderPage::btnSetMessageModeClick);
        btnGetMessageMode = rk::Button(gbMessageMode, "btnGetMessageMode", captions_, "Get", this,
                                       &ReaderPage::btnGetMessageModeClick, false);
        g->addLayout(rk::ButtonRow({btnSetMessageMode, btnGetMessageMode}), 3, 0, 1, 4);
        rk::Tighten(g);
    }
    left->setSpacing(3);
    left->addWidget(gbInterface);
    left->addWidget(gbMessageMode);
    // The stretch keeps both groups at the top of the column.
    left->addStretch(1);

    gbCardMode = Named(new QGroupBox(this), "gbCardMode");
    captions_.Text(gbCardMode, "Card Type");
    {
        auto* v = new QVBoxLayout(gbCardMode);
        rk::Tighten(v);
        // The four sheets are created without a parent; addTab gives them one. Their order decides
        // which sheet SheetOnTop reports, and the Plevo sheet has no controls of its own.
        pnReaderCard = Named(new QTabWidget(gbCardMode), "pnReaderCard");
        tsCardEM = Named(new QWidget, "tsCardEM");
        tsCardM1 = Named(new QWidget, "tsCardM1");
        tsCardMIC = Named(new QWidget, "tsCardMIC");
        tsCardPlevo = Named(new QWidget, "tsCardPlevo");
        {
            auto* g = new QGridLayout(tsCardEM);
            cmbCardMode = rk::CaptionCombo(tsCardEM, "cmbCardMode", captions_, kCardModes, 0);
            rk::Field(g, 0, 0, cmbCardMode, "lblCardMode", captions_, "Mode");
            g->setColumnStretch(2, 1);
            g->setRowStretch(1, 1);
        }
        {
            auto* g = new QGridLayout(tsCardM1);
            chkM1UID = rk::CheckBox(tsCardM1, "chkM1UID", captions_, "Mifare UID", true);
            chkM1Block = rk::CheckBox(tsCardM1, "chkM1Block", captions_, "Mifare Block");
            chkM1Type7Byte = rk::CheckBox(tsCardM1, "chkM1Type7Byte", captions_, "7 Byte");
            g->addWidget(chkM1UID, 0, 0);
            g->addWidget(chkM1Block, 1, 0);
            g->addWidget(chkM1Type7Byte, 0, 1);
            g->setRowStretch(2, 1);
        }
        {
            auto* g = new QGridLayout(tsCardMIC);
            chkCardTypeA = rk::CheckBox(tsCardMIC, "chkCardTypeA", captions_, "UID(A)", true);
            chkCardTypeABlock = rk::CheckBox(tsCardMIC, "chkCardTypeABlock", captions_, "Block");
            chkCardType7Byte = rk::CheckBox(tsCardMIC, "chkCardType7Byte", captions_, "7 Byte");
            chkCardType15693 =
                rk::CheckBox(tsCardMIC, "chkCardType15693", captions_, "ISO15693", true);
            chkCardTypeB = rk::CheckBox(tsCardMIC, "chkCardTypeB", captions_, "UID(B)", true);
            chkCardTypeBG = rk::CheckBox(tsCardMIC, "chkCardTypeBG", captions_, "GUID(B)", true);
            g->addWidget(chkCardTypeA, 0, 0);
            g->addWidget(chkCardTypeABlock, 1, 0);
            g->addWidget(chkCardType7Byte, 2, 0);
            g->addWidget(chkCardType15693, 0, 1);
            g->addWidget(chkCardTypeB, 1, 1);
            g->addWidget(chkCardTypeBG, 2, 1);
        }
        // Tabs are added with empty text; captions_.Tab then gives each one its caption.
        for (QWidget* sheet : {tsCardEM, tsCardM1, tsCardMIC, tsCardPlevo})
            pnReaderCard->addTab(sheet, QString());
        captions_.Tab(pnReaderCard, tsCardEM, "EM/TEMIC/125K");
        captions_.Tab(pnReaderCard, tsCardM1, "Mifare/ISO14443A");
        captions_.Tab(pnReaderCard, tsCardMIC, "ISO14443A/B/ISO15693");
        captions_.Tab(pnReaderCard, tsCardPlevo, "Plevo");
        v->addWidget(pnReaderCard);

        // This grid sits under the tabs, so the same-card delay, Green Mode and Reset apply
        // whichever sheet is on top.
        auto* g = new QGridLayout;
        edSameCard = rk::NumberEdit(gbCardMode, "edSameCard", 5, "10");
        rk::Field(g, 0, 0, edSameCard, "lblSameCard", captions_, "Same Card Delay", "x100ms");
        chkGreenMode = rk::CheckBox(gbCardMode, "chkGreenMode", captions_, "Green Mode", true);
        chkResetMode = rk::CheckBox(gbCardMode, "chkResetMode", captions_, "Reset", true);
        g->addWidget(chkGreenMode, 1, 0);
        g->addWidget(chkResetMode, 1, 1);
        btnSetCardMode = rk::Button(gbCardMode, "btnSetCardMode", captions_, "Set Card Mode", this,
                                    &ReaderPage::btnSetCardModeClick);
        btnGetCardMode = rk::Button(gbCardMode, "btnGetCardMode", captions_, "Get", this,
                                    &ReaderPage::btnGetCardModeClick, false);
        g->addLayout(rk::ButtonRow({btnSetCardMode, btnGetCardMode}), 2, 0, 1, 3);
        rk::Tighten(g);
        v->addLayout(g);
    }

    gbCardTest = Named(new QGroupBox(this), "gbCardTest");
    captions_.Text(gbCardTest, "Card test");
    {
        auto* g = new QGridLayout(gbCardTest);
        // Starts on item 1, "Message Ok".
        cmbMessage = rk::CaptionCombo(gbCardTest, "cmbMessage", captions_, kMessages, 1);
        rk::Field(g, 0, 0, cmbMessage, "lblMessage", captions_, "Message");
        btnTestMessage = rk::Button(gbCardTest, "btnTestMessage", captions_, "Test Messgae", this,
                                    &ReaderPage::btnTestMessageClick);
        g->addWidget(btnTestMessage, 1, 1);
        edReadDelay = rk::NumberEdit(gbCardTest, "edReadDelay", 5, "100");
        rk::Field(g, 2, 0, edReadDelay, "lblReadDelay", captions_, "Delay", "ms");
        btnAutoRead = rk::Button(gbCardTest, "btnAutoRead", captions_, "Auto Read", this,
                                 &ReaderPage::btnAutoReadClick);
        g->addWidget(btnAutoRead, 3, 1);
        // Result panels for Auto Read. The ID panel is wide enough for a 16-byte UID and spans
        // three columns.
        pnReadType = Panel(gbCardTest, "pnReadType", kPanelWidth);
        pnReadID = Panel(gbCardTest, "pnReadID", kReadIdWidth);
        pnReadDI = Panel(gbCardTest, "pnReadDI", kPanelWidth);
        rk::Field(g, 4, 0, pnReadType, "lblReadType", captions_, "Type");
        // The "ID:" label is built directly rather than through Field, so its text is not handed
        // to captions_. The buddy link ties it to the ID panel.
        auto* lblReadID = Named(new QLabel(QStringLiteral("ID:"), gbCardTest), "lblReadID");
        lblReadID->setBuddy(pnReadID);
        g->addWidget(lblReadID, 5, 0);
        g->addWidget(pnReadID, 5, 1, 1, 3);
        rk::Field(g, 6, 0, pnReadDI, "lblReadDI", captions_, "DI");
        for (QLabel* p : {pnReadType, pnReadID, pnReadDI}) SetPanelColour(p, rk::RestingColour());
        g->setRowStretch(7, 1);
        g->setColumnStretch(3, 1);
        rk::Tighten(g);
    }

    // Only the Card test group gets a stretch factor, so it alone takes the extra width.
    rk::Tighten(row);
    row->addLayout(left);
    row->addWidget(gbCardMode);
    row->addWidget(gbCardTest, 1);
}

// The tab on top selects which part of the card mode word is built and decoded. None is returned
// only for a current widget that is none of the four sheets.
q2::CardSheet ReaderPage::SheetOnTop() const {
    QWidget* top = pnReaderCard->currentWidget();
    if (top == tsCardEM) return q2::CardSheet::EM;
    if (top == tsCardM1) return q2::CardSheet::M1;
    if (top == tsCardMIC) return q2::CardSheet::MIC;
    if (top == tsCardPlevo) return q2::CardSheet::Plevo;
    return q2::CardSheet::None;
}

// Reads every box on both sheets whatever is on top; CardModeWord and ApplyCardModeWord decide
// which of them count.
q2::CardTypeBoxes ReaderPage::Boxes() const {
    q2::CardTypeBoxes b;
    b.m1Uid = chkM1UID->isChecked();
    b.m1Block = chkM1Block->isChecked();
    b.m1SevenByte = chkM1Type7Byte->isChecked();
    b.typeA = chkCardTypeA->isChecked();
    b.typeABlock = chkCardTypeABlock->isChecked();
    b.typeSevenByte = chkCardType7Byte->isChecked();
    b.type15693 = chkCardType15693->isChecked();
    b.typeB = chkCardTypeB->isChecked();
    b.typeBG = chkCardTypeBG->isChecked();
    return b;
}

// Index values the combos do not hold leave those combos unchanged, through SelectItem.
void ReaderPage::ShowInterface(const q2::InterfaceSettings& s) {
    rk::SelectItem(cmbInterface, s.interfaceIndex);
    rk::SelectItem(cmbWieBits, s.wiegandBits);
    rk::SelectItem(cmbRS485Bits, s.rs485Bits);
    chkRUID->setChecked(s.reverseUid);
}

void ReaderPage::btnSetInterfaceClick() {
    // The brace order must follow the InterfaceSettings fields: interface, Wiegand bits, RS485
    // bits, R-UID. A combo with no selection passes -1 to the builder.
    const q2::InterfaceSettings s{cmbInterface->currentIndex(), cmbWieBits->currentIndex(),
                                  cmbRS485Bits->currentIndex(), chkRUID->isChecked()};
    // The answer holds what the device now has, so a Set also refreshes the controls with it.
    rk::Transact(host_, q2::kCmdInterface, q2::BuildInterfacePayload(s), q2::kReaderAnswerLength,
                 [this] { ShowInterface(*q2::DecodeInterface(host_.result().payloadBytes())); });
}

void ReaderPage::btnGetInterfaceClick() {
    // A Get sends an empty payload and shows the same 8-byte answer layout as a Set.
    rk::Transact(host_, q2::kCmdInterface, {}, q2::kReaderAnswerLength,
                 [this] { ShowInterface(*q2::DecodeInterface(host_.result().payloadBytes())); });
}

// withReset is true only for Get, so the answer to a Set never changes the Reset box. em and b are
// seeded from the current controls because ApplyCardModeWord writes only the part that belongs to
// the sheet on top. All other parts are written back to the controls unchanged.
void ReaderPage::ShowCardMode(bool withReset) {
    const auto a = q2::DecodeCardMode(host_.result().payloadBytes());
    edSameCard->setText(q2::DecimalText(a->sameCardDelay));
    int em = cmbCardMode->currentIndex();
    q2::CardTypeBoxes b = Boxes();
    q2::ApplyCardModeWord(SheetOnTop(), a->mode, em, b);
    rk::SelectItem(cmbCardMode, em);
    chkM1UID->setChecked(b.m1Uid);
    chkM1Block->setChecked(b.m1Block);
    chkM1Type7Byte->setChecked(b.m1SevenByte);
    chkCardTypeA->setChecked(b.typeA);
    chkCardTypeABlock->setChecked(b.typeABlock);
    chkCardType7Byte->setChecked(b.typeSevenByte);
    chkCardType15693->setChecked(b.type15693);
    chkCardTypeB->setChecked(b.typeB);
    chkCardTypeBG->setChecked(b.typeBG);
    chkGreenMode->setChecked(a->greenMode);
    if (withReset) chkResetMode->setChecked(a->resetMode);
}

void ReaderPage::btnSetCardModeClick() {
    // Switching tabs before pressing Set changes what is sent. With EM on top only the EM item
    // shapes the word; with a box sheet on top only that sheet's boxes do.
    const quint16 mode = q2::CardModeWord(SheetOnTop(), cmbCardMode->currentIndex(), Boxes());
    const QByteArray payload = q2::BuildCardModePayload(
        mode, edSameCard->text(), chkGreenMode->isChecked(), chkResetMode->isChecked());
    // The answer refreshes the mode and the delay but keeps the Reset box as the user set it.
    rk::Transact(host_, q2::kCmdCardMode, payload, q2::kReaderAnswerLength,
                 [this] { ShowCardMode(false); });
}

void ReaderPage::btnGetCardModeClick() {
    rk::Transact(host_, q2::kCmdCardMode, {}, q2::kReaderAnswerLength,
                 [this] { ShowCardMode(true); });
}

void ReaderPage::ShowMessageMode() {
    // The Active box and the LED item come from separate fields of the decoded answer; the delays
    // are shown in decimal.
    const auto a = q2::DecodeMessageMode(host_.result().payloadBytes());
    chkActiveLed->setChecked(a->active);
    rk::SelectItem(cmbMessageLed, a->ledIndex);
    edMessageLedDelay->setText(q2::DecimalText(a->ledDelay));
    edMessageBeepDelay->setText(q2::DecimalText(a->beepDelay));
}

void ReaderPage::btnSetMessageModeClick() {
    // The LED combo index and the Active flag go in separately; the builder combines them into the
    // LED word.
    const QByteArray payload =
        q2::BuildMessageModePayload(cmbMessageLed->currentIndex(), chkActiveLed->isChecked(),
                                    edMessageLedDelay->text(), edMessageBeepDelay->text());
    rk::Transact(host_, q2::kCmdMessageMode, payload, q2::kReaderAnswerLength,
                 [this] { ShowMessageMode(); });
}

void ReaderPage::btnGetMessageModeClick() {
    rk::Transact(host_, q2::kCmdMessageMode, {}, q2::kReaderAnswerLength,
                 [this] { ShowMessageMode(); });
}

void ReaderPage::btnTestMessageClick() {
    // Whatever the reader answers, it took the message.
    host_.ShowResult(host_.SendCommand(q2::kCmdReaderMessage,
                                       q2::TestMessagePayload(cmbMessage->currentIndex())));
}

void ReaderPage::btnAutoReadClick() {
    // startRun may be left empty, and then the button does nothing.
    if (startRun) startRun();
}

void ReaderPage::RestoreDefaults() {
    chkRUID->setChecked(false);
    cmbInterface->setCurrentIndex(2);
    cmbWieBits->setCurrentIndex(0);
    cmbRS485Bits->setCurrentIndex(3);
    // The LED item depends on the connected device's model code, unlike the fixed start item 3 in
    // the constructor.
    cmbMessageLed->setCurrentIndex(q2::DefaultMessageLedItem(host_.device().modelCode));
    edMessageLedDelay->setText(QStringLiteral("30"));
    edMessageBeepDelay->setText(QStringLiteral("30"));
    edSameCard->setText(QStringLiteral("10"));
    cmbCardMode->setCurrentIndex(0);
    // Boxes checked at construction are checked again here; the block boxes and the ISO 7-byte box
    // are cleared.
    for (QCheckBox* on : {chkActiveLed, chkGreenMode, chkResetMode, chkM1UID, chkCardTypeA,
                          chkCardTypeB, chkCardTypeBG, chkCardType15693})
        on->setChecked(true);
    for (QCheckBox* off : {chkM1Block, chkCardTypeABlock, chkCardType7Byte}) off->setChecked(false);
}

// ---- COMM.: Auto Mode ---------------------------------------------------------------------------

AutoModeSection::AutoModeSection(q2::PageHost& host)
    : PageSection(host, QStringLiteral("pnAutoMode")) {
    // Each flag is listed with its own enum value so the on-screen order can differ from the bit
    // order. Boxes are placed six per row in table order, while flagBoxes is indexed by enum
    // value. For example, CLR is entry 6 and lands at row 1, column 0, yet it is stored at
    // flagBoxes[kAutoCLR]. All eleven enum values appear exactly once, so every flagBoxes entry
    // gets filled.
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* flags = new QGridLayout;
    struct FlagBox {
        q2::AutoModeFlag flag;
        const char* name;
        const char* caption;
        bool translated;  // ID, BCC and CRC read the same in every language
    };
    static constexpr FlagBox kBoxes[] = {
        {q2::kAutoEN, "chkAutoEN", "EN", true},       {q2::kAutoID, "chkAutoID", "ID", false},
        {q2::kAutoSN, "chkAutoSN", "S/N", true},      {q2::kAutoPIN, "chkAutoPIN", "PIN", true},
        {q2::kAutoASC, "chkAutoASC", "ASC", true},    {q2::kAutoEXIT, "chkAutoEXIT", "EXIT", true},
        {q2::kAutoCLR, "chkAutoCLR", "CLR", true},    {q2::kAutoBCC, "chkAutoBCC", "BCC", false},
        {q2::kAutoCRC, "chkAutoCRC", "CRC", false},   {q2::kAutoDI, "chkAutoDI", "DI", true},
        {q2::kAutoTIME, "chkAutoTIME", "TIME", true},
    };
    constexpr int kPerRow = 6;
    int i = 0;
    for (const FlagBox& b : kBoxes) {
        // Untranslated boxes get their caption as fixed Latin-1 text and are not handed to
        // captions_.
        QCheckBox* box = b.translated
                             ? rk::CheckBox(this, b.name, captions_, b.caption)
                             : Named(new QCheckBox(QLatin1String(b.caption), this), b.name);
        flagBoxes[b.flag] = box;
        flags->addWidget(box, i / kPerRow, i % kPerRow);
        ++i;
    }
    // EN also gets its own member name, pointing at the same box as flagBoxes[kAutoEN].
    chkAutoEN = flagBoxes[q2::kAutoEN];
    v->addLayout(flags);

    auto* g = new QGridLayout;
    cmbAutoEncrypt =
        Combo(this, "cmbAutoEncrypt",
              {QStringLiteral("None"), QStringLiteral("SES-VESKA"), QStringLiteral("AES-128")}, 0);
    // Only "None" is handed to captions_; the two cipher names stay as written. The combo index is
    // the encryption index the payload carries.
    captions_.Items(cmbAutoEncrypt, {QStringLiteral("None")});
    rk::Field(g, 0, 0, cmbAutoEncrypt, "lblAutoEncrypt", captions_, "Encrypt");
    edAutoModeDelay = rk::NumberEdit(this, "edAutoModeDelay", 5, "10");
    edAutoHeartbeat = rk::NumberEdit(this, "edAutoHeartbeat", 5, "0");
    rk::Field(g, 1, 0, edAutoModeDelay, "lblAutoModeDelay", captions_, "Delay", "x100ms");
    rk::Field(g, 2, 0, edAutoHeartbeat, "lblAutoHeartbeat", captions_, "Heartbeat", "x100ms");
    btnAutoMode = rk::Button(this, "btnAutoMode", captions_, "Set Auto Mode", this,
                             &AutoModeSection::btnAutoModeClick);
    btnGetAutoMode = rk::Button(this, "btnGetAutoMode", captions_, "Get", this,
                                &AutoModeSection::btnGetAutoModeClick, false);
    btnAutoQ1 = rk::Button(this, "btnAutoQ1", captions_, "Q1", this,
                           &AutoModeSection::btnAutoQ1Click, false);
    btnAutoQ2 = rk::Button(this, "btnAutoQ2", captions_, "Q2", this,
                           &AutoModeSection::btnAutoQ2Click, false);
    // Set, Get and the preset pair stack in column 4; the stretch on column 3 pushes them to the
    // right edge.
    g->addWidget(btnAutoMode, 0, 4);
    g->addWidget(btnGetAutoMode, 1, 4);
    auto* presets = new QHBoxLayout;
    presets->addWidget(btnAutoQ1);
    presets->addWidget(btnAutoQ2);
    g->addLayout(presets, 2, 4);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    v->addStretch(1);
}

void AutoModeSection::Show(const q2::AutoModeSettings& s) {
    // Flags are applied in enum order, the same order btnAutoModeClick reads them in.
    for (int f = 0; f < q2::kAutoFlagCount; ++f) flagBoxes[f]->setChecked(s.flags[f]);
    // Set directly without a range check, because both the decoder and the presets supply an index
    // the combo holds.
    cmbAutoEncrypt->setCurrentIndex(s.encryptIndex);
    edAutoModeDelay->setText(q2::DecimalText(s.delay));
    edAutoHeartbeat->setText(q2::DecimalText(s.heartbeat));
}

void AutoModeSection::ShowAnswer() {
    // The optional is dereferenced unchecked; Transact calls this only after a successful
    // exchange.
    Show(*q2::DecodeAutoMode(host_.result().payloadBytes()));
}

void AutoModeSection::btnAutoModeClick() {
    // Flags are read by enum value, so the table order in the constructor has no effect on the
    // payload.
    q2::AutoModeFlags flags{};
    for (int f = 0; f < q2::kAutoFlagCount; ++f) flags[f] = flagBoxes[f]->isChecked();
    const QByteArray payload = q2::BuildAutoModePayload(
        flags, cmbAutoEncrypt->currentIndex(), edAutoModeDelay->text(), edAutoHeartbeat->text());
    rk::Transact(host_, q2::kCmdAutoMode, payload, q2::kReaderAnswerLength,
                 [this] { ShowAnswer(); });
}

void AutoModeSection::btnGetAutoModeClick() {
    rk::Transact(host_, q2::kCmdAutoMode, {}, q2::kReaderAnswerLength, [this] { ShowAnswer(); });
}

void AutoModeSection::btnAutoQ1Click() {
    // The presets fill the sheet only; the user must still press Set to send them.
    Show(q2::AutoModePresetQ1());
}

void AutoModeSection::btnAutoQ2Click() {
    Show(q2::AutoModePresetQ2());
}

void AutoModeSection::RestoreDefaults() {
    // Every flag cleared, no cipher, delay 10, no heartbeat.
    Show(q2::AutoModeSettings());
}

// ---- FACTORY: RTC trim --------------------------------------------------------------------------

Vk86RtcSection::Vk86RtcSection(q2::PageHost& host)
    : PageSection(host, QStringLiteral("pnVK86RTC")) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    // The RTC trim goes out on the same command code as the test message, only with a different
    // payload.
    btnVK86RTC512 = rk::Button(this, "btnVK86RTC512", captions_, "VK86 Set RTC 512Hz(PC13) ", this,
                               &Vk86RtcSection::btnVK86RTC512Click);
    v->addWidget(btnVK86RTC512);
}

void Vk86RtcSection::btnVK86RTC512Click() {
    // Like the test message, any answer counts as success and nothing is decoded.
    host_.ShowResult(host_.SendCommand(q2::kCmdReaderMessage, q2::Vk86Rtc512Payload()));
}
