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

const char* CaptionProperty(const QWidget* control) {
    return qobject_cast<const QGroupBox*>(control) ? "title" : "text";
}

// The caption the control shows again when its handler returns it.
constexpr const char* kOwnCaptionProperty = "q2OwnCaption";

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

void BorrowCaption(QWidget* control, const QString& text) {
    if (!control) return;
    if (!IsCaptionBorrowed(control))
        control->setProperty(kOwnCaptionProperty, control->property(CaptionProperty(control)));
    control->setProperty(kBorrowedCaptionProperty, true);
    control->setProperty(CaptionProperty(control), text);
}

void ReturnCaption(QWidget* control) {
    if (!control || !IsCaptionBorrowed(control)) return;
    control->setProperty(CaptionProperty(control), control->property(kOwnCaptionProperty));
    control->setProperty(kBorrowedCaptionProperty, QVariant());
    control->setProperty(kOwnCaptionProperty, QVariant());
}

bool IsCaptionBorrowed(const QWidget* control) {
    return control && control->property(kBorrowedCaptionProperty).toBool();
}

BorrowedCaptionsKept::BorrowedCaptionsKept(QWidget* window) {
    if (!window) return;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (IsCaptionBorrowed(control))
            kept_.push_back({control, control->property(CaptionProperty(control)).toString()});
    }
}

BorrowedCaptionsKept::~BorrowedCaptionsKept() {
    for (const Kept& k : kept_) {
        if (!k.control) continue;
        const char* caption = CaptionProperty(k.control);
        k.control->setProperty(kOwnCaptionProperty, k.control->property(caption));
        k.control->setProperty(caption, k.text);
    }
}

}  // namespace q2
