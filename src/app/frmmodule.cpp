/*
 * Main window of the command tool. It loads the stored link settings, opens a serial or TCP
 * transport for the CommandLink, and keeps the command pages and their controls in step with
 * whether a link is open. Start-up runs in stages: the constructor loads settings and language,
 * builds the UI and wires signals, then FormCreate puts the window into the link-closed state. The
 * first show runs FormShow, and the first paint queues FinishStartUp, which lists the ports and
 * builds the pending pages. The pages built then are brought up to the last page reset, the enable
 * state of the link-open controls and the captions. While startingUp_ is above zero, lookups do
 * not build pages; after that, any lookup through EnsurePagesBuilt builds them all first. Every
 * open and close passes through EnterLinkState, which resets the pages and sets what may be used.
 */
#include "frmmodule.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

#include "commandpage.h"
#include "i18n/catalogue.h"
#include "language.h"
#include "linesettings.h"
#include "messagebar.h"
#include "messages.h"
#include "pageregistry.h"
#include "portcombobox.h"
#include "transport/serialtransport.h"
#include "transport/tcptransport.h"

using q2::Msg;

namespace {

// ParkGroup changes only the x position, so a parked group keeps its vertical place until
// BringGroup computes both x and y again.
constexpr int kParkedLeft = 1200;  // floating groups wait outside the window

// Catalogue row of the About text: the supported device models.
constexpr int kAboutRow = 14;

// Returns null for a null sheet, for a widget whose parent is not a QStackedWidget, or for a stack
// that does not sit in a QTabWidget. Callers therefore ignore names that are not tab pages.
QTabWidget* TabWidgetOf(QWidget* sheet) {
    // A sheet sits in the tab widget's internal stack.
    QWidget* stack = sheet ? sheet->parentWidget() : nullptr;
    if (!qobject_cast<QStackedWidget*>(stack)) return nullptr;
    return qobject_cast<QTabWidget*>(stack->parentWidget());
}

// Changes the visibility of the tab header through the tab widget rather than the visibility of
// the page widget. A sheet that is not in the tab widget is left alone.
void ShowSheet(QWidget* sheet, bool shown) {
    QTabWidget* tabs = TabWidgetOf(sheet);
    if (!tabs) return;
    const int index = tabs->indexOf(sheet);
    if (index >= 0) tabs->setTabVisible(index, shown);
}

// The widgets under `root` with the given names, found in one pass over the tree. The walk
// takes the objects in the order findChild searches them, so each name maps to the widget that
// findChild would return.
QHash<QString, QWidget*> WidgetsByName(QObject* root, const QSet<QString>& names) {
    QHash<QString, QWidget*> found;
    // The generic lambda receives itself as its first argument so it can recurse without a
    // std::function.
    const auto visit = [&names, &found](const auto& self, const QObject* parent) -> void {
        const QObjectList& children = parent->children();
        for (QObject* child : children) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w) continue;
            const QString name = w->objectName();
            // Every direct child is checked before any child is descended into, and a name already
            // found is never replaced, so the shallowest, earliest match wins.
            if (!name.isEmpty() && names.contains(name) && !found.contains(name))
                found.insert(name, w);
        }
        // Non-widget children are never matched, but they are still descended into, so widgets
        // beneath them are found.
        for (QObject* child : children) self(self, child);
    };
    visit(visit, root);
    return found;
}

}  // namespace

