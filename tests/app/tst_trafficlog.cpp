// The traffic log pane of the real window against the simulator over TCP: framed and raw
// exchanges, failures beside their frames, filters, the row limit, copy and save.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "frmmodule.h"
#include "simprocess.h"
#include "trafficlog.h"
#include "windowsteps.h"

namespace {

// What the pane shows in one cell.
QString Cell(TrafficLogDock* log, int row, int column) {
    // Reads through the view's model, so row and column indices are those the pane currently shows
    // after its filters; row 0 is the oldest row still shown, as rowLimit relies on.
    const QAbstractItemModel* m = log->sgTraffic->model();
    return m->data(m->index(row, column)).toString();
}

// Counts only the rows the direction and command filters leave visible, not every recorded frame.
int Rows(TrafficLogDock* log) {
    return log->sgTraffic->model()->rowCount();
}

// The request and response hex texts are trimmed before being compared with the log's Bytes cell,
// so surrounding spaces in those texts do not cause a mismatch.
QString Trimmed(const QString& dump) {
    return dump.trimmed();
}

}  // namespace

// All test functions share one simulator, one main window and one open TCP link. init() puts the
// options, filters and log back to a known state before each function and each data row.
class TstTrafficLog : public QObject {
    Q_OBJECT
  private:
    // QSettings is pointed here, so whatever the window stores goes to a temporary directory that
    // is removed with the test object.
    QTemporaryDir settingsDir_;
    // A single simulator process serves every test. Faults injected through control() stay active
    // until a "clear" is sent.
    std::unique_ptr<SimProcess> sim_;
    // This is created only after the settings path is redirected, so it never reads the real user
    // settings.
    std::unique_ptr<TfrmModule> w_;
    // Owned by the window and found by object name. It stays null until initTestCase() has run.
    TrafficLogDock* log_ = nullptr;

