#include "colors/DialogParts.h"

#include "platform/EditorHost.h"
#include "platform/Fonts.h"
#include "platform/TextBox.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace mirevo {

void makeFixedDialog(QDialog* dialog, const QString& title) {
    dialog->setWindowTitle(title);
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
    label->setBackgroundRole(QPalette::Window);
    label->setAutoFillBackground(true);
    return label;
}

QPushButton* namedButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

void focusEditor(EditorHost& host) {
    host.hostWindow()->activateWindow();
    host.Text1()->setFocus();
}

} // namespace mirevo
