#pragma once
#include <QColor>
#include <QWidget>
#include <array>
#include <functional>

#include "commandpage.h"
#include "reader_logic.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The pages of the reader configuration commands: READER, DI/DO, KEYPAD, WIEGAND, the two
// exciter pages, the series-86 page and BT TEST, with the Auto Mode sheet of COMM. and the RTC
// button of FACTORY as sections on those pages. Handlers are slots of the page that holds
// their button.

namespace q2::readerkit {

// Colours of the test panels and lamps.
QColor FreshColour();     // yellow: a reading of this pass
QColor RestingColour();   // sky blue
QColor ActiveColour();    // green: an input that is on
QColor InactiveColour();  // red

// Selects `index` when the box has such an item; otherwise the box stays as it is.
void SelectItem(QComboBox* box, int index);

}  // namespace q2::readerkit

// The round lamp of one input (shDI1..shDI16).
class Lamp : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor colour READ colour WRITE setColour)
  public:
    explicit Lamp(QWidget* parent = nullptr);
    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);
    QSize sizeHint() const override { return {18, 18}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_{Qt::white};
};

// READER: interface, card types, LED and beeper, the test message and Auto Read.
class ReaderPage : public CommandPage {
    Q_OBJECT
  public:
    explicit ReaderPage(q2::PageHost& host);
    void RestoreDefaults() override;
    // Starts the page's continuous run. The run itself belongs to the production tools; whoever
    // builds the page hands it in, so that the page does not depend on them.
    std::function<void()> startRun;

    QGroupBox* gbInterface = nullptr;
    QComboBox* cmbInterface = nullptr;
    QComboBox* cmbWieBits = nullptr;
    QComboBox* cmbRS485Bits = nullptr;
    QCheckBox* chkRUID = nullptr;
    QPushButton* btnSetInterface = nullptr;
    QPushButton* btnGetInterface = nullptr;

    QGroupBox* gbCardMode = nullptr;
    QTabWidget* pnReaderCard = nullptr;
    QWidget* tsCardEM = nullptr;
    QWidget* tsCardM1 = nullptr;
    QWidget* tsCardMIC = nullptr;
    QWidget* tsCardPlevo = nullptr;
    QComboBox* cmbCardMode = nullptr;
    QCheckBox* chkM1UID = nullptr;
    QCheckBox* chkM1Block = nullptr;
    QCheckBox* chkM1Type7Byte = nullptr;
    QCheckBox* chkCardTypeA = nullptr;
    QCheckBox* chkCardTypeABlock = nullptr;
    QCheckBox* chkCardType7Byte = nullptr;
    QCheckBox* chkCardType15693 = nullptr;
    QCheckBox* chkCardTypeB = nullptr;
    QCheckBox* chkCardTypeBG = nullptr;
    QLineEdit* edSameCard = nullptr;
    QCheckBox* chkGreenMode = nullptr;
    QCheckBox* chkResetMode = nullptr;
    QPushButton* btnSetCardMode = nullptr;
    QPushButton* btnGetCardMode = nullptr;

    QGroupBox* gbMessageMode = nullptr;
    QComboBox* cmbMessageLed = nullptr;
    QCheckBox* chkActiveLed = nullptr;
    QLineEdit* edMessageLedDelay = nullptr;
    QLineEdit* edMessageBeepDelay = nullptr;
    QPushButton* btnSetMessageMode = nullptr;
    QPushButton* btnGetMessageMode = nullptr;

    QGroupBox* gbCardTest = nullptr;
    QComboBox* cmbMessage = nullptr;
    QPushButton* btnTestMessage = nullptr;
    QLineEdit* edReadDelay = nullptr;
    QPushButton* btnAutoRead = nullptr;
    QLabel* pnReadType = nullptr;
    QLabel* pnReadID = nullptr;
    QLabel* pnReadDI = nullptr;

  public Q_SLOTS:
    void btnSetInterfaceClick();
    void btnGetInterfaceClick();
    void btnSetCardModeClick();
    void btnGetCardModeClick();
    void btnSetMessageModeClick();
    void btnGetMessageModeClick();
    void btnTestMessageClick();
    void btnAutoReadClick();

  private:
    q2::CardSheet SheetOnTop() const;
    q2::CardTypeBoxes Boxes() const;
    void ShowInterface(const q2::InterfaceSettings& s);
    // Decodes a card-mode answer into the sheet on top; Get also takes the Reset option.
    void ShowCardMode(bool withReset);
    void ShowMessageMode();
};

