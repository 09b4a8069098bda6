// NET Search and Web Config on the real window. The whole program runs in a network namespace of
// its own; each simulated module is q2sim in another namespace, joined to this one by a veth
// pair, so the window's broadcast really crosses a link and the answers come back over it. Port
// 988 is then this program's alone, whatever else runs on the machine. Where namespaces are not
// allowed (they need root), the searches are skipped, saying so.
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>
#include <QUrl>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <memory>

#include <linux/capability.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "frmmodule.h"
#include "messages.h"
#include "simprocess.h"
#include "transport/discovery.h"

namespace {

// errno of the unshare at start; 0 when the program has a network of its own.
int namespaceError = -1;

// Runs a command to its end; empty when it succeeded, else what went wrong.
QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("%1 %2: %3")
            .arg(program, args.join(QLatin1Char(' ')), QString::fromLocal8Bit(p.readAll()));
    return {};
}

constexpr const char* kWindowAddress = "10.77.0.1/24";

// Modules on the far side of a link: one q2sim in a namespace of its own answering from each of
// `addresses` (10.77.0.x), this program's side being 10.77.0.1 with the default route over the
// link, so a broadcast goes out there.
class ModuleNet {
  public:
    explicit ModuleNet(const QStringList& addresses, int delayMs = 0) {
        error_ = Start(addresses, delayMs);
    }
    ~ModuleNet() {
        // The pair goes with either end; the simulator's namespace goes with the simulator.
        if (!local_.isEmpty()) Run(QStringLiteral("ip"), {"link", "del", local_});
        if (sim_.state() != QProcess::NotRunning) {
            sim_.kill();
            sim_.waitForFinished(3000);
        }
    }
    QString error() const { return error_; }

    // One control line of the simulator, over the link.
    QString Control(const QString& line) {
        QTcpSocket s;
        s.connectToHost(address_, controlPort_);
        if (!s.waitForConnected(3000)) return s.errorString();
        s.write((line + QLatin1Char('\n')).toUtf8());
        while (!s.canReadLine())
            if (!s.waitForReadyRead(3000)) return QStringLiteral("no reply");
        return QString::fromUtf8(s.readLine()).trimmed();
    }

  private:
    QString Start(const QStringList& addresses, int delayMs) {
        static int count = 0;
        ++count;
        local_ = QStringLiteral("q2w%1").arg(count);
        const QString remote = QStringLiteral("q2m%1").arg(count);
        address_ = addresses.first();
        QStringList args = {"--net",
                            "--",
                            SimProcess::executable(),
                            "--discovery",
                            "--discovery-from",
                            addresses.join(QLatin1Char(',')),
                            "--control",
                            "*:0"};
        if (delayMs > 0) args << "--discovery-delay" << QString::number(delayMs);
        sim_.setProcessChannelMode(QProcess::MergedChannels);
        sim_.start(QStringLiteral("unshare"), args);
        QByteArray out;
        QElapsedTimer clock;
        clock.start();
        while (!out.contains("q2sim: ready") && clock.elapsed() < 10000) {
            if (!sim_.waitForReadyRead(500) && sim_.state() == QProcess::NotRunning) break;
            out += sim_.readAll();
        }
        if (!out.contains("q2sim: ready")) {
            const QString what =
                QStringLiteral("q2sim did not start: ") + QString::fromLocal8Bit(out);
            local_.clear();
            return what;
        }
        const qsizetype at = out.indexOf("q2sim: control ");
        controlPort_ = quint16(out.mid(at).split('\n').first().split(':').last().toUInt());
        const QString pid = QString::number(sim_.processId());
        const QString ns = QStringLiteral("--net=/proc/%1/ns/net").arg(pid);
        QStringList steps[] = {
            {"ip", "link", "add", local_, "type", "veth", "peer", "name", remote, "netns", pid},
            {"ip", "addr", "add", kWindowAddress, "dev", local_},
            {"ip", "link", "set", local_, "up"},
            {"ip", "route", "replace", "default", "dev", local_},
            {"nsenter", ns, "ip", "link", "set", remote, "up"},
        };
        for (QStringList& step : steps) {
            const QString program = step.takeFirst();
            if (const QString e = Run(program, step); !e.isEmpty()) return e;
        }
        for (const QString& a : addresses) {
            const QString e =
                Run(QStringLiteral("nsenter"), {ns, "ip", "addr", "add", a + "/24", "dev", remote});
            if (!e.isEmpty()) return e;
        }
        return {};
    }

    QProcess sim_;
    QString local_;
    QString address_;
    quint16 controlPort_ = 0;
    QString error_;
};

