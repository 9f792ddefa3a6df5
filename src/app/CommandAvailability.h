#pragma once
// Decides whether Save and Preview are available, in the File and Tool menus
// and on the command toolbar. The menu item and the toolbar button of each
// command follow rules of their own, so each is set here and nowhere else.
#include <QString>

class QAction;

namespace mirevo {

class CommandAvailability {
public:
    CommandAvailability(QAction* saveItem, QAction* saveButton, QAction* previewItem,
                        QAction* previewButton);

    // Start-up: neither command is available.
    void startUp();
    // A new document: Save waits for a change; a new HTML page can be previewed
    // from the toolbar, a new text not from the menu.
    void newDocument(bool html);
    // A file was opened: nothing to save; preview unless its name ends in ".txt".
    void opened(const QString& title);
    // The document was written to a file of this name.
    void written(const QString& title);
    // The document's text is now what was saved.
    void saved();
    // Change tracking: every change makes the menu item available, a change
    // that makes the text differ from the saved one the button too.
    void textChanged(bool differs);
    // The program replaced the text by one that differs from it.
    void textReplaced();

    bool saveButtonEnabled() const;

private:
    QAction* m_saveItem;
    QAction* m_saveButton;
    QAction* m_previewItem;
    QAction* m_previewButton;
};

} // namespace mirevo
