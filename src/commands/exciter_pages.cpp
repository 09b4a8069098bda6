// The exciter pages: a single exciter (timing, presets, area ID, LED) and the multi-channel one.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "defaults_logic.h"
#include "reader_pagekit.h"

using namespace q2::pagekit;
namespace rk = q2::readerkit;

namespace {

// Prefix plus decimal number with no padding, so ("edM8ID", 8) gives "edM8ID8".
QByteArray Numbered(const char* prefix, int n) {
    return QByteArray(prefix) + QByteArray::number(n);
}

// The channel IDs of the multi-channel exciter at start and after Default.
const char* const kM8Ids[] = {"0001", "0002", "0003", "0004", "0005", "0006", "0007", "0008"};

// The position of each entry is the LED index sent with a message mode and selected from an
// answer; the combo starts on index 4, "Red LED (10%)", and RestoreDefaults returns to it.
const QStringList kExciterLeds = {"LED Off",       "Red LED",         "Green LED",     "Blue LED",
                                  "Red LED (10%)", "Green LED (10%)", "Blue LED (10%)"};

}  // namespace

// ---- EXCITER ------------------------------------------------------------------------------------

ExciterPage::ExciterPage(q2::PageHost& host) : CommandPage(host, QStringLiteral("tsVKEXS")) {
    // Three columns side by side: the exciter settings, the two preset groups, and the area ID
    // over the card LED, which alone takes stretch factor 1 and so absorbs spare width.
    auto* row = new QHBoxLayout(this);

    gbExciter = Named(new QGroupBox(this), "gbExciter");
    captions_.Text(gbExciter, "EXCITER");
    {
        auto* g = new QGridLayout(gbExciter);
        // Start values match RestoreDefaults: Slave, delay 0, loop 30 and power 2; delay and loop
        // are labelled in units of 10 ms, so a loop of 30 reads as 300 ms.
        cmbExciterMode =
            rk::CaptionCombo(gbExciter, "cmbExciterMode", captions_, {"Slave", "Master"}, 0);
        edExciterDelay = rk::NumberEdit(gbExciter, "edExciterDelay", 5, "0");
        edExciterLoop = rk::NumberEdit(gbExciter, "edExciterLoop", 5, "30");
        edExciterPower = rk::NumberEdit(gbExciter, "edExciterPower", 1, "2");
        rk::Field(g, 0, 0, cmbExciterMode, "lblExciterMode", captions_, "Mode");
        rk::Field(g, 1, 0, edExciterDelay, "lblExciterDelay", captions_, "Delay", "x10ms");
        rk::Field(g, 2, 0, edExciterLoop, "lblExciterLoop", captions_, "Loop", "x10ms");
        rk::Field(g, 3, 0, edExciterPower, "lblExciterPower", captions_, "Power");
        btnSetExciter = rk::Button(gbExciter, "btnSetExciter", captions_, "Set Exciter Mode", this,
                                   &ExciterPage::btnSetExciterClick);
        btnGetExciter = rk::Button(gbExciter, "btnGetExciter", captions_, "Get", this,
                                   &ExciterPage::btnGetExciterClick, false);
        btnExciterSync = rk::Button(gbExciter, "btnExciterSync", captions_, "Send Exciter Sync",
                                    this, &ExciterPage::btnExciterSyncClick);
        // Set spans two columns with Get in the third; row 6 takes the stretch so the rows above
        // stay packed at the top.
        g->addWidget(btnSetExciter, 4, 0, 1, 2);
        g->addWidget(btnGetExciter, 4, 2);
        g->addWidget(btnExciterSync, 5, 0, 1, 2);
        g->setRowStretch(6, 1);
    }

    auto* presets = new QVBoxLayout;
    gbExciter2 = Named(new QGroupBox(this), "gbExciter2");
    captions_.Text(gbExciter2, "Exciter x 2 Mode");
    {
        auto* v = new QVBoxLayout(gbExciter2);
        // These preset buttons and the four below all lead to SendPreset, each with a fixed
        // q2::ExciterPreset.
        btnSetExciter21 = rk::Button(gbExciter2, "btnSetExciter21", captions_, "Set Exciter #1",
                                     this, &ExciterPage::btnSetExciter21Click);
        btnSetExciter22 = rk::Button(gbExciter2, "btnSetExciter22", captions_, "Set Exciter #2",
                                     this, &ExciterPage::btnSetExciter22Click);
        v->addWidget(btnSetExciter21);
        v->addWidget(btnSetExciter22);
    }
    gbExciter4 = Named(new QGroupBox(this), "gbExciter4");
    captions_.Text(gbExciter4, "Exciter x 4 Mode");
    {
        auto* g = new QGridLayout(gbExciter4);
        btnSetExciter41 = rk::Button(gbExciter4, "btnSetExciter41", captions_, "Set Exciter #1",
                                     this, &ExciterPage::btnSetExciter41Click);
        btnSetExciter42 = rk::Button(gbExciter4, "btnSetExciter42", captions_, "Set Exciter #2",
                                     this, &ExciterPage::btnSetExciter42Click);
        btnSetExciter43 = rk::Button(gbExciter4, "btnSetExciter43", captions_, "Set Exciter #3",
                                     this, &ExciterPage::btnSetExciter43Click);
        btnSetExciter44 = rk::Button(gbExciter4, "btnSetExciter44", captions_, "Set Exciter #4",
                                     this, &ExciterPage::btnSetExciter44Click);
        g->addWidget(btnSetExciter41, 0, 0);
        g->addWidget(btnSetExciter42, 0, 1);
        g->addWidget(btnSetExciter43, 1, 0);
        g->addWidget(btnSetExciter44, 1, 1);
    }
    presets->addWidget(gbExciter2);
    presets->addWidget(gbExciter4);
    presets->addStretch(1);

    auto* right = new QVBoxLayout;
    gbExID = Named(new QGroupBox(this), "gbExID");
    captions_.Text(gbExID, "Area ID");
    {
        auto* g = new QGridLayout(gbExID);
        // Starts at "0001"; RestoreDefaults instead derives the value from the target's serial
        // text.
        edExID = Edit(gbExID, "edExID", 4, QStringLiteral("0001"), 60);
        rk::Field(g, 0, 0, edExID, "lblExID", captions_, "Area ID");
        btnSetExID = rk::Button(gbExID, "btnSetExID", captions_, "Set Area ID", this,
                                &ExciterPage::btnSetExIDClick);
        btnGetExID = rk::Button(gbExID, "btnGetExID", captions_, "Get", this,
                                &ExciterPage::btnGetExIDClick, false);
        g->addLayout(rk::ButtonRow({btnSetExID, btnGetExID}), 1, 0, 1, 3);
    }
    gbExciterLed = Named(new QGroupBox(this), "gbExciterLed");
    captions_.Text(gbExciterLed, "Card LED");
    {
        auto* g = new QGridLayout(gbExciterLed);
        cmbMessageLed2 =
            rk::CaptionCombo(gbExciterLed, "cmbMessageLed2", captions_, kExciterLeds, 4);
        chkActiveLed2 = rk::CheckBox(gbExciterLed, "chkActiveLed2", captions_, "Active", true);
        rk::Field(g, 0, 0, cmbMessageLed2, "lblMessageLed2", captions_, "LED");
        g->addWidget(chkActiveLed2, 0, 2);
        btnSetMessageMode2 =
            rk::Button(gbExciterLed, "btnSetMessageMode2", captions_, "Set Message Mode", this,
                       &ExciterPage::btnSetMessageMode2Click);
        btnGetMessageMode2 = rk::Button(gbExciterLed, "btnGetMessageMode2", captions_, "Get", this,
                                        &ExciterPage::btnGetMessageMode2Click, false);
        g->addWidget(btnSetMessageMode2, 1, 1);
        g->addWidget(btnGetMessageMode2, 1, 2);
    }
    // Shown by the profiles of the exciter readers that have it.
    gbExciterLed->hide();
    right->addWidget(gbExID);
    right->addWidget(gbExciterLed);
    right->addStretch(1);

    row->addWidget(gbExciter);
    row->addLayout(presets);
    row->addLayout(right, 1);
}

