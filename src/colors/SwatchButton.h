#pragma once
// A colour swatch that reports a click; like every swatch it takes no focus.
#include "markup/ColorSwatch.h"

namespace mirevo {

class SwatchButton : public ColorSwatch {
    Q_OBJECT
public:
    explicit SwatchButton(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

} // namespace mirevo
