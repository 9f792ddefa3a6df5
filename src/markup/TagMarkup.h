#pragma once
// The texts that tag buttons insert.
#include <QString>

namespace mirevo {

// "<" + open + ">" + selected + "</" + close + ">" when wrapping a non-empty
// selection, else the start tag alone.
QString wrapOrOpenTag(const QString& open, const QString& close, bool wrap,
                      const QString& selected);

struct TagButton {
    const char* key;
    const char* imageKey;
    QString body;    // between the angle brackets of the start tag
    QString closing; // empty: the tag has no closing tag
    QString suffix;  // tooltip text after the tag
};

// The twelve tag buttons of the tag toolbar, index 1 to 12 at positions 0 to 11.
const TagButton& tagButton(int index);
constexpr int TagButtonCount = 12;

// The tooltip: the plain start tag followed by the button's suffix.
QString tagTooltip(int index);

// What a tag button inserts: the start tag, the closing tag while the close
// switch is down, or the selection wrapped when Shift alone was held.
QString tagButtonText(int index, bool closeSwitchDown, bool wrap, const QString& selected);

} // namespace mirevo
