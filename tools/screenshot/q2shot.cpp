// Saves a picture of the window (for the README and the user guide), then quits. Kept out of
// q2tools so the shipped program writes no files.
//
//   q2shot FILE.png                                    the window as it starts
//   q2shot --connect --get-device --page tsComm FILE.png
//   q2shot --connect --get-device --traffic FILE.png
//
// The window starts with the stored settings (language, NET address), as at a real start; the
// screenshot script points them at a running q2sim.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QEventLoop>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <cstdio>

#include "edition.h"
#include "frmmodule.h"
#include "trafficlog.h"

namespace {

void Settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void Warn(const QString& text) {
    std::fprintf(stderr, "q2shot: %s\n", qPrintable(text));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Q2 Tools"));
    QApplication::setOrganizationName(QStringLiteral("VESKA"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Saves a picture of the Q2 Tools window."));
    parser.addHelpOption();
    const QCommandLineOption connectOption(QStringLiteral("connect"),
                                           QStringLiteral("Press Connect on the NET page first."));
    const QCommandLineOption getDevice(
        QStringLiteral("get-device"),
        QStringLiteral("Press Get Device once connected, so the device's pages show."));
    const QCommandLineOption page(QStringLiteral("page"),
                                  QStringLiteral("Bring this page (tab object name) to the front."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption traffic(QStringLiteral("traffic"),
                                     QStringLiteral("Show the traffic log pane."));
    const QCommandLineOption edition(QStringLiteral("edition"),
                                     QStringLiteral("Edition names (default: tools)."),
                                     QStringLiteral("NAMES"), QStringLiteral("tools"));
    parser.addOptions({connectOption, getDevice, page, traffic, edition});
    parser.addPositionalArgument(QStringLiteral("FILE.png"), QStringLiteral("Picture to write."));
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        Warn(QStringLiteral("one output file expected"));
        return 2;
    }
    const auto chosen = q2::EditionFromNames(parser.value(edition));
    if (!chosen) {
        Warn(QStringLiteral("unknown edition %1").arg(parser.value(edition)));
        return 2;
    }

    TfrmModule window(*chosen);
    window.show();
    Settle(300);
    if (parser.isSet(connectOption)) {
        window.pcPort->setCurrentWidget(window.tsTcpServer);
        window.btnTcpServerConnectClick();
        if (!window.linkOpen()) {
            Warn(QStringLiteral("could not connect to %1:%2")
                     .arg(window.cmbTcpServerIP->currentText(), window.edTcpServerPort->text()));
            return 1;
        }
    }
    if (parser.isSet(getDevice)) {
        auto* button = window.findChild<QAbstractButton*>(QStringLiteral("btnGetSN"));
        if (!button) {
            Warn(QStringLiteral("no Get Device button"));
            return 1;
        }
        button->click();
    }
    if (parser.isSet(page)) {
        const QString name = parser.value(page);
        if (!window.findChild<QWidget*>(name)) {
            Warn(QStringLiteral("no page %1").arg(name));
            return 1;
        }
        // A page this device does not use is still worth a picture.
        if (!window.IsTabShown(name)) window.SetTabShown(name, true);
        window.ShowPage(name);
    }
    if (parser.isSet(traffic)) {
        window.trafficLog->show();
        window.trafficLog->sgTraffic->scrollToBottom();
    }
    Settle(300);
    const QString out = parser.positionalArguments().constFirst();
    if (!window.grab().save(out)) {
        Warn(QStringLiteral("cannot write %1").arg(out));
        return 1;
    }
    window.CloseLink();
    return 0;
}
