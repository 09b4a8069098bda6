// The FINGERPRINT page end to end: the real window against q2sim's fingerprint unit, checked on
// the requests the unit received, on what it holds afterwards and on what the window shows.
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "pagetest.h"

using namespace pagetest;

namespace {

q2::Edition FullView() {
    q2::Edition e;
    e.fullView = true;
    return e;
}

const QString kOk = QStringLiteral("Command ok.");
const QString kRefused = QStringLiteral("Command error!(Error Data)");

int Count(SimProcess& sim) {
    return sim.control(QStringLiteral("count")).toInt();
}

// The template the unit keeps for a fingerprint, as the simulator reports it.
QString TemplateOf(SimProcess& sim, int number) {
    return sim.control(QStringLiteral("fingerinfo %1").arg(number)).section(QLatin1Char(' '), 2);
}

}  // namespace

class TstPagesFingerprint : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir settingsDir_;
    std::unique_ptr<SimProcess> sim_;
    std::unique_ptr<TfrmModule> w_;

    QString Message() const { return w_->edMessage->text(); }
    QPlainTextEdit* Memo() { return Get<QPlainTextEdit>(w_.get(), "moFingerTemp"); }
    void SetNumber(int n) { Get<QScrollBar>(w_.get(), "sbFingerNo")->setValue(n); }

  private Q_SLOTS:
    void initTestCase() { QVERIFY(StartSim(settingsDir_, sim_)); }
    void init() {
        QVERIFY(ResetSim(*sim_));
        w_ = Connected(*sim_, FullView());
    }
    void cleanup() { w_.reset(); }
    void cleanupTestCase() { sim_.reset(); }

    void enrollUidAndTemplate();
    void closingBracketAfterFailedBlock();
    void templateEdgeCases();
    void checkReady();
    void parameters();
};

