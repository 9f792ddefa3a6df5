#pragma once
// Pieces the colour dialogs share: their window flags, the bold colour-text
// label, the OK and Cancel row and giving the editor the focus back.
#include <QString>

class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace mirevo {

class EditorHost;

// A fixed border with a title and a close button, no minimise or maximise.
void makeFixedDialog(QDialog* dialog, const QString& title);
// An empty centred bold label on the window's background, with a thin border.
QLabel* colorTextLabel(const QString& name, QWidget* parent);
QPushButton* namedButton(const char* name, const QString& caption, QWidget* parent);
// The "OK" (okButton) and "キャンセル" (cancelButton) buttons at the right of a
// row. Cancel is the default, so Enter and Escape both cancel; it rejects the
// dialog, and what OK does is left to the dialog.
struct OkCancelRow {
    QPushButton* ok;
    QPushButton* cancel;
    QHBoxLayout* layout;
};
OkCancelRow okCancelRow(QDialog* dialog);
// The editor of the main window takes the focus once the dialog is gone.
void focusEditor(EditorHost& host);

} // namespace mirevo
