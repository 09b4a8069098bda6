/*
 * Builds the fingerprint page and turns each button into one or more command exchanges with the
 * unit through the page host. Every exchange goes through Ask, which gives the answer bytes, or
 * nullopt when the host's send failed. The q2 fingerprint functions build the payloads and judge
 * the answers, and host_.ShowResult reports the outcome. The scroll bar's number is shared by
 * every fingerprint and template command. Commands needing several exchanges run inside one long
 * operation of the host, whose pauses can end early.
 */
#include "fingerprint_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "messages.h"

using namespace q2::pagekit;
using q2::Msg;

FingerprintPage::FingerprintPage(q2::PageHost& host)
    : CommandPage(host, QStringLiteral("tsFingerprint")) {
    auto* row = new QHBoxLayout(this);

    gbFinger = Named(new QGroupBox(this), "gbFinger");
    captions_.Text(gbFinger, "Fingerprint");
    {
        auto* g = new QGridLayout(gbFinger);
        sbFingerNo = Named(new QScrollBar(Qt::Horizontal, gbFinger), "sbFingerNo");
        // The number goes out as four bytes, but this range keeps it to 0..kFingerNumberMax.
        sbFingerNo->setRange(0, q2::kFingerNumberMax);
        sbFingerNo->setValue(1);
        sbFingerNo->setPageStep(10);
        sbFingerNo->setFixedWidth(200);
        pnFingerNo = Panel(gbFinger, "pnFingerNo", 60);
        // Set by hand because the setValue above runs before valueChanged is connected, so
        // sbFingerNoChange never sees it.
        pnFingerNo->setText(QStringLiteral("1"));
        captions_.Text(AddField(g, 0, 0, sbFingerNo, "lblFingerNo"), "Finger No", ":");
        g->addWidget(pnFingerNo, 0, 2);
        btnAddFinger = CommandButton(gbFinger, "btnAddFinger");
        btnDelFinger = CommandButton(gbFinger, "btnDelFinger");
        g->addWidget(btnAddFinger, 1, 1);
        g->addWidget(btnDelFinger, 1, 2, 1, 2);
        edFingerUID = Edit(gbFinger, "edFingerUID", 8, QStringLiteral("00000000"), 90);
        captions_.Text(AddField(g, 2, 0, edFingerUID, "lblFingerUID"), "UID", ":");
        chkFingerDuress = Named(new QCheckBox(gbFinger), "chkFingerDuress");
        captions_.Text(chkFingerDuress, "Duress fingerprint");
        g->addWidget(chkFingerDuress, 2, 2, 1, 2);
        btnSetFingerID = CommandButton(gbFinger, "btnSetFingerID");
        btnGetFingerID = CommandButton(gbFinger, "btnGetFingerID");
        g->addWidget(btnSetFingerID, 3, 1);
        g->addWidget(btnGetFingerID, 3, 2, 1, 2);
        btnCheckFinger = CommandButton(gbFinger, "btnCheckFinger");
        g->addWidget(btnCheckFinger, 4, 1);
        moFingerTemp = Named(new QPlainTextEdit(gbFinger), "moFingerTemp");
        // 768 digits without a blank: broken anywhere to fit, never with a line break of its own.
        moFingerTemp->setWordWrapMode(QTextOption::WrapAnywhere);
        moFingerTemp->setMinimumSize(300, 140);
        captions_.Text(AddField(g, 5, 0, moFingerTemp, "lblFingerTemp"), "Template", ":");
        g->addWidget(moFingerTemp, 5, 1, 1, 3);
        btnGetTemplate = CommandButton(gbFinger, "btnGetTemplate");
        btnPutTemplate = CommandButton(gbFinger, "btnPutTemplate");
        g->addWidget(btnGetTemplate, 6, 1);
        g->addWidget(btnPutTemplate, 6, 2, 1, 2);
        // Row 7 takes the spare height, so the fields stay packed at the top.
        g->setRowStretch(7, 1);
    }
    captions_.Text(btnAddFinger, "Add FingerPrint");
    captions_.Text(btnDelFinger, "Del FingerPrint");
    captions_.Text(btnSetFingerID, "Set Finger UID");
    captions_.Text(btnGetFingerID, "Get Finger UID");
    captions_.Text(btnCheckFinger, "Check Ready");
    captions_.Text(btnGetTemplate, "Read Template");
    captions_.Text(btnPutTemplate, "Write Template");

    gbFingerParameter = Named(new QGroupBox(this), "gbFingerParameter");
    captions_.Text(gbFingerParameter, "Fingerprint Parameter");
    {
        auto* g = new QGridLayout(gbFingerParameter);
        edFingerFacility = Edit(gbFingerParameter, "edFingerFacility", 6, QStringLiteral("0"), 70);
        captions_.Text(AddField(g, 0, 0, edFingerFacility, "lblFingerFacility"), "Facility Code",
                       ":");
        btnFingerFacility = Button(gbFingerParameter, "btnFingerFacility", 200);
        btnGetFingerFacility = Button(gbFingerParameter, "btnGetFingerFacility");
        g->addWidget(btnFingerFacility, 1, 1);
        g->addWidget(btnGetFingerFacility, 1, 2);
        // The error combo starts on item 1 and the sensor combo on item 0. The box index is the
        // value sent, so reordering the items changes what goes to the unit.
        cmbFingerError = Combo(gbFingerParameter, "cmbFingerError", q2::FingerErrorItems(), 1);
        captions_.Items(cmbFingerError, q2::FingerErrorItems());
        captions_.Text(AddField(g, 2, 0, cmbFingerError, "lblFingerError"), "Error Message", ":");
        btnFingerError = Button(gbFingerParameter, "btnFingerError", 200);
        btnGetFingerError = Button(gbFingerParameter, "btnGetFingerError");
        g->addWidget(btnFingerError, 3, 1);
        g->addWidget(btnGetFingerError, 3, 2);
        cmbFingerSensor = Combo(gbFingerParameter, "cmbFingerSensor", q2::FingerSensorItems(), 0);
        captions_.Items(cmbFingerSensor, q2::FingerSensorItems());
        captions_.Text(AddField(g, 4, 0, cmbFingerSensor, "lblFingerSensor"), "Sensor Type", ":");
        chkFingerScanLED = Named(new QCheckBox(gbFingerParameter), "chkFingerScanLED");
        chkFingerScanLED->setChecked(true);
        captions_.Text(chkFingerScanLED, "Scan LED");
        g->addWidget(chkFingerScanLED, 4, 2);
        btnFingerSensor = Button(gbFingerParameter, "btnFingerSensor", 200);
        btnGetFingerSensor = Button(gbFingerParameter, "btnGetFingerSensor");
        g->addWidget(btnFingerSensor, 5, 1);
        g->addWidget(btnGetFingerSensor, 5, 2);
        g->setColumnStretch(3, 1);
        g->setRowStretch(6, 1);
    }
    captions_.Text(btnFingerFacility, "Set Fingerprint Facility");
    captions_.Text(btnFingerError, "Set Fingerprint Error Message");
    captions_.Text(btnFingerSensor, "Set Fingerprint Sensor Type");
    for (QPushButton* b : {btnGetFingerFacility, btnGetFingerError, btnGetFingerSensor})
        captions_.Text(b, "Get");

    // The fingerprint group gets the spare width; the parameter group keeps its own width.
    row->addWidget(gbFinger, 1);
    row->addWidget(gbFingerParameter);

    connect(btnAddFinger, &QPushButton::clicked, this, &FingerprintPage::btnAddFingerClick);
    connect(btnDelFinger, &QPushButton::clicked, this, &FingerprintPage::btnDelFingerClick);
    connect(btnSetFingerID, &QPushButton::clicked, this, &FingerprintPage::btnSetFingerIDClick);
    connect(btnGetFingerID, &QPushButton::clicked, this, &FingerprintPage::btnGetFingerIDClick);
    connect(btnCheckFinger, &QPushButton::clicked, this, &FingerprintPage::btnCheckFingerClick);
    connect(btnGetTemplate, &QPushButton::clicked, this, &FingerprintPage::btnGetTemplateClick);
    connect(btnPutTemplate, &QPushButton::clicked, this, &FingerprintPage::btnPutTemplateClick);
    connect(btnFingerFacility, &QPushButton::clicked, this,
            &FingerprintPage::btnFingerFacilityClick);
    connect(btnGetFingerFacility, &QPushButton::clicked, this,
            &FingerprintPage::btnGetFingerFacilityClick);
    connect(btnFingerError, &QPushButton::clicked, this, &FingerprintPage::btnFingerErrorClick);
    connect(btnGetFingerError, &QPushButton::clicked, this,
            &FingerprintPage::btnGetFingerErrorClick);
    connect(btnFingerSensor, &QPushButton::clicked, this, &FingerprintPage::btnFingerSensorClick);
    connect(btnGetFingerSensor, &QPushButton::clicked, this,
            &FingerprintPage::btnGetFingerSensorClick);
    // Keeps the number panel in step with every later move of the scroll bar.
    connect(sbFingerNo, &QScrollBar::valueChanged, this, &FingerprintPage::sbFingerNoChange);
}

