// KEYPAD and WIEGAND.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "defaults_logic.h"
#include "reader_pagekit.h"

using namespace q2::pagekit;
namespace rk = q2::readerkit;

// ---- KEYPAD -------------------------------------------------------------------------------------

KeypadPage::KeypadPage(q2::PageHost& host) : CommandPage(host, QStringLiteral("tsKeypad")) {
    // The group's grid holds two columns of fields, rows 0 to 2 at grid columns 0 and 3, with the
    // Set and Get buttons stacked in column 7.
    auto* v = new QVBoxLayout(this);
    gbKeypad = Named(new QGroupBox(this), "gbKeypad");
    captions_.Text(gbKeypad, "KEYPAD");
    {
        auto* g = new QGridLayout(gbKeypad);
        // The start texts given here (key number 4, status 0, delay 5, touch level 2, backlight
        // 30) are the ones RestoreDefaults writes back, except the touch level, which
        // RestoreDefaults takes from the device model.
        edKeyNumber = rk::NumberEdit(gbKeypad, "edKeyNumber", 3, "4");
        // Item order matters: the Set click puts the combo's current index into the payload, so
        // index 0 is no parity with 4 bits, 1 is with parity and 2 is UID mode.
        cmbKeyMode = rk::CaptionCombo(gbKeypad, "cmbKeyMode", captions_,
                                      {"No Parity 4 Bits", "With Parity", "UID mode"}, 0);
        edStatusNumber = rk::NumberEdit(gbKeypad, "edStatusNumber", 3, "0");
        edStatusDelay = rk::NumberEdit(gbKeypad, "edStatusDelay", 3, "5");
        edTouchLevel = rk::NumberEdit(gbKeypad, "edTouchLevel", 3, "2");
        edBackDelay = rk::NumberEdit(gbKeypad, "edBackDelay", 3, "30");
        rk::Field(g, 0, 0, edKeyNumber, "lblKeyNumber", captions_, "Key Number");
        rk::Field(g, 1, 0, cmbKeyMode, "lblKeyMode", captions_, "Key Mode");
        rk::Field(g, 2, 0, edStatusNumber, "lblStatusNumber", captions_, "Status Number");
        rk::Field(g, 0, 3, edStatusDelay, "lblStatusDelay", captions_, "Status Delay", "Sec");
        rk::Field(g, 1, 3, edTouchLevel, "lblTouchLevel", captions_, "Touch Level");
        rk::Field(g, 2, 3, edBackDelay, "lblBackDelay", captions_, "Backlight Time", "Sec");
        btnSetKeypad = rk::Button(gbKeypad, "btnSetKeypad", captions_, "Set KEYPAD", this,
                                  &KeypadPage::btnSetKeypadClick);
        btnGetKeypad = rk::Button(gbKeypad, "btnGetKeypad", captions_, "Get", this,
                                  &KeypadPage::btnGetKeypadClick, false);
        g->addWidget(btnSetKeypad, 0, 7);
        g->addWidget(btnGetKeypad, 1, 7);
        // Column 6 is left empty and takes the spare width, so the buttons in column 7 keep to the
        // group's right edge.
        g->setColumnStretch(6, 1);
    }
    v->addWidget(gbKeypad);
    // Other families' groups go above this stretch.
    v->addStretch(1);
}

// Writes back the constructor's start texts, except the touch level. That comes from
// DefaultTouchLevelText for the model code of the last successful Get Device, which is still 0 if
// none has succeeded, rather than the fixed 2.
void KeypadPage::RestoreDefaults() {
    edKeyNumber->setText(QStringLiteral("4"));
    edStatusNumber->setText(QStringLiteral("0"));
    cmbKeyMode->setCurrentIndex(0);
    edStatusDelay->setText(QStringLiteral("5"));
    edTouchLevel->setText(q2::DefaultTouchLevelText(host_.device().modelCode));
    edBackDelay->setText(QStringLiteral("30"));
}

// Fills every keypad field from the payload of the last exchange's answer as DecodeKeypad reads
// it; the key mode is chosen in the combo by the decoded value through SelectItem rather than
// typed.
void KeypadPage::ShowKeypad() {
    const auto t = q2::DecodeKeypad(host_.result().payloadBytes());
    edKeyNumber->setText(t->keyNumber);
    rk::SelectItem(cmbKeyMode, t->keyMode);
    edStatusNumber->setText(t->statusNumber);
    edStatusDelay->setText(t->statusDelay);
    edTouchLevel->setText(t->touchLevel);
    edBackDelay->setText(t->backlightTime);
}

// Set sends the six field values, key mode as an index, as the command's payload; the callback
// given to Transact then redraws the fields from the device's answer.
void KeypadPage::btnSetKeypadClick() {
    const q2::KeypadTexts t{edKeyNumber->text(),    cmbKeyMode->currentIndex(),
                            edStatusNumber->text(), edStatusDelay->text(),
                            edTouchLevel->text(),   edBackDelay->text()};
    rk::Transact(host_, q2::kCmdKeypad, q2::BuildKeypadPayload(t), q2::kReaderAnswerLength,
                 [this] { ShowKeypad(); });
}

