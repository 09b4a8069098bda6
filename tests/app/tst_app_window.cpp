// The real window, offscreen, without a device: start-up, editions, layout, the addressing bar,
// the message bar and failed opens.
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "frmmodule.h"
#include "language.h"
#include "pagekit.h"
#include "stalledlistener.h"
#include "windowsteps.h"

using q2::Edition;

namespace {

// Builds an edition from its names and the full-view flag. The value from EditionFromNames is
// dereferenced at once, so every caller passes names the tests expect to parse, such as "command"
// or "module;factory".
Edition Ed(const char* names, bool fullView = false) {
    return *q2::EditionFromNames(QLatin1String(names), fullView);
}

// Opens the native user-scope settings for one application name under the fixed organisation. The
// default name is the store that the plain window reads, as storedTypeChoosesPortPage shows.
// initTestCase points that scope at a temporary directory, so reads and writes here stay inside
// it.
QSettings Key(const char* application = "Q2CommandTools") {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("VESKA"),
                     QLatin1String(application));
}

// Constructs the window for an edition, shows it and hands back ownership, so each test's window
// is deleted when the test returns. A default Edition gives the plain tools window, titled "Q2
// Tools D0796".
std::unique_ptr<TfrmModule> Show(const Edition& e = {}) {
    auto w = std::make_unique<TfrmModule>(e);
    w->show();
    return w;
}

// Looks a child up by object name anywhere below the widget. When none exists it warns with the
// name and returns null, so the log names the control before the caller uses the pointer.
template <typename T>
T* Find(QWidget* w, const char* name) {
    T* child = w->findChild<T*>(QLatin1String(name));
    if (!child) qWarning("no control %s", name);
    return child;
}

// The message bar's state is read from the Base colour of edMessage's palette. The tests expect
// yellow for a closed port or a failure and green for a good result.
QColor BarColour(TfrmModule* w) {
    return w->edMessage->palette().color(QPalette::Base);
}

// The central widget's height tells the layouts apart: the full layout is exactly 525 high and the
// compact one is less.
int ClientHeight(TfrmModule* w) {
    return w->centralWidget()->height();
}

// Everything a widget shows or holds, one line per widget, keyed by its place in the tree.
QStringList Snapshot(QWidget* window) {
    QStringList lines;
    // A generic lambda cannot name itself, so it takes itself as its first argument and passes
    // itself on to recurse.
    const auto visit = [&lines](const auto& self, QWidget* w, const QString& path) -> void {
        // Each line records the hidden flag, the effective enabled state, whether the widget was
        // not disabled on its own account (WA_ForceDisabled clear gives 1), and the font's family,
        // size and weight.
        QString line = path + QStringLiteral(" hidden=%1 enabled=%2/%3 font=%4/%5/%6")
                                  .arg(w->isHidden())
                                  .arg(w->isEnabled())
                                  .arg(!w->testAttribute(Qt::WA_ForceDisabled))
                                  .arg(w->font().family())
                                  .arg(w->font().pointSizeF())
                                  .arg(w->font().bold());
        // Geometry is recorded only for widgets in sight, so two trees compare equal when only
        // unseen widgets differ in place.
        if (w->isVisible())
            line += QStringLiteral(" geometry=%1,%2 %3x%4")
                        .arg(w->x())
                        .arg(w->y())
                        .arg(w->width())
                        .arg(w->height());
        if (auto* l = qobject_cast<QLabel*>(w)) line += QStringLiteral(" text=") + l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            line += QStringLiteral(" text=%1 checked=%2").arg(b->text()).arg(b->isChecked());
        // The running clock shows the time of the snapshot.
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->objectName() != QLatin1String("edClock"))
            line += QStringLiteral(" text=") + e->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) line += QStringLiteral(" title=") + g->title();
        // A combo box adds its current index and then every entry, each prefixed with '|', so a
        // changed list or order shows up.
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            line += QStringLiteral(" current=%1").arg(c->currentIndex());
            for (int i = 0; i < c->count(); ++i) line += QLatin1Char('|') + c->itemText(i);
        }
        // Each page of a tab widget is written as object name, caption, tab visible and tab
        // enabled, so both captions and page order are compared.
        if (auto* t = qobject_cast<QTabWidget*>(w)) {
            line += QStringLiteral(" current=%1").arg(t->currentIndex());
            for (int i = 0; i < t->count(); ++i)
                line += QStringLiteral("|%1:%2:%3:%4")
                            .arg(t->widget(i)->objectName(), t->tabText(i))
                            .arg(t->isTabVisible(i))
                            .arg(t->isTabEnabled(i));
        }
        // The widget's own line goes in before its children's lines, giving a pre-order listing in
        // which a parent always comes before what it holds.
        lines << line;
        // The parts of Qt's composite controls follow their owner's state when shown.
        if (qobject_cast<QTabBar*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractScrollArea*>(w))
            return;
        // Counts siblings by name so that every path segment is unique. Two unnamed labels under
        // one parent become QLabel#0 and QLabel#1, and the same names in another parent start
        // again at 0.
        QHash<QString, int> seen;
        for (QObject* o : w->children()) {
            auto* child = qobject_cast<QWidget*>(o);
            // Non-widget children such as timers and actions are skipped, and so are separate
            // top-level windows parented to the widget.
            if (!child || child->isWindow()) continue;
            // Unnamed children fall back to their class name, so their paths still depend only on
            // class and order.
            const QString name = child->objectName().isEmpty()
                                     ? QLatin1String(child->metaObject()->className())
                                     : child->objectName();
            self(self, child,
                 path + QLatin1Char('/') + name + QLatin1Char('#') + QString::number(seen[name]++));
        }
    };
    // The root path is the window's object name, so both windows being compared must share it.
    visit(visit, window, window->objectName());
    return lines;
}

