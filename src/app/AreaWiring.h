#pragma once
// Each area's windows are made and connected to the main window's menus and
// toolbars in a file of their own; the main window calls these once, when it
// is built. The windows are owned by the main window.
namespace mirevo {

class Form1;

void wireColorWindows(Form1& form);
void wireGeneratorWindows(Form1& form);
void wireLinkWindows(Form1& form);
void wireSearchWindows(Form1& form);
void wireListWindows(Form1& form);

} // namespace mirevo
