#pragma once
// Modeless windows owned by the main window: made on first use, brought
// forward when asked for again.
#include <QPointer>
#include <QWidget>

namespace mirevo {

// Shows the window held in `slot`, making it with `make` when there is none
// (or it was deleted); a window already shown is raised and activated.
template <class Window, class Make>
Window* showOwnedWindow(QPointer<Window>& slot, Make&& make) {
    if (!slot)
        slot = make();
    slot->show();
    slot->raise();
    slot->activateWindow();
    return slot.data();
}

} // namespace mirevo
