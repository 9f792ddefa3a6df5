#include "platform/TextBox.h"

#include <QDrag>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>

namespace mirevo {

TextBox::TextBox(QWidget* parent)
    : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAcceptDrops(true);
    connect(this, &QPlainTextEdit::textChanged, this, &TextBox::changed);
    connect(document(), &QTextDocument::contentsChange, this, [this] { ++m_revision; });
}

QString TextBox::text() const {
    // The raw text keeps no-break spaces as they are (toPlainText would turn
    // them into spaces) and marks each line break with U+2029.
    QString raw = document()->toRawText();
    if (m_lineBreak == LineBreak::Lf) {
        QChar* data = raw.data();
        for (qsizetype i = 0, n = raw.size(); i < n; ++i) {
            if (data[i] == QChar::ParagraphSeparator)
                data[i] = QLatin1Char('\n');
        }
        return raw;
    }
    return raw.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
}

void TextBox::setText(const QString& text) {
    setPlainText(text);
    // Qt marks a document unmodified when its text is set; whoever keeps the
    // saved state clears the flag once it has taken that text.
    document()->setModified(true);
}

void TextBox::clearUndoable() {
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    setTextCursor(cursor);
}

qsizetype TextBox::textLength() const {
    const QTextDocument* doc = document();
    return doc->characterCount() - 1 + qsizetype(doc->blockCount() - 1) * extraPerBreak();
}

bool TextBox::textEquals(const QString& other) const {
    if (textLength() != other.size())
        return false;
    const QString breakText = lineBreakText(m_lineBreak);
    qsizetype offset = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin()) {
            if (QStringView(other).mid(offset, breakText.size()) != breakText)
                return false;
            offset += breakText.size();
        }
        const QString line = block.text();
        if (QStringView(other).mid(offset, line.size()) != line)
            return false;
        offset += line.size();
    }
    return offset == other.size();
}

qsizetype TextBox::fromQtPosition(int qtPosition) const {
    if (m_lineBreak == LineBreak::Lf)
        return qtPosition;
    return qtPosition + document()->findBlock(qtPosition).blockNumber();
}

int TextBox::toQtPosition(qsizetype position) const {
    const QTextDocument* doc = document();
    const int qtLength = doc->characterCount() - 1;
    if (position <= 0)
        return 0;
    if (m_lineBreak == LineBreak::Lf)
        return int(qMin<qsizetype>(position, qtLength));
    // The block k starts at text position qtStart(k) + k: find the last block
    // that starts at or before the position.
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {
        const int mid = low + (high - low + 1) / 2;
        if (doc->findBlockByNumber(mid).position() + qsizetype(mid) <= position)
            low = mid;
        else
            high = mid - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(low);
    const qsizetype inBlock = position - (block.position() + qsizetype(low));
    // A position inside the CR LF pair falls back to the end of the line.
    return block.position() + int(qMin<qsizetype>(inBlock, block.length() - 1));
}

QString TextBox::textRange(qsizetype start, qsizetype length) const {
    const qsizetype total = textLength();
    start = qBound<qsizetype>(0, start, total);
    length = qBound<qsizetype>(0, length, total - start);
    QTextCursor cursor(document());
    cursor.setPosition(toQtPosition(start));
    cursor.setPosition(toQtPosition(start + length), QTextCursor::KeepAnchor);
    QString selected = cursor.selectedText();
    return selected.replace(QChar::ParagraphSeparator, lineBreakText(m_lineBreak));
}

qsizetype TextBox::selStart() const {
    return fromQtPosition(textCursor().selectionStart());
}

qsizetype TextBox::selLength() const {
    const QTextCursor cursor = textCursor();
    return fromQtPosition(cursor.selectionEnd()) - fromQtPosition(cursor.selectionStart());
}

QString TextBox::selText() const {
    QString selected = textCursor().selectedText();
    return selected.replace(QChar::ParagraphSeparator, lineBreakText(m_lineBreak));
}

void TextBox::setSelStart(qsizetype start) {
    QTextCursor cursor = textCursor();
    cursor.setPosition(toQtPosition(qMin(start, textLength())));
    setTextCursor(cursor);
}

void TextBox::setSelLength(qsizetype length) {
    select(selStart(), length);
}

void TextBox::select(qsizetype start, qsizetype length) {
    const qsizetype total = textLength();
    start = qBound<qsizetype>(0, start, total);
    length = qBound<qsizetype>(0, length, total - start);
    QTextCursor cursor = textCursor();
    cursor.setPosition(toQtPosition(start));
    cursor.setPosition(toQtPosition(start + length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void TextBox::setSelText(const QString& text) {
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::ShiftModifier) {
            // The tag and the line break after it form one undo step.
            QTextCursor cursor = textCursor();
            cursor.beginEditBlock();
            emit shiftEnterPressed();
            cursor = textCursor();
            cursor.insertBlock();
            cursor.endEditBlock();
            setTextCursor(cursor);
            ensureCursorVisible();
            event->accept();
            return;
        }
        if (mods & Qt::ShiftModifier) {
            // Ctrl or Alt with Shift: nothing is inserted (Qt would insert a
            // line separator that is no line break of the document).
            event->accept();
            return;
        }
        if (mods != Qt::NoModifier) {
            textCursor().insertBlock();
            ensureCursorVisible();
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool TextBox::event(QEvent* event) {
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

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
    // A conversion typed over a selection removes the selection when its
    // preedit starts and inserts the result at the commit; joined, the two are
    // one undo step, as typing over a selection is.
    if (!m_composing && !event->preeditString().isEmpty())
        m_composingOverSelection = textCursor().hasSelection();
    if (m_composingOverSelection && !event->commitString().isEmpty()) {
        QTextCursor join = textCursor();
        join.joinPreviousEditBlock();
        QPlainTextEdit::inputMethodEvent(event);
        join.endEditBlock();
    } else {
        QPlainTextEdit::inputMethodEvent(event);
    }
    m_composing = !event->preeditString().isEmpty();
    if (!m_composing)
        m_composingOverSelection = false;
}

bool TextBox::isOwnDrag(const QDropEvent* event) const {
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

void TextBox::dragEnterEvent(QDragEnterEvent* event) {
    event->acceptProposedAction();
}

void TextBox::dragMoveEvent(QDragMoveEvent* event) {
    event->acceptProposedAction();
}

void TextBox::dropEvent(QDropEvent* event) {
    if (isOwnDrag(event)) {
        dropOwnText(event);
        return;
    }
    event->acceptProposedAction();
    emit dropped(event->mimeData());
}

void TextBox::dropOwnText(QDropEvent* event) {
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
    QString text = event->mimeData()->text();
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    target.beginEditBlock();
    const int start = target.position();
    target.insertText(text);
    const int inserted = target.position() - start;
    if (!copy)
        selection.removeSelectedText();
    target.endEditBlock();
    QTextCursor moved = target;
    moved.setPosition(target.position() - inserted);
    moved.setPosition(target.position(), QTextCursor::KeepAnchor);
    setTextCursor(moved);
}

void TextBox::insertFromMimeData(const QMimeData* source) {
    // Only text is pasted; a Qt line separator never enters the document.
    if (!source || !source->hasText())
        return;
    QString text = source->text();
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace mirevo
