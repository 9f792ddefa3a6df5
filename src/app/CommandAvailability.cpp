#include "app/CommandAvailability.h"

#include "storage/Paths.h"

#include <QAction>

namespace mirevo {

CommandAvailability::CommandAvailability(QAction* saveItem, QAction* saveButton,
                                         QAction* previewItem, QAction* previewButton)
    : m_saveItem(saveItem)
    , m_saveButton(saveButton)
    , m_previewItem(previewItem)
    , m_previewButton(previewButton) {}

void CommandAvailability::startUp() {
    m_previewButton->setEnabled(false);
    m_saveButton->setEnabled(false);
    m_previewItem->setEnabled(false);
    m_saveItem->setEnabled(false);
}

void CommandAvailability::newDocument(bool html) {
    m_saveButton->setEnabled(false);
    if (html)
        m_previewButton->setEnabled(true);
    else
        m_previewItem->setEnabled(false);
}

void CommandAvailability::opened(const QString& title) {
    m_saveItem->setEnabled(false);
    m_saveButton->setEnabled(false);
    m_previewItem->setEnabled(!isTxtName(title));
    m_previewButton->setEnabled(!isTxtName(title));
}

void CommandAvailability::written(const QString& title) {
    // The toolbar's Preview button keeps its state.
    m_previewItem->setEnabled(!isTxtName(title));
    m_saveItem->setEnabled(true);
}

void CommandAvailability::saved() {
    m_saveItem->setEnabled(false);
    m_saveButton->setEnabled(false);
}

void CommandAvailability::textChanged(bool differs) {
    m_saveItem->setEnabled(true);
    if (differs)
        m_saveButton->setEnabled(true);
}

void CommandAvailability::textReplaced() {
    m_saveItem->setEnabled(true);
}

bool CommandAvailability::saveButtonEnabled() const {
    return m_saveButton->isEnabled();
}

} // namespace mirevo
