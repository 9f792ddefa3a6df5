#include "platform/TextCodec.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <bit>
#include <bitset>
#include <cstring>
#include <langinfo.h>
#include <limits>
#include <memory>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mirevo {

namespace {

// ICU's own names of the converters we treat specially.
constexpr char kIcuUtf8[] = "UTF-8";
constexpr char kIcuCp932[] = "ibm-943_P15A-2003";
constexpr char kIcuEucJp[] = "euc-jp-2007";
constexpr char kIcuIso2022Jp[] = "ISO_2022,locale=ja,version=0";

enum class Kind { Utf8, Cp932, EucJp, Iso2022Jp, Other, Unknown };

struct ConverterClose {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterClose>;

Converter openConverter(const char* name) {
    UErrorCode error = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &error));
    if (U_FAILURE(error))
        return {};
    return converter;
}

Kind kindOf(const UConverter* converter) {
    UErrorCode error = U_ZERO_ERROR;
    const char* name = ucnv_getName(converter, &error);
    if (U_FAILURE(error))
        return Kind::Unknown;
    if (std::strcmp(name, kIcuUtf8) == 0)
        return Kind::Utf8;
    if (std::strcmp(name, kIcuCp932) == 0)
        return Kind::Cp932;
    if (std::strcmp(name, kIcuEucJp) == 0)
        return Kind::EucJp;
    if (std::strcmp(name, kIcuIso2022Jp) == 0)
        return Kind::Iso2022Jp;
    return Kind::Other;
}

Kind kindOf(const QByteArray& icuName) {
    Converter converter = openConverter(icuName.constData());
    return converter ? kindOf(converter.get()) : Kind::Unknown;
}

// ICU's table for code page 932 comes from IBM and permutes three control
// codes (byte 1A is U+001C, 1C is U+007F, 7F is U+001A). Windows maps them to
// themselves; these undo the permutation on each side of the converter.
inline bool isPermutedControl(char16_t c) {
    return c == 0x1A || c == 0x1C || c == 0x7F;
}

inline char16_t windowsControlFromIcu(char16_t c) {
    switch (c) {
    case 0x1C:
        return 0x1A;
    case 0x7F:
        return 0x1C;
    case 0x1A:
        return 0x7F;
    default:
        return c;
    }
}

inline char windowsByteFromIcu(char b) {
    switch (b) {
    case 0x7F:
        return 0x1A;
    case 0x1A:
        return 0x1C;
    case 0x1C:
        return 0x7F;
    default:
        return b;
    }
}

// Single bytes that ICU's code page 932 leaves unassigned but Windows maps
// (to U+0080 and to private-use characters), so that such files keep them.
char16_t windowsSingleByteChar(unsigned char b) {
    switch (b) {
    case 0x80:
        return 0x0080;
    case 0xA0:
        return 0xF8F0;
    case 0xFD:
        return 0xF8F1;
    case 0xFE:
        return 0xF8F2;
    case 0xFF:
        return 0xF8F3;
    default:
        return 0;
    }
}

int windowsSingleByteFor(UChar32 c) {
    if (c == 0x0080)
        return 0x80;
    if (c == 0xF8F0)
        return 0xA0;
    if (c >= 0xF8F1 && c <= 0xF8F3)
        return 0xFD + (c - 0xF8F1);
    return -1;
}

// ---- Decoding ----

struct ToUnicodeContext {
    bool strict = true; // stop at an invalid sequence; otherwise write U+FFFD
    bool cp932 = false;
    bool invalid = false;
};

void U_CALLCONV toUnicodeCallback(const void* context, UConverterToUnicodeArgs* args,
                                  const char* codeUnits, int32_t length,
                                  UConverterCallbackReason reason, UErrorCode* error) {
    if (reason > UCNV_IRREGULAR)
        return; // reset, close or clone: nothing to convert
    auto* ctx = static_cast<ToUnicodeContext*>(const_cast<void*>(context));
    if (ctx->cp932 && length == 1) {
        if (const char16_t c = windowsSingleByteChar(static_cast<unsigned char>(codeUnits[0]))) {
            *error = U_ZERO_ERROR;
            ucnv_cbToUWriteUChars(args, &c, 1, 0, error);
            return;
        }
    }
    ctx->invalid = true;
    if (ctx->strict)
        return; // keep the error: the conversion stops here
    *error = U_ZERO_ERROR;
    const UChar replacement = 0xFFFD;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
}

