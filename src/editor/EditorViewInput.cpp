// The text box's input: keys, the input method, drops and the clipboard.
#include "editor/EditorView.h"

#include <QDrag>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextLayout>

namespace mirevo {

namespace {

bool movesByCharOrWord(const QKeyEvent* event) {
    for (QKeySequence::StandardKey key :
         {QKeySequence::MoveToNextChar, QKeySequence::MoveToPreviousChar,
          QKeySequence::SelectNextChar, QKeySequence::SelectPreviousChar,
          QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
          QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord}) {
        if (event->matches(key))
            return true;
    }
    return false;
}

} // namespace

void EditorView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !isReadOnly()) {
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        if (mods & Qt::ShiftModifier && mods != Qt::ShiftModifier) {
            // Ctrl or Alt with Shift: nothing is inserted (Qt would insert a
            // line separator that is no line break of the document).
            event->accept();
            return;
        }
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        // The tag and the line break after it form one undo step.
        if (mods == Qt::ShiftModifier) {
            emit shiftEnterPressed();
            cursor = textCursor();
        }
        m_model->insertLineBreak(cursor);
        cursor.endEditBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    clearTypingFormat(event);
    if (m_model->softJoins().empty()) {
        QPlainTextEdit::keyPressEvent(event);
        m_model->splitLongBlocks();
        return;
    }
    if (moveOverJoins(event) || moveByWordOverJoins(event))
        return;
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        // Deleting next to a join deletes the character beyond it.
        if (event->key() == Qt::Key_Backspace) {
            while (cursor.atBlockStart() && m_model->isJoined(cursor.block()))
                cursor.setPosition(cursor.position() - 1);
        } else if (event->key() == Qt::Key_Delete) {
            while (cursor.atBlockEnd() && cursor.block().next().isValid() &&
                   m_model->isJoined(cursor.block().next()))
                cursor.setPosition(cursor.position() + 1);
        }
        setTextCursor(cursor);
    }
    const int before = cursor.position();
    QPlainTextEdit::keyPressEvent(event);
    // A join is no character: a move that only crossed one moves on.
    if (movesByCharOrWord(event)) {
        const int after = textCursor().position();
        if (after != before && m_model->fromQtPosition(after) == m_model->fromQtPosition(before))
            QPlainTextEdit::keyPressEvent(event);
    }
    m_model->splitLongBlocks();
}

void EditorView::clearTypingFormat(const QKeyEvent* event) {
    // Qt types with the format of the character before the caret, which in
    // a piece emptied after a join is the join's: typed text takes no mark.
    if (event->text().isEmpty() || !event->text().front().isPrint() || textCursor().hasSelection())
        return;
    QTextCursor cursor = textCursor();
    cursor.setCharFormat(QTextCharFormat());
    setTextCursor(cursor);
}

bool EditorView::event(QEvent* event) {
    // Shift+Del belongs to the menu's "delete all", not to the editor's cut.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
            event->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void EditorView::inputMethodEvent(QInputMethodEvent* event) {
    if (!m_composing && !event->preeditString().isEmpty())
        m_composingOverSelection = textCursor().hasSelection();
    if (event->commitString().isEmpty() && event->replacementLength() == 0) {
        QPlainTextEdit::inputMethodEvent(event);
    } else {
        // The committed text goes in through the model, like typed and
        // pasted text; Qt is left the preedit that follows it.
        commitInput(event);
        QInputMethodEvent rest(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&rest);
        event->accept();
    }
    m_composing = !event->preeditString().isEmpty();
    if (!m_composing)
        m_composingOverSelection = false;
    m_model->splitLongBlocks();
}

void EditorView::commitInput(const QInputMethodEvent* event) {
    QTextCursor cursor = textCursor();
    // The preedit shown so far is replaced by the committed text.
    cursor.block().layout()->setPreeditArea(-1, QString());
    // A conversion typed over a selection removes the selection when its
    // preedit starts and inserts the result at the commit; joined, the two are
    // one undo step, as typing over a selection is.
    if (m_composingOverSelection)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    if (event->replacementLength() > 0 || event->replacementStart() != 0) {
        const int from = cursor.position() + event->replacementStart();
        cursor.setPosition(qBound(0, from, document()->characterCount() - 1));
        cursor.setPosition(qBound(0, from + event->replacementLength(),
                                  document()->characterCount() - 1),
                           QTextCursor::KeepAnchor);
    }
    m_model->insertText(cursor, event->commitString());
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

bool EditorView::isOwnDrag(const QDropEvent* event) const {
    const QObject* source = event->source();
    if (source && (source == this || source == viewport()))
        return true;
    // A drag of the selection out of the editor is a QDrag made on its viewport.
    for (const QDrag* drag : viewport()->findChildren<QDrag*>(Qt::FindDirectChildrenOnly)) {
        if (drag->mimeData() && drag->mimeData() == event->mimeData())
            return true;
    }
    return false;
}

void EditorView::answerDrag(QDropEvent* event) const {
    if (isOwnDrag(event)) {
        event->acceptProposedAction();
        return;
    }
    // Nothing from outside is taken away from its source: a drop from
    // outside is a copy, and a drag that can only move is refused.
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void EditorView::dragEnterEvent(QDragEnterEvent* event) {
    answerDrag(event);
}

void EditorView::dragMoveEvent(QDragMoveEvent* event) {
    answerDrag(event);
}

void EditorView::dropEvent(QDropEvent* event) {
    if (isOwnDrag(event)) {
        dropOwnText(event);
        return;
    }
    answerDrag(event);
    if (event->isAccepted())
        emit dropped(event->mimeData());
}

void EditorView::dropOwnText(QDropEvent* event) {
    // Text dragged within the editor moves, or with Ctrl is copied, as one
    // undoable edit; the moved text stays selected. The drag is told it was a
    // copy, so that it does not remove the selection a second time.
    const bool copy = event->modifiers() & Qt::ControlModifier;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    QTextCursor selection = textCursor();
    QTextCursor target = cursorForPosition(event->position().toPoint());
    if (!event->mimeData()->hasText())
        return;
    if (!copy && selection.hasSelection() && target.position() >= selection.selectionStart() &&
        target.position() <= selection.selectionEnd())
        return; // dropped onto itself
    target.beginEditBlock();
    const int start = target.position();
    m_model->insertText(target, event->mimeData()->text());
    const int inserted = target.position() - start;
    if (!copy)
        selection.removeSelectedText();
    target.endEditBlock();
    QTextCursor moved = target;
    moved.setPosition(target.position() - inserted);
    moved.setPosition(target.position(), QTextCursor::KeepAnchor);
    setTextCursor(moved);
    m_model->splitLongBlocks();
}

void EditorView::insertFromMimeData(const QMimeData* source) {
    // Only text is pasted, every character as it comes.
    if (!source || !source->hasText())
        return;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    m_model->insertText(cursor, source->text());
    cursor.endEditBlock();
    setTextCursor(cursor);
    m_model->splitLongBlocks();
    ensureCursorVisible();
}

QMimeData* EditorView::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(selText());
    return data;
}

} // namespace mirevo
