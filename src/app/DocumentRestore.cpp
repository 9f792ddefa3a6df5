// Restoring a document from its recovery copy: the text comes back as a
// changed document bound to its original file, encoding and line breaks.
#include "app/DocumentSession.h"

#include "storage/DocumentFile.h"
#include "storage/Paths.h"
#include "storage/RecoveryFile.h"
#include "editor/EditorView.h"

#include <QFile>

namespace mirevo {

void DocumentSession::restore(const RecoveryRecord& record) {
    const bool untitled = record.documentTitle.isEmpty();
    m_doc.DocumentPath = record.documentPath;
    m_doc.DocumentTitle = untitled ? QString() : record.documentTitle;
    m_doc.IsUntitled = untitled;
    m_doc.encoding = record.encoding;
    // A save asks what the session that made the copy would have asked.
    m_doc.partlyShownPath = record.partlyShownWarning.isEmpty() ? QString() : record.documentPath;
    m_doc.partlyShownWarning = record.partlyShownWarning;
    m_doc.substituted = record.substituted;
    // Restoring was the user's choice over what the file holds.
    m_doc.stampedPath.clear();
    m_doc.stamp.reset();
    m_doc.pageHold.reset();
    // The saved state is what the file holds now (nothing for an untitled
    // document), so the restored text counts as changed against it.
    QString saved;
    if (!untitled) {
        QFile file(record.documentPath);
        if (file.open(QIODevice::ReadOnly)) {
            const DecodedDocument decoded = decodeDocument(file.readAll());
            saved = withOwnLineBreaks(decoded.text, decoded.lineBreak, decoded.lineBreaks);
        }
    }
    const quint64 before = m_form.editor()->model().revision();
    replaceText(record.text, record.lineBreak, ownLineBreaks(record.text, record.lineBreak));
    // Taken at the revision before the text came in, so it is compared.
    m_tracking.takeSaved(saved, before);
    const QString caption = untitled ? titleOf(record.documentPath) : record.documentTitle;
    m_form.setCaption(caption);
    if (!untitled)
        m_availability.opened(caption);
    m_availability.textChanged();
}

} // namespace mirevo
