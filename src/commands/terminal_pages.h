#pragma once
#include "commandpage.h"
#include "terminal_logic.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;

// The display terminal's pages: DISPLAY (settings, titles and messages, action display,
// volume), CLOCK/MASTER, and the PIN Error group that sits on KEYPAD. Each handler reads its
// controls, builds the payload with terminal_logic, sends, checks the answer's length, decodes
// it into the controls and reports on the message bar.

// DISPLAY.
class DisplayPage : public CommandPage {
    Q_OBJECT
  public:
    explicit DisplayPage(q2::PageHost& host);
    void RestoreDefaults() override;

    QTabWidget* pcDisplay = nullptr;
    QWidget* tsDisplaySetting = nullptr;
    QComboBox* cmbLanguage = nullptr;
    QPushButton* btnSetLanguage = nullptr;
    QPushButton* btnGetLanguage = nullptr;
    QComboBox* cmbEncode = nullptr;
    QPushButton* btnSetEncode = nullptr;
    QPushButton* btnGetEncode = nullptr;
    QComboBox* cmbHour = nullptr;
    QPushButton* btnSetHour = nullptr;
    QPushButton* btnGetHour = nullptr;
    QComboBox* cmbTitleMode = nullptr;
    QPushButton* btnSetTitleMode = nullptr;
    QPushButton* btnGetTitleMode = nullptr;
    QComboBox* cmbDateType = nullptr;
    QPushButton* btnSetDateType = nullptr;
    QPushButton* btnGetDateType = nullptr;
    QComboBox* cmbShowStatus = nullptr;
    QPushButton* btnSetShowStatus = nullptr;
    QPushButton* btnGetShowStatus = nullptr;
    QComboBox* cmbShowUid = nullptr;
    QPushButton* btnSetShowUid = nullptr;
    QPushButton* btnGetShowUid = nullptr;

    QWidget* tsDisplayTitle = nullptr;
    QLineEdit* edTitle = nullptr;
    QPushButton* btnSetTitle = nullptr;
    QPushButton* btnGetTitle = nullptr;
    QLineEdit* edTitle2 = nullptr;
    QPushButton* btnSetTitle2 = nullptr;
    QPushButton* btnGetTitle2 = nullptr;
    QLineEdit* edTitle3 = nullptr;
    QPushButton* btnSetTitle3 = nullptr;
    QPushButton* btnGetTitle3 = nullptr;
    QPushButton* btnClrTitle3 = nullptr;
    QLineEdit* edShowMessage = nullptr;
    QCheckBox* chkMsgBeeper = nullptr;
    QCheckBox* chkMsgGreen = nullptr;
    QCheckBox* chkMsgRed = nullptr;
    QPushButton* btnShowMessage = nullptr;
    QPushButton* btnOffMessage = nullptr;
    QLineEdit* edRealTitle = nullptr;
    QCheckBox* chkRealBeep = nullptr;
    QCheckBox* chkRealLed = nullptr;
    QPushButton* btnSetRealTitle = nullptr;

    QWidget* tsDisplayAction = nullptr;
    QComboBox* cmbDisplayAction = nullptr;
    QLineEdit* edDisplayName = nullptr;
    QLineEdit* edDisplayHolder = nullptr;
    QLineEdit* edDisplayUID = nullptr;
    QPushButton* btnDisplayName = nullptr;
    QPushButton* btnDisplayHolder = nullptr;
    QPushButton* btnDisplayUID = nullptr;

    // Hidden by every page reset.
    QWidget* tsVolume = nullptr;
    QComboBox* cmbSound = nullptr;
    QComboBox* cmbAlarm = nullptr;
    QPushButton* btnSetVolume = nullptr;
    QPushButton* btnGetVolume = nullptr;

  public Q_SLOTS:
    void btnSetLanguageClick();
    void btnGetLanguageClick();
    void btnSetEncodeClick();
    void btnGetEncodeClick();
    void btnSetHourClick();
    void btnGetHourClick();
    void btnSetVolumeClick();
    void btnGetVolumeClick();
    void btnSetTitleModeClick();
    void btnGetTitleModeClick();
    void btnSetDateTypeClick();
    void btnGetDateTypeClick();
    void btnSetShowStatusClick();
    void btnGetShowStatusClick();
    void btnSetShowUidClick();
    void btnGetShowUidClick();
    void btnSetTitleClick();
    void btnGetTitleClick();
    void btnSetTitle2Click();
    void btnGetTitle2Click();
    void btnSetTitle3Click();
    void btnGetTitle3Click();
    void btnClrTitle3Click();
    void btnShowMessageClick();
    void btnOffMessageClick();
    void btnSetRealTitleClick();
    void btnDisplayNameClick();
    void btnDisplayHolderClick();
    void btnDisplayUIDClick();

  private:
    void BuildSettings();
    void BuildTitles();
    void BuildAction();
    void BuildVolume();
    // One setting exchange (Set sends the box's item, Get reads); an 8-byte answer puts its
    // value into the box.
    bool Setting(bool set, q2::DisplaySetting setting, QComboBox* box);
    void SettingClick(bool set, q2::DisplaySetting setting, QComboBox* box);
    void VolumePair(bool set);
    // False when the link or the window went away during the pause.
    bool PauseBetweenExchanges();
    void TextExchange(const QByteArray& payload, q2::TextSlot slot, QLineEdit* shown);
    void SetTitle(q2::TextSlot slot, QLineEdit* edit);
    void ActionDisplay(q2::ActionDisplayKind kind);
};

// CLOCK/MASTER: the PC's clock, the terminal's clock, master PINs and cards.
class ClockPage : public CommandPage {
    Q_OBJECT
  public:
    explicit ClockPage(q2::PageHost& host);
    void RestoreDefaults() override;

    QGroupBox* gbClock = nullptr;
    QLineEdit* edClock = nullptr;
    QPushButton* btnSetClock = nullptr;
    QLineEdit* edGetClock = nullptr;
    QPushButton* btnGetClock = nullptr;
    QTimer* tmrClock = nullptr;
    QGroupBox* gbMaster = nullptr;
    QLineEdit* edMasterNo = nullptr;
    QLineEdit* edMasterPIN = nullptr;
    QPushButton* btnSetMasterPIN = nullptr;
    QPushButton* btnGetMasterPIN = nullptr;
    QLineEdit* edMasterUID = nullptr;
    QPushButton* btnSetMasterUID = nullptr;
    QPushButton* btnGetMasterUID = nullptr;

  public Q_SLOTS:
    void tmrClockTimer();
    void btnSetClockClick();
    void btnGetClockClick();
    void btnSetMasterPINClick();
    void btnGetMasterPINClick();
    void btnSetMasterUIDClick();
    void btnGetMasterUIDClick();

  private:
    void ClockExchange(const QByteArray& payload);
    // The master number rule: 1, 2 or 3, anything else rewrites the field to "1".
    int MasterNo();
};

// The PIN Error group of KEYPAD: the wrong-PIN lock-out.
class PinErrorSection : public PageSection {
    Q_OBJECT
  public:
    explicit PinErrorSection(q2::PageHost& host);
    void RestoreDefaults() override;

    QGroupBox* gbPinError = nullptr;
    QLineEdit* edPinErrorTime = nullptr;
    QLineEdit* edPinErrorDelay = nullptr;
    QCheckBox* chkPinErrorAlarm = nullptr;
    QPushButton* btnSetPinError = nullptr;
    QPushButton* btnGetPinError = nullptr;

  public Q_SLOTS:
    void btnSetPinErrorClick();
    void btnGetPinErrorClick();

  private:
    void PinErrorExchange(const QByteArray& payload);
};
