#include "identity.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

#include "app/frmmodule.h"
#include "identity_pages.h"
#include "messages.h"
#include "modelprofile_apply.h"

using q2::Msg;
namespace kit = q2::pagekit;

namespace {

constexpr const char* kObjectName = "identityCommands";

// Initial's progress after the device accepted: 100 steps of 50 ms while it restarts, then the
// clock is set.
constexpr int kRestartSteps = 100;
constexpr int kRestartStepMs = 50;
constexpr int kBeforeClockMs = 100;
constexpr int kInitialBarMaximum = 120;
constexpr int kBarBeforeClock = 115;

template <typename Page>
Page* PageOf(TfrmModule* window, const char* name) {
    return qobject_cast<Page*>(window->commandPage(QLatin1String(name)));
}

}  // namespace

IdentityCommands::IdentityCommands(TfrmModule* window) : QObject(window), window_(window) {
    setObjectName(QLatin1String(kObjectName));
    // Every reset (open, close, language change, Get Device) brings back pages a profile hid.
    window->AddPageResetHook([self = QPointer<IdentityCommands>(this)](bool) {
        if (self) q2::RestorePagesHiddenByProfile(self->window_);
    });
}

IdentityCommands* IdentityCommands::Of(TfrmModule* window) {
    auto* found = window->findChild<IdentityCommands*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly);
    return found ? found : new IdentityCommands(window);
}

CommonPage* IdentityCommands::common() const { return PageOf<CommonPage>(window_, "tsCommon"); }
CommPage* IdentityCommands::comm() const { return PageOf<CommPage>(window_, "tsComm"); }
SecurityPage* IdentityCommands::security() const { return PageOf<SecurityPage>(window_, "tsSecurity"); }
CommandTestPage* IdentityCommands::commandTest() const {
    return PageOf<CommandTestPage>(window_, "tsCommand");
}
ModuleCommPage* IdentityCommands::moduleComm() const {
    return PageOf<ModuleCommPage>(window_, "tsModuleComm");
}
FactoryPage* IdentityCommands::factory() const { return PageOf<FactoryPage>(window_, "tsFactory"); }

bool IdentityCommands::Exchange(quint16 code, const QByteArray& payload, std::initializer_list<int> lengths,
                                int timeoutMs) {
    if (!window_->SendCommand(code, payload, timeoutMs)) return false;
    const int got = window_->result().payloadLength;
    return std::find(lengths.begin(), lengths.end(), got) != lengths.end();
}

QByteArray IdentityCommands::Answer() const { return window_->result().payloadBytes(); }

bool IdentityCommands::Pause(int ms) {
    QPointer<IdentityCommands> self(this);
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    return !self.isNull();
}

// ---- Identity -------------------------------------------------------------------------------

void IdentityCommands::btnGetSNClick() {
    FactoryPage* f = factory();
    for (QLabel* p : {f->pnInitial2, f->pnInitial3}) {
        p->clear();
        kit::SetPanelColour(p, kit::HighlightColour());
    }
    if (window_->edition().moduleEdition) {
        // Wakes a module up; whatever it says is not examined.
        const auto* bytes = reinterpret_cast<const quint8*>(q2::kModuleWakeUp.constData());
        for (int i = 0; i < 2; ++i)
            window_->RawExchange(bytes, int(q2::kModuleWakeUp.size()), q2::kModuleWakeUpTimeoutMs, 0);
        window_->chkSN->setChecked(true);
        window_->edSN->setText(QStringLiteral("00000000"));
    }
    window_->ApplyCaptions();
    q2::ApplyModelProfile(window_);
}

void IdentityCommands::btnSetIDClick() {
    const QByteArray payload = q2::BuildSetIdPayload(window_->edSN->text(), common()->edSetID->text());
    const bool ok = Exchange(q2::kCmdDeviceId, payload, {q2::kShortAnswerLength});
    if (ok) {
        const auto a = q2::DecodeDeviceIdAnswer(Answer());
        common()->pnDeviceSN->setText(a->serialText());
        common()->pnDeviceID->setText(a->idText());
        if (window_->rbLnNone->isChecked()) window_->edID->setText(a->idText());
    }
    window_->ShowResult(ok);
}

