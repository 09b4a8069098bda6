/*
 * Runs three continuous tests (Auto Read, Auto DI/DO, the Wiegand card test) as loops on the
 * host's long-operation guard, with one exchange per pass. Run wraps the guard together with a
 * QPointer to the page. Each pass shows the page, lets pending events through, sends one command,
 * and then asks aborted() or gone() before it reads host.result() or touches widgets through
 * run.page(). If the page or host went away, the function returns without restoring anything.
 * Otherwise it puts colours and captions back and calls End, which drops the guard before it shows
 * the verdict.
 */
#include "continuous_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include "continuous_logic.h"
#include "pagehost.h"
#include "pagekit.h"
#include "reader_pagekit.h"

namespace q2 {
namespace {

namespace rk = readerkit;
using pagekit::SetPanelColour;

// One run on the guard. Every wait goes through it; after each one the run asks `gone()`
// before it touches the page again.
template <typename Page>
class Run {
  public:
    // The guard begins at construction and lives as long as the Run. The page is held by QPointer,
    // so a deleted page reads as null instead of dangling.
    Run(PageHost& host, Page& page, const QList<QWidget*>& ownControls)
        : host_(host),
          page_(&page),
          op_(host.BeginLongOperation(LongOperationKind::Continuous,
                                      WithStartButtons(host, ownControls))) {}

    // Stop was seen at the top of a pass, or the link went away.
    bool over() const { return op_->ended() || !page_; }
    // Lets the window handle what is pending (Stop, the boxes the run reads).
    bool Events() { return Wait(0); }
    // True only when Pause reports true and the page still exists. Every loop treats false as a
    // reason to break.
    bool Wait(int ms) { return op_->Pause(ms) && page_; }
    // Checked after each wait or exchange that can outlive the page. If it is true, nothing on the
    // window may be touched, not even the clean-up after the loop.
    bool gone() const { return op_->hostGone() || !page_; }
    bool aborted() const { return op_->aborted(); }
    Page* page() const { return page_; }
    // Puts back what the run changed on the window, then the verdict unless the link went
    // away (the message bar already tells why then).
    void End(bool ok) {
        // Read before op_ is reset, because the state lives in the guard. Resetting first lets the
        // guard's teardown run before ShowResult.
        const bool report = !op_->aborted();
        op_.reset();
        if (report) host_.ShowResult(ok);
    }

