#pragma once
// The tag and text list and the tool box, as the main window's start-up needs them.
namespace mirevo {

class MainWindow;

// Shows the tool box and ticks its menu item, as start-up does when the
// settings ask for it.
void showToolBox(MainWindow& form);

} // namespace mirevo
