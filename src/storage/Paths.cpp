#include "storage/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// The data folder of an installed tree, relative to its executable's folder;
// the build passes the one its install rules use.
#ifndef MIREVO_DATA_FROM_BIN
#define MIREVO_DATA_FROM_BIN "../share/mirevo"
#endif

namespace mirevo {

QString programName() {
    return QStringLiteral("Mirevo");
}

QString titleOf(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString programFolder() {
    return QCoreApplication::applicationDirPath();
}

namespace {

const QString helpName = QStringLiteral("mirevo.hlp");

QString besideProgram(const QString& programFolder) {
    return QDir(programFolder).filePath(helpName);
}

QString inDataFolder(const QString& programFolder) {
    return QDir::cleanPath(programFolder + QStringLiteral("/" MIREVO_DATA_FROM_BIN "/") + helpName);
}

} // namespace

QString helpFilePath(const QString& programFolder) {
    if (!QFileInfo::exists(besideProgram(programFolder)) &&
        QFileInfo::exists(inDataFolder(programFolder)))
        return inDataFolder(programFolder);
    return besideProgram(programFolder);
}

bool isInstalledLayout(const QString& programFolder) {
    return helpFilePath(programFolder) != besideProgram(programFolder);
}

bool isTxtName(const QString& name) {
    return name.endsWith(QLatin1String(".txt"), Qt::CaseSensitive);
}

} // namespace mirevo
