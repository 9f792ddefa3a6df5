#pragma once
// Reading a text in pieces: the searches read the editor through these,
// never copying the whole document for one step.
#include <QString>
#include <QStringView>

namespace mirevo {

class EditorView;

class TextSource {
public:
    virtual ~TextSource() = default;
    virtual qsizetype length() const = 0;
    // The characters from start on, at most `count` of them.
    virtual QString read(qsizetype start, qsizetype count) const = 0;
    // Changes whenever the text changes.
    virtual quint64 revision() const { return 0; }
};

// A text held in memory.
class StringSource : public TextSource {
public:
    explicit StringSource(QStringView text)
        : m_text(text) {}
    qsizetype length() const override { return m_text.size(); }
    QString read(qsizetype start, qsizetype count) const override {
        return m_text.mid(start, count).toString();
    }

private:
    QStringView m_text;
};

// The editor's text, with the document's line breaks.
class EditorSource : public TextSource {
public:
    explicit EditorSource(const EditorView& box)
        : m_box(box) {}
    qsizetype length() const override;
    QString read(qsizetype start, qsizetype count) const override;
    quint64 revision() const override;

private:
    const EditorView& m_box;
};

// Reads a source piece by piece and keeps the last piece until the text
// changes, so that neighbouring reads cost nothing. With `fold` set the
// pieces come folded (see TextFolding.h).
class PieceReader {
public:
    static constexpr qsizetype PieceSize = qsizetype(1) << 16;

    explicit PieceReader(const TextSource& source, bool fold = false)
        : m_source(source)
        , m_fold(fold) {}

    qsizetype length() const { return m_source.length(); }
    // The text from `start` to the end of the kept piece: at least `minimum`
    // characters unless the text ends sooner. A new piece is read when the
    // kept one falls short, long enough to serve many calls.
    QStringView from(qsizetype start, qsizetype minimum);

private:
    const TextSource& m_source;
    bool m_fold;
    bool m_valid = false;
    quint64 m_revision = 0;
    qsizetype m_start = 0;
    QString m_piece;
};

// The 0-based position of the first occurrence of the needle (compared
// exactly with what the reader gives) at or after `from`, or -1.
qsizetype findInPieces(PieceReader& reader, QStringView needle, qsizetype from);

} // namespace mirevo
