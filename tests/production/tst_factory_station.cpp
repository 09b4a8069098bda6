// The factory station end to end: the factory edition's window, offscreen, runs Auto Factory
// against a line of readers that q2sim plays (they come and go on the link). While the station
// holds the window in its own waits, the test acts from a timer script and finally presses Stop.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "edition.h"
#include "factory_station.h"
#include "factory_station_logic.h"
#include "language.h"
#include "pagetest.h"
#include "runscript.h"

using namespace pagetest;

namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);

QColor PanelColour(QWidget* panel) {
    return panel->palette().color(QPalette::Window);
}

const QString kSetFactoryOk = QStringLiteral(" ***** Set Factory OK. *****");

}  // namespace

class TstFactoryStation : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir settingsDir_;
    std::unique_ptr<SimProcess> sim_;

    std::unique_ptr<TfrmModule> Station(const QString& serial = QStringLiteral("17010001"),
                                        const QString& name = QStringLiteral("NEW-READER")) {
        auto w = Connected(*sim_, *q2::EditionFromNames(QStringLiteral("factory")));
        Get<QLineEdit>(w.get(), "edSetSN2")->setText(serial);
        Get<QComboBox>(w.get(), "cmbSetVersion")->setEditText(name);
        return w;
    }
    static FactoryStationSection* Section(TfrmModule* w) {
        return Get<FactoryStationSection>(w, "pnFactoryAuto");
    }
    QString Control(const QString& line) { return sim_->control(line); }
    int Count() { return Control(QStringLiteral("count")).toInt(); }
    QStringList Sent(const char* code) {
        return Control(QStringLiteral("sent ") + QLatin1String(code))
            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    QString State(const char* key) { return SimState(*sim_, QLatin1String(key)); }
    // Runs the station until the script is done (its last step presses Stop).
    void RunStation(TfrmModule* w, Script& script) {
        script.Start();
        QVERIFY(Click(w, "btnFactoryAuto"));
        QVERIFY2(script.failures.isEmpty(), qPrintable(script.failures.join(QLatin1Char('\n'))));
        QVERIFY(script.done());
    }
    // Everything the station changed on the window is back.
    static void CheckEnded(TfrmModule* w) {
        QVERIFY(w->pnStop->isHidden());
        QVERIFY(!w->link().continuousRun);
        for (QWidget* own :
             std::initializer_list<QWidget*>{w->chkASN, w->chkAID, w->edAID, w->btnASave})
            QVERIFY2(own->isHidden(), qPrintable(own->objectName()));
        for (QLabel* panel : {w->pnAMsg, w->pnAStatus, w->pnASN, w->pnAID}) {
            QVERIFY2(panel->text().isEmpty(), qPrintable(panel->objectName()));
            QCOMPARE(PanelColour(panel), kRed);
        }
        const bool open = w->linkOpen();
        for (const char* name : {"btnFactoryAuto", "btnGetSN3", "btnSetSN", "btnSerVersion",
                                 "btnInitial2", "btnAutoRead", "btnAutoDIDO"})
            QCOMPARE(Get(w, name)->isEnabled(), open);
        QCOMPARE(w->btnDefault->isEnabled(), open);
        QCOMPARE(w->pcPort->isEnabled(), !open);
        QVERIFY(w->pnFlags->isEnabled());
    }
    QString StoredCardUid() {
        return QSettings(QStringLiteral("VESKA"), QStringLiteral("Q2CommandTools"))
            .value(QStringLiteral("CardUID"))
            .toString();
    }

  private Q_SLOTS:
    void initTestCase() { QVERIFY(StartSim(settingsDir_, sim_)); }
    void init() { QVERIFY(ResetSim(*sim_)); }
    void cleanup() {
        q2::ApplyLanguage(nullptr, 0);
        QDir(settingsDir_.path() + QStringLiteral("/VESKA")).removeRecursively();
    }
    void cleanupTestCase() { sim_.reset(); }

    void twoReadersInARow();
    void readerFailingAtSetSerialIsTakenAway();
    void fieldsChangedDuringTheRun();
    void outputPatternOnTheFourthPass();
    void stopEndsCleanly_data();
    void stopEndsCleanly();
    void preconditionsRefuseToStart_data();
    void preconditionsRefuseToStart();
};

