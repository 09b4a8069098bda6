#pragma once
#include <QByteArray>
#include <QObject>

namespace q2 {

// The byte pipe an exchange runs over. Implementations wrap QSerialPort and QTcpSocket; tests
// may provide their own.
class Transport : public QObject {
    Q_OBJECT
public:
    enum class Kind { Serial, Tcp };
    using QObject::QObject;

    virtual Kind kind() const = 0;
    virtual bool isOpen() const = 0;
    // Drops whatever is queued in both directions (serial); TCP keeps late bytes for the parser.
    virtual void purge() = 0;
    virtual void write(const QByteArray& bytes) = 0;
    virtual qint64 bytesWaiting() = 0;
    virtual QByteArray read(qint64 maxBytes) = 0;
    virtual void close() = 0;
    // What the status bar names this link by.
    virtual QString description() const = 0;

Q_SIGNALS:
    void readyRead();
    // The link went away on its own (peer closed, adapter removed) or was closed.
    void closed();
};

}  // namespace q2
