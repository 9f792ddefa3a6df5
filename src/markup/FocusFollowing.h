#pragma once
// Focus following on the main window's side: while the option is on, moving
// the mouse over the client area, the editor or the toolbars puts the keyboard
// focus back into the editor (the tool box handles its own side).
#include <QObject>
#include <QSet>

class QMouseEvent;
class QWidget;

namespace mirevo {

struct SharedState;

class FocusFollowing : public QObject {
    Q_OBJECT
public:
    // `mainWindow`'s own focus events keep `MainHasFocus` up to date.
    FocusFollowing(SharedState& state, QWidget* mainWindow, QWidget* editor);

    // Listens to mouse movements over the widget and everything inside it,
    // except the widgets given (and what is inside them).
    void watch(QWidget* widget, const QSet<QWidget*>& except = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchOne(QWidget* widget);
    bool overExcluded(const QMouseEvent* move) const;
    void followMouse();

    SharedState& m_state;
    QWidget* m_mainWindow;
    QWidget* m_editor;
    QSet<QWidget*> m_except;
    bool m_activationAsked = false;
};

} // namespace mirevo
