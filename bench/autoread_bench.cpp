// q2autoreadbench: what Auto Read costs the window. It runs the real window (offscreen unless a
// platform is set) against q2sim and measures, over one stretch of a run each:
//   (e) the CPU time the process uses while Auto Read polls a silent q2sim (every poll waits out
//       the 1200 ms time-out),
//   (f) the CPU time while it waits between passes (an answering q2sim, a 2000 ms pause),
//   (g) the pass period against the pause the operator set plus the poll's round trip.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

#include "edition.h"
#include "exchange.h"
#include "frmmodule.h"
#include "simprocess.h"

namespace {

constexpr quint16 kPoll = 0x0101;
constexpr int kCommandAt = 5;  // request frame: 05, length (2), flags (2), command (2)
constexpr int kWarmUpMs = 1500;

double CpuMs(const rusage& a, const rusage& b) {
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(b.ru_utime) - ms(a.ru_utime) + ms(b.ru_stime) - ms(a.ru_stime);
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figures {
    double cpuMs = 0;
    double wallMs = 0;
    int passes = 0;          // polls sent in the measured stretch
    double periodMs = 0;     // median time from one poll to the next
    double roundTripMs = 0;  // median time from a poll to its answer
    double cpuPercent() const { return wallMs > 0 ? 100.0 * cpuMs / wallMs : 0; }
};

template <typename T>
T* Child(TfrmModule& w, const char* name) {
    T* c = w.findChild<T*>(QLatin1String(name));
    if (!c) std::fprintf(stderr, "q2autoreadbench: no control %s\n", name);
    return c;
}

// One Auto Read run with `pauseMs` between passes, measured for `measureMs` after a warm-up.
Figures MeasureRun(TfrmModule& w, SimProcess& sim, bool silent, int pauseMs, int measureMs) {
    sim.control(silent ? QStringLiteral("silent on") : QStringLiteral("silent off"));
    Child<QLineEdit>(w, "edReadDelay")->setText(QString::number(pauseMs));

    Figures f;
    QElapsedTimer clock;
    clock.start();
    bool measuring = false;
    std::vector<double> polls;  // ms since start, of the polls sent while measuring
    std::vector<double> roundTrips;
    double lastPoll = -1;
    const auto connection =
        QObject::connect(&w.link(), &q2::CommandLink::traffic,
                         [&](q2::TrafficDirection d, const QByteArray& bytes, qint64, bool) {
                             const double now = double(clock.nsecsElapsed()) / 1e6;
                             if (d == q2::TrafficDirection::Sent) {
                                 const bool poll = bytes.size() > kCommandAt + 1 &&
                                                   quint8(bytes[kCommandAt]) == (kPoll >> 8) &&
                                                   quint8(bytes[kCommandAt + 1]) == (kPoll & 0xFF);
                                 lastPoll = poll ? now : -1;
                                 if (poll && measuring) polls.push_back(now);
                             } else if (lastPoll >= 0 && measuring) {
                                 roundTrips.push_back(now - lastPoll);
                                 lastPoll = -1;
                             }
                         });

    rusage before{}, after{};
    double start = 0;
    QTimer::singleShot(kWarmUpMs, [&] {
        measuring = true;
        ::getrusage(RUSAGE_SELF, &before);
        start = double(clock.nsecsElapsed()) / 1e6;
    });
    QTimer::singleShot(kWarmUpMs + measureMs, [&] {
        ::getrusage(RUSAGE_SELF, &after);
        f.wallMs = double(clock.nsecsElapsed()) / 1e6 - start;
        measuring = false;
        w.btnStop->click();
    });
    Child<QPushButton>(w, "btnAutoRead")->click();  // returns when the run has ended
    QObject::disconnect(connection);

    f.cpuMs = CpuMs(before, after);
    f.passes = int(polls.size());
    std::vector<double> periods;
    for (size_t i = 1; i < polls.size(); ++i) periods.push_back(polls[i] - polls[i - 1]);
    f.periodMs = Median(periods);
    f.roundTripMs = Median(roundTrips);
    return f;
}

bool WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The window stores its link settings: keep them away from the user's.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());

    SimProcess sim(SimProcess::Tcp);
    if (!sim.isRunning()) {
        std::fprintf(stderr, "q2autoreadbench: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    sim.control(QStringLiteral("model 0101"));

    TfrmModule w(q2::Edition{});
    w.show();
    w.pcPort->setCurrentWidget(w.tsTcpServer);
    w.cmbTcpServerIP->setEditText(QStringLiteral("127.0.0.1"));
    w.edTcpServerPort->setText(QString::number(sim.tcpPort()));
    w.btnTcpServerConnect->click();
    if (!WaitFor([&] { return w.tcpOpen(); }, 5000)) {
        std::fprintf(stderr, "q2autoreadbench: could not connect to q2sim\n");
        return 1;
    }
    Child<QPushButton>(w, "btnGetSN")->click();

    std::printf(
        "q2autoreadbench: Auto Read on the window against q2sim over loopback TCP, each "
        "figure after a %d ms warm-up\n",
        kWarmUpMs);
    const Figures d = MeasureRun(w, sim, true, 100, 8000);
    std::printf(
        "(e) polling a silent q2sim, pause 100 ms: %.1f ms CPU in %.0f ms wall "
        "(%.2f %% of one core), %d polls\n",
        d.cpuMs, d.wallMs, d.cpuPercent(), d.passes);
    const Figures e = MeasureRun(w, sim, false, 2000, 8000);
    std::printf(
        "(f) waiting between passes, pause 2000 ms: %.1f ms CPU in %.0f ms wall "
        "(%.2f %% of one core), %d polls\n",
        e.cpuMs, e.wallMs, e.cpuPercent(), e.passes);
    for (int pause : {100, 500}) {
        const Figures f = MeasureRun(w, sim, false, pause, 6000);
        const double expected = pause + f.roundTripMs;
        std::printf(
            "(g) pause %d ms: pass period %.1f ms (median of %d), poll round trip "
            "%.2f ms, period / (pause + round trip) %.3f; CPU %.2f %% of one core\n",
            pause, f.periodMs, f.passes - 1, f.roundTripMs, f.periodMs / expected, f.cpuPercent());
    }
    return 0;
}
