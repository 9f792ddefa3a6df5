#pragma once
// The commands that hand the document or the program's information to the
// outside: preview in the browser, printing, the help file and the version box.

namespace mirevo {

class DocumentSession;
class Form1;

class OutputCommands {
public:
    OutputCommands(Form1& form, DocumentSession& session);

    void preview();
    void print();
    void help();
    void version();

private:
    Form1& m_form;
    DocumentSession& m_session;
};

} // namespace mirevo
