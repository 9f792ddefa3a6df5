/*
 * Hashes a text piece by piece, with BLAKE2b-256 over each run of `PieceLength` UTF-16 code units,
 * and keeps the 32-byte results end to end. `digestInBackground` does the same hashing on a thread
 * started by `std::async`, or on the calling thread when no thread can be started. `DigestMatcher`
 * hashes text handed to it in parts of any size, using the same absolute piece boundaries, and
 * compares each finished piece with the stored digest. Both sides hash the same raw `QChar` bytes,
 * so a digest and a matcher agree only when they run in the same process byte order.
 */
#include "storage/TextDigest.h"

#include <algorithm>
#include <system_error>

namespace mirevo {

namespace {

// `DigestSize` has to equal this algorithm's output (256 bits, 32 bytes), because `pieceDigest`
// cuts `m_digests` into slices of exactly that many bytes.
constexpr auto Algorithm = QCryptographicHash::Blake2b_256;
constexpr qsizetype DigestSize = 32;

// A view over the UTF-16 code units as bytes, with no copy: 3 characters give 6 bytes. The
// caller's string has to outlive the view.
QByteArrayView bytesOf(QStringView text) {
    return {reinterpret_cast<const char*>(text.data()), text.size() * qsizetype(sizeof(QChar))};
}

} // namespace

TextDigest::TextDigest(QStringView text)
    : m_length(text.size()) {
    // `m_length` is already set at this point, so `pieceCount()` is correct here: 70000 characters
    // give 3 pieces, so 96 bytes are reserved.
    m_digests.reserve(pieceCount() * DigestSize);
    QCryptographicHash hash(Algorithm);
    // The last piece may be short: 70000 characters hash as 32768, 32768 and 4464. An empty text
    // hashes nothing and leaves `m_digests` empty.
    for (qsizetype at = 0; at < text.size(); at += PieceLength) {
        // The one hash object is reused for every piece, so it has to start fresh each time, or a
        // piece's digest would cover everything before it too.
        hash.reset();
        hash.addData(bytesOf(text.sliced(at, std::min(PieceLength, text.size() - at))));
        m_digests += hash.resultView();
    }
}

// `piece` must be below `pieceCount()`. Digest `k` sits at bytes `k*32` to `k*32+31`.
QByteArrayView TextDigest::pieceDigest(qsizetype piece) const {
    return QByteArrayView(m_digests).sliced(piece * DigestSize, DigestSize);
}

std::shared_future<TextDigest> digestInBackground(QString text) {
    try {
        // `std::async` with `launch::async` reports that it cannot start a thread by throwing
        // `std::system_error`, which the catch below handles.
        return std::async(std::launch::async,
                          [text]() mutable {
                              TextDigest digest(text);
                              // Clearing the captured string drops this task's share of the text
                              // as soon as the digest exists, rather than whenever the task object
                              // goes away.
                              text = QString(); // the task outlives the hashing
                              return digest;
                          })
            .share();
    } catch (const std::system_error&) {
        // No thread to be had: the digest is made here.
        std::promise<TextDigest> made;
        // The future returned here is already ready, so a caller waiting on it never blocks.
        made.set_value(TextDigest(text));
        return made.get_future().share();
    }
}

// Piece numbers become text positions, clamped to the length. For length 70000 with first=1 and
// last=5, `from` is 32768 and `to` is 70000. A first piece past the end gives from == to, so
// nothing is wanted.
DigestMatcher::DigestMatcher(const TextDigest& digest, qsizetype first, qsizetype last)
    : m_digest(digest)
    , m_from(std::min(first * TextDigest::PieceLength, digest.length()))
    , m_to(std::min((last + 1) * TextDigest::PieceLength, digest.length()))
    , m_position(m_from)
    , m_hash(Algorithm) {}

// Each turn takes characters only up to the end of the current piece (clamped to `m_to`, so a
// short last piece still completes) and compares once the piece is whole. Example: with to=70000,
// a first part of 40000 characters finishes piece 0 at 32768, compares it, and hashes 7232
// characters of piece 1.
bool DigestMatcher::add(QStringView part) {
    while (!part.isEmpty() && m_position < m_to && !m_differs) {
        const qsizetype piece = TextDigest::pieceAt(m_position);
        const qsizetype pieceEnd = std::min((piece + 1) * TextDigest::PieceLength, m_to);
        const qsizetype taken = std::min(part.size(), pieceEnd - m_position);
        m_hash.addData(bytesOf(part.first(taken)));
        part = part.sliced(taken);
        m_position += taken;
        if (m_position == pieceEnd) {
            m_differs = m_hash.resultView() != m_digest.pieceDigest(piece);
            m_hash.reset();
        }
    }
    // Characters past `m_to`, or after a mismatch, are ignored. True means more text is still
    // wanted.
    return m_position < m_to && !m_differs;
}

} // namespace mirevo
