#pragma once
// The test double of the desktop's services: answers come from queues that a
// test fills beforehand, and everything shown is recorded. A request with no
// queued answer is recorded in `unexpected`, reported to `onUnexpected` (the
// test programs fail the running test there) and answered as a cancel.
#include "desktop/Platform.h"

#include <QList>
#include <deque>
#include <functional>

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
    // When set, the desktop cannot open files.
    bool shellOpenFails = false;

    // What was shown.
    QList<MessageRequest> messages;
    QList<InputRequest> inputs;
    QList<FileDialogState> openDialogs; // the state as the dialog was shown
    QList<FileDialogState> saveDialogs;
    QList<FontDialogState> fontDialogs;
    QList<ColorDialogState> colorDialogs;
    QStringList shellOpened;
    QList<PrintJob> printed;
    QStringList helpShown;
    QStringList unexpected;
    // Told of every request that had no queued answer.
    static inline std::function<void(const QString&)> onUnexpected;

    // The texts of the messages shown, in order.
    QStringList messageTexts() const;
    // True when every queued answer was used and nothing unexpected was asked.
    bool allAnswered() const;

    MsgResult messageBox(QWidget* parent, const MessageRequest& request) override;
    using Platform::inputBox;
    std::optional<QString> inputBox(QWidget* parent, const InputRequest& request) override;
    bool showOpenDialog(QWidget* parent, FileDialogState& state) override;
    bool showSaveDialog(QWidget* parent, FileDialogState& state) override;
    bool showFontDialog(QWidget* parent, FontDialogState& state) override;
    bool showColorDialog(QWidget* parent, ColorDialogState& state) override;
    bool shellOpen(const QString& path) override;
    bool print(const PrintJob& job, QString* error) override;
    void showHelp(QWidget* parent, const QString& helpFile) override;

private:
    void noteUnexpected(const QString& what);
    bool answerFile(std::deque<std::optional<FileAnswer>>& answers, FileDialogState& state,
                    const char* what);
};

} // namespace mirevo
