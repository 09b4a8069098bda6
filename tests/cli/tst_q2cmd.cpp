// q2cmd against q2sim, end to end: both programs as built, over loopback TCP and a pty.
#include <QProcess>
#include <QtTest>

#include "frame.h"
#include "simprocess.h"

namespace {

// exitCode stays -1 when q2cmd timed out or did not exit normally, so no expected code can match
// that case.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the q2cmd binary whose path Q2CMD_PATH is given as. A run still going after 15 s is
// killed, and its output is not read; err then holds only the marker message.
Run Q2cmd(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(Q2CMD_PATH), args);
    Run r;
    if (!p.waitForFinished(15000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("q2cmd did not finish");
        return r;
    }
    // A crash maps to -1 rather than to whatever exitCode() reports.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// Puts all three results into one string for QVERIFY2 failure messages.
QString Describe(const Run& r) {
    return QStringLiteral("exit %1, stdout \"%2\", stderr \"%3\"")
        .arg(r.exitCode)
        .arg(r.out, r.err);
}

// Produces the form q2cmd prints: uppercase bytes separated by single spaces, for example {0x0A,
// 0xB1} gives "0A B1".
QString Hex(const QByteArray& b) {
    return QString::fromLatin1(b.toHex(' ').toUpper());
}

}  // namespace

// One simulator, reachable over both TCP and a pty, serves all tests. init() clears injected
// faults and resets the device before each function and each data row.
class TestQ2cmd : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase();
    void init();
    void optionMatrix_data();
    void optionMatrix();
    void faults_data();
    void faults();
    void badArguments_data();
    void badArguments();
    void identityCommandsChangeTheDevice();
    void dumpShowsBothFrames();
    void rawSendsBytesUnframed();

