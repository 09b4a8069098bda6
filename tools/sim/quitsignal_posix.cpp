// POSIX signals reach the event loop through a socket pair (the self-pipe pattern).
#include "quitsignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

namespace q2sim {
namespace {

// The signal handler writes to [1] and the event loop's notifier reads [0]; both stay -1 if
// socketpair fails.
int signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char c = 1;
    // A single write is a call POSIX allows inside a signal handler; the quit itself happens later
    // in the event loop.
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &c, 1);
}

}  // namespace

void QuitOnTerminationSignals(QCoreApplication& app) {
    // If socketpair fails, no handlers are installed and these signals keep their default action.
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
    // SIGPIPE is ignored whether or not socketpair succeeded, so writing to a closed peer returns
    // an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace q2sim
