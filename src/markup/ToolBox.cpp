/*
 * Builds the floating tool box: a grid of buttons from the tool box table, a switch bar with a
 * checkable close-tag switch, and a position beside the host window. Presses on the grid record
 * whether Shift alone was held. Each button's action calls buttonClick, which inserts through the
 * host and keeps the text in the shared state's ToolBoxTagText. Activation and deactivation keep
 * ToolBoxHasFocus current, and mouse movement over the box asks for activation once per visit
 * while ToolBoxFocus is on. Closing clears that flag and emits unloaded before the widget deletes
 * itself.
 */
#include "markup/ToolBox.h"

#include "markup/ToolBoxButtons.h"
#include "desktop/EditorHost.h"
#include "desktop/Measures.h"
#include "desktop/PlainToolTips.h"
#include "editor/EditorView.h"
#include "resources/Pictures.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

namespace mirevo {

namespace {

constexpr int ButtonSide = 22;

// The tool box's pictures live in a folder of their own; "&" of the entity
// keys is spelt out in the file names.
QIcon toolBoxPicture(QString imageKey) {
    // For example, "&quot" becomes toolbox/amp-quot.
    imageKey.replace(QLatin1Char('&'), QLatin1String("amp-"));
    return picture(QLatin1String("toolbox/") + imageKey);
}

} // namespace

ToolBox::ToolBox(EditorHost& host)
    : QWidget(host.hostWindow(),
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
    , m_host(host) {
    setObjectName(QStringLiteral("ToolBox"));
    setWindowTitle(QStringLiteral("ツールボックス"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixels(2085), twipsToPixels(2295));
    // The window itself gets mouse tracking; its own events reach event() rather than the filter.
    watch(this);

    m_buttonGrid = new QWidget(this);
    m_buttonGrid->setObjectName(QStringLiteral("buttonGrid"));
    m_buttonGrid->setGeometry(0, 0, width(), twipsToPixels(1710));
    watch(m_buttonGrid);
    auto* rows = new QGridLayout(m_buttonGrid);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(0);
    // The buttons wrap into as many rows as the width asks for.
    const int columns = std::max(1, (m_buttonGrid->width() - 4) / ButtonSide);
    for (int index = 1; index <= ToolBoxButtonCount; ++index) {
        const ToolBoxButton& b = toolBoxButton(index);
        auto* action = new QAction(toolBoxPicture(b.imageKey), b.tooltip, this);
        action->setToolTip(b.tooltip);
        connect(action, &QAction::triggered, this, [this, index] { buttonClick(index); });
        auto* button = new QToolButton(m_buttonGrid);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setIconSize(QSize(16, 16));
        button->setFixedSize(ButtonSide, ButtonSide - 1);
        rows->addWidget(button, (index - 1) / columns, (index - 1) % columns);
        watch(button);
        showToolTipsAsWritten(button);
        m_buttons << action;
    }
    // Stretch in the row and column past the last button keeps the buttons packed at the top left.
    rows->setRowStretch(rows->rowCount(), 1);
    rows->setColumnStretch(columns, 1);

    m_switchBar = new QToolBar(this);
    m_switchBar->setObjectName(QStringLiteral("switchBar"));
    m_switchBar->setIconSize(QSize(16, 16));
    m_switchBar->setMovable(false);
    m_switchBar->setFloatable(false);
    m_switchBar->setGeometry(0, twipsToPixels(1800), twipsToPixels(1965), twipsToPixels(390));
    m_closeSwitch = m_switchBar->addAction(toolBoxPicture(QStringLiteral("clst")),
                                          QStringLiteral("タグを閉じる"));
    m_closeSwitch->setToolTip(QStringLiteral("タグを閉じる"));
    m_closeSwitch->setCheckable(true);
    watch(m_switchBar);
    watch(m_switchBar->widgetForAction(m_closeSwitch));

    QWidget* owner = host.hostWindow();
    const QScreen* screen = owner->screen();
    // Falls back to a 1024 by 768 area at the origin when the owner has no screen.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    move(toolBoxPosition(area, owner->x(), width()));
}

QAction* ToolBox::button(int index) const {
    return index >= 1 && index <= ToolBoxButtonCount ? m_buttons.at(index - 1) : nullptr;
}

void ToolBox::watch(QWidget* widget) {
    if (!widget)
        return;
    // Movements without a button held are what focus following listens to.
    widget->setMouseTracking(true);
    if (widget != this)
        widget->installEventFilter(this);
}

bool ToolBox::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
        m_host.state().ToolBoxHasFocus = true;
        break;
    case QEvent::WindowDeactivate:
        m_host.state().ToolBoxHasFocus = false;
        // Resetting here lets the next movement over the box ask again after another window has
        // taken the activation.
        m_activationAsked = false;
        break;
    case QEvent::Leave:
        m_activationAsked = false;
        break;
    case QEvent::MouseMove:
        followMouse();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ToolBox::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        m_host.state().ToolBoxHasFocus = false;
        emit unloaded();
    }
}

bool ToolBox::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
        followMouse();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Wrapping is decided by the keys held when a button is pressed.
        if (watched == m_buttonGrid || static_cast<QWidget*>(watched)->parentWidget() == m_buttonGrid)
            m_wrapSelection = static_cast<QMouseEvent*>(event)->modifiers() == Qt::ShiftModifier;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ToolBox::followMouse() {
    SharedState& state = m_host.state();
    // Asks only when the option is on, the box is not already active and no request is pending for
    // this visit.
    if (!state.ToolBoxFocus || state.ToolBoxHasFocus || m_activationAsked)
        return;
    // A window manager may refuse; then it is asked again only once the
    // mouse has left the tool box and come back, not at every movement.
    m_activationAsked = true;
    activateWindow();
}

void ToolBox::buttonClick(int index) {
    const ToolBoxButton& b = toolBoxButton(index);
    m_tagMode = b.tag;
    QString selected;
    EditorView* editor = m_host.editor();
    // The selection is copied only when it is to be wrapped.
    if (m_tagMode && m_wrapSelection && !m_closeSwitch->isChecked() && editor->selLength() > 0)
        selected = editor->selText();
    QString& text = m_host.state().ToolBoxTagText;
    text = toolBoxButtonText(index, m_closeSwitch->isChecked(), m_wrapSelection, selected);
    m_host.pasteInsert(text, PasteFocus::WindowFocus);
    // Cleared so that a later programmatic click does not wrap because of a stale press.
    m_wrapSelection = false;
}

} // namespace mirevo
