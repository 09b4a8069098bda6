#pragma once
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>

#include "editionflags.h"
#include "frame.h"
#include "modelprofiles.h"

class QTabWidget;
class QWidget;

namespace q2 {

// What the window knows about the device on the link, shared by every page.
struct DeviceContext {
    // Model code of the last successful Get Device (0 before the first one).
    quint16 modelCode = 0;
    // Item list that the profile step put into cmbSetModel.
    DeviceModelList modelList = DeviceModelList::None;
    // Pages that the last applied profile hid; the next page reset brings them back.
    QStringList pagesHiddenByProfile;
};

// The three key texts of the security bar (hexadecimal).
struct CipherKeyTexts {
    QString sesKey;
    QString sesPub;
    QString aesKey;
    friend bool operator==(const CipherKeyTexts&, const CipherKeyTexts&) = default;
};

enum class LongOperationKind {
    // The device is busy (a restart): the command pages stay off; Close and the menus still act.
    Wait,
    // A continuous run: the pages stay live so that Stop and the run's own controls act; the
    // Stop panel is in front and the port and addressing bars are off.
    Continuous,
};

// A long operation in progress, held by the handler that runs it. Ending it (destruction) puts
// back what it changed: pages, bars, the Stop panel, the progress bar and the controls it was
// asked to disable.
class LongOperation {
  public:
    virtual ~LongOperation() = default;

    // Stop was pressed since the operation began.
    virtual bool stopRequested() const = 0;
    // The operation must end at once: the link closed meanwhile (Close, a language change, the
    // window closing), or the window is gone.
    virtual bool aborted() const = 0;
    // The window itself is gone: the caller must not touch its page any more.
    virtual bool hostGone() const = 0;
    bool ended() const { return aborted() || stopRequested(); }

    // Lets `ms` pass with the window alive (operator input included, so Stop can act). False
    // when the operation was aborted meanwhile; it then returns at once. A Stop does not cut the
    // pause short: a pass finishes what it started.
    virtual bool Pause(int ms) = 0;
    // Shows the progress bar at `value` of `maximum`.
    virtual void SetProgress(int value, int maximum) = 0;
    virtual void HideProgress() = 0;
};

// The factory station's display on the Stop panel: four panels (step message, inputs, serial
// number read back, card), the card to expect with its "Check Card" box, and the station's own
// controls (both check boxes, the card field and a Save button) that show only while it runs.
class StationDisplay {
  public:
    enum class Panel { Message, Status, Serial, Card };
    virtual void SetStationPanel(Panel panel, const QString& text, const QColor& colour) = 0;
    // `save` runs when the operator presses the panel's Save button.
    virtual void ShowStationControls(bool shown, std::function<void()> save = {}) = 0;
    // "Check Card": the card must match for a reader to pass.
    virtual bool checkCard() const = 0;
    // The card to expect, as typed.
    virtual QString expectedCard() const = 0;

  protected:
    ~StationDisplay() = default;
};

// Everything a command page may ask of the window. Pages hold a reference to it and never see
// the window's widgets: what they need is asked for here, as values.
class PageHost {
  public:
    // --- Exchanges ----------------------------------------------------------------------------
    // One framed command with the operator's addressing and security settings. timeoutMs <= 0:
    // 1200 ms without the progress bar.
    virtual bool SendCommand(quint16 command, const QByteArray& payload = {},
                             int timeoutMs = 0) = 0;
    // Unframed write-and-wait; the answer is in responseBuffer().
    virtual bool RawExchange(const QByteArray& bytes, int timeoutMs, int settleMs) = 0;
    virtual const CommandResult& result() const = 0;
    virtual const ResponseBuffer& responseBuffer() const = 0;
    // The response dump shows the response buffer as it stands.
    virtual void ShowResponseHex() = 0;

    // --- Message bar --------------------------------------------------------------------------
    virtual void ShowResult(bool ok) = 0;
    virtual void ShowText(bool ok, const QString& text) = 0;

    // --- Link, edition, device ----------------------------------------------------------------
    virtual bool linkOpen() const = 0;
    virtual const Edition& edition() const = 0;
    virtual DeviceContext& device() = 0;

    // --- Addressing and security bar ----------------------------------------------------------
    // The S/N the requests are addressed to, as typed.
    virtual QString targetSerialText() const = 0;
    virtual void SetTargetSerialText(const QString& serial) = 0;
    virtual void SetTargetIdText(const QString& id) = 0;
    // No module type is chosen: the device answers directly, so its S/N and ID may be adopted.
    virtual bool direct() const = 0;
    // The PIN the requests carry, with its box ticked.
    virtual void SetDevicePin(const QString& pin) = 0;
    // Addresses the requests by this S/N (box ticked).
    virtual void ForceSerialAddressing(const QString& serial) = 0;
    virtual CipherKeyTexts cipherKeyTexts() const = 0;
    virtual void SetCipherKeyTexts(const CipherKeyTexts& keys) = 0;
    // The window's key sheets (SES first, AES-128 second), for the SECURITY page to hold.
    virtual QTabWidget* cipherKeySheets() = 0;

    // --- Pages --------------------------------------------------------------------------------
    virtual void ResetPages(bool toCommon) = 0;
    // Runs at the end of every page reset.
    virtual void AddPageResetHook(std::function<void(bool toCommon)> hook) = 0;
    // A control of the command pages by objectName (the model profiles switch them by name).
    virtual QWidget* FindControl(const QString& objectName) const = 0;
    // Shows or hides the tab of a sheet of pcCommand or of a page's own tab control.
    virtual void SetTabShown(const QString& sheetName, bool shown) = 0;
    virtual bool IsTabShown(const QString& sheetName) const = 0;
    // Brings a command page (or a sheet inside one) to the front.
    virtual void ShowPage(const QString& sheetName) = 0;
    virtual void ApplyCaptions() = 0;

    // --- Long operations ----------------------------------------------------------------------
    // Starts one; `alsoDisable` are the run's own controls that stay off while it runs.
    virtual std::unique_ptr<LongOperation> BeginLongOperation(
        LongOperationKind kind, const QList<QWidget*>& alsoDisable = {}) = 0;

    // --- Factory station ----------------------------------------------------------------------
    virtual StationDisplay& stationDisplay() = 0;
    // Keeps the card the station expects for the next start (setting "CardUID").
    virtual void SaveCardUid(const QString& uid) = 0;

  protected:
    ~PageHost() = default;
};

// SendCommand, counted as done only when the answer has one of the lengths the command
// answers with (any length when none is given): a device that answers with another record
// than the one asked for has not done what was asked.
inline bool SendExpecting(PageHost& host, quint16 command, const QByteArray& payload,
                          std::initializer_list<int> lengths, int timeoutMs = 0) {
    if (!host.SendCommand(command, payload, timeoutMs)) return false;
    const int got = host.result().payloadLength;
    return lengths.size() == 0 || std::find(lengths.begin(), lengths.end(), got) != lengths.end();
}

}  // namespace q2
