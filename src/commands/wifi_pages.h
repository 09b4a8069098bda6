#pragma once
#include "commandpage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace q2 {
class LongOperation;
}

// The network module's commands: the WI-FI page, and the groups it adds to the WI-FI FACTORY
// page (debug mode, scan of the networks in range) and to the MODULE COMM page (direct mode,
// radio transmit).

// WI-FI: the association, the IP settings with the three socket services, data packing.
class WiFiPage : public CommandPage {
    Q_OBJECT
  public:
    explicit WiFiPage(q2::PageHost& host);
    void RestoreDefaults() override;

    QGroupBox* gbWiFiMode = nullptr;
    QComboBox* cmbWiFiNetwork = nullptr;
    QComboBox* cmbWiFiAuthMode = nullptr;
    QLineEdit* edWiFiReboot = nullptr;
    QLineEdit* edWiFiJoinSSID = nullptr;
    QLineEdit* edWiFiPSKKey = nullptr;
    QPushButton* btnSetWiFiMode = nullptr;
    QPushButton* btnGetWiFiMode = nullptr;

    QGroupBox* gbWiFiTCPIP = nullptr;
    QLineEdit* edWiFiIP = nullptr;
    QLineEdit* edWiFiNetMask = nullptr;
    QLineEdit* edWiFiGateway = nullptr;
    QRadioButton* rbWiFiTCPServer = nullptr;
    QRadioButton* rbWiFiTCPClient = nullptr;
    QRadioButton* rbWiFiUDP = nullptr;
    QLineEdit* edWiFiLocalPort = nullptr;
    QLineEdit* edWiFiRemotePort = nullptr;
    QLineEdit* edWiFiRemoteIP = nullptr;
    QPushButton* btnSetWiFiTCPIP = nullptr;
    QPushButton* btnGetWiFiTCPIP = nullptr;

    QGroupBox* gbWiFiDataPacking = nullptr;
    QLineEdit* edWiFiForceDelay = nullptr;
    QCheckBox* chkWiFiChar1 = nullptr;
    QLineEdit* edWiFiChar1 = nullptr;
    QCheckBox* chkWiFiChar2 = nullptr;
    QLineEdit* edWiFiChar2 = nullptr;
    QPushButton* btnSetWiFiDataPacking = nullptr;
    QPushButton* btnGetWiFiDataPacking = nullptr;

  public Q_SLOTS:
    void btnSetWiFiModeClick();
    void btnGetWiFiModeClick();
    void btnSetWiFiTCPIPClick();
    void btnGetWiFiTCPIPClick();
    void btnSetWiFiDataPackingClick();
    void btnGetWiFiDataPackingClick();

  private:
    QGroupBox* BuildMode();
    QGroupBox* BuildTcpIp();
    QGroupBox* BuildDataPacking();
    // One exchange, accepted when it succeeds with an answer of `length` bytes.
    bool Exchange(quint16 code, const QByteArray& payload, int length);
    // The three exchanges of Set and Get WiFi Mode; nothing for a request that is not sent.
    bool RunWiFiMode(const QByteArray& mode, const QByteArray& ssid, const QByteArray& passPhrase,
                     bool pauses);
    // The four exchanges of Set and Get TCP/IP; `set` sends the controls' values.
    bool RunTcpIp(bool set);
    // The pause between two exchanges of one press; false when the run must end.
    bool StepPause(q2::LongOperation& run);
    void ShowDataPacking();
};

// WI-FI FACTORY: the module's debug mode and a scan of the WiFi networks in range.
class WiFiFactorySection : public PageSection {
    Q_OBJECT
  public:
    explicit WiFiFactorySection(q2::PageHost& host);

    QGroupBox* gbWiFiDebug = nullptr;
    QCheckBox* chkWiFiDirect = nullptr;
    QCheckBox* chkWiFiDebug = nullptr;
    QCheckBox* chkWiFiReconnect = nullptr;
    QPushButton* btnSetWiFiDebug = nullptr;
    QGroupBox* gbWiFiScan = nullptr;
    QPushButton* btnWiFiScan = nullptr;
    // Rows 1-19 of the network grid under the headings SSID, MODE, RSSI.
    QTableWidget* sgWiFiSSID = nullptr;

  public Q_SLOTS:
    void btnSetWiFiDebugClick();
    void btnWiFiScanClick();
};

// MODULE COMM: direct mode of the module and the radio's transmit mode.
class ModuleDirectSection : public PageSection {
    Q_OBJECT
  public:
    explicit ModuleDirectSection(q2::PageHost& host);

    QGroupBox* gbModuleDirect = nullptr;
    QCheckBox* chkModuleDirect = nullptr;
    QPushButton* btnSetModuleDirect = nullptr;
    QPushButton* btnSetRfTx = nullptr;

  public Q_SLOTS:
    void btnSetModuleDirectClick();
    void btnSetRfTxClick();
};
