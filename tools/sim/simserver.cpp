/*
 * Runs the simulated device behind every transport: TCP clients, a pseudo-terminal, UDP discovery
 * and a text control port. Each byte link is a SimLink. Received either passes bytes that are not
 * a frame start to SimServer::HandleRaw, or cuts frames with a RequestStream and passes each one
 * to HandleRequest. HandleRequest runs it through SimDevice and queues the answer with Send. Send
 * and WriteNext play answers back as timed pieces according to the current Faults. Control lines
 * change those faults and the device state between requests. A generation counter and QPointer
 * guards let a link stop processing safely after it is dropped in the middle of a batch.
 */
#include "simserver.h"

#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <algorithm>

#include "argtext.h"
#include "ptylink.h"

namespace q2sim {
namespace {

// Noise never holds 0x05 or 0x06, so it can never be taken for the start of a frame.
constexpr quint8 kNoise[] = {0x00, 0xFF, 0x13, 0x37, 0x42, 0x99, 0xA5, 0x5A};
constexpr quint8 kProbe[] = {0x48, 0x4C, 0x4B};

// A SimLink over one accepted TCP socket. The link owns the socket and deletes itself when the
// client disconnects or when Drop is called.
class TcpLink : public SimLink {
  public:
    TcpLink(SimServer* server, QTcpSocket* socket) : SimLink(server, server), socket_(socket) {
        // Reparented so the socket is destroyed together with the link.
        socket_->setParent(this);
        // Turns off Nagle batching, so small answer pieces are not held back and merged with later
        // ones.
        socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket_, &QTcpSocket::readyRead, this, [this] { Received(socket_->readAll()); });
        connect(socket_, &QTcpSocket::disconnected, this, [this] {
            ForgetPending();
            deleteLater();
        });
    }
    void Drop() override {
        ForgetPending();
        socket_->abort();
        deleteLater();
    }

  protected:
    // Writes are skipped once the socket has left the connected state. Pieces still queued after a
    // disconnect are dropped quietly.
    void WriteBytes(const QByteArray& bytes) override {
        if (socket_->state() != QAbstractSocket::ConnectedState) return;
        socket_->write(bytes);
        // Hands the bytes to the socket now instead of waiting for the event loop, so the timed
        // pauses between pieces reach the wire.
        socket_->flush();
    }

  private:
    QTcpSocket* socket_;
};

// Formats a one-line control reply. The "what" text is used only on failure.
QString Reply(bool ok, const QString& what = {}) {
    return ok ? ControlOk() : ControlError(what);
}

// Matches exact, case-sensitive words. Control lowercases the argument first.
std::optional<bool> OnOff(const QString& text, const char* on, const char* off) {
    if (text == QLatin1String(on)) return true;
    if (text == QLatin1String(off)) return false;
    return std::nullopt;
}

}  // namespace

SimLink::SimLink(SimServer* server, QObject* parent) : QObject(parent), server_(server) {
    // A single-shot timer: WriteNext rearms it only when the next queued piece has a pause.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &SimLink::WriteNext);
}

// Bytes that arrive while the stream is between frames, and that do not begin with the
// request-start byte, are offered to the families first. Only bytes none of them claim go into the
// frame stream.
void SimLink::Received(const QByteArray& bytes) {
    QPointer<SimLink> self(this);
    const int generation = generation_;
    // The raw path is skipped in the middle of a frame, so the tail of a request split across
    // reads is never taken as raw input.
    if (!stream_.midFrame() && !bytes.startsWith(char(q2::kRequestStart)) &&
        server_->HandleRaw(this, bytes))
        return;
    // Feed returns every frame completed by these bytes, so one read can carry several requests.
    // HandleRequest can drop this link. A changed generation or a deleted link then ends the loop
    // before the rest is handled.
    for (const QByteArray& frame : stream_.Feed(bytes)) {
        server_->HandleRequest(this, frame);
        // A dropped line takes the rest of what its client sent with it.
        if (!self || generation != generation_) return;
    }
}

