/*
 * Builds the pages of the command tab control. CommandPages lists each page's objectName and
 * English tab title in tab order. CreateCommandPage looks the name up in a static table of
 * constructors for the built pages and falls back to a PlaceholderPage otherwise. A placeholder
 * still creates the inner tab sheets and the gb86BTPlevo group, so the page reset and the model
 * profiles find those names, and it registers their captions so that ApplyCaptions translates them
 * like a real page. Every page is created without a parent, so it belongs to whichever widget it
 * is placed in.
 */
#include "pages.h"

#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <string>
#include <unordered_map>

#include "app/frmmodule.h"
#include "identity_pages.h"
#include "pagekit.h"

// The objectName is set here because pages are found and told apart by name; window_ gives the
// page's handlers access to the module window.
CommandPage::CommandPage(const QString& objectName, TfrmModule* window)
    : QWidget(nullptr), window_(window) {
    setObjectName(objectName);
}

// A function-local static, built on the first call and kept for the life of the program. The
// vector's order is the tab order, and its names are the keys that CreateCommandPage looks up.
const std::vector<CommandPageInfo>& CommandPages() {
    static const std::vector<CommandPageInfo> pages = {
        {"tsCommon", "COMMON"},
        {"tsComm", "COMM."},
        {"tsDIDO", "DI/DO"},
        {"tsReader", "READER"},
        {"tsUHF", "UHF"},
        {"tsKeypad", "KEYPAD"},
        {"tsVK86", "VK86/VK2"},
        {"tsBTTest", "BT TEST"},
        {"tsController86", "VK86 CONTROLLER"},
        {"tsCard", "CARD"},
        {"tsLog", "LOG"},
        {"tsController", "CONTROLLER"},
        {"tsDisplay", "DISPLAY"},
        {"tsClock", "CLOCK/MASTER"},
        {"tsWiegand", "WIEGAND"},
        {"tsMifare", "MIFARE"},
        {"ts15693", "ISO15693"},
        {"tsFingerprint", "FINGERPRINT"},
        {"tsVKEXS", "EXCITER(VKEXS1)"},
        {"tsVKEXM", "EXCITER(VKEXM)"},
        {"tsRepeater", "REPEATER"},
        {"tsPrint", "PRINTER"},
        {"tsModuleComm", "MODULE COMM"},
        {"tsWiFi", "WI-FI"},
        {"tsWiFiFactory", "WI-FI FACTORY"},
        {"tsRM410", "RM410"},
        {"tsRMVE", "RMVE"},
        {"tsPlevo", "Plevo"},
        {"tsSecurity", "SECURITY"},
        {"tsFactory", "FACTORY"},
        {"tsCommand", "COMMAND"},
        {"tsCEFCC", "CE/FCC"},
        {"tsAPDU", "APDU"},
        {"tsMifareBlock", "MIFARE BLOCK"},
    };
    return pages;
}

namespace {

// One inner tab sheet of a placeholder: its objectName and the English title that Captions
// translates.
struct SheetInfo {
    const char* name;
    const char* title;
};

// Stands in for a page whose commands are not built yet. It already carries the inner sheets
// and controls that the page reset and the model profiles switch, so that those work from the
// start.
class PlaceholderPage : public CommandPage {
public:
    // Which inner widgets get made depends only on objectName; any other name gets an empty page
    // with just the stretch.
    PlaceholderPage(const QString& objectName, TfrmModule* window)
        : CommandPage(objectName, window) {
        auto* layout = new QVBoxLayout(this);
        if (objectName == QLatin1String("tsReader")) {
            AddSheets(layout, "pnReaderCard",
                      {{"tsCardEM", "EM/TEMIC/125K"},
                       {"tsCardM1", "Mifare/ISO14443A"},
                       {"tsCardMIC", "ISO14443A/B/ISO15693"},
                       {"tsCardPlevo", "Plevo"}});
        } else if (objectName == QLatin1String("tsDisplay")) {
            AddSheets(layout, "pcDisplay", {{"tsVolume", "Set Volume"}});
        } else if (objectName == QLatin1String("tsVK86")) {
            auto* group = new QGroupBox(this);
            group->setObjectName(QStringLiteral("gb86BTPlevo"));
            // Registered rather than set directly, so the group title is translated again on every
            // language pass.
            captions_.Text(group, "Plevo TAG/BT");
            layout->addWidget(group);
        }
        // The stretch pushes the sheets or group to the top of the page.
        layout->addStretch();
    }

    void ApplyCaptions() override { captions_.Apply(); }

private:
    // Each sheet is made without a parent; addTab reparents it into the tab widget. The tab title
    // starts empty, and captions_.Apply fills it in the current language.
    void AddSheets(QVBoxLayout* layout, const char* name, std::initializer_list<SheetInfo> sheets) {
        auto* tabs = new QTabWidget(this);
        tabs->setObjectName(QLatin1String(name));
        for (const SheetInfo& s : sheets) {
            auto* sheet = new QWidget;
            sheet->setObjectName(QLatin1String(s.name));
            tabs->addTab(sheet, QString());
            captions_.Tab(tabs, sheet, s.title);
        }
        layout->addWidget(tabs);
    }

    q2::pagekit::Captions captions_;
};

}  // namespace

QWidget* CreateCommandPage(const QString& objectName, TfrmModule* window) {
    // Real pages take their entries here as their command families are built.
    using Factory = QWidget* (*)(TfrmModule*);
    // The lambdas capture nothing, so each one converts to a plain function pointer. The map is
    // built once, on the first call.
    static const std::unordered_map<std::string, Factory> built = {
        {"tsCommon", [](TfrmModule* w) -> QWidget* { return new CommonPage(w); }},
        {"tsComm", [](TfrmModule* w) -> QWidget* { return new CommPage(w); }},
        {"tsSecurity", [](TfrmModule* w) -> QWidget* { return new SecurityPage(w); }},
        {"tsCommand", [](TfrmModule* w) -> QWidget* { return new CommandTestPage(w); }},
        {"tsModuleComm", [](TfrmModule* w) -> QWidget* { return new ModuleCommPage(w); }},
        {"tsFactory", [](TfrmModule* w) -> QWidget* { return new FactoryPage(w); }},
        {"tsWiFiFactory", [](TfrmModule* w) -> QWidget* { return new WiFiFactoryPage(w); }},
        {"tsCEFCC", [](TfrmModule* w) -> QWidget* { return new CeFccPage(w); }},
    };
    // Lookup is exact and case-sensitive on the objectName converted to std::string.
    const auto it = built.find(objectName.toStdString());
    if (it != built.end()) return it->second(window);
    // Any name missing from the table, including misspelt ones, silently gets a placeholder
    // instead of failing.
    return new PlaceholderPage(objectName, window);
}
