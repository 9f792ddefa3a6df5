/*
 * Decodes and encodes code page 932, EUC-JP and ISO-2022-JP through lookup tables that are built
 * once, on first use, from the C library's iconv converters. buildCp932 fills the code page 932
 * tables, and buildEucJp fills the EUC-JP tables and the JIS X 0208 and 0212 planes that
 * ISO-2022-JP reuses. Each encode table keeps one default code per UTF-16 unit. The decoders
 * record in a ByteForms each character the file wrote in another code, and how the ISO-2022-JP
 * escapes were used; the encoders look there first, so such characters get the file's own bytes
 * back. Without the converters, available stays false and any non-empty input fails to decode.
 */
#include "encoding/JapaneseCodecs.h"

#include <iconv.h>

#include <array>
#include <bit>
#include <bitset>
#include <cstring>
#include <mutex>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mirevo {

namespace {

// Both sentinels fill char16_t table slots in place of a character; kLead is only stored in the
// single-byte tables.
constexpr char16_t kInvalid = 0xFFFF; // no character: never the result of a decode
constexpr char16_t kLead = 0xFFFE;    // the first byte of a longer sequence
// A plane is indexed (row - 0x21) * 94 + (cell - 0x21), or with 0xA1 as the base in EUC, giving
// 0..8835.
constexpr int kPlane = 94 * 94;       // rows and cells 0x21..0x7E (0xA1..0xFE in EUC)
// 189 slots per lead byte. The slot for trail 0x7F is filled but never read, because isCp932Trail
// rejects that byte.
constexpr int kTrails = 0xFD - 0x40;  // code page 932 trail bytes 0x40..0xFC
// 31 leads in 0x81..0x9F plus 29 in 0xE0..0xFC.
constexpr int kCp932Leads = 60;       // lead bytes 0x81..0x9F and 0xE0..0xFC

// Packs both lead ranges into 0..59, so 0x81 gives 0, 0x9F gives 30, 0xE0 gives 31 and 0xFC gives
// 59.
int cp932LeadIndex(unsigned b) {
    return b <= 0x9F ? int(b - 0x81) : int(b - 0xE0 + 31);
}

// A table of the characters of one set of codes, with the codes whose
// character is written in another form by default.
template <std::size_t N> struct CodeTable {
    std::array<char16_t, N> chars;
    // Bit i is set when the character at i encodes by default to another code, so decoding code i
    // must record it.
    std::bitset<N> nonDefault;
    CodeTable() { chars.fill(kInvalid); }
};

struct Tables {
    bool available = false;
    // Code page 932.
    std::array<char16_t, 256> cp932Single;
    CodeTable<kCp932Leads * kTrails> cp932Double;
    // Each value is a single byte below 0x100, or lead << 8 | trail.
    std::vector<std::uint16_t> cp932Encode; // per UTF-16 unit; 0: none (but for U+0000)
    // EUC-JP; ISO-2022-JP uses its JIS X 0208 and JIS X 0212 planes.
    std::array<char16_t, 256> eucSingle;
    CodeTable<kPlane> jis0208;
    CodeTable<kPlane> jis0212;
    // The 63 half-width katakana at 8E A1..8E DF; ISO-2022-JP's kana mode indexes the same table
    // with byte - 0x21.
    std::array<char16_t, 0xE0 - 0xA1> eucKana;
    // <0x100 one byte; 0x100..0x7FFF JIS X 0212 (row and cell in 7 bits);
    // from 0x8000 two bytes (8E kana or JIS X 0208).
    std::vector<std::uint16_t> eucEncode;
};

// One converter of the C library, used to build the tables.
class Iconv {
public:
    Iconv(const char* to, const char* from)
        : m_cd(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok())
            iconv_close(m_cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    // iconv_open returns iconv_t(-1) on failure, so the destructor closes only a converter that
    // opened.
    bool ok() const { return m_cd != iconv_t(-1); }

    // The whole input converted, or empty when any of it failed.
    QByteArray convert(QByteArrayView in) {
        // Resets the shift state so each conversion starts from the initial state, whatever the
        // last call left.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        // Each call converts a single character. Output that does not fit makes iconv fail, and
        // the result is empty.
        char buffer[32];
        char* source = const_cast<char*>(in.data());
        size_t sourceLeft = size_t(in.size());
        char* target = buffer;
        size_t targetLeft = sizeof buffer;
        // Input left over counts as failure, so a lead byte without its trail converts to nothing.
        if (iconv(m_cd, &source, &sourceLeft, &target, &targetLeft) == size_t(-1) ||
            sourceLeft != 0)
            return {};
        // The flush call writes any bytes the target needs to return to its initial state.
        if (iconv(m_cd, nullptr, nullptr, &target, &targetLeft) == size_t(-1))
            return {};
        return QByteArray(buffer, target - buffer);
    }

private:
    iconv_t m_cd;
};

// The single UTF-16 unit that the bytes decode to, or kInvalid.
char16_t decodeOne(Iconv& cd, QByteArrayView bytes) {
    const QByteArray out = cd.convert(bytes);
    // UTF-16LE output of exactly two bytes is one BMP unit. A surrogate pair gives four bytes and
    // is rejected here; a lone surrogate is rejected below.
    if (out.size() != 2)
        return kInvalid;
    // Low byte first: the bytes 42 30 give 0x3042.
    const char16_t c = char16_t(uchar(out[0]) | uchar(out[1]) << 8);
    return c >= 0xD800 && c <= 0xDFFF ? kInvalid : c;
}

QByteArray encodeOne(Iconv& cd, char16_t c) {
    const char units[2] = {char(c & 0xFF), char(c >> 8)};
    return cd.convert(QByteArrayView(units, 2));
}

// Joins the bytes high first: 82 A0 gives 0x82A0.
std::uint16_t packed(QByteArrayView bytes) {
    std::uint16_t code = 0;
    for (char b : bytes)
        code = std::uint16_t(code << 8 | uchar(b));
    return code;
}

void buildCp932(Tables& t) {
    Iconv toUnicode("UTF-16LE", "CP932");
    Iconv fromUnicode("CP932", "UTF-16LE");
    // With either direction missing, cp932Encode stays empty, which tables() reads as unavailable.
    if (!toUnicode.ok() || !fromUnicode.ok())
        return;
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        t.cp932Single[b] = decodeOne(toUnicode, QByteArrayView(&byte, 1));
        // Lead bytes become kLead whatever the one-byte decode gave, so the decoder always looks
        // for a trail after them.
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC))
            t.cp932Single[b] = kLead;
    }
    // Single bytes that Windows maps but the library leaves out.
    t.cp932Single[0x80] = 0x0080;
    t.cp932Single[0xA0] = 0xF8F0;
    t.cp932Single[0xFD] = 0xF8F1;
    t.cp932Single[0xFE] = 0xF8F2;
    t.cp932Single[0xFF] = 0xF8F3;
    t.cp932Encode.assign(0x10000, 0);
    for (int b = 0; b < 256; ++b) {
        const char16_t c = t.cp932Single[b];
        // Single bytes are registered first, and only the first byte found for each character, so
        // a single byte beats any two-byte code.
        if (c != kInvalid && c != kLead && (t.cp932Encode[c] == 0))
            t.cp932Encode[c] = std::uint16_t(b);
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0)
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char bytes[2] = {char(lead), char(trail)};
            const char16_t c = decodeOne(toUnicode, QByteArrayView(bytes, 2));
            // For example, lead 0xE0 with trail 0x40 is slot 31 * 189 + 0 = 5859.
            t.cp932Double.chars[cp932LeadIndex(lead) * kTrails + trail - 0x40] = c;
        }
    }
    // The default form of each character: the one the library writes.
    for (std::size_t i = 0; i < t.cp932Double.chars.size(); ++i) {
        const char16_t c = t.cp932Double.chars[i];
        // Characters already mapped, or not decodable, are skipped. When the library cannot write
        // a character, its entry is left at 0 for the next loop.
        if (c == kInvalid || t.cp932Encode[c] != 0)
            continue;
        const QByteArray written = encodeOne(fromUnicode, c);
        t.cp932Encode[c] = written.isEmpty() ? 0 : packed(written);
    }
    for (std::size_t i = 0; i < t.cp932Double.chars.size(); ++i) {
        const char16_t c = t.cp932Double.chars[i];
        if (c == kInvalid)
            continue;
        // Undoes cp932LeadIndex: slot indexes 0..30 give 0x81..0x9F, and 31..59 give 0xE0..0xFC.
        const int lead =
            int(i / kTrails) < 31 ? int(i / kTrails) + 0x81 : int(i / kTrails) - 31 + 0xE0;
        const std::uint16_t code = std::uint16_t(lead << 8 | int(i % kTrails + 0x40));
        // A character the library cannot write takes its first code in table order as its default.
        if (t.cp932Encode[c] == 0)
            t.cp932Encode[c] = code;
        // Any other code of the same character is marked, so reading it records that code for
        // writing.
        t.cp932Double.nonDefault[i] = t.cp932Encode[c] != code;
    }
    // 0 means "no code", and U+0000 is written directly as ASCII.
    t.cp932Encode[0] = 0;
}