// Called when the link goes away. It clears queued answers and the half-read frame, and bumps
// generation_ so a Received loop in progress sees the drop.
void SimLink::ForgetPending() {
    pending_.clear();
    timer_.stop();
    stream_ = RequestStream();
    ++generation_;
}

// Builds the bytes to send: f.noise filler bytes, then the answer. These are queued as one piece,
// or as splitBytes-sized pieces. For example, a 10-byte answer with noise 0, splitBytes 4, delay
// 100 and pause 20 becomes pieces (100 ms, 4 bytes), (20 ms, 4 bytes) and (20 ms, 2 bytes).
void SimLink::Send(const QByteArray& answer, const Faults& f) {
    QByteArray bytes;
    // Cycles through kNoise. A noise of 10 gives the 8 table bytes and then the first two again.
    for (int i = 0; i < f.noise; ++i) bytes.append(char(kNoise[i % int(sizeof kNoise)]));
    bytes.append(answer);
    // Taken before appending. If pieces are already queued or timed, the running chain reaches the
    // new ones itself, and starting it again here would send out of order.
    const bool idle = pending_.isEmpty() && !timer_.isActive();
    // Only the first piece carries the answer delay. Later pieces wait splitPauseMs each.
    if (f.splitBytes > 0) {
        for (qsizetype at = 0; at < bytes.size(); at += f.splitBytes)
            pending_.append({at == 0 ? f.delayMs : f.splitPauseMs, bytes.mid(at, f.splitBytes)});
    } else {
        pending_.append({f.delayMs, bytes});
    }
    if (!idle) return;
    if (pending_.front().pauseMs <= 0)
        WriteNext();
    else
        timer_.start(pending_.front().pauseMs);
}

// Writes queued pieces back to back until it meets one with a positive pause, then arms the timer
// for that piece. When the timer fires it comes back here, and that piece goes out first.
void SimLink::WriteNext() {
    QPointer<SimLink> self(this);
    while (!pending_.isEmpty()) {
        WriteBytes(pending_.takeFirst().bytes);
        // WriteBytes may end up destroying the link. In that case it stops before touching any
        // member.
        if (!self) return;
        if (pending_.isEmpty()) return;
        if (pending_.front().pauseMs > 0) {
            timer_.start(pending_.front().pauseMs);
            return;
        }
    }
}

SimServer::SimServer(QObject* parent) : QObject(parent) {}

SimServer::~SimServer() {
    delete pty_;  // removes its link
}

// Port 0 lets the system choose a port. The announce line and tcpPort() report the port actually
// bound.
bool SimServer::ListenTcp(const QHostAddress& host, quint16 port, QString* error) {
    tcp_ = new QTcpServer(this);
    if (!tcp_->listen(host, port)) {
        *error =
            QStringLiteral("tcp %1:%2: %3").arg(host.toString()).arg(port).arg(tcp_->errorString());
        return false;
    }
    connect(tcp_, &QTcpServer::newConnection, this, &SimServer::AcceptTcp);
    Q_EMIT announce(QStringLiteral("q2sim: tcp %1:%2")
                        .arg(tcp_->serverAddress().toString())
                        .arg(tcp_->serverPort()));
    return true;
}

bool SimServer::OpenPty(const QString& linkPath, QString* error) {
    QString slaveName;
    SimLink* pty = OpenPtyLink(this, linkPath, &slaveName, error);
    if (!pty) return false;
    pty_ = pty;
    Q_EMIT announce(QStringLiteral("q2sim: pty %1 -> %2").arg(linkPath, slaveName));
    return true;
}

