// The save commands of the document: Save, Save As, the shared write, and the
// dialogues that offer to save a changed document before it is replaced or
// the window closes.
#include "app/DocumentSession.h"

#include "encoding/CharsetDeclaration.h"
#include "storage/DocumentFile.h"
#include "storage/Paths.h"
#include "editor/EditorView.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace mirevo {

// Copies the editor's text in the file's own form together with the editor's revision at that
// moment. The pair lets the saved state be taken later against exactly the text that went to disk,
// even if edits follow.
void DocumentSession::takeText() {
    const EditorDocument& model = m_form.editor()->model();
    m_takenText = model.fileText();
    m_takenRevision = model.revision();
}

// Every save command calls this through a scope guard, so it runs on every return path.
void DocumentSession::releaseText() {
    m_takenText = QString();
}

// The text is always taken. With proposeDocumentPath the save dialog starts at the document's
// path, which for an untitled document is its placeholder name; otherwise the dialog keeps the
// name from its last use.
void DocumentSession::prepareSave(bool proposeDocumentPath) {
    takeText();
    if (proposeDocumentPath)
        m_dlgSave.fileName = m_doc.DocumentPath;
}

// After the edit, takeText runs again, so m_takenText and m_takenRevision include the new
// declaration. The saved state is then taken at that later revision, and the rewrite counts as
// saved.
bool DocumentSession::declareUtf8() {
    EditorView* editor = m_form.editor();
    // Found in the document's text, whose positions the editor takes: the
    // file's own line breaks may differ in length.
    const std::optional<TextSpan> declaration = findCharsetDeclaration(
        editor->model().hasOwnLineBreaks() ? editor->model().text() : m_takenText);
    if (!declaration)
        return false;
    // The span's start and length are in the positions chosen above. Replacing the selection makes
    // the rewrite a single edit the user can undo.
    editor->select(declaration->start, declaration->length);
    editor->setSelText(QStringLiteral("UTF-8"));
    takeText();
    return true;
}

