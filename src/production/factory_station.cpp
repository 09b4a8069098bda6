/*
 * Runs Auto Factory as a StationRun, one object per button press, holding the guard, the state of
 * the reader at the station and the station panel texts. Run begins the guard, applies the model
 * profile, then repeats Pass until Stop or until the window goes away. Each Pass polls the reader;
 * an answer updates the inputs and card and advances reader_.state through the pending steps
 * (serial, name, reset, serial check, verdict), then may drive the outputs. After every exchange
 * and wait the run checks Alive or Wait, and false unwinds to Finish, which records a reader still
 * mid-test, clears the panels and reports whether any poll was answered. FactoryStationSection
 * owns the buttons and the record rows the run appends, and saves them as CSV.
 */
#include "factory_station.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>

#include "bytes.h"
#include "continuous_logic.h"
#include "continuous_pages.h"
#include "identity.h"
#include "identity_pages.h"
#include "messages.h"
#include "modelprofile_apply.h"
#include "pagekit.h"

using q2::Msg;
using Panel = q2::StationDisplay::Panel;

namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kYellow(255, 255, 0);

// One run of the station on the window's long-operation guard. Every exchange and wait can
// let the link go (Close, a language change, the window closing): after each one the run asks
// whether it may go on before it touches the window again.
class StationRun {
  public:
    StationRun(q2::PageHost& host, IdentityCommands& identity, FactoryStationSection& section)
        : host_(host), identity_(identity), section_(&section), page_(identity.factory()) {}

    void Run();

  private:
    // Needs the guard neither aborted nor with its host gone, and both QPointers alive. It does
    // not consult ended(): Stop is seen only by Run's loop before each pass.
    bool Alive() const { return !op_->aborted() && !op_->hostGone() && section_ && page_; }
    bool Wait(int ms) { return op_->Pause(ms) && section_ && page_; }
    // Passes answerLength as the single accepted answer length to SendExpecting.
    bool Exchange(quint16 code, const QByteArray& payload, int answerLength, int timeoutMs = 0) {
        return q2::SendExpecting(host_, code, payload, {answerLength}, timeoutMs);
    }
    q2::StationDisplay& Display() { return host_.stationDisplay(); }

    // The step message; green once the reader is finished.
    void Message(const QString& text, bool finished = false) {
        Display().SetStationPanel(Panel::Message, text, finished ? kGreen : kRed);
    }
    // The inputs, serial number and card panels as the reader's checks stand.
    void ShowChecks() {
        // Each panel is green once its check has passed and red until then.
        Display().SetStationPanel(Panel::Status, status_, reader_.inputsPassed ? kGreen : kRed);
        Display().SetStationPanel(Panel::Serial, reader_.serialRead,
                                  serialMatched_ ? kGreen : kRed);
        Display().SetStationPanel(Panel::Card, card_, reader_.cardMatched ? kGreen : kRed);
    }
    void Record(bool stopped) {
        // The card verdict uses the checkCard setting at the moment of recording.
        section_->AddRecordRow(q2::RecordRowFor(reader_, Display().checkCard(), stopped,
                                                QDateTime::currentDateTime()));
    }

    bool Pass();
    bool Answered(const QByteArray& poll);
    void Unanswered();
    bool SetSerial();
    bool SetName();
    bool FactoryReset();
    bool CheckSerial();
    void Verdict();
    bool Outputs();
    void Finish();

    q2::PageHost& host_;
    IdentityCommands& identity_;
    // QPointers, because the section and page can be destroyed during any wait or exchange.
    QPointer<FactoryStationSection> section_;
    QPointer<FactoryPage> page_;
    std::unique_ptr<q2::LongOperation> op_;

    // Its state decides which step the next answered poll runs. kStationWaiting makes the next
    // Pass start a fresh reader.
    q2::StationReader reader_;
    QString status_;
    QString card_;
    bool serialMatched_ = false;
    // Passes counted for CountOutputPass, and the last output pattern written.
    int passes_ = 0;
    quint16 pattern_ = 0;
    // A poll was answered during the run: its verdict.
    bool answeredOnce_ = false;
};