// Makes `out` hold `size` units, allocating exactly that much when its buffer
// is too small (a plain resize would round a large request up).
void prepareBuffer(QString& out, qsizetype size) {
    if (out.capacity() < size)
        out = QString(size, Qt::Uninitialized);
    else
        out.resize(size);
}

// Prepares a converter for a new run with our callback.
bool startToUnicode(UConverter* converter, ToUnicodeContext& context) {
    ucnv_resetToUnicode(converter);
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter, toUnicodeCallback, &context, nullptr, nullptr, &error);
    return U_SUCCESS(error);
}

// Decodes all of `bytes` into `out`, reusing its buffer. Every byte of the
// encodings we read gives at most one UTF-16 unit, so the buffer is sized
// once. Returns false when an invalid sequence stopped a strict conversion.
bool decodeInto(UConverter* converter, QByteArrayView bytes, QString& out,
                ToUnicodeContext& context) {
    if (!startToUnicode(converter, context))
        return false;
    prepareBuffer(out, bytes.size() + 1);
    const char* source = bytes.data();
    const char* const sourceLimit = source + bytes.size();
    qsizetype written = 0;
    for (;;) {
        auto* const begin = reinterpret_cast<UChar*>(out.data());
        UChar* target = begin + written;
        UErrorCode error = U_ZERO_ERROR;
        ucnv_toUnicode(converter, &target, begin + out.size(), &source, sourceLimit, nullptr, true,
                       &error);
        written = target - begin;
        if (error == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(out.size() + out.size() / 2 + 16); // not expected; stay safe
            continue;
        }
        out.resize(written);
        return U_SUCCESS(error);
    }
}

bool decodeStrict(UConverter* converter, QByteArrayView bytes, QString& out, bool cp932) {
    ToUnicodeContext context{.strict = true, .cp932 = cp932};
    return decodeInto(converter, bytes, out, context);
}

