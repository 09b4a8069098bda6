// q2sim: a simulated device on TCP, on a pseudo-terminal and on UDP discovery.
#include <QCoreApplication>
#include <cstdio>

#include "quitsignal.h"
#include "simoptions.h"
#include "simserver.h"

namespace {

// Flushes after each line so a process reading through a pipe sees every announcement at once, not
// when a buffer fills.
void Print(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString error;
    const auto options = q2sim::ParseSimOptions(app.arguments().mid(1), &error);
    // A nullopt with no error text prints the usage to stdout and exits 0. With error text, both
    // the error and the usage go to stderr and the exit code is 2.
    if (!options) {
        if (!error.isEmpty()) std::fprintf(stderr, "q2sim: %s\n", qPrintable(error));
        std::fputs(qPrintable(q2sim::SimUsage()), error.isEmpty() ? stdout : stderr);
        return error.isEmpty() ? 0 : 2;
    }

    // Termination by signal goes through the event loop, so the pty link is removed on the way out.
    q2sim::QuitOnTerminationSignals(app);

    q2sim::SimServer server;
    QObject::connect(&server, &q2sim::SimServer::announce, &Print);
    // State, faults, inner IDs and line readers are set before any listener opens, so the first
    // request already meets them.
    server.device().state() = options->state;
    server.device().faults() = options->faults;
    server.device().SetStartInnerIds(options->innerIds);
    for (const q2sim::LineReader& reader : options->line) server.device().AddLineReader(reader);

    // Each step runs only while the previous ones succeeded, so the error printed is the first
    // failure's.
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
    // "ready" is printed only after every requested listener is open, so a script can wait for
    // this line before connecting.
    Print(QStringLiteral("q2sim: ready"));
    return app.exec();
}
