/*
 * Declares the four door-controller pages, each a Q_OBJECT subclass of CommandPage built on a
 * q2::PageHost, with the widgets they expose and the slots their buttons call. Every widget
 * pointer is public and starts null, and the fixed-size arrays start with all entries null, so
 * code that reaches a member before it is assigned finds a null pointer rather than garbage. The
 * public slots are the button handlers. Private helpers such as ReadLog, Send and SendFixed sit
 * between those handlers and the exchange with the controller. The only bodies in this header are
 * the six empty clear handlers of ControllerPage.
 */
#pragma once
#include <array>

#include "commandpage.h"
#include "controller_logic.h"

// Forward declarations are enough because this header only stores pointers to these widgets; any
// file that creates them or calls their members must include the full Qt headers.
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The pages of the door controllers: clock and event log, remote control and maintenance, the
// series-86 controller's door data and time zone, and the card list. Each page holds its own
// handlers.

// LOG: the controller's clock and its event log.
class LogPage : public CommandPage {
    Q_OBJECT
  public:
    // Explicit, so a PageHost never converts implicitly into a page; the host is taken by
    // non-const reference, so one must already exist when the page is built.
    explicit LogPage(q2::PageHost& host);

    QGroupBox* gbControllerTime = nullptr;
    QLineEdit* edControllerDateTime = nullptr;
    QPushButton* btnControllerGetTime = nullptr;
    QPushButton* btnControllerSetTime = nullptr;
    QGroupBox* gbLog = nullptr;
    QLineEdit* edLogNumber = nullptr;
    QPushButton* btnControllerGetLog = nullptr;
    QLineEdit* edLogGetIndex = nullptr;
    QPushButton* btnControllerGetLogIndex = nullptr;
    QPushButton* btnControllerDelAllLog = nullptr;
    // Read-only QLabel fields, from type through status, where the page can lay out the parts of a
    // log answer one label per part.
    QLabel* pnLogType = nullptr;
    QLabel* pnLogRet = nullptr;
    QLabel* pnLogIndex = nullptr;
    QLabel* pnLogTotal = nullptr;
    QLabel* pnLogFormat = nullptr;
    QLabel* pnLogDateTime = nullptr;
    QLabel* pnLogUID = nullptr;
    QLabel* pnLogID = nullptr;
    QLabel* pnLogCH = nullptr;
    QLabel* pnLogNO = nullptr;
    QLabel* pnLogStatus = nullptr;

  public Q_SLOTS:
    // Declared under public Q_SLOTS, so moc registers these handlers and they can be connected by
    // member pointer, the way the other pages pass their handlers to rk::Button.
    void btnControllerGetTimeClick();
    void btnControllerSetTimeClick();
    void btnControllerGetLogClick();
    void btnControllerGetLogIndexClick();
    void btnControllerDelAllLogClick();

  private:
    // Sends a log request and, when the exchange went through, shows the answer.
    void ReadLog(const QByteArray& payload);
    void ShowDateTime(quint16 code, const QByteArray& payload);
};

// CONTROLLER: remote door and outputs, the clear commands, modules and modes.
class ControllerPage : public CommandPage {
    Q_OBJECT
  public:
    explicit ControllerPage(q2::PageHost& host);

    // The tab widget and its three tab pages, held as plain QWidget pointers because they only act
    // as containers for the controls listed below them.
    QTabWidget* pcController = nullptr;
    QWidget* tsControllerRemote = nullptr;
    QWidget* tsControllerData = nullptr;
    QWidget* tsControllerParameter = nullptr;

    QComboBox* cmbRemoteDoor = nullptr;
    QLineEdit* edRemoteDoor = nullptr;
    QLineEdit* edRemoteDoorTime = nullptr;
    QPushButton* btnControllerDoor = nullptr;
    QComboBox* cmbRemoteDO = nullptr;
    QLineEdit* edRemoteDOID = nullptr;
    QLineEdit* edRemoteDOCH = nullptr;
    QLineEdit* edRemoteDOTime = nullptr;
    QPushButton* btnControllerDO = nullptr;

    QPushButton* btnClearDoorData = nullptr;
    QPushButton* btnClearDoorPIN = nullptr;
    QPushButton* btnClearTimeZone = nullptr;
    QPushButton* btnClearHoliday = nullptr;
    QPushButton* btnClearTimeGroup = nullptr;
    QPushButton* btnClearCardGroup = nullptr;
    QPushButton* btnClearBlacklist = nullptr;
    QPushButton* btnClearModule = nullptr;
    QPushButton* btnClearFlowData = nullptr;
    QPushButton* btnClearFlowMemory = nullptr;
    QPushButton* btnClearElevatorData = nullptr;

    QPushButton* btnControllerModulePnP = nullptr;
    QPushButton* btnControllerAddCard = nullptr;
    QPushButton* btnControllerStopAddCard = nullptr;
    QPushButton* btnControllerEngineer = nullptr;
    QPushButton* btnControllerStopEngineer = nullptr;
    QPushButton* btnController4R19200 = nullptr;
    QPushButton* btnController4R115200 = nullptr;
    // Four edits indexed 0 to 3; the empty braces value-initialize the array so every entry starts
    // null, and all four must be assigned before the set or get handler touches them.
    std::array<QLineEdit*, 4> edControllerWie{};
    QPushButton* btnSetControllerWie = nullptr;
    QPushButton* btnGetControllerWie = nullptr;

