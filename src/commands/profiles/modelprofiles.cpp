/*
 * Turns a device model code into a ModelProfile: the names of the tab pages, card sheets and
 * controls to show, hide or enable, plus the LED, touch, DI/DO, model-list and serial-line presets
 * to apply. A static table groups the codes that share a profile. Index hashes each code to its
 * row once. ProfileForModel first applies the edition restrictions. It then merges the series-86
 * common part, turns page bits into objectNames through kPageNames, turns the DI/DO set into
 * channel control names through kSets, and turns each extras bit into Show or Hide calls. Show and
 * Hide keep a name in at most one of the two lists, and the later call wins.
 */
#include "modelprofiles.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace q2 {
namespace {

// Tab sheets a profile shows or hides, as bits; kPageNames gives their objectNames in tab order.
namespace pg {
// Each constant is one bit of a 64-bit mask. Bits 0 to 31 are in use, so pages can be added up to
// bit 63 without changing the type.
constexpr quint64 Comm = 1ull << 0;
constexpr quint64 AutoMode = 1ull << 1;
constexpr quint64 EngineerMode = 1ull << 2;
constexpr quint64 Dido = 1ull << 3;
constexpr quint64 Reader = 1ull << 4;
constexpr quint64 Uhf = 1ull << 5;
constexpr quint64 Keypad = 1ull << 6;
constexpr quint64 Vk86 = 1ull << 7;
constexpr quint64 BtTest = 1ull << 8;
constexpr quint64 Controller86 = 1ull << 9;
constexpr quint64 Card = 1ull << 10;
constexpr quint64 Log = 1ull << 11;
constexpr quint64 Display = 1ull << 12;
constexpr quint64 Clock = 1ull << 13;
constexpr quint64 Wiegand = 1ull << 14;
constexpr quint64 Mifare = 1ull << 15;
constexpr quint64 Iso15693 = 1ull << 16;
constexpr quint64 Fingerprint = 1ull << 17;
constexpr quint64 Exciter = 1ull << 18;
constexpr quint64 MultiExciter = 1ull << 19;
constexpr quint64 Printer = 1ull << 20;
constexpr quint64 ModuleComm = 1ull << 21;
constexpr quint64 WiFi = 1ull << 22;
constexpr quint64 WiFiFactory = 1ull << 23;
constexpr quint64 Rf = 1ull << 24;
constexpr quint64 RfInfo = 1ull << 25;
constexpr quint64 RfStatus = 1ull << 26;
constexpr quint64 ActiveTag = 1ull << 27;
constexpr quint64 Security = 1ull << 28;
constexpr quint64 Command = 1ull << 29;
constexpr quint64 Apdu = 1ull << 30;
constexpr quint64 MifareBlock = 1ull << 31;
}  // namespace pg

// Pairs one page bit with the objectName it stands for.
struct PageName {
    quint64 bit;
    const char* name;
};
// PageNames walks this array in order, so page lists always come out in this order whatever the
// order of the bits. A bit that has no entry here produces no name.
constexpr PageName kPageNames[] = {
    {pg::Comm, "tsComm"},
    {pg::AutoMode, "tsAutoMode"},
    {pg::EngineerMode, "tsEngineerMode"},
    {pg::Dido, "tsDIDO"},
    {pg::Reader, "tsReader"},
    {pg::Uhf, "tsUHF"},
    {pg::Keypad, "tsKeypad"},
    {pg::Vk86, "tsVK86"},
    {pg::BtTest, "tsBTTest"},
    {pg::Controller86, "tsController86"},
    {pg::Card, "tsCard"},
    {pg::Log, "tsLog"},
    {pg::Display, "tsDisplay"},
    {pg::Clock, "tsClock"},
    {pg::Wiegand, "tsWiegand"},
    {pg::Mifare, "tsMifare"},
    {pg::Iso15693, "ts15693"},
    {pg::Fingerprint, "tsFingerprint"},
    {pg::Exciter, "tsVKEXS"},
    {pg::MultiExciter, "tsVKEXM"},
    {pg::Printer, "tsPrint"},
    {pg::ModuleComm, "tsModuleComm"},
    {pg::WiFi, "tsWiFi"},
    {pg::WiFiFactory, "tsWiFiFactory"},
    {pg::Rf, "tsRM410"},
    {pg::RfInfo, "tsRMVE"},
    {pg::RfStatus, "tsRMVEStatus"},
    {pg::ActiveTag, "tsPlevo"},
    {pg::Security, "tsSecurity"},
    {pg::Command, "tsCommand"},
    {pg::Apdu, "tsAPDU"},
    {pg::MifareBlock, "tsMifareBlock"},
};

// Everything else a row may do, as bits.
namespace ex {
// Extras live in a separate 32-bit mask, of which 16 bits are used; each one triggers its own step
// in ProfileForModel.
constexpr quint32 W34 = 1u << 0;             // Wiegand channels 3 and 4
constexpr quint32 NoLink = 1u << 1;          // hide the link boxes and btnDIDOLINK after the set
constexpr quint32 WiegandSerials = 1u << 2;  // Wiegand channel serial numbers from the identity
constexpr quint32 ClockBox = 1u << 3;        // chkSetClock shown and checked
constexpr quint32 Init = 1u << 4;            // btnInitialController, pnInitial3
constexpr quint32 Language = 1u << 5;        // chkLanguage, cmbInitLanguage
constexpr quint32 Net = 1u << 6;             // btnNetInitial, btnNetInitial2
constexpr quint32 ShowExciterLed = 1u << 7;
constexpr quint32 HideExciterLed = 1u << 8;
constexpr quint32 HideInterface = 1u << 9;
constexpr quint32 HideKeypad = 1u << 10;
constexpr quint32 HideCommDevice = 1u << 11;
constexpr quint32 Series86Common = 1u << 12;  // then the common series-86 part
constexpr quint32 WiFiPort2 = 1u << 13;       // port #2 combos 115200, none, 8, 2
constexpr quint32 WiFiMainLine = 1u << 14;    // the same items in the main set-baud combos
// This shares p.port2Line with WiFiPort2 and is applied after it, so a row carrying both ends up
// with the controller line.
constexpr quint32 ControllerPort2 = 1u
                                    << 15;  // port #2 combos 19200, even, 8, 1 and delays 10/20/10
}  // namespace ex

// Short aliases so the table rows stay compact.
constexpr CardSheet EM = CardSheet::EM, M1 = CardSheet::M1, MIC = CardSheet::MIC,
                    Plevo = CardSheet::Plevo;
constexpr DiDoSet S1 = DiDoSet::S1, S2 = DiDoSet::S2, S3 = DiDoSet::S3, S4 = DiDoSet::S4,
                  S5 = DiDoSet::S5, S6 = DiDoSet::S6, S7 = DiDoSet::S7, S8 = DiDoSet::S8,
                  S9 = DiDoSet::S9, S16 = DiDoSet::S16;

// The model table, one row per group of codes that share a profile.
// Columns: codes; family (model name = family + "-" + code as four hex digits); pages shown;
// pages hidden; card sheet (M1 adds tsMifare, MIC adds tsMifare and ts15693); DI/DO set;
// extras (ex:: bits); LED item of cmbMessageLed (0 leaves it); touch level (0 leaves it);
// multi-exciter channel count (0 leaves the panels); device-model list and its item to select.
struct ProfileRow {
    // Index keys on these codes. If a code appears in two rows, QHash::insert keeps the later row,
    // but ProfiledModelCodes lists the code twice.
    std::vector<quint16> codes;
    // Prefix of the model name; ProfileForModel upper-cases the whole name.
    const char* family = "";
    quint64 show = 0;
    // Applied after show and after the card-sheet additions, so a page set in both masks ends up
    // hidden.
    quint64 hide = 0;
    CardSheet sheet = CardSheet::None;
    DiDoSet dido = DiDoSet::None;
    quint32 extras = 0;
    // Zero becomes -1 in the profile, meaning the combo is left as it is; the same holds for
    // touch.
    int led = 0;
    int touch = 0;
    // Zero leaves all multi-exciter panels alone; 1 to 8 shows panels 2 to n and hides the rest.
    int exciterChannels = 0;
    DeviceModelList list = DeviceModelList::None;
    // Stays -1 when a row has a list but names no item, as with 0x8081 and list A.
    int listItem = -1;
};

using namespace pg;
// A row's show mask may combine these groups with single bits, e.g. kT86Ctl | Display.
constexpr quint64 kT86Ctl = Controller86 | Log | Card;  // series-86 controller pages
constexpr quint64 kCtlPages = Keypad | Reader | Dido | Display | Clock | Log | Card;
constexpr quint64 kWiFiHidden = AutoMode | EngineerMode | Security | Command;
// Used only in hide masks, so these pages are hidden for the RF rows whatever else the row shows.
constexpr quint64 kRfHidden = AutoMode | EngineerMode | ModuleComm | Security;

// The rows are built on the first call into a static vector that never changes afterwards. That is
// what lets Index keep pointers to them. Designated initializers leave every field a row omits at
// its default: no pages, no sheet, no DI/DO set, no extras.
const std::vector<ProfileRow>& Table() {
    using DeviceModelList::A;
    using DeviceModelList::B;
    using DeviceModelList::C;
    // Rows carrying this bit get kSeries86CommonPages, set S6 and LED 3 on top of their own pages
    // in ProfileForModel.
    constexpr quint32 S86 = ex::Series86Common;
    // A row whose only fields are codes and family, such as 0x0381, is still known and gets a
    // model name, but shows and hides nothing.
    static const std::vector<ProfileRow> rows = {
        // Readers, keypads, terminals.
        {.codes = {0x0101, 0x0106, 0x0108, 0x010A, 0x0143},
         .family = "RD",
         .show = Reader | Dido,
         .sheet = EM,
         .dido = S1,
         .led = 4},
        {.codes = {0x0102, 0x0109, 0x010B},
         .family = "RD",
         .show = Reader | Dido,
         .sheet = M1,
         .dido = S1,
         .led = 4},
        {.codes = {0x0107, 0x0144},
         .family = "RD",
         .show = Reader | Dido | MifareBlock | Apdu,
         .sheet = MIC,
         .dido = S1,
         .led = 4},
        {.codes = {0x0103, 0x010C},
         .family = "RD",
         .show = Reader | Keypad | Dido,
         .sheet = EM,
         .dido = S3,
         .led = 3,
         .touch = 2},
        {.codes = {0x0104, 0x010D},
         .family = "RD",
         .show = Reader | Keypad | Dido | MifareBlock | Apdu,
         .sheet = MIC,
         .dido = S3,
         .led = 3,
         .touch = 2},
        {.codes = {0x0113},
         .family = "RD",
         .show = Reader | Keypad | Dido,
         .sheet = EM,
         .dido = S1,
         .led = 3},
        {.codes = {0x0114},
         .family = "RD",
         .show = Reader | Keypad | Dido | Iso15693,
         .sheet = M1,
         .dido = S1,
         .led = 3},
        {.codes = {0x0111},
         .family = "RD",
         .show = Reader | Keypad | Dido,
         .sheet = EM,
         .dido = S3,
         .led = 3,
         .touch = 2},
        {.codes = {0x0112},
         .family = "RD",
         .show = Reader | Keypad | Dido | MifareBlock | Apdu,
         .sheet = MIC,
         .dido = S3,
         .led = 3,
         .touch = 2},
        {.codes = {0x0121},
         .family = "RD",
         .show = Reader | Keypad | Dido | Display | Clock | ModuleComm,
         .sheet = EM,
         .dido = S3,
         .extras = ex::ClockBox | ex::Language,
         .led = 3,
         .touch = 3},
        {.codes = {0x0122},
         .family = "RD",
         .show = Reader | Keypad | Dido | Display | Clock | ModuleComm | MifareBlock | Apdu,
         .sheet = MIC,
         .dido = S3,
         .extras = ex::ClockBox | ex::Language,
         .led = 3,
         .touch = 3},
        {.codes = {0x0141},
         .family = "RD",
         .show = Reader | Keypad | Dido | Exciter | MifareBlock | Apdu,
         .sheet = MIC,
         .dido = S1,
         .extras = ex::ShowExciterLed,
         .led = 3},
        {.codes = {0x0142},
         .family = "RD",
         .show = Reader | Dido | Exciter | MifareBlock | Apdu,
         .sheet = MIC,
         .dido = S1,
         .extras = ex::ShowExciterLed,
         .led = 3},
        {.codes = {0x0131, 0x0133},
         .family = "RD",
         .show = Reader | Dido | Fingerprint,
         .sheet = EM,
         .dido = S2,
         .led = 3},
        {.codes = {0x0132, 0x0134},
         .family = "RD",
         .show = Reader | Dido | Fingerprint,
         .sheet = M1,
         .dido = S2,
         .led = 3},
        // Exciters.
        {.codes = {0x0105},
         .family = "EX",
         .show = Exciter,
         .extras = ex::ShowExciterLed,
         .led = 4},
        {.codes = {0x0151},
         .family = "EX",
         .show = Exciter | Reader | Dido,
         .sheet = Plevo,
         .extras = ex::HideExciterLed},
        {.codes = {0x0211}, .family = "MX", .show = MultiExciter, .exciterChannels = 1},
        {.codes = {0x0212}, .family = "MX", .show = MultiExciter, .exciterChannels = 2},
        {.codes = {0x0214}, .family = "MX", .show = MultiExciter, .exciterChannels = 4},
        {.codes = {0x0218}, .family = "MX", .show = MultiExciter, .exciterChannels = 8},
        // Wiegand, DI/DO and other modules.
        {.codes = {0x0201}, .family = "WG", .show = Wiegand | Keypad, .extras = ex::WiegandSerials},
        {.codes = {0x0301}, .family = "IO", .show = Dido, .dido = S2},
        {.codes = {0x0302}, .family = "IO", .show = Dido, .dido = S16},
        {.codes = {0x0311},
         .family = "IO",
         .show = Dido | Wiegand | Keypad | ModuleComm,
         .dido = S9,
         .extras = ex::W34 | ex::WiegandSerials},
        {.codes = {0x0312},
         .family = "IO",
         .show = Dido | Wiegand | Keypad | ModuleComm,
         .dido = S7,
         .extras = ex::WiegandSerials},
        {.codes = {0x0321, 0x0322, 0x0323}, .family = "IO", .show = Vk86 | Dido, .dido = S6},
        {.codes = {0x0381, 0x0391}, .family = "IO"},
        {.codes = {0x0401}, .family = "PR", .show = Printer},
        {.codes = {0x0721}, .family = "NM"},
        {.codes = {0x0701},
         .family = "NM",
         .show = WiFi | WiFiFactory | ModuleComm,
         .hide = kWiFiHidden,
         .extras = ex::WiFiPort2 | ex::WiFiMainLine},
        {.codes = {0x0711, 0x0712},
         .family = "NM",
         .show = WiFi | WiFiFactory | ModuleComm,
         .hide = kWiFiHidden,
         .extras = ex::WiFiPort2},
        {.codes = {0x0702}, .family = "NM", .extras = ex::Net},
        // Series-86 terminals: their own additions; S86 then adds the common part.
        {.codes = {0x0601, 0x0603}, .family = "T86", .sheet = EM, .extras = S86},
        {.codes = {0x0602, 0x0604, 0x0609, 0x060A}, .family = "T86", .sheet = MIC, .extras = S86},
        {.codes = {0x0605, 0x0607},
         .family = "T86",
         .show = kT86Ctl,
         .sheet = EM,
         .extras = S86 | ex::Net},
        {.codes = {0x0606, 0x0608},
         .family = "T86",
         .show = kT86Ctl,
         .sheet = MIC,
         .extras = S86 | ex::Net},
        {.codes = {0x0613}, .family = "T86", .show = Display, .sheet = EM, .extras = S86},
        {.codes = {0x0612, 0x0614}, .family = "T86", .show = Display, .sheet = MIC, .extras = S86},
        {.codes = {0x0617},
         .family = "T86",
         .show = kT86Ctl | Display,
         .sheet = EM,
         .extras = S86 | ex::Net},
        {.codes = {0x0616, 0x0618},
         .family = "T86",
         .show = kT86Ctl | Display,
         .sheet = MIC,
         .extras = S86 | ex::Net},
        {.codes = {0x0611, 0x0615, 0x0645, 0x0646}, .family = "T86", .extras = S86},
        {.codes = {0x0621, 0x0623},
         .family = "T86",
         .show = kT86Ctl | Fingerprint,
         .sheet = EM,
         .extras = S86},
        {.codes = {0x0622, 0x0624},
         .family = "T86",
         .show = kT86Ctl | Fingerprint,
         .sheet = MIC,
         .extras = S86},
        {.codes = {0x0625, 0x0627},
         .family = "T86",
         .show = kT86Ctl | Fingerprint,
         .sheet = EM,
         .extras = S86 | ex::Net},
        {.codes = {0x0626, 0x0628},
         .family = "T86",
         .show = kT86Ctl | Fingerprint,
         .sheet = MIC,
         .extras = S86 | ex::Net},
        {.codes = {0x0631, 0x0632}, .family = "T86", .show = kT86Ctl, .extras = S86 | ex::Net},
        {.codes = {0x0641}, .family = "T86", .show = kT86Ctl | Display, .sheet = EM},
        {.codes = {0x0642}, .family = "T86", .show = kT86Ctl | Display, .sheet = MIC},
        {.codes = {0x0643}, .family = "T86", .show = kT86Ctl | Display, .sheet = EM, .extras = S86},
        {.codes = {0x0644},
         .family = "T86",
         .show = kT86Ctl | Display,
         .sheet = MIC,
         .extras = S86},
        {.codes = {0x0647},
         .family = "T86",
         .show = kT86Ctl | Display,
         .sheet = EM,
         .extras = S86 | ex::Net},
        {.codes = {0x0648},
         .family = "T86",
         .show = kT86Ctl | Display,
         .sheet = MIC,
         .extras = S86 | ex::Net},
        {.codes = {0x0651}, .family = "T86", .show = Uhf | kT86Ctl, .sheet = MIC, .extras = S86},
        {.codes = {0x0653, 0x0655}, .family = "T86", .show = Uhf | kT86Ctl, .extras = S86},
        {.codes = {0x0652, 0x0656},
         .family = "T86",
         .show = Uhf | kT86Ctl,
         .sheet = MIC,
         .extras = S86 | ex::Net},
        {.codes = {0x0654}, .family = "T86", .show = Uhf | kT86Ctl, .extras = S86 | ex::Net},
        {.codes = {0x0661, 0x0663},
         .family = "T86",
         .show = kT86Ctl | Display,
         .sheet = EM,
         .extras = S86},
        {.codes = {0x0662, 0x0664},
         .family = "T86",
         .show = kT86Ctl | Display,
         .sheet = MIC,
         .extras = S86},
        {.codes = {0x0665, 0x0667},
         .family = "T86",
         .show = kT86Ctl | Display,
         .sheet = EM,
         .extras = S86 | ex::Net},
        {.codes = {0x0666, 0x0668},
         .family = "T86",
         .show = kT86Ctl | Display,
         .sheet = MIC,
         .extras = S86 | ex::Net},
        {.codes = {0x0671, 0x0673},
         .family = "T86",
         .show = kT86Ctl | Display | Fingerprint,
         .sheet = EM,
         .extras = S86},
        {.codes = {0x0672, 0x0674},
         .family = "T86",
         .show = kT86Ctl | Display | Fingerprint,
         .sheet = MIC,
         .extras = S86},
        {.codes = {0x0675, 0x0677},
         .family = "T86",
         .show = kT86Ctl | Display | Fingerprint,
         .sheet = EM,
         .extras = S86 | ex::Net},
        {.codes = {0x0676, 0x0678},
         .family = "T86",
         .show = kT86Ctl | Display | Fingerprint,
         .sheet = MIC,
         .extras = S86 | ex::Net},
        {.codes = {0x0681, 0x0683},
         .family = "T86",
         .show = kT86Ctl | Uhf,
         .sheet = EM,
         .extras = S86},
        {.codes = {0x0682, 0x0684},
         .family = "T86",
         .show = kT86Ctl | Uhf,
         .sheet = MIC,
         .extras = S86},
        {.codes = {0x0685, 0x0687},
         .family = "T86",
         .show = kT86Ctl | Uhf,
         .sheet = EM,
         .extras = S86 | ex::Net},
        {.codes = {0x0686, 0x0688},
         .family = "T86",
         .show = kT86Ctl | Uhf,
         .sheet = MIC,
         .extras = S86 | ex::Net},
        {.codes = {0x0691, 0x0693, 0x06A1, 0x06A3, 0x06B1, 0x06B3},
         .family = "T86",
         .show = kT86Ctl | Display,
         .sheet = EM,
         .extras = S86},
        {.codes = {0x0692, 0x0694, 0x06A2, 0x06A4, 0x06B2, 0x06B4},
         .family = "T86",
         .show = kT86Ctl | Display,
         .sheet = MIC,
         .extras = S86},
        // Controllers; 8001 to 8132 also bring the clock box.
        {.codes = {0x8001},
         .family = "CT",
         .show = Keypad | Reader | Dido | Clock | Log | Card,
         .sheet = EM,
         .dido = S4,
         .extras = ex::ClockBox | ex::Init | ex::HideInterface,
         .led = 3,
         .touch = 2},
        {.codes = {0x8002},
         .family = "CT",
         .show = Keypad | Reader | Dido | Clock | Log | Card,
         .sheet = MIC,
         .dido = S4,
         .extras = ex::ClockBox | ex::Init | ex::HideInterface,
         .led = 3,
         .touch = 2},
        {.codes = {0x8011},
         .family = "CT",
         .show = kCtlPages,
         .sheet = EM,
         .dido = S5,
         .extras = ex::ClockBox | ex::Init | ex::Language | ex::HideInterface,
         .led = 3,
         .touch = 3},
        {.codes = {0x8012},
         .family = "CT",
         .show = kCtlPages,
         .sheet = MIC,
         .dido = S5,
         .extras = ex::ClockBox | ex::Init | ex::Language | ex::HideInterface,
         .led = 3,
         .touch = 3},
        {.codes = {0x8021},
         .family = "CT",
         .show = kCtlPages,
         .sheet = EM,
         .dido = S5,
         .extras = ex::ClockBox | ex::HideInterface,
         .led = 3},
        {.codes = {0x8022},
         .family = "CT",
         .show = kCtlPages,
         .sheet = MIC,
         .dido = S5,
         .extras = ex::ClockBox | ex::HideInterface,
         .led = 3},
        {.codes = {0x8031},
         .family = "CT",
         .show = kCtlPages,
         .sheet = EM,
         .dido = S5,
         .extras = ex::ClockBox | ex::Init | ex::Language | ex::HideInterface,
         .led = 3},
        {.codes = {0x8032},
         .family = "CT",
         .show = kCtlPages,
         .sheet = MIC,
         .dido = S5,
         .extras = ex::ClockBox | ex::Init | ex::Language | ex::HideInterface,
         .led = 3},
        {.codes = {0x8701},
         .family = "CT",
         .show = Keypad | Clock | Dido | Log | Card,
         .dido = S8,
         .extras = ex::HideKeypad,
         .list = B,
         .listItem = 0},
        {.codes = {0x8702},
         .family = "CT",
         .show = Keypad | Clock | Dido | Log | Card,
         .dido = S8,
         .extras = ex::HideKeypad,
         .list = B,
         .listItem = 1},
        {.codes = {0x8703},
         .family = "CT",
         .show = Keypad | Clock | Dido | Log | Card,
         .dido = S8,
         .extras = ex::HideKeypad,
         .list = B,
         .listItem = 2},
        {.codes = {0x8704},
         .family = "CT",
         .show = Keypad | Clock | Dido | Log | Card,
         .dido = S8,
         .extras = ex::HideKeypad,
         .list = B,
         .listItem = 3},
        {.codes = {0x8081},
         .family = "CT",
         .show = Dido | Log | Card | Clock,
         .dido = S7,
         .extras = ex::ClockBox | ex::HideKeypad,
         .list = A},
        {.codes = {0x8101},
         .family = "RC",
         .show = Dido | Display | Clock | Log | Card,
         .dido = S7,
         .extras = ex::ClockBox | ex::HideKeypad | ex::ControllerPort2,
         .list = C,
         .listItem = 0},
        {.codes = {0x8102},
         .family = "RC",
         .show = Dido | Clock | Log | Card,
         .dido = S7,
         .extras = ex::ClockBox | ex::HideKeypad,
         .list = C,
         .listItem = 0},
        {.codes = {0x8111},
         .family = "CT",
         .show = Clock,
         .extras = ex::ClockBox | ex::Init | ex::Language},
        {.codes = {0x8131, 0x8132},
         .family = "CT",
         .show = Clock | Log | Card,
         .extras = ex::ClockBox},
        {.codes = {0x8401, 0x8402, 0x8403, 0x8411, 0x8421, 0x8425, 0x8431, 0x8441, 0x8451},
         .family = "CT",
         .hide = Comm},
        // RF devices.
        {.codes = {0x8461},
         .family = "RF",
         .show = Rf | Dido | Command,
         .hide = RfInfo | kRfHidden,
         .dido = S2,
         .extras = ex::NoLink | ex::HideCommDevice},
        {.codes = {0x8462},
         .family = "RF",
         .show = RfInfo | Command,
         .hide = Comm | RfStatus | Dido | kRfHidden,
         .extras = ex::HideCommDevice},
        {.codes = {0x8472},
         .family = "RF",
         .show = ActiveTag | Command,
         .hide = Comm | Dido | kRfHidden,
         .extras = ex::HideCommDevice},
    };
    // The reference stays valid for the whole program.
    return rows;
}

// The common part every series-86 terminal of the family gets after its own additions.
constexpr quint64 kSeries86CommonPages =
    Vk86 | Keypad | Clock | Reader | Dido | MifareBlock | Apdu | BtTest;
// This replaces the row's own dido and led rather than adding to them. Series-86 rows without S86
// (0x0641, 0x0642) keep set None and LED 0.
constexpr DiDoSet kSeries86CommonSet = S6;
constexpr int kSeries86CommonLed = 3;

// Series-86 codes whose BT / active-tag group gb86BTPlevo is enabled.
constexpr quint16 kBtPlevoCodes[] = {
    0x0602, 0x0603, 0x0604, 0x0607, 0x0608, 0x060A, 0x0613, 0x0614, 0x0617, 0x0618, 0x0623,
    0x0624, 0x0627, 0x0628, 0x0631, 0x0632, 0x0643, 0x0644, 0x0647, 0x0648, 0x0651, 0x0652,
    0x0655, 0x0656, 0x0663, 0x0664, 0x0667, 0x0668, 0x0673, 0x0674, 0x0677, 0x0678, 0x0683,
    0x0684, 0x0687, 0x0688, 0x0693, 0x0694, 0x06A3, 0x06A4, 0x06B3, 0x06B4,
};

// The only codes that get a profile in the RF module and network-module editions.
constexpr quint16 kRfEditionCodes[] = {0x8461};
// Membership is tested only when moduleEdition is set and rfEdition is not. Every other code then
// returns an unknown profile.
constexpr quint16 kModuleEditionCodes[] = {0x0701, 0x0711, 0x0712};

// Columns: set; first and last DO; first and last DI; last link box (0: none).
struct SetRow {
    // A DI/DO set's channel ranges; both ends are inclusive.
    DiDoSet set;
    // A linkLast of 0 gives Range(1, 0), which is an empty link list.
    int doFirst, doLast, diFirst, diLast, linkLast;
};
// Read S2 as DO 1 to 2, DI 3 to 4, link boxes 1 to 2. S16 gives 16 channels of each kind.
constexpr SetRow kSets[] = {
    {S1, 1, 2, 1, 2, 0},  {S2, 1, 2, 3, 4, 2},     {S3, 1, 2, 3, 5, 0}, {S4, 1, 3, 3, 5, 0},
    {S5, 1, 4, 3, 5, 0},  {S6, 1, 6, 3, 5, 0},     {S7, 1, 4, 3, 8, 0}, {S8, 1, 4, 3, 12, 0},
    {S9, 1, 2, 3, 12, 0}, {S16, 1, 16, 1, 16, 16},
};

// NoLink hides link boxes 1 to this count, whether or not the set had shown them.
constexpr int kChannelCount = 16;
// Panel 1 is never shown or hidden by a profile; only panels 2 to this count are.
constexpr int kMultiExciterPanels = 8;

// Shown only for rows with ex::W34 (0x0311). Nothing hides them for other rows.
const char* const kWiegand34Controls[] = {
    "lblWieSn3", "pnWieSn3", "lblWieId3",     "edWieId3",      "lblWieSn4",  "pnWieSn4",
    "lblWieId4", "edWieId4", "lblWieCardCh3", "lblWieCardCh4", "pnWieCard3", "pnWieCard4",
};

// Inclusive; returns an empty list when first is greater than last.
QList<int> Range(int first, int last) {
    QList<int> r;
    for (int i = first; i <= last; ++i) r.append(i);
    return r;
}

// A linear search; the arrays it scans are short and fixed in size.
template <std::size_t N>
bool Contains(const quint16 (&codes)[N], quint16 code) {
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// Static initialisation runs once, and the pointers refer into the static vector returned by
// Table. Codes repeated across rows resolve to the last such row.
const QHash<quint16, const ProfileRow*>& Index() {
    static const QHash<quint16, const ProfileRow*> index = [] {
        QHash<quint16, const ProfileRow*> h;
        for (const ProfileRow& row : Table())
            for (quint16 code : row.codes) h.insert(code, &row);
        return h;
    }();
    return index;
}

// Keeps a name from being added twice; the check is a linear scan.
void AddUnique(QStringList& list, const QString& name) {
    if (!list.contains(name)) list.append(name);
}

// The name is removed from hideControls first, so a name passed to both Show and Hide lands only
// in the list of the later call. For example, a row with both exciter LED bits ends with
// gbExciterLed hidden.
void Show(ModelProfile& p, const QString& name) {
    p.hideControls.removeAll(name);
    AddUnique(p.showControls, name);
}

void Hide(ModelProfile& p, const QString& name) {
    p.showControls.removeAll(name);
    AddUnique(p.hideControls, name);
}

// The output follows kPageNames order, not the bit order in which the mask was built.
QStringList PageNames(quint64 bits) {
    QStringList names;
    for (const PageName& page : kPageNames)
        if (bits & page.bit) names.append(QString::fromLatin1(page.name));
    return names;
}

}  // namespace

// The braces fill di, dout and link in that order. For S7 that gives DI 3 to 8, DO 1 to 4 and no
// links. DiDoSet::None, or any set missing from kSets, gives all three lists empty.
DiDoChannels ChannelsOfSet(DiDoSet set) {
    for (const SetRow& row : kSets)
        if (row.set == set)
            return {Range(row.diFirst, row.diLast), Range(row.doFirst, row.doLast),
                    Range(1, row.linkLast)};
    return {};
}

// DI 3 yields chkDI3, shDI3 and lblDI3; DO 1 yields chkDO1 and chkDON1; link 2 yields chkLINK2.
// Empty channels give an empty list.
QStringList ChannelControlNames(const DiDoChannels& channels) {
    QStringList names;
    for (int n : channels.di)
        names << QStringLiteral("chkDI%1").arg(n) << QStringLiteral("shDI%1").arg(n)
              << QStringLiteral("lblDI%1").arg(n);
    for (int n : channels.dout)
        names << QStringLiteral("chkDO%1").arg(n) << QStringLiteral("chkDON%1").arg(n);
    for (int n : channels.link) names << QStringLiteral("chkLINK%1").arg(n);
    return names;
}

// Each item pairs display text with the code it stands for. All four list A texts map to 0x8081,
// and the single list C text RC-8100 maps to 0x8101.
QList<DeviceModelItem> DeviceModelItems(DeviceModelList list) {
    switch (list) {
        case DeviceModelList::A:
            return {{QStringLiteral("CT-8081-A"), 0x8081},
                    {QStringLiteral("CT-8081-B"), 0x8081},
                    {QStringLiteral("CT-8081-C"), 0x8081},
                    {QStringLiteral("CT-8081-D"), 0x8081}};
        case DeviceModelList::B:
            return {{QStringLiteral("CT-8701"), 0x8701},
                    {QStringLiteral("CT-8702"), 0x8702},
                    {QStringLiteral("CT-8703"), 0x8703},
                    {QStringLiteral("CT-8704"), 0x8704}};
        case DeviceModelList::C:
            return {{QStringLiteral("RC-8100"), 0x8101}};
        case DeviceModelList::None:
            break;
    }
    return {};
}

// For example, list B with index 2 gives "CT-8703". An index out of range, or the empty list None,
// gives nullopt.
std::optional<QString> SetVersionTextForModelItem(DeviceModelList list, int index) {
    const QList<DeviceModelItem> items = DeviceModelItems(list);
    if (index < 0 || index >= items.size()) return std::nullopt;
    return items.at(index).text;
}

// An excluded or unlisted code gets a profile that carries only its code, with known left false
// and every list empty.
ModelProfile ProfileForModel(quint16 code, const EditionFlags& edition) {
    ModelProfile p;
    p.code = code;
    // rfEdition is checked first. When both edition flags are set, only kRfEditionCodes count and
    // the module list is never consulted.
    if (edition.rfEdition && !Contains(kRfEditionCodes, code)) return p;
    if (!edition.rfEdition && edition.moduleEdition && !Contains(kModuleEditionCodes, code))
        return p;
    // value falls back to nullptr for a code with no row.
    const ProfileRow* row = Index().value(code, nullptr);
    if (!row) return p;

    p.known = true;
    // The code is written as four hex digits padded with zeros, and the whole name is then
    // upper-cased: family "T86" with 0x060A becomes "T86-060A", and 0x8001 with "CT" becomes
    // "CT-8001".
    p.modelName = QStringLiteral("%1-%2")
                      .arg(QString::fromLatin1(row->family))
                      .arg(code, 4, 16, QLatin1Char('0'))
                      .toUpper();

    // Local copies, so that the series-86 part can override them without touching the shared row.
    // For 0x0605, show becomes kT86Ctl plus kSeries86CommonPages, with set S6 and LED 3.
    quint64 show = row->show;
    DiDoSet set = row->dido;
    int led = row->led;
    if (row->extras & ex::Series86Common) {
        show |= kSeries86CommonPages;
        set = kSeries86CommonSet;
        led = kSeries86CommonLed;
    }

    // The card sheet also adds pages before the hide mask is applied. M1 adds tsMifare and MIC
    // adds tsMifare and ts15693, yet a row could still hide them.
    p.cardSheet = row->sheet;
    switch (row->sheet) {
        case EM:
            p.showSheets = {QStringLiteral("tsCardEM")};
            break;
        case M1:
            p.showSheets = {QStringLiteral("tsCardM1")};
            show |= Mifare;
            break;
        case MIC:
            p.showSheets = {QStringLiteral("tsCardMIC")};
            show |= Mifare | Iso15693;
            break;
        case Plevo:
            p.showSheets = {QStringLiteral("tsCardPlevo")};
            break;
        case CardSheet::None:
            break;
    }
    // For 0x8461, show Rf | Dido | Command with RfInfo and kRfHidden hidden gives showPages
    // tsDIDO, tsRM410, tsCommand, in kPageNames order.
    p.showPages = PageNames(show & ~row->hide);
    p.hidePages = PageNames(row->hide);

    p.diDoSet = set;
    p.channels = ChannelsOfSet(set);
    // Channel controls are shown before the extras run, so that NoLink can hide link boxes
    // afterwards. With 0x8461 and set S2, chkLINK1 and chkLINK2 are shown here and then moved to
    // hideControls.
    for (const QString& name : ChannelControlNames(p.channels)) Show(p, name);

    const quint32 x = row->extras;
    // Only the channel 3 and 4 controls depend on this flag; the flag is also stored for the
    // caller.
    p.wiegand34 = x & ex::W34;
    if (p.wiegand34)
        for (const char* name : kWiegand34Controls) Show(p, QString::fromLatin1(name));
    p.noLink = x & ex::NoLink;
    if (p.noLink) {
        for (int n = 1; n <= kChannelCount; ++n) Hide(p, QStringLiteral("chkLINK%1").arg(n));
        // The link button is hidden along with all sixteen link boxes.
        Hide(p, QStringLiteral("btnDIDOLINK"));
    }
    // Only recorded; WiegandChannelTextsFor produces the texts that go with it.
    p.wiegandSerials = x & ex::WiegandSerials;

    p.exciterChannels = row->exciterChannels;
    // With 4 channels, pnM8Ch2 to pnM8Ch4 are shown and pnM8Ch5 to pnM8Ch8 hidden. With 1 channel,
    // panels 2 to 8 are all hidden.
    if (p.exciterChannels > 0)
        for (int n = 2; n <= kMultiExciterPanels; ++n) {
            const QString name = QStringLiteral("pnM8Ch%1").arg(n);
            if (n <= p.exciterChannels)
                Show(p, name);
            else
                Hide(p, name);
        }

    if (x & ex::ClockBox) {
        Show(p, QStringLiteral("chkSetClock"));
        // Beyond being shown, the box is marked to be checked.
        p.checkSetClock = true;
    }
    if (x & ex::Init) {
        Show(p, QStringLiteral("btnInitialController"));
        Show(p, QStringLiteral("pnInitial3"));
    }
    if (x & ex::Language) {
        Show(p, QStringLiteral("chkLanguage"));
        Show(p, QStringLiteral("cmbInitLanguage"));
    }
    if (x & ex::Net) {
        Show(p, QStringLiteral("btnNetInitial"));
        Show(p, QStringLiteral("btnNetInitial2"));
    }
    // Shown before the hide steps run, so if both exciter bits were set the group would end
    // hidden.
    if (x & ex::ShowExciterLed) Show(p, QStringLiteral("gbExciterLed"));
    if (x & ex::HideExciterLed) Hide(p, QStringLiteral("gbExciterLed"));
    if (x & ex::HideInterface) Hide(p, QStringLiteral("gbInterface"));
    if (x & ex::HideKeypad) Hide(p, QStringLiteral("gbKeypad"));
    if (x & ex::HideCommDevice) Hide(p, QStringLiteral("pnCommDevice"));
    // enableControls is a separate list with no de-duplication; it gets at most this one entry per
    // profile.
    if (Contains(kBtPlevoCodes, code)) p.enableControls.append(QStringLiteral("gb86BTPlevo"));

    // Series-86 rows end with 3 here from the common part; rows with led 0 give -1.
    p.messageLed = led > 0 ? led : -1;
    p.touchLevel = row->touch > 0 ? row->touch : -1;

    p.modelList = row->list;
    p.modelListItem = row->listItem;
    // The model label and combo appear only for rows that name a list. No profile hides them here.
    if (p.modelList != DeviceModelList::None) {
        Show(p, QStringLiteral("lblSetModel"));
        Show(p, QStringLiteral("cmbSetModel"));
    }

    // 115200, no parity, 8 data bits, 2 stop bits; 19200, even parity, 8 data bits, 1 stop bit.
    constexpr LinePreset kWiFiLine{14, 0, 1, 1};
    constexpr LinePreset kControllerLine{10, 2, 1, 0};
    if (x & ex::WiFiPort2) p.port2Line = kWiFiLine;
    if (x & ex::WiFiMainLine) p.mainLine = kWiFiLine;
    // This runs after the Wi-Fi step, so for port #2 it takes precedence; the three delays go only
    // with this line.
    if (x & ex::ControllerPort2) {
        p.port2Line = kControllerLine;
        p.port2Delays = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("10")};
    }
    return p;
}

