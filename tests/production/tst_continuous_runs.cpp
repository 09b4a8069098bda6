// The continuous tests end to end: Auto Read, Auto DI/DO and the Wiegand card test run on the
// real window against q2sim. While a run holds the window in its own waits, the test acts from
// a timer (a script of steps, each polled until it is done) and finally presses Stop.
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimer>
#include <functional>

#include "language.h"
#include "pagekit.h"
#include "pagetest.h"
#include "runscript.h"

using namespace pagetest;

namespace {

// PanelColour compares against the Window colour of a widget's palette, LampColour against the
// "colour" property of the lamps shDI1 to shDI16, which are numbered from 1.
const QColor kYellow(255, 255, 0);
const QColor kSkyBlue(166, 202, 240);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

QColor PanelColour(TfrmModule* w, const char* name) {
    return Get(w, name)->palette().color(QPalette::Window);
}

QColor LampColour(TfrmModule* w, int n) {
    return Get(w, QStringLiteral("shDI%1").arg(n).toLatin1().constData())
        ->property("colour")
        .value<QColor>();
}

bool Enabled(TfrmModule* w, const char* name) {
    return Get(w, name)->isEnabled();
}

}  // namespace

class TstContinuousRuns : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir settingsDir_;
    std::unique_ptr<SimProcess> sim_;

    // The model is set before connecting, so Get Device finds it; the control reply is not
    // checked.
    std::unique_ptr<TfrmModule> Device(const char* model) {
        sim_->control(QStringLiteral("model ") + QLatin1String(model));
        auto w = Connected(*sim_);
        if (!Click(w.get(), "btnGetSN")) qWarning("Get Device not clicked");
        return w;
    }
    QString Control(const QString& line) { return sim_->control(line); }
    // The number of requests the simulator has received, used to wait for progress and to prove
    // nothing more is sent after a run ends.
    int Count() { return Control(QStringLiteral("count")).toInt(); }
    // The payloads received under one command code, in order; "-" is a request with no payload,
    // the read of Auto DI/DO.
    QStringList Sent(const char* code) {
        return Control(QStringLiteral("sent ") + QLatin1String(code))
            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }

  private Q_SLOTS:
    void initTestCase() { QVERIFY(StartSim(settingsDir_, sim_)); }
    void init() { QVERIFY(ResetSim(*sim_)); }
    void cleanup() {
        // A language picked by a test is stored; the next window starts in English again.
        q2::ApplyLanguage(nullptr, 0);
        // Removes the VESKA folder under the test's settings directory, so nothing a test stored
        // carries over.
        QDir(settingsDir_.path() + QStringLiteral("/VESKA")).removeRecursively();
    }
    void cleanupTestCase() { sim_.reset(); }

    void autoReadShowsEachReadingAndStopsWithinAPass();
    void autoReadWithoutAnAnswerFails();
    void autoReadEndsWithTheLink_data();
    void autoReadEndsWithTheLink();
    void autoDiDoWritesOnlyWhenTheBoxesChange();
    void wiegandCardTestLightsTheChannel();
};