void StationRun::Run() {
    // Taken before the guard begins and before any wait, so page_ is still valid here.
    FactoryPage* f = page_;
    QList<QWidget*> own = {f->btnGetSN3,
                           f->btnSetSN,
                           f->btnSetPIN2,
                           f->btnSerVersion,
                           f->btnInitial2,
                           f->btnInitialController,
                           section_->btnFactoryAuto};
    if (QWidget* cards = host_.FindControl(QStringLiteral("pnReaderCard"))) own << cards;
    op_ = host_.BeginLongOperation(q2::LongOperationKind::Continuous,
                                   q2::WithStartButtons(host_, own));
    // The profile is applied before the first pass. If it lost the host, nothing on the window may
    // be touched, and Finish would do nothing anyway.
    q2::ApplyModelProfile(host_, identity_);
    if (op_->hostGone()) return;
    // If the run was only aborted or the page died, the loop is skipped but Finish still records
    // and clears.
    if (Alive()) {
        QPointer<FactoryStationSection> section = section_;
        // Captures a QPointer, so a click after the section is destroyed does nothing.
        Display().ShowStationControls(true, [section] {
            if (section) section->btnSaveRecordClick();
        });
        ShowChecks();
        // Pass does all the work; ended() is checked before each pass.
        while (!op_->ended() && Pass()) {
        }
    }
    Finish();
}

bool StationRun::Pass() {
    // Set after a removal. Everything about the previous reader is dropped, so the next answered
    // poll begins at Set S/N.
    if (reader_.state == q2::kStationWaiting) {
        reader_ = q2::StationReader();
        reader_.state = q2::kStationNewReader;
        status_.clear();
        card_.clear();
        serialMatched_ = false;
        Message(q2::ConnectReaderText());
        ShowChecks();
    }
    host_.ShowPage(QStringLiteral("tsFactory"));
    // Lets pending events run (Stop, field edits) before the poll.
    if (!Wait(0)) return false;
    const bool answered = host_.SendCommand(q2::kCmdPoll);
    if (!Alive()) return false;
    if (answered) {
        if (!Answered(host_.result().payloadBytes())) return false;
    } else {
        Unanswered();
    }
    return Wait(q2::kStationPassPauseMs);
}

bool StationRun::Answered(const QByteArray& poll) {
    // Reset on every answer, so AfterFailedPoll counts only consecutive failures.
    reader_.failures = 0;
    answeredOnce_ = true;
    const quint16 model = host_.device().modelCode;
    if (const auto inputs = q2::PollInputText(poll)) {
        reader_.inputProgress = q2::NextInputProgress(model, reader_.inputProgress, *inputs);
        if (q2::InputTestPassed(model, reader_.inputProgress)) reader_.inputsPassed = true;
        status_ = *inputs;
    }
    const q2::StationCard card = q2::ReadStationCard(poll, Display().expectedCard());
    // A stored record's time replaces the inputs text on the Status panel.
    if (card.statusText) status_ = *card.statusText;
    if (card.cardText) card_ = *card.cardText;
    // Latched: one matching card is enough for the rest of this reader's test.
    if (card.matches) reader_.cardMatched = true;
    ShowChecks();
    if (card.messageCode) {
        if (!Wait(0)) return false;
        // Its answer is not examined: the card was shown already.
        host_.SendCommand(q2::kCmdReaderMessage, q2::TestMessagePayload(*card.messageCode));
        if (!Alive()) return false;
    }

    // The steps are chained in one pass. Each success sets the next step's ready state, so several
    // steps can run back to back. A failed step leaves its running state, which none of these
    // tests match, so the reader stays stuck until it is removed, as the error texts ask.
    if (reader_.state == q2::kStationNewReader && !SetSerial()) return false;
    if (reader_.state == q2::kStationNameToSet && !SetName()) return false;
    if (reader_.state == q2::kStationResetToDo && !FactoryReset()) return false;
    if (reader_.state == q2::kStationSerialToCheck && !CheckSerial()) return false;
    if (reader_.state == q2::kStationTesting) Verdict();
    return Outputs();
}

