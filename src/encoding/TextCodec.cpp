/*
 * Turns a file's bytes into a document's text and back. decodeDocument first sets aside binary
 * data, UTF-16 with or without a byte-order mark and UTF-8 with a mark, and hands any other bytes
 * to detection. It then brings every line break to the style of the first break, and keeps each
 * line's own break when the styles mix. encodeDocument opens the encoding's ICU converter and
 * chooses a path by the kind of its canonical name. Japanese encodings go through the table
 * converters, UTF-16 is written unit by unit, and everything else goes through ICU, with "?" for
 * each unmappable character and the index of the first one reported.
 */
#include "encoding/TextCodec.h"

#include "encoding/EncodingDetection.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <langinfo.h>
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
constexpr char kIcuIso2022Jp1[] = "ISO_2022,locale=ja,version=1";
constexpr char kIcuUtf16Le[] = "UTF-16LE";
constexpr char kIcuUtf16Be[] = "UTF-16BE";

// Converter families are told apart by ICU's canonical name. Other is any converter not listed;
// Unknown is one whose name could not be had.
enum class Kind { Utf8, Utf16Le, Utf16Be, Cp932, EucJp, Iso2022Jp, Iso2022Jp1, Other, Unknown };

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

// ucnv_getName gives the canonical name whatever alias opened the converter, so any alias of a
// listed converter yields the same Kind.
Kind kindOf(const UConverter* converter) {
    UErrorCode error = U_ZERO_ERROR;
    const char* name = ucnv_getName(converter, &error);
    if (U_FAILURE(error))
        return Kind::Unknown;
    static constexpr std::pair<const char*, Kind> kinds[] = {{kIcuUtf8, Kind::Utf8},
                                                             {kIcuUtf16Le, Kind::Utf16Le},
                                                             {kIcuUtf16Be, Kind::Utf16Be},
                                                             {kIcuCp932, Kind::Cp932},
                                                             {kIcuEucJp, Kind::EucJp},
                                                             {kIcuIso2022Jp, Kind::Iso2022Jp},
                                                             {kIcuIso2022Jp1, Kind::Iso2022Jp1}};
    for (const auto& [icuName, kind] : kinds) {
        if (std::strcmp(name, icuName) == 0)
            return kind;
    }
    return Kind::Other;
}

// Opens a converter only to learn its kind; a name ICU does not know gives Unknown.
Kind kindOf(const QByteArray& icuName) {
    Converter converter = openConverter(icuName.constData());
    return converter ? kindOf(converter.get()) : Kind::Unknown;
}

// ---- Decoding ----

// UTF-16 after its byte-order mark: each unit as it is, an odd last byte as U+FFFD.
bool decodeUtf16(QByteArrayView bytes, bool bigEndian, QString& out) {
    // Two bytes make each unit. With an odd count, the last byte becomes one U+FFFD and the result
    // is false: little-endian 41 00 42 gives "A" followed by U+FFFD.
    const qsizetype units = bytes.size() / 2;
    const bool odd = bytes.size() % 2 != 0;
    out = QString(units + (odd ? 1 : 0), Qt::Uninitialized);
    auto* o = reinterpret_cast<char16_t*>(out.data());
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    for (qsizetype i = 0; i < units; ++i, p += 2)
        o[i] = bigEndian ? char16_t(p[0] << 8 | p[1]) : char16_t(p[1] << 8 | p[0]);
    if (odd)
        o[units] = 0xFFFD;
    return !odd;
}

// The style of the first line break in the text.
LineBreak firstLineBreak(QStringView text) {
    const qsizetype at =
        std::find_if(text.begin(), text.end(), [](QChar c) { return c == u'\r' || c == u'\n'; }) -
        text.begin();
    // A text with no break at all counts as CR LF.
    if (at == text.size())
        return LineBreak::CrLf;
    if (text[at] == u'\n')
        return LineBreak::Lf;
    return at + 1 < text.size() && text[at + 1] == u'\n' ? LineBreak::CrLf : LineBreak::Cr;
}

