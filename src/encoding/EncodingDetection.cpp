#include "encoding/EncodingDetection.h"

#include "encoding/Utf8.h"

#include <unicode/ustring.h>

#include <algorithm>
#include <bitset>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace mirevo {

namespace {

// The encodings a file is read in, in the order that breaks ties.
enum class Kind { Utf8, Iso2022Jp, Cp932, EucJp };

// Makes `out` hold `size` units, allocating exactly that much when its buffer
// is too small (a plain resize would round a large request up).
void prepareBuffer(QString& out, qsizetype size) {
    if (out.capacity() < size)
        out = QString(size, Qt::Uninitialized);
    else
        out.resize(size);
}

// How a text's non-ASCII bytes fare as UTF-8.
struct Utf8Stats {
    qsizetype valid = 0;   // well-formed multi-byte sequences
    qsizetype invalid = 0; // bytes or cut sequences that are no character
    bool cutAtEnd = false; // the last invalid sequence is a character cut by the end
};

// Counts the valid and invalid UTF-8 sequences, and stops early once neither
// "mostly UTF-8" nor "more plausible as UTF-8" can come out any more.
Utf8Stats utf8Stats(QByteArrayView bytes) {
    Utf8Stats stats;
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        bool cut = false;
        const int length = utf8SequenceAt(p, end, &cut);
        if (length > 0) {
            ++stats.valid;
            p += length;
            continue;
        }
        ++stats.invalid;
        stats.cutAtEnd = cut;
        ++p;
        const qsizetype reachable = stats.valid + (end - p) / 2;
        if (stats.invalid * 2 >= reachable && stats.invalid * 1000 >= reachable)
            break;
    }
    return stats;
}

// Only a few sequences are bad: stray Latin-1 or Windows-1252 bytes, or the
// last character cut by the end of the file.
bool mostlyUtf8(const Utf8Stats& stats) {
    return stats.valid > 0 &&
           (stats.invalid * 1000 < stats.valid || (stats.invalid == 1 && stats.cutAtEnd));
}

// Level 1 of JIS X 0208: the kanji in everyday use.
const std::bitset<0x5200>& commonKanji() {
    static const std::bitset<0x5200> set = [] {
        std::bitset<0x5200> bits;
        QByteArray codes;
        for (int row = 0xB0; row <= 0xCF; ++row) {
            for (int cell = 0xA1; cell <= 0xFE; ++cell) {
                codes.append(char(row));
                codes.append(char(cell));
            }
        }
        QString kanji;
        decodeJapanese(JapaneseEncoding::EucJp, codes, kanji, false);
        for (QChar c : std::as_const(kanji)) {
            if (c.unicode() >= 0x4E00 && c.unicode() < 0x4E00 + 0x5200)
                bits.set(c.unicode() - 0x4E00);
        }
        return bits;
    }();
    return set;
}

// How much a text reads as Japanese. Kana, common kanji and Japanese
// punctuation count for it; what a misread produces counts against it: C1
// controls, private use, half-width punctuation (the lead bytes of EUC-JP
// kana read as code page 932), and kanji that stand with no kana or Japanese
// punctuation between ASCII characters (half-width kana read as EUC-JP give
// such runs of unrelated kanji). Half-width katakana count for it once two
// stand together: old Shift_JIS pages write whole words that way.
long long japaneseScore(QStringView text) {
    const auto& kanji = commonKanji();
    long long score = 0;
    long long runKanji = 0; // the kanji of the current non-ASCII run, counted at its end
    bool runHasKana = false;
    bool afterHalfWidth = false;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        const bool halfWidth = c >= 0xFF66 && c <= 0xFF9F;
        if (c < 0x80) {
            score += runHasKana ? runKanji : 0;
            runKanji = 0;
            runHasKana = false;
        } else if (c >= 0x3041 && c <= 0x309F) {
            score += 3; // hiragana
            runHasKana = true;
        } else if (c >= 0x30A1 && c <= 0x30FF) {
            score += 2; // katakana
            runHasKana = true;
        } else if (c >= 0x4E00 && c <= 0x9FFF) {
            runKanji += kanji.test(c - 0x4E00) ? 2 : 0;
        } else if ((c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF60)) {
            score += 1; // Japanese punctuation, full-width letters and digits
            runHasKana = true;
        } else if (halfWidth) {
            score += afterHalfWidth ? 1 : -1;
        } else if (c >= 0xFF61 && c <= 0xFF65) {
            score -= 2; // half-width punctuation
        } else if (c <= 0x9F || (c >= 0xE000 && c <= 0xF8FF)) {
            score -= 4; // C1 controls, private use
        } else {
            score -= 1; // other symbols and scripts
        }
        afterHalfWidth = halfWidth;
    }
    return score + (runHasKana ? runKanji : 0);
}

