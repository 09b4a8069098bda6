/*
 * Builds the WI-FI page and the WI-FI FACTORY and MODULE COMM sections, and runs their buttons
 * through the payload and decode functions of wifi_logic. A one-exchange button sends through
 * SendExpecting, writes the decoded answer back into its fields and reports the result to the
 * host. The mode and TCP/IP buttons run several exchanges inside one long operation on the host.
 * Between steps they check for abort and host loss and may pause, and each later step reads the
 * fields as the earlier answers left them. The scan sends raw text commands to the radio chip and
 * fills a fixed grid of rows from the reply held in the host's response buffer.
 */
#include "wifi_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <tuple>

#include "messages.h"
#include "wifi_logic.h"

using namespace q2::pagekit;
using q2::Msg;

namespace {

constexpr int kAddressWidth = 110;
constexpr int kPortWidth = 56;
constexpr int kTextWidth = 200;

QCheckBox* Check(QWidget* parent, const char* name, bool checked) {
    auto* c = Named(new QCheckBox(parent), name);
    c->setChecked(checked);
    return c;
}

// The stretch after the buttons keeps them at the left of the row.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons) row->addWidget(b);
    row->addStretch(1);
    return row;
}

// A service the device reports as enabled is selected; one it reports as disabled is not, even
// when that leaves none of the three selected.
void ShowEnabled(QRadioButton* button, bool enabled) {
    // Nothing to do when the button already shows the reported state.
    if (enabled == button->isChecked()) return;
    if (enabled) {
        button->setChecked(true);
        return;
    }
    // Qt ignores setChecked(false) on the checked button of an auto-exclusive set.
    // Auto-exclusivity is turned off just for the uncheck, which leaves no service selected.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

struct FieldWithUnit {
    QLineEdit* edit;
    const char* labelName;
    const char* caption;
    const char* unit;
};
struct SetAndGet {
    const char* setName;
    const char* setCaption;
    const char* getName;
};

// A grid row of a group: the field's label, the field and its unit, then the group's Set and
// Get buttons at the right.
std::pair<QPushButton*, QPushButton*> FieldAndButtons(QGridLayout* grid, int row,
                                                      const FieldWithUnit& f, const SetAndGet& b,
                                                      Captions& captions) {
    // Label, unit and buttons are created in the group box that owns the edit, so the caller must
    // parent the edit to that group first.
    QWidget* group = f.edit->parentWidget();
    QLabel* label = Named(new QLabel(group), f.labelName);
    label->setBuddy(f.edit);
    captions.Text(label, f.caption, ":");
    auto* unit = new QLabel(group);
    // The unit label's object name is the field label's name plus "Unit", for example
    // "lblWiFiRebootUnit".
    unit->setObjectName(QLatin1String(f.labelName) + QLatin1String("Unit"));
    captions.Text(unit, f.unit);
    QPushButton* set = CommandButton(group, b.setName);
    QPushButton* get = Button(group, b.getName);
    captions.Text(set, b.setCaption);
    captions.Text(get, "Get");
    auto* line = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{f.edit, unit}) line->addWidget(w);
    line->addStretch(1);
    line->addWidget(set);
    line->addWidget(get);
    grid->addWidget(label, row, 0);
    grid->addLayout(line, row, 1, 1, 3);
    return {set, get};
}

// The payload of the host's last exchange; read only right after an exchange that succeeded.
QByteArray Answer(q2::PageHost& host) {
    return host.result().payloadBytes();
}

}  // namespace

// ---- WI-FI -------------------------------------------------------------------------------------

