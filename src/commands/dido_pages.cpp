// DI/DO: the NO/NC sense and links of the channels, Set DO with the input lamps, Auto DI/DO.
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <map>

#include "reader_pagekit.h"

using namespace q2::pagekit;
namespace rk = q2::readerkit;

namespace {

// Channel names: "chkDI" + n.
QByteArray ChannelName(const char* prefix, int n) {
    // Appends the decimal number to the prefix with no padding, so ("chkDI", 3) gives "chkDI3" and
    // ("chkDI", 12) gives "chkDI12".
    return QByteArray(prefix) + QByteArray::number(n);
}

// A channel's caption: the name printed at its terminal ("DI3", "DO12", "L1"), kept for the
// life of the captions that point at it.
const char* ChannelCaption(const char* prefix, int n) {
    // A function-local static map keyed by the name: std::map never moves its nodes, so a pointer
    // into a stored value stays valid while other entries are added, for the rest of the program.
    static std::map<QByteArray, QByteArray> captions;
    const QByteArray name = ChannelName(prefix, n);
    // emplace inserts only when the name is new; for a name already present the freshly built copy
    // is discarded and the stored one's buffer is returned, so repeated calls for ("DI", 3) hand
    // back the same pointer.
    return captions.emplace(name, name).first->second.constData();
}

// Sixteen channels side by side only fit in a smaller type; the family stays the language's.
void SmallType(QWidget* w) {
    // Only the point size is set on a default QFont; the other attributes are left to the font the
    // widget would otherwise inherit.
    constexpr int kChannelPointSize = 9;
    QFont f;
    f.setPointSize(kChannelPointSize);
    w->setFont(f);
}

// A row of sixteen boxes captioned with their channel names in a grid row.
std::array<QCheckBox*, q2::kChannels> BoxRow(QWidget* parent, QGridLayout* grid, int row,
                                             const char* prefix, const char* caption,
                                             Captions& captions) {
    // The array counts from 0 while channels count from 1: box n-1 holds channel n and sits in
    // grid column n, which leaves column 0 free for the toggle buttons of the NO/NC group.
    std::array<QCheckBox*, q2::kChannels> boxes{};
    for (int n = 1; n <= q2::kChannels; ++n) {
        // The object name uses the box prefix and the caption uses the terminal prefix, so prefix
        // "chkDON" with caption "DO" gives a box named chkDON5 captioned DO5.
        boxes[n - 1] = rk::CheckBox(parent, ChannelName(prefix, n).constData(), captions,
                                    ChannelCaption(caption, n));
        SmallType(boxes[n - 1]);
        grid->addWidget(boxes[n - 1], row, n);
    }
    return boxes;
}

// Every box of a row cleared when its first one is checked, all checked otherwise.
void ToggleRow(const std::array<QCheckBox*, q2::kChannels>& boxes) {
    // Only the first box decides: with boxes 1 and 3 checked every box is cleared, with only box 2
    // checked every box is checked.
    const bool check = !boxes[0]->isChecked();
    for (QCheckBox* b : boxes) b->setChecked(check);
}

}  // namespace