// Shared by Set, Get, Sync and every preset: one exchange on kCmdExciter, then on success the
// answer's mode, delay and loop overwrite the page, and power too when withPower is set, which
// holds for every caller except Sync. The result is shown either way, and on failure the fields
// keep what was typed.
void ExciterPage::SendExciter(const QByteArray& payload, bool withPower) {
    const bool ok = q2::SendExpecting(host_, q2::kCmdExciter, payload, {q2::kReaderAnswerLength});
    if (ok) {
        const auto s = q2::DecodeExciter(host_.result().payloadBytes());
        rk::SelectItem(cmbExciterMode, s->mode);
        edExciterDelay->setText(q2::DecimalText(s->delay));
        edExciterLoop->setText(q2::DecimalText(s->loop));
        // Sync builds its payload without the power text, and with withPower false the answer's
        // power leaves the edit untouched.
        if (withPower) edExciterPower->setText(q2::DecimalText(s->power));
    }
    host_.ShowResult(ok);
}

void ExciterPage::btnSetExciterClick() {
    // Mode goes as the combo index, 0 for Slave and 1 for Master, with delay, loop and power
    // passed as raw text for the builder to convert.
    SendExciter(q2::BuildExciterPayload(cmbExciterMode->currentIndex(), edExciterDelay->text(),
                                        edExciterLoop->text(), edExciterPower->text()),
                true);
}

