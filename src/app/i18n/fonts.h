#pragma once
#include <QFont>

namespace q2 {

// The window font of a language (0 English, 1 Simplified, 2 Traditional Chinese; any other
// index gives the English font). The controls inherit it from the window. The Windows
// family of each language comes first, then families found on Linux desktops, so that the
// Chinese texts never fall back to a font without their glyphs or with the other script's
// character forms. With none of the Windows families installed the size may be a point smaller,
// so that the wider substitute fits the window's design.
QFont LanguageFont(int languageIndex);

}  // namespace q2