  private:
    PageHost& host_;
    QPointer<Page> page_;
    // Owned guard. End resets it, and the Run's destruction releases it on the early returns that
    // skip End.
    std::unique_ptr<LongOperation> op_;
};

}  // namespace

// Takes controls by value and appends each named button the host finds. Missing or already listed
// buttons are skipped, so a run's own start button ends up in the list once.
QList<QWidget*> WithStartButtons(PageHost& host, QList<QWidget*> controls) {
    for (const char* name : {"btnAutoRead", "btnAutoDIDO", "btnWieCard", "btnFactoryAuto"})
        if (QWidget* b = host.FindControl(QLatin1String(name)); b && !controls.contains(b))
            controls << b;
    return controls;
}

void RunAutoRead(PageHost& host, ReaderPage& page) {
    // Read once before the loop, so editing the delay during a run changes nothing until the next
    // run.
    const int pause = PassPauseMs(page.edReadDelay->text());
    Run<ReaderPage> run(host, page,
                        {page.pnReaderCard, page.btnSetInterface, page.btnGetInterface,
                         page.btnSetMessageMode, page.btnGetMessageMode, page.btnAutoRead,
                         page.btnSetCardMode, page.btnGetCardMode, page.btnTestMessage});
    // Clears the readings left from an earlier run before the first poll.
    for (QLabel* p : {page.pnReadDI, page.pnReadID, page.pnReadType}) p->clear();
    // Becomes true at the first answered poll and stays true. It is the verdict End reports.
    bool ok = false;
    while (!run.over()) {
        host.ShowPage(QStringLiteral("tsReader"));
        if (!run.Events()) break;
        // SendCommand can let events run, so aborted() and gone() are checked before the result or
        // the page is used.
        const bool answered = host.SendCommand(kCmdPoll);
        if (run.aborted() || run.gone()) break;
        // Fetched again after the exchange instead of being held across it, since the QPointer may
        // have become null.
        ReaderPage* p = run.page();
        if (answered) {
            ok = true;
            const QByteArray poll = host.result().payloadBytes();
            if (const auto inputs = PollInputText(poll)) p->pnReadDI->setText(*inputs);
            const PollReading r = ReadPollRecord(poll);
            if (r.typeText) p->pnReadType->setText(*r.typeText);
            if (r.idText) p->pnReadID->setText(*r.idText);
            if (r.fresh)
                for (QLabel* panel : {p->pnReadType, p->pnReadID})
                    SetPanelColour(panel, rk::FreshColour());
            // ReturnCaption after the loop gives the button its own caption back.
            if (r.recordTime) BorrowCaption(p->btnAutoRead, *r.recordTime);
            if (!run.Events()) break;
            if (r.live) {
                // Its answer is not examined: the reading was shown already.
                host.SendCommand(kCmdReaderMessage,
                                 AutoReadMessagePayload(run.page()->cmbMessage->currentIndex()));
                if (run.aborted() || run.gone()) break;
            }
        }
        // The panels go back to resting only after this pause, so a fresh reading stays
        // highlighted for the whole pause.
        if (!run.Events() || !run.Wait(pause)) break;
        for (QLabel* panel : {run.page()->pnReadType, run.page()->pnReadID})
            SetPanelColour(panel, rk::RestingColour());
    }
    // Page or host gone: return without End, so no verdict is shown. The Run's destructor still
    // releases the guard.
    if (run.gone()) return;
    ReaderPage* p = run.page();
    for (QLabel* panel : {p->pnReadType, p->pnReadID}) SetPanelColour(panel, rk::RestingColour());
    ReturnCaption(p->btnAutoRead);
    run.End(ok);
}

void RunAutoDiDo(PageHost& host, DidoPage& page) {
    const int pause = PassPauseMs(page.edAutoDelay->text());
    Run<DidoPage> run(host, page, {page.btnSetDO, page.btnAutoDIDO, page.edAutoDelay});
    // Remembers whether gbDIDONoNc was visible, so the same state can be restored after the run
    // hides it.
    const bool noNcShown = !page.gbDIDONoNc->isHidden();
    page.gbDIDONoNc->hide();
    // The outputs a run starts from; a first pass with every DO box clear is a read.
    quint16 written = 0;
    while (!run.over()) {
        host.ShowPage(QStringLiteral("tsDIDO"));
        if (!run.Events()) break;
        // The DO boxes are read on every pass, so a ticked box is sent on the next pass.
        const quint16 mask = ChannelMask(rk::Checked(run.page()->chkDO));
        // Built from the boxes now and the last outputs the device accepted.
        const QByteArray request = AutoDiDoRequest(mask, written);
        const bool answered = host.SendCommand(kCmdSetDo, request);
        if (run.aborted() || run.gone()) break;
        // A write the device did not take is tried again on the next pass.
        if (answered) written = mask;
        if (!run.Events()) break;
        if (answered) {
            // Lamps change only when the answer decodes. Otherwise they keep their last colours.
            if (const auto lamps = InputLamps(host.result().payloadBytes()))
                for (int n = 0; n < kChannels; ++n)
                    run.page()->shDI[n]->setColour((*lamps)[n] ? rk::ActiveColour()
                                                               : rk::InactiveColour());
        }
        if (!run.Events() || !run.Wait(pause) || !run.Events()) break;
    }
    if (run.gone()) return;
    run.page()->gbDIDONoNc->setVisible(noNcShown);
    // Reports success whenever the page is still there, unlike the two polling runs, which need an
    // answered poll.
    run.End(true);
}

void RunWiegandCardTest(PageHost& host, WiegandPage& page) {
    QList<QWidget*> own = {page.btnWieID, page.btnWieGetID, page.btnWieMode, page.btnWieGetMode,
                           page.btnWieCard};
    // pnReaderCard is looked up through the host and added only when it is found.
    if (QWidget* cards = host.FindControl(QStringLiteral("pnReaderCard"))) own << cards;
    Run<WiegandPage> run(host, page, own);
    for (QLabel* p : page.pnWieCard) p->clear();
    bool ok = false;
    while (!run.over()) {
        host.ShowPage(QStringLiteral("tsWiegand"));
        if (!run.Events()) break;
        const bool answered = host.SendCommand(kCmdPoll);
        if (run.aborted() || run.gone()) break;
        if (answered) {
            ok = true;
            const auto r = ReadWiegandRecord(host.result().payloadBytes());
            // A record with a negative panel index lights nothing and skips the show wait.
            if (r && r->panel >= 0) {
                QLabel* panel = run.page()->pnWieCard[r->panel];
                SetPanelColour(panel, rk::FreshColour());
                panel->setText(r->text);
                // Holds the fresh colour for kWiegandShowMs before the regular pause between
                // passes.
                if (!run.Events() || !run.Wait(kWiegandShowMs)) break;
            }
        }
        if (!run.Events() || !run.Wait(kWiegandPauseMs)) break;
        for (QLabel* p : run.page()->pnWieCard) SetPanelColour(p, rk::RestingColour());
    }
    if (run.gone()) return;
    for (QLabel* p : run.page()->pnWieCard) SetPanelColour(p, rk::RestingColour());
    run.End(ok);
}

}  // namespace q2