void TstFactoryStation::twoReadersInARow() {
    auto w = Station();
    TfrmModule* p = w.get();
    p->edAID->setText(QStringLiteral("7A5C3E19"));
    QCOMPARE(Control("line add model=0101 sn=99990001 name=OLD-A inputs=1100,1000,0000 "
                     "card=7A5C3E19 gap=0"),
             QStringLiteral("ok"));
    // It comes a poll after the station noticed the first one gone.
    QCOMPARE(Control("line add model=0101 sn=99990002 name=OLD-B inputs=1100,0100,0000 "
                     "card=7A5C3E19 gap=3"),
             QStringLiteral("ok"));
    FactoryStationSection* station = Section(p);
    Script* s = nullptr;
    // A finished reader as the display shows it.
    const auto finished = [&](const char* serial) {
        s->Expect(PanelColour(p->pnAMsg) == kGreen, "message green");
        s->Expect(p->pnASN->text() == QLatin1String(serial) && PanelColour(p->pnASN) == kGreen,
                  QStringLiteral("serial read %1").arg(p->pnASN->text()));
        s->Expect(
            p->pnAStatus->text() == QLatin1String("0000") && PanelColour(p->pnAStatus) == kGreen,
            "inputs passed");
        s->Expect(p->pnAID->text() == QLatin1String("7A5C3E19") && PanelColour(p->pnAID) == kGreen,
                  "card matched");
        s->Expect(State("sn") == QLatin1String(serial), "serial number given");
        s->Expect(State("name") == Text(p, "cmbSetVersion"), "name given");
        s->Expect(State("restarts") == QLatin1String("1"), "factory reset");
    };
    Script script(
        p,
        {[&] {
             if (station->record().size() < 1) return false;
             s->Expect(p->pnAMsg->text() == kSetFactoryOk, p->pnAMsg->text());
             finished("17010001");
             s->Expect(Text(p, "edSetSN2") == QLatin1String("17010002"), "Auto Inc");
             for (QWidget* shown : std::initializer_list<QWidget*>{p->pnStop, p->chkASN, p->chkAID,
                                                                   p->edAID, p->btnASave})
                 s->Expect(shown->isVisible(), shown->objectName() + QLatin1String(" shown"));
             // Only one run that polls a reader at a time; Stop and the station's page act.
             for (const char* off :
                  {"btnFactoryAuto", "btnSetSN", "btnGetSN3", "btnAutoRead", "btnAutoDIDO",
                   "btnWieCard", "pcPort", "pnFlags", "btnDefault", "pnReaderCard"})
                 s->Expect(!Get(p, off)->isEnabled(), QLatin1String(off) + QLatin1String(" on"));
             s->Expect(p->btnStop->isEnabled() && Get(p, "edSetSN2")->isEnabled(), "live");
             return true;
         },
         [&] {
             // The reader is taken away: after two polls without an answer the station waits
             // for the next one.
             if (p->pnAMsg->text() != q2::ConnectReaderText()) return false;
             s->Expect(PanelColour(p->pnAMsg) == kRed, "waiting message red");
             s->Expect(p->pnASN->text().isEmpty() && p->pnAID->text().isEmpty(), "panels emptied");
             return true;
         },
         [&] {
             if (station->record().size() < 2) return false;
             finished("17010002");
             p->btnStop->click();
             return true;
         }},
        30000);
    s = &script;
    RunStation(p, script);
    CheckEnded(p);
    QCOMPARE(p->edMessage->text(), QStringLiteral("Command ok."));
    QCOMPARE(Text(p, "edSetSN2"), QStringLiteral("17010003"));
    QCOMPARE(StoredCardUid(), QStringLiteral("7A5C3E19"));
    // The second reader's card was answered with "Message Ok".
    QCOMPARE(Sent("0201"), QStringList{QStringLiteral("0001000000000000")});

    const QString name = Text(p, "cmbSetVersion");
    QCOMPARE(station->record().size(), 2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("record.csv"));
    QString error;
    QVERIFY2(station->SaveRecord(path, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines =
        QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringLiteral("Time,S/N given,S/N read,Name,Inputs,Card,Outputs,Result"));
    for (const char* serial : {"17010001", "17010002"})
        QVERIFY(lines
                    .filter(QStringLiteral(",%1,%1,%2,PASS,PASS,NOT TESTED,PASS")
                                .arg(QLatin1String(serial), name))
                    .size() == 1);
    QVERIFY(!station->SaveRecord(dir.filePath(QStringLiteral("missing/record.csv")), &error));
}

void TstFactoryStation::readerFailingAtSetSerialIsTakenAway() {
    auto w = Station();
    TfrmModule* p = w.get();
    QCOMPARE(Control("line add model=0101 sn=99990001 refuse=sn polls=3 gap=0"),
             QStringLiteral("ok"));
    FactoryStationSection* station = Section(p);
    const QString changeReader = QStringLiteral("Set S/N error! Change New Reader.");
    int atLeave = 0;
    Script* s = nullptr;
    Script script(p,
                  {[&] {
                       if (p->pnAMsg->text() != changeReader) return false;
                       s->Expect(PanelColour(p->pnAMsg) == kRed, "message red");
                       return true;
                   },
                   [&] {
                       if (State("line-left") != QLatin1String("1")) return false;
                       atLeave = Count();
                       // Get Device and Get Version at the start, then three polls and the one
                       // refused Set S/N: the step is not tried again on this reader.
                       s->Expect(atLeave == 6, QStringLiteral("%1 requests").arg(atLeave));
                       s->Expect(p->pnAMsg->text() == changeReader, "message kept");
                       return true;
                   },
                   [&] {
                       if (Count() < atLeave + 1) return false;
                       s->Expect(p->pnAMsg->text() == changeReader,
                                 "one poll without an answer is not enough");
                       return true;
                   },
                   [&] {
                       if (p->pnAMsg->text() != q2::ConnectReaderText()) return false;
                       s->Expect(Count() >= atLeave + 2, "taken away after the second poll");
                       s->Expect(station->record().size() == 1, "recorded");
                       p->btnStop->click();
                       return true;
                   }},
                  15000);
    s = &script;
    RunStation(p, script);
    CheckEnded(p);
    QCOMPARE(State("sn"), QStringLiteral("99990001"));
    QCOMPARE(State("restarts"), QStringLiteral("0"));
    QCOMPARE(station->record().size(), 1);
    const q2::StationRecordRow& row = station->record().first();
    QCOMPARE(row.serialGiven, QStringLiteral("17010001"));
    QVERIFY(row.serialRead.isEmpty());
    QCOMPARE(row.result, QStringLiteral("FAIL (Set S/N)"));
    // Polls were answered during the run.
    QCOMPARE(p->edMessage->text(), QStringLiteral("Command ok."));
}

// The station's page stays live while it runs. A serial number or a name that no longer reads
// is not written to the reader (no serial number 0, no blank name): the message says which
// field, and the next pass goes on once it is corrected.
void TstFactoryStation::fieldsChangedDuringTheRun() {
    auto w = Station();
    TfrmModule* p = w.get();
    QLineEdit* serial = Get<QLineEdit>(p, "edSetSN2");
    QComboBox* name = Get<QComboBox>(p, "cmbSetVersion");
    // A model without a profile: nothing rewrites the name meanwhile.
    QCOMPARE(Control("line add model=0999 sn=99990001 name=OLD inputs=1100,1000,0000 gap=2"),
             QStringLiteral("ok"));
    Script* s = nullptr;
    Script script(
        p,
        {[&] {
             if (!p->pnStop->isVisible()) return false;
             serial->setText(QStringLiteral("1701000X"));
             name->setEditText(QStringLiteral("ABC"));
             return true;
         },
         [&] {
             if (p->pnAMsg->text() != QLatin1String("Please Input S/N!")) return false;
             s->Expect(State("sn") == QLatin1String("99990001"), "no serial number written");
             serial->setText(QStringLiteral("17010001"));
             return true;
         },
         [&] {
             if (p->pnAMsg->text() != QLatin1String("Please Input Device Name or Get S/N!"))
                 return false;
             s->Expect(State("sn") == QLatin1String("17010001"), "serial number written");
             s->Expect(State("name") == QLatin1String("OLD"), "no name written");
             name->setEditText(QStringLiteral("NEW-NAME"));
             return true;
         },
         [&] {
             if (p->pnAMsg->text() != QLatin1String("Check S/N OK.")) return false;
             s->Expect(State("name") == QLatin1String("NEW-NAME"), "name written");
             p->btnStop->click();
             return true;
         }},
        15000);
    s = &script;
    RunStation(p, script);
    const q2::StationRecordRow row = Section(p)->record().value(0);
    QCOMPARE(row.serialGiven, QStringLiteral("17010001"));
    QCOMPARE(row.name, QStringLiteral("NEW-NAME"));
    QCOMPARE(row.result, QStringLiteral("STOPPED"));
}

void TstFactoryStation::outputPatternOnTheFourthPass() {
    auto w = Station();
    TfrmModule* p = w.get();
    // A DI/DO module whose inputs never pass: it stays in its test, pass after pass.
    QCOMPARE(Control("line add model=0301 sn=99990001 polls=100 gap=0"), QStringLiteral("ok"));
    bool messageSeen = false;
    Script* s = nullptr;
    Script script(p,
                  {[&] {
                       if (Sent("1001").isEmpty()) return false;
                       s->Expect(Sent("0101").size() == 4, "first outputs on the fourth pass");
                       return true;
                   },
                   [&] {
                       messageSeen =
                           messageSeen || p->pnAMsg->text() == QLatin1String("DO ON/OFF Test");
                       if (Sent("1001").size() < 5) return false;
                       p->btnStop->click();
                       return true;
                   }},
                  20000);
    s = &script;
    RunStation(p, script);
    QVERIFY(messageSeen);
    QCOMPARE(Sent("1001").mid(0, 5),
             (QStringList{"0000000100000000", "0000000200000000", "0000000400000000",
                          "0000000800000000", "0000000000000000"}));
    const q2::StationRecordRow row = Section(p)->record().value(0);
    QCOMPARE(row.result, QStringLiteral("STOPPED"));
    QCOMPARE(row.outputs, q2::StationVerdict::Pass);
    QCOMPARE(row.inputs, q2::StationVerdict::Fail);
}

void TstFactoryStation::stopEndsCleanly_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("closeLink");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("rows");
    // Nobody on the link: the station waits for a reader (and its first Get Device failed).
    QTest::newRow("waiting for a reader") << "gap=100" << false << "Command error!" << 0;
    // A reader without a card stays in its test.
    QTest::newRow("reader in its test")
        << "gap=0 inputs=1100,1000,0000 polls=100" << false << "Command ok." << 1;
    QTest::newRow("link closed") << "gap=0 polls=100" << true << "Port close" << 1;
}

