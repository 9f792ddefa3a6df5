/*
 * Pure string helpers on '/'-separated paths that decide where a folder lies relative to a base
 * and build the folder part of link texts. They never touch the file system. The root "/" is
 * handled apart, because its child paths need no extra separator.
 */
#include "links/LinkPath.h"

namespace mirevo {

namespace {

const QString Root = QStringLiteral("/");

// The part of `folder` below `base`, which must lie below it.
QString pathBelow(const QString& folder, const QString& base) {
    // For example, base /home/a and folder /home/a/b give "b"; base "/" and folder "/x" give "x".
    return folder.mid(base == Root ? 1 : base.size() + 1);
}

} // namespace

// "/home/a" gives "/home" and "/home" gives "/"; the root, an empty path and a path without any
// slash give an empty string.
QString parentFolder(const QString& folder) {
    if (folder == Root || folder.isEmpty())
        return {};
    const qsizetype slash = folder.lastIndexOf(u'/');
    if (slash < 0)
        return {};
    return slash == 0 ? Root : folder.left(slash);
}

bool isBelow(const QString& folder, const QString& base) {
    if (base.isEmpty() || folder.size() <= base.size())
        return false;
    if (base == Root)
        return folder.startsWith(Root);
    // The separator check keeps "/home/ab" from counting as below "/home/a".
    return folder.startsWith(base) && folder.at(base.size()) == u'/';
}

ShownFolder shownFolder(const QString& base, const QString& folder, bool oneLevelUp) {
    const QString parent = parentFolder(base);
    // When the base is the root there is no parent, so one-level-up falls through to the plain
    // base checks.
    if (oneLevelUp && !parent.isEmpty()) {
        if (folder == parent)
            return {FolderPlace::Shown, QStringLiteral("..")};
        if (isBelow(folder, parent))
            return {FolderPlace::Shown, QStringLiteral("../") + pathBelow(folder, parent)};
        return {FolderPlace::OutsideParent, {}};
    }
    if (folder == base)
        return {FolderPlace::Shown, {}};
    if (isBelow(folder, base))
        return {FolderPlace::Shown, pathBelow(folder, base)};
    return {FolderPlace::AboveBase, {}};
}

QString linkText(const QString& folderPart, const QString& fileName) {
    // An empty folder part gives the bare file name.
    if (folderPart.isEmpty())
        return fileName;
    return folderPart + u'/' + fileName;
}

} // namespace mirevo
