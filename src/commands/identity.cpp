/*
 * Carries out the identity, serial line, restart, PIN, cipher, engineer, scan and free-command
 * buttons of several pages. Each handler reads its inputs from the page widgets, builds a payload
 * with a q2 helper, exchanges it through the page host and writes the decoded answer back into the
 * widgets. Exchange passes the accepted answer lengths and the timeout on to q2::SendExpecting.
 * Answer reads the host's latest result, so it belongs to the exchange just made and is read only
 * after a successful one.
 */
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

#include "identity_pages.h"
#include "messages.h"
#include "modelprofile_apply.h"

using q2::Msg;
namespace kit = q2::pagekit;

namespace {

// Initial's progress after the device accepted: 100 steps of 50 ms while it restarts, then the
// clock is set.
constexpr int kRestartSteps = 100;
constexpr int kRestartStepMs = 50;
constexpr int kBeforeClockMs = 100;
// The 100 restart steps fill the bar up to 99 of 120. The bar then shows 115 before the clock and
// 120 once the clock is sent, so a full run waits about 5 s plus 100 ms.
constexpr int kInitialBarMaximum = 120;
constexpr int kBarBeforeClock = 115;

}  // namespace

IdentityCommands::IdentityCommands(q2::PageHost& host, QObject* parent)
    : QObject(parent), host_(host) {
    setObjectName(QStringLiteral("identityCommands"));
}

bool IdentityCommands::Exchange(quint16 code, const QByteArray& payload,
                                std::initializer_list<int> lengths, int timeoutMs) {
    return q2::SendExpecting(host_, code, payload, lengths, timeoutMs);
}

QByteArray IdentityCommands::Answer() const {
    return host_.result().payloadBytes();
}

// ---- Identity -------------------------------------------------------------------------------

void IdentityCommands::btnGetSNClick() {
    FactoryPage* f = factory();
    // Both result panels are blanked and highlighted before anything else, so no earlier OK or
    // ERROR stays on show.
    for (QLabel* p : {f->pnInitial2, f->pnInitial3}) {
        p->clear();
        kit::SetPanelColour(p, kit::HighlightColour());
    }
    if (host_.edition().moduleEdition) {
        // Wakes a module up; whatever it says is not examined.
        for (int i = 0; i < 2; ++i)
            host_.RawExchange(q2::kModuleWakeUp, q2::kModuleWakeUpTimeoutMs, 0);
        // Module editions then have the host address them by the serial text 00000000, before the
        // captions and the model profile are applied.
        host_.ForceSerialAddressing(QStringLiteral("00000000"));
    }
    host_.ApplyCaptions();
    q2::ApplyModelProfile(host_, *this);
}

void IdentityCommands::btnSetIDClick() {
    const QByteArray payload =
        q2::BuildSetIdPayload(host_.targetSerialText(), common()->edSetID->text());
    const bool ok = Exchange(q2::kCmdDeviceId, payload, {q2::kShortAnswerLength});
    if (ok) {
        const auto a = q2::DecodeDeviceIdAnswer(Answer());
        common()->pnDeviceSN->setText(a->serialText());
        common()->pnDeviceID->setText(a->idText());
        // Only a direct link moves the host's target ID to the new one; otherwise the target ID
        // stays as it was.
        if (host_.direct()) host_.SetTargetIdText(a->idText());
    }
    host_.ShowResult(ok);
}

void IdentityCommands::btnGetIDClick() {
    const bool ok = Exchange(q2::kCmdDeviceId, {}, {q2::kShortAnswerLength});
    if (ok) {
        const auto a = q2::DecodeDeviceIdAnswer(Answer());
        common()->pnDeviceSN->setText(a->serialText());
        common()->pnDeviceID->setText(a->idText());
        if (host_.direct()) host_.SetTargetIdText(a->idText());
        // Unlike Set ID, the read also fills the special panel.
        common()->pnSpecial->setText(a->specialText());
    }
    host_.ShowResult(ok);
}

void IdentityCommands::btnGetVersionClick() {
    // The four panels are cleared first, so a failed read leaves them empty instead of showing the
    // previous device's name and version.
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
    host_.ShowResult(ok);
}