// The Auto Mode sheet of COMM.: what a communication device reports on its own.
class AutoModeSection : public PageSection {
    Q_OBJECT
  public:
    explicit AutoModeSection(q2::PageHost& host);
    void RestoreDefaults() override;

    std::array<QCheckBox*, q2::kAutoFlagCount> flagBoxes{};
    QCheckBox* chkAutoEN = nullptr;
    QComboBox* cmbAutoEncrypt = nullptr;
    QLineEdit* edAutoModeDelay = nullptr;
    QLineEdit* edAutoHeartbeat = nullptr;
    QPushButton* btnAutoMode = nullptr;
    QPushButton* btnGetAutoMode = nullptr;
    QPushButton* btnAutoQ1 = nullptr;
    QPushButton* btnAutoQ2 = nullptr;

  public Q_SLOTS:
    void btnAutoModeClick();
    void btnGetAutoModeClick();
    void btnAutoQ1Click();
    void btnAutoQ2Click();

  private:
    void Show(const q2::AutoModeSettings& s);
    void ShowAnswer();
};

// FACTORY: trims the RTC of a series-86 terminal.
class Vk86RtcSection : public PageSection {
    Q_OBJECT
  public:
    explicit Vk86RtcSection(q2::PageHost& host);
    QPushButton* btnVK86RTC512 = nullptr;

  public Q_SLOTS:
    void btnVK86RTC512Click();
};

// DI/DO: normally-open/closed sense and links of the channels, the outputs and the inputs.
class DidoPage : public CommandPage {
    Q_OBJECT
  public:
    explicit DidoPage(q2::PageHost& host);
    void RestoreDefaults() override;
    // Starts the page's continuous run. The run itself belongs to the production tools; whoever
    // builds the page hands it in, so that the page does not depend on them.
    std::function<void()> startRun;

    QGroupBox* gbDIDONoNc = nullptr;
    QComboBox* cmbDIMode = nullptr;
    QComboBox* cmbDOMode = nullptr;
    std::array<QCheckBox*, q2::kChannels> chkDI{};
    std::array<QCheckBox*, q2::kChannels> chkDON{};
    std::array<QCheckBox*, q2::kChannels> chkLINK{};
    QPushButton* btnDINONC = nullptr;
    QPushButton* btnDONONC = nullptr;
    QPushButton* btnDIDOLINK = nullptr;
    QPushButton* btnSetDIDONoNc = nullptr;
    QPushButton* btnGetDIDONoNc = nullptr;

    QGroupBox* gbDIDOTest = nullptr;
    std::array<QCheckBox*, q2::kChannels> chkDO{};
    std::array<Lamp*, q2::kChannels> shDI{};
    std::array<QLabel*, q2::kChannels> lblDI{};
    QPushButton* btnSetDO = nullptr;
    QLineEdit* edAutoDelay = nullptr;
    QPushButton* btnAutoDIDO = nullptr;

  public Q_SLOTS:
    void btnSetDIDONoNcClick();
    void btnGetDIDONoNcClick();
    void btnDINONCClick();
    void btnDONONCClick();
    void btnDIDOLINKClick();
    void btnSetDOClick();
    void btnAutoDIDOClick();

  private:
    void ShowNoNc();
};

// KEYPAD. Other families add their groups below (the page's layout ends with a stretch).
class KeypadPage : public CommandPage {
    Q_OBJECT
  public:
    explicit KeypadPage(q2::PageHost& host);
    void RestoreDefaults() override;

    QGroupBox* gbKeypad = nullptr;
    QLineEdit* edKeyNumber = nullptr;
    QComboBox* cmbKeyMode = nullptr;
    QLineEdit* edStatusNumber = nullptr;
    QLineEdit* edStatusDelay = nullptr;
    QLineEdit* edTouchLevel = nullptr;
    QLineEdit* edBackDelay = nullptr;
    QPushButton* btnSetKeypad = nullptr;
    QPushButton* btnGetKeypad = nullptr;

  public Q_SLOTS:
    void btnSetKeypadClick();
    void btnGetKeypadClick();

  private:
    void ShowKeypad();
};

// WIEGAND: the converter's output, its channel IDs and the card test of its four channels.
class WiegandPage : public CommandPage {
    Q_OBJECT
  public:
    explicit WiegandPage(q2::PageHost& host);
    void RestoreDefaults() override;
    // Starts the page's continuous run. The run itself belongs to the production tools; whoever
    // builds the page hands it in, so that the page does not depend on them.
    std::function<void()> startRun;

