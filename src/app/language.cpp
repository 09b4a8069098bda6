#include "language.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QMenu>
#include <QTranslator>
#include <QVariant>
#include <QWidget>

#include "i18n/catalogue.h"
#include "i18n/fonts.h"

namespace q2 {
namespace {

// Qt's own texts (message box buttons, standard dialogs) per language.
const char* const kQtTranslationFiles[kLanguageCount] = {"", "qtbase_zh_CN", "qtbase_zh_TW"};

// The translators in use. They belong to the application object, so they go with it; a
// language change removes and deletes them before the next language's are installed.
struct Installed {
    int language = 0;
    QPointer<QTranslator> program;
    QPointer<QTranslator> qt;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

void Drop(QPointer<QTranslator>& translator) {
    if (!translator) return;
    QCoreApplication::removeTranslator(translator);
    delete translator.data();
}

QTranslator* Load(const QString& baseName, const QString& folder) {
    if (baseName.isEmpty()) return nullptr;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(baseName, folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

void InstallTranslations(int languageIndex) {
    Installed& now = Current();
    if (now.language == languageIndex && (languageIndex == 0 || now.program)) return;
    Drop(now.program);
    Drop(now.qt);
    now.language = 0;
    if (languageIndex == 0 || !QCoreApplication::instance()) return;
    now.qt = Load(QLatin1String(kQtTranslationFiles[languageIndex]),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    now.program =
        Load(QLatin1String(TranslationFileBaseName(languageIndex)), TranslationsResourcePath());
    // Without the program's own file the window stays English rather than half translated.
    if (!now.program)
        Drop(now.qt);
    else
        now.language = languageIndex;
}

}  // namespace

QString TranslationsResourcePath() {
    return QStringLiteral(":/i18n");
}

int InstalledLanguage() {
    return Current().language;
}

void ApplyLanguage(QWidget* window, int languageIndex) {
    if (languageIndex < 0 || languageIndex >= kLanguageCount) languageIndex = 0;
    InstallTranslations(languageIndex);
    if (!window) return;
    const QFont font = LanguageFont(languageIndex);
    window->setFont(font);
    // Menus are windows of their own and do not inherit the window's font.
    for (QMenu* menu : window->findChildren<QMenu*>()) menu->setFont(font);
}

}  // namespace q2