// The index of the next CR or LF (or other control below U+000E) at or after
// `from`. Text is mostly free of them, so eight are tested at once where
// SSE2 is available.
qsizetype nextToInspect(const QChar* data, qsizetype from, qsizetype size) {
    qsizetype i = from;
#if defined(__SSE2__)
    // SSE2 compares 16-bit lanes as signed: flipping the top bit turns the
    // unsigned test c <= 0x0D into a signed one.
    const __m128i flip = _mm_set1_epi16(short(0x8000));
    const __m128i below = _mm_set1_epi16(short(0x0E ^ 0x8000));
    for (; i + 8 <= size; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        // XOR with 0x8000 maps 0..0xFFFF onto the signed range in the same order, so this signed
        // less-than is the unsigned test c < 0x0E.
        const __m128i hits = _mm_cmplt_epi16(_mm_xor_si128(chunk, flip), below);
        // movemask gives two bits per 16-bit lane, so half the count of trailing zeros is the
        // lane. A hit in lane 3 sets bits 6 and 7, and 6 / 2 = 3.
        if (const int mask = _mm_movemask_epi8(hits))
            return i + std::countr_zero(unsigned(mask)) / 2;
    }
#endif
    // The last fewer-than-eight characters are tested one by one here, and so is the whole text
    // without SSE2.
    while (i < size && data[i].unicode() > 0x0D)
        ++i;
    return i;
}

// Records the break of each line, but only once a break differs from the
// document's style (most files never mix).
class BreakLog {
public:
    BreakLog(LineBreak style, std::vector<LineBreak>& lines)
        : m_style(style)
        , m_lines(lines) {}
    // m_count counts every break seen. While every break matches the style, the log stays empty.
    // The first break that differs fills the log with m_count - 1 entries of the style, and from
    // then on every break is pushed. With style CrLf, the breaks CrLf, CrLf, Lf give CrLf, CrLf,
    // Lf.
    void note(LineBreak lineBreak) {
        ++m_count;
        if (m_lines.empty() && lineBreak == m_style)
            return;
        if (m_lines.empty())
            m_lines.assign(m_count - 1, m_style);
        m_lines.push_back(lineBreak);
    }

private:
    LineBreak m_style;
    std::vector<LineBreak>& m_lines;
    qsizetype m_count = 0;
};

