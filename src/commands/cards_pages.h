#pragma once
#include <QHash>

#include "cards_logic.h"
#include "commandpage.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;

// The card memory pages: MIFARE, ISO15693, APDU, UHF and MIFARE BLOCK. Each handler reads its
// controls, builds the request with cards_logic, sends it, checks the answer and shows it.

// Shared by the card pages: hex fields that refuse what does not convert, scroll bars with their
// position panels.
class CardMemoryPage : public CommandPage {
    Q_OBJECT
  public:
    using CommandPage::CommandPage;

  protected:
    // A scroll bar with its label (a buddy) and the panel showing its position; the panel is named
    // after the bar ("pn" in place of "sb").
    QScrollBar* AddScroll(QGridLayout* grid, int row, const char* name, int minimum, int maximum,
                          int start, const char* caption);
    // Brings a scroll bar's panel up to date (the bars' change handlers).
    void ShowPosition(QScrollBar* bar);
    // Key and data fields are upper-cased as they are typed.
    static void UpperCaseAsTyped(QLineEdit* edit);
    // Nothing is sent: the message bar names the field.
    void Refuse(const QString& text);
    // One exchange: the answer's payload, or nullopt when the exchange failed.
    std::optional<QByteArray> Ask(quint16 code, const QByteArray& payload = {}, int timeoutMs = 0);

  private:
    QHash<QScrollBar*, QLabel*> panels_;
};

// MIFARE: the ID sector the reader reads, sector keys stored in the reader, block read/write.
class MifarePage : public CardMemoryPage {
    Q_OBJECT
  public:
    explicit MifarePage(q2::PageHost& host);
    void RestoreDefaults() override;

    QGroupBox* gbM1ID = nullptr;
    QRadioButton* rbM1IDKeyA = nullptr;
    QRadioButton* rbM1IDKeyB = nullptr;
    QScrollBar* sbM1IDSector = nullptr;
    QScrollBar* sbM1IDBlock = nullptr;
    QScrollBar* sbM1IDStart = nullptr;
    QScrollBar* sbM1IDByte = nullptr;
    QCheckBox* sbM1IDReverse = nullptr;
    QComboBox* cmbM1IDKeyErr = nullptr;
    QPushButton* btnM1IDSector = nullptr;
    QPushButton* btnGetM1IDSector = nullptr;

    QGroupBox* gbM1Key = nullptr;
    QRadioButton* rbM1KeyA = nullptr;
    QRadioButton* rbM1KeyB = nullptr;
    QScrollBar* sbM1E2Sector = nullptr;
    QLineEdit* edM1Key = nullptr;
    QPushButton* btnM1Key = nullptr;

    QGroupBox* gbM1RW = nullptr;
    QRadioButton* rbM1RWKeyA = nullptr;
    QRadioButton* rbM1RWKeyB = nullptr;
    QScrollBar* sbM1Sector = nullptr;
    QScrollBar* sbM1Block = nullptr;
    QCheckBox* chkEEPROM = nullptr;
    QLineEdit* edM1RWKey = nullptr;
    QLineEdit* edM1Read = nullptr;
    QPushButton* btnM1Read = nullptr;
    QLineEdit* edM1Write = nullptr;
    QPushButton* btnM1Write = nullptr;

  public Q_SLOTS:
    void btnM1IDSectorClick();
    void btnGetM1IDSectorClick();
    void btnM1KeyClick();
    void btnM1ReadClick();
    void btnM1WriteClick();
    void chkEEPROMClick();
    void sbM1IDSectorChange();
    void sbM1IDBlockChange();
    void sbM1IDByteChange();
    void sbM1IDStartChange();
    void sbM1SectorChange();
    void sbM1BlockChange();
    void sbM1E2SectorChange();

  private:
    void ShowIdSector(const q2::M1IdSector& s);
    std::optional<q2::M1BlockAccess> Access();
};

// ISO15693: blocks of a tag.
class Iso15693Page : public CardMemoryPage {
    Q_OBJECT
  public:
    explicit Iso15693Page(q2::PageHost& host);
    void RestoreDefaults() override;

