#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "edition.h"
#include "exchange.h"
#include "pagehost.h"
#include "portcombobox.h"
#include "settings/settingsstore.h"
#include "transport/portlist.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QGridLayout;
class QHostAddress;

namespace q2 {
class DiscoveryListener;
class Transport;
class TcpTransport;
}  // namespace q2

class WindowLongOperation;
class TrafficLogDock;
class CommandPageBuilder;

// The tool's one window. It owns every control, the link and the message bar, and hosts the
// command pages (src/commands), which see it only as a q2::PageHost.
class TfrmModule : public QMainWindow, public q2::PageHost, public q2::StationDisplay {
    Q_OBJECT
  public:
    explicit TfrmModule(const q2::Edition& edition, QWidget* parent = nullptr);
    ~TfrmModule() override;

    const q2::Edition& edition() const override { return edition_; }
    q2::DeviceContext& device() override { return device_; }

    // --- Commands ------------------------------------------------------------------------------
    // One framed command with the operator's current addressing and security settings.
    // timeoutMs <= 0: 1200 ms without the progress bar.
    bool SendCommand(quint16 command, const quint8* payload, int timeoutMs, int payloadLength);
    bool SendCommand(quint16 command, const QByteArray& payload = {}, int timeoutMs = 0) override;
    // Unframed write-and-wait; the answer is in responseBuffer().
    bool RawExchange(const quint8* data, int length, int timeoutMs, int settleMs);
    bool RawExchange(const QByteArray& bytes, int timeoutMs, int settleMs) override;
    const q2::CommandResult& result() const override { return link_.result(); }
    const q2::ResponseBuffer& responseBuffer() const override { return link_.responseBuffer(); }
    void ShowResponseHex() override;
    q2::CommandLink& link() { return link_; }
    // The settings an exchange uses, read from the controls now.
    q2::LinkSettings CurrentLinkSettings() const;

    // --- Addressing and security bar, as the pages see it -------------------------------------
    QString targetSerialText() const override;
    void SetTargetSerialText(const QString& serial) override;
    void SetTargetIdText(const QString& id) override;
    bool direct() const override;
    void SetDevicePin(const QString& pin) override;
    void ForceSerialAddressing(const QString& serial) override;
    q2::CipherKeyTexts cipherKeyTexts() const override;
    void SetCipherKeyTexts(const q2::CipherKeyTexts& keys) override;
    QTabWidget* cipherKeySheets() override { return pcEncrypt; }

    // --- Long operations -----------------------------------------------------------------------
    std::unique_ptr<q2::LongOperation> BeginLongOperation(
        q2::LongOperationKind kind, const QList<QWidget*>& alsoDisable = {}) override;

    // --- Factory station (on the Stop panel) ------------------------------------------------
    q2::StationDisplay& stationDisplay() override { return *this; }
    void SaveCardUid(const QString& uid) override;
    void SetStationPanel(Panel panel, const QString& text, const QColor& colour) override;
    void ShowStationControls(bool shown, std::function<void()> save = {}) override;
    bool checkCard() const override;
    QString expectedCard() const override;

    // --- Message bar -------------------------------------------------------------------------
    void ShowResult(bool ok) override;
    void ShowText(bool ok, const QString& text) override;
    // Direct writers (link messages, factory texts): colour and text, and the clear timer is
    // enabled without restarting a count already running.
    void SetMessage(bool ok, const QString& text);

    // --- Link ------------------------------------------------------------------------------
    bool OpenLink();
    void CloseLink();
    bool serialOpen() const;
    bool tcpOpen() const;
    bool linkOpen() const override { return serialOpen() || tcpOpen(); }
    const q2::StoredSettings& linkState() const { return linkState_; }
    // Upper limit of a TCP connect (default 3000 ms).
    void SetConnectTimeout(int ms) { connectTimeoutMs_ = ms; }
    // Where the port box gets its list: the system's ports, unless a test gives its own.
    void SetPortSource(q2::PortLister lister, q2::PortNaming naming);
    // Buttons enabled only while a link is open (found by objectName).
    static const QStringList& LinkOpenControlNames();

