// Typing one character at the end of a long line, and End from its start, in
// the real main window with the long-line pages open (made by
// make-long-line-pages.py). A line of 1,000 characters is the reference for
// the lines of 100,000 and 1,000,000 characters. Each step counts until the
// editor has handled the key, the event loop is empty and the editor's view
// has painted. Run it on an X server (xcb) to paint as the program does;
// without DISPLAY it falls back to the offscreen platform.
#include "BenchSupport.h"
#include "app/DocumentSession.h"
#include "editor/EditorView.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <cstdio>

using namespace mirevo;

namespace {

// The main window with a copy of a long-line page open, and where the page's
// one long line (the only one over 200 characters) starts and ends.
struct LongLineEditor : bench::EditorWindow {
    qsizetype lineStart = -1;
    qsizetype lineEnd = -1;

    explicit LongLineEditor(const char* name) {
        const QString source = bench::pagesFolder() + QLatin1Char('/') + QLatin1String(name);
        const QString path = dir.filePath(QLatin1String(name));
        if (!QFile::copy(source, path))
            qFatal("cannot read %s: run bench/app/make-long-line-pages.py %s", qPrintable(source),
                   qPrintable(bench::pagesFolder()));
        findLongLine(bench::readPage(QLatin1String(name)));
        if (!form->documents().openDocument(path, false))
            qFatal("cannot open %s", qPrintable(path));
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("the main window was not shown");
        // The page is LF-only UTF-8, so text positions are string indexes.
        if (editor()->model().textRange(lineEnd, 1) != QLatin1String("\n") ||
            (lineStart > 0 && editor()->model().textRange(lineStart - 1, 1) != QLatin1String("\n")))
            qFatal("the long line of %s is not where the page has it", name);
        editor()->setFocus();
        settle();
    }

    EditorView* editor() const { return form->editor(); }

    // Handles what is pending, then paints the editor's view now.
    void settle() const {
        QCoreApplication::processEvents();
        editor()->viewport()->repaint();
    }

private:
    void findLongLine(const QByteArray& page) {
        const QString text = QString::fromUtf8(page);
        for (qsizetype start = 0; start < text.size();) {
            qsizetype end = text.indexOf(QLatin1Char('\n'), start);
            if (end < 0)
                end = text.size();
            if (end - start > 200) {
                lineStart = start;
                lineEnd = end;
                return;
            }
            start = end + 1;
        }
        qFatal("the page has no long line");
    }
};

void typeAtLineEnd(benchmark::State& state, const char* page) {
    LongLineEditor editor(page);
    editor.editor()->setSelStart(editor.lineEnd);
    editor.settle();
    QTest::keyClick(editor.editor(), Qt::Key_A); // the first key lays the line out once
    editor.settle();
    for (auto _ : state) {
        QTest::keyClick(editor.editor(), Qt::Key_A);
        editor.settle();
    }
    const qsizetype typed = 1 + qsizetype(state.iterations());
    if (editor.editor()->selStart() != editor.lineEnd + typed ||
        editor.editor()->model().textRange(editor.lineEnd, typed) != QString(typed, QLatin1Char('a')))
        state.SkipWithError("the characters did not land at the end of the line");
    state.counters["line"] = double(editor.lineEnd - editor.lineStart);
}

void endOnLine(benchmark::State& state, const char* page) {
    LongLineEditor editor(page);
    for (auto _ : state) {
        state.PauseTiming();
        editor.editor()->setSelStart(editor.lineStart);
        editor.settle();
        state.ResumeTiming();
        QTest::keyClick(editor.editor(), Qt::Key_End);
        editor.settle();
    }
    if (editor.editor()->selStart() != editor.lineEnd)
        state.SkipWithError("End did not put the caret at the end of the line");
    state.counters["line"] = double(editor.lineEnd - editor.lineStart);
}

// Few iterations for the long lines: without a fast path one step takes seconds.
BENCHMARK_CAPTURE(typeAtLineEnd, 1K, "long-line-1k.html")
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(typeAtLineEnd, 100K, "long-line-100k.html")
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(typeAtLineEnd, 1M, "long-line-1m.html")
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(endOnLine, 1K, "long-line-1k.html")
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(endOnLine, 100K, "long-line-100k.html")
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(endOnLine, 1M, "long-line-1m.html")->Iterations(3)->Unit(benchmark::kMillisecond);

void printSummary(const std::map<std::string, double>& times, const std::string& name,
                  const char* what, const char* target) {
    // Names carry the iteration count ("typeAtLineEnd/1M/iterations:5").
    const auto time = [&](const char* size) {
        const std::string prefix = name + "/" + size + "/";
        for (const auto& [run, nanoseconds] : times)
            if (run.starts_with(prefix))
                return nanoseconds / 1e6;
        return -1.0;
    };
    const double small = time("1K"), middle = time("100K"), large = time("1M");
    if (small <= 0 || middle <= 0 || large <= 0)
        return;
    std::printf("%s\n  1K line: %9.3f ms   100K line: %9.3f ms (ratio %.1f)   1M line: %9.3f ms\n"
                "  ratio 1M / 1K: %.1f   %s\n",
                what, small, middle, middle / small, large, large / small, target);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    const auto times = bench::runAll(argc, argv);
    printSummary(times, "typeAtLineEnd",
                 "Typing one character at the end of the line:", "(target: ratio <= 3)");
    printSummary(times, "endOnLine",
                 "End from the start of the line:", "(target: 1M line <= 100 ms)");
    return 0;
}
