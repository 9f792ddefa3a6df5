#pragma once
// Finding the HTML comments of a text, one after another.
#include <QString>
#include <QStringList>
#include <QVector>

namespace mirevo {

class PieceReader;
class TextSource;

// The start marker: every comment, or only the program's own ("<!--'").
QString commentMarker(bool ownOnly);
QString unclosedCommentLine();
QString noCommentLine();

struct CommentStep {
    enum Kind { Comment, End, Unclosed };
    Kind kind = End;
    qsizetype position = -1; // 0-based position of the comment's "<"
    QString text;            // between the marker and the "-->"
};

// Walks a text from its start; each step finds the next comment after the
// previous one's "-->". The reader may be handed a text that changed in
// between: the walk goes on at the same position in the new text.
class CommentScanner {
public:
    explicit CommentScanner(QString marker)
        : m_marker(std::move(marker)) {}

    CommentStep next(PieceReader& reader);

private:
    QString m_marker;
    qsizetype m_position = 0;
    bool m_done = false;
};

// A whole scan: the positions and lines of the comments, in order, and
// whether it ended at a marker without "-->".
struct CommentList {
    QVector<qsizetype> positions;
    QStringList lines;
    bool unclosed = false;
};

CommentList scanComments(const TextSource& text, bool ownOnly);

} // namespace mirevo