void ExciterPage::btnGetExciterClick() {
    // An empty payload on the same command is the read; the answer fills all four fields.
    SendExciter({}, true);
}

void ExciterPage::btnExciterSyncClick() {
    SendExciter(q2::BuildExciterSyncPayload(cmbExciterMode->currentIndex(), edExciterDelay->text(),
                                            edExciterLoop->text()),
                false);
}

// Only the preset and the Power text go into the payload; mode, delay and loop on the page are not
// read, though the answer then overwrites them.
void ExciterPage::SendPreset(q2::ExciterPreset preset) {
    SendExciter(q2::BuildExciterPresetPayload(preset, edExciterPower->text()), true);
}

// Six one-line handlers, one per preset button, differing only in the ExciterPreset value.
void ExciterPage::btnSetExciter21Click() {
    SendPreset(q2::ExciterPreset::Two1);
}
void ExciterPage::btnSetExciter22Click() {
    SendPreset(q2::ExciterPreset::Two2);
}
void ExciterPage::btnSetExciter41Click() {
    SendPreset(q2::ExciterPreset::Four1);
}
void ExciterPage::btnSetExciter42Click() {
    SendPreset(q2::ExciterPreset::Four2);
}
void ExciterPage::btnSetExciter43Click() {
    SendPreset(q2::ExciterPreset::Four3);
}
void ExciterPage::btnSetExciter44Click() {
    SendPreset(q2::ExciterPreset::Four4);
}

// Set and Get share this; on success the decoded area ID replaces the edit's text, so after a Set
// the edit shows what the reader answered.
void ExciterPage::SendAreaId(const QByteArray& payload) {
    const bool ok = q2::SendExpecting(host_, q2::kCmdAreaId, payload, {q2::kReaderAnswerLength});
    if (ok) edExID->setText(*q2::DecodeAreaId(host_.result().payloadBytes()));
    host_.ShowResult(ok);
}

void ExciterPage::btnSetExIDClick() {
    SendAreaId(q2::BuildAreaIdPayload(edExID->text()));
}

void ExciterPage::btnGetExIDClick() {
    SendAreaId({});
}

// The two delay edits this is used for are not built on this page, so they are found through the
// host by object name; qobject_cast yields null when nothing by that name is a QLineEdit, and
// every caller tests for null.
QLineEdit* ExciterPage::ReaderDelay(const char* name) const {
    return qobject_cast<QLineEdit*>(host_.FindControl(QLatin1String(name)));
}

// Restores the constructor's start values except the area ID, which comes from
// q2::DefaultExciterAreaId on the target serial text rather than the fixed "0001"; each delay edit
// found through the host is reset to 30.
void ExciterPage::RestoreDefaults() {
    cmbExciterMode->setCurrentIndex(0);
    edExciterDelay->setText(QStringLiteral("0"));
    edExciterLoop->setText(QStringLiteral("30"));
    edExciterPower->setText(QStringLiteral("2"));
    edExID->setText(q2::DefaultExciterAreaId(host_.targetSerialText()));
    cmbMessageLed2->setCurrentIndex(4);
    chkActiveLed2->setChecked(true);
    for (const char* name : {"edMessageLedDelay", "edMessageBeepDelay"})
        if (QLineEdit* delay = ReaderDelay(name)) delay->setText(QStringLiteral("30"));
}

// Sends an empty string for any delay edit that cannot be found; on success writes back the active
// flag, the LED choice and both delays, skipping any delay edit that was missing.
void ExciterPage::btnSetMessageMode2Click() {
    QLineEdit* led = ReaderDelay("edMessageLedDelay");
    QLineEdit* beep = ReaderDelay("edMessageBeepDelay");
    const QByteArray payload =
        q2::BuildMessageModePayload(cmbMessageLed2->currentIndex(), chkActiveLed2->isChecked(),
                                    led ? led->text() : QString(), beep ? beep->text() : QString());
    const bool ok =
        q2::SendExpecting(host_, q2::kCmdMessageMode, payload, {q2::kReaderAnswerLength});
    if (ok) {
        const auto a = q2::DecodeMessageMode(host_.result().payloadBytes());
        chkActiveLed2->setChecked(a->active);
        rk::SelectItem(cmbMessageLed2, a->ledIndex);
        if (led) led->setText(q2::DecimalText(a->ledDelay));
        if (beep) beep->setText(q2::DecimalText(a->beepDelay));
    }
    host_.ShowResult(ok);
}

