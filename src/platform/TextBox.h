#pragma once
// The editor's text box: a QPlainTextEdit that speaks in positions of the
// document's own text, where a line break counts as the document's line-break
// sequence (two characters in a CR LF document).
#include "platform/LineBreak.h"

#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>

class QMimeData;

namespace mirevo {

class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    LineBreak lineBreak() const { return m_lineBreak; }
    void setLineBreak(LineBreak lineBreak) { m_lineBreak = lineBreak; }

    // The whole text with the document's line breaks (a copy: not for hot paths).
    QString text() const;
    // Replaces the whole text; the caret goes to the start and the undo history is cleared.
    void setText(const QString& text);
    // Empties the text as one undoable edit.
    void clearUndoable();
    // Length of text(), without building it.
    qsizetype textLength() const;
    // Whether text() equals the given text, without copying the document.
    bool textEquals(const QString& other) const;

    qsizetype selStart() const;
    qsizetype selLength() const;
    QString selText() const;
    // Moves the caret to the position and empties the selection.
    void setSelStart(qsizetype start);
    // Selects this many characters from the selection start.
    void setSelLength(qsizetype length);
    void select(qsizetype start, qsizetype length);
    // Replaces the selection as one undoable edit and leaves the caret after it.
    void setSelText(const QString& text);

    // The text of a range of positions, with the document's line breaks; reads
    // only the lines the range spans.
    QString textRange(qsizetype start, qsizetype length) const;
    // Changes whenever the text changes: scans and snapshots compare it to
    // know whether what they read is still current.
    quint64 revision() const { return m_revision; }

    // Calls visit(line, start) for each line from the one holding the
    // position on, with the line's text (no line break) and the text position
    // of its start, until visit returns false. Copies one line at a time.
    template <class Visit> void forEachLine(qsizetype from, Visit&& visit) const {
        for (QTextBlock block = document()->findBlock(toQtPosition(from)); block.isValid();
             block = block.next()) {
            const qsizetype start =
                block.position() + qsizetype(block.blockNumber()) * extraPerBreak();
            if (!visit(block.text(), start))
                return;
        }
    }

    // Conversions between text positions and Qt cursor positions, O(log n).
    qsizetype fromQtPosition(int qtPosition) const;
    int toQtPosition(qsizetype position) const;

signals:
    // The text changed: typed, pasted or set by the program.
    void changed();
    // Enter was pressed with Shift alone, before its line break is inserted.
    void shiftEnterPressed();
    // Something from outside was dropped on the editor; such drops never
    // insert text here. Text dragged within the editor moves as usual.
    void dropped(const QMimeData* data);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // The drop brings text dragged out of this editor.
    bool isOwnDrag(const QDropEvent* event) const;
    void dropOwnText(QDropEvent* event);

    int extraPerBreak() const { return m_lineBreak == LineBreak::CrLf ? 1 : 0; }

    LineBreak m_lineBreak = LineBreak::CrLf;
    quint64 m_revision = 0;
    bool m_composing = false;              // an input method's preedit is shown
    bool m_composingOverSelection = false; // and it replaced a selection
};

} // namespace mirevo