  private Q_SLOTS:
    // Order matters here. The settings path must be set before the window exists, and the
    // simulator must be running before ConnectTcp() can be given its port.
    void initTestCase() {
        QVERIFY(settingsDir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
        sim_ = std::make_unique<SimProcess>(SimProcess::Tcp);
        QVERIFY2(sim_->isRunning(), qPrintable(sim_->errorString()));
        w_ = std::make_unique<TfrmModule>(q2::Edition{});
        w_->show();
        // Every test dereferences log_, so a missing pane fails the whole run at this point rather
        // than crashing later.
        log_ = w_->findChild<TrafficLogDock*>(QStringLiteral("pnTrafficLog"));
        QVERIFY(log_);
        windowsteps::ConnectTcp(w_.get(), sim_->tcpPort());
        // Checking the link here keeps later failures from being blamed on the pane when the
        // connection itself never opened.
        QVERIFY(w_->tcpOpen());
    }
    // Filters go back to index 0 (all rows) before the log is cleared, so the zero-row check sees
    // every row and not just the filtered ones. The controller module choice and the row limit are
    // not reset here; the tests that change them restore them themselves.
    void init() {
        QCOMPARE(sim_->control("clear"), QStringLiteral("ok"));
        w_->chkID->setChecked(false);
        w_->chkCRC->setChecked(false);
        w_->rbNone->click();
        log_->cmbTrafficDirection->setCurrentIndex(0);
        log_->cmbTrafficCommand->setCurrentIndex(0);
        QTest::mouseClick(log_->btnTrafficClear, Qt::LeftButton);
        QCOMPARE(Rows(log_), 0);
    }
    // The window, whose TCP link points at the simulator, is destroyed before the simulator
    // process.
    void cleanupTestCase() {
        w_.reset();
        sim_.reset();
    }

    void hiddenUntilAskedFor();
    void framedExchange();
    void rawExchangeAndFilters();
    void throughAControllerModule();
    // QtTest runs failureBesideItsFrame once per row added here, and calls init() before each row.
    void failureBesideItsFrame_data();
    void failureBesideItsFrame();
    void rowLimit();
    void copyAndSave();
};

// Slots run in declaration order, so this test sees the pane as the window first showed it:
// hidden, with its menu action unchecked.
void TstTrafficLog::hiddenUntilAskedFor() {
    QVERIFY(!log_->isVisible());
    QVERIFY(!log_->mnuTrafficLog->isChecked());
    QCOMPARE(log_->mnuTrafficLog->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    // The View menu must be reachable from the main menu bar, not only through the shortcut.
    QVERIFY(w_->mnuMain->actions().contains(log_->mnuView->menuAction()));
    // It records while hidden: opening it later shows what went before.
    QVERIFY(w_->SendCommand(0x0003));
    // One exchange gives two rows, the request and the response.
    QCOMPARE(Rows(log_), 2);

    // The Ctrl+L key click only reaches the shortcut when the window is active, so the test waits
    // for activation first.
    w_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
    QTest::keyClick(w_.get(), Qt::Key_L, Qt::ControlModifier);
    // The test polls because the dock may become visible only after pending events are processed.
    QTRY_VERIFY(log_->isVisible());
    QVERIFY(log_->mnuTrafficLog->isChecked());
    // Triggering the checked action both hides the pane and unchecks the action. The test leaves
    // the pane hidden, as it found it.
    log_->mnuTrafficLog->trigger();
    QVERIFY(!log_->isVisible());
    QVERIFY(!log_->mnuTrafficLog->isChecked());
}

void TstTrafficLog::framedExchange() {
    // ID, SES and CRC: every part of the header has something to show.
    w_->chkID->setChecked(true);
    w_->edID->setText(QStringLiteral("1"));
    w_->chkCRC->setChecked(true);
    w_->rbSES->click();
    // On failure, the window's response field is shown as the message.
    QVERIFY2(w_->SendCommand(0x0003), qPrintable(w_->edResponse->text()));
    QCOMPARE(Rows(log_), 2);

    QCOMPARE(Cell(log_, 0, q2::kColDirection), QStringLiteral("Sent"));
    QCOMPARE(Cell(log_, 0, q2::kColCommand), QStringLiteral("0003"));
    QCOMPARE(Cell(log_, 0, q2::kColWord), QStringLiteral("8811"));
    QCOMPARE(Cell(log_, 0, q2::kColAddress), QStringLiteral("ID 1"));
    QCOMPARE(Cell(log_, 0, q2::kColCipher), QStringLiteral("SES"));
    QCOMPARE(Cell(log_, 0, q2::kColCheck), QStringLiteral("CRC ok"));
    // A successful request row carries no error class and no result.
    QCOMPARE(Cell(log_, 0, q2::kColErrorClass), QString());
    QCOMPARE(Cell(log_, 0, q2::kColResult), QString());
    QCOMPARE(Cell(log_, 0, q2::kColBytes), Trimmed(w_->edRequest->text()));
    // The length is the count of space-separated bytes; for example, "05 00 04 80 00 00 03" gives
    // 7.
    QCOMPARE(Cell(log_, 0, q2::kColLength),
             QString::number(Trimmed(w_->edRequest->text()).split(' ').size()));
    // The pane shows time of day only, as HH:MM:SS.mmm. The CSV export in copyAndSave adds the
    // date.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d$"))
                .match(Cell(log_, 0, q2::kColTime))
                .hasMatch());

    QCOMPARE(Cell(log_, 1, q2::kColDirection), QStringLiteral("Received"));
    QCOMPARE(Cell(log_, 1, q2::kColCommand), QStringLiteral("0003"));
    QCOMPARE(Cell(log_, 1, q2::kColWord), QStringLiteral("0811"));
    QCOMPARE(Cell(log_, 1, q2::kColAddress), QStringLiteral("ID 1"));
    QCOMPARE(Cell(log_, 1, q2::kColCipher), QStringLiteral("SES"));
    QCOMPARE(Cell(log_, 1, q2::kColCheck), QStringLiteral("CRC ok"));
    QCOMPARE(Cell(log_, 1, q2::kColResult), QString());
    QCOMPARE(Cell(log_, 1, q2::kColBytes), Trimmed(w_->responseBuffer().Hex()));
    // The payload is enciphered; the log says so rather than showing made-up plain bytes.
    const QAbstractItemModel* m = log_->sgTraffic->model();
    // The note is read from the tooltip of the Cipher cell, not from its displayed text.
    QVERIFY(m->data(m->index(1, q2::kColCipher), Qt::ToolTipRole)
                .toString()
                .startsWith(QStringLiteral("Enciphered: security block 8 bytes")));
}

// Rows 0 and 1 are the framed exchange, rows 2 and 3 the raw one.
void TstTrafficLog::rawExchangeAndFilters() {
    QVERIFY(w_->SendCommand(0x0003));
    // A request's bytes sent unframed: the device's answer comes back as a raw chunk.
    QVERIFY(w_->RawExchange(QByteArray::fromHex("05000480000003"), 1000, 0));
    QCOMPARE(Rows(log_), 4);
    QCOMPARE(Cell(log_, 2, q2::kColDirection), QStringLiteral("Sent"));
    QCOMPARE(Cell(log_, 2, q2::kColCommand), QStringLiteral("Raw"));
    QCOMPARE(Cell(log_, 2, q2::kColBytes), QStringLiteral("05 00 04 80 00 00 03"));
    // Raw rows have no parsed header, so the word and cipher cells stay empty.
    QCOMPARE(Cell(log_, 2, q2::kColWord), QString());
    QCOMPARE(Cell(log_, 2, q2::kColCipher), QString());
    QCOMPARE(Cell(log_, 3, q2::kColDirection), QStringLiteral("Received"));
    QCOMPARE(Cell(log_, 3, q2::kColCommand), QStringLiteral("Raw"));
    QCOMPARE(Cell(log_, 3, q2::kColBytes), Trimmed(w_->responseBuffer().Hex()));
    QCOMPARE(Cell(log_, 3, q2::kColResult), QString());

    // Filters: by direction, by command (the codes seen so far are offered), and both.
    log_->cmbTrafficDirection->setCurrentIndex(2);
    QCOMPARE(Rows(log_), 2);
    QCOMPARE(Cell(log_, 0, q2::kColCommand), QStringLiteral("0003"));
    QCOMPARE(Cell(log_, 1, q2::kColCommand), QStringLiteral("Raw"));
    log_->cmbTrafficDirection->setCurrentIndex(0);
    // Command entries are: index 0 all, index 1 "Raw", index 2 "0003". Choosing index 1 leaves
    // only the two raw rows.
    QCOMPARE(log_->cmbTrafficCommand->findText(QStringLiteral("0003")), 2);
    log_->cmbTrafficCommand->setCurrentIndex(1);
    QCOMPARE(Rows(log_), 2);
    QCOMPARE(Cell(log_, 0, q2::kColCommand), QStringLiteral("Raw"));
    log_->cmbTrafficCommand->setCurrentIndex(2);
    // The two filters combine. Command 0003 and direction index 1 (Sent) leave just the framed
    // request, whose bytes match the raw request sent above.
    log_->cmbTrafficDirection->setCurrentIndex(1);
    QCOMPARE(Rows(log_), 1);
    QCOMPARE(Cell(log_, 0, q2::kColBytes), QStringLiteral("05 00 04 80 00 00 03"));
}

void TstTrafficLog::throughAControllerModule() {
    // init() does not reset the module choice, so it is set back to none before any assertion can
    // fail and leave later tests sending through the envelope.
    w_->rbLn4R->click();
    QVERIFY(w_->SendCommand(0x0003));
    w_->rbLnNone->click();
    QCOMPARE(Rows(log_), 2);
    // The envelope and the command it carries.
    QCOMPARE(Cell(log_, 0, q2::kColCommand), QStringLiteral("8023 (0003)"));
    QCOMPARE(Cell(log_, 1, q2::kColCommand), QStringLiteral("8023"));
}

// Columns: the simulator control line, whether CRC is turned on, the row count after the failed
// exchange, the row that carries the result, the result text, and one more cell on that row that
// shows the fault. A time-out leaves only the request row; the other faults also log a response at
// row 1.
void TstTrafficLog::failureBesideItsFrame_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("crc");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("failedRow");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("cell");
    // Nothing answers: the request carries the time-out.
    QTest::newRow("time-out") << "silent on" << false << 1 << 0 << "Communication timeout!"
                              << int(q2::kColDirection) << "Sent";
    QTest::newRow("CRC error") << "crc bad" << true << 2 << 1 << "CRC error!" << int(q2::kColCheck)
                               << "CRC bad";
    QTest::newRow("error class") << "error 5000" << false << 2 << 1 << "Command error!(Error PIN)"
                                 << int(q2::kColErrorClass) << "PIN Error!";
    QTest::newRow("answer to another command")
        << "echo wrong" << false << 2 << 1 << "Answer to another command!" << int(q2::kColCommand)
        << "0004";
}

