// The document's soft joins: positions that skip them, reading lines across
// them, and cutting lines that grow too long.
#include "editor/EditorDocument.h"

#include "editor/EditorMarks.h"

#include <QTextCursor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace mirevo {

namespace editormarks {

std::vector<qsizetype> pieceCuts(QStringView line, qsizetype longLine, qsizetype piece) {
    std::vector<qsizetype> cuts;
    if (line.size() <= longLine)
        return cuts;
    // Markup reads best when a piece ends after a tag or between words.
    const qsizetype slack = piece / 8;
    for (qsizetype from = 0; line.size() - from > piece;) {
        qsizetype cut = from + piece;
        for (qsizetype i = cut; i > cut - slack; --i) {
            if (line[i - 1] == u'>' || line[i - 1] == u' ') {
                cut = i;
                break;
            }
        }
        if (line[cut - 1].isHighSurrogate() && line[cut].isLowSurrogate())
            --cut;
        cuts.push_back(cut);
        from = cut;
    }
    return cuts;
}

bool hasLineLongerThan(QStringView text, qsizetype longLine) {
    if (text.size() <= longLine)
        return false;
    qsizetype lineStart = 0;
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\n' || c == u'\r')
            lineStart = i + 1;
        else if (i - lineStart >= longLine)
            return true;
    }
    return false;
}

} // namespace editormarks

using namespace editormarks;

bool EditorDocument::isJoined(const QTextBlock& block) const {
    return !m_joins.empty() && block.position() > 0 &&
           std::binary_search(m_joins.begin(), m_joins.end(), block.position() - 1);
}

QTextBlock EditorDocument::lineStart(QTextBlock block) const {
    while (block.isValid() && isJoined(block))
        block = block.previous();
    return block;
}

QTextBlock EditorDocument::lineEnd(QTextBlock block) const {
    while (block.next().isValid() && isJoined(block.next()))
        block = block.next();
    return block;
}

QString EditorDocument::readLine(QTextBlock& block) const {
    const int start = block.position();
    QTextBlock last = block;
    for (QTextBlock next = block.next(); next.isValid() && isJoined(next); next = next.next())
        last = next;
    block = last.next();
    if (last.position() == start && !m_keptChars)
        return last.text();
    QTextCursor cursor(m_document);
    cursor.setPosition(start);
    cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    return documentTextFromQt(cursor.selectedText(), start);
}

int EditorDocument::joinsBefore(int qtPosition) const {
    return int(std::lower_bound(m_joins.begin(), m_joins.end(), qtPosition) - m_joins.begin());
}

void EditorDocument::dropJoins(QString& raw, int qtStart) const {
    const auto first = std::lower_bound(m_joins.begin(), m_joins.end(), qtStart);
    const auto last = std::lower_bound(first, m_joins.end(), qtStart + int(raw.size()));
    if (first == last)
        return;
    QChar* data = raw.data();
    qsizetype out = *first - qtStart;
    auto join = first;
    for (qsizetype in = out; in < raw.size(); ++in) {
        if (join != last && in == *join - qtStart) {
            ++join;
            continue;
        }
        data[out++] = data[in];
    }
    raw.truncate(out);
}

qsizetype EditorDocument::fromQtPosition(int qtPosition) const {
    const int joins = joinsBefore(qtPosition);
    if (m_lineBreak != LineBreak::CrLf)
        return qtPosition - joins;
    const int breaks = m_document->findBlock(qtPosition).blockNumber() - joins;
    return qsizetype(qtPosition) - joins + breaks;
}