// A loopback port that nothing listens on.
quint16 ClosedPort() {
    // Listening on port 0 lets the system choose a free loopback port. The number is read and the
    // server is closed again, leaving a port with no listener.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

}  // namespace

// Registers Edition with the meta-type system so that data columns can carry it through
// QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(q2::Edition)

class TstAppWindow : public QObject {
    Q_OBJECT
  private:
    // Lives for the whole run and holds every settings file the windows write. It is removed with
    // its contents when the test object is destroyed.
    QTemporaryDir settingsDir_;

  private Q_SLOTS:
    // Runs once before all tests. It sends native user-scope settings into the temporary
    // directory, and a directory that could not be created stops the run.
    void initTestCase() {
        QVERIFY(settingsDir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }
    // Before each test, deletes the organisation's settings folder inside the temporary directory.
    // Every test therefore starts with an empty store, which firstStartDefaults and
    // failedSerialOpen check directly.
    void init() { QDir(settingsDir_.path() + QStringLiteral("/VESKA")).removeRecursively(); }
    // A test that starts in another language leaves the next one in English.
    void cleanup() { q2::ApplyLanguage(nullptr, 0); }

    // With an empty store, checks the start state of every port box, the language menu, the
    // layout, the closed link, the message bar and the addressing bar.
    void firstStartDefaults() {
        auto w = Show();
        QCOMPARE(w->windowTitle(), QStringLiteral("Q2 Tools D0796"));
        // The serial page is the first port page shown when no TYPE is stored.
        QCOMPARE(w->pcPort->currentWidget(), w->tsCom);
        // Ports the system lists come first; with none, the start name stands.
        const QString port =
            w->cmbComPort->count() ? w->cmbComPort->itemText(0) : QStringLiteral("COM1");
        QCOMPARE(w->cmbComPort->currentText(), port);
        QCOMPARE(w->cmbComBaud->currentText(), QStringLiteral("19200"));
        QCOMPARE(w->cmbComParity->currentText(), QStringLiteral("Even Parity"));
        QCOMPARE(w->cmbComData->currentText(), QStringLiteral("8 Data Bits"));
        QCOMPARE(w->cmbComStop->currentText(), QStringLiteral("1 Stop Bits"));
        QCOMPARE(w->cmbTcpServerIP->currentText(), QStringLiteral("192.168.1.101"));
        QCOMPARE(w->edTcpServerPort->text(), QStringLiteral("5001"));
        QVERIFY(w->mnuEnglish->isChecked());
        QVERIFY(!w->mnuSimplified->isChecked() && !w->mnuTraditional->isChecked());
        // Compact layout, link closed.
        QVERIFY(!w->pnResp->isVisible());
        QVERIFY(w->pnMessage->isVisible());
        // The plain edition starts in the compact layout, so the client area is shorter than the
        // full layout's 525.
        QVERIFY(ClientHeight(w.get()) < 525);
        QCOMPARE(w->centralWidget()->width(), 872);
        // The frame width is polled because the top-level resize may be delivered through the
        // event loop after show returns.
        QTRY_COMPARE(w->width(), 872);
        QVERIFY(!w->linkOpen());
        QVERIFY(!w->pcCommand->isEnabled());
        QVERIFY(!w->btnClose->isEnabled() && !w->btnDefault->isEnabled());
        QVERIFY(w->pcPort->isEnabled() && w->btnComOpen->isEnabled());
        QCOMPARE(w->edStatus->text(), QStringLiteral("Port close"));
        QCOMPARE(w->edMessage->text(), QStringLiteral("Port close"));
        // A closed port paints the message bar yellow.
        QCOMPARE(BarColour(w.get()), QColor(255, 255, 0));
        QCOMPARE(w->ShownCommandPages(),
                 QStringList({"tsCommon", "tsComm", "tsSecurity", "tsCommand"}));
        // Addressing bar start values.
        QVERIFY(w->chkResponse->isChecked());
        QCOMPARE(w->edID->text(), QStringLiteral("1"));
        QCOMPARE(w->edSN->text(), QStringLiteral("00000000"));
        QCOMPARE(w->edPIN->text(), QStringLiteral("E2B6"));
        // The serial-number box accepts eight characters, as many as its start value "00000000"
        // has.
        QCOMPARE(q2::pagekit::TypingLimit(w->edSN), 8);
        QCOMPARE(w->btnEncrypt->text(), QStringLiteral("Encrypt"));
        QCOMPARE(w->btnController->text(), QStringLiteral("Controller"));
        // Hidden group boxes are parked at x 1200 or more, beyond the 872-wide window, rather than
        // hidden. The tests read their position to tell whether they are open.
        QVERIFY(w->gbEncrypt->x() >= 1200 && w->gbController->x() >= 1200);
        QVERIFY(!w->pnStop->isVisible());
        QVERIFY(!w->pbMain->isVisible());
        // Nothing is written at start.
        QVERIFY(Key().allKeys().isEmpty());
    }

    // In the command edition's full view, checks that every command page exists in tab order, and
    // that the nested sheets, timers and controls exist once all pages are built.
    void everyPageAndSheetExists() {
        auto w = Show(Ed("command", true));
        // The pages not in sight at start follow the first paint by themselves.
        QTRY_VERIFY(w->allPagesBuilt());
        const QStringList pages = QString::fromLatin1(
                                      "tsCommon tsComm tsDIDO tsReader tsUHF tsKeypad tsVK86 "
                                      "tsBTTest tsController86 tsCard tsLog "
                                      "tsController tsDisplay tsClock tsWiegand tsMifare ts15693 "
                                      "tsFingerprint tsVKEXS tsVKEXM "
                                      "tsRepeater tsPrint tsModuleComm tsWiFi tsWiFiFactory "
                                      "tsRM410 tsRMVE tsPlevo tsSecurity "
                                      "tsFactory tsCommand tsCEFCC tsAPDU tsMifareBlock")
                                      .split(QLatin1Char(' '));
        QCOMPARE(w->pcCommand->count(), pages.size());
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(w->pcCommand->widget(i)->objectName(), pages[i]);
        // These objects sit inside pages or belong to the window. Each must be found somewhere in
        // the tree, and a missing one is reported by name.
        for (const char* name :
             {"tsAutoMode",  "tsEngineerMode", "tsVolume",      "tsCardEM",       "tsCardM1",
              "tsCardMIC",   "gb86BTPlevo",    "btnNetInitial", "btnNetInitial2", "edSESKey",
              "edSESPub",    "edAESKey",       "pcEncrypt",     "tsSES",          "tsAES",
              "tmrMsgClear", "tmrClock",       "tmeSearch",     "btnSearch",      "btnWebConfig",
              "moNote",      "btnStop",        "pnAMsg",        "edAID",          "mnuExit"})
            QVERIFY2(w->findChild<QObject*>(QLatin1String(name)), name);
        // The key sheets live on the SECURITY page.
        QVERIFY(w->commandPage("tsSecurity")->isAncestorOf(w->edAESKey));
        // The AES key box starts with a 32-character hex key, which is exactly its typing limit,
        // checked next.
        QCOMPARE(w->edAESKey->text(), QStringLiteral("A1E3CA3580592F49BD2B61D7C1DBB85D"));
        QCOMPARE(q2::pagekit::TypingLimit(w->edAESKey), 32);
        // The message bar clears after 3000 ms and the clock ticks every 500 ms. The search timer
        // stays idle until a search is started.
        QCOMPARE(Find<QTimer>(w.get(), "tmrMsgClear")->interval(), 3000);
        QCOMPARE(Find<QTimer>(w.get(), "tmrClock")->interval(), 500);
        QVERIFY(!w->tmeSearch->isActive());
    }

    // Pages built after the first paint look and act as if they had been built at start, in
    // every edition and in a language other than English.
    void pagesBuiltLaterMatchPagesBuiltAtStart_data() {
        // Seven rows mix editions and display languages. The language name is written to the
        // edition's LanguageFlag key before either window is built.
        QTest::addColumn<Edition>("edition");
        QTest::addColumn<QString>("language");
        QTest::newRow("tools") << Edition{} << "English";
        QTest::newRow("tools, Simplified") << Edition{} << "ChineseGB";
        QTest::newRow("command full view") << Ed("command", true) << "English";
        QTest::newRow("factory, Traditional") << Ed("factory") << "ChineseBIG5";
        QTest::newRow("module") << Ed("module") << "English";
        QTest::newRow("rf full view") << Ed("rf", true) << "English";
        QTest::newRow("cefcc") << Ed("cefcc") << "English";
    }
    void pagesBuiltLaterMatchPagesBuiltAtStart() {
        QFETCH(Edition, edition);
        QFETCH(QString, language);
        // The language goes under the edition's own settings name, so both windows read it during
        // construction.
        Key(qPrintable(q2::SettingsApplication(edition))).setValue("LanguageFlag", language);
        // This window builds every page before it is shown, while the window from Show builds them
        // after its first paint. The two snapshots are then compared.
        auto atStart = std::make_unique<TfrmModule>(edition);
        atStart->BuildAllPages();
        atStart->show();
        auto later = Show(edition);
        // Checks that the deferred path is really taken, so the comparison is not between two
        // windows built at start.
        QVERIFY(!later->allPagesBuilt());
        QTRY_VERIFY(later->allPagesBuilt());
        // Lets pending layout and polish events run so that both trees have settled before they
        // are read.
        QTest::qWait(50);
        const QStringList expected = Snapshot(atStart.get());
        const QStringList got = Snapshot(later.get());
        // More than 500 lines shows that the snapshot walked the whole tree, so an almost empty
        // tree cannot pass.
        QVERIFY(expected.size() > 500);
        // Comparing line by line first reports the first widget that differs. The size check then
        // catches extra or missing widgets at the end.
        for (int i = 0; i < qMin(expected.size(), got.size()); ++i) QCOMPARE(got[i], expected[i]);
        QCOMPARE(got.size(), expected.size());
    }

    // Anything that asks for a page control before the pages follow gets it at once.
    void lookupBuildsThePagesAtOnce() {
        // Asking FindControl for a page control before the deferred build builds every page at
        // once, including nested sheets such as tsCardMIC.
        auto w = Show();
        QVERIFY(!w->allPagesBuilt());
        QVERIFY(w->FindControl("btnSetBaudrate"));
        QVERIFY(w->allPagesBuilt());
        QVERIFY(w->findChild<QWidget*>("tsCardMIC"));
    }

    void storedTypeChoosesPortPage_data() {
        // Only a stored TYPE of 0 selects the serial page. 1, 7 and -1 all select the network
        // page.
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<bool>("net");
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("7") << QVariant(7) << true;
        QTest::newRow("-1") << QVariant(-1) << true;
    }
    void storedTypeChoosesPortPage() {
        QFETCH(QVariant, type);
        {
            // The scope destroys this QSettings, so the values are written out before the window
            // reads the store.
            QSettings k = Key();
            k.setValue("TYPE", type);
            k.setValue("NetIP", "127.0.0.1");
        }
        auto w = Show();
        QFETCH(bool, net);
        QCOMPARE(w->pcPort->currentWidget(), net ? w->tsTcpServer : w->tsCom);
        QCOMPARE(w->cmbTcpServerIP->currentText(), QStringLiteral("127.0.0.1"));
        // The key exists without NetPort: the command tool's 5003.
        QCOMPARE(w->edTcpServerPort->text(), QStringLiteral("5003"));
    }

    void storedModeString_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("boxes");
        // The mode string is baud, parity letter, data bits and stop bits, separated by commas.
        QTest::newRow("115200,N,8,2")
            << "115200,N,8,2" << QStringList{"115200", "No Parity", "8 Data Bits", "2 Stop Bits"};
        // An unknown parity letter shows Even Parity, a data width of 5 shows 8 Data Bits, and a
        // stop count of 9 shows 2 Stop Bits.
        QTest::newRow("38400,X,5,9")
            << "38400,X,5,9" << QStringList{"38400", "Even Parity", "8 Data Bits", "2 Stop Bits"};
        QTest::newRow("9600,O,7,1")
            << "9600,O,7,1" << QStringList{"9600", "Odd Parity", "7 Data Bits", "1 Stop Bits"};
        // A baud that is not listed leaves the start selection.
        QTest::newRow("12345,N,7,1")
            << "12345,N,7,1" << QStringList{"19200", "No Parity", "7 Data Bits", "1 Stop Bits"};
    }
    void storedModeString() {
        QFETCH(QString, mode);
        QFETCH(QStringList, boxes);
        // The mode string is stored under ComBaudRate, the key the window reads at start.
        Key().setValue("ComBaudRate", mode);
        auto w = Show();
        QCOMPARE((QStringList{w->cmbComBaud->currentText(), w->cmbComParity->currentText(),
                              w->cmbComData->currentText(), w->cmbComStop->currentText()}),
                 boxes);
    }