void StationRun::Unanswered() {
    // For example, in kStationSettingName with 1 failure, a second failed poll gives
    // kStationWaiting and removed. Earlier states never count failures.
    const q2::PollFailure p = q2::AfterFailedPoll(reader_.state, reader_.failures);
    // A reader taken away before it passed has failed.
    if (p.removed && q2::ReaderToRecord(reader_)) Record(false);
    reader_.state = p.state;
    reader_.failures = p.failures;
}

bool StationRun::SetSerial() {
    const QString text = page_->edSetSN2->text();
    // The plain form only feeds the displayed number; the payload is built again from the same
    // text for the exchange.
    const auto plain = q2::BuildSetSerialPlain(text);
    if (!plain) {
        // The field was changed while the station runs: no reader gets a serial number that
        // was not typed. The next pass tries again.
        Message(q2::NewSerialInputText());
        return true;
    }
    const q2::StepStates s = q2::StatesOf(q2::StationStep::SetSerial);
    const q2::StepTexts t = q2::TextsOf(q2::StationStep::SetSerial);
    reader_.state = s.running;
    // Kept for the later serial check and for the record row.
    reader_.serialGiven = text;
    Message(
        q2::StepTitleText(q2::StationStep::SetSerial, q2::GivenSerialText(q2::GetU32(*plain, 0))));
    if (!Wait(q2::kStationStepPauseMs)) return false;
    const bool ok =
        Exchange(q2::kCmdSetSerial, *q2::BuildSetSerialPayload(text), q2::kShortAnswerLength);
    if (!Alive()) return false;
    if (!ok) {
        Message(Msg(t.error));
        return true;
    }
    const auto d = q2::DecodeIdentityRecord(host_.result().payloadBytes());
    identity_.common()->pnDeviceSN->setText(d->serialText());
    // The answered serial becomes the host's target serial, which the factory reset payload uses.
    host_.SetTargetSerialText(d->serialText());
    identity_.common()->pnDeviceID->setText(d->idHexText());
    reader_.state = s.done;
    Message(Msg(t.ok));
    return true;
}

bool StationRun::SetName() {
    FactoryPage* f = page_;
    const QString name = f->cmbSetVersion->currentText();
    // A model index is sent only while the model box is shown.
    const std::optional<int> modelIndex = f->cmbSetModel->isHidden()
                                              ? std::nullopt
                                              : std::optional<int>(f->cmbSetModel->currentIndex());
    const auto payload = q2::BuildSetVersionPayload(name, modelIndex);
    if (!payload) {
        // Invalid name or model: the reason is shown and the state is unchanged, so the next pass
        // tries again.
        Message(q2::SetVersionCheckText(q2::CheckSetVersionInput(name, modelIndex)));
        return true;
    }
    const q2::StepStates s = q2::StatesOf(q2::StationStep::SetName);
    const q2::StepTexts t = q2::TextsOf(q2::StationStep::SetName);
    reader_.state = s.running;
    // Cut to kDeviceNameLength, then trimmed, as it will appear in the record.
    reader_.name = name.left(q2::kDeviceNameLength).trimmed();
    Message(q2::StepTitleText(q2::StationStep::SetName, reader_.name));
    if (!Wait(q2::kStationStepPauseMs)) return false;
    const bool ok = Exchange(q2::kCmdVersion, *payload, q2::kLongAnswerLength);
    if (!Alive()) return false;
    if (!ok) {
        Message(Msg(t.error));
        return true;
    }
    const auto v = q2::DecodeVersion(host_.result().payloadBytes());
    identity_.common()->pnDevicelName->setText(v->name);
    identity_.common()->pnDeviceVER->setText(v->versionText());
    reader_.state = s.done;
    Message(Msg(t.ok));
    return true;
}