void IdentityCommands::btnSerVersionClick() {
    FactoryPage* f = factory();
    const QString name = f->cmbSetVersion->currentText();
    // A hidden model combo sends no model index at all, not its current item.
    const std::optional<int> modelIndex = f->cmbSetModel->isHidden()
                                              ? std::nullopt
                                              : std::optional<int>(f->cmbSetModel->currentIndex());
    const q2::SetVersionCheck check = q2::CheckSetVersionInput(name, modelIndex);
    // Any check result other than Ok is reported as text and nothing is sent; the built payload is
    // taken only after Ok.
    if (check != q2::SetVersionCheck::Ok) {
        host_.ShowText(false, q2::SetVersionCheckText(check));
        return;
    }
    const bool ok = Exchange(q2::kCmdVersion, *q2::BuildSetVersionPayload(name, modelIndex),
                             {q2::kLongAnswerLength});
    if (ok) {
        const auto v = q2::DecodeVersion(Answer());
        // A set shows the answer only on the common page; the factory page's copies are left as
        // they were.
        common()->pnDevicelName->setText(v->name);
        common()->pnDeviceVER->setText(v->versionText());
    }
    host_.ShowResult(ok);
}

void IdentityCommands::btnSetSNClick() {
    FactoryPage* f = factory();
    const auto payload = q2::BuildSetSerialPayload(f->edSetSN2->text());
    if (!payload) {
        host_.ShowText(false, q2::NewSerialInputText());
        return;
    }
    const bool ok = Exchange(q2::kCmdSetSerial, *payload, {q2::kShortAnswerLength});
    if (ok) {
        const auto d = q2::DecodeIdentityRecord(Answer());
        common()->pnDeviceSN->setText(d->serialText());
        // The host's target serial follows the new one, so later requests address the device by
        // it.
        host_.SetTargetSerialText(d->serialText());
        common()->pnDeviceID->setText(d->idHexText());
        // With auto increment ticked, the serial box moves on by one, ready for the next unit.
        // This runs only after a successful set.
        if (f->chkAutoInc->isChecked()) btnIncSNClick();
    }
    host_.ShowResult(ok);
}

void IdentityCommands::IncrementSerial(int step) {
    QLineEdit* e = factory()->edSetSN2;
    // A text the helper cannot step leaves the box unchanged.
    if (const auto next = q2::IncrementSerialText(e->text(), step)) e->setText(*next);
}

void IdentityCommands::btnIncSNClick() {
    IncrementSerial(1);
}
void IdentityCommands::btnIncSN2Click() {
    IncrementSerial(2);
}
void IdentityCommands::btnIncSN4Click() {
    IncrementSerial(4);
}
void IdentityCommands::btnIncSN10Click() {
    IncrementSerial(10);
}

void IdentityCommands::btnGenSNClick() {
    const QDate today = QDate::currentDate();
    // Built only from today's year and month; nothing is sent.
    factory()->edSetSN2->setText(q2::GeneratedSerialText(today.year(), today.month()));
}

// ---- Serial line --------------------------------------------------------------------------------

void IdentityCommands::ShowBaudrate(const q2::SerialLineIndexes& line, bool port2) {
    CommPage* c = comm();
    ModuleCommPage* m = moduleComm();
    // port2 picks the module page's boxes. For example, {10, 2, 1, 0} selects item 10 of the baud
    // box, 2 of parity, 1 of data bits and 0 of stop bits.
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
    // The combo indexes are sent as they stand, so the item order in these boxes decides the
    // values.
    const q2::SerialLineIndexes line{c->cmbSetBaud->currentIndex(), c->cmbSetParity->currentIndex(),
                                     c->cmbSetData->currentIndex(), c->cmbSetStop->currentIndex()};
    const bool ok =
        Exchange(q2::kCmdBaudrate, q2::BuildSetBaudratePayload(line), {q2::kShortAnswerLength});
    if (ok) ShowBaudrate(*q2::DecodeBaudrate(Answer(), false, q2::kBaudItemCount), false);
    host_.ShowResult(ok);
}

void IdentityCommands::btnGetBaudrateClick() {
    // A read accepts either a short or a long answer and decodes it with the flag true, while a
    // set's answer is decoded with false.
    const bool ok = Exchange(q2::kCmdBaudrate, {}, {q2::kShortAnswerLength, q2::kLongAnswerLength});
    if (ok) ShowBaudrate(*q2::DecodeBaudrate(Answer(), true, q2::kBaudItemCount), false);
    host_.ShowResult(ok);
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
    const q2::CommDelayTexts texts{c->edCommTimeout->text(), c->edCommTxDelay->text(),
                                   c->edCommRxDelay->text(), c->edCommEof1->text(),
                                   c->edCommEof2->text()};
    const bool ok =
        Exchange(q2::kCmdCommDelay, q2::BuildSetCommDelayPayload(texts), {q2::kShortAnswerLength});
    // The values decoded from the answer replace the typed texts, so the boxes show what the
    // device answered.
    if (ok) ShowCommDelay(c, *q2::DecodeCommDelay(Answer(), false));
    host_.ShowResult(ok);
}

