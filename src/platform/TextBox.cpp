#include "platform/TextBox.h"

#include <QDrag>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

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

namespace {

// Qt ends a block at these characters: in the document each stands as this
// one, with the character it stands for in a property of its format.
constexpr char16_t kStandIn = 0xFDEF;
constexpr int kKeptCharProperty = QTextFormat::UserProperty + 1;

bool needsStandIn(char16_t c) {
    return c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

bool hasCharNeedingStandIn(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return needsStandIn(c.unicode()); });
}

} // namespace

QString TextBox::withBreaks(QString raw, LineBreak lineBreak) {
    // Qt marks each block separator with U+2029; kept characters are stand-ins
    // by now, so every U+2029 left is a line break.
    if (lineBreak == LineBreak::CrLf)
        return raw.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    const QChar mark = lineBreak == LineBreak::Lf ? QChar(u'\n') : QChar(u'\r');
    QChar* data = raw.data();
    for (qsizetype i = 0, n = raw.size(); i < n; ++i) {
        if (data[i] == QChar::ParagraphSeparator)
            data[i] = mark;
    }
    return raw;
}

QString TextBox::finishRaw(QString raw, int qtStart, LineBreak lineBreak) const {
    // The kept characters are looked up while raw indexes are Qt positions,
    // and put in after the line breaks (U+2029 among them) are written out.
    std::vector<char16_t> kept;
    if (m_keptChars) {
        for (qsizetype i = raw.indexOf(QChar(kStandIn)); i >= 0;
             i = raw.indexOf(QChar(kStandIn), i + 1)) {
            QTextCursor cursor(document());
            cursor.setPosition(qtStart + int(i) + 1); // the format of the character before
            const QVariant value = cursor.charFormat().property(kKeptCharProperty);
            kept.push_back(value.isValid() ? char16_t(value.toInt()) : kStandIn);
        }
    }
    raw = withBreaks(std::move(raw), lineBreak);
    qsizetype at = -1;
    for (char16_t c : kept) {
        at = raw.indexOf(QChar(kStandIn), at + 1);
        raw[at] = QChar(c);
    }
    return raw;
}

QString TextBox::text() const {
    // The raw text keeps no-break spaces and line separators as they are
    // (toPlainText would turn them into spaces and line feeds).
    return finishRaw(document()->toRawText(), 0, m_lineBreak);
}

QString TextBox::fileText() const {
    if (!m_perLineBreaks)
        return text();
    QString out;
    out.reserve(textLength());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin()) {
            const int state = block.userState();
            out += lineBreakText(state >= 0 ? LineBreak(state) : m_lineBreak);
        }
        out += finishRaw(block.text(), block.position(), m_lineBreak);
    }
    return out;
}

void TextBox::setText(const QString& text, const std::vector<LineBreak>& lineBreaks) {
    m_keptChars = hasCharNeedingStandIn(text);
    if (!m_keptChars) {
        setPlainText(text);
    } else {
        // Stand-ins go in with the text; their formats after, outside the undo history.
        QString shown = text;
        std::vector<std::pair<int, char16_t>> kept;
        int qtPosition = 0;
        for (qsizetype i = 0; i < shown.size(); ++i, ++qtPosition) {
            const char16_t c = shown[i].unicode();
            if (c == u'\r' && i + 1 < shown.size() && shown[i + 1] == u'\n')
                ++i;
            else if (needsStandIn(c)) {
                kept.emplace_back(qtPosition, c);
                shown[i] = QChar(kStandIn);
            }
        }
        setPlainText(shown);
        document()->setUndoRedoEnabled(false);
        QTextCursor cursor(document());
        for (const auto& [position, c] : kept) {
            cursor.setPosition(position);
            cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
            QTextCharFormat format;
            format.setProperty(kKeptCharProperty, int(c));
            cursor.mergeCharFormat(format);
        }
        document()->setUndoRedoEnabled(true);
        moveCursor(QTextCursor::Start);
    }
    // Qt marks a document unmodified when its text is set; whoever keeps the
    // saved state clears the flag once it has taken that text.
    document()->setModified(true);
    m_perLineBreaks = false;
    if (!lineBreaks.empty()) {
        std::size_t k = 0;
        for (QTextBlock block = document()->begin().next();
             block.isValid() && k < lineBreaks.size(); block = block.next(), ++k) {
            if (lineBreaks[k] != m_lineBreak) {
                block.setUserState(int(lineBreaks[k]));
                m_perLineBreaks = true;
            }
        }
    }
}

void TextBox::insertDocumentText(QTextCursor& cursor, QStringView text) {
    if (!hasCharNeedingStandIn(text)) {
        cursor.insertText(text.toString());
        return;
    }
    m_keptChars = true;
    QTextCharFormat plain = cursor.charFormat();
    plain.clearProperty(kKeptCharProperty);
    qsizetype runStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !needsStandIn(text[i].unicode()))
            continue;
        if (i > runStart)
            cursor.insertText(text.sliced(runStart, i - runStart).toString(), plain);
        if (i < text.size()) {
            QTextCharFormat format = plain;
            format.setProperty(kKeptCharProperty, int(text[i].unicode()));
            cursor.insertText(QString(QChar(kStandIn)), format);
        }
        runStart = i + 1;
    }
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
    if (m_keptChars)
        return text() == other;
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
    if (m_lineBreak != LineBreak::CrLf)
        return qtPosition;
    return qtPosition + document()->findBlock(qtPosition).blockNumber();
}

int TextBox::toQtPosition(qsizetype position) const {
    const QTextDocument* doc = document();
    const int qtLength = doc->characterCount() - 1;
    if (position <= 0)
        return 0;
    if (m_lineBreak != LineBreak::CrLf)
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
    return finishRaw(cursor.selectedText(), cursor.selectionStart(), m_lineBreak);
}

qsizetype TextBox::selStart() const {
    return fromQtPosition(textCursor().selectionStart());
}

qsizetype TextBox::selLength() const {
    const QTextCursor cursor = textCursor();
    return fromQtPosition(cursor.selectionEnd()) - fromQtPosition(cursor.selectionStart());
}

QString TextBox::selText() const {
    const QTextCursor cursor = textCursor();
    return finishRaw(cursor.selectedText(), cursor.selectionStart(), m_lineBreak);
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
    insertDocumentText(cursor, text);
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
    target.beginEditBlock();
    const int start = target.position();
    insertDocumentText(target, event->mimeData()->text());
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
    // Only text is pasted, every character as it comes.
    if (!source || !source->hasText())
        return;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    insertDocumentText(cursor, source->text());
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData* TextBox::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(selText());
    return data;
}

} // namespace mirevo