// UTF-8 through ICU's string function, which checks and converts in one fast
// pass. Strict: false at the first invalid sequence. Otherwise each invalid
// sequence becomes U+FFFD, and the result tells whether there was any.
bool decodeUtf8(UConverter* converter, QByteArrayView bytes, QString& out, bool strict) {
    if (bytes.size() >= std::numeric_limits<int32_t>::max()) {
        ToUnicodeContext context{.strict = strict};
        return decodeInto(converter, bytes, out, context) && !context.invalid;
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

// Level 1 of JIS X 0208: the kanji in everyday use.
const std::bitset<0x5200>& commonKanji() {
    static const std::bitset<0x5200> set = [] {
        std::bitset<0x5200> bits;
        Converter euc = openConverter("EUC-JP");
        if (!euc)
            return bits;
        QByteArray codes;
        for (int row = 0xB0; row <= 0xCF; ++row) {
            for (int cell = 0xA1; cell <= 0xFE; ++cell) {
                codes.append(char(row));
                codes.append(char(cell));
            }
        }
        QString kanji;
        ToUnicodeContext context{.strict = false};
        decodeInto(euc.get(), codes, kanji, context);
        for (QChar c : std::as_const(kanji)) {
            if (c.unicode() >= 0x4E00 && c.unicode() < 0x4E00 + 0x5200)
                bits.set(c.unicode() - 0x4E00);
        }
        return bits;
    }();
    return set;
}

// How much a character looks like Japanese text: kana and common kanji count
// for, the characters that a misread other encoding produces against.
int characterScore(char16_t c, const std::bitset<0x5200>& kanji) {
    if (c < 0x80)
        return 0;
    if (c >= 0x3041 && c <= 0x309F)
        return 3; // hiragana
    if (c >= 0x30A1 && c <= 0x30FF)
        return 2; // katakana
    if (c >= 0x4E00 && c <= 0x9FFF)
        return kanji.test(c - 0x4E00) ? 2 : 0;
    if ((c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF60))
        return 1; // Japanese punctuation, full-width letters and digits
    if (c >= 0xFF61 && c <= 0xFF9F)
        return -2; // half-width katakana
    if (c <= 0x9F || (c >= 0xE000 && c <= 0xF8FF))
        return -4; // C1 controls, private use
    return -1;     // other symbols and scripts
}

long long textScore(QStringView text) {
    const auto& kanji = commonKanji();
    long long score = 0;
    for (QChar c : text)
        score += characterScore(c.unicode(), kanji);
    return score;
}

struct Probe {
    bool valid = false;
    long long score = 0;
};

// Checks that the bytes are valid in a converter and scores the text, through
// a small buffer so that no second copy of the text is made.
Probe probe(UConverter* converter, QByteArrayView bytes, bool cp932) {
    ToUnicodeContext context{.strict = true, .cp932 = cp932};
    if (!startToUnicode(converter, context))
        return {};
    const auto& kanji = commonKanji();
    Probe result;
    UChar buffer[8192];
    const char* source = bytes.data();
    const char* const sourceLimit = source + bytes.size();
    for (;;) {
        UChar* target = buffer;
        UErrorCode error = U_ZERO_ERROR;
        ucnv_toUnicode(converter, &target, buffer + std::size(buffer), &source, sourceLimit,
                       nullptr, true, &error);
        for (const UChar* p = buffer; p != target; ++p)
            result.score += characterScore(*p, kanji);
        if (error == U_BUFFER_OVERFLOW_ERROR)
            continue;
        result.valid = U_SUCCESS(error);
        return result;
    }
}

bool isIso2022JpDesignation(QByteArrayView rest) {
    static constexpr const char* designations[] = {"$@",  "$B", "$(@", "$(B",
                                                   "$(D", "(B", "(J",  "(I"};
    return std::any_of(std::begin(designations), std::end(designations),
                       [rest](const char* d) { return rest.startsWith(d); });
}

// All bytes 7-bit, with at least one ISO-2022-JP escape sequence.
bool looksLikeIso2022Jp(QByteArrayView bytes) {
    bool designated = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80)
            return false;
        if (b == 0x1B && !designated)
            designated = isIso2022JpDesignation(bytes.sliced(i + 1));
    }
    return designated;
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
    auto named = [&charset](const auto& names) {
        return std::any_of(std::begin(names), std::end(names),
                           [&charset](const char* name) { return charset == name; });
    };
    if (named(shiftJis))
        return shiftJisEncoding();
    if (named(eucJp))
        return eucJpEncoding();
    if (charset == "utf-8" || charset == "utf8")
        return utf8Encoding();
    return std::nullopt;
}

// The style of the first line break in the bytes (the byte values of CR and
// LF never occur inside a multi-byte character of the encodings we read).
LineBreak firstLineBreak(QByteArrayView bytes) {
    const auto end = bytes.end();
    const auto it = std::find_if(bytes.begin(), end, [](char c) { return c == '\r' || c == '\n'; });
    if (it != end && *it == '\n')
        return LineBreak::Lf;
    return LineBreak::CrLf; // CR LF, a lone CR, or no line break at all
}

// The characters that the finishing pass acts on: CR, LF and the permuted
// control codes all lie at or below U+001C, or are U+007F.
inline bool mayNeedWork(char16_t c) {
    return c <= 0x1C || c == 0x7F;
}

// The index of the next character at or after `from` that may need work.
// Text is mostly free of such characters, so eight are tested at once where
// SSE2 is available.
qsizetype nextToInspect(const QChar* data, qsizetype from, qsizetype size) {
    qsizetype i = from;
#if defined(__SSE2__)
    // SSE2 compares 16-bit lanes as signed: flipping the top bit turns the
    // unsigned test c <= 0x1C into a signed one.
    const __m128i flip = _mm_set1_epi16(short(0x8000));
    const __m128i below = _mm_set1_epi16(short(0x1D ^ 0x8000));
    const __m128i del = _mm_set1_epi16(0x7F);
    for (; i + 8 <= size; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i hits = _mm_or_si128(_mm_cmplt_epi16(_mm_xor_si128(chunk, flip), below),
                                          _mm_cmpeq_epi16(chunk, del));
        if (const int mask = _mm_movemask_epi8(hits))
            return i + std::countr_zero(unsigned(mask)) / 2;
    }
#endif
    while (i < size && !mayNeedWork(data[i].unicode()))
        ++i;
    return i;
}

