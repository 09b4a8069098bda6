// The q2sim program as a whole: its listeners, its life across clients that come and go, the
// discovery answer, the control channel and the log, driven through SimProcess.
#include <QNetworkDatagram>
#include <QProcess>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>

#include "exchange.h"
#include "simprocess.h"
#include "transport/serialtransport.h"
#include "transport/tcptransport.h"

using namespace q2;

namespace {

// Sends command 0x0001 over an already open transport and returns the answer payload. On failure
// it returns the failure text prefixed "failed: " instead, so a caller's QCOMPARE on the hex shows
// a mismatch that still carries the reason.
QByteArray GetDevice(Transport& t) {
    CommandLink link;
    link.setTransport(&t);
    if (!link.SendCommand(0x0001)) return "failed: " + link.lastFailureText().toUtf8();
    return link.result().payloadBytes();
}

}  // namespace

// Qt Test runs each private slot as a test case; a slot ending in _data supplies rows to the slot
// of the same name, which reads them with QFETCH.
class TestSimProcess : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void tcpOutlivesDroppedClients();
    void ptyOutlivesClosedClients();
    void disconnectFault_data();
    void disconnectFault();
    void discoveryAnswersProbe();
    void logsFrames();
    void badArgumentsExit2_data();
    void badArgumentsExit2();
};

void TestSimProcess::tcpOutlivesDroppedClients() {
    // The sim gets an explicit model, serial number and id, which the answer payload checked below
    // must echo.
    SimProcess sim(SimProcess::Tcp, {"--model", "0102", "--sn", "17090001", "--id", "5"});
    QVERIFY2(sim.isRunning(), qPrintable(sim.errorString()));
    {
        // A client that leaves in the middle of a frame, and one that leaves at once.
        QTcpSocket half;
        half.connectToHost(QHostAddress::LocalHost, sim.tcpPort());
        QVERIFY(half.waitForConnected(3000));
        half.write(QByteArray::fromHex("050004"));
        // Waiting for the write makes sure the partial bytes reach the sim before abort() resets
        // the connection without a graceful close.
        QVERIFY(half.waitForBytesWritten(3000));
        half.abort();
        // This client only connects. Leaving the scope destroys both sockets, so both clients are
        // gone before the real requests start.
        QTcpSocket gone;
        gone.connectToHost(QHostAddress::LocalHost, sim.tcpPort());
        QVERIFY(gone.waitForConnected(3000));
    }
    // Each iteration makes a fresh connection that closes when t is destroyed, so the second one
    // shows the sim takes a new client after a completed session.
    for (int i = 0; i < 2; ++i) {
        TcpTransport t;
        QVERIFY(t.connectTo(QStringLiteral("127.0.0.1"), sim.tcpPort()));
        // The expected bytes are 0102, 17090001 and 0005: the --model, --sn and --id values laid
        // end to end.
        QCOMPARE(GetDevice(t).toHex(), QByteArray("0102170900010005"));
    }
    // The sim's "last" control reply starts with 0001, the code GetDevice sends.
    QCOMPARE(sim.control("last"), QStringLiteral("0001 8000"));
    QCOMPARE(sim.control("count"), QStringLiteral("2"));  // the half frame never became one
}

void TestSimProcess::ptyOutlivesClosedClients() {
    SimProcess sim(SimProcess::Pty);
    QVERIFY2(sim.isRunning(), qPrintable(sim.errorString()));
    // The pty is reached through a symbolic link at ptyPath, and the test requires that form.
    QVERIFY(QFileInfo(sim.ptyPath()).isSymLink());
    // Three rounds of open, ask and close on the same link; each round must still be answered
    // after the previous client closed.
    for (int i = 0; i < 3; ++i) {
        SerialTransport port;
        QVERIFY(port.open(sim.ptyPath(), QStringLiteral("19200,E,8,1")));
        // Without --model, --sn or --id the sim answers with its default payload, the same one
        // disconnectFault expects.
        QCOMPARE(GetDevice(port).toHex(), QByteArray("0645123456780001"));
        port.close();
    }
    // Still answering its control channel: closing clients did not leave it spinning or dead.
    QCOMPARE(sim.control("count"), QStringLiteral("3"));
}

void TestSimProcess::disconnectFault_data() {
    QTest::addColumn<int>("transport");
    // The transport kind is stored as an int and compared against SimProcess::Tcp in the test.
    QTest::newRow("tcp") << int(SimProcess::Tcp);
    QTest::newRow("pty") << int(SimProcess::Pty);
}

