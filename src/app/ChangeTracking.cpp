#include "app/ChangeTracking.h"

#include "platform/TextBox.h"

#include <QTextDocument>

namespace mirevo {

ChangeTracking::ChangeTracking(TextBox& text1, QString& savedText)
    : m_text1(text1)
    , m_saved(savedText) {
    QTextDocument* doc = text1.document();
    connect(doc, &QTextDocument::contentsChange, this, &ChangeTracking::contentsChanged);
    // Undo or redo back to the point where SavedText was taken.
    connect(doc, &QTextDocument::modificationChanged, this, [this](bool modified) {
        if (!modified && !replacing())
            m_knownEqual = true;
    });
}

void ChangeTracking::takeSaved(const QString& text) {
    takeSaved(text, m_text1.revision());
}

void ChangeTracking::takeSaved(const QString& text, quint64 revision) {
    m_saved = text;
    m_savedLineBreak = m_text1.lineBreak();
    m_comparedRevision = ~quint64(0);
    if (revision == m_text1.revision()) {
        m_text1.document()->setModified(false);
        m_knownEqual = true;
    } else {
        // The editor changed after the text was taken: compare when asked.
        m_text1.document()->setModified(true);
        m_knownEqual = false;
    }
    if (savedTaken)
        savedTaken();
}

bool ChangeTracking::isChanged() const {
    // A new line-break style changes the text without touching the document.
    const bool sameBreaks = m_text1.lineBreak() == m_savedLineBreak;
    if (sameBreaks && (m_knownEqual || !m_text1.document()->isModified()))
        return false;
    if (!sameBreaks)
        m_comparedRevision = ~quint64(0);
    if (m_comparedRevision != m_text1.revision()) {
        m_comparedChanged = !m_text1.textEquals(m_saved);
        m_comparedRevision = m_text1.revision();
        m_knownEqual = !m_comparedChanged;
    }
    return m_comparedChanged;
}

void ChangeTracking::contentsChanged(int position, int removed, int added) {
    if (replacing() || !m_knownEqual)
        return;
    if (removed != added) {
        knowDifferent();
        return;
    }
    // The text equalled SavedText before this edit, so everything outside
    // the range the edit touched still does.
    const QTextDocument* doc = m_text1.document();
    const int last = doc->characterCount() - 1;
    const int from = qBound(0, position, last);
    const int to = qBound(from, position + added, last);
    const qsizetype start = m_text1.fromQtPosition(from);
    const qsizetype length = m_text1.fromQtPosition(to) - start;
    if (QStringView(m_saved).mid(start, length) != m_text1.textRange(start, length))
        knowDifferent();
}

void ChangeTracking::knowDifferent() {
    m_knownEqual = false;
    m_comparedRevision = m_text1.revision();
    m_comparedChanged = true;
}

} // namespace mirevo