    // --- Pages -----------------------------------------------------------------------------
    void ResetPages(bool toCommon) override;
    // Runs at the end of every page reset, so that page code which changes what is shown can
    // put back what it changed.
    void AddPageResetHook(std::function<void(bool toCommon)> hook) override {
        pageResetHooks_.push_back(std::move(hook));
    }
    QWidget* FindControl(const QString& objectName) const override;
    // The command pages are built once the window has first been painted, or at once when
    // something needs one before that. This builds those not built yet.
    void BuildAllPages();
    bool allPagesBuilt() const;
    // Shows or hides the tab of a sheet of any page control (pcCommand or an inner one).
    void SetTabShown(const QString& sheetName, bool shown) override;
    bool IsTabShown(const QString& sheetName) const override;
    void ShowPage(const QString& sheetName) override;
    QWidget* commandPage(const QString& name) const;
    // Names of the pcCommand pages whose tabs are shown, in tab order.
    QStringList ShownCommandPages() const;
    void EnterCompactLayout(int extra);
    // Client height of the compact layout for `extra` (the full layout is 872 x 525).
    static int CompactClientHeight(int extra);

    // --- Start-up and language -------------------------------------------------------------
    void FormShow();
    // Title, compact layout and the module editions' link defaults.
    void ApplyEditionLayout();
    void ApplyCaptions() override;
    int languageIndex() const { return linkState_.languageIndex; }
    void SetLanguage(int index);

    // Set by the Stop button; continuous runs end when they see it.
    bool StopRequested = false;

    // --- Controls --------------------------------------------------------------------------
    QMenuBar* mnuMain = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuLanguage = nullptr;
    QAction* mnuEnglish = nullptr;
    QAction* mnuSimplified = nullptr;
    QAction* mnuTraditional = nullptr;
    QAction* mnuAbout = nullptr;
    // Traffic log pane (hidden until View > Traffic Log); it brings its own menu.
    TrafficLogDock* trafficLog = nullptr;

    QTabWidget* pcPort = nullptr;
    QWidget* tsCom = nullptr;
    QLabel* lblComPort = nullptr;
    PortComboBox* cmbComPort = nullptr;
    QLabel* lblComSpeed = nullptr;
    QComboBox* cmbComBaud = nullptr;
    QComboBox* cmbComParity = nullptr;
    QComboBox* cmbComData = nullptr;
    QComboBox* cmbComStop = nullptr;
    QPushButton* btnComOpen = nullptr;
    QPushButton* btn19200 = nullptr;
    QPushButton* btn115200 = nullptr;
    QWidget* tsTcpServer = nullptr;
    QLabel* lblTcpServerIP = nullptr;
    QComboBox* cmbTcpServerIP = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnWebConfig = nullptr;
    QPlainTextEdit* moNote = nullptr;
    QLabel* lblTcpServerPort = nullptr;
    QLineEdit* edTcpServerPort = nullptr;
    QPushButton* btnTcpServerConnect = nullptr;
    QPushButton* btnClose = nullptr;

    QFrame* pnFlags = nullptr;
    QCheckBox* chkResponse = nullptr;
    QCheckBox* chkID = nullptr;
    QLineEdit* edID = nullptr;
    QCheckBox* chkSN = nullptr;
    QLineEdit* edSN = nullptr;
    QCheckBox* chkPIN = nullptr;
    QLineEdit* edPIN = nullptr;
    QCheckBox* chkCRC = nullptr;
    QCheckBox* chkBCC = nullptr;
    QPushButton* btnEncrypt = nullptr;
    QGroupBox* gbEncrypt = nullptr;
    QRadioButton* rbNone = nullptr;
    QRadioButton* rbSES = nullptr;
    QRadioButton* rbAES = nullptr;
    QPushButton* btnController = nullptr;
    QGroupBox* gbController = nullptr;
    QRadioButton* rbLnNone = nullptr;
    QRadioButton* rbLn4A = nullptr;
    QRadioButton* rbLn4R = nullptr;
    QRadioButton* rbLn4M = nullptr;
    QRadioButton* rbLn4N = nullptr;
    QCheckBox* chkLnID = nullptr;
    QLineEdit* edLnID = nullptr;