void IdentityCommands::btnGetIDClick() {
    const bool ok = Exchange(q2::kCmdDeviceId, {}, {q2::kShortAnswerLength});
    if (ok) {
        const auto a = q2::DecodeDeviceIdAnswer(Answer());
        common()->pnDeviceSN->setText(a->serialText());
        common()->pnDeviceID->setText(a->idText());
        if (window_->rbLnNone->isChecked()) window_->edID->setText(a->idText());
        common()->pnSpecial->setText(a->specialText());
    }
    window_->ShowResult(ok);
}

void IdentityCommands::btnGetVersionClick() {
    for (QLabel* p : {common()->pnDevicelName, common()->pnDeviceVER, factory()->pnDeviceVER2,
                      factory()->pnModelName2})
        p->clear();
    const bool ok = Exchange(q2::kCmdVersion, {}, {q2::kLongAnswerLength});
    if (ok) {
        const auto v = q2::DecodeVersion(Answer());
        common()->pnDevicelName->setText(v->name);
        factory()->pnModelName2->setText(v->name);
        common()->pnDeviceVER->setText(v->versionText());
        factory()->pnDeviceVER2->setText(v->versionText());
    }
    window_->ShowResult(ok);
}

void IdentityCommands::btnSerVersionClick() {
    FactoryPage* f = factory();
    const QString name = f->cmbSetVersion->currentText();
    const std::optional<int> modelIndex =
        f->cmbSetModel->isHidden() ? std::nullopt : std::optional<int>(f->cmbSetModel->currentIndex());
    const q2::SetVersionCheck check = q2::CheckSetVersionInput(name, modelIndex);
    if (check != q2::SetVersionCheck::Ok) {
        window_->ShowText(false, q2::SetVersionCheckText(check));
        return;
    }
    const bool ok = Exchange(q2::kCmdVersion, *q2::BuildSetVersionPayload(name, modelIndex),
                             {q2::kLongAnswerLength});
    if (ok) {
        const auto v = q2::DecodeVersion(Answer());
        common()->pnDevicelName->setText(v->name);
        common()->pnDeviceVER->setText(v->versionText());
    }
    window_->ShowResult(ok);
}

void IdentityCommands::btnSetSNClick() {
    FactoryPage* f = factory();
    const auto payload = q2::BuildSetSerialPayload(f->edSetSN2->text());
    if (!payload) {
        window_->ShowText(false, q2::NewSerialInputText());
        return;
    }
    const bool ok = Exchange(q2::kCmdSetSerial, *payload, {q2::kShortAnswerLength});
    if (ok) {
        const auto d = q2::DecodeIdentityRecord(Answer());
        common()->pnDeviceSN->setText(d->serialText());
        window_->edSN->setText(d->serialText());
        common()->pnDeviceID->setText(d->idHexText());
        if (f->chkAutoInc->isChecked()) btnIncSNClick();
    }
    window_->ShowResult(ok);
}

void IdentityCommands::IncrementSerial(int step) {
    QLineEdit* e = factory()->edSetSN2;
    if (const auto next = q2::IncrementSerialText(e->text(), step)) e->setText(*next);
}

void IdentityCommands::btnIncSNClick() { IncrementSerial(1); }
void IdentityCommands::btnIncSN2Click() { IncrementSerial(2); }
void IdentityCommands::btnIncSN4Click() { IncrementSerial(4); }
void IdentityCommands::btnIncSN10Click() { IncrementSerial(10); }

void IdentityCommands::btnGenSNClick() {
    const QDate today = QDate::currentDate();
    factory()->edSetSN2->setText(q2::GeneratedSerialText(today.year(), today.month()));
}

// ---- Serial line --------------------------------------------------------------------------------

void IdentityCommands::ShowBaudrate(const q2::SerialLineIndexes& line, bool port2) {
    CommPage* c = comm();
    ModuleCommPage* m = moduleComm();
    const std::pair<QComboBox*, int> boxes[] = {
        {port2 ? m->cmbBaud2 : c->cmbSetBaud, line.baud},
        {port2 ? m->cmbParity2 : c->cmbSetParity, line.parity},
        {port2 ? m->cmbData2 : c->cmbSetData, line.dataBits},
        {port2 ? m->cmbStop2 : c->cmbSetStop, line.stopBits},
    };
    // A value the list does not hold leaves its box as it was.
    for (const auto& [box, index] : boxes)
        if (index >= 0) box->setCurrentIndex(index);
}

