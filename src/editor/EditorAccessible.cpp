/*
 * Gives accessibility clients such as screen readers the editor view through Qt's text and
 * editable-text interfaces. install registers a factory once, and it builds an EditorAccessible
 * for each EditorView widget Qt asks about. Offsets here are positions in the model's text,
 * converted to and from Qt document positions where the view's cursor is involved. Boundary
 * questions are answered by copying only a few lines around the offset into a TextExcerpt and
 * letting Qt's default boundary rules run on that piece. Edits go through the view's selection and
 * its selected-text replacement, and do nothing while the view is read-only.
 */
#include "editor/EditorAccessible.h"

#include "editor/EditorView.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

namespace mirevo {

namespace {

// A piece of the text, the lines around an offset, for Qt's own reading of
// characters, words, sentences and lines within it.
class TextExcerpt : public QAccessibleTextInterface {
public:
    // Offsets into this excerpt start at 0 at its first character, not at the start of the whole
    // text.
    explicit TextExcerpt(QString text)
        : m_text(std::move(text)) {}
    QString text(int startOffset, int endOffset) const override {
        return m_text.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(m_text.size()); }
    // The rest is never asked while reading boundaries.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return QString();
    }

private:
    QString m_text;
};

// The text position where the line holding the block starts.
qsizetype lineStartOf(const EditorDocument& model, const QTextBlock& block) {
    return model.fromQtPosition(model.lineStart(block).position());
}

// Reads a boundary with Qt's rules in the lines before, at and after the
// offset only, so that no question copies the whole text.
template <class Read>
QString readAround(const EditorView& view, int offset, int* startOffset, int* endOffset,
                   Read&& read) {
    const EditorDocument& model = view.model();
    const QTextDocument* document = view.document();
    const qsizetype length = model.textLength();
    // An offset outside the text is clamped to its ends, so -5 reads at 0.
    offset = int(qBound<qsizetype>(0, qsizetype(offset), length));
    const QTextBlock block = document->findBlock(model.toQtPosition(offset));
    const QTextBlock previous = model.lineStart(block).previous();
    // The excerpt starts at the start of the line before the offset's line, or at 0 on the first
    // line.
    const qsizetype from = previous.isValid() ? lineStartOf(model, previous) : 0;
    const QTextBlock next = model.lineEnd(block).next();
    const QTextBlock afterNext = next.isValid() ? model.lineEnd(next).next() : QTextBlock();
    // It ends at the start of the line after the next one, or at the text's end, giving the
    // previous, current and next lines.
    const qsizetype to = afterNext.isValid() ? lineStartOf(model, afterNext) : length;
    TextExcerpt excerpt(model.textRange(from, to - from));
    int start = 0;
    int end = 0;
    // Qt's rules work in excerpt offsets, so the offset is shifted down by from and the results
    // shifted back up. With from 100 and offset 120, Qt reads at 20, and a word found at 15..25 is
    // reported as 115..125.
    const QString found = read(excerpt, int(offset - from), &start, &end);
    *startOffset = int(from) + start;
    *endOffset = int(from) + end;
    return found;
}

QAccessibleInterface* editorFactory(const QString& className, QObject* object) {
    // Any other class or object returns nullptr, so Qt tries its other factories.
    if (className == QLatin1String(EditorView::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new EditorAccessible(static_cast<EditorView*>(object));
    return nullptr;
}

} // namespace

EditorAccessible::EditorAccessible(EditorView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

void EditorAccessible::install() {
    // The static is initialised once per process, so the factory is installed only on the first
    // call.
    static const bool installed = [] {
        QAccessible::installFactory(&editorFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

EditorView* EditorAccessible::view() const {
    return static_cast<EditorView*>(widget());
}

int EditorAccessible::qtPosition(int offset) const {
    // Turns a model text offset into the Qt document position the view's cursors use.
    return view()->model().toQtPosition(offset, true);
}

void* EditorAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The text and editable-text interfaces are this object itself, cast to each base.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State EditorAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.selectableText = true;
    state.readOnly = view()->isReadOnly();
    state.editable = !view()->isReadOnly();
    return state;
}

QString EditorAccessible::text(QAccessible::Text type) const {
    // Value gives the model's whole text.
    if (type == QAccessible::Value)
        return view()->model().text();
    return QAccessibleWidget::text(type);
}

void EditorAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // Only one selection, index 0, exists, and only while the caret has a selection; otherwise the
    // range is 0..0.
    if (selectionIndex != 0 || !view()->textCursor().hasSelection())
        return;
    *startOffset = int(view()->selStart());
    *endOffset = *startOffset + int(view()->selLength());
}

int EditorAccessible::selectionCount() const {
    return view()->textCursor().hasSelection() ? 1 : 0;
}

void EditorAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void EditorAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = view()->textCursor();
    cursor.clearSelection();
    view()->setTextCursor(cursor);
}

void EditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0)
        return;
    // A reversed range is put in order: (10, 4) selects 6 characters from 4.
    view()->select(qMin(startOffset, endOffset), qAbs(endOffset - startOffset));
}

int EditorAccessible::cursorPosition() const {
    return int(view()->model().fromQtPosition(view()->textCursor().position()));
}

void EditorAccessible::setCursorPosition(int position) {
    view()->setSelStart(position);
}

QString EditorAccessible::text(int startOffset, int endOffset) const {
    return view()->model().textRange(startOffset, endOffset - startOffset);
}

QString EditorAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
    // The code treats -2 as the caret's position.
    if (offset == -2)
        offset = cursorPosition();
    return readAround(*view(), offset, startOffset, endOffset,
                      [boundaryType](const TextExcerpt& excerpt, int at, int* start, int* end) {
                          return excerpt.textBeforeOffset(at, boundaryType, start, end);
                      });
}

