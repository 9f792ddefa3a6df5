#pragma once
// Link texts of files relative to a base folder: the folder part shown for
// the folder being browsed, and the text for a file in it. Paths are clean
// absolute folder paths ("/" only for the root, never a trailing "/").
#include <QString>

namespace mirevo {

// The folder holding `folder`; empty for the root, which has none.
QString parentFolder(const QString& folder);

// Whether `folder` lies strictly below `base`.
bool isBelow(const QString& folder, const QString& base);

// Where a browsed folder stands against the base folder.
enum class FolderPlace {
    Shown,         // a link can be made; the folder part is in ShownFolder::path
    AboveBase,     // outside the base folder, with one level up not allowed
    OutsideParent, // outside the base's parent, with one level up allowed
};

struct ShownFolder {
    FolderPlace place = FolderPlace::Shown;
    QString path; // "" at the base, "img/icons" below it, "..", "../other/sub"
};

// The folder part of the links made in `folder`. Without one level up, only
// the base and the folders below it qualify; with it, the base's parent and
// every folder below that parent, the base included ("../site"). A base
// without a parent (the root) has no level above it.
ShownFolder shownFolder(const QString& base, const QString& folder, bool oneLevelUp);

// A file's link text: its name, after the folder part and "/" when there is one.
QString linkText(const QString& folderPart, const QString& fileName);

} // namespace mirevo
