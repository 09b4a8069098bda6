/*
 * Runs CommandLink end to end against simulated far-side devices. A Peer rebuilds request frames
 * with a ResponseBuffer, decodes them with the default keys, and writes back the answer built by
 * Peer::Answer or by a test's own respond function. TcpPeer serves the Peer from a loopback
 * QTcpServer, and PtyPeer serves it from a pseudo-terminal master, so the link goes through the
 * real TcpTransport or SerialTransport. Each TCP test first calls TcpLink, which makes a fresh
 * peer and transport and attaches the transport to the link; cleanup drops both after every test
 * function. Tests then set respond, call SendCommand or RawExchange, and check failure codes,
 * shown texts, emitted signals and the security counter.
 */
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "exchange.h"
#include "transport/serialtransport.h"
#include "transport/tcptransport.h"

using namespace q2;

namespace {
// QByteArray::fromHex skips characters that are not hex digits, so the spaces that group fields in
// expected frames are allowed.
QByteArray Hex(const char* s) {
    return QByteArray::fromHex(s);
}

// Derives the SES key and the expanded AES round keys from the library's default key texts. The
// peer needs them to decode enciphered requests and to encipher answers, so the cipher tests pass
// only when the link holds the same keys by default.
CipherKeys DefaultKeys() {
    const QByteArray k = Hex(kDefaultSesKeyText), p = Hex(kDefaultSesPubText),
                     a = Hex(kDefaultAesKeyText);
    return {SesDeriveKey(reinterpret_cast<const quint8*>(k.constData()),
                         reinterpret_cast<const quint8*>(p.constData())),
            Aes128ExpandKey(reinterpret_cast<const quint8*>(a.constData()))};
}

// A device on the far side: collects request frames and answers them through `respond`.
// The answer mirrors the request's options unless respond builds its own bytes.
struct Peer {
    // Optional. When it is empty the peer records requests but writes nothing back, and the link
    // then sees only silence.
    std::function<QByteArray(const CommandResult& req, const QByteArray& frame)> respond;
    // Every complete request frame, raw and in arrival order; tests compare these with what the
    // link reports it sent.
    QList<QByteArray> requests;
    // Lives across Feed calls, so a request split over several TCP or pty reads still completes in
    // one piece.
    ResponseBuffer rb;

    // Returns the answers for all frames completed within this chunk, joined in order, or empty
    // bytes if no frame completed.
    QByteArray Feed(const QByteArray& bytes) {
        QByteArray out;
        for (char c : bytes) {
            // Feed returns true only once a whole frame that began with kRequestStart is held;
            // noise and partial frames just accumulate.
            if (!rb.Feed(quint8(c), kRequestStart)) continue;
            const QByteArray frame(reinterpret_cast<const char*>(rb.data.data()), rb.fill);
            requests.append(frame);
            // The frame is copied out before Clear, so the next request starts from an empty
            // buffer.
            rb.Clear();
            CommandResult req;
            std::optional<quint16> counter;
            // Passing std::nullopt for the expected echo lets any command through, and the
            // decode's verdict is not checked; only req is used, to feed the echo and status
            // options that Answer mirrors.
            DecodeFrame(reinterpret_cast<const quint8*>(frame.constData()), int(frame.size()),
                        std::nullopt, DefaultKeys(), req, &counter);
            if (respond) out += respond(req, frame);
        }
        return out;
    }

