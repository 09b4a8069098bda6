/*
 * Builds the LOG, CONTROLLER, VK86 CONTROLLER and CARD command pages and wires each button to a
 * handler. Every handler follows the same route: it reads the page's widgets, has a q2 builder
 * turn them into a payload, and sends it through the host with the answer lengths it accepts.
 * Right after a successful send, it reads `host_.result()` and decodes that answer back into the
 * widgets. It then reports the outcome with `host_.ShowResult` or `host_.ShowText`. So
 * `host_.result()` is the one piece of shared state, and it is only valid to read immediately
 * after the send that filled it.
 */
#include "controller_pages.h"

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
#include <QVBoxLayout>
#include <algorithm>

#include "fields_logic.h"
#include "identity_logic.h"
#include "messages.h"

using namespace q2::pagekit;
using q2::Msg;

namespace {

// Lets the operator see a repeated log read refresh: the panels stay blank this long.
constexpr int kLogBlankMs = 100;

// A command button with its caption, wired to its handler.
template <typename Page>
QPushButton* Command(Page* page, QWidget* parent, const char* name, const char* caption,
                     Captions& captions, void (Page::*handler)()) {
    QPushButton* b = CommandButton(parent, name);
    captions.Text(b, caption);
    // The page is the connection's context object, so Qt drops the connection when the page is
    // destroyed and the handler then runs as a member of that page.
    QObject::connect(b, &QPushButton::clicked, page, handler);
    return b;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption, Captions& captions,
                    bool checked = false) {
    // Checked state is set before the caption is registered. Callers that pass nothing get an
    // unchecked box.
    auto* c = Named(new QCheckBox(parent), name);
    c->setChecked(checked);
    captions.Text(c, caption);
    return c;
}

// A list box whose items are captions.
QComboBox* ItemBox(QWidget* parent, const char* name, const QStringList& items, int current,
                   Captions& captions) {
    QComboBox* box = Combo(parent, name, items, current);
    // The same strings are registered with `captions`, so the items are handled like any other
    // caption.
    captions.Items(box, items);
    return box;
}

// Gives "None" and then the prefix numbered from 1. For example, `Channels("DO", 4)` gives None,
// DO1, DO2, DO3, DO4. A combo box's index therefore equals the channel number, and index 0 means
// no channel. The door-data fields carry these indexes directly.
QStringList Channels(const char* prefix, int count) {
    QStringList items{QStringLiteral("None")};
    for (int i = 1; i <= count; ++i)
        items << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i);
    return items;
}

const QStringList& MessageItems() {
    // One static list shared by the three message boxes. Index 0 is None, 1 Beep and 2 Alarm, and
    // that index is what the door data stores.
    static const QStringList items{QStringLiteral("None"), QStringLiteral("Beep"),
                                   QStringLiteral("Alarm")};
    return items;
}

// A caption label for a field added beside it (the "x100ms" units).
QLabel* Unit(QWidget* parent, const char* name, const char* caption, Captions& captions) {
    auto* l = Named(new QLabel(parent), name);
    captions.Text(l, caption);
    return l;
}

}  // namespace

// ---- LOG ---------------------------------------------------------------------------------------

LogPage::LogPage(q2::PageHost& host) : CommandPage(host, QStringLiteral("tsLog")) {
    // A left column with the clock and the log commands, then the log panels, which take all the
    // spare width.
    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;

    gbControllerTime = Named(new QGroupBox(this), "gbControllerTime");
    captions_.Text(gbControllerTime, "Clock");
    {
        auto* g = new QGridLayout(gbControllerTime);
        edControllerDateTime = Edit(gbControllerTime, "edControllerDateTime", 0, QString(), 180);
        // The field is filled only from the answers to the clock commands.
        edControllerDateTime->setReadOnly(true);
        captions_.Text(AddField(g, 0, 0, edControllerDateTime, "lblControllerDateTime"),
                       "Date/Time", ":");
        btnControllerGetTime =
            Command(this, gbControllerTime, "btnControllerGetTime", "Get Date Time", captions_,
                    &LogPage::btnControllerGetTimeClick);
        btnControllerSetTime =
            Command(this, gbControllerTime, "btnControllerSetTime", "Set Date Time", captions_,
                    &LogPage::btnControllerSetTimeClick);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(btnControllerGetTime);
        buttons->addWidget(btnControllerSetTime);
        // The two clock buttons share one row under the field, spanning both grid columns.
        g->addLayout(buttons, 1, 0, 1, 2);
    }
    left->addWidget(gbControllerTime);

    auto* commands = Named(new QGroupBox(this), "gbLogCommands");
    captions_.Text(commands, "LOG");
    {
        auto* g = new QGridLayout(commands);
        edLogNumber = Edit(commands, "edLogNumber", 2, QStringLiteral("1"), 40);
        captions_.Text(AddField(g, 0, 0, edLogNumber, "lblLogNumber"), "Number", ":");
        // The doubled ampersand shows as a single "&" on the button, because Qt reads a single one
        // as a mnemonic marker.
        btnControllerGetLog = Command(this, commands, "btnControllerGetLog", "Get LOG && Next",
                                      captions_, &LogPage::btnControllerGetLogClick);
        g->addWidget(btnControllerGetLog, 0, 2);
        edLogGetIndex = Edit(commands, "edLogGetIndex", 8, QStringLiteral("1"), 80);
        captions_.Text(AddField(g, 1, 0, edLogGetIndex, "lblLogGetIndex"), "Index", ":");
        btnControllerGetLogIndex =
            Command(this, commands, "btnControllerGetLogIndex", "Get LOG By Index", captions_,
                    &LogPage::btnControllerGetLogIndexClick);
        g->addWidget(btnControllerGetLogIndex, 1, 2);
        btnControllerDelAllLog = Command(this, commands, "btnControllerDelAllLog", "Delete All LOG",
                                         captions_, &LogPage::btnControllerDelAllLogClick);
        g->addWidget(btnControllerDelAllLog, 2, 2);
    }
    left->addWidget(commands);
    left->addStretch(1);
    row->addLayout(left);

    gbLog = Named(new QGroupBox(this), "gbLog");
    {
        auto* g = new QGridLayout(gbLog);
        struct PanelInfo {
            // A reference to the member pointer, so the loop below can assign each panel member in
            // turn.
            QLabel*& panel;
            const char* name;
            const char* label;
            const char* caption;
            int width;
        };
        const PanelInfo panels[] = {
            {pnLogType, "pnLogType", "lblLogType", "Type", 60},
            {pnLogRet, "pnLogRet", "lblLogRet", "Ret", 60},
            {pnLogIndex, "pnLogIndex", "lblLogIndex", "Index", 90},
            {pnLogTotal, "pnLogTotal", "lblLogTotal", "Total", 60},
            {pnLogFormat, "pnLogFormat", "lblLogFormat", "Format", 60},
            {pnLogDateTime, "pnLogDateTime", "lblLogDateTime", "Date/Time", 150},
            {pnLogUID, "pnLogUID", "lblLogUID", "UID", 150},
            {pnLogID, "pnLogID", "lblLogID", nullptr, 60},
            {pnLogCH, "pnLogCH", "lblLogCH", "CH", 60},
            {pnLogNO, "pnLogNO", "lblLogNO", "NO", 90},
            {pnLogStatus, "pnLogStatus", "lblLogStatus", "Status", 60},
        };
        int i = 0;
        for (const PanelInfo& p : panels) {
            p.panel = Panel(gbLog, p.name, p.width);
            // Places six panels per column pair. The first six go in rows 0-5 of column 0, and the
            // other five in rows 0-4 of column 2. For example, i = 7 (the ID panel) lands in row
            // 1, column 2.
            QLabel* l = AddField(g, i % 6, 2 * (i / 6), p.panel, p.label);
            // The ID label has no caption entry. It bypasses `captions_` and keeps the literal
            // "ID:".
            if (p.caption)
                captions_.Text(l, p.caption, ":");
            else
                l->setText(QStringLiteral("ID:"));
            ++i;
        }
        // Column 4 lies past the second column pair and takes the spare width, so the panels stay
        // packed to the left.
        g->setColumnStretch(4, 1);
        g->setRowStretch(6, 1);
    }
    row->addWidget(gbLog, 1);
}