TfrmModule::TfrmModule(const q2::Edition& edition, QWidget* parent)
    : QMainWindow(parent), edition_(edition) {
    setObjectName(QStringLiteral("frmModule"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Raised for the whole build and FormCreate so that EnsurePagesBuilt, which acts only when
    // startingUp_ is zero, does not build every page before the window has even been shown.
    ++startingUp_;
    // The stored settings come first: the language's font is on the window before any control
    // is built, so that none is laid out in one font and then again in another.
    linkState_ = q2::StoredSettings{};
    q2::LoadSettings(edition_, linkState_);
    q2::ApplyLanguage(this, languageIndex());
    BuildUi();

    connect(btnComOpen, &QPushButton::clicked, this, &TfrmModule::btnComOpenClick);
    connect(btnTcpServerConnect, &QPushButton::clicked, this,
            &TfrmModule::btnTcpServerConnectClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmModule::btnCloseClick);
    connect(btn19200, &QPushButton::clicked, this, &TfrmModule::btn19200Click);
    connect(btn115200, &QPushButton::clicked, this, &TfrmModule::btn115200Click);
    connect(cmbComPort, &PortComboBox::popupAboutToShow, this, &TfrmModule::RefreshPortList);
    // USB adapters come and go while the window is open: the list follows them.
    tmrPortList = new QTimer(this);
    tmrPortList->setObjectName(QStringLiteral("tmrPortList"));
    // Polls every 2000 ms. tmrPortListTimer decides on each tick whether a refresh is allowed.
    tmrPortList->setInterval(2000);
    connect(tmrPortList, &QTimer::timeout, this, &TfrmModule::tmrPortListTimer);
    tmrPortList->start();
    connect(btnEncrypt, &QPushButton::clicked, this, &TfrmModule::btnEncryptClick);
    // All three cipher buttons share one handler, which reads back whichever button is checked.
    for (QRadioButton* r : {rbNone, rbSES, rbAES})
        connect(r, &QRadioButton::clicked, this, &TfrmModule::rbNoneClick);
    connect(btnController, &QPushButton::clicked, this, &TfrmModule::btnControllerClick);
    for (QRadioButton* r : {rbLnNone, rbLn4A, rbLn4R, rbLn4M, rbLn4N})
        connect(r, &QRadioButton::clicked, this, &TfrmModule::rbLnNoneClick);
    // Uses toggled rather than clicked, so a checkbox changed from code, such as chkCRC in
    // ApplyEditionLayout, also clears the other one.
    connect(chkCRC, &QCheckBox::toggled, this, &TfrmModule::chkCRCClick);
    connect(chkBCC, &QCheckBox::toggled, this, &TfrmModule::chkBCCClick);
    connect(btnStop, &QPushButton::clicked, this, &TfrmModule::btnStopClick);
    connect(btnDefault, &QPushButton::clicked, this, &TfrmModule::btnDefaultClick);
    connect(btnASave, &QPushButton::clicked, this, &TfrmModule::btnASaveClick);
    connect(tmrMsgClear, &QTimer::timeout, this, &TfrmModule::tmrMsgClearTimer);
    connect(mnuExit, &QAction::triggered, this, &TfrmModule::mnuExitClick);
    connect(mnuAbout, &QAction::triggered, this, &TfrmModule::mnuAboutClick);
    connect(mnuEnglish, &QAction::triggered, this, &TfrmModule::mnuEnglishClick);
    connect(mnuSimplified, &QAction::triggered, this, &TfrmModule::mnuSimplifiedClick);
    connect(mnuTraditional, &QAction::triggered, this, &TfrmModule::mnuTraditionalClick);
    connect(edPIN, &QLineEdit::textChanged, this, &TfrmModule::edPINChange);
    ConnectDiscovery();

    // The link gets its addressing and security settings by calling back into the window's
    // controls instead of keeping its own copy.
    link_.setSettingsProvider([this] { return CurrentLinkSettings(); });
    connect(&link_, &q2::CommandLink::busyChanged, this, &TfrmModule::OnBusyChanged);
    connect(&link_, &q2::CommandLink::progressStarted, this, [this](int maximum) {
        // qMax keeps the range at least 0..1, because a 0..0 range turns a QProgressBar into a
        // busy indicator.
        pbMain->setRange(0, qMax(1, maximum));
        pbMain->setValue(0);
        pbMain->show();
        pbMain->raise();
    });
    connect(&link_, &q2::CommandLink::progressChanged, this,
            [this](int value) { pbMain->setValue(qMin(value, pbMain->maximum())); });
    connect(&link_, &q2::CommandLink::progressFinished, pbMain, &QWidget::hide);
    connect(&link_, &q2::CommandLink::requestTextChanged, this, [this](const QString& t) {
        edRequest->setText(t);
        // Moving the cursor to position 0 makes a long text show from its start rather than its
        // end.
        edRequest->setCursorPosition(0);
    });
    connect(&link_, &q2::CommandLink::responseTextChanged, this, [this](const QString& t) {
        edResponse->setText(t);
        edResponse->setCursorPosition(0);
    });

    // FormCreate runs while startingUp_ is still raised, so its page reset touches only the pages
    // that exist so far.
    FormCreate();
    --startingUp_;
}

TfrmModule::~TfrmModule() {
    // The link lets go of the transport before the transport is closed. The transport object
    // itself is a child of the window.
    link_.setTransport(nullptr);
    if (transport_) transport_->close();
}

// ---------------------------------------------------------------------------------------------
// Start-up

void TfrmModule::FormCreate() {
    // The counter restarts at 1 for every window that is created.
    link_.securityCounter = 1;
    link_.continuousRun = false;
    // Both pages stay hidden here; FormShow and ApplyEditionLayout show them again for the
    // editions that have them.
    SetTabShown(QStringLiteral("tsFactory"), false);
    SetTabShown(QStringLiteral("tsCEFCC"), false);
    ParkGroup(gbEncrypt);
    ParkGroup(gbController);
    pnStop->hide();

    if (linkState_.cardUID) edAID->setText(*linkState_.cardUID);

    // The ports are listed once the window is on screen (FinishStartUp); until then the box
    // holds the stored name.
    cmbComPort->setEditText(linkState_.comPortName);
    // Records the stored port name. The first RefreshPortList then makes its own choice only if
    // the box still shows that name.
    startPortText_ = cmbComPort->currentText();
    ApplyLineSelection(linkState_.comBaudRate);
    cmbTcpServerIP->setEditText(linkState_.netIP);
    edTcpServerPort->setText(linkState_.netPort);
    // type 0 selects the serial sheet; any other value selects TCP.
    pcPort->setCurrentWidget(linkState_.type == 0 ? tsCom : tsTcpServer);
    // Sets resetDone_ through ResetPages, so the pages built later in FinishStartUp receive the
    // same reset.
    EnterLinkState(false);
}

void TfrmModule::FormShow() {
    // Runs on the first show and again on every language change, so each step here must give the
    // same result when repeated.
    q2::ApplyLanguage(this, languageIndex());
    mnuEnglish->setChecked(languageIndex() == 0);
    mnuSimplified->setChecked(languageIndex() == 1);
    mnuTraditional->setChecked(languageIndex() == 2);

    ApplyEditionLayout();
    ApplyCaptions();
    pcCommand->setCurrentIndex(0);
    ParkGroup(gbEncrypt);
    ParkGroup(gbController);
    // Closing the link resets the pages (to COMMON) as well.
    CloseLink();
    if (edition_.ceFccEdition) {
        SetTabShown(QStringLiteral("tsCEFCC"), true);
        // ApplyEditionLayout sets the title again on every call, so the suffix is added once per
        // FormShow and never accumulates.
        setWindowTitle(windowTitle() + QLatin1String(q2::kCeFccTitleSuffix));
    }
}

void TfrmModule::ApplyEditionLayout() {
    setWindowTitle(Msg(q2::EditionTitleRow(edition_)) + QLatin1Char(' ') +
                   QLatin1String(q2::kVersionText));
    if (q2::ShowsFactoryPage(edition_)) SetTabShown(QStringLiteral("tsFactory"), true);
    if (const auto extra = q2::CompactExtra(edition_)) EnterCompactLayout(*extra);
    if (q2::ForcesModuleLinkDefaults(edition_)) {
        mnuAbout->setVisible(false);
        chkSN->setChecked(true);
        chkCRC->setChecked(true);
        // These are the same combo-box indices that btn115200Click selects.
        SelectLine(14, 0, 1, 0);
    }
}

// Centres the outer frame, title bar included, on the available area of the window's current
// screen. Nothing happens if there is no screen.
void TfrmModule::CentreOnScreen() {
    if (QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}

// Only the first show runs FormShow. Centring comes after FormShow so that the size used is the
// one set by the edition's layout. startingUp_ is raised so the lookups in FormShow leave the
// pending pages for FinishStartUp.
void TfrmModule::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        ++startingUp_;
        FormShow();
        --startingUp_;
        CentreOnScreen();
    }
    QMainWindow::showEvent(event);
}

bool TfrmModule::event(QEvent* event) {
    if (event->type() == QEvent::Paint && !pagesScheduled_) {
        // The window is being painted for the first time: the pages not built yet follow as
        // soon as that paint is done.
        pagesScheduled_ = true;
        // A zero-delay single shot runs once control returns to the event loop, which is after the
        // first paint has finished.
        QTimer::singleShot(0, this, &TfrmModule::FinishStartUp);
    }
    // Children have the new font by the time the window hears of it.
    if (event->type() == QEvent::FontChange && moNote) FitWebConfigNote();
    return QMainWindow::event(event);
}

void TfrmModule::FinishStartUp() {
    // If the operator has already opened a port, portsListed_ is set and the start-up listing is
    // skipped, so the port choice already made is kept.
    if (!portsListed_) RefreshPortList();
    BuildAllPages();
}

void TfrmModule::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TfrmModule::FormClose() {
    // Closing the window goes through the same CloseLink as the Close button: pages are reset, the
    // transport is released and linkClosed is emitted.
    CloseLink();
}

void TfrmModule::mnuExitClick() {
    close();
}

void TfrmModule::mnuAboutClick() {
    QMessageBox box(QMessageBox::Information, Msg("About"), Msg(q2::CatalogueRow(kAboutRow)),
                    QMessageBox::Ok, this);
    // A dialog is a window of its own: give it the language's font like the main window.
    box.setFont(font());
    box.exec();
}

void TfrmModule::SetLanguage(int index) {
    // The index is clamped, so 5 becomes 2 and -1 becomes 0. FormShow then calls CloseLink, so
    // switching language also closes any open link.
    linkState_.languageIndex = qBound(0, index, 2);
    linkState_.languageFlag = q2::LanguageFlagFromIndex(linkState_.languageIndex);
    q2::SaveLanguage(edition_, linkState_.languageFlag);
    FormShow();
}

void TfrmModule::mnuEnglishClick() {
    SetLanguage(0);
}
void TfrmModule::mnuSimplifiedClick() {
    SetLanguage(1);
}
void TfrmModule::mnuTraditionalClick() {
    SetLanguage(2);
}

// ---------------------------------------------------------------------------------------------
// Pages

QWidget* TfrmModule::commandPage(const QString& name) const {
    // Builds the pending pages first (outside start-up) so that a page not built yet is still
    // found. Returns null for an unknown name.
    EnsurePagesBuilt();
    return PageOrStandIn(name);
}

// Searches only the tabs of pcCommand by object name and never builds pages. It returns null when
// there is no match.
QWidget* TfrmModule::PageOrStandIn(const QString& name) const {
    for (int i = 0; i < pcCommand->count(); ++i) {
        if (pcCommand->widget(i)->objectName() == name) return pcCommand->widget(i);
    }
    return nullptr;
}

void TfrmModule::BuildAllPages() {
    // Returns early when pages are complete, a build is already running, or there is no builder.
    // The second case stops a lookup made from inside Build from starting the build again.
    if (pagesComplete_ || buildingPages_ || !pageBuilder_) return;
    buildingPages_ = true;
    // Remembers how many hooks existed, so that only the hooks registered by the pages built here
    // are replayed below.
    const size_t hooksBefore = pageResetHooks_.size();
    std::vector<QWidget*> built;
    for (const QString& name : pageBuilder_->pending()) {
        // Build can return null; those names are skipped and get no catch-up.
        if (CommandPage* page = pageBuilder_->Build(name)) built.push_back(page);
    }
    // A SECURITY page that did not take the key sheets must not leave them floating.
    if (pcEncrypt->parentWidget() == this) pcEncrypt->hide();
    // What the pages built at start have been given so far: the last page reset, the link-open
    // controls' state and the captions; then the reset hooks these pages added.
    for (QWidget* page : built) {
        // Each step is applied only if it has already happened to the rest of the window, so a
        // page built late ends up in the same state as the pages built at start.
        if (resetDone_) ApplyReset(page);
        if (linkOpenControlsEnabled_) EnableLinkOpenControls(page, *linkOpenControlsEnabled_);
        if (captionsApplied_) {
            static_cast<PageSection*>(page)->ApplyCaptions();
            // Nested sections receive the captions as well as the page itself.
            for (PageSection* section : page->findChildren<PageSection*>())
                section->ApplyCaptions();
        }
    }
    // The flags are set before the hooks run, so a lookup made by a hook hits the pagesComplete_
    // guard instead of building again.
    pagesComplete_ = true;
    buildingPages_ = false;
    if (resetDone_) {
        for (size_t i = hooksBefore; i < pageResetHooks_.size(); ++i)
            pageResetHooks_[i](lastResetToCommon_);
    }
}

bool TfrmModule::allPagesBuilt() const {
    return pagesComplete_;
}

// Lookups are const, hence the const_cast.
void TfrmModule::EnsurePagesBuilt() const {
    // Building pages changes the window but not what a lookup means: a control that will
    // exist is found.
    if (startingUp_ == 0) const_cast<TfrmModule*>(this)->BuildAllPages();
}

void TfrmModule::SetTabShown(const QString& sheetName, bool shown) {
    // findChild searches the whole window, so the first widget with that name is used, whether or
    // not it is a tab.
    EnsurePagesBuilt();
    ShowSheet(findChild<QWidget*>(sheetName), shown);
}

bool TfrmModule::IsTabShown(const QString& sheetName) const {
    // Returns false for an unknown name or for a widget that is not a tab page.
    EnsurePagesBuilt();
    QWidget* sheet = findChild<QWidget*>(sheetName);
    QTabWidget* tabs = TabWidgetOf(sheet);
    if (!tabs) return false;
    const int index = tabs->indexOf(sheet);
    return index >= 0 && tabs->isTabVisible(index);
}

QStringList TfrmModule::ShownCommandPages() const {
    // Reports tab visibility, not widget visibility, so pages that are not current still count.
    QStringList names;
    for (int i = 0; i < pcCommand->count(); ++i) {
        if (pcCommand->isTabVisible(i)) names << pcCommand->widget(i)->objectName();
    }
    return names;
}

void TfrmModule::ResetPages(bool toCommon) {
    // COMMON is made current before the reset, and it is one of the sheets the plan always shows,
    // so the reset never hides the page on display. Events are then processed twice before the
    // reset is applied.
    EnsurePagesBuilt();
    if (toCommon) {
        if (QWidget* common = PageOrStandIn(QStringLiteral("tsCommon")))
            pcCommand->setCurrentWidget(common);
        ProcessPendingEvents();
        ProcessPendingEvents();
    }
    ApplyReset(this);
    // Both values are recorded so that pages built later receive the same reset and their hooks
    // get the same toCommon.
    resetDone_ = true;
    lastResetToCommon_ = toCommon;
    // Runs after ApplyReset, so the pages a profile hid come back only where the reset plan does
    // not decide them.
    RestorePagesHiddenByProfile();
    for (const auto& hook : pageResetHooks_) hook(toCommon);
    ProcessPendingEvents();
}

// Collects every name the reset may touch and finds them all in a single tree walk. With a page as
// root, only that page's controls are reached. Names absent under root come back null and are
// skipped.
void TfrmModule::ApplyReset(QObject* root) {
    static const QString plevo = QStringLiteral("gb86BTPlevo");
    static const QStringList netInitial = {QStringLiteral("btnNetInitial"),
                                           QStringLiteral("btnNetInitial2")};
    const QStringList hidden = q2::ResetHiddenControls();
    const auto plan = q2::PageResetPlan(edition_);
    QSet<QString> names(hidden.begin(), hidden.end());
    names << plevo;
    for (const QString& name : netInitial) names << name;
    for (const auto& step : plan) names << step.first;
    const QHash<QString, QWidget*> found = WidgetsByName(root, names);

    for (const QString& name : hidden) {
        if (QWidget* w = found.value(name)) w->hide();
    }
    // Outside full view, the Plevo group is disabled and both net-initial buttons are hidden.
    if (!edition_.fullView) {
        if (QWidget* g = found.value(plevo)) g->setEnabled(false);
        for (const QString& name : netInitial) {
            if (QWidget* w = found.value(name)) w->hide();
        }
    }
    // Applied in plan order, so a sheet listed twice ends with its last setting.
    for (const auto& [name, shown] : plan) ShowSheet(found.value(name), shown);
}

void TfrmModule::RestorePagesHiddenByProfile() {
    // A page that a profile hid (SECURITY for a WiFi module, say) comes back as the edition
    // shows it at start; otherwise the next device would go without it for the rest of the run.
    // Pages the page reset itself decides on were set by it already.
    const auto plan = q2::PageResetPlan(edition_);
    for (const QString& name : std::as_const(device_.pagesHiddenByProfile)) {
        const bool decidedByReset = std::any_of(
            plan.begin(), plan.end(), [&name](const auto& step) { return step.first == name; });
        if (decidedByReset) continue;
        if (QWidget* c = FindControl(name)) q2::pagekit::SetShown(c, true);
    }
    // Cleared, so the next profile starts from an empty list of hidden pages.
    device_.pagesHiddenByProfile.clear();
}

const QStringList& TfrmModule::LinkOpenControlNames() {
    // The name list is built once on first use and shared by every later call.
    static const QStringList names =
        QString::fromLatin1(
            "btnGetSN btnSetID btnGetVersion btnWarmStart btnGetID btnInitial btnNetInitial "
            "btnNetInitial2 btnSetBaudrate btnGetBaudrate btnSetCommDelay btnEngineerMode "
            "btnScanDevice btnEngineerModeStop btnAutoMode btnGetAutoMode btnSetInterface "
            "btnGetInterface btnSetMessageMode btnGetMessageMode btnSetCardMode btnGetCardMode "
            "btnAutoRead btnSetKeypad btnGetKeypad btnSetDIDONoNc btnGetDIDONoNc btnSetDO "
            "btnAutoDIDO "
            "btnWieID btnWieMode btnWieGetID btnWieGetMode btnWieCard btnRepStatus btnRepData "
            "btnPrintStatus btnPrintData btnPrintCode btnSetBaud2 btnGetBaud2 btnSetCommDelay2 "
            "btnGetCommDelay2 btnSetExciter btnGetExciter btnSetExciter21 btnSetExciter22 "
            "btnSetExciter41 btnSetExciter42 btnSetExciter43 btnSetExciter44 btnSetMessageMode2 "
            "btnGetMessageMode2 btnSetPIN btnGetPIN btnSetSES btnClearSES btnSetAES btnClearAES "
            "btnGetSN3 btnSetPIN2 btnInitial2 btnInitialController btnSetSN btnSerVersion "
            "btnFactoryAuto btnCommand")
            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return names;
}

void TfrmModule::SetLinkOpenControlsEnabled(bool enabled) {
    EnsurePagesBuilt();
    EnableLinkOpenControls(this, enabled);
    // The state is remembered so that BuildAllPages can give pages built later the same enabled
    // state.
    linkOpenControlsEnabled_ = enabled;
}

void TfrmModule::EnableLinkOpenControls(QObject* root, bool enabled) {
    // Built once. WidgetsByName then finds all the names in a single walk under root.
    static const QSet<QString> names(LinkOpenControlNames().begin(), LinkOpenControlNames().end());
    const QHash<QString, QWidget*> found = WidgetsByName(root, names);
    for (const QString& name : LinkOpenControlNames()) {
        if (QWidget* w = found.value(name)) w->setEnabled(enabled);
    }
}

void TfrmModule::SetPortBarEnabled(bool enabled) {
    // These are the controls that start a connection or change the line settings.
    for (QWidget* w : std::initializer_list<QWidget*>{pcPort, btn19200, btn115200, btnComOpen,
                                                      btnTcpServerConnect})
        w->setEnabled(enabled);
}

void TfrmModule::EnterLinkState(bool open) {
    EnsurePagesBuilt();
    // Every change of link state resets the pages to COMMON before anything is enabled or
    // disabled.
    ResetPages(true);
    btnDefault->setEnabled(open);
    btnClose->setEnabled(open);
    // Open alone is not enough: pending wait operations also keep the command pages disabled.
    pcCommand->setEnabled(open && waitOperations_ == 0);
    SetLinkOpenControlsEnabled(open);
    // A connect still in progress keeps the port bar: no second Connect may start meanwhile.
    SetPortBarEnabled(!open && !connecting_);
    if (!open) {
        if (QWidget* common = PageOrStandIn(QStringLiteral("tsCommon")))
            pcCommand->setCurrentWidget(common);
    }
}

// ---------------------------------------------------------------------------------------------
// Link

bool TfrmModule::serialOpen() const {
    // True only when there is a transport of serial kind that reports itself open.
    return transport_ && transport_->kind() == q2::Transport::Kind::Serial && transport_->isOpen();
}

bool TfrmModule::tcpOpen() const {
    return transport_ && transport_->kind() == q2::Transport::Kind::Tcp && transport_->isOpen();
}

bool TfrmModule::OpenLink() {
    EnsurePagesBuilt();
    // Any link already open is closed first, which also resets the pages. A failed open therefore
    // leaves the window in the closed state.
    CloseLink();
    const bool ok = pcPort->currentWidget() == tsTcpServer ? OpenTcp() : OpenSerial();
    if (ok) {
        EnterLinkState(true);
        SaveLinkSettings();
        SetBar(q2::SuccessColour(), Msg("Open communication port ok."));
        const QString page = q2::PageAfterOpen(edition_);
        // commandPage builds the pending pages, so the edition's start page is found even before
        // FinishStartUp has run.
        QWidget* target = page.isEmpty() ? nullptr : commandPage(page);
        if (target)
            pcCommand->setCurrentWidget(target);
        else
            pcCommand->setCurrentIndex(0);
    } else {
        SetBar(q2::FailureColour(), Msg("Open communication port error!"));
    }
    // A timer that is already running is not restarted, so the message may clear earlier than a
    // full period.
    if (!tmrMsgClear->isActive()) tmrMsgClear->start();
    return ok;
}

bool TfrmModule::OpenSerial() {
    auto* t = new q2::SerialTransport(this);
    // linkState_ must already hold the port name and line string; the click handlers fill them in
    // before calling OpenLink. A transport that failed to open is deleted at once, since it was
    // never adopted.
    if (!t->open(linkState_.comPortName, linkState_.comBaudRate)) {
        delete t;
        return false;
    }
    AdoptTransport(t);
    edStatus->setText(Msg("Port open") + QLatin1Char(' ') + linkState_.comPortName +
                      QLatin1Char(' ') + linkState_.comBaudRate);
    return true;
}

bool TfrmModule::OpenTcp() {
    auto* t = new q2::TcpTransport(this);
    // connecting_ lets CloseLink, if it runs during the wait, close this transport and mark the
    // attempt as cancelled.
    connecting_ = t;
    connectCancelled_ = false;
    // The connect waits with the window alive; no second attempt may start meanwhile.
    pcPort->setEnabled(false);
    const bool connected =
        t->connectTo(linkState_.netIP, q2::PortFromText(linkState_.netPort), connectTimeoutMs_);
    connecting_ = nullptr;
    // The port bar is enabled again whatever the outcome. EnterLinkState disables it afterwards if
    // the link opened.
    SetPortBarEnabled(true);
    // A connect that succeeded after a cancel is still treated as a failure and thrown away.
    if (!connected || connectCancelled_) {
        t->close();
        t->deleteLater();
        return false;
    }
    AdoptTransport(t);
    edStatus->setText(Msg("Connect IP:") + QLatin1Char(' ') + linkState_.netIP + QLatin1Char(':') +
                      linkState_.netPort);
    return true;
}

// The queued handler compares the pointer, so a closed signal from a transport that has already
// been released or replaced does nothing.
void TfrmModule::AdoptTransport(q2::Transport* t) {
    transport_ = t;
    link_.setTransport(t);
    // A link that goes away on its own (peer closed, adapter pulled) must not leave the window
    // claiming it is open: return to the link-closed state once the current event is done.
    connect(
        t, &q2::Transport::closed, this,
        [this, t] {
            if (transport_ == t) CloseLink();
        },
        Qt::QueuedConnection);
}

void TfrmModule::ReleaseTransport() {
    if (!transport_) return;
    q2::Transport* t = transport_;
    // transport_ is cleared before close(), so the queued closed handler for this transport finds
    // a different pointer and does not run CloseLink again.
    transport_ = nullptr;
    link_.setTransport(nullptr);
    // An exchange may be waiting on it: closing wakes it, and the deferred delete keeps the
    // object alive until that wait has let go of it.
    t->close();
    t->deleteLater();
}

void TfrmModule::CloseLink() {
    // The closed state comes first, so the pages and port bar are reset before the transport goes.
    // Events are then processed twice, a pending TCP connect is cancelled, and only after that is
    // the transport released.
    EnterLinkState(false);
    ProcessPendingEvents();
    ProcessPendingEvents();
    if (connecting_) {
        connectCancelled_ = true;
        connecting_->close();
    }
    ReleaseTransport();
    ++linkGeneration_;
    edStatus->setText(Msg("Port close"));
    SetMessage(false, Msg("Port close"));
    // Emitted on every call, even when nothing was open, as happens in FormShow.
    Q_EMIT linkClosed();
}

void TfrmModule::SaveLinkSettings() {
    // The names as the link was opened with them (blanks around them trimmed).
    if (pcPort->currentWidget() == tsTcpServer) {
        // type 1 selects TCP and 0 selects serial, matching the way FormCreate reads the value
        // back.
        linkState_.type = 1;
        linkState_.netIP = cmbTcpServerIP->currentText().trimmed();
        linkState_.netPort = edTcpServerPort->text();
    } else {
        linkState_.type = 0;
        linkState_.comPortName = cmbComPort->currentText().trimmed();
        linkState_.comBaudRate = BuildLineSettings();
    }
    q2::SaveLinkSettings(edition_, linkState_);
}

void TfrmModule::btnComOpenClick() {
    // Opened before the first listing: the port is the one the box shows, never a start choice
    // made behind the operator's back.
    if (!portsListed_) {
        portsListed_ = true;
        RefreshPortList();
    }
    linkState_.comPortName = cmbComPort->currentText().trimmed();
    // The line string is read from the four combo boxes as they are at the time of the click.
    linkState_.comBaudRate = BuildLineSettings();
    OpenLink();
}

void TfrmModule::btnTcpServerConnectClick() {
    linkState_.netIP = cmbTcpServerIP->currentText().trimmed();
    linkState_.netPort = edTcpServerPort->text();
    OpenLink();
}

void TfrmModule::btnCloseClick() {
    CloseLink();
}

void TfrmModule::OnBusyChanged(bool busy, bool commandPages) {
    // While busy, the port tabs are always disabled, and the command pages only when the operation
    // asks for it.
    if (busy) {
        pcPort->setEnabled(false);
        if (commandPages) pcCommand->setEnabled(false);
        return;
    }
    // Back to what the link state allows: a link closed during the wait leaves the pages off.
    pcPort->setEnabled(!linkOpen() && !connecting_);
    pcCommand->setEnabled(CommandPagesUsable());
}

bool TfrmModule::CommandPagesUsable() const {
    // Usable only with an open link and no wait operations pending.
    return linkOpen() && waitOperations_ == 0;
}

bool TfrmModule::SendCommand(quint16 command, const quint8* payload, int timeoutMs,
                             int payloadLength) {
    // The SendCommand and RawExchange overloads only forward to the link; results and failures are
    // read back through link_.
    return link_.SendCommand(command, payload, timeoutMs, payloadLength);
}

bool TfrmModule::SendCommand(quint16 command, const QByteArray& payload, int timeoutMs) {
    return link_.SendCommand(command, payload, timeoutMs);
}

bool TfrmModule::RawExchange(const quint8* data, int length, int timeoutMs, int settleMs) {
    return link_.RawExchange(data, length, timeoutMs, settleMs);
}

bool TfrmModule::RawExchange(const QByteArray& bytes, int timeoutMs, int settleMs) {
    return link_.RawExchange(bytes, timeoutMs, settleMs);
}

void TfrmModule::ShowResponseHex() {
    // Shows the response buffer in hex, starting from its first byte.
    edResponse->setText(link_.responseBuffer().Hex());
    edResponse->setCursorPosition(0);
}

q2::LinkSettings TfrmModule::CurrentLinkSettings() const {
    q2::LinkSettings s;
    s.response = chkResponse->isChecked();
    s.useId = chkID->isChecked();
    s.idText = edID->text();
    s.useSn = chkSN->isChecked();
    s.snText = edSN->text();
    s.usePin = chkPIN->isChecked();
    s.pinText = edPIN->text();
    s.crc = chkCRC->isChecked();
    s.bcc = chkBCC->isChecked();
    // The buttons are tested in a fixed order, SES then AES, and None is the fallback. The module
    // buttons below follow the same pattern.
    s.cipher = rbSES->isChecked()   ? q2::Cipher::Ses
               : rbAES->isChecked() ? q2::Cipher::Aes
                                    : q2::Cipher::None;
    s.sesKeyText = edSESKey->text();
    s.sesPubText = edSESPub->text();
    s.aesKeyText = edAESKey->text();
    s.module = rbLn4A->isChecked()   ? q2::ModuleType::A4
               : rbLn4R->isChecked() ? q2::ModuleType::R4
               : rbLn4M->isChecked() ? q2::ModuleType::M4
               : rbLn4N->isChecked() ? q2::ModuleType::N4
                                     : q2::ModuleType::None;
    s.lnIdChecked = chkLnID->isChecked();
    s.lnIdText = edLnID->text();
    return s;
}

// ---------------------------------------------------------------------------------------------
// Serial line boxes

void TfrmModule::EnumerateSerialPorts() {
    // The list of names, the fallback names and the stored name go to ChoosePort, which returns
    // the items and the text to show. MatchFixedString compares without regard to case. A choice
    // that is not among the items is kept as typed text.
    portsListed_ = true;
    const q2::PortChoice choice =
        q2::ChoosePort(q2::PortBoxNames(portLister_(), portNaming_), linkState_.comPortName,
                       q2::FallbackPortNames(portNaming_));
    cmbComPort->clear();
    cmbComPort->addItems(choice.items);
    const int index = cmbComPort->findText(choice.text, Qt::MatchFixedString);
    if (index >= 0)
        cmbComPort->setCurrentIndex(index);
    else
        cmbComPort->setEditText(choice.text);
}

void TfrmModule::RefreshPortList() {
    // The first listing makes the start choice, unless the operator has changed the name since.
    if (!portsListed_ && cmbComPort->currentText() == startPortText_) {
        EnumerateSerialPorts();
        return;
    }
    portsListed_ = true;
    // Ports come and go (USB adapters); keep whatever the operator typed or chose.
    QStringList items = q2::PortBoxNames(portLister_(), portNaming_);
    // When no ports are found, the fallback names are shown rather than an empty list.
    if (items.isEmpty()) items = q2::FallbackPortNames(portNaming_);
    QStringList shown;
    for (int i = 0; i < cmbComPort->count(); ++i) shown << cmbComPort->itemText(i);
    // If the list is unchanged, the text and cursor are not touched, so a tick of the timer never
    // disturbs typing.
    if (items == shown) return;
    const QString typed = cmbComPort->currentText();
    const int cursor = cmbComPort->lineEdit() ? cmbComPort->lineEdit()->cursorPosition() : 0;
    cmbComPort->clear();
    cmbComPort->addItems(items);
    const int index = cmbComPort->findText(typed, Qt::MatchFixedString);
    if (index >= 0)
        cmbComPort->setCurrentIndex(index);
    else
        cmbComPort->setEditText(typed);
    // The typed text and cursor position are put back after the items are replaced.
    if (cmbComPort->lineEdit()) cmbComPort->lineEdit()->setCursorPosition(cursor);
}

void TfrmModule::tmrPortListTimer() {
    // Only while the list is in sight and closed: an open list refreshes as it drops down.
    if (!isVisible() || pcPort->currentWidget() != tsCom || cmbComPort->view()->isVisible()) return;
    RefreshPortList();
}

void TfrmModule::SetPortSource(q2::PortLister lister, q2::PortNaming naming) {
    // Changes where ports come from and how they are named, then lists them again at once.
    portLister_ = std::move(lister);
    portNaming_ = naming;
    RefreshPortList();
}

void TfrmModule::SelectLine(int baud, int parity, int data, int stop) {
    // The arguments are plain indices into the baud, parity, data-bits and stop-bits boxes.
    cmbComBaud->setCurrentIndex(baud);
    cmbComParity->setCurrentIndex(parity);
    cmbComData->setCurrentIndex(data);
    cmbComStop->setCurrentIndex(stop);
}

void TfrmModule::ApplyLineSelection(const QString& mode) {
    // The current indices are passed to LineSelectionFromMode along with the stored mode string.
    const q2::LineSelection current{cmbComBaud->currentIndex(), cmbComParity->currentIndex(),
                                    cmbComData->currentIndex(), cmbComStop->currentIndex()};
    const q2::LineSelection s = q2::LineSelectionFromMode(mode, q2::BaudItems(), current);
    SelectLine(s.baud, s.parity, s.data, s.stop);
}

QString TfrmModule::BuildLineSettings() const {
    // The baud rate is taken as text; parity, data bits and stop bits are passed as indices.
    return q2::BuildLineSettings(cmbComBaud->currentText(), cmbComParity->currentIndex(),
                                 cmbComData->currentIndex(), cmbComStop->currentIndex());
}

void TfrmModule::btn19200Click() {
    // Index 10 in the baud box, with parity index 2.
    SelectLine(10, 2, 1, 0);
}
void TfrmModule::btn115200Click() {
    SelectLine(14, 0, 1, 0);
}

// ---------------------------------------------------------------------------------------------
// Addressing and security bar

QString TfrmModule::EncryptCaption() const {
    // Only "Encrypt" follows the language; the cipher in brackets is a name.
    const char* suffix = rbSES->isChecked()   ? "(SES-VESKA)"
                         : rbAES->isChecked() ? "(AES-128)"
                                              : "(None)";
    return Msg("Encrypt") + QLatin1String(suffix);
}

QString TfrmModule::ControllerCaption() const {
    // With no module chosen, the caption is just the translated word, with no brackets.
    const char* suffix = rbLn4A->isChecked()   ? "(4A)"
                         : rbLn4R->isChecked() ? "(4R)"
                         : rbLn4M->isChecked() ? "(4M)"
                         : rbLn4N->isChecked() ? "(4N)"
                                               : "";
    return Msg("Direct") + QLatin1String(suffix);
}

void TfrmModule::ParkGroup(QWidget* group) {
    // adjustSize runs first so the width is current. The group is only moved off to the side and
    // is never hidden.
    group->adjustSize();
    group->move(kParkedLeft, group->y());
}

void TfrmModule::BringGroup(QWidget* group, QWidget* button) {
    group->adjustSize();
    // The group's right edge lines up with the button's right edge, 2 px below the button, and x
    // never goes under 2. For a button corner at (300,40): a group 200 wide goes to (100,42), and
    // one 350 wide goes to (2,42).
    const QPoint corner = button->mapTo(centralWidget(), QPoint(button->width(), button->height()));
    group->move(qMax(2, corner.x() - group->width()), corner.y() + 2);
    group->show();
    group->raise();
}

void TfrmModule::btnEncryptClick() {
    BringGroup(gbEncrypt, btnEncrypt);
}

void TfrmModule::rbNoneClick() {
    // Choosing any cipher parks the group and puts that cipher in the button caption. The module
    // handler below does the same.
    ParkGroup(gbEncrypt);
    encryptPicked_ = true;
    btnEncrypt->setText(EncryptCaption());
}

void TfrmModule::btnControllerClick() {
    BringGroup(gbController, btnController);
}

void TfrmModule::rbLnNoneClick() {
    ParkGroup(gbController);
    controllerPicked_ = true;
    btnController->setText(ControllerCaption());
}

void TfrmModule::chkCRCClick() {
    // Checking either box clears the other one. Unchecking a box leaves the other as it was.
    if (chkCRC->isChecked()) chkBCC->setChecked(false);
}

void TfrmModule::chkBCCClick() {
    if (chkBCC->isChecked()) chkCRC->setChecked(false);
}

void TfrmModule::btnStopClick() {
    // Only raises the flag; nothing is stopped here.
    StopRequested = true;
}

void TfrmModule::btnDefaultClick() {
    // Local: the page on show and the groups other families put on it take their default
    // values; nothing is sent.
    edRequest->clear();
    edResponse->clear();
    auto* page = qobject_cast<PageSection*>(pcCommand->currentWidget());
    // A page that is not a PageSection has its request and response boxes cleared and nothing
    // else.
    if (!page) return;
    page->RestoreDefaults();
    for (PageSection* section : page->findChildren<PageSection*>()) section->RestoreDefaults();
}

void TfrmModule::edPINChange() {
    // Any edit of the PIN text, including one made from code, ticks the PIN box.
    chkPIN->setChecked(true);
}

// ---------------------------------------------------------------------------------------------
// Message bar

void TfrmModule::SetBar(const QColor& colour, const QString& text) {
    // An invalid colour clears the bar and returns the background to the application's button
    // colour. The text is white only on the success colour.
    QPalette p = edMessage->palette();
    const bool cleared = !colour.isValid();
    const QColor back = cleared ? QApplication::palette().color(QPalette::Button) : colour;
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Window, back);
    // White reads best on the dark green; the default text colour elsewhere.
    p.setColor(QPalette::Text, colour == q2::SuccessColour()
                                   ? QColor(Qt::white)
                                   : QApplication::palette().color(QPalette::Text));
    edMessage->setPalette(p);
    edMessage->setText(text);
    edMessage->setCursorPosition(0);
}

