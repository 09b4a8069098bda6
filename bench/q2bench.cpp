// q2bench: measures, in one run, (a) the round trip of SendCommand over loopback TCP against
// q2sim beside a minimal raw-socket client, (b) the CPU time spent while one exchange waits out
// its 1200 ms time-out, and (c) the round trip over a pseudo-terminal beside a raw client.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include "exchange.h"
#include "simprocess.h"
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

struct Sample {
    std::vector<double> us;
    QByteArray request;  // the frame the link wrote
    int answerLength = 0;
    bool ok = true;
};

// Round trips of SendCommand on an open transport, in microseconds.
Sample LinkRoundTrips(q2::Transport& t, int count) {
    Sample s;
    q2::CommandLink link;
    link.setTransport(&t);
    QObject::connect(&link, &q2::CommandLink::traffic,
                     [&](q2::TrafficDirection d, const QByteArray& bytes, qint64, bool) {
                         if (d == q2::TrafficDirection::Sent)
                             s.request = bytes;
                         else
                             s.answerLength = int(bytes.size());
                     });
    for (int i = 0; i < count + count / 10; ++i) {
        QElapsedTimer clock;
        clock.start();
        if (!link.SendCommand(kCommand)) {
            std::fprintf(stderr, "q2bench: exchange failed: %s\n",
                         qPrintable(link.lastFailureText()));
            s.ok = false;
            return s;
        }
        if (i >= count / 10)
            s.us.push_back(double(clock.nsecsElapsed()) / 1000.0);  // after warm-up
    }
    return s;
}

// Writes the request and reads exactly `answer` bytes back on a blocking descriptor.
bool RawExchange(int fd, const QByteArray& request, int answer) {
    if (::write(fd, request.constData(), size_t(request.size())) != request.size()) return false;
    char buf[1600];
    int got = 0;
    while (got < answer) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) return false;
        const ssize_t n =
            ::read(fd, buf + got, size_t(std::min<int>(answer - got, int(sizeof buf) - got)));
        if (n <= 0) return false;
        got += int(n);
    }
    return true;
}

std::vector<double> RawRoundTrips(int fd, const Sample& link, int count) {
    std::vector<double> us;
    for (int i = 0; i < count + count / 10; ++i) {
        QElapsedTimer clock;
        clock.start();
        if (!RawExchange(fd, link.request, link.answerLength)) {
            std::fprintf(stderr, "q2bench: raw exchange failed\n");
            return {};
        }
        if (i >= count / 10) us.push_back(double(clock.nsecsElapsed()) / 1000.0);
    }
    return us;
}

double CpuMs(const rusage& a, const rusage& b) {
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return (ms(b.ru_utime) - ms(a.ru_utime)) + (ms(b.ru_stime) - ms(a.ru_stime));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int count = 500;
    const QStringList args = app.arguments();
    const int at = int(args.indexOf(QStringLiteral("--count")));
    if (at > 0 && at + 1 < args.size()) count = qMax(10, args[at + 1].toInt());
    std::printf(
        "q2bench: %d round trips each, in 10 alternating blocks (each after a 10 %% warm-up), "
        "command %04X\n",
        count, kCommand);

    // (a) loopback TCP. Both clients stay connected and take turns in blocks, so that a change
    // of load on the machine falls on both alike.
    const int blocks = 10;
    const int perBlock = qMax(1, count / blocks);
    double tcpLink = 0, tcpRaw = 0;
    {
        SimProcess sim(SimProcess::Tcp);
        if (!sim.isRunning()) {
            std::fprintf(stderr, "%s\n", qPrintable(sim.errorString()));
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
        std::vector<double> link, raw;
        for (int b = 0; b < blocks; ++b) {
            const Sample s = LinkRoundTrips(t, perBlock);
            if (!s.ok) return 1;
            const std::vector<double> r = RawRoundTrips(fd, s, perBlock);
            if (r.empty()) return 1;
            link.insert(link.end(), s.us.begin(), s.us.end());
            raw.insert(raw.end(), r.begin(), r.end());
        }
        ::close(fd);
        tcpLink = Median(link);
        tcpRaw = Median(raw);
    }
    std::printf("(a) TCP round trip, median: SendCommand %.1f us, raw socket %.1f us, ratio %.2f\n",
                tcpLink, tcpRaw, tcpRaw > 0 ? tcpLink / tcpRaw : 0.0);

    // (b) CPU while one exchange waits out the default time-out against a silent device
    double cpu = 0, wall = 0;
    {
        SimProcess sim(SimProcess::Tcp, {QStringLiteral("--silent")});
        if (!sim.isRunning()) return 1;
        q2::TcpTransport t;
        if (!t.connectTo(QStringLiteral("127.0.0.1"), sim.tcpPort())) return 1;
        q2::CommandLink link;
        link.setTransport(&t);
        rusage before{}, after{};
        QElapsedTimer clock;
        ::getrusage(RUSAGE_SELF, &before);
        clock.start();
        const bool ok = link.SendCommand(0x0001);
        wall = double(clock.elapsed());
        ::getrusage(RUSAGE_SELF, &after);
        if (ok || link.lastFailure() != q2::Failure::Timeout) {
            std::fprintf(stderr, "q2bench: expected a time-out\n");
            return 1;
        }
        cpu = CpuMs(before, after);
    }
    std::printf(
        "(b) time-out wait: %.0f ms wall, %.1f ms CPU (user + system), %.2f %% of one core\n", wall,
        cpu, wall > 0 ? 100.0 * cpu / wall : 0.0);

    // (c) pseudo-terminal: one client at a time on the line, taking turns in blocks.
    double ptyLink = 0, ptyRaw = 0;
    {
        SimProcess sim(SimProcess::Pty);
        if (!sim.isRunning()) return 1;
        std::vector<double> link, raw;
        for (int b = 0; b < blocks; ++b) {
            Sample s;
            {
                q2::SerialTransport port;
                if (!port.open(sim.ptyPath(), QStringLiteral("19200,E,8,1"))) return 1;
                s = LinkRoundTrips(port, perBlock);
                if (!s.ok) return 1;
            }
            const int fd = ::open(qPrintable(sim.ptyPath()), O_RDWR | O_NOCTTY);
            if (fd < 0) return 1;
            termios t{};
            ::tcgetattr(fd, &t);
            ::cfmakeraw(&t);
            ::tcsetattr(fd, TCSANOW, &t);
            ::tcflush(fd, TCIOFLUSH);
            const std::vector<double> r = RawRoundTrips(fd, s, perBlock);
            ::close(fd);
            if (r.empty()) return 1;
            link.insert(link.end(), s.us.begin(), s.us.end());
            raw.insert(raw.end(), r.begin(), r.end());
        }
        ptyLink = Median(link);
        ptyRaw = Median(raw);
    }
    std::printf(
        "(c) pty round trip, median: SendCommand %.1f us, raw read/write %.1f us, ratio %.2f\n",
        ptyLink, ptyRaw, ptyRaw > 0 ? ptyLink / ptyRaw : 0.0);
    return 0;
}
