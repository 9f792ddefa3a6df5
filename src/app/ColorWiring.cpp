#include "app/AreaWiring.h"

#include "app/Form1.h"
#include "colors/ColorCommands.h"
#include "markup/ColorList.h"
#include "markup/CommandToolbar.h"

#include <QAction>
#include <QComboBox>

namespace mirevo {

void wireColorWindows(Form1& form) {
    auto* colors = new ColorCommands(form, form.menu().mnuToollstdel, &form);
    QObject::connect(form.menu().mnuToolColVis, &QAction::triggered, colors,
                     &ColorCommands::openColorDialog);
    QObject::connect(form.menu().mnuToollstdel, &QAction::triggered, colors,
                     &ColorCommands::openRemovalDialog);

    // The buttons call the commands themselves, whatever the menu items' state.
    QObject::connect(form.Toolbar4(), &CommandToolbar::buttonClicked, colors,
                     [colors](const QString& key) {
                         if (key == QLatin1String("k"))
                             colors->openColorDialog();
                         else if (key == QLatin1String("colBtn"))
                             colors->insertChosenColor();
                     });

    // "(その他)": the other entries are handled by the main window's own click.
    QObject::connect(form.colorList(), &QComboBox::activated, colors, [colors](int index) {
        if (index == OtherColorIndex)
            colors->openColorDialog();
    });
}

} // namespace mirevo
