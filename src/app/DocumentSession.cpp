// The document session: new documents, opening, the recent-file menu's
// entries, drops on the editor and the change tracking.
#include "app/DocumentSession.h"

#include "storage/DocumentFile.h"
#include "storage/PageHold.h"
#include "storage/Paths.h"
#include "editor/EditorView.h"
#include "resources/StringTable.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMimeData>
#include <QUrl>

#include <sys/stat.h>

namespace mirevo {

namespace {

// These are the names given to new untitled documents; the text one also serves at start-up.
const QString untitledText = QStringLiteral("新規.txt");
const QString untitledHtml = QStringLiteral("新規.htm");
const QString noFileMessage = QStringLiteral("ファイルがありません");

// The order fixes the 1-based filter indices used by saveAs and by the stored Flags setting: 1 for
// *.html, 2 for *.htm, 3 for *.txt and 4 for all files.
QStringList documentFilters() {
    return {
        QStringLiteral("*.html(HTML文書) (*.html)"), QStringLiteral("*.htm（HTML文書） (*.htm)"),
        QStringLiteral("*.txt(テキスト文書) (*.txt)"), QStringLiteral("全てのファイル(*.*) (*)")};
}

} // namespace

// An empty path gives false without touching the file system, and so does a folder.
bool documentFileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

DocumentSession::DocumentSession(DocumentWindow& window, const DocumentItems& items)
    : m_form(window)
    , m_fontItem(items.font)
    , m_recent(items.recentFiles, items.recentSeparator)
    , m_availability(items.save, items.preview)
    , m_tracking(window.editor()->model()) {
    // The callback forwards only when savedStateTaken has been set, so that hook may be left
    // empty.
    m_tracking.savedTaken = [this] {
        if (savedStateTaken)
            savedStateTaken();
    };
    // Both dialogs get the same list, so an index stored from either one means the same filter to
    // the other.
    m_dlgOpen.filters = documentFilters();
    m_dlgSave.filters = documentFilters();
}

MsgResult DocumentSession::ask(const QString& text, MsgIcon icon, MsgButtons buttons) {
    return m_form.platform().message(m_form.hostWindow(), text, icon, buttons);
}

// The editor's current text is taken as saved, so start-up counts as unchanged until the user
// types.
void DocumentSession::startUntitled() {
    m_doc.IsUntitled = true;
    m_doc.stampedPath.clear();
    m_doc.stamp.reset();
    m_doc.pageHold.reset();
    m_availability.startUp();
    m_tracking.takeSaved(m_form.editor()->model().text());
    m_doc.DocumentPath = untitledText;
    m_form.setCaption(m_doc.DocumentPath);
}

// ---- Change tracking ---------------------------------------------------

bool DocumentSession::isChanged() const {
    return m_tracking.isChanged();
}

void DocumentSession::textChanged() {
    // New and Open set the availability themselves once the text is in.
    if (m_tracking.replacing())
        return;
    m_availability.textChanged();
}

// ---- New ---------------------------------------------------------------

void DocumentSession::newHtml() {
    newDocument(true);
}

void DocumentSession::newText() {
    newDocument(false);
}

// IsUntitled is set before the discard question. If that question fails with Stop, this returns
// and nothing else changes.
void DocumentSession::newDocument(bool html) {
    m_doc.IsUntitled = true;
    if (isChanged() && !saveBeforeDiscard(FirstFailure::Stop))
        return;
    m_doc.DocumentPath = html ? untitledHtml : untitledText;
    m_doc.stampedPath.clear();
    m_doc.stamp.reset();
    m_doc.pageHold.reset();
    m_form.setCaption(m_doc.DocumentPath);
    QString text;
    if (html) {
        // The HTML template is string resources 101 to 107, each line ended with CR LF to match
        // the CrLf line break passed below.
        for (int id = 101; id <= 107; ++id)
            text += loadResString(id) + QLatin1String("\r\n");
    }
    // An empty encoding makes the first save fall back to the locale's encoding.
    m_doc.encoding = {};
    m_doc.partlyShownPath.clear();
    m_doc.substituted = false;
    replaceText(text, LineBreak::CrLf);
    // The template itself becomes the saved text, so a fresh document starts unchanged.
    m_tracking.takeSaved(text);
    // The font command is available only for text documents.
    m_fontItem->setEnabled(!html);
    m_availability.newDocument(html);
}

void DocumentSession::replaceText(const QString& text, LineBreak lineBreak,
                                  const std::vector<LineBreak>& lineBreaks) {
    // Setting the text counts as a change only when it differs. The editor's
    // listeners hear of the new text; the change tracking does not compare it,
    // since the caller takes it as the saved text.
    EditorView* editor = m_form.editor();
    // This is compared before setting, since setText makes the two equal. For example, reopening a
    // file whose text and line break match the editor's brings no textReplaced call.
    const bool differs = !editor->model().textEquals(text) || editor->model().lineBreak() != lineBreak;
    {
        // While this guard lives, textChanged ignores the editor's change notices. The guard ends
        // before the availability is updated below.
        const ChangeTracking::Replacing replacing(m_tracking);
        editor->model().setLineBreak(lineBreak);
        editor->model().setText(text, lineBreaks);
    }
    if (differs)
        m_availability.textReplaced();
}

// ---- Open --------------------------------------------------------------

bool DocumentSession::openDocument(const QString& path, bool addToRecent) {
    if (isChanged() && !saveBeforeDiscard(FirstFailure::AskOpenAnyway))
        return false;
    Settings& settings = m_form.settings();
    m_dlgOpen.initDir = settings.Directory;
    bool ok = false;
    const int flags = settings.Flags.toInt(&ok);
    // Flags holds the stored filter index as text, and only 1 up to the number of filters (4) is
    // accepted. So "3" gives 3, while "", "0" or "9" give 1.
    m_dlgOpen.filterIndex = ok && flags >= 1 && flags <= m_dlgOpen.filters.size() ? flags : 1;

    QString file;
    QString title;
    if (!path.isEmpty()) {
        file = path;
        title = titleOf(path);
    } else {
        // The name is cleared so the open dialog proposes no file.
        m_dlgOpen.fileName.clear();
        if (!m_form.platform().showOpenDialog(m_form.hostWindow(), m_dlgOpen))
            return false;
        file = m_dlgOpen.fileName;
        title = m_dlgOpen.fileTitle;
    }

    QString error;
    // On failure, error holds the reason that is shown, and the current document is left as it
    // was.
    std::optional<QByteArray> bytes = readOrCreateFile(file, &error);
    if (!bytes) {
        ask(QStringLiteral("ファイル「%1」を開けませんでした。\n%2").arg(displayPath(file), error),
            MsgIcon::Critical, MsgButtons::Ok);
        return false;
    }
    DecodedDocument decoded = decodeDocument(*bytes);
    bytes.reset(); // the file's bytes are not kept once decoded
    if (decoded.notText) {
        // Shown as text, a picture or a program would be saved back as garbage.
        ask(QStringLiteral("「%1」はテキストファイルではないため開けません。").arg(displayPath(file)),
            MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    }

    // Nothing of the document changes until the bytes are read and decoded as text, so both
    // refusals above keep the old document.
    m_doc.DocumentPath = file;
    m_doc.DocumentTitle = title;
    m_doc.stampedPath = file;
    m_doc.stamp = fileStamp(file);
    holdFile(file);
    // Only a path chosen in the dialog updates the stored filter index.
    if (path.isEmpty())
        settings.Flags = QString::number(m_dlgOpen.filterIndex);
    settings.FileTitle = title;
    settings.Directory = folderOf(file);
    if (addToRecent)
        m_recent.add(file);
    m_form.setCaption(title);

    m_doc.encoding = decoded.encoding;
    m_doc.substituted = decoded.invalidBytes;
    m_doc.partlyShownPath.clear();
    // When both apply, the NUL warning takes the place of the invalid-byte one. With neither, the
    // cleared path means no warning is asked at save.
    if (decoded.cutAtNul) {
        m_doc.partlyShownPath = file;
        m_doc.partlyShownWarning = QStringLiteral(
            "このファイルには NUL 文字が含まれていたため、その手前までしか読み込まれていません。\n"
            "上書きすると、NUL 文字から後の内容は失われます。\n上書き保存しますか？");
    } else if (decoded.invalidBytes) {
        m_doc.partlyShownPath = file;
        m_doc.partlyShownWarning =
            QStringLiteral("このファイルには文字として読めないバイトが含まれていたため、その部分を"
                           "「\uFFFD」で表示しています。\n"
                           "上書きすると、そのバイトは失われます。\n上書き保存しますか？");
    }
    // The saved text's digest is made while the editor takes the text in.
    std::shared_future<TextDigest> digest = digestInBackground(
        decoded.lineBreaks.empty()
            ? decoded.text
            : withOwnLineBreaks(decoded.text, decoded.lineBreak, decoded.lineBreaks));
    // When the decoder recorded the file's own line breaks, the digest covers the text in that
    // form, the same form takeText copies from the editor.
    replaceText(decoded.text, decoded.lineBreak, decoded.lineBreaks);
    decoded.text.clear();
    // The saved state is taken at the revision after the replace, so the loaded text itself counts
    // as saved.
    m_tracking.takeSaved(std::move(digest), m_form.editor()->model().revision());

    m_availability.opened(title);
    m_doc.IsUntitled = false;
    return true;
}

// If another window holds the file, this only brings a warning; the open or save goes on
// regardless.
void DocumentSession::holdFile(const QString& path) {
    m_doc.pageHold.reset(); // this window's own mark is no other window's
    PageHold hold = holdPage(m_form.recoveryFolder(), path);
    m_doc.pageHold = std::move(hold.lock);
    if (hold.heldElsewhere)
        ask(QStringLiteral("「%1」は他のウィンドウでも開かれています。").arg(displayPath(path)),
            MsgIcon::Exclamation, MsgButtons::Ok);
}

void DocumentSession::openFromCommandLine(const QString& argument) {
    // A path naming no file leaves the untitled document, without a message.
    // The name may hold bytes that are no UTF-8, which Qt's file classes
    // cannot take: the file is looked at through the name's bytes.
    const QString path = QDir::isAbsolutePath(argument)
                             ? argument
                             : QDir::currentPath() + QLatin1Char('/') + argument;
    struct stat st {};
    // A missing path, or anything that is not a regular file, returns here. cleanPath then removes
    // "." and ".." parts: with current folder /home/u, the argument "docs/../a.txt" opens
    // /home/u/a.txt.
    if (::stat(nativePath(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    openDocument(QDir::cleanPath(path), true);
}

// Out-of-range indices are ignored. An existing entry opens without being added to the list again;
// a missing one brings an offer to remove it.
void DocumentSession::openRecent(int index) {
    if (index < 0 || index >= m_recent.count())
        return;
    const QString path = m_recent.path(index);
    if (QFileInfo::exists(path)) {
        openDocument(path, false);
        return;
    }
    const QString question =
        QStringLiteral("ファイル「") + path +
        QStringLiteral("」がありません\r\n最近使ったファイルから削除しますか？");
    if (ask(question, MsgIcon::Information, MsgButtons::YesNo) == MsgResult::Yes)
        m_recent.remove(index);
}

void DocumentSession::dropOnEditor(const QMimeData* data) {
    QString path;
    // URLs take precedence over text, and only the first URL counts, and only when it is a local
    // file.
    if (data && data->hasUrls() && !data->urls().isEmpty()) {
        const QUrl url = data->urls().constFirst();
        if (url.isLocalFile())
            path = url.toLocalFile();
    } else if (data && data->hasText()) {
        const QString text = data->text().section(QLatin1Char('\n'), 0, 0).trimmed();
        // A "file://" reference is a URL: its escapes such as %20 are decoded.
        path = text.startsWith(QLatin1String("file://")) ? QUrl(text).toLocalFile() : text;
    }
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        ask(noFileMessage, MsgIcon::None, MsgButtons::Ok);
        return;
    }
    // The editor takes the focus before the open, whose questions may follow. A relative path is
    // made absolute against the current folder.
    m_form.editor()->setFocus();
    openDocument(QFileInfo(path).absoluteFilePath(), true);
}

} // namespace mirevo