    // The usual answer: same options, the given status error class and payload.
    static QByteArray Answer(const CommandResult& req, const QByteArray& payload,
                             quint16 errorClass = 0, quint16 counter = 0x1234) {
        // Each option bit in req.status is mirrored: addressing fields are copied from the
        // request, and the check bytes and cipher follow the same flags, so the answer uses the
        // options the link chose.
        FrameLayout l;
        l.start = kResponseStart;
        // word carries the status; an errorClass such as 0x5000 makes the link report
        // Failure::ErrorClass.
        l.word = errorClass;
        if (req.status & kFlagId) l.id = req.id;
        if (req.status & kFlagSn) l.sn = req.serial;
        if (req.status & kFlagPin) l.pin = req.pin;
        l.crc = req.status & kFlagCrc;
        l.bcc = req.status & kFlagBcc;
        // Only an exact SES or AES pattern selects a cipher; any other value of the cipher bits
        // gives an answer that is not enciphered.
        const quint16 c = req.status & kCipherMask;
        l.cipher = c == kFlagSes ? Cipher::Ses : c == kFlagAes ? Cipher::Aes : Cipher::None;
        const CipherKeys k = DefaultKeys();
        l.sesKey = k.ses;
        l.aesKeys = k.aes;
        // counter travels inside the enciphered block; serialCounterRule passes 0x00FF here and
        // expects the link to hold 0x0100 afterwards.
        l.counter = counter;
        // The answer's command field is the request's echo, and the link compares it with what it
        // sent to detect EchoMismatch.
        return BuildFrame(l, req.echo, payload);
    }
};

// Listening on port 0 lets the system pick a free port, which serverPort then reports to TcpLink.
class TcpPeer : public QObject {
  public:
    Peer peer;
    QTcpServer server;
    QPointer<QTcpSocket> client;
    TcpPeer() {
        server.listen(QHostAddress::LocalHost, 0);
        // Only the newest accepted connection is kept. Each chunk read from it goes through the
        // Peer, and any answer is written straight back on the same socket.
        connect(&server, &QTcpServer::newConnection, this, [this] {
            client = server.nextPendingConnection();
            connect(client, &QTcpSocket::readyRead, this, [this] {
                const QByteArray out = peer.Feed(client->readAll());
                if (!out.isEmpty()) client->write(out);
            });
        });
    }
};

// Opens a pseudo-terminal pair and serves the Peer from the master end. If openpty fails the
// constructor returns early with path left empty, which serialCounterRule checks before going on.
class PtyPeer : public QObject {
  public:
    Peer peer;
    int master = -1, slave = -1;
    QString path;
    std::unique_ptr<QSocketNotifier> notifier;
    PtyPeer() {
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
        termios t;
        tcgetattr(slave, &t);
        // Raw mode on the slave side keeps the terminal from translating or line-buffering any
        // byte of the binary frames.
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
        path = QString::fromLocal8Bit(name);
        // The notifier fires when the master has bytes to read, that is, after the SerialTransport
        // wrote to the slave.
        notifier = std::make_unique<QSocketNotifier>(master, QSocketNotifier::Read);
        connect(notifier.get(), &QSocketNotifier::activated, this, [this] {
            char buf[1500];
            // A read of zero bytes or an error is ignored without answering.
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) return;
            const QByteArray out = peer.Feed(QByteArray(buf, int(n)));
            // Answers go out through the master, where the SerialTransport reads them from the
            // slave; the write's result is discarded.
            if (!out.isEmpty()) (void)!::write(master, out.constData(), size_t(out.size()));
        });
    }
    // The notifier is destroyed first so it never watches a descriptor that has already been
    // closed.
    ~PtyPeer() override {
        notifier.reset();
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
    }
};

}  // namespace

// Each test function builds its own CommandLink on the stack. The peer and transport are members
// so that TcpLink can set them up and cleanup can release them after the test.
class TestExchange : public QObject {
    Q_OBJECT
    std::unique_ptr<TcpPeer> tcp;
    std::unique_ptr<TcpTransport> tcpLink;

    // Returns null if the transport cannot connect within 2000 ms, and callers turn that into a
    // test failure. A call replaces any earlier peer and transport.
    CommandLink* TcpLink(CommandLink& link) {
        tcp = std::make_unique<TcpPeer>();
        tcpLink = std::make_unique<TcpTransport>();
        if (!tcpLink->connectTo(QStringLiteral("127.0.0.1"), tcp->server.serverPort(), 2000))
            return nullptr;
        link.setTransport(tcpLink.get());
        return &link;
    }

  private Q_SLOTS:
    // QtTest calls this after every test function; the client transport is released before the
    // peer that holds the server.
    void cleanup() {
        tcpLink.reset();
        tcp.reset();
    }