  private:
    std::unique_ptr<SimProcess> sim_;
    QStringList Tcp() const {
        return {QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:%1").arg(sim_->tcpPort())};
    }
};

void TestQ2cmd::initTestCase() {
    sim_ = std::make_unique<SimProcess>(SimProcess::Tcp | SimProcess::Pty);
    QVERIFY2(sim_->isRunning(), qPrintable(sim_->errorString()));
}

// The reset matters because identityCommandsChangeTheDevice rewrites the device's identity and ID,
// which later rows expect at their starting values.
void TestQ2cmd::init() {
    QCOMPARE(sim_->control(QStringLiteral("clear")), QStringLiteral("ok"));
    QCOMPARE(sim_->control(QStringLiteral("reset")), QStringLiteral("ok"));
}

// Every addressing x check x cipher x envelope combination over TCP; a representative set of
// them over the pty. The device must receive exactly the payload sent, and send it back.
void TestQ2cmd::optionMatrix_data() {
    QTest::addColumn<bool>("pty");
    QTest::addColumn<QStringList>("args");
    // This is kFlagResponse plus the flag of each chosen option, as built below.
    QTest::addColumn<int>("flags");  // what the outer frame must carry
    QTest::addColumn<QString>("module");

    // Each entry pairs the command-line arguments with the flag they add. The index order matches
    // aName, kName and cName, which name the rows.
    const QList<QPair<QStringList, int>> addressing = {{{}, 0},
                                                       {{"--id", "1"}, q2::kFlagId},
                                                       {{"--sn", "12345678"}, q2::kFlagSn},
                                                       {{"--pin", "E2B6"}, q2::kFlagPin}};
    const QList<QPair<QStringList, int>> checks = {
        {{}, 0}, {{"--crc"}, q2::kFlagCrc}, {{"--bcc"}, q2::kFlagBcc}};
    const QList<QPair<QStringList, int>> ciphers = {
        {{}, 0}, {{"--ses"}, q2::kFlagSes}, {{"--aes"}, q2::kFlagAes}};
    const QStringList modules = {QString(), QStringLiteral("4R")};
    // These strings must equal a generated name exactly; a name that matches no combination adds
    // no pty row.
    const QSet<QString> onPty = {"none/none/none/direct", "id/crc/ses/direct", "sn/bcc/aes/direct",
                                 "pin/crc/none/4R",       "id/bcc/ses/4R",     "pin/none/aes/4R"};
    const char* aName[] = {"none", "id", "sn", "pin"};
    const char* kName[] = {"none", "crc", "bcc"};
    const char* cName[] = {"none", "ses", "aes"};
    for (int a = 0; a < addressing.size(); ++a)
        for (int k = 0; k < checks.size(); ++k)
            for (int c = 0; c < ciphers.size(); ++c)
                for (const QString& m : modules) {
                    const QString name = QStringLiteral("%1/%2/%3/%4")
                                             .arg(QLatin1String(aName[a]), QLatin1String(kName[k]),
                                                  QLatin1String(cName[c]),
                                                  m.isEmpty() ? QStringLiteral("direct") : m);
                    QStringList args = addressing[a].first + checks[k].first + ciphers[c].first;
                    if (!m.isEmpty()) args << QStringLiteral("--module") << m;
                    const int flags = q2::kFlagResponse | addressing[a].second | checks[k].second |
                                      ciphers[c].second;
                    // Row names look like "tcp id/crc/ses/4R". The pty twin shares the same
                    // arguments and expectations.
                    QTest::addRow("tcp %s", qPrintable(name)) << false << args << flags << m;
                    if (onPty.contains(name))
                        QTest::addRow("pty %s", qPrintable(name)) << true << args << flags << m;
                }
}

// Sends code 0202 with a payload, expects the device to echo it on stdout, then asks the simulator
// for the last frame it received.
void TestQ2cmd::optionMatrix() {
    QFETCH(bool, pty);
    QFETCH(QStringList, args);
    QFETCH(int, flags);
    QFETCH(QString, module);
    // Whole SES blocks only: a part block cannot be deciphered by the receiver.
    const QByteArray payload = (flags & q2::kFlagSes) ? QByteArray::fromHex("A1B2C3D4E5F60718")
                                                      : QByteArray::fromHex("0102030405");
    const QStringList link = pty ? QStringList{"--serial", sim_->ptyPath()} : Tcp();
    // The link arguments come first, then the options, the code and the payload hex.
    const Run r = Q2cmd(link + args + QStringList{"0202", Hex(payload)});
    QVERIFY2(r.exitCode == 0, qPrintable(Describe(r)));
    QCOMPARE(r.out, Hex(payload) + QLatin1Char('\n'));

    // What the device received, deciphered: the outer frame, and inside it the command.
    QString expected;
    // For a direct send, the expected string is code 0202, the outer flags as four hex digits, and
    // the payload; for example, "0202 <flags> 01 02 03 04 05".
    if (module.isEmpty()) {
        expected = QStringLiteral("0202 %1 %2")
                       .arg(flags, 4, 16, QLatin1Char('0'))
                       .arg(Hex(payload))
                       .toUpper();
    } else {
        // The inner frame always asks for a response and carries an ID. It takes CRC from the
        // outer options, but none of the outer addressing or cipher.
        const quint16 inner = q2::kFlagResponse | q2::kFlagId | (flags & q2::kFlagCrc);
        // The envelope is a fixed prefix, the inner flags as bytes, a fixed block, and the
        // payload.
        const QByteArray envelope = QByteArray::fromHex("026400C8") +
                                    QByteArray::fromHex(QByteArray::number(inner, 16)) +
                                    QByteArray::fromHex("02020001000000000000") + payload;
        // The outer code is 8023, with the outer flags. The simulator reports the envelope
        // deciphered.
        expected = QStringLiteral("8023 %1 %2")
                       .arg(flags, 4, 16, QLatin1Char('0'))
                       .arg(Hex(envelope))
                       .toUpper();
    }
    QCOMPARE(sim_->control(QStringLiteral("last")), expected);
}

// Each row gives the simulator control lines to apply first, the q2cmd arguments, the expected
// exit code (1 for device and link failures), and the exact stderr text.
void TestQ2cmd::faults_data() {
    QTest::addColumn<QStringList>("control");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrText");

    const QString timeout = QStringLiteral("Communication timeout!\n");
    QTest::newRow("silent") << QStringList{"silent on"} << QStringList{"--timeout", "300", "0001"}
                            << 1 << timeout;
    // A 900 ms delay against a 300 ms time-out fails, while the next row's 150 ms delay succeeds
    // under the default time-out.
    QTest::newRow("answer after the time-out")
        << QStringList{"delay 900"} << QStringList{"--timeout", "300", "0001"} << 1 << timeout;
    QTest::newRow("answer delayed within the time-out")
        << QStringList{"delay 150"} << QStringList{"0001"} << 0 << QString();
    // The device does not answer a frame addressed to ID 7, so this ends as a time-out.
    QTest::newRow("another id") << QStringList{}
                                << QStringList{"--id", "7", "--timeout", "300", "0001"} << 1
                                << timeout;
    // With no answer requested, the run succeeds with nothing printed. faults() then checks that
    // the device saw flags 0000.
    QTest::newRow("no response asked")
        << QStringList{} << QStringList{"--no-response", "--timeout", "300", "0001"} << 0
        << QString();
    QTest::newRow("wrong echo") << QStringList{"echo wrong"} << QStringList{"0001"} << 1
                                << "Command error! (answer to command 0002)\n";
    QTest::newRow("bad crc") << QStringList{"crc bad"} << QStringList{"--crc", "0001"} << 1
                             << "CRC error!\n";
    QTest::newRow("bad bcc") << QStringList{"crc bad"} << QStringList{"--bcc", "--id", "1", "0001"}
                             << 1 << "CRC error!\n";
    // Spoiled check bytes are reported even when neither --crc nor --bcc was given.
    QTest::newRow("check bytes spoiled where none were asked")
        << QStringList{"crc bad"} << QStringList{"0001"} << 1 << "CRC error!\n";
    QTest::newRow("bad security block") << QStringList{"cipher bad"} << QStringList{"--ses", "0001"}
                                        << 1 << "Encrypt check error!\n";
    QTest::newRow("error class PIN")
        << QStringList{"error 5000"} << QStringList{"0001"} << 1 << "Command error!(Error PIN)\n";
    QTest::newRow("error class under every option")
        << QStringList{"error 3000"}
        << QStringList{"--id", "1", "--pin", "E2B6", "--crc", "--aes", "--module", "4A", "0001"}
        << 1 << "Command error!(Error Command)\n";
    QTest::newRow("wrong pin") << QStringList{} << QStringList{"--pin", "1111", "0001"} << 1
                               << "Command error!(Error PIN)\n";
    QTest::newRow("foreign SES key")
        << QStringList{} << QStringList{"--ses",     "--ses-key",        "0000000000000000",
                                        "--ses-pub", "0000000000000000", "0001"}
        << 1 << "Command error!(Error Encrypt)\n";
    QTest::newRow("unknown code") << QStringList{} << QStringList{"9999"} << 1
                                  << "Command error!(Error Not Support)\n";
    QTest::newRow("bad set data") << QStringList{} << QStringList{"0004", "20 00 08 01 00 00 00 00"}
                                  << 1 << "Command error!(Error Data)\n";
    // Noise, an answer split into chunks, and delays are all tolerated: these rows expect success
    // and the normal answer.
    QTest::newRow("noise before the answer")
        << QStringList{"noise 7"} << QStringList{"--crc", "0001"} << 0 << QString();
    QTest::newRow("answer in chunks")
        << QStringList{"split 3 20"} << QStringList{"--aes", "--bcc", "0001"} << 0 << QString();
    QTest::newRow("noise, chunks and a delay")
        << QStringList{"noise 3", "split 5 10", "delay 50"}
        << QStringList{"--ses", "--sn", "12345678", "--module", "4N", "0001"} << 0 << QString();
    QTest::newRow("disconnect") << QStringList{"disconnect"} << QStringList{"0001"} << 1
                                << "Link closed!\n";
}

// Applies every control line, runs q2cmd over TCP, then checks the exit code and the exact stderr.
void TestQ2cmd::faults() {
    QFETCH(QStringList, control);
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stderrText);
    for (const QString& line : control) QCOMPARE(sim_->control(line), QStringLiteral("ok"));
    const Run r = Q2cmd(Tcp() + args);
    QVERIFY2(r.exitCode == exitCode, qPrintable(Describe(r)));
    QCOMPARE(r.err, stderrText);
    // A successful run prints the reset device's answer to 0001. Every other run, including
    // --no-response, prints nothing or a bare newline.
    if (exitCode == 0 && !args.contains(QStringLiteral("--no-response")))
        QCOMPARE(r.out, QStringLiteral("06 45 12 34 56 78 00 01\n"));
    else
        QVERIFY2(r.out.isEmpty() || r.out == QStringLiteral("\n"), qPrintable(r.out));
    if (args.contains(QStringLiteral("--no-response")))
        QCOMPARE(sim_->control(QStringLiteral("last")), QStringLiteral("0001 0000"));
}