void IdentityCommands::btnSetBaudrateClick() {
    CommPage* c = comm();
    const q2::SerialLineIndexes line{c->cmbSetBaud->currentIndex(), c->cmbSetParity->currentIndex(),
                                     c->cmbSetData->currentIndex(), c->cmbSetStop->currentIndex()};
    const bool ok = Exchange(q2::kCmdBaudrate, q2::BuildSetBaudratePayload(line), {q2::kShortAnswerLength});
    if (ok) ShowBaudrate(*q2::DecodeBaudrate(Answer(), false, q2::kBaudItemCount), false);
    window_->ShowResult(ok);
}

void IdentityCommands::btnGetBaudrateClick() {
    const bool ok = Exchange(q2::kCmdBaudrate, {}, {q2::kShortAnswerLength, q2::kLongAnswerLength});
    if (ok) ShowBaudrate(*q2::DecodeBaudrate(Answer(), true, q2::kBaudItemCount), false);
    window_->ShowResult(ok);
}

namespace {

void ShowCommDelay(CommPage* c, const q2::CommDelayTexts& t) {
    c->edCommTimeout->setText(t.timeout);
    c->edCommTxDelay->setText(t.txDelay);
    c->edCommRxDelay->setText(t.rxDelay);
    c->edCommEof1->setText(t.eof1);
    c->edCommEof2->setText(t.eof2);
}

void ShowPort2Delay(ModuleCommPage* m, const q2::Port2DelayTexts& t) {
    m->edCommTimeout2->setText(t.timeout);
    m->edCommTxDelay2->setText(t.txDelay);
    m->edCommRxDelay2->setText(t.rxDelay);
}

}  // namespace

void IdentityCommands::btnSetCommDelayClick() {
    CommPage* c = comm();
    const q2::CommDelayTexts texts{c->edCommTimeout->text(), c->edCommTxDelay->text(), c->edCommRxDelay->text(),
                                   c->edCommEof1->text(), c->edCommEof2->text()};
    const bool ok =
        Exchange(q2::kCmdCommDelay, q2::BuildSetCommDelayPayload(texts), {q2::kShortAnswerLength});
    if (ok) ShowCommDelay(c, *q2::DecodeCommDelay(Answer(), false));
    window_->ShowResult(ok);
}

void IdentityCommands::btnGetCommDelayClick() {
    const bool ok = Exchange(q2::kCmdCommDelay, {}, {q2::kShortAnswerLength, q2::kLongAnswerLength});
    if (ok) ShowCommDelay(comm(), *q2::DecodeCommDelay(Answer(), true));
    window_->ShowResult(ok);
}

void IdentityCommands::btnSetBaud2Click() {
    ModuleCommPage* m = moduleComm();
    const q2::SerialLineIndexes line{m->cmbBaud2->currentIndex(), m->cmbParity2->currentIndex(),
                                     m->cmbData2->currentIndex(), m->cmbStop2->currentIndex()};
    const bool ok =
        Exchange(q2::kCmdPort2Baudrate, q2::BuildSetBaudratePayload(line), {q2::kShortAnswerLength});
    if (ok) ShowBaudrate(*q2::DecodeBaudrate(Answer(), false, q2::kPort2BaudItemCount), true);
    window_->ShowResult(ok);
}

void IdentityCommands::btnGetBaud2Click() {
    const bool ok = Exchange(q2::kCmdPort2Baudrate, {}, {q2::kShortAnswerLength});
    if (ok) ShowBaudrate(*q2::DecodeBaudrate(Answer(), false, q2::kPort2BaudItemCount), true);
    window_->ShowResult(ok);
}

void IdentityCommands::btnSetCommDelay2Click() {
    ModuleCommPage* m = moduleComm();
    const q2::Port2DelayTexts texts{m->edCommTimeout2->text(), m->edCommTxDelay2->text(),
                                    m->edCommRxDelay2->text()};
    const bool ok = Exchange(q2::kCmdPort2CommDelay, q2::BuildSetPort2CommDelayPayload(texts),
                             {q2::kShortAnswerLength});
    if (ok) ShowPort2Delay(m, *q2::DecodePort2CommDelay(Answer()));
    window_->ShowResult(ok);
}

