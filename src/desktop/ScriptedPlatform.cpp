/*
 * Answers every platform request from the test's queues, front first, after recording it, so each
 * list of records holds what was asked in order. The file, font and colour dialogs write a queued
 * answer into the caller's state and leave it unchanged on a queued cancel. A request with no
 * queued answer goes through noteUnexpected and gets a cancel-like answer. Printing can fail on
 * demand or render each job to a numbered PDF through printLines.
 */
#include "desktop/ScriptedPlatform.h"

#include "storage/Paths.h"
#include "desktop/Printing.h"

#include <QPrinter>

namespace mirevo {

QStringList ScriptedPlatform::messageTexts() const {
    QStringList texts;
    for (const MessageRequest& m : messages)
        texts << m.text;
    return texts;
}

void ScriptedPlatform::noteUnexpected(const QString& what) {
    unexpected << what;
    // onUnexpected is static, so one handler serves every instance.
    if (onUnexpected)
        onUnexpected(what);
}

// Holds only when no queue has answers left and no request went unanswered.
bool ScriptedPlatform::allAnswered() const {
    return unexpected.isEmpty() && messageAnswers.empty() && inputAnswers.empty() &&
           openAnswers.empty() && saveAnswers.empty() && fontAnswers.empty() &&
           colorAnswers.empty();
}

MsgResult ScriptedPlatform::messageBox(QWidget*, const MessageRequest& request) {
    messages << request;
    if (messageAnswers.empty()) {
        noteUnexpected(QStringLiteral("message: ") + request.text);
        // With no answer queued, the box answers as dismissed: Ok for an Ok box, No for YesNo, and
        // Cancel for OkCancel and YesNoCancel.
        switch (request.buttons) {
        case MsgButtons::Ok:
            return MsgResult::Ok;
        case MsgButtons::YesNo:
            return MsgResult::No;
        default:
            return MsgResult::Cancel;
        }
    }
    const MsgResult answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedPlatform::inputBox(QWidget*, const InputRequest& request) {
    inputs << request;
    if (inputAnswers.empty()) {
        noteUnexpected(QStringLiteral("input: ") + request.prompt);
        return std::nullopt;
    }
    auto answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

bool ScriptedPlatform::answerFile(std::deque<std::optional<FileAnswer>>& answers,
                                  FileDialogState& state, const char* what) {
    if (answers.empty()) {
        noteUnexpected(QString::fromLatin1(what));
        return false;
    }
    const auto answer = answers.front();
    answers.pop_front();
    // A queued empty optional is a cancel; the state is left unchanged.
    if (!answer)
        return false;
    state.fileName = answer->path;
    state.fileTitle = titleOf(answer->path);
    // A filterIndex of 0 keeps the index the state already had.
    if (answer->filterIndex > 0)
        state.filterIndex = answer->filterIndex;
    return true;
}

bool ScriptedPlatform::showOpenDialog(QWidget*, FileDialogState& state) {
    // The state is recorded before answerFile changes it, so openDialogs holds what the dialog was
    // shown with.
    openDialogs << state;
    return answerFile(openAnswers, state, "open dialog");
}

bool ScriptedPlatform::showSaveDialog(QWidget*, FileDialogState& state) {
    saveDialogs << state;
    return answerFile(saveAnswers, state, "save dialog");
}

bool ScriptedPlatform::showFontDialog(QWidget*, FontDialogState& state) {
    fontDialogs << state;
    if (fontAnswers.empty()) {
        noteUnexpected(QStringLiteral("font dialog"));
        return false;
    }
    const auto answer = fontAnswers.front();
    fontAnswers.pop_front();
    if (!answer)
        return false;
    state.font = answer->font;
    state.color = answer->color;
    return true;
}

bool ScriptedPlatform::showColorDialog(QWidget*, ColorDialogState& state) {
    colorDialogs << state;
    if (colorAnswers.empty()) {
        noteUnexpected(QStringLiteral("colour dialog"));
        return false;
    }
    const auto answer = colorAnswers.front();
    colorAnswers.pop_front();
    if (!answer)
        return false;
    state.color = *answer;
    return true;
}

bool ScriptedPlatform::shellOpen(const QString& path) {
    shellOpened << path;
    return !shellOpenFails;
}

bool ScriptedPlatform::print(const PrintJob& job, QString* error) {
    printed << job;
    // A set printFailure wins over printToPdf; the job is still recorded.
    if (!printFailure.isEmpty()) {
        if (error)
            *error = printFailure;
        return false;
    }
    if (printToPdf.isEmpty())
        return true;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The first job goes to printToPdf itself, later ones get their count appended: with
    // "out.pdf", the second job is written to "out.pdf2".
    printer.setOutputFileName(printed.size() == 1 ? printToPdf
                                                  : printToPdf + QString::number(printed.size()));
    return printLines(printer, job, error);
}

void ScriptedPlatform::showHelp(QWidget*, const QString& helpFile) {
    helpShown << helpFile;
}

} // namespace mirevo