// Shared by get and set. Both use the same command code and differ only in payload. The answer's
// date-time record is shown only when the send succeeded, and the outcome is reported in both
// cases.
void LogPage::ShowDateTime(quint16 code, const QByteArray& payload) {
    const bool ok = q2::SendExpecting(host_, code, payload, {q2::kControllerAnswerLength});
    if (ok) edControllerDateTime->setText(*q2::DateTimeRecordText(host_.result().payloadBytes()));
    host_.ShowResult(ok);
}

void LogPage::btnControllerGetTimeClick() {
    // An empty payload asks for the controller's clock without changing it.
    ShowDateTime(q2::kCmdSetClock, {});
}

void LogPage::btnControllerSetTimeClick() {
    // Sends the PC's current local time. The field then shows the time the controller answers
    // with, not the time that was sent.
    ShowDateTime(q2::kCmdSetClock, q2::DateTimeRecord(QDateTime::currentDateTime()));
}

void LogPage::ReadLog(const QByteArray& payload) {
    // On a failed send the panels keep their previous contents and only the failure is reported.
    if (!host_.SendCommand(q2::kCmdLog, payload)) {
        host_.ShowResult(false);
        return;
    }
    // The answer is decoded before the panels are cleared, so the host's result is read straight
    // after the send that produced it.
    const q2::LogAnswer a = q2::DecodeLogAnswer(host_.result().payloadBytes());
    // The order must match `texts` below one for one, because the two arrays are paired by index.
    QLabel* const panels[] = {pnLogType,   pnLogRet,      pnLogIndex, pnLogTotal,
                              pnLogFormat, pnLogDateTime, pnLogUID,   pnLogID,
                              pnLogCH,     pnLogNO,       pnLogStatus};
    // Blanking all panels first means a repeated read with identical values still visibly
    // refreshes.
    for (QLabel* p : panels) p->clear();
    {
        // The wait object lives only inside these braces, so the long operation ends before the
        // panels are refilled. If the host went away or the operator aborted, the method returns
        // before touching any widget or reporting a result.
        const auto wait = host_.BeginLongOperation(q2::LongOperationKind::Wait);
        wait->Pause(kLogBlankMs);
        if (wait->hostGone() || wait->aborted()) return;
    }
    const q2::LogPanels& s = a.panels;
    const QString texts[] = {s.type, s.ret, s.index,   s.total,  s.format, s.dateTime,
                             s.uid,  s.id,  s.channel, s.number, s.status};
    // Panels whose decoded text is empty stay blank after the clear above.
    for (int i = 0; i < int(std::size(panels)); ++i) panels[i]->setText(texts[i]);
    // The verdict comes from the decoder, not from the send. A send that succeeded can still be
    // reported as failed when the answer does not decode.
    host_.ShowResult(a.ok);
}

void LogPage::btnControllerGetLogClick() {
    // Only the Number field matters here. The Index field is ignored by "Get LOG & Next".
    ReadLog(q2::BuildLogNextPayload(edLogNumber->text()));
}

void LogPage::btnControllerGetLogIndexClick() {
    // The Number field supplies the record count N, and the Index field supplies the starting
    // index.
    ReadLog(q2::BuildLogByIndexPayload(edLogNumber->text(), edLogGetIndex->text()));
}

void LogPage::btnControllerDelAllLogClick() {
    // Deleting the whole log gets its own timeout of 1000 ms and is judged by the 8-byte answer
    // alone.
    host_.ShowResult(q2::SendExpecting(host_, q2::kCmdLog, q2::DeleteAllLogPayload(),
                                       {q2::kControllerAnswerLength}, q2::kDeleteAllLogTimeoutMs));
}

// ---- CONTROLLER --------------------------------------------------------------------------------