bool SimServer::StartDiscovery(quint16 port, QString* error) {
    discovery_ = new QUdpSocket(this);
    // Shared and reuse flags, so AnswerSocket can bind more sockets to the same port on specific
    // local addresses.
    if (!discovery_->bind(QHostAddress::AnyIPv4, port,
                          QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        *error = QStringLiteral("discovery port %1: %2").arg(port).arg(discovery_->errorString());
        return false;
    }
    connect(discovery_, &QUdpSocket::readyRead, this, &SimServer::ReadDiscovery);
    Q_EMIT announce(QStringLiteral("q2sim: discovery 0.0.0.0:%1").arg(discovery_->localPort()));
    return true;
}

// Only stored here. ReadDiscovery reads these values for each probe, so they can be set before or
// after StartDiscovery.
void SimServer::SetDiscoveryModules(const QList<QHostAddress>& from, int delayMs) {
    discoveryFrom_ = from;
    discoveryDelayMs_ = delayMs;
}

bool SimServer::StartControl(const QHostAddress& host, quint16 port, QString* error) {
    control_ = new QTcpServer(this);
    if (!control_->listen(host, port)) {
        *error = QStringLiteral("control %1:%2: %3")
                     .arg(host.toString())
                     .arg(port)
                     .arg(control_->errorString());
        return false;
    }
    connect(control_, &QTcpServer::newConnection, this, &SimServer::AcceptControl);
    Q_EMIT announce(QStringLiteral("q2sim: control %1:%2")
                        .arg(control_->serverAddress().toString())
                        .arg(control_->serverPort()));
    return true;
}

// Truncates any existing file. Log writes only while it is open.
bool SimServer::OpenLog(const QString& path, QString* error) {
    log_.setFileName(path);
    if (!log_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        *error = QStringLiteral("log %1: %2").arg(path, log_.errorString());
        return false;
    }
    return true;
}

// Each getter returns 0 when its listener was never created.
quint16 SimServer::tcpPort() const {
    return tcp_ ? tcp_->serverPort() : 0;
}
quint16 SimServer::controlPort() const {
    return control_ ? control_->serverPort() : 0;
}
quint16 SimServer::discoveryPort() const {
    return discovery_ ? discovery_->localPort() : 0;
}

// Takes every pending connection in one call. Links hold QPointers that go null once a link
// deletes itself, and the removeAll prunes those.
void SimServer::AcceptTcp() {
    while (QTcpSocket* s = tcp_->nextPendingConnection()) tcpLinks_.append(new TcpLink(this, s));
    tcpLinks_.removeAll(nullptr);
}

void SimServer::AcceptControl() {
    // Control sockets are not tracked. Each one deletes itself on disconnect.
    while (QTcpSocket* s = control_->nextPendingConnection()) {
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, this, [this, s] {
            // Only complete lines are handled. A partial line waits in the socket buffer for the
            // next readyRead. Each line gets exactly one reply line.
            while (s->canReadLine()) {
                const QString line = QString::fromUtf8(s->readLine()).trimmed();
                s->write((Control(line) + QLatin1Char('\n')).toUtf8());
            }
        });
    }
}

