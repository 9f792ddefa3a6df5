#pragma once
// Reader and writer of the "[section]" / "key=value" profile line format. It
// keeps a file's own lines, encoding and line breaks: only the lines of the
// keys that are written change, new keys go to the end of their section and
// new sections to the end of the file.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

namespace mirevo {

class ProfileFile {
public:
    // Each line is read as UTF-8 when its bytes are valid UTF-8, else as
    // Windows' Shift_JIS, so one stray byte spoils one line, not the file. The
    // file's encoding is the one that new and changed lines are written in:
    // UTF-8 unless the file holds Shift_JIS lines and no other non-ASCII ones.
    enum class Encoding { Utf8, Cp932 };
    enum class LoadResult { Loaded, Missing, Unreadable };

    // An empty new file: UTF-8 with LF line breaks.
    ProfileFile();

    static ProfileFile fromBytes(const QByteArray& bytes);

    // Replaces the contents with the file at path. A missing or unreadable
    // file leaves an empty new file.
    LoadResult load(const QString& path);

    // The key's value, whole, with blanks at both ends dropped; defaultValue
    // when the section or the key is missing. Names match without regard to letter case.
    QString value(QStringView section, QStringView key, const QString& defaultValue = {}) const;
    bool contains(QStringView section, QStringView key) const;

    // Replaces the key's value in its line, or appends the key at the end of
    // its section, or appends the section at the end of the file. Line breaks
    // and NULs in the value become spaces, since a value is one line. A line
    // that Shift_JIS cannot hold, or whose Shift_JIS bytes would read back as
    // UTF-8, is written in UTF-8; no other line is touched.
    void setValue(QStringView section, QStringView key, const QString& value);

    QByteArray toBytes() const;

    // Replaces the file at path at once (temporary file and rename); false
    // when that fails, with the reason, and then the old file is left as it was.
    bool save(const QString& path, QString* error = nullptr) const;

    Encoding encoding() const { return m_encoding; }
    bool usesCrLf() const { return m_crlf; }

private:
    enum class LineEnd : std::uint8_t { None, Lf, CrLf };

    struct Line {
        QByteArray bytes;          // the line in its own encoding, without its break
        qsizetype valueStart = -1; // just after the '=' of a key line
        LineEnd end = LineEnd::None;
        bool utf8 = true; // the line's bytes are valid UTF-8
        int next = -1;    // the following line in file order
    };

    struct Section {
        int last = -1;            // the line after which a new key goes
        QHash<QString, int> keys; // case-folded name -> its first line
    };

    int appendLine(const QString& text, int after);
    const Line* keyLine(QStringView section, QStringView key) const;
    // Sets the line's bytes from its text, in the file's encoding when that
    // reads back as the same text, else in UTF-8.
    void setLineText(Line& line, const QString& text) const;

    std::vector<Line> m_lines;
    int m_first = -1;
    int m_last = -1;
    std::vector<Section> m_sections;
    QHash<QString, int> m_sectionIndex; // case-folded name -> first section of that name
    Encoding m_encoding = Encoding::Utf8;
    bool m_crlf = false;
    bool m_byteOrderMark = false;
};

// The value forms of the profile: a signed 32-bit decimal number and the
// words True and False (any letter case on reading). Both give nothing for
// text that is not such a value.
std::optional<std::int32_t> parseProfileNumber(QStringView text);
std::optional<bool> parseProfileBool(QStringView text);
QString profileBool(bool value);

} // namespace mirevo
