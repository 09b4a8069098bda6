#pragma once
#include <functional>

class QWidget;

namespace q2 {

// Installs the language's translations and font for the window (0 English, 1 Simplified
// Chinese, 2 Traditional Chinese). The language module registers it at start; until then the
// window runs in English.
using LanguageApplier = std::function<void(QWidget* window, int languageIndex)>;
void SetLanguageApplier(LanguageApplier applier);
void ApplyLanguage(QWidget* window, int languageIndex);

}  // namespace q2
