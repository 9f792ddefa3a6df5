// Typing one character and one insertion in a 1 MB and a 10 MB page: the
// time per operation must not grow with the document.
#include "BenchSupport.h"
#include "app/DocumentSession.h"
#include "editor/EditorView.h"
#include "encoding/TextCodec.h"

#include <QApplication>
#include <QTest>
#include <cstdio>

using namespace mirevo;

namespace {

// The window holding the first whole lines of the standard page, up to a size.
struct Editor : bench::EditorWindow {
    explicit Editor(qsizetype bytes) {
        QByteArray page = bench::readPage(QStringLiteral("big.html"));
        page.truncate(page.lastIndexOf('\n', bytes) + 1); // whole lines only
        DecodedDocument decoded = decodeDocument(page);
        form->editor()->model().setLineBreak(decoded.lineBreak);
        form->editor()->model().setText(decoded.text);
        form->documents().changeTracking().takeSaved(decoded.text);
        // The caret in the middle of the page, as when editing it.
        form->editor()->setSelStart(form->editor()->model().textLength() / 2);
        form->editor()->setFocus();
        QCoreApplication::processEvents();
    }
};

void typeOneCharacter(benchmark::State& state) {
    Editor editor(state.range(0));
    for (auto _ : state) {
        QTest::keyClick(editor.form->editor(), Qt::Key_A);
        QCoreApplication::processEvents();
    }
}

void pasteInsertTag(benchmark::State& state) {
    Editor editor(state.range(0));
    for (auto _ : state) {
        editor.form->pasteInsert(QStringLiteral("<B></B>"));
        QCoreApplication::processEvents();
    }
}

constexpr qsizetype MB = 1024 * 1024;
BENCHMARK(typeOneCharacter)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(pasteInsertTag)->Arg(MB)->Arg(10 * MB)->Unit(benchmark::kMicrosecond);

void printRatio(const std::map<std::string, double>& times, const std::string& name) {
    const auto small = times.find(name + "/1048576");
    const auto large = times.find(name + "/10485760");
    if (small == times.end() || large == times.end())
        return;
    std::printf("%-18s 1 MB: %8.1f us  10 MB: %8.1f us  ratio %.2f (target <= 1.5)\n", name.c_str(),
                small->second / 1000.0, large->second / 1000.0, large->second / small->second);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto times = bench::runAll(argc, argv);
    printRatio(times, "typeOneCharacter");
    printRatio(times, "pasteInsertTag");
    return 0;
}