WiFiPage::WiFiPage(q2::PageHost& host) : CommandPage(host, QStringLiteral("tsWiFi")) {
    // Two equal columns: mode above data packing on the left, TCP/IP on the right.
    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(BuildMode());
    left->addWidget(BuildDataPacking());
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(BuildTcpIp());
    right->addStretch(1);
    row->addLayout(left, 1);
    row->addLayout(right, 1);

    connect(btnSetWiFiMode, &QPushButton::clicked, this, &WiFiPage::btnSetWiFiModeClick);
    connect(btnGetWiFiMode, &QPushButton::clicked, this, &WiFiPage::btnGetWiFiModeClick);
    connect(btnSetWiFiTCPIP, &QPushButton::clicked, this, &WiFiPage::btnSetWiFiTCPIPClick);
    connect(btnGetWiFiTCPIP, &QPushButton::clicked, this, &WiFiPage::btnGetWiFiTCPIPClick);
    connect(btnSetWiFiDataPacking, &QPushButton::clicked, this,
            &WiFiPage::btnSetWiFiDataPackingClick);
    connect(btnGetWiFiDataPacking, &QPushButton::clicked, this,
            &WiFiPage::btnGetWiFiDataPackingClick);
}

namespace {

// The start-up texts of the page, which Default also puts back.
constexpr const char* kDefaultSsid = "SWLTO_YB_54";
constexpr const char* kDefaultPassPhrase = "7315904826";
constexpr const char* kDefaultIp = "192.168.1.11";
constexpr const char* kDefaultNetMask = "255.255.255.0";
constexpr const char* kDefaultGateway = "192.168.1.254";
constexpr const char* kDefaultRemoteIp = "192.168.1.10";

}  // namespace

QGroupBox* WiFiPage::BuildMode() {
    gbWiFiMode = Named(new QGroupBox(this), "gbWiFiMode");
    captions_.Text(gbWiFiMode, "WI-FI Mode");
    auto* g = new QGridLayout(gbWiFiMode);
    const QStringList networks = {QStringLiteral("Infrastructure"), QStringLiteral("Ad-Hoc")};
    const QStringList auths = {QStringLiteral("Open Key"), QStringLiteral("Shared Key")};
    // Start-up selection: Infrastructure and Shared Key, the same indexes RestoreDefaults puts
    // back.
    cmbWiFiNetwork = Combo(gbWiFiMode, "cmbWiFiNetwork", networks, 0);
    cmbWiFiAuthMode = Combo(gbWiFiMode, "cmbWiFiAuthMode", auths, 1);
    captions_.Items(cmbWiFiNetwork, networks);
    captions_.Items(cmbWiFiAuthMode, auths);
    captions_.Text(AddField(g, 0, 0, cmbWiFiNetwork, "lblWiFiNetwork"), "Network", ":");
    captions_.Text(AddField(g, 0, 2, cmbWiFiAuthMode, "lblWiFiAuthMode"), "Authentication", ":");
    edWiFiJoinSSID = Edit(gbWiFiMode, "edWiFiJoinSSID", q2::kWiFiTextMaxBytes,
                          QLatin1String(kDefaultSsid), kTextWidth);
    captions_.Text(AddField(g, 1, 0, edWiFiJoinSSID, "lblWiFiJoinSSID"), "Join SSID", ":");
    g->addWidget(edWiFiJoinSSID, 1, 1, 1, 3);
    edWiFiPSKKey = Edit(gbWiFiMode, "edWiFiPSKKey", q2::kWiFiTextMaxBytes,
                        QLatin1String(kDefaultPassPhrase), kTextWidth);
    captions_.Text(AddField(g, 2, 0, edWiFiPSKKey, "lblWiFiPSKKey"), "Pass phrase", ":");
    g->addWidget(edWiFiPSKKey, 2, 1, 1, 3);
    edWiFiReboot = Edit(gbWiFiMode, "edWiFiReboot", 5, QStringLiteral("600"), kPortWidth);
    std::tie(btnSetWiFiMode, btnGetWiFiMode) =
        FieldAndButtons(g, 3, {edWiFiReboot, "lblWiFiReboot", "idle Reboot", "Sec"},
                        {"btnSetWiFiMode", "Set WI-FI Mode", "btnGetWiFiMode"}, captions_);
    g->setColumnStretch(3, 1);
    return gbWiFiMode;
}

