#pragma once
// The colour sample: a small box filled with the chosen colour, which
// takes no focus and does not react to the mouse.
#include <QColor>
#include <QWidget>

namespace mirevo {

class ColorSwatch : public QWidget {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget* parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::black;
};

} // namespace mirevo
