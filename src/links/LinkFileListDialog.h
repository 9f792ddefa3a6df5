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

    QListWidget* linkList() const { return m_linkList; }
    QPushButton* pasteButton() const { return m_pasteButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* deleteButton() const { return m_deleteButton; }
    QPushButton* anchorButton() const { return m_anchorButton; }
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
    QListWidget* m_linkList = nullptr;
    QPushButton* m_pasteButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_anchorButton = nullptr;
    bool m_wrapSelection = false;
};

} // namespace mirevo
