// Faults met while the window waits, end to end: the real window, its command buttons and its
// menus, against q2sim's fault controls over loopback TCP and a pseudo-terminal. Each row checks
// what the operator sees, that the wait ends when it should (not at some later limit), that the
// window kept handling events meanwhile, and that it works again afterwards. Run in the
// sanitizer build, the same rows show that nothing touches a deleted object or leaks.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "frmmodule.h"
#include "simprocess.h"
#include "stalledlistener.h"
#include "windowsteps.h"

namespace {

// Counts timer events while it lives: a window that waits without freezing keeps them coming.
class Ticker {
  public:
    Ticker() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { ++ticks_; });
        timer_.start(20);
        clock_.start();
    }
    int ticks() const { return ticks_; }
    qint64 elapsed() const { return clock_.elapsed(); }
    // At least a third of the ticks the elapsed time allows (a loaded machine drops some).
    bool keptTicking() const { return ticks_ >= clock_.elapsed() / 20 / 3; }

  private:
    QTimer timer_;
    QElapsedTimer clock_;
    int ticks_ = 0;
};

QPushButton* Button(TfrmModule* w, const char* name) {
    return w->findChild<QPushButton*>(QLatin1String(name));
}

using windowsteps::OpenPty;

}  // namespace

class TstFaults : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir settingsDir_;
    std::unique_ptr<SimProcess> sim_;

    std::unique_ptr<TfrmModule> Window() {
        auto w = std::make_unique<TfrmModule>(q2::Edition{});
        w->show();
        return w;
    }

    bool Open(TfrmModule* w, const QString& link, SimProcess& sim) {
        if (link == QLatin1String("pty"))
            OpenPty(w, sim.ptyPath());
        else
            windowsteps::ConnectTcp(w, sim.tcpPort());
        return w->linkOpen();
    }

    // The window took back its link-closed state: pages off, port bar on, status says so.
    static void VerifyLinkClosedState(TfrmModule* w) {
        QVERIFY(!w->linkOpen());
        QCOMPARE(w->edStatus->text(), QStringLiteral("Port close"));
        QVERIFY(!w->pcCommand->isEnabled() && !w->btnClose->isEnabled());
        QVERIFY(w->pcPort->isEnabled() && w->btnTcpServerConnect->isEnabled());
        QVERIFY(!w->pbMain->isVisible());
    }

    // The window works again: (re)open the link when needed, and one command goes through.
    void VerifyWorksAgain(TfrmModule* w, const QString& link, SimProcess& sim) {
        QCOMPARE(sim.control(QStringLiteral("clear")), QStringLiteral("ok"));
        if (!w->linkOpen()) QVERIFY(Open(w, link, sim));
        QTest::mouseClick(Button(w, "btnGetID"), Qt::LeftButton);
        QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
        QVERIFY(w->pcCommand->isEnabled());
    }

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(settingsDir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
        sim_ = std::make_unique<SimProcess>(SimProcess::Tcp | SimProcess::Pty);
        QVERIFY2(sim_->isRunning(), qPrintable(sim_->errorString()));
    }
    void init() {
        QCOMPARE(sim_->control(QStringLiteral("clear")), QStringLiteral("ok"));
        QCOMPARE(sim_->control(QStringLiteral("reset")), QStringLiteral("ok"));
    }
    void cleanupTestCase() { sim_.reset(); }

    // A fault of the device or the line while Get ID waits for its answer.
    void answerFaults_data();
    void answerFaults();
    // Close, a language and the window closing while the window waits: for an answer, for a TCP
    // connect, and through Initial's restart wait.
    void eventsDuringWaits_data();
    void eventsDuringWaits();
    // The program's own shutdown: its last window closed while an exchange waits ends the
    // exchange and the event loop at once, as in main().
    void programQuitsDuringAWait();
};