ControllerPage::ControllerPage(q2::PageHost& host)
    : CommandPage(host, QStringLiteral("tsController")) {
    // Three tabs: Remote, Data and Parameter, each filled in its own block below.
    auto* layout = new QVBoxLayout(this);
    pcController = Named(new QTabWidget(this), "pcController");
    layout->addWidget(pcController);
    // The tab is added with an empty title, and `captions_.Tab` then supplies the title text.
    auto sheet = [&](QWidget*& s, const char* name, const char* title) {
        s = Named(new QWidget, name);
        pcController->addTab(s, QString());
        captions_.Tab(pcController, s, title);
    };
    sheet(tsControllerRemote, "tsControllerRemote", "Remote");
    sheet(tsControllerData, "tsControllerData", "Data");
    sheet(tsControllerParameter, "tsControllerParameter", "Parameter");

    // Remote: doors and outputs.
    {
        auto* row = new QHBoxLayout(tsControllerRemote);
        auto* door = Named(new QGroupBox(tsControllerRemote), "gbRemoteDoor");
        captions_.Text(door, "Remote Door");
        auto* g = new QGridLayout(door);
        // The selected item's index is sent as the door mode. The default, 1, is the same index
        // the builder falls back to when a number does not read.
        cmbRemoteDoor = ItemBox(door, "cmbRemoteDoor",
                                {"Local", "Open", "Close", "Remote Open", "Remote Close",
                                 "Energency Open", "Energency Close"},
                                1, captions_);
        captions_.Text(AddField(g, 0, 0, cmbRemoteDoor, "lblRemoteDoorMode"), "Mode", ":");
        edRemoteDoor = Edit(door, "edRemoteDoor", 3, QStringLiteral("0"), 50);
        captions_.Text(AddField(g, 1, 0, edRemoteDoor, "lblRemoteDoor"), "Door", ":");
        edRemoteDoorTime = Edit(door, "edRemoteDoorTime", 5, QStringLiteral("10"), 60);
        captions_.Text(AddField(g, 2, 0, edRemoteDoorTime, "lblRemoteDoorTime"), "Time", ":");
        g->addWidget(Unit(door, "lblRemoteDoorUnit", "x100ms", captions_), 2, 2);
        btnControllerDoor = Command(this, door, "btnControllerDoor", "Set Door", captions_,
                                    &ControllerPage::btnControllerDoorClick);
        g->addWidget(btnControllerDoor, 3, 1, 1, 2);
        g->setRowStretch(4, 1);
        row->addWidget(door);

        auto* out = Named(new QGroupBox(tsControllerRemote), "gbRemoteDO");
        captions_.Text(out, "Remote DO");
        auto* h = new QGridLayout(out);
        cmbRemoteDO = ItemBox(
            out, "cmbRemoteDO",
            {"Local", "ON", "OFF", "Remote ON", "Remote OFF", "Emergency ON", "Emergency OFF"}, 1,
            captions_);
        captions_.Text(AddField(h, 0, 0, cmbRemoteDO, "lblRemoteDOMode"), "Mode", ":");
        edRemoteDOID = Edit(out, "edRemoteDOID", 3, QStringLiteral("0"), 50);
        // The ID label is literal text and is not registered with `captions_`.
        AddField(h, 1, 0, edRemoteDOID, "lblRemoteDOID")->setText(QStringLiteral("ID:"));
        edRemoteDOCH = Edit(out, "edRemoteDOCH", 3, QStringLiteral("1"), 50);
        captions_.Text(AddField(h, 2, 0, edRemoteDOCH, "lblRemoteDOCH"), "CH", ":");
        edRemoteDOTime = Edit(out, "edRemoteDOTime", 5, QStringLiteral("10"), 60);
        captions_.Text(AddField(h, 3, 0, edRemoteDOTime, "lblRemoteDOTime"), "Time", ":");
        h->addWidget(Unit(out, "lblRemoteDOUnit", "x100ms", captions_), 3, 2);
        btnControllerDO = Command(this, out, "btnControllerDO", "Set DO", captions_,
                                  &ControllerPage::btnControllerDOClick);
        h->addWidget(btnControllerDO, 4, 1, 1, 2);
        h->setRowStretch(5, 1);
        row->addWidget(out);
        row->addStretch(1);
    }

    // Data: the clear commands.
    {
        auto* g = new QGridLayout(tsControllerData);
        using P = ControllerPage;
        // The table pairs each member pointer reference with its name, caption and handler, so one
        // loop can create, store and wire all eleven buttons.
        struct ClearButton {
            QPushButton*& button;
            const char* name;
            const char* caption;
            void (P::*handler)();
        };
        const ClearButton buttons[] = {
            {btnClearDoorData, "btnClearDoorData", "Clear Door Data", &P::btnClearDoorDataClick},
            {btnClearDoorPIN, "btnClearDoorPIN", "Clear Door PIN", &P::btnClearDoorPINClick},
            {btnClearTimeZone, "btnClearTimeZone", "Clear Time Zone", &P::btnClearTimeZoneClick},
            {btnClearHoliday, "btnClearHoliday", "Clear Holiday", &P::btnClearHolidayClick},
            {btnClearTimeGroup, "btnClearTimeGroup", "Clear Time Group",
             &P::btnClearTimeGroupClick},
            {btnClearCardGroup, "btnClearCardGroup", "Clear Card Group",
             &P::btnClearCardGroupClick},
            {btnClearBlacklist, "btnClearBlacklist", "Clear Blacklist", &P::btnClearBlacklistClick},
            {btnClearModule, "btnClearModule", "Clear Module", &P::btnClearModuleClick},
            {btnClearFlowData, "btnClearFlowData", "Clear Flow  Data", &P::btnClearFlowDataClick},
            {btnClearFlowMemory, "btnClearFlowMemory", "Clear Flow  Memory",
             &P::btnClearFlowMemoryClick},
            {btnClearElevatorData, "btnClearElevatorData", "Clear Elevator Data",
             &P::btnClearElevatorDataClick},
        };
        int i = 0;
        for (const ClearButton& b : buttons) {
            b.button = Command(this, tsControllerData, b.name, b.caption, captions_, b.handler);
            // Fills columns of four. The eleven buttons take columns 0-2, with the last column
            // holding three; for example, i = 10 (Clear Elevator Data) lands in row 2, column 2.
            g->addWidget(b.button, i % 4, i / 4);
            ++i;
        }
        g->setRowStretch(4, 1);
        // Column 3 takes the spare width, keeping the buttons packed to the left.
        g->setColumnStretch(3, 1);
    }

    // Parameter: modules, modes, the 4R line, Wiegand channel IDs.
    {
        auto* g = new QGridLayout(tsControllerParameter);
        using P = ControllerPage;
        btnControllerModulePnP =
            Command(this, tsControllerParameter, "btnControllerModulePnP", "Module Plug Play",
                    captions_, &P::btnControllerModulePnPClick);
        btnControllerAddCard = Command(this, tsControllerParameter, "btnControllerAddCard",
                                       "Add Card", captions_, &P::btnControllerAddCardClick);
        btnControllerStopAddCard =
            Command(this, tsControllerParameter, "btnControllerStopAddCard", "Stop Add Card",
                    captions_, &P::btnControllerStopAddCardClick);
        btnControllerEngineer =
            Command(this, tsControllerParameter, "btnControllerEngineer", "Set Engineer Mode",
                    captions_, &P::btnControllerEngineerClick);
        btnControllerStopEngineer =
            Command(this, tsControllerParameter, "btnControllerStopEngineer", "Stop Engineer Mode",
                    captions_, &P::btnControllerStopEngineerClick);
        btnController4R19200 =
            Command(this, tsControllerParameter, "btnController4R19200", "Set 4R 19200,e,8,1",
                    captions_, &P::btnController4R19200Click);
        btnController4R115200 =
            Command(this, tsControllerParameter, "btnController4R115200", "Set 4R 115200,e,8,1",
                    captions_, &P::btnController4R115200Click);
        // Start and stop buttons sit side by side on one row, with the 4R line settings on the
        // last row.
        g->addWidget(btnControllerModulePnP, 0, 0);
        g->addWidget(btnControllerAddCard, 1, 0);
        g->addWidget(btnControllerStopAddCard, 1, 1);
        g->addWidget(btnControllerEngineer, 2, 0);
        g->addWidget(btnControllerStopEngineer, 2, 1);
        g->addWidget(btnController4R19200, 3, 0);
        g->addWidget(btnController4R115200, 3, 1);

        auto* wie = Named(new QGroupBox(tsControllerParameter), "gbControllerWie");
        captions_.Text(wie, "Wiegand CH ID");
        auto* w = new QGridLayout(wie);
        // The edits start with the same 1, 2, 0, 0 that the set builder sends when any ID does not
        // read.
        const char* defaults[] = {"1", "2", "0", "0"};
        for (int i = 0; i < 4; ++i) {
            // Object names are built as edControllerWie1 to edControllerWie4, with labels to
            // match.
            const QByteArray name = "edControllerWie" + QByteArray::number(i + 1);
            const QByteArray label = "lblControllerWie" + QByteArray::number(i + 1);
            edControllerWie[i] = Edit(wie, name.constData(), 3, QLatin1String(defaults[i]), 50);
            AddField(w, i, 0, edControllerWie[i], label.constData())
                ->setText(QStringLiteral("%1:").arg(i + 1));
        }
        btnSetControllerWie = Command(this, wie, "btnSetControllerWie", "Set Wiegand CH ID",
                                      captions_, &P::btnSetControllerWieClick);
        btnGetControllerWie = Command(this, wie, "btnGetControllerWie", "Get", captions_,
                                      &P::btnGetControllerWieClick);
        w->addWidget(btnSetControllerWie, 0, 2);
        w->addWidget(btnGetControllerWie, 1, 2);
        w->setRowStretch(4, 1);
        // The Wiegand group spans rows 0-4 of column 2, beside the two button columns.
        g->addWidget(wie, 0, 2, 5, 1);
        g->setRowStretch(4, 1);
        g->setColumnStretch(3, 1);
    }
}

