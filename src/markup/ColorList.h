#pragma once
// The fixed entries of the colour-name list.
#include "state/SharedState.h"

#include <QString>

namespace mirevo {

struct NamedColor {
    QString caption;    // the list entry
    ColorValue value;   // red + 256 * green + 65536 * blue
    QString markupName; // what the colour button inserts
};

constexpr int NamedColorCount = 16;
constexpr int OtherColorIndex = 16; // "(その他)": opens a colour dialog
constexpr int NoColorIndex = 17;    // "（なし）"
constexpr int SelectedColorIndex = 18;
constexpr int FirstAddedColorIndex = 19;

// The named colours, list index 0 to 15.
const NamedColor& namedColor(int listIndex);
// The captions of the 18 fixed entries.
QStringList fixedColorCaptions();

constexpr ColorValue rgbValue(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}

} // namespace mirevo
