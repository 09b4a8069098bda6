#pragma once
#include "commandpage.h"
#include "fingerprint_logic.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

// FINGERPRINT: enroll, delete and name fingerprints, move their templates between the unit and
// the memo, and the unit's parameters.
class FingerprintPage : public CommandPage {
    Q_OBJECT
  public:
    explicit FingerprintPage(q2::PageHost& host);

    QGroupBox* gbFinger = nullptr;
    QScrollBar* sbFingerNo = nullptr;
    QLabel* pnFingerNo = nullptr;
    QPushButton* btnAddFinger = nullptr;
    QPushButton* btnDelFinger = nullptr;
    QLineEdit* edFingerUID = nullptr;
    QCheckBox* chkFingerDuress = nullptr;
    QPushButton* btnSetFingerID = nullptr;
    QPushButton* btnGetFingerID = nullptr;
    QPushButton* btnCheckFinger = nullptr;
    QPlainTextEdit* moFingerTemp = nullptr;
    QPushButton* btnGetTemplate = nullptr;
    QPushButton* btnPutTemplate = nullptr;

    QGroupBox* gbFingerParameter = nullptr;
    QLineEdit* edFingerFacility = nullptr;
    QPushButton* btnFingerFacility = nullptr;
    QPushButton* btnGetFingerFacility = nullptr;
    QComboBox* cmbFingerError = nullptr;
    QPushButton* btnFingerError = nullptr;
    QPushButton* btnGetFingerError = nullptr;
    QComboBox* cmbFingerSensor = nullptr;
    QCheckBox* chkFingerScanLED = nullptr;
    QPushButton* btnFingerSensor = nullptr;
    QPushButton* btnGetFingerSensor = nullptr;

  public Q_SLOTS:
    void btnAddFingerClick();
    void btnDelFingerClick();
    void btnSetFingerIDClick();
    void btnGetFingerIDClick();
    void btnCheckFingerClick();
    void btnGetTemplateClick();
    void btnPutTemplateClick();
    void btnFingerFacilityClick();
    void btnGetFingerFacilityClick();
    void btnFingerErrorClick();
    void btnGetFingerErrorClick();
    void btnFingerSensorClick();
    void btnGetFingerSensorClick();
    void sbFingerNoChange();

  private:
    quint32 number() const;
    std::optional<QByteArray> Ask(quint16 code, const QByteArray& payload);
    // One parameter exchange (a Set when `value` is given); the value the unit answers.
    std::optional<quint32> Parameter(q2::FingerParameter code, std::optional<quint32> value);
    void ShowFacility(quint32 value);
    static void ShowIndex(QComboBox* box, quint32 value);
    // Sensor type, a pause, then the scan LED: a Set when `set`, a Get otherwise.
    void SensorPair(bool set);
    // A template read or write: opened, its blocks, closed again once it was opened.
    void TemplateTransfer(bool write);
};
