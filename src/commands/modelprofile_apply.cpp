/*
 * Runs the Get Device profile step. It resets the pages and applies a baseline that empties panels
 * and hides model extras. It then sends Get Device, shows the decoded identity and, when the model
 * has a known profile, switches pages, sheets and controls of the command pages by their
 * objectName. Controls are looked up through PageHost::FindControl, and every helper skips a name
 * that finds nothing, so a profile may name controls that are not there. The step writes the
 * shared DeviceContext (model code, model list, pages hidden by the profile), which page resets
 * and the keypad page's RestoreDefaults read later.
 */
#include "modelprofile_apply.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

#include "identity.h"
#include "identity_logic.h"
#include "identity_pages.h"
#include "pagekit.h"

namespace q2 {
namespace {

// Controls of later pages may not exist yet; a profile then simply has nothing to do there.
QWidget* Find(PageHost& w, const QString& name) {
    return w.FindControl(name);
}

void SetShownByName(PageHost& w, const QString& name, bool shown) {
    if (QWidget* c = Find(w, name)) pagekit::SetShown(c, shown);
}

void SetTextByName(PageHost& w, const QString& name, const QString& text) {
    if (QWidget* c = Find(w, name)) pagekit::SetControlText(c, text);
}

// A missing control or an index outside the box's items, such as -1 or count(), leaves the
// selection unchanged.
void SelectItem(PageHost& w, const char* name, int index) {
    auto* box = qobject_cast<QComboBox*>(Find(w, QLatin1String(name)));
    if (box && index >= 0 && index < box->count()) box->setCurrentIndex(index);
}

// The four names are taken in the order baud, parity, data bits, stop bits, which is the order of
// the name arrays below.
void SelectLine(PageHost& w, const char* const (&names)[4], const LinePreset& line) {
    SelectItem(w, names[0], line.baud);
    SelectItem(w, names[1], line.parity);
    SelectItem(w, names[2], line.dataBits);
    SelectItem(w, names[3], line.stopBits);
}

constexpr const char* kPort2Line[4] = {"cmbBaud2", "cmbParity2", "cmbData2", "cmbStop2"};
constexpr const char* kMainLine[4] = {"cmbSetBaud", "cmbSetParity", "cmbSetData", "cmbSetStop"};
constexpr const char* kPort2Delays[3] = {"edCommTimeout2", "edCommTxDelay2", "edCommRxDelay2"};

}  // namespace

EditionFlags EditionFlagsOf(const Edition& e) {
    return EditionFlags{e.factoryEdition, e.fullView,  e.moduleEdition,
                        e.toolsEdition,   e.rfEdition, e.ceFccEdition};
}

void ApplyProfileBaseline(PageHost& w) {
    const ProfileBaseline& b = ProfileStepBaseline();
    // Order matters: showControls runs last, so a name also listed to hide ends up shown.
    // modelList goes back to None until a profile sets its own list.
    for (const QString& name : b.emptyPanels) SetTextByName(w, name, QString());
    for (const QString& name : b.hideControls) SetShownByName(w, name, false);
    for (const QString& name : b.uncheckControls) {
        if (auto* box = qobject_cast<QAbstractButton*>(Find(w, name))) box->setChecked(false);
    }
    for (const QString& name : b.hidePages) SetShownByName(w, name, false);
    for (const QString& name : b.showControls) SetShownByName(w, name, true);
    w.device().modelList = DeviceModelList::None;
}

void ApplyProfile(PageHost& w, IdentityCommands& identity, const ModelProfile& p, quint32 serial,
                  quint16 id) {
    IdentityCommands* ic = &identity;
    ic->common()->pnModelName->setText(p.modelName);
    ic->factory()->pnModelName2->setText(p.modelName);
    ic->factory()->cmbSetVersion->setEditText(p.modelName);

    // Show lists run before hide lists, so a page named in both ends hidden; the hidden pages are
    // recorded so that the next page reset can bring them back.
    for (const QString& name : p.showPages) SetShownByName(w, name, true);
    for (const QString& name : p.hidePages) SetShownByName(w, name, false);
    w.device().pagesHiddenByProfile = p.hidePages;
    for (const QString& name : p.showSheets) SetShownByName(w, name, true);
    for (const QString& name : p.showControls) SetShownByName(w, name, true);
    for (const QString& name : p.hideControls) SetShownByName(w, name, false);
    for (const QString& name : p.enableControls) {
        if (QWidget* c = Find(w, name)) c->setEnabled(true);
    }
    if (p.checkSetClock) ic->factory()->chkSetClock->setChecked(true);

    SelectItem(w, "cmbMessageLed", p.messageLed);
    // A negative touch level leaves the edit untouched.
    if (p.touchLevel >= 0)
        SetTextByName(w, QStringLiteral("edTouchLevel"), QString::number(p.touchLevel));

    // The model box is cleared and refilled only when the profile has a list; otherwise the box
    // and modelList are left as they are.
    if (p.modelList != DeviceModelList::None) {
        QComboBox* box = ic->factory()->cmbSetModel;
        box->clear();
        for (const DeviceModelItem& item : DeviceModelItems(p.modelList)) box->addItem(item.text);
        box->setCurrentIndex(p.modelListItem);
        w.device().modelList = p.modelList;
    }

    // Serial texts go to pnWieSn1, pnWieSn2 and so on in order, as many as WiegandChannelTextsFor
    // returns; only the first channel's ID edit gets an ID.
    if (p.wiegandSerials) {
        const WiegandChannelTexts t = WiegandChannelTextsFor(serial, id);
        for (int i = 0; i < t.serials.size(); ++i)
            SetTextByName(w, QStringLiteral("pnWieSn%1").arg(i + 1), t.serials[i]);
        SetTextByName(w, QStringLiteral("edWieId1"), t.id);
    }

    if (p.port2Line) SelectLine(w, kPort2Line, *p.port2Line);
    if (p.mainLine) SelectLine(w, kMainLine, *p.mainLine);
    // At most three delay texts are used, one per name in kPort2Delays; extra entries are ignored.
    for (int i = 0; i < p.port2Delays.size() && i < 3; ++i)
        SetTextByName(w, QLatin1String(kPort2Delays[i]), p.port2Delays[i]);
}

bool ApplyModelProfile(PageHost& w, IdentityCommands& identity) {
    IdentityCommands* ic = &identity;
    w.ResetPages(false);  // also brings back pages the last profile hid
    ApplyProfileBaseline(w);

    // Get Device counts as done only when the answer has the short identity record's length. Any
    // other answer leaves the identity panels and the profile untouched and is reported as a
    // failure.
    const bool ok = w.SendCommand(kCmdGetDevice) && w.result().payloadLength == kShortAnswerLength;
    if (ok) {
        // The identity is copied out here because the version request at the end replaces the
        // host's result.
        const DeviceIdentity d = *DecodeIdentityRecord(w.result().payloadBytes());
        ic->common()->pnDeviceModel->setText(d.modelText());
        ic->factory()->pnDeviceModel2->setText(d.modelText());
        w.device().modelCode = d.model;

        const ModelProfile profile = ProfileForModel(d.model, EditionFlagsOf(w.edition()));
        if (profile.known) ApplyProfile(w, identity, profile, d.serial, d.id);

        // The S/N and ID are copied into the addressing bar only when no module type is chosen,
        // the case in which the device answered directly.
        const bool direct = w.direct();
        ic->common()->pnDeviceSN->setText(d.serialText());
        ic->factory()->pnDeviceSN2->setText(d.serialText());
        if (direct) w.SetTargetSerialText(d.serialText());
        ic->common()->pnDeviceID->setText(d.idText());
        ic->factory()->pnDeviceID2->setText(d.idText());
        ic->common()->edSetID->setText(d.idText());
        if (direct) w.SetTargetIdText(d.idText());

        ic->btnGetVersionClick();
    }
    // The message bar reports the Get Device outcome, shown after the version request has run.
    w.ShowResult(ok);
    return ok;
}

}  // namespace q2