// Brings every line break to the document's style in place, and for code page
// 932 puts ICU's permuted control codes back.
void finishText(QString& text, LineBreak lineBreak, bool cp932) {
    QChar* data = text.data();
    const qsizetype size = text.size();
    if (lineBreak == LineBreak::Lf) {
        // CR LF and lone CR become LF: the text can only shrink.
        qsizetype w = 0;
        qsizetype r = 0;
        for (;;) {
            const qsizetype next = nextToInspect(data, r, size);
            if (w != r)
                std::memmove(data + w, data + r, (next - r) * sizeof(QChar));
            w += next - r;
            r = next;
            if (r == size)
                break;
            char16_t c = data[r++].unicode();
            if (c == u'\r') {
                c = u'\n';
                if (r < size && data[r] == u'\n')
                    ++r;
            } else if (cp932 && isPermutedControl(c)) {
                c = windowsControlFromIcu(c);
            }
            data[w++] = QChar(c);
        }
        text.truncate(w);
        return;
    }
    // CR LF: count the breaks that need a second character, then widen from
    // the end so that each character moves once.
    qsizetype lone = 0;
    for (qsizetype r = nextToInspect(data, 0, size); r < size;
         r = nextToInspect(data, r + 1, size)) {
        const char16_t c = data[r].unicode();
        if (c == u'\r') {
            if (r + 1 < size && data[r + 1] == u'\n')
                ++r;
            else
                ++lone;
        } else if (c == u'\n') {
            ++lone;
        } else if (cp932 && isPermutedControl(c)) {
            data[r] = QChar(windowsControlFromIcu(c));
        }
    }
    if (lone == 0)
        return;
    text.resize(size + lone);
    data = text.data();
    qsizetype w = size + lone;
    for (qsizetype r = size - 1; r >= 0; --r) {
        const QChar c = data[r];
        if (c == u'\n' || c == u'\r') {
            if (c == u'\n' && r > 0 && data[r - 1] == u'\r')
                --r;
            data[--w] = u'\n';
            data[--w] = u'\r';
        } else {
            data[--w] = c;
        }
    }
}

// ---- Encoding ----

struct FromUnicodeContext {
    const UChar* begin = nullptr;
    bool cp932 = false;
    qsizetype firstUnmappable = -1;
};

void U_CALLCONV fromUnicodeCallback(const void* context, UConverterFromUnicodeArgs* args,
                                    const UChar* /*codeUnits*/, int32_t length, UChar32 codePoint,
                                    UConverterCallbackReason reason, UErrorCode* error) {
    if (reason > UCNV_IRREGULAR)
        return;
    auto* ctx = static_cast<FromUnicodeContext*>(const_cast<void*>(context));
    if (ctx->cp932 && reason == UCNV_UNASSIGNED) {
        if (const int b = windowsSingleByteFor(codePoint); b >= 0) {
            const char byte = char(b);
            *error = U_ZERO_ERROR;
            ucnv_cbFromUWriteBytes(args, &byte, 1, 0, error);
            return;
        }
    }
    // The source has moved past the character that failed.
    if (ctx->firstUnmappable < 0)
        ctx->firstUnmappable = (args->source - ctx->begin) - length;
    *error = U_ZERO_ERROR;
    ucnv_cbFromUWriteSub(args, 0, error);
}

} // namespace

TextEncoding utf8Encoding(bool bom) {
    return {QByteArrayLiteral("UTF-8"), bom};
}

TextEncoding shiftJisEncoding() {
    // ICU's windows-31j is ibm-943_P15A-2003: the Windows mapping of code page
    // 932 (～ U+FF5E, － U+FF0D, NEC and IBM extensions), unlike ibm-943_P130.
    return {QByteArrayLiteral("windows-31j"), false};
}

