// The window as the command pages see it (q2::PageHost): addressing values, page lookup and the
// long-operation guard.
#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

#include "frmmodule.h"
#include "messagebar.h"
#include "transport/tcptransport.h"

// ---------------------------------------------------------------------------------------------
// Addressing and security bar

QString TfrmModule::targetSerialText() const {
    return edSN->text();
}

void TfrmModule::SetTargetSerialText(const QString& serial) {
    edSN->setText(serial);
}

void TfrmModule::SetTargetIdText(const QString& id) {
    edID->setText(id);
}

// True while the controller group's None choice is checked; any other controller choice makes this
// false.
bool TfrmModule::direct() const {
    return rbLnNone->isChecked();
}

// Setting a PIN also ticks the PIN box, so the PIN is not left in the edit unused.
void TfrmModule::SetDevicePin(const QString& pin) {
    edPIN->setText(pin);
    chkPIN->setChecked(true);
}

// Ticks S/N addressing before writing the serial, whatever the box showed before.
void TfrmModule::ForceSerialAddressing(const QString& serial) {
    chkSN->setChecked(true);
    edSN->setText(serial);
}

// Field order is SES key, SES public key, AES key, the same order SetCipherKeyTexts reads them
// back.
q2::CipherKeyTexts TfrmModule::cipherKeyTexts() const {
    return {edSESKey->text(), edSESPub->text(), edAESKey->text()};
}

void TfrmModule::SetCipherKeyTexts(const q2::CipherKeyTexts& keys) {
    edSESKey->setText(keys.sesKey);
    edSESPub->setText(keys.sesPub);
    edAESKey->setText(keys.aesKey);
}

// ---------------------------------------------------------------------------------------------
// Pages

QWidget* TfrmModule::FindControl(const QString& objectName) const {
    // Searches every descendant of the command tabs by object name, at any depth; a name that is
    // not there gives null.
    return pcCommand->findChild<QWidget*>(objectName);
}

void TfrmModule::ShowPage(const QString& sheetName) {
    // A name that is not found gives null, and the loop below then does nothing.
    QWidget* sheet = FindControl(sheetName);
    // Every tab control on the way up shows the sheet that leads to it.
    for (QWidget* w = sheet; w && w != this; w = w->parentWidget()) {
        // A QTabWidget keeps its pages in an inner QStackedWidget, so a page's parent is that
        // stack and the stack's parent is the tab widget; nested tab widgets are switched one
        // level at a time.
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(w);
    }
}

// ---------------------------------------------------------------------------------------------
// Long operations

class WindowLongOperation : public q2::LongOperation {
  public:
    // The link generation is taken now; when it changes, aborted() reports the operation as cut
    // short. Wait operations are counted and lock the command pages. Continuous operations clear
    // the stop request, mark the link as running continuously and bring up the Stop panel.
    WindowLongOperation(TfrmModule* window, q2::LongOperationKind kind,
                        const QList<QWidget*>& alsoDisable)
        : window_(window), kind_(kind), generation_(window->linkGeneration_) {
        // A copy, because the controls this kind of operation locks are appended to it.
        QList<QWidget*> off = alsoDisable;
        if (kind == q2::LongOperationKind::Wait) {
            ++window->waitOperations_;
            off << window->pcCommand;
        } else {
            window->StopRequested = false;
            window->link_.continuousRun = true;
            off << window->btnDefault << window->pcPort << window->pnFlags;
            window->pnStop->show();
            window->pnStop->raise();
        }
        // Each control's enabled state is recorded before it is turned off, so the destructor can
        // restore it; null entries are skipped.
        for (QWidget* w : std::as_const(off)) {
            if (!w) continue;
            disabled_.push_back({w, w->isEnabled()});
            w->setEnabled(false);
        }
    }

    ~WindowLongOperation() override {
        TfrmModule* w = window_;
        // A window destroyed during the operation leaves nothing to restore.
        if (!w) return;
        if (kind_ == q2::LongOperationKind::Wait)
            --w->waitOperations_;
        else
            w->link_.continuousRun = false;
        // QPointer makes any control deleted meanwhile read as null, so it is skipped.
        for (const Disabled& d : disabled_) {
            if (d.control) d.control->setEnabled(d.wasEnabled);
        }
        if (kind_ == q2::LongOperationKind::Continuous) {
            w->pnStop->lower();
            w->pnStop->hide();
        }
        // What the link state allows now: a link closed meanwhile leaves its controls off.
        w->pcCommand->setEnabled(w->CommandPagesUsable());
        // The port pages are usable only while no link is open and none is being connected.
        w->pcPort->setEnabled(!w->linkOpen() && !w->connecting_);
        w->btnDefault->setEnabled(w->linkOpen());
        if (!w->linkOpen()) w->SetLinkOpenControlsEnabled(false);
        // The progress bar is hidden only if this operation showed it and did not hide it again.
        if (progressShown_) w->pbMain->hide();
    }

