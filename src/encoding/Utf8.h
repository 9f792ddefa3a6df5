#pragma once
// Reading UTF-8 one sequence at a time.
#include <QtGlobal>

namespace mirevo {

// The length of the well-formed multi-byte sequence at p (0 when it is
// none); `cut`, when given, is set when it is a valid start that `end` cuts off.
int utf8SequenceAt(const uchar* p, const uchar* end, bool* cut = nullptr);

} // namespace mirevo