void TstFactoryStation::stopEndsCleanly() {
    QFETCH(QString, line);
    QFETCH(bool, closeLink);
    QFETCH(QString, message);
    QFETCH(int, rows);
    auto w = Station();
    TfrmModule* p = w.get();
    p->edAID->setText(QStringLiteral("1234ABCD"));
    QCOMPARE(Control("line add model=0101 sn=99990001 " + line), QStringLiteral("ok"));
    QElapsedTimer sinceStop;
    Script script(p, {[&] {
                      // Once the reader is in its test (or the station waited a pass).
                      const bool testing = p->pnAMsg->text() == QLatin1String("Check S/N OK.");
                      const bool waited = Count() >= 3;
                      if (!(rows ? testing : waited)) return false;
                      sinceStop.start();
                      if (closeLink)
                          p->btnClose->click();
                      else
                          p->btnStop->click();
                      return true;
                  }},
                  15000);
    RunStation(p, script);
    // The pass under way finishes: its pause, or a poll nobody answers.
    QVERIFY2(sinceStop.elapsed() < 1800, qPrintable(QString::number(sinceStop.elapsed())));
    CheckEnded(p);
    QCOMPARE(p->linkOpen(), !closeLink);
    QCOMPARE(p->edMessage->text(), message);
    QCOMPARE(StoredCardUid(), QStringLiteral("1234ABCD"));
    QCOMPARE(Section(p)->record().size(), rows);
    if (rows) QCOMPARE(Section(p)->record().first().result, QStringLiteral("STOPPED"));
}

