/*
 * Reads and writes an INI-style profile, keeping each line's bytes as they were unless that line
 * is edited. Lines sit in m_lines in the order read and are linked through next from m_first to
 * m_last. Appended lines can then be spliced in after a section's last key without moving the
 * indices held by m_sectionIndex and each section's keys. Each line carries its own encoding flag:
 * valid UTF-8 lines decode as UTF-8, others as code page 932 through one ICU converter per thread.
 * fromBytes also picks the encoding and line break for new lines; setValue edits or appends lines,
 * and toBytes and save write the chain back out.
 */
#include "settings/ProfileFile.h"

#include "storage/DocumentFile.h"

#include <QFile>
#include <QSaveFile>

#include <unicode/ucnv.h>

#include <cstring>
#include <memory>

namespace mirevo {

namespace {

// The Windows form of Shift_JIS (code page 932), with its NEC and IBM rows.
constexpr const char* Cp932Name = "ibm-943_P15A-2003";

// Lets unique_ptr close the ICU converter when the thread ends.
struct ConverterDeleter {
    void operator()(UConverter* c) const { ucnv_close(c); }
};

// One converter per thread, opened on first use; encoding stops at the first
// character the code page cannot hold instead of writing a substitute.
UConverter* cp932() {
    // Opened once per thread; if opening or setting the callback fails the pointer stays null, and
    // both callers check for that.
    thread_local std::unique_ptr<UConverter, ConverterDeleter> converter = [] {
        UErrorCode err = U_ZERO_ERROR;
        UConverter* c = ucnv_open(Cp932Name, &err);
        if (U_SUCCESS(err))
            ucnv_setFromUCallBack(c, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
        if (U_FAILURE(err)) {
            ucnv_close(c);
            c = nullptr;
        }
        return std::unique_ptr<UConverter, ConverterDeleter>(c);
    }();
    return converter.get();
}

QString decodeCp932(const char* data, qsizetype size) {
    UConverter* c = cp932();
    // Without a converter each byte becomes one Latin-1 character.
    if (size == 0 || !c)
        return QString::fromLatin1(data, size);
    // Starts with size + 1 units. On overflow ucnv_toUChars reports the needed length, and the
    // loop retries with one more. Any other failure gives an empty string.
    QString out(size + 1, Qt::Uninitialized);
    for (;;) {
        UErrorCode err = U_ZERO_ERROR;
        const int32_t n = ucnv_toUChars(c, reinterpret_cast<UChar*>(out.data()),
                                        int32_t(out.size()), data, int32_t(size), &err);
        if (err == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(n + 1);
            continue;
        }
        out.resize(U_SUCCESS(err) ? n : 0);
        return out;
    }
}

// False when the text holds a character that code page 932 cannot give back.
bool encodeCp932(QStringView text, QByteArray& out) {
    UConverter* c = cp932();
    if (!c)
        return false;
    // Two bytes per UTF-16 unit plus one; on overflow the loop retries at the reported size.
    out.resize(2 * text.size() + 1);
    for (;;) {
        UErrorCode err = U_ZERO_ERROR;
        const int32_t n = ucnv_fromUChars(c, out.data(), int32_t(out.size()),
                                          reinterpret_cast<const UChar*>(text.utf16()),
                                          int32_t(text.size()), &err);
        if (err == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(n + 1);
            continue;
        }
        if (U_FAILURE(err))
            return false;
        out.resize(n);
        // ICU drops some characters (such as U+FEFF) without a word: only an
        // exact round trip counts as held.
        return decodeCp932(out.constData(), out.size()) == text;
    }
}

// Strict UTF-8: no overlong forms, surrogates or code points above U+10FFFF.
bool isValidUtf8(const unsigned char* s, qsizetype n) {
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
        // Lead bytes C0, C1 and F5..FF, and stray continuation bytes 80..BF, reach the final else
        // and are rejected.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            // E0 needs a second byte from A0, since smaller ones are overlong. ED stops at 9F,
            // because higher ones would encode surrogates. F0 needs at least 90 to avoid overlong
            // forms, and F4 stops at 8F to stay at or below U+10FFFF.
            if (c == 0xE0)
                lo = 0xA0;
            else if (c == 0xED)
                hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0)
                lo = 0x90;
            else if (c == 0xF4)
                hi = 0x8F;
        } else {
            return false;
        }
        // The length is checked first, so the second and later bytes are read only inside the
        // buffer.
        if (n - i < len || s[i + 1] < lo || s[i + 1] > hi)
            return false;
        for (int k = 2; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
        }
        i += len;
    }
    return true;
}

