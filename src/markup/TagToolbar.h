#pragma once
// The tag toolbar: twelve tag buttons and the close-tag switch.
#include <QToolBar>

class QAction;

namespace mirevo {

class EditorHost;

class TagToolbar : public QToolBar {
    Q_OBJECT
public:
    // Reads the selection and inserts through the host.
    TagToolbar(EditorHost& host, QWidget* parent = nullptr);

    // The button of a 1-based index (1 to 12 the tags, 14 the close switch).
    QAction* button(int index) const;
    QAction* closeSwitch() const { return m_closeSwitch; }
    // The text the last click inserted.
    const QString& insertText() const { return m_insertText; }

    // A click on the button of that index, as if by the mouse.
    void buttonClick(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* widget);

    EditorHost& m_host;
    QList<QAction*> m_buttons; // index 1..12 at 0..11
    QAction* m_closeSwitch = nullptr;
    QString m_insertText;
    bool m_wrapSelection = false;
};

} // namespace mirevo
