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
    ColorDialogState m_dlgselcol; // shared by both colour buttons
    std::optional<ColorValue> m_startColor;
    std::optional<ColorValue> m_endColor;

    QPlainTextEdit* m_Text1 = nullptr;
    QLabel* m_Picture1 = nullptr;
    QLabel* m_Picture2 = nullptr;
    QCheckBox* m_Check[6] = {}; // 1 to 5 are used
    QComboBox* m_Combo1 = nullptr;
};

} // namespace mirevo