QGroupBox* WiFiPage::BuildTcpIp() {
    gbWiFiTCPIP = Named(new QGroupBox(this), "gbWiFiTCPIP");
    captions_.Text(gbWiFiTCPIP, "TCP/IP");
    auto* g = new QGridLayout(gbWiFiTCPIP);
    auto address = [this](const char* name, const char* text) {
        return Edit(gbWiFiTCPIP, name, 15, QLatin1String(text), kAddressWidth);
    };
    edWiFiIP = address("edWiFiIP", kDefaultIp);
    edWiFiNetMask = address("edWiFiNetMask", kDefaultNetMask);
    edWiFiGateway = address("edWiFiGateway", kDefaultGateway);
    AddField(g, 0, 0, edWiFiIP, "lblWiFiIP")->setText(QStringLiteral("IP:"));
    captions_.Text(AddField(g, 1, 0, edWiFiNetMask, "lblWiFiNetMask"), "Mask", ":");
    captions_.Text(AddField(g, 2, 0, edWiFiGateway, "lblWiFiGateway"), "Gateway", ":");

    rbWiFiTCPServer = Named(new QRadioButton(gbWiFiTCPIP), "rbWiFiTCPServer");
    rbWiFiTCPClient = Named(new QRadioButton(gbWiFiTCPIP), "rbWiFiTCPClient");
    rbWiFiUDP = Named(new QRadioButton(gbWiFiTCPIP), "rbWiFiUDP");
    // UDP is the selected service at start-up. RestoreDefaults selects TCP Server instead.
    rbWiFiUDP->setChecked(true);
    captions_.Text(rbWiFiTCPServer, "TCP Server");
    captions_.Text(rbWiFiTCPClient, "TCP Client");
    captions_.Text(rbWiFiUDP, "UDP Mode");
    auto* services = new QHBoxLayout;
    for (QRadioButton* r : {rbWiFiTCPServer, rbWiFiTCPClient, rbWiFiUDP}) services->addWidget(r);
    services->addStretch(1);
    g->addLayout(services, 3, 0, 1, 4);

    edWiFiLocalPort = Edit(gbWiFiTCPIP, "edWiFiLocalPort", 5, QStringLiteral("5001"), kPortWidth);
    edWiFiRemotePort = Edit(gbWiFiTCPIP, "edWiFiRemotePort", 5, QStringLiteral("5001"), kPortWidth);
    edWiFiRemoteIP = address("edWiFiRemoteIP", kDefaultRemoteIp);
    captions_.Text(AddField(g, 4, 0, edWiFiLocalPort, "lblWiFiLocalPort"), "Local port", ":");
    captions_.Text(AddField(g, 5, 0, edWiFiRemotePort, "lblWiFiRemotePort"), "Remote port", ":");
    captions_.Text(AddField(g, 6, 0, edWiFiRemoteIP, "lblWiFiRemoteIP"), "Remote IP", ":");

    btnSetWiFiTCPIP = CommandButton(gbWiFiTCPIP, "btnSetWiFiTCPIP");
    btnGetWiFiTCPIP = Button(gbWiFiTCPIP, "btnGetWiFiTCPIP");
    captions_.Text(btnSetWiFiTCPIP, "Set WI-FI TCP/IP/UDP");
    captions_.Text(btnGetWiFiTCPIP, "Get");
    g->addLayout(ButtonRow({btnSetWiFiTCPIP, btnGetWiFiTCPIP}), 7, 0, 1, 4);
    g->setColumnStretch(3, 1);
    return gbWiFiTCPIP;
}

