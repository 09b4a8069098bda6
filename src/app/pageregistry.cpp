#include "pageregistry.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <unordered_map>

#include "cards_pages.h"
#include "commandpage.h"
#include "continuous_pages.h"
#include "controller_pages.h"
#include "factory_station.h"
#include "fingerprint_pages.h"
#include "identity.h"
#include "identity_pages.h"
#include "pagehost.h"
#include "radio_pages.h"
#include "reader_pages.h"
#include "terminal_pages.h"
#include "wifi_pages.h"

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

// Stands in for a page whose commands are not built yet.
class PlaceholderPage : public CommandPage {
  public:
    PlaceholderPage(q2::PageHost& host, const QString& objectName) : CommandPage(host, objectName) {
        auto* layout = new QVBoxLayout(this);
        layout->addStretch();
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

// Pages that hold their own handlers.
template <typename Page>
PageFactory Own() {
    return [](q2::PageHost& host, Families&) -> CommandPage* { return new Page(host); };
}

// Pages whose start button runs a continuous test of the production tools.
template <typename Page>
PageFactory Running(void (*run)(q2::PageHost&, Page&)) {
    return [run](q2::PageHost& host, Families&) -> CommandPage* {
        auto* page = new Page(host);
        page->startRun = [run, &host, page] { run(host, *page); };
        return page;
    };
}

const std::unordered_map<std::string, PageFactory>& BuiltPages() {
    // Real pages take their entries here as their command families are built.
    static const std::unordered_map<std::string, PageFactory> built = {
        {"tsCommon", Identity<CommonPage>()},
        {"tsComm", Identity<CommPage>()},
        {"tsSecurity", Identity<SecurityPage>()},
        {"tsCommand", Identity<CommandTestPage>()},
        {"tsModuleComm", Identity<ModuleCommPage>()},
        {"tsFactory", Identity<FactoryPage>()},
        {"tsWiFiFactory", Identity<WiFiFactoryPage>()},
        {"tsCEFCC", Identity<CeFccPage>()},
        {"tsLog", Own<LogPage>()},
        {"tsController", Own<ControllerPage>()},
        {"tsController86", Own<Controller86Page>()},
        {"tsCard", Own<CardPage>()},
        {"tsMifare", Own<MifarePage>()},
        {"ts15693", Own<Iso15693Page>()},
        {"tsAPDU", Own<ApduPage>()},
        {"tsUHF", Own<UhfPage>()},
        {"tsMifareBlock", Own<MifareBlockPage>()},
        {"tsFingerprint", Own<FingerprintPage>()},
        {"tsRM410", Own<Rm410Page>()},
        {"tsRMVE", Own<RmvePage>()},
        {"tsPlevo", Own<PlevoPage>()},
        {"tsDisplay", Own<DisplayPage>()},
        {"tsClock", Own<ClockPage>()},
        {"tsWiFi", Own<WiFiPage>()},
        {"tsReader", Running<ReaderPage>(&q2::RunAutoRead)},
        {"tsDIDO", Running<DidoPage>(&q2::RunAutoDiDo)},
        {"tsKeypad", Own<KeypadPage>()},
        {"tsWiegand", Running<WiegandPage>(&q2::RunWiegandCardTest)},
        {"tsVK86", Own<Vk86Page>()},
        {"tsBTTest", Own<BtTestPage>()},
        {"tsVKEXS", Own<ExciterPage>()},
        {"tsVKEXM", Own<MultiExciterPage>()},
    };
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

template <typename Section>
std::function<PageSection*(q2::PageHost&, Families&)> OwnSection() {
    return [](q2::PageHost& host, Families&) -> PageSection* { return new Section(host); };
}

// A section whose handlers work with the identity family's pages.
template <typename Section>
std::function<PageSection*(q2::PageHost&, Families&)> IdentitySection() {
    return [](q2::PageHost& host, Families& f) -> PageSection* {
        return new Section(host, *f.identity);
    };
}

const std::vector<SectionInfo>& Sections() {
    static const std::vector<SectionInfo> sections = {
        {"tsCEFCC", nullptr, OwnSection<Cc2530Section>()},
        {"tsCEFCC", nullptr, OwnSection<Cc2510Section>()},
        {"tsKeypad", nullptr, OwnSection<PinErrorSection>()},
        {"tsWiFiFactory", nullptr, OwnSection<WiFiFactorySection>()},
        {"tsModuleComm", nullptr, OwnSection<ModuleDirectSection>()},
        {"tsComm", "tsAutoMode", OwnSection<AutoModeSection>()},
        {"tsFactory", "gbInitial", OwnSection<Vk86RtcSection>()},
        {"tsFactory", "gbSetSN", IdentitySection<FactoryStationSection>()},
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

// The page takes its stand-in's tab: same place, title and shown state, and in front if the
// stand-in was. Nobody hears of a change of the current page that did not happen.
void PutInPlace(QTabWidget* tabs, QWidget* standIn, QWidget* page) {
    const int index = tabs->indexOf(standIn);
    const QString title = tabs->tabText(index);
    const bool shown = tabs->isTabVisible(index);
    const bool enabled = tabs->isTabEnabled(index);
    QWidget* current = tabs->currentWidget() == standIn ? page : tabs->currentWidget();
    {
        const QSignalBlocker quiet(tabs);
        tabs->removeTab(index);
        tabs->insertTab(index, page, title);
        tabs->setTabVisible(index, shown);
        tabs->setTabEnabled(index, enabled);
        tabs->setCurrentWidget(current);
    }
    delete standIn;
}

}  // namespace

struct CommandPageBuilder::State {
    q2::PageHost& host;
    QTabWidget* pcCommand;
    Families families;
    // Stand-ins of the pages not built yet, by page name.
    std::unordered_map<std::string, QWidget*> standIns;
};

CommandPageBuilder::CommandPageBuilder(q2::PageHost& host, QTabWidget* pcCommand)
    : d_(new State{host, pcCommand, Families{new IdentityCommands(host, pcCommand)}, {}}) {
    const int first = pcCommand->count();
    for (const CommandPageInfo& info : CommandPages()) {
        auto* standIn = new QWidget;
        standIn->setObjectName(QLatin1String(info.name));
        pcCommand->addTab(standIn, QString());
        d_->standIns.emplace(info.name, standIn);
    }
    // The titles once every tab is in: the tab bar measures all its titles at each insertion.
    for (size_t i = 0; i < CommandPages().size(); ++i)
        pcCommand->setTabText(first + int(i), QLatin1String(CommandPages()[i].title));
}

CommandPageBuilder::~CommandPageBuilder() = default;

CommandPage* CommandPageBuilder::Build(const QString& name) {
    const std::string key = name.toStdString();
    const auto standIn = d_->standIns.find(key);
    if (standIn == d_->standIns.end()) return nullptr;
    const auto it = BuiltPages().find(key);
    CommandPage* page = it != BuiltPages().end() ? it->second(d_->host, d_->families)
                                                 : new PlaceholderPage(d_->host, name);
    for (const SectionInfo& s : Sections()) {
        if (name != QLatin1String(s.page)) continue;
        QWidget* container =
            s.container ? page->findChild<QWidget*>(QLatin1String(s.container)) : page;
        if (container) Place(container, s.make(d_->host, d_->families));
    }
    PutInPlace(d_->pcCommand, standIn->second, page);
    d_->standIns.erase(standIn);
    return page;
}

QStringList CommandPageBuilder::pending() const {
    QStringList names;
    for (const CommandPageInfo& info : CommandPages()) {
        if (d_->standIns.count(info.name)) names << QLatin1String(info.name);
    }
    return names;
}
