#pragma once
// The test double of the cursor: it plays a list of screen positions, one per
// reading (the last one stays), and records the pictures shown.
#include "desktop/CursorService.h"

#include <deque>

namespace mirevo {

class ScriptedCursor : public CursorService {
public:
    // Positions still to be read, front first.
    std::deque<QPoint> positions;
    // What was read last (and is read again once `positions` is empty).
    QPoint current;
    int reads = 0;
    // The pictures shown, in order, and how many restores followed.
    QList<QCursor> shown;
    int restores = 0;

    // True while a picture of its own is shown.
    bool customShown() const { return shown.size() > restores; }

    QPoint position() override;
    void showCursor(const QCursor& cursor) override;
    void restoreCursor() override;
};

} // namespace mirevo