// EUC-JP: the standard table first, the Windows variant where the standard
// one has no character.
bool buildEucJp(Tables& t) {
    Iconv standard("UTF-16LE", "EUC-JP");
    Iconv windows("UTF-16LE", "EUC-JP-MS");
    Iconv fromStandard("EUC-JP", "UTF-16LE");
    Iconv fromWindows("EUC-JP-MS", "UTF-16LE");
    if (!standard.ok() || !windows.ok() || !fromStandard.ok() || !fromWindows.ok())
        return false;
    // Decodes with the standard table, and tries the "-MS" converter only where the standard one
    // gives no character.
    auto decode = [&](QByteArrayView bytes) {
        const char16_t c = decodeOne(standard, bytes);
        return c != kInvalid ? c : decodeOne(windows, bytes);
    };
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        // 0xA1..0xFE start a JIS X 0208 pair. 0x8E (kana) and 0x8F (JIS X 0212) are marked as
        // leads next.
        t.eucSingle[b] = b >= 0xA1 && b <= 0xFE ? kLead : decode(QByteArrayView(&byte, 1));
    }
    t.eucSingle[0x8E] = kLead;
    t.eucSingle[0x8F] = kLead;
    for (int cell = 0xA1; cell <= 0xDF; ++cell) {
        const char bytes[2] = {char(0x8E), char(cell)};
        t.eucKana[cell - 0xA1] = decode(QByteArrayView(bytes, 2));
    }
    for (int row = 0xA1; row <= 0xFE; ++row) {
        for (int cell = 0xA1; cell <= 0xFE; ++cell) {
            // For example, row 0xB0 cell 0xA1 is slot 15 * 94 = 1410; the 8F-prefixed JIS X 0212
            // code with the same row and cell shares that slot in its own plane.
            const int i = (row - 0xA1) * 94 + cell - 0xA1;
            const char two[2] = {char(row), char(cell)};
            t.jis0208.chars[i] = decode(QByteArrayView(two, 2));
            const char three[3] = {char(0x8F), char(row), char(cell)};
            t.jis0212.chars[i] = decode(QByteArrayView(three, 3));
        }
    }

    // Every code with its character, in the encoder's form.
    std::vector<std::pair<char16_t, std::uint16_t>> codes;
    // The order here decides each character's fallback code when neither converter writes it:
    // single bytes, then kana, then the two planes slot by slot.
    for (int b = 0; b < 256; ++b) {
        if (t.eucSingle[b] != kInvalid && t.eucSingle[b] != kLead)
            codes.emplace_back(t.eucSingle[b], std::uint16_t(b));
    }
    for (int cell = 0xA1; cell <= 0xDF; ++cell) {
        if (t.eucKana[cell - 0xA1] != kInvalid)
            codes.emplace_back(t.eucKana[cell - 0xA1], std::uint16_t(0x8E00 | cell));
    }
    for (int i = 0; i < kPlane; ++i) {
        const int row = i / 94 + 0xA1;
        const int cell = i % 94 + 0xA1;
        if (t.jis0208.chars[i] != kInvalid)
            codes.emplace_back(t.jis0208.chars[i], std::uint16_t(row << 8 | cell));
        if (t.jis0212.chars[i] != kInvalid)
            codes.emplace_back(t.jis0212.chars[i],
                               std::uint16_t((row & 0x7F) << 8 | (cell & 0x7F)));
    }
    // The default form: the one the Windows variant writes (～ as A1 C1, not
    // the JIS X 0212 form), else the standard's, else the only one.
    t.eucEncode.assign(0x10000, 0);
    std::vector<bool> decided(0x10000, false);
    // A three-byte result (8F row cell) is stored in the 7-bit JIS X 0212 form; shorter results
    // are packed as they are.
    auto toCode = [](const QByteArray& bytes) {
        if (bytes.size() == 3)
            return std::uint16_t((uchar(bytes[1]) & 0x7F) << 8 | (uchar(bytes[2]) & 0x7F));
        return packed(bytes);
    };
    for (const auto& [c, code] : codes) {
        // Each character is decided once, when its first code in the list comes up.
        if (decided[c])
            continue;
        decided[c] = true;
        QByteArray written = encodeOne(fromWindows, c);
        // An empty result, or one longer than three bytes, is no single EUC code: the standard
        // converter is tried next, and the listed code last.
        if (written.isEmpty() || written.size() > 3)
            written = encodeOne(fromStandard, c);
        t.eucEncode[c] = written.isEmpty() || written.size() > 3 ? code : toCode(written);
    }
    t.eucEncode[0] = 0;
    // Only the two planes get nonDefault bits, so single bytes and kana never record a form when
    // decoded.
    for (int i = 0; i < kPlane; ++i) {
        const int row = i / 94 + 0xA1;
        const int cell = i % 94 + 0xA1;
        if (const char16_t c = t.jis0208.chars[i]; c != kInvalid)
            t.jis0208.nonDefault[i] = t.eucEncode[c] != std::uint16_t(row << 8 | cell);
        if (const char16_t c = t.jis0212.chars[i]; c != kInvalid)
            t.jis0212.nonDefault[i] =
                t.eucEncode[c] != std::uint16_t((row & 0x7F) << 8 | (cell & 0x7F));
    }
    return true;
}

