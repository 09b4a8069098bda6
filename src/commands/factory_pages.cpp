// FACTORY, and the identity buttons of WI-FI FACTORY and CE/FCC.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "identity.h"
#include "identity_pages.h"

using namespace q2::pagekit;

namespace {

// Base width passed to Panel and to the language combo's setFixedWidth. The model name panel gets
// 20 more, 120 in all.
constexpr int kPanelWidth = 100;

// A narrow button; its caption is a number, the same in every language.
QPushButton* SmallButton(QWidget* parent, const char* name, const char* text) {
    constexpr int kSmallButtonWidth = 48;  // "+10" in the largest language font
    QPushButton* b = Button(parent, name);
    // The text is set directly instead of through captions_, so it is never replaced by a
    // translated caption.
    b->setText(QLatin1String(text));
    b->setFixedWidth(kSmallButtonWidth);
    return b;
}

// A titled group holding one row of command buttons, each wired to its handler.
struct RowButton {
    // A reference to the page's own pointer member, so that ButtonRow can store the new button
    // straight into that field.
    QPushButton*& button;
    const char* name;
    const char* caption;
    // A member of IdentityCommands taking no arguments. The bool carried by clicked is dropped
    // when the two are connected.
    void (IdentityCommands::*handler)();
};

// Builds the group, puts its buttons in one horizontal row in list order, and connects each button
// to its handler. The title and every caption go through captions.
QGroupBox* ButtonRow(QWidget* parent, const char* name, const char* title, Captions& captions,
                     IdentityCommands* handlers, std::initializer_list<RowButton> buttons) {
    auto* group = Named(new QGroupBox(parent), name);
    captions.Text(group, title);
    auto* row = new QHBoxLayout(group);
    for (const RowButton& b : buttons) {
        // Assigning through the reference fills the caller's member, such as btnWarmStart2. After
        // this, the page can use the button directly.
        b.button = CommandButton(group, b.name);
        captions.Text(b.button, b.caption);
        QObject::connect(b.button, &QPushButton::clicked, handlers, b.handler);
        row->addWidget(b.button);
    }
    // The trailing stretch keeps the buttons packed to the left when the group is wider than they
    // are.
    row->addStretch(1);
    return group;
}

}  // namespace