void ExciterPage::btnGetMessageMode2Click() {
    // Although the decoded answer carries ledDelay and beepDelay, this read writes back only the
    // active flag and the LED choice and leaves the delay edits as they are.
    const bool ok = q2::SendExpecting(host_, q2::kCmdMessageMode, {}, {q2::kReaderAnswerLength});
    if (ok) {
        const auto a = q2::DecodeMessageMode(host_.result().payloadBytes());
        chkActiveLed2->setChecked(a->active);
        rk::SelectItem(cmbMessageLed2, a->ledIndex);
    }
    host_.ShowResult(ok);
}

// ---- EXCITER (multi-channel) --------------------------------------------------------------------

MultiExciterPage::MultiExciterPage(q2::PageHost& host)
    : CommandPage(host, QStringLiteral("tsVKEXM")) {
    // Two groups stacked: the mode with its Set and Get, then a grid of channel panels with the
    // parameter buttons and a note beneath.
    auto* v = new QVBoxLayout(this);
    gbM8Mode = Named(new QGroupBox(this), "gbM8Mode");
    captions_.Text(gbM8Mode, "Mode");
    {
        auto* h = new QHBoxLayout(gbM8Mode);
        cmbM8Mode = rk::CaptionCombo(gbM8Mode, "cmbM8Mode", captions_, {"Loop", "Synchronous"}, 0);
        // The combo is added without a label of its own, so the accessible name gives it the
        // caption a label would otherwise supply.
        cmbM8Mode->setAccessibleName(QStringLiteral("Mode"));
        btnSetM8Mode = rk::Button(gbM8Mode, "btnSetM8Mode", captions_, "Set Mode", this,
                                  &MultiExciterPage::btnSetM8ModeClick);
        btnGetM8Mode = rk::Button(gbM8Mode, "btnGetM8Mode", captions_, "Get", this,
                                  &MultiExciterPage::btnGetM8ModeClick, false);
        h->addWidget(cmbM8Mode);
        h->addWidget(btnSetM8Mode);
        h->addWidget(btnGetM8Mode);
        h->addStretch(1);
    }

    gbM8 = Named(new QGroupBox(this), "gbM8");
    captions_.Text(gbM8, "Channel Parameter");
    {
        auto* g = new QGridLayout(gbM8);
        g->setVerticalSpacing(2);
        // Indexed by i like kM8Ids, so each table needs an entry for every channel up to
        // kM8ChannelCount; the suffix goes with "CH" into the caption, and kM8Ids gives channel 3
        // the ID "0003".
        static const char* const kChannels[] = {" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8"};
        for (int n = 1; n <= q2::kM8ChannelCount; ++n) {
            const int i = n - 1;
            QWidget* panel = Named(new QWidget(gbM8), Numbered("pnM8Ch", n).constData());
            pnM8Ch[i] = panel;
            auto* h = new QGridLayout(panel);
            h->setContentsMargins(0, 0, 0, 0);
            auto* channel = Named(new QLabel(panel), Numbered("lblM8Ch", n).constData());
            captions_.Text(channel, "CH", kChannels[i]);
            h->addWidget(channel, 0, 0);
            chkM8En[i] =
                rk::CheckBox(panel, Numbered("chkM8En", n).constData(), captions_, "Enabled", true);
            h->addWidget(chkM8En[i], 0, 1);
            edM8ID[i] = rk::NumberEdit(panel, Numbered("edM8ID", n).constData(), 5, kM8Ids[i]);
            edM8Power[i] = rk::NumberEdit(panel, Numbered("edM8Power", n).constData(), 1, "5");
            edM8Delay[i] = rk::NumberEdit(panel, Numbered("edM8Delay", n).constData(), 5, "15");
            // The ID label gets its text directly instead of through captions_, unlike the Power
            // and Delay labels beside it.
            AddField(h, 0, 2, edM8ID[i], Numbered("lblM8ID", n).constData())
                ->setText(QStringLiteral("ID:"));
            rk::Field(h, 0, 4, edM8Power[i], Numbered("lblM8Power", n).constData(), captions_,
                      "Power");
            rk::Field(h, 0, 6, edM8Delay[i], Numbered("lblM8Delay", n).constData(), captions_,
                      "Delay");
            // Panels fill column by column with i % 4 as the row and i / 4 as the column, so
            // channels 1 to 4 run down column 0 and 5 to 8 down column 1; eight channels use rows
            // 0 to 3, leaving row 4 for the buttons.
            g->addWidget(panel, i % 4, i / 4);
        }
        auto* note = Named(new QLabel(gbM8), "lblM8Note");
        captions_.Text(note, "Delay unit is 10ms, Power level is 0~9.");
        btnSetM8 = rk::Button(gbM8, "btnSetM8", captions_, "Set Channel Parameter", this,
                              &MultiExciterPage::btnSetM8Click);
        btnGetM8 = rk::Button(gbM8, "btnGetM8", captions_, "Get", this,
                              &MultiExciterPage::btnGetM8Click, false);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(note);
        buttons->addStretch(1);
        buttons->addWidget(btnSetM8);
        buttons->addWidget(btnGetM8);
        g->addLayout(buttons, 4, 0, 1, 2);
    }
    v->addWidget(gbM8Mode);
    v->addWidget(gbM8);
    v->addStretch(1);
}

