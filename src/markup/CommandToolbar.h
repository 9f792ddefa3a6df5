#pragma once
// The command toolbar: shortcuts to the main commands, the colour swatch,
// the colour-name list `Combo1` and the colour button.
#include <QToolBar>

class QComboBox;

namespace mirevo {

class ColorSwatch;

class CommandToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit CommandToolbar(QWidget* parent = nullptr);

    // The button of a key ("a" to "o", "comment", "colBtn").
    QAction* button(const QString& key) const;
    QComboBox* colorList() const { return m_combo; }
    ColorSwatch* swatch() const { return m_swatch; }
    // Takes the desktop theme's pictures where it has them (looked up after
    // the window is shown, to keep start-up light).
    void useThemeIcons();
    // Paints the swatch with a colour value.
    void paintSwatch(int colorValue);

signals:
    void buttonClicked(const QString& key);

private:
    QHash<QString, QAction*> m_buttons;
    QHash<QAction*, QString> m_themeIcons;
    QComboBox* m_combo;
    ColorSwatch* m_swatch;
};

} // namespace mirevo
