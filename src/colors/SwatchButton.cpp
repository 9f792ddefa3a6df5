#include "colors/SwatchButton.h"

#include <QMouseEvent>

namespace mirevo {

SwatchButton::SwatchButton(QWidget* parent)
    : ColorSwatch(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void SwatchButton::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
}

void SwatchButton::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a press and a release of the left button on the swatch.
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}

} // namespace mirevo