    // Cipher keys; the SECURITY page places pcEncrypt in its layout.
    QTabWidget* pcEncrypt = nullptr;
    QWidget* tsSES = nullptr;
    QWidget* tsAES = nullptr;
    QLabel* lblSESKey = nullptr;
    QLineEdit* edSESKey = nullptr;
    QLabel* lblSESKeyHex = nullptr;
    QLabel* lblSESPub = nullptr;
    QLineEdit* edSESPub = nullptr;
    QLabel* lblSESPubHex = nullptr;
    QLabel* lblAESKey = nullptr;
    QLineEdit* edAESKey = nullptr;
    QLabel* lblAESKeyHex = nullptr;

    QTabWidget* pcCommand = nullptr;

    QFrame* pnResp = nullptr;
    QLabel* lblRequest = nullptr;
    QLineEdit* edRequest = nullptr;
    QLabel* lblResponse = nullptr;
    QLineEdit* edResponse = nullptr;
    QPushButton* btnDefault = nullptr;

    QFrame* pnMessage = nullptr;
    QLineEdit* edMessage = nullptr;
    QLineEdit* edStatus = nullptr;
    QProgressBar* pbMain = nullptr;

    QFrame* pnStop = nullptr;
    QPushButton* btnStop = nullptr;
    QLabel* pnAMsg = nullptr;
    QCheckBox* chkASN = nullptr;
    QCheckBox* chkAID = nullptr;
    QLineEdit* edAID = nullptr;
    QLabel* pnAID = nullptr;
    QLabel* pnASN = nullptr;
    QLabel* pnAStatus = nullptr;
    // Saves the station's record of the readers (shown while the station runs).
    QPushButton* btnASave = nullptr;

    QTimer* tmrMsgClear = nullptr;
    QTimer* tmeSearch = nullptr;
    QTimer* tmrPortList = nullptr;

  public Q_SLOTS:
    void btnComOpenClick();
    void btnTcpServerConnectClick();
    void btnCloseClick();
    void btn19200Click();
    void btn115200Click();
    void btnEncryptClick();
    void rbNoneClick();
    void btnControllerClick();
    void rbLnNoneClick();
    void chkCRCClick();
    void chkBCCClick();
    void btnStopClick();
    void btnDefaultClick();
    void btnASaveClick();
    void tmrMsgClearTimer();
    void mnuExitClick();
    void mnuAboutClick();
    void mnuEnglishClick();
    void mnuSimplifiedClick();
    void mnuTraditionalClick();
    void edPINChange();
    void tmrPortListTimer();
    // NET Search and Web Config of the NET page (frmmodule_discovery.cpp).
    void btnSearchClick();
    void tmeSearchTimer();
    void btnWebConfigClick();