// Counts each probe and remembers its bytes. It answers once per simulated module, to the sender's
// address and port.
void SimServer::ReadDiscovery() {
    while (discovery_->hasPendingDatagrams()) {
        const QNetworkDatagram d = discovery_->receiveDatagram();
        const QByteArray data = d.data();
        // Datagrams shorter than three bytes, or not starting with kProbe, are ignored and not
        // counted. Extra bytes after the prefix are allowed.
        if (data.size() < 3 || memcmp(data.constData(), kProbe, 3) != 0) continue;
        ++probes_;
        lastProbe_ = data;
        const DeviceState& s = device_.state();
        // With no module addresses set, one null address stands for a single module that answers
        // from the listening socket.
        const QList<QHostAddress> from =
            discoveryFrom_.isEmpty() ? QList<QHostAddress>{QHostAddress()} : discoveryFrom_;
        // The text is "Q2SIM", the model as 4 hex digits, sn + i as 8 hex digits, and the decimal
        // id, uppercased. Model 0x0101, sn 0x17010001 and id 5 give "Q2SIM 0101 17010002 5" for
        // the second module, where i is 1.
        for (int i = 0; i < from.size(); ++i) {
            // Modules of one simulator differ in their serial numbers.
            const QByteArray text = QStringLiteral("Q2SIM %1 %2 %3")
                                        .arg(s.model, 4, 16, QLatin1Char('0'))
                                        .arg(s.sn + quint32(i), 8, 16, QLatin1Char('0'))
                                        .arg(s.id)
                                        .toUpper()
                                        .toLatin1();
            QUdpSocket* socket = AnswerSocket(from[i]);
            const QHostAddress to = d.senderAddress();
            const quint16 port = quint16(d.senderPort());
            if (discoveryDelayMs_ <= 0) {
                socket->writeDatagram(text, to, port);
                continue;
            }
            // The socket is the timer's context, so a pending answer is dropped if that socket is
            // deleted first.
            QTimer::singleShot(discoveryDelayMs_, socket,
                               [socket, text, to, port] { socket->writeDatagram(text, to, port); });
        }
    }
}

