#pragma once
// The one insertion that every markup producer ends in: the text goes on the
// clipboard and is pasted into the editor in place of the selection, as one
// undoable edit.
#include <QString>

class QWidget;

namespace mirevo {

class EditorView;

enum class PasteFocus {
    Standard,    // the editor takes the focus first
    FocusLater,  // the editor takes the focus after the clipboard is filled
    WindowFocus, // the main window is activated; its focused control receives the paste
    NoFocusStep, // the focused control receives the paste
};
// In the last two, a focused control that cannot take text leaves the paste to
// the editor.

void pasteInsert(EditorView& editor, QWidget* mainWindow, const QString& text,
                 PasteFocus focus = PasteFocus::Standard);

// The control that has the keyboard focus in the window (its last focused one
// when the window is not active).
QWidget* focusedControl(QWidget* window);

// Has the control perform its own paste, as Ctrl+V would; false when it
// cannot take text (no text control, or a read-only one).
bool pasteInto(QWidget* control);

} // namespace mirevo
