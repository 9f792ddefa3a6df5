// The text box's word and line selection on long lines: double and triple
// clicks and the word keys see a line of joined pieces as one line, by asking
// Qt about the text of the pieces around the caret put together.
#include "editor/EditorView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace mirevo {

namespace {

// Consecutive pieces of one line as one string. It grows a piece at a time,
// at least doubling, so that a word running over many pieces costs no more
// than reading them twice.
class PieceWindow {
public:
    PieceWindow(const EditorDocument& model, const QTextBlock& block)
        : m_model(model)
        , m_first(block)
        , m_last(block)
        , m_text(block.text()) {}

    const QString& text() const { return m_text; }
    bool canGrowBack() const { return m_model.isJoined(m_first); }
    bool canGrowOn() const { return m_last.next().isValid() && m_model.isJoined(m_last.next()); }

    void growBack() {
        QString added;
        while (canGrowBack() && added.size() <= m_text.size()) {
            m_first = m_first.previous();
            added.prepend(m_first.text());
        }
        m_text.prepend(added);
    }
    void growOn() {
        const qsizetype want = m_text.size();
        qsizetype added = 0;
        while (canGrowOn() && added <= want) {
            m_last = m_last.next();
            m_text += m_last.text();
            added += m_last.text().size();
        }
    }

    // Offsets in the window of Qt positions in its pieces, and back; every
    // separator in the window is a join, which is no character.
    int offsetOf(int qtPosition) const {
        const QTextBlock block = m_first.document()->findBlock(qtPosition);
        return qtPosition - m_first.position() - (block.blockNumber() - m_first.blockNumber());
    }
    // An offset where two pieces meet is the end of the first, or with
    // `afterJoin` the start of the second.
    int qtPositionOf(int offset, bool afterJoin) const {
        QTextBlock block = m_first;
        int start = 0; // the block's offset in the window
        while (block != m_last) {
            const int length = block.length() - 1;
            if (offset < start + length || (offset == start + length && !afterJoin))
                break;
            start += length;
            block = block.next();
        }
        return block.position() + offset - start;
    }

private:
    const EditorDocument& m_model;
    QTextBlock m_first;
    QTextBlock m_last;
    QString m_text;
};

// Whether the block is one of several pieces of its line.
bool hasJoins(const EditorDocument& model, const QTextBlock& block) {
    return model.isJoined(block) || (block.next().isValid() && model.isJoined(block.next()));
}

} // namespace

int EditorView::wordMoveTarget(int position, bool forward) const {
    PieceWindow window(*m_model, document()->findBlock(position));
    if (forward && window.canGrowOn())
        window.growOn();
    if (!forward && window.canGrowBack())
        window.growBack();
    for (;;) {
        QTextLayout layout(window.text());
        const int offset = window.offsetOf(position);
        const int target = forward ? layout.nextCursorPosition(offset, QTextLayout::SkipWords)
                                   : layout.previousCursorPosition(offset, QTextLayout::SkipWords);
        if (forward && target == window.text().size() && window.canGrowOn()) {
            window.growOn();
        } else if (!forward && target == 0 && window.canGrowBack()) {
            window.growBack();
        } else {
            return window.qtPositionOf(target, false);
        }
    }
}