const Tables& tables() {
    // Built on the first call, under the language's guarantee for static initialisation, and never
    // freed.
    static const Tables* built = [] {
        auto* t = new Tables;
        t->cp932Single.fill(kInvalid);
        t->eucSingle.fill(kInvalid);
        t->eucKana.fill(kInvalid);
        buildCp932(*t);
        // Both tables must build for the codecs to be available.
        t->available = !t->cp932Encode.empty() && buildEucJp(*t);
        return t;
    }();
    return *built;
}

// Collects the forms a decode meets, allocated at the first.
struct FormRecorder {
    // Stays null when a decode meets no special form, so plain files carry no ByteForms.
    std::shared_ptr<ByteForms> forms;
    ByteForms& get() {
        if (!forms)
            forms = std::make_shared<ByteForms>();
        return *forms;
    }
    // The first code seen for a character is kept; a later code for it does not replace it.
    void note(char16_t c, std::uint16_t code) { get().codes.try_emplace(c, code); }
};

// Copies a run of ASCII bytes, sixteen at a time where SSE2 is available.
// Returns the number of bytes copied.
inline qsizetype copyAscii(const uchar* p, const uchar* end, char16_t* o) {
    const uchar* const start = p;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // A nonzero movemask means some byte has its high bit set, so the fast path stops there.
    // Unpacking with zero widens 16 bytes into 16 UTF-16 units.
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (_mm_movemask_epi8(chunk) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8), _mm_unpackhi_epi8(chunk, zero));
        p += 16;
        o += 16;
    }