    void editions_data() {
        // Each row gives the expected title, whether the layout is compact, the command pages in
        // sight and whether the About item shows.
        QTest::addColumn<Edition>("edition");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<bool>("about");
        const QStringList common{"tsCommon", "tsComm", "tsSecurity", "tsCommand"};
        QTest::newRow("tools") << Ed("tools") << "Q2 Tools D0796" << true << common << true;
        QTest::newRow("command") << Ed("command") << "Q2 Command Tools D0796" << false << common
                                 << true;
        QTest::newRow("factory") << Ed("factory") << "Q2 Factory Tools D0796" << true
                                 << QStringList{"tsCommon", "tsComm", "tsSecurity", "tsFactory",
                                                "tsCommand"}
                                 << true;
        // The factory full view shows every command page except tsCEFCC. It matches the command
        // full view in everyPageAndSheetExists minus that page.
        QTest::newRow("factory full view")
            << Ed("factory", true) << "Q2 Factory Tools D0796" << false
            << QString::fromLatin1(
                   "tsCommon tsComm tsDIDO tsReader tsUHF tsKeypad tsVK86 tsBTTest tsController86 "
                   "tsCard tsLog tsController tsDisplay tsClock tsWiegand tsMifare ts15693 "
                   "tsFingerprint tsVKEXS tsVKEXM tsRepeater tsPrint tsModuleComm tsWiFi "
                   "tsWiFiFactory tsRM410 tsRMVE tsPlevo tsSecurity tsFactory tsCommand tsAPDU "
                   "tsMifareBlock")
                   .split(QLatin1Char(' '))
            << true;
        // The module edition shows only the first two pages and hides About.
        QTest::newRow("module") << Ed("module") << "DIRUVI/VOZUDI/VOD3O Tools D0796" << true
                                << QStringList{"tsCommon", "tsComm"} << false;
        // Names joined by ';' combine editions. Here the factory part adds tsFactory and the word
        // Factory to the module title.
        QTest::newRow("module factory")
            << Ed("module;factory") << "DIRUVI/VOZUDI/VOD3O Factory Tools D0796" << true
            << QStringList{"tsCommon", "tsComm", "tsFactory"} << false;
        QTest::newRow("rf") << Ed("rf") << "RM410 Tools D0796" << true
                            << QStringList{"tsCommon", "tsComm"} << false;
        // The RF full view adds only its own six pages to the first two, not the whole set.
        QTest::newRow("rf full view")
            << Ed("rf", true) << "RM410 Tools D0796" << false
            << QStringList{"tsCommon",       "tsComm",  "tsVK86", "tsBTTest",
                           "tsController86", "tsRM410", "tsAPDU", "tsMifareBlock"}
            << false;
        // The CE/FCC edition uses the full layout and adds tsCEFCC after tsCommand.
        QTest::newRow("cefcc") << Ed("cefcc") << "Q2 Command Tools D0796 --- CE/FCC" << false
                               << QStringList{"tsCommon", "tsComm", "tsSecurity", "tsCommand",
                                              "tsCEFCC"}
                               << true;
    }
    void editions() {
        QFETCH(Edition, edition);
        QFETCH(bool, compact);
        QFETCH(bool, about);
        // Stores 19200 baud, even parity, 8 data bits and 1 stop bit under the edition's key. The
        // rows that force line settings must then show 115200 in its place.
        Key(qPrintable(q2::SettingsApplication(edition))).setValue("ComBaudRate", "19200,E,8,1");
        auto w = Show(edition);
        QTEST(w->windowTitle(), "title");
        QCOMPARE(w->pnResp->isVisible(), !compact);
        QTEST(w->ShownCommandPages(), "pages");
        QCOMPARE(w->mnuAbout->isVisible(), about);
        // The full layout's client area is exactly 525 high.
        if (!compact) QCOMPARE(ClientHeight(w.get()), 525);
        // The module and RF tools force their line settings at every show, whatever was stored.
        if (q2::ForcesModuleLinkDefaults(edition)) {
            QCOMPARE(w->cmbComBaud->currentText(), QStringLiteral("115200"));
            QCOMPARE(w->cmbComParity->currentIndex(), 0);
            QCOMPARE(w->cmbComStop->currentIndex(), 0);
            QVERIFY(w->chkSN->isChecked() && w->chkCRC->isChecked());
            // Choosing the 19200 preset and then showing the form again brings 115200 back, so the
            // forced values are applied at every FormShow and not only at construction.
            w->btn19200Click();
            w->FormShow();
            QCOMPARE(w->cmbComBaud->currentText(), QStringLiteral("115200"));
        }
        // The auto-mode page is offered in every edition except the module and RF ones.
        QCOMPARE(w->IsTabShown("tsAutoMode"), !edition.moduleEdition && !edition.rfEdition);
    }

