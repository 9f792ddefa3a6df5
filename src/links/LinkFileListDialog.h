#pragma once
// LinkFileListDialog, the link file list: inserts a remembered link text into the editor,
// as it is or as an anchor, and deletes remembered entries.
#include <QDialog>

class QListWidget;
class QPushButton;

namespace mirevo {

class EditorHost;

class LinkFileListDialog : public QDialog {
    Q_OBJECT
public:
    explicit LinkFileListDialog(EditorHost& host, QWidget* parent = nullptr);

    QListWidget* List1() const { return m_List1; }
    QPushButton* Command(int n) const { return m_Command[n]; } // 1 to 4
    // The line last clicked, or -1 when none is selected.
    int selectedIndex() const;

    // Lists the entries stored since the list was filled.
    void linkStored();

signals:
    // The entry at this slot was deleted.
    void linkRemoved(int slot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void insertText();
    void insertAnchor();
    void deleteEntry();
    // Closes; the main window becomes the active one again.
    void closeToOwner();

    EditorHost& m_host;
    QListWidget* m_List1 = nullptr;
    QPushButton* m_Command[5] = {};
    bool m_wrapSelection = false;
};

} // namespace mirevo