void TstContinuousRuns::autoReadShowsEachReadingAndStopsWithinAPass() {
    auto w = Device("0101");
    TfrmModule* p = w.get();
    Get<QLineEdit>(p, "edReadDelay")->setText("400");
    Get<QComboBox>(p, "cmbMessage")->setCurrentIndex(8);  // Reader Run: answered as Message Ok
    // Input byte 05 shows as "1010", as in the logic tests.
    QCOMPARE(Control("di 0005"), QStringLiteral("ok"));
    QCOMPARE(Control("card 0102030405060708"), QStringLiteral("ok"));
    static const QRegularExpression recordTime(
        QStringLiteral("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$"));

    int countAtStop = 0;
    QElapsedTimer sinceStop;
    // Each step calls Expect through s, which can only point at the script once it exists; it is
    // set before Start.
    Script* s = nullptr;
    Script script(
        p, {[&] {
                // Every step first waits for its reading on the panel and only then queues the
                // next reading in the simulator. Returning false keeps the step polling.
                if (Text(p, "pnReadID") != QLatin1String("0102030405060708")) return false;
                s->Expect(Text(p, "pnReadType") == QLatin1String("0201"), "type");
                s->Expect(Text(p, "pnReadDI") == QLatin1String("1010"), "inputs");
                s->Expect(PanelColour(p, "pnReadID") == kYellow, "fresh colour");
                s->Expect(!p->pnStop->isHidden(), "Stop panel");
                // The other continuous tests cannot start meanwhile.
                for (const char* off :
                     {"btnAutoRead", "btnSetInterface", "btnTestMessage", "pnReaderCard", "pcPort",
                      "pnFlags", "btnAutoDIDO", "btnWieCard", "btnFactoryAuto"})
                    s->Expect(!Enabled(p, off), QLatin1String(off) + QLatin1String(" enabled"));
                s->Expect(p->btnStop->isEnabled() && Enabled(p, "cmbMessage"), "Stop usable");
                Control("key 1234");
                return true;
            },
            [&] {
                if (Text(p, "pnReadID") != QLatin1String("KEY : 1234")) return false;
                s->Expect(Text(p, "pnReadType") == QLatin1String("1001"), "key type");
                Control("pin 987654");
                return true;
            },
            [&] {
                if (Text(p, "pnReadID") != QLatin1String("PIN : 987654")) return false;
                Control("stored 123123");
                return true;
            },
            [&] {
                if (Text(p, "pnReadID") != QLatin1String("123123")) return false;
                s->Expect(
                    recordTime.match(p->findChild<QPushButton*>("btnAutoRead")->text()).hasMatch(),
                    "record time on the button");
                // Stop after the reading of a pass (no message follows a stored record): the
                // pass ends with its pause and nothing more is sent.
                countAtStop = Count();
                sinceStop.start();
                p->btnStop->click();
                return true;
            }});
    s = &script;
    script.Start();
    // Click returns only when the run has ended, after the script's Stop, so the script must be
    // started beforehand.
    QVERIFY(Click(p, "btnAutoRead"));
    QVERIFY2(script.failures.isEmpty(), qPrintable(script.failures.join(QLatin1Char('\n'))));
    QVERIFY(script.done());
    QCOMPARE(Count(), countAtStop);
    QVERIFY(sinceStop.elapsed() < 1000);

    // A message answered each live reading, none the stored record.
    QCOMPARE(Sent("0201"), QStringList(3, QStringLiteral("0001000000000000")));
    QCOMPARE(p->edMessage->text(), QStringLiteral("Command ok."));
    QCOMPARE(p->findChild<QPushButton*>("btnAutoRead")->text(), QStringLiteral("Auto Read"));
    // The caption the record time borrowed has been handed back.
    QVERIFY(!q2::IsCaptionBorrowed(Get(p, "btnAutoRead")));
    QVERIFY(p->pnStop->isHidden());
    for (const char* on : {"btnAutoRead", "btnSetInterface", "btnTestMessage", "pnReaderCard",
                           "pnFlags", "btnAutoDIDO", "btnWieCard", "btnFactoryAuto"})
        QVERIFY2(Enabled(p, on), on);
    // The ID panel returns from yellow to its resting sky blue.
    QCOMPARE(PanelColour(p, "pnReadID"), kSkyBlue);
    QCOMPARE(Text(p, "pnReadID"), QStringLiteral("123123"));
}

void TstContinuousRuns::autoReadWithoutAnAnswerFails() {
    auto w = Device("0101");
    TfrmModule* p = w.get();
    // With every answer refused, the step waits for two failed requests and then stops the run.
    QCOMPARE(Control("error 4000"), QStringLiteral("ok"));
    const int start = Count();
    Script script(p, {[&] {
                      if (Count() < start + 2) return false;
                      p->btnStop->click();
                      return true;
                  }});
    script.Start();
    QVERIFY(Click(p, "btnAutoRead"));
    QVERIFY2(script.failures.isEmpty(), qPrintable(script.failures.join(QLatin1Char('\n'))));
    QVERIFY2(p->edMessage->text().startsWith(QStringLiteral("Command error!")),
             qPrintable(p->edMessage->text()));
    // The input panel stays empty, because no answer was ever decoded.
    QCOMPARE(Text(p, "pnReadDI"), QString());
}