// Lowers or raises one capability in the calling thread's effective set.
bool SetEffectiveCapability(int capability, bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    const quint32 bit = 1u << (capability % 32);
    if (on)
        data[capability / 32].effective |= bit;
    else
        data[capability / 32].effective &= ~bit;
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Stands in for the web browser: takes the URLs the window opens.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> urls;
  public Q_SLOTS:
    void open(const QUrl& url) { urls << url; }
};

QStringList Items(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

}  // namespace

class TstDiscoveryWindow : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir settingsDir_;
    QString skipReason_;

    static std::unique_ptr<TfrmModule> Window() {
        auto w = std::make_unique<TfrmModule>(q2::Edition{});
        w->show();
        w->pcPort->setCurrentWidget(w->tsTcpServer);
        return w;
    }
    // Presses NET Search and waits until the window takes input again: the time that took, or
    // -1 when the window took input during the search or the search did not end.
    static qint64 Search(TfrmModule* w) {
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        const bool disabled = !w->isEnabled() && w->tmeSearch->isActive();
        if (!QTest::qWaitFor([w] { return w->isEnabled(); }, 5000) || !disabled) return -1;
        return clock.elapsed();
    }

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(settingsDir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
        if (namespaceError != 0) {
            skipReason_ = QStringLiteral(
                              "no network namespace of its own (unshare: %1): the searches "
                              "across a link need root")
                              .arg(QString::fromLocal8Bit(std::strerror(namespaceError)));
        } else if (const QString e = Run(QStringLiteral("ip"), {"link", "set", "lo", "up"});
                   !e.isEmpty()) {
            skipReason_ = QStringLiteral("iproute2 is needed (scripts/deps.sh): ") + e;
        }
    }

    void searchListsEachModuleOnce() {
        if (!skipReason_.isEmpty()) QSKIP(qPrintable(skipReason_));
        ModuleNet net({"10.77.0.2"});
        QVERIFY2(net.error().isEmpty(), qPrintable(net.error()));
        auto w = Window();
        w->cmbTcpServerIP->setEditText("192.168.1.101");
        // Eleven probes 100 ms apart, the window off meanwhile; every probe is answered, the
        // module is listed once and shown.
        QVERIFY(Search(w.get()) >= 1000);
        QVERIFY(!w->tmeSearch->isActive());
        QCOMPARE(net.Control("probes"), QStringLiteral("11 48 4C 4B"));
        QCOMPARE(Items(w->cmbTcpServerIP), QStringList{"10.77.0.2"});
        QCOMPARE(w->cmbTcpServerIP->currentText(), QStringLiteral("10.77.0.2"));
        QVERIFY(!w->edMessage->text().contains(QLatin1String("988")));
        // The next search starts from an empty list and finds it again.
        w->cmbTcpServerIP->setEditText("10.0.0.9");
        QVERIFY(Search(w.get()) >= 1000);
        QCOMPARE(net.Control("probes").section(QLatin1Char(' '), 0, 0), QStringLiteral("22"));
        QCOMPARE(Items(w->cmbTcpServerIP), QStringList{"10.77.0.2"});
        QCOMPARE(w->cmbTcpServerIP->currentText(), QStringLiteral("10.77.0.2"));
    }

    void modulesListedInOrderOfFirstAnswer() {
        if (!skipReason_.isEmpty()) QSKIP(qPrintable(skipReason_));
        ModuleNet net({"10.77.0.30", "10.77.0.4", "10.77.0.200"});
        QVERIFY2(net.error().isEmpty(), qPrintable(net.error()));
        auto w = Window();
        QVERIFY(Search(w.get()) >= 1000);
        QCOMPARE(Items(w->cmbTcpServerIP), (QStringList{"10.77.0.30", "10.77.0.4", "10.77.0.200"}));
        QCOMPARE(w->cmbTcpServerIP->currentText(), QStringLiteral("10.77.0.30"));
    }

    void answersAfterTheLastProbeAreAdded() {
        if (!skipReason_.isEmpty()) QSKIP(qPrintable(skipReason_));
        // The first answer comes 2.6 s after the press, long after the search ended.
        ModuleNet net({"10.77.0.6"}, 2500);
        QVERIFY2(net.error().isEmpty(), qPrintable(net.error()));
        auto w = Window();
        QVERIFY(Search(w.get()) >= 1000);
        QCOMPARE(w->cmbTcpServerIP->count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(Items(w->cmbTcpServerIP), QStringList{"10.77.0.6"}, 5000);
        QCOMPARE(w->cmbTcpServerIP->currentText(), QStringLiteral("10.77.0.6"));
    }

    void portNotAvailableIsReported_data() {
        QTest::addColumn<bool>("inUse");  // else: no right to bind a port below 1024
        QTest::addColumn<QString>("reason");
        QTest::newRow("in use") << true << "another program uses it";
        QTest::newRow("no rights") << false << "it needs administrator rights";
    }

    void portNotAvailableIsReported() {
        QFETCH(bool, inUse);
        QFETCH(QString, reason);
        if (!skipReason_.isEmpty()) QSKIP(qPrintable(skipReason_));
        ModuleNet net({"10.77.0.7"});
        QVERIFY2(net.error().isEmpty(), qPrintable(net.error()));
        // Another program on the port, or this one without the right to low ports (sockets
        // are bound on this thread, whose rights these are).
        auto blocker = std::make_unique<QUdpSocket>();
        if (inUse)
            QVERIFY(blocker->bind(QHostAddress::AnyIPv4, q2::kDiscoveryPort,
                                  QAbstractSocket::DontShareAddress));
        else
            QVERIFY(SetEffectiveCapability(CAP_NET_BIND_SERVICE, false));
        auto w = Window();
        QVERIFY(Search(w.get()) >= 1000);
        if (!inUse) QVERIFY(SetEffectiveCapability(CAP_NET_BIND_SERVICE, true));
        auto* listener = w->findChild<q2::DiscoveryListener*>();
        QVERIFY(listener);
        QVERIFY(listener->isBound());
        QVERIFY(!listener->onDiscoveryPort());
        QCOMPARE(w->edMessage->text(),
                 QStringLiteral("NET Search could not listen on UDP port 988 (%1). It listens on "
                                "port %2 instead and finds only the modules that answer to that "
                                "port.")
                     .arg(reason)
                     .arg(listener->localPort()));
        QCOMPARE(w->edMessage->palette().color(QPalette::Base), QColor(255, 255, 0));
        // The probes left from that port, and a module that answers to it is still found.
        if (inUse) {
            QVERIFY(blocker->hasPendingDatagrams());
            QCOMPARE(blocker->receiveDatagram().senderPort(), int(listener->localPort()));
        }
        QCOMPARE(Items(w->cmbTcpServerIP), QStringList{"10.77.0.7"});

        // Once the port can be had, the next search takes it, and says nothing.
        blocker.reset();
        w->tmrMsgClearTimer();
        QVERIFY(Search(w.get()) >= 1000);
        QVERIFY(listener->onDiscoveryPort());
        QCOMPARE(w->edMessage->text(), QString());
        QCOMPARE(Items(w->cmbTcpServerIP), QStringList{"10.77.0.7"});
    }

    void webConfig_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");  // empty: nothing opens
        QTest::newRow("address") << "192.168.1.101"
                                 << "http://192.168.1.101/";
        // The numbers the check accepted, with dots: a browser reaches no host with commas.
        QTest::newRow("commas") << "192,168,1,101"
                                << "http://192.168.1.101/";
        QTest::newRow("blanks around") << " 10.0.0.7 "
                                       << "http://10.0.0.7/";
        QTest::newRow("octet 255") << "192.168.1.255"
                                   << "";
        QTest::newRow("first octet 0") << "0.168.1.101"
                                       << "";
        QTest::newRow("last octet 0") << "192.168.1.0"
                                      << "";
        QTest::newRow("three parts") << "192.168.1"
                                     << "";
    }

    void webConfig() {
        QFETCH(QString, text);
        QFETCH(QString, url);
        UrlCatcher browser;
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
        auto w = Window();
        w->tmrMsgClearTimer();
        w->cmbTcpServerIP->setEditText(text);
        QTest::mouseClick(w->btnWebConfig, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QCOMPARE(browser.urls.size(), url.isEmpty() ? 0 : 1);
        if (!url.isEmpty()) QCOMPARE(browser.urls.first().toString(), url);
        // Nothing is said either way.
        QCOMPARE(w->edMessage->text(), QString());
    }

    // With no browser to take the page, the operator is told so.
    void webConfigWithoutBrowser() {
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QSKIP("a real desktop would start its browser");
        auto w = Window();
        w->cmbTcpServerIP->setEditText("192.168.1.101");
        QTest::mouseClick(w->btnWebConfig, Qt::LeftButton);
        QCOMPARE(w->edMessage->text(),
                 QStringLiteral("No web browser could open http://192.168.1.101/."));
    }
};

int main(int argc, char** argv) {
    // Before the first thread starts: the whole program moves to a network of its own.
    namespaceError = ::unshare(CLONE_NEWNET) == 0 ? 0 : errno;
    QApplication app(argc, argv);
    TstDiscoveryWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_discovery_window.moc"
