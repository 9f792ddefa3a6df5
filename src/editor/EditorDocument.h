#pragma once
// The editor's document: a QTextDocument and everything that makes its text
// the file's text. Positions are positions of the document's own text, where
// a line break counts as the document's line-break sequence (two characters
// in a CR LF document). Lines of a file that mixes line-break styles keep
// their own break for writing back, and the characters that Qt would take for
// line breaks (U+2029, U+FDD0, U+FDD1) are kept as characters.
//
// Qt lays out and shapes a whole block on every edit, so a line of a million
// characters would cost seconds per key. A line longer than kLongLine is
// held as several blocks joined by soft joins: block separators marked as
// joins in their character format (which the undo history keeps). Everything
// this class offers sees one line.
//
// Every insertion goes through insertText or insertLineBreak, which give new
// text and new breaks a format without marks, whatever the format at the
// cursor.
#include "encoding/LineBreak.h"

#include <QObject>
#include <QTextBlock>
#include <QVector>

#include <vector>

class QTextCursor;
class QTextDocument;

namespace mirevo {

class EditorDocument : public QObject {
    Q_OBJECT
public:
    explicit EditorDocument(QObject* parent = nullptr);

    QTextDocument* qtDocument() const { return m_document; }

    LineBreak lineBreak() const { return m_lineBreak; }
    void setLineBreak(LineBreak lineBreak) { m_lineBreak = lineBreak; }

    // Replaces the whole text and clears the undo history. `lineBreaks`
    // holds the file's own break after each line when the file mixes styles.
    void setText(const QString& text, const std::vector<LineBreak>& lineBreaks = {});
    // The whole text with the document's line breaks (a copy: not for hot paths).
    QString text() const;
    // The text to write (a save, a recovery copy): each line break as the
    // file had it, new lines in the document's style.
    QString fileText() const;
    // Whether some line may have a break other than the document's style.
    bool hasOwnLineBreaks() const { return m_ownBreaksPossible; }

    // Length of text(), without building it.
    qsizetype textLength() const;
    // Whether text() equals the given text, without copying the document.
    bool textEquals(const QString& other) const;
    // The text of a range of positions, with the document's line breaks;
    // reads only the lines the range spans.
    QString textRange(qsizetype start, qsizetype length) const;
    // Changes whenever the text changes.
    quint64 revision() const { return m_revision; }

    // Calls visit(line, start) for each line from the one holding the
    // position on, with the line's text (no line break) and the text position
    // of its start, until visit returns false. Copies one line at a time.
    template <class Visit> void forEachLine(qsizetype from, Visit&& visit) const {
        QTextBlock block = lineStart(findBlock(toQtPosition(from)));
        while (block.isValid()) {
            const qsizetype start = fromQtPosition(block.position());
            if (!visit(readLine(block), start))
                return;
        }
    }
    // Calls visit(part) with the file's text in order: each line, then its
    // line break as the file writes it, until visit returns false.
    template <class Visit> void forEachFilePart(Visit&& visit) const {
        QTextBlock block = firstBlock();
        while (block.isValid()) {
            if (!visit(QStringView(readLine(block))))
                return;
            if (block.isValid() && !visit(QStringView(lineBreakText(breakBefore(block)))))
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

    // Inserts text at the cursor in place of its selection: kept characters
    // stay characters, long lines become joined pieces, and nothing new
    // carries a mark.
    void insertText(QTextCursor& cursor, QStringView text);
    // Inserts a line break in the document's style at the cursor.
    void insertLineBreak(QTextCursor& cursor);
    // Empties the text as one undoable edit.
    void clearUndoable();
    // Cuts lines that an edit made longer than kLongLine, as part of that
    // edit's undo step. Runs by itself after the event loop turns; callers
    // that need the pieces at once call it after their edit.
    void splitLongBlocks();

    // Soft joins: whether the separator before the block joins two pieces
    // of one line, the first and last blocks of the line holding a block.
    bool isJoined(const QTextBlock& block) const;
    QTextBlock lineStart(QTextBlock block) const;
    QTextBlock lineEnd(QTextBlock block) const;
    // Qt positions of the separators that join pieces of one line.
    const std::vector<int>& softJoins() const { return m_joins; }

    // Raw Qt text read from Qt position `qtStart` as document text: line
    // breaks written out, kept characters put back.
    QString documentTextFromQt(QString raw, int qtStart) const;

    // Lines longer than this many characters are shown as pieces of about
    // kPiece characters.
    static constexpr int kLongLine = 4096;
    static constexpr int kPiece = 1024;

signals:
    // setText replaced the whole text.
    void textReplaced();

private:
    QTextBlock firstBlock() const;
    QTextBlock findBlock(int qtPosition) const;
    // The line break written before the block (which starts a line).
    LineBreak breakBefore(const QTextBlock& block) const;
    // Raw Qt text with its block separators turned into `lineBreak`.
    static QString withBreaks(QString raw, LineBreak lineBreak);
    // Qt text with join separators removed; raw starts at Qt position qtStart.
    void dropJoins(QString& raw, int qtStart) const;
    // The text of the line starting at the block; the block moves past it.
    QString readLine(QTextBlock& block) const;
    int joinsBefore(int qtPosition) const;
    int extraPerBreak() const { return m_lineBreak == LineBreak::CrLf ? 1 : 0; }
    // Keeps the join positions current after an edit of the document.
    void trackJoins(int position, int removed, int added);

    QTextDocument* m_document;
    std::vector<int> m_joins;     // sorted Qt positions of join separators
    bool m_joinsPossible = false; // the document or its undo history may hold joins
    int m_splitFrom = -1;         // Qt range where a block may have grown too long
    int m_splitTo = -1;
    LineBreak m_lineBreak = LineBreak::CrLf;
    quint64 m_revision = 0;
    bool m_ownBreaksPossible = false; // some separator may hold its own line break
    bool m_keptChars = false;         // a kept character may be in the document
};

} // namespace mirevo