// Brings every line break to the document's style in place, and notes each
// line's own break when they differ.
void finishText(QString& text, LineBreak style, std::vector<LineBreak>& lines) {
    BreakLog log(style, lines);
    QChar* data = text.data();
    const qsizetype size = text.size();
    if (style != LineBreak::CrLf) {
        // Every break becomes one character: the text can only shrink.
        const QChar mark = style == LineBreak::Lf ? QChar(u'\n') : QChar(u'\r');
        qsizetype w = 0;
        qsizetype r = 0;
        // Each run free of controls is moved with one memmove. w never passes r, because a break
        // never grows in this branch.
        for (;;) {
            const qsizetype next = nextToInspect(data, r, size);
            if (w != r)
                std::memmove(data + w, data + r, (next - r) * sizeof(QChar));
            w += next - r;
            r = next;
            if (r == size)
                break;
            QChar c = data[r++];
            if (c == u'\r') {
                const bool pair = r < size && data[r] == u'\n';
                log.note(pair ? LineBreak::CrLf : LineBreak::Cr);
                r += pair ? 1 : 0;
                c = mark;
            } else if (c == u'\n') {
                log.note(LineBreak::Lf);
                c = mark;
            }
            // Other controls below U+000E are kept as they are; only CR and LF become the mark.
            // With style Lf, 'a', CR, LF, 'b' becomes 'a', LF, 'b', and w ends at 3.
            data[w++] = c;
        }
        text.truncate(w);
        return;
    }
    // CR LF: count the breaks that need a second character, then widen from
    // the end so that each character moves once.
    qsizetype lone = 0;
    // This first pass makes no writes. A CR LF pair is skipped as one break, and each lone CR or
    // LF needs one more character.
    for (qsizetype r = nextToInspect(data, 0, size); r < size;
         r = nextToInspect(data, r + 1, size)) {
        const char16_t c = data[r].unicode();
        if (c == u'\r') {
            if (r + 1 < size && data[r + 1] == u'\n') {
                log.note(LineBreak::CrLf);
                ++r;
            } else {
                log.note(LineBreak::Cr);
                ++lone;
            }
        } else if (c == u'\n') {
            log.note(LineBreak::Lf);
            ++lone;
        }
    }
    if (lone == 0)
        return;
    // resize may move the buffer, so data is taken again.
    text.resize(size + lone);
    data = text.data();
    qsizetype w = size + lone;
    // Walking back, w stays ahead of r by the number of lone breaks not yet passed, so no unread
    // character is overwritten. For example, 'a', LF, 'b' (one lone break) becomes 'a', CR, LF,
    // 'b'.
    for (qsizetype r = size - 1; r >= 0; --r) {
        const QChar c = data[r];
        if (c == u'\n' || c == u'\r') {
            // An existing CR LF pair is read as one break and written once.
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
    qsizetype firstUnmappable = -1;
};

void U_CALLCONV fromUnicodeCallback(const void* context, UConverterFromUnicodeArgs* args,
                                    const UChar* /*codeUnits*/, int32_t length,
                                    UChar32 /*codePoint*/, UConverterCallbackReason reason,
                                    UErrorCode* error) {
    // Only unassigned, illegal and irregular input is handled; reset, close and clone calls pass
    // through untouched.
    if (reason > UCNV_IRREGULAR)
        return;
    auto* ctx = static_cast<FromUnicodeContext*>(const_cast<void*>(context));
    // The source has moved past the character that failed.
    if (ctx->firstUnmappable < 0)
        ctx->firstUnmappable = (args->source - ctx->begin) - length;
    *error = U_ZERO_ERROR;
    // The substitute set in encodeWithIcu is written, and clearing the error first lets the
    // conversion go on. A surrogate pair at index 1 leaves source at 3 with length 2, which
    // records 1.
    ucnv_cbFromUWriteSub(args, 0, error);
}

EncodedDocument encodeWithIcu(QStringView text, UConverter* converter, bool bom) {
    EncodedDocument result;
    FromUnicodeContext context;
    context.begin = reinterpret_cast<const UChar*>(text.utf16());
    UErrorCode error = U_ZERO_ERROR;
    // Both settings go on the caller's converter. The callback writes its finding into `context`.
    ucnv_setSubstChars(converter, "?", 1, &error);
    ucnv_setFromUCallBack(converter, fromUnicodeCallback, &context, nullptr, nullptr, &error);
    // The converter's worst case per UTF-16 unit bounds the output, so the
    // buffer is sized once and trimmed after.
    const qsizetype bound = (text.size() + 10) * ucnv_getMaxCharSize(converter) + (bom ? 3 : 0);
    QByteArray& bytes = result.bytes;
    bytes = QByteArray(bound, Qt::Uninitialized);
    qsizetype written = 0;
    if (bom) {
        std::memcpy(bytes.data(), "\xEF\xBB\xBF", 3);
        written = 3;
    }
    const UChar* source = context.begin;
    const UChar* const sourceLimit = source + text.size();
    // ucnv_fromUnicode advances source and target, so after the buffer grows, the next call
    // continues where this one stopped. The pointers are rebuilt each round because resize may
    // move the data.
    for (;;) {
        char* const begin = bytes.data();
        char* target = begin + written;
        error = U_ZERO_ERROR;
        ucnv_fromUnicode(converter, &target, begin + bytes.size(), &source, sourceLimit, nullptr,
                         true, &error);
        written = target - begin;
        if (error == U_BUFFER_OVERFLOW_ERROR) {
            // The buffer grows by half plus 16 bytes, so 333 becomes 515.
            bytes.resize(bytes.size() + bytes.size() / 2 + 16);
            continue;
        }
        break;
    }
    bytes.truncate(written);
    result.firstUnmappable = context.firstUnmappable;
    return result;
}

// UTF-16 with its byte-order mark; every unit as it stands, so that even an
// unpaired surrogate read from the file goes back unchanged.
QByteArray encodeUtf16(QStringView text, bool bigEndian, bool bom) {
    // Two bytes are written per unit in the chosen order, plus two for U+FEFF when a mark leads.
    QByteArray bytes((bom ? 2 : 0) + text.size() * 2, Qt::Uninitialized);
    auto* o = reinterpret_cast<uchar*>(bytes.data());
    auto put = [&o, bigEndian](char16_t u) {
        *o++ = uchar(bigEndian ? u >> 8 : u & 0xFF);
        *o++ = uchar(bigEndian ? u & 0xFF : u >> 8);
    };
    if (bom)
        put(0xFEFF);
    for (QChar c : text)
        put(c.unicode());
    return bytes;
}

} // namespace

TextEncoding utf8Encoding(bool bom) {
    return {QByteArrayLiteral("UTF-8"), bom, {}};
}

TextEncoding shiftJisEncoding() {
    // windows-31j: the Windows mapping of code page 932 (～ U+FF5E,
    // － U+FF0D, NEC and IBM extensions).
    return {QByteArrayLiteral("windows-31j"), false, {}};
}

TextEncoding eucJpEncoding() {
    return {QByteArrayLiteral("EUC-JP"), false, {}};
}

TextEncoding iso2022JpEncoding() {
    return {QByteArrayLiteral("ISO-2022-JP"), false, {}};
}

TextEncoding utf16Encoding(bool bigEndian) {
    return {bigEndian ? QByteArrayLiteral("UTF-16BE") : QByteArrayLiteral("UTF-16LE"), true, {}};
}

TextEncoding localeEncoding() {
    // This is the locale's character set name. When it is empty or ICU does not know it, UTF-8 is
    // used.
    const char* codeSet = nl_langinfo(CODESET);
    if (codeSet == nullptr || *codeSet == '\0')
        return utf8Encoding();
    Converter converter = openConverter(codeSet);
    if (!converter)
        return utf8Encoding();
    // Only the three Japanese kinds and non-ASCII Other sets keep the locale's encoding. Any other
    // kind, including UTF-8, UTF-16 and ISO-2022-JP-1, gives UTF-8.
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
            return {QByteArray(codeSet), false, {}};
        return utf8Encoding(); // ASCII is a subset: write UTF-8
    }
    default:
        break;
    }
    return utf8Encoding();
}