void ControllerPage::btnControllerDoorClick() {
    // The door number and time are sent as typed. Unreadable numbers fall back inside the builder,
    // so this handler never refuses to send.
    host_.ShowResult(q2::SendExpecting(
        host_, q2::kCmdRemoteDoor,
        q2::BuildRemoteDoorPayload(cmbRemoteDoor->currentIndex(), edRemoteDoor->text(),
                                   edRemoteDoorTime->text()),
        {q2::kControllerAnswerLength}));
}

void ControllerPage::btnControllerDOClick() {
    // Mode, module ID, channel and time all come from the Remote DO group. The time is in units of
    // 100 ms, as the x100ms label shows.
    host_.ShowResult(q2::SendExpecting(
        host_, q2::kCmdRemoteDo,
        q2::BuildRemoteDoPayload(cmbRemoteDO->currentIndex(), edRemoteDOID->text(),
                                 edRemoteDOCH->text(), edRemoteDOTime->text()),
        {q2::kControllerAnswerLength}));
}

namespace {

// Every mode button sends the same command code, and only the payload picked by `mode` differs.
// Success needs an 8-byte answer.
void SendMode(q2::PageHost& host, q2::ControllerMode mode) {
    host.ShowResult(q2::SendExpecting(host, q2::kCmdControllerMode, q2::ControllerModePayload(mode),
                                      {q2::kControllerAnswerLength}));
}

// Every clear command sends the same confirmation pattern. In this file only Clear Door Data
// passes its own timeout (640 ms); the others pass 0.
void SendClear(q2::PageHost& host, quint16 code, int timeoutMs = 0) {
    host.ShowResult(q2::SendExpecting(host, code, q2::ClearPayload(), {q2::kControllerAnswerLength},
                                      timeoutMs));
}

// Unlike the other fixed commands, the line setting is accepted only with a 16-byte answer.
void SendModuleLine(q2::PageHost& host, bool fast) {
    host.ShowResult(q2::SendExpecting(host, q2::kCmdModuleLine, q2::ModuleLinePayload(fast),
                                      {q2::kModuleLineLength}));
}

}  // namespace

void ControllerPage::btnControllerModulePnPClick() {
    SendMode(host_, q2::ControllerMode::ModulePlugPlay);
}

void ControllerPage::btnControllerAddCardClick() {
    SendMode(host_, q2::ControllerMode::AddCard);
}

void ControllerPage::btnControllerStopAddCardClick() {
    SendMode(host_, q2::ControllerMode::StopAddCard);
}

