#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <memory>

// Runs the built simulator (q2sim) for a test: on loopback TCP and/or a pseudo-terminal, with a
// control channel, and kills it when the object goes away.
//
//   SimProcess sim;                                    // TCP only
//   SimProcess sim(SimProcess::Tcp | SimProcess::Pty, {"--model", "0102"});
//   QVERIFY2(sim.isRunning(), qPrintable(sim.errorString()));
//   link.connectTo("127.0.0.1", sim.tcpPort());  /  serial.open(sim.ptyPath(), "19200,E,8,1");
//   sim.control("error 5000");  sim.control("last") -> "0001 8000"
//
// Control lines (one-line replies, "ok" or "error: ..."): delay MS, silent on|off, echo wrong|ok,
// crc bad|ok, cipher bad|ok, error CLASS|off, noise N, split BYTES MS|off, disconnect [now]
// (next request / at once), last ("CODE FLAGS PAYLOAD..." of the last request, deciphered),
// count, clear (faults and request record), reset (device state), state, card UIDHEX [TYPE
// [CHANNEL]], key TEXT, pin TEXT, record HEX, di HEX4, do, log-add UIDHEX [NO [STATUS]] (a
// controller event; replies its index), inner-ids 1,2,3|none (the devices behind a module; also
// --inner-ids), inner ID model HEX4|sn DIGITS8|state|LINE (one of them), clock YYYY/MM/DD
// HH:MM:SS (the terminal's clock runs on from there), probes (discovery probes heard and the
// last one's bytes), wifiscan clear|add SSID SECURITY STRENGTH|fill N (the networks a WiFi
// module's scan finds); the reader's: stored NUMBER|HEX16 (a stored card record in either
// number form), setting CODE [HEX] (what it holds for a setting), sent CODE (the payloads it
// received for one of its codes, "-" for an empty one); line add FIELDS (a reader of a production
// line that comes and goes on the link: model=, sn=, id=, name=, inputs=1100,1000,0000, card=,
// cardat=, polls=, gap=, refuse=sn|name|initial; also --line SCRIPT), line clear, line (its
// state, also in "state": line=, line-left=, line-present=, line-polls=).
class SimProcess {
  public:
    enum Transport { Tcp = 1, Pty = 2, Discovery = 4 };

    explicit SimProcess(int transports = Tcp, const QStringList& extraArgs = {},
                        int startTimeoutMs = 10000);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool isRunning() const;
    QString errorString() const { return error_; }

    quint16 tcpPort() const { return tcpPort_; }
    QString ptyPath() const { return ptyPath_; }
    quint16 discoveryPort() const { return discoveryPort_; }
    quint16 controlPort() const { return controlPort_; }
    // The simulator's process ID (0 when it is not running), to watch it from outside.
    qint64 processId() const { return process_ ? process_->processId() : 0; }
    // Everything q2sim wrote to stdout and stderr so far (for failure messages).
    QString output();

    // Sends one control line and returns the reply line (empty when the simulator is gone or
    // does not answer within timeoutMs).
    QString control(const QString& line, int timeoutMs = 5000);

    // Stops the simulator at once (also done by the destructor).
    void kill();

    static QString executable();

  private:
    bool Start(int transports, const QStringList& extraArgs, int timeoutMs);
    void ParseLine(const QString& line);

    QTemporaryDir dir_;
    std::unique_ptr<QProcess> process_;
    std::unique_ptr<QTcpSocket> control_;
    QString error_;
    QString output_;
    QByteArray pendingStdout_;
    bool ready_ = false;
    quint16 tcpPort_ = 0;
    quint16 controlPort_ = 0;
    quint16 discoveryPort_ = 0;
    QString ptyPath_;
};
