// The real window against the simulator, over loopback TCP and over a pty: open, exchange,
// close, the stored settings, and closing while an exchange waits.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "frmmodule.h"
#include "simprocess.h"
#include "windowsteps.h"

namespace {

// Opens the native user-scope store under the command edition's application name, which is where
// these tests expect the window to write. initTestCase points that scope at a temporary directory,
// so every value read here comes from the tests' own window.
QSettings Key() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("VESKA"),
                     QStringLiteral("Q2CommandTools"));
}

// Builds a window for the given edition and shows it. When no edition is passed, a
// default-constructed Edition is used. The unique_ptr owns the window, so it is destroyed when the
// test function returns.
std::unique_ptr<TfrmModule> Show(const q2::Edition& e = {}) {
    auto w = std::make_unique<TfrmModule>(e);
    w->show();
    return w;
}

using windowsteps::ConnectTcp;

using windowsteps::OpenPty;

}  // namespace

// Drives the real window against a single simulator that is started once for the whole test case,
// listening on both TCP and a pty. init gives every test empty stored settings and a cleared
// simulator.
class TstAppLink : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir settingsDir_;
    // control() sends the simulator a text command and returns its reply. Every use here expects
    // "ok", except "last", which returns the request the simulator last received.
    std::unique_ptr<SimProcess> sim_;

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(settingsDir_.isValid());
        // setPath only affects QSettings objects built after the call, so it must run before the
        // first window or Key() reads the store.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
        sim_ = std::make_unique<SimProcess>(SimProcess::Tcp | SimProcess::Pty);
        QVERIFY2(sim_->isRunning(), qPrintable(sim_->errorString()));
    }
    void init() {
        // Removing the stored folder makes each test a first start, with no stored link or
        // language. The "clear" command undoes whatever the previous test set in the simulator.
        QDir(settingsDir_.path() + QStringLiteral("/VESKA")).removeRecursively();
        QCOMPARE(sim_->control("clear"), QStringLiteral("ok"));
    }
    void cleanupTestCase() { sim_.reset(); }

    void tcpOpenExchangeClose() {
        auto w = Show();
        // Pages that come later bring their own buttons; a stand-in shows the link enables them.
        auto* getSn = new QPushButton(w->commandPage("tsCommon"));
        getSn->setObjectName("btnGetSN");
        w->CloseLink();
        QVERIFY(!getSn->isEnabled());

        // The port text carries a trailing "x". The connection still opens, and both the status
        // line and the stored NetPort keep the text exactly as typed.
        ConnectTcp(w.get(), QString::number(sim_->tcpPort()) + "x");
        QVERIFY(w->tcpOpen());
        QVERIFY(!w->serialOpen());
        QCOMPARE(w->edStatus->text(),
                 QStringLiteral("Connect IP: 127.0.0.1:%1x").arg(sim_->tcpPort()));
        QCOMPARE(w->edMessage->text(), QStringLiteral("Open communication port ok."));
        // A green base marks success. A command error turns the base yellow, as checked further
        // down.
        QCOMPARE(w->edMessage->palette().color(QPalette::Base), QColor(0, 128, 0));
        QVERIFY(w->pcCommand->isEnabled() && w->btnClose->isEnabled());
        QVERIFY(w->btnDefault->isEnabled());
        QVERIFY(!w->pcPort->isEnabled() && !w->btnTcpServerConnect->isEnabled());
        QVERIFY(getSn->isEnabled());
        QCOMPARE(w->pcCommand->currentIndex(), 0);
        QCOMPARE(w->ShownCommandPages(),
                 QStringList({"tsCommon", "tsComm", "tsSecurity", "tsCommand"}));
        {
            // Opening over TCP stores TYPE 1 with the address and port. It also stores the serial
            // line settings and port name as they stood, here the start value "19200,E,8,1".
            const QSettings k = Key();
            QCOMPARE(k.value("TYPE").toInt(), 1);
            QCOMPARE(k.value("NetIP").toString(), QStringLiteral("127.0.0.1"));
            QCOMPARE(k.value("NetPort").toString(), QStringLiteral("%1x").arg(sim_->tcpPort()));
            QCOMPARE(k.value("ComBaudRate").toString(), QStringLiteral("19200,E,8,1"));
            QVERIFY(k.contains("ComPortName"));
        }

        // One framed exchange through the window.
        QVERIFY(w->SendCommand(0x0003));
        QCOMPARE(w->edRequest->text(), QStringLiteral("05 00 04 80 00 00 03 "));
        QVERIFY2(w->edResponse->text().startsWith("06 "), qPrintable(w->edResponse->text()));
        QCOMPARE(w->edResponse->text(), w->responseBuffer().Hex());
        QVERIFY(w->pcCommand->isEnabled());
        QVERIFY(!w->pcPort->isEnabled());  // the link is still open
        // The first word of "last" is the command code the simulator received, which proves that
        // 0x0003 reached it.
        QCOMPARE(sim_->control("last").section(' ', 0, 0), QStringLiteral("0003"));
        w->ShowResult(true);
        QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));

        // A device error names its class.
        QCOMPARE(sim_->control("error 5000"), QStringLiteral("ok"));
        QVERIFY(!w->SendCommand(0x0003));
        QCOMPARE(w->result().status, quint16(0x5000));
        w->ShowResult(false);
        QCOMPARE(w->edMessage->text(), QStringLiteral("Command error!(Error PIN)"));
        QCOMPARE(w->edMessage->palette().color(QPalette::Base), QColor(255, 255, 0));
        QCOMPARE(sim_->control("error off"), QStringLiteral("ok"));

        QTest::mouseClick(w->btnClose, Qt::LeftButton);
        QVERIFY(!w->linkOpen());
        QCOMPARE(w->edStatus->text(), QStringLiteral("Port close"));
        QCOMPARE(w->edMessage->text(), QStringLiteral("Port close"));
        QVERIFY(!w->pcCommand->isEnabled() && !w->btnClose->isEnabled() && !getSn->isEnabled());
        QVERIFY(w->pcPort->isEnabled());
        QVERIFY(!w->SendCommand(0x0003));
        QCOMPARE(w->link().lastFailure(), q2::Failure::NoLink);
    }

    void ptyOpenExchangeClose() {
        auto w = Show();
        // Blanks around a typed name are neither opened nor stored.
        OpenPty(w.get(), QStringLiteral(" %1 ").arg(sim_->ptyPath()));
        QVERIFY(w->serialOpen());
        QCOMPARE(w->edStatus->text(),
                 QStringLiteral("Port open %1 19200,E,8,1").arg(sim_->ptyPath()));
        QCOMPARE(w->edMessage->text(), QStringLiteral("Open communication port ok."));
        {
            const QSettings k = Key();
            QCOMPARE(k.value("TYPE").toInt(), 0);
            QCOMPARE(k.value("ComPortName").toString(), sim_->ptyPath());
            QCOMPARE(k.value("NetIP").toString(), QStringLiteral("192.168.1.101"));
            QCOMPARE(k.value("NetPort").toString(), QStringLiteral("5001"));
        }
        // With the CRC box checked, the request text is two bytes longer than the request sent
        // over TCP without it.
        w->chkCRC->setChecked(true);
        QVERIFY(w->SendCommand(0x0003));
        QCOMPARE(w->edRequest->text(), QStringLiteral("05 00 06 80 01 00 03 7E B1 "));
        QVERIFY(w->edResponse->text().startsWith("06 "));
        // Reopening the same pty path right after closing shows that closing released the port.
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
        QVERIFY(!w->serialOpen());
        // The port is free again.
        OpenPty(w.get(), sim_->ptyPath());
        QVERIFY(w->serialOpen());
    }

    // Only one link is open at a time. Opening the COM port closes TCP, and the connect click
    // afterwards closes the port again.
    void openOnComClosesTcpFirst() {
        auto w = Show();
        ConnectTcp(w.get(), sim_->tcpPort());
        QVERIFY(w->tcpOpen());
        w->pcPort->setCurrentWidget(w->tsCom);
        w->cmbComPort->setEditText(sim_->ptyPath());
        w->btnComOpenClick();
        QVERIFY(w->serialOpen());
        QVERIFY(!w->tcpOpen());
        QVERIFY(w->SendCommand(0x0003));
        // And back: connecting closes the port.
        w->pcPort->setCurrentWidget(w->tsTcpServer);
        w->btnTcpServerConnectClick();
        QVERIFY(w->tcpOpen() && !w->serialOpen());
    }

    void closeWhileExchangeWaits() {
        auto w = Show();
        ConnectTcp(w.get(), sim_->tcpPort());
        QVERIFY(w->tcpOpen());
        // The answer is held for 3000 ms, the exchange may wait up to 5000 ms, and the timer
        // closes the link after 200 ms. The failure must therefore be LinkLost rather than a
        // timeout.
        QCOMPARE(sim_->control("delay 3000"), QStringLiteral("ok"));
        // The timer can only fire while SendCommand processes events. Capturing w by reference is
        // valid because w outlives that call.
        QTimer::singleShot(200, w.get(), [&w] { w->CloseLink(); });
        QVERIFY(!w->SendCommand(0x0003, {}, 5000));
        QCOMPARE(w->link().lastFailure(), q2::Failure::LinkLost);
        QVERIFY(!w->linkOpen());
        // The pages follow the link, not the end of the exchange.
        QVERIFY(!w->pcCommand->isEnabled());
        QVERIFY(w->pcPort->isEnabled());
        QVERIFY(!w->pbMain->isVisible());
        // Resetting the delay lets the exchange after reconnecting answer at once.
        QCOMPARE(sim_->control("delay 0"), QStringLiteral("ok"));
        // The window goes on working.
        ConnectTcp(w.get(), sim_->tcpPort());
        QVERIFY(w->tcpOpen());
        QVERIFY(w->SendCommand(0x0003));
    }

    void peerDropShowsLinkClosed() {
        auto w = Show();
        ConnectTcp(w.get(), sim_->tcpPort());
        QVERIFY(w->tcpOpen());
        // "disconnect now" makes the simulator drop the connection. QTRY_COMPARE keeps processing
        // events until the window notices, up to its default 5 s limit.
        QCOMPARE(sim_->control("disconnect now"), QStringLiteral("ok"));
        QTRY_COMPARE(w->edStatus->text(), QStringLiteral("Port close"));
        QVERIFY(!w->linkOpen());
        QVERIFY(!w->pcCommand->isEnabled() && !w->btnClose->isEnabled());
        QVERIFY(w->pcPort->isEnabled() && w->btnTcpServerConnect->isEnabled());
        ConnectTcp(w.get(), sim_->tcpPort());
        QVERIFY(w->tcpOpen());
        QVERIFY(w->SendCommand(0x0003));
    }

    void progressBarForLongCommands() {
        auto w = Show();
        ConnectTcp(w.get(), sim_->tcpPort());
        // A 400 ms answer lasts long enough for the 50 ms probe to sample the bar several times.
        // seen latches any visible sample, and the bar must be hidden again once the exchange
        // ends.
        QCOMPARE(sim_->control("delay 400"), QStringLiteral("ok"));
        bool seen = false;
        QTimer probe;
        connect(&probe, &QTimer::timeout, [&] { seen = seen || w->pbMain->isVisible(); });
        probe.start(50);
        QVERIFY(w->SendCommand(0x0003, {}, 2000));
        probe.stop();
        QVERIFY(seen);
        QVERIFY(!w->pbMain->isVisible());
        QCOMPARE(sim_->control("delay 0"), QStringLiteral("ok"));
    }

    void languageChoiceClosesLink() {
        auto w = Show();
        ConnectTcp(w.get(), sim_->tcpPort());
        QVERIFY(w->tcpOpen());
        // Choosing a language closes the link, translates the status, keeps the two menu items
        // exclusive and stores the flag at once. Choosing English afterwards overwrites the stored
        // flag.
        w->mnuSimplified->trigger();
        QVERIFY(!w->linkOpen());
        QCOMPARE(w->edStatus->text(),
                 QString::fromUtf8("端口已关闭"));  // "Port close", now translated
        QVERIFY(w->mnuSimplified->isChecked() && !w->mnuEnglish->isChecked());
        QCOMPARE(w->languageIndex(), 1);
        QCOMPARE(Key().value("LanguageFlag").toString(), QStringLiteral("ChineseGB"));
        QCOMPARE(w->mnuSimplified->text(), QString::fromUtf8("&Simplified Chinese(简体)"));
        w->mnuEnglish->trigger();
        QCOMPARE(Key().value("LanguageFlag").toString(), QStringLiteral("English"));
        // The stored link and language come back at the next start.
        auto again = Show();
        QCOMPARE(again->pcPort->currentWidget(), again->tsTcpServer);
        QCOMPARE(again->edTcpServerPort->text(), QString::number(sim_->tcpPort()));
        QCOMPARE(again->languageIndex(), 0);
    }

    void exitReleasesThePort() {
        auto w = Show();
        OpenPty(w.get(), sim_->ptyPath());
        QVERIFY(w->serialOpen());
        // Exit closes the serial port while the old window still exists. The new window can open
        // the same pty only because of that.
        w->mnuExit->trigger();
        QVERIFY(!w->serialOpen());
        auto next = Show();
        OpenPty(next.get(), sim_->ptyPath());
        QVERIFY(next->serialOpen());
    }

    void factoryEditionTurnsToFactoryPage() {
        // EditionFromNames returns an optional. Here "factory" is known to parse, so it is
        // dereferenced directly.
        auto w = Show(*q2::EditionFromNames("factory"));
        ConnectTcp(w.get(), sim_->tcpPort());
        QVERIFY(w->tcpOpen());
        // The factory edition turns the command pages to tsFactory once a link opens.
        QCOMPARE(w->pcCommand->currentWidget()->objectName(), QStringLiteral("tsFactory"));
        QVERIFY(w->IsTabShown("tsFactory"));
    }
};

// QTEST_MAIN creates a full application object, which the shown windows need.
QTEST_MAIN(TstAppLink)
#include "tst_app_link.moc"
