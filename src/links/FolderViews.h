#pragma once
// The chooser's drive list, folder list and file list: the places to start
// from (the root, the home folder, mounted volumes), the open folder with
// the folders above and inside it, and the files of a folder.
#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QStringList>
#include <QTreeWidget>

class QFileSystemModel;
class QSortFilterProxyModel;

namespace mirevo {

// The folders the drive list offers: "/", the home folder and the mounted
// volumes under /media, /mnt and /run/media, without repeats.
QStringList driveRoots();

// The entry of `roots` that holds `folder` most closely (-1 when none does).
int driveOf(const QString& folder, const QStringList& roots);

// The folder to show for a wanted one: the folder itself when it exists and
// can be listed, else the home folder (the root when that fails too).
QString reachableFolder(const QString& wanted);

// The drive list: choosing an entry asks for its folder.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);
    // Shows the entry that holds the folder, without asking to move.
    void follow(const QString& folder);
    QStringList roots() const { return m_roots; }

signals:
    void driveChosen(const QString& root);

private:
    QStringList m_roots;
};

// The folder list: the open folder under the folders above it, each a step further in,
// then its subfolders. Activating a line (double click or Enter) moves there.
class FolderList : public QTreeWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);
    QString path() const { return m_path; }
    // Moves to the folder (see reachableFolder) and reports the move, also
    // when the folder is the open one.
    void moveTo(const QString& folder);
    // Whether the last move went to the fallback instead of the folder asked for.
    bool fellBack() const { return m_fellBack; }
    // The line showing a folder, or null.
    QTreeWidgetItem* itemFor(const QString& folder) const;

signals:
    void changed(const QString& path);

protected:
    // Enter moves to the current line and goes no further (it would close the window).
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();
    QString m_path;
    bool m_fellBack = false;
};

// The file list: the files of one folder, listed as they are read.
class FileList : public QListView {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);
    QString folder() const { return m_folder; }
    void setFolder(const QString& folder);
    // The index of a file name in the shown folder (invalid until it is listed).
    QModelIndex indexOf(const QString& name) const;
    // The names listed so far, in order.
    QStringList names() const;

signals:
    // A file was chosen with the mouse or by moving to it with the keys.
    void fileClicked(const QString& name);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString nameAt(const QModelIndex& index) const;

    QFileSystemModel* m_model;
    QSortFilterProxyModel* m_files;
    QString m_folder;
};

} // namespace mirevo
