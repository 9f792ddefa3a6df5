/*
 * Pushes application override cursors and counts them, so restoring pops only its own and
 * destruction pops every one still pushed.
 */
#include "platform/CursorService.h"

#include <QGuiApplication>

namespace mirevo {

QtCursorService::~QtCursorService() {
    while (m_shown > 0)
        restoreCursor();
}

QPoint QtCursorService::position() {
    return QCursor::pos();
}

void QtCursorService::showCursor(const QCursor& cursor) {
    QGuiApplication::setOverrideCursor(cursor);
    ++m_shown;
}

void QtCursorService::restoreCursor() {
    if (m_shown == 0)
        return;
    QGuiApplication::restoreOverrideCursor();
    --m_shown;
}

} // namespace mirevo
