/*
 * Builds the texts the tag toolbar inserts and shows, from a fixed table of twelve buttons read
 * through a 1-based index. The tooltip is the start tag plus a suffix. tagButtonText chooses
 * between the start tag, the closing tag and a wrapped selection, and leaves the last choice to
 * wrapOrOpenTag, which the tool box's table also uses.
 */
#include "markup/TagMarkup.h"

#include <array>

namespace mirevo {

namespace {

// The two tooltip suffixes: the first nine buttons carry the first spelling, the last three the
// second.
const QString paste1 = QStringLiteral("貼り付け");
const QString paste2 = QStringLiteral("貼りつけ");

const std::array<TagButton, TagButtonCount>& buttons() {
    static const std::array<TagButton, TagButtonCount> table{{
        {"btnBr", "btnBr", QStringLiteral("BR"), {}, paste1},
        {"btnHr", "btnHr", QStringLiteral("HR"), {}, paste1},
        {"btnIgsc", "btnIgsc", QStringLiteral("IMG SRC=\"\""), {}, paste1},
        {"btnP", "btnP", QStringLiteral("P"), QStringLiteral("P"), paste1},
        {"btnFont", "btnFont", QStringLiteral("FONT"), QStringLiteral("FONT"), paste1},
        {"btnAhf", "btnAhf", QStringLiteral("A HREF=\"\""), QStringLiteral("A"), paste1},
        {"btnTable", "btnTable", QStringLiteral("TABLE"), QStringLiteral("TABLE"), paste1},
        {"btnTr", "btnTr", QStringLiteral("TR"), QStringLiteral("TR"), paste1},
        {"btnTd", "btnTd", QStringLiteral("TD"), QStringLiteral("TD"), paste1},
        {"btnCnt", "btncnt", QStringLiteral("CENTER"), QStringLiteral("CENTER"), paste2},
        {"btnBlq", "btnBq", QStringLiteral("BLOCKQUOTE"), QStringLiteral("BLOCKQUOTE"), paste2},
        {"btnB", "btnB", QStringLiteral("B"), QStringLiteral("B"), paste2},
    }};
    return table;
}

} // namespace

QString wrapOrOpenTag(const QString& open, const QString& close, bool wrap,
                      const QString& selected) {
    if (wrap && !selected.isEmpty())
        return QLatin1Char('<') + open + QLatin1Char('>') + selected + QLatin1String("</") + close +
               QLatin1Char('>');
    return QLatin1Char('<') + open + QLatin1Char('>');
}

const TagButton& tagButton(int index) {
    // Index 1 reads position 0; index 0 or above 12 makes at() throw std::out_of_range.
    return buttons().at(std::size_t(index - 1));
}

QString tagTooltip(int index) {
    const TagButton& b = tagButton(index);
    return QLatin1Char('<') + b.body + QLatin1Char('>') + b.suffix;
}

QString tagButtonText(int index, bool closeSwitchDown, bool wrap, const QString& selected) {
    const TagButton& b = tagButton(index);
    // This is checked before the switch, so BR, HR and IMG insert their start tag even while the
    // close switch is down.
    if (b.closing.isEmpty())
        return QLatin1Char('<') + b.body + QLatin1Char('>');
    if (closeSwitchDown)
        return QLatin1String("</") + b.closing + QLatin1Char('>');
    // For example, index 6 wrapping "x" gives <A HREF="">x</A>.
    return wrapOrOpenTag(b.body, b.closing, wrap, selected);
}

} // namespace mirevo
