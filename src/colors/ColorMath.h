#pragma once
// Colour arithmetic shared by the colour windows: taking a colour value apart,
// colour texts, the 216-colour palette and the rules of the RGB number boxes.
#include "state/SharedState.h"

#include <QColor>
#include <QString>
#include <array>

namespace mirevo {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr ColorValue colorValue(const Rgb& c) {
    return c.red + 256 * c.green + 65536 * c.blue;
}
// Takes a colour value apart by integer division, blue first.
Rgb splitColor(ColorValue value);
QColor toQColor(ColorValue value);

// Six upper-case hexadecimal digits, red, green, blue; no "#".
QString colorText(const Rgb& c);
QString colorText(ColorValue value);

// The palette: six levels (0, 51, ..., 255) of each component, red outermost.
constexpr int PaletteSize = 216;
constexpr int PalettePage = 72; // swatches on one page: 12 columns, 6 rows
constexpr int PaletteColumns = 12;
using Palette = std::array<Rgb, PaletteSize>;
Palette buildPalette();
// The entry that swatch k shows on page p (0 to 2).
constexpr int paletteEntry(int page, int swatch) {
    return PalettePage * page + swatch;
}

// How a number box of the RGB dialog reads its text.
struct BoxReading {
    enum Kind {
        Empty,     // left alone until the box loses the focus
        Number,    // a component value, 0 to 255
        Corrected, // out of range: the box is to show `text` instead
        NotNumber, // pasted text that is no number: the box is to show the slider
    };
    Kind kind = Empty;
    int value = 0;
    QString text;
};
BoxReading readComponentBox(const QString& text);

// The value a drag gives: one unit per pixel upward from where it began,
// bounded to 0 to 255.
int dragValue(int startValue, int startY, int y);

} // namespace mirevo