void ControllerPage::btnControllerEngineerClick() {
    SendMode(host_, q2::ControllerMode::Engineer);
}

void ControllerPage::btnControllerStopEngineerClick() {
    SendMode(host_, q2::ControllerMode::StopEngineer);
}

void ControllerPage::btnController4R19200Click() {
    SendModuleLine(host_, false);
}

void ControllerPage::btnController4R115200Click() {
    SendModuleLine(host_, true);
}

void ControllerPage::btnClearDoorDataClick() {
    // Shares its command code with the door-data get and set. The confirmation pattern tells it
    // apart, and it gets a longer timeout.
    SendClear(host_, q2::kCmdDoorData, q2::kClearDoorDataTimeoutMs);
}

void ControllerPage::btnClearModuleClick() {
    SendClear(host_, q2::kCmdClearModule);
}

void ControllerPage::btnClearFlowDataClick() {
    SendClear(host_, q2::kCmdClearFlowData);
}

void ControllerPage::btnClearFlowMemoryClick() {
    SendClear(host_, q2::kCmdClearFlowMemory);
}

void ControllerPage::btnClearElevatorDataClick() {
    SendClear(host_, q2::kCmdClearElevatorData);
}

void ControllerPage::btnSetControllerWieClick() {
    QStringList ids;
    // The four texts are collected in edit order, which is the order of the IDs in the payload.
    for (QLineEdit* e : edControllerWie) ids << e->text();
    host_.ShowResult(q2::SendExpecting(host_, q2::kCmdWiegandChannels,
                                       q2::BuildSetWiegandChannelsPayload(ids),
                                       {q2::kControllerAnswerLength}));
}

void ControllerPage::btnGetControllerWieClick() {
    const bool ok =
        q2::SendExpecting(host_, q2::kCmdWiegandChannels, q2::GetWiegandChannelsPayload(),
                          {q2::kWiegandChannelsAnswerLength});
    if (ok) {
        // The decoded IDs are used only after a successful send of the 16-byte answer. They are
        // bytes 8-11 written in decimal, copied into the four edits in order.
        const QStringList ids = *q2::DecodeWiegandChannels(host_.result().payloadBytes());
        for (int i = 0; i < 4; ++i) edControllerWie[i]->setText(ids[i]);
    }
    host_.ShowResult(ok);
}

// ---- VK86 CONTROLLER ---------------------------------------------------------------------------