QString encodingDisplayName(const TextEncoding& encoding) {
    switch (kindOf(encoding.icuName)) {
    case Kind::Utf8:
        return encoding.bom ? QStringLiteral("UTF-8 (BOM)") : QStringLiteral("UTF-8");
    case Kind::Utf16Le:
        return QStringLiteral("UTF-16LE");
    case Kind::Utf16Be:
        return QStringLiteral("UTF-16BE");
    case Kind::Cp932:
        return QStringLiteral("Shift_JIS");
    case Kind::EucJp:
        return QStringLiteral("EUC-JP");
    case Kind::Iso2022Jp:
        return QStringLiteral("ISO-2022-JP");
    case Kind::Iso2022Jp1:
        return QStringLiteral("ISO-2022-JP-1");
    default:
        break;
    }
    return QString::fromLatin1(encoding.icuName);
}

DecodedDocument decodeDocument(QByteArrayView bytes) {
    DecodedDocument doc;
    QString& text = doc.text;
    // A UTF-16 mark in either order is checked first: FF FE is little-endian and FE FF is
    // big-endian.
    const bool marked = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    // UTF-16 is guessed only when there is no mark; the optional holds whether the text is
    // big-endian.
    const std::optional<bool> unmarked = marked ? std::nullopt : utf16WithoutMark(bytes);
    // Binary data is only reported; no text or encoding is filled in.
    if (!marked && !unmarked && looksBinary(bytes)) {
        doc.notText = true;
        return doc;
    }
    if (marked || unmarked) {
        // UTF-16 holds NUL bytes in most characters: the text ends at its
        // first NUL character instead.
        const bool bigEndian = marked ? bytes[0] == '\xFE' : *unmarked;
        doc.encoding = utf16Encoding(bigEndian);
        doc.encoding.bom = marked;
        // The mark, when present, is skipped. A lone last byte marks the document as having
        // invalid bytes.
        doc.invalidBytes = !decodeUtf16(bytes.sliced(marked ? 2 : 0), bigEndian, text);
        if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0) {
            text.truncate(nul);
            doc.cutAtNul = true;
        }
    } else {
        // On this path the cut comes before decoding, so detection never sees the NUL or anything
        // after it.
        if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0) {
            bytes = bytes.first(nul);
            doc.cutAtNul = true;
        }
        // A UTF-8 mark settles the encoding without detection, and the mark is kept in the
        // encoding so that writing puts it back.
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            doc.encoding = utf8Encoding(true);
            doc.invalidBytes = !decodeUtf8(bytes.sliced(3), text, false);
        } else {
            DetectedText detected = detectAndDecode(bytes);
            doc.encoding = std::move(detected.encoding);
            text = std::move(detected.text);
            doc.invalidBytes = detected.invalid > 0;
        }
    }

    // The first break sets the document's style, and finishText rewrites all other breaks to it.
    // lineBreaks stays empty unless the breaks differed.
    doc.lineBreak = firstLineBreak(text);
    finishText(text, doc.lineBreak, doc.lineBreaks);
    text.squeeze(); // give back what the decode buffer had to spare
    return doc;
}

