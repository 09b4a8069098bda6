#pragma once
// A run that holds the window in its own waits is driven by the test from a timer: a script of
// steps, each polled every few milliseconds until it is done; a watchdog presses Stop when a
// step never comes.
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "frmmodule.h"

// Steps polled every few milliseconds from the event loop the run waits in; a step returns true
// when it is done. Nothing here may wait: the run's own waits sit below these calls.
class Script {
  public:
    using Step = std::function<bool()>;
    Script(TfrmModule* w, QList<Step> steps, int timeoutMs = 15000)
        : window_(w), steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        QObject::connect(&watchdog_, &QTimer::timeout, [this] {
            failures << QStringLiteral("stalled at step %1").arg(next_ + 1);
            timer_.stop();
            window_->btnStop->click();
        });
        watchdog_.setSingleShot(true);
        watchdog_.setInterval(timeoutMs);
    }
    void Start() {
        timer_.start(5);
        watchdog_.start();
    }
    // A check made inside a step; its failure is reported after the run.
    void Expect(bool condition, const QString& what) {
        if (!condition) failures << QStringLiteral("step %1: %2").arg(next_ + 1).arg(what);
    }
    bool done() const { return next_ == steps_.size(); }
    QStringList failures;

  private:
    void Poll() {
        if (done()) return;
        if (steps_[next_]()) ++next_;
        if (done()) {
            timer_.stop();
            watchdog_.stop();
        }
    }
    TfrmModule* window_;
    QList<Step> steps_;
    qsizetype next_ = 0;
    QTimer timer_;
    QTimer watchdog_;
};