// Every row must end with exit code 2 and a stderr containing the message. Port 1 on loopback has
// nothing listening, so only "nothing listening" actually tries to connect; in the other TCP rows
// the argument check must fail first.
void TestQ2cmd::badArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no link") << QStringList{"0001"}
                             << "give exactly one of --tcp HOST:PORT and --serial PORT";
    QTest::newRow("two links") << QStringList{"--tcp", "127.0.0.1:1", "--serial", "/dev/null",
                                              "0001"}
                               << "give exactly one of --tcp HOST:PORT and --serial PORT";
    QTest::newRow("no code") << QStringList{"--tcp", "127.0.0.1:1"} << "missing CODE";
    QTest::newRow("code not hex") << QStringList{"--tcp", "127.0.0.1:1", "00G1"}
                                  << "CODE must be 1 to 4 hex digits";
    QTest::newRow("code too long")
        << QStringList{"--tcp", "127.0.0.1:1", "0x00011"} << "CODE must be 1 to 4 hex digits";
    QTest::newRow("payload odd digits") << QStringList{"--tcp", "127.0.0.1:1", "0001", "0 12"}
                                        << "PAYLOAD must be hex bytes (two digits each)";
    QTest::newRow("crc and bcc") << QStringList{"--tcp", "127.0.0.1:1", "--crc", "--bcc", "0001"}
                                 << "--crc and --bcc exclude each other";
    QTest::newRow("ses and aes") << QStringList{"--tcp", "127.0.0.1:1", "--ses", "--aes", "0001"}
                                 << "--ses and --aes exclude each other";
    QTest::newRow("short key") << QStringList{"--tcp",     "127.0.0.1:1", "--ses",
                                              "--ses-key", "A1B2",        "0001"}
                               << "--ses-key: \"A1B2\" is not 16 hex digits";
    QTest::newRow("key without its cipher")
        << QStringList{"--tcp", "127.0.0.1:1", "--aes-key", "A1E3CA3580592F49BD2B61D7C1DBB85D",
                       "0001"}
        << "--aes-key goes with --aes";
    QTest::newRow("bad module") << QStringList{"--tcp", "127.0.0.1:1", "--module", "5X", "0001"}
                                << "--module: \"5X\" is not 4A, 4R, 4M or 4N";
    QTest::newRow("inner id without module")
        << QStringList{"--tcp", "127.0.0.1:1", "--inner-id", "2", "0001"}
        << "--inner-id goes with --module";
    QTest::newRow("id not decimal") << QStringList{"--tcp", "127.0.0.1:1", "--id", "1A", "0001"}
                                    << "--id: \"1A\" is not 0..65535";
    QTest::newRow("pin too long") << QStringList{"--tcp", "127.0.0.1:1", "--pin", "E2B61", "0001"}
                                  << "--pin: \"E2B61\" is not 1 to 4 hex digits";
    QTest::newRow("zero time-out") << QStringList{"--tcp", "127.0.0.1:1", "--timeout", "0", "0001"}
                                   << "--timeout: \"0\" is not a positive number of ms";
    QTest::newRow("raw with framing") << QStringList{"--tcp", "127.0.0.1:1", "--raw", "--crc", "01"}
                                      << "--raw sends bytes unframed";
    QTest::newRow("unknown option")
        << QStringList{"--tcp", "127.0.0.1:1", "--fast", "0001"} << "unknown option \"--fast\"";
    // Failing to connect or to open the port also gives exit code 2, not 1.
    QTest::newRow("nothing listening")
        << QStringList{"--tcp", "127.0.0.1:1", "0001"} << "cannot connect to 127.0.0.1:1";
    QTest::newRow("no such serial port") << QStringList{"--serial", "/nonexistent/ttyQ2", "0001"}
                                         << "cannot open serial port /nonexistent/ttyQ2";
}

