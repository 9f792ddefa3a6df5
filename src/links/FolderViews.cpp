/*
 * Holds the chooser's three views and the path rules they share. driveRoots, driveOf and
 * reachableFolder are plain functions over paths. DriveList and FolderList use them to pick the
 * drive entry that holds a folder and a folder that can really be opened. FolderList rebuilds its
 * whole tree on each move and reports it through changed. FileList shows one folder through a
 * QFileSystemModel, with the FilesOnly proxy hiding subfolders. The folder list keeps each line's
 * full path in Qt::UserRole, and activation, Enter and itemFor all read it back from there.
 */
#include "links/FolderViews.h"

#include "desktop/PlainToolTips.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QSortFilterProxyModel>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidgetItemIterator>

namespace mirevo {

namespace {

// The execute permission is needed to enter a directory, not only read it. A relative path is
// refused.
bool isListable(const QString& folder) {
    const QFileInfo info(folder);
    return !folder.isEmpty() && info.isAbsolute() && info.isDir() && info.isReadable() &&
           info.isExecutable();
}

// "/" holds every path. Otherwise the character after the prefix must be '/', so "/mnt/a" holds
// "/mnt/a/b" but not "/mnt/ab". at() stays in range because equality is tested first and
// startsWith guarantees the length.
bool holds(const QString& root, const QString& folder) {
    return folder == root || root == QLatin1String("/") ||
           (folder.startsWith(root) && folder.at(root.size()) == u'/');
}

} // namespace

QStringList driveRoots() {
    QStringList roots{QStringLiteral("/"), QDir::cleanPath(QDir::homePath())};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && volume.isReady() &&
            (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/mnt/")) ||
             root.startsWith(QLatin1String("/run/media/"))))
            roots << QDir::cleanPath(root);
    }
    // removeDuplicates keeps the first occurrence, so "/" and the home folder stay first.
    roots.removeDuplicates();
    return roots;
}

int driveOf(const QString& folder, const QStringList& roots) {
    int best = -1;
    for (int i = 0; i < roots.size(); ++i) {
        // The longest matching root wins, and on equal lengths the earlier one stays. For example,
        // with roots "/" and "/home/u", the folder "/home/u/docs" gives 1.
        if (holds(roots[i], folder) && (best < 0 || roots[i].size() > roots[best].size()))
            best = i;
    }
    return best;
}

QString reachableFolder(const QString& wanted) {
    // An empty wanted folder goes straight to the home folder.
    const QString clean = wanted.isEmpty() ? QString() : QDir::cleanPath(wanted);
    if (isListable(clean))
        return clean;
    const QString home = QDir::cleanPath(QDir::homePath());
    return isListable(home) ? home : QStringLiteral("/");
}

DriveList::DriveList(QWidget* parent)
    : QComboBox(parent)
    , m_roots(driveRoots()) {
    const QIcon icon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const QString& root : std::as_const(m_roots))
        addItem(icon, root);
    // Item indexes match m_roots one for one. activated fires only on a user choice, so follow's
    // setCurrentIndex asks for no move.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < m_roots.size())
            emit driveChosen(m_roots[index]);
    });
}

void DriveList::follow(const QString& folder) {
    const int index = driveOf(folder, m_roots);
    if (index >= 0)
        setCurrentIndex(index);
}

FolderList::FolderList(QWidget* parent)
    : QTreeWidget(parent) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(12);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setExpandsOnDoubleClick(false);
    // Folder names are the user's: their tooltips are shown as written.
    showToolTipsAsWritten(viewport());
    setItemsExpandable(false);
    connect(this, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { moveTo(item->data(0, Qt::UserRole).toString()); });
}

void FolderList::moveTo(const QString& folder) {
    m_path = reachableFolder(folder);
    // The comparison is with the cleaned request, so a trailing slash alone does not count as
    // falling back.
    m_fellBack = m_path != QDir::cleanPath(folder);
    fill();
    emit changed(m_path);
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    // The key is accepted and not passed to the base class, so Enter does nothing beyond the move.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        moveTo(currentItem()->data(0, Qt::UserRole).toString());
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

QTreeWidgetItem* FolderList::itemFor(const QString& folder) const {
    // The iterator needs a non-const tree, hence the const_cast. The walk is linear over every
    // line.
    for (QTreeWidgetItemIterator it(const_cast<FolderList*>(this)); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() == folder)
            return *it;
    }
    return nullptr;
}

