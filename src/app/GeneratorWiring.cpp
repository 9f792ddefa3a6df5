/*
 * Connects the table editor and gradient text actions so that each opens its own window for the
 * editor host, owned by the host window, keeping one window slot per action across triggers.
 */
#include "app/AreaWiring.h"

#include "desktop/EditorHost.h"
#include "desktop/OwnedWindow.h"
#include "generators/GradientTextDialog.h"
#include "generators/TableEditor.h"

#include <QAction>
#include <memory>

namespace mirevo {

void wireGeneratorWindows(EditorHost& host, QAction* tableEditor, QAction* gradientText) {
    QWidget* owner = host.hostWindow();
    // The QPointer lives in a shared_ptr so every copy of this lambda held by the connection sees
    // the same slot.
    auto openTable = [&host, owner, window = std::make_shared<QPointer<TableEditor>>()] {
        showOwnedWindow(*window, [&host, owner] { return new TableEditor(host, owner); });
    };
    QObject::connect(tableEditor, &QAction::triggered, owner, openTable);

    auto openGradient = [&host, owner, window = std::make_shared<QPointer<GradientTextDialog>>()] {
        showOwnedWindow(*window, [&host, owner] { return new GradientTextDialog(host, owner); });
    };
    QObject::connect(gradientText, &QAction::triggered, owner, openGradient);
}

} // namespace mirevo