std::optional<QByteArray> DocumentSession::encodeForSave(const QString& path) {
    // Both paths are made absolute before comparing, so a relative name and its full path count as
    // the same file. The warning is asked once: a Yes clears the path, and later saves go ahead
    // without it.
    if (!m_doc.partlyShownPath.isEmpty() &&
        QFileInfo(path).absoluteFilePath() == QFileInfo(m_doc.partlyShownPath).absoluteFilePath()) {
        if (ask(m_doc.partlyShownWarning, MsgIcon::Exclamation, MsgButtons::YesNo) !=
            MsgResult::Yes)
            return std::nullopt;
        m_doc.partlyShownPath.clear();
    }
    // An empty encoding, as a new document has, resolves to the locale's encoding and stays set,
    // so later saves use it too.
    if (m_doc.encoding.icuName.isEmpty())
        m_doc.encoding = localeEncoding();
    EncodedDocument encoded = encodeDocument(m_takenText, m_doc.encoding);
    // When no character was lost, the bytes go out without a question.
    if (!encoded.lossy)
        return std::move(encoded.bytes);
    const QString name = encodingDisplayName(m_doc.encoding);
    if (m_doc.substituted) {
        // The text holds what was guessed from unreadable bytes: another
        // encoding would only make the guess permanent.
        const QString question =
            QStringLiteral("この文書には %1 で保存できない文字が含まれています。\n"
                           "保存できない文字を「?」に置き換えて %1 で保存しますか？")
                .arg(name);
        if (ask(question, MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
            return std::nullopt;
        return std::move(encoded.bytes);
    }
    // The declaration is looked for here only to word the question; declareUtf8 searches again for
    // itself.
    const bool declared = findCharsetDeclaration(m_takenText).has_value();
    const QString question =
        QStringLiteral("この文書には %1 で保存できない文字が含まれています。\n"
                       "UTF-8 で保存しますか？\n\n"
                       "「はい」: UTF-8 で保存します%2\n"
                       "「いいえ」: 保存できない文字を「?」に置き換えて %1 で保存します")
            .arg(name, declared ? QStringLiteral("（文書の charset の宣言も UTF-8 に書き換えます）")
                                : QString());
    // Yes switches the document to UTF-8 for this and later saves, then re-encodes the possibly
    // rewritten text. No keeps the lossy bytes in the old encoding. Cancel, or closing the box,
    // writes nothing.
    switch (ask(question, MsgIcon::Question, MsgButtons::YesNoCancel)) {
    case MsgResult::Yes: {
        m_doc.encoding = utf8Encoding();
        if (declared)
            declareUtf8();
        return encodeDocument(m_takenText, m_doc.encoding).bytes;
    }
    case MsgResult::No:
        return std::move(encoded.bytes);
    default:
        return std::nullopt;
    }
}

// replaceFile gets the recovery folder so it can keep the page's old bytes while it writes. On
// failure, its error text is shown under the file's absolute display path and the caller gets
// false.
bool DocumentSession::writeBytes(const QString& path, const QByteArray& bytes) {
    QString error;
    // A page written in place keeps its old bytes beside the recovery copies
    // until the write is done.
    if (replaceFile(path, bytes, &error, m_form.recoveryFolder()))
        return true;
    const QString message = QStringLiteral("ファイル「%1」に保存できませんでした。\n%2")
                                .arg(displayPath(QFileInfo(path).absoluteFilePath()), error);
    ask(message, MsgIcon::Critical, MsgButtons::Ok);
    return false;
}

// Unlike writeDocument, this neither checks for another writer nor updates the stamp, hold,
// settings or saved state. encodeForSave may still ask questions and change the document's
// encoding or clear its partly-shown mark.
bool DocumentSession::writeCopy(const QString& path) {
    const auto release = qScopeGuard([this] { releaseText(); });
    takeText();
    const std::optional<QByteArray> bytes = encodeForSave(path);
    return bytes && writeBytes(path, *bytes);
}

// Only a save to the path last read or written here is checked. A file that is gone (no stamp now)
// or has the same stamp is written without asking. A file touched elsewhere after opening gives a
// different stamp, and the question follows.
bool DocumentSession::confirmOverOtherWriter(const QString& path) {
    if (!m_doc.stamp || path != m_doc.stampedPath)
        return true;
    const std::optional<FileStamp> now = fileStamp(path);
    if (!now || *now == *m_doc.stamp)
        return true;
    const QString question =
        QStringLiteral("「%1」は他のプログラムで変更されています。上書きしますか？")
            .arg(displayPath(QFileInfo(path).absoluteFilePath()));
    return ask(question, MsgIcon::Exclamation, MsgButtons::YesNo) == MsgResult::Yes;
}

// The order matters: the other-writer question and the encoding come before any bytes are written.
// The stamp is taken after the write, so this write is not later mistaken for another writer's.
WriteOutcome DocumentSession::writeDocument() {
    const QString path = m_dlgSave.fileName;
    if (!confirmOverOtherWriter(path))
        return WriteOutcome::Cancelled;
    const std::optional<QByteArray> bytes = encodeForSave(path);
    if (!bytes)
        return WriteOutcome::Cancelled;
    if (!writeBytes(path, *bytes))
        return WriteOutcome::Failed;
    // A new path gets its own hold; the same path keeps the hold it already has.
    if (path != m_doc.stampedPath)
        holdFile(path);
    m_doc.stampedPath = path;
    m_doc.stamp = fileStamp(path);
    const QString title = titleOf(path);
    m_availability.written(title);
    Settings& settings = m_form.settings();
    settings.FileTitle = title;
    settings.Directory = folderOf(path);
    // The chosen filter index is stored as text, so the next Open dialog can start with it.
    settings.Flags = QString::number(m_dlgSave.filterIndex);
    return WriteOutcome::Written;
}

// The digest and revision are those of the text that was written, not of the editor now. The
// caption uses DocumentTitle, which the caller sets before writing.
void DocumentSession::setSavedState() {
    m_tracking.takeSaved(digestInBackground(m_takenText), m_takenRevision);
    m_availability.saved();
    m_form.setCaption(m_doc.DocumentTitle);
    m_doc.IsUntitled = false;
}

// A titled document is written over its own path with no dialog. An untitled one asks for a path
// first, and a cancelled dialog writes nothing.
void DocumentSession::save() {
    const auto release = qScopeGuard([this] { releaseText(); });
    prepareSave(true);
    if (m_doc.IsUntitled) {
        if (!m_form.platform().showSaveDialog(m_form.hostWindow(), m_dlgSave))
            return;
        m_doc.DocumentPath = m_dlgSave.fileName;
        m_doc.DocumentTitle = m_dlgSave.fileTitle;
    }
    if (writeDocument() != WriteOutcome::Written)
        return;
    setSavedState();
}

void DocumentSession::saveAs() {
    const auto release = qScopeGuard([this] { releaseText(); });
    prepareSave(true);
    const QString& title = m_doc.DocumentTitle;
    // The index is 1-based in the order of documentFilters: ".html" gives 1, ".htm" 2, ".txt" 3
    // and anything else 4. For example, "index.html" does not end with ".htm", so it falls to the
    // second test and gets 1.
    m_dlgSave.filterIndex = title.endsWith(QLatin1String(".htm"))    ? 2
                            : title.endsWith(QLatin1String(".html")) ? 1
                            : title.endsWith(QLatin1String(".txt"))  ? 3
                                                                     : 4;
    Platform& platform = m_form.platform();
    if (!platform.showSaveDialog(m_form.hostWindow(), m_dlgSave))
        return;
    // A declined overwrite shows the dialog once more. That second choice is written with no
    // overwrite question, even if the file exists.
    if (documentFileExists(m_dlgSave.fileName) && !askOverwrite()) {
        if (!platform.showSaveDialog(m_form.hostWindow(), m_dlgSave))
            return;
    }
    m_doc.DocumentPath = m_dlgSave.fileName;
    m_doc.DocumentTitle = titleOf(m_dlgSave.fileName);
    if (writeDocument() != WriteOutcome::Written)
        return;
    setSavedState();
}

bool DocumentSession::askOverwrite() {
    return ask(QStringLiteral("同じ名前のファイルがあります\n上書きしますか"), MsgIcon::Question,
               MsgButtons::YesNo) == MsgResult::Yes;
}

// Stop ends the flow with false. AskOpenAnyway asks whether to open the file anyway and lose the
// current contents; Yes gives true.
bool DocumentSession::firstFailure(FirstFailure outcome) {
    if (outcome == FirstFailure::Stop)
        return false;
    return ask(QStringLiteral("ファイルを開くと既存の情報は失われます \nファイルを開きますか？"),
               MsgIcon::Question, MsgButtons::YesNo) == MsgResult::Yes;
}

// Returns true when the caller may replace the document: either the file was written or the user
// agreed to drop the changes. A successful write only takes the saved state; caption, availability
// and IsUntitled stay as they are. Even a titled document goes through the save dialog here.
bool DocumentSession::saveBeforeDiscard(FirstFailure outcome) {
    const auto release = qScopeGuard([this] { releaseText(); });
    Platform& platform = m_form.platform();
    const QString dropped = QStringLiteral("変更内容は保存されません");
    bool proposeDocumentPath = true;
    switch (
        ask(QStringLiteral("変更内容を保存しますか"), MsgIcon::Question, MsgButtons::YesNoCancel)) {
    case MsgResult::Yes:
        break;
    // No must be confirmed: agreeing drops the changes, while refusing falls through to saving
    // with the dialog left on its previous name.
    case MsgResult::No:
        if (ask(dropped, MsgIcon::Exclamation, MsgButtons::YesNo) == MsgResult::Yes)
            return true;
        proposeDocumentPath = false;
        break;
    default:
        return false;
    }

    // The first attempt.
    prepareSave(proposeDocumentPath);
    if (!platform.showSaveDialog(m_form.hostWindow(), m_dlgSave))
        return firstFailure(outcome);
    bool secondAttempt = false;
    if (documentFileExists(m_dlgSave.fileName) && !askOverwrite())
        secondAttempt = true;
    if (!secondAttempt) {
        if (writeDocument() != WriteOutcome::Written)
            return firstFailure(outcome);
        m_tracking.takeSaved(digestInBackground(m_takenText), m_takenRevision);
        return true;
    }

    // The second attempt writes whatever is chosen, without a question.
    if (platform.showSaveDialog(m_form.hostWindow(), m_dlgSave) &&
        writeDocument() == WriteOutcome::Written) {
        m_tracking.takeSaved(digestInBackground(m_takenText), m_takenRevision);
        return true;
    }
    // If the second attempt is cancelled or fails, the drop question is asked again, and only
    // refusing it leads to the last attempt.
    if (ask(dropped, MsgIcon::Exclamation, MsgButtons::YesNo) == MsgResult::Yes)
        return true;

    // The last attempt; its failure ends as the first one's does.
    if (!platform.showSaveDialog(m_form.hostWindow(), m_dlgSave))
        return firstFailure(outcome);
    // As in saveAs, a declined overwrite gives one more dialog, whose choice is written without
    // asking.
    if (documentFileExists(m_dlgSave.fileName) && !askOverwrite()) {
        if (!platform.showSaveDialog(m_form.hostWindow(), m_dlgSave))
            return firstFailure(outcome);
    }
    if (writeDocument() != WriteOutcome::Written)
        return firstFailure(outcome);
    m_tracking.takeSaved(digestInBackground(m_takenText), m_takenRevision);
    return true;
}

// Ok lets the window close without the changes; Cancel keeps it open.
bool DocumentSession::discardQuestion() {
    return ask(QStringLiteral("変更内容は消去されます"), MsgIcon::None, MsgButtons::OkCancel) ==
           MsgResult::Ok;
}

// After Yes, every failed or cancelled step ends in discardQuestion, so the user either closes
// without saving or stays. A written file gives true without taking the saved state.
bool DocumentSession::closingDialogue() {
    const auto release = qScopeGuard([this] { releaseText(); });
    switch (ask(QStringLiteral("変更内容を保存しますか"), MsgIcon::Exclamation,
                MsgButtons::YesNoCancel)) {
    case MsgResult::Yes:
        break;
    case MsgResult::No:
        return discardQuestion();
    default:
        return false;
    }
    prepareSave(true);
    if (!m_form.platform().showSaveDialog(m_form.hostWindow(), m_dlgSave))
        return discardQuestion();
    if (documentFileExists(m_dlgSave.fileName) && !askOverwrite())
        return discardQuestion();
    if (writeDocument() != WriteOutcome::Written)
        return discardQuestion();
    return true;
}

} // namespace mirevo
