/*
 * Builds the DISPLAY and CLOCK/MASTER pages and the PIN Error section of KEYPAD, and turns each
 * button into exchanges with the terminal through the page host. A click handler reads the page's
 * fields and builds a payload with the q2 terminal functions. It sends the payload with
 * host_.SendCommand or q2::SendExpecting, giving the answer length it expects, then writes the
 * decoded answer back into the fields and reports the outcome with host_.ShowResult. The volume
 * buttons, and a title set while the title mode is Auto, make two exchanges with a waiting pause
 * between them. Every visible text goes through captions_, the clock page refreshes the PC time
 * from a timer, and each RestoreDefaults puts some fields back to their starting values.
 */
#include "terminal_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "messages.h"

using namespace q2::pagekit;
using q2::Msg;

namespace {

// The device needs a moment between two exchanges of one button.
constexpr int kBetweenExchangesMs = 100;
// The PC clock field is refreshed every half second, so a change of the PC's second shows within
// at most 500 ms.
constexpr int kClockTickMs = 500;
constexpr int kGetButtonWidth = 50;
constexpr int kTextEditWidth = 200;

// The payload of the host's latest result; the handlers read it only after a send they have
// checked, so it belongs to that exchange.
QByteArray Answer(const q2::PageHost& host) {
    return host.result().payloadBytes();
}

// A command button with its caption, wired to the page's handler.
template <typename Page>
QPushButton* Command(Page* page, QWidget* parent, const char* name, const char* caption,
                     void (Page::*handler)(), Captions& captions,
                     int minimumWidth = kCommandButtonWidth) {
    // The caption is set through captions rather than directly on the button, like every other
    // text on these pages.
    QPushButton* b = Button(parent, name, minimumWidth);
    captions.Text(b, caption);
    QObject::connect(b, &QPushButton::clicked, page, handler);
    return b;
}

// A narrow button with the fixed caption "Get", placed next to the matching set button.
template <typename Page>
QPushButton* GetCommand(Page* page, QWidget* parent, const char* name, void (Page::*handler)(),
                        Captions& captions) {
    return Command(page, parent, name, "Get", handler, captions, kGetButtonWidth);
}

// A named check box with its starting state; its caption goes through captions like the buttons.
QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption, bool checked,
                    Captions& captions) {
    auto* c = Named(new QCheckBox(parent), name);
    c->setChecked(checked);
    captions.Text(c, caption);
    return c;
}

// A row of check boxes in one grid cell.
QWidget* CheckRow(QWidget* parent, std::initializer_list<QCheckBox*> boxes) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    for (QCheckBox* c : boxes) {
        c->setParent(row);
        h->addWidget(c);
    }
    h->addStretch(1);
    return row;
}

// The items are also registered with captions, so translated texts can replace them. Their order
// stays the same, and the current index is what the setting payloads send to the terminal.
QComboBox* TranslatedCombo(QWidget* parent, const char* name, const QStringList& items, int current,
                           Captions& captions) {
    QComboBox* c = Combo(parent, name, items, current);
    captions.Items(c, items);
    // Wide enough for the longest item of each language.
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

// Item texts "0" to count - 1, so each item's index equals its number; Digits(10) gives 0 to 9 for
// the volume levels.
QStringList Digits(int count) {
    QStringList items;
    for (int i = 0; i < count; ++i) items << QString::number(i);
    return items;
}

}  // namespace

// ---- DISPLAY -----------------------------------------------------------------------------------

DisplayPage::DisplayPage(q2::PageHost& host) : CommandPage(host, QStringLiteral("tsDisplay")) {
    // The tabs appear in the order the Build calls add them: settings, titles, message, action,
    // volume.
    auto* column = new QVBoxLayout(this);
    pcDisplay = Named(new QTabWidget(this), "pcDisplay");
    BuildSettings();
    BuildTitles();
    BuildAction();
    BuildVolume();
    column->addWidget(pcDisplay);
}