bool isAscii(QByteArrayView b) {
    for (char c : b) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

QByteArrayView trimBlanks(QByteArrayView b) {
    qsizetype from = 0, to = b.size();
    while (from < to && isBlank(b[from]))
        ++from;
    while (to > from && isBlank(b[to - 1]))
        --to;
    return b.sliced(from, to - from);
}

QStringView trimBlanks(QStringView s) {
    qsizetype from = 0, to = s.size();
    while (from < to && (s[from] == u' ' || s[from] == u'\t'))
        ++from;
    while (to > from && (s[to - 1] == u' ' || s[to - 1] == u'\t'))
        --to;
    return s.sliced(from, to - from);
}

QString decodeBytes(QByteArrayView b, bool utf8) {
    return utf8 ? QString::fromUtf8(b) : decodeCp932(b.data(), b.size());
}

// Names compare trimmed and case-folded, so " Key " and "KEY" name the same key.
QString foldName(QStringView name) {
    return trimBlanks(name).toString().toCaseFolded();
}

// Line breaks and NULs become spaces, so a value stays on its own line and cannot begin a new key.
QString oneLine(const QString& value) {
    QString s = value;
    for (QChar& c : s) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            c = u' ';
    }
    return s;
}

} // namespace

ProfileFile::ProfileFile() = default;

ProfileFile ProfileFile::fromBytes(const QByteArray& bytes) {
    ProfileFile f;
    const qsizetype n = bytes.size();
    qsizetype pos = 0;
    // The UTF-8 byte order mark is skipped here and written back by toBytes; it also rules out
    // code page 932 below.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        f.m_byteOrderMark = true;
        pos = 3;
    }
    bool anyCp932 = false;
    bool anyUtf8 = false; // a line of valid UTF-8 that is not plain ASCII
    // The first line break decides which break new lines get.
    const qsizetype firstBreak = bytes.indexOf('\n', pos);

    int current = -1; // the section that the following keys belong to
    while (pos < n) {
        const char* start = bytes.constData() + pos;
        const void* nl = std::memchr(start, '\n', size_t(n - pos));
        qsizetype len;
        LineEnd end;
        qsizetype advance;
        if (nl) {
            const qsizetype at = static_cast<const char*>(nl) - start;
            advance = at + 1;
            // A CR right before the LF belongs to the break, not to the line. A final line without
            // an LF gets LineEnd::None, so toBytes writes no break after it.
            end = (at > 0 && start[at - 1] == '\r') ? LineEnd::CrLf : LineEnd::Lf;
            len = end == LineEnd::CrLf ? at - 1 : at;
        } else {
            advance = len = n - pos;
            end = LineEnd::None;
        }
        pos += advance;

        const int index = int(f.m_lines.size());
        Line line;
        line.bytes = QByteArray(start, len);
        line.end = end;
        // Each line is judged on its own, so one file can mix UTF-8 and Shift_JIS lines. Plain
        // ASCII lines count as UTF-8 and do not sway the file's encoding.
        line.utf8 = isValidUtf8(reinterpret_cast<const unsigned char*>(start), len);
        if (!line.utf8)
            anyCp932 = true;
        else if (!isAscii(line.bytes))
            anyUtf8 = true;
        if (f.m_last >= 0)
            f.m_lines[f.m_last].next = index;
        else
            f.m_first = index;
        f.m_last = index;

        auto decodePart = [&line](qsizetype from, qsizetype size) {
            return decodeBytes(QByteArrayView(line.bytes).sliced(from, size), line.utf8);
        };
        qsizetype i = 0;
        while (i < len && isBlank(start[i]))
            ++i;
        // After any blanks, a "[" starts a section. Its name runs up to the first "]", or to the
        // end of the line when there is none.
        if (i < len && start[i] == '[') {
            // A section; a later section of the same name is not consulted.
            const QString text = decodePart(i + 1, len - i - 1);
            const qsizetype close = text.indexOf(u']');
            const QString name = foldName(close >= 0 ? QStringView(text).left(close) : text);
            if (!f.m_sectionIndex.contains(name)) {
                current = int(f.m_sections.size());
                f.m_sectionIndex.insert(name, current);
                f.m_sections.push_back(Section{index, {}});
            } else {
                // With current at -1, keys under a repeated section are skipped until the next new
                // section.
                current = -1;
            }
        } else if (i < len && start[i] != ';' && current >= 0) {
            const void* eq = std::memchr(start + i, '=', size_t(len - i));
            if (eq) {
                const qsizetype at = static_cast<const char*>(eq) - start;
                // The byte just after the first "=". For example, in "Width = 10" the "=" is at 6,
                // so valueStart is 7 and the trimmed value is "10".
                line.valueStart = at + 1;
                Section& s = f.m_sections[current];
                const QString name = foldName(decodePart(i, at - i));
                // The first occurrence of a key wins. A later duplicate stays a line and still
                // moves s.last, so new keys go after it.
                if (!s.keys.contains(name))
                    s.keys.insert(name, index);
                s.last = index;
            }
        }
        f.m_lines.push_back(std::move(line));
    }
    // Code page 932 is chosen only when some line is not UTF-8, no line holds non-ASCII UTF-8 and
    // there is no byte order mark. An all-ASCII file, for example, counts as UTF-8.
    f.m_encoding = anyCp932 && !anyUtf8 && !f.m_byteOrderMark ? Encoding::Cp932 : Encoding::Utf8;
    // With no line break at all, code page 932 files get CRLF and others get LF.
    f.m_crlf = firstBreak >= 0 ? (firstBreak > 0 && bytes[firstBreak - 1] == '\r')
                               : f.m_encoding == Encoding::Cp932;
    return f;
}

