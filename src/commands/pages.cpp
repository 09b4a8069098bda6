#include "pages.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/frmmodule.h"
#include "messages.h"

CommandPage::CommandPage(const QString& objectName, TfrmModule* window)
    : QWidget(nullptr), window_(window) {
    setObjectName(objectName);
}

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

struct SheetInfo {
    const char* name;
    const char* title;
};

// Stands in for a page whose commands are not built yet. It already carries the inner sheets
// and controls that the page reset and the model profiles switch, so that those work from the
// start.
class PlaceholderPage : public CommandPage {
public:
    PlaceholderPage(const QString& objectName, TfrmModule* window)
        : CommandPage(objectName, window) {
        auto* layout = new QVBoxLayout(this);
        if (objectName == QLatin1String("tsComm")) {
            AddSheets(layout, "pcComm", {{"tsAutoMode", "Auto Mode"}, {"tsEngineerMode", "Engineer Mode"}});
        } else if (objectName == QLatin1String("tsReader")) {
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
            titled_.push_back({group, "Plevo TAG/BT"});
            layout->addWidget(group);
        } else if (objectName == QLatin1String("tsCommon")) {
            AddButton(layout, "btnNetInitial");
        } else if (objectName == QLatin1String("tsWiFiFactory")) {
            AddButton(layout, "btnNetInitial2");
        } else if (objectName == QLatin1String("tsSecurity")) {
            layout->addWidget(window->pcEncrypt, 0, Qt::AlignLeft);
        }
        layout->addStretch();
    }

    void ApplyCaptions() override {
        for (const auto& [w, title] : titled_) {
            if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(q2::Msg(title));
            else if (auto* b = qobject_cast<QPushButton*>(w)) b->setText(q2::Msg(title));
        }
        for (const auto& [tabs, sheet, title] : sheets_) tabs->setTabText(tabs->indexOf(sheet), q2::Msg(title));
    }

private:
    void AddSheets(QVBoxLayout* layout, const char* name, std::initializer_list<SheetInfo> sheets) {
        auto* tabs = new QTabWidget(this);
        tabs->setObjectName(QLatin1String(name));
        for (const SheetInfo& s : sheets) {
            auto* sheet = new QWidget;
            sheet->setObjectName(QLatin1String(s.name));
            tabs->addTab(sheet, QString());
            sheets_.push_back({tabs, sheet, s.title});
        }
        layout->addWidget(tabs);
    }
    void AddButton(QVBoxLayout* layout, const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        titled_.push_back({b, "NET Initial(6 Sec)"});
        layout->addWidget(b, 0, Qt::AlignLeft);
    }

    struct Titled {
        QWidget* widget;
        const char* title;
    };
    struct Sheet {
        QTabWidget* tabs;
        QWidget* sheet;
        const char* title;
    };
    std::vector<Titled> titled_;
    std::vector<Sheet> sheets_;
};

}  // namespace

QWidget* CreateCommandPage(const QString& objectName, TfrmModule* window) {
    // Real pages take their entries here as their command families are built.
    return new PlaceholderPage(objectName, window);
}