void TstContinuousRuns::autoReadEndsWithTheLink_data() {
    QTest::addColumn<int>("how");  // 0 Close, 1 another language, 2 the window closing
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Close") << 0 << "Port close"
                           << "Auto Read";
    QTest::newRow("language") << 1 << QString::fromUtf8("端口已关闭")
                              << QString::fromUtf8("自动读卡");
    QTest::newRow("window closing") << 2 << "Port close"
                                    << "Auto Read";
}

void TstContinuousRuns::autoReadEndsWithTheLink() {
    QFETCH(int, how);
    QFETCH(QString, message);
    QFETCH(QString, caption);
    auto w = Device("0101");
    TfrmModule* p = w.get();
    Get<QLineEdit>(p, "edReadDelay")->setText("200");
    // A stored record makes the run put its time on the button, which the step waits for before
    // ending the link.
    QCOMPARE(Control("stored 4242"), QStringLiteral("ok"));
    QElapsedTimer sinceEnd;
    int countAtEnd = 0;
    Script script(p, {[&] {
                      // The record time borrowed the caption: it must come back afterwards.
                      if (!q2::IsCaptionBorrowed(Get(p, "btnAutoRead"))) return false;
                      countAtEnd = Count();
                      sinceEnd.start();
                      if (how == 0)
                          p->btnClose->click();
                      else if (how == 1)
                          p->mnuSimplified->trigger();
                      else
                          p->close();
                      return true;
                  }});
    script.Start();
    QVERIFY(Click(p, "btnAutoRead"));
    QVERIFY2(script.failures.isEmpty(), qPrintable(script.failures.join(QLatin1Char('\n'))));
    // Each way of ending stops the run within a second and with at most one more request.
    QVERIFY(sinceEnd.elapsed() < 1000);
    QVERIFY(Count() <= countAtEnd + 1);
    // Every row ends with the link closed, including the language change.
    QVERIFY(!p->linkOpen());
    // The run leaves the link's message standing: no verdict over it.
    QCOMPARE(p->edMessage->text(), message);
    QCOMPARE(p->findChild<QPushButton*>("btnAutoRead")->text(), caption);
    QVERIFY(p->pnStop->isHidden());
    QVERIFY(!p->link().continuousRun);
    QCOMPARE(PanelColour(p, "pnReadID"), kSkyBlue);
    w.reset();
}

void TstContinuousRuns::autoDiDoWritesOnlyWhenTheBoxesChange() {
    auto w = Device("0302");
    TfrmModule* p = w.get();
    Get<QLineEdit>(p, "edAutoDelay")->setText("50");
    // Traced: "0101" sets 01 in both bytes, lighting DI1 from byte 1 and DI9 from byte 0; every
    // other lamp is red.
    QCOMPARE(Control("di 0101"), QStringLiteral("ok"));
    int countAtTick = 0;
    qsizetype sentAtWrite = 0;
    Script* s = nullptr;
    Script script(
        p, {[&] {
                // Two reads have to arrive before the boxes are changed.
                if (Sent("1001").size() < 2) return false;
                s->Expect(Sent("1001") == QStringList(Sent("1001").size(), QStringLiteral("-")),
                          "reads only while the boxes stay clear");
                s->Expect(LampColour(p, 1) == kGreen && LampColour(p, 9) == kGreen, "lamps on");
                s->Expect(LampColour(p, 2) == kRed && LampColour(p, 16) == kRed, "lamps off");
                s->Expect(Get(p, "gbDIDONoNc")->isHidden(), "NO/NC group hidden");
                for (const char* off : {"btnSetDO", "btnAutoDIDO", "edAutoDelay", "pcPort"})
                    s->Expect(!Enabled(p, off), QLatin1String(off) + QLatin1String(" enabled"));
                // A write the device refuses is tried again on the next pass.
                Control("error 4000");
                // Checking DO3 changes the mask to 0x0004, so the next pass writes it.
                Get<QCheckBox>(p, "chkDO3")->setChecked(true);
                countAtTick = Count();
                return true;
            },
            [&] {
                // Two more requests after the refusal mean the write was tried again and refused
                // again; then the simulator answers normally.
                if (Count() < countAtTick + 2) return false;
                Control("error off");
                return true;
            },
            [&] {
                // The simulator stores the written mask: DO3 is bit 2.
                if (Control("do") != QLatin1String("0004")) return false;
                sentAtWrite = Sent("1001").size();
                return true;
            },
            [&] {
                // Two more reads after the write show that the run goes back to reading.
                if (Sent("1001").size() < sentAtWrite + 2) return false;
                p->btnStop->click();
                return true;
            }});
    s = &script;
    script.Start();
    QVERIFY(Click(p, "btnAutoDIDO"));
    QVERIFY2(script.failures.isEmpty(), qPrintable(script.failures.join(QLatin1Char('\n'))));
    const QStringList sent = Sent("1001");
    // The logged payloads under 1001 hold exactly one write; all the other entries are reads.
    QCOMPARE(sent.count(QStringLiteral("0000000400000000")), 1);
    QCOMPARE(sent.count(QStringLiteral("-")), sent.size() - 1);
    QVERIFY(Get<QCheckBox>(p, "chkDO3")->isChecked());
    // The NO/NC group hidden during the run is shown again.
    QVERIFY(!Get(p, "gbDIDONoNc")->isHidden());
    for (const char* on : {"btnSetDO", "btnAutoDIDO", "edAutoDelay"}) QVERIFY2(Enabled(p, on), on);
    QVERIFY(p->pnStop->isHidden());
    QCOMPARE(p->edMessage->text(), QStringLiteral("Command ok."));
}

