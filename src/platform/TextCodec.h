#pragma once
// Reading and writing document files: finding the encoding of a file's bytes,
// decoding them to the editor's text, and encoding the text back so that an
// unchanged document is written as the very bytes it was read from. All
// conversions go through ICU, which tells us when a character cannot be
// represented (instead of replacing it silently).
#include "platform/LineBreak.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace mirevo {

struct TextEncoding {
    // Converter name given to ICU: "UTF-8", "windows-31j" (code page 932 in
    // its Windows form), "EUC-JP", "ISO-2022-JP", or the locale's code set.
    QByteArray icuName;
    bool bom = false; // a UTF-8 byte-order mark is written back
    bool operator==(const TextEncoding&) const = default;
};

TextEncoding utf8Encoding(bool bom = false);
TextEncoding shiftJisEncoding(); // code page 932 as Windows maps it
TextEncoding eucJpEncoding();
TextEncoding iso2022JpEncoding();

// The encoding of new documents: the locale's code set, UTF-8 when that is
// plain ASCII (C/POSIX locale) or unknown to ICU.
TextEncoding localeEncoding();

// "UTF-8", "UTF-8 (BOM)", "Shift_JIS", "EUC-JP", "ISO-2022-JP"; other
// encodings by their converter name.
QString encodingDisplayName(const TextEncoding& encoding);

struct DecodedDocument {
    // Line breaks normalised to `lineBreak` (every CR LF, lone LF and lone CR
    // becomes that sequence); ends before the first NUL byte.
    QString text;
    TextEncoding encoding;
    LineBreak lineBreak = LineBreak::CrLf; // from the first line break; CrLf when none
    bool cutAtNul = false;                 // a NUL byte ended the text early
    // Some bytes were invalid in every candidate encoding and became U+FFFD:
    // writing the text back would not give the same bytes.
    bool invalidBytes = false;
};

// Detects the encoding of a file's bytes and decodes them. Detection order:
// UTF-8 byte-order mark; ISO-2022-JP (7-bit bytes holding its escape
// sequences); valid UTF-8 (plain ASCII included); the charset named by the
// page's meta tag when the bytes are valid in it; whichever of code page 932
// and EUC-JP is valid, the more Japanese-looking text when both are; code
// page 932 with substitutes as the last resort.
DecodedDocument decodeDocument(QByteArrayView bytes);

struct EncodedDocument {
    QByteArray bytes;
    bool lossy = false;             // some character was written as the substitute "?"
    qsizetype firstUnmappable = -1; // index in the text of the first such character
};

// Encodes text as given (its line breaks already in the document's style),
// with a byte-order mark first when `encoding.bom` is set.
EncodedDocument encodeDocument(QStringView text, const TextEncoding& encoding);

} // namespace mirevo
