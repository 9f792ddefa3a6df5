/*
 * Runs the output commands for one document session and its editor. Preview first makes sure the
 * document's file is current, saving when needed, then hands that file to the desktop. Print
 * passes the editor text, split into lines, to the platform with the editor's font and text
 * colour. Help opens the help file in the program folder, and version shows fixed text. Every
 * message box is owned by the given window.
 */
#include "app/OutputCommands.h"

#include "app/DocumentSession.h"
#include "desktop/Platform.h"
#include "storage/Paths.h"
#include "editor/EditorView.h"

#include <QFileInfo>

namespace mirevo {

namespace {

// Shown in both preview paths where the document has no file of its own, and each time followed by
// Save As.
const QString saveFirstMessage = QStringLiteral("ファイルを保存してください");

} // namespace

OutputCommands::OutputCommands(EditorView& editor, QWidget* window, Platform& platform,
                               DocumentSession& session, QString programFolder)
    : m_editor(editor)
    , m_window(window)
    , m_platform(platform)
    , m_session(session)
    , m_programFolder(std::move(programFolder)) {}

void OutputCommands::preview() {
    Platform& platform = m_platform;
    const DocumentState& doc = m_session.document();
    // An untitled document's bare name is no file of its own, even when the
    // current folder holds one of that name: it is saved under a name first.
    auto saved = [&doc] { return !doc.IsUntitled && documentFileExists(doc.DocumentPath); };
    // There are four cases. A changed document with a file is overwritten after a Yes. A changed
    // or unchanged document without a file goes through Save As. An unchanged document with a file
    // goes straight to the desktop. Any answer but Yes ends preview with nothing saved.
    if (m_session.isChanged()) {
        if (platform.message(m_window,
                             QStringLiteral("現在の文書を上書き保存します。よろしいですか？"),
                             MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
            return;
        if (saved()) {
            // The file is replaced; the document still counts as changed.
            if (!m_session.writeCopy(doc.DocumentPath))
                return;
        } else {
            platform.message(m_window, saveFirstMessage);
            m_session.saveAs();
        }
    } else if (!saved()) {
        platform.message(m_window, saveFirstMessage);
        m_session.saveAs();
    }
    // A document still without a file (Save As cancelled) is not handed to the desktop.
    if (!saved())
        return;
    // The absolute path is handed over, so a relative document path still names the same file.
    const QString page = QFileInfo(doc.DocumentPath).absoluteFilePath();
    if (!platform.shellOpen(page))
        platform.message(m_window,
                         QStringLiteral("ブラウザでページを開けませんでした。\n"
                                        "「%1」を開くプログラム（ブラウザ）がインストールされ、"
                                        "HTML ファイルに関連付けられているか確認してください。")
                             .arg(page),
                         MsgIcon::Exclamation);
}

void OutputCommands::print() {
    EditorView* editor = &m_editor;
    PrintJob job;
    // Splitting on the model's own line break gives each document line one entry. A text ending
    // with a break yields an empty last entry.
    job.lines = editor->model().text().split(lineBreakText(editor->model().lineBreak()));
    job.font = editor->font();
    job.color = editor->palette().color(QPalette::Text);
    QString error;
    if (!m_platform.print(job, &error))
        m_platform.message(m_window, error, MsgIcon::Critical);
}

void OutputCommands::help() {
    m_platform.showHelp(m_window, helpFilePath(m_programFolder));
}

void OutputCommands::version() {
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
    request.text = lines.join(QStringLiteral("\r\n"));
    request.title = QStringLiteral("mirevoバージョン情報");
    m_platform.messageBox(m_window, request);
}

} // namespace mirevo
