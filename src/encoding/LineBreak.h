#pragma once
// The line-break style of a document.
#include <QString>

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

} // namespace mirevo
