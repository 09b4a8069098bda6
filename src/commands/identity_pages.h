#pragma once
#include "commandpage.h"
#include "identity.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;

// The pages of the identity, communication and security commands. They hold the controls; the
// handlers are slots of IdentityCommands (identity.h), shared by the copies of a button on
// several pages.

// COMMON: who the device is, its ID, restart and factory reset.
class CommonPage : public CommandPage {
    Q_OBJECT
  public:
    CommonPage(q2::PageHost& host, IdentityCommands& handlers);
    void RestoreDefaults() override;

    QGroupBox* gbDevice = nullptr;
    QLabel* pnDeviceModel = nullptr;
    QLabel* pnModelName = nullptr;
    QLabel* pnDeviceSN = nullptr;
    QLabel* pnDeviceID = nullptr;
    QLabel* pnDevicelName = nullptr;
    QLabel* pnDeviceVER = nullptr;
    QLabel* pnSpecial = nullptr;
    QGroupBox* gbCommonCommands = nullptr;
    QPushButton* btnGetSN = nullptr;
    QPushButton* btnGetVersion = nullptr;
    QPushButton* btnGetID = nullptr;
    QLineEdit* edSetID = nullptr;
    QPushButton* btnSetID = nullptr;
    QPushButton* btnWarmStart = nullptr;
    QPushButton* btnInitial = nullptr;
    QPushButton* btnNetInitial = nullptr;
};

// COMM.: the device's serial line and delays, and the Auto Mode, Engineer Mode and Scan Device
// sheets.
class CommPage : public CommandPage {
    Q_OBJECT
  public:
    CommPage(q2::PageHost& host, IdentityCommands& handlers);
    void RestoreDefaults() override;

    QWidget* pnCommDevice = nullptr;
    QGroupBox* gbBaudrate = nullptr;
    QComboBox* cmbSetBaud = nullptr;
    QComboBox* cmbSetParity = nullptr;
    QComboBox* cmbSetData = nullptr;
    QComboBox* cmbSetStop = nullptr;
    QPushButton* btnSetBaudrate = nullptr;
    QPushButton* btnGetBaudrate = nullptr;
    QPushButton* btnComm19200 = nullptr;
    QPushButton* btnComm115200 = nullptr;
    QGroupBox* gbCommDelay = nullptr;
    QLineEdit* edCommTimeout = nullptr;
    QLineEdit* edCommTxDelay = nullptr;
    QLineEdit* edCommRxDelay = nullptr;
    QLineEdit* edCommEof1 = nullptr;
    QLineEdit* edCommEof2 = nullptr;
    QPushButton* btnSetCommDelay = nullptr;
    QPushButton* btnGetCommDelay = nullptr;

    QTabWidget* pcComm = nullptr;
    // Its controls come with the reader configuration commands.
    QWidget* tsAutoMode = nullptr;
    QWidget* tsEngineerMode = nullptr;
    QComboBox* cmbEngineerMode = nullptr;
    QLineEdit* edEngineerModeDelay = nullptr;
    QPushButton* btnEngineerMode = nullptr;
    QPushButton* btnEngineerModeStop = nullptr;
    QWidget* tsScanDevice = nullptr;
    QLineEdit* edScanMask = nullptr;
    QComboBox* cmbScan = nullptr;
    QPushButton* btnScanDevice = nullptr;
    QLineEdit* edScanDevice = nullptr;
};

// SECURITY: the device PIN, the cipher the device insists on, and its keys (the window's key
// sheets pcEncrypt are held here).
class SecurityPage : public CommandPage {
    Q_OBJECT
  public:
    SecurityPage(q2::PageHost& host, IdentityCommands& handlers);
    // Also the factory serial number and PIN and the free command: the fields an operator
    // brings back to a known state before setting up devices.
    void RestoreDefaults() override;

    QGroupBox* gbPIN = nullptr;
    QLineEdit* edSetPIN = nullptr;
    QPushButton* btnSetPIN = nullptr;
    QLineEdit* edGetPIN = nullptr;
    QPushButton* btnGetPIN = nullptr;
    QGroupBox* gbEncType = nullptr;
    QRadioButton* rbEncNone = nullptr;
    QRadioButton* rbEncSES = nullptr;
    QRadioButton* rbEncAES = nullptr;
    QPushButton* btnEncType = nullptr;
    QGroupBox* gbKeys = nullptr;
    QPushButton* btnSetSES = nullptr;
    QPushButton* btnClearSES = nullptr;
    QPushButton* btnSetAES = nullptr;
    QPushButton* btnClearAES = nullptr;

