// The port box of the real window follows serial adapters plugged in and pulled out while it is
// open, keeps what the operator typed, and offers COM names where the system uses them.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "frmmodule.h"

namespace {

QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

q2::ListedPort Node(const char* name) {
    return {QLatin1String(name), QStringLiteral("/dev/") + QLatin1String(name)};
}

}  // namespace

class TstPorts : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir settingsDir_;

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(settingsDir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }

    void hotPlugKeepsTheTypedName() {
        TfrmModule w(q2::Edition{});
        w.show();
        QList<q2::ListedPort> plugged{Node("ttyS0")};
        w.SetPortSource([&plugged] { return plugged; }, q2::PortNaming::DeviceNodes);
        w.pcPort->setCurrentWidget(w.tsCom);
        QCOMPARE(Items(w.cmbComPort), QStringList({"/dev/ttyS0"}));
        // The list is looked at again every few seconds while the window is open.
        QVERIFY(w.tmrPortList->isActive());
        QVERIFY(w.tmrPortList->interval() <= 3000);

        // The operator types a name that is not listed (yet), the cursor mid-way.
        w.cmbComPort->setEditText(QStringLiteral("/dev/ttyUSB9"));
        w.cmbComPort->lineEdit()->setCursorPosition(5);
        plugged << Node("ttyUSB0");
        w.tmrPortListTimer();
        QCOMPARE(Items(w.cmbComPort), QStringList({"/dev/ttyS0", "/dev/ttyUSB0"}));
        QCOMPARE(w.cmbComPort->currentText(), QStringLiteral("/dev/ttyUSB9"));
        QCOMPARE(w.cmbComPort->lineEdit()->cursorPosition(), 5);

        // Chosen from the list, then pulled out: the name stays for when it comes back.
        w.cmbComPort->setCurrentIndex(1);
        plugged.removeLast();
        w.tmrPortListTimer();
        QCOMPARE(Items(w.cmbComPort), QStringList({"/dev/ttyS0"}));
        QCOMPARE(w.cmbComPort->currentText(), QStringLiteral("/dev/ttyUSB0"));
        plugged << Node("ttyUSB0");
        w.tmrPortListTimer();
        QCOMPARE(w.cmbComPort->currentIndex(), 1);

        // Nothing changes while the NET page is in front; the list catches up on the COM page.
        w.pcPort->setCurrentWidget(w.tsTcpServer);
        plugged << Node("ttyACM0");
        w.tmrPortListTimer();
        QCOMPARE(w.cmbComPort->count(), 2);
        w.pcPort->setCurrentWidget(w.tsCom);
        w.tmrPortListTimer();
        QCOMPARE(w.cmbComPort->count(), 3);
    }

    // The ports are first listed just after the window is on screen; a name typed before that
    // stays.
    void nameTypedBeforeTheFirstListingStays() {
        TfrmModule w(q2::Edition{});
        w.show();
        w.cmbComPort->setEditText(QStringLiteral("/dev/ttyTYPED"));
        QTRY_VERIFY(w.allPagesBuilt());
        QCOMPARE(w.cmbComPort->currentText(), QStringLiteral("/dev/ttyTYPED"));
    }

    // Open pressed before the first listing (a script, a quick hand) opens the name the box
    // shows, even when it is the stored name and the system does not list it: no start choice
    // replaces it behind the operator's back.
    void openBeforeTheFirstListingOpensTheNameShown() {
        int master = -1, slave = -1;
        char name[256] = {};
        QVERIFY(::openpty(&master, &slave, name, nullptr, nullptr) == 0);
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        termios raw{};
        ::tcgetattr(slave, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(slave, TCSANOW, &raw);
        const auto closeBoth = qScopeGuard([&] {
            ::close(master);
            ::close(slave);
        });
        const QString path = QString::fromLocal8Bit(name);
        {
            // The first window stores the pty's name with a successful open.
            TfrmModule w(q2::Edition{});
            w.show();
            QTRY_VERIFY(w.allPagesBuilt());
            w.cmbComPort->setEditText(path);
            QTest::mouseClick(w.btnComOpen, Qt::LeftButton);
            QVERIFY(w.linkOpen());
        }
        TfrmModule w(q2::Edition{});
        w.show();
        QVERIFY(!w.allPagesBuilt());
        w.pcPort->setCurrentWidget(w.tsCom);
        w.cmbComPort->setEditText(path);
        QTest::mouseClick(w.btnComOpen, Qt::LeftButton);
        QVERIFY(w.linkOpen());
        QCOMPARE(w.cmbComPort->currentText(), path);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnGetID")), Qt::LeftButton);
        // And the request goes out on that line.
        QByteArray received;
        const auto readLine = [&] {
            char buf[64];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0) received.append(buf, n);
            return !received.isEmpty();
        };
        QTRY_VERIFY(readLine());
        QCOMPARE(received.at(0), char(0x05));
    }

    // The names of a system with COM ports, through the same window code.
    void comNames() {
        TfrmModule w(q2::Edition{});
        w.show();
        QList<q2::ListedPort> plugged{{"COM3", "\\\\.\\COM3"}, {"COM10", "\\\\.\\COM10"}};
        w.SetPortSource([&plugged] { return plugged; }, q2::PortNaming::ComNames);
        QCOMPARE(Items(w.cmbComPort), QStringList({"COM3", "COM10"}));
        // None listed: the sixteen usual names are offered.
        plugged.clear();
        w.pcPort->setCurrentWidget(w.tsCom);
        w.tmrPortListTimer();
        QCOMPARE(w.cmbComPort->count(), 16);
        QCOMPARE(w.cmbComPort->itemText(0), QStringLiteral("COM1"));
        QCOMPARE(w.cmbComPort->itemText(15), QStringLiteral("COM16"));
        // Device nodes have no such fallback.
        w.SetPortSource([] { return QList<q2::ListedPort>(); }, q2::PortNaming::DeviceNodes);
        QCOMPARE(w.cmbComPort->count(), 0);
    }
};

QTEST_MAIN(TstPorts)
#include "tst_ports.moc"
