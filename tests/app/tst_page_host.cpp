// The seam between the window and its command pages: what the window offers as q2::PageHost
// (typing limits, addressing writes, the long-operation guard) and the window faults found around
// it (a connect in progress, Initial's restart wait, the module wake-up), end to end against q2sim.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "frmmodule.h"
#include "pagekit.h"
#include "simprocess.h"
#include "stalledlistener.h"
#include "windowsteps.h"

namespace {

// Runs `step` from the event loop `ms` from now (inside whatever wait the window is in then);
// dropped if `context` is gone by then.
void Later(QObject* context, int ms, std::function<void()> step) {
    QTimer::singleShot(ms, context, std::move(step));
}

}  // namespace

class TstPageHost : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir settingsDir_;
    std::unique_ptr<SimProcess> sim_;

    std::unique_ptr<TfrmModule> Connected(const q2::Edition& edition = {}) {
        auto w = std::make_unique<TfrmModule>(edition);
        w->show();
        windowsteps::ConnectTcp(w.get(), sim_->tcpPort());
        return w;
    }

    QString LastCode() {
        return sim_->control(QStringLiteral("last")).section(QLatin1Char(' '), 0, 0);
    }

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(settingsDir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
        sim_ = std::make_unique<SimProcess>(SimProcess::Tcp);
        QVERIFY2(sim_->isRunning(), qPrintable(sim_->errorString()));
    }
    void init() {
        QCOMPARE(sim_->control(QStringLiteral("clear")), QStringLiteral("ok"));
        QCOMPARE(sim_->control(QStringLiteral("reset")), QStringLiteral("ok"));
    }
    void cleanupTestCase() { sim_.reset(); }

    // The limit of an edit applies to typing; what the program writes stands whole.
    void typingLimitAppliesOnlyToTyping() {
        QWidget parent;
        QLineEdit* e = q2::pagekit::Edit(&parent, "edTest", 4, QString(), 0);
        QTest::keyClicks(e, QStringLiteral("123456"));
        QCOMPARE(e->text(), QStringLiteral("1234"));
        e->setText(QStringLiteral("65535"));
        QCOMPARE(e->text(), QStringLiteral("65535"));
        // The operator can still edit a longer text down, but not make it longer.
        QTest::keyClick(e, Qt::Key_End);
        QTest::keyClicks(e, QStringLiteral("9"));
        QCOMPARE(e->text(), QStringLiteral("65535"));
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text(), QStringLiteral("6553"));
        QTest::keyClicks(e, QStringLiteral("7"));
        QCOMPARE(e->text(), QStringLiteral("6553"));
    }

    // No edit of the window cuts a text the program writes into it.
    void noEditCutsWrittenText() {
        TfrmModule w(q2::Edition{});
        // Never shown, so nothing builds the pages unless asked.
        w.BuildAllPages();
        const auto edits = w.findChildren<QLineEdit*>();
        QVERIFY(edits.size() > 20);
        for (QLineEdit* e : edits) {
            const QString longText(200, QLatin1Char('7'));
            const QString before = e->text();
            e->setText(longText);
            QVERIFY2(e->text() == longText, qPrintable(e->objectName()));
            e->setText(before);
        }
    }

    // An ID of five digits read from the device is kept whole, and the next frames carry it.
    void deviceIdOfFiveDigits() {
        auto w = Connected();
        QVERIFY(w->tcpOpen());
        QCOMPARE(sim_->control(QStringLiteral("id 65535")), QStringLiteral("ok"));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnGetID")), Qt::LeftButton);
        QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
        QCOMPARE(w->edID->text(), QStringLiteral("65535"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("pnDeviceID"))->text(),
                 QStringLiteral("65535"));
        // Addressed by that ID, the device answers (a cut "6553" would meet silence).
        w->chkID->setChecked(true);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnGetID")), Qt::LeftButton);
        QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
    }

    void commPresetsSetTheDeviceLineBoxes() {
        auto w = Connected();
        auto box = [&w](const char* name) {
            return w->findChild<QComboBox*>(QLatin1String(name))->currentIndex();
        };
        w->pcCommand->setCurrentWidget(w->commandPage(QStringLiteral("tsComm")));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnComm115200")),
                          Qt::LeftButton);
        QCOMPARE((QList<int>{box("cmbSetBaud"), box("cmbSetParity"), box("cmbSetData"),
                             box("cmbSetStop")}),
                 (QList<int>{14, 0, 1, 0}));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnComm19200")),
                          Qt::LeftButton);
        QCOMPARE((QList<int>{box("cmbSetBaud"), box("cmbSetParity"), box("cmbSetData"),
                             box("cmbSetStop")}),
                 (QList<int>{10, 2, 1, 0}));
        // Nothing is sent: the operator presses Set Baudrate afterwards.
        QCOMPARE(sim_->control(QStringLiteral("count")), QStringLiteral("0"));
    }

    // Default acts while a link is open; NET Search and Web Config act on the NET page while
    // no link is open.
    void buttonsFollowTheLink() {
        auto w = Connected();
        QVERIFY(w->btnDefault->isEnabled());
        QVERIFY(!w->btnSearch->isEnabled() && !w->btnWebConfig->isEnabled());
        w->CloseLink();
        QVERIFY(w->pcPort->isEnabled());
        QVERIFY(w->btnSearch->isEnabled() && w->btnWebConfig->isEnabled());
        QVERIFY(!w->btnDefault->isEnabled());
    }

    // A language chosen during a TCP connect cancels it at once and keeps the port bar off
    // until the connect has ended, so no second Connect can start inside the first.
    void languageChangeDuringConnect() {
        const StalledListener stalled;
        if (!stalled.stalled()) QSKIP("this system completes every loopback handshake");
        TfrmModule w(q2::Edition{});
        w.show();
        // The window has finished starting: what is measured is the connect alone.
        QTRY_VERIFY(w.allPagesBuilt());
        w.SetConnectTimeout(8000);
        windowsteps::TypeNetAddress(&w, QString::number(stalled.port()));
        bool barOffWhileConnecting = false;
        Later(&w, 150, [&w, &barOffWhileConnecting] {
            w.mnuSimplified->trigger();
            barOffWhileConnecting = !w.pcPort->isEnabled() && !w.btnTcpServerConnect->isEnabled();
            // A second press meets a disabled button.
            QTest::mouseClick(w.btnTcpServerConnect, Qt::LeftButton);
        });
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(w.btnTcpServerConnect, Qt::LeftButton);
        QVERIFY2(clock.elapsed() < 4000, "the cancelled connect ended at once, not at its limit");
        QVERIFY(barOffWhileConnecting);
        QVERIFY(!w.tcpOpen());
        QVERIFY(w.pcPort->isEnabled() && w.btnTcpServerConnect->isEnabled());
        w.mnuEnglish->trigger();
    }

    // Close and a new Connect during Initial's restart wait: the new device does not get the
    // clock meant for the one that restarted.
    void closeAndReopenDuringInitialWait() {
        auto w = Connected();
        TfrmModule* win = w.get();
        // Get Device first: the restart is addressed to the device's own S/N.
        QTest::mouseClick(win->findChild<QPushButton*>(QStringLiteral("btnGetSN")), Qt::LeftButton);
        QCOMPARE(win->edSN->text(), QStringLiteral("12345678"));
        win->findChild<QCheckBox*>(QStringLiteral("chkSetClock"))->setChecked(true);
        bool pagesOffDuringWait = false;
        bool barShown = false;
        Later(win, 400, [this, win, &pagesOffDuringWait, &barShown] {
            pagesOffDuringWait = !win->pcCommand->isEnabled();
            barShown = win->pbMain->isVisible();
            QTest::mouseClick(win->btnClose, Qt::LeftButton);
            windowsteps::ConnectTcp(win, sim_->tcpPort());
        });
        QTest::mouseClick(win->findChild<QPushButton*>(QStringLiteral("btnInitial")),
                          Qt::LeftButton);
        QVERIFY(pagesOffDuringWait);
        QVERIFY(barShown);
        QVERIFY(win->tcpOpen());
        QCOMPARE(LastCode(), QStringLiteral("000F"));
        QVERIFY(win->pcCommand->isEnabled());
        QVERIFY(!win->pbMain->isVisible());
        QCOMPARE(win->findChild<QLabel*>(QStringLiteral("pnInitial2"))->text(),
                 QStringLiteral("ERROR!"));
        // Undisturbed, the wait ends with the clock.
        QTest::mouseClick(win->findChild<QPushButton*>(QStringLiteral("btnInitial")),
                          Qt::LeftButton);
        QCOMPARE(LastCode(), QStringLiteral("0501"));
        QCOMPARE(win->findChild<QLabel*>(QStringLiteral("pnInitial2"))->text(),
                 QStringLiteral("OK."));
    }

    // The module wake-up before Get Device keeps the pages off like any exchange.
    void moduleWakeUpDisablesThePages() {
        q2::Edition module;
        module.toolsEdition = false;
        module.moduleEdition = true;
        auto w = Connected(module);
        QVERIFY(w->tcpOpen());
        TfrmModule* win = w.get();
        bool pagesOff = false;
        Later(win, 40, [win, &pagesOff] { pagesOff = !win->pcCommand->isEnabled(); });
        QTest::mouseClick(win->findChild<QPushButton*>(QStringLiteral("btnGetSN")), Qt::LeftButton);
        QVERIFY(pagesOff);
        QVERIFY(win->pcCommand->isEnabled());
    }

    // A continuous run: Stop panel in front, bars off, the pages live; Stop ends it after the
    // pass; everything comes back when it ends.
    void continuousOperation() {
        auto w = Connected();
        QPushButton* getSn = w->findChild<QPushButton*>(QStringLiteral("btnGetSN"));
        w->StopRequested = true;  // left over from an earlier run
        {
            const auto run = w->BeginLongOperation(q2::LongOperationKind::Continuous, {getSn});
            QVERIFY(!run->stopRequested() && !run->ended());
            QVERIFY(w->pnStop->isVisible());
            QVERIFY(!w->pcPort->isEnabled() && !w->pnFlags->isEnabled() && !getSn->isEnabled());
            QVERIFY(w->pcCommand->isEnabled());
            // Exchanges leave the pages usable meanwhile.
            QVERIFY(w->SendCommand(0x0001));
            QVERIFY(w->pcCommand->isEnabled());
            Later(w.get(), 30, [&w] { QTest::mouseClick(w->btnStop, Qt::LeftButton); });
            QVERIFY(run->Pause(120));  // the pause finishes what it started
            QVERIFY(run->stopRequested() && run->ended() && !run->aborted());
        }
        QVERIFY(!w->pnStop->isVisible());
        QVERIFY(w->pnFlags->isEnabled() && getSn->isEnabled() && w->pcCommand->isEnabled());
        QVERIFY(!w->pcPort->isEnabled());  // the link is still open
    }

    // Close during a wait ends the operation at once; the window returns to its link-closed state.
    void closeEndsALongOperation() {
        auto w = Connected();
        QPushButton* getSn = w->findChild<QPushButton*>(QStringLiteral("btnGetSN"));
        {
            const auto run = w->BeginLongOperation(q2::LongOperationKind::Continuous, {getSn});
            Later(w.get(), 30, [&w] { QTest::mouseClick(w->btnClose, Qt::LeftButton); });
            QElapsedTimer clock;
            clock.start();
            QVERIFY(!run->Pause(10000));
            QVERIFY(clock.elapsed() < 5000);
            QVERIFY(run->aborted() && !run->hostGone());
            QVERIFY(!run->Pause(10));
        }
        QVERIFY(!w->pnStop->isVisible());
        QVERIFY(w->pcPort->isEnabled() && !getSn->isEnabled() && !w->pcCommand->isEnabled());
    }

    // The window deleted during a wait: the operation says so and ends without touching it.
    void windowGoneDuringALongOperation() {
        auto* w = Connected().release();
        QPointer<TfrmModule> alive(w);
        auto run = w->BeginLongOperation(q2::LongOperationKind::Wait);
        Later(w, 30, [w] { delete w; });
        QVERIFY(!run->Pause(10000));
        QVERIFY(!alive);
        QVERIFY(run->hostGone() && run->aborted() && run->stopRequested());
        run->SetProgress(1, 2);
        run.reset();
    }

    // A wait keeps the pages off, also across the exchanges made inside it.
    void waitKeepsThePagesOff() {
        auto w = Connected();
        {
            const auto wait = w->BeginLongOperation(q2::LongOperationKind::Wait);
            QVERIFY(!w->pcCommand->isEnabled());
            QVERIFY(w->SendCommand(0x0001));
            QVERIFY(!w->pcCommand->isEnabled());
            wait->SetProgress(5, 10);
            QVERIFY(w->pbMain->isVisible());
        }
        QVERIFY(w->pcCommand->isEnabled());
        QVERIFY(!w->pbMain->isVisible());
    }
};

QTEST_MAIN(TstPageHost)
#include "tst_page_host.moc"
