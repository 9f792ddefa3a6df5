#pragma once
// The tool box: a small floating window of further tag and attribute buttons,
// with its own close-tag switch.
#include <QWidget>

class QAction;
class QToolBar;

namespace mirevo {

class EditorHost;

class ToolBox : public QWidget {
    Q_OBJECT
public:
    // Made when it is shown and deleted when it closes; placed beside `host`'s window.
    explicit ToolBox(EditorHost& host);

    // The button rows and the switch bar.
    QWidget* buttonGrid() const { return m_buttonGrid; }
    QToolBar* switchBar() const { return m_switchBar; }
    // The button of a 1-based index, 1 to 26.
    QAction* button(int index) const;
    QAction* closeSwitch() const { return m_closeSwitch; }
    // The kind of the last button pressed.
    bool TagMode() const { return m_tagMode; }

    // A click on the button of that index, as if by the mouse.
    void buttonClick(int index);

signals:
    // The window is closing, whatever closed it.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* widget);
    void followMouse();

    EditorHost& m_host;
    QWidget* m_buttonGrid = nullptr;
    QToolBar* m_switchBar = nullptr;
    QList<QAction*> m_buttons;
    QAction* m_closeSwitch = nullptr;
    bool m_tagMode = false;
    bool m_wrapSelection = false;
    bool m_activationAsked = false;
};

} // namespace mirevo
