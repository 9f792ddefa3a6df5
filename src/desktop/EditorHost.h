#pragma once
// What the windows that produce markup may ask of the main window: its editor,
// the insertion every producer ends in, the colour list, the shared state and
// the desktop services. The main window implements it; tests fake it.
#include "desktop/PasteInsert.h"
#include "state/SharedState.h"

class QComboBox;
class QWidget;

namespace mirevo {

class Platform;
class EditorView;

class EditorHost {
public:
    virtual ~EditorHost() = default;

    // The main window: the owner of the windows that produce markup.
    virtual QWidget* hostWindow() = 0;
    // The editor: selection (start, length, text), replacing the selection,
    // ranged reads and its line-break style.
    virtual EditorView* editor() const = 0;
    virtual SharedState& state() = 0;
    virtual Platform& platform() = 0;

    // The insertion every markup producer ends in.
    virtual void pasteInsert(const QString& text, PasteFocus focus = PasteFocus::Standard) = 0;

    // The colour-name list and what a click on one of its entries
    // does (sets `ColorIndex` and paints the swatch).
    virtual QComboBox* colorList() = 0;
    virtual void chooseColorEntry(int listIndex) = 0;
};

} // namespace mirevo