bool isIso2022JpDesignation(QByteArrayView rest) {
    static constexpr const char* designations[] = {"$@",  "$B", "$(@", "$(B",
                                                   "$(D", "(B", "(J",  "(I"};
    return std::any_of(std::begin(designations), std::end(designations),
                       [rest](const char* d) { return rest.startsWith(d); });
}

// The bytes hold at least one ISO-2022-JP escape sequence.
bool hasIso2022JpDesignation(QByteArrayView bytes) {
    for (qsizetype i = bytes.indexOf('\x1b'); i >= 0; i = bytes.indexOf('\x1b', i + 1)) {
        if (isIso2022JpDesignation(bytes.sliced(i + 1)))
            return true;
    }
    return false;
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

// Case-insensitive search for a lower-case ASCII needle.
qsizetype indexOfAsciiCaseless(QByteArrayView haystack, QByteArrayView needle, qsizetype from) {
    const qsizetype last = haystack.size() - needle.size();
    for (qsizetype i = from; i <= last; ++i) {
        qsizetype k = 0;
        while (k < needle.size() && asciiLower(haystack[i + k]) == needle[k])
            ++k;
        if (k == needle.size())
            return i;
    }
    return -1;
}

bool isHtmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// The value of "charset=" inside one meta tag, lower-cased; empty when none.
// Covers <meta charset="x"> and content="text/html; charset=x".
QByteArray charsetInTag(QByteArrayView tag) {
    qsizetype at = 0;
    while ((at = indexOfAsciiCaseless(tag, "charset", at)) >= 0) {
        qsizetype i = at + 7;
        at = i;
        while (i < tag.size() && isHtmlSpace(tag[i]))
            ++i;
        if (i >= tag.size() || tag[i] != '=')
            continue;
        ++i;
        while (i < tag.size() && (isHtmlSpace(tag[i]) || tag[i] == '"' || tag[i] == '\''))
            ++i;
        QByteArray value;
        while (i < tag.size() && !isHtmlSpace(tag[i]) && tag[i] != '"' && tag[i] != '\'' &&
               tag[i] != ';' && tag[i] != '/')
            value.append(asciiLower(tag[i++]));
        if (!value.isEmpty())
            return value;
    }
    return {};
}

// The charset named by the first meta tag that names one, near the start.
QByteArray declaredCharset(QByteArrayView bytes) {
    constexpr qsizetype kLookAhead = 8192;
    const QByteArrayView head = bytes.first(std::min(bytes.size(), kLookAhead));
    qsizetype at = 0;
    while ((at = indexOfAsciiCaseless(head, "<meta", at)) >= 0) {
        qsizetype end = head.indexOf('>', at);
        if (end < 0)
            end = head.size();
        const QByteArray charset = charsetInTag(head.sliced(at, end - at));
        if (!charset.isEmpty())
            return charset;
        at = end;
    }
    return {};
}

std::optional<TextEncoding> encodingForCharset(const QByteArray& charset) {
    static constexpr const char* shiftJis[] = {"shift_jis",  "shift-jis",   "sjis",       "x-sjis",
                                               "cp932",      "windows-31j", "ms_kanji",   "ms932",
                                               "csshiftjis", "x-ms-cp932",  "windows-932"};
    static constexpr const char* eucJp[] = {"euc-jp", "x-euc-jp", "eucjp", "cseucpkdfmtjapanese"};
    static constexpr const char* iso2022Jp[] = {"iso-2022-jp", "csiso2022jp"};
    auto named = [&charset](const auto& names) {
        return std::any_of(std::begin(names), std::end(names),
                           [&charset](const char* name) { return charset == name; });
    };
    if (named(shiftJis))
        return shiftJisEncoding();
    if (named(eucJp))
        return eucJpEncoding();
    if (named(iso2022Jp))
        return iso2022JpEncoding();
    if (charset == "utf-8" || charset == "utf8")
        return utf8Encoding();
    return std::nullopt;
}
// ---- The pipeline ----

// How well a candidate's reading fits the bytes, best first.
enum class Fit {
    Sure,          // valid UTF-8 with multi-byte characters, valid ISO-2022-JP with escapes:
                   // neither comes about by chance
    MostlyUtf8,    // UTF-8 with under 1 bad sequence in 1,000, or only its last character cut
    AsDeclared,    // the declared encoding, valid or with few errors
    Valid,         // no invalid sequence
    DeclaredLoose, // declared code page 932 with few errors: it accepts almost any
                   // byte run, so a valid reading in a stricter encoding beats it
    Plausible,     // a strict encoding (not code page 932) with at least two of three
                   // sequences valid: bytes of another encoding rarely are
    Damaged,       // many errors: the fewest in proportion wins
};

struct Candidate {
    Kind kind = Kind::Utf8;
    TextEncoding encoding;
    bool declared = false;
    Fit fit = Fit::Damaged;
    bool counted = false;    // `invalid` and `sequences` are known, and `text` read leniently
    qsizetype invalid = 0;   // sequences that are no character (or a C1 control)
    qsizetype sequences = 0; // non-ASCII sequences read, invalid ones included
    std::optional<long long> japanese;
    QString text;
};

Candidate candidateFor(Kind kind, std::optional<Kind> declared) {
    Candidate c;
    c.kind = kind;
    c.declared = declared == kind;
    return c;
}

// Few errors: at most one in ten non-ASCII sequences (one in a short page).
bool fewErrors(qsizetype invalid, qsizetype sequences) {
    return invalid * 10 <= std::max<qsizetype>(sequences, 10);
}

qsizetype nonAsciiCount(QStringView text) {
    return std::count_if(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; });
}

