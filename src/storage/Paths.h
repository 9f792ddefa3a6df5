#pragma once
// Names and folders of files, the program's own folder and name.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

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
// File names are bytes to the system. As text, valid UTF-8 reads as usual and
// each byte outside a valid sequence becomes a lone surrogate U+DC80..U+DCFF,
// so that a name from an old archive (Shift_JIS, say) keeps its bytes. Qt's
// file classes cannot take such names; the storage functions open files
// through `nativePath`.
QString pathFromNative(QByteArrayView bytes);
QByteArray nativePath(QStringView path);
// The path holds bytes kept as lone surrogates.
bool hasKeptBytes(QStringView path);
// The path for messages: each kept byte shown as U+FFFD.
QString displayPath(QStringView path);

// Whether a file name matches "*.txt", case-sensitive.
bool isTxtName(const QString& name);

} // namespace mirevo
