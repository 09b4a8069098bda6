/*
 * Builds the widgets of five command pages (COMMON, COMM., SECURITY, COMMAND and MODULE COMM) and
 * restores their default field values. Each constructor first calls Attach on the shared
 * IdentityCommands, then creates its controls into the page's public pointer fields, registers
 * their captions with captions_, and finally connects each button's clicked signal to a slot on
 * that same handler object. Two file-local helpers build the rows that repeat: a serial line
 * (baud, parity, data and stop boxes) and a delay field with its unit label. SecurityPage does not
 * own its key sheets: it borrows the host window's tab widget and adds buttons below each sheet.
 * Its RestoreDefaults also resets fields on the factory and command test pages, reached through
 * the handlers.
 */
#include "identity_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "defaults_logic.h"
#include "identity.h"
#include "identity_logic.h"
#include "linesettings.h"

using namespace q2::pagekit;

namespace {

// Base width of the device panels on COMMON; the model and name panels get 20 more.
constexpr int kPanelWidth = 110;

// The four serial-line boxes of the device (or of its second port), on one grid row.
struct LineBoxes {
    QComboBox* baud;
    QComboBox* parity;
    QComboBox* data;
    QComboBox* stop;
};

// Builds one serial-line row on grid row `row` and returns the four boxes so the caller can store
// them in its own fields. port2 selects which baud list is loaded. The names become object names,
// and labelName names the caption label of the baud box.
LineBoxes AddLineBoxes(QGroupBox* group, QGridLayout* grid, int row, bool port2,
                       const char* baudName, const char* parityName, const char* dataName,
                       const char* stopName, const char* labelName, Captions& captions) {
    // 115200, no parity, 8 data bits, 1 stop bit.
    LineBoxes b{Combo(group, baudName, q2::BaudRateItems(port2), 14),
                Combo(group, parityName, q2::ParityItems(), 0),
                Combo(group, dataName, q2::DataItems(), 1),
                Combo(group, stopName, q2::StopItems(), 0)};
    // Only the baud box gets a caption label ("Speed:"). Parity, data and stop follow it in
    // columns 2 to 4 of the same row.
    captions.Text(AddField(grid, row, 0, b.baud, labelName), "Speed", ":");
    // Each item list is passed to captions a second time, after Combo has already loaded it into
    // the box.
    captions.Items(b.parity, q2::ParityItems());
    captions.Items(b.data, q2::DataItems());
    captions.Items(b.stop, q2::StopItems());
    // These three boxes have no visible label of their own, so their accessible names are the only
    // text that describes them.
    b.parity->setAccessibleName(QStringLiteral("Parity"));
    b.data->setAccessibleName(QStringLiteral("Data bits"));
    b.stop->setAccessibleName(QStringLiteral("Stop bits"));
    grid->addWidget(b.parity, row, 2);
    grid->addWidget(b.data, row, 3);
    grid->addWidget(b.stop, row, 4);
    return b;
}

// A delay field: label, edit (3 decimal digits) and its unit.
QLineEdit* AddDelay(QGridLayout* grid, int row, QWidget* parent, const char* name, const char* text,
                    const char* labelName, const char* caption, const char* unit,
                    Captions& captions) {
    // The edit is 48 wide and holds at most three characters. `text` is its initial value, e.g.
    // "10".
    QLineEdit* e = Edit(parent, name, 3, QLatin1String(text), 48);
    captions.Text(AddField(grid, row, 0, e, labelName), caption, ":");
    auto* unitLabel = new QLabel(parent);
    // The unit label's object name is derived from the field's label name, e.g. "lblCommTimeout"
    // becomes "lblCommTimeoutUnit".
    unitLabel->setObjectName(QLatin1String(labelName) + QLatin1String("Unit"));
    captions.Text(unitLabel, unit);
    // The unit sits in column 2, to the right of the labelled edit.
    grid->addWidget(unitLabel, row, 2);
    return e;
}

}  // namespace

// ---- COMMON ------------------------------------------------------------------------------------

