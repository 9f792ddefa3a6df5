/*
 * Runs the colour commands against the host: it opens the palette or the RGB dialog as the Palette
 * option says, opens the removal dialog, and inserts the chosen colour's text. Each dialog lives
 * on the stack for one modal exec. A colour added by either colour dialog enables the removal menu
 * item.
 */
#include "colors/ColorCommands.h"

#include "colors/AddedColorRemovalDialog.h"
#include "colors/ColorChoice.h"
#include "colors/PaletteDialog.h"
#include "colors/RgbColorDialog.h"
#include "desktop/CursorService.h"
#include "desktop/EditorHost.h"
#include "editor/EditorView.h"

#include <QAction>

namespace mirevo {

ColorCommands::ColorCommands(EditorHost& host, QAction* removalItem, QObject* parent)
    : QObject(parent)
    , m_host(host)
    , m_removalItem(removalItem)
    , m_ownCursor(std::make_unique<QtCursorService>())
    , m_cursor(m_ownCursor.get()) {
    setObjectName(QStringLiteral("ColorCommands"));
}

ColorCommands::~ColorCommands() = default;

void ColorCommands::setCursorService(CursorService* cursor) {
    // A null pointer falls back to the owned service, so m_cursor is never null.
    m_cursor = cursor ? cursor : m_ownCursor.get();
}

void ColorCommands::openColorDialog() {
    auto enableRemoval = [this] { m_removalItem->setEnabled(true); };
    if (m_host.state().Palette) {
        PaletteDialog dialog(m_host, m_host.hostWindow());
        // The connection ends with the dialog when the function returns.
        connect(&dialog, &PaletteDialog::colorAdded, this, enableRemoval);
        dialog.exec();
    } else {
        RgbColorDialog dialog(m_host, *m_cursor, m_host.hostWindow());
        connect(&dialog, &RgbColorDialog::colorAdded, this, enableRemoval);
        dialog.exec();
    }
}

void ColorCommands::openRemovalDialog() {
    AddedColorRemovalDialog dialog(m_host, m_host.hostWindow());
    dialog.exec();
}

void ColorCommands::insertChosenColor() {
    const QString text = colorButtonText(m_host.state());
    if (text.isEmpty()) {
        // None: the selection and the clipboard stay as they are.
        m_host.editor()->setFocus();
        return;
    }
    // The text is in the form colorButtonText gives: a quoted named colour, or "#" and six hex
    // digits in quotes.
    m_host.pasteInsert(text);
}

} // namespace mirevo
