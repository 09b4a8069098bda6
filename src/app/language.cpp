#include "language.h"

namespace q2 {
namespace {
LanguageApplier& Applier() {
    static LanguageApplier applier;
    return applier;
}
}  // namespace

void SetLanguageApplier(LanguageApplier applier) { Applier() = std::move(applier); }

void ApplyLanguage(QWidget* window, int languageIndex) {
    if (Applier()) Applier()(window, languageIndex);
}

}  // namespace q2
