#pragma once
// The document's commands: new, open, recent files, drops, save and the save
// dialogues, preview, print, help and version.
#include "platform/Platform.h"
#include "platform/TextCodec.h"
#include "state/SharedState.h"

class QMimeData;

namespace mirevo {

class Form1;

// The main window's document.
struct DocumentState {
    QString DocumentPath;
    QString DocumentTitle;
    bool IsUntitled = true;
    // Empty until needed: the locale's code set (looked up late, to keep start-up light).
    TextEncoding encoding;
    // The file at this path was not shown whole (cut at a NUL byte, or bytes
    // that are no character); saving over it loses what was not shown.
    QString partlyShownPath;
    QString partlyShownWarning;
    // The text was decoded with substitutes for bytes that are no character:
    // it is not offered to be saved in another encoding.
    bool substituted = false;
};

// What a write of the document came to.
enum class WriteOutcome { Written, Failed, Cancelled };

class DocumentCommands {
public:
    explicit DocumentCommands(Form1& form);

    DocumentState& document() { return m_doc; }
    RecentFiles& recentFiles() { return m_recent; }
    FileDialogState& dlgSave() { return m_dlgSave; }

    // The untitled text document of start-up.
    void startUntitled();
    void newHtml();
    void newText();
    // Opens a path, or asks for one when it is empty; false when nothing was opened.
    bool openDocument(const QString& path, bool addToRecent);
    void openFromCommandLine(const QString& argument);
    void openRecent(int index);
    void dropOnEditor(const QMimeData* data);
    void addRecentFile(const QString& path);
    // Shows the recent-file list in the File menu.
    void showRecentFiles();

    void save();
    void saveAs();
    // Offers to save a changed document before it is replaced; true: go on.
    enum class FirstFailure { Stop, AskOpenAnyway };
    bool saveBeforeDiscard(FirstFailure firstFailure);
    // Decides whether the window closes when its document is changed.
    bool closingDialogue();

    void preview();
    void print();
    void help();
    void version();

private:
    void newDocument(bool html);
    void prepareSave(bool proposeDocumentPath);
    // Takes the editor's text as the text to be written.
    void takeText();
    WriteOutcome writeDocument();
    // Encodes the taken text for the document's encoding, asking what to do
    // with characters it cannot hold; nothing when the user cancelled.
    std::optional<QByteArray> encodeForSave(const QString& path);
    // Rewrites the page's charset declaration to UTF-8 as one undoable edit
    // and takes the text again; false when the page declares none.
    bool declareUtf8();
    bool writeBytes(const QString& path, const QByteArray& bytes);
    bool firstFailure(FirstFailure outcome);
    bool askOverwrite();
    bool discardQuestion();
    bool fileExists(const QString& path) const;
    void replaceText(const QString& text, LineBreak lineBreak,
                     const std::vector<LineBreak>& lineBreaks = {});
    void setSavedState();
    void removeRecent(int index);
    MsgResult ask(const QString& text, MsgIcon icon, MsgButtons buttons);

    Form1& m_form;
    DocumentState m_doc;
    RecentFiles m_recent;
    FileDialogState m_dlgOpen;
    FileDialogState m_dlgSave;
    QString m_takenText;     // the text the next write puts on disk
    QString m_takenFileText; // the same with each line's own break; null when they are all alike
};

} // namespace mirevo
