#pragma once
// Helpers for driving the link windows: a folder tree on disk, and clicks on
// folders, files, check boxes and list lines as a user makes them.
#include "links/FolderViews.h"
#include "links/LinkFileChooser.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>

namespace mirevo::test {

// Makes the folders and (empty) files named by relative paths; a path ending
// in "/" is a folder.
inline bool makeTree(const QString& root, const QStringList& entries) {
    for (const QString& entry : entries) {
        const QString path = QDir(root).filePath(entry);
        if (entry.endsWith(u'/')) {
            if (!QDir().mkpath(path))
                return false;
            continue;
        }
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

inline void clickCheck(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}

// Double-clicks the folder list's line for the folder; false when it has none.
inline bool openFolder(FolderList* list, const QString& folder) {
    QTreeWidgetItem* item = list->itemFor(QDir::cleanPath(folder));
    if (!item)
        return false;
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    return true;
}

// Clicks a file of the file list once it is listed; false when it never is.
inline bool clickFile(FileList* list, const QString& name) {
    QModelIndex index;
    for (int i = 0; i < 200 && !(index = list->indexOf(name)).isValid(); ++i)
        QTest::qWait(10);
    if (!index.isValid())
        return false;
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    return true;
}

// Clicks a line of a list, with modifiers.
inline void clickLine(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {}) {
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                      list->visualItemRect(item).center());
}

} // namespace mirevo::test
