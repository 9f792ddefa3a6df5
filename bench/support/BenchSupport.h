#pragma once
// Helpers shared by the benchmark programs: the standard pages, a Qt
// application for the widgets, and a reporter that remembers each result.
#include "app/MainWindow.h"
#include "desktop/ScriptedPlatform.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>

namespace mirevo::bench {

// The folder of the standard pages (made by the shared page generator);
// MIREVO_BENCH_PAGES overrides it.
QString pagesFolder();
QByteArray readPage(const QString& name);

// The main window after start-up, shown, with its settings in a temporary folder.
struct EditorWindow {
    QTemporaryDir dir;
    SharedState state;
    ScriptedPlatform platform;
    std::unique_ptr<MainWindow> form;

    EditorWindow();
};

// Runs the registered benchmarks and returns each one's real time per
// iteration in nanoseconds, by benchmark name.
std::map<std::string, double> runAll(int argc, char** argv);

// Peak resident memory of this process, in MiB.
double peakResidentMiB();

} // namespace mirevo::bench
