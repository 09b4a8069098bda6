#include "pageregistry.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <unordered_map>

#include "commandpage.h"
#include "identity.h"
#include "identity_pages.h"
#include "pagehost.h"
#include "reader_pages.h"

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
    PlaceholderPage(q2::PageHost& host, const QString& objectName) : CommandPage(host, objectName) {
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
            captions_.Text(group, "Plevo TAG/BT");
            layout->addWidget(group);
        }
        layout->addStretch();
    }

  private:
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
};

// The handler objects that several pages of one family share, made once per window.
struct Families {
    IdentityCommands* identity;
};

using PageFactory = std::function<CommandPage*(q2::PageHost&, Families&)>;

template <typename Page>
PageFactory Identity() {
    return
        [](q2::PageHost& host, Families& f) -> CommandPage* { return new Page(host, *f.identity); };
}

// A page that needs nothing but the host.
template <typename Page>
PageFactory Plain() {
    return [](q2::PageHost& host, Families&) -> CommandPage* { return new Page(host); };
}

template <typename Section>
std::function<PageSection*(q2::PageHost&, Families&)> PlainSection() {
    return [](q2::PageHost& host, Families&) -> PageSection* { return new Section(host); };
}

const std::unordered_map<std::string, PageFactory>& BuiltPages() {
    // Real pages take their entries here as their command families are built (one a line, so
    // that the families merge cleanly).
    // clang-format off
    static const std::unordered_map<std::string, PageFactory> built = {
        {"tsCommon", Identity<CommonPage>()},           {"tsComm", Identity<CommPage>()},
        {"tsSecurity", Identity<SecurityPage>()},       {"tsCommand", Identity<CommandTestPage>()},
        {"tsModuleComm", Identity<ModuleCommPage>()},   {"tsFactory", Identity<FactoryPage>()},
        {"tsWiFiFactory", Identity<WiFiFactoryPage>()}, {"tsCEFCC", Identity<CeFccPage>()},
        {"tsReader", Plain<ReaderPage>()},
        {"tsDIDO", Plain<DidoPage>()},
        {"tsKeypad", Plain<KeypadPage>()},
        {"tsWiegand", Plain<WiegandPage>()},
        {"tsVK86", Plain<Vk86Page>()},
        {"tsBTTest", Plain<BtTestPage>()},
        {"tsVKEXS", Plain<ExciterPage>()},
        {"tsVKEXM", Plain<MultiExciterPage>()},
    };
    // clang-format on
    return built;
}

// A group that one family adds to a page of another: placed into the named container of that
// page (the page itself when no container is named), before a trailing stretch, or below a
// container's grid.
struct SectionInfo {
    const char* page;
    const char* container;
    std::function<PageSection*(q2::PageHost&, Families&)> make;
};

const std::vector<SectionInfo>& Sections() {
    static const std::vector<SectionInfo> sections = {
        {"tsComm", "tsAutoMode", PlainSection<AutoModeSection>()},
        {"tsFactory", "gbInitial", PlainSection<Vk86RtcSection>()},
    };
    return sections;
}

void Place(QWidget* container, QWidget* section) {
    // A container laid out as a grid takes the section as a new last row across it.
    if (auto* grid = qobject_cast<QGridLayout*>(container->layout())) {
        grid->addWidget(section, grid->rowCount(), 0, 1, grid->columnCount());
        return;
    }
    auto* box = qobject_cast<QBoxLayout*>(container->layout());
    if (!box) box = new QVBoxLayout(container);
    int at = box->count();
    if (at > 0 && box->itemAt(at - 1)->spacerItem()) --at;
    box->insertWidget(at, section);
}

}  // namespace

void BuildCommandPages(q2::PageHost& host, QTabWidget* pcCommand) {
    Families families{new IdentityCommands(host, pcCommand)};
    for (const CommandPageInfo& info : CommandPages()) {
        const auto it = BuiltPages().find(info.name);
        CommandPage* page = it != BuiltPages().end()
                                ? it->second(host, families)
                                : new PlaceholderPage(host, QLatin1String(info.name));
        pcCommand->addTab(page, QLatin1String(info.title));
    }
    for (const SectionInfo& s : Sections()) {
        QWidget* page = pcCommand->findChild<CommandPage*>(QLatin1String(s.page));
        QWidget* container =
            page && s.container ? page->findChild<QWidget*>(QLatin1String(s.container)) : page;
        if (container) Place(container, s.make(host, families));
    }
}
