#pragma once
#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QUdpSocket;

// Finding the network modules on the local network: a short UDP broadcast that every module
// answers from its discovery port, and the address check of the web configuration page.
namespace q2 {

constexpr quint16 kDiscoveryPort = 988;
// "HLK": what the modules' discovery service listens for, nothing more.
inline const QByteArray kDiscoveryProbe = QByteArrayLiteral("\x48\x4C\x4B");
// A module's answer is at least this long; the probe itself, looped back, is shorter.
constexpr int kDiscoveryAnswerMinBytes = 8;

// A datagram that comes from the discovery port and is long enough counts as a module's answer;
// its content is not examined.
bool IsDiscoveryAnswer(const QByteArray& datagram, quint16 senderPort,
                       quint16 discoveryPort = kDiscoveryPort);

// The text split as a list of items separated by commas and blanks (runs of blanks count once,
// double quotes group, a doubled quote inside them stands for one, a comma at the very end adds
// an empty item).
QStringList CommaTextItems(const QString& text);
// The address check before the web page opens: every "." read as a blank, the text split as
// above must give exactly four items, each a decimal number from 0 to 254 (anything else counts
// as 256), the first and the fourth not 0. Commas therefore pass where dots stand.
bool IsValidIPv4(const QString& text);
// The module's web page for a text IsValidIPv4 accepts: "http://", its four numbers written with
// dots whatever separated them in the text, "/". Empty for a text it refuses.
QString WebConfigUrl(const QString& text);

// The socket that sends the probes and hears the answers. It is meant to live as long as the
// window: answers that come after the last probe are still heard.
class DiscoveryListener : public QObject {
    Q_OBJECT
  public:
    explicit DiscoveryListener(QObject* parent = nullptr, quint16 port = kDiscoveryPort,
                               const QHostAddress& probeTarget = QHostAddress::Broadcast);

    // Binds the discovery port on every local address. Where it cannot be had (another program
    // holds it, or it needs privileges), a free port is taken instead: modules that answer to the
    // port a probe came from are still heard. Called again while on a free port, it tries the
    // discovery port once more.
    void Bind();
    bool isBound() const { return socket_ != nullptr; }
    bool onDiscoveryPort() const;
    quint16 localPort() const;
    quint16 discoveryPort() const { return port_; }
    // Why the discovery port was refused at the last attempt.
    QAbstractSocket::SocketError discoveryPortError() const { return portError_; }
    QString discoveryPortErrorText() const { return portErrorText_; }
    // Why no port at all could be bound.
    QString bindErrorText() const { return bindErrorText_; }

    // One probe to the broadcast address; false when it could not be sent.
    bool SendProbe();

  Q_SIGNALS:
    // A module answered (each answer, repeats included).
    void answered(const QHostAddress& sender);

  private:
    void Read();
    void Adopt(QUdpSocket* socket);

    quint16 port_;
    QHostAddress probeTarget_;
    QUdpSocket* socket_ = nullptr;
    QAbstractSocket::SocketError portError_ = QAbstractSocket::UnknownSocketError;
    QString portErrorText_;
    QString bindErrorText_;
};

}  // namespace q2
