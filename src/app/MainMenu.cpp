/*
 * Builds the main window's menu bar from Japanese captions and stores each action and menu in
 * MainMenu's fields. Every action gets an object name and, where it has a key, a shortcut scoped
 * to the window. Two accessors then hand subsets of these pointers to the command toolbar and to
 * the document session. build must run before either accessor, since until then every field is
 * null.
 */
#include "app/MainMenu.h"

#include "app/DocumentWindow.h"
#include "markup/CommandToolbar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace mirevo {

namespace {

// Adds a captioned, named action to the menu; an empty key sequence leaves it with no shortcut and
// the default shortcut context.
QAction* item(QMenu* menu, const char* name, const QString& caption,
              const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // The editor's own keys win while it has the focus (it overrides the
        // shortcut); the menu's shortcut serves the other controls.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    return action;
}

QMenu* submenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// Makes the action a check item that starts ticked. For the toolbar and tool box items,
// loadSettings later sets the tick from the stored settings.
QAction* checked(QAction* action) {
    action->setCheckable(true);
    action->setChecked(true);
    return action;
}

} // namespace

// The & in each caption marks the Alt-key mnemonic letter.
void MainMenu::build(QMenuBar* bar, QObject*) {
    fileMenu = submenu(bar, "fileMenu", QStringLiteral("ファイル(&F)"));
    fileNewMenu = fileMenu->addMenu(QStringLiteral("新規作成(&N)"));
    fileNewMenu->setObjectName(QStringLiteral("fileNewMenu"));
    newHtmlAction = item(fileNewMenu, "newHtmlAction", QStringLiteral("ＨＴＭＬファイル(&H)"),
                         QKeySequence(Qt::CTRL | Qt::Key_N));
    newTextAction = item(fileNewMenu, "newTextAction", QStringLiteral("TXTファイル(&T)"));
    openAction = item(fileMenu, "openAction", QStringLiteral("開く(&O)..."),
                       QKeySequence(Qt::CTRL | Qt::Key_O));
    fileMenu->addSeparator();
    saveAction = item(fileMenu, "saveAction", QStringLiteral("上書き保存(&S)"),
                         QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAsAction = item(fileMenu, "saveAsAction", QStringLiteral("名前を付けて保存(&A)..."),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    fileMenu->addSeparator();
    printAction = item(fileMenu, "printAction", QStringLiteral("印刷(&P)..."),
                        QKeySequence(Qt::CTRL | Qt::Key_P));
    fileMenu->addSeparator();
    // Creates one placeholder per recentFileActions slot, five in all, named recentFileAction0 to
    // recentFileAction4; they start hidden with empty captions.
    for (int i = 0; i < int(recentFileActions.size()); ++i) {
        QAction* use = fileMenu->addAction(QString());
        use->setObjectName(QStringLiteral("recentFileAction%1").arg(i));
        use->setVisible(false);
        recentFileActions[i] = use;
    }
    // The separator below the recent entries starts hidden as well, so no extra line shows while
    // those entries are hidden.
    recentSeparator = fileMenu->addSeparator();
    recentSeparator->setObjectName(QStringLiteral("recentSeparator"));
    recentSeparator->setVisible(false);
    exitAction = item(fileMenu, "exitAction", QStringLiteral("閉じる(&X)"),
                        QKeySequence(Qt::CTRL | Qt::Key_Q));

    editMenu = submenu(bar, "editMenu", QStringLiteral("編集(&E)"));
    undoAction = item(editMenu, "undoAction", QStringLiteral("元に戻す(&U)"),
                      QKeySequence(Qt::CTRL | Qt::Key_Z));
    // item sets Ctrl+Y and the window context; setShortcuts below then replaces the key list, and
    // the context stays.
    redoAction = item(editMenu, "redoAction", QStringLiteral("やり直し(&R)"),
                      QKeySequence(Qt::CTRL | Qt::Key_Y));
    // Both keys that desktops use for redo.
    redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    editMenu->addSeparator();
    cutAction = item(editMenu, "cutAction", QStringLiteral("切り取り(&T)"),
                      QKeySequence(Qt::CTRL | Qt::Key_X));
    copyAction = item(editMenu, "copyAction", QStringLiteral("コピー(&C)"),
                       QKeySequence(Qt::CTRL | Qt::Key_C));
    pasteAction = item(editMenu, "pasteAction", QStringLiteral("貼り付け(&P)"),
                        QKeySequence(Qt::CTRL | Qt::Key_V));
    // Plain Delete is wired to removing the selection, while Shift+Delete below is wired to
    // clearing the whole editor.
    deleteAction =
        item(editMenu, "deleteAction", QStringLiteral("削除(&D)"), QKeySequence(Qt::Key_Delete));
    editMenu->addSeparator();
    selectAllAction = item(editMenu, "selectAllAction", QStringLiteral("全て選択(&A)"),
                      QKeySequence(Qt::CTRL | Qt::Key_A));
    clearAllAction = item(editMenu, "clearAllAction", QStringLiteral("全て削除(&X)"),
                        QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    editMenu->addSeparator();
    findReplaceAction = item(editMenu, "findReplaceAction", QStringLiteral("文字検索(&F)..."),
                           QKeySequence(Qt::CTRL | Qt::Key_F));
    commentSearchAction = item(editMenu, "commentSearchAction", QStringLiteral("コメント検索(&M)..."));
    editMenu->addSeparator();
    fontAction = item(editMenu, "fontAction", QStringLiteral("フォントの設定(&F)..."));

    toolMenu = submenu(bar, "toolMenu", QStringLiteral("ツール(&T)"));
    previewAction = item(toolMenu, "previewAction", QStringLiteral("ＨＴＭＬプレビュー(&W)..."));
    toolMenu->addSeparator();
    tableEditorAction = item(toolMenu, "tableEditorAction", QStringLiteral("テーブルエディタ(&R)..."));
    gradientTextAction = item(toolMenu, "gradientTextAction", QStringLiteral("グラデーション文字(&D)..."));
    removeAddedColorsAction = item(toolMenu, "removeAddedColorsAction", QStringLiteral("追加色リストの削除(&L)..."));
    linkFileListAction = item(toolMenu, "linkFileListAction", QStringLiteral("リンクファイルリスト(&F)..."));
    chooseLinkFilesAction = item(toolMenu, "chooseLinkFilesAction", QStringLiteral("リンクファイルリストを作成(&M)..."));
    toolMenu->addSeparator();
    // Holds the two toolbar toggles, both ticked at first to match toolbars that are visible when
    // built.
    toolbarsMenu = toolMenu->addMenu(QStringLiteral("ツールバーの表示(&T)"));
    toolbarsMenu->setObjectName(QStringLiteral("toolbarsMenu"));
    showTagToolbarAction = checked(item(toolbarsMenu, "showTagToolbarAction", QStringLiteral("タグツールバー")));
    showAttributeToolbarAction = checked(item(toolbarsMenu, "showAttributeToolbarAction", QStringLiteral("テキストツールバー")));
    // Not made checkable here; wireListWindows does that.
    tagTextListAction = item(toolMenu, "tagTextListAction", QStringLiteral("ツールリストの表示(&G)"));
    // The tool box item starts ticked, and loadSettings then sets it from the saved tool box
    // visibility.
    showToolBoxAction = checked(item(toolMenu, "showToolBoxAction", QStringLiteral("ツールボックスの表示(&B)")));
    toolSettingsAction = item(toolMenu, "toolSettingsAction", QStringLiteral("ツールの設定(&E)..."));
    colorDialogAction = item(toolMenu, "colorDialogAction", QStringLiteral("カラーパレットの表示(&V)..."));

    helpMenu = submenu(bar, "helpMenu", QStringLiteral("ヘルプ(&H)"));
    helpContentsAction = item(helpMenu, "helpContentsAction", QStringLiteral("Mirevoのヘルプ(&H)..."),
                     QKeySequence(Qt::Key_F1));
    aboutAction = item(helpMenu, "aboutAction", QStringLiteral("バージョン情報(&A)..."));
}

// Copies the pointers only; the actions stay where build put them, and before build every copied
// field is null.
CommandActions MainMenu::commandActions() const {
    CommandActions actions;
    actions.newHtml = newHtmlAction;
    actions.newText = newTextAction;
    actions.open = openAction;
    actions.save = saveAction;
    actions.find = findReplaceAction;
    actions.commentSearch = commentSearchAction;
    actions.undo = undoAction;
    actions.cut = cutAction;
    actions.copy = copyAction;
    actions.paste = pasteAction;
    actions.linkFileList = linkFileListAction;
    actions.tableEditor = tableEditorAction;
    actions.preview = previewAction;
    actions.colorPalette = colorDialogAction;
    actions.tagTextList = tagTextListAction;
    return actions;
}

// The recent-file array is copied whole, so the session gets the same five action pointers the
// menu holds.
DocumentItems MainMenu::documentItems() const {
    DocumentItems items;
    items.save = saveAction;
    items.preview = previewAction;
    items.font = fontAction;
    items.recentFiles = recentFileActions;
    items.recentSeparator = recentSeparator;
    return items;
}

} // namespace mirevo
