#pragma once
#include <QString>

#include "pagekit.h"

class QWidget;

namespace q2 {

// Makes a language current for the window (0 English, 1 Simplified Chinese, 2 Traditional
// Chinese; anything else is English): the program's translations compiled into it and Qt's own
// (standard dialogs and buttons) replace those of the previous language, and the window and its
// menus take the language's font. Captions are re-applied by the caller afterwards.
void ApplyLanguage(QWidget* window, int languageIndex);

// Language whose translations are installed now (0 when none are).
int InstalledLanguage();

// Where the program's compiled translations live (resource folder).
QString TranslationsResourcePath();

}  // namespace q2
