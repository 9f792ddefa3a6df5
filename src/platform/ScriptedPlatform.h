#pragma once
// The test double of the desktop's services: answers come from queues that a
// test fills beforehand, and everything shown is recorded. A request with no
// queued answer is recorded in `unexpected` and answered as a cancel.
#include "platform/Platform.h"

#include <QList>
#include <deque>

namespace mirevo {

struct FileAnswer {
    QString path;        // the chosen full path
    int filterIndex = 0; // 0 keeps the dialog's filter index
};

struct FontAnswer {
    QFont font;
    QColor color = Qt::black;
};

class ScriptedPlatform : public Platform {
public:
    // Queued answers, taken front first. An empty optional stands for cancel.
    std::deque<MsgResult> messageAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<std::optional<FileAnswer>> openAnswers;
    std::deque<std::optional<FileAnswer>> saveAnswers;
    std::deque<std::optional<FontAnswer>> fontAnswers;
    std::deque<std::optional<QColor>> colorAnswers;
    // Where print jobs go as PDF files (numbered when several); empty: nowhere.
    QString printToPdf;
    // When set, printing fails with this reason.
    QString printFailure;

    // What was shown.
    QList<MessageRequest> messages;
    QList<FileDialogState> openDialogs; // the state as the dialog was shown
    QList<FileDialogState> saveDialogs;
    QList<FontDialogState> fontDialogs;
    QList<ColorDialogState> colorDialogs;
    QStringList shellOpened;
    QList<PrintJob> printed;
    QStringList helpShown;
    QStringList unexpected;

    // The texts of the messages shown, in order.
    QStringList messageTexts() const;
    // True when every queued answer was used and nothing unexpected was asked.
    bool allAnswered() const;

    MsgResult messageBox(QWidget* parent, const MessageRequest& request) override;
    std::optional<QString> inputBox(QWidget* parent, const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    bool showOpenDialog(QWidget* parent, FileDialogState& state) override;
    bool showSaveDialog(QWidget* parent, FileDialogState& state) override;
    bool showFontDialog(QWidget* parent, FontDialogState& state) override;
    bool showColorDialog(QWidget* parent, ColorDialogState& state) override;
    void shellOpen(const QString& path) override;
    bool print(const PrintJob& job, QString* error) override;
    void showHelp(QWidget* parent, const QString& helpFile) override;

private:
    bool answerFile(std::deque<std::optional<FileAnswer>>& answers, FileDialogState& state,
                    const char* what);
};

} // namespace mirevo