// C1 controls: the single bytes that EUC-JP passes through are no text either.
qsizetype c1Count(QStringView text) {
    return std::count_if(text.begin(), text.end(),
                         [](QChar c) { return c.unicode() >= 0x80 && c.unicode() <= 0x9F; });
}

// The rating of a reading that is not valid.
Fit damagedFit(const Candidate& c) {
    if (c.declared && fewErrors(c.invalid, c.sequences))
        return c.kind == Kind::Cp932 ? Fit::DeclaredLoose : Fit::AsDeclared;
    if (c.kind != Kind::Cp932 && c.sequences > c.invalid * 3)
        return Fit::Plausible;
    return Fit::Damaged;
}

long long japaneseOf(Candidate& c) {
    if (!c.japanese)
        c.japanese = japaneseScore(c.text);
    return *c.japanese;
}

// The one rule: the better fit; among damaged readings the smaller share of
// errors; then the declared encoding; then the reading that is more Japanese.
// On a tie the earlier candidate stays.
bool better(Candidate& a, Candidate& b) {
    if (a.fit != b.fit)
        return a.fit < b.fit;
    if (a.fit == Fit::Damaged) {
        const qsizetype left = a.invalid * std::max<qsizetype>(b.sequences, 1);
        const qsizetype right = b.invalid * std::max<qsizetype>(a.sequences, 1);
        if (left != right)
            return left < right;
    }
    if (a.declared != b.declared)
        return a.declared;
    return japaneseOf(a) > japaneseOf(b);
}

JapaneseEncoding japaneseEncodingOf(Kind kind) {
    switch (kind) {
    case Kind::EucJp:
        return JapaneseEncoding::EucJp;
    case Kind::Iso2022Jp:
        return JapaneseEncoding::Iso2022Jp;
    default:
        return JapaneseEncoding::Cp932;
    }
}

TextEncoding encodingOf(Kind kind) {
    switch (kind) {
    case Kind::Cp932:
        return shiftJisEncoding();
    case Kind::EucJp:
        return eucJpEncoding();
    case Kind::Iso2022Jp:
        return iso2022JpEncoding();
    default:
        return utf8Encoding();
    }
}