void TstContinuousRuns::wiegandCardTestLightsTheChannel() {
    auto w = Device("0311");  // four channels
    TfrmModule* p = w.get();
    // Mask 2 points at the second channel, so pnWieCard2 shows the card.
    QCOMPARE(Control("card 0102030405060708 0201 2"), QStringLiteral("ok"));
    int countAfterIgnored = 0;
    Script* s = nullptr;
    Script script(
        p, {[&] {
                if (Text(p, "pnWieCard2") != QLatin1String("0102030405060708")) return false;
                s->Expect(PanelColour(p, "pnWieCard2") == kYellow, "channel 2 yellow");
                s->Expect(PanelColour(p, "pnWieCard1") == kSkyBlue, "channel 1 resting");
                s->Expect(Text(p, "pnWieCard1").isEmpty() && Text(p, "pnWieCard4").isEmpty(),
                          "other channels empty");
                for (const char* off : {"btnWieCard", "btnWieID", "btnWieGetMode", "pnReaderCard"})
                    s->Expect(!Enabled(p, off), QLatin1String(off) + QLatin1String(" enabled"));
                // Mask 8 sends the key to the fourth channel.
                Control("key 1234 8");
                return true;
            },
            [&] {
                if (Text(p, "pnWieCard4") != QLatin1String("KEY : 1234")) return false;
                // A mask of two channels and a 24-byte answer light nothing.
                Control("card 1111111111111111 0201 3");
                Control("card 0102030405060708090A0B0C0D0E0F10 0201 1");
                return true;
            },
            [&] {
                // The simulator has no events left, so both ignored readings have been taken.
                if (SimState(*sim_, "events") != QLatin1String("0")) return false;
                countAfterIgnored = Count();
                return true;
            },
            [&] {
                // One more request after that ensures the window has had a pass after the ignored
                // readings before anything is checked.
                if (Count() < countAfterIgnored + 1) return false;
                s->Expect(Text(p, "pnWieCard1").isEmpty() && Text(p, "pnWieCard3").isEmpty(),
                          "nothing shown for the ignored readings");
                p->btnStop->click();
                return true;
            }});
    s = &script;
    script.Start();
    QVERIFY(Click(p, "btnWieCard"));
    QVERIFY2(script.failures.isEmpty(), qPrintable(script.failures.join(QLatin1Char('\n'))));
    QCOMPARE(Text(p, "pnWieCard2"), QStringLiteral("0102030405060708"));
    // After Stop every channel panel is back to sky blue, though the last card text stays.
    for (const char* panel : {"pnWieCard1", "pnWieCard2", "pnWieCard3", "pnWieCard4"})
        QCOMPARE(PanelColour(p, panel), kSkyBlue);
    for (const char* on : {"btnWieCard", "btnWieID", "pnReaderCard"}) QVERIFY2(Enabled(p, on), on);
    QCOMPARE(p->edMessage->text(), QStringLiteral("Command ok."));
}

QTEST_MAIN(TstContinuousRuns)
#include "tst_continuous_runs.moc"
