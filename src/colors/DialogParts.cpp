/*
 * Sets up the look and wiring the colour dialogs share, so each builds its title bar, colour-text
 * label and button row the same way. okCancelRow wires only Cancel; the dialog that uses the row
 * connects OK itself. focusEditor is called as a dialog closes.
 */
#include "colors/DialogParts.h"

#include "desktop/EditorHost.h"
#include "desktop/Fonts.h"
#include "editor/EditorView.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace mirevo {

void makeFixedDialog(QDialog* dialog, const QString& title) {
    dialog->setWindowTitle(title);
    // CustomizeWindowHint with only the title and close hints leaves out minimise and maximise;
    // MSWindowsFixedSizeDialogHint asks Windows for a border that does not resize.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFont(uiFont(9));
}

QLabel* colorTextLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont font = uiFont(15.75);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The window role together with auto-fill paints the label's background.
    label->setBackgroundRole(QPalette::Window);
    label->setAutoFillBackground(true);
    return label;
}

QPushButton* namedButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

OkCancelRow okCancelRow(QDialog* dialog) {
    OkCancelRow row{namedButton("okButton", QStringLiteral("OK"), dialog),
                    namedButton("cancelButton", QStringLiteral("キャンセル"), dialog),
                    new QHBoxLayout};
    row.cancel->setDefault(true);
    // Connecting to QDialog::reject still reaches a dialog's own reject override, since the call
    // is virtual.
    QObject::connect(row.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    row.layout->addStretch();
    row.layout->addWidget(row.ok);
    row.layout->addWidget(row.cancel);
    return row;
}

void focusEditor(EditorHost& host) {
    // Focus inside the main window only reaches the user while that window is active, so it is
    // activated first.
    host.hostWindow()->activateWindow();
    host.editor()->setFocus();
}

} // namespace mirevo
