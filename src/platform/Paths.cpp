/*
 * Splits paths at the last '/', gives the program's name and folder, and tests for a
 * case-sensitive .txt ending.
 */
#include "platform/Paths.h"

#include <QCoreApplication>

namespace mirevo {

QString programName() {
    return QStringLiteral("Mirevo");
}

QString titleOf(const QString& path) {
    // With no slash, -1 + 1 keeps the whole path as the title.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString programFolder() {
    return QCoreApplication::applicationDirPath();
}

bool isTxtName(const QString& name) {
    return name.endsWith(QLatin1String(".txt"), Qt::CaseSensitive);
}

} // namespace mirevo