    // Every addressing, check and cipher option over a real loopback connection.
    void tcpOptions_data() {
        // 4 × 3 × 3 = 36 rows. addr 0 sends no address and 1 to 3 choose ID, serial or PIN; check
        // 0 to 2 choose none, CRC or BCC. cipher is cast straight to Cipher, so its order has to
        // match that enum; for example, the row "addr2 check1 cipher0" sends a serial number with
        // a CRC and no cipher.
        QTest::addColumn<int>("addr");
        QTest::addColumn<int>("check");
        QTest::addColumn<int>("cipher");
        for (int addr = 0; addr < 4; ++addr)
            for (int check = 0; check < 3; ++check)
                for (int cipher = 0; cipher < 3; ++cipher)
                    QTest::addRow("addr%d check%d cipher%d", addr, check, cipher)
                        << addr << check << cipher;
    }
    void tcpOptions() {
        QFETCH(int, addr);
        QFETCH(int, check);
        QFETCH(int, cipher);
        CommandLink link;
        QVERIFY(TcpLink(link));
        LinkSettings s;
        s.useId = addr == 1;
        s.useSn = addr == 2;
        s.usePin = addr == 3;
        s.crc = check == 1;
        s.bcc = check == 2;
        s.cipher = Cipher(cipher);
        link.setSettings(s);
        const QByteArray answer = Hex("0102030405060708");
        tcp->peer.respond = [&](const CommandResult& req, const QByteArray&) {
            return Peer::Answer(req, answer);
        };
        // Read before sending, because an enciphered request advances the counter.
        const int before = link.securityCounter;
        QVERIFY2(link.SendCommand(0x0003, Hex("A0A1A2A3A4A5A6A7")),
                 qPrintable(link.responseText()));
        QCOMPARE(link.result().payloadBytes(), answer);
        QCOMPARE(link.lastFailure(), Failure::None);
        QCOMPARE(tcp->peer.requests.size(), 1);
        // requestText is the link's hex dump of what it sent, so it must match the peer's raw copy
        // byte for byte.
        QCOMPARE(link.requestText(), HexDump(tcp->peer.requests[0]));
        // The shown response must begin with the start byte that answers carry.
        QVERIFY(link.responseText().startsWith(QLatin1String("06 ")));
        // TCP answers never move the counter; enciphered requests step it once.
        QCOMPARE(link.securityCounter, before + (cipher ? 1 : 0));
    }

    // A fresh link under SES with the default keys sends its first Get Device with counter 2,
    // byte for byte as worked out by hand from the cipher's definition.
    void sesFirstRequestKnownBytes() {
        CommandLink link;
        QVERIFY(TcpLink(link));
        LinkSettings s;
        s.cipher = Cipher::Ses;
        link.setSettings(s);
        tcp->peer.respond = [](const CommandResult& req, const QByteArray&) {
            return Peer::Answer(req, Hex("0102030405060708"));
        };
        // The peer's answer only lets SendCommand succeed quickly; the check is on the request
        // bytes alone.
        QVERIFY2(link.SendCommand(0x0001), qPrintable(link.responseText()));
        QCOMPARE(tcp->peer.requests.size(), 1);
        QCOMPARE(tcp->peer.requests[0].toHex(' ').toUpper(),
                 Hex("05000C 8010 0001 665B402315D3F9C1").toHex(' ').toUpper());
    }

