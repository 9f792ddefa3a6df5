#pragma once
// Twips: 1440 to the logical inch, the unit of stored window geometry.
#include <cmath>

namespace mirevo {

inline int twipsToPixels(double twips, double logicalDpi = 96.0) {
    return int(std::lround(twips * logicalDpi / 1440.0));
}

inline int pixelsToTwips(double pixels, double logicalDpi = 96.0) {
    return int(std::lround(pixels * 1440.0 / logicalDpi));
}

} // namespace mirevo
