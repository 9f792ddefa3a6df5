// The change tracking on the standard 10 MB page: whether an opened page is
// changed, the comparison of a changed page of unchanged length with the
// saved text, and the first edit of unchanged length after an open (the
// keystroke with everything it runs).
#include "BenchSupport.h"
#include "app/DocumentSession.h"
#include "platform/TextBox.h"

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
        form->Text1()->setFocus();
        QCoreApplication::processEvents();
    }
    TextBox& text1() { return *form->Text1(); }
};

void isChangedUnchanged(benchmark::State& state) {
    Editor editor;
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.form->isChanged());
}

void isChangedSameLength(benchmark::State& state) {
    Editor editor;
    TextBox& text1 = editor.text1();
    const qsizetype last = text1.textLength() - 1;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new revision that differs in the last character: the whole page is compared.
        text1.select(last, 1);
        text1.setSelText(++round % 2 ? QStringLiteral("#") : QStringLiteral("%"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(editor.form->isChanged());
    }
}

void firstEditAfterOpen(benchmark::State& state) {
    Editor editor;
    TextBox& text1 = editor.text1();
    const qsizetype middle = text1.textLength() / 2;
    for (auto _ : state) {
        state.PauseTiming();
        // Back to the opened text, with the Save button unavailable again.
        while (editor.form->isChanged())
            text1.undo();
        editor.form->documents().availability().saved();
        text1.select(middle, 1);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QTest::keyClick(&text1, Qt::Key_At);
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
