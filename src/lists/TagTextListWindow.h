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

    QListWidget* List1(int kind) const { return m_lists.at(std::size_t(kind)); }
    QLineEdit* editor() const { return m_editor; }
    QPushButton* Command1() const { return m_command1; }
    QRadioButton* Option1(int kind) const { return m_options.at(std::size_t(kind)); }
    QMenu* editMenu() const { return m_edit; }
    QAction* EditEdit() const { return m_editEdit; }
    QAction* EditDel() const { return m_editDel; }
    QAction* EditSup() const { return m_editSup; }
    QAction* EditSdown() const { return m_editSdown; }
    QAction* TagClose() const { return m_tagClose; }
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
    std::array<QListWidget*, 2> m_lists{};
    std::array<QRadioButton*, 2> m_options{};
    QLineEdit* m_editor = nullptr;
    QPushButton* m_command1 = nullptr;
    QMenu* m_edit = nullptr;
    QAction* m_editEdit = nullptr;
    QAction* m_editDel = nullptr;
    QAction* m_editSup = nullptr;
    QAction* m_editSdown = nullptr;
    QAction* m_tagClose = nullptr;
    int m_active = TagKind;
    bool m_wrapSelection = false;
    bool m_closeTagView = false;
};

} // namespace mirevo