int EditorDocument::toQtPosition(qsizetype position, bool afterJoin) const {
    const QTextDocument* doc = m_document;
    const int qtLength = doc->characterCount() - 1;
    if (position <= 0)
        return 0;
    if (m_lineBreak != LineBreak::CrLf) {
        // The join i stands at text position m_joins[i] - i: count the joins
        // standing before the position (or at it, to land after them).
        int low = 0;
        int high = int(m_joins.size());
        while (low < high) {
            const int mid = low + (high - low) / 2;
            if (m_joins[mid] - mid < position + (afterJoin ? 1 : 0))
                low = mid + 1;
            else
                high = mid;
        }
        return int(qMin<qsizetype>(position + low, qtLength));
    }
    // Find the last block that starts at or before the position.
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {
        const int mid = low + (high - low + 1) / 2;
        if (fromQtPosition(doc->findBlockByNumber(mid).position()) <= position)
            low = mid;
        else
            high = mid - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(low);
    const qsizetype inBlock = position - fromQtPosition(block.position());
    if (inBlock == 0 && !afterJoin && isJoined(block))
        return block.position() - 1; // the end of the piece before
    // A position inside the CR LF pair falls back to the end of the line.
    return block.position() + int(qMin<qsizetype>(inBlock, block.length() - 1));
}

QVector<int> EditorDocument::toQtPositions(const QVector<qsizetype>& positions) const {
    QVector<int> result;
    result.reserve(positions.size());
    const int extra = extraPerBreak();
    QTextBlock block = m_document->begin();
    qsizetype blockStart = 0; // text position of the block's start
    int number = 0;           // the block's number
    std::size_t joins = 0;    // joins before the block
    for (qsizetype position : positions) {
        for (QTextBlock next = block.next(); next.isValid(); next = next.next()) {
            std::size_t nextJoins = joins;
            while (nextJoins < m_joins.size() && m_joins[nextJoins] < next.position())
                ++nextJoins;
            const bool joined = nextJoins > 0 && m_joins[nextJoins - 1] == next.position() - 1;
            const qsizetype nextStart = qsizetype(next.position()) - qsizetype(nextJoins) +
                                        (qsizetype(number + 1) - qsizetype(nextJoins)) * extra;
            // A position at a join stays at the end of the piece before it.
            if (nextStart > position || (nextStart == position && joined))
                break;
            block = next;
            blockStart = nextStart;
            joins = nextJoins;
            ++number;
        }
        result.push_back(block.position() +
                         int(qMin<qsizetype>(position - blockStart, block.length() - 1)));
    }
    return result;
}

void EditorDocument::trackJoins(int position, int removed, int added) {
    const QTextDocument* doc = m_document;
    if (m_joinsPossible) {
        auto first = std::lower_bound(m_joins.begin(), m_joins.end(), position);
        auto last = std::lower_bound(first, m_joins.end(), position + removed);
        first = m_joins.erase(first, last);
        for (auto it = first; it != m_joins.end(); ++it)
            *it += added - removed;
        // Look again at the separators in and next to what changed: undo and
        // redo bring joins back with their formats.
        const int from = qMax(0, position - 1);
        const int to = position + added + 1;
        first = std::lower_bound(m_joins.begin(), m_joins.end(), from);
        last = std::lower_bound(first, m_joins.end(), to);
        first = m_joins.erase(first, last);
        std::vector<int> found;
        for (QTextBlock block = doc->findBlock(from); block.isValid() && block.position() <= to;
             block = block.next()) {
            const int separator = block.position() - 1;
            if (separator >= from && separator < to &&
                block.charFormat().hasProperty(kJoinProperty))
                found.push_back(separator);
        }
        m_joins.insert(first, found.begin(), found.end());
    }
    // Blocks grown too long are cut once the edit is done.
    bool longBlock = false;
    for (QTextBlock block = doc->findBlock(position);
         block.isValid() && block.position() <= position + added; block = block.next()) {
        if (block.length() - 1 > kLongLine) {
            longBlock = true;
            break;
        }
    }
    if (!longBlock)
        return;
    const bool scheduled = m_splitFrom >= 0;
    m_splitFrom = scheduled ? qMin(m_splitFrom, position) : position;
    m_splitTo = scheduled ? qMax(m_splitTo, position + added) : position + added;
    if (!scheduled)
        QTimer::singleShot(0, this, &EditorDocument::splitLongBlocks);
}

void EditorDocument::splitLongBlocks() {
    if (m_splitFrom < 0)
        return;
    QTextDocument* doc = m_document;
    std::vector<std::pair<int, std::vector<qsizetype>>> cuts;
    for (QTextBlock block = doc->findBlock(m_splitFrom);
         block.isValid() && block.position() <= m_splitTo; block = block.next()) {
        if (block.length() - 1 > kLongLine)
            cuts.emplace_back(block.position(), pieceCuts(block.text(), kLongLine, kPiece));
    }
    m_splitFrom = m_splitTo = -1;
    if (cuts.empty())
        return;
    // The cuts become part of the edit that made the lines long, so that
    // undo never stops at a state that differs only by joins.
    m_joinsPossible = true;
    QTextCharFormat join = plainFormat();
    join.setProperty(kJoinProperty, 1);
    QTextCursor cursor(doc);
    cursor.joinPreviousEditBlock();
    for (auto block = cuts.rbegin(); block != cuts.rend(); ++block) {
        for (auto cut = block->second.rbegin(); cut != block->second.rend(); ++cut) {
            cursor.setPosition(block->first + int(*cut));
            cursor.insertBlock(cursor.blockFormat(), join);
        }
    }
    cursor.endEditBlock();
}

} // namespace mirevo