std::optional<Kind> kindOf(const std::optional<TextEncoding>& encoding) {
    for (Kind kind : {Kind::Utf8, Kind::Cp932, Kind::EucJp, Kind::Iso2022Jp}) {
        if (encoding == encodingOf(kind))
            return kind;
    }
    return std::nullopt;
}

// Reads `bytes` in a Japanese encoding: strictly first (a failing strict
// read stops early); leniently, counting the errors, when `lenient` is set
// or the candidate is the declared one.
void readJapanese(QByteArrayView bytes, Candidate& c, bool lenient) {
    const JapaneseEncoding encoding = japaneseEncodingOf(c.kind);
    JapaneseDecode result;
    if (!lenient)
        result = decodeJapanese(encoding, bytes, c.text, true);
    const bool clean = !lenient && result.valid;
    if (!clean && (lenient || c.declared)) {
        result = decodeJapanese(encoding, bytes, c.text, false);
        c.invalid = result.invalidSequences + c1Count(c.text);
        c.sequences = nonAsciiCount(c.text);
    }
    c.counted = clean || lenient || c.declared;
    c.encoding = encodingOf(c.kind);
    if (c.kind == Kind::Iso2022Jp && result.jisX0212)
        c.encoding.icuName = QByteArrayLiteral("ISO-2022-JP-1");
    c.encoding.forms = std::move(result.forms);
    const bool sure = c.kind == Kind::Iso2022Jp && hasIso2022JpDesignation(bytes);
    if (c.counted && c.invalid == 0)
        c.fit = sure ? Fit::Sure : c.declared ? Fit::AsDeclared : Fit::Valid;
    else
        c.fit = c.counted ? damagedFit(c) : Fit::Damaged;
}

// Reads `bytes` as UTF-8: strictly, and leniently when the strict read fails
// and the fit (or `lenient`) calls for the text.
void readUtf8(QByteArrayView bytes, Candidate& c, bool lenient) {
    c.encoding = utf8Encoding();
    if (decodeUtf8(bytes, c.text, true)) {
        c.counted = true;
        // Each multi-byte sequence gives fewer UTF-16 units than it has bytes.
        const bool multiByte = c.text.size() < bytes.size();
        c.fit = multiByte ? Fit::Sure : c.declared ? Fit::AsDeclared : Fit::Valid;
        return;
    }
    const Utf8Stats stats = utf8Stats(bytes);
    c.invalid = stats.invalid;
    c.sequences = stats.valid + stats.invalid;
    c.fit = mostlyUtf8(stats) ? Fit::MostlyUtf8 : damagedFit(c);
    if (lenient || c.fit != Fit::Damaged) {
        decodeUtf8(bytes, c.text, false);
        c.counted = true;
    }
}

} // namespace

bool decodeUtf8(QByteArrayView bytes, QString& out, bool strict) {
    if (bytes.size() >= std::numeric_limits<int32_t>::max()) {
        out.clear(); // beyond what one call converts; no document is this large
        return false;
    }
    prepareBuffer(out, bytes.size() + 1);
    int32_t length = 0;
    int32_t substitutions = 0;
    UErrorCode error = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), int32_t(out.size()), &length,
                         bytes.data(), int32_t(bytes.size()), strict ? U_SENTINEL : 0xFFFD,
                         &substitutions, &error);
    out.resize(U_SUCCESS(error) ? length : 0);
    return U_SUCCESS(error) && substitutions == 0;
}

