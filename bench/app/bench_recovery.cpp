// How long a recovery copy holds the main thread: the snapshot of the
// standard 10 MB page (the encoding and the write run on a worker thread).
#include "BenchSupport.h"
#include "app/DocumentRecovery.h"
#include "app/DocumentSession.h"
#include "editor/EditorView.h"

#include <QApplication>
#include <QTest>
#include <cstdio>

using namespace mirevo;

namespace {

// Builds its own main window with the settings file and the recovery folder inside a temporary
// folder; it writes the page there, opens it and types one character, so the page differs from its
// saved text before the first snapshot.
struct RecoveringEditor {
    QTemporaryDir dir;
    SharedState state;
    ScriptedPlatform platform;
    std::unique_ptr<MainWindow> form;

    RecoveringEditor() {
        StartOptions options;
        options.settingsPath = dir.filePath(QStringLiteral("mirevo.ini"));
        options.recoveryFolder = dir.filePath(QStringLiteral("recovery"));
        form = std::make_unique<MainWindow>(state, platform, options);
        form->load();
        form->show();
        const QString page = dir.filePath(QStringLiteral("big.html"));
        QFile file(page);
        file.open(QIODevice::WriteOnly);
        file.write(bench::readPage(QStringLiteral("big.html")));
        file.close();
        form->documents().openDocument(page, false);
        form->editor()->setFocus();
        QTest::keyClick(form->editor(), Qt::Key_A);
        QCoreApplication::processEvents();
    }
};

// Only writeNow is timed; flush runs while timing is paused, so the queued write does not overlap
// the next snapshot. worst keeps the largest lastSnapshotMs over the iterations, reported as the
// worst_ms counter.
void snapshotTenMegabytes(benchmark::State& state) {
    RecoveringEditor editor;
    RecoveryKeeper& keeper = editor.form->recovery()->keeper();
    qint64 worst = 0;
    for (auto _ : state) {
        keeper.writeNow(); // the snapshot; the write is queued
        state.PauseTiming();
        worst = qMax(worst, keeper.lastSnapshotMs());
        keeper.flush();
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = double(worst);
}

BENCHMARK(snapshotTenMegabytes)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const auto times = bench::runAll(argc, argv);
    // The exact name includes the iteration suffix; if that run was not made, nothing is printed.
    const auto it = times.find("snapshotTenMegabytes/iterations:10");
    if (it != times.end())
        std::printf("recovery snapshot of the 10 MB page holds the main thread %.1f ms "
                    "(target <= 50 ms)\n",
                    it->second / 1e6);
    return 0;
}
