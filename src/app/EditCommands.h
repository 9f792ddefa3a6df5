#pragma once
// The Edit menu's commands. Each acts on the control that has the focus, with
// the effect its keystroke has there; "select all" and "delete all" act on the
// editor.
#include "desktop/Platform.h"

#include <QObject>
#include <memory>

class QAction;
class QMenu;
class QWidget;

namespace mirevo {

class EditorView;

class EditCommands {
public:
    EditCommands(EditorView& editor, QWidget* window, Platform& platform);

    void undo();
    void redo();
    // Keeps the redo item available exactly when the focused control has
    // something to redo.
    void followRedo(QAction* redoItem, QMenu* editMenu);
    void cut();
    void copy();
    void paste();
    void deleteSelection();
    void selectAll();
    void deleteAll();
    // The font command: the font dialog opens with its last choice.
    void chooseFont();

    // Shift+Enter: the tag goes in through the clipboard, whose text is restored.
    void insertLineBreakTag();

private:
    QWidget* focused() const;
    bool canRedo() const;

    EditorView& m_editor;
    QWidget* m_window;
    Platform& m_platform;
    FontDialogState m_dlgfont;
    std::unique_ptr<QObject> m_redoFollower;
};

} // namespace mirevo
