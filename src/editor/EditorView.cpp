/*
 * The text box's selection, caret and painting, over the model's QTextDocument. Qt positions count
 * every block separator, while the model's positions do not count joins. So each selection read or
 * set is converted through the model's fromQtPosition and toQtPosition, and inserted text goes
 * through the model. Home and End reach the ends of the whole joined line, and paintEvent draws a
 * bar beside each continuing piece.
 */
#include "editor/EditorView.h"

#include "editor/EditorAccessible.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

namespace mirevo {

EditorView::EditorView(QWidget* parent)
    : QPlainTextEdit(parent)
    , m_model(new EditorDocument(this)) {
    EditorAccessible::install();
    // From here on every cursor position in this widget is a Qt position in the model's document.
    setDocument(m_model->qtDocument());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAcceptDrops(true);
    connect(this, &QPlainTextEdit::textChanged, this, &EditorView::changed);
    connect(m_model, &EditorDocument::textReplaced, this,
            [this] { moveCursor(QTextCursor::Start); });
}

qsizetype EditorView::selStart() const {
    return m_model->fromQtPosition(textCursor().selectionStart());
}

qsizetype EditorView::selLength() const {
    const QTextCursor cursor = textCursor();
    // The length is the difference of converted ends, not Qt's count: a selection over Qt
    // positions 10 to 21 that crosses one join holds 10 characters.
    return m_model->fromQtPosition(cursor.selectionEnd()) -
           m_model->fromQtPosition(cursor.selectionStart());
}

QString EditorView::selText() const {
    const QTextCursor cursor = textCursor();
    return m_model->documentTextFromQt(cursor.selectedText(), cursor.selectionStart());
}

void EditorView::setSelStart(qsizetype start) {
    QTextCursor cursor = textCursor();
    // A start past the end puts the caret at the text's end.
    cursor.setPosition(m_model->toQtPosition(qMin(start, m_model->textLength())));
    setTextCursor(cursor);
}

void EditorView::setSelLength(qsizetype length) {
    select(selStart(), length);
}

void EditorView::select(qsizetype start, qsizetype length) {
    const qsizetype total = m_model->textLength();
    start = qBound<qsizetype>(0, start, total);
    // Both are clamped to the text: with a total of 50, start 45 and length 10 select 5
    // characters.
    length = qBound<qsizetype>(0, length, total - start);
    // A selection never takes in a join at its ends, so that typing over it
    // keeps the pieces as they are.
    QTextCursor cursor = textCursor();
    cursor.setPosition(m_model->toQtPosition(start, length > 0));
    cursor.setPosition(m_model->toQtPosition(start + length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void EditorView::setSelText(const QString& text) {
    QTextCursor cursor = textCursor();
    // The edit block makes the replacement one undo step.
    cursor.beginEditBlock();
    m_model->insertText(cursor, text);
    cursor.endEditBlock();
    setTextCursor(cursor);
    // The inserted text may have made a line too long, so long lines are cut into pieces again.
    m_model->splitLongBlocks();
}

bool EditorView::moveOverJoins(QKeyEvent* event) {
    const bool toStart = event->matches(QKeySequence::MoveToStartOfLine) ||
                         event->matches(QKeySequence::SelectStartOfLine);
    const bool toEnd = event->matches(QKeySequence::MoveToEndOfLine) ||
                       event->matches(QKeySequence::SelectEndOfLine);
    if (!toStart && !toEnd)
        return false;
    // Home and End go to the ends of the whole line.
    const auto mode = event->matches(QKeySequence::SelectStartOfLine) ||
                              event->matches(QKeySequence::SelectEndOfLine)
                          ? QTextCursor::KeepAnchor
                          : QTextCursor::MoveAnchor;
    QTextCursor cursor = textCursor();
    if (toStart) {
        cursor.setPosition(m_model->lineStart(cursor.block()).position(), mode);
    } else {
        const QTextBlock last = m_model->lineEnd(cursor.block());
        // Minus one leaves out the last piece's own separator, so the caret stops at the end of
        // the line's text.
        cursor.setPosition(last.position() + last.length() - 1, mode);
    }
    setTextCursor(cursor);
    ensureCursorVisible();
    event->accept();
    return true;
}

void EditorView::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    // Without joins nothing is marked, and Qt's painting is enough.
    if (m_model->softJoins().empty())
        return;
    // A thin bar in the margin says that a row goes on from the one above,
    // where the file has no line break.
    QPainter painter(viewport());
    const QColor mark = palette().color(QPalette::Mid);
    const QPointF offset = contentOffset();
    // The bar is half the document margin wide, at least one pixel: a margin of 4 gives 2.
    const qreal width = qMax<qreal>(1, document()->documentMargin() / 2);
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF row = blockBoundingGeometry(block).translated(offset);
        // Blocks come in order down the view, so the first one below the repainted area ends the
        // loop.
        if (row.top() > event->rect().bottom())
            break;
        if (m_model->isJoined(block))
            painter.fillRect(QRectF(row.left(), row.top(), width, row.height()), mark);
    }
}

} // namespace mirevo
