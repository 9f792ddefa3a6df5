#pragma once
// The tag and text list and the tool box, as the main window's start-up needs them.
class QWidget;

namespace mirevo {

// Shows the tool box of the window wired by wireListWindows and ticks its
// menu item, as start-up does when the settings ask for it.
void showToolBox(QWidget* window);

} // namespace mirevo
