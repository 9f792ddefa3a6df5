// Opening the standard 10 MB page (read, detect, decode, shown in the editor
// until the event loop is idle) and saving it back, beside the command-line
// floor for the same bytes (iconv). With "--peak FILE" it opens one file once
// and prints the peak resident memory.
#include "BenchSupport.h"
#include "app/DocumentSession.h"
#include "storage/MemoryUse.h"
#include "editor/EditorView.h"
#include "encoding/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <iconv.h>

using namespace mirevo;

namespace {

// The window used by the opening and saving runs; open() processes pending events after
// openDocument, so a timed open also covers the work it queued on the event loop.
struct Editor : bench::EditorWindow {
    void open(const QString& path) {
        form->documents().openDocument(path, false);
        QCoreApplication::processEvents();
    }
};

// Removes any earlier copy first, because QFile::copy does not overwrite an existing file; runs
// then read and write only this copy in the temporary folder, never the page in the pages folder.
QString copyOfPage(const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    QFile::remove(path);
    QFile::copy(bench::pagesFolder() + QLatin1Char('/') + name, path);
    return path;
}

// Each iteration first runs the new-text action and its events untimed, so only the open of the
// same copied file is measured.
void openPage(benchmark::State& state, const char* name) {
    Editor editor;
    const QString path = copyOfPage(editor.dir, QString::fromLatin1(name));
    for (auto _ : state) {
        state.PauseTiming();
        editor.form->menu().newTextAction->trigger();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        editor.open(path);
    }
}

// The page is opened once, untimed; each iteration saves the same text back to the copy, and no
// events are processed inside the timed loop.
void savePage(benchmark::State& state, const char* name) {
    Editor editor;
    const QString path = copyOfPage(editor.dir, QString::fromLatin1(name));
    editor.open(path);
    for (auto _ : state) {
        editor.form->documents().save();
    }
}

// Starts a new iconv process on every iteration, so process start-up counts in the floor; its
// output goes to the null device, and waitForFinished(-1) waits with no timeout.
void iconvFloor(benchmark::State& state) {
    const QString page = bench::pagesFolder() + QStringLiteral("/big-sjis.html");
    for (auto _ : state) {
        QProcess iconv;
        iconv.setStandardOutputFile(QProcess::nullDevice());
        iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("CP932"),
                                              QStringLiteral("-t"), QStringLiteral("UTF-8"), page});
        iconv.waitForFinished(-1);
    }
}

// Decoding alone: the detection and conversion of the Shift_JIS page, beside
// the C library's converter doing the conversion alone in the same process.
void decodeSjis(benchmark::State& state) {
    const QByteArray bytes = bench::readPage(QStringLiteral("big-sjis.html"));
    for (auto _ : state) {
        DecodedDocument doc = decodeDocument(bytes);
        benchmark::DoNotOptimize(doc.text.data());
    }
}

// The output buffer is allocated once, before the loop, so each iteration only opens the
// converter, converts the page and closes it again.
void iconvInProcess(benchmark::State& state) {
    QByteArray bytes = bench::readPage(QStringLiteral("big-sjis.html"));
    QByteArray out(bytes.size() * 2 + 16, Qt::Uninitialized);
    for (auto _ : state) {
        // The converter is opened and closed inside the timed loop, so its setup is counted, as
        // the setup inside decodeDocument is counted in decodeSjis.
        iconv_t cd = iconv_open("UTF-16LE", "CP932");
        char* source = bytes.data();
        size_t sourceLeft = size_t(bytes.size());
        char* target = out.data();
        size_t targetLeft = size_t(out.size());
        iconv(cd, &source, &sourceLeft, &target, &targetLeft);
        iconv_close(cd);
        benchmark::DoNotOptimize(out.data());
    }
}

// With Iterations set, a run's name gains the suffix "/iterations:N", and main looks each result
// up by that exact name.
BENCHMARK(decodeSjis)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(iconvInProcess)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(openPage, sjis, "big-sjis.html")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(openPage, utf8, "big.html")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(savePage, sjis, "big-sjis.html")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(savePage, utf8, "big.html")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(iconvFloor)->Unit(benchmark::kMillisecond)->Iterations(10);

// Opens one file in a fresh window and prints the open time, the character count, and the peak
// resident memory measured before and after the open.
int peak(const QString& file) {
    Editor editor;
    const double before = bench::peakResidentMiB();
    QElapsedTimer timer;
    timer.start();
    editor.open(file);
    std::printf("%s: opened in %lld ms, %lld characters; peak resident memory %.1f MiB "
                "(%.1f MiB before opening)\n",
                qPrintable(file), timer.elapsed(), qlonglong(editor.form->editor()->model().textLength()),
                bench::peakResidentMiB(), before);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Called before QApplication is built, so every later allocation is made under the same
    // setting.
    returnLargeBlocksToSystem(); // as the program does at start
    QApplication app(argc, argv);
    // The --peak mode needs exactly one file argument and runs no benchmarks.
    if (argc == 3 && QByteArray(argv[1]) == "--peak")
        return peak(QString::fromLocal8Bit(argv[2]));
    const auto t = bench::runAll(argc, argv);
    // t.at throws for a missing name, so the iconv floor and every run named below must have been
    // run.
    const double iconv = t.at("iconvFloor/iterations:10");
    // Prints a run's time as a multiple of the iconv command; for example, 400 ms against a 40 ms
    // floor prints 10.0 x, which meets a target of 20.
    auto ratio = [&](const char* name, double target) {
        const double time = t.at(name);
        std::printf("%-30s %8.1f ms = %5.1f x iconv (target <= %.0f x)\n", name, time / 1e6,
                    time / iconv, target);
    };
    std::printf("iconv -f CP932 -t UTF-8: %.1f ms\n", iconv / 1e6);
    // The in-process conversion gives a second reference for decoding, without the start-up cost
    // of a process.
    const double decode = t.at("decodeSjis/iterations:10");
    const double inProcess = t.at("iconvInProcess/iterations:10");
    std::printf("decoding the Shift_JIS page: %.1f ms = %.2f x iconv(3) in process (%.1f ms), "
                "%.2f x the iconv command\n",
                decode / 1e6, decode / inProcess, inProcess / 1e6, decode / iconv);
    ratio("openPage/sjis/iterations:5", 20);
    ratio("openPage/utf8/iterations:5", 20);
    ratio("savePage/sjis/iterations:5", 5);
    ratio("savePage/utf8/iterations:5", 5);
    return 0;
}
