/*
 * Turns the words of a build option into Edition flags, then derives the rest from those flags.
 * The derived settings are the window title, the compact-layout width, forced link defaults, the
 * settings name, the page a new link opens on, and the ordered list of tab changes applied by a
 * page reset. Each derived function checks the flags in a fixed order and stops at the first that
 * is set. Wherever rf and module are both tested, rf is tested first, so it decides.
 */
#include "edition.h"

#include <QRegularExpression>

namespace q2 {

// The separator pattern takes any run of semicolons, commas or whitespace, and the match ignores
// case, so "Module, FACTORY" sets both moduleEdition and factoryEdition. A repeated word sets the
// same flag again and does no harm. A single unknown word rejects the whole string.
std::optional<Edition> EditionFromNames(const QString& names, bool fullView) {
    Edition e;
    e.toolsEdition = false;
    e.fullView = fullView;
    const QStringList words =
        names.split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts);
    // A string of separators only, or an empty one, is rejected rather than read as the plain
    // command tool.
    if (words.isEmpty()) return std::nullopt;
    for (const QString& raw : words) {
        const QString w = raw.toLower();
        if (w == QLatin1String("tools")) e.toolsEdition = true;
        else if (w == QLatin1String("command")) {}  // the plain command tool: no flag
        else if (w == QLatin1String("factory")) e.factoryEdition = true;
        else if (w == QLatin1String("module")) e.moduleEdition = true;
        else if (w == QLatin1String("rf")) e.rfEdition = true;
        else if (w == QLatin1String("cefcc")) e.ceFccEdition = true;
        else return std::nullopt;
    }
    return e;
}

const char* EditionTitleRow(const Edition& e) {
    // factoryEdition only picks the factory wording within whichever family wins, so "rf;factory"
    // gives the RF factory title and ignores the module check.
    if (e.rfEdition) return e.factoryEdition ? "RM410 Factory Tools" : "RM410 Tools";
    if (e.moduleEdition)
        return e.factoryEdition ? "DIRUVI/VOZUDI/VOD3O Factory Tools" : "DIRUVI/VOZUDI/VOD3O Tools";
    if (e.factoryEdition) return "Q2 Factory Tools";
    if (e.toolsEdition) return "Q2 Tools";
    return "Q2 Command Tools";
}

// Worked cases: "rf" gives 65, "module" or "factory" gives 60, and each of these gives nullopt
// when fullView is set. "tools" gives 60 even in full view, and the plain command tool never gets
// a compact layout.
std::optional<int> CompactExtra(const Edition& e) {
    if (e.rfEdition) return e.fullView ? std::nullopt : std::optional<int>(65);
    if (e.moduleEdition || e.factoryEdition) return e.fullView ? std::nullopt : std::optional<int>(60);
    if (e.toolsEdition) return 60;
    return std::nullopt;
}

bool ForcesModuleLinkDefaults(const Edition& e) { return e.rfEdition || e.moduleEdition; }

bool ShowsFactoryPage(const Edition& e) { return e.factoryEdition; }

// The factory, tools and plain command editions all fall through to the same name, so they read
// and write one shared set of stored settings.
QString SettingsApplication(const Edition& e) {
    if (e.rfEdition) return QStringLiteral("RM410Tools");
    if (e.moduleEdition) return QStringLiteral("Q2LNTools");
    return QStringLiteral("Q2CommandTools");
}

QString PageAfterOpen(const Edition& e) {
    // CE/FCC is tested before factory, so "factory;cefcc" opens on the CE/FCC page.
    if (e.ceFccEdition) return QStringLiteral("tsCEFCC");
    if (e.factoryEdition) return QStringLiteral("tsFactory");
    return {};
}

namespace {

QStringList Words(const char* text) {
    // Turns the space-separated name lists below into sheet names, dropping empty pieces from
    // doubled spaces.
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Device pages that stay hidden after a reset until the detected model shows them.
constexpr const char* kDevicePages =
    "tsVK86 tsMifareBlock tsAPDU tsBTTest tsReader tsDIDO tsDisplay tsKeypad tsFingerprint "
    "tsWiegand tsVKEXS tsVKEXM tsPrint tsMifare ts15693 tsUHF tsRepeater tsClock tsLog tsCard "
    "tsController86 tsController tsModuleComm tsWiFi tsWiFiFactory tsRM410 tsRMVE tsPlevo "
    "tsCardEM tsCardM1 tsCardMIC";
constexpr const char* kNotForModules =
    "tsAutoMode tsEngineerMode tsReader tsDIDO tsDisplay tsKeypad tsFingerprint tsWiegand tsVKEXS "
    "tsVKEXM tsPrint tsMifare ts15693 tsUHF tsRepeater tsClock tsLog tsCard tsController tsRM410 "
    "tsRMVE tsPlevo tsModuleComm tsSecurity tsCommand";
constexpr const char* kNotForRf =
    "tsAutoMode tsEngineerMode tsReader tsDIDO tsDisplay tsKeypad tsFingerprint tsWiegand tsVKEXS "
    "tsVKEXM tsPrint tsMifare ts15693 tsUHF tsRepeater tsClock tsLog tsCard tsController "
    "tsModuleComm tsWiFi tsWiFiFactory tsRMVE tsPlevo tsSecurity tsCommand";

}  // namespace

// The caller applies the entries in the order they are appended. For example, tsAutoMode is shown
// by the first call and then hidden again when kNotForModules is added for the module edition. In
// full view the device pages are not listed at all, so the reset leaves them in whatever state
// they already have.
std::vector<std::pair<QString, bool>> PageResetPlan(const Edition& e) {
    std::vector<std::pair<QString, bool>> plan;
    auto add = [&plan](const char* names, bool shown) {
        for (const QString& n : Words(names)) plan.emplace_back(n, shown);
    };
    add("tsCommon tsComm tsAutoMode tsEngineerMode", true);
    add("tsVolume", false);
    if (!e.fullView) add(kDevicePages, false);
    if (e.moduleEdition) add(kNotForModules, false);
    if (e.rfEdition) add(kNotForRf, false);
    return plan;
}

// Builds 16 link boxes, DI channels 3 to 16 (three controls each), DO channels 2 to 16 (two
// controls each) and 12 Wiegand controls, which makes 100 names. DI 1 and 2 and DO 1 are never in
// the list, so those channels stay visible.
QStringList ResetHiddenControls() {
    QStringList names;
    for (int i = 1; i <= 16; ++i) names << QStringLiteral("chkLINK%1").arg(i);
    for (int i = 3; i <= 16; ++i)
        names << QStringLiteral("chkDI%1").arg(i) << QStringLiteral("shDI%1").arg(i)
              << QStringLiteral("lblDI%1").arg(i);
    for (int i = 2; i <= 16; ++i)
        names << QStringLiteral("chkDO%1").arg(i) << QStringLiteral("chkDON%1").arg(i);
    names << Words("lblWieSn3 lblWieSn4 pnWieSn3 pnWieSn4 lblWieId3 lblWieId4 edWieId3 edWieId4 "
                   "lblWieCardCh3 lblWieCardCh4 pnWieCard3 pnWieCard4");
    return names;
}

}  // namespace q2