void MultiExciterPage::ShowMode() {
    // Reached from the Transact callbacks of both mode buttons, so the combo shows the mode the
    // exciter reports.
    rk::SelectItem(cmbM8Mode, *q2::DecodeM8Mode(host_.result().payloadBytes()));
}

void MultiExciterPage::btnSetM8ModeClick() {
    // The combo index, 0 for Loop and 1 for Synchronous, is the mode value sent.
    rk::Transact(host_, q2::kCmdM8Mode, q2::BuildM8ModePayload(cmbM8Mode->currentIndex()),
                 q2::kReaderAnswerLength, [this] { ShowMode(); });
}

void MultiExciterPage::btnGetM8ModeClick() {
    rk::Transact(host_, q2::kCmdM8Mode, {}, q2::kReaderAnswerLength, [this] { ShowMode(); });
}

// Overwrites every panel from the decoded list, channel i of the answer going to panel i: enabled
// box, then ID, power and delay as decimal text.
void MultiExciterPage::ShowChannels() {
    const auto channels = q2::DecodeM8Channels(host_.result().payloadBytes());
    for (int i = 0; i < q2::kM8ChannelCount; ++i) {
        const q2::M8Channel& c = (*channels)[i];
        chkM8En[i]->setChecked(c.enabled);
        edM8ID[i]->setText(q2::DecimalText(c.id));
        edM8Power[i]->setText(q2::DecimalText(c.power));
        edM8Delay[i]->setText(q2::DecimalText(c.delay));
    }
}

void MultiExciterPage::btnSetM8Click() {
    // Collects each channel's box state and the raw text of its three edits in panel order; Set
    // and Get both expect kM8ChannelsLength rather than kReaderAnswerLength, since ShowChannels
    // decodes every channel from one answer.
    std::array<q2::M8ChannelTexts, q2::kM8ChannelCount> texts;
    for (int i = 0; i < q2::kM8ChannelCount; ++i)
        texts[i] = {chkM8En[i]->isChecked(), edM8ID[i]->text(), edM8Power[i]->text(),
                    edM8Delay[i]->text()};
    rk::Transact(host_, q2::kCmdM8Channels, q2::BuildM8ChannelsPayload(texts),
                 q2::kM8ChannelsLength, [this] { ShowChannels(); });
}

void MultiExciterPage::btnGetM8Click() {
    // Get sends M8ChannelsGetPayload instead of the empty payload the other reads on these pages
    // pass.
    rk::Transact(host_, q2::kCmdM8Channels, q2::M8ChannelsGetPayload(), q2::kM8ChannelsLength,
                 [this] { ShowChannels(); });
}

// Returns each channel to enabled, its kM8Ids entry, delay 15 and power 5, the constructor's start
// values; nothing is sent.
void MultiExciterPage::RestoreDefaults() {
    cmbM8Mode->setCurrentIndex(0);
    for (int i = 0; i < q2::kM8ChannelCount; ++i) {
        chkM8En[i]->setChecked(true);
        edM8ID[i]->setText(QLatin1String(kM8Ids[i]));
        edM8Delay[i]->setText(QStringLiteral("15"));
        edM8Power[i]->setText(QStringLiteral("5"));
    }
}