QGroupBox* WiFiPage::BuildDataPacking() {
    gbWiFiDataPacking = Named(new QGroupBox(this), "gbWiFiDataPacking");
    captions_.Text(gbWiFiDataPacking, "Data Packing");
    auto* g = new QGridLayout(gbWiFiDataPacking);
    edWiFiForceDelay =
        Edit(gbWiFiDataPacking, "edWiFiForceDelay", 5, QStringLiteral("10"), kPortWidth);
    std::tie(btnSetWiFiDataPacking, btnGetWiFiDataPacking) = FieldAndButtons(
        g, 0, {edWiFiForceDelay, "lblWiFiForceDelay", "Force Tx Time-out", "ms"},
        {"btnSetWiFiDataPacking", "Set Data Packing", "btnGetWiFiDataPacking"}, captions_);

    // Each delimiter: its switch, its byte and the note that the byte is hexadecimal.
    auto delimiter = [&](int column, QCheckBox*& check, const char* checkName, const char* caption,
                         QLineEdit*& edit, const char* editName, const char* text,
                         const char* hexName) {
        check = Check(gbWiFiDataPacking, checkName, false);
        captions_.Text(check, caption);
        edit = Edit(gbWiFiDataPacking, editName, 2, QLatin1String(text), 32);
        QLabel* hex = Named(new QLabel(gbWiFiDataPacking), hexName);
        hex->setBuddy(edit);
        captions_.Text(hex, "Hex");
        auto* row = new QHBoxLayout;
        row->addWidget(check);
        row->addWidget(edit);
        row->addWidget(hex);
        row->addSpacing(8);
        g->addLayout(row, 1, column, 1, 2);
    };
    delimiter(0, chkWiFiChar1, "chkWiFiChar1", "Delimiter #1", edWiFiChar1, "edWiFiChar1", "0D",
              "lblWiFiChar1");
    delimiter(2, chkWiFiChar2, "chkWiFiChar2", "Delimiter #2", edWiFiChar2, "edWiFiChar2", "00",
              "lblWiFiChar2");

    g->setColumnStretch(3, 1);
    return gbWiFiDataPacking;
}

// True only when SendExpecting accepts an answer of exactly `length` payload bytes. The decoders
// called after a true result rely on that length.
bool WiFiPage::Exchange(quint16 code, const QByteArray& payload, int length) {
    return q2::SendExpecting(host_, code, payload, {length});
}

// Two pauses of kWiFiStepPauseMs. The second runs only if the first returned true, and false ends
// the caller's run.
bool WiFiPage::StepPause(q2::LongOperation& run) {
    return run.Pause(q2::kWiFiStepPauseMs) && run.Pause(q2::kWiFiStepPauseMs);
}

// ---- WiFi mode ---------------------------------------------------------------------------------

bool WiFiPage::RunWiFiMode(const QByteArray& mode, const QByteArray& ssid,
                           const QByteArray& passPhrase, bool pauses) {
    // Every exchange of the press must succeed; an answer of the wrong length, a refusal or
    // no answer at all each make it fail.
    const auto run = host_.BeginLongOperation(q2::LongOperationKind::Wait);
    // For Get, `mode` is empty; the answer is decoded and shown in either case.
    bool ok = Exchange(q2::kCmdWiFiMode, mode, q2::kWiFiShortAnswerLength);
    // Checked right after each exchange and before any widget is touched, because the page may no
    // longer be usable.
    if (run->hostGone()) return false;
    if (ok) {
        // Safe to dereference: ok means the answer had the 8 bytes DecodeWiFiMode requires.
        const q2::WiFiMode m = *q2::DecodeWiFiMode(Answer(host_));
        // An index the list does not hold leaves its box as it was.
        if (m.network < cmbWiFiNetwork->count()) cmbWiFiNetwork->setCurrentIndex(m.network);
        if (m.auth < cmbWiFiAuthMode->count()) cmbWiFiAuthMode->setCurrentIndex(m.auth);
        edWiFiReboot->setText(m.reboot);
    }
    // References to the caller's payloads, paired with the field each answer fills: SSID first,
    // then pass phrase.
    const std::pair<const QByteArray&, QLineEdit*> texts[] = {{ssid, edWiFiJoinSSID},
                                                              {passPhrase, edWiFiPSKKey}};
    for (const auto& [request, edit] : texts) {
        // Set pauses before each text step (pauses is true); Get skips the pauses but still stops
        // on abort.
        if (run->aborted() || (pauses && !StepPause(*run))) return false;
        const bool step = Exchange(q2::kCmdWiFiText, request, q2::kWiFiTextAnswerLength);
        if (run->hostGone()) return false;
        if (step) edit->setText(*q2::DecodeWiFiText(Answer(host_)));
        // A failed step does not stop the run: the remaining steps are still sent, but the press
        // reports failure.
        ok = ok && step;
    }
    return ok;
}

