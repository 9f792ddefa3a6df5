// Moving the chooser's folder list into a crowded folder, and opening the
// chooser there: the window must answer at once however many files lie in it.
#include "BenchSupport.h"
#include "links/FolderViews.h"
#include "links/LinkFileChooser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace mirevo;

namespace {

// A folder holding `files` empty files and one subfolder for every 20 files.
struct CrowdedFolder {
    QTemporaryDir dir;
    explicit CrowdedFolder(int files) {
        for (int i = 0; i < files; ++i) {
            QFile(dir.filePath(QStringLiteral("page%1.htm").arg(i))).open(QIODevice::WriteOnly);
            if (i % 20 == 0)
                QDir(dir.path()).mkdir(QStringLiteral("sub%1").arg(i));
        }
    }
};

void moveFolderList(benchmark::State& state) {
    CrowdedFolder folder(int(state.range(0)));
    FolderList list;
    for (auto _ : state) {
        list.moveTo(folder.dir.path());
        QCoreApplication::processEvents();
    }
}

void openChooser(benchmark::State& state) {
    CrowdedFolder folder(int(state.range(0)));
    bench::EditorWindow editor;
    editor.state.baseFolder = folder.dir.path();
    for (auto _ : state) {
        auto* chooser = new LinkFileChooser(*editor.form, editor.form.get());
        chooser->show();
        QCoreApplication::processEvents();
        delete chooser;
    }
}

BENCHMARK(moveFolderList)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(openChooser)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto times = bench::runAll(argc, argv);
    for (const char* name : {"openChooser/20000", "moveFolderList/20000"}) {
        const auto t = times.find(name);
        if (t != times.end())
            std::printf("%-22s %8.1f ms wall\n", name, t->second / 1e6);
    }
    return 0;
}