    void compactLayoutIsStable() {
        // Entering the compact layout again with the same argument must leave the size unchanged,
        // so the layout is not shrunk once more on each call.
        auto w = Show();
        const QSize once = w->centralWidget()->size();
        w->EnterCompactLayout(60);
        w->EnterCompactLayout(60);
        QCOMPARE(w->centralWidget()->size(), once);
        // Default and the message bar share a height as well as a row.
        QCOMPARE(w->btnDefault->height(), w->pnMessage->height());
        // The message bar sits beside Default, in the place of the dump panel.
        QCOMPARE(w->pnMessage->mapTo(w.get(), QPoint()).y(),
                 w->btnDefault->mapTo(w.get(), QPoint()).y());
        QCOMPARE(ClientHeight(w.get()), TfrmModule::CompactClientHeight(60));
        QVERIFY(ClientHeight(w.get()) < 525);
        // The argument moves the client height one for one: 65 instead of 60 gives
        // CompactClientHeight(60) + 5.
        w->EnterCompactLayout(65);
        QCOMPARE(ClientHeight(w.get()), TfrmModule::CompactClientHeight(60) + 5);
    }

    void pageResetHidesDevicePagesAgain() {
        auto w = Show();
        // Shows a normal page, a nested card sheet and a volume sheet before the reset.
        w->SetTabShown("tsReader", true);
        w->SetTabShown("tsCardMIC", true);
        w->SetTabShown("tsVolume", true);
        QVERIFY(w->IsTabShown("tsReader"));
        // ResetPages(true) hides the device pages again, whatever was shown, and disables and
        // hides their extra controls.
        w->ResetPages(true);
        QVERIFY(!w->IsTabShown("tsReader") && !w->IsTabShown("tsCardMIC") &&
                !w->IsTabShown("tsVolume"));
        // isEnabledTo is measured against pcCommand. The box must be disabled itself, because the
        // whole page control is already disabled while the link is closed.
        QVERIFY(!w->findChild<QWidget*>("gb86BTPlevo")->isEnabledTo(w->pcCommand));
        QVERIFY(w->findChild<QWidget*>("btnNetInitial")->isHidden());

        // In the full view, ResetPages(false) keeps the device pages in sight but still hides the
        // volume sheet and leaves the extra controls usable.
        auto full = Show(Ed("command", true));
        full->SetTabShown("tsVolume", true);
        full->ResetPages(false);
        QVERIFY(full->IsTabShown("tsReader") && full->IsTabShown("tsCardMIC"));
        QVERIFY(!full->IsTabShown("tsVolume"));
        QVERIFY(full->findChild<QWidget*>("gb86BTPlevo")->isEnabledTo(full->pcCommand));
        QVERIFY(!full->findChild<QWidget*>("btnNetInitial")->isHidden());
    }

