#include "app/AreaWiring.h"

#include "app/Form1.h"
#include "generators/GradientTextDialog.h"
#include "generators/TableEditor.h"
#include "markup/CommandToolbar.h"
#include "platform/OwnedWindow.h"

#include <QAction>
#include <memory>

namespace mirevo {

void wireGeneratorWindows(Form1& form) {
    // The table editor opens from the Tool menu and from the command
    // toolbar's table button, which works whatever the menu item's state.
    auto openTable = [&form, window = std::make_shared<QPointer<Form3>>()] {
        showOwnedWindow(*window, [&form] { return new Form3(form, &form); });
    };
    QObject::connect(form.menu().mnuToolTblEdit, &QAction::triggered, &form, openTable);
    QObject::connect(form.Toolbar4(), &CommandToolbar::buttonClicked, &form,
                     [openTable](const QString& key) {
                         if (key == QLatin1String("o"))
                             openTable();
                     });

    auto openGradient = [&form, window = std::make_shared<QPointer<Form13>>()] {
        showOwnedWindow(*window, [&form] { return new Form13(form, &form); });
    };
    QObject::connect(form.menu().mnuTooGra, &QAction::triggered, &form, openGradient);
}

} // namespace mirevo
