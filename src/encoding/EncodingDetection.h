#pragma once
// Finding the encoding of a file's bytes (after any byte-order mark) and
// reading them in it, in one pipeline: each candidate encoding (UTF-8,
// ISO-2022-JP when the bytes use its escapes or the page names it, code page
// 932, EUC-JP) reads the bytes; each reading is rated by its invalid
// sequences, by the charset the page declares and by how Japanese the text
// reads; one rule picks. Shift_JIS accepts almost any byte run, so a valid
// Shift_JIS reading never overrides a declaration; a declared encoding with
// few errors is read in that encoding with U+FFFD for each bad sequence.
#include "encoding/TextCodec.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace mirevo {

struct DetectedText {
    TextEncoding encoding; // with the byte forms the reading found
    QString text;          // line breaks as in the file
    qsizetype invalid = 0; // sequences that became U+FFFD
};

DetectedText detectAndDecode(QByteArrayView bytes);

// UTF-16 without a byte-order mark, known by the NUL bytes of mostly ASCII
// markup: true for big-endian, false for little-endian, nothing when the
// bytes do not show the pattern.
std::optional<bool> utf16WithoutMark(QByteArrayView bytes);

// The bytes are no text: they start with the signature of a picture, an
// archive, a PDF or a program, or their first 8 KiB are mostly control bytes.
bool looksBinary(QByteArrayView bytes);

// UTF-8 in one fast pass. Strict: false at the first invalid sequence.
// Otherwise each invalid sequence becomes U+FFFD, and the result tells
// whether there was any.
bool decodeUtf8(QByteArrayView bytes, QString& out, bool strict);

} // namespace mirevo