void TstFaults::answerFaults_data() {
    QTest::addColumn<QString>("link");
    // Bar options: crc, bcc, ses, aes, module (4A with inner ID 1).
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("faults");
    // Done while the answer is on its way: "disconnect now" (the device drops the line) or
    // "kill" (the simulator goes away, and its pty with it).
    QTest::addColumn<QString>("midway");
    QTest::addColumn<QString>("message");
    // What the response pane ends with ("" for an empty pane; "06 " means an answer shown).
    QTest::addColumn<QString>("response");
    QTest::addColumn<bool>("linkStaysOpen");

    const QString ok = QStringLiteral("Command ok.");
    const QString error = QStringLiteral("Command error!");
    const QString timeout = QStringLiteral("Communication timeout!");
    // The line went away: the message bar ends with the exchange's failure or with the link's
    // closing, whichever of the two events came last.
    const QString closed = QStringLiteral("Command error!|Port close");
    const QString linkClosed = QStringLiteral("Link closed!");
    const QStringList none;
    for (const char* link : {"tcp", "pty"}) {
        auto row = [link](const char* name) -> QTestData& {
            return QTest::addRow("%s: %s", link, name) << QString::fromLatin1(link);
        };
        row("noise before the answer")
            << QStringList{"crc"} << QStringList{"noise 9"} << "" << ok << "06 " << true;
        row("answer in one-byte chunks")
            << QStringList{"bcc"} << QStringList{"split 1 5"} << "" << ok << "06 " << true;
        row("AES answer in chunks through a module")
            << QStringList{"aes", "module"} << QStringList{"split 3 15"} << "" << ok << "06 "
            << true;
        row("delay within the time-out")
            << none << QStringList{"delay 700"} << "" << ok << "06 " << true;
        row("delay past the time-out")
            << none << QStringList{"delay 1600"} << "" << error << timeout << true;
        row("silence") << QStringList{"ses"} << QStringList{"silent on"} << "" << error << timeout
                       << true;
        row("answer to another command")
            << none << QStringList{"echo wrong"} << "" << error << "" << true;
        row("bad CRC") << QStringList{"crc"} << QStringList{"crc bad"} << "" << error
                       << " CRC error!" << true;
        row("bad BCC") << QStringList{"bcc"} << QStringList{"crc bad"} << "" << error
                       << " CRC error!" << true;
        row("bad SES block") << QStringList{"ses"} << QStringList{"cipher bad"} << "" << error
                             << " Encrypt check error!" << true;
        row("bad AES block") << QStringList{"aes", "crc"} << QStringList{"cipher bad"} << ""
                             << error << " Encrypt check error!" << true;
        row("device drops the line instead of answering")
            << none << QStringList{"disconnect"} << "" << closed << linkClosed << false;
    }
    // Every error class, under the options that change how the refusal travels.
    const struct {
        const char* cls;
        const char* suffix;
        const char* literal;
    } classes[] = {
        {"1000", "(Error CRC)", " CRC/BCC Error!"},
        {"2000", "(Error Not Support)", " Not Support Error!"},
        {"3000", "(Error Command)", " Command Error!"},
        {"4000", "(Error Data)", " Data Error!"},
        {"5000", "(Error PIN)", " PIN Error!"},
        {"6000", "(Error Encrypt)", " Encrypt Error!"},
        // A class no device names: a plain error, the dump alone.
        {"7000", "", "06 00 04 70 00 00 02 "},
    };
    int i = 0;
    for (const auto& c : classes) {
        const QStringList options = i % 3 == 0   ? QStringList{"aes", "crc"}
                                    : i % 3 == 1 ? QStringList{"module"}
                                                 : QStringList{};
        QTest::addRow("tcp: error class %s", c.cls)
            << "tcp" << options << QStringList{QStringLiteral("error %1").arg(c.cls)} << ""
            << error + c.suffix << c.literal << true;
        ++i;
    }
    QTest::newRow("pty: error class 5000")
        << "pty" << QStringList{"bcc"} << QStringList{"error 5000"} << "" << error + "(Error PIN)"
        << " PIN Error!" << true;
    // The line goes away while the answer is half-way.
    QTest::newRow("tcp: peer gone mid-answer")
        << "tcp" << QStringList{"crc"} << QStringList{"split 2 150"} << "disconnect now" << closed
        << linkClosed << false;
    QTest::newRow("pty: line hung up mid-answer")
        << "pty" << QStringList{"crc"} << QStringList{"split 2 150"} << "disconnect now" << closed
        << linkClosed << false;
    QTest::newRow("pty: the device and its pty vanish mid-answer")
        << "pty" << QStringList{"crc"} << QStringList{"split 2 150"} << "kill" << closed
        << linkClosed << false;
}

