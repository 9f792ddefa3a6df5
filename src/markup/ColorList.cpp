/*
 * The sixteen named colours of the colour-name list, each with its caption, packed value and
 * inserted name, and the captions of the fixed list entries in order: the colours at indexes 0 to
 * 15, then the entries at OtherColorIndex and NoColorIndex.
 */
#include "markup/ColorList.h"

#include <array>

namespace mirevo {

const NamedColor& namedColor(int listIndex) {
    // Values are packed by rgbValue: gray, 128 for each part, is 128 + 256 × 128 + 65536 × 128 =
    // 8421504.
    static const std::array<NamedColor, NamedColorCount> table{{
        {QStringLiteral("黒"), rgbValue(0, 0, 0), QStringLiteral("BLACK")},
        {QStringLiteral("灰色"), rgbValue(128, 128, 128), QStringLiteral("GRAY")},
        {QStringLiteral("明るい灰色"), rgbValue(192, 192, 192), QStringLiteral("SILVER")},
        {QStringLiteral("白"), rgbValue(255, 255, 255), QStringLiteral("WHITE")},
        {QStringLiteral("青"), rgbValue(0, 0, 255), QStringLiteral("BLUE")},
        {QStringLiteral("赤"), rgbValue(255, 0, 0), QStringLiteral("RED")},
        {QStringLiteral("緑"), rgbValue(0, 128, 0), QStringLiteral("GREEN")},
        {QStringLiteral("黄色"), rgbValue(255, 255, 0), QStringLiteral("YELLOW")},
        {QStringLiteral("水色"), rgbValue(0, 255, 255), QStringLiteral("AQUA")},
        {QStringLiteral("黄緑"), rgbValue(0, 255, 0), QStringLiteral("LIME")},
        {QStringLiteral("赤紫"), rgbValue(255, 0, 255), QStringLiteral("FUCHSIA")},
        {QStringLiteral("青緑"), rgbValue(0, 128, 128), QStringLiteral("TEAL")},
        {QStringLiteral("ワインレッド"), rgbValue(128, 0, 0), QStringLiteral("MAROON")},
        {QStringLiteral("オリーヴ"), rgbValue(128, 128, 0), QStringLiteral("OLIVE")},
        {QStringLiteral("紺"), rgbValue(0, 0, 128), QStringLiteral("NAVY")},
        {QStringLiteral("紫"), rgbValue(128, 0, 128), QStringLiteral("PURPLE")},
    }};
    // Only 0 to 15 are valid; any other index makes at() throw.
    return table.at(std::size_t(listIndex));
}

QStringList fixedColorCaptions() {
    QStringList captions;
    for (int i = 0; i < NamedColorCount; ++i)
        captions << namedColor(i).caption;
    captions << QStringLiteral("(その他)") << QStringLiteral("（なし）");
    return captions;
}

} // namespace mirevo
