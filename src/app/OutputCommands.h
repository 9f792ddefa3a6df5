#pragma once
// The commands that hand the document or the program's information to the
// outside: preview in the browser, printing, the help file and the version box.

namespace mirevo {

class DocumentSession;
class MainWindow;

class OutputCommands {
public:
    OutputCommands(MainWindow& form, DocumentSession& session);

    void preview();
    void print();
    void help();
    void version();

private:
    MainWindow& m_form;
    DocumentSession& m_session;
};

} // namespace mirevo