void TestQ2cmd::badArguments() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run r = Q2cmd(args);
    QVERIFY2(r.exitCode == 2, qPrintable(Describe(r)));
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
}

// Code 0x0002 sets the identity. Afterwards the device answers ID 5, and 0001 returns 00 05 where
// the reset device returned 00 01.
void TestQ2cmd::identityCommandsChangeTheDevice() {
    Run r = Q2cmd(Tcp() + QStringList{"0x0002", "12 34 56 78 00 05 00 00"});
    QVERIFY2(r.exitCode == 0, qPrintable(Describe(r)));
    r = Q2cmd(Tcp() + QStringList{"--id", "5", "--crc", "0001"});
    QCOMPARE(r.out, QStringLiteral("06 45 12 34 56 78 00 05\n"));
    r = Q2cmd(Tcp() + QStringList{"--id", "1", "--timeout", "300", "0001"});
    QCOMPARE(r.exitCode, 1);  // the old ID is nobody's now

    // Factory commands: the payload is enciphered with the built-in key on the way.
    r = Q2cmd(Tcp() + QStringList{"--factory", "0001", "17 09 00 01 22 07 99 99"});
    QCOMPARE(r.out, QStringLiteral("06 45 17 09 00 01 00 05\n"));
    r = Q2cmd(Tcp() + QStringList{"0001", "17 09 00 01 22 07 99 99"});
    QCOMPARE(r.err, QStringLiteral("Command error!(Error Data)\n"));  // not enciphered: refused
    // Only the first 35 characters are compared, which is 12 bytes at three characters each minus
    // the final space.
    r = Q2cmd(Tcp() + QStringList{"--factory", "--aes", "0003",
                                  "33 55 99 AA 52 45 41 44 45 52 2D 58 20 20 20 20"});
    QCOMPARE(r.out.left(35), QStringLiteral("52 45 41 44 45 52 2D 58 00 00 00 00"));
}