void FingerprintPage::sbFingerNoChange() {
    pnFingerNo->setText(QString::number(sbFingerNo->value()));
}

quint32 FingerprintPage::number() const {
    // The scroll bar never goes below 0, so the cast keeps the value.
    return quint32(sbFingerNo->value());
}

std::optional<QByteArray> FingerprintPage::Ask(quint16 code, const QByteArray& payload) {
    // On a failed send the host's result is never read. Otherwise the whole answer payload is
    // returned, and each caller checks its length.
    if (!host_.SendCommand(code, payload)) return std::nullopt;
    return host_.result().payloadBytes();
}

// ---- Fingerprints ----------------------------------------------------------------------------

void FingerprintPage::btnAddFingerClick() {
    const auto answer = Ask(q2::kCmdFingerOperation,
                            q2::BuildFingerOperationPayload(q2::FingerOperation::Enroll, number()));
    // Success needs both an answer and the 8-byte length; an answer of any other size counts as a
    // failure.
    host_.ShowResult(answer && answer->size() == q2::kFingerShortAnswerLength);
}

void FingerprintPage::btnDelFingerClick() {
    const auto answer = Ask(q2::kCmdFingerOperation,
                            q2::BuildFingerOperationPayload(q2::FingerOperation::Delete, number()));
    host_.ShowResult(answer && answer->size() == q2::kFingerShortAnswerLength);
}

