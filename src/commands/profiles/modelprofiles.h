#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// What the window shows for a detected device model. Everything here is plain data computed
// from the model code and the build's edition; the window applies it to its controls by
// objectName.

namespace q2 {

// The six edition constants of the build.
struct EditionFlags {
    bool factoryEdition = false;
    bool fullView = false;
    bool moduleEdition = false;
    bool toolsEdition = false;
    bool rfEdition = false;
    bool ceFccEdition = false;
};

// DI/DO channel sets of the DI/DO page.
enum class DiDoSet { None, S1, S2, S3, S4, S5, S6, S7, S8, S9, S16 };

// Channel numbers a set shows, added to DI1, DI2 and DO1, which the page reset never hides.
// DI n is chkDIn + shDIn + lblDIn, DO n is chkDOn + chkDONn, LINK n is chkLINKn.
struct DiDoChannels {
    QList<int> di;
    QList<int> dout;
    QList<int> link;
    bool operator==(const DiDoChannels&) const = default;
};
DiDoChannels ChannelsOfSet(DiDoSet set);
// objectNames of the controls of those channels, DI first, then DO, then LINK.
QStringList ChannelControlNames(const DiDoChannels& channels);

// Card-type sheets of pnReaderCard; M1 and MIC bring their card pages along.
enum class CardSheet { None, EM, M1, MIC, Plevo };

// The three item lists of the device-model combo cmbSetModel.
enum class DeviceModelList { None, A, B, C };
struct DeviceModelItem {
    QString text;       // item text, copied into cmbSetVersion when chosen
    quint16 modelCode;  // the model the item stands for
};
QList<DeviceModelItem> DeviceModelItems(DeviceModelList list);
// cmbSetModelCloseUp: the text cmbSetVersion takes for the chosen item; nullopt when the
// index is not an item of the list.
std::optional<QString> SetVersionTextForModelItem(DeviceModelList list, int index);

// Item indexes of the four serial-line combos (baud, parity, data bits, stop bits).
struct LinePreset {
    int baud = 0;
    int parity = 0;
    int dataBits = 0;
    int stopBits = 0;
    bool operator==(const LinePreset&) const = default;
};

// What the profile step does to the window for one model code, after the common first step
// (ProfileBaseline) has run. Show and hide lists are disjoint, so their order of application
// does not matter. Lists of pages follow the tab order of pcCommand.
struct ModelProfile {
    quint16 code = 0;
    bool known = false;  // false: no profile (not in the table, or filtered out by the edition)
    QString modelName;   // pnModelName, pnModelName2; also the text of cmbSetVersion

    QStringList showPages;  // tab sheets of pcCommand made visible
    QStringList hidePages;  // tab sheets hidden
    CardSheet cardSheet = CardSheet::None;
    QStringList showSheets;  // tsCardEM, tsCardM1, tsCardMIC, tsCardPlevo

    DiDoSet diDoSet = DiDoSet::None;
    DiDoChannels channels;        // channels the set shows (before NOLINK)
    bool wiegand34 = false;       // Wiegand channels 3 and 4 shown
    bool noLink = false;          // link boxes and btnDIDOLINK hidden
    bool wiegandSerials = false;  // pnWieSn1-4 and edWieId1 filled, see WiegandChannelTexts
    int exciterChannels = 0;      // multi-exciter channel panels pnM8Ch1..n shown; 0: untouched

    QStringList showControls;  // every other control made visible (channels, buttons, groups)
    QStringList hideControls;
    QStringList enableControls;  // gb86BTPlevo
    bool checkSetClock = false;  // chkSetClock is shown and checked

    int messageLed = -1;  // item of cmbMessageLed; -1 leaves it
    int touchLevel = -1;  // edTouchLevel text; -1 leaves it

    DeviceModelList modelList = DeviceModelList::None;  // fill cmbSetModel (shown with lblSetModel)
    int modelListItem = -1;  // item to select after filling; -1 selects none

    std::optional<LinePreset> port2Line;  // cmbBaud2, cmbParity2, cmbData2, cmbStop2
    std::optional<LinePreset> mainLine;   // cmbSetBaud, cmbSetParity, cmbSetData, cmbSetStop
    QStringList port2Delays;  // edCommTimeout2, edCommTxDelay2, edCommRxDelay2; empty leaves them
};

ModelProfile ProfileForModel(quint16 code, const EditionFlags& edition);

// The first step of every profile application, whatever the model (and also when Get Device
// fails).
struct ProfileBaseline {
    QStringList emptyPanels;   // texts cleared
    QStringList hideControls;  // card sheets and the extra controls the profiles may bring in
    QStringList uncheckControls;
    QStringList hidePages;
    QStringList showControls;
};
const ProfileBaseline& ProfileStepBaseline();

// Wiegand channel serial numbers: pnWieSn1-pnWieSn4 get the serial number and the three
// following ones, edWieId1 the device ID.
struct WiegandChannelTexts {
    QStringList serials;  // four "%08X"
    QString id;           // "%04X"
};
WiegandChannelTexts WiegandChannelTextsFor(quint32 serial, quint16 id);

// Every model code the table lists (for checks of the table).
QList<quint16> ProfiledModelCodes();

}  // namespace q2
