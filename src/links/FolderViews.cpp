#include "links/FolderViews.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QStorageInfo>
#include <QStyle>

namespace mirevo {

namespace {

bool isListable(const QString& folder) {
    const QFileInfo info(folder);
    return !folder.isEmpty() && info.isAbsolute() && info.isDir() && info.isReadable() &&
           info.isExecutable();
}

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
    roots.removeDuplicates();
    return roots;
}

int driveOf(const QString& folder, const QStringList& roots) {
    int best = -1;
    for (int i = 0; i < roots.size(); ++i) {
        if (holds(roots[i], folder) && (best < 0 || roots[i].size() > roots[best].size()))
            best = i;
    }
    return best;
}

QString reachableFolder(const QString& wanted) {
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
    : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { moveTo(item->data(Qt::UserRole).toString()); });
}

void FolderList::moveTo(const QString& folder) {
    m_path = reachableFolder(folder);
    fill();
    emit changed(m_path);
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        moveTo(currentItem()->data(Qt::UserRole).toString());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

QListWidgetItem* FolderList::itemFor(const QString& folder) const {
    for (int i = 0; i < count(); ++i) {
        if (item(i)->data(Qt::UserRole).toString() == folder)
            return item(i);
    }
    return nullptr;
}

void FolderList::fill() {
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // The folders from the root down to the open one, each one step further in.
    QStringList chain;
    for (QString f = m_path; !f.isEmpty();
         f = f == QLatin1String("/") ? QString() : QFileInfo(f).path())
        chain.prepend(f);
    const QString indent = QStringLiteral("  ");
    int depth = 0;
    QListWidgetItem* current = nullptr;
    for (const QString& f : std::as_const(chain)) {
        const QString name = f == QLatin1String("/") ? f : QFileInfo(f).fileName();
        current = new QListWidgetItem(open, indent.repeated(depth++) + name, this);
        current->setData(Qt::UserRole, f);
        current->setToolTip(f);
    }
    const QDir dir(m_path);
    const QStringList subfolders =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::LocaleAware);
    for (const QString& name : subfolders) {
        auto* item = new QListWidgetItem(closed, indent.repeated(depth) + name, this);
        item->setData(Qt::UserRole, dir.filePath(name));
    }
    setCurrentItem(current);
    scrollToItem(current);
}

FileList::FileList(QWidget* parent)
    : QListView(parent)
    , m_model(new QFileSystemModel(this)) {
    m_model->setFilter(QDir::Files | QDir::NoDotAndDotDot);
    m_model->setReadOnly(true);
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QListView::clicked, this,
            [this](const QModelIndex& index) { emit fileClicked(m_model->fileName(index)); });
}

void FileList::setFolder(const QString& folder) {
    if (folder == m_folder)
        return;
    m_folder = folder;
    m_model->setRootPath(folder);
    setRootIndex(m_model->index(folder));
}

void FileList::keyPressEvent(QKeyEvent* event) {
    const QModelIndex before = currentIndex();
    QListView::keyPressEvent(event);
    if (currentIndex() != before && currentIndex().isValid())
        emit fileClicked(m_model->fileName(currentIndex()));
}

QModelIndex FileList::indexOf(const QString& name) const {
    const QModelIndex index = m_model->index(QDir(m_folder).filePath(name));
    return index.parent() == rootIndex() ? index : QModelIndex();
}

} // namespace mirevo
