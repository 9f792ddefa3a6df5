#pragma once
// Decides whether Save and Preview are available. Each command is one action,
// shown in its menu and on the command toolbar, so both follow one rule.
#include <QString>

class QAction;

namespace mirevo {

class CommandAvailability {
public:
    CommandAvailability(QAction* save, QAction* preview);

    // Start-up: neither command is available.
    void startUp();
    // A new document: a new text cannot be previewed; a new HTML page leaves
    // Preview as it was.
    void newDocument(bool html);
    // A file was opened: nothing to save; preview unless its name ends in ".txt".
    void opened(const QString& title);
    // The document was written to a file of this name.
    void written(const QString& title);
    // The document's text is now what was saved.
    void saved();
    // Every change of the text makes Save available, also one that brings
    // the text back to the saved one.
    void textChanged();
    // The program replaced the text by one that differs from it.
    void textReplaced();

private:
    QAction* m_save;
    QAction* m_preview;
};

} // namespace mirevo
