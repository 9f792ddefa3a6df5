#include "app/DocumentRecovery.h"

#include "app/DocumentSession.h"
#include "app/MainWindow.h"
#include "storage/Paths.h"
#include "editor/EditorView.h"

#include <QFile>
#include <QFileInfo>

namespace mirevo {

DocumentRecovery::DocumentRecovery(MainWindow& form, const QString& folder)
    : QObject(&form)
    , m_form(form)
    , m_folder(folder)
    , m_keeper(folder, [this] { return snapshot(); }) {}

std::optional<RecoveryRecord> DocumentRecovery::snapshot() const {
    DocumentSession& session = m_form.documents();
    // The editor's own modified flag (cleared whenever the saved state is
    // taken, set again by undoing past it) decides cheaply; comparing the
    // text would hold the main thread for long on a big page.
    if (!m_form.editor()->document()->isModified())
        return std::nullopt;
    const DocumentState& doc = session.document();
    RecoveryRecord record;
    record.documentPath = doc.DocumentPath;
    record.documentTitle = doc.IsUntitled ? QString() : doc.DocumentTitle;
    record.encoding = doc.encoding;
    record.lineBreak = m_form.editor()->model().lineBreak();
    record.text = m_form.editor()->model().fileText();
    return record;
}

void DocumentRecovery::closed() {
    m_keeper.discard();
    m_keeper.flush();
}

bool DocumentRecovery::offerRecovery() {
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
        if (!record) {
            const QString aside = setOrphanAside(orphan);
            m_form.platform().message(
                &m_form,
                QStringLiteral("前回、保存されずに終了した文書の復元ファイルが壊れているため、"
                               "読み込めませんでした。\n%1\nファイルは「%2」として残してあります。")
                    .arg(error, aside),
                MsgIcon::Exclamation);
            continue;
        }
        const QString name =
            record->documentTitle.isEmpty() ? titleOf(record->documentPath) : record->documentTitle;
        const MsgResult answer = m_form.platform().message(
            &m_form,
            QStringLiteral("前回、保存されずに終了した文書「%1」があります。復元しますか？")
                .arg(name),
            MsgIcon::Question, MsgButtons::YesNo);
        removeOrphan(orphan);
        if (answer == MsgResult::Yes) {
            m_form.documents().restore(*record);
            // The restored text is this program's unsaved work now.
            m_keeper.writeNow();
            // Copies of further ended programs wait for the next start.
            return true;
        }
    }
    return false;
}

} // namespace mirevo
