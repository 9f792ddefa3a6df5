#include "editor/EditorDocument.h"

#include "editor/EditorMarks.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace mirevo {

using namespace editormarks;

EditorDocument::EditorDocument(QObject* parent)
    : QObject(parent)
    , m_document(new QTextDocument(this)) {
    m_document->setDocumentLayout(new QPlainTextDocumentLayout(m_document));
    // Connected first, so that every other listener sees the joins current.
    connect(m_document, &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) {
                ++m_revision;
                trackJoins(position, removed, added);
            });
}

QString EditorDocument::withBreaks(QString raw, LineBreak lineBreak) {
    // Qt marks each block separator with U+2029; kept characters are stand-ins
    // and joins are gone by now, so every U+2029 left is a line break.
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

QString EditorDocument::documentTextFromQt(QString raw, int qtStart) const {
    // The kept characters are looked up while raw indexes are Qt positions,
    // and put in after the line breaks (U+2029 among them) are written out.
    std::vector<char16_t> kept;
    if (m_keptChars) {
        for (qsizetype i = raw.indexOf(QChar(kStandIn)); i >= 0;
             i = raw.indexOf(QChar(kStandIn), i + 1)) {
            QTextCursor cursor(m_document);
            cursor.setPosition(qtStart + int(i) + 1); // the format of the character before
            const QVariant value = cursor.charFormat().property(kKeptCharProperty);
            kept.push_back(value.isValid() ? char16_t(value.toInt()) : kStandIn);
        }
    }
    dropJoins(raw, qtStart);
    raw = withBreaks(std::move(raw), m_lineBreak);
    qsizetype at = -1;
    for (char16_t c : kept) {
        at = raw.indexOf(QChar(kStandIn), at + 1);
        raw[at] = QChar(c);
    }
    return raw;
}

QString EditorDocument::text() const {
    // The raw text keeps no-break spaces and line separators as they are
    // (toPlainText would turn them into spaces and line feeds).
    return documentTextFromQt(m_document->toRawText(), 0);
}

QString EditorDocument::fileText() const {
    if (!m_ownBreaksPossible)
        return text();
    QString out;
    out.reserve(textLength());
    forEachFilePart([&out](QStringView part) {
        out += part;
        return true;
    });
    return out;
}

LineBreak EditorDocument::breakBefore(const QTextBlock& block) const {
    if (!m_ownBreaksPossible)
        return m_lineBreak;
    const QVariant own = block.charFormat().property(kBreakProperty);
    return own.isValid() ? LineBreak(own.toInt()) : m_lineBreak;
}

QTextBlock EditorDocument::firstBlock() const {
    return m_document->begin();
}

QTextBlock EditorDocument::findBlock(int qtPosition) const {
    return m_document->findBlock(qtPosition);
}

namespace {

// The text as it goes into Qt's document, with the marks to put on its
// characters afterwards.
struct ShownText {
    struct Mark {
        int position;
        int property;
        int value;
    };
    QString text;
    std::vector<Mark> marks;
    std::vector<int> joins;
};

// Each line break becomes one block separator, each kept character its
// stand-in, and long lines are cut into joined pieces.
ShownText shownText(const QString& text, LineBreak style, const std::vector<LineBreak>& lineBreaks,
                    qsizetype longLine, qsizetype piece) {
    ShownText shown;
    shown.text.reserve(text.size() + text.size() / piece + 1);
    std::size_t lineNumber = 0;
    for (qsizetype start = 0, n = text.size();;) {
        qsizetype end = start;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView line = QStringView(text).mid(start, end - start);
        const std::vector<qsizetype> cuts = pieceCuts(line, longLine, piece);
        qsizetype done = 0;
        for (std::size_t c = 0; c <= cuts.size(); ++c) {
            const qsizetype cut = c < cuts.size() ? cuts[c] : line.size();
            const qsizetype from = shown.text.size();
            shown.text += line.mid(done, cut - done);
            for (qsizetype i = from; i < shown.text.size(); ++i) {
                if (needsStandIn(shown.text[i].unicode())) {
                    shown.marks.push_back({int(i), kKeptCharProperty, shown.text[i].unicode()});
                    shown.text[i] = QChar(kStandIn);
                }
            }
            if (c < cuts.size()) {
                shown.marks.push_back({int(shown.text.size()), kJoinProperty, 1});
                shown.joins.push_back(int(shown.text.size()));
                shown.text += QChar(u'\n');
            }
            done = cut;
        }
        if (end == n)
            break;
        if (lineNumber < lineBreaks.size() && lineBreaks[lineNumber] != style)
            shown.marks.push_back(
                {int(shown.text.size()), kBreakProperty, int(lineBreaks[lineNumber])});
        ++lineNumber;
        shown.text += QChar(u'\n');
        start = end + (text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n' ? 2 : 1);
    }
    return shown;
}

} // namespace

void EditorDocument::setText(const QString& text, const std::vector<LineBreak>& lineBreaks) {
    m_keptChars = hasCharNeedingStandIn(text);
    m_ownBreaksPossible = std::any_of(lineBreaks.begin(), lineBreaks.end(),
                                      [this](LineBreak own) { return own != m_lineBreak; });
    m_joins.clear();
    m_joinsPossible = false;
    m_splitFrom = m_splitTo = -1;
    if (!m_keptChars && !m_ownBreaksPossible && !hasLineLongerThan(text, kLongLine)) {
        m_document->setPlainText(text);
    } else {
        ShownText shown = shownText(text, m_lineBreak, lineBreaks, kLongLine, kPiece);
        // The joins are known before the text goes in, for those who hear of it.
        m_joins = std::move(shown.joins);
        m_document->setPlainText(shown.text);
        shown.text = QString();
        // The marks go on after the text, outside the undo history.
        m_document->setUndoRedoEnabled(false);
        QTextCursor cursor(m_document);
        cursor.beginEditBlock();
        for (const ShownText::Mark& mark : shown.marks) {
            cursor.setPosition(mark.position);
            cursor.setPosition(mark.position + 1, QTextCursor::KeepAnchor);
            QTextCharFormat format;
            format.setProperty(mark.property, mark.value);
            cursor.mergeCharFormat(format);
        }
        cursor.endEditBlock();
        m_document->setUndoRedoEnabled(true);
        m_joinsPossible = !m_joins.empty();
    }
    // Qt marks a document unmodified when its text is set; whoever keeps the
    // saved state clears the flag once it has taken that text.
    m_document->setModified(true);
    emit textReplaced();
}

void EditorDocument::insertText(QTextCursor& cursor, QStringView text) {
    // New text and its line breaks carry no marks, whatever the format at
    // the cursor; kept characters go in as stand-ins and long lines as pieces.
    const QTextCharFormat plain = plainFormat();
    const bool kept = hasCharNeedingStandIn(text);
    const bool longLines = hasLineLongerThan(text, kLongLine);
    if (!kept && !longLines) {
        cursor.insertText(text.toString(), plain);
        return;
    }
    m_keptChars = m_keptChars || kept;
    qsizetype runStart = 0;
    auto flush = [&](qsizetype end) {
        if (end > runStart)
            cursor.insertText(text.sliced(runStart, end - runStart).toString(), plain);
        runStart = end;
    };
    for (qsizetype lineStart = 0; lineStart <= text.size();) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < text.size() && text[lineEnd] != u'\r' && text[lineEnd] != u'\n')
            ++lineEnd;
        const QStringView line = text.mid(lineStart, lineEnd - lineStart);
        std::vector<qsizetype> cuts = pieceCuts(line, kLongLine, kPiece);
        std::size_t c = 0;
        for (qsizetype i = 0; i <= line.size(); ++i) {
            if (c < cuts.size() && cuts[c] == i) {
                flush(lineStart + i);
                QTextCharFormat join = plain;
                join.setProperty(kJoinProperty, 1);
                m_joinsPossible = true;
                cursor.insertBlock(cursor.blockFormat(), join);
                ++c;
            }
            if (i < line.size() && needsStandIn(line[i].unicode())) {
                flush(lineStart + i);
                QTextCharFormat format = plain;
                format.setProperty(kKeptCharProperty, int(line[i].unicode()));
                cursor.insertText(QString(QChar(kStandIn)), format);
                runStart = lineStart + i + 1;
            }
        }
        if (lineEnd == text.size())
            break;
        lineStart = lineEnd + 1; // the break goes in with the next run
    }
    flush(text.size());
}

