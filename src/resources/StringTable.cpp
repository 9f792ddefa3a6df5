/*
 * Maps numeric string ids to fixed texts through one lookup table: the lines of a new HTML
 * document and the names of the elements that have no closing tag.
 */
#include "resources/StringTable.h"

#include <QHash>

namespace mirevo {

QString loadResString(int id) {
    // The table is a function-local static, so it is built on the first call and shared by every
    // later lookup.
    static const QHash<int, QString> table{
        // The skeleton of a new HTML document.
        {101, QStringLiteral("<HTML>")},
        {102, QStringLiteral("<HEAD>")},
        {103, QStringLiteral("<TITLE></TITLE>")},
        {104, QStringLiteral("</HEAD>")},
        {105, QStringLiteral("<BODY>")},
        {106, QStringLiteral("</BODY>")},
        {107, QStringLiteral("</HTML>")},
        // The elements that have no closing tag.
        {110, QStringLiteral("!DOCTYPE")},
        {111, QStringLiteral("META")},
        {112, QStringLiteral("LINK")},
        {113, QStringLiteral("BASE")},
        {114, QStringLiteral("!--")},
        {115, QStringLiteral("BASEFONT")},
        {116, QStringLiteral("BR")},
        {117, QStringLiteral("HR")},
        {118, QStringLiteral("IMG")},
        {119, QStringLiteral("AREA")},
        {120, QStringLiteral("INPUT")},
        {121, QStringLiteral("FRAME")},
        {122, QStringLiteral("SPACER")},
        {123, QStringLiteral("BGSOUND")},
        {124, QStringLiteral("ISINDEX")},
    };
    // An id that is not in the table, such as 108 or 125, gives an empty QString.
    return table.value(id);
}

} // namespace mirevo
