#pragma once
// The tag and text list: the user's own tags and texts, registered, edited,
// sorted and inserted into the editor with a double-click.
#include "lists/ListEntries.h"

#include <QWidget>
#include <array>

class QAction;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;

namespace mirevo {

class EditorHost;

class TagTextListWindow : public QWidget {
    Q_OBJECT
public:
    enum Kind { TagKind = 0, TextKind = 1 };

    // Made when it is shown and deleted when it closes.
    explicit TagTextListWindow(EditorHost& host);

    QListWidget* entryList(int kind) const { return m_entryLists.at(std::size_t(kind)); }
    QLineEdit* entryBox() const { return m_entryBox; }
    QPushButton* registerButton() const { return m_registerButton; }
    QRadioButton* kindOption(int kind) const { return m_kindOptions.at(std::size_t(kind)); }
    QMenu* editMenu() const { return m_edit; }
    QAction* editEntryAction() const { return m_editEntryAction; }
    QAction* deleteEntryAction() const { return m_deleteEntryAction; }
    QAction* sortAscendingAction() const { return m_sortAscendingAction; }
    QAction* sortDescendingAction() const { return m_sortDescendingAction; }
    QAction* closeTagViewAction() const { return m_closeTagViewAction; }
    int activeList() const { return m_active; }
    bool closeTagView() const { return m_closeTagView; }

    void registerEntry();
    void editEntry();
    void deleteEntry();
    void sortList(SortOrder order);
    void toggleCloseTagView();

signals:
    // The window is closing, whatever closed it.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void fillLists();
    void setActiveList(int kind);
    QStringList& entries(int kind);
    // The line of a tag list entry as the current view shows it.
    QString shownLine(int kind, int index) const;
    int selectedLine() const;
    void insertLine(int kind, int index);

    EditorHost& m_host;
    std::array<QListWidget*, 2> m_entryLists{};
    std::array<QRadioButton*, 2> m_kindOptions{};
    QLineEdit* m_entryBox = nullptr;
    QPushButton* m_registerButton = nullptr;
    QMenu* m_edit = nullptr;
    QAction* m_editEntryAction = nullptr;
    QAction* m_deleteEntryAction = nullptr;
    QAction* m_sortAscendingAction = nullptr;
    QAction* m_sortDescendingAction = nullptr;
    QAction* m_closeTagViewAction = nullptr;
    int m_active = TagKind;
    bool m_wrapSelection = false;
    bool m_closeTagView = false;
};

} // namespace mirevo