  Q_SIGNALS:
    // The link was closed (Close, a language change, the window closing, the peer gone).
    void linkClosed();

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    friend class WindowLongOperation;
    std::vector<std::function<void(bool)>> pageResetHooks_;
    std::unique_ptr<CommandPageBuilder> pageBuilder_;
    // Above zero while the window starts up (constructor, first show): no page is built on
    // demand meanwhile.
    int startingUp_ = 0;
    bool buildingPages_ = false;
    bool pagesComplete_ = false;
    // Set at the first paint, which schedules the pages not built yet.
    bool pagesScheduled_ = false;
    // What the pages were given so far, for the pages built later: a reset (with its
    // argument), captions, the link-open controls' state.
    bool resetDone_ = false;
    bool lastResetToCommon_ = false;
    bool captionsApplied_ = false;
    std::optional<bool> linkOpenControlsEnabled_;
    void BuildUi();
    QWidget* BuildPortBar();
    QFrame* BuildFlagsBar();
    void BuildFloatingGroups(QWidget* central);
    void BuildEncryptKeys();
    QWidget* BuildBottom();
    void BuildStopPanel(QWidget* central);
    void BuildMenu();
    void BuildTimers();
    void FormCreate();
    void FormClose();
    // Lists the ports and picks the stored one (or the first) as at start.
    void EnumerateSerialPorts();
    // After the first paint: the port list and the pages not built yet.
    void FinishStartUp();
    // The web login note shows both its lines in the language's font.
    void FitWebConfigNote();
    void RefreshPortList();
    void ApplyLineSelection(const QString& mode);
    void SelectLine(int baud, int parity, int data, int stop);
    QString BuildLineSettings() const;
    // Link-open or link-closed state of the controls (after a page reset).
    void EnterLinkState(bool open);
    void SetPortBarEnabled(bool enabled);
    void SetLinkOpenControlsEnabled(bool enabled);
    bool OpenTcp();
    bool OpenSerial();
    void AdoptTransport(q2::Transport* t);
    void ReleaseTransport();
    void SaveLinkSettings();
    void SetBar(const QColor& colour, const QString& text);
    QString EncryptCaption() const;
    QString ControllerCaption() const;
    void ParkGroup(QWidget* group);
    void BringGroup(QWidget* group, QWidget* button);
    void OnBusyChanged(bool busy, bool commandPages);
    // The command pages are usable: a link is open and no wait keeps them off.
    bool CommandPagesUsable() const;
    void RestorePagesHiddenByProfile();
    // Lookups by name build every page first, except while the window starts up: the start
    // works on the pages built so far, and a page built later gets what it missed
    // (BuildAllPages).
    void EnsurePagesBuilt() const;
    // A page of pcCommand, or its stand-in while it is not built.
    QWidget* PageOrStandIn(const QString& name) const;
    // The page reset's hiding, disabling and sheet choices, for the controls under `root`.
    void ApplyReset(QObject* root);
    void EnableLinkOpenControls(QObject* root, bool enabled);
    void CentreOnScreen();
    static void ProcessPendingEvents();
    void ConnectDiscovery();
    // One module's answer to a search.
    void DiscoveryReply(const QHostAddress& sender);
    // Why a search could not listen on the discovery port, and what it did instead.
    QString DiscoveryNotice() const;

    q2::Edition edition_;
    q2::StoredSettings linkState_;
    q2::CommandLink link_;
    q2::DeviceContext device_;
    // Counts the links closed so far: a long operation that began under another count is over.
    int linkGeneration_ = 0;
    // Long operations of the Wait kind in progress: the command pages stay off meanwhile.
    int waitOperations_ = 0;
    // What the station's Save button runs while the station shows it.
    std::function<void()> stationSave_;
    QPointer<q2::Transport> transport_;
    QPointer<q2::TcpTransport> connecting_;
    bool connectCancelled_ = false;
    int connectTimeoutMs_ = 3000;
    bool shown_ = false;
    bool compact_ = false;
    // Until the operator picks in a group, its button shows the plain caption.
    bool encryptPicked_ = false;
    bool controllerPicked_ = false;
    QGridLayout* bottomGrid_ = nullptr;
    q2::PortLister portLister_ = q2::SystemSerialPorts;
    q2::PortNaming portNaming_ = q2::SystemPortNaming();
    bool portsListed_ = false;
    // What the port box held at start, before the ports were listed.
    QString startPortText_;
    // Made at the first search and kept: answers after the last probe still count.
    q2::DiscoveryListener* discoveryListener_ = nullptr;
    // Addresses listed by the current search, in the order of their first answers.
    QStringList foundAddresses_;
    int searchTicks_ = 0;
};
