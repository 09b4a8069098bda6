// Construction of the window's controls and the caption step.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "commandpage.h"
#include "frame.h"
#include "frmmodule.h"
#include "i18n/catalogue.h"
#include "language.h"
#include "linesettings.h"
#include "messages.h"
#include "pagekit.h"
#include "pageregistry.h"
#include "portcombobox.h"
#include "trafficlog.h"

using q2::Msg;

namespace {

// Heights of the window's bands at design size; the client area is 872 x 525.
constexpr int kClientWidth = 872;
// Design spacing between bands; the margins around and between the six bands sum to 12 pixels.
constexpr int kMargin = 2;
constexpr int kPortBarHeight = 74;
constexpr int kFlagsHeight = 30;
constexpr int kCommandHeight = 327;
constexpr int kRespHeight = 56;
constexpr int kMessageHeight = 26;
constexpr int kClientHeight = 525;
// 2 + 74 + 2 + 30 + 2 + 327 + 2 + 56 + 2 + 26 + 2 = 525: changing one band's height needs the
// client height changed with it.
static_assert(kMargin + kPortBarHeight + kMargin + kFlagsHeight + kMargin + kCommandHeight +
                  kMargin + kRespHeight + kMargin + kMessageHeight + kMargin ==
              kClientHeight);

// Sets the object name and hands back the same pointer, so creation, naming and assignment fit in
// one expression; FindControl and ShowPage find controls by these names.
template <typename W>
W* Named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

// Forwards to pagekit::Edit, with the start text taken as Latin-1.
QLineEdit* MakeEdit(QWidget* parent, const char* name, int maxLength, const char* text, int width) {
    return q2::pagekit::Edit(parent, name, maxLength, QLatin1String(text), width);
}

QFont FixedFont() {
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

// Base is the background role of text entries, so this tints the edit area itself.
void SetBase(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

const QColor kDumpColour(0xD8, 0xEC, 0xFF);  // light blue of the read-only dumps and notes

}  // namespace

// messageTop is 2 + 74 + 2 + 30 + 2 + 327 + 2 = 439, so with extra at or below 58 the height is
// 439 + 26 = 465; with extra 70 it is 477.
int TfrmModule::CompactClientHeight(int extra) {
    // The message bar takes the place of the dump panel, level with the Default button; `extra`
    // is what the design leaves below it, counting the caption, menu and borders (58 pixels).
    const int messageTop =
        kMargin + kPortBarHeight + kMargin + kFlagsHeight + kMargin + kCommandHeight + kMargin;
    return messageTop + kMessageHeight + qMax(0, extra - 58);
}

// The response panel is hidden on every call, but the message bar is moved only once; compact_
// guards against a second move.
void TfrmModule::EnterCompactLayout(int extra) {
    pnResp->hide();
    if (!compact_) {
        // The message bar moves up beside the Default button.
        bottomGrid_->removeWidget(pnMessage);
        bottomGrid_->addWidget(pnMessage, 0, 0);
        compact_ = true;
    }
    ProcessPendingEvents();
    // The Default button takes the message bar's height, so the two sit level in row 0.
    btnDefault->setFixedHeight(pnMessage->minimumHeight());
    centralWidget()->setFixedSize(kClientWidth, CompactClientHeight(extra));
}

// Builds every band into the fixed-size client area, then the overlays, menu and timers; each
// Build step assigns the members it creates.
void TfrmModule::BuildUi() {
    auto* central = Named(new QWidget(this), "pnMain");
    setCentralWidget(central);
    // The client area has a fixed size; the window follows it and its menu bar.
    central->setFixedSize(kClientWidth, kClientHeight);
    // With a fixed-size constraint the window takes its size from its contents, so it follows the
    // fixed client area plus the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    v->setSpacing(kMargin);

    // Bars first: the pages may reach for them while they are built.
    v->addWidget(BuildPortBar());
    // Kept as a member, because Continuous long operations turn this bar off.
    pnFlags = BuildFlagsBar();
    v->addWidget(pnFlags);
    // The key tabs are built before any page, and stay hidden until the SECURITY page takes them.
    BuildEncryptKeys();
    BuildFloatingGroups(central);

    // The command tabs have a fixed height of 327, so the pages must fit in it; scroll buttons are
    // shown when the tabs are wider than the bar.
    pcCommand = Named(new QTabWidget(central), "pcCommand");
    pcCommand->setFixedHeight(kCommandHeight);
    pcCommand->setUsesScrollButtons(true);
    pcCommand->setDocumentMode(false);
    // Every tab is there from the start; the link-closed state shows COMMON, so that page is
    // built now and the others once the window has been painted.
    pageBuilder_ = std::make_unique<CommandPageBuilder>(*this, pcCommand);
    pageBuilder_->Build(QStringLiteral("tsCommon"));
    v->addWidget(pcCommand);
    v->addWidget(BuildBottom());
    v->addStretch(1);

    // The Stop panel is made after the bands, so as a later child of the central widget it is
    // drawn over them.
    BuildStopPanel(central);
    BuildMenu();
    BuildTimers();
    // Raised so the floating groups stay above the command tabs created after them.
    gbEncrypt->raise();
    gbController->raise();
}

// Builds the COM and NET tabs and the Close button beside them; captions come later from
// ApplyCaptions.
QWidget* TfrmModule::BuildPortBar() {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);

    pcPort = Named(new QTabWidget(row), "pcPort");
    pcPort->setFixedHeight(kPortBarHeight);

    // COM page.
    tsCom = Named(new QWidget, "tsCom");
    {
        auto* l = new QHBoxLayout(tsCom);
        l->setContentsMargins(6, 2, 6, 2);
        l->setSpacing(4);
        lblComPort = Named(new QLabel(tsCom), "lblComPort");
        // Editable so a port can be typed; NoInsert keeps typed text out of the list.
        cmbComPort = Named(new PortComboBox(tsCom), "cmbComPort");
        cmbComPort->setEditable(true);
        cmbComPort->setInsertPolicy(QComboBox::NoInsert);
        cmbComPort->setMinimumWidth(118);
        lblComPort->setBuddy(cmbComPort);
        lblComSpeed = Named(new QLabel(tsCom), "lblComSpeed");
        cmbComBaud = Named(new QComboBox(tsCom), "cmbComBaud");
        cmbComBaud->addItems(q2::BaudItems());
        lblComSpeed->setBuddy(cmbComBaud);
        cmbComParity = Named(new QComboBox(tsCom), "cmbComParity");
        cmbComParity->addItems(q2::ParityItems());
        cmbComData = Named(new QComboBox(tsCom), "cmbComData");
        cmbComData->addItems(q2::DataItems());
        cmbComStop = Named(new QComboBox(tsCom), "cmbComStop");
        cmbComStop->addItems(q2::StopItems());
        // Start selection 19200,E,8,1: a stored baud that is not listed leaves 19200.
        const q2::LineSelection start;
        cmbComBaud->setCurrentIndex(start.baud);
        cmbComParity->setCurrentIndex(start.parity);
        cmbComData->setCurrentIndex(start.data);
        cmbComStop->setCurrentIndex(start.stop);
        cmbComParity->setAccessibleName(QStringLiteral("Parity"));
        cmbComData->setAccessibleName(QStringLiteral("Data bits"));
        cmbComStop->setAccessibleName(QStringLiteral("Stop bits"));
        btnComOpen = Named(new QPushButton(tsCom), "btnComOpen");
        // Neither default nor auto-default, so the Open button never becomes the default button.
        btnComOpen->setDefault(false);
        btnComOpen->setAutoDefault(false);

        // The two presets are small, stacked buttons.
        auto* presets = new QVBoxLayout;
        presets->setSpacing(1);
        // Sizes taken from the application's font, which the language's font leaves alone.
        QFont small;
        // The preset font is the application font minus 1.5 points and never below 6: 9 pt gives
        // 7.5 pt, 7 pt gives 6 pt.
        small.setPointSizeF(qMax(6.0, QApplication::font(this).pointSizeF() - 1.5));
        btn19200 = Named(new QPushButton(tsCom), "btn19200");
        btn115200 = Named(new QPushButton(tsCom), "btn115200");
        for (QPushButton* b : {btn19200, btn115200}) {
            b->setFont(small);
            // At 19 pixels each plus 1 pixel of spacing, the two stacked buttons take 39 pixels.
            b->setFixedHeight(19);
            b->setAutoDefault(false);
            presets->addWidget(b);
        }

        l->addWidget(lblComPort);
        l->addWidget(cmbComPort);
        l->addSpacing(6);
        l->addWidget(lblComSpeed);
        l->addWidget(cmbComBaud);
        l->addWidget(cmbComParity);
        l->addWidget(cmbComData);
        l->addWidget(cmbComStop);
        l->addSpacing(6);
        l->addWidget(btnComOpen);
        l->addLayout(presets);
        l->addStretch(1);
    }
    pcPort->addTab(tsCom, QStringLiteral("COM"));

    // NET page.
    tsTcpServer = Named(new QWidget, "tsTcpServer");
    {
        auto* l = new QHBoxLayout(tsTcpServer);
        l->setContentsMargins(6, 2, 6, 2);
        l->setSpacing(4);
        lblTcpServerIP = Named(new QLabel(tsTcpServer), "lblTcpServerIP");
        cmbTcpServerIP = Named(new QComboBox(tsTcpServer), "cmbTcpServerIP");
        cmbTcpServerIP->setEditable(true);
        cmbTcpServerIP->setInsertPolicy(QComboBox::NoInsert);
        // The address box starts with one entry; NET Search clears it and fills in the modules
        // that answer.
        cmbTcpServerIP->addItem(QStringLiteral("192.168.1.101"));
        cmbTcpServerIP->setMinimumWidth(130);
        lblTcpServerIP->setBuddy(cmbTcpServerIP);
        btnSearch = Named(new QPushButton(tsTcpServer), "btnSearch");
        btnWebConfig = Named(new QPushButton(tsTcpServer), "btnWebConfig");
        moNote = Named(new QPlainTextEdit(tsTcpServer), "moNote");
        moNote->setReadOnly(true);
        moNote->setPlainText(QStringLiteral("Account = roruv\nPassword = roruv"));
        moNote->document()->setDocumentMargin(1);
        // Fitted after the document margin is set, because the fitting counts that margin.
        FitWebConfigNote();
        moNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        moNote->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        moNote->setFocusPolicy(Qt::NoFocus);
        moNote->setAccessibleName(QStringLiteral("Web login"));
        SetBase(moNote, kDumpColour);
        lblTcpServerPort = Named(new QLabel(tsTcpServer), "lblTcpServerPort");
        edTcpServerPort = MakeEdit(tsTcpServer, "edTcpServerPort", 32767, "5001", 64);
        lblTcpServerPort->setBuddy(edTcpServerPort);
        btnTcpServerConnect = Named(new QPushButton(tsTcpServer), "btnTcpServerConnect");
        for (QPushButton* b : {btnSearch, btnWebConfig, btnTcpServerConnect})
            b->setAutoDefault(false);

        l->addWidget(lblTcpServerIP);
        l->addWidget(cmbTcpServerIP);
        l->addWidget(btnSearch);
        l->addWidget(btnWebConfig);
        l->addWidget(moNote);
        l->addSpacing(6);
        l->addWidget(lblTcpServerPort);
        l->addWidget(edTcpServerPort);
        l->addSpacing(6);
        l->addWidget(btnTcpServerConnect);
        l->addStretch(1);
    }
    pcPort->addTab(tsTcpServer, QStringLiteral("NET"));
    h->addWidget(pcPort, 1);

    // Close sits at the right end of the bar, level with Open and Connect.
    auto* closeColumn = new QVBoxLayout;
    // The top margin is the tab bar's height plus 6, which brings Close down to the row of Open
    // and Connect inside the pages.
    closeColumn->setContentsMargins(0, pcPort->tabBar()->sizeHint().height() + 6, 0, 0);
    btnClose = Named(new QPushButton(row), "btnClose");
    btnClose->setAutoDefault(false);
    btnClose->setMinimumWidth(80);
    closeColumn->addWidget(btnClose);
    closeColumn->addStretch(1);
    h->addLayout(closeColumn);
    return row;
}

QFrame* TfrmModule::BuildFlagsBar() {
    auto* bar = Named(new QFrame, "pnFlags");
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setFixedHeight(kFlagsHeight);
    auto* l = new QHBoxLayout(bar);
    l->setContentsMargins(6, 0, 4, 0);
    l->setSpacing(4);

    chkResponse = Named(new QCheckBox(bar), "chkResponse");
    chkResponse->setChecked(true);
    chkID = Named(new QCheckBox(bar), "chkID");
    // The ID edit takes up to 4 characters and starts at "1"; S/N takes 8 and starts at
    // "00000000"; PIN takes 4.
    edID = MakeEdit(bar, "edID", 4, "1", 44);
    chkSN = Named(new QCheckBox(bar), "chkSN");
    edSN = MakeEdit(bar, "edSN", 8, "00000000", 76);
    chkPIN = Named(new QCheckBox(bar), "chkPIN");
    edPIN = MakeEdit(bar, "edPIN", 4, "E2B6", 50);
    chkCRC = Named(new QCheckBox(bar), "chkCRC");
    chkBCC = Named(new QCheckBox(bar), "chkBCC");
    edID->setAccessibleName(QStringLiteral("ID"));
    edSN->setAccessibleName(QStringLiteral("S/N"));
    edPIN->setAccessibleName(QStringLiteral("PIN"));
    btnEncrypt = Named(new QPushButton(bar), "btnEncrypt");
    btnController = Named(new QPushButton(bar), "btnController");
    for (QPushButton* b : {btnEncrypt, btnController}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(130);
        // 24 pixels tall, leaving 3 pixels above and below inside the 30-pixel bar.
        b->setFixedHeight(kFlagsHeight - 6);
    }

    l->addWidget(chkResponse);
    l->addSpacing(10);
    l->addWidget(chkID);
    l->addWidget(edID);
    l->addSpacing(10);
    l->addWidget(chkSN);
    l->addWidget(edSN);
    l->addSpacing(10);
    l->addWidget(chkPIN);
    l->addWidget(edPIN);
    l->addSpacing(10);
    l->addWidget(chkCRC);
    l->addWidget(chkBCC);
    l->addStretch(1);
    l->addWidget(btnEncrypt);
    l->addWidget(btnController);
    return bar;
}

void TfrmModule::BuildFloatingGroups(QWidget* central) {
    // Both groups float over the pages and are parked outside the window until their buttons
    // bring them in.
    gbEncrypt = Named(new QGroupBox(central), "gbEncrypt");
    {
        auto* l = new QVBoxLayout(gbEncrypt);
        rbNone = Named(new QRadioButton(gbEncrypt), "rbNone");
        rbSES = Named(new QRadioButton(gbEncrypt), "rbSES");
        rbAES = Named(new QRadioButton(gbEncrypt), "rbAES");
        // None starts checked, so no encryption is chosen at first.
        rbNone->setChecked(true);
        l->addWidget(rbNone);
        l->addWidget(rbSES);
        l->addWidget(rbAES);
    }
    gbController = Named(new QGroupBox(central), "gbController");
    {
        auto* l = new QVBoxLayout(gbController);
        rbLnNone = Named(new QRadioButton(gbController), "rbLnNone");
        rbLn4A = Named(new QRadioButton(gbController), "rbLn4A");
        rbLn4R = Named(new QRadioButton(gbController), "rbLn4R");
        rbLn4M = Named(new QRadioButton(gbController), "rbLn4M");
        rbLn4N = Named(new QRadioButton(gbController), "rbLn4N");
        // None starts checked, so direct() starts true.
        rbLnNone->setChecked(true);
        for (QRadioButton* r : {rbLnNone, rbLn4A, rbLn4R, rbLn4M, rbLn4N}) l->addWidget(r);
        auto* idRow = new QHBoxLayout;
        chkLnID = Named(new QCheckBox(gbController), "chkLnID");
        chkLnID->setChecked(true);
        edLnID = MakeEdit(gbController, "edLnID", 4, "1", 48);
        edLnID->setAccessibleName(QStringLiteral("Module ID"));
        idRow->addWidget(chkLnID);
        idRow->addWidget(edLnID);
        idRow->addStretch(1);
        l->addLayout(idRow);
    }
    for (QGroupBox* g : {gbEncrypt, gbController}) {
        // The groups fill their background, so the pages under them do not show through.
        g->setAutoFillBackground(true);
        g->setMinimumWidth(150);
    }
}

void TfrmModule::BuildEncryptKeys() {
    // Parented to the window, and hidden, until the SECURITY page places it.
    pcEncrypt = Named(new QTabWidget(this), "pcEncrypt");
    pcEncrypt->hide();
    // Puts a label, its edit and a "(Hex)" note in columns 0, 1 and 2 of one row; both labels are
    // passed by reference so the caller's members receive them.
    auto keyRow = [](QGridLayout* g, int row, QLabel*& label, const char* labelName,
                     QLineEdit* edit, QLabel*& hex, const char* hexName) {
        label = Named(new QLabel, labelName);
        label->setBuddy(edit);
        hex = Named(new QLabel, hexName);
        g->addWidget(label, row, 0);
        g->addWidget(edit, row, 1);
        g->addWidget(hex, row, 2);
    };
    // The width of 18 zeros in the fixed font: room for the 16 hex digits of an SES key with two
    // characters to spare. The AES edit gets twice that, for 32 digits.
    const int keyWidth16 =
        QFontMetrics(FixedFont()).horizontalAdvance(QString(18, QLatin1Char('0')));
    tsSES = Named(new QWidget, "tsSES");
    {
        auto* g = new QGridLayout(tsSES);
        edSESKey = MakeEdit(tsSES, "edSESKey", 16, q2::kDefaultSesKeyText, 0);
        edSESPub = MakeEdit(tsSES, "edSESPub", 16, q2::kDefaultSesPubText, 0);
        for (QLineEdit* e : {edSESKey, edSESPub}) {
            e->setFont(FixedFont());
            // The 12 extra pixels allow for the edit's frame and padding.
            e->setFixedWidth(keyWidth16 + 12);
        }
        keyRow(g, 0, lblSESKey, "lblSESKey", edSESKey, lblSESKeyHex, "lblSESKeyHex");
        keyRow(g, 1, lblSESPub, "lblSESPub", edSESPub, lblSESPubHex, "lblSESPubHex");
        // An empty stretching column and row keep the key rows packed at the top left.
        g->setColumnStretch(3, 1);
        g->setRowStretch(2, 1);
    }
    tsAES = Named(new QWidget, "tsAES");
    {
        auto* g = new QGridLayout(tsAES);
        edAESKey = MakeEdit(tsAES, "edAESKey", 32, q2::kDefaultAesKeyText, 0);
        edAESKey->setFont(FixedFont());
        edAESKey->setFixedWidth(2 * keyWidth16 + 12);
        keyRow(g, 0, lblAESKey, "lblAESKey", edAESKey, lblAESKeyHex, "lblAESKeyHex");
        g->setColumnStretch(3, 1);
        g->setRowStretch(1, 1);
    }
    pcEncrypt->addTab(tsSES, QStringLiteral("SES"));
    pcEncrypt->addTab(tsAES, QStringLiteral("AES-128"));
}

QWidget* TfrmModule::BuildBottom() {
    auto* bottom = new QWidget;
    // Kept as a member because EnterCompactLayout moves the message bar within this grid.
    bottomGrid_ = new QGridLayout(bottom);
    bottomGrid_->setContentsMargins(0, 0, 0, 0);
    bottomGrid_->setHorizontalSpacing(kMargin);
    bottomGrid_->setVerticalSpacing(kMargin);

    pnResp = Named(new QFrame(bottom), "pnResp");
    pnResp->setFixedHeight(kRespHeight);
    {
        auto* f = new QFormLayout(pnResp);
        f->setContentsMargins(4, 2, 4, 2);
        f->setVerticalSpacing(2);
        lblRequest = Named(new QLabel(pnResp), "lblRequest");
        lblResponse = Named(new QLabel(pnResp), "lblResponse");
        edRequest = Named(new QLineEdit(pnResp), "edRequest");
        edResponse = Named(new QLineEdit(pnResp), "edResponse");
        for (QLineEdit* e : {edRequest, edResponse}) {
            e->setReadOnly(true);
            e->setFont(FixedFont());
            SetBase(e, kDumpColour);
        }
        f->addRow(lblRequest, edRequest);
        f->addRow(lblResponse, edResponse);
    }
    btnDefault = Named(new QPushButton(bottom), "btnDefault");
    btnDefault->setAutoDefault(false);
    // Same height as the response panel, so both fill row 0 level.
    btnDefault->setFixedSize(90, kRespHeight);

    pnMessage = Named(new QFrame(bottom), "pnMessage");
    pnMessage->setFixedHeight(kMessageHeight);
    pnMessage->setFrameShape(QFrame::StyledPanel);
    {
        auto* h = new QHBoxLayout(pnMessage);
        h->setContentsMargins(1, 1, 1, 1);
        h->setSpacing(2);
        // The progress bar is drawn over the message text while a long command runs.
        auto* cell = new QGridLayout;
        cell->setContentsMargins(0, 0, 0, 0);
        edMessage = Named(new QLineEdit(pnMessage), "edMessage");
        edMessage->setReadOnly(true);
        edMessage->setFrame(false);
        edMessage->setFocusPolicy(Qt::NoFocus);
        edMessage->setAutoFillBackground(true);
        QFont bold = edMessage->font();
        bold.setBold(true);
        edMessage->setFont(bold);
        pbMain = Named(new QProgressBar(pnMessage), "pbMain");
        pbMain->setRange(0, 100);
        pbMain->setTextVisible(false);
        pbMain->hide();
        cell->addWidget(edMessage, 0, 0);
        // Both share cell (0, 0); the progress bar starts hidden, so the message shows until a
        // long operation calls SetProgress.
        cell->addWidget(pbMain, 0, 0);
        h->addLayout(cell, 1);
        edStatus = Named(new QLineEdit(pnMessage), "edStatus");
        edStatus->setReadOnly(true);
        edStatus->setFocusPolicy(Qt::NoFocus);
        edStatus->setFixedWidth(280);
        edStatus->setAccessibleName(QStringLiteral("Link status"));
        edMessage->setAccessibleName(QStringLiteral("Message"));
        h->addWidget(edStatus);
    }

    bottomGrid_->addWidget(pnResp, 0, 0);
    bottomGrid_->addWidget(btnDefault, 0, 1);
    // The message bar spans both columns of row 1; the compact layout moves it to row 0, column 0,
    // where the response panel was.
    bottomGrid_->addWidget(pnMessage, 1, 0, 1, 2);
    return bottom;
}

void TfrmModule::BuildStopPanel(QWidget* central) {
    pnStop = Named(new QFrame(central), "pnStop");
    pnStop->setFrameShape(QFrame::StyledPanel);
    pnStop->setAutoFillBackground(true);
    // Placed by hand, outside any layout, over the port bar band: x 2, y 2, 868 wide, 74 tall.
    pnStop->setGeometry(kMargin, kMargin, kClientWidth - 2 * kMargin, kPortBarHeight);
    auto* h = new QHBoxLayout(pnStop);
    h->setContentsMargins(4, 4, 4, 4);
    btnStop = Named(new QPushButton(pnStop), "btnStop");
    QFont big;
    big.setBold(true);
    // 1.6 times the application font, bold.
    big.setPointSizeF(QApplication::font(btnStop).pointSizeF() * 1.6);
    btnStop->setFont(big);
    // 110 by 64 pixels, leaving 5 pixels above and below in the 74-pixel band.
    btnStop->setFixedSize(110, kPortBarHeight - 10);
    btnStop->setAutoDefault(false);
    h->addWidget(btnStop);

    // Each station panel is a sunken, centred label that fills its own background, so
    // SetStationPanel can colour it.
    auto panel = [this](const char* name) {
        auto* p = Named(new QLabel(pnStop), name);
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        p->setAlignment(Qt::AlignCenter);
        p->setAutoFillBackground(true);
        return p;
    };
    pnAMsg = panel("pnAMsg");
    {
        QPalette p = pnAMsg->palette();
        // Red with yellow text; SetStationPanel changes the background but leaves the message
        // panel's text colour alone.
        p.setColor(QPalette::Window, QColor(255, 0, 0));
        p.setColor(QPalette::WindowText, QColor(255, 255, 0));
        pnAMsg->setPalette(p);
        QFont f;
        f.setBold(true);
        f.setPointSizeF(QApplication::font(pnAMsg).pointSizeF() * 1.3);
        pnAMsg->setFont(f);
    }
    h->addWidget(pnAMsg, 3);

    auto* g = new QGridLayout;
    g->setSpacing(2);
    chkASN = Named(new QCheckBox(pnStop), "chkASN");
    chkAID = Named(new QCheckBox(pnStop), "chkAID");
    // Ticked from the start, so checkCard() is true until the box is cleared.
    chkAID->setChecked(true);
    edAID = MakeEdit(pnStop, "edAID", 8, "00000000", 80);
    edAID->setAccessibleName(QStringLiteral("Card"));
    pnASN = panel("pnASN");
    pnAID = panel("pnAID");
    pnAStatus = panel("pnAStatus");
    g->addWidget(chkASN, 0, 0);
    g->addWidget(pnASN, 0, 1, 1, 2);
    g->addWidget(chkAID, 1, 0);
    g->addWidget(edAID, 1, 1);
    g->addWidget(pnAID, 1, 2);
    h->addLayout(g, 2);
    h->addWidget(pnAStatus, 2);
    btnASave = Named(new QPushButton(pnStop), "btnASave");
    btnASave->setAutoDefault(false);
    h->addWidget(btnASave);
    // These four stay hidden until ShowStationControls shows them; Save Record also needs a save
    // action.
    for (QWidget* w : std::initializer_list<QWidget*>{chkASN, chkAID, edAID, btnASave}) w->hide();
    pnStop->hide();
}

void TfrmModule::BuildMenu() {
    // menuBar() creates the main window's menu bar on first use; every title here is empty until
    // ApplyCaptions fills it.
    mnuMain = Named(menuBar(), "mnuMain");
    mnuFile = Named(mnuMain->addMenu(QString()), "mnuFile");
    mnuExit = Named(mnuFile->addAction(QString()), "mnuExit");
    mnuLanguage = Named(mnuMain->addMenu(QString()), "mnuLanguage");
    // An exclusive group, so only one language can be checked at a time.
    auto* languages = new QActionGroup(this);
    languages->setExclusive(true);
    mnuEnglish = Named(mnuLanguage->addAction(QString()), "mnuEnglish");
    mnuSimplified = Named(mnuLanguage->addAction(QString()), "mnuSimplified");
    mnuTraditional = Named(mnuLanguage->addAction(QString()), "mnuTraditional");
    for (QAction* a : {mnuEnglish, mnuSimplified, mnuTraditional}) {
        a->setCheckable(true);
        languages->addAction(a);
    }
    mnuAbout = Named(mnuMain->addAction(QString()), "mnuAbout");
    // The traffic log dock sits at the bottom and starts hidden.
    trafficLog = new TrafficLogDock(link_, this);
    addDockWidget(Qt::BottomDockWidgetArea, trafficLog);
    trafficLog->hide();
    trafficLog->AddMenu(mnuMain, mnuAbout);
}

void TfrmModule::BuildTimers() {
    tmrMsgClear = Named(new QTimer(this), "tmrMsgClear");
    tmrMsgClear->setInterval(3000);
    tmrMsgClear->setTimerType(Qt::PreciseTimer);
    tmeSearch = Named(new QTimer(this), "tmeSearch");
    // 100 ms per tick; with one probe per tick, the 11 probes of a search take about 1.1 s.
    tmeSearch->setInterval(100);
}

// With a frame width of 1 and a document margin of 1, chrome is 2 + 2 + 2 = 6, so two lines fit
// when the line spacing is at most 17. Otherwise the font shrinks by 0.5 pt at a time, stopping at
// 6 pt even if it still does not fit.
void TfrmModule::FitWebConfigNote() {
    // The port bar has room for 40 pixels: a language whose font has tall lines gets the note in
    // a smaller size of that font rather than losing its second line.
    constexpr int kNoteHeight = 40;
    const int chrome = 2 * moNote->frameWidth() + 2 * int(moNote->document()->documentMargin()) + 2;
    // Starts from the window's font, so the language's font is kept and only its size changes.
    QFont f = font();
    while (2 * QFontMetrics(f).lineSpacing() + chrome > kNoteHeight && f.pointSizeF() > 6)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    moNote->setFont(f);
    moNote->setFixedSize(130, kNoteHeight);
}

void TfrmModule::ApplyCaptions() {
    // All pages are built first, so every page's controls get their captions in this pass.
    EnsurePagesBuilt();
    // Captions a running handler has borrowed keep their text until it gives them back.
    const q2::BorrowedCaptionsKept borrowed(this);
    const QString colon = QStringLiteral(":");
    mnuFile->setTitle(Msg("&File"));
    mnuExit->setText(Msg("E&xit"));
    mnuLanguage->setTitle(Msg("&Language"));
    mnuAbout->setText(Msg("&About"));
    trafficLog->ApplyCaptions();
    // Each language item is written in its own language and reads the same in every language
    // (its translations repeat it).
    mnuEnglish->setText(Msg(q2::LanguageMenuText(0)));
    mnuSimplified->setText(Msg(q2::LanguageMenuText(1)));
    mnuTraditional->setText(Msg(q2::LanguageMenuText(2)));

    pcPort->setTabText(pcPort->indexOf(tsCom), Msg("COM"));
    pcPort->setTabText(pcPort->indexOf(tsTcpServer), Msg("NET"));
    lblComPort->setText(Msg("Port") + colon);
    lblComSpeed->setText(Msg("Speed") + colon);
    btnComOpen->setText(Msg("Open"));
    // The preset captions and the literal captions below are the same in every language.
    btn19200->setText(QStringLiteral("19200,E,8,1"));
    btn115200->setText(QStringLiteral("115200,N,8,1"));
    // Translates each item from its English list, pairing by index; only as many items as both the
    // list and the box hold are changed.
    auto relabel = [](QComboBox* box, const QStringList& english) {
        for (int i = 0; i < english.size() && i < box->count(); ++i)
            box->setItemText(i, Msg(english[i].toLatin1().constData()));
    };
    relabel(cmbComParity, q2::ParityItems());
    relabel(cmbComData, q2::DataItems());
    relabel(cmbComStop, q2::StopItems());
    lblTcpServerIP->setText(QStringLiteral("IP:"));
    btnSearch->setText(Msg("NET Search"));
    btnWebConfig->setText(Msg("Web Config"));
    lblTcpServerPort->setText(Msg("Port") + colon);
    btnTcpServerConnect->setText(Msg("Connect"));
    btnClose->setText(Msg("Close"));

    chkResponse->setText(Msg("Response"));
    chkID->setText(QStringLiteral("ID"));
    chkSN->setText(Msg("S/N"));
    chkPIN->setText(Msg("PIN"));
    chkCRC->setText(QStringLiteral("CRC"));
    chkBCC->setText(QStringLiteral("BCC"));
    gbEncrypt->setTitle(Msg("Encrypt"));
    rbNone->setText(Msg("None"));
    rbSES->setText(QStringLiteral("SES-VESKA"));
    rbAES->setText(QStringLiteral("AES-128"));
    // Once a choice has been made, the button shows it instead of the group's name.
    btnEncrypt->setText(encryptPicked_ ? EncryptCaption() : Msg("Encrypt"));
    gbController->setTitle(Msg("Controller"));
    rbLnNone->setText(Msg("None"));
    rbLn4A->setText(QStringLiteral("4A"));
    rbLn4R->setText(QStringLiteral("4R"));
    rbLn4M->setText(QStringLiteral("4M"));
    rbLn4N->setText(QStringLiteral("4N"));
    chkLnID->setText(QStringLiteral("ID"));
    btnController->setText(controllerPicked_ ? ControllerCaption() : Msg("Controller"));

    pcEncrypt->setTabText(pcEncrypt->indexOf(tsSES), QStringLiteral("SES"));
    pcEncrypt->setTabText(pcEncrypt->indexOf(tsAES), QStringLiteral("AES-128"));
    lblSESKey->setText(Msg("Key") + colon);
    lblSESPub->setText(Msg("Public Key") + colon);
    lblAESKey->setText(Msg("Key") + colon);
    const QString hex = QLatin1Char('(') + Msg("Hex") + QLatin1Char(')');
    for (QLabel* l : {lblSESKeyHex, lblSESPubHex, lblAESKeyHex}) l->setText(hex);

    // Tabs for which PageOrStandIn gives no widget keep their text.
    for (const CommandPageInfo& info : CommandPages()) {
        if (QWidget* page = PageOrStandIn(QLatin1String(info.name)))
            pcCommand->setTabText(pcCommand->indexOf(page), Msg(info.title));
    }
    // Every page section found under the command tabs, at any depth, captions its own controls.
    for (PageSection* section : pcCommand->findChildren<PageSection*>()) section->ApplyCaptions();
    captionsApplied_ = true;

    lblRequest->setText(Msg("Request") + colon);
    lblResponse->setText(Msg("Response") + colon);
    btnDefault->setText(Msg("Default"));

    btnStop->setText(Msg("Stop"));
    chkASN->setText(Msg("Check S/N"));
    chkAID->setText(Msg("Check Card"));
    btnASave->setText(Msg("Save Record..."));
}