void FolderList::fill() {
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto line = [](QTreeWidgetItem* item, const QIcon& icon, const QString& name,
                   const QString& path) {
        item->setIcon(0, icon);
        item->setText(0, name);
        item->setData(0, Qt::UserRole, path);
        item->setToolTip(0, path);
        return item;
    };
    // The folders from the root down to the open one, each inside the one before.
    QStringList chain;
    // QFileInfo(f).path() of "/home" is "/", and "/" ends the loop. For example, "/home/u" gives
    // "/", "/home", "/home/u". reachableFolder keeps m_path absolute, so the chain always starts
    // at "/".
    for (QString f = m_path; !f.isEmpty();
         f = f == QLatin1String("/") ? QString() : QFileInfo(f).path())
        chain.prepend(f);
    QTreeWidgetItem* current = nullptr;
    for (const QString& f : std::as_const(chain)) {
        // fileName() of "/" is empty, so the root is named by its path.
        const QString name = f == QLatin1String("/") ? f : QFileInfo(f).fileName();
        current =
            line(current ? new QTreeWidgetItem(current) : new QTreeWidgetItem(this), open, name, f);
    }
    const QDir dir(m_path);
    const QStringList subfolders =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::LocaleAware);
    // Subfolders become children of the open folder's line, in locale-aware name order.
    for (const QString& name : subfolders)
        line(new QTreeWidgetItem(current), closed, name, dir.filePath(name));
    expandAll();
    setCurrentItem(current);
    scrollToItem(current);
}

namespace {

// The file-system model lists the folders on the way to a folder it was
// asked for whatever its filter says; this keeps only the files of the
// folder shown (and the folders above it, which hold it).
class FilesOnly : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setFolder(const QString& folder) {
        m_folder = folder;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const auto* files = static_cast<QFileSystemModel*>(sourceModel());
        const QModelIndex index = files->index(row, 0, parent);
        if (!files->isDir(index))
            return true;
        const QString path = files->filePath(index);
        // Ancestors must pass, because a row filtered out hides everything under it, including the
        // shown folder. "/" is named separately since "/" plus '/' is no prefix of anything.
        return path == m_folder || path == QLatin1String("/") || m_folder.startsWith(path + u'/');
    }

private:
    QString m_folder;
};

} // namespace

FileList::FileList(QWidget* parent)
    : QListView(parent)
    , m_model(new QFileSystemModel(this))
    , m_files(new FilesOnly(this)) {
    // AllDirs is needed so the model loads the chain of folders down to the shown one. The proxy
    // then hides the subfolders.
    m_model->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    m_model->setReadOnly(true);
    m_files->setSourceModel(m_model);
    setModel(m_files);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QListView::clicked, this,
            [this](const QModelIndex& index) { emit fileClicked(nameAt(index)); });
}

QString FileList::nameAt(const QModelIndex& index) const {
    return m_model->fileName(m_files->mapToSource(index));
}

void FileList::setFolder(const QString& folder) {
    if (folder == m_folder)
        return;
    m_folder = folder;
    // The proxy gets the folder before the model is rooted there, so rows arriving for the new
    // path are filtered against it.
    static_cast<FilesOnly*>(m_files)->setFolder(folder);
    m_model->setRootPath(folder);
    setRootIndex(m_files->mapFromSource(m_model->index(folder)));
}

void FileList::keyPressEvent(QKeyEvent* event) {
    const QModelIndex before = currentIndex();
    QListView::keyPressEvent(event);
    // A file is reported only when the key actually moved the current index to a valid row.
    if (currentIndex() != before && currentIndex().isValid())
        emit fileClicked(nameAt(currentIndex()));
}

QModelIndex FileList::indexOf(const QString& name) const {
    const QModelIndex index = m_files->mapFromSource(m_model->index(QDir(m_folder).filePath(name)));
    // Only direct children of the shown folder count. The model lists a folder asynchronously, so
    // a name can be invalid for a while after setFolder.
    return index.isValid() && index.parent() == rootIndex() ? index : QModelIndex();
}

QStringList FileList::names() const {
    QStringList names;
    for (int row = 0; row < m_files->rowCount(rootIndex()); ++row)
        names << nameAt(m_files->index(row, 0, rootIndex()));
    return names;
}

} // namespace mirevo