void TstFaults::answerFaults() {
    QFETCH(QString, link);
    QFETCH(QStringList, options);
    QFETCH(QStringList, faults);
    QFETCH(QString, midway);
    QFETCH(QString, message);
    QFETCH(QString, response);
    QFETCH(bool, linkStaysOpen);

    // A row that kills its simulator gets one of its own.
    std::unique_ptr<SimProcess> own;
    if (midway == QLatin1String("kill")) {
        own = std::make_unique<SimProcess>(SimProcess::Pty);
        QVERIFY2(own->isRunning(), qPrintable(own->errorString()));
    }
    SimProcess& sim = own ? *own : *sim_;

    auto w = Window();
    w->chkCRC->setChecked(options.contains(QLatin1String("crc")));
    w->chkBCC->setChecked(options.contains(QLatin1String("bcc")));
    if (options.contains(QLatin1String("ses"))) w->rbSES->setChecked(true);
    if (options.contains(QLatin1String("aes"))) w->rbAES->setChecked(true);
    if (options.contains(QLatin1String("module"))) w->rbLn4A->setChecked(true);
    QVERIFY(Open(w.get(), link, sim));
    for (const QString& f : faults) QCOMPARE(sim.control(f), QStringLiteral("ok"));

    if (!midway.isEmpty()) {
        QTimer::singleShot(120, w.get(), [&sim, midway] {
            if (midway == QLatin1String("kill"))
                sim.kill();
            else
                sim.control(midway);
        });
    }
    Ticker ticker;
    QTest::mouseClick(Button(w.get(), "btnGetID"), Qt::LeftButton);
    // No wait outlasts the default time-out by much, whatever the fault.
    QVERIFY2(ticker.elapsed() < 1200 + 800, qPrintable(QString::number(ticker.elapsed())));
    QVERIFY(ticker.keptTicking());
    // The answer of a line that went away may still be in the event queue: let it arrive.
    QTest::qWait(50);

    QVERIFY2(message.split(u'|').contains(w->edMessage->text()), qPrintable(w->edMessage->text()));
    if (response.isEmpty())
        QCOMPARE(w->edResponse->text(), QString());
    else if (response == QLatin1String("06 "))
        QVERIFY2(w->edResponse->text().startsWith(response), qPrintable(w->edResponse->text()));
    else
        QVERIFY2(w->edResponse->text().endsWith(response), qPrintable(w->edResponse->text()));
    if (linkStaysOpen) {
        QVERIFY(w->linkOpen());
        QVERIFY(w->pcCommand->isEnabled());
        QVERIFY(!w->pbMain->isVisible());
    } else {
        VerifyLinkClosedState(w.get());
    }
    if (own) return;
    VerifyWorksAgain(w.get(), link, sim);
}

void TstFaults::eventsDuringWaits_data() {
    QTest::addColumn<QString>("wait");
    QTest::addColumn<QString>("action");
    for (const char* wait : {"answer", "connect", "restart"})
        for (const char* action : {"close", "language", "window"})
            QTest::addRow("%s wait, %s", wait, action) << wait << action;
}