TextEncoding eucJpEncoding() {
    return {QByteArrayLiteral("EUC-JP"), false};
}

TextEncoding iso2022JpEncoding() {
    return {QByteArrayLiteral("ISO-2022-JP"), false};
}

TextEncoding localeEncoding() {
    const char* codeSet = nl_langinfo(CODESET);
    if (codeSet == nullptr || *codeSet == '\0')
        return utf8Encoding();
    Converter converter = openConverter(codeSet);
    if (!converter)
        return utf8Encoding();
    switch (kindOf(converter.get())) {
    case Kind::Cp932:
        return shiftJisEncoding();
    case Kind::EucJp:
        return eucJpEncoding();
    case Kind::Iso2022Jp:
        return iso2022JpEncoding();
    case Kind::Other: {
        UErrorCode error = U_ZERO_ERROR;
        if (std::strcmp(ucnv_getName(converter.get(), &error), "US-ASCII") != 0)
            return {QByteArray(codeSet), false};
        return utf8Encoding(); // ASCII is a subset: write UTF-8
    }
    case Kind::Utf8:
    case Kind::Unknown:
        break;
    }
    return utf8Encoding();
}

QString encodingDisplayName(const TextEncoding& encoding) {
    switch (kindOf(encoding.icuName)) {
    case Kind::Utf8:
        return encoding.bom ? QStringLiteral("UTF-8 (BOM)") : QStringLiteral("UTF-8");
    case Kind::Cp932:
        return QStringLiteral("Shift_JIS");
    case Kind::EucJp:
        return QStringLiteral("EUC-JP");
    case Kind::Iso2022Jp:
        return QStringLiteral("ISO-2022-JP");
    case Kind::Other:
    case Kind::Unknown:
        break;
    }
    return QString::fromLatin1(encoding.icuName);
}

DecodedDocument decodeDocument(QByteArrayView bytes) {
    DecodedDocument doc;
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0) {
        bytes = bytes.first(nul);
        doc.cutAtNul = true;
    }
    doc.lineBreak = firstLineBreak(bytes);
    QString& text = doc.text;

    Converter utf8 = openConverter(kIcuUtf8);
    Converter cp932 = openConverter(kIcuCp932);
    Converter eucJp = openConverter(kIcuEucJp);
    Kind kind = Kind::Unknown;

    if (bytes.startsWith("\xEF\xBB\xBF")) {
        kind = Kind::Utf8;
        doc.encoding = utf8Encoding(true);
        doc.invalidBytes = !decodeUtf8(utf8.get(), bytes.sliced(3), text, false);
    } else if (looksLikeIso2022Jp(bytes)) {
        // Plain ISO-2022-JP first; its extension with JIS X 0212 next.
        for (const char* name : {"ISO-2022-JP", "ISO-2022-JP-1"}) {
            Converter iso = openConverter(name);
            if (iso && decodeStrict(iso.get(), bytes, text, false)) {
                kind = kindOf(iso.get());
                doc.encoding = {QByteArray(name), false};
                break;
            }
        }
    }
    if (kind == Kind::Unknown && decodeUtf8(utf8.get(), bytes, text, true)) {
        kind = Kind::Utf8;
        doc.encoding = utf8Encoding();
        // Plain ASCII reads the same in every candidate: a page that declares
        // Shift_JIS or EUC-JP keeps that encoding for the Japanese typed later.
        const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0x80) == 0;
        });
        if (ascii) {
            const std::optional<TextEncoding> declared = encodingForCharset(declaredCharset(bytes));
            if (declared && (*declared == shiftJisEncoding() || *declared == eucJpEncoding()))
                doc.encoding = *declared;
        }
    }

    // Known once tried, so that no candidate is decoded twice in vain.
    std::optional<bool> cp932Valid;
    std::optional<bool> eucJpValid;
    if (kind == Kind::Unknown) {
        const std::optional<TextEncoding> declared = encodingForCharset(declaredCharset(bytes));
        if (declared == shiftJisEncoding()) {
            cp932Valid = decodeStrict(cp932.get(), bytes, text, true);
            if (*cp932Valid)
                kind = Kind::Cp932;
        } else if (declared == eucJpEncoding()) {
            eucJpValid = decodeStrict(eucJp.get(), bytes, text, false);
            if (*eucJpValid)
                kind = Kind::EucJp;
        }
        // A declared UTF-8 has failed above already.
    }

    if (kind == Kind::Unknown) {
        // EUC-JP first: Shift_JIS bytes, the common case, turn invalid in it
        // within a few characters, and code page 932 then takes one pass.
        if (!eucJpValid)
            eucJpValid = decodeStrict(eucJp.get(), bytes, text, false);
        if (*eucJpValid) {
            // Often also valid code page 932: keep the more Japanese reading.
            const Probe other = cp932Valid ? Probe{} : probe(cp932.get(), bytes, true);
            if (other.valid && other.score >= textScore(text)) {
                decodeStrict(cp932.get(), bytes, text, true);
                kind = Kind::Cp932;
            } else {
                kind = Kind::EucJp;
            }
        } else {
            if (!cp932Valid)
                cp932Valid = decodeStrict(cp932.get(), bytes, text, true);
            if (!*cp932Valid) {
                // Nothing fits: code page 932 with substitutes.
                ToUnicodeContext context{.strict = false, .cp932 = true};
                decodeInto(cp932.get(), bytes, text, context);
                doc.invalidBytes = true;
            }
            kind = Kind::Cp932;
        }
    }
    if (kind == Kind::Cp932)
        doc.encoding = shiftJisEncoding();
    else if (kind == Kind::EucJp)
        doc.encoding = eucJpEncoding();

    finishText(text, doc.lineBreak, kind == Kind::Cp932);
    text.squeeze(); // give back what the decode buffer had to spare
    return doc;
}