    QGroupBox* gbWieMode = nullptr;
    QComboBox* cmbWieIdMode = nullptr;
    QComboBox* cmbWieRS485Mode = nullptr;
    QComboBox* cmbWieRS485Bits = nullptr;
    QComboBox* cmbWie34 = nullptr;
    QCheckBox* chkWieRUID = nullptr;
    QPushButton* btnWieMode = nullptr;
    QPushButton* btnWieGetMode = nullptr;

    QGroupBox* gbWieID = nullptr;
    std::array<QLabel*, 4> pnWieSn{};
    std::array<QLineEdit*, 4> edWieId{};
    QPushButton* btnWieID = nullptr;
    QPushButton* btnWieGetID = nullptr;

    QGroupBox* gbWieCard = nullptr;
    std::array<QLabel*, 4> pnWieCard{};
    QPushButton* btnWieCard = nullptr;

  public Q_SLOTS:
    void btnWieModeClick();
    void btnWieGetModeClick();
    void btnWieIDClick();
    void btnWieGetIDClick();
    void btnWieCardClick();

  private:
    void ShowMode(bool withReverseUid);
    void ShowIds();
};

// The series-86 terminal: touch key and IR sensor, active tag and BT, DI/DO modes.
class Vk86Page : public CommandPage {
    Q_OBJECT
  public:
    explicit Vk86Page(q2::PageHost& host);

    QTabWidget* pc86 = nullptr;
    QGroupBox* gb86Touch = nullptr;
    QComboBox* cmb86RFIDMode = nullptr;
    QComboBox* cmb86TouchKey = nullptr;
    QComboBox* cmb86IRSensor = nullptr;
    QComboBox* cmb86IRPower = nullptr;
    QPushButton* btnSet86TouchSensor = nullptr;
    QPushButton* btnGet86TouchSensor = nullptr;

    QGroupBox* gb86BTPlevo = nullptr;
    QComboBox* cmb86Plevo = nullptr;
    QLineEdit* ed86PlevoRSSI = nullptr;
    QLineEdit* ed86PlevoSame = nullptr;
    QLineEdit* ed86PlevoGain = nullptr;
    QLineEdit* ed86PlevoExID1 = nullptr;
    QLineEdit* ed86PlevoExID2 = nullptr;
    QComboBox* cmb86BtMode = nullptr;
    QLineEdit* ed86BTSame = nullptr;
    QComboBox* cmbBt3040 = nullptr;
    QLineEdit* ed86BTPIN = nullptr;
    QLineEdit* ed86BTNAME = nullptr;
    QPushButton* btnSet86BtPlevo = nullptr;
    QPushButton* btnGet86BtPlevo = nullptr;

    QGroupBox* gb86DIDO = nullptr;
    std::array<QCheckBox*, 6> modeBoxes{};
    QCheckBox* chk86ControllerMode = nullptr;
    QTabWidget* pc86DIDO = nullptr;
    std::array<QComboBox*, 4> cmb86RS485DO{};
    std::array<QComboBox*, 2> cmb86WieDO{};
    QComboBox* cmb86Message = nullptr;
    std::array<QLineEdit*, 6> ed86DOTime{};
    QPushButton* btnSet86DIDO = nullptr;
    QPushButton* btnGet86DIDO = nullptr;

  public Q_SLOTS:
    void btnSet86TouchSensorClick();
    void btnGet86TouchSensorClick();
    void btnSet86BtPlevoClick();
    void btnGet86BtPlevoClick();
    void btnSet86DIDOClick();
    void btnGet86DIDOClick();
    void chk86ControllerModeClick();

  private:
    q2::Vk86DiDo DiDo() const;
    void ShowDiDo(const q2::Vk86DiDo& d);
    void ShowTouch();
    void ShowBtPlevo();
    void ShowDiDoAnswer();
};

// BT TEST: a card written to a BT reader, and the reader's model, S/N and clock.
class BtTestPage : public CommandPage {
    Q_OBJECT
  public:
    explicit BtTestPage(q2::PageHost& host);