// The table gives each setting its combo, its two buttons and its slots. Box, set and get are
// references to the page's member pointers, so the loop below stores the widgets it creates in
// those members. Each item list is in the order of the values the terminal uses, because the combo
// index is sent as the value and a read-back value selects the item with that index.
void DisplayPage::BuildSettings() {
    tsDisplaySetting = Named(new QWidget, "tsDisplaySetting");
    QWidget* g = tsDisplaySetting;
    auto* grid = new QGridLayout(g);
    struct Row {
        QComboBox*& box;
        QPushButton*& set;
        QPushButton*& get;
        const char* boxName;
        const char* setName;
        const char* getName;
        const char* labelName;
        const char* label;
        const char* setCaption;
        QStringList items;
        int current;
        void (DisplayPage::*setSlot)();
        void (DisplayPage::*getSlot)();
    };
    const Row rows[] = {
        {cmbLanguage,
         btnSetLanguage,
         btnGetLanguage,
         "cmbLanguage",
         "btnSetLanguage",
         "btnGetLanguage",
         "lblLanguage",
         "Language",
         "Set Language",
         {QStringLiteral("English"), QStringLiteral("Traditional Chinese"),
          QStringLiteral("Simplified Chinese")},
         0,
         &DisplayPage::btnSetLanguageClick,
         &DisplayPage::btnGetLanguageClick},
        {cmbEncode,
         btnSetEncode,
         btnGetEncode,
         "cmbEncode",
         "btnSetEncode",
         "btnGetEncode",
         "lblEncode",
         "Encode",
         "Set Encode",
         {QStringLiteral("UNICODE"), QStringLiteral("BIG5"), QStringLiteral("GB2312")},
         0,
         &DisplayPage::btnSetEncodeClick,
         &DisplayPage::btnGetEncodeClick},
        {cmbHour,
         btnSetHour,
         btnGetHour,
         "cmbHour",
         "btnSetHour",
         "btnGetHour",
         "lblHour",
         "Hour Mode",
         "Set Hour Mode",
         {QStringLiteral("24H"), QStringLiteral("12H")},
         0,
         &DisplayPage::btnSetHourClick,
         &DisplayPage::btnGetHourClick},
        {cmbTitleMode,
         btnSetTitleMode,
         btnGetTitleMode,
         "cmbTitleMode",
         "btnSetTitleMode",
         "btnGetTitleMode",
         "lblTitleMode",
         "Title Mode",
         "Title Mode",
         {QStringLiteral("Auto"), QStringLiteral("Mode#1"), QStringLiteral("Mode#2"),
          QStringLiteral("Show Status")},
         q2::kTitleModeAuto,
         &DisplayPage::btnSetTitleModeClick,
         &DisplayPage::btnGetTitleModeClick},
        {cmbDateType,
         btnSetDateType,
         btnGetDateType,
         "cmbDateType",
         "btnSetDateType",
         "btnGetDateType",
         "lblDateType",
         "Date Type",
         "Date Type",
         {QStringLiteral("YYYY/MM/DD Week"), QStringLiteral("DD/MM/YYYY Week"),
          QStringLiteral("MM/DD/YYYY Week")},
         0,
         &DisplayPage::btnSetDateTypeClick,
         &DisplayPage::btnGetDateTypeClick},
        {cmbShowStatus,
         btnSetShowStatus,
         btnGetShowStatus,
         "cmbShowStatus",
         "btnSetShowStatus",
         "btnGetShowStatus",
         "lblShowStatus",
         "Show Status",
         "Show Status Mode",
         {QStringLiteral("None"), QStringLiteral("Show")},
         1,
         &DisplayPage::btnSetShowStatusClick,
         &DisplayPage::btnGetShowStatusClick},
        {cmbShowUid,
         btnSetShowUid,
         btnGetShowUid,
         "cmbShowUid",
         "btnSetShowUid",
         "btnGetShowUid",
         "lblShowUid",
         "Show UID",
         "Show UID Mode",
         {QStringLiteral("None"), QStringLiteral("8H"), QStringLiteral("5D+5D"),
          QStringLiteral("TEXT")},
         1,
         &DisplayPage::btnSetShowUidClick,
         &DisplayPage::btnGetShowUidClick},
    };
    // Row r of the grid holds one setting: its label field from column 0, then the set and get
    // buttons in columns 2 and 3.
    int r = 0;
    for (const Row& row : rows) {
        row.box = TranslatedCombo(g, row.boxName, row.items, row.current, captions_);
        captions_.Text(AddField(grid, r, 0, row.box, row.labelName), row.label, ":");
        row.set = Command(this, g, row.setName, row.setCaption, row.setSlot, captions_);
        row.get = GetCommand(this, g, row.getName, row.getSlot, captions_);
        grid->addWidget(row.set, r, 2);
        grid->addWidget(row.get, r, 3);
        ++r;
    }
    // The stretch row and column take up extra space, so the rows stay packed at the top left.
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(4, 1);
    // The tab starts with an empty title; Captions.Tab gives it its text.
    pcDisplay->addTab(g, QString());
    captions_.Tab(pcDisplay, g, "Display Setting");
}

