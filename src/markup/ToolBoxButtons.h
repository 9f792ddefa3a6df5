#pragma once
// The tool box's 26 buttons, what each inserts, and where the tool box opens.
#include <QPoint>
#include <QRect>
#include <QString>

namespace mirevo {

struct ToolBoxButton {
    QString tooltip;  // as displayed
    QString imageKey; // the picture of the button
    bool tag;         // a tag name put into angle brackets; else text inserted unchanged
    QString text;
    QString closing; // the closing tag's name (tags only)
};

constexpr int ToolBoxButtonCount = 26;

// The button of a 1-based index, 1 to 26.
const ToolBoxButton& toolBoxButton(int index);

// What a button inserts: a text button its text; a tag button the closing
// tag while the switch is down, the selection wrapped when Shift alone was
// held over a non-empty selection, else the start tag.
QString toolBoxButtonText(int index, bool closeSwitchDown, bool wrap, const QString& selected);

// The tool box's top left corner: a third of the way down the screen, just
// left of the main window, or at the screen's left edge when there is no room.
QPoint toolBoxPosition(const QRect& screen, int mainWindowLeft, int toolBoxWidth);

} // namespace mirevo