void TstFaults::eventsDuringWaits() {
    QFETCH(QString, wait);
    QFETCH(QString, action);
    const bool connectWait = wait == QLatin1String("connect");
    std::unique_ptr<StalledListener> stalled;
    if (connectWait) {
        stalled = std::make_unique<StalledListener>();
        if (!stalled->stalled()) QSKIP("this system completes every loopback handshake");
    }

    auto w = Window();
    TfrmModule* win = w.get();
    // The window has finished starting: what is measured is the wait alone.
    QTRY_VERIFY(win->allPagesBuilt());
    if (connectWait) {
        win->SetConnectTimeout(2500);
        windowsteps::TypeNetAddress(win, QString::number(stalled->port()));
    } else {
        QVERIFY(Open(win, QStringLiteral("tcp"), *sim_));
    }
    QPushButton* press = connectWait ? win->btnTcpServerConnect : Button(win, "btnGetID");
    qint64 limit = 1200;  // Get ID's time-out
    if (wait == QLatin1String("answer")) {
        QCOMPARE(sim_->control(QStringLiteral("delay 3000")), QStringLiteral("ok"));
    } else if (wait == QLatin1String("restart")) {
        // Initial, then the restart wait before the clock is set.
        QTest::mouseClick(Button(win, "btnGetSN"), Qt::LeftButton);
        win->findChild<QCheckBox*>(QStringLiteral("chkSetClock"))->setChecked(true);
        press = Button(win, "btnInitial");
        limit = 5000;
    } else {
        limit = 2500;
    }

    bool closeWasOff = false;
    QTimer::singleShot(300, win, [win, action, &closeWasOff] {
        if (action == QLatin1String("close")) {
            closeWasOff = !win->btnClose->isEnabled();
            QTest::mouseClick(win->btnClose, Qt::LeftButton);
        } else if (action == QLatin1String("language")) {
            win->mnuSimplified->trigger();
        } else {
            win->close();
        }
    });
    Ticker ticker;
    QTest::mouseClick(press, Qt::LeftButton);
    const qint64 took = ticker.elapsed();
    QVERIFY(ticker.keptTicking());

    if (connectWait && action == QLatin1String("close")) {
        // Close belongs to an open link: during a connect it is off, and the connect runs to its
        // limit and fails.
        QVERIFY(closeWasOff);
        QVERIFY2(took >= limit - 200, qPrintable(QString::number(took)));
        QCOMPARE(win->edMessage->text(), QStringLiteral("Open communication port error!"));
    } else {
        // The wait ended at the operator's action, well before its own limit.
        QVERIFY2(took < 300 + 900, qPrintable(QString::number(took)));
    }
    QTest::qWait(50);
    QVERIFY(!win->linkOpen());
    if (action == QLatin1String("window")) {
        QVERIFY(!win->isVisible());
    } else {
        QVERIFY(win->pcPort->isEnabled());
        QVERIFY(!win->pcCommand->isEnabled());
        QVERIFY(!win->pbMain->isVisible());
    }
    if (wait == QLatin1String("restart")) {
        QCOMPARE(win->findChild<QLabel*>(QStringLiteral("pnInitial2"))->text(),
                 action == QLatin1String("language") ? QString::fromUtf8("错误!")
                                                     : QStringLiteral("ERROR!"));
        // The device restarted, but no clock went to it.
        QCOMPARE(sim_->control(QStringLiteral("last")).section(u' ', 0, 0), QStringLiteral("000F"));
    }
    if (action == QLatin1String("language")) {
        QCOMPARE(win->languageIndex(), 1);
        win->mnuEnglish->trigger();
    }
    if (action == QLatin1String("window")) win->show();
    QCOMPARE(sim_->control(QStringLiteral("delay 0")), QStringLiteral("ok"));
    VerifyWorksAgain(win, QStringLiteral("tcp"), *sim_);
}

void TstFaults::programQuitsDuringAWait() {
    auto w = Window();
    QVERIFY(Open(w.get(), QStringLiteral("tcp"), *sim_));
    QCOMPARE(sim_->control(QStringLiteral("delay 3000")), QStringLiteral("ok"));
    TfrmModule* win = w.get();
    bool exchangeEnded = false;
    QTimer::singleShot(0, win, [win, &exchangeEnded] {
        QTest::mouseClick(Button(win, "btnGetID"), Qt::LeftButton);
        exchangeEnded = true;
    });
    QTimer::singleShot(300, win, [win] { win->close(); });
    // Should the loop not end by itself, this ends it (and the checks below fail).
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, &QCoreApplication::quit);
    guard.start(5000);
    QElapsedTimer clock;
    clock.start();
    QApplication::exec();
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(exchangeEnded);
    QVERIFY(!win->linkOpen() && !win->isVisible());
    QCOMPARE(win->link().lastFailure(), q2::Failure::LinkLost);
    w.reset();
    QCOMPARE(sim_->control(QStringLiteral("delay 0")), QStringLiteral("ok"));
}

QTEST_MAIN(TstFaults)
#include "tst_faults.moc"