bool StationRun::FactoryReset() {
    const q2::StepStates s = q2::StatesOf(q2::StationStep::FactoryReset);
    const q2::StepTexts t = q2::TextsOf(q2::StationStep::FactoryReset);
    reader_.state = s.running;
    Message(Msg(t.title));
    if (!Wait(q2::kStationStepPauseMs)) return false;
    // Cleared and highlighted while the reset runs.
    QLabel* result = page_->pnInitial2;
    result->clear();
    q2::pagekit::SetPanelColour(result, q2::pagekit::HighlightColour());
    const bool ok =
        Exchange(q2::kCmdRestart,
                 q2::BuildRestartPayload(host_.targetSerialText(), q2::RestartMode::Initial),
                 q2::kRestartAnswerLength,
                 q2::RestartTimeoutMs(q2::RestartMode::Initial, host_.device().modelCode));
    if (!Alive()) return false;
    if (ok && (page_->chkLanguage->isChecked() || page_->chkSetClock->isChecked())) {
        // The reader sets its clock or language while it restarts.
        for (int step = 0; step < q2::kStationBarSteps; ++step) {
            // The progress bar fills over kStationBarSteps waits while the reader restarts.
            op_->SetProgress(step, q2::kStationBarMaximum);
            if (!Wait(q2::kStationBarStepMs)) return false;
        }
        op_->HideProgress();
    }
    if (!Wait(q2::kStationResetSettleMs)) return false;
    // Read again after the waits; Wait has confirmed page_ is still alive.
    result = page_->pnInitial2;
    result->setText(ok ? Msg("OK.") : Msg("ERROR!"));
    q2::pagekit::SetPanelColour(result, ok ? kGreen : kYellow);
    // Only success advances the state. A failure leaves kStationResetting, which no step matches.
    if (ok) reader_.state = s.done;
    Message(Msg(ok ? t.ok : t.error));
    return true;
}

bool StationRun::CheckSerial() {
    const q2::StepStates s = q2::StatesOf(q2::StationStep::CheckSerial);
    const q2::StepTexts t = q2::TextsOf(q2::StationStep::CheckSerial);
    reader_.state = s.running;
    Message(q2::StepTitleText(q2::StationStep::CheckSerial, reader_.serialGiven.trimmed()));
    if (!Wait(q2::kStationStepPauseMs)) return false;
    const bool ok = Exchange(q2::kCmdGetDevice, {}, q2::kShortAnswerLength);
    if (!Alive()) return false;
    if (!ok) {
        Message(Msg(t.error));
        return true;
    }
    reader_.serialRead = q2::DecodeIdentityRecord(host_.result().payloadBytes())->serialText();
    // Case-insensitive against the trimmed given text, so "00001A2B" matches "00001a2b".
    serialMatched_ =
        reader_.serialRead.compare(reader_.serialGiven.trimmed(), Qt::CaseInsensitive) == 0;
    ShowChecks();
    reader_.state = s.done;
    Message(Msg(t.ok));
    if (!Wait(q2::kStationStepPauseMs)) return false;
    // The reader's own pages and model, now that it runs with its factory settings.
    q2::ApplyModelProfile(host_, identity_);
    return Alive();
}

void StationRun::Verdict() {
    // Stays in the testing state, and is retried on later passes, until the inputs have passed
    // and, when the card check is on, a card has matched.
    if (!reader_.inputsPassed || (Display().checkCard() && !reader_.cardMatched)) return;
    reader_.state = q2::StatesOf(q2::StationStep::Verdict).done;
    Message(Msg(q2::TextsOf(q2::StationStep::Verdict).ok), true);
    Record(false);
    // Moves the new serial on for the next reader when auto-increment is ticked.
    if (page_->chkAutoInc->isChecked()) identity_.btnIncSNClick();
}

