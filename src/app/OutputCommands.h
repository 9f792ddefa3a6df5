#pragma once
// The commands that hand the document or the program's information to the
// outside: preview in the browser, printing, the help file and the version box.
#include <QString>

class QWidget;

namespace mirevo {

class DocumentSession;
class EditorView;
class Platform;

class OutputCommands {
public:
    // `window` owns the message boxes; the help file lies in `programFolder`.
    OutputCommands(EditorView& editor, QWidget* window, Platform& platform,
                   DocumentSession& session, QString programFolder);

    void preview();
    void print();
    void help();
    void version();

private:
    EditorView& m_editor;
    QWidget* m_window;
    Platform& m_platform;
    DocumentSession& m_session;
    QString m_programFolder;
};

} // namespace mirevo