ProfileFile::LoadResult ProfileFile::load(const QString& path) {
    *this = ProfileFile();
    QFile file(path);
    if (!file.exists())
        return LoadResult::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return LoadResult::Unreadable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return LoadResult::Unreadable;
    *this = fromBytes(bytes);
    return LoadResult::Loaded;
}

const ProfileFile::Line* ProfileFile::keyLine(QStringView section, QStringView key) const {
    const auto s = m_sectionIndex.constFind(foldName(section));
    if (s == m_sectionIndex.cend())
        return nullptr;
    const QHash<QString, int>& keys = m_sections[*s].keys;
    const auto k = keys.constFind(foldName(key));
    return k == keys.cend() ? nullptr : &m_lines[*k];
}

QString ProfileFile::value(QStringView section, QStringView key,
                           const QString& defaultValue) const {
    const Line* line = keyLine(section, key);
    if (!line)
        return defaultValue;
    // Everything after "=" up to the line's end, trimmed of blanks; a ";" there stays part of the
    // value.
    QByteArrayView v = trimBlanks(QByteArrayView(line->bytes).sliced(line->valueStart));
    return decodeBytes(v, line->utf8);
}

bool ProfileFile::contains(QStringView section, QStringView key) const {
    return keyLine(section, key) != nullptr;
}

void ProfileFile::setLineText(Line& line, const QString& text) const {
    // In a code page 932 file, new text is written as Shift_JIS when possible and as UTF-8
    // otherwise. Non-ASCII Shift_JIS that is also valid UTF-8 is refused, because fromBytes would
    // decode it as UTF-8.
    if (m_encoding == Encoding::Cp932) {
        QByteArray bytes;
        // Shift_JIS bytes that happen to be valid UTF-8 would read back as UTF-8.
        if (encodeCp932(text, bytes) &&
            (isAscii(bytes) ||
             !isValidUtf8(reinterpret_cast<const unsigned char*>(bytes.constData()),
                          bytes.size()))) {
            // Set as fromBytes would set it: ASCII bytes are valid UTF-8.
            line.utf8 = isAscii(bytes);
            line.bytes = std::move(bytes);
            return;
        }
    }
    line.bytes = text.toUtf8();
    line.utf8 = true;
}