// Lays the page out in three columns: the device read-back group, a middle column holding the S/N
// and version groups, and the Initial group. The signal connections are made at the end, after
// every widget exists.
FactoryPage::FactoryPage(q2::PageHost& host, IdentityCommands& handlers)
    : CommandPage(host, QStringLiteral("tsFactory")) {
    IdentityCommands* h = &handlers;
    // Of the three pages in this file, only this one calls Attach. The WiFi and CE/FCC pages reuse
    // the same handlers without it.
    h->Attach(this);
    auto* row = new QHBoxLayout(this);

    gbFactoryDevice = Named(new QGroupBox(this), "gbFactoryDevice");
    captions_.Text(gbFactoryDevice, "Device");
    {
        auto* g = new QGridLayout(gbFactoryDevice);
        // The Get Device button sits in column 1 above the five value panels. AddField is given
        // rows 1 to 5 and column 0 for each of those panels.
        btnGetSN3 = CommandButton(gbFactoryDevice, "btnGetSN3");
        pnDeviceModel2 = Panel(gbFactoryDevice, "pnDeviceModel2", kPanelWidth);
        pnModelName2 = Panel(gbFactoryDevice, "pnModelName2", kPanelWidth + 20);
        pnDeviceSN2 = Panel(gbFactoryDevice, "pnDeviceSN2", kPanelWidth);
        pnDeviceID2 = Panel(gbFactoryDevice, "pnDeviceID2", kPanelWidth);
        pnDeviceVER2 = Panel(gbFactoryDevice, "pnDeviceVER2", kPanelWidth);
        g->addWidget(btnGetSN3, 0, 1);
        captions_.Text(AddField(g, 1, 0, pnDeviceModel2, "lblDeviceModel2"), "Model", ":");
        captions_.Text(AddField(g, 2, 0, pnModelName2, "lblModelName2"), "Name", ":");
        captions_.Text(AddField(g, 3, 0, pnDeviceSN2, "lblDeviceSN2"), "S/N", ":");
        // This label alone is set directly, bypassing captions_, so its text stays "ID:".
        AddField(g, 4, 0, pnDeviceID2, "lblDeviceID2")->setText(QStringLiteral("ID:"));
        captions_.Text(AddField(g, 5, 0, pnDeviceVER2, "lblDeviceVER2"), "F/W version", ":");
        // The stretch on row 6 takes the spare height, keeping the fields at the top of the group.
        g->setRowStretch(6, 1);
    }
    captions_.Text(btnGetSN3, "Get Device");

    auto* middle = new QVBoxLayout;
    gbSetSN = Named(new QGroupBox(this), "gbSetSN");
    captions_.Text(gbSetSN, "S/N");
    {
        auto* g = new QGridLayout(gbSetSN);
        edSetSN2 = Edit(gbSetSN, "edSetSN2", 8, QString(), 90);
        captions_.Text(AddField(g, 0, 0, edSetSN2, "lblSetSN2"), "S/N", ":");
        chkAutoInc = Named(new QCheckBox(gbSetSN), "chkAutoInc");
        // Auto Inc starts checked.
        chkAutoInc->setChecked(true);
        g->addWidget(chkAutoInc, 0, 2);
        auto* steps = new QHBoxLayout;
        btnIncSN = SmallButton(gbSetSN, "btnIncSN", "+1");
        btnIncSN2 = SmallButton(gbSetSN, "btnIncSN2", "+2");
        btnIncSN4 = SmallButton(gbSetSN, "btnIncSN4", "+4");
        btnIncSN10 = SmallButton(gbSetSN, "btnIncSN10", "+10");
        btnGenSN = Button(gbSetSN, "btnGenSN");
        captions_.Text(btnGenSN, "@ -> S/N");
        for (QPushButton* b : {btnIncSN, btnIncSN2, btnIncSN4, btnIncSN10, btnGenSN})
            steps->addWidget(b);
        steps->addStretch(1);
        // The four step buttons and "@ -> S/N" share one row under the S/N edit, spanning grid
        // columns 1 and 2.
        g->addLayout(steps, 1, 1, 1, 2);
        btnSetSN = CommandButton(gbSetSN, "btnSetSN");
        g->addWidget(btnSetSN, 2, 1);
        // The stretch on column 3 takes the spare width, so the edit and the buttons keep their
        // natural size.
        g->setColumnStretch(3, 1);
    }
    captions_.Text(chkAutoInc, "Auto Inc");
    captions_.Text(btnSetSN, "Set S/N");

    gbSetVersion = Named(new QGroupBox(this), "gbSetVersion");
    captions_.Text(gbSetVersion, "Set Version");
    {
        auto* g = new QGridLayout(gbSetVersion);
        cmbSetVersion = Named(new QComboBox(gbSetVersion), "cmbSetVersion");
        cmbSetVersion->setEditable(true);
        // The combo is editable so any version name can be typed. NoInsert keeps Enter from adding
        // the typed text to the list.
        cmbSetVersion->setInsertPolicy(QComboBox::NoInsert);
        cmbSetVersion->setMinimumWidth(120);
        captions_.Text(AddField(g, 0, 0, cmbSetVersion, "lblSetVersion"), "Name", ":");
        btnSerVersion = CommandButton(gbSetVersion, "btnSerVersion");
        g->addWidget(btnSerVersion, 0, 2);
        cmbSetModel = Named(new QComboBox(gbSetVersion), "cmbSetModel");
        cmbSetModel->setMinimumWidth(120);
        lblSetModel = AddField(g, 1, 0, cmbSetModel, "lblSetModel");
        captions_.Text(lblSetModel, "Device model", ":");
        // The model label and combo are created hidden, and this constructor never shows them.
        // Their activated signal is still connected below.
        lblSetModel->hide();
        cmbSetModel->hide();
        edSetPIN2 = Edit(gbSetVersion, "edSetPIN2", 4, QString(), 60);
        captions_.Text(AddField(g, 2, 0, edSetPIN2, "lblSetPIN2"), "PIN", ":");
        btnSetPIN2 = CommandButton(gbSetVersion, "btnSetPIN2");
        g->addWidget(btnSetPIN2, 2, 2);
    }
    captions_.Text(btnSerVersion, "Set Version");
    captions_.Text(btnSetPIN2, "Set PIN");
    middle->addWidget(gbSetSN);
    middle->addWidget(gbSetVersion);
    middle->addStretch(1);

    gbInitial = Named(new QGroupBox(this), "gbInitial");
    captions_.Text(gbInitial, "Initial");
    {
        auto* g = new QGridLayout(gbInitial);
        btnInitial2 = CommandButton(gbInitial, "btnInitial2");
        pnInitial2 = Panel(gbInitial, "pnInitial2", kPanelWidth);
        // This panel has no label, so its accessible name is its only description.
        pnInitial2->setAccessibleName(QStringLiteral("Initial result"));
        g->addWidget(btnInitial2, 0, 0);
        g->addWidget(pnInitial2, 0, 1);
        chkSetClock = Named(new QCheckBox(gbInitial), "chkSetClock");
        chkLanguage = Named(new QCheckBox(gbInitial), "chkLanguage");
        const QStringList languages = {QStringLiteral("English"),
                                       QStringLiteral("Simplified Chinese"),
                                       QStringLiteral("Traditional Chinese")};
        cmbInitLanguage = Combo(gbInitial, "cmbInitLanguage", languages, 0);
        captions_.Items(cmbInitLanguage, languages);
        cmbInitLanguage->setAccessibleName(QStringLiteral("Language"));
        g->addWidget(chkSetClock, 1, 0);
        g->addWidget(chkLanguage, 2, 0);
        g->addWidget(cmbInitLanguage, 2, 1);
        btnInitialController = CommandButton(gbInitial, "btnInitialController");
        pnInitial3 = Panel(gbInitial, "pnInitial3", kPanelWidth);
        pnInitial3->setAccessibleName(QStringLiteral("Controller initial result"));
        g->addWidget(btnInitialController, 3, 0);
        g->addWidget(pnInitial3, 3, 1);
        g->setRowStretch(4, 1);
        // The combo is given the same width as the result panels in column 1.
        cmbInitLanguage->setFixedWidth(kPanelWidth);
        // Shown by the model profile of the devices that have them.
        for (QWidget* w : std::initializer_list<QWidget*>{chkSetClock, chkLanguage, cmbInitLanguage,
                                                          btnInitialController, pnInitial3})
            w->hide();
    }
    captions_.Text(btnInitial2, "Initial");
    captions_.Text(chkSetClock, "Clock");
    captions_.Text(chkLanguage, "Set Language");
    captions_.Text(btnInitialController, "Controller Initial");

    row->addWidget(gbFactoryDevice);
    // Stretch factor 1 gives the middle column all the extra width. The two side groups keep their
    // own size.
    row->addLayout(middle, 1);
    row->addWidget(gbInitial);

    // Only buttons and cmbSetModel are connected. The check boxes, edits, language combo and
    // Controller Initial button have no signal connections here.
    connect(btnGetSN3, &QPushButton::clicked, h, &IdentityCommands::btnGetSNClick);
    connect(btnIncSN, &QPushButton::clicked, h, &IdentityCommands::btnIncSNClick);
    connect(btnIncSN2, &QPushButton::clicked, h, &IdentityCommands::btnIncSN2Click);
    connect(btnIncSN4, &QPushButton::clicked, h, &IdentityCommands::btnIncSN4Click);
    connect(btnIncSN10, &QPushButton::clicked, h, &IdentityCommands::btnIncSN10Click);
    connect(btnGenSN, &QPushButton::clicked, h, &IdentityCommands::btnGenSNClick);
    connect(btnSetSN, &QPushButton::clicked, h, &IdentityCommands::btnSetSNClick);
    connect(btnSerVersion, &QPushButton::clicked, h, &IdentityCommands::btnSerVersionClick);
    // activated is emitted only when the user picks an item, even the current one. A change to the
    // index made in code does not emit it.
    connect(cmbSetModel, &QComboBox::activated, h, &IdentityCommands::cmbSetModelCloseUp);
    connect(btnSetPIN2, &QPushButton::clicked, h, &IdentityCommands::btnSetPIN2Click);
    connect(btnInitial2, &QPushButton::clicked, h, &IdentityCommands::btnInitialClick);
}