CommonPage::CommonPage(q2::PageHost& host, IdentityCommands& handlers)
    : CommandPage(host, QStringLiteral("tsCommon")) {
    // Attach receives the page before any control exists. Every pointer field is still nullptr at
    // that point and is only set further down in this constructor.
    IdentityCommands* h = &handlers;
    h->Attach(this);
    // Constructing the layout with `this` installs it as the page's top-level layout. The two
    // group boxes sit side by side in it.
    auto* row = new QHBoxLayout(this);

    gbDevice = Named(new QGroupBox(this), "gbDevice");
    captions_.Text(gbDevice, "Device");
    {
        auto* g = new QGridLayout(gbDevice);
        pnDeviceModel = Panel(gbDevice, "pnDeviceModel", 70);
        pnModelName = Panel(gbDevice, "pnModelName", kPanelWidth + 20);
        pnDeviceSN = Panel(gbDevice, "pnDeviceSN", kPanelWidth);
        pnDeviceID = Panel(gbDevice, "pnDeviceID", kPanelWidth);
        // Each panel gets its caption label in column 0 through AddField. Only pnModelName shares
        // row 0 with the model panel, as a third column.
        pnDevicelName = Panel(gbDevice, "pnDevicelName", kPanelWidth + 20);
        pnDeviceVER = Panel(gbDevice, "pnDeviceVER", kPanelWidth);
        pnSpecial = Panel(gbDevice, "pnSpecial", kPanelWidth);
        captions_.Text(AddField(g, 0, 0, pnDeviceModel, "lblDeviceModel"), "Model", ":");
        g->addWidget(pnModelName, 0, 2);
        captions_.Text(AddField(g, 1, 0, pnDeviceSN, "lblDeviceSN"), "S/N", ":");
        // This label's text is set directly with setText, not through captions_ like the labels
        // around it.
        AddField(g, 2, 0, pnDeviceID, "lblDeviceID")->setText(QStringLiteral("ID:"));
        captions_.Text(AddField(g, 3, 0, pnDevicelName, "lblDevicelName"), "Name", ":");
        captions_.Text(AddField(g, 4, 0, pnDeviceVER, "lblDeviceVER"), "F/W version", ":");
        captions_.Text(AddField(g, 5, 0, pnSpecial, "lblSpecial"), "Special", ":");
        // Column 3 and row 6 take the spare space, so the panels stay packed at the top left of
        // the group.
        g->setColumnStretch(3, 1);
        g->setRowStretch(6, 1);
    }

    gbCommonCommands = Named(new QGroupBox(this), "gbCommonCommands");
    {
        auto* g = new QGridLayout(gbCommonCommands);
        btnGetSN = CommandButton(gbCommonCommands, "btnGetSN");
        btnGetVersion = CommandButton(gbCommonCommands, "btnGetVersion");
        btnGetID = CommandButton(gbCommonCommands, "btnGetID");
        btnSetID = CommandButton(gbCommonCommands, "btnSetID");
        // The edit starts at "1", while RestoreDefaults writes "0001" into it.
        edSetID = Edit(gbCommonCommands, "edSetID", 4, QStringLiteral("1"), 60);
        btnWarmStart = CommandButton(gbCommonCommands, "btnWarmStart");
        btnInitial = CommandButton(gbCommonCommands, "btnInitial");
        btnNetInitial = CommandButton(gbCommonCommands, "btnNetInitial");
        g->addWidget(btnGetSN, 0, 0);
        g->addWidget(btnGetVersion, 0, 1);
        g->addWidget(btnGetID, 1, 0);
        auto* idRow = new QHBoxLayout;
        auto* lblSetID = Named(new QLabel(QStringLiteral("ID:"), gbCommonCommands), "lblSetID");
        // With the buddy set, the label's shortcut moves focus to edSetID.
        lblSetID->setBuddy(edSetID);
        idRow->addWidget(lblSetID);
        idRow->addWidget(edSetID);
        idRow->addStretch(1);
        // The label and edit share one cell through a nested row, so the Set ID button lines up in
        // column 1 beside them.
        g->addLayout(idRow, 2, 0);
        g->addWidget(btnSetID, 2, 1);
        g->addWidget(btnWarmStart, 3, 0);
        g->addWidget(btnInitial, 3, 1);
        // NET Initial spans both columns on its own row.
        g->addWidget(btnNetInitial, 4, 0, 1, 2);
        // An empty stretching row 5 keeps the buttons at the top of the group.
        g->setRowStretch(5, 1);
    }
    captions_.Text(btnGetSN, "Get Device");
    captions_.Text(btnGetVersion, "Get Version");
    captions_.Text(btnGetID, "Get ID");
    captions_.Text(btnSetID, "Set ID");
    captions_.Text(btnWarmStart, "Warm Start");
    captions_.Text(btnInitial, "Initial");
    captions_.Text(btnNetInitial, "NET Initial(6 Sec)");

    row->addWidget(gbDevice);
    row->addWidget(gbCommonCommands);
    row->addStretch(1);

    // The handler object is the receiver, so every slot runs on IdentityCommands. Qt drops a
    // connection when either the button or the handler is destroyed.
    connect(btnGetSN, &QPushButton::clicked, h, &IdentityCommands::btnGetSNClick);
    connect(btnGetVersion, &QPushButton::clicked, h, &IdentityCommands::btnGetVersionClick);
    connect(btnGetID, &QPushButton::clicked, h, &IdentityCommands::btnGetIDClick);
    connect(btnSetID, &QPushButton::clicked, h, &IdentityCommands::btnSetIDClick);
    connect(btnWarmStart, &QPushButton::clicked, h, &IdentityCommands::btnWarmStartClick);
    connect(btnInitial, &QPushButton::clicked, h, &IdentityCommands::btnInitialClick);
    connect(btnNetInitial, &QPushButton::clicked, h, &IdentityCommands::btnNetInitialClick);
}