void IdentityCommands::btnGetCommDelay2Click() {
    const bool ok = Exchange(q2::kCmdPort2CommDelay, {}, {q2::kShortAnswerLength});
    if (ok) ShowPort2Delay(moduleComm(), *q2::DecodePort2CommDelay(Answer()));
    window_->ShowResult(ok);
}

// ---- Restart family -------------------------------------------------------------------------

bool IdentityCommands::Restart(q2::RestartMode mode) {
    return Exchange(q2::kCmdRestart, q2::BuildRestartPayload(window_->edSN->text(), mode),
                    {q2::kRestartAnswerLength}, q2::RestartTimeoutMs(mode, currentModelCode_));
}

void IdentityCommands::btnWarmStartClick() { window_->ShowResult(Restart(q2::RestartMode::WarmStart)); }

void IdentityCommands::btnNetInitialClick() { window_->ShowResult(Restart(q2::RestartMode::NetInitial)); }

void IdentityCommands::btnInitialClick() {
    FactoryPage* f = factory();
    QPointer<QLabel> result = f->pnInitial2;
    result->clear();
    kit::SetPanelColour(result, kit::HighlightColour());
    const bool ok = Restart(q2::RestartMode::Initial);
    QProgressBar* bar = window_->pbMain;
    if (ok) {
        bar->setRange(0, kInitialBarMaximum);
        bar->setValue(0);
        const bool setClock = f->chkSetClock->isChecked();
        if (setClock || f->chkLanguage->isChecked()) {
            // The device restarts meanwhile. The pages stay off so that no other command
            // reaches it half-way; the window stays alive (Close still works).
            window_->pcCommand->setEnabled(false);
            bar->show();
            bar->raise();
            for (int step = 0; step < kRestartSteps; ++step) {
                bar->setValue(step);
                if (!Pause(kRestartStepMs)) return;
            }
            if (setClock) {
                if (!Pause(kBeforeClockMs)) return;
                bar->setValue(kBarBeforeClock);
                // Its result is not examined: the reset itself already succeeded.
                window_->SendCommand(q2::kCmdSetClock, q2::BuildDateTimePayload(QDateTime::currentDateTime()));
                bar->setValue(kInitialBarMaximum);
            }
            window_->pcCommand->setEnabled(window_->linkOpen());
        }
    }
    bar->hide();
    if (result) {
        result->setText(ok ? Msg("OK.") : Msg("ERROR!"));
        kit::SetPanelColour(result, ok ? QColor(0, 128, 0) : QColor(255, 255, 0));
    }
    window_->ShowResult(ok);
}

// ---- PIN --------------------------------------------------------------------------------------

void IdentityCommands::ShowPin(const QByteArray& answer) {
    const QString pin = *q2::DecodePin(answer);
    security()->edGetPIN->setText(pin);
    window_->edPIN->setText(pin);
    // Also when the text stays the same: the next requests carry the device's PIN.
    edPINChange();
}

void IdentityCommands::btnSetPINClick() {
    const QByteArray payload = q2::BuildSetPinPayload(window_->edSN->text(), security()->edSetPIN->text());
    const bool ok = Exchange(q2::kCmdPin, payload, {q2::kShortAnswerLength});
    if (ok) ShowPin(Answer());
    window_->ShowResult(ok);
}

void IdentityCommands::btnGetPINClick() {
    const bool ok = Exchange(q2::kCmdPin, {}, {q2::kShortAnswerLength});
    if (ok) ShowPin(Answer());
    window_->ShowResult(ok);
}

void IdentityCommands::btnSetPIN2Click() {
    const QByteArray payload =
        q2::BuildFactorySetPinPayload(window_->edSN->text(), factory()->edSetPIN2->text());
    const bool ok = Exchange(q2::kCmdPin, payload, {q2::kShortAnswerLength});
    if (ok) ShowPin(Answer());
    window_->ShowResult(ok);
}

void IdentityCommands::edPINChange() { window_->chkPIN->setChecked(true); }