void FingerprintPage::btnSetFingerIDClick() {
    const auto payload =
        q2::BuildSetFingerUidPayload(number(), chkFingerDuress->isChecked(), edFingerUID->text());
    // An unreadable UID text stops here with a message, before anything is sent.
    if (!payload) {
        host_.ShowText(false, q2::HexTextExpectedText(Msg("UID")));
        return;
    }
    const auto answer = Ask(q2::kCmdFingerOperation, *payload);
    // Unlike enroll and delete, Set UID is judged by the 16-byte length of a UID answer.
    host_.ShowResult(answer && answer->size() == q2::kFingerUidAnswerLength);
}

void FingerprintPage::btnGetFingerIDClick() {
    const auto answer = Ask(q2::kCmdFingerOperation,
                            q2::BuildFingerOperationPayload(q2::FingerOperation::GetUid, number()));
    // Only a decoded 16-byte answer touches the UID box and the duress mark; a failure leaves both
    // as they were.
    const auto uid = answer ? q2::DecodeFingerUid(*answer) : std::nullopt;
    if (uid) {
        edFingerUID->setText(uid->uid);
        chkFingerDuress->setChecked(uid->duress);
    }
    host_.ShowResult(uid.has_value());
}

void FingerprintPage::btnCheckFingerClick() {
    const auto answer = Ask(q2::kCmdFingerOperation, q2::BuildCheckReadyPayload());
    const auto ready = answer ? q2::DecodeFingerReady(*answer) : std::nullopt;
    // The ready state is both the flag and the text passed to ShowText, the way other handlers
    // pass false with an error text. A missing or wrong-sized answer is a plain failure.
    if (ready)
        host_.ShowText(*ready, q2::FingerReadyText(*ready));
    else
        host_.ShowResult(false);
}

// ---- Parameters ------------------------------------------------------------------------------

std::optional<quint32> FingerprintPage::Parameter(q2::FingerParameter code,
                                                  std::optional<quint32> value) {
    const auto answer = Ask(q2::kCmdFingerParameter, q2::BuildFingerParameterPayload(code, value));
    // A failed send and an answer that is not exactly 8 bytes both give nullopt.
    return answer ? q2::DecodeFingerParameter(*answer) : std::nullopt;
}

void FingerprintPage::ShowFacility(quint32 value) {
    edFingerFacility->setText(QString::number(value));
}

void FingerprintPage::ShowIndex(QComboBox* box, quint32 value) {
    // A value the list does not hold leaves the box as it was.
    if (value < quint32(box->count())) box->setCurrentIndex(int(value));
}

void FingerprintPage::btnFingerFacilityClick() {
    const auto v =
        Parameter(q2::FingerParameter::Facility, q2::FingerFacilityValue(edFingerFacility->text()));
    if (v) ShowFacility(*v);
    host_.ShowResult(v.has_value());
}