    void failures_data() {
        // kind chooses the respond branch below, failure is the expected Failure as an int, and
        // responseTail is the expected end of responseText, left unchecked when empty.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("responseTail");
        QTest::newRow("pin error") << 0 << int(Failure::ErrorClass) << " PIN Error!";
        QTest::newRow("crc corrupted") << 1 << int(Failure::CheckBytes) << " CRC error!";
        QTest::newRow("wrong echo") << 2 << int(Failure::EchoMismatch) << "";
        QTest::newRow("silent") << 3 << int(Failure::Timeout) << "Communication timeout!";
        QTest::newRow("bad block") << 4 << int(Failure::EncryptCheck) << " Encrypt check error!";
        // The only row expected to succeed: junk before the frame plus a delayed second half must
        // still assemble into one valid answer.
        QTest::newRow("noise and split") << 5 << int(Failure::None) << "";
    }
    void failures() {
        QFETCH(int, kind);
        QFETCH(int, failure);
        QFETCH(QString, responseTail);
        CommandLink link;
        QVERIFY(TcpLink(link));
        LinkSettings s;
        s.crc = kind != 0;  // the suffix is named only for a bare error-class status
        // Only kind 4 needs a cipher, so that there is an enciphered block to damage.
        s.cipher = kind == 4 ? Cipher::Ses : Cipher::None;
        link.setSettings(s);
        tcp->peer.respond = [&](const CommandResult& req, const QByteArray&) -> QByteArray {
            switch (kind) {
                case 0:
                    // Error class 0x5000 with no payload; errorTexts maps this class to the PIN
                    // texts checked below.
                    return Peer::Answer(req, {}, 0x5000);
                case 1: {
                    QByteArray a = Peer::Answer(req, Hex("01"));
                    // With CRC on and no cipher the last byte belongs to the CRC trailer, so
                    // flipping its bits fails the check.
                    a[a.size() - 1] = char(a[a.size() - 1] ^ 0x55);
                    return a;
                }
                case 2: {
                    CommandResult other = req;
                    // A changed echo makes the answer name a command other than the one sent.
                    other.echo = 0x0004;
                    return Peer::Answer(other, {});
                }
                case 3:
                    // Nothing is sent back, so the link waits until its timeout runs out.
                    return {};
                case 4: {
                    QByteArray a = Peer::Answer(req, Hex("0102030405060708"));
                    // Byte 7 is the first byte after the 3-byte header and the 4 bytes of word and
                    // command, which is inside the SES block; flipping it breaks the check pattern
                    // there.
                    a[7] = char(a[7] ^ 0x01);
                    return a;
                }
                default: {
                    // Two junk bytes come before the frame. The first write carries those plus 3
                    // frame bytes, and the rest follows on the same socket 30 ms later.
                    const QByteArray a = Hex("FF00") + Peer::Answer(req, Hex("06060606"));
                    // Two chunks, the second a little later.
                    QTimer::singleShot(30, tcp->client,
                                       [this, tail = a.mid(5)] { tcp->client->write(tail); });
                    return a.left(5);
                }
            }
        };
        const bool ok = link.SendCommand(0x0003, QByteArray());
        // SendCommand must return true exactly for the row that expects Failure::None.
        QCOMPARE(ok, failure == int(Failure::None));
        QCOMPARE(int(link.lastFailure()), failure);
        if (!responseTail.isEmpty())
            QVERIFY2(link.responseText().endsWith(responseTail), qPrintable(link.responseText()));
        if (kind == 2) QVERIFY(link.responseText().isEmpty());
        if (kind == 0)
            QCOMPARE(link.lastFailureText(), QStringLiteral("Command error!(Error PIN)"));
        if (kind == 5) QCOMPARE(link.result().payloadBytes(), Hex("06060606"));
    }

    // A failure without an answer never carries the previous answer's error class.
    void staleStatusIsCleared() {
        CommandLink link;
        QVERIFY(TcpLink(link));
        tcp->peer.respond = [](const CommandResult& req, const QByteArray&) {
            return Peer::Answer(req, {}, 0x5000);
        };
        QVERIFY(!link.SendCommand(0x0003, QByteArray()));
        QCOMPARE(link.lastFailureText(), QStringLiteral("Command error!(Error PIN)"));
        // Closing the transport makes the second send fail with no answer at all, so
        // result().status must be reset instead of keeping the earlier 0x5000.
        tcpLink->close();
        QVERIFY(!link.SendCommand(0x0003, QByteArray()));
        QCOMPARE(link.result().status, quint16(0));
        QCOMPARE(QByteArray(ErrorClassSuffix(link.result().status)), QByteArray());
    }