#endif
    // The remaining ASCII bytes go one at a time, up to the first non-ASCII byte.
    while (p < end && *p < 0x80)
        *o++ = *p++;
    return p - start;
}

inline bool isCp932Trail(unsigned b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

JapaneseDecode decodeCp932(const Tables& t, const uchar* p, const uchar* end, char16_t* o,
                           char16_t*& written, bool strict) {
    JapaneseDecode result;
    FormRecorder forms;
    while (p < end) {
        const unsigned b = *p;
        if (b < 0x80) {
            const qsizetype n = copyAscii(p, end, o);
            p += n;
            o += n;
            continue;
        }
        char16_t c = t.cp932Single[b];
        int length = 1;
        if (c == kLead) {
            // A lead at the end of the input, or before a bad trail, is one invalid byte, and the
            // following byte is read again on its own.
            if (end - p >= 2 && isCp932Trail(p[1])) {
                const int i = cp932LeadIndex(b) * kTrails + p[1] - 0x40;
                c = t.cp932Double.chars[i];
                length = 2;
                if (c != kInvalid && t.cp932Double.nonDefault[i])
                    forms.note(c, std::uint16_t(b << 8 | p[1]));
            } else {
                c = kInvalid;
            }
        }
        // A lead and a valid trail with no character consume both bytes as one U+FFFD. In strict
        // mode the decode stops at the first invalid sequence.
        if (c == kInvalid) {
            result.invalid = true;
            ++result.invalidSequences;
            if (strict) {
                result.valid = false;
                break;
            }
            c = 0xFFFD;
        }
        *o++ = c;
        p += length;
    }
    written = o;
    result.forms = std::move(forms.forms);
    return result;
}

inline bool isEucByte(unsigned b) {
    return b >= 0xA1 && b <= 0xFE;
}

JapaneseDecode decodeEucJp(const Tables& t, const uchar* p, const uchar* end, char16_t* o,
                           char16_t*& written, bool strict) {
    JapaneseDecode result;
    FormRecorder forms;
    while (p < end) {
        const unsigned b = *p;
        if (b < 0x80) {
            const qsizetype n = copyAscii(p, end, o);
            p += n;
            o += n;
            continue;
        }
        char16_t c = t.eucSingle[b];
        int length = 1;
        if (c == kLead) {
            c = kInvalid;
            if (b == 0x8E) {
                if (end - p >= 2 && p[1] >= 0xA1 && p[1] <= 0xDF) {
                    c = t.eucKana[p[1] - 0xA1];
                    length = 2;
                }
            } else if (b == 0x8F) {
                if (end - p >= 3 && isEucByte(p[1]) && isEucByte(p[2])) {
                    const int i = (p[1] - 0xA1) * 94 + p[2] - 0xA1;
                    c = t.jis0212.chars[i];
                    length = 3;
                    if (c != kInvalid && t.jis0212.nonDefault[i])
                        forms.note(c, std::uint16_t((p[1] & 0x7F) << 8 | (p[2] & 0x7F)));
                }
            } else if (end - p >= 2 && isEucByte(p[1])) {
                const int i = (b - 0xA1) * 94 + p[1] - 0xA1;
                c = t.jis0208.chars[i];
                length = 2;
                if (c != kInvalid && t.jis0208.nonDefault[i])
                    forms.note(c, std::uint16_t(b << 8 | p[1]));
            }
        }
        if (c == kInvalid) {
            result.invalid = true;
            ++result.invalidSequences;
            if (strict) {
                result.valid = false;
                break;
            }
            c = 0xFFFD;
            // Unlike code page 932, only the first byte of a bad EUC sequence is skipped, and
            // reading goes on from the next byte.
            length = 1;
        }
        *o++ = c;
        p += length;
    }
    written = o;
    result.forms = std::move(forms.forms);
    return result;
}

enum class IsoMode { Ascii, Roman, Kana, Jis0208, Jis0212 };

JapaneseDecode decodeIso2022Jp(const Tables& t, const uchar* p, const uchar* end, char16_t* o,
                               char16_t*& written, bool strict) {
    JapaneseDecode result;
    FormRecorder forms;
    IsoMode mode = IsoMode::Ascii;
    // Only the first JIS X 0208 escape decides jis1978.
    bool twoByteSeen = false;
    // Returns false in strict mode, which makes the caller stop. Otherwise it writes U+FFFD and
    // skips a single byte.
    auto fail = [&]() {
        result.invalid = true;
        ++result.invalidSequences;
        if (strict) {
            result.valid = false;
            return false;
        }
        *o++ = 0xFFFD;
        ++p;
        return true;
    };
    while (p < end) {
        const unsigned b = *p;
        if (b == 0x1B) {
            const QByteArrayView rest(reinterpret_cast<const char*>(p + 1), end - p - 1);
            struct Designation {
                const char* bytes;
                IsoMode mode;
            };
            static constexpr Designation designations[] = {
                {"(B", IsoMode::Ascii},   {"(J", IsoMode::Roman},   {"(I", IsoMode::Kana},
                {"$@", IsoMode::Jis0208}, {"$B", IsoMode::Jis0208}, {"$(D", IsoMode::Jis0212}};
            const Designation* found = nullptr;
            for (const Designation& d : designations) {
                if (rest.startsWith(d.bytes)) {
                    found = &d;
                    break;
                }
            }
            // An escape that names no set is copied as a character only in a one-byte mode and
            // with at least two bytes after it; otherwise it is an error.
            if (!found) {
                // Outside a two-byte run an escape that designates nothing is
                // a character, as the C library reads it.
                const bool singleByte = mode != IsoMode::Jis0208 && mode != IsoMode::Jis0212;
                if (singleByte && rest.size() >= 2) {
                    *o++ = 0x1B;
                    ++p;
                    continue;
                }
                if (!fail())
                    break;
                continue;
            }
            const bool fromTwoByte = mode == IsoMode::Jis0208 || mode == IsoMode::Jis0212;
            // The byte after the escape shows which character the switch to JIS-Roman was made
            // for.
            const uchar* next = p + 1 + std::strlen(found->bytes);
            // JIS-Roman chosen for a character that ASCII holds as well (not
            // for the yen sign or overline, which need it).
            if (found->mode == IsoMode::Roman && fromTwoByte && next < end && *next != 0x1B &&
                *next != 0x5C && *next != 0x7E)
                forms.get().romanAfterKanji = true;
            if (found->mode == IsoMode::Kana)
                forms.get().halfWidthKana = true;
            if (found->mode == IsoMode::Jis0212)
                result.jisX0212 = true;
            if (found->mode == IsoMode::Jis0208 && !twoByteSeen) {
                twoByteSeen = true;
                if (found->bytes[1] == '@')
                    forms.get().jis1978 = true;
            }
            mode = found->mode;
            p += 1 + std::strlen(found->bytes);
            continue;
        }
        // ISO-2022-JP is 7-bit, so any byte of 0x80 or above is invalid.
        if (b >= 0x80) {
            if (!fail())
                break;
            continue;
        }
        char16_t c = char16_t(b);
        int length = 1;
        switch (mode) {
        case IsoMode::Ascii:
            break;
        case IsoMode::Roman:
            // JIS-Roman differs from ASCII only at 0x5C (yen sign) and 0x7E (overline).
            c = b == 0x5C ? char16_t(0x00A5) : b == 0x7E ? char16_t(0x203E) : c;
            if (b <= 0x20 || b == 0x7F)
                forms.get().controlsInRoman = true;
            break;
        case IsoMode::Kana:
            // Kana bytes 0x21..0x5F take the same characters as EUC-JP 8E A1..8E DF; other graphic
            // bytes are invalid, while spaces and controls pass through.
            if (b >= 0x21 && b <= 0x5F)
                c = t.eucKana[b - 0x21];
            else if (b > 0x20)
                c = kInvalid;
            break;
        case IsoMode::Jis0208:
        case IsoMode::Jis0212:
            if (b <= 0x20)
                break; // controls and spaces pass through a two-byte run
            if (end - p >= 2 && b <= 0x7E && p[1] >= 0x21 && p[1] <= 0x7E) {
                // For example, 0x30 0x21 is slot 15 * 94 = 1410, the same slot as EUC-JP B0 A1.
                const int i = (b - 0x21) * 94 + p[1] - 0x21;
                const bool x0208 = mode == IsoMode::Jis0208;
                const auto& table = x0208 ? t.jis0208 : t.jis0212;
                c = table.chars[i];
                length = 2;
                if (c != kInvalid && table.nonDefault[i])
                    forms.note(c, x0208 ? std::uint16_t((b | 0x80) << 8 | (p[1] | 0x80))
                                        : std::uint16_t(b << 8 | p[1]));
            } else {
                c = kInvalid;
            }
            break;
        }
        if (c == kInvalid) {
            if (!fail())
                break;
            continue;
        }
        *o++ = c;
        p += length;
    }
    // Records that the file ended outside ASCII, so the encoder leaves out the final reset as
    // well.
    if (mode != IsoMode::Ascii)
        forms.get().noFinalReset = true;
    written = o;
    result.forms = std::move(forms.forms);
    return result;
}

// ---- Encoding ----

// The code of a character: the form the file used, else the default.
inline std::uint16_t codeOf(char16_t c, const std::vector<std::uint16_t>& table,
                            const ByteForms* forms) {
    // The map lookup is skipped when the file recorded no codes.
    if (forms && !forms->codes.empty()) {
        if (const auto it = forms->codes.find(c); it != forms->codes.end())
            return it->second;
    }
    return table[c];
}

// Length in UTF-16 units of the character at i (a surrogate pair is one).
inline int unitsAt(QStringView text, qsizetype i) {
    // A lone surrogate counts as one unit.
    return QChar::isHighSurrogate(text[i].unicode()) && i + 1 < text.size() &&
                   QChar::isLowSurrogate(text[i + 1].unicode())
               ? 2
               : 1;
}

JapaneseEncode encodeSimple(JapaneseEncoding encoding, QStringView text, const ByteForms* forms) {
    const Tables& t = tables();
    const bool euc = encoding == JapaneseEncoding::EucJp;
    const std::vector<std::uint16_t>& table = euc ? t.eucEncode : t.cp932Encode;
    JapaneseEncode result;
    // Three bytes per unit covers the longest code, 8F row cell.
    result.bytes = QByteArray(text.size() * 3, Qt::Uninitialized);
    char* o = result.bytes.data();
    const char16_t* data = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t c = data[i];
        if (c < 0x80) {
            *o++ = char(c);
            ++i;
            continue;
        }
        const std::uint16_t code = table.empty() ? 0 : codeOf(c, table, forms);
        // An unmappable character, or a surrogate pair, becomes one '?', and the index of the
        // first one is reported.
        if (code == 0 && c != 0) {
            if (result.firstUnmappable < 0)
                result.firstUnmappable = i;
            *o++ = '?';
            i += unitsAt(text, i);
            continue;
        }
        // Codes below 0x100 are single bytes. EUC codes below 0x8000 are JIS X 0212, written with
        // an 8F prefix and the high bits set again, so 0x3021 gives 8F B0 A1. The rest are two
        // bytes.
        if (code < 0x100) {
            *o++ = char(code);
        } else if (euc && code < 0x8000) {
            *o++ = char(0x8F);
            *o++ = char((code >> 8) | 0x80);
            *o++ = char((code & 0xFF) | 0x80);
        } else {
            *o++ = char(code >> 8);
            *o++ = char(code & 0xFF);
        }
        ++i;
    }
    result.bytes.truncate(o - result.bytes.data());
    return result;
}