// With --dump, stdout still holds only the answer payload. The sent and received frames go to
// stderr as TX and RX lines.
void TestQ2cmd::dumpShowsBothFrames() {
    const Run r = Q2cmd(Tcp() + QStringList{"--dump", "--crc", "0003"});
    QVERIFY2(r.exitCode == 0, qPrintable(Describe(r)));
    QCOMPARE(r.out, QStringLiteral("51 32 20 53 49 4D 00 00 00 00 00 00 01 00 00 00\n"));
    const QStringList lines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // With --crc, the frame ends in two extra bytes, and its third byte is 06 where the unchecked
    // frame of 0003 has 04.
    QCOMPARE(lines[0], QStringLiteral("TX 05 00 06 80 01 00 03 7E B1"));
    // The RX line is matched by prefix; its payload starts with the same 51 32 shown on stdout.
    QVERIFY2(lines[1].startsWith(QStringLiteral("RX 06 00 16 00 01 00 03 51 32")),
             qPrintable(lines[1]));
}

void TestQ2cmd::rawSendsBytesUnframed() {
    // A Get Device frame typed by hand comes back as the whole answer frame.
    const Run r = Q2cmd(Tcp() + QStringList{"--raw", "05 00 04 80 00 00 01"});
    QVERIFY2(r.exitCode == 0, qPrintable(Describe(r)));
    // Stdout holds the whole frame: a seven-byte header, then the same eight bytes that a framed
    // 0001 prints as its payload.
    QCOMPARE(r.out, QStringLiteral("06 00 0C 00 00 00 01 06 45 12 34 56 78 00 01\n"));
}

// No QApplication with widgets is needed here, since only processes and the simulator are
// involved.
QTEST_GUILESS_MAIN(TestQ2cmd)
#include "tst_q2cmd.moc"