void TstFactoryStation::preconditionsRefuseToStart_data() {
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("message");
    QTest::newRow("seven digits") << "1701000"
                                  << "NEW-READER" << 0 << "Please Input S/N!";
    QTest::newRow("not digits") << "1701000G"
                                << "NEW-READER" << 0 << "Please Input S/N!";
    QTest::newRow("short name") << "17010001"
                                << "ABCDE" << 0 << "Please Input Device Name or Get S/N!";
    QTest::newRow("traditional chinese") << "1701000"
                                         << "NEW-READER" << 2 << "請輸入序號!";
}

void TstFactoryStation::preconditionsRefuseToStart() {
    QFETCH(QString, serial);
    QFETCH(QString, name);
    QFETCH(int, language);
    QFETCH(QString, message);
    auto w = Station(serial, name);
    TfrmModule* p = w.get();
    if (language) {
        p->SetLanguage(language);  // closes the link
        windowsteps::ConnectTcp(p, sim_->tcpPort());
        QVERIFY(p->linkOpen());
        Get<QLineEdit>(p, "edSetSN2")->setText(serial);
        Get<QComboBox>(p, "cmbSetVersion")->setEditText(name);
    }
    QVERIFY(Click(p, "btnFactoryAuto"));
    QCOMPARE(p->edMessage->text(), message);
    QCOMPARE(p->edMessage->palette().color(QPalette::Base), QColor(255, 255, 0));
    QCOMPARE(Count(), 0);
    QVERIFY(p->pnStop->isHidden());
    QVERIFY(Section(p)->record().isEmpty());
}

QTEST_MAIN(TstFactoryStation)
#include "tst_factory_station.moc"
