/*
 * A toolbar of seven attribute buttons built in table order from a fixed table. Each button's
 * action gets the entry's picture and its tooltip as text, and a click emits buttonClicked with
 * the button's 1-based index, which attributeButton maps back to the entry holding the text to
 * insert.
 */
#include "markup/AttributeToolbar.h"

#include "resources/Pictures.h"

#include <QAction>
#include <array>

namespace mirevo {

const AttributeButton& attributeButton(int index) {
    static const std::array<AttributeButton, AttributeButtonCount> table{{
        {"btncol", "btnColor", QStringLiteral("COLOR=\"\u3000\"貼りつけ"),
         QStringLiteral(" COLOR=")},
        {"btnSize", "btnSize", QStringLiteral("SIZE= 貼りつけ"), QStringLiteral(" SIZE=")},
        {"btnBg", "btnbgc", QStringLiteral("BGCOLOR=\" \" 貼りつけ"), QStringLiteral(" BGCOLOR=")},
        {"btnbgd", "btnbgd", QStringLiteral("BACKGROUD=\" \" 貼りつけ"),
         QStringLiteral(" BACKGROUND=\"\"")},
        {"btnWid", "btnWid", QStringLiteral("WIDTH= 貼りつけ"), QStringLiteral(" WIDTH=")},
        {"btnhei", "btnHit", QStringLiteral("HEIGHT= 貼りつけ"), QStringLiteral(" HEIGHT=")},
        {"btnBdr", "btnBdr", QStringLiteral("BORDER= 貼りつけ"), QStringLiteral(" BORDER=")},
    }};
    // Index 1 is position 0; an index outside 1 to 7 makes at() throw std::out_of_range.
    return table.at(std::size_t(index - 1));
}

AttributeToolbar::AttributeToolbar(QWidget* parent)
    : QToolBar(parent) {
    setObjectName(QStringLiteral("attributeToolbar"));
    setWindowTitle(QStringLiteral("テキストツールバー"));
    setIconSize(QSize(26, 26));
    setMovable(false);
    setFloatable(false);
    for (int index = 1; index <= AttributeButtonCount; ++index) {
        const AttributeButton& b = attributeButton(index);
        QAction* action = addAction(picture(QString::fromLatin1(b.imageKey)), b.tooltip);
        action->setObjectName(QString::fromLatin1(b.key));
        action->setToolTip(b.tooltip);
        // The index is captured by value, so each action reports its own number.
        connect(action, &QAction::triggered, this, [this, index] { emit buttonClicked(index); });
        m_buttons << action;
    }
    addSeparator();
    addSeparator();
}

} // namespace mirevo
