#pragma once
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "commandpage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace q2 {
struct IdModeRecord;
struct RadioDeviceInfo;
struct RadioTestMode;
enum class TagParameter : quint8;
}  // namespace q2

// A round lamp (the DI lamps of the RM410): its colour is the Window colour of its palette.
class RadioLamp : public QWidget {
    Q_OBJECT
  public:
    explicit RadioLamp(QWidget* parent = nullptr);
    void SetColour(const QColor& colour);
    QColor colour() const;
    QSize sizeHint() const override { return {20, 20}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// Handlers shared by the radio pages: one exchange, its answer accepted at its length.
class RadioPage : public CommandPage {
    Q_OBJECT
  public:
    using CommandPage::CommandPage;

  protected:
    // SendCommand, then the answer's length must be one of `lengths` (none given: any length).
    bool Exchange(quint16 code, const QByteArray& payload, std::initializer_list<int> lengths,
                  int timeoutMs = 0);
    QByteArray Answer() const;
    // A Set/Get pair of a one-value setting: sends `payload` (empty for Get) and hands the
    // 8-byte answer to `show`. Every handler ends by reporting.
    void SetOrGet(quint16 code, const QByteArray& payload,
                  const std::function<void(const QByteArray&)>& show, int answerLength = 8);
    // One setting of the module: the record its controls make, and how an answer is shown.
    struct Setting {
        quint16 code = 0;
        std::function<QByteArray()> record;
        std::function<void(const QByteArray&)> show;
    };
    void Set(const Setting& s);
    void Get(const Setting& s);
    // A list whose item index is byte 0.
    static Setting ListSetting(quint16 code, QComboBox* box);
    // A number in bytes 0-1, read from and written to a field.
    static Setting WordSetting(quint16 code, QLineEdit* field, quint16 (*parse)(const QString&),
                               QString (*text)(quint16));
    // Key fields: refuses (naming the field) unless the text is 32 hexadecimal digits.
    void SetKey(QLineEdit* field);
    void GetKey(QLineEdit* field);
};

// RM410: the module's settings, its DI/DO, device information, the LED displays it drives and
// hand-typed radio frames.
class Rm410Page : public RadioPage {
    Q_OBJECT
  public:
    explicit Rm410Page(q2::PageHost& host);
    void RestoreDefaults() override;
    void ApplyCaptions() override;

    QTabWidget* pcRM410 = nullptr;
    // Set
    QWidget* tsRM410Set = nullptr;
    QComboBox* cmbRM410Mode = nullptr;
    QPushButton* btnRM410SetMode = nullptr;
    QPushButton* btnRM410GetMode = nullptr;
    QLineEdit* edRM410PanId = nullptr;
    QLabel* lblRM410PanIdHex = nullptr;
    QPushButton* btnRM410SetPanId = nullptr;
    QPushButton* btnRM410GetPanId = nullptr;
    QLineEdit* edRM410Key = nullptr;
    QLabel* lblRM410Key = nullptr;
    QPushButton* btnRM410SetKey = nullptr;
    QPushButton* btnRM410GetKey = nullptr;
    QComboBox* cmbRM410Channel = nullptr;
    QPushButton* btnRM410SetChannel = nullptr;
    QPushButton* btnRM410GetChannel = nullptr;
    QLineEdit* edRM410IdleTime = nullptr;
    QPushButton* btnRM410SetIdleTime = nullptr;
    QPushButton* btnRM410GetIdleTime = nullptr;
    QLineEdit* edRM410ComIdleTime = nullptr;
    QPushButton* btnRM410SetcomIdleTime = nullptr;
    QPushButton* btnRM410GetComIdleTime = nullptr;
    QComboBox* cmbRM410Tran = nullptr;
    QPushButton* btnRM410SetTran = nullptr;
    QPushButton* btnRM410GetTran = nullptr;
    QGroupBox* gbRM410IdMode = nullptr;
    QComboBox* cmbRM410IdMode = nullptr;
    QComboBox* cmbRM410ConnectDev = nullptr;
    QCheckBox* chkRM410RxID = nullptr;
    QCheckBox* chkRM410RxSN = nullptr;
    QCheckBox* chkRM410RxPIN = nullptr;
    QComboBox* cmbRM410RxEncrypt = nullptr;
    QCheckBox* chkRM410RxBCC = nullptr;
    QCheckBox* chkRM410RxCRC = nullptr;
    QPushButton* btnRM410SetIdMode = nullptr;
    QPushButton* btnRM410GetIdMode = nullptr;
    // DI/DO
    QWidget* tsRM410DIDO = nullptr;
    QCheckBox* chkRM410Do1 = nullptr;
    QCheckBox* chkRM410Do2 = nullptr;
    QPushButton* btnRM410SetDo = nullptr;
    QPushButton* btnRM410GetDo = nullptr;
    std::array<RadioLamp*, 4> shRM410Di{};
    QPushButton* btnRM410GetDi = nullptr;
    // Status
    QWidget* tsRM410Status = nullptr;
    std::array<QRadioButton*, 11> rbtnDeviceState{};
    std::array<QLineEdit*, 7> edtDeviceinfo{};  // edtDeviceinfo01 ... edtDeviceinfo07
    QPushButton* btnRM410GetDeviceInfo = nullptr;
    // Text LED
    QWidget* tsRM410LED = nullptr;
    QLineEdit* edLEDDP1 = nullptr;
    QComboBox* cmbLEDDP1Encoding = nullptr;
    QPushButton* btnLED1ShowAll = nullptr;
    QPushButton* btnLED1ShowOne = nullptr;
    QPushButton* btnLEDDPT1 = nullptr;
    QPushButton* btnLEDDPT2 = nullptr;
    // LED (8NUM)
    QWidget* tsRM410LED2 = nullptr;
    QLineEdit* edLED2Number = nullptr;
    QCheckBox* chkLED2Twinkling = nullptr;
    QPushButton* btnLED2ShowAll = nullptr;
    QPushButton* btnLED2ShowOne = nullptr;
    // TX/RX Test
    QWidget* tsRM410Test = nullptr;
    QLineEdit* edRM410TxData = nullptr;
    QLabel* lblRM410TxData = nullptr;
    QPushButton* btnRM410TxAll = nullptr;
    QLineEdit* edRM410RxData = nullptr;
    QLineEdit* edRM410TxDataOne = nullptr;
    QLabel* lblRM410TxDataOne = nullptr;
    QPushButton* btnRM410TxOne = nullptr;
    QLineEdit* edRM410RxDataOne = nullptr;

  public Q_SLOTS:
    void btnRM410SetModeClick();
    void btnRM410GetModeClick();
    void btnRM410SetPanIdClick();
    void btnRM410GetPanIdClick();
    void btnRM410SetKeyClick();
    void btnRM410GetKeyClick();
    void btnRM410SetChannelClick();
    void btnRM410GetChannelClick();
    void btnRM410SetIdleTimeClick();
    void btnRM410GetIdleTimeClick();
    void btnRM410SetcomIdleTimeClick();
    void btnRM410GetComIdleTimeClick();
    void btnRM410SetTranClick();
    void btnRM410GetTranClick();
    void btnRM410SetIdModeClick();
    void btnRM410GetIdModeClick();
    void btnRM410SetDoClick();
    void btnRM410GetDoClick();
    void btnRM410GetDiClick();
    void btnRM410GetDeviceInfoClick();
    void btnLED1ShowAllClick();
    void btnLED1ShowOneClick();
    void btnLEDDPT1Click();
    void btnLEDDPT2Click();
    void btnLED2ShowAllClick();
    void btnLED2ShowOneClick();
    void btnRM410TxAllClick();
    void btnRM410TxOneClick();

  private:
    void BuildSetSheet();
    void BuildDiDoSheet();
    void BuildStatusSheet();
    void BuildTextLedSheet();
    void BuildNumberLedSheet();
    void BuildTestSheet();
    void MakeSettings();
    void ShowIdMode(const QByteArray& answer);
    q2::IdModeRecord IdModeOfControls() const;
    void ShowDo(const QByteArray& answer);
    void ShowDeviceInfo(const q2::RadioDeviceInfo& info);
    void TestSentence(int encoding);
    // The text in the chosen display encoding; reports and gives nothing when it cannot be.
    std::optional<QByteArray> LedTextBytes();
    std::optional<QByteArray> LedNumberBytes();
    // The typed radio frame; the answer field is emptied first. Reports when it is not bytes.
    std::optional<QByteArray> TxBytes(const QLineEdit* tx, QLineEdit* rx);

    Setting mode_, panId_, channel_, idleTime_, comIdleTime_, transfer_, idMode_;
};

// RMVE: the same settings in its own encodings, its device type, and its device information.
class RmvePage : public RadioPage {
    Q_OBJECT
  public:
    explicit RmvePage(q2::PageHost& host);
    void RestoreDefaults() override;

    QTabWidget* pcRMVE = nullptr;
    QWidget* tsRMVESet = nullptr;
    QComboBox* cmbZigbeeDeviceMode = nullptr;
    QPushButton* btnSetDeviceMode = nullptr;
    QPushButton* btnGetDeviceMode = nullptr;
    QLineEdit* edZigbeeChannel = nullptr;
    QPushButton* btnSetChannel = nullptr;
    QPushButton* btnGetChannel = nullptr;
    QLineEdit* edZigbeePanID = nullptr;
    QPushButton* btnSetPanId = nullptr;
    QPushButton* btnGetPanId = nullptr;
    QLineEdit* edZigbeeAesKey = nullptr;
    QLabel* lblZigbeeAesKey = nullptr;
    QPushButton* btnSetAesKey = nullptr;
    QPushButton* btnGetAesKey = nullptr;
    QComboBox* cmbZigbeeDeviceType = nullptr;
    QPushButton* btnSetDeviceType = nullptr;
    QPushButton* btnGetDeviceType = nullptr;
    QWidget* tsRMVEStatus = nullptr;
    std::array<QRadioButton*, 11> stateButtons{};  // RadioButton1 ... RadioButton11
    std::array<QLineEdit*, 4> infoEdits{};         // Edit1 ... Edit4
    QPushButton* btnRMVEInfo = nullptr;

  public Q_SLOTS:
    void btnSetDeviceModeClick();
    void btnGetDeviceModeClick();
    void btnSetChannelClick();
    void btnGetChannelClick();
    void btnSetPanIdClick();
    void btnGetPanIdClick();
    void btnSetAesKeyClick();
    void btnGetAesKeyClick();
    void btnSetDeviceTypeClick();
    void btnGetDeviceTypeClick();
    void btnRMVEInfoClick();

  private:
    Setting mode_, channel_, panId_, deviceType_;
};

// Plevo: the active-tag receiver's send mode, RSSI filter, tag version filter and gain.
class PlevoPage : public RadioPage {
    Q_OBJECT
  public:
    explicit PlevoPage(q2::PageHost& host);

    QComboBox* cmbGuestSendmode = nullptr;
    QPushButton* btnGuestMode_SET = nullptr;
    QPushButton* btnGuestMode_GET = nullptr;
    QScrollBar* sbGuestRssi = nullptr;
    QLabel* pnGuestRssi = nullptr;
    QPushButton* btnGuestRssi_SET = nullptr;
    QPushButton* btnGuestRssi_GET = nullptr;
    std::array<QCheckBox*, 3> cbGuestVer{};  // cbGuestVer1 ... cbGuestVer3
    QPushButton* btnGuestVer_SET = nullptr;
    QPushButton* btnGuestVer_GET = nullptr;
    QScrollBar* sbGainLevel = nullptr;
    QLabel* pnGainLevel = nullptr;
    QPushButton* butGainLevel_SET = nullptr;
    QPushButton* btnGainLevel_GET = nullptr;

  public Q_SLOTS:
    void btnGuestMode_SETClick();
    void btnGuestMode_GETClick();
    void btnGuestRssi_SETClick();
    void btnGuestRssi_GETClick();
    void btnGuestVer_SETClick();
    void btnGuestVer_GETClick();
    void butGainLevel_SETClick();
    void btnGainLevel_GETClick();

  private:
    // Set: reports whether the receiver took the value. Get: hands its byte to `show`.
    void SetTag(q2::TagParameter p, quint8 value);
    void GetTag(q2::TagParameter p, const std::function<void(quint8)>& show);
};

// One radio chip's test mode on the CE/FCC page: TX or RX, with or without modulation, the
// channel and power scroll bars with their panels, and the Low / Mid / High channel buttons.
class RadioTestSection : public PageSection {
    Q_OBJECT
  public:
    struct Layout {
        const char* objectName;
        const char* title;
        const char* prefix;  // "CC2530": rbCC2530TX, sbCC2530Ch, btnCC2530Set, ...
        int channelMax;
        int channelLow, channelMid, channelHigh;
        int channelStart;
        int powerMax;
    };
    RadioTestSection(q2::PageHost& host, const Layout& layout);

    QGroupBox* group = nullptr;
    QRadioButton* rbTX = nullptr;
    QRadioButton* rbRX = nullptr;
    QRadioButton* rbMOD = nullptr;
    QRadioButton* rbNoMOD = nullptr;
    QScrollBar* sbCh = nullptr;
    QLabel* pnCh = nullptr;
    QPushButton* btnChLow = nullptr;
    QPushButton* btnChMid = nullptr;
    QPushButton* btnChHigh = nullptr;
    QScrollBar* sbPA = nullptr;
    QLabel* pnPA = nullptr;
    QPushButton* btnSet = nullptr;

  protected:
    q2::RadioTestMode mode() const;
    void ShowChannel();
    void ShowPower();
    const Layout layout_;
};

class Cc2530Section : public RadioTestSection {
    Q_OBJECT
  public:
    explicit Cc2530Section(q2::PageHost& host);

  public Q_SLOTS:
    void btnCC2530SetClick();
    void btnCC2530ChLowClick();
    void btnCC2530ChMidClick();
    void btnCC2530ChHighClick();
    void sbCC2530ChChange();
    void sbCC2530PAChange();
};

class Cc2510Section : public RadioTestSection {
    Q_OBJECT
  public:
    explicit Cc2510Section(q2::PageHost& host);

  public Q_SLOTS:
    void btnCC2510SetClick();
    void btnCC2510ChLowClick();
    void btnCC2510ChMidClick();
    void btnCC2510ChHighClick();
    void sbCC2510ChChange();
    void sbCC2510PAChange();
};
