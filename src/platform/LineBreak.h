#pragma once
// The line-break style of a document.
#include <QString>

namespace mirevo {

enum class LineBreak { CrLf, Lf };

inline QString lineBreakText(LineBreak lineBreak) {
    return lineBreak == LineBreak::CrLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
}

} // namespace mirevo
