#include "colors/DragCursor.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <utility>

namespace mirevo {

QCursor dragCursor(qreal devicePixelRatio) {
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const int side = int(std::ceil(DragCursorSize * dpr));
    QPixmap picture(side, side);
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);

    // Centred on the hot spot's column, half a pixel in so lines fall on pixels.
    const qreal x = DragCursorHotX + 0.5;
    QPainterPath shape;
    shape.moveTo(x, 2);
    shape.lineTo(x, 27);
    shape.moveTo(x - 5, 10.5);
    shape.lineTo(x + 5, 10.5);
    shape.moveTo(x - 5, 18.5);
    shape.lineTo(x + 5, 18.5);
    QPolygonF upper{{x, 1}, {x - 4.5, 6}, {x + 4.5, 6}};
    QPolygonF lower{{x, 28}, {x - 4.5, 23}, {x + 4.5, 23}};

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // A white outline keeps the black shape visible on dark backgrounds.
    const std::pair<QColor, qreal> strokes[] = {{Qt::white, 3.0}, {Qt::black, 1.0}};
    for (const auto& [color, width] : strokes) {
        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(color);
        painter.drawPath(shape);
        painter.drawPolygon(upper);
        painter.drawPolygon(lower);
    }
    painter.end();
    return QCursor(picture, DragCursorHotX, DragCursorHotY);
}

} // namespace mirevo