// Each row applies the CRC choice and the fault, makes one failing exchange, clears the fault,
// checks where the failure landed, then checks that a normal exchange still works.
void TstTrafficLog::failureBesideItsFrame() {
    QFETCH(QString, fault);
    QFETCH(bool, crc);
    QFETCH(int, rows);
    QFETCH(int, failedRow);
    QFETCH(QString, result);
    QFETCH(int, column);
    QFETCH(QString, cell);
    w_->chkCRC->setChecked(crc);
    QCOMPARE(sim_->control(fault), QStringLiteral("ok"));
    QVERIFY(!w_->SendCommand(0x0003, {}, 300));
    // The fault is cleared before the checks so that the follow-up exchange below succeeds even if
    // an assertion fails first.
    QCOMPARE(sim_->control("clear"), QStringLiteral("ok"));
    QCOMPARE(Rows(log_), rows);
    QCOMPARE(Cell(log_, failedRow, q2::kColResult), result);
    QCOMPARE(Cell(log_, failedRow, column), cell);
    // When a response exists, the failure is marked on the response, and the request above it
    // stays unmarked.
    if (failedRow > 0) QCOMPARE(Cell(log_, 0, q2::kColResult), QString());
    // The next exchange succeeds and marks nothing.
    QVERIFY(w_->SendCommand(0x0003));
    // The new exchange is appended after the failed one, at rows `rows` and `rows + 1`.
    QCOMPARE(Rows(log_), rows + 2);
    QCOMPARE(Cell(log_, rows, q2::kColResult), QString());
    QCOMPARE(Cell(log_, rows + 1, q2::kColResult), QString());
}

