#pragma once
// The command toolbar: buttons for the main commands, the colour swatch, the
// colour-name list and the button that inserts the chosen colour.
#include <QSet>
#include <QToolBar>

class QComboBox;

namespace mirevo {

class ColorSwatch;

// The commands the toolbar shows: the menu items' own actions, so that a
// button and its menu item are one command with one enabled state.
struct CommandActions {
    QAction* newHtml = nullptr;
    QAction* newText = nullptr;
    QAction* open = nullptr;
    QAction* save = nullptr;
    QAction* find = nullptr;
    QAction* commentSearch = nullptr;
    QAction* undo = nullptr;
    QAction* cut = nullptr;
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* linkFileList = nullptr;
    QAction* tableEditor = nullptr;
    QAction* preview = nullptr;
    QAction* colorPalette = nullptr;
    QAction* tagTextList = nullptr;
};

class CommandToolbar : public QToolBar {
    Q_OBJECT
public:
    // Places the actions in their order, each with its picture and tooltip.
    explicit CommandToolbar(const CommandActions& actions, QWidget* parent = nullptr);

    // Places the button that inserts the chosen colour, last, after the colour list.
    void addColorButton(QAction* action);
    QAction* colorButton() const { return m_colorButton; }
    QComboBox* colorList() const { return m_combo; }
    ColorSwatch* swatch() const { return m_swatch; }
    // Takes the desktop theme's pictures where it has them (looked up after
    // the window is shown, to keep start-up light).
    void useThemeIcons();
    // Paints the swatch with a colour value.
    void paintSwatch(int colorValue);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(QAction* action, const QString& imageKey, const QString& tooltip);
    void addColorWidgets();

    QHash<QAction*, QString> m_themeIcons;
    // The buttons that show no tooltip, although their actions have a text.
    QSet<QObject*> m_silentButtons;
    QAction* m_colorButton = nullptr;
    QComboBox* m_combo;
    ColorSwatch* m_swatch;
};

} // namespace mirevo