void IdentityCommands::btnGetCommDelayClick() {
    const bool ok =
        Exchange(q2::kCmdCommDelay, {}, {q2::kShortAnswerLength, q2::kLongAnswerLength});
    if (ok) ShowCommDelay(comm(), *q2::DecodeCommDelay(Answer(), true));
    host_.ShowResult(ok);
}

void IdentityCommands::btnSetBaud2Click() {
    ModuleCommPage* m = moduleComm();
    const q2::SerialLineIndexes line{m->cmbBaud2->currentIndex(), m->cmbParity2->currentIndex(),
                                     m->cmbData2->currentIndex(), m->cmbStop2->currentIndex()};
    const bool ok = Exchange(q2::kCmdPort2Baudrate, q2::BuildSetBaudratePayload(line),
                             {q2::kShortAnswerLength});
    // Port 2 uses its own item count and writes into the module page's boxes.
    if (ok) ShowBaudrate(*q2::DecodeBaudrate(Answer(), false, q2::kPort2BaudItemCount), true);
    host_.ShowResult(ok);
}

void IdentityCommands::btnGetBaud2Click() {
    // Unlike the main port, a port 2 read accepts only the short answer and is decoded with false.
    const bool ok = Exchange(q2::kCmdPort2Baudrate, {}, {q2::kShortAnswerLength});
    if (ok) ShowBaudrate(*q2::DecodeBaudrate(Answer(), false, q2::kPort2BaudItemCount), true);
    host_.ShowResult(ok);
}

void IdentityCommands::btnSetCommDelay2Click() {
    ModuleCommPage* m = moduleComm();
    const q2::Port2DelayTexts texts{m->edCommTimeout2->text(), m->edCommTxDelay2->text(),
                                    m->edCommRxDelay2->text()};
    const bool ok = Exchange(q2::kCmdPort2CommDelay, q2::BuildSetPort2CommDelayPayload(texts),
                             {q2::kShortAnswerLength});
    if (ok) ShowPort2Delay(m, *q2::DecodePort2CommDelay(Answer()));
    host_.ShowResult(ok);
}

void IdentityCommands::btnGetCommDelay2Click() {
    const bool ok = Exchange(q2::kCmdPort2CommDelay, {}, {q2::kShortAnswerLength});
    if (ok) ShowPort2Delay(moduleComm(), *q2::DecodePort2CommDelay(Answer()));
    host_.ShowResult(ok);
}

void IdentityCommands::btnComm19200Click() {
    // Only preselects these fixed indexes in the main port's boxes; Set Baudrate must still be
    // pressed to send them.
    ShowBaudrate({10, 2, 1, 0}, false);
}

void IdentityCommands::btnComm115200Click() {
    ShowBaudrate({14, 0, 1, 0}, false);
}

// ---- Restart family -------------------------------------------------------------------------

bool IdentityCommands::Restart(q2::RestartMode mode) {
    // The timeout depends on the restart mode and the device's model code, and the target serial
    // text goes into the payload.
    return Exchange(q2::kCmdRestart, q2::BuildRestartPayload(host_.targetSerialText(), mode),
                    {q2::kRestartAnswerLength},
                    q2::RestartTimeoutMs(mode, host_.device().modelCode));
}

void IdentityCommands::btnWarmStartClick() {
    host_.ShowResult(Restart(q2::RestartMode::WarmStart));
}

void IdentityCommands::btnNetInitialClick() {
    host_.ShowResult(Restart(q2::RestartMode::NetInitial));
}