  public Q_SLOTS:
    void btnControllerDoorClick();
    void btnControllerDOClick();
    void btnControllerModulePnPClick();
    void btnControllerAddCardClick();
    void btnControllerStopAddCardClick();
    void btnControllerEngineerClick();
    void btnControllerStopEngineerClick();
    void btnController4R19200Click();
    void btnController4R115200Click();
    void btnClearDoorDataClick();
    void btnClearModuleClick();
    void btnClearFlowDataClick();
    void btnClearFlowMemoryClick();
    void btnClearElevatorDataClick();
    void btnSetControllerWieClick();
    void btnGetControllerWieClick();
    // Buttons the controllers have no command for yet: pressing them does nothing.
    void btnClearDoorPINClick() {}
    void btnClearTimeZoneClick() {}
    void btnClearHolidayClick() {}
    void btnClearTimeGroupClick() {}
    void btnClearCardGroupClick() {}
    void btnClearBlacklistClick() {}

  private:
    // Private, so it can only be reached from the page's own handlers and not connected from
    // outside the class.
    void ShowWiegandChannels();
};

// VK86 CONTROLLER: door data and time zone of the series-86 controller.
class Controller86Page : public CommandPage {
    Q_OBJECT
  public:
    explicit Controller86Page(q2::PageHost& host);

    QGroupBox* gb86DoorData = nullptr;
    QComboBox* cmb86LockDO = nullptr;
    QCheckBox* chk86ButtonTimezone = nullptr;
    QComboBox* cmb86ButtonDI = nullptr;
    QCheckBox* chk86ButtonLog = nullptr;
    QComboBox* cmb86BlackDO = nullptr;
    QComboBox* cmb86BlackMSG = nullptr;
    QComboBox* cmb86DuressDO = nullptr;
    QLineEdit* ed86DuressPIN = nullptr;
    QComboBox* cmb86SensorDI = nullptr;
    QCheckBox* chk86SensorLOG = nullptr;
    QCheckBox* chk86ForceEnable = nullptr;
    QComboBox* cmb86ForceDO = nullptr;
    QComboBox* cmb86ForceMSG = nullptr;
    QLineEdit* ed86TimeoutTime = nullptr;
    QComboBox* cmb86TimeoutDO = nullptr;
    QComboBox* cmb86TimeoutMSG = nullptr;
    QPushButton* btn86DoorDataSet = nullptr;
    QPushButton* btn86DoorDataGet = nullptr;

    // The group box holding the two arrays below, whose indexes follow the order given in the
    // comment above each array.
    QGroupBox* gb86Timezone = nullptr;
    // Sunday .. Saturday, then holidays.
    std::array<QCheckBox*, 8> chk86Timezone{};
    // Start 1, end 1, start 2, end 2, start 3, end 3.
    std::array<QLineEdit*, 6> ed86TimezoneTime{};
    QPushButton* btn86TimezonSet = nullptr;
    QPushButton* btn86TimezonGet = nullptr;

  public Q_SLOTS:
    void btn86DoorDataSetClick();
    void btn86DoorDataGetClick();
    void btn86TimezonSetClick();
    void btn86TimezonGetClick();

  private:
    // Both take the request payload as a const reference to QByteArray, like ReadLog does on the
    // log page.
    void DoorData(const QByteArray& payload);
    void Timezone(const QByteArray& payload);
};

// CARD: the controller's card list.
class CardPage : public CommandPage {
    Q_OBJECT
  public:
    explicit CardPage(q2::PageHost& host);

    QGroupBox* gbCard = nullptr;
    QLineEdit* edCardAddNo = nullptr;
    QLineEdit* edCardAddUID = nullptr;
    QLineEdit* edCardAddPIN = nullptr;
    QCheckBox* chkCardAddUser = nullptr;
    QCheckBox* chkCardAddAdmin = nullptr;
    QCheckBox* chkCardAddBlack = nullptr;
    QCheckBox* chkCardAddDis = nullptr;
    QLineEdit* edCardAddStart = nullptr;
    QLineEdit* edCardAddEnd = nullptr;
    QPushButton* btnCardAddDay = nullptr;
    QLineEdit* edCardAddText = nullptr;
    QLineEdit* edCardMsg = nullptr;
    QPushButton* btnCardAdd = nullptr;
    QPushButton* btnCardAddUID = nullptr;
    QPushButton* btnCardGet = nullptr;
    QPushButton* btnCardDel = nullptr;
    QPushButton* btnCardDelUID = nullptr;
    QPushButton* btnClearAllCard = nullptr;
    QPushButton* btnAutoAddCard2 = nullptr;

  public Q_SLOTS:
    void btnCardAddClick();
    void btnCardAddUIDClick();
    void btnCardGetClick();
    void btnCardDelClick();
    void btnCardDelUIDClick();
    void btnClearAllCardClick();
    void btnAutoAddCard2Click();
    void btnCardAddDayClick();

  private:
    // The single bool is the only argument, so whichever field the card is added by is chosen by
    // the calling slot, not read from the page.
    void AddCard(bool byNumber);
    // A card request whose 8-byte answer carries the controller's verdict for edCardMsg, or the
    // field that keeps it from going out.
    void Send(const q2::CardRequest& request);
    // A fixed card command: edCardMsg is emptied, the answer only checked.
    void SendFixed(const QByteArray& payload, int timeoutMs = 0);
    // Takes a q2::CardField, the same type the comment on Send gives as the field that keeps a
    // request from going out.
    void Refuse(q2::CardField field);
};
