/*
 * Keeps a crash copy of the main window's changed document and offers copies left by earlier runs.
 * The RecoveryKeeper asks snapshot for a record, and there is none while the editor is unmodified.
 * offerRecovery runs at start-up: first it offers old bytes of unfinished in-place saves, then it
 * drops declined copies older than DeclinedDays, then it claims orphaned copies and asks about
 * each one. The first accepted copy replaces the session's document and ends the offer.
 */
#include "app/DocumentRecovery.h"

#include "app/DocumentSession.h"
#include "desktop/Platform.h"
#include "storage/DocumentFile.h"
#include "storage/OldBytes.h"
#include "storage/Paths.h"
#include "editor/EditorView.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace mirevo {

DocumentRecovery::DocumentRecovery(DocumentSession& session, EditorView& editor, QWidget* window,
                                   Platform& platform, const QString& folder)
    : QObject(window)
    , m_session(session)
    , m_editor(editor)
    , m_window(window)
    , m_platform(platform)
    , m_folder(folder)
    , m_keeper(folder, [this] { return snapshot(); }) {
    // A copy that cannot be written is reported each time the keeper signals it, and editing goes
    // on.
    connect(&m_keeper, &RecoveryKeeper::copyFailed, this, [this](const QString& reason) {
        m_platform.message(m_window,
                           QStringLiteral("復元用の控えを書き込めません。保存するまで、入力した内容は"
                                          "異常終了のときに守られません。\n%1")
                               .arg(reason),
                           MsgIcon::Exclamation);
    });
}

std::optional<RecoveryRecord> DocumentRecovery::snapshot() const {
    // The editor's own modified flag (cleared whenever the saved state is
    // taken, set again by undoing past it) decides cheaply; comparing the
    // text would hold the main thread for long on a big page.
    if (!m_editor.document()->isModified())
        return std::nullopt;
    const DocumentState& doc = m_session.document();
    RecoveryRecord record;
    record.documentPath = doc.DocumentPath;
    record.documentTitle = doc.IsUntitled ? QString() : doc.DocumentTitle;
    record.encoding = doc.encoding;
    // The partly-shown warning travels with the copy only while it names the document's own file.
    // After a Save As to another path it is dropped.
    if (!doc.partlyShownPath.isEmpty() &&
        QFileInfo(doc.partlyShownPath).absoluteFilePath() ==
            QFileInfo(doc.DocumentPath).absoluteFilePath())
        record.partlyShownWarning = doc.partlyShownWarning;
    record.substituted = doc.substituted;
    record.lineBreak = m_editor.model().lineBreak();
    record.text = m_editor.model().fileText();
    return record;
}

void DocumentRecovery::closed() {
    // Any copy is discarded first, and only then is the keeper flushed.
    m_keeper.discard();
    m_keeper.flush();
}

void DocumentRecovery::offerOldBytes() {
    for (const OldBytes& old : leftOldBytes(m_folder)) {
        const QString page = displayPath(old.documentPath);
        const MsgResult answer = m_platform.message(
            m_window,
            QStringLiteral("前回、「%1」の上書き保存が終わらないまま終了しました。\n"
                           "保存する前の内容に戻しますか？")
                .arg(page),
            MsgIcon::Question, MsgButtons::YesNo);
        QString error;
        // Whether the answer is No or the restore succeeded, the kept bytes are removed; only a
        // failed restore keeps them.
        if (answer == MsgResult::Yes &&
            !replaceFile(old.documentPath, old.bytes, &error, m_folder)) {
            m_platform.message(
                m_window,
                QStringLiteral("ファイル「%1」を元に戻せませんでした。\n%2").arg(page, error),
                MsgIcon::Critical);
            continue; // kept for the next start
        }
        QFile::remove(old.keptAt);
    }
}

bool DocumentRecovery::offerRecovery() {
    offerOldBytes();
    // Declined copies past DeclinedDays are forgotten before the orphans are claimed.
    forgetDeclined(m_folder, DeclinedDays);
    std::vector<OrphanedRecovery> orphans = claimOrphanedRecoveries(m_folder);
    for (OrphanedRecovery& orphan : orphans) {
        QFile file(orphan.path);
        QString error;
        std::optional<RecoveryRecord> record;
        if (file.open(QIODevice::ReadOnly))
            record = parseRecovery(file.readAll(), &error);
        else
            error = file.errorString();
        file.close();
        // A copy that cannot be opened or parsed is set aside under a new name and reported, and
        // the next one is asked about.
        if (!record) {
            const QString aside = setOrphanAside(orphan);
            m_platform.message(
                m_window,
                QStringLiteral("前回、保存されずに終了した文書の復元ファイルが壊れているため、"
                               "読み込めませんでした。\n%1\nファイルは「%2」として残してあります。")
                    .arg(error, aside),
                MsgIcon::Exclamation);
            continue;
        }
        // Untitled documents are stored with an empty title, so their name comes from the path.
        const QString name =
            record->documentTitle.isEmpty() ? titleOf(record->documentPath) : record->documentTitle;
        // Two copies of one page are told apart by when they were made.
        const QString when = QFileInfo(orphan.path).lastModified().toString(
            QStringLiteral("yyyy/MM/dd HH:mm"));
        const MsgResult answer = m_platform.message(
            m_window,
            QStringLiteral("前回、保存されずに終了した文書「%1」（%2 の時点）があります。復元しますか？")
                .arg(name, when),
            MsgIcon::Question, MsgButtons::YesNo);
        if (answer != MsgResult::Yes) {
            // A declined copy is kept, so forgetDeclined can remove it later.
            keepDeclined(orphan);
            continue;
        }
        m_session.restore(*record);
        // The restored text is this program's unsaved work now; the old copy
        // goes only once the new one is on disk.
        m_keeper.writeNow();
        m_keeper.flush();
        removeOrphan(orphan);
        // Copies of further ended programs wait for the next start.
        return true;
    }
    // No copy was accepted, or none was left: the document stays as it was.
    return false;
}

} // namespace mirevo
