/*
 * Turns document events into the enabled state of the Save and Preview actions. The form calls
 * startUp once, then the method for each event as it happens. Nothing is stored here: each call
 * sets the two actions at once.
 */
#include "app/CommandAvailability.h"

#include "storage/Paths.h"

#include <QAction>

namespace mirevo {

CommandAvailability::CommandAvailability(QAction* save, QAction* preview)
    : m_save(save)
    , m_preview(preview) {}

void CommandAvailability::startUp() {
    m_save->setEnabled(false);
    m_preview->setEnabled(false);
}

void CommandAvailability::newDocument(bool html) {
    if (!html)
        m_preview->setEnabled(false);
}

void CommandAvailability::opened(const QString& title) {
    m_save->setEnabled(false);
    // Preview follows the name alone: "page.txt" disables it, while "page.htm" enables it.
    m_preview->setEnabled(!isTxtName(title));
}

void CommandAvailability::written(const QString& title) {
    m_preview->setEnabled(!isTxtName(title));
    m_save->setEnabled(true);
}

void CommandAvailability::saved() {
    m_save->setEnabled(false);
}

void CommandAvailability::textChanged() {
    m_save->setEnabled(true);
}

void CommandAvailability::textReplaced() {
    m_save->setEnabled(true);
}

} // namespace mirevo