Controller86Page::Controller86Page(q2::PageHost& host)
    : CommandPage(host, QStringLiteral("tsController86")) {
    auto* row = new QHBoxLayout(this);
    using P = Controller86Page;

    gb86DoorData = Named(new QGroupBox(this), "gb86DoorData");
    captions_.Text(gb86DoorData, "Door Data");
    {
        QGroupBox* p = gb86DoorData;
        auto* g = new QGridLayout(p);
        // Outputs are None, DO1-DO4 and inputs are None, DI1-DI5. The index chosen in each box is
        // the number that goes into the door data.
        const QStringList outputs = Channels("DO", 4);
        const QStringList inputs = Channels("DI", 5);
        // Creates one captioned combo box at a grid cell and stores it in the member passed by
        // reference.
        auto box = [&](QComboBox*& b, const char* name, const QStringList& items, int current,
                       int r, int c, const char* label, const char* caption) {
            b = ItemBox(p, name, items, current, captions_);
            captions_.Text(AddField(g, r, c, b, label), caption, ":");
        };
        // Lock DO and button DI start at index 1 (DO1 and DI1). These match the defaults of
        // `q2::DoorData`.
        box(cmb86LockDO, "cmb86LockDO", outputs, 1, 0, 0, "lbl86LockDO", "Lock DO");
        box(cmb86ButtonDI, "cmb86ButtonDI", inputs, 1, 1, 0, "lbl86ButtonDI", "Botton DI");
        chk86ButtonTimezone = CheckBox(p, "chk86ButtonTimezone", "TimeZone", captions_);
        chk86ButtonLog = CheckBox(p, "chk86ButtonLog", "Button LOG", captions_);
        g->addWidget(chk86ButtonTimezone, 2, 0);
        g->addWidget(chk86ButtonLog, 2, 1);
        box(cmb86BlackDO, "cmb86BlackDO", outputs, 0, 3, 0, "lbl86BlackDO", "Black DO");
        box(cmb86BlackMSG, "cmb86BlackMSG", MessageItems(), 0, 4, 0, "lbl86BlackMSG", "Black MSG");
        box(cmb86DuressDO, "cmb86DuressDO", outputs, 0, 5, 0, "lbl86DuressDO", "Duress DO");
        // The duress PIN starts empty. The builder refuses to send one that is not hexadecimal.
        ed86DuressPIN = Edit(p, "ed86DuressPIN", 16, QString(), 120);
        captions_.Text(AddField(g, 6, 0, ed86DuressPIN, "lbl86DuressPIN"), "Duress PIN", ":");

        // The second half of the door settings starts in grid column 2, and the timeout settings
        // start in column 4.
        box(cmb86SensorDI, "cmb86SensorDI", inputs, 0, 0, 2, "lbl86SensorDI", "Sensor DI");
        chk86SensorLOG = CheckBox(p, "chk86SensorLOG", "Sensor LOG", captions_);
        chk86ForceEnable = CheckBox(p, "chk86ForceEnable", "Force Enable", captions_);
        g->addWidget(chk86SensorLOG, 1, 3);
        g->addWidget(chk86ForceEnable, 2, 3);
        box(cmb86ForceDO, "cmb86ForceDO", outputs, 0, 3, 2, "lbl86ForceDO", "Force DO");
        box(cmb86ForceMSG, "cmb86ForceMSG", MessageItems(), 0, 4, 2, "lbl86ForceMSG", "Force MSG");
        ed86TimeoutTime = Edit(p, "ed86TimeoutTime", 5, QStringLiteral("0"), 60);
        captions_.Text(AddField(g, 0, 4, ed86TimeoutTime, "lbl86TimeoutTime"), "Timeout Time", ":");
        box(cmb86TimeoutDO, "cmb86TimeoutDO", outputs, 0, 1, 4, "lbl86TimeoutDO", "Timeout DO");
        box(cmb86TimeoutMSG, "cmb86TimeoutMSG", MessageItems(), 0, 2, 4, "lbl86TimeoutMSG",
            "Timeout MSG");
        btn86DoorDataSet = Command(this, p, "btn86DoorDataSet", "Set Door Data", captions_,
                                   &P::btn86DoorDataSetClick);
        btn86DoorDataGet = Command(this, p, "btn86DoorDataGet", "Get Door Data", captions_,
                                   &P::btn86DoorDataGetClick);
        g->addWidget(btn86DoorDataSet, 5, 4, 1, 2);
        g->addWidget(btn86DoorDataGet, 6, 4, 1, 2);
    }
    row->addWidget(gb86DoorData);

    gb86Timezone = Named(new QGroupBox(this), "gb86Timezone");
    captions_.Text(gb86Timezone, "TimeZone");
    {
        QGroupBox* p = gb86Timezone;
        auto* g = new QGridLayout(p);
        struct Day {
            const char* name;
            const char* caption;
        };
        // This order, Sunday through Saturday and then holidays, matches the bit order of the day
        // mask in `q2::Timezone::days`.
        const Day days[] = {{"chk86TimezoneSun", "Sun"}, {"chk86TimezoneMon", "Mon"},
                            {"chk86TimezoneTue", "Tue"}, {"chk86TimezoneWed", "Wed"},
                            {"chk86TimezoneThu", "Thu"}, {"chk86TimezoneFri", "Fri"},
                            {"chk86TimezoneSat", "Sat"}, {"chk86TimezoneHoliday", "Holiday"}};
        for (int i = 0; i < 8; ++i) {
            // The seven weekdays start checked and Holiday starts unchecked. They are laid out as
            // two rows of four.
            chk86Timezone[i] = CheckBox(p, days[i].name, days[i].caption, captions_, i < 7);
            g->addWidget(chk86Timezone[i], i / 4, i % 4);
        }
        auto* times = new QGridLayout;
        for (int w = 0; w < 3; ++w) {
            const QByteArray start = "ed86TimezoneStart" + QByteArray::number(w + 1);
            const QByteArray end = "ed86TimezoneEnd" + QByteArray::number(w + 1);
            const QByteArray label = "lbl86Timezone" + QByteArray::number(w + 1);
            // Start and end edits interleave in `ed86TimezoneTime`, with window w using indexes 2w
            // and 2w + 1. For example, window 2 uses indexes 2 and 3. This matches the order of
            // `q2::Timezone::times`.
            ed86TimezoneTime[2 * w] = Edit(p, start.constData(), 5, QStringLiteral("00:00"), 60);
            ed86TimezoneTime[2 * w + 1] = Edit(p, end.constData(), 5, QStringLiteral("23:59"), 60);
            AddField(times, w, 0, ed86TimezoneTime[2 * w], label.constData())
                ->setText(QStringLiteral("%1:").arg(w + 1));
            const QByteArray to = "lbl86TimezoneEnd" + QByteArray::number(w + 1);
            AddField(times, w, 2, ed86TimezoneTime[2 * w + 1], to.constData())
                ->setText(QStringLiteral("-"));
        }
        g->addLayout(times, 2, 0, 1, 4);
        btn86TimezonSet = Command(this, p, "btn86TimezonSet", "Set Timezone", captions_,
                                  &P::btn86TimezonSetClick);
        btn86TimezonGet =
            Command(this, p, "btn86TimezonGet", "Get", captions_, &P::btn86TimezonGetClick);
        g->addWidget(btn86TimezonSet, 3, 0, 1, 2);
        g->addWidget(btn86TimezonGet, 3, 2, 1, 2);
        g->setRowStretch(4, 1);
    }
    row->addWidget(gb86Timezone);
    row->addStretch(1);
}

// Shared by get and set. Whichever was sent, a successful 128-byte answer is decoded into every
// door widget. After a set, the page therefore shows what the controller answered, not just what
// was typed.
void Controller86Page::DoorData(const QByteArray& payload) {
    const bool ok = q2::SendExpecting(host_, q2::kCmdDoorData, payload, {q2::kDoorDataLength});
    if (ok) {
        const q2::DoorData d = *q2::DecodeDoorData(host_.result().payloadBytes());
        cmb86LockDO->setCurrentIndex(d.lockDo);
        chk86ButtonTimezone->setChecked(d.buttonTimezone);
        cmb86ButtonDI->setCurrentIndex(d.buttonDi);
        chk86ButtonLog->setChecked(d.buttonLog);
        cmb86BlackDO->setCurrentIndex(d.blackDo);
        cmb86BlackMSG->setCurrentIndex(d.blackMsg);
        cmb86DuressDO->setCurrentIndex(d.duressDo);
        ed86DuressPIN->setText(d.duressPin);
        cmb86SensorDI->setCurrentIndex(d.sensorDi);
        chk86SensorLOG->setChecked(d.sensorLog);
        chk86ForceEnable->setChecked(d.forceEnable);
        cmb86ForceDO->setCurrentIndex(d.forceDo);
        cmb86ForceMSG->setCurrentIndex(d.forceMsg);
        ed86TimeoutTime->setText(d.timeoutTime);
        cmb86TimeoutDO->setCurrentIndex(d.timeoutDo);
        cmb86TimeoutMSG->setCurrentIndex(d.timeoutMsg);
    }
    host_.ShowResult(ok);
}