DetectedText detectAndDecode(QByteArrayView bytes) {
    const std::optional<Kind> declared = kindOf(encodingForCharset(declaredCharset(bytes)));
    QString scratch;
    Candidate best;
    auto consider = [&best, &scratch](Candidate& c, bool first) {
        if (first || better(c, best))
            std::swap(best, c);
        scratch = std::move(c.text); // keep the buffer for the next reading
    };

    // UTF-8 first: a sure reading is final, and a mostly valid one could be
    // beaten only by a sure one, which needs 7-bit bytes.
    Candidate utf8 = candidateFor(Kind::Utf8, declared);
    readUtf8(bytes, utf8, false);
    if (utf8.fit == Fit::Sure || utf8.fit == Fit::MostlyUtf8)
        return {std::move(utf8.encoding), std::move(utf8.text), utf8.invalid};
    const bool iso = hasIso2022JpDesignation(bytes) || declared == Kind::Iso2022Jp;
    if (utf8.counted && utf8.invalid == 0 && !iso) {
        // Plain ASCII reads alike in every candidate: only the declaration
        // decides, so that Japanese typed later is written as it says.
        if (declared)
            utf8.encoding = encodingOf(*declared);
        return {std::move(utf8.encoding), std::move(utf8.text), 0};
    }
    consider(utf8, true);

    std::vector<Kind> kinds = {Kind::Cp932, Kind::EucJp};
    if (iso)
        kinds.insert(kinds.begin(), Kind::Iso2022Jp);
    for (Kind kind : kinds) {
        Candidate c = candidateFor(kind, declared);
        c.text = std::move(scratch);
        readJapanese(bytes, c, false);
        consider(c, false);
    }

    if (best.fit >= Fit::Plausible) {
        // No reading fits well: count every candidate's errors and read leniently.
        kinds.insert(kinds.begin(), Kind::Utf8);
        best = {};
        bool first = true;
        for (Kind kind : kinds) {
            Candidate c = candidateFor(kind, declared);
            c.text = std::move(scratch);
            if (kind == Kind::Utf8)
                readUtf8(bytes, c, true);
            else
                readJapanese(bytes, c, true);
            consider(c, first);
            first = false;
        }
    }
    return {std::move(best.encoding), std::move(best.text), best.invalid};
}

namespace {

// What is looked at to tell text from other files.
constexpr qsizetype SniffLength = 8 * 1024;

} // namespace

std::optional<bool> utf16WithoutMark(QByteArrayView bytes) {
    const QByteArrayView head = bytes.first(std::min(bytes.size(), SniffLength) & ~qsizetype(1));
    const qsizetype pairs = head.size() / 2;
    if (pairs < 4)
        return std::nullopt;
    qsizetype evenZeros = 0;
    qsizetype oddZeros = 0;
    for (qsizetype i = 0; i < head.size(); i += 2) {
        evenZeros += head[i] == '\0' ? 1 : 0;
        oddZeros += head[i + 1] == '\0' ? 1 : 0;
    }
    // ASCII characters put a NUL in one byte of each pair, never in the other.
    const auto pattern = [pairs](qsizetype zeros, qsizetype others) {
        return zeros * 10 >= pairs * 4 && others * 20 <= pairs;
    };
    if (pattern(evenZeros, oddZeros))
        return true;
    if (pattern(oddZeros, evenZeros))
        return false;
    return std::nullopt;
}

bool looksBinary(QByteArrayView bytes) {
    static const QByteArrayView signatures[] = {
        "\x89PNG\r\n\x1a\n", "GIF87a", "GIF89a", "\xFF\xD8\xFF", "PK\x03\x04", "PK\x05\x06",
        "\x1F\x8B", "%PDF-", "\x7F" "ELF", "BZh91AY&SY", "\xFD" "7zXZ", "7z\xBC\xAF\x27\x1C",
        "\xCA\xFE\xBA\xBE", "OggS", "ID3", "SQLite format 3",
        QByteArrayView("\0asm", 4), QByteArrayView("II*\0", 4), QByteArrayView("MM\0*", 4),
        QByteArrayView("\0\0\1\0", 4), "RIFF", "MZ\x90",
    };
    for (QByteArrayView signature : signatures) {
        if (bytes.startsWith(signature))
            return true;
    }
    const QByteArrayView head = bytes.first(std::min(bytes.size(), SniffLength));
    if (head.size() < 16)
        return false;
    // Tabs, line breaks, form feeds and the escapes of ISO-2022-JP are text.
    const qsizetype controls = std::count_if(head.begin(), head.end(), [](char c) {
        const auto b = uchar(c);
        return (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1B) ||
               b == 0x7F;
    });
    return controls * 10 > head.size() * 3;
}

} // namespace mirevo
