#include "desktop/CursorService.h"

#include <QGuiApplication>
#include <QPixmap>

namespace mirevo {

namespace {

// The X11 plugin reads a picture's hot spot in the picture's own pixels, not
// in the logical pixels a high-resolution picture states it in.
QCursor forThisPlatform(const QCursor& cursor) {
    QPixmap picture = cursor.pixmap();
    const qreal ratio = picture.devicePixelRatio();
    if (picture.isNull() || qFuzzyCompare(ratio, 1.0) ||
        QGuiApplication::platformName() != QLatin1String("xcb"))
        return cursor;
    picture.setDevicePixelRatio(1.0);
    const QPoint hot = cursor.hotSpot();
    return QCursor(picture, qRound(hot.x() * ratio), qRound(hot.y() * ratio));
}

} // namespace

QtCursorService::~QtCursorService() {
    while (m_shown > 0)
        restoreCursor();
}

QPoint QtCursorService::position() {
    return QCursor::pos();
}

void QtCursorService::showCursor(const QCursor& cursor) {
    QGuiApplication::setOverrideCursor(forThisPlatform(cursor));
    ++m_shown;
}

void QtCursorService::restoreCursor() {
    if (m_shown == 0)
        return;
    QGuiApplication::restoreOverrideCursor();
    --m_shown;
}

} // namespace mirevo
