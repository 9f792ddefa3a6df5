#pragma once
// The mouse cursor as a dragging window needs it: where it is on the screen,
// and a picture of the window's own shown in place of the normal one.
// The program uses QtCursorService; tests use ScriptedCursor.
#include <QCursor>
#include <QPoint>

namespace mirevo {

class CursorService {
public:
    virtual ~CursorService() = default;

    // The cursor's position on the screen, in pixels.
    virtual QPoint position() = 0;
    // Shows the picture as the cursor everywhere until restoreCursor().
    virtual void showCursor(const QCursor& cursor) = 0;
    // Returns to the normal cursor.
    virtual void restoreCursor() = 0;
};

class QtCursorService : public CursorService {
public:
    ~QtCursorService() override;
    QPoint position() override;
    void showCursor(const QCursor& cursor) override;
    void restoreCursor() override;

private:
    int m_shown = 0; // pictures pushed and not yet restored
};

} // namespace mirevo