    bool stopRequested() const override { return !window_ || window_->StopRequested; }
    // True once the window is gone or its link generation moved on after the operation began.
    bool aborted() const override { return !window_ || window_->linkGeneration_ != generation_; }
    bool hostGone() const override { return !window_; }

    // Runs a local event loop until the pause ends, the link closes or the window is destroyed.
    // The result is false when the operation was aborted before or during the wait. A negative
    // delay is treated as 0.
    bool Pause(int ms) override {
        if (aborted()) return false;
        QEventLoop loop;
        QTimer::singleShot(qMax(0, ms), &loop, &QEventLoop::quit);
        QObject::connect(window_, &TfrmModule::linkClosed, &loop, &QEventLoop::quit);
        QObject::connect(window_, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
        return !aborted();
    }

    void SetProgress(int value, int maximum) override {
        if (!window_) return;
        QProgressBar* bar = window_->pbMain;
        // The range never drops below 0..1 and the value is clamped into it: SetProgress(5, 0)
        // gives range 0..1 with value 1.
        bar->setRange(0, qMax(1, maximum));
        bar->setValue(qBound(0, value, bar->maximum()));
        bar->show();
        bar->raise();
        progressShown_ = true;
    }

    void HideProgress() override {
        if (window_) window_->pbMain->hide();
        progressShown_ = false;
    }

  private:
    // A control this operation turned off, and whether it was enabled before.
    struct Disabled {
        QPointer<QWidget> control;
        bool wasEnabled;
    };
    QPointer<TfrmModule> window_;
    q2::LongOperationKind kind_;
    int generation_;
    std::vector<Disabled> disabled_;
    bool progressShown_ = false;
};

// The operation lasts as long as the returned object; destroying it restores the controls.
std::unique_ptr<q2::LongOperation> TfrmModule::BeginLongOperation(
    q2::LongOperationKind kind, const QList<QWidget*>& alsoDisable) {
    return std::make_unique<WindowLongOperation>(this, kind, alsoDisable);
}

// ---------------------------------------------------------------------------------------------
// Factory station

void TfrmModule::SaveCardUid(const QString& uid) {
    // Keeps the UID in the link state and also hands it to q2::SaveCardUID.
    linkState_.cardUID = uid;
    q2::SaveCardUID(uid);
}

void TfrmModule::SetStationPanel(Panel panel, const QString& text, const QColor& colour) {
    // Any panel other than Message, Status or Serial is taken to be the card panel, pnAID.
    QLabel* p = panel == Panel::Message  ? pnAMsg
                : panel == Panel::Status ? pnAStatus
                : panel == Panel::Serial ? pnASN
                                         : pnAID;
    QPalette palette = p->palette();
    palette.setColor(QPalette::Window, colour);
    // The step message keeps its yellow; the other panels read best in white on the dark green.
    if (panel != Panel::Message)
        palette.setColor(QPalette::WindowText,
                         colour == q2::SuccessColour() ? QColor(Qt::white) : QColor(Qt::black));
    p->setPalette(palette);
    p->setText(text);
}

void TfrmModule::ShowStationControls(bool shown, std::function<void()> save) {
    // An action passed while hiding is dropped, so a hidden station keeps no save action.
    stationSave_ = shown ? std::move(save) : std::function<void()>();
    for (QWidget* w : std::initializer_list<QWidget*>{chkASN, chkAID, edAID}) w->setVisible(shown);
    // Save Record is shown only when there is an action for it to run.
    btnASave->setVisible(shown && stationSave_);
}

bool TfrmModule::checkCard() const {
    return chkAID->isChecked();
}

QString TfrmModule::expectedCard() const {
    return edAID->text();
}

void TfrmModule::btnASaveClick() {
    // A copy: saving may end the station (a dialog's events), which forgets the action.
    if (const auto save = stationSave_) save();
}