void TstTrafficLog::rowLimit() {
    // Six exchanges, each request told apart by its payload byte.
    for (char i = 1; i <= 6; ++i) w_->SendCommand(0x0003, QByteArray(1, i));
    QCOMPARE(Rows(log_), 12);
    // The spin box's minimum is 10, so lowering the limit to it drops exchange 1 (rows 0 and 1).
    // The request carrying payload 02 then becomes row 0.
    log_->edTrafficLimit->setValue(log_->edTrafficLimit->minimum());
    QCOMPARE(log_->edTrafficLimit->value(), 10);
    QCOMPARE(Rows(log_), 10);
    // The oldest went first.
    QCOMPARE(Cell(log_, 0, q2::kColBytes), QStringLiteral("05 00 05 80 00 00 03 02"));
    // Exchange 7 brings the count to 12, so exchange 2 is dropped. Row 0 becomes the request with
    // payload 03, row 8 the request with payload 07, and row 9 its response.
    w_->SendCommand(0x0003, QByteArray(1, 7));
    QCOMPARE(Rows(log_), 10);
    QCOMPARE(Cell(log_, 0, q2::kColBytes), QStringLiteral("05 00 05 80 00 00 03 03"));
    QCOMPARE(Cell(log_, 8, q2::kColBytes), QStringLiteral("05 00 05 80 00 00 03 07"));
    // A failure still lands beside its own frame once old rows drop.
    const QString lastAnswer = Cell(log_, 9, q2::kColResult);
    QCOMPARE(sim_->control("silent on"), QStringLiteral("ok"));
    // A command refused while this one waits sends nothing and marks nothing.
    bool refused = false;
    // The timer fires at 50 ms while the 200-argument send is still waiting for an answer, so the
    // nested SendCommand() is made during that wait.
    QTimer::singleShot(50, w_.get(), [&] { refused = !w_->SendCommand(0x0003); });
    QVERIFY(!w_->SendCommand(0x0003, QByteArray(1, 8), 200));
    QVERIFY(refused);
    QCOMPARE(sim_->control("silent off"), QStringLiteral("ok"));
    // Tracing it: 10 rows, plus request 08, makes 11; the limit drops the oldest row, leaving 10.
    // The refused command added no row, otherwise row 9 would not be request 08.
    QCOMPARE(Rows(log_), 10);
    QCOMPARE(Cell(log_, 9, q2::kColBytes), QStringLiteral("05 00 05 80 00 00 03 08"));
    QCOMPARE(Cell(log_, 9, q2::kColResult), QStringLiteral("Communication timeout!"));
    QCOMPARE(Cell(log_, 8, q2::kColResult), lastAnswer);
    // The limit is set back to 2000 because init() does not restore it, and later tests would
    // otherwise be capped at 10 rows.
    log_->edTrafficLimit->setValue(2000);
}

