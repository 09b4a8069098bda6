#pragma once
#include <QTcpSocket>

#include "transport.h"

namespace q2 {

// Port text rule: the leading decimal digits ("5001x" is 5001); no digits gives 0.
int PortFromText(const QString& text);

class TcpTransport : public Transport {
    Q_OBJECT
public:
    explicit TcpTransport(QObject* parent = nullptr);
    ~TcpTransport() override;

    // Connects within `timeoutMs`, waiting in a local event loop so the caller's window keeps
    // processing events. False on refusal, time-out, bad address or port 0.
    bool connectTo(const QString& host, int port, int timeoutMs = 3000);

    Kind kind() const override { return Kind::Tcp; }
    bool isOpen() const override;
    void purge() override {}
    void write(const QByteArray& bytes) override;
    qint64 bytesWaiting() override;
    QByteArray read(qint64 maxBytes) override;
    void close() override;
    QString description() const override;

private:
    QTcpSocket socket_;
    bool closing_ = false;
};

}  // namespace q2