// Get sends the same command with an empty payload, and its answer goes through the same
// ShowKeypad path as a Set's.
void KeypadPage::btnGetKeypadClick() {
    rk::Transact(host_, q2::kCmdKeypad, {}, q2::kReaderAnswerLength, [this] { ShowKeypad(); });
}

// ---- WIEGAND ------------------------------------------------------------------------------------

namespace {

// Caption suffixes with a leading space, so "S/N" plus the first entry reads "S/N 1"; the same
// suffixes number the ID and CH labels.
const char* const kChannelNumbers[] = {" 1", " 2", " 3", " 4"};
// The channel IDs at start and after Default.
const char* const kIds[] = {"0001", "0002", "0003", "0004"};

// Builds numbered object names, e.g. Numbered("pnWieSn", 2) gives "pnWieSn2"; ApplyProfile finds
// the S/N panels and the first ID edit by exactly these names, so changing the pattern cuts them
// off from the profile step.
QByteArray Numbered(const char* prefix, int n) {
    return QByteArray(prefix) + QByteArray::number(n);
}

}  // namespace

WiegandPage::WiegandPage(q2::PageHost& host) : CommandPage(host, QStringLiteral("tsWiegand")) {
    // Three columns side by side: the mode group on the left with a stretch under it, the channel
    // ID group, and the card test group, which alone takes spare width (stretch 1 when added
    // below).
    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;

    gbWieMode = Named(new QGroupBox(this), "gbWieMode");
    captions_.Text(gbWieMode, "WIEGAND Mode");
    {
        auto* g = new QGridLayout(gbWieMode);
        cmbWieIdMode =
            rk::CaptionCombo(gbWieMode, "cmbWieIdMode", captions_, {"Single-ID", "Mutil-ID"}, 0);
        // The device keeps one ID mode: the box stays hidden at its first item.
        cmbWieIdMode->hide();
        // Both RS485 boxes start at index 1 ("Keypad Reader", "32 bits") and WIE34 at 0;
        // RestoreDefaults puts back the same indexes.
        cmbWieRS485Mode = rk::CaptionCombo(gbWieMode, "cmbWieRS485Mode", captions_,
                                           {"Standard Reader", "Keypad Reader"}, 1);
        cmbWieRS485Bits = rk::CaptionCombo(gbWieMode, "cmbWieRS485Bits", captions_,
                                           {"24 bits", "32 bits", "40 bits", "64 bits"}, 1);
        cmbWie34 = rk::CaptionCombo(gbWieMode, "cmbWie34", captions_, {"STANDARD", "HUAWEI"}, 0);
        rk::Field(g, 0, 0, cmbWieRS485Mode, "lblWieRS485Mode", captions_, "RS485 Mode");
        rk::Field(g, 1, 0, cmbWieRS485Bits, "lblWieRS485Bits", captions_, "RS485");
        rk::Field(g, 2, 0, cmbWie34, "lblWie34", captions_, "WIE34 Mode");
        chkWieRUID = rk::CheckBox(gbWieMode, "chkWieRUID", captions_, "R-UID");
        g->addWidget(chkWieRUID, 3, 1);
        btnWieMode = rk::Button(gbWieMode, "btnWieMode", captions_, "Set Mode", this,
                                &WiegandPage::btnWieModeClick);
        btnWieGetMode = rk::Button(gbWieMode, "btnWieGetMode", captions_, "Get", this,
                                   &WiegandPage::btnWieGetModeClick, false);
        // Both mode buttons share one row spanning the two grid columns, under the R-UID box.
        g->addLayout(rk::ButtonRow({btnWieMode, btnWieGetMode}), 4, 0, 1, 2);
        rk::Tighten(g);
    }
    left->addWidget(gbWieMode);
    left->addStretch(1);

    gbWieID = Named(new QGroupBox(this), "gbWieID");
    captions_.Text(gbWieID, "Set Channel ID");
    {
        auto* g = new QGridLayout(gbWieID);
        // One row per channel n = 1 to 4: the S/N panel with its label in columns 0 and 1, the ID
        // edit with its label in columns 2 and 3; the arrays are indexed n - 1.
        for (int n = 1; n <= 4; ++n) {
            pnWieSn[n - 1] = Panel(gbWieID, Numbered("pnWieSn", n).constData(), 90);
            captions_.Text(
                AddField(g, n - 1, 0, pnWieSn[n - 1], Numbered("lblWieSn", n).constData()), "S/N",
                kChannelNumbers[n - 1]);
            edWieId[n - 1] =
                rk::NumberEdit(gbWieID, Numbered("edWieId", n).constData(), 4, kIds[n - 1]);
            // This label's text is set directly rather than through captions_, so a caption
            // refresh leaves it as "ID 1" to "ID 4".
            AddField(g, n - 1, 2, edWieId[n - 1], Numbered("lblWieId", n).constData())
                ->setText(QStringLiteral("ID") + QLatin1String(kChannelNumbers[n - 1]));
        }
        btnWieID = rk::Button(gbWieID, "btnWieID", captions_, "Set Channel ID", this,
                              &WiegandPage::btnWieIDClick);
        btnWieGetID = rk::Button(gbWieID, "btnWieGetID", captions_, "Get", this,
                                 &WiegandPage::btnWieGetIDClick, false);
        // Row 4 takes the buttons; the empty row 5 takes the spare height so rows 0 to 4 stay
        // packed at the top.
        g->addWidget(btnWieID, 4, 1, 1, 2);
        g->addWidget(btnWieGetID, 4, 3);
        g->setRowStretch(5, 1);
    }

    gbWieCard = Named(new QGroupBox(this), "gbWieCard");
    captions_.Text(gbWieCard, "Card test");
    {
        auto* g = new QGridLayout(gbWieCard);
        for (int n = 1; n <= 4; ++n) {
            pnWieCard[n - 1] = Panel(gbWieCard, Numbered("pnWieCard", n).constData(), 170);
            // Each card panel starts in the resting colour.
            SetPanelColour(pnWieCard[n - 1], rk::RestingColour());
            captions_.Text(
                AddField(g, n - 1, 0, pnWieCard[n - 1], Numbered("lblWieCardCh", n).constData()),
                "CH", kChannelNumbers[n - 1]);
        }
        btnWieCard = rk::Button(gbWieCard, "btnWieCard", captions_, "Auto Read", this,
                                &WiegandPage::btnWieCardClick);
        g->addWidget(btnWieCard, 4, 1);
        g->setRowStretch(5, 1);
    }
    row->addLayout(left);
    row->addWidget(gbWieID);
    row->addWidget(gbWieCard, 1);
}

