/*
 * Wraps a QTcpSocket as a Transport. connectTo waits in a nested event loop until the socket
 * connects, fails, the timer ends or the transport closes. The closing_ flag marks disconnections
 * the transport causes itself, so the socket's disconnected signal emits no closed() for them.
 * close() emits closed() itself, once.
 */
#include "tcptransport.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTimer>

namespace q2 {

int PortFromText(const QString& text) {
    int value = 0;
    for (const QChar c : text.trimmed()) {
        // isDigit() also accepts digits of other scripts, so the 0x7F check keeps ASCII digits
        // only. Example: " 5001x" gives 5001.
        if (!c.isDigit() || c.unicode() > 0x7F) break;
        value = value * 10 + (c.unicode() - '0');
        if (value > 0xFFFFFF) break;  // no port is that large; stop before overflow
    }
    // Values above 0xFFFF can come out of here; connectTo refuses them.
    return value;
}

TcpTransport::TcpTransport(QObject* parent) : Transport(parent) {
    connect(&socket_, &QTcpSocket::readyRead, this, &Transport::readyRead);
    connect(&socket_, &QTcpSocket::disconnected, this, [this] {
        if (!closing_) Q_EMIT closed();
    });
}

TcpTransport::~TcpTransport() {
    closing_ = true;
    socket_.abort();
}

bool TcpTransport::connectTo(const QString& host, int port, int timeoutMs) {
    // An earlier connection ends first, with its closed(), before the new attempt.
    close();
    if (port <= 0 || port > 0xFFFF) return false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(&socket_, &QTcpSocket::connected, &loop, &QEventLoop::quit);
    connect(&socket_, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    // A connect that is cancelled (close() from an event handled meanwhile) ends at once.
    connect(this, &Transport::closed, &loop, &QEventLoop::quit);
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Text that parses as an address connects to it directly; any other text goes to connectToHost
    // as a host name.
    const QHostAddress address(host.trimmed());
    if (!address.isNull())
        socket_.connectToHost(address, quint16(port));
    else
        socket_.connectToHost(host.trimmed(), quint16(port));
    timer.start(qMax(1, timeoutMs));
    // The loop runs only while the connect is still pending. A state already settled is taken as
    // it is.
    if (socket_.state() != QAbstractSocket::ConnectedState &&
        socket_.state() != QAbstractSocket::UnconnectedState)
        loop.exec();
    disconnect(&socket_, nullptr, &loop, nullptr);
    disconnect(this, nullptr, &loop, nullptr);
    if (socket_.state() == QAbstractSocket::ConnectedState) return true;
    // closing_ keeps any disconnected signal from this abort from emitting closed() for a link
    // that never opened.
    closing_ = true;
    socket_.abort();
    closing_ = false;
    return false;
}

bool TcpTransport::isOpen() const {
    return socket_.state() == QAbstractSocket::ConnectedState;
}

void TcpTransport::write(const QByteArray& bytes) {
    if (!isOpen()) return;
    socket_.write(bytes);
    socket_.flush();
}

qint64 TcpTransport::bytesWaiting() {
    return socket_.bytesAvailable();
}

QByteArray TcpTransport::read(qint64 maxBytes) {
    return socket_.read(maxBytes);
}

void TcpTransport::close() {
    // An unconnected socket returns at once, so closed() comes once per link. A pending connect
    // counts as a link, and its closed() ends connectTo's wait.
    if (socket_.state() == QAbstractSocket::UnconnectedState) return;
    closing_ = true;
    socket_.abort();
    closing_ = false;
    Q_EMIT closed();
}

QString TcpTransport::description() const {
    // The peer's name, or its address text when the name is empty.
    return socket_.peerName().isEmpty() ? socket_.peerAddress().toString() : socket_.peerName();
}

}  // namespace q2