// A single group with two buttons. Warm Start calls the same handler as the Warm Start buttons on
// the CE/FCC page.
WiFiFactoryPage::WiFiFactoryPage(q2::PageHost& host, IdentityCommands& handlers)
    : CommandPage(host, QStringLiteral("tsWiFiFactory")) {
    IdentityCommands* h = &handlers;
    auto* v = new QVBoxLayout(this);
    gbWiFiDevice = ButtonRow(
        this, "gbWiFiDevice", "Device", captions_, h,
        {{btnWarmStart2, "btnWarmStart2", "Warm Start", &IdentityCommands::btnWarmStartClick},
         {btnNetInitial2, "btnNetInitial2", "NET Initial(6 Sec)",
          &IdentityCommands::btnNetInitialClick}});
    v->addWidget(gbWiFiDevice);
    // The stretch keeps the group at the top of the page.
    v->addStretch(1);
}

// Two groups side by side. Their Get Device and Warm Start buttons call the same IdentityCommands
// slots as the buttons of the same names on the other pages.
CeFccPage::CeFccPage(q2::PageHost& host, IdentityCommands& handlers)
    : CommandPage(host, QStringLiteral("tsCEFCC")) {
    IdentityCommands* h = &handlers;
    auto* v = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    gbCC2530 = ButtonRow(
        this, "gbCC2530", "CC2530", captions_, h,
        {{btnCC2530Reboot, "btnCC2530Reboot", "Warm Start", &IdentityCommands::btnWarmStartClick}});
    gbCC2510 = ButtonRow(
        this, "gbCC2510", "CC2510/CC2500", captions_, h,
        {{btnCC2500Connect, "btnCC2500Connect", "Get Device", &IdentityCommands::btnGetSNClick},
         {btnCC2510Reboot, "btnCC2510Reboot", "Warm Start", &IdentityCommands::btnWarmStartClick}});
    row->addWidget(gbCC2530);
    row->addWidget(gbCC2510);
    // The horizontal stretch keeps both groups on the left. The vertical stretch after it keeps
    // the row at the top.
    row->addStretch(1);
    v->addLayout(row);
    v->addStretch(1);
}
