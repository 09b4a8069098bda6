#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include "catalogue.h"

namespace q2 {
namespace {

struct FontRow {
    const char* windowsFamilies;  // '|'-separated, in order of preference
    const char* otherFamilies;    // tried after them
    int pointSize;
    // Size when none of the Windows families is installed: the window is laid out for them,
    // and the substitutes draw larger at the same size (DejaVu Sans is wider than the bitmap
    // "MS Sans Serif", Noto CJK fills more of its em square than SimSun), so a point less fits.
    int otherPointSize;
    int styleCode;  // bit 0 bold, bit 1 italic, bit 2 underline, bit 3 strike-out
};

const FontRow kFontRows[kLanguageCount] = {
    {"MS Sans Serif|Microsoft Sans Serif", "DejaVu Sans|Liberation Sans|Noto Sans", 10, 9, 0},
    {"SimSun|宋体|NSimSun",
     "Noto Sans CJK SC|Noto Serif CJK SC|WenQuanYi Micro Hei|WenQuanYi Zen Hei|Droid Sans Fallback",
     12, 11, 0},
    {"PMingLiU|細明體|MingLiU",
     "Noto Sans CJK TC|Noto Serif CJK TC|Noto Sans CJK HK|WenQuanYi Zen Hei|WenQuanYi Micro Hei|"
     "Droid Sans Fallback",
     12, 11, 0},
};

QStringList Families(const char* list) {
    return QString::fromUtf8(list).split(QLatin1Char('|'));
}

bool AnyInstalled(const QStringList& families) {
    for (const QString& family : families)
        if (QFontDatabase::hasFamily(family)) return true;
    return false;
}

}  // namespace

QFont LanguageFont(int languageIndex) {
    if (languageIndex < 0 || languageIndex >= kLanguageCount) languageIndex = 0;
    const FontRow& row = kFontRows[languageIndex];
    const QStringList windows = Families(row.windowsFamilies);
    QFont font;
    font.setFamilies(windows + Families(row.otherFamilies));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(AnyInstalled(windows) ? row.pointSize : row.otherPointSize);
    font.setBold(row.styleCode & 1);
    font.setItalic(row.styleCode & 2);
    font.setUnderline(row.styleCode & 4);
    font.setStrikeOut(row.styleCode & 8);
    return font;
}

}  // namespace q2