void TstPagesFingerprint::enrollUidAndTemplate() {
    SetNumber(9590);
    QCOMPARE(Text(w_.get(), "pnFingerNo"), QStringLiteral("9590"));
    QVERIFY(Click(w_.get(), "btnAddFinger"));
    Request r = Last(*sim_);
    QCOMPARE(r.code, quint16(0x0601));
    QCOMPARE(r.payload, Hex("0001000025760000"));
    QCOMPARE(SimState(*sim_, "fingers"), QStringLiteral("1"));
    QCOMPARE(Message(), kOk);

    // The UID travels least significant byte first and comes back as typed.
    Get<QLineEdit>(w_.get(), "edFingerUID")->setText("7A5C3E19");
    QVERIFY(Click(w_.get(), "chkFingerDuress"));
    QVERIFY(Click(w_.get(), "btnSetFingerID"));
    QCOMPARE(Last(*sim_).payload, Hex("0003000025760001193E5C7A00000000"));
    QCOMPARE(sim_->control("fingerinfo 9590").section(' ', 0, 1), QStringLiteral("7A5C3E19 1"));
    Get<QLineEdit>(w_.get(), "edFingerUID")->setText("00000000");
    QVERIFY(Click(w_.get(), "chkFingerDuress"));
    QVERIFY(Click(w_.get(), "btnGetFingerID"));
    QCOMPARE(Text(w_.get(), "edFingerUID"), QStringLiteral("7A5C3E19"));
    QVERIFY(Get<QCheckBox>(w_.get(), "chkFingerDuress")->isChecked());

    // The enrolled template into the memo: 768 digits.
    QVERIFY(Click(w_.get(), "btnGetTemplate"));
    QCOMPARE(Memo()->toPlainText().size(), 768);
    QCOMPARE(Memo()->toPlainText(), TemplateOf(*sim_, 9590));
    QCOMPARE(Message(), kOk);

    // Another template written, read back byte for byte.
    QString written;
    for (int i = 0; i < 384; ++i)
        written += QStringLiteral("%1").arg((i * 13 + 5) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    Memo()->setPlainText(written);
    QVERIFY(Click(w_.get(), "btnPutTemplate"));
    QCOMPARE(TemplateOf(*sim_, 9590), written);
    Memo()->clear();
    QVERIFY(Click(w_.get(), "btnGetTemplate"));
    QCOMPARE(Memo()->toPlainText(), written);
    // Each transfer was opened and closed again.
    QCOMPARE(SimState(*sim_, "fptransfer"), QStringLiteral("closed"));
    QCOMPARE(SimState(*sim_, "fptransfers"), QStringLiteral("3"));
    QCOMPARE(Last(*sim_).payload, Hex("000A000100000001"));

    // The memo copies and pastes as text.
    Memo()->selectAll();
    Memo()->copy();
    QCOMPARE(QApplication::clipboard()->text(), written);
    Memo()->clear();
    Memo()->paste();
    QCOMPARE(Memo()->toPlainText(), written);

    QVERIFY(Click(w_.get(), "btnDelFinger"));
    QCOMPARE(Last(*sim_).payload, Hex("0002000025760000"));
    QCOMPARE(SimState(*sim_, "fingers"), QStringLiteral("0"));
}

void TstPagesFingerprint::closingBracketAfterFailedBlock() {
    // Writing to a number the unit does not hold: the block fails, the transfer still closes.
    SetNumber(12);
    Memo()->setPlainText("0102");
    QVERIFY(Click(w_.get(), "btnPutTemplate"));
    QCOMPARE(Message(), kRefused);
    QCOMPARE(Count(*sim_), 3);
    QCOMPARE(Last(*sim_).code, quint16(0x0602));
    QCOMPARE(Last(*sim_).payload, Hex("000A000100000001"));
    QCOMPARE(SimState(*sim_, "fptransfer"), QStringLiteral("closed"));

    // The same for a read whose first block fails.
    QCOMPARE(sim_->control("finger 12"), QStringLiteral("ok"));
    QCOMPARE(sim_->control("fpblock fail"), QStringLiteral("ok"));
    QCOMPARE(sim_->control("clear"), QStringLiteral("ok"));
    QVERIFY(Click(w_.get(), "btnGetTemplate"));
    QCOMPARE(Message(), kRefused);
    QCOMPARE(Count(*sim_), 3);
    QCOMPARE(Last(*sim_).payload, Hex("000A000100000001"));
    QVERIFY(Memo()->toPlainText().isEmpty());

    // An opening that fails is not closed: nothing was opened.
    QCOMPARE(sim_->control("clear"), QStringLiteral("ok"));
    QCOMPARE(sim_->control("error 4000"), QStringLiteral("ok"));
    QVERIFY(Click(w_.get(), "btnGetTemplate"));
    QCOMPARE(Count(*sim_), 1);
    QCOMPARE(Message(), kRefused);
}

void TstPagesFingerprint::templateEdgeCases() {
    // A memo short of 768 digits writes zeros for the rest.
    QCOMPARE(sim_->control("finger 3"), QStringLiteral("ok"));
    SetNumber(3);
    Memo()->setPlainText("A1B2C3");
    QVERIFY(Click(w_.get(), "btnPutTemplate"));
    QCOMPARE(Message(), kOk);
    QCOMPARE(TemplateOf(*sim_, 3), QStringLiteral("A1B2C3") + QString(762, QLatin1Char('0')));

    // A fingerprint without a template: success, the memo stays empty.
    SetNumber(4);
    QVERIFY(Click(w_.get(), "btnGetTemplate"));
    QCOMPARE(Message(), kOk);
    QVERIFY(Memo()->toPlainText().isEmpty());

    // A UID that does not read is refused; nothing is sent.
    Get<QLineEdit>(w_.get(), "edFingerUID")->setText("7A5C3E1G");
    const int before = Count(*sim_);
    QVERIFY(Click(w_.get(), "btnSetFingerID"));
    QCOMPARE(Count(*sim_), before);
    QCOMPARE(Message(), QStringLiteral("UID: hex digits expected, nothing was sent."));
}

void TstPagesFingerprint::checkReady() {
    QVERIFY(Click(w_.get(), "btnCheckFinger"));
    QCOMPARE(Last(*sim_).payload, QByteArray(8, '\0'));
    QCOMPARE(Message(), QStringLiteral("Is Ready."));
    QCOMPARE(w_->edMessage->palette().color(QPalette::Base), QColor(0, 128, 0));
    QCOMPARE(sim_->control("fpready off"), QStringLiteral("ok"));
    QVERIFY(Click(w_.get(), "btnCheckFinger"));
    QCOMPARE(Message(), QStringLiteral("Not ready!"));
    QCOMPARE(w_->edMessage->palette().color(QPalette::Base), QColor(255, 255, 0));
}

void TstPagesFingerprint::parameters() {
    Get<QLineEdit>(w_.get(), "edFingerFacility")->setText("123456");
    QVERIFY(Click(w_.get(), "btnFingerFacility"));
    QCOMPARE(Last(*sim_).payload, Hex("000100010001E240"));
    QCOMPARE(SimState(*sim_, "fpfacility"), QStringLiteral("123456"));
    Get<QLineEdit>(w_.get(), "edFingerFacility")->setText("0");
    QVERIFY(Click(w_.get(), "btnGetFingerFacility"));
    QCOMPARE(Text(w_.get(), "edFingerFacility"), QStringLiteral("123456"));

    auto* error = Get<QComboBox>(w_.get(), "cmbFingerError");
    QCOMPARE(error->currentIndex(), 1);
    error->setCurrentIndex(3);
    QVERIFY(Click(w_.get(), "btnFingerError"));
    QCOMPARE(SimState(*sim_, "fperror"), QStringLiteral("3"));
    error->setCurrentIndex(0);
    QVERIFY(Click(w_.get(), "btnGetFingerError"));
    QCOMPARE(error->currentIndex(), 3);

    // Sensor type and scan LED go as a pair.
    QCOMPARE(sim_->control("clear"), QStringLiteral("ok"));
    Get<QComboBox>(w_.get(), "cmbFingerSensor")->setCurrentIndex(1);
    QVERIFY(Click(w_.get(), "chkFingerScanLED"));
    QVERIFY(Click(w_.get(), "btnFingerSensor"));
    QCOMPARE(Count(*sim_), 2);
    QCOMPARE(Last(*sim_).payload, Hex("0004000100000000"));
    QCOMPARE(SimState(*sim_, "fpsensor"), QStringLiteral("1"));
    QCOMPARE(SimState(*sim_, "fpled"), QStringLiteral("0"));
    Get<QComboBox>(w_.get(), "cmbFingerSensor")->setCurrentIndex(0);
    QVERIFY(Click(w_.get(), "chkFingerScanLED"));
    QVERIFY(Click(w_.get(), "btnGetFingerSensor"));
    QCOMPARE(Get<QComboBox>(w_.get(), "cmbFingerSensor")->currentIndex(), 1);
    QVERIFY(!Get<QCheckBox>(w_.get(), "chkFingerScanLED")->isChecked());
    QCOMPARE(Message(), kOk);
}

QTEST_MAIN(TstPagesFingerprint)
#include "tst_pages_fingerprint.moc"
