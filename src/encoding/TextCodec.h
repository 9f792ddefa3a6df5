#pragma once
// Reading and writing document files: finding the encoding of a file's bytes,
// decoding them to the editor's text, and encoding the text back so that an
// unchanged document is written as the very bytes it was read from. All
// conversions go through ICU, which tells us when a character cannot be
// represented (instead of replacing it silently). The Japanese encodings go
// through tables of our own (JapaneseCodecs), which remember the byte forms a
// file used.
#include "encoding/JapaneseCodecs.h"
#include "encoding/LineBreak.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace mirevo {

struct TextEncoding {
    // Converter name: "UTF-8", "UTF-16LE", "UTF-16BE", "windows-31j" (code
    // page 932 in its Windows form), "EUC-JP", "ISO-2022-JP",
    // "ISO-2022-JP-1", or the locale's code set.
    QByteArray icuName;
    bool bom = false; // a byte-order mark is written back (UTF-8, UTF-16)
    // The byte forms the file was read in, written back the same way.
    std::shared_ptr<const ByteForms> forms = {};
    // Equal encodings may differ in the forms they remember.
    bool operator==(const TextEncoding& other) const {
        return icuName == other.icuName && bom == other.bom;
    }
};

TextEncoding utf8Encoding(bool bom = false);
TextEncoding shiftJisEncoding(); // code page 932 as Windows maps it
TextEncoding eucJpEncoding();
TextEncoding iso2022JpEncoding();
TextEncoding utf16Encoding(bool bigEndian); // always with its byte-order mark

// The encoding of new documents: the locale's code set, UTF-8 when that is
// plain ASCII (C/POSIX locale) or unknown to ICU.
TextEncoding localeEncoding();

// "UTF-8", "UTF-8 (BOM)", "UTF-16LE", "UTF-16BE", "Shift_JIS", "EUC-JP",
// "ISO-2022-JP"; other
// encodings by their converter name.
QString encodingDisplayName(const TextEncoding& encoding);

struct DecodedDocument {
    // Line breaks normalised to `lineBreak` (every CR LF, lone LF and lone CR
    // becomes that sequence); ends before the first NUL character.
    QString text;
    TextEncoding encoding;
    LineBreak lineBreak = LineBreak::CrLf; // from the first line break; CrLf when none
    // Each line's own break, in order, when the file mixes styles; empty when
    // every break is `lineBreak`.
    std::vector<LineBreak> lineBreaks;
    bool cutAtNul = false; // a NUL character ended the text early
    // The bytes are no text (a picture, an archive, a program): nothing is read.
    bool notText = false;
    // Some bytes were invalid in the encoding chosen and became U+FFFD:
    // writing the text back would not give the same bytes.
    bool invalidBytes = false;
};

// Detects the encoding of a file's bytes and decodes them: a UTF-8 or
// UTF-16 byte-order mark decides; otherwise the candidates are weighed as
// EncodingDetection describes.
DecodedDocument decodeDocument(QByteArrayView bytes);

struct EncodedDocument {
    QByteArray bytes;
    bool lossy = false;             // some character was written as the substitute "?"
    qsizetype firstUnmappable = -1; // index in the text of the first such character
};

// Encodes text as given (its line breaks already in the document's style),
// with a byte-order mark first when `encoding.bom` is set, in the byte forms
// the encoding remembers.
EncodedDocument encodeDocument(QStringView text, const TextEncoding& encoding);

} // namespace mirevo