// Links the new line after index `after`, or makes it first when `after` is negative; existing
// indices never change. A predecessor that had no break gets one, so the new line starts a line of
// its own.
int ProfileFile::appendLine(const QString& text, int after) {
    const int index = int(m_lines.size());
    Line line;
    setLineText(line, text);
    line.end = m_crlf ? LineEnd::CrLf : LineEnd::Lf;
    if (after < 0) {
        m_first = index;
    } else {
        Line& prev = m_lines[after];
        if (prev.end == LineEnd::None)
            prev.end = line.end;
        line.next = prev.next;
        prev.next = index;
    }
    if (after == m_last)
        m_last = index;
    m_lines.push_back(std::move(line));
    return index;
}

void ProfileFile::setValue(QStringView section, QStringView key, const QString& value) {
    const QString text = oneLine(value);
    const QString sectionName = foldName(section);
    const QString keyName = foldName(key);
    auto s = m_sectionIndex.constFind(sectionName);
    if (s == m_sectionIndex.cend()) {
        // A missing section is appended at the end of the file under the caller's spelling,
        // trimmed.
        const int header = appendLine(u'[' + trimBlanks(section).toString() + u']', m_last);
        s = m_sectionIndex.insert(sectionName, int(m_sections.size()));
        m_sections.push_back(Section{header, {}});
    }
    Section& sec = m_sections[*s];
    const auto k = sec.keys.constFind(keyName);
    if (k != sec.keys.cend()) {
        // Only the value changes; the key and the blanks before the value stay.
        Line& line = m_lines[*k];
        // Keeps the key, the "=" and the blanks after it. For example, setting "Width = 10" to 20
        // keeps "Width = " and gives "Width = 20".
        qsizetype from = line.valueStart;
        while (from < line.bytes.size() && isBlank(line.bytes[from]))
            ++from;
        const QString old = decodeBytes(QByteArrayView(line.bytes).sliced(from), line.utf8);
        // An unchanged value leaves the bytes, and so the encoding, untouched.
        if (trimBlanks(old) == text)
            return;
        const QString head = decodeBytes(QByteArrayView(line.bytes).first(from), line.utf8);
        // The whole line is encoded again, since the new text may need a different encoding than
        // the head had.
        setLineText(line, head + text);
        // Found again because re-encoding can change the byte length of the key part.
        line.valueStart = line.bytes.indexOf('=') + 1;
        return;
    }
    const int index = appendLine(trimBlanks(key).toString() + u'=' + text, sec.last);
    m_lines[index].valueStart = m_lines[index].bytes.indexOf('=') + 1;
    sec.keys.insert(keyName, index);
    sec.last = index;
}

QByteArray ProfileFile::toBytes() const {
    // Two bytes per line, room for the widest break.
    qsizetype total = m_byteOrderMark ? 3 : 0;
    for (const Line& line : m_lines)
        total += line.bytes.size() + 2;
    QByteArray out;
    out.reserve(total);
    if (m_byteOrderMark)
        out += "\xEF\xBB\xBF";
    // Written in chain order, which differs from storage order once lines are spliced in.
    for (int i = m_first; i >= 0; i = m_lines[i].next) {
        const Line& line = m_lines[i];
        out += line.bytes;
        if (line.end == LineEnd::CrLf)
            out += "\r\n";
        else if (line.end == LineEnd::Lf)
            out += '\n';
    }
    return out;
}

bool ProfileFile::save(const QString& path, QString* error) const {
    // QSaveFile replaces the target only when the write is committed, so a failure leaves the old
    // file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return writeAndCommit(file, toBytes(), error);
}

// Takes an optional minus and then decimal digits only: no plus sign, blanks or empty text. The
// loop stops once the value passes INT32_MAX + 1, so long digit strings cannot overflow 64 bits.
// That bound lets "-2147483648" through, while "2147483648" fails the range check below.
std::optional<std::int32_t> parseProfileNumber(QStringView text) {
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (negative)
        ++i;
    if (i == text.size())
        return std::nullopt;
    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c - u'0');
        if (v > std::int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        v = -v;
    if (v > INT32_MAX || v < INT32_MIN)
        return std::nullopt;
    return std::int32_t(v);
}

// Case is ignored; anything other than these two words, such as "1" or padded text, gives nullopt.
std::optional<bool> parseProfileBool(QStringView text) {
    if (text.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// Writes the spellings that parseProfileBool accepts.
QString profileBool(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace mirevo
