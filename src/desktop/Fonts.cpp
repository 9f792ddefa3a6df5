/*
 * Builds the editor and UI fonts from the system's fixed and general fonts, with Noto CJK families
 * listed after them as fallbacks.
 */
#include "desktop/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace mirevo {

QFont editorFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QStringList families{font.family(), QStringLiteral("Noto Sans Mono CJK JP"),
                         QStringLiteral("Noto Sans CJK JP")};
    // removeDuplicates keeps first occurrences, so a system font that already is a Noto family is
    // listed once and the order stays.
    families.removeDuplicates();
    font.setFamilies(families);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    // The size is fixed at 13.5 points whatever the system font's size.
    font.setPointSizeF(13.5);
    return font;
}

QFont uiFont(double pointSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QStringList families{font.family(), QStringLiteral("Noto Sans CJK JP")};
    families.removeDuplicates();
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace mirevo
