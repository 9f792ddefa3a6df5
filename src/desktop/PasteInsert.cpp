/*
 * Puts text on the clipboard and has a chosen control paste it; PasteFocus selects the control and
 * when the editor gets the focus. pasteInto does the paste for a writable text control, and
 * focusedControl finds a window's focused control.
 */
#include "desktop/PasteInsert.h"

#include "editor/EditorView.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>

namespace mirevo {

QWidget* focusedControl(QWidget* window) {
    QWidget* focused = QApplication::focusWidget();
    // The application's focus widget counts only when it is in the same top-level window;
    // otherwise that window's remembered focus widget, which may be null, is returned.
    if (focused && focused->window() == window->window())
        return focused;
    return window->window()->focusWidget();
}

bool pasteInto(QWidget* control) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control); edit && !edit->isReadOnly()) {
        edit->paste();
        return true;
    }
    QLineEdit* line = qobject_cast<QLineEdit*>(control);
    // An editable combo box pastes through its line edit; a non-editable one has none, so the
    // result is false.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        line = combo->lineEdit();
    if (line && !line->isReadOnly()) {
        line->paste();
        return true;
    }
    return false;
}

void pasteInsert(EditorView& editor, QWidget* mainWindow, const QString& text, PasteFocus focus) {
    QClipboard* clipboard = QApplication::clipboard();
    // Standard focuses the editor before the clipboard changes; FocusLater does so only after.
    if (focus == PasteFocus::Standard)
        editor.setFocus();
    clipboard->clear();
    clipboard->setText(text);
    QWidget* target = nullptr;
    switch (focus) {
    case PasteFocus::Standard:
    case PasteFocus::FocusLater:
        editor.setFocus();
        target = &editor;
        break;
    case PasteFocus::WindowFocus:
        mainWindow->activateWindow();
        // The activated window's focus widget may be null; the fallback below then pastes into the
        // editor.
        target = mainWindow->focusWidget();
        break;
    case PasteFocus::NoFocusStep:
        target = focusedControl(mainWindow);
        break;
    }
    // A control that cannot take text (a list, a button) would lose the
    // insertion, whose text is already on the clipboard: the editor takes it.
    if (!target || !pasteInto(target))
        pasteInto(&editor);
}

} // namespace mirevo
