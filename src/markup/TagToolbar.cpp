/*
 * Builds the tag toolbar from the tag table, with one action per button plus a checkable close
 * switch, and inserts through the host. Mouse presses caught by the event filter record whether
 * Shift alone was held. The triggered action then calls buttonClick, which reads that flag, the
 * switch and the editor's selection, and clears the flag after inserting.
 */
#include "markup/TagToolbar.h"

#include "markup/TagMarkup.h"
#include "desktop/EditorHost.h"
#include "desktop/PlainToolTips.h"
#include "editor/EditorView.h"
#include "resources/Pictures.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>

namespace mirevo {

TagToolbar::TagToolbar(EditorHost& host, QWidget* parent)
    : QToolBar(parent)
    , m_host(host) {
    setObjectName(QStringLiteral("tagToolbar"));
    setWindowTitle(QStringLiteral("タグツールバー"));
    setIconSize(QSize(26, 26));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The toolbar and each button are filtered so that a press anywhere on them sets
    // m_wrapSelection before the click fires.
    watch(this);

    for (int index = 1; index <= TagButtonCount; ++index) {
        const TagButton& b = tagButton(index);
        QAction* action = addAction(picture(QString::fromLatin1(b.imageKey)), tagTooltip(index));
        action->setObjectName(QString::fromLatin1(b.key));
        action->setToolTip(tagTooltip(index));
        connect(action, &QAction::triggered, this, [this, index] { buttonClick(index); });
        watch(widgetForAction(action));
        // "<BR>貼り付け" names the tag it inserts: shown as written.
        showToolTipsAsWritten(widgetForAction(action));
        m_buttons << action;
    }
    addSeparator();
    m_closeSwitch = addAction(picture(QStringLiteral("btnCls")), QStringLiteral("タグを閉じる"));
    m_closeSwitch->setObjectName(QStringLiteral("btnCls"));
    m_closeSwitch->setToolTip(QStringLiteral("タグを閉じる"));
    m_closeSwitch->setCheckable(true);
    // A Shift press on the switch sets the wrap flag through the filter; clearing it here leaves
    // nothing pending for the next click.
    connect(m_closeSwitch, &QAction::triggered, this, [this] { m_wrapSelection = false; });
    watch(widgetForAction(m_closeSwitch));
    addSeparator();
}

QAction* TagToolbar::button(int index) const {
    if (index == 14)
        return m_closeSwitch;
    // Index 13, and anything outside 1 to 12 or 14, gives null.
    return index >= 1 && index <= TagButtonCount ? m_buttons.at(index - 1) : nullptr;
}

void TagToolbar::watch(QWidget* widget) {
    if (widget)
        widget->installEventFilter(this);
}

bool TagToolbar::eventFilter(QObject* watched, QEvent* event) {
    // Wrapping is decided by the keys held when the mouse is pressed.
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // The comparison is exact, so Shift together with Ctrl or Alt does not wrap.
        m_wrapSelection = press->modifiers() == Qt::ShiftModifier;
    }
    return QToolBar::eventFilter(watched, event);
}

void TagToolbar::buttonClick(int index) {
    const bool closeDown = m_closeSwitch->isChecked();
    // The selection is copied only when it is to be wrapped.
    QString selected;
    const EditorView& editor = *m_host.editor();
    if (m_wrapSelection && !closeDown && editor.selLength() > 0)
        selected = editor.selText();
    // For example, index 4 with wrapping and selection "abc" gives <P>abc</P>; with the switch
    // down it gives </P>.
    m_insertText = tagButtonText(index, closeDown, m_wrapSelection, selected);
    m_host.pasteInsert(m_insertText);
    m_wrapSelection = false;
}

} // namespace mirevo
