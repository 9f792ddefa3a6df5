#pragma once
// Start of the program: command line, translations, the services and the main window.
#include <QString>
#include <QStringList>

namespace mirevo {

// What the command line asks for.
struct CommandLine {
    enum class Action { Run, Help, Version, Error } action = Action::Run;
    QString documentPath;
    QString message; // the text printed for help, version or an error
};

CommandLine parseCommandLine(const QStringList& arguments);

int runApplication(int argc, char** argv);

} // namespace mirevo
