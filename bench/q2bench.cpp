// q2bench: measures, in one run, (a) the round trip of SendCommand over loopback TCP against
// q2sim beside a minimal raw-socket client, (b) the CPU time spent while one exchange waits out
// its 1200 ms time-out, (c) the round trip over a pseudo-terminal beside a raw client, and (d)
// the start-up to the first shown window of the tool's window beside an empty QMainWindow, with
// the resident memory of both. Every figure that is a ratio has its baseline measured in the
// same run, interleaved with it, so that a change of machine load falls on both.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "exchange.h"
#include "transport/serialtransport.h"
#include "transport/tcptransport.h"

namespace {

constexpr quint16 kCommand = 0x0003;  // Get Version: 16-byte answer

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Ratio(double a, double b) {
    return b > 0 ? a / b : 0.0;
}

// The built simulator as a plain child process. Its output goes to a file, not a pipe, so that
// nothing of it sits in this process's event loop beside the link being measured (the raw
// clients wait on their one descriptor alone).
class BareSim {
  public:
    explicit BareSim(QStringList args) {
        if (!dir_.isValid()) return;
        const QByteArray out = QFile::encodeName(dir_.filePath(QStringLiteral("out.txt")));
        const QByteArray program = QFile::encodeName(QStringLiteral(Q2SIM_PATH));
        args.replaceInStrings(QStringLiteral("$DIR"), dir_.path());
        std::vector<QByteArray> words{program};
        for (const QString& a : args) words.push_back(a.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0) {
                ::dup2(fd, 1);
                ::dup2(fd, 2);
            }
            ::execv(program.constData(), argv.data());
            ::_exit(127);
        }
        if (pid_ < 0) return;
        // Wait for "q2sim: ready", reading what it announced before.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            QFile f(QString::fromLocal8Bit(out));
            if (f.open(QIODevice::ReadOnly)) {
                const QList<QByteArray> lines = f.readAll().split('\n');
                if (lines.contains("q2sim: ready")) {
                    for (const QByteArray& l : lines) {
                        const QList<QByteArray> w = l.split(' ');
                        if (w.size() >= 3 && w[1] == "tcp")
                            tcpPort_ = quint16(w[2].split(':').last().toUInt());
                        if (w.size() >= 3 && w[1] == "pty") ptyPath_ = QString::fromLocal8Bit(w[2]);
                    }
                    ready_ = true;
                    return;
                }
            }
            ::usleep(10000);
        }
    }
    ~BareSim() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);  // it removes its pty link on the way out
        ::waitpid(pid_, nullptr, 0);
    }
    BareSim(const BareSim&) = delete;
    BareSim& operator=(const BareSim&) = delete;

    bool ready() const { return ready_; }
    quint16 tcpPort() const { return tcpPort_; }
    QString ptyPath() const { return ptyPath_; }

  private:
    QTemporaryDir dir_;
    pid_t pid_ = -1;
    bool ready_ = false;
    quint16 tcpPort_ = 0;
    QString ptyPath_;
};

// Writes the request and reads exactly `answer` bytes back, waiting in poll().
bool RawExchange(int fd, const QByteArray& request, int answer) {
    if (::write(fd, request.constData(), size_t(request.size())) != request.size()) return false;
    char buf[1600];
    int got = 0;
    while (got < answer) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) return false;
        const ssize_t n =
            ::read(fd, buf + got, size_t(std::min<int>(answer - got, int(sizeof buf) - got)));
        if (n < 0 && errno == EAGAIN) continue;
        if (n <= 0) return false;
        got += int(n);
    }
    return true;
}

// The least an exchange that follows the rules can do: purge the line, write, sleep in the Qt
// event loop until the line is readable or a deadline passes, read. Beside the raw client it
// shows what waiting in the event loop costs by itself.
bool LoopExchange(int fd, const QByteArray& request, int answer, QTimer& deadline) {
    ::tcflush(fd, TCIOFLUSH);
    if (::write(fd, request.constData(), size_t(request.size())) != request.size()) return false;
    deadline.start(1201);
    char buf[1600];
    int got = 0;
    while (got < answer && deadline.isActive()) {
        const ssize_t n =
            ::read(fd, buf + got, size_t(std::min<int>(answer - got, int(sizeof buf) - got)));
        if (n > 0)
            got += int(n);
        else if (n < 0 && errno == EAGAIN)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        else
            return false;
    }
    deadline.stop();
    return got == answer;
}

struct Pair {
    std::vector<double> link, raw;  // microseconds
};