// ---- COMM. -------------------------------------------------------------------------------------

CommPage::CommPage(q2::PageHost& host, IdentityCommands& handlers)
    : CommandPage(host, QStringLiteral("tsComm")) {
    IdentityCommands* h = &handlers;
    h->Attach(this);
    auto* row = new QHBoxLayout(this);

    pnCommDevice = Named(new QWidget(this), "pnCommDevice");
    auto* column = new QVBoxLayout(pnCommDevice);
    // Zero margins, so the two group boxes in this column line up with the page edges like the tab
    // widget beside them.
    column->setContentsMargins(0, 0, 0, 0);

    gbBaudrate = Named(new QGroupBox(pnCommDevice), "gbBaudrate");
    {
        auto* g = new QGridLayout(gbBaudrate);
        // port2 is false here, so the baud box gets the main port's list and starts at index 14.
        // RestoreDefaults selects index 10 instead.
        const LineBoxes b = AddLineBoxes(gbBaudrate, g, 0, false, "cmbSetBaud", "cmbSetParity",
                                         "cmbSetData", "cmbSetStop", "lblSetBaud", captions_);
        cmbSetBaud = b.baud;
        cmbSetParity = b.parity;
        cmbSetData = b.data;
        cmbSetStop = b.stop;
        btnSetBaudrate = CommandButton(gbBaudrate, "btnSetBaudrate");
        btnGetBaudrate = Button(gbBaudrate, "btnGetBaudrate");
        // The two common lines, as on the port bar.
        btnComm19200 = Button(gbBaudrate, "btnComm19200");
        // These two button texts are fixed strings set directly, not registered with captions_.
        btnComm19200->setText(QStringLiteral("19200,E,8,1"));
        btnComm115200 = Button(gbBaudrate, "btnComm115200");
        btnComm115200->setText(QStringLiteral("115200,N,8,1"));
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(btnSetBaudrate);
        buttons->addWidget(btnGetBaudrate);
        buttons->addWidget(btnComm19200);
        buttons->addWidget(btnComm115200);
        buttons->addStretch(1);
        // The button row starts in column 1 and spans four columns, so it sits under the four line
        // boxes rather than under their label.
        g->addLayout(buttons, 1, 1, 1, 4);
    }
    captions_.Text(btnSetBaudrate, "Set Baudrate");
    captions_.Text(btnGetBaudrate, "Get");

    gbCommDelay = Named(new QGroupBox(pnCommDevice), "gbCommDelay");
    {
        auto* g = new QGridLayout(gbCommDelay);
        // Timeout is in milliseconds, while TX and RX delay are in tenths of a millisecond. The
        // initial 20 for TX is 20 × 0.1 ms = 2 ms, and the 10 for RX is 1 ms.
        edCommTimeout = AddDelay(g, 0, gbCommDelay, "edCommTimeout", "10", "lblCommTimeout",
                                 "Time-out", "ms", captions_);
        edCommTxDelay = AddDelay(g, 1, gbCommDelay, "edCommTxDelay", "20", "lblCommTxDelay",
                                 "TX Delay", "x0.1ms", captions_);
        edCommRxDelay = AddDelay(g, 2, gbCommDelay, "edCommRxDelay", "10", "lblCommRxDelay",
                                 "RX Delay", "x0.1ms", captions_);
        // The two EOF edits take two characters each and start at "00".
        edCommEof1 = Edit(gbCommDelay, "edCommEof1", 2, QStringLiteral("00"), 36);
        edCommEof2 = Edit(gbCommDelay, "edCommEof2", 2, QStringLiteral("00"), 36);
        edCommEof2->setAccessibleName(QStringLiteral("EOF 2"));
        // EOF gets its caption label in column 3, beside the delay rows. The second EOF edit
        // follows it in column 5.
        captions_.Text(AddField(g, 0, 3, edCommEof1, "lblCommEof"), "EOF", ":");
        g->addWidget(edCommEof2, 0, 5);
        btnSetCommDelay = CommandButton(gbCommDelay, "btnSetCommDelay");
        btnGetCommDelay = Button(gbCommDelay, "btnGetCommDelay");
        // Set and Get span columns 3 to 5, under the EOF field, on delay rows 1 and 2.
        g->addWidget(btnSetCommDelay, 1, 3, 1, 3);
        g->addWidget(btnGetCommDelay, 2, 3, 1, 3);
        g->setColumnStretch(6, 1);
    }
    captions_.Text(btnSetCommDelay, "Set Comm. Delay");
    captions_.Text(btnGetCommDelay, "Get");
    column->addWidget(gbBaudrate);
    column->addWidget(gbCommDelay);
    column->addStretch(1);

    pcComm = Named(new QTabWidget(this), "pcComm");
    // The three sheets are created without a parent. addTab below reparents each into pcComm.
    tsAutoMode = Named(new QWidget, "tsAutoMode");
    tsEngineerMode = Named(new QWidget, "tsEngineerMode");
    {
        auto* g = new QGridLayout(tsEngineerMode);
        // Combo starts empty with index -1. The five modes are added next and index 0 is selected,
        // so the box is never left without a selection.
        cmbEngineerMode = Combo(tsEngineerMode, "cmbEngineerMode", {}, -1);
        const QStringList modes = {
            QStringLiteral("Mode #1 (ID=1~16)"), QStringLiteral("Mode #2 (ID=1~32)"),
            QStringLiteral("Mode #3 (ID=1~64)"), QStringLiteral("Mode #4 (ID=1~128)"),
            QStringLiteral("Mode #5 (ID=1~256)")};
        cmbEngineerMode->addItems(modes);
        cmbEngineerMode->setCurrentIndex(0);
        captions_.Items(cmbEngineerMode, modes);
        edEngineerModeDelay =
            Edit(tsEngineerMode, "edEngineerModeDelay", 4, QStringLiteral("60"), 60);
        captions_.Text(AddField(g, 0, 0, cmbEngineerMode, "lblEngineerMode"), "Mode", ":");
        captions_.Text(AddField(g, 1, 0, edEngineerModeDelay, "lblEngineerModeDelay"), "Delay",
                       ":");
        btnEngineerMode = CommandButton(tsEngineerMode, "btnEngineerMode");
        btnEngineerModeStop = CommandButton(tsEngineerMode, "btnEngineerModeStop");
        g->addWidget(btnEngineerMode, 2, 1);
        g->addWidget(btnEngineerModeStop, 3, 1);
        g->setColumnStretch(2, 1);
        g->setRowStretch(4, 1);
    }
    captions_.Text(btnEngineerMode, "Set Engineer Mode");
    captions_.Text(btnEngineerModeStop, "Stop Engineer Mode");
    tsScanDevice = Named(new QWidget, "tsScanDevice");
    {
        auto* g = new QGridLayout(tsScanDevice);
        // The mask edit accepts up to eight characters and starts at "FFFFFFFF".
        edScanMask = Edit(tsScanDevice, "edScanMask", 8, QStringLiteral("FFFFFFFF"), 90);
        const QStringList actions = {QStringLiteral("Scan"), QStringLiteral("Halt"),
                                     QStringLiteral("Reset")};
        cmbScan = Combo(tsScanDevice, "cmbScan", actions, 0);
        captions_.Items(cmbScan, actions);
        btnScanDevice = CommandButton(tsScanDevice, "btnScanDevice");
        // The scan result is read-only and gets 32767 as its length limit, which equals
        // QLineEdit's own default maximum.
        edScanDevice = Edit(tsScanDevice, "edScanDevice", 32767, QString(), 200);
        edScanDevice->setReadOnly(true);
        captions_.Text(AddField(g, 0, 0, edScanMask, "lblScanMask"), "Mask", ":");
        captions_.Text(AddField(g, 1, 0, cmbScan, "lblScan"), "Mode", ":");
        g->addWidget(btnScanDevice, 2, 1);
        captions_.Text(AddField(g, 3, 0, edScanDevice, "lblScanDevice"), "Device", ":");
        g->setColumnStretch(2, 1);
        g->setRowStretch(4, 1);
    }
    captions_.Text(btnScanDevice, "Scan Device");
    // Tabs are added with empty titles. captions_.Tab then supplies each title once the sheet is
    // already in pcComm.
    pcComm->addTab(tsAutoMode, QString());
    pcComm->addTab(tsEngineerMode, QString());
    pcComm->addTab(tsScanDevice, QString());
    captions_.Tab(pcComm, tsAutoMode, "Auto Mode");
    captions_.Tab(pcComm, tsEngineerMode, "Engineer Mode");
    captions_.Tab(pcComm, tsScanDevice, "Scan Device");

    row->addWidget(pnCommDevice);
    // Only the tab widget stretches, so extra width goes to the sheets and not to the device
    // column.
    row->addWidget(pcComm, 1);

    connect(btnSetBaudrate, &QPushButton::clicked, h, &IdentityCommands::btnSetBaudrateClick);
    connect(btnGetBaudrate, &QPushButton::clicked, h, &IdentityCommands::btnGetBaudrateClick);
    connect(btnComm19200, &QPushButton::clicked, h, &IdentityCommands::btnComm19200Click);
    connect(btnComm115200, &QPushButton::clicked, h, &IdentityCommands::btnComm115200Click);
    connect(btnSetCommDelay, &QPushButton::clicked, h, &IdentityCommands::btnSetCommDelayClick);
    connect(btnGetCommDelay, &QPushButton::clicked, h, &IdentityCommands::btnGetCommDelayClick);
    connect(btnEngineerMode, &QPushButton::clicked, h, &IdentityCommands::btnEngineerModeClick);
    connect(btnEngineerModeStop, &QPushButton::clicked, h,
            &IdentityCommands::btnEngineerModeStopClick);
    connect(btnScanDevice, &QPushButton::clicked, h, &IdentityCommands::btnScanDeviceClick);
}

