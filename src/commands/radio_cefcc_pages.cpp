// The radio test modes of the CE/FCC page.
#include "radio_pages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "radio_logic.h"
#include "radio_pagekit.h"

using namespace q2::pagekit;
using namespace q2::radiokit;

// ---- CE/FCC test modes
// ----------------------------------------------------------------------------

RadioTestSection::RadioTestSection(q2::PageHost& host, const Layout& layout)
    : PageSection(host, QLatin1String(layout.objectName)), layout_(layout) {
    // Builds each objectName by putting the layout's prefix into a pattern; for the CC2530 layout,
    // "gb%1Test" becomes "gbCC2530Test" and "sb%1Ch" becomes "sbCC2530Ch". The pages are found by
    // these names, so the pattern and prefix must stay matched.
    const QString p = QLatin1String(layout.prefix);
    auto name = [&p](const char* pattern) { return QString::fromLatin1(pattern).arg(p); };
    // The outer layout has no margins, so the group box fills the whole section.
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
        // Radio buttons are exclusive among siblings of the same parent. Giving each pair its own
        // box keeps choosing RX from unchecking Modulation.
        auto* box = new QWidget(group);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        first = new QRadioButton(box);
        first->setObjectName(name(firstName));
        second = new QRadioButton(box);
        second->setObjectName(name(secondName));
        captions_.Text(first, firstCaption);
        captions_.Text(second, secondCaption);
        // The first button of each pair starts checked, so a fresh section reports TX with
        // modulation. mode() reads only the first button of each pair, which works because exactly
        // one of the two is checked.
        first->setChecked(true);
        h->addWidget(first);
        h->addWidget(second);
        return box;
    };
    auto* modes = new QHBoxLayout;
    // The mode row spans all six grid columns above the channel and power rows.
    modes->addWidget(pair(rbTX, "rb%1TX", "TX Mode", rbRX, "rb%1RX", "RX Mode"));
    modes->addSpacing(16);
    modes->addWidget(pair(rbMOD, "rb%1MOD", "Modulation", rbNoMOD, "rb%1NoMOD", "No Modulation"));
    modes->addStretch(1);
    g->addLayout(modes, 0, 0, 1, 6);

    // Makes a scroll bar from 0 to max and a panel beside it showing the starting value. The panel
    // text is set here directly because the valueChanged connections are only made later, in the
    // derived constructors.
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
    // Power starts at the layout's maximum, so the bar begins at its right end.
    sbPA = bar("sb%1PA", "pn%1PA", layout.powerMax, layout.powerMax, pnPA);
    auto* lblCh = new QLabel(group);
    lblCh->setObjectName(name("lbl%1Ch"));
    // The buddy passes a mnemonic in the label's caption on to the scroll bar.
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
        // These buttons only move sbCh to the layout's low, mid or high channel. The panel then
        // follows through the valueChanged handler.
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
    // Set Mode spans columns 3 to 5 under the three channel buttons. The stretch on the empty
    // column 6 keeps the grid packed to the left.
    g->addWidget(btnSet, 2, 3, 1, 3);
    g->setColumnStretch(6, 1);
}

// Packs TX (rbTX), modulation (rbMOD), channel and power, in that order, into the RadioTestMode
// that the payload builders read.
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

// Every channel and power value comes from the q2 constants, so the scroll bar ranges and the Low,
// Mid and High presets of each chip stay in one place.
constexpr RadioTestSection::Layout kCc2530{
    "pnCC2530Test",         "CC2530 Test Mode",    "CC2530",
    q2::kCc2530ChannelMax,  q2::kCc2530ChannelLow, q2::kCc2530ChannelMid,
    q2::kCc2530ChannelHigh, q2::kCc2530ChannelMid, q2::kCc2530PowerMax};
constexpr RadioTestSection::Layout kCc2510{
    "pnCC2510Test",         "CC2510/CC2500 Test Mode", "CC2510",
    q2::kCc2510ChannelMax,  q2::kCc2510ChannelLow,     q2::kCc2510ChannelMid,
    q2::kCc2510ChannelHigh, q2::kCc2510ChannelMid,     q2::kCc2510PowerMax};

}  // namespace

// The base constructor has already created every widget, so the pointers connected here are valid.
Cc2530Section::Cc2530Section(q2::PageHost& host) : RadioTestSection(host, kCc2530) {
    connect(btnSet, &QPushButton::clicked, this, &Cc2530Section::btnCC2530SetClick);
    connect(btnChLow, &QPushButton::clicked, this, &Cc2530Section::btnCC2530ChLowClick);
    connect(btnChMid, &QPushButton::clicked, this, &Cc2530Section::btnCC2530ChMidClick);
    connect(btnChHigh, &QPushButton::clicked, this, &Cc2530Section::btnCC2530ChHighClick);
    connect(sbCh, &QScrollBar::valueChanged, this, &Cc2530Section::sbCC2530ChChange);
    connect(sbPA, &QScrollBar::valueChanged, this, &Cc2530Section::sbCC2530PAChange);
}

// Success needs the send to go through and an answer of exactly kRadioAnswerLength bytes. The &&
// means result() is read only after a successful send.
void Cc2530Section::btnCC2530SetClick() {
    const bool ok = host_.SendCommand(q2::kCmdCc2530Test, q2::BuildCc2530Payload(mode())) &&
                    host_.result().payloadLength == q2::kRadioAnswerLength;
    host_.ShowResult(ok);
}

void Cc2530Section::btnCC2530ChLowClick() {
    // setValue emits valueChanged only when the value changes, and sbCC2530ChChange then refreshes
    // pnCh. Clicking the preset that is already shown does nothing.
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

// Unlike CC2530, an empty answer also counts as success here. result() is read even after a failed
// send, but the sent flag still decides the outcome.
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