void FingerprintPage::btnGetFingerFacilityClick() {
    const auto v = Parameter(q2::FingerParameter::Facility, std::nullopt);
    if (v) ShowFacility(*v);
    host_.ShowResult(v.has_value());
}

void FingerprintPage::btnFingerErrorClick() {
    const auto v =
        Parameter(q2::FingerParameter::ErrorMessage, quint32(cmbFingerError->currentIndex()));
    if (v) ShowIndex(cmbFingerError, *v);
    host_.ShowResult(v.has_value());
}

void FingerprintPage::btnGetFingerErrorClick() {
    const auto v = Parameter(q2::FingerParameter::ErrorMessage, std::nullopt);
    if (v) ShowIndex(cmbFingerError, *v);
    host_.ShowResult(v.has_value());
}

void FingerprintPage::SensorPair(bool set) {
    // For a Get, both values stay nullopt, so each of the two requests carries a set flag of 0.
    const std::optional<quint32> sensorValue =
        set ? std::optional<quint32>(cmbFingerSensor->currentIndex()) : std::nullopt;
    const std::optional<quint32> ledValue =
        set ? std::optional<quint32>(chkFingerScanLED->isChecked() ? 1 : 0) : std::nullopt;
    const auto sensor = Parameter(q2::FingerParameter::SensorType, sensorValue);
    if (sensor) ShowIndex(cmbFingerSensor, *sensor);
    // The LED goes second whatever the sensor answered.
    const auto wait = host_.BeginLongOperation(q2::LongOperationKind::Wait);
    // When this Pause gives false, the handler returns without sending the LED request or showing
    // any result.
    if (!wait->Pause(q2::kFingerPairPauseMs)) return;
    const auto led = Parameter(q2::FingerParameter::ScanLed, ledValue);
    // The page may be gone after the LED exchange, so no widget is touched then.
    if (wait->hostGone()) return;
    if (led) chkFingerScanLED->setChecked(q2::FingerScanLedOn(*led));
    // One answered request of the two is enough to report success.
    host_.ShowResult(sensor || led);
}

void FingerprintPage::btnFingerSensorClick() {
    SensorPair(true);
}

void FingerprintPage::btnGetFingerSensorClick() {
    SensorPair(false);
}

// ---- Templates -------------------------------------------------------------------------------

void FingerprintPage::TemplateTransfer(bool write) {
    const quint32 n = number();
    if (!write) {
        moFingerTemp->clear();
        // Repainted at once so the cleared memo shows during the blocking exchanges that follow.
        moFingerTemp->repaint();
    }
    // The transfer is opened with value 0. If that send fails nothing was opened, so the handler
    // returns without the closing request.
    if (!host_.SendCommand(q2::kCmdFingerParameter, q2::BuildTemplateTransferPayload(false))) {
        host_.ShowResult(false);
        return;
    }
    const auto wait = host_.BeginLongOperation(q2::LongOperationKind::Wait);
    bool ok = false;
    if (wait->Pause(q2::kTemplateOpenPauseMs)) {
        if (write) {
            const auto answer = Ask(q2::kCmdFingerTemplate,
                                    q2::BuildTemplateWritePayload(n, moFingerTemp->toPlainText()));
            ok = answer && answer->size() == q2::kFingerShortAnswerLength;
        } else if (Ask(q2::kCmdFingerTemplate, q2::BuildTemplateReadPayload(n, false)) &&
                   wait->Pause(q2::kTemplateBlockPauseMs)) {
            // Reached only after the part-0 request got any answer, whose bytes are not examined,
            // and the pause ran out. This part-1 request carries the template: a 392-byte answer
            // fills the memo with 768 digits, and an 8-byte one leaves it empty.
            const auto answer = Ask(q2::kCmdFingerTemplate, q2::BuildTemplateReadPayload(n, true));
            const auto text = answer ? q2::DecodeTemplateAnswer(*answer) : std::nullopt;
            if (text && !wait->hostGone()) moFingerTemp->setPlainText(*text);
            // ok follows the decoded answer alone, whether or not the memo could still be filled.
            ok = text.has_value();
        }
    }
    // The link went away meanwhile: there is nothing left to close it on.
    if (wait->aborted()) return;
    // Shown before the close, whose own result is not examined.
    host_.ShowResult(ok);
    // Once opened, the transfer is closed whatever became of the blocks.
    host_.SendCommand(q2::kCmdFingerParameter, q2::BuildTemplateTransferPayload(true));
}

void FingerprintPage::btnGetTemplateClick() {
    TemplateTransfer(false);
}

void FingerprintPage::btnPutTemplateClick() {
    TemplateTransfer(true);
}