void Controller86Page::btn86DoorDataSetClick() {
    q2::DoorData d;
    // Each combo box index is taken as the stored number, so index 0 means None.
    d.lockDo = cmb86LockDO->currentIndex();
    d.buttonTimezone = chk86ButtonTimezone->isChecked();
    d.buttonDi = cmb86ButtonDI->currentIndex();
    d.buttonLog = chk86ButtonLog->isChecked();
    d.blackDo = cmb86BlackDO->currentIndex();
    d.blackMsg = cmb86BlackMSG->currentIndex();
    d.duressDo = cmb86DuressDO->currentIndex();
    d.duressPin = ed86DuressPIN->text();
    d.sensorDi = cmb86SensorDI->currentIndex();
    d.sensorLog = chk86SensorLOG->isChecked();
    d.forceEnable = chk86ForceEnable->isChecked();
    d.forceDo = cmb86ForceDO->currentIndex();
    d.forceMsg = cmb86ForceMSG->currentIndex();
    d.timeoutTime = ed86TimeoutTime->text();
    d.timeoutDo = cmb86TimeoutDO->currentIndex();
    d.timeoutMsg = cmb86TimeoutMSG->currentIndex();
    const auto payload = q2::BuildDoorDataPayload(d);
    // The builder returns nothing only for a duress PIN that is not hexadecimal. In that case
    // nothing is sent and the message bar names the field.
    if (!payload) {
        host_.ShowText(false, q2::HexTextExpectedText(Msg("Duress PIN")));
        return;
    }
    DoorData(*payload);
}

void Controller86Page::btn86DoorDataGetClick() {
    // An empty payload reads the door data without changing it.
    DoorData({});
}

// Like `DoorData`, a successful 16-byte answer rewrites all eight day boxes and all six time
// edits.
void Controller86Page::Timezone(const QByteArray& payload) {
    const bool ok = q2::SendExpecting(host_, q2::kCmdTimezone, payload, {q2::kTimezoneLength});
    if (ok) {
        const q2::Timezone t = *q2::DecodeTimezone(host_.result().payloadBytes());
        for (int i = 0; i < 8; ++i) chk86Timezone[i]->setChecked(t.days[i]);
        for (int i = 0; i < 6; ++i) ed86TimezoneTime[i]->setText(t.times[i]);
    }
    host_.ShowResult(ok);
}

void Controller86Page::btn86TimezonSetClick() {
    q2::Timezone t;
    for (int i = 0; i < 8; ++i) t.days[i] = chk86Timezone[i]->isChecked();
    for (int i = 0; i < 6; ++i) t.times[i] = ed86TimezoneTime[i]->text();
    // The time-zone builder never refuses. When any time does not read, it sends every day and
    // three full-day windows instead. After that, the answer shown on the page can differ from
    // what was typed.
    Timezone(q2::BuildTimezonePayload(t));
}

void Controller86Page::btn86TimezonGetClick() {
    Timezone({});
}

// ---- CARD --------------------------------------------------------------------------------------

CardPage::CardPage(q2::PageHost& host) : CommandPage(host, QStringLiteral("tsCard")) {
    auto* row = new QHBoxLayout(this);
    using P = CardPage;
    // A default `q2::CardFields` supplies every field's starting value, so the page opens with the
    // same defaults the card logic uses.
    const q2::CardFields start;

    gbCard = Named(new QGroupBox(this), "gbCard");
    captions_.Text(gbCard, "CARD");
    {
        QGroupBox* p = gbCard;
        auto* g = new QGridLayout(p);
        edCardAddNo = Edit(p, "edCardAddNo", 10, start.number, 100);
        captions_.Text(AddField(g, 0, 0, edCardAddNo, "lblCardAddNo"), "NO", ":");
        edCardAddUID = Edit(p, "edCardAddUID", 16, start.uid, 150);
        captions_.Text(AddField(g, 1, 0, edCardAddUID, "lblCardAddUID"), "UID", ":");
        edCardAddPIN = Edit(p, "edCardAddPIN", 16, start.pin, 150);
        captions_.Text(AddField(g, 2, 0, edCardAddPIN, "lblCardAddPIN"), "PIN", ":");
        edCardAddStart = Edit(p, "edCardAddStart", 19, start.start, 150);
        captions_.Text(AddField(g, 3, 0, edCardAddStart, "lblCardAddStart"), "Start", ":");
        edCardAddEnd = Edit(p, "edCardAddEnd", 19, start.end, 150);
        captions_.Text(AddField(g, 4, 0, edCardAddEnd, "lblCardAddEnd"), "End", ":");
        btnCardAddDay = Command(this, p, "btnCardAddDay", "Day", captions_, &P::btnCardAddDayClick);
        // Removes the button's minimum width so the Day button fits beside the Start and End
        // fields, spanning both of their rows.
        btnCardAddDay->setMinimumWidth(0);
        g->addWidget(btnCardAddDay, 3, 2, 2, 1);
        edCardAddText = Edit(p, "edCardAddText", 16, start.text, 150);
        captions_.Text(AddField(g, 5, 0, edCardAddText, "lblCardAddText"), "Text", ":");

        auto* flags = new QHBoxLayout;
        chkCardAddUser = CheckBox(p, "chkCardAddUser", "User", captions_, start.user);
        chkCardAddAdmin = CheckBox(p, "chkCardAddAdmin", "Admin", captions_, start.admin);
        chkCardAddBlack = CheckBox(p, "chkCardAddBlack", "Black", captions_, start.black);
        chkCardAddDis = CheckBox(p, "chkCardAddDis", "Disable", captions_, start.disabled);
        for (QCheckBox* c : {chkCardAddUser, chkCardAddAdmin, chkCardAddBlack, chkCardAddDis})
            flags->addWidget(c);
        flags->addStretch(1);
        g->addLayout(flags, 6, 0, 1, 3);
        g->setColumnStretch(3, 1);
    }
    row->addWidget(gbCard);

    auto* commands = Named(new QGroupBox(this), "gbCardCommands");
    {
        auto* g = new QGridLayout(commands);
        btnCardAdd =
            Command(this, commands, "btnCardAdd", "Card Add by NO", captions_, &P::btnCardAddClick);
        btnCardAddUID = Command(this, commands, "btnCardAddUID", "Card Add UID", captions_,
                                &P::btnCardAddUIDClick);
        btnCardGet =
            Command(this, commands, "btnCardGet", "Card Get by NO", captions_, &P::btnCardGetClick);
        btnCardDel = Command(this, commands, "btnCardDel", "Card Delete by NO", captions_,
                             &P::btnCardDelClick);
        btnCardDelUID = Command(this, commands, "btnCardDelUID", "Card Delete UID", captions_,
                                &P::btnCardDelUIDClick);
        btnClearAllCard = Command(this, commands, "btnClearAllCard", "Clear All Card", captions_,
                                  &P::btnClearAllCardClick);
        btnAutoAddCard2 = Command(this, commands, "btnAutoAddCard2", "Auto Add Card", captions_,
                                  &P::btnAutoAddCard2Click);
        g->addWidget(btnCardAdd, 0, 0);
        g->addWidget(btnCardAddUID, 0, 1);
        g->addWidget(btnCardGet, 1, 0);
        g->addWidget(btnCardDel, 2, 0);
        g->addWidget(btnCardDelUID, 2, 1);
        g->addWidget(btnClearAllCard, 3, 0);
        g->addWidget(btnAutoAddCard2, 3, 1);
        edCardMsg = Edit(commands, "edCardMsg", 0, QString(), 100);
        // The Result field is filled only with the controller's verdict, and every command clears
        // it first.
        edCardMsg->setReadOnly(true);
        captions_.Text(AddField(g, 4, 0, edCardMsg, "lblCardMsg"), "Result", ":");
        g->setRowStretch(5, 1);
    }
    row->addWidget(commands);
    row->addStretch(1);
}

