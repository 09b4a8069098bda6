#pragma once
#include <QByteArray>
#include <QObject>
#include <QStringList>

#include "identity_logic.h"
#include "modelprofiles.h"
#include "pagehost.h"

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
    // One per window; the identity pages hand themselves over as they are built.
    IdentityCommands(q2::PageHost& host, QObject* parent);

    void Attach(CommonPage* page) { common_ = page; }
    void Attach(CommPage* page) { comm_ = page; }
    void Attach(SecurityPage* page) { security_ = page; }
    void Attach(CommandTestPage* page) { commandTest_ = page; }
    void Attach(ModuleCommPage* page) { moduleComm_ = page; }
    void Attach(FactoryPage* page) { factory_ = page; }

    CommonPage* common() const { return common_; }
    CommPage* comm() const { return comm_; }
    SecurityPage* security() const { return security_; }
    CommandTestPage* commandTest() const { return commandTest_; }
    ModuleCommPage* moduleComm() const { return moduleComm_; }
    FactoryPage* factory() const { return factory_; }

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
    void btnComm19200Click();
    void btnComm115200Click();
    void btnWarmStartClick();
    void btnInitialClick();
    void btnNetInitialClick();
    void btnSetPINClick();
    void btnGetPINClick();
    void btnSetPIN2Click();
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
    // SendCommand, accepted when true and the answer has one of the given lengths.
    bool Exchange(quint16 code, const QByteArray& payload, std::initializer_list<int> lengths,
                  int timeoutMs = 0);
    QByteArray Answer() const;
    void IncrementSerial(int step);
    void ShowPin(const QByteArray& answer);
    void ShowBaudrate(const q2::SerialLineIndexes& line, bool port2);
    // Restart family; true when the device accepted.
    bool Restart(q2::RestartMode mode);

    q2::PageHost& host_;
    CommonPage* common_ = nullptr;
    CommPage* comm_ = nullptr;
    SecurityPage* security_ = nullptr;
    CommandTestPage* commandTest_ = nullptr;
    ModuleCommPage* moduleComm_ = nullptr;
    FactoryPage* factory_ = nullptr;
};
