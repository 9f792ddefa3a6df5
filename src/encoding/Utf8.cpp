/*
 * Validates one UTF-8 sequence from its lead byte: C2..DF, E0..EF and F0..F4 start two, three and
 * four bytes, each later byte must be 80..BF, and the second byte's range is narrowed for some
 * leads.
 */
#include "encoding/Utf8.h"

namespace mirevo {

int utf8SequenceAt(const uchar* p, const uchar* end, bool* cut) {
    const unsigned b = p[0];
    int length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        // E0 needs A0 or more (no overlong form) and ED at most 9F (no surrogates D800..DFFF); F0
        // and F4 below likewise keep four-byte values within 10000..10FFFF.
        low = b == 0xE0 ? 0xA0 : 0x80;
        high = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        low = b == 0xF0 ? 0x90 : 0x80;
        high = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    for (int k = 1; k < length; ++k) {
        if (p + k == end) {
            if (cut)
                *cut = true;
            return 0;
        }
        const unsigned c = p[k];
        if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF))
            return 0;
    }
    return length;
}


} // namespace mirevo
