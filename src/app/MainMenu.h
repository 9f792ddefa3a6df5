#pragma once
// The main window's menu bar: every item, in order, with its caption and shortcut.
#include <QString>
#include <array>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace mirevo {

struct CommandActions;
struct DocumentItems;

struct MainMenu {
    QMenu* fileMenu = nullptr;
    QMenu* fileNewMenu = nullptr;
    QAction* newHtmlAction = nullptr;
    QAction* newTextAction = nullptr;
    QAction* openAction = nullptr;
    QAction* saveAction = nullptr;
    QAction* saveAsAction = nullptr;
    QAction* printAction = nullptr;
    std::array<QAction*, 5> recentFileActions{};
    QAction* recentSeparator = nullptr;
    QAction* exitAction = nullptr;

    QMenu* editMenu = nullptr;
    QAction* undoAction = nullptr;
    QAction* redoAction = nullptr;
    QAction* cutAction = nullptr;
    QAction* copyAction = nullptr;
    QAction* pasteAction = nullptr;
    QAction* deleteAction = nullptr;
    QAction* selectAllAction = nullptr;
    QAction* clearAllAction = nullptr;
    QAction* findReplaceAction = nullptr;
    QAction* commentSearchAction = nullptr;
    QAction* fontAction = nullptr;

    QMenu* toolMenu = nullptr;
    QAction* previewAction = nullptr;
    QAction* tableEditorAction = nullptr;
    QAction* gradientTextAction = nullptr;
    QAction* removeAddedColorsAction = nullptr;
    QAction* linkFileListAction = nullptr;
    QAction* chooseLinkFilesAction = nullptr;
    QMenu* toolbarsMenu = nullptr;
    QAction* showTagToolbarAction = nullptr;
    QAction* showAttributeToolbarAction = nullptr;
    QAction* tagTextListAction = nullptr;
    QAction* showToolBoxAction = nullptr;
    QAction* toolSettingsAction = nullptr;
    QAction* colorDialogAction = nullptr;

    QMenu* helpMenu = nullptr;
    QAction* helpContentsAction = nullptr;
    QAction* aboutAction = nullptr;

    // Builds the menus into the bar; the actions are owned by `owner`.
    void build(QMenuBar* bar, QObject* owner);
    // The items the command toolbar shows as buttons too.
    CommandActions commandActions() const;
    // The items whose state follows the document.
    DocumentItems documentItems() const;
};

} // namespace mirevo