void DisplayPage::BuildTitles() {
    tsDisplayTitle = Named(new QWidget, "tsDisplayTitle");
    QWidget* s = tsDisplayTitle;
    auto* grid = new QGridLayout(s);
    // Title #1 and #2 go to the terminal's 32-byte title fields and the title message to its
    // 128-byte field, as BuildSetTextPayload lays them out.
    edTitle = Edit(s, "edTitle", 16, QStringLiteral("WELCOME"), kTextEditWidth);
    edTitle2 = Edit(s, "edTitle2", 16, QStringLiteral("OFFICE"), kTextEditWidth);
    edTitle3 = Edit(s, "edTitle3", 128, QStringLiteral("Meeting Notice"), kTextEditWidth);
    captions_.Text(AddField(grid, 0, 0, edTitle, "lblTitle"), "Title #1", ":");
    captions_.Text(AddField(grid, 1, 0, edTitle2, "lblTitle2"), "Title #2", ":");
    captions_.Text(AddField(grid, 2, 0, edTitle3, "lblTitle3"), "Title Message", ":");
    btnSetTitle =
        Command(this, s, "btnSetTitle", "Set Title #1", &DisplayPage::btnSetTitleClick, captions_);
    btnSetTitle2 = Command(this, s, "btnSetTitle2", "Set Title #2", &DisplayPage::btnSetTitle2Click,
                           captions_);
    btnSetTitle3 = Command(this, s, "btnSetTitle3", "Set Title Message",
                           &DisplayPage::btnSetTitle3Click, captions_);
    btnClrTitle3 = Command(this, s, "btnClrTitle3", "Clear Title Message",
                           &DisplayPage::btnClrTitle3Click, captions_);
    btnGetTitle = GetCommand(this, s, "btnGetTitle", &DisplayPage::btnGetTitleClick, captions_);
    btnGetTitle2 = GetCommand(this, s, "btnGetTitle2", &DisplayPage::btnGetTitle2Click, captions_);
    btnGetTitle3 = GetCommand(this, s, "btnGetTitle3", &DisplayPage::btnGetTitle3Click, captions_);
    grid->addWidget(btnSetTitle, 0, 2);
    grid->addWidget(btnGetTitle, 0, 3);
    grid->addWidget(btnSetTitle2, 1, 2);
    grid->addWidget(btnGetTitle2, 1, 3);
    grid->addWidget(btnSetTitle3, 2, 2);
    grid->addWidget(btnGetTitle3, 2, 3);
    grid->addWidget(btnClrTitle3, 3, 2);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(4, 1);
    pcDisplay->addTab(s, QString());
    captions_.Tab(pcDisplay, s, "Title");

    // The shown message and the real-time title: texts with beeper and LED flags.
    QWidget* m = Named(new QWidget, "tsDisplayMessage");
    auto* mg = new QGridLayout(m);
    edShowMessage = Edit(m, "edShowMessage", 128, QStringLiteral("Good morning."), kTextEditWidth);
    edRealTitle = Edit(m, "edRealTitle", 16, QStringLiteral("HELLO"), kTextEditWidth);
    // Starting flags for the shown message: beeper and green LED on, red LED off, which
    // IndicatorFlags turns into 0x03.
    chkMsgBeeper = CheckBox(m, "chkMsgBeeper", "Beeper", true, captions_);
    chkMsgGreen = CheckBox(m, "chkMsgGreen", "Green LED", true, captions_);
    chkMsgRed = CheckBox(m, "chkMsgRed", "Red LED", false, captions_);
    // The real-time title starts with both its beeper and its LED off.
    chkRealBeep = CheckBox(m, "chkRealBeep", "Beeper", false, captions_);
    chkRealLed = CheckBox(m, "chkRealLed", "LED", false, captions_);
    btnShowMessage = Command(this, m, "btnShowMessage", "Show Message",
                             &DisplayPage::btnShowMessageClick, captions_);
    btnOffMessage = Command(this, m, "btnOffMessage", "Off Message",
                            &DisplayPage::btnOffMessageClick, captions_);
    btnSetRealTitle = Command(this, m, "btnSetRealTitle", "Real Title",
                              &DisplayPage::btnSetRealTitleClick, captions_);
    captions_.Text(AddField(mg, 0, 0, edShowMessage, "lblShowMessage"), "Message", ":");
    mg->addWidget(btnShowMessage, 0, 2);
    // The message's flag boxes sit under the message field in column 1, beside the Off Message
    // button.
    mg->addWidget(CheckRow(m, {chkMsgBeeper, chkMsgGreen, chkMsgRed}), 1, 1);
    mg->addWidget(btnOffMessage, 1, 2);
    captions_.Text(AddField(mg, 2, 0, edRealTitle, "lblRealTitle"), "Real Title", ":");
    mg->addWidget(btnSetRealTitle, 2, 2);
    mg->addWidget(CheckRow(m, {chkRealBeep, chkRealLed}), 3, 1);
    mg->setColumnStretch(3, 1);
    mg->setRowStretch(4, 1);
    pcDisplay->addTab(m, QString());
    captions_.Tab(pcDisplay, m, "Message");
}