    void resetHidesOptionalChannels() {
        auto w = Show();
        // Channel controls come with the DI/DO and Wiegand pages; stand-ins show the reset finds
        // them.
        auto* di5 = new QCheckBox(w->commandPage("tsDIDO"));
        di5->setObjectName("chkDI5");
        auto* di2 = new QCheckBox(w->commandPage("tsDIDO"));
        di2->setObjectName("chkDI2");
        auto* wie3 = new QLineEdit(w->commandPage("tsWiegand"));
        wie3->setObjectName("edWieId3");
        w->ResetPages(false);
        QVERIFY(di5->isHidden() && wie3->isHidden());
        QVERIFY(!di2->isHidden());
    }

    void encryptAndControllerGroups() {
        auto w = Show();
        // Opening the encryption group moves it fully inside the window.
        QTest::mouseClick(w->btnEncrypt, Qt::LeftButton);
        QVERIFY(w->gbEncrypt->x() < w->width());
        QVERIFY(w->gbEncrypt->geometry().right() < w->width());
        // Clicks at x 8, vertically centred, so the click lands on the radio's indicator and
        // toggles it. The choice closes the group and adds the cipher to Encrypt's caption.
        QTest::mouseClick(w->rbSES, Qt::LeftButton, {}, QPoint(8, w->rbSES->height() / 2));
        QVERIFY(w->gbEncrypt->x() >= 1200);
        QCOMPARE(w->btnEncrypt->text(), QStringLiteral("Encrypt(SES-VESKA)"));
        QCOMPARE(w->CurrentLinkSettings().cipher, q2::Cipher::Ses);
        // Reopens the group before the next choice. From here on, choices are made through the
        // buttons' click().
        w->btnEncryptClick();
        w->rbNone->click();
        QCOMPARE(w->btnEncrypt->text(), QStringLiteral("Encrypt(None)"));
        QCOMPARE(w->CurrentLinkSettings().cipher, q2::Cipher::None);
        w->btnEncryptClick();
        w->rbAES->click();
        QCOMPARE(w->btnEncrypt->text(), QStringLiteral("Encrypt(AES-128)"));

        // The controller group follows the same pattern: opening brings it into view, and a choice
        // parks it and captions Controller as Direct with the module in brackets.
        QTest::mouseClick(w->btnController, Qt::LeftButton);
        QVERIFY(w->gbController->x() < w->width());
        QTest::mouseClick(w->rbLn4M, Qt::LeftButton, {}, QPoint(8, w->rbLn4M->height() / 2));
        QVERIFY(w->gbController->x() >= 1200);
        QCOMPARE(w->btnController->text(), QStringLiteral("Direct(4M)"));
        QCOMPARE(w->CurrentLinkSettings().module, q2::ModuleType::M4);
        w->btnControllerClick();
        w->rbLnNone->click();
        QCOMPARE(w->btnController->text(), QStringLiteral("Direct"));
        QCOMPARE(w->CurrentLinkSettings().module, q2::ModuleType::None);
        // The captions of the choices survive a new caption pass.
        w->rbLn4A->click();
        w->ApplyCaptions();
        QCOMPARE(w->btnController->text(), QStringLiteral("Direct(4A)"));
        QCOMPARE(w->btnEncrypt->text(), QStringLiteral("Encrypt(AES-128)"));
    }

