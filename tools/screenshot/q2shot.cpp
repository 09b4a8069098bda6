// Saves a picture of the window as it starts with the stored settings (for the README), then quits.
// Kept out of q2tools so the shipped program writes no files.
#include <QApplication>
#include <QTimer>

#include "edition.h"
#include "frmmodule.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        fprintf(stderr, "usage: q2shot FILE.png\n");
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Q2 Tools"));
    QApplication::setOrganizationName(QStringLiteral("VESKA"));
    q2::Edition edition{};
    edition.toolsEdition = true;
    TfrmModule window(edition);
    window.show();
    const QString out = QString::fromLocal8Bit(argv[1]);
    int rc = 0;
    QTimer::singleShot(500, &window, [&] {
        if (!window.grab().save(out)) rc = 1;
        QApplication::quit();
    });
    QApplication::exec();
    return rc;
}