// Builds two group boxes stacked in one column, the NO/NC group with its three toggle rows, mode
// combos and Set/Get, then the test group with output boxes, input lamps, Set DO and the auto run;
// the final stretch keeps both at the top.
DidoPage::DidoPage(q2::PageHost& host) : CommandPage(host, QStringLiteral("tsDIDO")) {
    auto* v = new QVBoxLayout(this);

    gbDIDONoNc = Named(new QGroupBox(this), "gbDIDONoNc");
    captions_.Text(gbDIDONoNc, "DI NO/NC");
    {
        auto* g = new QGridLayout(gbDIDONoNc);
        rk::Tighten(g);
        // No horizontal gap, so the full row of channel boxes plus the button column fits across
        // the group.
        g->setHorizontalSpacing(0);
        g->setVerticalSpacing(2);
        btnDINONC = rk::Button(gbDIDONoNc, "btnDINONC", captions_, "DI", this,
                               &DidoPage::btnDINONCClick, false);
        btnDONONC = rk::Button(gbDIDONoNc, "btnDONONC", captions_, "DO", this,
                               &DidoPage::btnDONONCClick, false);
        btnDIDOLINK = rk::Button(gbDIDONoNc, "btnDIDOLINK", captions_, "LINK", this,
                                 &DidoPage::btnDIDOLINKClick, false);
        // Caps the three toggle buttons at 44 pixels so column 0 stays narrow beside the channel
        // columns.
        for (QPushButton* b : {btnDINONC, btnDONONC, btnDIDOLINK}) b->setMaximumWidth(44);
        g->addWidget(btnDINONC, 0, 0);
        g->addWidget(btnDONONC, 1, 0);
        g->addWidget(btnDIDOLINK, 2, 0);
        // Rows 0 to 2 line up with the DI, DO and LINK buttons already placed in column 0 of the
        // same rows; chkDON is captioned DO1, DO2 and so on, chkLINK L1, L2 and so on.
        chkDI = BoxRow(gbDIDONoNc, g, 0, "chkDI", "DI", captions_);
        chkDON = BoxRow(gbDIDONoNc, g, 1, "chkDON", "DO", captions_);
        chkLINK = BoxRow(gbDIDONoNc, g, 2, "chkLINK", "L", captions_);

        auto* modes = new QHBoxLayout;
        // The last argument is the starting item: DI mode starts on Hold at index 1 and DO mode on
        // Normal at index 0, the same items RestoreDefaults selects.
        cmbDIMode = rk::CaptionCombo(gbDIDONoNc, "cmbDIMode", captions_, {"Normal", "Hold"}, 1);
        cmbDOMode = rk::CaptionCombo(gbDIDONoNc, "cmbDOMode", captions_, {"Normal", "Restore"}, 0);
        auto* modeGrid = new QGridLayout;
        rk::Field(modeGrid, 0, 0, cmbDIMode, "lblDIMode", captions_, "DI Mode");
        rk::Field(modeGrid, 0, 2, cmbDOMode, "lblDOMode", captions_, "DO Mode");
        modes->addLayout(modeGrid);
        modes->addStretch(1);
        btnSetDIDONoNc = rk::Button(gbDIDONoNc, "btnSetDIDONoNc", captions_, "Set DI DO Mode", this,
                                    &DidoPage::btnSetDIDONoNcClick);
        btnGetDIDONoNc = rk::Button(gbDIDONoNc, "btnGetDIDONoNc", captions_, "Get", this,
                                    &DidoPage::btnGetDIDONoNcClick, false);
        modes->addWidget(btnSetDIDONoNc);
        modes->addWidget(btnGetDIDONoNc);
        // Row 3 spans kChannels + 1 columns, column 0 through the last channel, so the mode bar
        // runs under every box.
        g->addLayout(modes, 3, 0, 1, q2::kChannels + 1);
    }

    gbDIDOTest = Named(new QGroupBox(this), "gbDIDOTest");
    captions_.Text(gbDIDOTest, "DI/DO Test");
    {
        auto* g = new QGridLayout(gbDIDOTest);
        rk::Tighten(g);
        g->setHorizontalSpacing(0);
        g->setVerticalSpacing(2);
        chkDO = BoxRow(gbDIDOTest, g, 0, "chkDO", "DO", captions_);
        for (int n = 1; n <= q2::kChannels; ++n) {
            // Each input gets a lamp and a DIn label in the same column as the matching output box
            // in row 0; within this file only btnSetDOClick recolours the lamps.
            shDI[n - 1] = Named(new Lamp(gbDIDOTest), ChannelName("shDI", n).constData());
            lblDI[n - 1] = Named(new QLabel(gbDIDOTest), ChannelName("lblDI", n).constData());
            captions_.Text(lblDI[n - 1], ChannelCaption("DI", n));
            SmallType(lblDI[n - 1]);
            auto* cell = new QHBoxLayout;
            cell->setSpacing(2);
            cell->addWidget(shDI[n - 1]);
            cell->addWidget(lblDI[n - 1]);
            cell->addStretch(1);
            g->addLayout(cell, 1, n);
        }
        auto* buttons = new QHBoxLayout;
        btnSetDO =
            rk::Button(gbDIDOTest, "btnSetDO", captions_, "Set DO", this, &DidoPage::btnSetDOClick);
        // Starts at 100, shown with an ms unit beside it; btnAutoDIDOClick does not read it
        // itself.
        edAutoDelay = rk::NumberEdit(gbDIDOTest, "edAutoDelay", 5, "100");
        auto* delay = new QGridLayout;
        rk::Field(delay, 0, 0, edAutoDelay, "lblAutoDelay", captions_, "Delay", "ms");
        btnAutoDIDO = rk::Button(gbDIDOTest, "btnAutoDIDO", captions_, "Auto DI/DO", this,
                                 &DidoPage::btnAutoDIDOClick);
        buttons->addWidget(btnSetDO);
        buttons->addStretch(1);
        buttons->addLayout(delay);
        buttons->addWidget(btnAutoDIDO);
        g->addLayout(buttons, 2, 0, 1, q2::kChannels + 1);
    }
    rk::Tighten(v);
    v->addWidget(gbDIDONoNc);
    v->addWidget(gbDIDOTest);
    v->addStretch(1);
}