// Built once as five name lists, in the order of ProfileBaseline's fields. chkSetClock and
// chkLanguage appear in both the second and the third list.
const ProfileBaseline& ProfileStepBaseline() {
    static const ProfileBaseline baseline{
        {"pnDeviceModel", "pnModelName", "pnDeviceSN", "pnDeviceID", "pnDeviceModel2",
         "pnModelName2", "pnDeviceVER2", "pnDeviceSN2", "pnDeviceID2", "pnSpecial"},
        {"tsCardEM", "tsCardM1", "tsCardMIC", "tsCardPlevo", "lblSetModel", "cmbSetModel",
         "chkSetClock", "chkLanguage", "cmbInitLanguage", "btnInitialController", "pnInitial3"},
        {"chkSetClock", "chkLanguage"},
        {"tsController"},
        {"gbKeypad", "gbInterface", "pnCommDevice"},
    };
    return baseline;
}

// Four consecutive serials, each as eight upper-case hex digits: 0x1A2B3C4D gives 1A2B3C4D,
// 1A2B3C4E, 1A2B3C4F and 1A2B3C50. The quint32 sum wraps, so 0xFFFFFFFF is followed by 00000000.
// An id of 0xAB becomes 00AB.
WiegandChannelTexts WiegandChannelTextsFor(quint32 serial, quint16 id) {
    WiegandChannelTexts t;
    for (quint32 i = 0; i < 4; ++i)
        t.serials.append(QStringLiteral("%1").arg(serial + i, 8, 16, QLatin1Char('0')).toUpper());
    t.id = QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0')).toUpper();
    return t;
}

// Codes come in table order, with no filtering by edition, and a code that appears in two rows is
// listed twice.
QList<quint16> ProfiledModelCodes() {
    QList<quint16> codes;
    for (const ProfileRow& row : Table())
        for (quint16 code : row.codes) codes.append(code);
    return codes;
}

}  // namespace q2
