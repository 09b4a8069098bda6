/*
 * Starts the Qt application, shows the module window for an edition fixed at build time, and runs
 * the event loop. The Application subclass catches any exception thrown while an event is
 * delivered, shows it in a message box over the active window, and lets the tool go on running.
 */
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <exception>

#include "edition.h"
#include "frmmodule.h"
#include "messages.h"

#ifndef Q2_EDITION_FACTORY
// Without Q2_EDITION_FACTORY from the build, only the tools edition flag is set.
#define Q2_EDITION_FACTORY 0
#define Q2_EDITION_FULLVIEW 0
#define Q2_EDITION_MODULE 0
#define Q2_EDITION_TOOLS 1
#define Q2_EDITION_RF 0
#define Q2_EDITION_CEFCC 0
#endif

namespace {

constexpr q2::Edition kEdition{Q2_EDITION_FACTORY != 0, Q2_EDITION_FULLVIEW != 0, Q2_EDITION_MODULE != 0,
                               Q2_EDITION_TOOLS != 0,   Q2_EDITION_RF != 0,       Q2_EDITION_CEFCC != 0};

// An exception that escapes an event handler is shown, and the tool carries on.
class Application : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            QMessageBox::critical(activeWindow(), applicationName(), QString::fromLocal8Bit(e.what()));
        } catch (...) {
            QMessageBox::critical(activeWindow(), applicationName(), q2::Msg("Unexpected error."));
        }
        // Reached only after an exception was shown, so Qt treats the event as not handled.
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Q2 Tools"));
    QApplication::setOrganizationName(QStringLiteral("VESKA"));
    // The installed desktop entry and icon carry this name: desktops match the window to them.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.q2tools.Q2Tools"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.q2tools.Q2Tools")));
    // Exceptions during event delivery are caught in notify; others, such as a failure while
    // building the window, end the program with status 1.
    try {
        TfrmModule frmModule(kEdition);
        frmModule.show();
        return QApplication::exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QApplication::applicationName(), QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
