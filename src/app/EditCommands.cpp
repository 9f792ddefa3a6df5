/*
 * Carries out the Edit menu's commands on whichever control in the window has the focus, falling
 * back to the main editor when none has it. Each command tests the control's type in turn: the
 * editor view, a plain text edit, a line edit, or the line edit of an editable combo box. It does
 * nothing for any other kind of control. The Redo item's enabled state is kept current through
 * connections owned by a separate context object. The font command, Select All and the line-break
 * tag act on the main editor only.
 */
#include "app/EditCommands.h"

#include "desktop/PasteInsert.h"
#include "editor/EditorView.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTextDocument>

namespace mirevo {

namespace {

// A combo box without an editable field yields null, and the commands then leave it alone.
QLineEdit* lineEditOf(QWidget* control) {
    if (auto* line = qobject_cast<QLineEdit*>(control))
        return line;
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit();
    return nullptr;
}

} // namespace

EditCommands::EditCommands(EditorView& editor, QWidget* window, Platform& platform)
    : m_editor(editor)
    , m_window(window)
    , m_platform(platform) {
    m_dlgfont.font = editor.font();
}

QWidget* EditCommands::focused() const {
    QWidget* control = focusedControl(m_window);
    return control ? control : &m_editor;
}

void EditCommands::undo() {
    QWidget* control = focused();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        edit->undo();
    else if (QLineEdit* line = lineEditOf(control))
        line->undo();
}

void EditCommands::redo() {
    QWidget* control = focused();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        edit->redo();
    else if (QLineEdit* line = lineEditOf(control))
        line->redo();
}

bool EditCommands::canRedo() const {
    QWidget* control = focused();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        return edit->document()->isRedoAvailable();
    if (QLineEdit* line = lineEditOf(control))
        return line->isRedoAvailable();
    return false;
}

// Replacing m_redoFollower destroys the previous context object and its connections with it, so a
// second call does not double them.
void EditCommands::followRedo(QAction* redoItem, QMenu* editMenu) {
    // The connections end with this object, before the window's controls go.
    m_redoFollower = std::make_unique<QObject>();
    QObject* context = m_redoFollower.get();
    auto update = [this, redoItem] { redoItem->setEnabled(canRedo()); };
    QObject::connect(m_editor.document(), &QTextDocument::redoAvailable, context, update);
    QObject::connect(qApp, &QApplication::focusChanged, context, update);
    // A line edit tells no one when its redo changes: the menu asks as it opens.
    QObject::connect(editMenu, &QMenu::aboutToShow, context, update);
    update();
}

// The clipboard is cleared first, so if the focused control is none of the handled kinds, the
// clipboard ends up empty.
void EditCommands::cut() {
    QApplication::clipboard()->clear();
    QWidget* control = focused();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        edit->cut();
    else if (QLineEdit* line = lineEditOf(control))
        line->cut();
}

void EditCommands::copy() {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    QWidget* control = focused();
    QString selected;
    if (auto* box = qobject_cast<EditorView*>(control))
        selected = box->selText();
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        selected = edit->textCursor().selectedText();
    else if (QLineEdit* line = lineEditOf(control))
        selected = line->selectedText();
    // This is set even when nothing is selected, so the clipboard then holds empty text.
    clipboard->setText(selected);
}

void EditCommands::paste() {
    pasteInto(focused());
}

void EditCommands::deleteSelection() {
    QWidget* control = focused();
    if (auto* box = qobject_cast<EditorView*>(control)) {
        if (box->selLength() > 0)
            box->setSelText(QString());
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
        edit->textCursor().removeSelectedText();
    } else if (QLineEdit* line = lineEditOf(control); line && line->hasSelectedText()) {
        // Without a selection, a line edit's del() would remove the character after the cursor,
        // hence the hasSelectedText test.
        line->del();
    }
}

// This always selects in the main editor, whatever control has the focus.
void EditCommands::selectAll() {
    m_editor.select(0, m_editor.model().textLength());
}

void EditCommands::deleteAll() {
    // Undoable, unlike the original command: one key must not lose the document.
    m_editor.model().clearUndoable();
}

// The dialog works on a copy, so a cancel leaves the stored choice as it was. The chosen colour
// becomes the editor's text colour through its palette.
void EditCommands::chooseFont() {
    FontDialogState chosen = m_dlgfont;
    if (!m_platform.showFontDialog(m_window, chosen))
        return;
    m_dlgfont = chosen;
    QFont font = chosen.font;
    m_editor.setFont(font);
    QPalette palette = m_editor.palette();
    palette.setColor(QPalette::Text, chosen.color);
    m_editor.setPalette(palette);
}

// The tag goes in through the clipboard, and the clipboard's previous contents are put back
// afterwards as text only.
void EditCommands::insertLineBreakTag() {
    QClipboard* clipboard = QApplication::clipboard();
    const QString previous = clipboard->text();
    clipboard->clear();
    clipboard->setText(QStringLiteral("<BR>"));
    m_editor.setSelText(clipboard->text());
    clipboard->setText(previous);
}

} // namespace mirevo
