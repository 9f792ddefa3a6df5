/*
 * Embeds Qt's font chooser in a dialog with a colour button below it, starting from a
 * FontDialogState and giving the choice back through chosen(). The button opens QColorDialog, and
 * setColor stores the colour and paints it on the button. OK and Cancel come from a
 * QDialogButtonBox wired to accept and reject.
 */
#include "desktop/FontColorDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirevo {

FontColorDialog::FontColorDialog(const FontDialogState& initial, QWidget* parent)
    : QDialog(parent)
    , m_fonts(new QFontDialog(initial.font, this))
    , m_colorButton(new QPushButton(this)) {
    setWindowTitle(QStringLiteral("フォント"));
    // The font chooser is embedded as a plain widget without its own buttons.
    m_fonts->setWindowFlags(Qt::Widget);
    // NoButtons leaves closing to this dialog's OK and Cancel; a native dialog could not be
    // embedded, hence DontUseNativeDialog.
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_fonts->setCurrentFont(initial.font);

    auto* colorRow = new QHBoxLayout;
    auto* colorLabel = new QLabel(QStringLiteral("色(&C):"), this);
    colorLabel->setBuddy(m_colorButton);
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(m_colorButton);
    colorRow->addStretch();
    connect(m_colorButton, &QPushButton::clicked, this, [this] {
        const QColor color = QColorDialog::getColor(m_color, this);
        // getColor returns an invalid colour on cancel, so the current colour stays.
        if (color.isValid())
            setColor(color);
    });
    setColor(initial.color);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
}

void FontColorDialog::setColor(const QColor& color) {
    m_color = color;
    QPixmap swatch(32, 16);
    swatch.fill(color);
    m_colorButton->setIcon(QIcon(swatch));
    // name() gives "#rrggbb", shown upper-cased, e.g. "#FF0000".
    m_colorButton->setText(color.name().toUpper());
}

FontDialogState FontColorDialog::chosen() const {
    // The font is read from the chooser at call time, so it reflects the last selection made
    // there.
    return FontDialogState{m_fonts->currentFont(), m_color};
}

} // namespace mirevo