// ---- Cipher ----------------------------------------------------------------------------------

void IdentityCommands::btnEncTypeClick() {
    SecurityPage* s = security();
    const q2::DeviceCipherType type = s->rbEncSES->isChecked()   ? q2::DeviceCipherType::Ses
                                      : s->rbEncAES->isChecked() ? q2::DeviceCipherType::Aes
                                                                 : q2::DeviceCipherType::None;
    window_->ShowResult(
        Exchange(q2::kCmdEncryptType, q2::BuildEncryptTypePayload(type), {q2::kRestartAnswerLength}));
}

void IdentityCommands::btnSetSESClick() {
    const auto payload = q2::BuildSetSesPayload(window_->edSESKey->text(), window_->edSESPub->text());
    if (!payload) {
        window_->ShowText(false, q2::InvalidKeyText());
        return;
    }
    window_->ShowResult(window_->SendCommand(q2::kCmdCipherKey, *payload));
}

void IdentityCommands::btnSetAESClick() {
    const auto payload = q2::BuildSetAesPayload(window_->edAESKey->text());
    if (!payload) {
        window_->ShowText(false, q2::InvalidKeyText());
        return;
    }
    window_->ShowResult(window_->SendCommand(q2::kCmdCipherKey, *payload));
}

void IdentityCommands::btnClearSESClick() {
    window_->edSESKey->setText(QLatin1String(q2::kDefaultSesKeyText));
    window_->edSESPub->setText(QLatin1String(q2::kDefaultSesPubText));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    btnSetSESClick();
}

void IdentityCommands::btnClearAESClick() {
    window_->edAESKey->setText(QLatin1String(q2::kDefaultAesKeyText));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    btnSetAESClick();
}

void IdentityCommands::rbEncSESClick() { window_->pcEncrypt->setCurrentWidget(window_->tsSES); }

void IdentityCommands::rbEncAESClick() { window_->pcEncrypt->setCurrentWidget(window_->tsAES); }

// ---- Engineer and scan modes ----------------------------------------------------------------

void IdentityCommands::btnEngineerModeClick() {
    CommPage* c = comm();
    const QByteArray payload =
        q2::BuildEngineerModePayload(c->cmbEngineerMode->currentIndex(), c->edEngineerModeDelay->text());
    window_->ShowResult(window_->SendCommand(q2::kCmdEngineerMode, payload));
}

void IdentityCommands::btnEngineerModeStopClick() {
    window_->ShowResult(window_->SendCommand(q2::kCmdEngineerMode, q2::BuildStopEngineerModePayload()));
}

void IdentityCommands::btnScanDeviceClick() {
    CommPage* c = comm();
    c->edScanDevice->clear();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QByteArray payload = q2::BuildScanDevicePayload(c->edScanMask->text(), c->cmbScan->currentIndex());
    const bool ok = Exchange(q2::kCmdScanDevice, payload, {q2::kShortAnswerLength});
    if (ok) c->edScanDevice->setText(q2::DecodeIdentityRecord(Answer())->scanText());
    window_->ShowResult(ok);
}

// ---- Free command ---------------------------------------------------------------------------

void IdentityCommands::btnCommandClick() {
    CommandTestPage* p = commandTest();
    p->edRecvData->clear();
    const quint16 code = q2::FreeCommandCodeFromText(p->edCommand->text());
    QByteArray payload;
    if (p->chkData->isChecked()) {
        const auto data = q2::ParseFreeCommandData(p->edData->text());
        if (!data) {
            window_->ShowText(false, q2::FreeCommandDataErrorText());
            return;
        }
        payload = *data;
    }
    const bool ok = window_->SendCommand(code, payload, q2::kFreeCommandTimeoutMs);
    if (ok) {
        p->edRecvData->setText(q2::FreeCommandAnswerText(Answer()));
        p->edRecvData->setCursorPosition(0);
    }
    window_->ShowResult(ok);
}

// ---- Device-model combo ---------------------------------------------------------------------

void IdentityCommands::cmbSetModelCloseUp(int index) {
    if (const auto text = q2::SetVersionTextForModelItem(deviceModelList_, index))
        factory()->cmbSetVersion->setEditText(*text);
}
