#pragma once
// GradientTextDialog, the gradient text dialog: the text to colour, the start and end
// colours and the options; inserts the composed gradient text.
#include "generators/GradientMarkup.h"
#include "desktop/Platform.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace mirevo {

class EditorHost;

class GradientTextDialog : public QWidget {
    Q_OBJECT
public:
    GradientTextDialog(EditorHost& host, QWidget* parent);

    // The choices as the controls show them; an unpicked colour is black.
    GradientChoices choices() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* swatch(const char* name);
    void pickColor(QLabel* swatch, std::optional<ColorValue>& color);
    void correctSize(const QString& text);
    void compose();

    EditorHost& m_host;
    ColorDialogState m_colorDialog; // shared by both colour buttons
    std::optional<ColorValue> m_startColor;
    std::optional<ColorValue> m_endColor;

    QPlainTextEdit* m_textBox = nullptr;
    QLabel* m_startSwatch = nullptr;
    QLabel* m_endSwatch = nullptr;
    QCheckBox* m_fontSizeCheck = nullptr;
    QCheckBox* m_boldCheck = nullptr;
    QCheckBox* m_italicCheck = nullptr;
    QCheckBox* m_underlineCheck = nullptr;
    QCheckBox* m_noCommentsCheck = nullptr;
    QComboBox* m_fontSizeBox = nullptr;
};

} // namespace mirevo