JapaneseEncode encodeIso2022Jp(QStringView text, const ByteForms* forms, bool jisX0212) {
    const Tables& t = tables();
    static const ByteForms noForms;
    const ByteForms& f = forms ? *forms : noForms;
    JapaneseEncode result;
    // Worst case: an escape sequence (4 bytes) before each two-byte character.
    result.bytes = QByteArray(text.size() * 6 + 3, Qt::Uninitialized);
    char* o = result.bytes.data();
    IsoMode mode = IsoMode::Ascii;
    auto designate = [&](IsoMode to) {
        if (mode == to)
            return;
        // The JIS X 0208 escape follows whichever one the file used first.
        const char* escape = to == IsoMode::Ascii     ? "\x1b(B"
                             : to == IsoMode::Roman   ? "\x1b(J"
                             : to == IsoMode::Kana    ? "\x1b(I"
                             : to == IsoMode::Jis0212 ? "\x1b$(D"
                             : f.jis1978              ? "\x1b$@"
                                                      : "\x1b$B";
        while (*escape)
            *o++ = *escape++;
        mode = to;
    };
    // A character that ASCII and JIS-Roman share: stay in either; from
    // elsewhere go where the file went. JIS-Roman holds the graphic
    // characters; spaces and controls go back to ASCII unless the file kept
    // JIS-Roman for them.
    auto single = [&](char b) {
        const bool graphic = b > 0x20 && b < 0x7F;
        if (mode == IsoMode::Roman && !graphic && !f.controlsInRoman)
            designate(IsoMode::Ascii);
        else if (mode != IsoMode::Ascii && mode != IsoMode::Roman)
            designate(f.romanAfterKanji ? IsoMode::Roman : IsoMode::Ascii);
        *o++ = b;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            // Backslash and tilde mean other characters in JIS-Roman, so they always switch to
            // ASCII.
            if (c == '\\' || c == '~') {
                designate(IsoMode::Ascii);
                *o++ = char(c);
            } else {
                single(char(c));
            }
            ++i;
            continue;
        }
        // The yen sign and overline exist only in JIS-Roman, at 0x5C and 0x7E.
        if (c == 0x00A5 || c == 0x203E) {
            designate(IsoMode::Roman);
            *o++ = c == 0x00A5 ? '\\' : '~';
            ++i;
            continue;
        }
        const std::uint16_t code = t.eucEncode.empty() ? 0 : codeOf(c, t.eucEncode, forms);
        IsoMode needed = IsoMode::Ascii;
        // The set is chosen by the EUC code's range. Half-width kana is used only if the file used
        // kana mode, and JIS X 0212 only when jisX0212 is set. Anything else, such as single high
        // bytes, becomes '?'.
        if (code >= 0xA1A1)
            needed = IsoMode::Jis0208;
        else if (code >= 0x8EA1 && code <= 0x8EDF && f.halfWidthKana)
            needed = IsoMode::Kana;
        else if (code >= 0x2121 && code < 0x8000 && jisX0212)
            needed = IsoMode::Jis0212;
        if (needed == IsoMode::Ascii) {
            if (result.firstUnmappable < 0)
                result.firstUnmappable = i;
            single('?');
            i += unitsAt(text, i);
            continue;
        }
        designate(needed);
        if (needed == IsoMode::Kana) {
            *o++ = char((code & 0xFF) - 0x80);
        } else {
            *o++ = char((code >> 8) & 0x7F);
            *o++ = char(code & 0x7F);
        }
        ++i;
    }
    // Returns to ASCII at the end unless the file did not.
    if (mode != IsoMode::Ascii && !f.noFinalReset)
        designate(IsoMode::Ascii);
    result.bytes.truncate(o - result.bytes.data());
    return result;
}

} // namespace

