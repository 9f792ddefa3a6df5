#pragma once
// The desktop's services through Qt: real message boxes, file, font and colour
// dialogs, the desktop's "open", the default printer and our help window.
#include "desktop/Platform.h"

#include <QPointer>

namespace mirevo {

class HelpWindow;

class QtPlatform : public Platform {
public:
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
    QPointer<HelpWindow> m_help;
};

} // namespace mirevo