    // A timeout of 0 must still wait at least 1200 ms and open no progress display, while
    // busyChanged fires twice and ends false. An explicit 400 ms wait must start progress once,
    // with 4 as its argument, and report at least two steps.
    void timeoutRule() {
        CommandLink link;
        QVERIFY(TcpLink(link));
        QSignalSpy started(&link, &CommandLink::progressStarted);
        QSignalSpy busy(&link, &CommandLink::busyChanged);
        QElapsedTimer t;
        t.start();
        QVERIFY(!link.SendCommand(0x0003, QByteArray(), 0));
        QVERIFY(t.elapsed() >= 1200);
        QCOMPARE(started.size(), 0);
        QCOMPARE(busy.size(), 2);
        QCOMPARE(busy.last().at(0).toBool(), false);

        QSignalSpy progress(&link, &CommandLink::progressChanged);
        t.restart();
        QVERIFY(!link.SendCommand(0x0003, QByteArray(), 400));
        QVERIFY(t.elapsed() >= 400);
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.first().at(0).toInt(), 4);
        QVERIFY(progress.size() >= 2);
    }

    // A 50 ms timer has to tick at least five times during a 600 ms wait, so the wait inside
    // SendCommand must keep the event loop running.
    void timersKeepFiringWhileWaiting() {
        CommandLink link;
        QVERIFY(TcpLink(link));
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(50);
        QVERIFY(!link.SendCommand(0x0003, QByteArray(), 600));
        QVERIFY(ticks >= 5);
    }

    void linkClosedWhileWaiting_data() {
        // closed calls close on the transport, while deleted destroys the TcpTransport the link
        // still points at.
        QTest::addColumn<bool>("destroy");
        QTest::newRow("closed") << false;
        QTest::newRow("deleted") << true;
    }
    // Either way, 100 ms into a 5000 ms wait, the wait must end early with LinkLost instead of
    // running out the timeout.
    void linkClosedWhileWaiting() {
        QFETCH(bool, destroy);
        CommandLink link;
        QVERIFY(TcpLink(link));
        QTimer::singleShot(100, [&] {
            if (destroy)
                tcpLink.reset();
            else
                tcpLink->close();
        });
        QElapsedTimer t;
        t.start();
        QVERIFY(!link.SendCommand(0x0003, QByteArray(), 5000));
        QCOMPARE(link.lastFailure(), Failure::LinkLost);
        QVERIFY(t.elapsed() < 5000);
    }

    // The peer sends no answer and drops the connection 50 ms later; a close from the far end must
    // also end the wait as LinkLost.
    void peerGoneWhileWaiting() {
        CommandLink link;
        QVERIFY(TcpLink(link));
        tcp->peer.respond = [&](const CommandResult&, const QByteArray&) {
            QTimer::singleShot(50, tcp->client, [this] { tcp->client->disconnectFromHost(); });
            return QByteArray();
        };
        QVERIFY(!link.SendCommand(0x0003, QByteArray(), 5000));
        QCOMPARE(link.lastFailure(), Failure::LinkLost);
    }

    // With no transport set, the link still builds the request and shows it, fails at once with
    // NoLink, and leaves responseText empty.
    void noLinkFailsAtOnceButShowsRequest() {
        CommandLink link;
        QVERIFY(!link.SendCommand(0x0003, QByteArray()));
        QCOMPARE(link.lastFailure(), Failure::NoLink);
        QCOMPARE(link.requestText(), QStringLiteral("05 00 04 80 00 00 03 "));
        QVERIFY(link.responseText().isEmpty());
    }

    void badInputSendsNothing_data() {
        // Each row gives one bad text: a SES public key that is not hex, an AES key that is too
        // short, or a module id that is not a number.
        QTest::addColumn<int>("which");
        QTest::newRow("ses key") << 0;
        QTest::newRow("aes key") << 1;
        QTest::newRow("module id") << 2;
    }
    void badInputSendsNothing() {
        QFETCH(int, which);
        CommandLink link;
        QVERIFY(TcpLink(link));
        LinkSettings s;
        if (which == 0) s.cipher = Cipher::Ses, s.sesPubText = QStringLiteral("XYZ");
        if (which == 1) s.cipher = Cipher::Aes, s.aesKeyText = QStringLiteral("A1B2");
        if (which == 2) s.module = ModuleType::A4, s.lnIdText = QStringLiteral("one");
        link.setSettings(s);
        QSignalSpy busy(&link, &CommandLink::busyChanged);
        const int counter = link.securityCounter;
        // The bad input is caught before sending: busy ends false, the counter is untouched, the
        // response text holds a message, and after 50 ms for stray bytes the peer has seen no
        // request.
        QVERIFY(!link.SendCommand(0x0003, QByteArray()));
        QCOMPARE(link.lastFailure(), which == 2 ? Failure::BadModuleId : Failure::BadKey);
        QVERIFY(!link.responseText().isEmpty());
        QCOMPARE(busy.last().at(0).toBool(), false);  // pages enabled again
        QCOMPARE(link.securityCounter, counter);
        QTest::qWait(50);
        QCOMPARE(tcp->peer.requests.size(), 0);
    }

    // With an M4 module and id 7 the request carries a 19-byte module envelope after the command
    // 0x8023, so its length is 0x17 = 23: 4 bytes of word and command plus 19. The answer puts 16
    // bytes of 0x11 before the real payload, and the link must strip them, leaving only 0A0B0C0D.
    void moduleEnvelopeIsStripped() {
        CommandLink link;
        QVERIFY(TcpLink(link));
        LinkSettings s;
        s.module = ModuleType::M4;
        s.lnIdText = QStringLiteral("7");
        link.setSettings(s);
        tcp->peer.respond = [&](const CommandResult& req, const QByteArray&) {
            return Peer::Answer(req, QByteArray(16, '\x11') + Hex("0A0B0C0D"));
        };
        QVERIFY(link.SendCommand(0x0101, Hex("010203")));
        QCOMPARE(link.result().payloadBytes(), Hex("0A0B0C0D"));
        const QByteArray sent = tcp->peer.requests[0];
        QCOMPARE(sent.mid(5, 2), Hex("8023"));
        QCOMPARE(sent.mid(1, 2), Hex("0017"));  // 4 + 19
        QCOMPARE(sent.mid(7).toHex(' '),
                 Hex("03 6400C8 8800 0101 0007 00000000 0000 010203").toHex(' '));
    }

    void rawExchangeReturnsFirstChunk() {
        CommandLink link;
        QVERIFY(TcpLink(link));
        connect(&tcp->server, &QTcpServer::newConnection, this, [] {});
        // QTRY_VERIFY runs the event loop until the server has accepted the connection and set
        // client.
        QTRY_VERIFY(tcp->client);
        tcp->client->disconnect(this);
        // Removes every readyRead connection, including the Peer handler TcpPeer installed, so
        // only the handler below answers.
        disconnect(tcp->client, &QTcpSocket::readyRead, nullptr, nullptr);
        connect(tcp->client, &QTcpSocket::readyRead, this, [this] {
            tcp->client->readAll();
            tcp->client->write("OK\r\n");
        });
        // The whole 4-byte reply, sent in one write, must end up in both the response buffer and
        // the response text.
        QVERIFY(link.RawExchange(QByteArray("AT\r\n"), 500, 0));
        QCOMPARE(link.responseBuffer().fill, 4);
        QCOMPARE(link.responseText(), QStringLiteral("4F 4B 0D 0A "));
    }

    // traffic is emitted once per direction, in order: first the exact request bytes the peer
    // received, then the answer beginning with its start byte.
    void trafficObserverSeesBothFrames() {
        CommandLink link;
        QVERIFY(TcpLink(link));
        tcp->peer.respond = [&](const CommandResult& req, const QByteArray&) {
            return Peer::Answer(req, Hex("AA"));
        };
        QSignalSpy spy(&link, &CommandLink::traffic);
        QVERIFY(link.SendCommand(0x0003, QByteArray()));
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy[0][0].value<TrafficDirection>(), TrafficDirection::Sent);
        QCOMPARE(spy[0][1].toByteArray(), tcp->peer.requests[0]);
        QCOMPARE(spy[1][0].value<TrafficDirection>(), TrafficDirection::Received);
        QCOMPARE(spy[1][1].toByteArray().left(1), Hex("06"));
    }

    // Serial over a real pseudo-terminal: answers carrying a block set the counter from it.
    void serialCounterRule() {
        PtyPeer pty;
        QVERIFY(!pty.path.isEmpty());
        SerialTransport serial;
        // The mode text gives baud, parity, data bits and stop bits; modeStrings checks how it is
        // parsed.
        QVERIFY(serial.open(pty.path, QStringLiteral("19200,E,8,1")));
        CommandLink link;
        link.setTransport(&serial);
        LinkSettings s;
        s.cipher = Cipher::Aes;
        s.bcc = true;
        link.setSettings(s);
        pty.peer.respond = [](const CommandResult& req, const QByteArray&) {
            // The answer's block carries counter 0x00FF, and afterwards the link must hold 0x0100,
            // one more than the value received.
            return Peer::Answer(req, Hex("0102030405"), 0, 0x00FF);
        };
        QVERIFY2(link.SendCommand(0x0003, Hex("0908")), qPrintable(link.responseText()));
        QCOMPARE(link.result().payloadBytes(), Hex("0102030405"));
        QCOMPARE(link.securityCounter, 0x0100);
        // A closed serial transport fails in the same way as having no transport at all.
        serial.close();
        QVERIFY(!link.SendCommand(0x0003, QByteArray()));
        QCOMPARE(link.lastFailure(), Failure::NoLink);
    }

    // Frames go straight to the line; what a full line does not take waits in QSerialPort and
    // follows in order, nothing lost, once the far end reads again.
    void serialWritesSurviveAFullLine() {
        int master = -1, slave = -1;
        char name[256] = {};
        QVERIFY(openpty(&master, &slave, name, nullptr, nullptr) == 0);
        termios t;
        tcgetattr(slave, &t);
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
        // Non-blocking reads let the drain loop below poll and wait, instead of stopping on a
        // master with nothing to read.
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        SerialTransport serial;
        QVERIFY(serial.open(QString::fromLocal8Bit(name), QStringLiteral("115200,N,8,1")));
        QByteArray sent;
        for (int i = 0; i < 200; ++i) {  // far more than the kernel buffers while nobody reads
            // Every chunk is filled with its own index, so a chunk that is dropped or out of order
            // fails the final comparison.
            QByteArray chunk(1000, char(i));
            chunk[0] = char(i >> 8);
            serial.write(chunk);
            sent += chunk;
        }
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        // Reads until all 200 × 1000 bytes arrive or 5 s pass; qWait runs the event loop so the
        // serial port can send what it has queued while the master is empty.
        while (got.size() < sent.size() && clock.elapsed() < 5000) {
            char buf[8192];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0)
                got.append(buf, int(n));
            else
                QTest::qWait(2);
        }
        serial.close();
        ::close(master);
        ::close(slave);
        QCOMPARE(got.size(), sent.size());
        QVERIFY(got == sent);
    }

    // Fields that fail to parse keep the base value 19200,E,8,1, as the last row shows for each of
    // the four fields.
    void modeStrings_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("parity");
        QTest::addColumn<int>("data");
        QTest::addColumn<int>("stop");
        QTest::newRow("default") << "19200,E,8,1" << 19200 << int(QSerialPort::EvenParity) << 8
                                 << 1;
        QTest::newRow("9600,O,7,2")
            << "9600,O,7,2" << 9600 << int(QSerialPort::OddParity) << 7 << 2;
        QTest::newRow("rejected fields keep base")
            << "fast,X,9,7" << 19200 << int(QSerialPort::EvenParity) << 8 << 1;
    }
    void modeStrings() {
        QFETCH(QString, mode);
        QFETCH(int, baud);
        QFETCH(int, parity);
        QFETCH(int, data);
        QFETCH(int, stop);
        const LineSettings l = ParseModeString(mode);
        QCOMPARE(l.baud, baud);
        QCOMPARE(int(l.parity), parity);
        QCOMPARE(int(l.dataBits), data);
        QCOMPARE(int(l.stopBits), stop);
    }

    void portText() {
        // Leading whitespace is skipped and reading stops at the first non-digit, so "5001x" gives
        // 5001, while a leading letter or empty text gives 0.
        QCOMPARE(PortFromText(QStringLiteral("5001x")), 5001);
        QCOMPARE(PortFromText(QStringLiteral("x5001")), 0);
        QCOMPARE(PortFromText(QStringLiteral(" 5001 ")), 5001);
        QCOMPARE(PortFromText(QString()), 0);
        TcpTransport t;
        // connectTo fails for port 0 and for a host text that is not an address.
        QVERIFY(!t.connectTo(QStringLiteral("127.0.0.1"), 0, 500));
        QVERIFY(!t.connectTo(QStringLiteral("not an address"), 5001, 500));
    }
};

// Creates a QCoreApplication, whose event loop the sockets, notifiers and timers above depend on.
QTEST_GUILESS_MAIN(TestExchange)
#include "tst_exchange.moc"
