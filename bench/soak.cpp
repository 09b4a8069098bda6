// q2soak: a long run of exchanges against q2sim with faults injected at random, through the
// window's link (the real window, offscreen) and through q2cmd (one process per exchange). It
// checks that no exchange outlasts its time-out, that memory stays flat, and that the failures
// counted per kind are the ones injected. Run by hand; see bench/README.md.
//
//   q2soak [--count N] [--only window|q2cmd] [--fault-rate PERCENT] [--timeout MS] [--seed S]
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <map>
#include <vector>

#include "frmmodule.h"
#include "simprocess.h"

namespace {

// What the simulator is told to do to one exchange, and what the tool must make of it.
struct FaultKind {
    // Key under which Count tallies injections and outcomes and Report prints its row; both match
    // by this name, so two kinds with the same name would share one row and one tally.
    const char* name;
    QStringList on;   // control lines that set it
    // An empty list, as for "disconnect", marks a fault that Next treats as spent after the one
    // exchange it drew it for.
    QStringList off;  // and take it back
    // Count compares the observed failure with this; any other outcome counts as a mismatch, so
    // kinds expecting None must still let the exchange succeed.
    q2::Failure expected;
};

// Built once, on first call. Index 0 must stay the fault-free kind: Next uses 0 for an unfaulted
// exchange and draws faults from index 1 upward only.
const std::vector<FaultKind>& Kinds() {
    static const std::vector<FaultKind> kinds = {
        {"none", {}, {}, q2::Failure::None},
        {"noise", {"noise 7"}, {"noise 0"}, q2::Failure::None},
        {"split", {"split 4 1"}, {"split off"}, q2::Failure::None},
        {"short delay", {"delay 40"}, {"delay 0"}, q2::Failure::None},
        {"silent", {"silent on"}, {"silent off"}, q2::Failure::Timeout},
        {"wrong echo", {"echo wrong"}, {"echo ok"}, q2::Failure::EchoMismatch},
        {"bad crc", {"crc bad"}, {"crc ok"}, q2::Failure::CheckBytes},
        {"bad cipher", {"cipher bad"}, {"cipher ok"}, q2::Failure::EncryptCheck},
        {"error class", {"error 4000"}, {"error off"}, q2::Failure::ErrorClass},
        {"disconnect", {"disconnect"}, {}, q2::Failure::LinkLost},
    };
    return kinds;
}

// Labels printed in the observed column and used as the second key of observed_; any value not
// listed, such as Busy, becomes "other".
const char* FailureName(q2::Failure f) {
    switch (f) {
        case q2::Failure::None:
            return "ok";
        case q2::Failure::Timeout:
            return "time-out";
        case q2::Failure::LinkLost:
            return "link lost";
        case q2::Failure::EchoMismatch:
            return "wrong echo";
        case q2::Failure::EncryptCheck:
            return "encrypt check";
        case q2::Failure::CheckBytes:
            return "check bytes";
        case q2::Failure::ErrorClass:
            return "error class";
        case q2::Failure::TooShort:
            return "too short";
        case q2::Failure::NoLink:
            return "no link";
        default:
            return "other";
    }
}

// Resident memory of a process in kB (VmRSS), 0 when it cannot be read.
qint64 RssKb(qint64 pid) {
    // A pid of 0 reads the calling process's own status; this relies on Linux /proc.
    QFile f(pid ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    // A line such as "VmRSS:   1234 kB" drops its six-character label and surrounding spaces,
    // leaving "1234" as the first word; with no such line the result is 0.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Defaults for absent flags; main rejects a count or time-out of 0 or less and a fault rate
// outside 0..100. The same seed gives the same sequence of drawn faults.
struct Options {
    int count = 100000;
    QString only;
    int faultPercent = 10;
    int timeoutMs = 200;
    quint32 seed = 1;
};

// One per run: call Next before each exchange and Count after it with the kind Next returned, then
// Report once. It holds the simulator by reference, so the SimProcess must outlive it.
class Soak {
  public:
    Soak(const Options& o, SimProcess& sim) : o_(o), sim_(sim), random_(o.seed) {}

    // Picks the fault of the next exchange and tells the simulator.
    const FaultKind& Next() {
        const auto& kinds = Kinds();
        size_t k = 0;
        // With faultPercent 10, ten of the hundred values 0..99 select a fault; k is then uniform
        // over 1..size-1, which is 1..9 for the ten kinds listed. 0 never faults, 100 always does.
        if (int(random_.bounded(100)) < o_.faultPercent)
            k = 1 + random_.bounded(quint32(kinds.size() - 1));
        // Control lines go out only on a change of kind, the old kind's off lines before the new
        // kind's on lines, so the previous fault is taken back before the next is set and a
        // repeated fault costs no control traffic.
        if (k != current_) {
            for (const QString& line : kinds[current_].off) Control(line);
            for (const QString& line : kinds[k].on) Control(line);
            current_ = k;
        }
        // "disconnect" is spent by the request it drops.
        if (kinds[k].off.isEmpty() && k != 0) current_ = 0;
        return kinds[k];
    }

    // ms is the exchange's duration as measured by the caller; each call adds one injection and
    // one (kind, outcome) observation.
    void Count(const FaultKind& kind, q2::Failure got, qint64 ms) {
        ++injected_[kind.name];
        ++observed_[{kind.name, FailureName(got)}];
        if (got != kind.expected) ++mismatches_;
        longest_ = qMax(longest_, ms);
        // Past the time-out by more than a scheduling slip is a hang.
        if (ms > o_.timeoutMs + 250) ++hangs_;
    }

    // The RSS vectors hold (exchanges done, kB) samples taken where Sample was true.
    void Report(const char* what, qint64 wallMs, const std::vector<std::pair<int, qint64>>& ownRss,
                const std::vector<std::pair<int, qint64>>& simRss) {
        std::printf("\n== %s: %d exchanges in %.1f s (seed %u, %d %% faulted, time-out %d ms)\n",
                    what, o_.count, wallMs / 1000.0, o_.seed, o_.faultPercent, o_.timeoutMs);
        std::printf("%-12s %9s  %s\n", "injected", "count", "observed");
        for (const FaultKind& k : Kinds()) {
            QStringList seen;
            // Every observed pair is scanned for each kind; outcomes appear in the map's sorted
            // order of label.
            for (const auto& [key, n] : observed_)
                if (key.first == k.name) seen << QStringLiteral("%1 %2").arg(key.second).arg(n);
            // operator[] inserts 0 for a kind never drawn, so every kind gets a row even with no
            // injections.
            std::printf("%-12s %9d  %s (expected %s)\n", k.name, injected_[k.name],
                        qPrintable(seen.join(QStringLiteral(", "))), FailureName(k.expected));
        }
        std::printf("mismatches: %d; longest exchange: %lld ms; past time-out + 250 ms: %d\n",
                    mismatches_, static_cast<long long>(longest_), hangs_);
        // Growth is the last sample minus the second, the first (after one exchange) being the
        // warm-up; with fewer than two samples nothing is printed, so a run passing no tool
        // samples shows only the q2sim line.
        auto growth = [](const char* who, const std::vector<std::pair<int, qint64>>& rss) {
            if (rss.size() < 2) return;
            QStringList points;
            for (const auto& [at, kb] : rss) points << QStringLiteral("%1:%2").arg(at).arg(kb);
            std::printf("%s RSS kB after N exchanges: %s; growth after warm-up %+lld kB\n", who,
                        qPrintable(points.join(QLatin1Char(' '))),
                        static_cast<long long>(rss.back().second - rss[1].second));
        };
        growth("tool", ownRss);
        growth("q2sim", simRss);
        std::fflush(stdout);
    }

    int mismatches() const { return mismatches_; }
    int hangs() const { return hangs_; }

  private:
    // A refused line is reported but the run goes on, and the exchange is still judged against the
    // kind's expected failure.
    void Control(const QString& line) {
        if (sim_.control(line) != QLatin1String("ok"))
            std::fprintf(stderr, "q2soak: control line refused: %s\n", qPrintable(line));
    }

    Options o_;
    SimProcess& sim_;
    QRandomGenerator random_;
    // Index into Kinds() of the fault currently set on the simulator; 0 means none.
    size_t current_ = 0;
    std::map<QString, int> injected_;
    std::map<std::pair<QString, QString>, int> observed_;
    int mismatches_ = 0;
    int hangs_ = 0;
    qint64 longest_ = 0;
};

// True after the first exchange and after every tenth of count: for 100000 at i = 0, 9999, 19999,
// …, giving samples at 1, 10000, 20000 exchanges. Below 10 exchanges qMax makes every one a
// sample.
bool Sample(int i, int count) {
    return i == 0 || (i + 1) % qMax(1, count / 10) == 0;
}

// The window's own link: the real window, CRC and SES on its bar, Get Device each time.
bool RunWindow(const Options& o, SimProcess& sim) {
    Soak soak(o, sim);
    TfrmModule w(q2::Edition{});
    w.show();
    w.chkCRC->setChecked(true);
    w.rbSES->setChecked(true);
    // Fills the TCP server tab, calls the connect handler directly and reports whether the link
    // opened; used for the first connection and again after a dropped line.
    auto connect = [&] {
        w.pcPort->setCurrentWidget(w.tsTcpServer);
        w.cmbTcpServerIP->setEditText(QStringLiteral("127.0.0.1"));
        w.edTcpServerPort->setText(QString::number(sim.tcpPort()));
        w.btnTcpServerConnectClick();
        return w.tcpOpen();
    };
    if (!connect()) return false;
    std::vector<std::pair<int, qint64>> ownRss, simRss;
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < o.count; ++i) {
        const FaultKind& kind = soak.Next();
        QElapsedTimer clock;
        clock.start();
        // The failure is read from the link only when the exchange failed; a success counts as
        // None.
        const bool ok = w.SendCommand(0x0001, {}, o.timeoutMs);
        const q2::Failure f = ok ? q2::Failure::None : w.link().lastFailure();
        soak.Count(kind, f, clock.elapsed());
        // A dropped line closes the window's link once the event is handled: open it again.
        QCoreApplication::processEvents();
        // Reconnecting only when the link is closed keeps one connection across all exchanges that
        // do not drop it.
        if (!w.linkOpen() && !connect()) {
            std::fprintf(stderr, "q2soak: cannot connect again\n");
            return false;
        }
        if (Sample(i, o.count)) {
            ownRss.push_back({i + 1, RssKb(0)});
            simRss.push_back({i + 1, RssKb(sim.processId())});
        }
    }
    soak.Report("window link", wall.elapsed(), ownRss, simRss);
    return soak.mismatches() == 0 && soak.hangs() == 0;
}

// Exit code 0 counts as success whatever standard error holds; otherwise the kind comes from how
// the error text begins, and the two "Command error!" prefixes differ only at the character after
// the "!".
q2::Failure FailureOfQ2cmd(int exitCode, const QString& err) {
    if (exitCode == 0) return q2::Failure::None;
    if (err.startsWith(QLatin1String("Communication timeout!"))) return q2::Failure::Timeout;
    if (err.startsWith(QLatin1String("Link closed!"))) return q2::Failure::LinkLost;
    if (err.startsWith(QLatin1String("CRC error!"))) return q2::Failure::CheckBytes;
    if (err.startsWith(QLatin1String("Encrypt check error!"))) return q2::Failure::EncryptCheck;
    if (err.startsWith(QLatin1String("Command error! (answer to command")))
        return q2::Failure::EchoMismatch;
    if (err.startsWith(QLatin1String("Command error!(Error"))) return q2::Failure::ErrorClass;
    if (err.startsWith(QLatin1String("Response too short!"))) return q2::Failure::TooShort;
    return q2::Failure::Busy;  // anything else: counted as a mismatch
}

// q2cmd, one process per exchange, CRC and SES on.
bool RunQ2cmd(const Options& o, SimProcess& sim) {
    Soak soak(o, sim);
    // Built once: every process gets the same command 0001 with CRC, SES and the soak's time-out.
    const QStringList args = {
        QStringLiteral("--tcp"),     QStringLiteral("127.0.0.1:%1").arg(sim.tcpPort()),
        QStringLiteral("--crc"),     QStringLiteral("--ses"),
        QStringLiteral("--timeout"), QString::number(o.timeoutMs),
        QStringLiteral("0001")};
    // none stays empty, so Report prints no tool memory line for this run.
    std::vector<std::pair<int, qint64>> none, simRss;
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < o.count; ++i) {
        const FaultKind& kind = soak.Next();
        QProcess p;
        QElapsedTimer clock;
        clock.start();
        p.start(QStringLiteral(Q2CMD_PATH), args);
        // A process still running after time-out plus 10 s counts as Busy, hence a mismatch, and
        // its time then also exceeds the hang limit.
        const bool finished = p.waitForFinished(o.timeoutMs + 10000);
        const qint64 ms = clock.elapsed();
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        soak.Count(kind, finished ? FailureOfQ2cmd(p.exitCode(), err) : q2::Failure::Busy,
                   // Process start and Qt's start-up are not the exchange's.
                   qMax<qint64>(0, ms - 150));
        if (Sample(i, o.count)) simRss.push_back({i + 1, RssKb(sim.processId())});
    }
    soak.Report("q2cmd", wall.elapsed(), none, simRss);
    return soak.mismatches() == 0 && soak.hangs() == 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Options o;
    const QStringList a = app.arguments();
    // Each flag takes the next argument and skips it; a missing value reads as empty and converts
    // to 0, which the check below rejects for count and time-out but accepts for fault rate and
    // seed.
    for (int i = 1; i < a.size(); ++i) {
        const QString v = a.value(i + 1);
        if (a[i] == QLatin1String("--count"))
            o.count = v.toInt(), ++i;
        else if (a[i] == QLatin1String("--only"))
            o.only = v, ++i;
        else if (a[i] == QLatin1String("--fault-rate"))
            o.faultPercent = v.toInt(), ++i;
        else if (a[i] == QLatin1String("--timeout"))
            o.timeoutMs = v.toInt(), ++i;
        else if (a[i] == QLatin1String("--seed"))
            o.seed = v.toUInt(), ++i;
        else {
            std::fprintf(stderr,
                         "usage: q2soak [--count N] [--only window|q2cmd] [--fault-rate PERCENT] "
                         "[--timeout MS] [--seed S]\n");
            return 2;
        }
    }
    if (o.count <= 0 || o.faultPercent < 0 || o.faultPercent > 100 || o.timeoutMs <= 0) {
        std::fprintf(stderr, "q2soak: bad option value\n");
        return 2;
    }
    // Throwaway settings: the soak must not change the operator's.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    SimProcess sim(SimProcess::Tcp);
    if (!sim.isRunning()) {
        std::fprintf(stderr, "q2soak: %s\n", qPrintable(sim.errorString()));
        return 2;
    }
    bool ok = true;
    // The call comes before && ok, so the q2cmd run still happens after the window run failed;
    // with no --only both run, window first.
    if (o.only.isEmpty() || o.only == QLatin1String("window")) ok = RunWindow(o, sim) && ok;
    if (o.only.isEmpty() || o.only == QLatin1String("q2cmd")) ok = RunQ2cmd(o, sim) && ok;
    std::printf("q2soak: %s\n", ok ? "passed" : "FAILED");
    return ok ? 0 : 1;
}
