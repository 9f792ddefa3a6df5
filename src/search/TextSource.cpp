/*
 * Adapts the editor's document model to TextSource and implements cached piece reading and the
 * search over it. findInPieces asks the PieceReader for views long enough to hold the needle. The
 * reader reuses its kept piece while the revision is unchanged and the piece covers the request.
 */
#include "search/TextSource.h"

#include "editor/EditorView.h"
#include "search/TextFolding.h"

namespace mirevo {

qsizetype EditorSource::length() const {
    return m_box.model().textLength();
}

QString EditorSource::read(qsizetype start, qsizetype count) const {
    return m_box.model().textRange(start, count);
}

quint64 EditorSource::revision() const {
    return m_box.model().revision();
}

QStringView PieceReader::from(qsizetype start, qsizetype minimum) {
    const qsizetype total = m_source.length();
    start = qBound<qsizetype>(0, start, total);
    // Any change of revision discards the kept piece, so an edit between calls never yields old
    // text.
    const bool current = m_valid && m_revision == m_source.revision();
    const qsizetype end = m_start + m_piece.size();
    const bool covers =
        current && start >= m_start && start <= end && (end - start >= minimum || end == total);
    if (!covers) {
        m_revision = m_source.revision();
        m_start = start;
        // At least twice the minimum, so even a long needle leaves room to move forward in one
        // piece.
        m_piece = m_source.read(start, qMax(2 * minimum, PieceSize));
        if (m_fold)
            foldInPlace(m_piece);
        m_valid = true;
    }
    return QStringView(m_piece).mid(start - m_start);
}

qsizetype findInPieces(PieceReader& reader, QStringView needle, qsizetype from) {
    const qsizetype n = needle.size();
    if (n == 0 || from < 0)
        return -1;
    for (;;) {
        const qsizetype total = reader.length();
        if (from + n > total)
            return -1;
        const QStringView view = reader.from(from, n);
        const qsizetype at = view.indexOf(needle);
        if (at >= 0)
            return from + at;
        if (from + view.size() >= total)
            return -1;
        // The next piece repeats the last n - 1 characters: a match may straddle.
        from += view.size() - n + 1;
    }
}

} // namespace mirevo