QString EditorAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    if (offset == -2)
        offset = cursorPosition();
    return readAround(*view(), offset, startOffset, endOffset,
                      [boundaryType](const TextExcerpt& excerpt, int at, int* start, int* end) {
                          return excerpt.textAfterOffset(at, boundaryType, start, end);
                      });
}

QString EditorAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int* startOffset, int* endOffset) const {
    if (offset == -2)
        offset = cursorPosition();
    // NoBoundary answers with the whole text and the span 0..characterCount.
    if (boundaryType == QAccessible::NoBoundary) {
        *startOffset = 0;
        *endOffset = characterCount();
        return view()->model().text();
    }
    return readAround(*view(), offset, startOffset, endOffset,
                      [boundaryType](const TextExcerpt& excerpt, int at, int* start, int* end) {
                          return excerpt.textAtOffset(at, boundaryType, start, end);
                      });
}

int EditorAccessible::characterCount() const {
    return int(view()->model().textLength());
}

QRect EditorAccessible::characterRect(int offset) const {
    EditorView* box = view();
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(qtPosition(offset));
    QRect rect = box->cursorRect(cursor);
    // Inside a line the rectangle widens to one pixel before the next character's caret, but never
    // to less than zero width; at a block end it stays the caret's rectangle.
    if (!cursor.atBlockEnd()) {
        cursor.movePosition(QTextCursor::NextCharacter);
        rect.setRight(qMax(rect.left(), box->cursorRect(cursor).left() - 1));
    }
    // The rectangle is moved from viewport coordinates to screen coordinates.
    return rect.translated(box->viewport()->mapToGlobal(QPoint(0, 0)));
}

int EditorAccessible::offsetAtPoint(const QPoint& point) const {
    EditorView* box = view();
    const QPoint local = box->viewport()->mapFromGlobal(point);
    // A point outside the viewport has no character and gives -1.
    if (!box->viewport()->rect().contains(local))
        return -1;
    return int(box->model().fromQtPosition(box->cursorForPosition(local).position()));
}

void EditorAccessible::scrollToSubstring(int startIndex, int endIndex) {
    Q_UNUSED(endIndex);
    // The view moves to show the start; the caret stays where it is.
    EditorView* box = view();
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(qtPosition(startIndex));
    const int line = cursor.block().blockNumber();
    QScrollBar* vertical = box->verticalScrollBar();
    // The code treats the vertical scroll value as a line number and scrolls only when the line
    // lies outside the visible page.
    if (line < vertical->value() || line >= vertical->value() + vertical->pageStep())
        vertical->setValue(line);
    const QRect rect = box->cursorRect(cursor);
    if (rect.left() < 0 || rect.right() > box->viewport()->width()) {
        QScrollBar* horizontal = box->horizontalScrollBar();
        // The start is put a quarter of the viewport's width from the left edge. With width 800
        // and the start at x 1000, the value grows by 1000 - 200 = 800.
        horizontal->setValue(horizontal->value() + rect.left() - box->viewport()->width() / 4);
    }
}

QString EditorAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // The whole text is shown in one style.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void EditorAccessible::deleteText(int startOffset, int endOffset) {
    // Deleting is replacing the range with nothing.
    replaceText(startOffset, endOffset, QString());
}

void EditorAccessible::insertText(int offset, const QString& text) {
    // Inserting is replacing an empty range at the offset.
    replaceText(offset, offset, text);
}

void EditorAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    EditorView* box = view();
    if (box->isReadOnly())
        return;
    // The range is selected in order, as in setSelection, and then replaced through the view, like
    // a user's edit.
    box->select(qMin(startOffset, endOffset), qAbs(endOffset - startOffset));
    box->setSelText(text);
}

} // namespace mirevo
