// The change tracking on the standard 10 MB page: whether an opened page is
// changed, the comparison of a changed page of unchanged length with the
// saved text, and the first edit of unchanged length after an open (the
// keystroke with everything it runs).
#include "BenchSupport.h"
#include "app/DocumentSession.h"
#include "editor/EditorView.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <cstdio>

using namespace mirevo;

namespace {

struct Editor : bench::EditorWindow {
    Editor() {
        const QString path = dir.filePath(QStringLiteral("big.html"));
        QFile::copy(bench::pagesFolder() + QStringLiteral("/big.html"), path);
        form->documents().openDocument(path, false);
        form->editor()->setFocus();
        QCoreApplication::processEvents();
    }
    EditorView& editor() { return *form->editor(); }
};

void isChangedUnchanged(benchmark::State& state) {
    Editor editor;
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.form->isChanged());
}

void isChangedSameLength(benchmark::State& state) {
    Editor editor;
    EditorView& view = editor.editor();
    const qsizetype last = view.model().textLength() - 1;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new revision that differs in the last character: the whole page is compared.
        view.select(last, 1);
        view.setSelText(++round % 2 ? QStringLiteral("#") : QStringLiteral("%"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(editor.form->isChanged());
    }
}

void firstEditAfterOpen(benchmark::State& state) {
    Editor editor;
    EditorView& view = editor.editor();
    const qsizetype middle = view.model().textLength() / 2;
    for (auto _ : state) {
        state.PauseTiming();
        // Back to the opened text, with the Save button unavailable again.
        while (editor.form->isChanged())
            view.undo();
        editor.form->documents().availability().saved();
        view.select(middle, 1);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QTest::keyClick(&view, Qt::Key_At);
        QCoreApplication::processEvents();
    }
    if (!editor.form->saveButton()->isEnabled())
        state.SkipWithError("the edit did not make Save available");
}

BENCHMARK(isChangedUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(isChangedSameLength)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(firstEditAfterOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto t = bench::runAll(argc, argv);
    for (const auto& [name, ns] : t)
        std::printf("%-40s %10.3f ms\n", name.c_str(), ns / 1e6);
    return 0;
}