void IdentityCommands::btnInitialClick() {
    FactoryPage* f = factory();
    QLabel* result = f->pnInitial2;
    result->clear();
    kit::SetPanelColour(result, kit::HighlightColour());
    bool ok = Restart(q2::RestartMode::Initial);
    // With neither the clock nor the language box ticked, an accepted restart is reported at once,
    // with no waiting.
    if (ok && (f->chkSetClock->isChecked() || f->chkLanguage->isChecked())) {
        // The device restarts meanwhile. The pages stay off so that no other command reaches it
        // half-way; the window stays alive (Close and the menus still act).
        const bool setClock = f->chkSetClock->isChecked();
        const auto wait = host_.BeginLongOperation(q2::LongOperationKind::Wait);
        // The loop stops as soon as the wait is aborted. Each step also sets the bar; for example,
        // step 50 shows 50 of 120.
        for (int step = 0; step < kRestartSteps && !wait->aborted(); ++step) {
            wait->SetProgress(step, kInitialBarMaximum);
            wait->Pause(kRestartStepMs);
        }
        // With only the language box ticked, the wait still runs but no clock goes out. The clock
        // is sent only when this Pause returns true.
        if (setClock && wait->Pause(kBeforeClockMs)) {
            wait->SetProgress(kBarBeforeClock, kInitialBarMaximum);
            // Its result is not examined: the reset itself already succeeded.
            host_.SendCommand(q2::kCmdSetClock,
                              q2::BuildDateTimePayload(QDateTime::currentDateTime()));
            wait->SetProgress(kInitialBarMaximum, kInitialBarMaximum);
        }
        // With the host gone no widget may be touched, so the handler returns before writing the
        // result panel.
        if (wait->hostGone()) return;
        if (wait->aborted()) {
            // The link went away during the restart (Close, another language): the device was
            // not given its clock, and the message bar already says why.
            result->setText(Msg("ERROR!"));
            kit::SetPanelColour(result, QColor(255, 255, 0));
            return;
        }
    }
    result->setText(ok ? Msg("OK.") : Msg("ERROR!"));
    // Green for OK and yellow for ERROR, the same yellow as the aborted case above.
    kit::SetPanelColour(result, ok ? QColor(0, 128, 0) : QColor(255, 255, 0));
    host_.ShowResult(ok);
}

// ---- PIN --------------------------------------------------------------------------------------

void IdentityCommands::ShowPin(const QByteArray& answer) {
    // The set and get answers are both the short length and are decoded the same way.
    const QString pin = *q2::DecodePin(answer);
    security()->edGetPIN->setText(pin);
    // The next requests carry the device's PIN (its box ticked even when the text stays the same).
    host_.SetDevicePin(pin);
}

void IdentityCommands::btnSetPINClick() {
    const QByteArray payload =
        q2::BuildSetPinPayload(host_.targetSerialText(), security()->edSetPIN->text());
    const bool ok = Exchange(q2::kCmdPin, payload, {q2::kShortAnswerLength});
    if (ok) ShowPin(Answer());
    host_.ShowResult(ok);
}

void IdentityCommands::btnGetPINClick() {
    const bool ok = Exchange(q2::kCmdPin, {}, {q2::kShortAnswerLength});
    if (ok) ShowPin(Answer());
    host_.ShowResult(ok);
}

void IdentityCommands::btnSetPIN2Click() {
    const QByteArray payload =
        q2::BuildFactorySetPinPayload(host_.targetSerialText(), factory()->edSetPIN2->text());
    const bool ok = Exchange(q2::kCmdPin, payload, {q2::kShortAnswerLength});
    if (ok) ShowPin(Answer());
    host_.ShowResult(ok);
}

// ---- Cipher ----------------------------------------------------------------------------------

void IdentityCommands::btnEncTypeClick() {
    SecurityPage* s = security();
    // SES wins when checked, then AES; with neither checked, the type sent is None.
    const q2::DeviceCipherType type = s->rbEncSES->isChecked()   ? q2::DeviceCipherType::Ses
                                      : s->rbEncAES->isChecked() ? q2::DeviceCipherType::Aes
                                                                 : q2::DeviceCipherType::None;
    // The answer is judged by the restart answer length rather than the short one.
    host_.ShowResult(Exchange(q2::kCmdEncryptType, q2::BuildEncryptTypePayload(type),
                              {q2::kRestartAnswerLength}));
}

void IdentityCommands::btnSetSESClick() {
    const q2::CipherKeyTexts keys = host_.cipherKeyTexts();
    // The keys come from the host. A text the builder refuses stops here with a message, before
    // anything is sent.
    const auto payload = q2::BuildSetSesPayload(keys.sesKey, keys.sesPub);
    if (!payload) {
        host_.ShowText(false, q2::InvalidKeyText());
        return;
    }
    // Sent with SendCommand and no expected length, unlike the exchanges made through Exchange.
    host_.ShowResult(host_.SendCommand(q2::kCmdCipherKey, *payload));
}

