#pragma once
// Each area makes its windows and connects the actions that open them, in a
// file of its own; the main window calls these once, when it is built. The
// windows reach the main window through EditorHost and are owned by its host
// window.
class QAction;

namespace mirevo {

class AttributeToolbar;
class CommandToolbar;
class EditorHost;
class TagToolbar;

// The colour dialogs and the removal of added colours; the attribute buttons;
// the command toolbar's colour button, whose action this area makes and places.
void wireColorWindows(EditorHost& host, QAction* colorDialog, QAction* removeAddedColors,
                      AttributeToolbar* attributes, CommandToolbar* commands);
void wireGeneratorWindows(EditorHost& host, QAction* tableEditor, QAction* gradientText);
void wireLinkWindows(EditorHost& host, QAction* chooseLinkFiles, QAction* linkFileList);
void wireSearchWindows(EditorHost& host, QAction* findReplace, QAction* commentSearch);
// The tag and text list and the tool box; the focus following of the main
// window's editor and toolbars.
void wireListWindows(EditorHost& host, QAction* tagTextList, QAction* showToolBox, TagToolbar* tags,
                     AttributeToolbar* attributes, CommandToolbar* commands);

} // namespace mirevo