// ---- SECURITY ----------------------------------------------------------------------------------

SecurityPage::SecurityPage(q2::PageHost& host, IdentityCommands& handlers)
    : CommandPage(host, QStringLiteral("tsSecurity")), handlers_(&handlers) {
    // handlers_ keeps the same pointer for RestoreDefaults, which reaches the factory and command
    // test pages through it.
    IdentityCommands* h = &handlers;
    h->Attach(this);
    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;

    gbPIN = Named(new QGroupBox(this), "gbPIN");
    captions_.Text(gbPIN, "PIN");
    {
        auto* g = new QGridLayout(gbPIN);
        edSetPIN = Edit(gbPIN, "edSetPIN", 2, QString(), 50);
        btnSetPIN = CommandButton(gbPIN, "btnSetPIN");
        // The read-back PIN edit allows four characters, while edSetPIN allows two. It is
        // read-only, so it only shows what Get PIN fills in.
        edGetPIN = Edit(gbPIN, "edGetPIN", 4, QString(), 50);
        edGetPIN->setReadOnly(true);
        btnGetPIN = CommandButton(gbPIN, "btnGetPIN");
        captions_.Text(AddField(g, 0, 0, edSetPIN, "lblSetPIN"), "PIN", ":");
        g->addWidget(btnSetPIN, 0, 2);
        captions_.Text(AddField(g, 1, 0, edGetPIN, "lblGetPIN"), "PIN", ":");
        g->addWidget(btnGetPIN, 1, 2);
    }
    captions_.Text(btnSetPIN, "Set PIN");
    captions_.Text(btnGetPIN, "Get PIN");

    gbEncType = Named(new QGroupBox(this), "gbEncType");
    captions_.Text(gbEncType, "Encrypt");
    {
        auto* g = new QVBoxLayout(gbEncType);
        rbEncNone = Named(new QRadioButton(gbEncType), "rbEncNone");
        captions_.Text(rbEncNone, "None");
        rbEncSES = Named(new QRadioButton(QStringLiteral("SES-VESKA"), gbEncType), "rbEncSES");
        rbEncAES = Named(new QRadioButton(QStringLiteral("AES-128"), gbEncType), "rbEncAES");
        // The three radio buttons share gbEncType as their parent, so Qt's auto-exclusivity lets
        // only one be checked. None is checked at start.
        rbEncNone->setChecked(true);
        btnEncType = CommandButton(gbEncType, "btnEncType");
        // The casts give the initializer list one element type, QWidget*, so a single loop can add
        // radio buttons and the push button alike.
        for (QWidget* w : {static_cast<QWidget*>(rbEncNone), static_cast<QWidget*>(rbEncSES),
                           static_cast<QWidget*>(rbEncAES), static_cast<QWidget*>(btnEncType)})
            g->addWidget(w);
    }
    captions_.Text(btnEncType, "Set Encrypt Type");
    left->addWidget(gbPIN);
    left->addWidget(gbEncType);
    left->addStretch(1);

    // The key sheets belong to the window (the link reads them at every exchange); each gets
    // its load and default buttons.
    gbKeys = Named(new QGroupBox(this), "gbKeys");
    captions_.Text(gbKeys, "Key");
    {
        auto* v = new QVBoxLayout(gbKeys);
        // cipherKeySheets must hold at least two sheets: index 0 is treated as SES and index 1 as
        // AES.
        QTabWidget* keySheets = host.cipherKeySheets();
        QWidget* tsSES = keySheets->widget(0);
        QWidget* tsAES = keySheets->widget(1);
        // Adding the host's tab widget to this layout reparents it into gbKeys, and reparenting
        // hides a widget, so it is shown again right after.
        v->addWidget(keySheets);
        keySheets->show();
        // The key buttons are created with the sheets as parents, so they travel with the host's
        // tab widget.
        btnSetSES = CommandButton(tsSES, "btnSetSES");
        btnClearSES = CommandButton(tsSES, "btnClearSES");
        btnSetAES = CommandButton(tsAES, "btnSetAES");
        btnClearAES = CommandButton(tsAES, "btnClearAES");
        // Below the sheet's key rows.
        auto addButtons = [](QWidget* sheet, QPushButton* set, QPushButton* clear) {
            // The sheet's layout must be a QGridLayout. Otherwise qobject_cast yields null and the
            // loop below dereferences it.
            auto* g = qobject_cast<QGridLayout*>(sheet->layout());
            // Finds the first free row as the largest r + rs over all items. For example, key rows
            // at 0 and 1, each spanning one row, give below = 2. An empty grid gives 0.
            int below = 0;
            for (int i = 0; i < g->count(); ++i) {
                int r = 0, c = 0, rs = 0, cs = 0;
                g->getItemPosition(i, &r, &c, &rs, &cs);
                below = qMax(below, r + rs);
            }
            auto* buttons = new QHBoxLayout;
            buttons->addWidget(set);
            buttons->addWidget(clear);
            buttons->addStretch(1);
            // Any stretch on the row that now takes the buttons is cleared and moved to the row
            // after it. The key rows and buttons thus stay together at the top.
            g->setRowStretch(below, 0);
            // The button row spans every existing column of the sheet's grid.
            g->addLayout(buttons, below, 0, 1, g->columnCount());
            g->setRowStretch(below + 1, 1);
        };
        addButtons(tsSES, btnSetSES, btnClearSES);
        addButtons(tsAES, btnSetAES, btnClearAES);
    }
    captions_.Text(btnSetSES, "Set SES");
    captions_.Text(btnClearSES, "Default SES");
    captions_.Text(btnSetAES, "Set AES-128");
    captions_.Text(btnClearAES, "Default AES-128");
    row->addLayout(left);
    row->addWidget(gbKeys, 1);

    connect(btnSetPIN, &QPushButton::clicked, h, &IdentityCommands::btnSetPINClick);
    connect(btnGetPIN, &QPushButton::clicked, h, &IdentityCommands::btnGetPINClick);
    connect(btnEncType, &QPushButton::clicked, h, &IdentityCommands::btnEncTypeClick);
    connect(btnSetSES, &QPushButton::clicked, h, &IdentityCommands::btnSetSESClick);
    connect(btnClearSES, &QPushButton::clicked, h, &IdentityCommands::btnClearSESClick);
    connect(btnSetAES, &QPushButton::clicked, h, &IdentityCommands::btnSetAESClick);
    connect(btnClearAES, &QPushButton::clicked, h, &IdentityCommands::btnClearAESClick);
    connect(rbEncNone, &QRadioButton::clicked, h, &IdentityCommands::rbEncSESClick);
    connect(rbEncSES, &QRadioButton::clicked, h, &IdentityCommands::rbEncSESClick);
    connect(rbEncAES, &QRadioButton::clicked, h, &IdentityCommands::rbEncAESClick);
}

