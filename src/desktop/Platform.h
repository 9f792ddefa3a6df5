#pragma once
// The services that the windows ask of the desktop: message and input boxes,
// the common dialogs, the shell's open, the printer and the help viewer.
// The program uses QtPlatform; tests use ScriptedPlatform.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace mirevo {

enum class MsgIcon { None, Information, Question, Exclamation, Critical };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

// The texts quote what the user typed and registered, tags and all: they
// are shown as written unless a request asks otherwise.
struct MessageRequest {
    QString text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    std::optional<MsgResult> defaultButton; // the first button when unset
    QString title;                          // the program's name when empty
    Qt::TextFormat textFormat = Qt::PlainText;
};

struct InputRequest {
    QString prompt;
    QString title; // the program's name when empty
    QString defaultText;
    Qt::TextFormat textFormat = Qt::PlainText; // of the prompt
};

// A file dialog's properties, kept from one showing to the next.
struct FileDialogState {
    QString fileName;    // full path, or the name proposed when shown
    QString fileTitle;   // the name part of the chosen file
    QStringList filters; // Qt form: "HTML文書 (*.html)"
    int filterIndex = 1; // 1-based
    QString initDir;
};

struct FontDialogState {
    QFont font;
    QColor color = Qt::black;
};

struct ColorDialogState {
    QColor color = Qt::black;
};

// What printing needs of the editor: its lines and its look.
struct PrintJob {
    QStringList lines;
    QFont font;
    QColor color = Qt::black;
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual MsgResult messageBox(QWidget* parent, const MessageRequest& request) = 0;
    // The entered text, or nothing when cancelled.
    virtual std::optional<QString> inputBox(QWidget* parent, const InputRequest& request) = 0;
    // Each returns false when the user cancelled; on true the state holds the choice.
    virtual bool showOpenDialog(QWidget* parent, FileDialogState& state) = 0;
    virtual bool showSaveDialog(QWidget* parent, FileDialogState& state) = 0;
    virtual bool showFontDialog(QWidget* parent, FontDialogState& state) = 0;
    virtual bool showColorDialog(QWidget* parent, ColorDialogState& state) = 0;

    // Opens a local file with the desktop's associated program; false when
    // the desktop could not.
    virtual bool shellOpen(const QString& path) = 0;
    // Prints on the default printer; false with a reason when that is impossible.
    virtual bool print(const PrintJob& job, QString* error) = 0;
    // Shows the help file in the help window.
    virtual void showHelp(QWidget* parent, const QString& helpFile) = 0;

    // Convenience for the common message forms.
    MsgResult message(QWidget* parent, const QString& text, MsgIcon icon = MsgIcon::None,
                      MsgButtons buttons = MsgButtons::Ok) {
        return messageBox(parent, MessageRequest{text, icon, buttons, std::nullopt, {}});
    }
    std::optional<QString> inputBox(QWidget* parent, const QString& prompt, const QString& title,
                                    const QString& defaultText) {
        return inputBox(parent, InputRequest{prompt, title, defaultText});
    }
};

} // namespace mirevo