void WiFiPage::btnSetWiFiModeClick() {
    // Both texts are checked before anything is sent: the first exchange must not go out when
    // a later one would be refused.
    const auto ssid = q2::BuildWiFiTextPayload(q2::WiFiText::Ssid, edWiFiJoinSSID->text());
    const auto passPhrase =
        q2::BuildWiFiTextPayload(q2::WiFiText::PassPhrase, edWiFiPSKKey->text());
    if (!ssid || !passPhrase) {
        host_.ShowText(false,
                       q2::WiFiTextTooLongText(!ssid ? Msg("Join SSID") : Msg("Pass phrase")));
        return;
    }
    const QByteArray mode = q2::BuildWiFiModePayload(
        cmbWiFiNetwork->currentIndex(), cmbWiFiAuthMode->currentIndex(), edWiFiReboot->text());
    // host_ is copied and the page is guarded by a QPointer because RunWiFiMode can return after
    // the page is gone. The result is shown only if the page still exists and the link is still
    // open.
    q2::PageHost& host = host_;
    const QPointer<WiFiPage> self(this);
    const bool ok = RunWiFiMode(mode, *ssid, *passPhrase, true);
    if (self && host.linkOpen()) host.ShowResult(ok);
}

void WiFiPage::btnGetWiFiModeClick() {
    q2::PageHost& host = host_;
    const QPointer<WiFiPage> self(this);
    // Get sends an empty mode payload and a kind-only request for each text, with no pauses
    // between steps.
    const bool ok = RunWiFiMode({}, q2::WiFiTextRequest(q2::WiFiText::Ssid),
                                q2::WiFiTextRequest(q2::WiFiText::PassPhrase), false);
    if (self && host.linkOpen()) host.ShowResult(ok);
}

// ---- TCP/IP ------------------------------------------------------------------------------------

bool WiFiPage::RunTcpIp(bool set) {
    auto texts = [this] {
        return q2::TcpIpTexts{edWiFiIP->text(),         edWiFiNetMask->text(),
                              edWiFiGateway->text(),    edWiFiLocalPort->text(),
                              edWiFiRemotePort->text(), edWiFiRemoteIP->text()};
    };
    // A field that does not read sends the fallback set for the whole press; otherwise each
    // step sends the fields as the earlier answers left them.
    const q2::TcpIpValues first = q2::ReadTcpIpFields(texts());
    // Fallback is decided once, from the fields as they were at the press. Otherwise each call
    // reads the fields again, so a later record carries what an earlier answer wrote. For example,
    // the TCP server answer's local port goes into the client and UDP records.
    auto values = [&] { return first.fallback ? first : q2::ReadTcpIpFields(texts()); };

    const auto run = host_.BeginLongOperation(q2::LongOperationKind::Wait);
    // Get sends an empty payload; both ways the 16-byte answer rewrites IP, mask and gateway.
    bool ok =
        Exchange(q2::kCmdWiFiAddress, set ? q2::BuildWiFiAddressPayload(values()) : QByteArray(),
                 q2::kWiFiRecordAnswerLength);
    if (run->hostGone()) return false;
    if (ok) {
        const q2::WiFiAddress a = *q2::DecodeWiFiAddress(Answer(host_));
        edWiFiIP->setText(a.ip);
        edWiFiNetMask->setText(a.mask);
        edWiFiGateway->setText(a.gateway);
    }
    const std::pair<q2::SocketService, QRadioButton*> services[] = {
        {q2::SocketService::TcpServer, rbWiFiTCPServer},
        {q2::SocketService::TcpClient, rbWiFiTCPClient},
        {q2::SocketService::Udp, rbWiFiUDP}};
    for (const auto& [service, button] : services) {
        // Unlike the mode run, both Set and Get pause before each socket step.
        if (run->aborted() || !StepPause(*run)) return false;
        const QByteArray request =
            set ? q2::BuildSocketPayload(service, button->isChecked(), values())
                : q2::SocketRequest(service);
        const bool step = Exchange(q2::kCmdWiFiSocket, request, q2::kWiFiRecordAnswerLength);
        if (run->hostGone()) return false;
        ok = ok && step;
        // A failed service leaves its button and fields as they were and the loop moves on to the
        // next service.
        if (!step) continue;
        const q2::SocketRecord r = *q2::DecodeSocketRecord(Answer(host_));
        ShowEnabled(button, r.enabled);
        // The server record fills only the local port, and the client record fills the remote port
        // and IP. The UDP record changes only its button.
        if (service == q2::SocketService::TcpServer) edWiFiLocalPort->setText(r.localPort);
        if (service == q2::SocketService::TcpClient) {
            edWiFiRemotePort->setText(r.remotePort);
            edWiFiRemoteIP->setText(r.remoteIp);
        }
    }
    return ok;
}

