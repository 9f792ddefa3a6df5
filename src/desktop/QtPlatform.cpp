/*
 * Implements the platform services with real Qt widgets. Each method turns a portable request or
 * dialog state into the matching Qt dialog, runs it modally and writes the user's choice back into
 * the caller's state, returning false on cancel. The open and save dialogs share runFileDialog,
 * which keeps the state's filter index 1-based. shellOpen prefers xdg-open and falls back to
 * QDesktopServices, printing goes to the default printer through printLines, and one help window
 * is kept and reused while it exists.
 */
#include "desktop/QtPlatform.h"

#include "desktop/FontColorDialog.h"
#include "desktop/HelpWindow.h"
#include "storage/Paths.h"
#include "desktop/Printing.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace mirevo {

namespace {

QMessageBox::StandardButton toStandard(MsgResult result) {
    switch (result) {
    case MsgResult::Ok:
        return QMessageBox::Ok;
    case MsgResult::Cancel:
        return QMessageBox::Cancel;
    case MsgResult::Yes:
        return QMessageBox::Yes;
    case MsgResult::No:
        return QMessageBox::No;
    }
    // Reached only for a value outside the enum.
    return QMessageBox::Ok;
}

QMessageBox::Icon toIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// The order matters: messageBox uses the first entry as the default button when none is requested
// and the last as the fallback answer.
QList<MsgResult> buttonsOf(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok:
        return {MsgResult::Ok};
    case MsgButtons::OkCancel:
        return {MsgResult::Ok, MsgResult::Cancel};
    case MsgButtons::YesNo:
        return {MsgResult::Yes, MsgResult::No};
    case MsgButtons::YesNoCancel:
        return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    }
    return {MsgResult::Ok};
}

// Runs a file dialog on the state and writes the choice back into it.
bool runFileDialog(QWidget* parent, FileDialogState& state, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt asks nothing when an existing file is chosen for saving.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilters(state.filters);
    // filterIndex is 1-based; 0 or an index past the list leaves Qt's first filter. With filters
    // {"Text (*.txt)", "All (*)"}, index 2 selects "All (*)".
    if (state.filterIndex >= 1 && state.filterIndex <= state.filters.size())
        dialog.selectNameFilter(state.filters.at(state.filterIndex - 1));
    QString dir = state.initDir;
    // An absolute proposed name replaces initDir with its own folder: "/home/a/notes.txt" opens in
    // "/home/a" with "notes.txt" filled in. A relative name keeps initDir.
    if (!state.fileName.trimmed().isEmpty()) {
        const QFileInfo proposed(state.fileName);
        if (proposed.isAbsolute())
            dir = proposed.absolutePath();
        dialog.selectFile(proposed.fileName());
    }
    // A folder that does not exist is not applied, leaving the dialog's own starting folder.
    if (!dir.isEmpty() && QFileInfo(dir).isDir())
        dialog.setDirectory(dir);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    state.fileName = dialog.selectedFiles().constFirst();
    state.fileTitle = titleOf(state.fileName);
    // The chosen filter's text is looked up in the state's list and stored 1-based; a filter not
    // in the list leaves the index as it was.
    const int index = state.filters.indexOf(dialog.selectedNameFilter());
    if (index >= 0)
        state.filterIndex = index + 1;
    return true;
}

} // namespace

MsgResult QtPlatform::messageBox(QWidget* parent, const MessageRequest& request) {
    QMessageBox box(parent);
    // An empty title falls back to the program's name.
    box.setWindowTitle(request.title.isEmpty() ? programName() : request.title);
    box.setTextFormat(request.textFormat);
    box.setText(request.text);
    box.setIcon(toIcon(request.icon));
    const QList<MsgResult> buttons = buttonsOf(request.buttons);
    QMessageBox::StandardButtons standard;
    for (MsgResult b : buttons)
        standard |= toStandard(b);
    box.setStandardButtons(standard);
    // Without a requested default, the first button is the default, so Yes for YesNo and Ok for
    // OkCancel.
    box.setDefaultButton(toStandard(request.defaultButton.value_or(buttons.constFirst())));
    // Escape prefers Cancel, then No; an Ok-only box sets no escape button here.
    if (buttons.contains(MsgResult::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons.contains(MsgResult::No))
        box.setEscapeButton(QMessageBox::No);
    const int answer = box.exec();
    for (MsgResult b : buttons) {
        if (answer == toStandard(b))
            return b;
    }
    // An answer matching no button counts as Cancel when one is offered, otherwise as the last
    // button: No for YesNo, Ok for Ok.
    return buttons.contains(MsgResult::Cancel) ? MsgResult::Cancel : buttons.constLast();
}

std::optional<QString> QtPlatform::inputBox(QWidget* parent, const InputRequest& request) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(request.title.isEmpty() ? programName() : request.title);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(request.prompt);
    // The dialog has no setting of its own for the prompt's format.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(request.textFormat);
    dialog.setTextValue(request.defaultText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

bool QtPlatform::showOpenDialog(QWidget* parent, FileDialogState& state) {
    return runFileDialog(parent, state, QFileDialog::AcceptOpen);
}

bool QtPlatform::showSaveDialog(QWidget* parent, FileDialogState& state) {
    return runFileDialog(parent, state, QFileDialog::AcceptSave);
}

bool QtPlatform::showFontDialog(QWidget* parent, FontDialogState& state) {
    FontColorDialog dialog(state, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    state = dialog.chosen();
    return true;
}

bool QtPlatform::showColorDialog(QWidget* parent, ColorDialogState& state) {
    // QColorDialog::getColor returns an invalid colour when the dialog is cancelled.
    const QColor color = QColorDialog::getColor(state.color, parent);
    if (!color.isValid())
        return false;
    state.color = color;
    return true;
}

bool QtPlatform::shellOpen(const QString& path) {
    // A relative path is made absolute before becoming a file URL, so the opener does not depend
    // on its working folder.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    // xdg-open reports a missing program by its exit code. It usually hands
    // the page over and ends at once; one still running after a short wait
    // is showing the page itself and is left to run. It has no parent, so
    // that quitting this program does not end it; it deletes itself.
    auto* process = new QProcess;
    // Deleting on either signal covers both a normal end and a failed start.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process, &QObject::deleteLater);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(opener, {url.toString()});
    // A program that does not start within 3 seconds counts as a failure.
    if (!process->waitForStarted(3000))
        return false;
    // Still running after 2 seconds: taken as showing the page itself, so success.
    if (!process->waitForFinished(2000))
        return true;
    // A crash or a non-zero exit code is reported as failure.
    return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

bool QtPlatform::print(const PrintJob& job, QString* error) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        if (error)
            *error = QStringLiteral("印刷できるプリンタがありません。\nプリンタを設定してからもう一"
                                    "度印刷してください。");
        return false;
    }
    // HighResolution draws at the printer's own resolution, which printLines uses for its font
    // metrics and page size.
    QPrinter printer(info, QPrinter::HighResolution);
    return printLines(printer, job, error);
}

void QtPlatform::showHelp(QWidget* parent, const QString& helpFile) {
    // m_help is a QPointer and reads as null once the window has been deleted, so a new one is
    // made then; otherwise the open window is reused for the new file.
    if (!m_help)
        m_help = new HelpWindow(parent);
    m_help->showFile(helpFile);
}

} // namespace mirevo
