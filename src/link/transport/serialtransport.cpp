#include "serialtransport.h"

#include <QFileInfo>
#include <QStringList>

#include <unistd.h>
#include <cerrno>

namespace q2 {

QStringList StandardBaudRates() {
    return {QStringLiteral("300"),   QStringLiteral("600"),   QStringLiteral("1200"),
            QStringLiteral("1800"),  QStringLiteral("2400"),  QStringLiteral("3600"),
            QStringLiteral("4800"),  QStringLiteral("7200"),  QStringLiteral("9600"),
            QStringLiteral("14400"), QStringLiteral("19200"), QStringLiteral("28800"),
            QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200")};
}

LineSettings ParseModeString(const QString& mode, const LineSettings& base) {
    LineSettings s = base;
    const QStringList f = mode.split(QLatin1Char(','));
    bool ok = false;
    if (f.size() > 0) {
        const int baud = f[0].trimmed().toInt(&ok);
        if (ok && baud > 0) s.baud = baud;
    }
    if (f.size() > 1) {
        const QString p = f[1].trimmed().toUpper();
        if (p == QLatin1String("N"))
            s.parity = QSerialPort::NoParity;
        else if (p == QLatin1String("O"))
            s.parity = QSerialPort::OddParity;
        else if (p == QLatin1String("E"))
            s.parity = QSerialPort::EvenParity;
        else if (p == QLatin1String("M"))
            s.parity = QSerialPort::MarkParity;
        else if (p == QLatin1String("S"))
            s.parity = QSerialPort::SpaceParity;
    }
    if (f.size() > 2) {
        const int d = f[2].trimmed().toInt(&ok);
        if (ok && d >= 5 && d <= 8) s.dataBits = QSerialPort::DataBits(d);
    }
    if (f.size() > 3) {
        const QString st = f[3].trimmed();
        if (st == QLatin1String("1"))
            s.stopBits = QSerialPort::OneStop;
        else if (st == QLatin1String("1.5"))
            s.stopBits = QSerialPort::OneAndHalfStop;
        else if (st == QLatin1String("2"))
            s.stopBits = QSerialPort::TwoStop;
    }
    return s;
}

SerialTransport::SerialTransport(QObject* parent) : Transport(parent) {
    connect(&port_, &QSerialPort::readyRead, this, &Transport::readyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // An adapter pulled out (ResourceError) or a hung-up line that only reads errors
        // (ReadError, e.g. the far end of a pty gone): the port is gone, so the link is.
        if ((e == QSerialPort::ResourceError || e == QSerialPort::ReadError) && port_.isOpen()) {
            port_.close();
            Q_EMIT closed();
        }
    });
}

SerialTransport::~SerialTransport() {
    port_.close();
}

bool SerialTransport::open(const QString& name, const QString& mode) {
    close();
    name_ = name;
    // A path (device node or a link to one, such as a pty) opens as given; a bare name is
    // looked up by QSerialPort under /dev.
    if (name.contains(QLatin1Char('/'))) {
        QFileInfo fi(name);
        port_.setPortName(fi.isSymLink() ? fi.symLinkTarget() : name);
    } else {
        port_.setPortName(name);
    }
    if (!port_.open(QIODevice::ReadWrite)) return false;
    const LineSettings s = ParseModeString(mode);
    // A rejected setting leaves the port open with what it had, as a driver would.
    port_.setBaudRate(s.baud);
    port_.setParity(s.parity);
    port_.setDataBits(s.dataBits);
    port_.setStopBits(s.stopBits);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    port_.clear();
    return true;
}

bool SerialTransport::isOpen() const {
    return port_.isOpen();
}

void SerialTransport::purge() {
    if (!port_.isOpen()) return;
    // Drops the driver's queues and QSerialPort's own buffers alike; nothing is left to read.
    port_.clear(QSerialPort::AllDirections);
}

void SerialTransport::write(const QByteArray& bytes) {
    if (!port_.isOpen()) return;
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    if (port_.bytesToWrite() > 0) {
        // Earlier bytes still wait in QSerialPort: these go behind them.
        port_.write(p, left);
        return;
    }
    // Straight to the line. QSerialPort::write() queues the bytes and switches its write
    // notifier on, and off again once they are out; each switch wakes the event loop, and those
    // extra passes ran just while the answer was on its way.
    while (left > 0) {
        const ssize_t n = ::write(port_.handle(), p, size_t(left));
        if (n > 0) {
            p += n;
            left -= n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The driver's queue is full. QSerialPort sends the rest as room frees up, from the
            // event loop the exchange waits in. A flush now would only meet the full queue,
            // which QSerialPort reports as a resource error, and that closes the link.
            port_.write(p, left);
            return;
        } else {
            // Any other failure: QSerialPort tries again and reports it, as for its own writes.
            port_.write(p, left);
            port_.flush();
            return;
        }
    }
}

qint64 SerialTransport::bytesWaiting() {
    return port_.isOpen() ? port_.bytesAvailable() : 0;
}

QByteArray SerialTransport::read(qint64 maxBytes) {
    return port_.isOpen() ? port_.read(maxBytes) : QByteArray();
}

void SerialTransport::close() {
    if (!port_.isOpen()) return;
    port_.clear(QSerialPort::AllDirections);
    port_.close();
    Q_EMIT closed();
}

}  // namespace q2