// Round trips of SendCommand on `t` and of the raw client on `fd`, taking turns one by one so
// that both see the same machine. The raw client sends the very bytes the link wrote and reads
// the length of the link's answer. The first tenth of each is a warm-up and not kept.
bool RoundTrips(q2::Transport& t, int fd, int count, Pair& out) {
    q2::CommandLink link;
    link.setTransport(&t);
    QByteArray request;
    int answerLength = 0;
    QObject::connect(&link, &q2::CommandLink::traffic,
                     [&](q2::TrafficDirection d, const QByteArray& bytes, qint64, bool) {
                         if (d == q2::TrafficDirection::Sent)
                             request = bytes;
                         else
                             answerLength = int(bytes.size());
                     });
    // One exchange to learn the request and the answer length, then nobody listens to the
    // traffic, as in the window.
    if (!link.SendCommand(kCommand)) {
        std::fprintf(stderr, "q2bench: exchange failed: %s\n", qPrintable(link.lastFailureText()));
        return false;
    }
    QObject::disconnect(&link, &q2::CommandLink::traffic, nullptr, nullptr);
    const int warmUp = count / 10;
    for (int i = 0; i < count + warmUp; ++i) {
        QElapsedTimer clock;
        clock.start();
        if (!link.SendCommand(kCommand)) {
            std::fprintf(stderr, "q2bench: exchange failed: %s\n",
                         qPrintable(link.lastFailureText()));
            return false;
        }
        const double linkUs = double(clock.nsecsElapsed()) / 1000.0;
        clock.restart();
        if (!RawExchange(fd, request, answerLength)) {
            std::fprintf(stderr, "q2bench: raw exchange failed\n");
            return false;
        }
        const double rawUs = double(clock.nsecsElapsed()) / 1000.0;
        if (i >= warmUp) {
            out.link.push_back(linkUs);
            out.raw.push_back(rawUs);
        }
    }
    return true;
}

double CpuMs(const rusage& a, const rusage& b) {
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return (ms(b.ru_utime) - ms(a.ru_utime)) + (ms(b.ru_stime) - ms(a.ru_stime));
}

// One start of a start-up probe: wall time from start to exit, and its "rss_kb N hwm_kb N" line.
struct Start {
    double ms = 0;
    long rssKb = -1, hwmKb = -1;
    bool ok = false;
};

