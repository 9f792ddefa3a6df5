#include "markup/FocusFollowing.h"

#include "state/SharedState.h"

#include <QMouseEvent>
#include <QWidget>

namespace mirevo {

FocusFollowing::FocusFollowing(SharedState& state, QWidget* mainWindow, QWidget* editor)
    : QObject(mainWindow)
    , m_state(state)
    , m_mainWindow(mainWindow)
    , m_editor(editor) {
    mainWindow->installEventFilter(this);
    mainWindow->setMouseTracking(true);
}

void FocusFollowing::watch(QWidget* widget, const QSet<QWidget*>& except) {
    m_except.unite(except);
    if (!widget || except.contains(widget))
        return;
    watchOne(widget);
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Other windows (menus, pop-ups, owned windows) are not part of the area.
        if (!child->isWindow())
            watch(child, except);
    }
}

void FocusFollowing::watchOne(QWidget* widget) {
    // Movements without a button held are reported only with tracking on.
    widget->setMouseTracking(true);
    if (widget != m_mainWindow)
        widget->installEventFilter(this);
}

bool FocusFollowing::overExcluded(const QMouseEvent* move) const {
    // A movement that a control leaves unhandled (or lets through, as the
    // swatch does) reaches the widgets behind it; where the mouse is decides.
    const QPoint global = move->globalPosition().toPoint();
    for (const QWidget* w : m_except) {
        if (w->isVisible() && w->rect().contains(w->mapFromGlobal(global)))
            return true;
    }
    return false;
}

bool FocusFollowing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
        if (!overExcluded(static_cast<QMouseEvent*>(event)))
            followMouse();
        break;
    case QEvent::FocusIn:
        // The window itself, not one of its controls, taking the focus.
        if (watched == m_mainWindow)
            m_state.MainHasFocus = true;
        break;
    case QEvent::FocusOut:
        if (watched == m_mainWindow)
            m_state.MainHasFocus = false;
        break;
    case QEvent::Leave:
    case QEvent::WindowDeactivate:
        if (watched == m_mainWindow)
            m_activationAsked = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FocusFollowing::followMouse() {
    // The option is read at each movement: the find window turns it off while open.
    if (!m_state.ToolBoxFocus || m_state.MainHasFocus)
        return;
    // Asking only when something would change keeps the window system quiet;
    // a window manager that refuses is asked again once the mouse has left
    // the window and come back.
    if (!m_mainWindow->isActiveWindow() && !m_activationAsked) {
        m_activationAsked = true;
        m_mainWindow->activateWindow();
    }
    if (m_mainWindow->focusWidget() != m_editor || !m_editor->hasFocus())
        m_editor->setFocus(Qt::OtherFocusReason);
}

} // namespace mirevo