// ---- COMMAND -----------------------------------------------------------------------------------

CommandTestPage::CommandTestPage(q2::PageHost& host, IdentityCommands& handlers)
    : CommandPage(host, QStringLiteral("tsCommand")) {
    IdentityCommands* h = &handlers;
    h->Attach(this);
    auto* v = new QVBoxLayout(this);
    gbCommand = Named(new QGroupBox(this), "gbCommand");
    captions_.Text(gbCommand, "Command test");
    {
        auto* g = new QGridLayout(gbCommand);
        // The command code starts at "0001", four characters at most. The data edit holds up to 64
        // characters, written as space-separated byte pairs.
        edCommand = Edit(gbCommand, "edCommand", 4, QStringLiteral("0001"), 60);
        chkData = Named(new QCheckBox(gbCommand), "chkData");
        edData = Edit(gbCommand, "edData", 64, QStringLiteral("00 00 00 00 00 00 00 00"), 0);
        edData->setAccessibleName(QStringLiteral("Data"));
        btnCommand = CommandButton(gbCommand, "btnCommand");
        edRecvData = Edit(gbCommand, "edRecvData", 64, QString(), 0);
        edRecvData->setReadOnly(true);
        captions_.Text(AddField(g, 0, 0, edCommand, "lblCommand"), "Command Code", ":");
        // The checkbox takes the label column for the data edit, which spans columns 1 and 2.
        g->addWidget(chkData, 1, 0);
        g->addWidget(edData, 1, 1, 1, 2);
        g->addWidget(btnCommand, 2, 1);
        captions_.Text(AddField(g, 3, 0, edRecvData, "lblRecvData"), "Response", ":");
        g->addWidget(edRecvData, 3, 1, 1, 2);
        g->setColumnStretch(2, 1);
    }
    captions_.Text(chkData, "Data");
    captions_.Text(btnCommand, "Command");
    v->addWidget(gbCommand);
    v->addStretch(1);
    connect(btnCommand, &QPushButton::clicked, h, &IdentityCommands::btnCommandClick);
}