void WiFiPage::btnSetWiFiTCPIPClick() {
    q2::PageHost& host = host_;
    const QPointer<WiFiPage> self(this);
    const bool ok = RunTcpIp(true);
    if (self && host.linkOpen()) host.ShowResult(ok);
}

void WiFiPage::btnGetWiFiTCPIPClick() {
    q2::PageHost& host = host_;
    const QPointer<WiFiPage> self(this);
    const bool ok = RunTcpIp(false);
    if (self && host.linkOpen()) host.ShowResult(ok);
}

// ---- Data packing ------------------------------------------------------------------------------

void WiFiPage::ShowDataPacking() {
    // Called only after an 8-byte answer, so DecodeDataPacking has a value.
    const q2::DataPackingTexts t = *q2::DecodeDataPacking(Answer(host_));
    edWiFiForceDelay->setText(t.forceDelay);
    chkWiFiChar1->setChecked(t.char1On);
    edWiFiChar1->setText(t.char1);
    chkWiFiChar2->setChecked(t.char2On);
    edWiFiChar2->setText(t.char2);
}

void WiFiPage::btnSetWiFiDataPackingClick() {
    const q2::DataPackingTexts texts{edWiFiForceDelay->text(), chkWiFiChar1->isChecked(),
                                     edWiFiChar1->text(), chkWiFiChar2->isChecked(),
                                     edWiFiChar2->text()};
    // A single exchange, so there is no long operation, pause or host-loss check. The Set answer
    // is shown like a Get answer.
    const bool ok = Exchange(q2::kCmdWiFiDataPacking, q2::BuildDataPackingPayload(texts),
                             q2::kWiFiShortAnswerLength);
    if (ok) ShowDataPacking();
    host_.ShowResult(ok);
}

void WiFiPage::btnGetWiFiDataPackingClick() {
    const bool ok = Exchange(q2::kCmdWiFiDataPacking, {}, q2::kWiFiShortAnswerLength);
    if (ok) ShowDataPacking();
    host_.ShowResult(ok);
}

// ---- WI-FI FACTORY -----------------------------------------------------------------------------

