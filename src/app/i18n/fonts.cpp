#include "fonts.h"

#include <QStringList>

#include "catalogue.h"

namespace q2 {
namespace {

struct FontRow {
    const char* families;  // '|'-separated, in order of preference
    int pointSize;
    int styleCode;  // bit 0 bold, bit 1 italic, bit 2 underline, bit 3 strike-out
};

const FontRow kFontRows[kLanguageCount] = {
    {"MS Sans Serif|Microsoft Sans Serif|DejaVu Sans|Liberation Sans|Noto Sans", 10, 0},
    {"SimSun|宋体|NSimSun|Noto Sans CJK SC|Noto Serif CJK SC|WenQuanYi Micro Hei|"
     "WenQuanYi Zen Hei|Droid Sans Fallback",
     12, 0},
    {"PMingLiU|細明體|MingLiU|Noto Sans CJK TC|Noto Serif CJK TC|Noto Sans CJK HK|"
     "WenQuanYi Zen Hei|WenQuanYi Micro Hei|Droid Sans Fallback",
     12, 0},
};

}  // namespace

QFont LanguageFont(int languageIndex) {
    if (languageIndex < 0 || languageIndex >= kLanguageCount) languageIndex = 0;
    const FontRow& row = kFontRows[languageIndex];
    QFont font;
    font.setFamilies(QString::fromUtf8(row.families).split(QLatin1Char('|')));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(row.pointSize);
    font.setBold(row.styleCode & 1);
    font.setItalic(row.styleCode & 2);
    font.setUnderline(row.styleCode & 4);
    font.setStrikeOut(row.styleCode & 8);
    return font;
}

}  // namespace q2