bool EditorView::moveByWordOverJoins(QKeyEvent* event) {
    const bool next = event->matches(QKeySequence::MoveToNextWord) ||
                      event->matches(QKeySequence::SelectNextWord);
    const bool previous = event->matches(QKeySequence::MoveToPreviousWord) ||
                          event->matches(QKeySequence::SelectPreviousWord);
    QTextCursor cursor = textCursor();
    if ((!next && !previous) || !hasJoins(*m_model, cursor.block()))
        return false;
    const int target = wordMoveTarget(cursor.position(), next);
    // At the line's ends Qt goes on to the next or previous line.
    if (m_model->fromQtPosition(target) == m_model->fromQtPosition(cursor.position()))
        return false;
    const bool select = event->matches(QKeySequence::SelectNextWord) ||
                        event->matches(QKeySequence::SelectPreviousWord);
    cursor.setPosition(target, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
    event->accept();
    return true;
}

std::pair<int, int> EditorView::wordAt(int position) const {
    PieceWindow window(*m_model, document()->findBlock(position));
    if (window.canGrowBack())
        window.growBack();
    if (window.canGrowOn())
        window.growOn();
    for (;;) {
        QTextDocument text;
        text.setPlainText(window.text());
        QTextCursor cursor(&text);
        cursor.setPosition(window.offsetOf(position));
        cursor.select(QTextCursor::WordUnderCursor);
        if (cursor.selectionStart() == 0 && window.canGrowBack()) {
            window.growBack();
        } else if (cursor.selectionEnd() == window.text().size() && window.canGrowOn()) {
            window.growOn();
        } else {
            return {window.qtPositionOf(cursor.selectionStart(), true),
                    window.qtPositionOf(cursor.selectionEnd(), false)};
        }
    }
}

void EditorView::selectClickUnit(int start, int end) {
    m_unitStart = start;
    m_unitEnd = end;
    QTextCursor cursor = textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void EditorView::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    m_clickUnit = ClickUnit::None;
    m_doubleClickTime = event->timestamp();
    m_doubleClickPoint = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !textCursor().hasSelection())
        return;
    // Qt's word stops at the piece's end; the word of the whole line is taken.
    const int clicked = cursorForPosition(event->position().toPoint()).position();
    if (!hasJoins(*m_model, document()->findBlock(clicked)))
        return;
    const auto [start, end] = wordAt(clicked);
    m_clickUnit = ClickUnit::Word;
    selectClickUnit(start, end);
}

void EditorView::mousePressEvent(QMouseEvent* event) {
    QPlainTextEdit::mousePressEvent(event);
    m_clickUnit = ClickUnit::None;
    const bool tripleClick =
        event->button() == Qt::LeftButton &&
        event->timestamp() - m_doubleClickTime < ulong(QApplication::doubleClickInterval()) &&
        (event->position().toPoint() - m_doubleClickPoint).manhattanLength() <
            QApplication::startDragDistance();
    const QTextCursor cursor = textCursor();
    if (!tripleClick || !cursor.hasSelection())
        return;
    // Qt selects the clicked piece; the whole line is taken, with its break
    // as Qt takes it for a line of one piece.
    const QTextBlock block = document()->findBlock(cursor.selectionStart());
    if (cursor.selectionStart() != block.position() || !hasJoins(*m_model, block))
        return;
    const QTextBlock last = m_model->lineEnd(block);
    const int end = last.position() + last.length() - (last.next().isValid() ? 0 : 1);
    m_clickUnit = ClickUnit::Line;
    selectClickUnit(m_model->lineStart(block).position(), end);
}

void EditorView::mouseMoveEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseMoveEvent(event);
    if (m_clickUnit == ClickUnit::None || !(event->buttons() & Qt::LeftButton))
        return;
    // Dragging on from a double or triple click keeps the word or line the
    // clicks selected, which Qt knows only up to the joins.
    QTextCursor cursor = textCursor();
    int position = cursor.position();
    if (m_clickUnit == ClickUnit::Line) {
        const QTextBlock block = document()->findBlock(position);
        if (position < m_unitStart) {
            position = m_model->lineStart(block).position();
        } else if (position > m_unitEnd) {
            const QTextBlock last = m_model->lineEnd(block);
            position = last.position() + last.length() - (last.next().isValid() ? 0 : 1);
        }
    }
    if (position < m_unitStart) {
        cursor.setPosition(m_unitEnd);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(m_unitStart);
        cursor.setPosition(qMax(position, m_unitEnd), QTextCursor::KeepAnchor);
    }
    setTextCursor(cursor);
}

void EditorView::mouseReleaseEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseReleaseEvent(event);
    m_clickUnit = ClickUnit::None;
}

} // namespace mirevo