void TfrmModule::ShowResult(bool ok) {
    const q2::Failure f = link_.lastFailure();
    // Nothing was sent: say why rather than a bare error.
    if (!ok && (f == q2::Failure::BadKey || f == q2::Failure::BadModuleId)) {
        ShowText(false, link_.lastFailureText());
        return;
    }
    ShowText(ok, q2::ResultText(ok, link_.result().status));
}

void TfrmModule::ShowText(bool ok, const QString& text) {
    // The clear timer is restarted so the message gets a full period. Pending events are processed
    // so the bar repaints at once. Every stacked override cursor is removed, not just the top one.
    tmrMsgClear->stop();
    SetBar(ok ? q2::SuccessColour() : q2::FailureColour(), text);
    ProcessPendingEvents();
    tmrMsgClear->start();
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void TfrmModule::SetMessage(bool ok, const QString& text) {
    SetBar(ok ? q2::SuccessColour() : q2::FailureColour(), text);
    // Unlike ShowText, a timer that is already running keeps its remaining time.
    if (!tmrMsgClear->isActive()) tmrMsgClear->start();
}

void TfrmModule::tmrMsgClearTimer() {
    tmrMsgClear->stop();
    // An invalid colour makes SetBar restore the default background and clear the text.
    SetBar(QColor(), QString());
}

void TfrmModule::ProcessPendingEvents() {
    // Repaint and timers, but no operator input: a handler must not be re-entered from here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
