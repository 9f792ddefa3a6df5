// Composing a table and a gradient text at two sizes: the time per cell and
// per character must not grow with the size (ratio at most 1.3).
#include "BenchSupport.h"
#include "generators/GradientMarkup.h"
#include "generators/TableMarkup.h"

#include <QCoreApplication>
#include <cstdio>

using namespace mirevo;

namespace {

// A table with every attribute set, side by side cells.
void composeSquareTable(benchmark::State& state) {
    const auto side = state.range(0);
    TableChoices c;
    c.rowCount = c.cellCount = QString::number(side);
    c.border = QStringLiteral("1");
    c.table.width = {QStringLiteral("80"), true};
    c.row.bgColor = 0x00FF00;
    c.cell.borderColor = 0x0A0B0D;
    c.cell.align = CellAlign::Center;
    c.noWrap = true;
    for (auto _ : state) {
        TableMarkup markup = composeTable(c);
        benchmark::DoNotOptimize(markup.text.data());
    }
    state.counters["cells"] = double(side * side);
}

// Japanese text with line breaks, all options on.
void composeGradientText(benchmark::State& state) {
    const auto length = state.range(0);
    GradientChoices c;
    const QString line = QStringLiteral("グラデーション文字のテスト、abc 123。\n");
    while (c.text.size() < length)
        c.text += line;
    c.text.truncate(length);
    c.startColor = 0x0000FF;
    c.endColor = 0xFF8000;
    c.withSize = true;
    c.size = QStringLiteral("3");
    c.bold = c.italic = c.underline = true;
    for (auto _ : state) {
        QString text = composeGradient(c);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["chars"] = double(length);
}

BENCHMARK(composeSquareTable)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(composeGradientText)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Prints the time per item at both sizes and their ratio.
void printPerItem(const std::map<std::string, double>& times, const std::string& name,
                  const char* unit, long small, long large, double smallItems, double largeItems) {
    const auto a = times.find(name + "/" + std::to_string(small));
    const auto b = times.find(name + "/" + std::to_string(large));
    if (a == times.end() || b == times.end())
        return;
    const double perSmall = a->second / smallItems;
    const double perLarge = b->second / largeItems;
    std::printf("%-20s %8.0f %s: %6.1f ns/%s   %8.0f %s: %6.1f ns/%s   ratio %.2f (target <= "
                "1.3)\n",
                name.c_str(), smallItems, unit, perSmall, unit, largeItems, unit, perLarge, unit,
                perLarge / perSmall);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto times = bench::runAll(argc, argv);
    printPerItem(times, "composeSquareTable", "cell", 150, 300, 150.0 * 150, 300.0 * 300);
    printPerItem(times, "composeGradientText", "char", 25000, 100000, 25000, 100000);
    return 0;
}