// ---- MODULE COMM -------------------------------------------------------------------------------

ModuleCommPage::ModuleCommPage(q2::PageHost& host, IdentityCommands& handlers)
    : CommandPage(host, QStringLiteral("tsModuleComm")) {
    IdentityCommands* h = &handlers;
    h->Attach(this);
    auto* v = new QVBoxLayout(this);
    gbPort2 = Named(new QGroupBox(this), "gbPort2");
    captions_.Text(gbPort2, "COMM Port #2");
    {
        auto* g = new QGridLayout(gbPort2);
        // port2 is true, so the second port's baud list is loaded. Its default line comes from
        // DefaultPort2 in RestoreDefaults.
        const LineBoxes b = AddLineBoxes(gbPort2, g, 0, true, "cmbBaud2", "cmbParity2", "cmbData2",
                                         "cmbStop2", "lblBaud2", captions_);
        cmbBaud2 = b.baud;
        cmbParity2 = b.parity;
        cmbData2 = b.data;
        cmbStop2 = b.stop;
        btnSetBaud2 = CommandButton(gbPort2, "btnSetBaud2");
        btnGetBaud2 = Button(gbPort2, "btnGetBaud2");
        // Set and Get share row 0 with the line boxes, in columns 5 and 6.
        g->addWidget(btnSetBaud2, 0, 5);
        g->addWidget(btnGetBaud2, 0, 6);

        // The delay rows go into a nested grid that spans rows 1 to 3 and columns 0 to 4 of the
        // group. Their Set and Get buttons take columns 5 and 6 of row 1.
        auto* delays = new QGridLayout;
        edCommTimeout2 = AddDelay(delays, 0, gbPort2, "edCommTimeout2", "10", "lblCommTimeout2",
                                  "Time-out", "ms", captions_);
        edCommTxDelay2 = AddDelay(delays, 1, gbPort2, "edCommTxDelay2", "20", "lblCommTxDelay2",
                                  "TX Delay", "x0.1ms", captions_);
        edCommRxDelay2 = AddDelay(delays, 2, gbPort2, "edCommRxDelay2", "10", "lblCommRxDelay2",
                                  "RX Delay", "x0.1ms", captions_);
        delays->setColumnStretch(3, 1);
        g->addLayout(delays, 1, 0, 3, 5);
        btnSetCommDelay2 = CommandButton(gbPort2, "btnSetCommDelay2");
        btnGetCommDelay2 = Button(gbPort2, "btnGetCommDelay2");
        g->addWidget(btnSetCommDelay2, 1, 5);
        g->addWidget(btnGetCommDelay2, 1, 6);
        g->setColumnStretch(7, 1);
    }
    captions_.Text(btnSetBaud2, "Set Baudrate");
    captions_.Text(btnGetBaud2, "Get");
    captions_.Text(btnSetCommDelay2, "Set Comm. Delay");
    captions_.Text(btnGetCommDelay2, "Get");
    v->addWidget(gbPort2);
    v->addStretch(1);

    connect(btnSetBaud2, &QPushButton::clicked, h, &IdentityCommands::btnSetBaud2Click);
    connect(btnGetBaud2, &QPushButton::clicked, h, &IdentityCommands::btnGetBaud2Click);
    connect(btnSetCommDelay2, &QPushButton::clicked, h, &IdentityCommands::btnSetCommDelay2Click);
    connect(btnGetCommDelay2, &QPushButton::clicked, h, &IdentityCommands::btnGetCommDelay2Click);
}

