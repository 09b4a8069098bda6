// Start-up probe for q2bench part (d), built twice: q2bench_start_tools creates the tool's window
// (TfrmModule, default edition) as q2tools does, q2bench_start_empty an empty QMainWindow as the
// baseline. Once the first paint of the shown window has finished, it prints its resident memory
// and leaves at once, so that the parent's wall clock covers start-up to the first shown window
// and nothing of the tear-down. Run under QT_QPA_PLATFORM=offscreen by q2bench.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <unistd.h>
#include <cstdio>
#include <cstring>

#ifdef Q2BENCH_REAL_WINDOW
#include "frmmodule.h"
#endif

namespace {

// A "Vm...:" line of /proc/self/status, in kB (-1 when missing).
long StatusKb(const char* key) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, key, n) == 0 && line[n] == ':') {
            kb = std::strtol(line + n + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return kb;
}

bool showReturned = false;

// Prints the memory figures and leaves, once the event loop is back from the first paint pass
// and show() has returned (should the window paint while show() still runs, in events processed
// from inside it, the report waits for the rest of the start-up).
void Report() {
    if (!showReturned) {
        QTimer::singleShot(0, &Report);
        return;
    }
    std::printf("rss_kb %ld hwm_kb %ld\n", StatusKb("VmRSS"), StatusKb("VmHWM"));
    std::fflush(stdout);
    ::_exit(0);
}

// Waits for the first paint of any widget.
class FirstPaint : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, &Report);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaint probe;
    app.installEventFilter(&probe);
#ifdef Q2BENCH_REAL_WINDOW
    // As q2tools' main() does.
    QApplication::setApplicationName(QStringLiteral("Q2 Tools"));
    QApplication::setOrganizationName(QStringLiteral("VESKA"));
    TfrmModule window{q2::Edition{}};
#else
    QMainWindow window;
#endif
    window.show();
    showReturned = true;
    return QApplication::exec();
}
