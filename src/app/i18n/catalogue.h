#pragma once

// The text catalogue: every caption, title and message of the window, named by row. Each
// entry is the English source text; the operator sees q2::Msg(text), i.e. its translation in
// the "Q2" context for the current language (q2tools_zh_CN.ts, q2tools_zh_TW.ts).

namespace q2 {

// Language index as stored with the settings: 0 English, 1 Simplified, 2 Traditional Chinese.
inline constexpr int kLanguageCount = 3;

// The program version shown after the title ("D0796").
const char* CatalogueVersionText();

// Number of catalogue rows (345).
int CatalogueRowCount();

// English source text of a row; "" for a row outside 0..CatalogueRowCount()-1.
// Row 13 is the English language item; see LanguageMenuText for all three.
const char* CatalogueRow(int row);

// Caption of a language menu item. Each is written in its own language and reads the same
// whatever language is active, so callers show it as it stands (its translations are
// identical to the source). "" outside 0..kLanguageCount-1.
const char* LanguageMenuText(int languageIndex);

// Further operator texts of the program that have no catalogue row (link failures, input
// errors), kept here so that one catalogue holds every text the translators see.
int CatalogueExtraCount();
const char* CatalogueExtra(int index);

// Base name of the translation file of a language ("q2tools_zh_CN", "q2tools_zh_TW"); ""
// for English, whose texts are the sources themselves, and for an unknown index.
const char* TranslationFileBaseName(int languageIndex);

}  // namespace q2
