#pragma once
// The font dialog: Qt's font chooser with a text colour beside it.
#include "desktop/Platform.h"

#include <QDialog>

class QFontDialog;
class QPushButton;

namespace mirevo {

class FontColorDialog : public QDialog {
    Q_OBJECT
public:
    FontColorDialog(const FontDialogState& initial, QWidget* parent = nullptr);
    FontDialogState chosen() const;

private:
    void setColor(const QColor& color);

    QFontDialog* m_fonts;
    QPushButton* m_colorButton;
    QColor m_color;
};

} // namespace mirevo
