#pragma once
// PaletteDialog, the palette dialog: picks one of 216 fixed colours shown on three
// pages of 72 swatches, and makes it the selected (and perhaps an added) colour.
#include "colors/ColorMath.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace mirevo {

class ColorSwatch;
class EditorHost;
class SwatchButton;

class PaletteDialog : public QDialog {
    Q_OBJECT
public:
    explicit PaletteDialog(EditorHost& host, QWidget* parent = nullptr);

    bool picked() const { return m_picked; }
    // Closes without a colour; the editor takes the focus.
    void reject() override;

signals:
    // OK added the colour to the added colours.
    void colorAdded();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showPage(int page);
    void pick(int swatch);
    void ok();

    EditorHost& m_host;
    Palette m_palette;
    bool m_picked = false;
    int m_page = 0;
    ColorValue m_pickedValue = 0;
    ColorSwatch* m_preview = nullptr;
    QLabel* m_colorText = nullptr;
    std::array<SwatchButton*, PalettePage> m_swatches{};
    QCheckBox* m_addToListCheck = nullptr;
    std::array<QRadioButton*, 3> m_pageOptions{};
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace mirevo
