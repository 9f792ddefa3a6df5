/*
 * Integer colour arithmetic. A colour value packs red + 256·green + 65536·blue, and splitColor
 * reverses this by division. The palette builder and the readers for the RGB number boxes and
 * drags give the dialogs values bounded to 0 to 255.
 */
#include "colors/ColorMath.h"

#include <algorithm>

namespace mirevo {

Rgb splitColor(ColorValue value) {
    Rgb c;
    // Example: 1193046 gives blue 18, green 52 and red 86, so colorText writes "563412".
    c.blue = value / 65536;
    c.green = (value - 65536 * c.blue) / 256;
    c.red = value - 65536 * c.blue - 256 * c.green;
    return c;
}

QColor toQColor(ColorValue value) {
    const Rgb c = splitColor(value);
    // Values below 0 or above 16777215 split into components out of range; these are clamped
    // before reaching QColor.
    return QColor(std::clamp(c.red, 0, 255), std::clamp(c.green, 0, 255),
                  std::clamp(c.blue, 0, 255));
}

QString colorText(const Rgb& c) {
    auto pair = [](int v) {
        return QStringLiteral("%1").arg(std::clamp(v, 0, 255), 2, 16, QLatin1Char('0')).toUpper();
    };
    return pair(c.red) + pair(c.green) + pair(c.blue);
}

QString colorText(ColorValue value) {
    return colorText(splitColor(value));
}

Palette buildPalette() {
    Palette palette;
    int entry = 0;
    for (int red = 0; red <= 255; red += 51) {
        for (int green = 0; green <= 255; green += 51) {
            for (int blue = 0; blue <= 255; blue += 51)
                palette[std::size_t(entry++)] = Rgb{red, green, blue};
        }
    }
    return palette;
}

BoxReading readComponentBox(const QString& text) {
    // Only a truly empty text reads as Empty; spaces alone trim to nothing and read as NotNumber.
    if (text.isEmpty())
        return {};
    const QString t = text.trimmed();
    const bool negative = t.startsWith(QLatin1Char('-'));
    const QStringView digits = QStringView(t).mid(negative ? 1 : 0);
    const bool allDigits =
        !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar ch) {
            return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        });
    if (!allDigits)
        return {BoxReading::NotNumber, 0, {}};
    // Any length of digits: more than three significant ones make a large value.
    qsizetype first = 0;
    // Leading zeros go, but one digit always stays: "000" reads as "0" and "0042" as "42".
    while (first < digits.size() - 1 && digits[first] == QLatin1Char('0'))
        ++first;
    const QStringView number = digits.mid(first);
    // More than three significant digits cannot be below 256, so they read as 256 without being
    // converted.
    const int value = number.size() > 3 ? 256 : number.toInt();
    // "-0" passes as the number 0; any other negative number is corrected to 0.
    if (negative && value != 0)
        return {BoxReading::Corrected, 0, QStringLiteral("0")};
    if (value >= 256)
        return {BoxReading::Corrected, 255, QStringLiteral("255")};
    return {BoxReading::Number, value, {}};
}

int dragValue(int startValue, int startY, int y) {
    // long long keeps the sum from overflowing int. Example: start 100 at y 200, moved to y 150,
    // gives 150; moved to y 400 it gives -100, clamped to 0.
    const long long a = (long long)startValue + startY - y;
    return int(std::clamp<long long>(a, 0, 255));
}

} // namespace mirevo
