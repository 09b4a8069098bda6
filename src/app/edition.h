#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "editionflags.h"

namespace q2 {

// The edition a build option names: "tools", "command", "factory", "module", "rf", "cefcc", or a
// combination joined by ";" or "," (for example "module;factory"). Unknown words: nullopt.
std::optional<Edition> EditionFromNames(const QString& names, bool fullView = false);

inline constexpr const char* kVersionText = "D0796";
inline constexpr const char* kCeFccTitleSuffix = " --- CE/FCC";

// English text of the edition's title row (translated by the caller).
const char* EditionTitleRow(const Edition& e);
// Extra pixels of the compact layout, or nullopt when the edition keeps the full layout.
std::optional<int> CompactExtra(const Edition& e);
// The module and RF tools force 115200,N,8,1 with S/N and CRC on at every show, and hide About.
bool ForcesModuleLinkDefaults(const Edition& e);
// FACTORY page shown by the edition's layout.
bool ShowsFactoryPage(const Edition& e);
// Application name of the edition's settings key (organisation "VESKA").
QString SettingsApplication(const Edition& e);
// Command page a newly opened link turns to; empty means the first page.
QString PageAfterOpen(const Edition& e);

// The tab changes of the page reset, in the order they apply (a later entry wins):
// (sheet name, shown).
std::vector<std::pair<QString, bool>> PageResetPlan(const Edition& e);

// Optional channel controls of the DI/DO and Wiegand pages that every page reset hides.
QStringList ResetHiddenControls();

}  // namespace q2
