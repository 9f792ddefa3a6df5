#include "app/AreaWiring.h"

#include "app/MainWindow.h"
#include "colors/ColorCommands.h"
#include "markup/AttributeToolbar.h"
#include "markup/ColorList.h"
#include "markup/CommandToolbar.h"

#include <QAction>
#include <QComboBox>

namespace mirevo {

void wireColorWindows(MainWindow& form) {
    auto* colors = new ColorCommands(form, form.menu().removeAddedColorsAction, &form);
    QObject::connect(form.menu().colorDialogAction, &QAction::triggered, colors,
                     &ColorCommands::openColorDialog);
    QObject::connect(form.menu().removeAddedColorsAction, &QAction::triggered, colors,
                     &ColorCommands::openRemovalDialog);

    // The attribute texts are meant for the editor, whichever control has the focus.
    QObject::connect(form.attributeToolbar(), &AttributeToolbar::buttonClicked, colors,
                     [&form](int index) { form.pasteInsert(attributeButton(index).text); });

    // The buttons call the commands themselves, whatever the menu items' state.
    QObject::connect(form.commandToolbar(), &CommandToolbar::buttonClicked, colors,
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