EncodedDocument encodeDocument(QStringView text, const TextEncoding& encoding) {
    EncodedDocument result;
    Converter converter = openConverter(encoding.icuName.constData());
    if (!converter) // an unknown name cannot come from decoding; write UTF-8 then
        converter = openConverter(kIcuUtf8);
    const Kind kind = kindOf(converter.get());

    FromUnicodeContext context;
    context.begin = reinterpret_cast<const UChar*>(text.utf16());
    context.cp932 = kind == Kind::Cp932;
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setSubstChars(converter.get(), "?", 1, &error);
    ucnv_setFromUCallBack(converter.get(), fromUnicodeCallback, &context, nullptr, nullptr, &error);

    const bool bom = encoding.bom && kind == Kind::Utf8;
    // The converter's worst case per UTF-16 unit bounds the output, so the
    // buffer is sized once and trimmed after.
    const qsizetype bound =
        (text.size() + 10) * ucnv_getMaxCharSize(converter.get()) + (bom ? 3 : 0);
    QByteArray& bytes = result.bytes;
    bytes = QByteArray(bound, Qt::Uninitialized);
    qsizetype written = 0;
    if (bom) {
        std::memcpy(bytes.data(), "\xEF\xBB\xBF", 3);
        written = 3;
    }
    const UChar* source = context.begin;
    const UChar* const sourceLimit = source + text.size();
    for (;;) {
        char* const begin = bytes.data();
        char* target = begin + written;
        error = U_ZERO_ERROR;
        ucnv_fromUnicode(converter.get(), &target, begin + bytes.size(), &source, sourceLimit,
                         nullptr, true, &error);
        written = target - begin;
        if (error == U_BUFFER_OVERFLOW_ERROR) {
            bytes.resize(bytes.size() + bytes.size() / 2 + 16);
            continue;
        }
        break;
    }
    bytes.truncate(written);
    if (kind == Kind::Cp932) {
        // Bytes 1A, 1C and 7F never follow a lead byte: each is a character.
        for (char& b : bytes) {
            if (isPermutedControl(static_cast<unsigned char>(b)))
                b = windowsByteFromIcu(b);
        }
    }
    bytes.squeeze();
    result.firstUnmappable = context.firstUnmappable;
    result.lossy = context.firstUnmappable >= 0;
    return result;
}

} // namespace mirevo
