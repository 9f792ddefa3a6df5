#pragma once
// A text's length and a digest of each of its pieces of `PieceLength`
// characters: enough to tell whether another text equals it, and to check
// again only the pieces an edit touched, without keeping the text itself.
#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QStringView>

#include <future>

namespace mirevo {

class TextDigest {
public:
    static constexpr qsizetype PieceLength = 32 * 1024;

    // The digest of the empty text.
    TextDigest() = default;
    explicit TextDigest(QStringView text);

    qsizetype length() const { return m_length; }
    qsizetype pieceCount() const { return (m_length + PieceLength - 1) / PieceLength; }
    // The piece holding the character at the position.
    static qsizetype pieceAt(qsizetype position) { return position / PieceLength; }
    QByteArrayView pieceDigest(qsizetype piece) const;

private:
    qsizetype m_length = 0;
    QByteArray m_digests; // one after the other, DigestSize bytes each
};

// The text's digest, made on a worker thread: the text is shared, not copied,
// and let go once digested.
std::shared_future<TextDigest> digestInBackground(QString text);

// Compares a text handed over in parts of any size, from the start of piece
// `first` on, with the pieces first..last of a digest; it stops at the first
// piece that differs.
class DigestMatcher {
public:
    DigestMatcher(const TextDigest& digest, qsizetype first, qsizetype last);

    // The text positions the compared pieces cover.
    qsizetype from() const { return m_from; }
    qsizetype to() const { return m_to; }
    // The next characters; false once no more are wanted.
    bool add(QStringView part);
    // Every compared piece came in whole and equals its digest.
    bool matches() const { return m_position == m_to && !m_differs; }

private:
    const TextDigest& m_digest;
    qsizetype m_from;
    qsizetype m_to;
    qsizetype m_position;
    bool m_differs = false;
    QCryptographicHash m_hash;
};

} // namespace mirevo
