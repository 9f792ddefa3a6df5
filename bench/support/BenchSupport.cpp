/*
 * Serves as the shared support code for the benchmark programs. It finds and reads the standard
 * pages, builds a shown main window whose settings file sits in a temporary folder, and runs the
 * registered benchmarks through a reporter that remembers each result. It also reads the process's
 * peak memory.
 */
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <sys/resource.h>

namespace mirevo::bench {

namespace {

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregate rows such as means are skipped, and a later row with the same name
            // overwrites an earlier one. Times are converted to nanoseconds; for example, 2.5 ms
            // becomes 2.5 × 1e9 / 1e3 = 2500000.
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times[run.benchmark_name()] =
                    run.GetAdjustedRealTime() *
                    benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                    benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

EditorWindow::EditorWindow() {
    StartOptions options;
    options.settingsPath = dir.filePath(QStringLiteral("mirevo.ini"));
    form = std::make_unique<MainWindow>(state, platform, options);
    form->load();
    form->show();
    QCoreApplication::processEvents();
}

QString pagesFolder() {
    const QString env = qEnvironmentVariable("MIREVO_BENCH_PAGES");
    return env.isEmpty() ? QStringLiteral("bench-pages") : env;
}

QByteArray readPage(const QString& name) {
    QFile file(pagesFolder() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s: run bench/run-benchmarks.sh, which makes the pages",
               qPrintable(file.fileName()));
    return file.readAll();
}

std::map<std::string, double> runAll(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.times;
}

double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is taken in kilobytes, as Linux reports it, so 262144 gives 256 MiB.
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace mirevo::bench
