#pragma once
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "requeststream.h"
#include "simdevice.h"

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;
class QUdpSocket;

namespace q2sim {

class SimServer;

// One byte pipe to a client: a TCP connection or the pseudo-terminal. It cuts requests out of
// what arrives and plays answers back with the delays, noise and chunking the faults ask for.
class SimLink : public QObject {
    Q_OBJECT
  public:
    SimLink(SimServer* server, QObject* parent);

    // Queues an answer; pieces go out one after another, each after its pause.
    void Send(const QByteArray& answer, const Faults& faults);
    // Ends the client's connection (TCP) or hangs the line up (pty).
    virtual void Drop() = 0;

  protected:
    void Received(const QByteArray& bytes);
    virtual void WriteBytes(const QByteArray& bytes) = 0;
    void ForgetPending();

  private:
    void WriteNext();

    struct Piece {
        int pauseMs;
        QByteArray bytes;
    };
    SimServer* server_;
    RequestStream stream_;
    QList<Piece> pending_;
    QTimer timer_;
    int generation_ = 0;
};

// The simulator process: the device plus every way of reaching it.
class SimServer : public QObject {
    Q_OBJECT
  public:
    explicit SimServer(QObject* parent = nullptr);
    ~SimServer() override;

    SimDevice& device() { return device_; }

    // Each returns false with a message in *error. On success the listening line is printed.
    bool ListenTcp(const QHostAddress& host, quint16 port, QString* error);
    bool OpenPty(const QString& linkPath, QString* error);
    bool StartDiscovery(quint16 port, QString* error);
    // Stands for one module on each of these local addresses: every probe is answered once from
    // each, in this order, after `delayMs`. Empty: one module, from the address the system picks.
    void SetDiscoveryModules(const QList<QHostAddress>& from, int delayMs);
    bool StartControl(const QHostAddress& host, quint16 port, QString* error);
    bool OpenLog(const QString& path, QString* error);

    quint16 tcpPort() const;
    quint16 controlPort() const;
    quint16 discoveryPort() const;

    // One line of the control protocol; returns the one-line reply.
    QString Control(const QString& line);

    // Called by links with one complete request frame.
    void HandleRequest(SimLink* link, const QByteArray& frame);
    // Called by links with bytes that do not start a frame; false when no family takes them.
    bool HandleRaw(SimLink* link, const QByteArray& bytes);

  Q_SIGNALS:
    // The listening lines ("q2sim: tcp 127.0.0.1:5001"), for the caller to print.
    void announce(const QString& line);

  private:
    void Log(const char* direction, const QByteArray& frame);
    void AcceptTcp();
    void AcceptControl();
    void ReadDiscovery();
    // The socket that answers for the module on `from` (null: the listening socket).
    QUdpSocket* AnswerSocket(const QHostAddress& from);
    bool DropTcpClients();

    SimDevice device_;
    QTcpServer* tcp_ = nullptr;
    QTcpServer* control_ = nullptr;
    QUdpSocket* discovery_ = nullptr;
    QList<QHostAddress> discoveryFrom_;
    QHash<QString, QUdpSocket*> answerers_;
    int discoveryDelayMs_ = 0;
    int probes_ = 0;
    QByteArray lastProbe_;
    QList<QPointer<SimLink>> tcpLinks_;
    SimLink* pty_ = nullptr;
    QFile log_;
};

}  // namespace q2sim
