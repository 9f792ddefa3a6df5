/*
 * Walks a text for HTML comments. CommentScanner keeps its search position between calls and
 * returns one comment, the end, or an unclosed marker per step. scanComments drives it over a
 * whole text and collects the results.
 */
#include "search/CommentScan.h"

#include "search/TextSource.h"

namespace mirevo {

QString commentMarker(bool ownOnly) {
    return ownOnly ? QStringLiteral("<!--'") : QStringLiteral("<!--");
}

QString unclosedCommentLine() {
    return QStringLiteral("コメントが　-->　でくくられていません");
}

QString noCommentLine() {
    return QStringLiteral("コメントはありません");
}

CommentStep CommentScanner::next(PieceReader& reader) {
    CommentStep step;
    if (m_done)
        return step;
    // After the marker is missing or unclosed, m_done makes every later call return End at once.
    const qsizetype start = findInPieces(reader, m_marker, m_position);
    if (start < 0) {
        m_done = true;
        return step;
    }
    // The closing "-->" is looked for from the marker's second character on,
    // so in "<!-->" and "<!--->" it overlaps the marker: such a comment is empty.
    const qsizetype close = findInPieces(reader, u"-->", start + 1);
    if (close < 0) {
        m_done = true;
        step.kind = CommentStep::Unclosed;
        step.position = start;
        return step;
    }
    step.kind = CommentStep::Comment;
    step.position = start;
    const qsizetype textStart = start + m_marker.size();
    // For "<!-->" at 0, close is 2, textStart is 4 and length is -2, so the text stays empty and
    // the next search starts at 3.
    const qsizetype length = close - textStart;
    if (length > 0)
        step.text = reader.from(textStart, length).left(length).toString();
    // Resuming inside the "-->" cannot find a marker there, because "->" holds no "<".
    m_position = close + 1;
    return step;
}

CommentList scanComments(const TextSource& text, bool ownOnly) {
    CommentList list;
    PieceReader reader(text);
    CommentScanner scanner(commentMarker(ownOnly));
    for (CommentStep step = scanner.next(reader); step.kind != CommentStep::End;
         step = scanner.next(reader)) {
        // Comments found before an unclosed marker stay in the list.
        if (step.kind == CommentStep::Unclosed) {
            list.unclosed = true;
            break;
        }
        list.positions.push_back(step.position);
        list.lines.push_back(step.text);
    }
    return list;
}

} // namespace mirevo