// Mirrors the controller's answer held in host_.result() onto the page: both mode combos, then
// each mask split into per-channel states for the three box rows. Set and Get both end here, so
// after a Set the page shows what the controller reports, not what was typed.
void DidoPage::ShowNoNc() {
    const auto s = q2::DecodeDiDoNoNc(host_.result().payloadBytes());
    rk::SelectItem(cmbDIMode, s->diMode);
    rk::SelectItem(cmbDOMode, s->doMode);
    rk::SetChecked(chkDI, q2::ChannelBoxesOf(s->diMask));
    rk::SetChecked(chkDON, q2::ChannelBoxesOf(s->doMask));
    rk::SetChecked(chkLINK, q2::ChannelBoxesOf(s->linkMask));
}

// Packs the two combo indexes and each checked row as a channel mask, in the field order DI mode,
// DO mode, DI, DO, LINK of the q2::DiDoNoNc initializer.
void DidoPage::btnSetDIDONoNcClick() {
    const q2::DiDoNoNc s{cmbDIMode->currentIndex(), cmbDOMode->currentIndex(),
                         q2::ChannelMask(rk::Checked(chkDI)), q2::ChannelMask(rk::Checked(chkDON)),
                         q2::ChannelMask(rk::Checked(chkLINK))};
    rk::Transact(host_, q2::kCmdDiDoNoNc, q2::BuildDiDoNoNcPayload(s), q2::kReaderAnswerLength,
                 [this] { ShowNoNc(); });
}

void DidoPage::btnGetDIDONoNcClick() {
    // The same command code with an empty payload is the read; its answer goes through the same
    // ShowNoNc as Set.
    rk::Transact(host_, q2::kCmdDiDoNoNc, {}, q2::kReaderAnswerLength, [this] { ShowNoNc(); });
}

// Each toggle button flips only its own row on the page; nothing reaches the controller until Set
// DI DO Mode is pressed.
void DidoPage::btnDINONCClick() {
    ToggleRow(chkDI);
}

void DidoPage::btnDONONCClick() {
    ToggleRow(chkDON);
}

void DidoPage::btnDIDOLINKClick() {
    ToggleRow(chkLINK);
}

// Sends the output mask through SendExpecting instead of Transact, so one answer can both recolour
// the input lamps and re-tick the output boxes; the result is shown either way, and on failure
// lamps and boxes keep their state.
void DidoPage::btnSetDOClick() {
    const QByteArray payload = q2::BuildSetDoPayload(q2::ChannelMask(rk::Checked(chkDO)));
    const bool ok = q2::SendExpecting(host_, q2::kCmdSetDo, payload, {q2::kReaderAnswerLength});
    if (ok) {
        const auto s = q2::DecodeDiDoState(host_.result().payloadBytes());
        const q2::ChannelBoxes inputs = q2::ChannelBoxesOf(s->inputs);
        // Each lamp takes the active colour when its input is set in the answer and the inactive
        // colour otherwise, so every lamp is repainted on each successful answer.
        for (int n = 0; n < q2::kChannels; ++n)
            shDI[n]->setColour(inputs[n] ? rk::ActiveColour() : rk::InactiveColour());
        rk::SetChecked(chkDO, q2::ChannelBoxesOf(s->outputs));
    }
    host_.ShowResult(ok);
}

void DidoPage::btnAutoDIDOClick() {
    // The test keeps an unset startRun from being invoked, so until one is assigned the button
    // does nothing.
    if (startRun) startRun();
}

// Resets the combos to their starting items and the listed rows to an empty ChannelBoxes, so every
// box in them is unticked; nothing is sent to the controller.
void DidoPage::RestoreDefaults() {
    cmbDIMode->setCurrentIndex(1);
    cmbDOMode->setCurrentIndex(0);
    for (const auto* row : {&chkDI, &chkDO, &chkDON}) rk::SetChecked(*row, q2::ChannelBoxes{});
}
