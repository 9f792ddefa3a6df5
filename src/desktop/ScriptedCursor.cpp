/*
 * Replays queued positions, one per read, then keeps returning the last one, counts reads, and
 * records shown cursors along with restores made while one is shown.
 */
#include "desktop/ScriptedCursor.h"

namespace mirevo {

QPoint ScriptedCursor::position() {
    if (!positions.empty()) {
        current = positions.front();
        positions.pop_front();
    }
    ++reads;
    return current;
}

void ScriptedCursor::showCursor(const QCursor& cursor) {
    shown << cursor;
}

void ScriptedCursor::restoreCursor() {
    if (customShown())
        ++restores;
}

} // namespace mirevo
