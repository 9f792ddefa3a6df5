/*
 * Implements the keyword search, the one-pass replace-all, the histories and the texts the find
 * window shows. The searches read the text through a PieceReader, and the keyword is folded
 * exactly when the reader folds its pieces. findAllKeywords gives match positions in the
 * document's own coordinates, and replaceInEditor turns them into Qt cursor positions before
 * editing. A history list always ends in a spare empty slot, which recordInHistory fills and
 * historyEntries leaves out.
 */
#include "search/FindReplace.h"

#include "editor/EditorView.h"
#include "search/TextFolding.h"
#include "search/TextSource.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace mirevo {

namespace {

// Folds a copy only when asked, so the keyword goes through the same folding as the reader's
// pieces.
QString foldedIf(bool fold, QString text) {
    if (fold)
        foldInPlace(text);
    return text;
}

} // namespace

qsizetype findKeyword(const TextSource& text, qsizetype from, const QString& keyword,
                      bool matchCase) {
    // The reader folds exactly when case is ignored. Folding keeps lengths, so a position found in
    // folded text is also a position in the real text.
    PieceReader reader(text, !matchCase);
    return findInPieces(reader, foldedIf(!matchCase, keyword), from);
}

QVector<qsizetype> findAllKeywords(const TextSource& text, const QString& keyword, bool matchCase) {
    QVector<qsizetype> matches;
    // An empty keyword gives no matches; findInPieces would also return -1 for it.
    if (keyword.isEmpty())
        return matches;
    PieceReader reader(text, !matchCase);
    const QString needle = foldedIf(!matchCase, keyword);
    // Resuming at the end of each match keeps matches apart: in "aaaa" the keyword "aa" matches at
    // 0 and 2, not at 1.
    for (qsizetype at = findInPieces(reader, needle, 0); at >= 0;
         at = findInPieces(reader, needle, at + needle.size()))
        matches.push_back(at);
    return matches;
}

void replaceInEditor(EditorView& box, const QVector<qsizetype>& matches, qsizetype keywordLength,
                     const QString& replacement) {
    if (matches.isEmpty())
        return;
    EditorDocument& model = box.model();
    // Each match's start and end as Qt positions: a match may span a place
    // where the document joins the pieces of a long line.
    QVector<qsizetype> ends;
    // Two entries per match, start then end, so for even i qt[i] and qt[i + 1] bound one match.
    ends.reserve(matches.size() * 2);
    for (qsizetype at : matches)
        ends << at << at + keywordLength;
    const QVector<int> qt = model.toQtPositions(ends);
    // Qt has no position between a CR and its LF: an end there stands at the
    // line's end. The match then takes the whole break and gives back the
    // half it does not cover, which becomes a line break of its own.
    std::vector<bool> insidePair(std::size_t(qt.size()));
    // Mapping back and comparing shows which positions fell between a CR and its LF: their round
    // trip lands somewhere else.
    for (qsizetype i = 0; i < qt.size(); ++i)
        insidePair[std::size_t(i)] = model.fromQtPosition(qt[i]) != ends[i];
    QTextCursor cursor(model.qtDocument());
    cursor.beginEditBlock();
    // Positions were taken before any edit, so each replacement's change in length is added to the
    // ones after it. For example, replacing a 3-character match with 5 characters moves every
    // later match 2 to the right.
    int shift = 0;
    for (qsizetype i = 0; i < qt.size(); i += 2) {
        const bool startInPair = insidePair[std::size_t(i)];
        const bool endInPair = insidePair[std::size_t(i + 1)];
        // An end inside a CR-LF pair is pushed one past the pair, so the selection takes the whole
        // break.
        const int end = qt[i + 1] + (endInPair ? 1 : 0) + shift;
        cursor.setPosition(qt[i] + shift);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        // Plain removal happens only when neither bound splits a line break; otherwise the
        // uncovered half of the break is written back around the replacement.
        if (replacement.isEmpty() && !startInPair && !endInPair) {
            cursor.removeSelectedText();
        } else {
            const QString text = (startInPair ? QStringLiteral("\r") : QString()) + replacement +
                                 (endInPair ? QStringLiteral("\n") : QString());
            model.insertText(cursor, text);
        }
        // After the insert the cursor stands at the end of the new text, so the difference from
        // the old end is the net change in length.
        shift += cursor.position() - end;
    }
    cursor.endEditBlock();
    box.setTextCursor(cursor);
    // Runs once, after the edit block is closed, rather than once per replacement.
    model.splitLongBlocks();
}

// For example, ["a", ""] recording "b" becomes ["a", "b", ""]; recording "a" again returns false
// and changes nothing. The loop skips the last entry, so the spare slot is never taken for a
// match.
bool recordInHistory(QStringList& history, const QString& text) {
    if (history.isEmpty())
        history.push_back(QString());
    for (qsizetype i = 0; i + 1 < history.size(); ++i) {
        if (history.at(i) == text)
            return false;
    }
    history.last() = text;
    history.push_back(QString());
    return true;
}

QStringList historyEntries(const QStringList& history) {
    // Drops the spare slot; qMax keeps an empty list from giving mid a length of -1.
    return history.mid(0, qMax<qsizetype>(0, history.size() - 1));
}

QString replaceAllCaption(const QString& keyword) {
    if (keyword.isEmpty())
        return QStringLiteral("文書内の全てのキーワードを置換する");
    return QStringLiteral("文書内の全ての「") + keyword + QStringLiteral("」を置換する");
}

QString notFoundMessage(const QString& keyword) {
    return QStringLiteral("文書内に「") + keyword + QStringLiteral("」は見つかりませんでした");
}

QString replacedAllMessage(const QString& keyword, const QString& replacement) {
    return QStringLiteral("文書内の全ての「") + keyword + QStringLiteral("」を「") + replacement +
           QStringLiteral("」に変換しました");
}

QString noKeywordMessage() {
    return QStringLiteral("検索キーワードが指定されていません");
}

} // namespace mirevo
