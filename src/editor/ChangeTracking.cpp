#include "editor/ChangeTracking.h"

#include "editor/EditorDocument.h"

#include <QTextDocument>

namespace mirevo {

ChangeTracking::ChangeTracking(EditorDocument& document)
    : m_document(document) {
    QTextDocument* doc = document.qtDocument();
    connect(doc, &QTextDocument::contentsChange, this, &ChangeTracking::contentsChanged);
    // Undo or redo back to the point where the saved text was taken.
    connect(doc, &QTextDocument::modificationChanged, this, [this](bool modified) {
        if (!modified && !replacing())
            m_knownEqual = true;
    });
}

void ChangeTracking::takeSaved(QStringView text) {
    takeSaved(text, m_document.revision());
}

void ChangeTracking::takeSaved(QStringView text, quint64 revision) {
    m_saved = TextDigest(text);
    m_pendingSaved = {};
    savedChanged(revision);
}

void ChangeTracking::takeSaved(std::shared_future<TextDigest> digest, quint64 revision) {
    m_pendingSaved = std::move(digest);
    savedChanged(revision);
}

const TextDigest& ChangeTracking::saved() const {
    if (m_pendingSaved.valid()) {
        m_saved = m_pendingSaved.get();
        m_pendingSaved = {};
    }
    return m_saved;
}

void ChangeTracking::savedChanged(quint64 revision) {
    m_savedLineBreak = m_document.lineBreak();
    m_comparedRevision = ~quint64(0);
    if (revision == m_document.revision()) {
        m_document.qtDocument()->setModified(false);
        m_knownEqual = true;
    } else {
        // The editor changed after the text was taken: compare when asked.
        m_document.qtDocument()->setModified(true);
        m_knownEqual = false;
    }
    if (savedTaken)
        savedTaken();
}

bool ChangeTracking::piecesMatch(qsizetype first, qsizetype last) const {
    // The editor's text is read one piece at a time, never whole.
    DigestMatcher matcher(saved(), first, last);
    for (qsizetype at = matcher.from(); at < matcher.to(); at += TextDigest::PieceLength) {
        const qsizetype length = std::min(TextDigest::PieceLength, matcher.to() - at);
        if (!matcher.add(m_document.textRange(at, length)))
            break;
    }
    return matcher.matches();
}

bool ChangeTracking::fileTextMatches() const {
    const TextDigest& digest = saved();
    DigestMatcher matcher(digest, 0, digest.pieceCount() - 1);
    qsizetype length = 0;
    m_document.forEachFilePart([&](QStringView part) {
        length += part.size();
        return length <= digest.length() && (matcher.add(part) || length == digest.length());
    });
    return length == digest.length() && matcher.matches();
}

bool ChangeTracking::isChanged() const {
    // A new line-break style changes the text without touching the document.
    const LineBreak lineBreak = m_document.lineBreak();
    const bool sameBreaks = lineBreak == m_savedLineBreak;
    if (sameBreaks && (m_knownEqual || !m_document.qtDocument()->isModified()))
        return false;
    if (m_comparedRevision != m_document.revision() || m_comparedLineBreak != lineBreak) {
        m_comparedChanged =
            m_document.textLength() != saved().length() || !piecesMatch(0, saved().pieceCount() - 1);
        m_comparedRevision = m_document.revision();
        m_comparedLineBreak = lineBreak;
        if (sameBreaks)
            m_knownEqual = !m_comparedChanged;
    }
    return m_comparedChanged;
}

void ChangeTracking::contentsChanged(int position, int removed, int added) {
    if (replacing() || !m_knownEqual)
        return;
    if (m_document.lineBreak() != m_savedLineBreak) {
        // The text already differed by its line breaks: compare when asked.
        m_knownEqual = false;
        return;
    }
    if (removed != added || m_document.textLength() != saved().length()) {
        knowDifferent();
        return;
    }
    // The text equalled the saved text before this edit, so every piece
    // outside the range the edit touched still does.
    const QTextDocument* doc = m_document.qtDocument();
    const int last = doc->characterCount() - 1;
    const int from = qBound(0, position, last);
    const int to = qBound(from, position + added, last);
    const qsizetype start = m_document.fromQtPosition(from);
    const qsizetype end = m_document.fromQtPosition(to);
    // One character more on each side: a line break at the edge of the edit.
    const qsizetype firstPiece = TextDigest::pieceAt(std::max<qsizetype>(0, start - 1));
    const qsizetype lastPiece = std::min(TextDigest::pieceAt(end + 1), saved().pieceCount() - 1);
    if (lastPiece >= firstPiece && !piecesMatch(firstPiece, lastPiece))
        knowDifferent();
}

void ChangeTracking::knowDifferent() {
    m_knownEqual = false;
    m_comparedRevision = m_document.revision();
    m_comparedLineBreak = m_document.lineBreak();
    m_comparedChanged = true;
}

} // namespace mirevo
