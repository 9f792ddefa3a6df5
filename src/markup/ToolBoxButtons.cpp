/*
 * Holds the tool box's fixed table of 26 buttons and turns a 1-based index into what a button
 * inserts. Text buttons insert their text unchanged, while tag buttons go through the shared
 * wrapOrOpenTag for the start tag or a wrapped selection. toolBoxPosition places the box a third
 * of the way down the screen, left of the main window.
 */
#include "markup/ToolBoxButtons.h"

#include "markup/TagMarkup.h"

#include <array>

namespace mirevo {

namespace {

ToolBoxButton text(const char* tooltip, const char* imageKey, const QString& inserted) {
    // Text buttons carry no closing name; toolBoxButtonText returns their text before any closing
    // name is read.
    return {QString::fromUtf8(tooltip), QString::fromUtf8(imageKey), false, inserted, {}};
}

ToolBoxButton tag(const char* tooltip, const char* imageKey, const char* name,
                  const char* closing = nullptr) {
    const QString body = QString::fromUtf8(name);
    return {QString::fromUtf8(tooltip), QString::fromUtf8(imageKey), true, body,
            closing ? QString::fromUtf8(closing) : body};
}

// An attribute name after a space, with or without an empty value.
QString attribute(const char* name, bool emptyValue = false) {
    // For example, ALT= with an empty value gives a space, ALT= and two quote marks; TEXT= alone
    // gives a space and TEXT=.
    return QLatin1Char(' ') + QString::fromUtf8(name) +
           (emptyValue ? QStringLiteral("\"\"") : QString());
}

const std::array<ToolBoxButton, ToolBoxButtonCount>& buttons() {
    // Buttons 15 and 16 carry the pictures keyed "&gt" and "&lt" in that
    // order; each picture shows what its own button inserts.
    static const std::array<ToolBoxButton, ToolBoxButtonCount> table{{
        text("TEXT=", "txt", attribute("TEXT=")),
        text("LINK=", "lnk", attribute("LINK=")),
        text("VLINK=", "vlk", attribute("VLINK=")),
        text("ALINK=", "alk", attribute("ALINK=")),
        tag("<H1>", "h1", "H1"),
        tag("<H2>", "h2", "H2"),
        tag("<H3>", "h3", "H3"),
        tag("<I>", "i", "I"),
        tag("<U>", "u", "U"),
        text("ALT=\" \"", "alt", attribute("ALT=", true)),
        text("ALIGN=", "aln", attribute("ALIGN=")),
        tag("<OL>", "ol", "OL"),
        tag("<UL>", "ul", "UL"),
        text("<LI>", "li", QStringLiteral("<LI>")),
        text("&lt;", "&gt", QStringLiteral("&lt;")),
        text("&gt;", "&lt", QStringLiteral("&gt;")),
        text("&quot;", "&quot", QStringLiteral("&quot;")),
        text("COLSPAN=", "csp", attribute("COLSPAN=")),
        text("ROWSPAN=", "rsp", attribute("ROWSPAN=")),
        tag("<FRAMESET>", "fset", "FRAMESET"),
        tag("<FRAME SRC=\" \">", "frm", "FRAME SRC=\"\"", "FRAME"),
        text("TARGET=\" \"", "tgt", attribute("TARGET=", true)),
        text("COLS=", "col", attribute("COLS=")),
        text("ROWS=", "row", attribute("ROWS=")),
        text("NAME=", "nam", attribute("NAME=", true)),
        text("BORDERCOLOR=", "bdc", attribute("BORDERCOLOR=")),
    }};
    return table;
}

} // namespace

const ToolBoxButton& toolBoxButton(int index) {
    // Index 0 or above 26 makes at() throw std::out_of_range.
    return buttons().at(std::size_t(index - 1));
}

QString toolBoxButtonText(int index, bool closeSwitchDown, bool wrap, const QString& selected) {
    const ToolBoxButton& b = toolBoxButton(index);
    if (!b.tag)
        return b.text;
    if (closeSwitchDown)
        return QLatin1String("</") + b.closing + QLatin1Char('>');
    // For example, index 21 wrapping "a" gives <FRAME SRC="">a</FRAME>; with the switch down it
    // gives </FRAME>.
    return wrapOrOpenTag(b.text, b.closing, wrap, selected);
}

QPoint toolBoxPosition(const QRect& screen, int mainWindowLeft, int toolBoxWidth) {
    const int top = screen.top() + screen.height() / 3;
    const int left = mainWindowLeft - toolBoxWidth;
    // For example, take a screen at 0,0 sized 1920 by 1080, a main window left edge of 300 and a
    // width of 140: top is 360 and left is 160. With the main window at 100, left would be -40, so
    // 0 is used instead.
    return QPoint(left > screen.left() ? left : screen.left(), top);
}

} // namespace mirevo