void IdentityCommands::btnSetAESClick() {
    const auto payload = q2::BuildSetAesPayload(host_.cipherKeyTexts().aesKey);
    if (!payload) {
        host_.ShowText(false, q2::InvalidKeyText());
        return;
    }
    host_.ShowResult(host_.SendCommand(q2::kCmdCipherKey, *payload));
}

void IdentityCommands::btnClearSESClick() {
    q2::CipherKeyTexts keys = host_.cipherKeyTexts();
    keys.sesKey = QLatin1String(q2::kDefaultSesKeyText);
    keys.sesPub = QLatin1String(q2::kDefaultSesPubText);
    host_.SetCipherKeyTexts(keys);
    // Lets the new key texts repaint before the blocking send, without taking any click meanwhile.
    // btnSetSESClick then reads the texts back from the host.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    btnSetSESClick();
}

void IdentityCommands::btnClearAESClick() {
    q2::CipherKeyTexts keys = host_.cipherKeyTexts();
    keys.aesKey = QLatin1String(q2::kDefaultAesKeyText);
    host_.SetCipherKeyTexts(keys);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Same order as clearing SES: store the default, repaint, then send it through the ordinary
    // AES handler.
    btnSetAESClick();
}

void IdentityCommands::rbEncSESClick() {
    // The SES button shows sheet 0 and the AES button sheet 1; nothing is sent.
    host_.cipherKeySheets()->setCurrentIndex(0);
}

void IdentityCommands::rbEncAESClick() {
    host_.cipherKeySheets()->setCurrentIndex(1);
}

// ---- Engineer and scan modes ----------------------------------------------------------------

void IdentityCommands::btnEngineerModeClick() {
    CommPage* c = comm();
    // The delay text goes into the payload as typed, and the command is sent with SendCommand and
    // no expected length.
    const QByteArray payload = q2::BuildEngineerModePayload(c->cmbEngineerMode->currentIndex(),
                                                            c->edEngineerModeDelay->text());
    host_.ShowResult(host_.SendCommand(q2::kCmdEngineerMode, payload));
}

void IdentityCommands::btnEngineerModeStopClick() {
    host_.ShowResult(host_.SendCommand(q2::kCmdEngineerMode, q2::BuildStopEngineerModePayload()));
}

void IdentityCommands::btnScanDeviceClick() {
    CommPage* c = comm();
    c->edScanDevice->clear();
    // Lets the cleared box repaint before the blocking exchange, without handling user input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QByteArray payload =
        q2::BuildScanDevicePayload(c->edScanMask->text(), c->cmbScan->currentIndex());
    const bool ok = Exchange(q2::kCmdScanDevice, payload, {q2::kShortAnswerLength});
    // The same record decoder as Set Serial turns the short answer into the scan text.
    if (ok) c->edScanDevice->setText(q2::DecodeIdentityRecord(Answer())->scanText());
    host_.ShowResult(ok);
}

// ---- Free command ---------------------------------------------------------------------------

void IdentityCommands::btnCommandClick() {
    CommandTestPage* p = commandTest();
    p->edRecvData->clear();
    const quint16 code = q2::FreeCommandCodeFromText(p->edCommand->text());
    // Without the data box ticked, the command goes out with an empty payload, whatever the data
    // text holds.
    const QByteArray payload =
        p->chkData->isChecked() ? q2::ParseFreeCommandData(p->edData->text()) : QByteArray();
    // The free command has its own timeout and no expected answer length, so any answer is shown.
    const bool ok = host_.SendCommand(code, payload, q2::kFreeCommandTimeoutMs);
    if (ok) {
        p->edRecvData->setText(q2::FreeCommandAnswerText(Answer()));
        // The cursor goes back to 0 so a long answer shows from its start.
        p->edRecvData->setCursorPosition(0);
    }
    host_.ShowResult(ok);
}

// ---- Device-model combo ---------------------------------------------------------------------

void IdentityCommands::cmbSetModelCloseUp(int index) {
    // An item the helper has no text for leaves the version text as it was.
    if (const auto text = q2::SetVersionTextForModelItem(host_.device().modelList, index))
        factory()->cmbSetVersion->setEditText(*text);
}
