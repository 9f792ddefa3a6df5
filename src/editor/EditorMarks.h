#pragma once
// What the document model keeps in the character formats of its QTextDocument: the
// stand-ins for characters Qt would take for line breaks, the joins between
// pieces of a long line, and a line's own break in a file of mixed breaks.
// Formats live in Qt's undo history, so undo and redo bring them back with
// the characters.
#include <QStringView>
#include <QTextFormat>

#include <algorithm>
#include <vector>

namespace mirevo::editormarks {

// Qt ends a block at these characters: in the document each stands as this
// one, with the character it stands for in kKeptCharProperty.
constexpr char16_t kStandIn = 0xFDEF;
constexpr int kKeptCharProperty = QTextFormat::UserProperty + 1;
// On a block separator: the separator joins two pieces of one line.
constexpr int kJoinProperty = QTextFormat::UserProperty + 2;
// On a block separator: the line break it stands for, when not the document's.
constexpr int kBreakProperty = QTextFormat::UserProperty + 3;

inline bool needsStandIn(char16_t c) {
    return c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

inline bool hasCharNeedingStandIn(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return needsStandIn(c.unicode()); });
}

// A format that carries none of the marks, for new text and new line breaks.
inline QTextCharFormat plainFormat() {
    return QTextCharFormat();
}

// Where a line longer than `longLine` characters is cut into pieces of about
// `piece` characters: after a '>' or a space close to each piece's end when
// there is one, never inside a surrogate pair. Offsets of the cuts in the line.
std::vector<qsizetype> pieceCuts(QStringView line, qsizetype longLine, qsizetype piece);

// Whether some line of the text is longer than `longLine` characters.
bool hasLineLongerThan(QStringView text, qsizetype longLine);

} // namespace mirevo::editormarks