WiFiFactorySection::WiFiFactorySection(q2::PageHost& host)
    : PageSection(host, QStringLiteral("pnWiFiFactory")) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);

    gbWiFiDebug = Named(new QGroupBox(this), "gbWiFiDebug");
    captions_.Text(gbWiFiDebug, "WI-FI Debug");
    {
        auto* v = new QVBoxLayout(gbWiFiDebug);
        chkWiFiDirect = Check(gbWiFiDebug, "chkWiFiDirect", true);
        chkWiFiDebug = Check(gbWiFiDebug, "chkWiFiDebug", false);
        chkWiFiReconnect = Check(gbWiFiDebug, "chkWiFiReconnect", false);
        btnSetWiFiDebug = CommandButton(gbWiFiDebug, "btnSetWiFiDebug");
        for (QWidget* w : std::initializer_list<QWidget*>{chkWiFiDirect, chkWiFiDebug,
                                                          chkWiFiReconnect, btnSetWiFiDebug})
            v->addWidget(w);
        v->addStretch(1);
    }
    captions_.Text(chkWiFiDirect, "Direct");
    captions_.Text(chkWiFiDebug, "Debug");
    captions_.Text(chkWiFiReconnect, "Reconnect");
    captions_.Text(btnSetWiFiDebug, "Set WI-FI Debug Mode");

    gbWiFiScan = Named(new QGroupBox(this), "gbWiFiScan");
    captions_.Text(gbWiFiScan, "WI-FI Scan");
    {
        auto* h = new QHBoxLayout(gbWiFiScan);
        btnWiFiScan = CommandButton(gbWiFiScan, "btnWiFiScan");
        captions_.Text(btnWiFiScan, "Scan SSID RSSI");
        auto* buttons = new QVBoxLayout;
        buttons->addWidget(btnWiFiScan);
        buttons->addStretch(1);
        // The grid has exactly kScanRows rows, the most rows ParseScanReply returns, so every
        // returned row has a place.
        sgWiFiSSID = Named(new QTableWidget(q2::kScanRows, 3, gbWiFiScan), "sgWiFiSSID");
        // The headings are names of the radio's fields, the same in every language.
        sgWiFiSSID->setHorizontalHeaderLabels(
            {QStringLiteral("SSID"), QStringLiteral("MODE"), QStringLiteral("RSSI")});
        sgWiFiSSID->setEditTriggers(QAbstractItemView::NoEditTriggers);
        sgWiFiSSID->verticalHeader()->setDefaultSectionSize(20);
        sgWiFiSSID->setColumnWidth(0, 220);
        sgWiFiSSID->setColumnWidth(1, 70);
        sgWiFiSSID->setColumnWidth(2, 60);
        sgWiFiSSID->setMinimumWidth(420);
        sgWiFiSSID->setAccessibleName(QStringLiteral("WiFi networks"));
        // Every cell gets an item up front, so item(r, c) is never null when a scan clears or
        // fills it.
        for (int r = 0; r < q2::kScanRows; ++r)
            for (int c = 0; c < 3; ++c) sgWiFiSSID->setItem(r, c, new QTableWidgetItem);
        h->addLayout(buttons);
        h->addWidget(sgWiFiSSID, 1);
    }
    row->addWidget(gbWiFiDebug);
    row->addWidget(gbWiFiScan, 1);
    setMinimumHeight(190);

    connect(btnSetWiFiDebug, &QPushButton::clicked, this,
            &WiFiFactorySection::btnSetWiFiDebugClick);
    connect(btnWiFiScan, &QPushButton::clicked, this, &WiFiFactorySection::btnWiFiScanClick);
}

void WiFiFactorySection::btnSetWiFiDebugClick() {
    // Uses the same command code as Set Module Direct; only the two extra flag bytes in the
    // payload differ.
    const QByteArray payload = q2::WiFiDebugPayload(
        chkWiFiDirect->isChecked(), chkWiFiDebug->isChecked(), chkWiFiReconnect->isChecked());
    host_.ShowResult(
        q2::SendExpecting(host_, q2::kCmdModuleDirect, payload, {q2::kWiFiShortAnswerLength}));
}

void WiFiFactorySection::btnWiFiScanClick() {
    // Cleared before anything is sent, so a failed or aborted scan leaves an empty grid rather
    // than rows from an earlier scan.
    for (int r = 0; r < q2::kScanRows; ++r)
        for (int c = 0; c < 3; ++c) sgWiFiSSID->item(r, c)->setText(QString());
    // The radio chip takes text commands, unframed; what it says to the first three is not
    // examined. The pages stay off between the commands.
    const auto run = host_.BeginLongOperation(q2::LongOperationKind::Wait);
    // Each setup command waits up to kChipCommandTimeoutMs plus the settle time. An abort stops
    // the sequence before the scan command is sent.
    for (const char* command : {"at+rsi_reset", "at+rsi_band=0", "at+rsi_init"}) {
        host_.RawExchange(q2::WiFiChipCommand(command), q2::kChipCommandTimeoutMs,
                          q2::kChipCommandSettleMs);
        if (run->aborted()) return;
    }
    const bool answered = host_.RawExchange(q2::WiFiChipCommand("at+rsi_scan=0"),
                                            q2::kChipScanTimeoutMs, q2::kChipScanSettleMs);
    if (run->aborted()) return;
    const q2::ResponseBuffer& b = host_.responseBuffer();
    // Only the first b.fill bytes of the buffer hold the reply of the scan command.
    const QByteArray received(reinterpret_cast<const char*>(b.data.data()), b.fill);
    // No rows when the chip did not answer or the reply is shorter than one whole record. The
    // result is then reported as a failure and the grid stays empty.
    const auto rows = answered ? q2::ParseScanReply(received) : std::nullopt;
    if (rows) {
        for (int r = 0; r < rows->size(); ++r) {
            const q2::ScanRow& row = rows->at(r);
            sgWiFiSSID->item(r, 0)->setText(row.ssid);
            sgWiFiSSID->item(r, 1)->setText(row.mode);
            sgWiFiSSID->item(r, 2)->setText(row.rssi);
        }
    }
    host_.ShowResult(rows.has_value());
}