    void formShowAgainResetsTheWindow() {
        // Changes groups, the current page, page visibility and the message, then calls FormShow
        // again. Every one of these must return to its start value.
        auto w = Show();
        w->btnEncryptClick();
        w->btnControllerClick();
        w->pcCommand->setCurrentIndex(3);
        w->SetTabShown("tsReader", true);
        w->ShowText(true, "old");
        w->FormShow();
        QVERIFY(w->gbEncrypt->x() >= 1200 && w->gbController->x() >= 1200);
        QCOMPARE(w->pcCommand->currentWidget()->objectName(), QStringLiteral("tsCommon"));
        QVERIFY(!w->IsTabShown("tsReader"));
        QCOMPARE(w->edMessage->text(), QStringLiteral("Port close"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Q2 Tools D0796"));
        QVERIFY(w->mnuEnglish->isChecked());
        QCOMPARE(w->lblRequest->text(), QStringLiteral("Request:"));
        QCOMPARE(w->lblComSpeed->text(), QStringLiteral("Speed:"));
        QCOMPARE(w->pcPort->tabText(1), QStringLiteral("NET"));
        QCOMPARE(w->pcCommand->tabText(1), QStringLiteral("COMM."));
        // Labels stay tied to their boxes after a second show, so their keyboard mnemonics still
        // move focus.
        QCOMPARE(w->lblComPort->buddy(), w->cmbComPort);
        QCOMPARE(w->lblTcpServerPort->buddy(), w->edTcpServerPort);
    }

    void crcAndBccExcludeEachOther() {
        // Checking CRC or BCC clears the other, and unchecking the one that is set leaves both
        // clear.
        auto w = Show();
        QTest::mouseClick(w->chkCRC, Qt::LeftButton);
        QVERIFY(w->chkCRC->isChecked());
        QTest::mouseClick(w->chkBCC, Qt::LeftButton);
        QVERIFY(w->chkBCC->isChecked() && !w->chkCRC->isChecked());
        QTest::mouseClick(w->chkCRC, Qt::LeftButton);
        QVERIFY(w->chkCRC->isChecked() && !w->chkBCC->isChecked());
        QTest::mouseClick(w->chkCRC, Qt::LeftButton);
        QVERIFY(!w->chkCRC->isChecked() && !w->chkBCC->isChecked());

        // CurrentLinkSettings reads the addressing bar as it stands. An unchecked ID box still
        // passes its text on in lnIdText.
        w->chkID->setChecked(true);
        w->edID->setText("12");
        w->chkPIN->setChecked(true);
        w->chkResponse->setChecked(false);
        w->edLnID->setText("7");
        w->chkLnID->setChecked(false);
        const q2::LinkSettings s = w->CurrentLinkSettings();
        QVERIFY(s.useId && s.usePin && !s.useSn && !s.response && !s.lnIdChecked);
        QCOMPARE(s.idText, QStringLiteral("12"));
        QCOMPARE(s.lnIdText, QStringLiteral("7"));
    }

    void presetsChangeOnlyTheBoxes() {
        auto w = Show();
        QTest::mouseClick(w->btn115200, Qt::LeftButton);
        // The 115200 preset selects baud index 14, parity 0, data 1 and stop 0. The 19200 preset
        // selects 10, 2, 1 and 0, and undoes the data and stop changes made by hand in between.
        QCOMPARE((QList<int>{w->cmbComBaud->currentIndex(), w->cmbComParity->currentIndex(),
                             w->cmbComData->currentIndex(), w->cmbComStop->currentIndex()}),
                 (QList<int>{14, 0, 1, 0}));
        w->cmbComData->setCurrentIndex(0);
        w->cmbComStop->setCurrentIndex(1);
        QTest::mouseClick(w->btn19200, Qt::LeftButton);
        QCOMPARE((QList<int>{w->cmbComBaud->currentIndex(), w->cmbComParity->currentIndex(),
                             w->cmbComData->currentIndex(), w->cmbComStop->currentIndex()}),
                 (QList<int>{10, 2, 1, 0}));
        // The presets only set the boxes and never open the link.
        QVERIFY(!w->linkOpen());
    }

    void portListRefreshKeepsTypedName() {
        auto w = Show();
        // A typed name that is not in the port list must survive the popup being opened and
        // closed.
        w->cmbComPort->setEditText("/tmp/typed-port");
        w->cmbComPort->showPopup();
        w->cmbComPort->hidePopup();
        QCOMPARE(w->cmbComPort->currentText(), QStringLiteral("/tmp/typed-port"));
    }

    // --- Message bar -------------------------------------------------------------------------

    void showResultAndClear() {
        auto w = Show();
        // A good result paints the bar green, shows "Command ok." and starts the clear timer.
        w->ShowResult(true);
        QCOMPARE(w->edMessage->text(), QStringLiteral("Command ok."));
        QCOMPARE(BarColour(w.get()), QColor(0, 128, 0));
        QVERIFY(w->tmrMsgClear->isActive());
        // Calling the timer slot directly clears the text, restores the palette's Button colour
        // and stops the timer.
        w->tmrMsgClearTimer();
        QCOMPARE(w->edMessage->text(), QString());
        QCOMPARE(BarColour(w.get()), QApplication::palette().color(QPalette::Button));
        QVERIFY(!w->tmrMsgClear->isActive());

        // Any text with false paints the bar yellow.
        w->ShowText(false, "Finger not found");
        QCOMPARE(w->edMessage->text(), QStringLiteral("Finger not found"));
        QCOMPARE(BarColour(w.get()), QColor(255, 255, 0));
        // The real timer clears it.
        QTRY_VERIFY_WITH_TIMEOUT(w->edMessage->text().isEmpty(), 5000);
    }

    void clearTimerRules() {
        auto w = Show();
        // Waiting 60 ms lets the count drop, so a restart shows up as a larger remaining time.
        w->ShowText(true, "first");
        QTest::qWait(60);
        const int before = w->tmrMsgClear->remainingTime();
        // A new message starts a fresh count.
        w->ShowText(true, "second");
        QVERIFY(w->tmrMsgClear->remainingTime() > before);
        QTest::qWait(60);
        // Link messages leave a running count alone.
        const int running = w->tmrMsgClear->remainingTime();
        // Closing the link shows "Port close" without restarting a count that is already running.
        w->CloseLink();
        QCOMPARE(w->edMessage->text(), QStringLiteral("Port close"));
        QVERIFY(w->tmrMsgClear->remainingTime() <= running);
        // Once the count has run out, a link message does start a new one.
        w->tmrMsgClearTimer();
        w->SetMessage(true, "link");
        QVERIFY(w->tmrMsgClear->isActive());
    }

    void nothingSentShowsWhy() {
        auto w = Show();
        // An AES key of "XYZ" is refused before anything is sent, and the link records BadKey as
        // the reason.
        w->rbAES->setChecked(true);
        w->edAESKey->setText("XYZ");
        QVERIFY(!w->SendCommand(0x0003));
        QCOMPARE(w->link().lastFailure(), q2::Failure::BadKey);
        w->ShowResult(false);
        // A failed result shows the link's own failure text in place of the generic command error.
        QCOMPARE(w->edMessage->text(), w->link().lastFailureText());
        QVERIFY(!w->edMessage->text().startsWith("Command error!"));
        // Nothing open: a plain command error.
        w->rbNone->setChecked(true);
        // With no cipher and the link closed, the send still fails. The bar shows the generic
        // error, while the request box shows the frame that was built.
        QVERIFY(!w->SendCommand(0x0003));
        w->ShowResult(false);
        QCOMPARE(w->edMessage->text(), QStringLiteral("Command error!"));
        QCOMPARE(w->edRequest->text(), QStringLiteral("05 00 04 80 00 00 03 "));
        // A failed send leaves the port pages usable and the command pages disabled.
        QVERIFY(w->pcPort->isEnabled());
        QVERIFY(!w->pcCommand->isEnabled());
    }

    // --- Failed opens -------------------------------------------------------------------------

    void failedSerialOpen() {
        auto w = Show();
        // The port path does not exist, so opening fails. The bar turns yellow and the status
        // stays closed.
        w->cmbComPort->setEditText("/nonexistent/ttyQ2");
        QTest::mouseClick(w->btnComOpen, Qt::LeftButton);
        QVERIFY(!w->linkOpen());
        QCOMPARE(w->edMessage->text(), QStringLiteral("Open communication port error!"));
        QCOMPARE(BarColour(w.get()), QColor(255, 255, 0));
        QCOMPARE(w->edStatus->text(), QStringLiteral("Port close"));
        QVERIFY(!w->pcCommand->isEnabled() && w->pcPort->isEnabled());
        QVERIFY(Key().allKeys().isEmpty());  // only a working link is remembered
    }

    void refusedConnect_data() {
        // Three refused cases: a port nothing listens on, text without digits, and an empty port
        // box.
        QTest::addColumn<QString>("portText");
        QTest::newRow("closed port") << QString::number(ClosedPort());
        QTest::newRow("no digits") << "abc";
        QTest::newRow("empty") << "";
    }
    void refusedConnect() {
        QFETCH(QString, portText);
        auto w = Show();
        w->cmbComPort->setEditText("unused");
        // The windowsteps helper fills the network address and connects with the given port text.
        windowsteps::ConnectTcp(w.get(), portText);
        QVERIFY(!w->tcpOpen());
        QCOMPARE(w->edMessage->text(), QStringLiteral("Open communication port error!"));
        QCOMPARE(w->edStatus->text(), QStringLiteral("Port close"));
        // After a refusal the port pages and the Connect button stay usable for another try.
        QVERIFY(w->pcPort->isEnabled() && w->btnTcpServerConnect->isEnabled());
    }

    void connectHasATimeLimit() {
        // The listener's port accepts no full handshake. On systems that complete every loopback
        // handshake the test cannot stall, so it is skipped.
        const StalledListener stalled;
        if (!stalled.stalled()) QSKIP("this system completes every loopback handshake");
        const quint16 port = stalled.port();

        auto w = Show();
        // A 700 ms limit ends the connect attempt well inside the test's time.
        w->SetConnectTimeout(700);
        windowsteps::TypeNetAddress(w.get(), QString::number(port));
        // The 20 ms timer only ticks while events are processed during the click. More than 3
        // ticks means the window kept its event loop running for at least about 80 ms of the wait.
        int ticks = 0;
        QTimer alive;
        connect(&alive, &QTimer::timeout, [&ticks] { ++ticks; });
        alive.start(20);
        QTest::mouseClick(w->btnTcpServerConnect, Qt::LeftButton);
        alive.stop();
        QVERIFY(!w->tcpOpen());
        QVERIFY2(ticks > 3, "the window kept processing events while connecting");
        QCOMPARE(w->edMessage->text(), QStringLiteral("Open communication port error!"));
        QVERIFY(w->pcPort->isEnabled());
    }

    void aboutAndExit() {
        auto w = Show();
        QVERIFY(w->mnuAbout->isVisible());
        // The About box is modal. The single shot closes whatever modal widget is active after 200
        // ms so that mnuAboutClick can return.
        QTimer::singleShot(200, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        w->mnuAboutClick();
        // Triggering the Exit action must hide the window.
        w->mnuExit->trigger();
        QVERIFY(!w->isVisible());
    }
};

// Creates the application object, runs every private slot as a test, and returns the failure
// count.
QTEST_MAIN(TstAppWindow)
#include "tst_app_window.moc"
