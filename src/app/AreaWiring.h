#pragma once
// Each area's windows are made and connected to the main window's menus and
// toolbars in a file of their own; the main window calls these once, when it
// is built. The windows are owned by the main window.
namespace mirevo {

class MainWindow;

void wireColorWindows(MainWindow& form);
void wireGeneratorWindows(MainWindow& form);
void wireLinkWindows(MainWindow& form);
void wireSearchWindows(MainWindow& form);
void wireListWindows(MainWindow& form);

} // namespace mirevo
