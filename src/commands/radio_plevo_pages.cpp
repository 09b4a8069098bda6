// Plevo: the active-tag receiver's parameters.
#include "radio_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "radio_logic.h"
#include "radio_pagekit.h"

using namespace q2::pagekit;
using namespace q2::radiokit;

// ---- Plevo
// ----------------------------------------------------------------------------------------

PlevoPage::PlevoPage(q2::PageHost& host) : RadioPage(host, QStringLiteral("tsPlevo")) {
    // Creates a named group box and hands its title to captions_; all four boxes on the page come
    // from here.
    auto* grid = new QGridLayout(this);
    auto group = [this](const char* name, const char* title) {
        auto* g = Named(new QGroupBox(this), name);
        captions_.Text(g, title);
        return g;
    };
    // Places one Set/Get pair in its own grid across the three columns of row `row`, and gives
    // that grid's extra width to column 2.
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
        // The panel follows every move of the bar, including moves made by btnGuestRssi_GETClick.
        connect(sbGuestRssi, &QScrollBar::valueChanged, pnGuestRssi,
                [this](int v) { pnGuestRssi->setText(QString::number(v)); });
        // valueChanged does not fire for the starting value, so the panel text is set once here.
        pnGuestRssi->setText(QString::number(sbGuestRssi->value()));
    }
    QGroupBox* gbVer = group("gbGuestVer", "Version Filter");
    {
        auto* g = new QGridLayout(gbVer);
        const char* captions[] = {"TAG VER 1", "TAG VER 2", "TAG VER 3"};
        auto* checks = new QHBoxLayout;
        for (int i = 0; i < 3; ++i) {
            // Object names run cbGuestVer1 to cbGuestVer3, while the array runs 0 to 2.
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
        // A page step of 1 makes a click on the track move one gain level.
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
    // Column 2 and row 2 hold no box, so stretching them keeps the 2x2 block at the top left.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
}

void PlevoPage::SetTag(q2::TagParameter p, quint8 value) {
    // Success needs a sent command and also an answer from which TagAnswerByte reads a byte for p.
    // The byte itself is not used; only whether it was found counts.
    host_.ShowResult(host_.SendCommand(q2::kCmdTagSet, q2::BuildTagSetPayload(p, value)) &&
                     q2::TagAnswerByte(Answer(), p).has_value());
}

void PlevoPage::GetTag(q2::TagParameter p, const std::function<void(quint8)>& show) {
    // `show` runs only with a read byte. A failed send or an unreadable answer leaves the widgets
    // as they were, while ShowResult reports failure.
    const bool sent = host_.SendCommand(q2::kCmdTagGet, q2::BuildTagGetPayload(p));
    const auto value = sent ? q2::TagAnswerByte(Answer(), p) : std::nullopt;
    if (value) show(*value);
    host_.ShowResult(value.has_value());
}

void PlevoPage::btnGuestMode_SETClick() {
    // The combo index goes through TagSendModeByte rather than being sent as it is.
    // TagSendModeIndex maps it back on Get.
    SetTag(q2::TagParameter::SendMode, q2::TagSendModeByte(cmbGuestSendmode->currentIndex()));
}

void PlevoPage::btnGuestMode_GETClick() {
    GetTag(q2::TagParameter::SendMode,
           [this](quint8 v) { cmbGuestSendmode->setCurrentIndex(q2::TagSendModeIndex(v)); });
}

void PlevoPage::btnGuestRssi_SETClick() {
    // The cast keeps only the low byte of the bar value.
    SetTag(q2::TagParameter::RssiFilter, quint8(sbGuestRssi->value()));
}

void PlevoPage::btnGuestRssi_GETClick() {
    // setValue also refreshes pnGuestRssi through the valueChanged connection.
    GetTag(q2::TagParameter::RssiFilter, [this](quint8 v) { sbGuestRssi->setValue(v); });
}

void PlevoPage::btnGuestVer_SETClick() {
    // The three boxes go to TagVersionBits in order, version 1 first.
    SetTag(q2::TagParameter::VersionFilter,
           q2::TagVersionBits({cbGuestVer[0]->isChecked(), cbGuestVer[1]->isChecked(),
                               cbGuestVer[2]->isChecked()}));
}

void PlevoPage::btnGuestVer_GETClick() {
    GetTag(q2::TagParameter::VersionFilter, [this](quint8 v) {
        const std::array<bool, 3> versions = q2::TagVersionsOf(v);
        // TagVersionsOf returns one flag per box, in the same order as the boxes.
        for (int i = 0; i < 3; ++i) cbGuestVer[i]->setChecked(versions[i]);
    });
}

void PlevoPage::butGainLevel_SETClick() {
    // The level is sent as the byte that GainByteOfLevel gives, not as the level itself.
    // GainLevelOfByte undoes this on Get, and setValue then updates pnGainLevel.
    SetTag(q2::TagParameter::Gain, q2::GainByteOfLevel(sbGainLevel->value()));
}

void PlevoPage::btnGainLevel_GETClick() {
    GetTag(q2::TagParameter::Gain,
           [this](quint8 v) { sbGainLevel->setValue(q2::GainLevelOfByte(v)); });
}
