#pragma once
// The line-break style of a document.
#include <QString>

#include <vector>

namespace mirevo {

enum class LineBreak { CrLf, Lf, Cr };

inline QString lineBreakText(LineBreak lineBreak) {
    switch (lineBreak) {
    case LineBreak::Lf:
        return QStringLiteral("\n");
    case LineBreak::Cr:
        return QStringLiteral("\r");
    case LineBreak::CrLf:
        break;
    }
    return QStringLiteral("\r\n");
}

// Each line's own break in a text that may mix styles, in order; empty when
// every break is `style`.
std::vector<LineBreak> ownLineBreaks(QStringView text, LineBreak style);

// A text whose breaks are all in `style`, with each line's own break put
// back (`breaks` as ownLineBreaks gives them).
QString withOwnLineBreaks(QStringView text, LineBreak style, const std::vector<LineBreak>& breaks);

} // namespace mirevo
