#include "resources/StringTable.h"

#include <QHash>

namespace mirevo {

QString loadResString(int id) {
    static const QHash<int, QString> table{
        // The skeleton of a new HTML document.
        {101, QStringLiteral("<HTML>")},          {102, QStringLiteral("<HEAD>")},
        {103, QStringLiteral("<TITLE></TITLE>")}, {104, QStringLiteral("</HEAD>")},
        {105, QStringLiteral("<BODY>")},          {106, QStringLiteral("</BODY>")},
        {107, QStringLiteral("</HTML>")},
    };
    return table.value(id);
}

} // namespace mirevo