    QGroupBox* gbBTCard = nullptr;
    QLineEdit* edBTCardBTPIN = nullptr;
    QLineEdit* edBTCardUID = nullptr;
    QLineEdit* edBTCardPIN = nullptr;
    QCheckBox* chkBTCardAdmin = nullptr;
    QPushButton* btnBTCard = nullptr;
    QPushButton* btnBTCardGet = nullptr;
    QPushButton* btnAutoAddCard = nullptr;
    QLineEdit* edBTCardModel = nullptr;
    QLineEdit* edBTCardSN = nullptr;
    QLineEdit* edBTCardClock = nullptr;

  public Q_SLOTS:
    void btnBTCardClick();
    void btnBTCardGetClick();
    void btnAutoAddCardClick();

  private:
    void ShowCard();
    // The card clock of the last answer, sent back with the next card.
    QByteArray clock_ = QByteArray(7, '\0');
};

// EXCITER (single): timing, presets, area ID and the LED of exciter readers.
class ExciterPage : public CommandPage {
    Q_OBJECT
  public:
    explicit ExciterPage(q2::PageHost& host);
    void RestoreDefaults() override;

    QGroupBox* gbExciter = nullptr;
    QComboBox* cmbExciterMode = nullptr;
    QLineEdit* edExciterDelay = nullptr;
    QLineEdit* edExciterLoop = nullptr;
    QLineEdit* edExciterPower = nullptr;
    QPushButton* btnSetExciter = nullptr;
    QPushButton* btnGetExciter = nullptr;
    QPushButton* btnExciterSync = nullptr;
    QGroupBox* gbExciter2 = nullptr;
    QPushButton* btnSetExciter21 = nullptr;
    QPushButton* btnSetExciter22 = nullptr;
    QGroupBox* gbExciter4 = nullptr;
    QPushButton* btnSetExciter41 = nullptr;
    QPushButton* btnSetExciter42 = nullptr;
    QPushButton* btnSetExciter43 = nullptr;
    QPushButton* btnSetExciter44 = nullptr;
    QGroupBox* gbExID = nullptr;
    QLineEdit* edExID = nullptr;
    QPushButton* btnSetExID = nullptr;
    QPushButton* btnGetExID = nullptr;
    QGroupBox* gbExciterLed = nullptr;
    QComboBox* cmbMessageLed2 = nullptr;
    QCheckBox* chkActiveLed2 = nullptr;
    QPushButton* btnSetMessageMode2 = nullptr;
    QPushButton* btnGetMessageMode2 = nullptr;

  public Q_SLOTS:
    void btnSetExciterClick();
    void btnGetExciterClick();
    void btnExciterSyncClick();
    void btnSetExciter21Click();
    void btnSetExciter22Click();
    void btnSetExciter41Click();
    void btnSetExciter42Click();
    void btnSetExciter43Click();
    void btnSetExciter44Click();
    void btnSetExIDClick();
    void btnGetExIDClick();
    void btnSetMessageMode2Click();
    void btnGetMessageMode2Click();

  private:
    void SendExciter(const QByteArray& payload, bool withPower);
    void SendPreset(q2::ExciterPreset preset);
    void SendAreaId(const QByteArray& payload);
    // The LED and beeper delays are the READER page's fields.
    QLineEdit* ReaderDelay(const char* name) const;
};

// EXCITER (multi-channel): mode and the eight channel records.
class MultiExciterPage : public CommandPage {
    Q_OBJECT
  public:
    explicit MultiExciterPage(q2::PageHost& host);
    void RestoreDefaults() override;

    QGroupBox* gbM8Mode = nullptr;
    QComboBox* cmbM8Mode = nullptr;
    QPushButton* btnSetM8Mode = nullptr;
    QPushButton* btnGetM8Mode = nullptr;
    QGroupBox* gbM8 = nullptr;
    std::array<QWidget*, q2::kM8ChannelCount> pnM8Ch{};
    std::array<QCheckBox*, q2::kM8ChannelCount> chkM8En{};
    std::array<QLineEdit*, q2::kM8ChannelCount> edM8ID{};
    std::array<QLineEdit*, q2::kM8ChannelCount> edM8Power{};
    std::array<QLineEdit*, q2::kM8ChannelCount> edM8Delay{};
    QPushButton* btnSetM8 = nullptr;
    QPushButton* btnGetM8 = nullptr;

  public Q_SLOTS:
    void btnSetM8ModeClick();
    void btnGetM8ModeClick();
    void btnSetM8Click();
    void btnGetM8Click();

  private:
    void ShowMode();
    void ShowChannels();
};