  private:
    IdentityCommands* handlers_;
};

// COMMAND: any command code with a hand-typed payload.
class CommandTestPage : public CommandPage {
    Q_OBJECT
  public:
    CommandTestPage(q2::PageHost& host, IdentityCommands& handlers);

    QGroupBox* gbCommand = nullptr;
    QLineEdit* edCommand = nullptr;
    QCheckBox* chkData = nullptr;
    QLineEdit* edData = nullptr;
    QPushButton* btnCommand = nullptr;
    QLineEdit* edRecvData = nullptr;
};

// MODULE COMM: the second serial port of a module. The module's own commands add their groups
// to `layout()` below this one.
class ModuleCommPage : public CommandPage {
    Q_OBJECT
  public:
    ModuleCommPage(q2::PageHost& host, IdentityCommands& handlers);
    void RestoreDefaults() override;

    QGroupBox* gbPort2 = nullptr;
    QComboBox* cmbBaud2 = nullptr;
    QComboBox* cmbParity2 = nullptr;
    QComboBox* cmbData2 = nullptr;
    QComboBox* cmbStop2 = nullptr;
    QPushButton* btnSetBaud2 = nullptr;
    QPushButton* btnGetBaud2 = nullptr;
    QLineEdit* edCommTimeout2 = nullptr;
    QLineEdit* edCommTxDelay2 = nullptr;
    QLineEdit* edCommRxDelay2 = nullptr;
    QPushButton* btnSetCommDelay2 = nullptr;
    QPushButton* btnGetCommDelay2 = nullptr;
};

// FACTORY: serial number, name and PIN of a new device, its factory reset.
class FactoryPage : public CommandPage {
    Q_OBJECT
  public:
    FactoryPage(q2::PageHost& host, IdentityCommands& handlers);

    QGroupBox* gbFactoryDevice = nullptr;
    QPushButton* btnGetSN3 = nullptr;
    QLabel* pnDeviceModel2 = nullptr;
    QLabel* pnModelName2 = nullptr;
    QLabel* pnDeviceSN2 = nullptr;
    QLabel* pnDeviceID2 = nullptr;
    QLabel* pnDeviceVER2 = nullptr;
    QGroupBox* gbSetSN = nullptr;
    QLineEdit* edSetSN2 = nullptr;
    QPushButton* btnIncSN = nullptr;
    QPushButton* btnIncSN2 = nullptr;
    QPushButton* btnIncSN4 = nullptr;
    QPushButton* btnIncSN10 = nullptr;
    QPushButton* btnGenSN = nullptr;
    QCheckBox* chkAutoInc = nullptr;
    QPushButton* btnSetSN = nullptr;
    QGroupBox* gbSetVersion = nullptr;
    QComboBox* cmbSetVersion = nullptr;
    QLabel* lblSetModel = nullptr;
    QComboBox* cmbSetModel = nullptr;
    QPushButton* btnSerVersion = nullptr;
    QLineEdit* edSetPIN2 = nullptr;
    QPushButton* btnSetPIN2 = nullptr;
    QGroupBox* gbInitial = nullptr;
    QPushButton* btnInitial2 = nullptr;
    QLabel* pnInitial2 = nullptr;
    QCheckBox* chkSetClock = nullptr;
    QCheckBox* chkLanguage = nullptr;
    QComboBox* cmbInitLanguage = nullptr;
    QPushButton* btnInitialController = nullptr;
    QLabel* pnInitial3 = nullptr;
};

// WI-FI FACTORY: restart buttons of a network module; its radio commands add their groups to
// `layout()`.
class WiFiFactoryPage : public CommandPage {
    Q_OBJECT
  public:
    WiFiFactoryPage(q2::PageHost& host, IdentityCommands& handlers);

    QGroupBox* gbWiFiDevice = nullptr;
    QPushButton* btnWarmStart2 = nullptr;
    QPushButton* btnNetInitial2 = nullptr;
};

// CE/FCC: identity and restart of the radios under test; the radio test modes add their groups
// to `layout()`.
class CeFccPage : public CommandPage {
    Q_OBJECT
  public:
    CeFccPage(q2::PageHost& host, IdentityCommands& handlers);

    QGroupBox* gbCC2530 = nullptr;
    QPushButton* btnCC2530Reboot = nullptr;
    QGroupBox* gbCC2510 = nullptr;
    QPushButton* btnCC2500Connect = nullptr;
    QPushButton* btnCC2510Reboot = nullptr;
};