bool StationRun::Outputs() {
    // Fires on every fourth pass while a reader is at or before testing, and only for output-test
    // models.
    const q2::OutputTick tick = q2::CountOutputPass(passes_, reader_.state);
    passes_ = tick.counter;
    if (!tick.due || !q2::OutputTestModel(host_.device().modelCode)) return true;
    pattern_ = q2::NextOutputPattern(pattern_);
    const bool ok = host_.SendCommand(q2::kCmdSetDo, q2::BuildSetDoPayload(pattern_));
    if (!Alive()) return false;
    // These counts give the record's outputs verdict: none sent is NOT TESTED, any failed is FAIL.
    ++reader_.outputsSent;
    if (!ok) {
        ++reader_.outputsFailed;
        return true;
    }
    Message(Msg("DO ON/OFF Test"));
    return true;
}

void StationRun::Finish() {
    // Host gone: there is no window left to record on or clear.
    if (op_->hostGone()) return;
    const bool report = !op_->aborted();
    // A reader still mid-test at Stop is recorded as STOPPED. One that already passed was recorded
    // by Verdict.
    if (section_ && q2::ReaderToRecord(reader_)) Record(true);
    q2::StationDisplay& display = Display();
    host_.SaveCardUid(display.expectedCard());
    display.ShowStationControls(false);
    for (Panel p : {Panel::Message, Panel::Status, Panel::Serial, Panel::Card})
        display.SetStationPanel(p, QString(), kRed);
    // Reset before ShowResult, so the guard's teardown happens before the verdict appears.
    op_.reset();
    if (report) host_.ShowResult(answeredOnce_);
}

}  // namespace

FactoryStationSection::FactoryStationSection(q2::PageHost& host, IdentityCommands& identity)
    : PageSection(host, QStringLiteral("pnFactoryAuto")), identity_(identity) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    btnFactoryAuto = q2::pagekit::CommandButton(this, "btnFactoryAuto");
    btnSaveRecord = q2::pagekit::Button(this, "btnSaveRecord");
    captions_.Text(btnFactoryAuto, "Auto Factory");
    captions_.Text(btnSaveRecord, "Save Record...");
    row->addWidget(btnFactoryAuto);
    row->addWidget(btnSaveRecord);
    row->addStretch(1);
    connect(btnFactoryAuto, &QPushButton::clicked, this,
            &FactoryStationSection::btnFactoryAutoClick);
    connect(btnSaveRecord, &QPushButton::clicked, this, &FactoryStationSection::btnSaveRecordClick);
}

void FactoryStationSection::btnFactoryAutoClick() {
    FactoryPage* f = identity_.factory();
    // Checks the serial and name before starting. The run checks them again on every reader,
    // because the fields stay editable.
    if (!q2::IsNewSerialTextValid(f->edSetSN2->text())) {
        host_.ShowText(false, q2::NewSerialInputText());
        return;
    }
    const std::optional<int> modelIndex = f->cmbSetModel->isHidden()
                                              ? std::nullopt
                                              : std::optional<int>(f->cmbSetModel->currentIndex());
    const q2::SetVersionCheck check =
        q2::CheckSetVersionInput(f->cmbSetVersion->currentText(), modelIndex);
    if (check != q2::SetVersionCheck::Ok) {
        host_.ShowText(false, q2::SetVersionCheckText(check));
        return;
    }
    // A temporary: Run returns only when the station has ended.
    StationRun(host_, identity_, *this).Run();
}

bool FactoryStationSection::SaveRecord(const QString& path, QString* error) const {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(q2::StationRecordCsv(record_)) < 0 ||
        !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

void FactoryStationSection::btnSaveRecordClick() {
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(QDateTime::currentDateTime().toString(
                QStringLiteral("'factory-'yyyyMMdd-HHmmss'.csv'")));
    // The dialog runs its own event loop, during which the section can be destroyed.
    QPointer<FactoryStationSection> self(this);
    QString path = QFileDialog::getSaveFileName(this, Msg("Auto Factory"), suggested,
                                                Msg("CSV files (*.csv)"));
    if (!self || path.isEmpty()) return;
    // "record" becomes "record.csv"; "record.txt" is kept as given.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
    QString error;
    if (!SaveRecord(path, &error))
        host_.ShowText(false,
                       Msg("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), error));
}
