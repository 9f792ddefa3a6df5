#pragma once
// What the document session needs of the window that shows the document, and
// the menu items whose state follows the document. The main window implements
// it; a test may fake it.
#include "state/SharedState.h"

#include <QString>
#include <array>

class QAction;
class QWidget;

namespace mirevo {

class EditorView;
class Platform;

class DocumentWindow {
public:
    virtual ~DocumentWindow() = default;

    // The owner of the session's dialogs and message boxes.
    virtual QWidget* hostWindow() = 0;
    virtual EditorView* editor() const = 0;
    virtual Platform& platform() = 0;
    // Where the file dialogs start, and the last file's name and filter.
    virtual Settings& settings() = 0;
    // The caption: the program's name, a full-width dash and the name.
    virtual void setCaption(const QString& name) = 0;
    // Where the old bytes of a page written in place and the marks of pages
    // held open are kept; empty: nowhere.
    virtual QString recoveryFolder() const = 0;
};

// The commands whose state the document decides, and the recent-file entries.
struct DocumentItems {
    QAction* save = nullptr;
    QAction* preview = nullptr;
    QAction* font = nullptr;
    std::array<QAction*, RecentFiles::Capacity> recentFiles{};
    QAction* recentSeparator = nullptr;
};

} // namespace mirevo
