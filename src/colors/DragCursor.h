#pragma once
// The cursor picture shown while a value of the RGB dialog is dragged: a
// vertical double-headed arrow across two short bars, 32 x 32, drawn in code
// so that it stays sharp at any scale.
#include <QCursor>

namespace mirevo {

constexpr int DragCursorSize = 32;
constexpr int DragCursorHotX = 15;
constexpr int DragCursorHotY = 14;

// The picture at the given device pixel ratio; the hot spot is in logical pixels.
QCursor dragCursor(qreal devicePixelRatio);

} // namespace mirevo
