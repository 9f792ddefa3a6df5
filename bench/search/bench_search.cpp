// Replace all of a frequent word on the standard 10 MB page, applied to the
// editor through the find window, against sed on the same bytes; the comment
// scan of the comment search window against grep -c.
#include "BenchSupport.h"
#include "editor/EditorView.h"
#include "encoding/TextCodec.h"
#include "search/CommentScan.h"
#include "search/CommentSearchWindow.h"
#include "search/FindReplaceWindow.h"
#include "search/TextSource.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

using namespace mirevo;

namespace {

// The page is read from pagesFolder(). The keyword has no regular-expression metacharacters, so
// sed's s/li/item/g replaces the same literal occurrences as the find window.
const QString Page = QStringLiteral("big.html");
const QString Keyword = QStringLiteral("li");
const QString Replacement = QStringLiteral("item");

// Keeps the decoded page text so that load() can put the editor back to the same starting text for
// every benchmark.
struct Editor : bench::EditorWindow {
    QString original;
    Editor() {
        DecodedDocument decoded = decodeDocument(bench::readPage(Page));
        original = decoded.text;
        form->editor()->model().setLineBreak(decoded.lineBreak);
        load();
    }
    // processEvents runs the updates that setText queued, so they are spent here and not inside a
    // later timed section.
    void load() {
        form->editor()->model().setText(original);
        QCoreApplication::processEvents();
    }
};

// Made once and kept to the end of the run: the window must not outlive the
// application object at exit.
Editor& editor() {
    // Created on the first call. checkResults makes that call before any benchmark runs, so
    // reading and decoding the page is never inside a measured iteration.
    static Editor* instance = new Editor;
    return *instance;
}

QString pagePath() {
    return bench::pagesFolder() + QLatin1Char('/') + Page;
}

// The machine is shared: besides the elapsed time, each benchmark takes the
// processor time spent on its work (this process's, or the tool's).
double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double childSeconds() {
    // RUSAGE_CHILDREN sums user and system time over finished children and grows with each tool
    // run. runTool waits for the tool to finish, so the difference across one call is that run's
    // time.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

QByteArray runTool(const QString& program, const QStringList& arguments) {
    // Waits with no time limit and returns only standard output; standard error and the exit
    // status are never looked at.
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    return process.readAllStandardOutput();
}

// Times one iteration's work as processor time; the elapsed time goes into
// the "wall" counter (averaged over the iterations).
template <class Work> void timeIteration(benchmark::State& state, double (*clock)(), Work&& work) {
    // With UseManualTime, the value given to SetIterationTime is what the library reports as the
    // iteration's time. The reported time is therefore processor time from the chosen clock, while
    // the elapsed time is summed into wall_ms.
    QElapsedTimer wall;
    wall.start();
    const double before = clock();
    work();
    state.SetIterationTime(clock() - before);
    state.counters["wall_ms"] += double(wall.nsecsElapsed()) / 1e6;
}

void finishCounters(benchmark::State& state) {
    // Turns the summed wall_ms into a mean per iteration, so it must be called once, after the
    // loop. For example, 330 ms summed over 3 iterations reports 110.
    state.counters["wall_ms"] =
        benchmark::Counter(state.counters["wall_ms"], benchmark::Counter::kAvgIterations);
}

// Find window: keyword, replacement, match case, replace all, then "置換".
void replaceAllInEditor(benchmark::State& state) {
    Editor& e = editor();
    const bool matchCase = state.range(0) != 0;
    for (auto _ : state) {
        // Reloading first makes each replacement start from the untouched page; the window is made
        // and filled outside the timed part.
        e.load();
        auto* find = new FindReplaceWindow(*e.form, e.form.get());
        find->keywordBox()->setEditText(Keyword);
        find->replacementBox()->setEditText(Replacement);
        find->matchCaseCheck()->setChecked(matchCase);
        find->replaceAllCheck()->setChecked(true);
        // Queues one Ok on the scripted platform before the click, as checkResults also does.
        e.platform.messageAnswers.push_back(MsgResult::Ok);
        timeIteration(state, processSeconds, [&] {
            find->replaceButton()->click();
            QCoreApplication::processEvents();
        });
        delete find;
    }
    finishCounters(state);
}

void sedReplace(benchmark::State& state) {
    for (auto _ : state)
        timeIteration(state, childSeconds, [] {
            // sed writes the replaced page to standard output and leaves the file unchanged.
            // Reading that output through the pipe counts toward the elapsed time.
            runTool(QStringLiteral("sed"),
                    {QStringLiteral("s/%1/%2/g").arg(Keyword, Replacement), pagePath()});
        });
    finishCounters(state);
}

void commentScanWindow(benchmark::State& state) {
    Editor& e = editor();
    e.load();
    for (auto _ : state) {
        // Construction and the first showing of the window stay outside the timed part.
        CommentSearchWindow window(*e.form, e.form.get());
        window.show();
        QCoreApplication::processEvents();
        // The scan and the first showing of the list (the list measures the
        // rest of its lines in batches afterwards).
        timeIteration(state, processSeconds, [&] {
            window.scan();
            QCoreApplication::processEvents();
        });
        benchmark::DoNotOptimize(window.commentList()->count());
    }
    finishCounters(state);
}

void commentScan(benchmark::State& state) {
    Editor& e = editor();
    e.load();
    for (auto _ : state)
        timeIteration(state, processSeconds, [&] {
            benchmark::DoNotOptimize(scanComments(EditorSource(*e.form->editor()), false));
        });
    finishCounters(state);
}

void grepCount(benchmark::State& state) {
    for (auto _ : state)
        timeIteration(state, childSeconds, [] {
            // grep -c counts lines holding "<!--", not comments. A line with two comments counts
            // once, so its number can differ from the list count that checkResults prints.
            runTool(QStringLiteral("grep"),
                    {QStringLiteral("-c"), QStringLiteral("<!--"), pagePath()});
        });
    finishCounters(state);
}

// Iterations fixes each run's count. The library names these runs with an /iterations:N suffix,
// and UseManualTime adds /manual_time; main's lookups spell out both.
BENCHMARK(replaceAllInEditor)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(sedReplace)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(commentScanWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(commentScan)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(grepCount)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The comments as the plain loop over one copy of the text finds them.
QStringList commentsOneCopy(const QString& text) {
    QStringList lines;
    // Each comment runs from "<!--" to the next "-->", searched from one past its start. In
    // "<!--a-->", at is 0 and close is 5, so mid(4, 1) gives "a". In "<!-->", close is 2 and qMax
    // gives an empty line. An unclosed comment ends the loop.
    for (qsizetype at = text.indexOf(u"<!--"); at >= 0;) {
        const qsizetype close = text.indexOf(u"-->", at + 1);
        if (close < 0)
            break;
        lines << text.mid(at + 4, qMax<qsizetype>(0, close - at - 4));
        at = text.indexOf(u"<!--", close + 1);
    }
    return lines;
}

// The results agree with sed's and with the plain loop's.
bool checkResults() {
    Editor& e = editor();
    e.load();
    // Counted case-sensitively on the original text. "li" cannot overlap itself, so this equals
    // the number of replacements sed makes.
    const qsizetype matches = e.original.count(Keyword);
    auto* find = new FindReplaceWindow(*e.form, e.form.get());
    find->keywordBox()->setEditText(Keyword);
    find->replacementBox()->setEditText(Replacement);
    find->matchCaseCheck()->setChecked(true);
    find->replaceAllCheck()->setChecked(true);
    e.platform.messageAnswers.push_back(MsgResult::Ok);
    find->replaceButton()->click();
    delete find;
    // sed's output is decoded the same way as the page, so the editor's text and sed's are
    // compared as text, not as bytes.
    const QString sed =
        decodeDocument(runTool(QStringLiteral("sed"),
                               {QStringLiteral("s/%1/%2/g").arg(Keyword, Replacement), pagePath()}))
            .text;
    const bool sameAsSed = e.form->editor()->model().text() == sed;
    // One undo must bring back the whole original text, so the replace-all is expected to be a
    // single undo step.
    e.form->editor()->undo();
    const bool undone = e.form->editor()->model().textEquals(e.original);

    CommentSearchWindow window(*e.form, e.form.get());
    window.scan();
    QStringList listed;
    for (int i = 0; i < window.commentList()->count(); ++i)
        listed << window.commentList()->item(i)->text();
    const bool sameComments = listed == commentsOneCopy(e.original);
    const QByteArray grep =
        runTool(QStringLiteral("grep"), {QStringLiteral("-c"), QStringLiteral("<!--"), pagePath()});
    std::printf("replace all: %lld matches of \"%s\"; same text as sed: %s; one undo restores: "
                "%s\ncomment scan: %d lines (grep -c: %s); same as the plain loop: %s\n",
                qlonglong(matches), qPrintable(Keyword), sameAsSed ? "yes" : "NO",
                undone ? "yes" : "NO", window.commentList()->count(), grep.trimmed().constData(),
                sameComments ? "yes" : "NO");
    return sameAsSed && undone && sameComments;
}

// Keeps each result's processor time and elapsed time.
struct Reporter : benchmark::ConsoleReporter {
    struct Result {
        double cpuMs = 0;
        double wallMs = 0;
    };
    std::map<std::string, Result> results;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            Result& result = results[run.benchmark_name()];
            // With UseManualTime, the adjusted real time is the processor time given to
            // SetIterationTime. It is converted from the run's unit to milliseconds; for example,
            // 1.2 s becomes 1.2 × 1000 / 1 = 1200.
            result.cpuMs = run.GetAdjustedRealTime() *
                           benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                           benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto wall = run.counters.find("wall_ms");
            if (wall != run.counters.end())
                result.wallMs = wall->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Runs before Initialize, so the results are verified and the editor is made ahead of any
    // timing. A mismatch makes main return 1, but the benchmarks still run.
    const bool same = checkResults();
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Prints one time against a base; for example, 600 ms against sed's 40 ms prints as 15.0 x. A
    // run missing from the results, such as one excluded by a filter, prints nothing.
    auto ratio = [&](const std::string& name, const std::string& base, double target) {
        const auto a = reporter.results.find(name + "/manual_time");
        const auto b = reporter.results.find(base + "/manual_time");
        if (a == reporter.results.end() || b == reporter.results.end())
            return;
        std::printf("%-34s processor %7.1f ms = %5.1f x %s; elapsed %7.1f ms = %5.1f x "
                    "(target <= %.0f x)\n",
                    name.c_str(), a->second.cpuMs, a->second.cpuMs / b->second.cpuMs, base.c_str(),
                    a->second.wallMs, a->second.wallMs / b->second.wallMs, target);
    };
    ratio("replaceAllInEditor/1/iterations:3", "sedReplace/iterations:10", 30);
    ratio("replaceAllInEditor/0/iterations:3", "sedReplace/iterations:10", 30);
    ratio("commentScanWindow/iterations:3", "grepCount/iterations:10", 50);
    ratio("commentScan/iterations:5", "grepCount/iterations:10", 50);
    std::fflush(stdout);
    return same ? 0 : 1;
}