// Turns the field that stopped a card request into the message bar text. A `q2::CardField::None`
// value shows nothing.
void CardPage::Refuse(q2::CardField field) {
    switch (field) {
        case q2::CardField::Number:
            host_.ShowText(false, q2::NotCardNumberText(Msg("NO")));
            return;
        case q2::CardField::Uid:
            host_.ShowText(false, q2::HexTextExpectedText(Msg("UID")));
            return;
        case q2::CardField::Pin:
            host_.ShowText(false, q2::HexTextExpectedText(Msg("PIN")));
            return;
        case q2::CardField::Start:
            host_.ShowText(false, q2::NotDateTimeText(Msg("Start")));
            return;
        case q2::CardField::End:
            host_.ShowText(false, q2::NotDateTimeText(Msg("End")));
            return;
        case q2::CardField::None:
            return;
    }
}

// Every field and flag on the page goes into the request. With `byNumber` false, the builder
// replaces the number with 0 so the controller chooses the slot.
void CardPage::AddCard(bool byNumber) {
    q2::CardFields c;
    c.number = edCardAddNo->text();
    c.uid = edCardAddUID->text();
    c.pin = edCardAddPIN->text();
    c.user = chkCardAddUser->isChecked();
    c.admin = chkCardAddAdmin->isChecked();
    c.black = chkCardAddBlack->isChecked();
    c.disabled = chkCardAddDis->isChecked();
    c.start = edCardAddStart->text();
    c.end = edCardAddEnd->text();
    c.text = edCardAddText->text();
    Send(q2::BuildCardAddPayload(c, byNumber));
}

void CardPage::Send(const q2::CardRequest& request) {
    // Cleared first so that a refused or failed request never leaves an earlier verdict on screen.
    edCardMsg->clear();
    // A refused request has an empty payload and is never sent. Only the message naming the bad
    // field appears.
    if (request.bad != q2::CardField::None) {
        Refuse(request.bad);
        return;
    }
    const bool ok =
        q2::SendExpecting(host_, q2::kCmdCard, request.payload, {q2::kControllerAnswerLength});
    // The verdict text is taken from the 8-byte answer only after a successful send.
    if (ok) edCardMsg->setText(q2::CardVerdictText(host_.result().payloadBytes()));
    host_.ShowResult(ok);
}

// For the fixed card commands, which have nothing typed to validate. The Result field stays empty
// and only the overall outcome is shown.
void CardPage::SendFixed(const QByteArray& payload, int timeoutMs) {
    edCardMsg->clear();
    host_.ShowResult(
        q2::SendExpecting(host_, q2::kCmdCard, payload, {q2::kControllerAnswerLength}, timeoutMs));
}

void CardPage::btnCardAddClick() {
    AddCard(true);
}

void CardPage::btnCardAddUIDClick() {
    AddCard(false);
}

void CardPage::btnCardGetClick() {
    edCardMsg->clear();
    const bool ok =
        q2::SendExpecting(host_, q2::kCmdCard, q2::BuildCardGetPayload(edCardAddNo->text()),
                          {q2::kCardPayloadLength, q2::kControllerAnswerLength});
    if (ok) {
        if (const auto c = q2::DecodeCard(host_.result().payloadBytes())) {
            // The decoded card replaces every field, including the number and the four flags.
            edCardAddNo->setText(c->number);
            edCardAddUID->setText(c->uid);
            edCardAddPIN->setText(c->pin);
            chkCardAddUser->setChecked(c->user);
            chkCardAddAdmin->setChecked(c->admin);
            chkCardAddBlack->setChecked(c->black);
            chkCardAddDis->setChecked(c->disabled);
            edCardAddStart->setText(c->start);
            edCardAddEnd->setText(c->end);
            edCardAddText->setText(c->text);
            edCardMsg->setText(QStringLiteral("OK"));
        } else {
            // No such card.
            edCardMsg->setText(QStringLiteral("ERROR"));
            edCardAddText->clear();
            // Only the UID (set to sixteen zeros) and the text change here. The number and the
            // other typed fields stay, so the next command can reuse them.
            edCardAddUID->setText(QString(16, QLatin1Char('0')));
        }
    }
    host_.ShowResult(ok);
}

void CardPage::btnCardDelClick() {
    Send(q2::BuildCardDeleteByNumberPayload(edCardAddNo->text()));
}

void CardPage::btnCardDelUIDClick() {
    Send(q2::BuildCardDeleteByUidPayload(edCardAddUID->text()));
}

void CardPage::btnClearAllCardClick() {
    // Clearing every card gets the longest timeout in this file, 16000 ms.
    SendFixed(q2::ClearAllCardPayload(), q2::kClearAllCardTimeoutMs);
}

void CardPage::btnAutoAddCard2Click() {
    // No timeout is passed, so `SendFixed` uses its default.
    SendFixed(q2::AutoAddCardPayload());
}

void CardPage::btnCardAddDayClick() {
    // Start and end both get the current local time to the minute, formatted by `CardDayText`.
    const QString now = q2::CardDayText(QDateTime::currentDateTime());
    edCardAddStart->setText(now);
    edCardAddEnd->setText(now);
}
