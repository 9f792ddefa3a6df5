#pragma once
// The recent-file list of the File menu: up to five paths, oldest first, each
// shown as the caption of its menu item.
#include "state/SharedState.h"

#include <array>

class QAction;

namespace mirevo {

class RecentFileList {
public:
    using Items = std::array<QAction*, RecentFiles::Capacity>;
    // The menu items that show the entries, and the separator after them.
    RecentFileList(const Items& items, QAction* separator);

    // The entries, as the settings file stores them.
    RecentFiles& files() { return m_files; }
    int count() const { return m_files.UsedFileCount; }
    QString path(int index) const { return m_files.UsedFiles[std::size_t(index)]; }

    // Appends a path; a full list drops its oldest entry.
    void add(const QString& path);
    // Removes an entry; the later ones move up.
    void remove(int index);
    // Shows the entries in the File menu.
    void show();

private:
    Items m_items;
    QAction* m_separator;
    RecentFiles m_files;
};

} // namespace mirevo
