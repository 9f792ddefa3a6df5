#pragma once
// Table-driven converters for the Japanese encodings: code page 932 as
// Windows maps it, EUC-JP (with the Windows eucJP-ms extensions where the
// standard table has no character) and ISO-2022-JP. The tables are taken once
// from the C library's converters; what these converters add is memory of the
// byte forms a file used, so that a character with several forms is written
// in the form it was read and an unchanged file comes back byte for byte.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace mirevo {

enum class JapaneseEncoding { Cp932, EucJp, Iso2022Jp };

// The byte forms of one file that the default writing would not give back.
struct ByteForms {
    // A character read in another form than the one written by default: the
    // form read (the code as the encoder's table holds it).
    std::unordered_map<char16_t, std::uint16_t> codes;
    // ISO-2022-JP: the designations the file used.
    bool jis1978 = false;         // ESC $ @ for JIS X 0208
    bool romanAfterKanji = false; // ESC ( J, not ESC ( B, to leave a two-byte run
    bool controlsInRoman = false; // spaces and controls stay in JIS-Roman
    bool halfWidthKana = false;   // ESC ( I
    bool noFinalReset = false;    // the file ended outside ASCII
    bool operator==(const ByteForms&) const = default;
};

struct JapaneseDecode {
    bool valid = true;                      // false: an invalid sequence stopped a strict run
    bool invalid = false;                   // some sequence became U+FFFD
    qsizetype invalidSequences = 0;         // how many did
    bool jisX0212 = false;                  // ISO-2022-JP: the file designated JIS X 0212
    std::shared_ptr<const ByteForms> forms; // null when the defaults give the file back
};

// Decodes all of `bytes` into `out` (one UTF-16 unit per byte at most, so
// `out` is sized once). Strict: stops at the first invalid sequence with
// `valid` false. Otherwise each invalid sequence becomes U+FFFD.
JapaneseDecode decodeJapanese(JapaneseEncoding encoding, QByteArrayView bytes, QString& out,
                              bool strict);

struct JapaneseEncode {
    QByteArray bytes;
    qsizetype firstUnmappable = -1; // index of the first character written as "?"
};

JapaneseEncode encodeJapanese(JapaneseEncoding encoding, QStringView text, const ByteForms* forms,
                              bool jisX0212);

// Whether the tables could be built (the C library's converters are there).
bool japaneseTablesAvailable();

} // namespace mirevo
