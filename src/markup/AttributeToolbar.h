#pragma once
// The attribute toolbar: seven buttons that insert attribute names.
#include <QToolBar>

namespace mirevo {

struct AttributeButton {
    const char* key;
    const char* imageKey;
    QString tooltip;
    QString text; // what the button inserts
};

// The seven attribute buttons, index 1 to 7 at positions 0 to 6.
const AttributeButton& attributeButton(int index);
constexpr int AttributeButtonCount = 7;

class AttributeToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit AttributeToolbar(QWidget* parent = nullptr);
    QAction* button(int index) const { return m_buttons.value(index - 1); }

signals:
    // A button was clicked: its 1-based index.
    void buttonClicked(int index);

private:
    QList<QAction*> m_buttons;
};

} // namespace mirevo
