/*
 * Keeps the recent paths in a fixed array with a used count and mirrors them onto the File menu
 * items. Add and remove change the array, then call show. Show captions and shows the first count
 * items, hides the rest, and shows the separator only when an entry exists.
 */
#include "app/RecentFileList.h"

#include <QAction>
#include <algorithm>

namespace mirevo {

namespace {

// A path shown as a menu caption: "&" would be taken for a mnemonic.
QString menuCaption(const QString& path) {
    QString caption = path;
    return caption.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

RecentFileList::RecentFileList(const Items& items, QAction* separator)
    : m_items(items)
    , m_separator(separator) {}

void RecentFileList::add(const QString& path) {
    if (m_files.UsedFileCount < RecentFiles::Capacity) {
        m_files.UsedFiles[std::size_t(m_files.UsedFileCount++)] = path;
    } else {
        // On a full list the entries shift one place toward the front, dropping the oldest. The
        // new path takes the last slot, so with A to E held, adding F gives B to F.
        std::move(m_files.UsedFiles.begin() + 1, m_files.UsedFiles.end(),
                  m_files.UsedFiles.begin());
        m_files.UsedFiles.back() = path;
    }
    show();
}

void RecentFileList::remove(int index) {
    if (index < 0 || index >= m_files.UsedFileCount)
        return;
    auto& files = m_files.UsedFiles;
    std::move(files.begin() + index + 1, files.begin() + m_files.UsedFileCount,
              files.begin() + index);
    files[std::size_t(--m_files.UsedFileCount)].clear();
    show();
}

void RecentFileList::show() {
    for (int i = 0; i < RecentFiles::Capacity; ++i) {
        QAction* item = m_items[std::size_t(i)];
        const bool used = i < m_files.UsedFileCount;
        item->setText(used ? menuCaption(m_files.UsedFiles[std::size_t(i)]) : QString());
        item->setVisible(used);
    }
    m_separator->setVisible(m_files.UsedFileCount > 0);
}

} // namespace mirevo
