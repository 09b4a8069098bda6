#pragma once
#include <QByteArray>
#include <QObject>
#include <QStringList>

#include "identity_logic.h"
#include "modelprofiles.h"

class TfrmModule;
class CommonPage;
class CommPage;
class SecurityPage;
class CommandTestPage;
class ModuleCommPage;
class FactoryPage;

// The handlers of the identity, communication and security commands, one instance per window.
// Each reads its controls, builds the payload with identity_logic, sends, checks the answer's
// length, decodes it into the controls and reports on the message bar.
class IdentityCommands : public QObject {
    Q_OBJECT
public:
    // The window's instance, created on first use.
    static IdentityCommands* Of(TfrmModule* window);

    // Model code of the last successful Get Device (0 before the first one).
    quint16 currentModelCode() const { return currentModelCode_; }
    void setCurrentModelCode(quint16 code) { currentModelCode_ = code; }
    // Item list that the profile step put into cmbSetModel.
    q2::DeviceModelList deviceModelList() const { return deviceModelList_; }
    void setDeviceModelList(q2::DeviceModelList list) { deviceModelList_ = list; }

    // Pages that the last applied profile hid, for the next profile step to bring back.
    QStringList& pagesHiddenByProfile() { return pagesHiddenByProfile_; }

    CommonPage* common() const;
    CommPage* comm() const;
    SecurityPage* security() const;
    CommandTestPage* commandTest() const;
    ModuleCommPage* moduleComm() const;
    FactoryPage* factory() const;

public Q_SLOTS:
    void btnGetSNClick();
    void btnSetIDClick();
    void btnGetIDClick();
    void btnGetVersionClick();
    void btnSerVersionClick();
    void btnSetSNClick();
    void btnIncSNClick();
    void btnIncSN2Click();
    void btnIncSN4Click();
    void btnIncSN10Click();
    void btnGenSNClick();
    void btnSetBaudrateClick();
    void btnGetBaudrateClick();
    void btnSetCommDelayClick();
    void btnGetCommDelayClick();
    void btnSetBaud2Click();
    void btnGetBaud2Click();
    void btnSetCommDelay2Click();
    void btnGetCommDelay2Click();
    void btnWarmStartClick();
    void btnInitialClick();
    void btnNetInitialClick();
    void btnSetPINClick();
    void btnGetPINClick();
    void btnSetPIN2Click();
    void edPINChange();
    void btnEncTypeClick();
    void btnSetSESClick();
    void btnSetAESClick();
    void btnClearSESClick();
    void btnClearAESClick();
    void rbEncSESClick();
    void rbEncAESClick();
    void btnEngineerModeClick();
    void btnEngineerModeStopClick();
    void btnScanDeviceClick();
    void btnCommandClick();
    void cmbSetModelCloseUp(int index);

private:
    explicit IdentityCommands(TfrmModule* window);
    // SendCommand, accepted when true and the answer has one of the given lengths.
    bool Exchange(quint16 code, const QByteArray& payload, std::initializer_list<int> lengths,
                  int timeoutMs = 0);
    QByteArray Answer() const;
    void IncrementSerial(int step);
    void ShowPin(const QByteArray& answer);
    void ShowBaudrate(const q2::SerialLineIndexes& line, bool port2);
    // Restart family; true when the device accepted.
    bool Restart(q2::RestartMode mode);
    // Lets `ms` pass with the window alive; false when the window went away meanwhile.
    bool Pause(int ms);

    TfrmModule* window_;
    quint16 currentModelCode_ = 0;
    q2::DeviceModelList deviceModelList_ = q2::DeviceModelList::None;
    QStringList pagesHiddenByProfile_;
};