void TestSimProcess::disconnectFault() {
    QFETCH(int, transport);
    SimProcess sim(transport);
    QVERIFY2(sim.isRunning(), qPrintable(sim.errorString()));
    // Opens a fresh client of the row's kind. A failed connect or open yields nullptr, which the
    // QVERIFY after each call catches.
    auto open = [&]() -> std::unique_ptr<Transport> {
        if (transport == SimProcess::Tcp) {
            auto t = std::make_unique<TcpTransport>();
            if (!t->connectTo(QStringLiteral("127.0.0.1"), sim.tcpPort())) return nullptr;
            return t;
        }
        auto s = std::make_unique<SerialTransport>();
        if (!s->open(sim.ptyPath(), QStringLiteral("19200,E,8,1"))) return nullptr;
        return s;
    };
    std::unique_ptr<Transport> t = open();
    QVERIFY(t);
    // The "disconnect" control makes the sim drop the current client, and its "ok" reply arrives
    // before the request below is sent.
    QCOMPARE(sim.control("disconnect"), QStringLiteral("ok"));
    CommandLink link;
    link.setTransport(t.get());
    // SendCommand gets an empty payload and 1500 as its third argument, and must fail because the
    // sim has cut the link.
    QVERIFY(!link.SendCommand(0x0001, {}, 1500));
    if (transport == SimProcess::Tcp) {
        // Over TCP the closed socket must be reported as LinkLost with exactly the text "Link
        // closed!".
        QCOMPARE(link.lastFailure(), Failure::LinkLost);
        QCOMPARE(link.lastFailureText(), QStringLiteral("Link closed!"));
    } else {
        // The hung-up pty reads as end of file, which the serial link reports as silence.
        QVERIFY(link.lastFailure() == Failure::LinkLost || link.lastFailure() == Failure::Timeout);
    }
    // Only that request was dropped: a new client gets answers again.
    t = open();
    QVERIFY(t);
    QCOMPARE(GetDevice(*t).toHex(), QByteArray("0645123456780001"));
}

void TestSimProcess::discoveryAnswersProbe() {
    SimProcess sim(SimProcess::Discovery);
    QVERIFY2(sim.isRunning(), qPrintable(sim.errorString()));
    QVERIFY(sim.discoveryPort() != 0);
    QUdpSocket udp;
    // Binding to port 0 on loopback gives an ephemeral port that the answer can be sent back to.
    QVERIFY(udp.bind(QHostAddress::LocalHost, 0));
    // Something that is not the probe is ignored; the probe itself is answered.
    udp.writeDatagram(QByteArray("VEV?"), QHostAddress::LocalHost, sim.discoveryPort());
    udp.writeDatagram(QByteArray::fromHex("484C4B"), QHostAddress::LocalHost, sim.discoveryPort());
    // The answer may already be queued by this point, so pending datagrams are checked before
    // waiting up to five seconds.
    QVERIFY(udp.hasPendingDatagrams() || udp.waitForReadyRead(5000));
    const QNetworkDatagram d = udp.receiveDatagram();
    // The answer must come from the discovery port itself and from a loopback address, and must
    // carry at least eight bytes; shorter data is printed in the failure message.
    QCOMPARE(d.senderPort(), int(sim.discoveryPort()));
    QVERIFY2(d.data().size() >= 8, d.data().constData());
    QVERIFY(d.senderAddress().isLoopback());
    // The sim must announce its discovery listener on its output exactly once, bound to 0.0.0.0.
    QCOMPARE(sim.output().count(QStringLiteral("q2sim: discovery 0.0.0.0:")), 1);
}

void TestSimProcess::logsFrames() {
    // The log goes into a temporary directory that is removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("sim.log"));
    SimProcess sim(SimProcess::Tcp, {"--log", log});
    QVERIFY2(sim.isRunning(), qPrintable(sim.errorString()));
    TcpTransport t;
    QVERIFY(t.connectTo(QStringLiteral("127.0.0.1"), sim.tcpPort()));
    // One GetDevice exchange; the eight-byte payload shows it succeeded before the log is read.
    QCOMPARE(GetDevice(t).size(), 8);
    QFile f(log);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The log holds one line per frame, RX for the request and TX for the answer, with bytes in
    // spaced uppercase hex; the TX line ends with the same eight bytes the pty tests expect.
    QCOMPARE(QString::fromLatin1(f.readAll()),
             QStringLiteral("RX 05 00 04 80 00 00 01\n"
                            "TX 06 00 0C 00 00 00 01 06 45 12 34 56 78 00 01\n"));
}

void TestSimProcess::badArgumentsExit2_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // With no listener option at all, the sim must refuse to start.
    QTest::newRow("nothing to listen on") << QStringList{} << "nothing to listen on";
    QTest::newRow("bad model") << QStringList{"--tcp", "127.0.0.1:0", "--model", "XYZ"}
                               << "--model: \"XYZ\" is not 1 to 4 hex digits";
    // Q2SIM_PATH names an existing file that is not a symbolic link, so the sim must refuse to put
    // its pty link there.
    QTest::newRow("pty link over a file") << QStringList{"--pty", QString::fromLatin1(Q2SIM_PATH)}
                                          << "exists and is not a symbolic link";
}

void TestSimProcess::badArgumentsExit2() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QProcess p;
    // The executable is run directly rather than through SimProcess, so that its exit code and
    // standard error can be read.
    p.start(SimProcess::executable(), args);
    QVERIFY(p.waitForFinished(5000));
    // Every row expects exit code 2, the bad-arguments code.
    QCOMPARE(p.exitCode(), 2);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    QVERIFY2(err.contains(message), qPrintable(err));
    QVERIFY(QFileInfo::exists(QString::fromLatin1(Q2SIM_PATH)));  // never replaced by a link
}

// Builds a main() with a QCoreApplication and no GUI, which is enough for the sockets and
// processes these tests drive.
QTEST_GUILESS_MAIN(TestSimProcess)
#include "tst_simprocess.moc"