// ---- MODULE COMM -------------------------------------------------------------------------------

ModuleDirectSection::ModuleDirectSection(q2::PageHost& host)
    : PageSection(host, QStringLiteral("pnModuleDirect")) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    gbModuleDirect = Named(new QGroupBox(this), "gbModuleDirect");
    captions_.Text(gbModuleDirect, "Module direct communication");
    auto* row = new QHBoxLayout(gbModuleDirect);
    chkModuleDirect = Check(gbModuleDirect, "chkModuleDirect", true);
    btnSetModuleDirect = CommandButton(gbModuleDirect, "btnSetModuleDirect");
    btnSetRfTx = CommandButton(gbModuleDirect, "btnSetRfTx");
    captions_.Text(chkModuleDirect, "Direct");
    captions_.Text(btnSetModuleDirect, "Set Module Direct");
    captions_.Text(btnSetRfTx, "Set RF TX");
    row->addWidget(chkModuleDirect);
    row->addWidget(btnSetModuleDirect);
    row->addWidget(btnSetRfTx);
    row->addStretch(1);
    v->addWidget(gbModuleDirect);

    connect(btnSetModuleDirect, &QPushButton::clicked, this,
            &ModuleDirectSection::btnSetModuleDirectClick);
    connect(btnSetRfTx, &QPushButton::clicked, this, &ModuleDirectSection::btnSetRfTxClick);
}

void ModuleDirectSection::btnSetModuleDirectClick() {
    host_.ShowResult(q2::SendExpecting(host_, q2::kCmdModuleDirect,
                                       q2::ModuleDirectPayload(chkModuleDirect->isChecked()),
                                       {q2::kWiFiShortAnswerLength}));
}

void ModuleDirectSection::btnSetRfTxClick() {
    // The RF TX command is accepted only with an empty answer payload (kRfTxAnswerLength is 0).
    host_.ShowResult(
        q2::SendExpecting(host_, q2::kCmdRfTx, q2::RfTxPayload(), {q2::kRfTxAnswerLength}));
}

void WiFiPage::RestoreDefaults() {
    // Mostly the start-up texts again, but idle reboot becomes 0 instead of 600, and the selected
    // service becomes TCP Server instead of UDP.
    cmbWiFiNetwork->setCurrentIndex(0);
    cmbWiFiAuthMode->setCurrentIndex(1);
    edWiFiJoinSSID->setText(QLatin1String(kDefaultSsid));
    edWiFiPSKKey->setText(QLatin1String(kDefaultPassPhrase));
    edWiFiReboot->setText(QStringLiteral("0"));
    edWiFiForceDelay->setText(QStringLiteral("10"));
    const std::pair<QLineEdit*, const char*> texts[] = {{edWiFiIP, kDefaultIp},
                                                        {edWiFiNetMask, kDefaultNetMask},
                                                        {edWiFiGateway, kDefaultGateway},
                                                        {edWiFiRemoteIP, kDefaultRemoteIp},
                                                        {edWiFiLocalPort, "5001"},
                                                        {edWiFiRemotePort, "5001"},
                                                        {edWiFiChar1, "0D"},
                                                        {edWiFiChar2, "00"}};
    for (const auto& [edit, text] : texts) edit->setText(QLatin1String(text));
    rbWiFiTCPServer->setChecked(true);
    // Both delimiter switches go off, as at start-up; their bytes return to 0D and 00 in the loop
    // above.
    chkWiFiChar1->setChecked(false);
    chkWiFiChar2->setChecked(false);
}