// Selects each box by its decoded value, the hidden ID-mode box included. The R-UID box is updated
// only when withReverseUid is true: after a Set it keeps what the operator ticked, and after a Get
// it shows the device's value.
void WiegandPage::ShowMode(bool withReverseUid) {
    const auto m = q2::DecodeWiegandMode(host_.result().payloadBytes());
    rk::SelectItem(cmbWieIdMode, m->idMode);
    rk::SelectItem(cmbWieRS485Mode, m->rs485Mode);
    rk::SelectItem(cmbWieRS485Bits, m->rs485Bits);
    rk::SelectItem(cmbWie34, m->wie34);
    if (withReverseUid) chkWieRUID->setChecked(m->reverseUid);
}

void WiegandPage::btnWieModeClick() {
    // Field order follows the WiegandMode initialiser: ID mode, RS485 mode, RS485 bits, WIE34,
    // reverse UID; the hidden ID-mode box is sent like the others.
    const q2::WiegandMode m{cmbWieIdMode->currentIndex(), cmbWieRS485Mode->currentIndex(),
                            cmbWieRS485Bits->currentIndex(), cmbWie34->currentIndex(),
                            chkWieRUID->isChecked()};
    rk::Transact(host_, q2::kCmdWiegandMode, q2::BuildWiegandModePayload(m),
                 q2::kReaderAnswerLength, [this] { ShowMode(false); });
}

void WiegandPage::btnWieGetModeClick() {
    rk::Transact(host_, q2::kCmdWiegandMode, {}, q2::kReaderAnswerLength,
                 [this] { ShowMode(true); });
}

// Writes the four decoded IDs into the edits in channel order.
void WiegandPage::ShowIds() {
    const auto ids = q2::DecodeWiegandIds(host_.result().payloadBytes());
    for (int i = 0; i < 4; ++i) edWieId[i]->setText((*ids)[i]);
}

// Set collects the four ID texts in channel order, and ShowIds then shows the IDs from the answer.
void WiegandPage::btnWieIDClick() {
    std::array<QString, 4> texts;
    for (int i = 0; i < 4; ++i) texts[i] = edWieId[i]->text();
    rk::Transact(host_, q2::kCmdWiegandIds, q2::BuildWiegandIdsPayload(texts),
                 q2::kReaderAnswerLength, [this] { ShowIds(); });
}

void WiegandPage::btnWieGetIDClick() {
    rk::Transact(host_, q2::kCmdWiegandIds, {}, q2::kReaderAnswerLength, [this] { ShowIds(); });
}

// Starts the card run through the startRun callable only when one has been set; otherwise the
// click does nothing.
void WiegandPage::btnWieCardClick() {
    if (startRun) startRun();
}

// Puts back the IDs 0001 to 0004 and the construction-time combo indexes; the R-UID box, the S/N
// panels and the card panels are left as they are.
void WiegandPage::RestoreDefaults() {
    for (int i = 0; i < 4; ++i) edWieId[i]->setText(QLatin1String(kIds[i]));
    cmbWieRS485Bits->setCurrentIndex(1);
    for (QComboBox* first : {cmbWieRS485Mode, cmbWie34, cmbWieIdMode}) first->setCurrentIndex(0);
}