void TstTrafficLog::copyAndSave() {
    QVERIFY(w_->SendCommand(0x0003));
    QCOMPARE(sim_->control("silent on"), QStringLiteral("ok"));
    QVERIFY(!w_->SendCommand(0x0001, {}, 200));
    QCOMPARE(sim_->control("silent off"), QStringLiteral("ok"));
    // The rows are: request 0003, its response, and request 0001 with no answer.
    QCOMPARE(Rows(log_), 3);

    // Copy: the selected rows, tab-separated.
    log_->sgTraffic->selectRow(0);
    // Select together with Rows adds row 2 to the selection begun on row 0, instead of replacing
    // it. Only the two request rows are copied.
    log_->sgTraffic->selectionModel()->select(
        log_->sgTraffic->model()->index(2, 0),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::mouseClick(log_->btnTrafficCopy, Qt::LeftButton);
    const QStringList copied = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(copied.size(), 2);
    // The copied fields follow the model's column order, so the kCol indices work on each
    // tab-split line.
    QCOMPARE(copied[0].split('\t').value(q2::kColBytes), QStringLiteral("05 00 04 80 00 00 03"));
    QCOMPARE(copied[1].split('\t').value(q2::kColResult), QStringLiteral("Communication timeout!"));

    // Save as CSV: a title line and the rows the filter shows (here: what was sent).
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Direction index 1 keeps only Sent rows, so the file gets the title line plus the two
    // requests.
    log_->cmbTrafficDirection->setCurrentIndex(1);
    const QString path = dir.filePath(QStringLiteral("traffic.csv"));
    QString error;
    // The format is picked from the ".csv" name.
    QVERIFY2(log_->SaveTo(path, q2::TrafficFormatForPath(path), &error), qPrintable(error));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    QVERIFY(content.startsWith("\xEF\xBB\xBF"));
    const QStringList lines =
        QString::fromUtf8(content.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringLiteral("Time,Direction,Length,Command,Result,Flags/Status,Address,"
                                      "Error class,Check,Encrypt,Bytes"));
    // Each line is checked in field order: date and time with milliseconds, Sent, length 7, the
    // captured command, the captured result, 8000, three empty fields, None, then the bytes, whose
    // last two are captured.
    const QRegularExpression row(QStringLiteral(
        "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3},Sent,7,(\\w{4}),(.*),8000,,,,None,"
        "05 00 04 80 00 (\\w\\w \\w\\w)$"));
    QStringList found;
    for (const QString& line : lines.mid(1)) {
        const auto m = row.match(line);
        QVERIFY2(m.hasMatch(), qPrintable(line));
        found << m.captured(1) + QLatin1Char('|') + m.captured(2) + QLatin1Char('|') +
                     m.captured(3);
    }
    // The rows keep log order. The answered 0003 has an empty result, and each request's last two
    // bytes repeat its command code.
    QCOMPARE(found, QStringList({"0003||00 03", "0001|Communication timeout!|00 01"}));

    // Text: the same rows in aligned columns.
    const QString textPath = dir.filePath(QStringLiteral("traffic.txt"));
    QCOMPARE(q2::TrafficFormatForPath(textPath), q2::TrafficFileFormat::Text);
    // The error out-parameter can be left out.
    QVERIFY(log_->SaveTo(textPath, q2::TrafficFileFormat::Text));
    QFile t(textPath);
    QVERIFY(t.open(QIODevice::ReadOnly));
    const QStringList text = QString::fromUtf8(t.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(text.size(), 3);
    QVERIFY(text[0].startsWith(QStringLiteral("Time")));
    QVERIFY(text[2].contains(QStringLiteral("Communication timeout!")));
    // The second request has a long Result text, yet its bytes start at the same offset as the
    // first request's bytes. This shows that the columns are padded.
    QCOMPARE(text[1].indexOf(QStringLiteral("05 00 04")),
             text[2].indexOf(QStringLiteral("05 00 04")));

    // A file that cannot be written is reported, not claimed as saved.
    QVERIFY(!log_->SaveTo(dir.filePath(QStringLiteral("missing/traffic.csv")),
                          q2::TrafficFileFormat::Csv, &error));
    QVERIFY(!error.isEmpty());
}

// Creates a full QApplication, which the widgets and the clipboard used here need.
QTEST_MAIN(TstTrafficLog)
#include "tst_trafficlog.moc"
