/*
 * Paints the whole widget in the chosen colour with a one-pixel frame in the palette's Mid colour;
 * setColor stores the colour and schedules a repaint.
 */
#include "markup/ColorSwatch.h"

#include <QPainter>

namespace mirevo {

ColorSwatch::ColorSwatch(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ColorSwatch::setColor(const QColor& color) {
    m_color = color;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace mirevo
