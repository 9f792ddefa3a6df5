#include "app/AreaWiring.h"

#include "app/MainWindow.h"
#include "generators/GradientTextDialog.h"
#include "generators/TableEditor.h"
#include "markup/CommandToolbar.h"
#include "desktop/OwnedWindow.h"

#include <QAction>
#include <memory>

namespace mirevo {

void wireGeneratorWindows(MainWindow& form) {
    // The table editor opens from the Tool menu and from the command
    // toolbar's table button, which works whatever the menu item's state.
    auto openTable = [&form, window = std::make_shared<QPointer<TableEditor>>()] {
        showOwnedWindow(*window, [&form] { return new TableEditor(form, &form); });
    };
    QObject::connect(form.menu().tableEditorAction, &QAction::triggered, &form, openTable);
    QObject::connect(form.commandToolbar(), &CommandToolbar::buttonClicked, &form,
                     [openTable](const QString& key) {
                         if (key == QLatin1String("o"))
                             openTable();
                     });

    auto openGradient = [&form, window = std::make_shared<QPointer<GradientTextDialog>>()] {
        showOwnedWindow(*window, [&form] { return new GradientTextDialog(form, &form); });
    };
    QObject::connect(form.menu().gradientTextAction, &QAction::triggered, &form, openGradient);
}

} // namespace mirevo
