#pragma once
// The document session of the main window: the document's path, encoding,
// line breaks and saved state, and the flows that replace, open, save or
// discard it. The recent-file list and the availability of Save and Preview
// belong to it.
#include "editor/ChangeTracking.h"
#include "app/CommandAvailability.h"
#include "app/DocumentWindow.h"
#include "app/RecentFileList.h"
#include "desktop/Platform.h"
#include "encoding/TextCodec.h"
#include "state/SharedState.h"
#include "storage/DocumentFile.h"

#include <functional>
#include <memory>

class QLockFile;
class QMimeData;

namespace mirevo {

struct RecoveryRecord;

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
    // The file as it was when last read or written at `stampedPath`: a save
    // over it asks first when another writer has changed it since.
    QString stampedPath;
    std::optional<FileStamp> stamp;
    // Marks the file as open here, for other windows of the program.
    std::shared_ptr<QLockFile> pageHold;
};

// What a write of the document came to.
enum class WriteOutcome { Written, Failed, Cancelled };

class DocumentSession {
public:
    DocumentSession(DocumentWindow& window, const DocumentItems& items);

    DocumentState& document() { return m_doc; }
    RecentFileList& recentFiles() { return m_recent; }
    CommandAvailability& availability() { return m_availability; }
    ChangeTracking& changeTracking() { return m_tracking; }
    FileDialogState& dlgSave() { return m_dlgSave; }

    // The untitled text document of start-up, with Save and Preview unavailable.
    void startUntitled();
    void newHtml();
    void newText();
    // Opens a path, or asks for one when it is empty; false when nothing was opened.
    bool openDocument(const QString& path, bool addToRecent);
    void openFromCommandLine(const QString& argument);
    void openRecent(int index);
    void dropOnEditor(const QMimeData* data);

    void save();
    void saveAs();
    // Offers to save a changed document before it is replaced; true: go on.
    enum class FirstFailure { Stop, AskOpenAnyway };
    bool saveBeforeDiscard(FirstFailure firstFailure);
    // Decides whether the window closes when its document is changed.
    bool closingDialogue();
    // Writes the editor's text over the file in the document's format, leaving
    // the saved state as it is; false when nothing was written.
    bool writeCopy(const QString& path);

    // Replaces the document by one restored from its recovery copy: changed,
    // bound to its original path, encoding and line breaks.
    void restore(const RecoveryRecord& record);
    // Called whenever the document's saved state is taken anew: saved,
    // created or opened.
    std::function<void()> savedStateTaken;

    // The text differs from the text last loaded, saved or created.
    bool isChanged() const;
    // The change tracking, run on every change of the editor's text.
    void textChanged();

private:
    void newDocument(bool html);
    void prepareSave(bool proposeDocumentPath);
    // Takes the editor's text as the text to be written.
    void takeText();
    // Lets the taken text go once the command is done with it.
    void releaseText();
    WriteOutcome writeDocument();
    // Encodes the taken text for the document's encoding, asking what to do
    // with characters it cannot hold; nothing when the user cancelled.
    std::optional<QByteArray> encodeForSave(const QString& path);
    // Rewrites the page's charset declaration to UTF-8 as one undoable edit
    // and takes the text again; false when the page declares none.
    bool declareUtf8();
    bool writeBytes(const QString& path, const QByteArray& bytes);
    // Asks before a save over a file that another writer changed since it
    // was read or written here; false: leave it.
    bool confirmOverOtherWriter(const QString& path);
    // Marks the file as open here; says so when another window holds it.
    void holdFile(const QString& path);
    bool firstFailure(FirstFailure outcome);
    bool askOverwrite();
    bool discardQuestion();
    void replaceText(const QString& text, LineBreak lineBreak,
                     const std::vector<LineBreak>& lineBreaks = {});
    void setSavedState();
    MsgResult ask(const QString& text, MsgIcon icon, MsgButtons buttons);

    DocumentWindow& m_form;
    QAction* m_fontItem;
    DocumentState m_doc;
    RecentFileList m_recent;
    CommandAvailability m_availability;
    ChangeTracking m_tracking;
    FileDialogState m_dlgOpen;
    FileDialogState m_dlgSave;
    QString m_takenText;         // while a save command runs: the file's text it puts on disk
    quint64 m_takenRevision = 0; // the editor's revision when it was taken
};

// A file, not a folder, exists at the path; a bare name resolves against the
// current folder.
bool documentFileExists(const QString& path);

} // namespace mirevo