Start RunProbe(const QString& program, const QProcessEnvironment& env) {
    Start s;
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    p.start(program, {});
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(2000);
        std::fprintf(stderr, "q2bench: %s did not show a window\n", qPrintable(program));
        return s;
    }
    s.ms = double(clock.nsecsElapsed()) / 1e6;
    const QList<QByteArray> w = p.readAllStandardOutput().simplified().split(' ');
    if (p.exitCode() != 0 || w.size() < 4 || w[0] != "rss_kb") {
        std::fprintf(stderr, "q2bench: %s failed: %s\n", qPrintable(program),
                     p.readAllStandardError().constData());
        return s;
    }
    s.rssKb = w[1].toLong();
    s.hwmKb = w[3].toLong();
    s.ok = true;
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto option = [&](const char* name) -> QString {
        const int at = int(args.indexOf(QLatin1String(name)));
        return at > 0 && at + 1 < args.size() ? args[at + 1] : QString();
    };
    const int count = option("--count").isEmpty() ? 2000 : qMax(10, option("--count").toInt());
    const int starts = option("--starts").isEmpty() ? 15 : qMax(3, option("--starts").toInt());
    // --only LETTERS runs just those parts, e.g. "--only c" for the pty round trip.
    const QString only = option("--only").isEmpty() ? QStringLiteral("abcd") : option("--only");
    const auto runs = [&](char part) { return only.contains(QLatin1Char(part)); };
    std::printf(
        "q2bench: %d round trips each (after a 10 %% warm-up), SendCommand and raw client taking "
        "turns, command %04X; %d starts of each window program, taking turns\n",
        count, kCommand, starts);

    if (runs('a')) {
        // (a) loopback TCP: both clients stay connected to the same simulator.
        BareSim sim({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0")});
        if (!sim.ready()) {
            std::fprintf(stderr, "q2bench: q2sim did not start\n");
            return 1;
        }
        q2::TcpTransport t;
        if (!t.connectTo(QStringLiteral("127.0.0.1"), sim.tcpPort())) return 1;
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(sim.tcpPort());
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return 1;
        Pair p;
        const bool ok = RoundTrips(t, fd, count, p);
        ::close(fd);
        if (!ok) return 1;
        const double l = Median(p.link), r = Median(p.raw);
        std::printf(
            "(a) TCP round trip, median: SendCommand %.1f us, raw socket %.1f us, ratio %.2f\n", l,
            r, Ratio(l, r));
    }

    if (runs('b')) {
        // (b) CPU while one exchange waits out the default time-out against a silent device
        BareSim sim(
            {QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--silent")});
        if (!sim.ready()) return 1;
        q2::TcpTransport t;
        if (!t.connectTo(QStringLiteral("127.0.0.1"), sim.tcpPort())) return 1;
        q2::CommandLink link;
        link.setTransport(&t);
        rusage before{}, after{};
        QElapsedTimer clock;
        ::getrusage(RUSAGE_SELF, &before);
        clock.start();
        const bool ok = link.SendCommand(0x0001);
        const double wall = double(clock.elapsed());
        ::getrusage(RUSAGE_SELF, &after);
        if (ok || link.lastFailure() != q2::Failure::Timeout) {
            std::fprintf(stderr, "q2bench: expected a time-out\n");
            return 1;
        }
        const double cpu = CpuMs(before, after);
        std::printf(
            "(b) time-out wait: %.0f ms wall, %.1f ms CPU (user + system), %.2f %% of one core\n",
            wall, cpu, wall > 0 ? 100.0 * cpu / wall : 0.0);
    }

    if (runs('c')) {
        // (c) pseudo-terminal. The raw client opens the line first and keeps its descriptor
        // while SerialTransport opens it too (the port then locks out later opens), so both use
        // the same line with the same settings and take turns on it.
        BareSim sim({QStringLiteral("--pty"), QStringLiteral("$DIR/ttySIM")});
        if (!sim.ready()) return 1;
        const int fd = ::open(qPrintable(sim.ptyPath()), O_RDWR | O_NOCTTY);
        if (fd < 0) return 1;
        q2::SerialTransport port;
        if (!port.open(sim.ptyPath(), QStringLiteral("19200,E,8,1"))) return 1;
        Pair p;
        const bool ok = RoundTrips(port, fd, count, p);
        port.close();
        if (!ok) {
            ::close(fd);
            return 1;
        }
        const double l = Median(p.link), r = Median(p.raw);
        std::printf(
            "(c) pty round trip, median: SendCommand %.1f us, raw read/write %.1f us, ratio %.2f\n",
            l, r, Ratio(l, r));
        // The event loop's own share, on the same line once the port is closed: the raw client
        // beside one that purges, writes and waits in the event loop (QSocketNotifier, deadline).
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        QSocketNotifier readable(fd, QSocketNotifier::Read);
        QTimer deadline;
        deadline.setSingleShot(true);
        deadline.setTimerType(Qt::PreciseTimer);
        const QByteArray request = QByteArray::fromHex("05000480000003");  // Get Version
        std::vector<double> loop, raw;
        for (int i = 0; i < count + count / 10; ++i) {
            QElapsedTimer clock;
            clock.start();
            if (!LoopExchange(fd, request, 23, deadline)) return 1;
            const double loopUs = double(clock.nsecsElapsed()) / 1000.0;
            clock.restart();
            if (!RawExchange(fd, request, 23)) return 1;
            if (i >= count / 10) {
                loop.push_back(loopUs);
                raw.push_back(double(clock.nsecsElapsed()) / 1000.0);
            }
        }
        ::close(fd);
        std::printf(
            "(c) event-loop floor, median: purge + write + event-loop wait %.1f us, raw read/write "
            "%.1f us, ratio %.2f\n",
            Median(loop), Median(raw), Ratio(Median(loop), Median(raw)));
    }

#if defined(Q2BENCH_START_TOOLS) && defined(Q2BENCH_START_EMPTY)
    if (runs('d')) {
        // (d) start-up to the first shown window, as whole processes, offscreen, with an empty
        // settings store so that both start from the same nothing.
        QTemporaryDir config;
        if (!config.isValid()) return 1;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        const QString tools = QStringLiteral(Q2BENCH_START_TOOLS);
        const QString empty = QStringLiteral(Q2BENCH_START_EMPTY);
        // One start of each first, not kept: it fills the page cache for both.
        if (!RunProbe(tools, env).ok || !RunProbe(empty, env).ok) return 1;
        std::vector<double> toolsMs, emptyMs, toolsRss, emptyRss, toolsHwm, emptyHwm;
        for (int i = 0; i < starts; ++i) {
            const Start t = RunProbe(tools, env);
            const Start e = RunProbe(empty, env);
            if (!t.ok || !e.ok) return 1;
            toolsMs.push_back(t.ms);
            emptyMs.push_back(e.ms);
            toolsRss.push_back(double(t.rssKb));
            emptyRss.push_back(double(e.rssKb));
            toolsHwm.push_back(double(t.hwmKb));
            emptyHwm.push_back(double(e.hwmKb));
        }
        const double tm = Median(toolsMs), em = Median(emptyMs);
        std::printf(
            "(d) start-up to first shown window, median: q2tools window %.1f ms, empty QMainWindow "
            "%.1f ms, ratio %.2f\n",
            tm, em, Ratio(tm, em));
        std::printf(
            "(d) resident memory at that point (VmRSS / VmHWM), median: q2tools window %.1f / "
            "%.1f MiB, empty QMainWindow %.1f / %.1f MiB, ratio %.2f\n",
            Median(toolsRss) / 1024, Median(toolsHwm) / 1024, Median(emptyRss) / 1024,
            Median(emptyHwm) / 1024, Ratio(Median(toolsRss), Median(emptyRss)));
    }
#else
    if (runs('d')) std::printf("(d) not built: the window library q2app is missing\n");
#endif
    return 0;
}
