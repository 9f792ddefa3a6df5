#pragma once
// The editor's text box: a QPlainTextEdit that speaks in positions of the
// document's own text, where a line break counts as the document's line-break
// sequence (two characters in a CR LF document). Lines of a file that mixes
// line-break styles remember their own break for writing back, and the
// characters that Qt would take for line breaks (U+2029, U+FDD0, U+FDD1) are
// kept as characters.
//
// Qt lays out and shapes a whole block on every edit, so a line of a million
// characters would cost seconds per key. A line longer than kLongLine is shown
// as several blocks joined by soft joins: block separators marked as joins in
// their character format (which the undo history keeps). Everything this
// class offers sees one line: text, positions, selections, copy, saving, and
// the caret moves across a join as across nothing.
#include "encoding/LineBreak.h"

#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVector>

#include <vector>

class QMimeData;

namespace mirevo {

class EditorView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit EditorView(QWidget* parent = nullptr);

    LineBreak lineBreak() const { return m_lineBreak; }
    void setLineBreak(LineBreak lineBreak) { m_lineBreak = lineBreak; }

    // The whole text with the document's line breaks (a copy: not for hot paths).
    QString text() const;
    // Replaces the whole text; the caret goes to the start and the undo history
    // is cleared. `lineBreaks` holds the file's own break after each line when
    // the file mixes styles (see DecodedDocument).
    void setText(const QString& text, const std::vector<LineBreak>& lineBreaks = {});
    // The text as it goes into the file: like text(), but each line break as
    // the file had it (new lines in the document's style).
    QString fileText() const;
    // Whether some line's break differs from the document's style.
    bool hasOwnLineBreaks() const { return m_perLineBreaks; }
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
        QTextBlock block = lineStart(document()->findBlock(toQtPosition(from)));
        while (block.isValid()) {
            const qsizetype start = fromQtPosition(block.position());
            if (!visit(readLine(block), start))
                return;
        }
    }

    // Conversions between text positions and Qt cursor positions, O(log n).
    // A text position where two pieces of a line are joined is the end of
    // the first piece, or with `afterJoin` the start of the second.
    qsizetype fromQtPosition(int qtPosition) const;
    int toQtPosition(qsizetype position, bool afterJoin = false) const;
    // The same for many increasing text positions, walking the blocks once.
    QVector<int> toQtPositions(const QVector<qsizetype>& positions) const;

    // Inserts document text at the cursor, keeping the characters that Qt
    // would take for line breaks and joining the pieces of long lines.
    void insertDocumentText(QTextCursor& cursor, QStringView text);

    // Lines longer than this many characters are shown as pieces of about
    // kPiece characters.
    static constexpr int kLongLine = 4096;
    static constexpr int kPiece = 1024;
    // Qt positions of the separators that join pieces of one line.
    const std::vector<int>& softJoins() const { return m_joins; }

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
    // Marks the pieces that continue a long line in the left margin.
    void paintEvent(QPaintEvent* event) override;
    // Copy, cut and drag carry the characters as they stand in the document.
    QMimeData* createMimeDataFromSelection() const override;

private:
    // Raw Qt text read from Qt position `qtStart` as document text: line
    // breaks written out, kept characters put back.
    QString finishRaw(QString raw, int qtStart, LineBreak lineBreak) const;
    // Raw Qt text with its block separators turned into `lineBreak`.
    static QString withBreaks(QString raw, LineBreak lineBreak);
    // The drop brings text dragged out of this editor.
    bool isOwnDrag(const QDropEvent* event) const;
    void dropOwnText(QDropEvent* event);

    int extraPerBreak() const { return m_lineBreak == LineBreak::CrLf ? 1 : 0; }

    // Soft joins. Whether the separator before the block is a join.
    bool isJoined(const QTextBlock& block) const;
    // The first block of the line holding the block.
    QTextBlock lineStart(QTextBlock block) const;
    // The text of the line starting at the block; the block moves past it.
    QString readLine(QTextBlock& block) const;
    // Joins before the Qt position.
    int joinsBefore(int qtPosition) const;
    // Keeps the join positions current after an edit of the document.
    void trackJoins(int position, int removed, int added);
    // Splits blocks grown past kLongLine, as part of the last undo step.
    void splitLongBlocks();
    // Moves the caret over joins the way a key press expects; returns true
    // when the key was handled here.
    bool moveOverJoins(QKeyEvent* event);
    // Qt text with join separators removed; raw starts at Qt position qtStart.
    void dropJoins(QString& raw, int qtStart) const;

    std::vector<int> m_joins;     // sorted Qt positions of join separators
    bool m_joinsPossible = false; // the document or its undo history may hold joins
    int m_splitFrom = -1;         // Qt range where a block may have grown too long
    int m_splitTo = -1;

    LineBreak m_lineBreak = LineBreak::CrLf;
    quint64 m_revision = 0;
    bool m_perLineBreaks = false;          // some separator holds its own line break in its format
    bool m_keptChars = false;              // a kept character may be in the document
    bool m_composing = false;              // an input method's preedit is shown
    bool m_composingOverSelection = false; // and it replaced a selection
};

} // namespace mirevo