    QScrollBar* sb15693Block = nullptr;
    QScrollBar* sb15693Number = nullptr;
    QLineEdit* ed15693UID = nullptr;
    QLineEdit* ed15693Read = nullptr;
    QPushButton* btn15693Read = nullptr;
    QLineEdit* ed15693Write = nullptr;
    QPushButton* btn15693Write = nullptr;

  public Q_SLOTS:
    void btn15693ReadClick();
    void btn15693WriteClick();
    void sb15693BlockChange();
    void sb15693NumberChange();

  private:
    // The tag's UID and blocks from an answer of either command.
    void ShowTag(const std::optional<QByteArray>& answer);
};

// APDU: ISO 14443-4 exchanges (sheet APDU) and DESFire commands (sheet Desfire).
class ApduPage : public CardMemoryPage {
    Q_OBJECT
  public:
    explicit ApduPage(q2::PageHost& host);

    QTabWidget* pcAPDU = nullptr;
    QWidget* tsAPDUCommands = nullptr;
    QPushButton* btnISO14443A_UID = nullptr;
    QLineEdit* edISO14443A_UID = nullptr;
    QLineEdit* edRATS_SEND = nullptr;
    QPushButton* btnSendRATS = nullptr;
    QLineEdit* edRATS_DATA = nullptr;
    QLineEdit* edPPS_SEND = nullptr;
    QPushButton* btnSendPPS = nullptr;
    QLineEdit* edPPS_DATA = nullptr;
    QLineEdit* edAPDU_Cmd1_SEND = nullptr;
    QPushButton* btnAPDU_Cmd1 = nullptr;
    QLineEdit* edAPDU_Cmd1 = nullptr;
    QLineEdit* edAPDU_Cmd2_SEND = nullptr;
    QPushButton* btnAPDU_Cmd2 = nullptr;
    QLineEdit* edAPDU_Cmd2 = nullptr;
    QLineEdit* edAPDU_Cmd3_SEND = nullptr;
    QPushButton* btnAPDU_Cmd3 = nullptr;
    QLineEdit* edAPDU_Cmd3 = nullptr;
    QLineEdit* edAPDUSend = nullptr;
    QPushButton* btnSendAPDU = nullptr;
    QLineEdit* edAPDURecv = nullptr;

    QWidget* tsDesfire = nullptr;
    QPushButton* btnReaderDesfireSelect = nullptr;
    QLineEdit* edDesfireSelect = nullptr;
    QLineEdit* edReaderDesfireCmd1 = nullptr;
    QPushButton* btnReaderDesfireCmd1 = nullptr;
    QLineEdit* edReaderDesfireRes1 = nullptr;
    QLineEdit* edReaderDesfireCmd2 = nullptr;
    QPushButton* btnReaderDesfireCmd2 = nullptr;
    QLineEdit* edReaderDesfireRes2 = nullptr;
    QLineEdit* edReaderDesfireCmd3 = nullptr;
    QPushButton* btnReaderDesfireCmd3 = nullptr;
    QLineEdit* edReaderDesfireRes3 = nullptr;

  public Q_SLOTS:
    void btnISO14443A_UIDClick();
    void btnSendRATSClick();
    void btnSendPPSClick();
    void btnAPDU_Cmd1Click();
    void btnAPDU_Cmd2Click();
    void btnAPDU_Cmd3Click();
    void btnSendAPDUClick();
    void btnReaderDesfireSelectClick();
    void btnReaderDesfireCmd1Click();
    void btnReaderDesfireCmd2Click();
    void btnReaderDesfireCmd3Click();

  private:
    // One counted exchange: the input's bytes out, the answer's counted bytes into the output.
    void SendApdu(quint16 code, QLineEdit* input, QLineEdit* output, QPushButton* button);
};

// UHF: the block a reader takes the tag's ID from, tag memory banks, power and frequency.
class UhfPage : public CardMemoryPage {
    Q_OBJECT
  public:
    explicit UhfPage(q2::PageHost& host);

    QGroupBox* gbUHFAuto = nullptr;
    QComboBox* cmbUHF_Auto = nullptr;
    QScrollBar* sbUHF_AutoAddr = nullptr;
    QScrollBar* sbUHF_AutoLength = nullptr;
    QScrollBar* sbUHF_AutoStart = nullptr;
    QScrollBar* sbUHF_AutoByte = nullptr;
    QCheckBox* chkUHF_Reverse = nullptr;
    QComboBox* cmbUHF_Message = nullptr;
    QScrollBar* sbUHF_AutoSame = nullptr;
    QPushButton* btnUHF_SetAutoBlock = nullptr;
    QPushButton* btnUHF_GetAutoBlock = nullptr;