void DisplayPage::BuildAction() {
    tsDisplayAction = Named(new QWidget, "tsDisplayAction");
    QWidget* s = tsDisplayAction;
    auto* grid = new QGridLayout(s);
    // The item order must match ActionCode, which maps the index to the action code with Entry
    // first.
    cmbDisplayAction = TranslatedCombo(
        s, "cmbDisplayAction",
        {QStringLiteral("Entry"), QStringLiteral("Exit"), QStringLiteral("Disable Card"),
         QStringLiteral("Invalid Card"), QStringLiteral("Invalid Door"),
         QStringLiteral("Invalid Timezone"), QStringLiteral("Re-Entry"), QStringLiteral("Re-Exit"),
         QStringLiteral("Invalid PIN")},
        0, captions_);
    edDisplayName = Edit(s, "edDisplayName", 32, QStringLiteral("Chance"), kTextEditWidth);
    // The holder is read as hexadecimal: "10" sends holder 16, and a text that does not read as
    // hexadecimal sends 1.
    edDisplayHolder = Edit(s, "edDisplayHolder", 8, QStringLiteral("1"), 90);
    // The UID text is padded with zeros to 16 hex digits; conversion stops at the first pair that
    // is not hexadecimal.
    edDisplayUID =
        Edit(s, "edDisplayUID", 16, QLatin1String(q2::kDefaultDisplayUid), kTextEditWidth);
    captions_.Text(AddField(grid, 0, 0, cmbDisplayAction, "lblDisplayAction"), "Action", ":");
    captions_.Text(AddField(grid, 1, 0, edDisplayName, "lblDisplayName"), "Name", ":");
    captions_.Text(AddField(grid, 2, 0, edDisplayHolder, "lblDisplayHolder"), "Holder", ":");
    captions_.Text(AddField(grid, 3, 0, edDisplayUID, "lblDisplayUID"), "UID", ":");
    btnDisplayName =
        Command(this, s, "btnDisplayName", "Name", &DisplayPage::btnDisplayNameClick, captions_);
    btnDisplayHolder = Command(this, s, "btnDisplayHolder", "Holder",
                               &DisplayPage::btnDisplayHolderClick, captions_);
    btnDisplayUID =
        Command(this, s, "btnDisplayUID", "UID", &DisplayPage::btnDisplayUIDClick, captions_);
    grid->addWidget(btnDisplayName, 1, 2);
    grid->addWidget(btnDisplayHolder, 2, 2);
    grid->addWidget(btnDisplayUID, 3, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(4, 1);
    pcDisplay->addTab(s, QString());
    captions_.Tab(pcDisplay, s, "Action");
}

void DisplayPage::BuildVolume() {
    tsVolume = Named(new QWidget, "tsVolume");
    QWidget* s = tsVolume;
    auto* grid = new QGridLayout(s);
    // Sound starts at level 5 and alarm at level 9, the same levels RestoreDefaults sets again.
    cmbSound = Combo(s, "cmbSound", Digits(10), 5);
    cmbAlarm = Combo(s, "cmbAlarm", Digits(10), 9);
    captions_.Text(AddField(grid, 0, 0, cmbSound, "lblSound"), "Sound", ":");
    captions_.Text(AddField(grid, 1, 0, cmbAlarm, "lblAlarm"), "Alarm", ":");
    btnSetVolume =
        Command(this, s, "btnSetVolume", "Set Volume", &DisplayPage::btnSetVolumeClick, captions_);
    btnGetVolume = GetCommand(this, s, "btnGetVolume", &DisplayPage::btnGetVolumeClick, captions_);
    grid->addWidget(btnSetVolume, 0, 2);
    grid->addWidget(btnGetVolume, 0, 3);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(2, 1);
    pcDisplay->addTab(s, QString());
    captions_.Tab(pcDisplay, s, "Set Volume");
}

// One settings exchange. Set sends the combo's index as the value, while get sends only the
// setting's code. Either way the terminal answers with an 8-byte record whose byte 3 is the
// current value. For example, a get of Hour answered with byte 3 = 1 selects "12H".
bool DisplayPage::Setting(bool set, q2::DisplaySetting setting, QComboBox* box) {
    const QByteArray payload = set ? q2::BuildSetSettingPayload(setting, box->currentIndex())
                                   : q2::BuildGetSettingPayload(setting);
    // Returns false and leaves the combo untouched when the send fails or the answer is not 8
    // bytes long. The decode below is only reached with an 8-byte answer.
    if (!q2::SendExpecting(host_, q2::kCmdDisplaySetting, payload, {q2::kTerminalRecordLength}))
        return false;
    // A value the list does not hold leaves the box as it was.
    const int value = *q2::DecodeSettingValue(Answer(host_));
    if (value < box->count()) box->setCurrentIndex(value);
    return true;
}

// One exchange and its outcome shown; the set and get handlers below differ only in the flag, the
// setting code and the combo.
void DisplayPage::SettingClick(bool set, q2::DisplaySetting setting, QComboBox* box) {
    host_.ShowResult(Setting(set, setting, box));
}

void DisplayPage::btnSetLanguageClick() {
    SettingClick(true, q2::DisplaySetting::Language, cmbLanguage);
}
void DisplayPage::btnGetLanguageClick() {
    SettingClick(false, q2::DisplaySetting::Language, cmbLanguage);
}
void DisplayPage::btnSetEncodeClick() {
    SettingClick(true, q2::DisplaySetting::Encode, cmbEncode);
}
void DisplayPage::btnGetEncodeClick() {
    SettingClick(false, q2::DisplaySetting::Encode, cmbEncode);
}
void DisplayPage::btnSetHourClick() {
    SettingClick(true, q2::DisplaySetting::Hour, cmbHour);
}
void DisplayPage::btnGetHourClick() {
    SettingClick(false, q2::DisplaySetting::Hour, cmbHour);
}
void DisplayPage::btnSetTitleModeClick() {
    SettingClick(true, q2::DisplaySetting::TitleMode, cmbTitleMode);
}
void DisplayPage::btnGetTitleModeClick() {
    SettingClick(false, q2::DisplaySetting::TitleMode, cmbTitleMode);
}
void DisplayPage::btnSetDateTypeClick() {
    SettingClick(true, q2::DisplaySetting::DateType, cmbDateType);
}
void DisplayPage::btnGetDateTypeClick() {
    SettingClick(false, q2::DisplaySetting::DateType, cmbDateType);
}
void DisplayPage::btnSetShowStatusClick() {
    SettingClick(true, q2::DisplaySetting::ShowStatus, cmbShowStatus);
}
void DisplayPage::btnGetShowStatusClick() {
    SettingClick(false, q2::DisplaySetting::ShowStatus, cmbShowStatus);
}
void DisplayPage::btnSetShowUidClick() {
    SettingClick(true, q2::DisplaySetting::ShowUid, cmbShowUid);
}
void DisplayPage::btnGetShowUidClick() {
    SettingClick(false, q2::DisplaySetting::ShowUid, cmbShowUid);
}

// True only when the whole 100 ms pause ran to its end and the host is still there. Callers send
// nothing further on false.
bool DisplayPage::PauseBetweenExchanges() {
    // The pages stay off meanwhile, so no other command slips in between the two.
    const auto wait = host_.BeginLongOperation(q2::LongOperationKind::Wait);
    return wait->Pause(kBetweenExchangesMs) && !wait->hostGone();
}

// Sound is exchanged before Alarm. A failed Sound exchange is reported at once, and Alarm is then
// not sent.
void DisplayPage::VolumePair(bool set) {
    if (!Setting(set, q2::DisplaySetting::Sound, cmbSound)) {
        host_.ShowResult(false);
        return;
    }
    // A link closed meanwhile has said so on the message bar already.
    if (!PauseBetweenExchanges()) return;
    // The outcome shown is that of the Alarm exchange; Sound already succeeded to get here.
    host_.ShowResult(Setting(set, q2::DisplaySetting::Alarm, cmbAlarm));
}

void DisplayPage::btnSetVolumeClick() {
    VolumePair(true);
}
void DisplayPage::btnGetVolumeClick() {
    VolumePair(false);
}

// Both a set and a get of a text slot are answered with the text the terminal stores, and that
// text is written into the field. An answer no longer than the header gives no text, and that is
// reported as a failure even when the send itself succeeded. A null field skips the write-back but
// still checks the answer.
void DisplayPage::TextExchange(const QByteArray& payload, q2::TextSlot slot, QLineEdit* shown) {
    const bool ok = host_.SendCommand(q2::kCmdDisplayText, payload);
    const auto text = ok ? q2::DecodeTextAnswer(Answer(host_), slot) : std::nullopt;
    if (text && shown) shown->setText(*text);
    host_.ShowResult(text.has_value());
}

// Only while the title mode is Auto: the combo is switched to Mode#1 for title #1 or Mode#2 for
// title #2, and that mode is sent before the title. For example, Auto with title #2 selects index
// 2. In Mode#1, Mode#2 or Show Status, the title goes out alone.
void DisplayPage::SetTitle(q2::TextSlot slot, QLineEdit* edit) {
    if (const auto mode = q2::TitleModeBeforeTitle(cmbTitleMode->currentIndex(), slot)) {
        // The terminal shows a title only in its own mode; Auto would hide it.
        cmbTitleMode->setCurrentIndex(*mode);
        // If the pause ends early, the combo already shows the new mode but neither the mode nor
        // the title has been sent.
        if (!PauseBetweenExchanges()) return;
        // The title goes out even when the mode did not.
        Setting(true, q2::DisplaySetting::TitleMode, cmbTitleMode);
    }
    TextExchange(q2::BuildSetTextPayload(slot, edit->text()), slot, edit);
}

void DisplayPage::btnSetTitleClick() {
    SetTitle(q2::TextSlot::Title1, edTitle);
}
void DisplayPage::btnGetTitleClick() {
    TextExchange(q2::BuildGetTextPayload(q2::TextSlot::Title1), q2::TextSlot::Title1, edTitle);
}
void DisplayPage::btnSetTitle2Click() {
    SetTitle(q2::TextSlot::Title2, edTitle2);
}
void DisplayPage::btnGetTitle2Click() {
    TextExchange(q2::BuildGetTextPayload(q2::TextSlot::Title2), q2::TextSlot::Title2, edTitle2);
}
// The title message is sent without any title-mode step, whatever mode the combo shows.
void DisplayPage::btnSetTitle3Click() {
    TextExchange(q2::BuildSetTextPayload(q2::TextSlot::TitleMessage, edTitle3->text()),
                 q2::TextSlot::TitleMessage, edTitle3);
}
void DisplayPage::btnGetTitle3Click() {
    TextExchange(q2::BuildGetTextPayload(q2::TextSlot::TitleMessage), q2::TextSlot::TitleMessage,
                 edTitle3);
}
// Sends the title message slot with an all-zero text. The answer is still checked, but the title
// message field keeps its text.
void DisplayPage::btnClrTitle3Click() {
    TextExchange(q2::BuildClearTitleMessagePayload(), q2::TextSlot::TitleMessage, nullptr);
}

// Bit 0 is the beeper, bit 1 the green LED and bit 2 the red LED, so all three checked gives 0x07.
// Only the send's own result is shown; the answer is not decoded.
void DisplayPage::btnShowMessageClick() {
    const quint8 flags = q2::IndicatorFlags(chkMsgBeeper->isChecked(), chkMsgGreen->isChecked(),
                                            chkMsgRed->isChecked());
    host_.ShowResult(host_.SendCommand(
        q2::kCmdDisplayText,
        q2::BuildSetTextPayload(q2::TextSlot::ShownMessage, edShowMessage->text(), flags)));
}

// Sends the fixed "off" payload for the shown message slot; the message field is left as it is.
void DisplayPage::btnOffMessageClick() {
    host_.ShowResult(host_.SendCommand(q2::kCmdDisplayText, q2::BuildOffMessagePayload()));
}

// The real-time title's beeper and LED become bits 0 and 1 of its flags. The exchange succeeds
// only with an 8-byte answer.
void DisplayPage::btnSetRealTitleClick() {
    host_.ShowResult(
        q2::SendExpecting(host_, q2::kCmdRealTitle,
                          q2::BuildRealTitlePayload(edRealTitle->text(), chkRealBeep->isChecked(),
                                                    chkRealLed->isChecked()),
                          {q2::kTerminalRecordLength}));
}

// All three fields are passed for every kind, and the builder picks what each kind uses. Holder
// sends a zero UID, and only Name appends the name in 64 bytes. An action index off the list sends
// Entry.
void DisplayPage::ActionDisplay(q2::ActionDisplayKind kind) {
    host_.ShowResult(host_.SendCommand(
        q2::kCmdActionDisplay, q2::BuildActionDisplayPayload(
                                   kind, cmbDisplayAction->currentIndex(), edDisplayHolder->text(),
                                   edDisplayUID->text(), edDisplayName->text())));
}

void DisplayPage::btnDisplayNameClick() {
    ActionDisplay(q2::ActionDisplayKind::Name);
}
void DisplayPage::btnDisplayHolderClick() {
    ActionDisplay(q2::ActionDisplayKind::Holder);
}
void DisplayPage::btnDisplayUIDClick() {
    ActionDisplay(q2::ActionDisplayKind::Uid);
}

// ---- CLOCK/MASTER ------------------------------------------------------------------------------

ClockPage::ClockPage(q2::PageHost& host) : CommandPage(host, QStringLiteral("tsClock")) {
    auto* column = new QVBoxLayout(this);

    gbClock = Named(new QGroupBox(this), "gbClock");
    captions_.Text(gbClock, "Clock");
    {
        auto* g = new QGridLayout(gbClock);
        // 19 characters is the length of "YYYY/MM/DD HH:MM:SS" as PcClockText writes it.
        edClock = Edit(gbClock, "edClock", 19, QString(), kTextEditWidth);
        edClock->setReadOnly(true);
        // Read-only, filled only from the terminal's clock answer after a set or get.
        edGetClock = Edit(gbClock, "edGetClock", 32, QString(), kTextEditWidth + 30);
        edGetClock->setReadOnly(true);
        captions_.Text(AddField(g, 0, 0, edClock, "lblClock"), "PC Time", ":");
        captions_.Text(AddField(g, 1, 0, edGetClock, "lblGetClock"), "Device Time", ":");
        btnSetClock = Command(this, gbClock, "btnSetClock", "Set Clock",
                              &ClockPage::btnSetClockClick, captions_);
        btnGetClock =
            GetCommand(this, gbClock, "btnGetClock", &ClockPage::btnGetClockClick, captions_);
        g->addWidget(btnSetClock, 0, 2);
        g->addWidget(btnGetClock, 1, 2, Qt::AlignLeft);
        g->setColumnStretch(3, 1);
    }

    gbMaster = Named(new QGroupBox(this), "gbMaster");
    captions_.Text(gbMaster, "Master");
    {
        auto* g = new QGridLayout(gbMaster);
        // Master numbers 1 to 3 are accepted; MasterNo turns anything else into 1.
        edMasterNo = Edit(gbMaster, "edMasterNo", 6, QStringLiteral("1"), 60);
        edMasterPIN =
            Edit(gbMaster, "edMasterPIN", 16, QLatin1String(q2::kDefaultMasterPin), kTextEditWidth);
        // Sixteen zeros, which is also what RestoreDefaults puts back.
        edMasterUID =
            Edit(gbMaster, "edMasterUID", 16, QString(16, QLatin1Char('0')), kTextEditWidth);
        captions_.Text(AddField(g, 0, 0, edMasterNo, "lblMasterNo"), "Master No.", ":");
        captions_.Text(AddField(g, 1, 0, edMasterPIN, "lblMasterPIN"), "Master PIN", ":");
        captions_.Text(AddField(g, 2, 0, edMasterUID, "lblMasterUID"), "Master Card", ":");
        btnSetMasterPIN = Command(this, gbMaster, "btnSetMasterPIN", "Set Master PIN",
                                  &ClockPage::btnSetMasterPINClick, captions_);
        btnGetMasterPIN = Command(this, gbMaster, "btnGetMasterPIN", "Get Master PIN",
                                  &ClockPage::btnGetMasterPINClick, captions_);
        btnSetMasterUID = Command(this, gbMaster, "btnSetMasterUID", "Set Master Card",
                                  &ClockPage::btnSetMasterUIDClick, captions_);
        btnGetMasterUID = Command(this, gbMaster, "btnGetMasterUID", "Get Master Card",
                                  &ClockPage::btnGetMasterUIDClick, captions_);
        g->addWidget(btnSetMasterPIN, 1, 2);
        g->addWidget(btnGetMasterPIN, 1, 3);
        g->addWidget(btnSetMasterUID, 2, 2);
        g->addWidget(btnGetMasterUID, 2, 3);
        g->setColumnStretch(4, 1);
    }
    column->addWidget(gbClock);
    column->addWidget(gbMaster);
    column->addStretch(1);

    // Shows the PC's clock for as long as the window lives.
    tmrClock = Named(new QTimer(this), "tmrClock");
    tmrClock->setInterval(kClockTickMs);
    connect(tmrClock, &QTimer::timeout, this, &ClockPage::tmrClockTimer);
    tmrClock->start();
    // Fills the field at once instead of leaving it empty until the first tick.
    tmrClockTimer();
}

void ClockPage::tmrClockTimer() {
    edClock->setText(q2::PcClockText(QDateTime::currentDateTime()));
}

// Set and get are both answered with the terminal's 8-byte clock record, and its text is shown as
// the device time. The text is only read after an answer of that length.
void ClockPage::ClockExchange(const QByteArray& payload) {
    const bool ok =
        q2::SendExpecting(host_, q2::kCmdTerminalClock, payload, {q2::kTerminalRecordLength});
    if (ok) edGetClock->setText(*q2::DateTimeRecordText(Answer(host_)));
    host_.ShowResult(ok);
}

void ClockPage::btnSetClockClick() {
    // The time is taken again at the click, so what is sent can differ from the shown PC time by
    // up to one tick.
    ClockExchange(q2::DateTimeRecord(QDateTime::currentDateTime()));
}

// An empty payload reads the terminal's clock without changing it.
void ClockPage::btnGetClockClick() {
    ClockExchange({});
}

// For example, "2" gives 2, while "7" or "abc" gives 1 and the field is rewritten to "1", so the
// field shows the number that was sent.
int ClockPage::MasterNo() {
    const q2::MasterNumber n = q2::MasterNumberFromText(edMasterNo->text());
    if (n.rewrite) edMasterNo->setText(QStringLiteral("1"));
    return n.number;
}

// A PIN that is not hexadecimal digits is reported on the message bar, and nothing is sent. After
// a successful set, the field shows the PIN the terminal reports back, not the typed text.
void ClockPage::btnSetMasterPINClick() {
    const auto payload = q2::BuildSetMasterPinPayload(MasterNo(), edMasterPIN->text());
    if (!payload) {
        host_.ShowText(false, q2::HexTextExpectedText(Msg("Master PIN")));
        return;
    }
    const bool ok = q2::SendExpecting(host_, q2::kCmdMaster, *payload, {q2::kMasterAnswerLength});
    if (ok) edMasterPIN->setText(*q2::DecodeMasterPin(Answer(host_)));
    host_.ShowResult(ok);
}

// The header alone reads the PIN stored under this master number.
void ClockPage::btnGetMasterPINClick() {
    const bool ok =
        q2::SendExpecting(host_, q2::kCmdMaster, q2::MasterHeader(MasterNo(), q2::MasterKind::Pin),
                          {q2::kMasterAnswerLength});
    if (ok) edMasterPIN->setText(*q2::DecodeMasterPin(Answer(host_)));
    host_.ShowResult(ok);
}

// Unlike the PIN set, a successful card set leaves the UID field as it was typed; the answer is
// checked only for its 16-byte length.
void ClockPage::btnSetMasterUIDClick() {
    const auto payload = q2::BuildSetMasterCardPayload(MasterNo(), edMasterUID->text());
    if (!payload) {
        host_.ShowText(false, q2::HexTextExpectedText(Msg("Master Card")));
        return;
    }
    host_.ShowResult(q2::SendExpecting(host_, q2::kCmdMaster, *payload, {q2::kMasterAnswerLength}));
}

// The card UID from the 16-byte answer replaces the field's text.
void ClockPage::btnGetMasterUIDClick() {
    const bool ok =
        q2::SendExpecting(host_, q2::kCmdMaster, q2::MasterHeader(MasterNo(), q2::MasterKind::Card),
                          {q2::kMasterAnswerLength});
    if (ok) edMasterUID->setText(*q2::DecodeMasterCard(Answer(host_)));
    host_.ShowResult(ok);
}

// ---- PIN Error (KEYPAD) ------------------------------------------------------------------------

PinErrorSection::PinErrorSection(q2::PageHost& host)
    : PageSection(host, QStringLiteral("pnPinError")) {
    auto* column = new QVBoxLayout(this);
    // No margins, so the section's group box lines up with the KEYPAD page that holds it.
    column->setContentsMargins(0, 0, 0, 0);
    gbPinError = Named(new QGroupBox(this), "gbPinError");
    captions_.Text(gbPinError, "PIN Error");
    auto* g = new QGridLayout(gbPinError);
    edPinErrorTime = Edit(gbPinError, "edPinErrorTime", 5, QStringLiteral("5"), 60);
    edPinErrorDelay = Edit(gbPinError, "edPinErrorDelay", 5, QStringLiteral("30"), 60);
    captions_.Text(AddField(g, 0, 0, edPinErrorTime, "lblPinErrorTime"), "Number", ":");
    captions_.Text(AddField(g, 0, 2, edPinErrorDelay, "lblPinErrorDelay"), "Delay", ":");
    auto* unit = Named(new QLabel(gbPinError), "lblPinErrorDelayUnit");
    captions_.Text(unit, "Sec");
    g->addWidget(unit, 0, 4);
    chkPinErrorAlarm =
        CheckBox(gbPinError, "chkPinErrorAlarm", "PIN Error Alarm", false, captions_);
    g->addWidget(chkPinErrorAlarm, 0, 5);
    btnSetPinError = Command(this, gbPinError, "btnSetPinError", "Set PIN Error",
                             &PinErrorSection::btnSetPinErrorClick, captions_);
    btnGetPinError = GetCommand(this, gbPinError, "btnGetPinError",
                                &PinErrorSection::btnGetPinErrorClick, captions_);
    g->addWidget(btnSetPinError, 0, 6);
    g->addWidget(btnGetPinError, 0, 7);
    g->setColumnStretch(8, 1);
    column->addWidget(gbPinError);
}

// Set and get are both answered with an 8-byte record of count, delay and alarm, and all three
// fields are refilled from it. So after a set the fields show what the terminal stored.
void PinErrorSection::PinErrorExchange(const QByteArray& payload) {
    const bool ok =
        q2::SendExpecting(host_, q2::kCmdPinError, payload, {q2::kTerminalRecordLength});
    if (ok) {
        const q2::PinErrorSettings s = *q2::DecodePinError(Answer(host_));
        edPinErrorTime->setText(QString::number(s.count));
        edPinErrorDelay->setText(QString::number(s.delay));
        chkPinErrorAlarm->setChecked(s.alarm);
    }
    host_.ShowResult(ok);
}

// If either field does not read as a 16-bit decimal, both fall back together: "3" and "abc" send
// count 5 and delay 30. The alarm box is sent as it is.
void PinErrorSection::btnSetPinErrorClick() {
    PinErrorExchange(q2::BuildPinErrorPayload(q2::PinErrorFromFields(
        edPinErrorTime->text(), edPinErrorDelay->text(), chkPinErrorAlarm->isChecked())));
}

// An empty payload reads the lock-out settings without changing them.
void PinErrorSection::btnGetPinErrorClick() {
    PinErrorExchange({});
}

// ---- Default ----------------------------------------------------------------------------------

void DisplayPage::RestoreDefaults() {
    // Only the language, encode and hour settings and the two volume levels go back. Title mode,
    // date type, show status, show UID and the text fields keep their values.
    for (QComboBox* first : {cmbLanguage, cmbEncode, cmbHour}) first->setCurrentIndex(0);
    cmbSound->setCurrentIndex(5);
    cmbAlarm->setCurrentIndex(9);
}

void ClockPage::RestoreDefaults() {
    // The master number, PIN and card return to their starting texts; nothing is sent to the
    // terminal.
    edMasterNo->setText(QStringLiteral("1"));
    edMasterPIN->setText(QLatin1String(q2::kDefaultMasterPin));
    edMasterUID->setText(QString(16, QLatin1Char('0')));
}

void PinErrorSection::RestoreDefaults() {
    // The same values PinErrorFromFields falls back to, with the alarm off.
    edPinErrorTime->setText(QStringLiteral("5"));
    edPinErrorDelay->setText(QStringLiteral("30"));
    chkPinErrorAlarm->setChecked(false);
}
