// NET Search and Web Config of the NET page: the network modules on the local network answer a
// broadcast and are listed in the address box; a module's own web page opens in the browser.
#include <QComboBox>
#include <QDesktopServices>
#include <QHostAddress>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "frmmodule.h"
#include "messages.h"
#include "transport/discovery.h"

using q2::Msg;

namespace {

// Probes of one search, one per tick of tmeSearch: the search lasts about 1.1 s.
constexpr int kSearchProbes = 11;

}  // namespace

void TfrmModule::ConnectDiscovery() {
    connect(btnSearch, &QPushButton::clicked, this, &TfrmModule::btnSearchClick);
    connect(btnWebConfig, &QPushButton::clicked, this, &TfrmModule::btnWebConfigClick);
    connect(tmeSearch, &QTimer::timeout, this, &TfrmModule::tmeSearchTimer);
}

void TfrmModule::btnSearchClick() {
    // No input at all until the search ends.
    setEnabled(false);
    foundAddresses_.clear();
    if (!discoveryListener_) {
        discoveryListener_ = new q2::DiscoveryListener(this);
        connect(discoveryListener_, &q2::DiscoveryListener::answered, this,
                &TfrmModule::DiscoveryReply);
    }
    // Once bound to the discovery port it stays; a listener that had to take a free port tries
    // again, since the program that held the port may be gone.
    discoveryListener_->Bind();
    cmbTcpServerIP->clear();
    searchTicks_ = 0;
    tmeSearch->start();
}

void TfrmModule::tmeSearchTimer() {
    if (discoveryListener_) discoveryListener_->SendProbe();
    if (++searchTicks_ < kSearchProbes) return;
    tmeSearch->stop();
    setEnabled(true);
    // An empty list must not read as "no module answered" when the search could not listen
    // where the modules answer.
    const QString notice = DiscoveryNotice();
    if (!notice.isEmpty()) ShowText(false, notice);
}

void TfrmModule::DiscoveryReply(const QHostAddress& sender) {
    const QString address = sender.toString();
    if (foundAddresses_.contains(address)) return;
    foundAddresses_ << address;
    cmbTcpServerIP->addItem(address);
    // The first module found stays shown.
    cmbTcpServerIP->setCurrentIndex(0);
}

QString TfrmModule::DiscoveryNotice() const {
    const q2::DiscoveryListener* l = discoveryListener_;
    if (!l || l->onDiscoveryPort()) return {};
    if (!l->isBound())
        return Msg("NET Search could not open a UDP socket: %1").arg(l->bindErrorText());
    QString reason;
    switch (l->discoveryPortError()) {
        case QAbstractSocket::AddressInUseError:
            reason = Msg("another program uses it");
            break;
        case QAbstractSocket::SocketAccessError:
            reason = Msg("it needs administrator rights");
            break;
        default:
            reason = l->discoveryPortErrorText();
    }
    return Msg("NET Search could not listen on UDP port 988 (%1). It listens on port %2 instead "
               "and finds only the modules that answer to that port.")
        .arg(reason)
        .arg(l->localPort());
}

void TfrmModule::btnWebConfigClick() {
    const QString page = q2::WebConfigUrl(cmbTcpServerIP->currentText());
    if (page.isEmpty()) return;
    const QUrl url(page);
    if (!QDesktopServices::openUrl(url))
        ShowText(false, Msg("No web browser could open %1.").arg(url.toString()));
    ProcessPendingEvents();
}
