// The document commands: new, open, recent files, drops, preview, print, help
// and version.
#include "app/DocumentCommands.h"

#include "app/Form1.h"
#include "app/MainMenu.h"
#include "platform/DocumentFile.h"
#include "platform/Paths.h"
#include "platform/TextBox.h"
#include "resources/StringTable.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace mirevo {

namespace {

// The captions a new document gets: the caption and DocumentPath are both set to one of these
// names.
const QString untitledText = QStringLiteral("新規.txt");
const QString untitledHtml = QStringLiteral("新規.htm");
const QString noFileMessage = QStringLiteral("ファイルがありません");
const QString saveFirstMessage = QStringLiteral("ファイルを保存してください");

QStringList documentFilters() {
    return {
        QStringLiteral("*.html(HTML文書) (*.html)"), QStringLiteral("*.htm（HTML文書） (*.htm)"),
        QStringLiteral("*.txt(テキスト文書) (*.txt)"), QStringLiteral("全てのファイル(*.*) (*)")};
}

// A path shown as a menu caption: "&" would be taken for a mnemonic.
QString menuCaption(const QString& path) {
    // Example: "C:/a&b.htm" becomes "C:/a&&b.htm", which the menu shows as "C:/a&b.htm".
    QString caption = path;
    return caption.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

DocumentCommands::DocumentCommands(Form1& form)
    : m_form(form) {
    // Both dialogs offer the same four filters, so a filter index is read the same way in either.
    m_dlgOpen.filters = documentFilters();
    m_dlgSave.filters = documentFilters();
}

// Every question and notice of these commands goes through the platform, with the main window as
// parent.
MsgResult DocumentCommands::ask(const QString& text, MsgIcon icon, MsgButtons buttons) {
    return m_form.platform().message(&m_form, text, icon, buttons);
}

bool DocumentCommands::fileExists(const QString& path) const {
    // A bare untitled name resolves against the current folder.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void DocumentCommands::startUntitled() {
    m_doc.DocumentPath = untitledText;
    m_form.setCaption(m_doc.DocumentPath);
}

// ---- New ---------------------------------------------------------------

void DocumentCommands::newHtml() {
    newDocument(true);
}

void DocumentCommands::newText() {
    newDocument(false);
}

void DocumentCommands::newDocument(bool html) {
    m_doc.IsUntitled = true;
    // FirstFailure::Stop: if saving the changed document fails or is refused, the new document is
    // not made and the editor keeps its text.
    if (m_form.isChanged() && !saveBeforeDiscard(FirstFailure::Stop))
        return;
    m_doc.DocumentPath = html ? untitledHtml : untitledText;
    m_form.setCaption(m_doc.DocumentPath);
    QString text;
    if (html) {
        // A new HTML page is built from the seven resource strings 101 to 107, each ending in
        // CRLF; a new text starts empty.
        for (int id = 101; id <= 107; ++id)
            text += loadResString(id) + QLatin1String("\r\n");
    }
    m_doc.encoding = {};
    m_doc.partlyShownPath.clear();
    m_doc.substituted = false;
    replaceText(text, LineBreak::CrLf);
    // SavedText is read back from the editor after the replacement, so isChanged starts from
    // exactly what the editor holds.
    m_form.state().SavedText = m_form.Text1()->text();
    const MainMenu& menu = m_form.menu();
    if (html) {
        menu.mnuEditFnt->setEnabled(false);
        m_form.saveButton()->setEnabled(false);
        m_form.previewButton()->setEnabled(true);
    } else {
        menu.mnuToolPviw->setEnabled(false);
        menu.mnuEditFnt->setEnabled(true);
        m_form.saveButton()->setEnabled(false);
    }
}

void DocumentCommands::replaceText(const QString& text, LineBreak lineBreak,
                                   const std::vector<LineBreak>& lineBreaks) {
    // Setting the text counts as a change only when it differs; the change
    // tracking's comparison is not needed here, so it is kept out.
    TextBox* text1 = m_form.Text1();
    // Whether the text differs is found before it is set, since afterwards the two would always
    // match. Example: the same characters with LF instead of CRLF still count as a change.
    const bool differs = !text1->textEquals(text) || text1->lineBreak() != lineBreak;
    {
        // Signals that text1 itself emits are blocked only until the closing brace; the line-break
        // style is set before the text.
        const QSignalBlocker blocker(text1);
        text1->setLineBreak(lineBreak);
        text1->setText(text, lineBreaks);
    }
    // Save is enabled only when the replacement actually changed the text.
    if (differs)
        m_form.menu().mnuFileOnsave->setEnabled(true);
}

// ---- Open --------------------------------------------------------------

bool DocumentCommands::openDocument(const QString& path, bool addToRecent) {
    // AskOpenAnyway: a failed save of the changed document is put to the user instead of always
    // stopping the open.
    if (m_form.isChanged() && !saveBeforeDiscard(FirstFailure::AskOpenAnyway))
        return false;
    Settings& settings = m_form.settings();
    m_dlgOpen.initDir = settings.Directory;
    bool ok = false;
    const int flags = settings.Flags.toInt(&ok);
    // Flags holds the last filter index. Non-numeric or out of 1..4 falls back to 1: "3" gives 3,
    // while "" or "9" give 1.
    m_dlgOpen.filterIndex = ok && flags >= 1 && flags <= m_dlgOpen.filters.size() ? flags : 1;

    QString file;
    QString title;
    // A given path is used directly; otherwise the open dialog asks, and cancelling returns false
    // with nothing changed.
    if (!path.isEmpty()) {
        file = path;
        title = titleOf(path);
    } else {
        m_dlgOpen.fileName.clear();
        if (!m_form.platform().showOpenDialog(&m_form, m_dlgOpen))
            return false;
        file = m_dlgOpen.fileName;
        title = m_dlgOpen.fileTitle;
    }

    QString error;
    std::optional<QByteArray> bytes = readOrCreateFile(file, &error);
    // A file that cannot be read returns here, before any document state, setting or caption has
    // been touched.
    if (!bytes)
        return false;
    DecodedDocument decoded = decodeDocument(*bytes);
    bytes.reset(); // the file's bytes are not kept once decoded

    m_doc.DocumentPath = file;
    m_doc.DocumentTitle = title;
    // The filter choice is remembered only when the dialog was used.
    if (path.isEmpty())
        settings.Flags = QString::number(m_dlgOpen.filterIndex);
    settings.FileTitle = title;
    settings.Directory = folderOf(file);
    if (addToRecent)
        addRecentFile(file);
    m_form.setCaption(title);

    m_doc.encoding = decoded.encoding;
    m_doc.partlyShownPath.clear();
    m_doc.substituted = decoded.invalidBytes;
    // A NUL cut takes the warning over invalid bytes, while substituted still follows invalidBytes
    // alone.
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
    // SavedText is set to the decoded text before the editor receives it, so both start equal.
    m_form.state().SavedText = decoded.text;
    replaceText(decoded.text, decoded.lineBreak, decoded.lineBreaks);
    decoded.text.clear();

    const MainMenu& menu = m_form.menu();
    // replaceText may just have enabled Save because the text differed; an opened file has nothing
    // to save, so it is disabled again here.
    menu.mnuFileOnsave->setEnabled(false);
    m_form.saveButton()->setEnabled(false);
    m_doc.IsUntitled = false;
    const bool previewable = !isTxtName(title);
    menu.mnuToolPviw->setEnabled(previewable);
    m_form.previewButton()->setEnabled(previewable);
    return true;
}

void DocumentCommands::openFromCommandLine(const QString& argument) {
    // A path naming no file leaves the untitled document, without a message.
    const QFileInfo info(QDir::current(), argument);
    if (!info.isFile())
        return;
    openDocument(info.absoluteFilePath(), true);
}

void DocumentCommands::openRecent(int index) {
    // An index outside the used part of the list is ignored.
    if (index < 0 || index >= m_recent.UsedFileCount)
        return;
    const QString path = m_recent.UsedFiles[std::size_t(index)];
    // A missing file is not opened; instead the user may drop it from the list.
    if (QFileInfo::exists(path)) {
        openDocument(path, false);
        return;
    }
    const QString question =
        QStringLiteral("ファイル「") + path +
        QStringLiteral("」がありません\r\n最近使ったファイルから削除しますか？");
    if (ask(question, MsgIcon::Information, MsgButtons::YesNo) == MsgResult::Yes)
        removeRecent(index);
}

void DocumentCommands::dropOnEditor(const QMimeData* data) {
    QString path;
    // URLs win over text: only the first URL is used, and only when it is a local file.
    if (data && data->hasUrls() && !data->urls().isEmpty()) {
        const QUrl url = data->urls().constFirst();
        if (url.isLocalFile())
            path = url.toLocalFile();
    } else if (data && data->hasText()) {
        // Only the first line of dropped text is taken, trimmed, as the path.
        const QString text = data->text().section(QLatin1Char('\n'), 0, 0).trimmed();
        // A "file://" reference is a URL: its escapes such as %20 are decoded.
        path = text.startsWith(QLatin1String("file://")) ? QUrl(text).toLocalFile() : text;
    }
    // Anything other than an existing file, a folder included, gets the no-file notice and leaves
    // the document alone.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        ask(noFileMessage, MsgIcon::None, MsgButtons::Ok);
        return;
    }
    m_form.Text1()->setFocus();
    openDocument(QFileInfo(path).absoluteFilePath(), true);
}

void DocumentCommands::addRecentFile(const QString& path) {
    // The list is not checked for duplicates. When it is full the oldest entry at index 0 goes:
    // with a capacity of 3, say, [a,b,c] plus d gives [b,c,d].
    if (m_recent.UsedFileCount < RecentFiles::Capacity) {
        m_recent.UsedFiles[std::size_t(m_recent.UsedFileCount++)] = path;
    } else {
        std::move(m_recent.UsedFiles.begin() + 1, m_recent.UsedFiles.end(),
                  m_recent.UsedFiles.begin());
        m_recent.UsedFiles.back() = path;
    }
    showRecentFiles();
}

void DocumentCommands::removeRecent(int index) {
    auto& files = m_recent.UsedFiles;
    // Entries after index move down one and the freed last slot is cleared. Example: count 3,
    // removing 0 turns [a,b,c] into [b,c,""] with count 2. The index must lie in the used part, as
    // openRecent checks.
    std::move(files.begin() + index + 1, files.begin() + m_recent.UsedFileCount,
              files.begin() + index);
    files[std::size_t(--m_recent.UsedFileCount)].clear();
    showRecentFiles();
}

void DocumentCommands::showRecentFiles() {
    const MainMenu& menu = m_form.menu();
    // Every menu slot is refreshed: used slots show their path and unused ones are hidden with
    // empty text.
    for (int i = 0; i < RecentFiles::Capacity; ++i) {
        QAction* item = menu.menuFileUse[std::size_t(i)];
        const bool used = i < m_recent.UsedFileCount;
        item->setText(used ? menuCaption(m_recent.UsedFiles[std::size_t(i)]) : QString());
        item->setVisible(used);
    }
    // step6 is visible only while at least one recent file exists.
    menu.step6->setVisible(m_recent.UsedFileCount > 0);
}

// ---- Preview, print, help, version ---------------------------------------

void DocumentCommands::preview() {
    // The path is taken before saveAs can change DocumentPath; the target is read again after the
    // save.
    const QString path = m_doc.DocumentPath;
    if (m_form.isChanged()) {
        if (ask(QStringLiteral("現在の文書を上書き保存します。よろしいですか？"), MsgIcon::Question,
                MsgButtons::YesNo) != MsgResult::Yes)
            return;
        if (fileExists(path)) {
            // The file is replaced; the document still counts as changed.
            takeText();
            // Nothing is encoded when the user cancels the encoding question, and then there is no
            // preview; a failed write also stops here.
            const std::optional<QByteArray> bytes = encodeForSave(path);
            if (!bytes || !writeBytes(path, *bytes))
                return;
        } else {
            // After the notice, Save As is opened and preview goes on with whatever path it
            // leaves.
            ask(saveFirstMessage, MsgIcon::None, MsgButtons::Ok);
            saveAs();
        }
    } else if (!fileExists(path)) {
        ask(saveFirstMessage, MsgIcon::None, MsgButtons::Ok);
        saveAs();
    }
    // A file that still does not exist (Save As cancelled) is not handed to the desktop.
    const QString target = m_doc.DocumentPath;
    if (fileExists(target))
        m_form.platform().shellOpen(QFileInfo(target).absoluteFilePath());
}

void DocumentCommands::print() {
    TextBox* text1 = m_form.Text1();
    PrintJob job;
    // The text is split at the editor's own line-break string, so each printed line carries no
    // break characters.
    job.lines = text1->text().split(lineBreakText(text1->lineBreak()));
    job.font = text1->font();
    job.color = text1->palette().color(QPalette::Text);
    QString error;
    // A failed print shows the platform's error text as a critical message.
    if (!m_form.platform().print(job, &error))
        ask(error, MsgIcon::Critical, MsgButtons::Ok);
}

void DocumentCommands::help() {
    // The help file is looked for in the program's own folder.
    m_form.platform().showHelp(&m_form,
                               m_form.options().programFolder + QStringLiteral("/mirevo.hlp"));
}

void DocumentCommands::version() {
    const QStringList lines{
        QStringLiteral("■mirevo"),
        QStringLiteral("     ■Version : 1.45"),
        QStringLiteral("          ■Author : Mirevo 開発チーム"),
        QStringLiteral("               ■E-mail : mirevo@example.org"),
        QStringLiteral("                    ■Web : https://mirevo.example.org/"),
        QStringLiteral("＿＿＿＿＿＿＿＿＿＿＿＿＿＿＿＿＿＿＿＿＿＿"),
        QStringLiteral("━━━━━━━━━━━━━━━━━━━━━━━━━"),
        QStringLiteral("　　　　　　　　　　　　　　　　　　▼"),
    };
    MessageRequest request;
    // The version lines are joined with CRLF into a single message.
    request.text = lines.join(QStringLiteral("\r\n"));
    request.title = QStringLiteral("mirevoバージョン情報");
    m_form.platform().messageBox(&m_form, request);
}

} // namespace mirevo
