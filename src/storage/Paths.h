#pragma once
// Names and folders of files, the program's own folder and name.
#include <QString>

namespace mirevo {

// "Mirevo": the title of the program's messages.
QString programName();
// The text after the last "/" (the whole path when there is none).
QString titleOf(const QString& path);
// The text before the last "/" (empty when there is none).
QString folderOf(const QString& path);
// The folder of the executable.
QString programFolder();
// The help file "mirevo.hlp": beside the executable (the build tree and
// portable use) when it is there, else in the installed data folder; the path
// beside the executable when neither exists.
QString helpFilePath(const QString& programFolder);
// Whether the executable lies in an installed tree: no help file beside it,
// one in the installed data folder.
bool isInstalledLayout(const QString& programFolder);
// Whether a file name matches "*.txt", case-sensitive.
bool isTxtName(const QString& name);

} // namespace mirevo