// Sockets are cached by address text, so each module address is bound once.
QUdpSocket* SimServer::AnswerSocket(const QHostAddress& from) {
    if (from.isNull()) return discovery_;
    if (QUdpSocket* s = answerers_.value(from.toString())) return s;
    // A socket of its own on the module's address and the discovery port, so the answer leaves
    // from both. Bound at the first probe: the address may be configured after the start.
    auto* s = new QUdpSocket(this);
    if (!s->bind(from, discovery_->localPort(),
                 QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        qWarning("q2sim: discovery answers from %s: %s", qPrintable(from.toString()),
                 qPrintable(s->errorString()));
        // A failed bind is not cached. The next probe tries again, and this one is answered from
        // the listening socket.
        delete s;
        return discovery_;
    }
    answerers_.insert(from.toString(), s);
    return s;
}

// One line per frame, "RX" or "TX" followed by the hex bytes. It flushes each line so the file is
// current while the simulator runs.
void SimServer::Log(const char* direction, const QByteArray& frame) {
    if (!log_.isOpen()) return;
    log_.write(direction);
    log_.write(" ");
    log_.write(HexBytes(frame).toLatin1());
    log_.write("\n");
    log_.flush();
}

// Logs the request, lets the device answer it, then applies the one-shot disconnect or sends the
// answer with the current faults.
void SimServer::HandleRequest(SimLink* link, const QByteArray& frame) {
    Log("RX", frame);
    // A copy taken before the device handles the frame. The Send below uses the faults in effect
    // when the request arrived.
    const Faults faults = device_.faults();
    const std::optional<QByteArray> answer = device_.HandleFrame(frame);
    // The device has already handled and recorded the request. The flag is cleared on the live
    // faults, not on the copy, so only one request triggers it. The link is then dropped with no
    // answer.
    if (faults.disconnectNext) {
        device_.faults().disconnectNext = false;
        link->Drop();
        return;
    }
    // With no answer, or with silent set, nothing is logged as TX and nothing is sent.
    if (!answer || faults.silent) return;
    Log("TX", *answer);
    link->Send(*answer, faults);
}

// Returns false only when no family claims the bytes. In that case they are not logged, and
// Received feeds them to the frame stream.
bool SimServer::HandleRaw(SimLink* link, const QByteArray& bytes) {
    const std::optional<QByteArray> answer = device_.unit().RawInput(bytes);
    if (!answer) return false;
    Log("RX", bytes);
    const Faults faults = device_.faults();
    // An empty answer means the bytes were taken with nothing to reply. The delay, noise and split
    // faults still apply to raw answers.
    if (answer->isEmpty() || faults.silent) return true;
    Log("TX", *answer);
    link->Send(*answer, faults);
    return true;
}

// Links already gone are skipped. Returns whether at least one link was dropped, and empties the
// list.
bool SimServer::DropTcpClients() {
    bool any = false;
    for (const QPointer<SimLink>& l : std::as_const(tcpLinks_)) {
        if (!l) continue;
        l->Drop();
        any = true;
    }
    tcpLinks_.clear();
    return any;
}

// Words are split on spaces. The command and its first argument are lowercased, while later words
// and the full line keep their case. Each built-in command returns at once; the rest go to the
// families.
QString SimServer::Control(const QString& line) {
    const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (w.isEmpty()) return Reply(false, QStringLiteral("empty command"));
    const QString cmd = w[0].toLower();
    const QString arg = w.size() > 1 ? w[1].toLower() : QString();
    // Live references: changes affect the next request handled.
    Faults& f = device_.faults();
    DeviceState& s = device_.state();

    if (cmd == QLatin1String("delay")) {
        const auto v = NonNegativeFromText(arg);
        if (!v) return Reply(false, QStringLiteral("delay MS"));
        f.delayMs = *v;
        return Reply(true);
    }
    if (cmd == QLatin1String("silent")) {
        const auto v = OnOff(arg, "on", "off");
        if (!v) return Reply(false, QStringLiteral("silent on|off"));
        f.silent = *v;
        return Reply(true);
    }
    if (cmd == QLatin1String("echo")) {
        const auto v = OnOff(arg, "wrong", "ok");
        if (!v) return Reply(false, QStringLiteral("echo wrong|ok"));
        f.wrongEcho = *v;
        return Reply(true);
    }
    if (cmd == QLatin1String("crc")) {
        const auto v = OnOff(arg, "bad", "ok");
        if (!v) return Reply(false, QStringLiteral("crc bad|ok"));
        f.badCheck = *v;
        return Reply(true);
    }
    if (cmd == QLatin1String("cipher")) {
        const auto v = OnOff(arg, "bad", "ok");
        if (!v) return Reply(false, QStringLiteral("cipher bad|ok"));
        f.badCipher = *v;
        return Reply(true);
    }
    if (cmd == QLatin1String("error")) {
        if (arg == QLatin1String("off")) {
            f.errorClass = 0;
            return Reply(true);
        }
        // Rejects any bit outside q2::kErrorClassMask. "off" above is the way to clear the class.
        const auto v = CodeFromHex(arg);
        if (!v || (*v & ~q2::kErrorClassMask))
            return Reply(false, QStringLiteral("error 1000..7000|off"));
        f.errorClass = *v;
        return Reply(true);
    }
    if (cmd == QLatin1String("noise")) {
        const auto v = NonNegativeFromText(arg);
        if (!v || *v > 1000) return Reply(false, QStringLiteral("noise N"));
        f.noise = *v;
        return Reply(true);
    }
    if (cmd == QLatin1String("split")) {
        if (arg == QLatin1String("off")) {
            f.splitBytes = 0;
            return Reply(true);
        }
        // A BYTES of 0 acts like off, because Send splits only when splitBytes > 0. MS comes from
        // the third word and defaults to 0.
        const auto bytes = NonNegativeFromText(arg);
        const auto pause = NonNegativeFromText(w.value(2, QStringLiteral("0")));
        if (!bytes || !pause) return Reply(false, QStringLiteral("split BYTES MS|off"));
        f.splitBytes = *bytes;
        f.splitPauseMs = *pause;
        return Reply(true);
    }
    if (cmd == QLatin1String("disconnect")) {
        // Drops every TCP client and the pty now. The reply is "none" when there was nothing to
        // drop.
        if (arg == QLatin1String("now")) {
            bool any = DropTcpClients();
            if (pty_) {
                pty_->Drop();
                any = true;
            }
            return any ? Reply(true) : QStringLiteral("none");
        }
        // Any other argument, or none, arms a one-shot drop on the next framed request.
        f.disconnectNext = true;
        return Reply(true);
    }
    if (cmd == QLatin1String("last")) {
        const auto& r = device_.requests();
        if (r.isEmpty()) return QStringLiteral("none");
        const RecordedRequest& last = r.last();
        // Code and flags as 4 uppercase hex digits each, then the payload hex if any. For example,
        // code 0x0201 with flags 0 and no payload gives "0201 0000".
        QString text = QStringLiteral("%1 %2")
                           .arg(last.code, 4, 16, QLatin1Char('0'))
                           .arg(last.flags, 4, 16, QLatin1Char('0'))
                           .toUpper();
        if (!last.payload.isEmpty()) text += QLatin1Char(' ') + HexBytes(last.payload);
        return text;
    }
    if (cmd == QLatin1String("count")) return QString::number(device_.requestCount());
    if (cmd == QLatin1String("probes")) {
        // Discovery probes heard so far and the bytes of the last one.
        return QString::number(probes_) +
               (lastProbe_.isEmpty() ? QString() : QLatin1Char(' ') + HexBytes(lastProbe_));
    }
    if (cmd == QLatin1String("clear")) {
        // Resets every fault, including a pending disconnect, and forgets the recorded requests.
        // The device state is left as it is.
        f = Faults();
        device_.ClearRequests();
        return Reply(true);
    }
    if (cmd == QLatin1String("reset")) {
        device_.Reset();
        return Reply(true);
    }
    if (cmd == QLatin1String("state")) return device_.StateText();
    if (cmd == QLatin1String("model")) {
        // Another device on the same link: the next Get Device sees this model.
        const auto v = CodeFromHex(arg);
        if (!v) return Reply(false, QStringLiteral("model HEX4"));
        s.model = *v;
        return Reply(true);
    }
    if (cmd == QLatin1String("sn")) {
        // Written as decimal digits, carried as hex digits, like --sn.
        bool ok = false;
        // Parsed as hex, so "17010001" becomes 0x17010001. The empty and length checks mirror
        // HexValue's limit of 8 digits.
        const quint32 v = arg.toUInt(&ok, 16);
        if (!ok || arg.isEmpty() || arg.size() > 8)
            return Reply(false, QStringLiteral("sn DIGITS8"));
        s.sn = v;
        return Reply(true);
    }
    if (cmd == QLatin1String("id")) {
        const auto v = NonNegativeFromText(arg);
        if (!v || *v > 65535) return Reply(false, QStringLiteral("id 0..65535"));
        s.id = quint16(*v);
        return Reply(true);
    }
    if (cmd == QLatin1String("help")) {
        QString help = QStringLiteral(
            "delay MS | silent on|off | echo wrong|ok | crc bad|ok | cipher bad|ok | error "
            "CLASS|off | noise N | split BYTES MS|off | disconnect [now] | last | count | probes | "
            "clear | reset | state | inner-ids 1,2,3|none | "
            "inner ID model HEX4|sn DIGITS8|state|LINE | line add [model=HEX4] [sn=DIGITS8] [id=N] "
            "[name=TEXT] [inputs=1100,1000,0000] [card=UIDHEX] [cardat=N] [polls=N] [gap=N] "
            "[refuse=sn|name|initial] | line clear | line | model HEX4 | sn DIGITS8 | id N");
        const QString families = device_.unit().ControlHelp();
        if (!families.isEmpty()) help += QStringLiteral(" | ") + families;
        return help;
    }
    // Everything else belongs to a family, if one takes it.
    QStringList words = w;
    // Families see the lowercased command word and the original line, so they can read arguments
    // whose case matters.
    words[0] = cmd;
    // The first family to return a reply handles the command. If none does, the command is
    // unknown.
    if (const auto reply = device_.Control(words, line)) return *reply;
    return Reply(false, QStringLiteral("unknown command %1 (try help)").arg(cmd));
}

}  // namespace q2sim
