// q2sim: a simulated device on TCP, on a pseudo-terminal and on UDP discovery.
#include <QCoreApplication>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>

#include "simoptions.h"
#include "simserver.h"

namespace {

int signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &c, 1);
}

void Print(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString error;
    const auto options = q2sim::ParseSimOptions(app.arguments().mid(1), &error);
    if (!options) {
        if (!error.isEmpty()) std::fprintf(stderr, "q2sim: %s\n", qPrintable(error));
        std::fputs(qPrintable(q2sim::SimUsage()), error.isEmpty() ? stdout : stderr);
        return error.isEmpty() ? 0 : 2;
    }

    // Termination by signal goes through the event loop, so the pty link is removed on the way out.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) == 0) {
        auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        struct sigaction sa {};
        sa.sa_handler = OnSignal;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGTERM, &sa, nullptr);
        sigaction(SIGINT, &sa, nullptr);
        sigaction(SIGHUP, &sa, nullptr);
    }
    std::signal(SIGPIPE, SIG_IGN);

    q2sim::SimServer server;
    QObject::connect(&server, &q2sim::SimServer::announce, &Print);
    server.device().state() = options->state;
    server.device().faults() = options->faults;

    bool ok = true;
    if (!options->log.isEmpty()) ok = server.OpenLog(options->log, &error);
    if (ok && options->tcp)
        ok = server.ListenTcp(q2sim::ListenAddress(options->tcp->host), options->tcp->port, &error);
    if (ok && !options->pty.isEmpty()) ok = server.OpenPty(options->pty, &error);
    server.SetDiscoveryModules(options->discoveryFrom, options->discoveryDelayMs);
    if (ok && options->discovery) ok = server.StartDiscovery(options->discoveryPort, &error);
    if (ok && options->control)
        ok = server.StartControl(q2sim::ListenAddress(options->control->host),
                                 options->control->port, &error);
    if (!ok) {
        std::fprintf(stderr, "q2sim: %s\n", qPrintable(error));
        return 2;
    }
    Print(QStringLiteral("q2sim: ready"));
    return app.exec();
}