EncodedDocument encodeDocument(QStringView text, const TextEncoding& encoding) {
    EncodedDocument result;
    Converter converter = openConverter(encoding.icuName.constData());
    if (!converter) // an unknown name cannot come from decoding; write UTF-8 then
        converter = openConverter(kIcuUtf8);
    // The kind comes from the converter actually opened, so the UTF-8 fallback is written as
    // UTF-8.
    const Kind kind = kindOf(converter.get());
    const ByteForms* forms = encoding.forms.get();
    std::optional<JapaneseEncoding> japanese;
    if (kind == Kind::Cp932)
        japanese = JapaneseEncoding::Cp932;
    else if (kind == Kind::EucJp)
        japanese = JapaneseEncoding::EucJp;
    else if (kind == Kind::Iso2022Jp || kind == Kind::Iso2022Jp1)
        japanese = JapaneseEncoding::Iso2022Jp;

    // Japanese text goes through the table converters, which use `forms` to give back the byte
    // forms the file was read in. ISO-2022-JP-1 asks them for JIS X 0212. Without the tables, ICU
    // writes these encodings like any other.
    if (japanese && japaneseTablesAvailable()) {
        JapaneseEncode encoded = encodeJapanese(*japanese, text, forms, kind == Kind::Iso2022Jp1);
        result.bytes = std::move(encoded.bytes);
        result.firstUnmappable = encoded.firstUnmappable;
    } else if (kind == Kind::Utf16Le || kind == Kind::Utf16Be) {
        result.bytes = encodeUtf16(text, kind == Kind::Utf16Be, encoding.bom);
    } else {
        // Only for UTF-8 does ICU write a BOM; for other encodings the flag is ignored here.
        result = encodeWithIcu(text, converter.get(), encoding.bom && kind == Kind::Utf8);
    }
    result.bytes.squeeze();
    // The result is lossy whenever some character could not be written and was replaced.
    result.lossy = result.firstUnmappable >= 0;
    return result;
}

} // namespace mirevo
