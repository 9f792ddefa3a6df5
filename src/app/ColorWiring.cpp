#include "app/AreaWiring.h"

#include "colors/ColorCommands.h"
#include "desktop/EditorHost.h"
#include "markup/AttributeToolbar.h"
#include "markup/ColorList.h"
#include "markup/CommandToolbar.h"

#include <QAction>
#include <QComboBox>

namespace mirevo {

void wireColorWindows(EditorHost& host, QAction* colorDialog, QAction* removeAddedColors,
                      AttributeToolbar* attributes, CommandToolbar* commands) {
    auto* colors = new ColorCommands(host, removeAddedColors, host.hostWindow());
    QObject::connect(colorDialog, &QAction::triggered, colors, &ColorCommands::openColorDialog);
    QObject::connect(removeAddedColors, &QAction::triggered, colors,
                     &ColorCommands::openRemovalDialog);

    // The colour button has no menu item: its action is this area's own.
    auto* insertColor = new QAction(colors);
    insertColor->setObjectName(QStringLiteral("insertColorAction"));
    QObject::connect(insertColor, &QAction::triggered, colors, &ColorCommands::insertChosenColor);
    commands->addColorButton(insertColor);

    // The attribute texts are meant for the editor, whichever control has the focus.
    QObject::connect(attributes, &AttributeToolbar::buttonClicked, colors,
                     [&host](int index) { host.pasteInsert(attributeButton(index).text); });

    // "(その他)": the other entries are handled by the main window's own click.
    QObject::connect(host.colorList(), &QComboBox::activated, colors, [colors](int index) {
        if (index == OtherColorIndex)
            colors->openColorDialog();
    });
}

} // namespace mirevo