    QGroupBox* gbUHFMemory = nullptr;
    QRadioButton* rbUHF_Epc = nullptr;
    QRadioButton* rbUHF_Tid = nullptr;
    QRadioButton* rbUHF_User = nullptr;
    QScrollBar* sbUHF_WriteAddr = nullptr;
    QScrollBar* sbUHF_WriteLength = nullptr;
    QLineEdit* edUHF_ReadData = nullptr;
    QPushButton* btnUHF_ReadBlock = nullptr;
    QLineEdit* edUHF_WriteData = nullptr;
    QPushButton* btnUHF_WriteBlock = nullptr;

    QGroupBox* gbUHFPower = nullptr;
    QComboBox* cmbPower = nullptr;
    QPushButton* btnSetPower = nullptr;
    QPushButton* btnGetPower = nullptr;
    QComboBox* cmbFrequency = nullptr;
    QPushButton* btnSetFrequency = nullptr;
    QPushButton* btnGetFrequency = nullptr;

  public Q_SLOTS:
    void btnUHF_SetAutoBlockClick();
    void btnUHF_GetAutoBlockClick();
    void btnUHF_ReadBlockClick();
    void btnUHF_WriteBlockClick();
    void btnSetPowerClick();
    void btnGetPowerClick();
    void btnSetFrequencyClick();
    void btnGetFrequencyClick();
    void sbUHF_WriteAddrChange();
    void sbUHF_WriteLengthChange();
    void sbUHF_AutoAddrChange();
    void sbUHF_AutoLengthChange();
    void sbUHF_AutoByteChange();
    void sbUHF_AutoStartChange();
    void sbUHF_AutoSameChange();

  private:
    q2::UhfBank Bank() const;
    // What the reader holds of the auto-read block; "Same" only from a Set's answer.
    void ShowAutoBlock(const q2::UhfAutoBlock& b, bool withSame);
    void PowerAnswer(const std::optional<QByteArray>& answer);
    void FrequencyAnswer(const std::optional<QByteArray>& answer);
};

// MIFARE BLOCK: the block endurance test, run until Stop.
class MifareBlockPage : public CardMemoryPage {
    Q_OBJECT
  public:
    explicit MifareBlockPage(q2::PageHost& host);

    QGroupBox* gbRunRead = nullptr;
    QRadioButton* rbRunReadKeyA = nullptr;
    QRadioButton* rbRunReadKeyB = nullptr;
    QScrollBar* sbRunReadSector = nullptr;
    QScrollBar* sbRunReadBlock = nullptr;
    QCheckBox* chkRunReadEEPROM = nullptr;
    QLineEdit* edRunReadKey = nullptr;
    QLineEdit* edRunTimeout = nullptr;
    QLineEdit* edRunDelay = nullptr;
    QCheckBox* chkRunTitleChange = nullptr;
    QPushButton* btnRunReadBlock = nullptr;
    QPushButton* btnRunReadClear = nullptr;
    QLabel* pnRunReadID = nullptr;
    QLabel* pnRunReadData = nullptr;
    // The message the reader shows for each card read; other families may add their message
    // buttons here.
    QGroupBox* gbRunReadMessage = nullptr;
    QCheckBox* chkMsgBeeper2 = nullptr;
    QCheckBox* chkMsgGreen2 = nullptr;
    QCheckBox* chkMsgRed2 = nullptr;
    QLineEdit* edRunReadMessageT1 = nullptr;
    QPlainTextEdit* moRunReadLog = nullptr;
    QPlainTextEdit* moRunTimeoutLog = nullptr;

  public Q_SLOTS:
    void btnRunReadBlockClick();
    void btnRunReadClearClick();
    void sbRunReadSectorChange();
    void sbRunReadBlockChange();

  private:
    // One poll and, for a Mifare card, its block read and the reader's message. True when the
    // poll was answered.
    bool Pass(q2::LongOperation& run, int timeoutMs);
};