bool japaneseTablesAvailable() {
    return tables().available;
}

JapaneseDecode decodeJapanese(JapaneseEncoding encoding, QByteArrayView bytes, QString& out,
                              bool strict) {
    const Tables& t = tables();
    // Each input byte gives at most one UTF-16 unit, so bytes.size() + 1 units always suffice.
    if (out.capacity() < bytes.size() + 1)
        out = QString(bytes.size() + 1, Qt::Uninitialized);
    else
        out.resize(bytes.size() + 1);
    // Without tables, the output is empty, and only empty input counts as valid.
    if (!t.available) {
        out.clear();
        JapaneseDecode none;
        none.valid = bytes.isEmpty();
        none.invalid = !bytes.isEmpty();
        return none;
    }
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const auto* end = p + bytes.size();
    auto* begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* written = begin;
    JapaneseDecode result;
    switch (encoding) {
    case JapaneseEncoding::Cp932:
        result = decodeCp932(t, p, end, begin, written, strict);
        break;
    case JapaneseEncoding::EucJp:
        result = decodeEucJp(t, p, end, begin, written, strict);
        break;
    case JapaneseEncoding::Iso2022Jp:
        result = decodeIso2022Jp(t, p, end, begin, written, strict);
        break;
    }
    // Shrinks the buffer to the units actually written.
    out.resize(written - begin);
    return result;
}

JapaneseEncode encodeJapanese(JapaneseEncoding encoding, QStringView text, const ByteForms* forms,
                              bool jisX0212) {
    if (encoding == JapaneseEncoding::Iso2022Jp)
        return encodeIso2022Jp(text, forms, jisX0212);
    return encodeSimple(encoding, text, forms);
}

} // namespace mirevo