// ---- Default -----------------------------------------------------------------------------------

namespace {

// Each value is a position in the list its box was loaded with, so the indexes must follow the
// order of BaudRateItems, ParityItems, DataItems and StopItems.
void SelectLine(const LineBoxes& boxes, const q2::SerialLineIndexes& line) {
    boxes.baud->setCurrentIndex(line.baud);
    boxes.parity->setCurrentIndex(line.parity);
    boxes.data->setCurrentIndex(line.dataBits);
    boxes.stop->setCurrentIndex(line.stopBits);
}

}  // namespace

void CommonPage::RestoreDefaults() {
    // Four digits here, while the constructor's initial text is "1".
    edSetID->setText(QStringLiteral("0001"));
}

void CommPage::RestoreDefaults() {
    // 19200, even parity, 8 data bits, 1 stop bit: the line a reader leaves the factory with.
    SelectLine({cmbSetBaud, cmbSetParity, cmbSetData, cmbSetStop}, {10, 2, 1, 0});
    edCommTimeout->setText(QStringLiteral("10"));
    edCommTxDelay->setText(QStringLiteral("20"));
    edCommRxDelay->setText(QStringLiteral("10"));
}

void SecurityPage::RestoreDefaults() {
    edSetPIN->setText(QStringLiteral("00"));
    // The key texts are written into the host's key sheets, which this page displays but does not
    // own.
    host_.SetCipherKeyTexts({QLatin1String(q2::kDefaultSesKeyText),
                             QLatin1String(q2::kDefaultSesPubText),
                             QLatin1String(q2::kDefaultAesKeyText)});
    // The factory and command test pages are reached through the handlers, and each is reset only
    // when its getter returns a page.
    if (FactoryPage* f = handlers_->factory()) {
        f->edSetSN2->setText(QStringLiteral("10010001"));
        f->edSetPIN2->setText(QStringLiteral("0000"));
    }
    if (CommandTestPage* c = handlers_->commandTest()) {
        c->edCommand->setText(QStringLiteral("0001"));
        c->chkData->setChecked(false);
        // Eight zero bytes in the field's own layout.
        c->edData->setText(QStringLiteral("00 00 00 00 00 00 00 00"));
    }
}

void ModuleCommPage::RestoreDefaults() {
    // The second port's defaults depend on the model code of the device the host currently holds,
    // so the result can change between calls.
    const q2::Port2Defaults d = q2::DefaultPort2(host_.device().modelCode);
    SelectLine({cmbBaud2, cmbParity2, cmbData2, cmbStop2}, d.line);
    // QList::value returns an empty string for a missing index, so a shorter delay list clears the
    // remaining fields instead of reading out of range.
    edCommTimeout2->setText(d.delays.value(0));
    edCommTxDelay2->setText(d.delays.value(1));
    edCommRxDelay2->setText(d.delays.value(2));
}