void EditorDocument::clearUndoable() {
    QTextCursor cursor(m_document);
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
}

void EditorDocument::insertLineBreak(QTextCursor& cursor) {
    cursor.insertBlock(cursor.blockFormat(), plainFormat());
}

qsizetype EditorDocument::textLength() const {
    const QTextDocument* doc = m_document;
    const qsizetype joins = qsizetype(m_joins.size());
    return doc->characterCount() - 1 - joins +
           (qsizetype(doc->blockCount()) - 1 - joins) * extraPerBreak();
}

bool EditorDocument::textEquals(const QString& other) const {
    if (textLength() != other.size())
        return false;
    const QString breakText = lineBreakText(m_lineBreak);
    qsizetype offset = 0;
    bool equal = true;
    forEachLine(0, [&](const QString& line, qsizetype start) {
        if (start > 0) {
            equal = QStringView(other).mid(offset, breakText.size()) == breakText;
            offset += breakText.size();
        }
        equal = equal && QStringView(other).mid(offset, line.size()) == line;
        offset += line.size();
        return equal;
    });
    return equal && offset == other.size();
}

QString EditorDocument::textRange(qsizetype start, qsizetype length) const {
    const qsizetype total = textLength();
    start = qBound<qsizetype>(0, start, total);
    length = qBound<qsizetype>(0, length, total - start);
    if (length == 0)
        return QString();
    const int qtStart = toQtPosition(start);
    const int qtEnd = toQtPosition(start + length);
    QTextCursor cursor(m_document);
    cursor.setPosition(qtStart);
    cursor.setPosition(qtEnd, QTextCursor::KeepAnchor);
    QString range = documentTextFromQt(cursor.selectedText(), qtStart);
    // Qt has no position between a CR and its LF: one there reads from the
    // line's end, so the range is trimmed or completed to begin and end where asked.
    if (fromQtPosition(qtStart) != start)
        range.remove(0, 1);
    if (fromQtPosition(qtEnd) != start + length)
        range += QLatin1Char('\r');
    return range;
}

} // namespace mirevo
