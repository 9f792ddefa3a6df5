// Preview in the browser, printing, help, the version box and the command line.
#include "TestRegistry.h"
#include "TestSupport.h"
#include "app/Application.h"
#include "app/DocumentSession.h"
#include "app/OutputCommands.h"
#include "markup/CommandToolbar.h"
#include "desktop/HelpWindow.h"
#include "editor/EditorView.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace mirevo;
using mirevo::test::MainWindowFixture;
using mirevo::test::readFileBytes;
using mirevo::test::writeFileBytes;

namespace {

const QString saveNow = QStringLiteral("現在の文書を上書き保存します。よろしいですか？");
const QString saveFirst = QStringLiteral("ファイルを保存してください");

// Runs pdftotext with -layout, and "-" sends the text to standard output, waiting up to 30 s. If
// the tool is missing or fails, the result is simply empty, so callers check for the tool first.
QString pdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    // Glyphs may come back as their compatibility forms (Kangxi radicals).
    return QString::fromUtf8(process.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC);
}

} // namespace

// Each slot drives a fresh MainWindowFixture. Its platform object records messages, save dialogs,
// desktop opens and print jobs, and hands back queued answers in the order the questions come.
class PreviewPrintHelpTest : public QObject {
    Q_OBJECT
private slots:
    // A file opened from disk and not edited is handed straight to the desktop, with no save
    // question and no message.
    void preview_unchangedOpenedFile_opensItWithoutQuestion() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("a.html"));
        writeFileBytes(path, "<P>");
        form.documents().openDocument(path, true);
        form.previewButton()->trigger();
        QVERIFY(f.platform.messages.isEmpty());
        QCOMPARE(f.platform.shellOpened, QStringList{path});
    }

    // Answering Yes writes the typed text ("new" lands before the file's "<P>") to the file. The
    // document still counts as changed and Save stays enabled, unlike the untitled case below,
    // where the save clears the changed state.
    void preview_changedTitledDocumentYes_writesFileButStaysChanged() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("a.html"));
        writeFileBytes(path, "<P>");
        form.documents().openDocument(path, true);
        f.type(QStringLiteral("new"));
        f.platform.messageAnswers = {MsgResult::Yes};
        form.menu().previewAction->trigger();
        QCOMPARE(f.platform.messageTexts(), QStringList{saveNow});
        QCOMPARE(f.platform.messages.at(0).icon, MsgIcon::Question);
        QCOMPARE(readFileBytes(path), QByteArray("new<P>"));
        QVERIFY(form.isChanged());
        QVERIFY(form.saveButton()->isEnabled());
        QCOMPARE(f.platform.shellOpened, QStringList{path});
        // Closing afterwards still asks.
        f.platform.messageAnswers = {MsgResult::Cancel};
        // The queued Cancel answers the close question, so close() returns false.
        QVERIFY(!form.close());
    }

    // With No, nothing is saved, no save dialog appears and nothing is opened.
    void preview_changedAnsweredNo_doesNothing() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(QStringLiteral("x"));
        f.platform.messageAnswers = {MsgResult::No};
        form.output().preview();
        QVERIFY(f.platform.shellOpened.isEmpty());
        QVERIFY(f.platform.saveDialogs.isEmpty());
    }

    // An untitled document is saved under a name before it is shown, also
    // when the current folder holds a file of its proposed name.
    void preview_untitledTyped_asksToSaveFirst_data() {
        QTest::addColumn<bool>("nameTaken");
        QTest::newRow("nothing in the current folder") << false;
        QTest::newRow("its proposed name in the current folder") << true;
    }
    // The taken case checks that the proposed file name in the current folder is neither
    // overwritten nor treated as the document's file.
    void preview_untitledTyped_asksToSaveFirst() {
        QFETCH(bool, nameTaken);
        MainWindowFixture f;
        MainWindow& form = f.start();
        // The destructor puts the working folder back even when a QVERIFY returns early, so later
        // tests don't run in this fixture's folder.
        struct Restore {
            QString folder = QDir::currentPath();
            ~Restore() { QDir::setCurrent(folder); }
        } restore;
        QDir::setCurrent(f.dir.path());
        const QString taken = f.path(QStringLiteral("新規.txt"));
        if (nameTaken)
            writeFileBytes(taken, "someone else's page");
        f.type(QStringLiteral("x"));
        // First round: Yes to the save question, then the save dialog is cancelled (nullopt),
        // which brings the saveFirst message that Ok answers.
        f.platform.messageAnswers = {MsgResult::Yes, MsgResult::Ok};
        f.platform.saveAnswers = {std::nullopt};
        form.output().preview();
        QCOMPARE(f.platform.messageTexts(), (QStringList{saveNow, saveFirst}));
        QCOMPARE(f.platform.saveDialogs.size(), 1);
        // Nothing exists to be shown, so the desktop is not asked.
        QVERIFY(f.platform.shellOpened.isEmpty());
        QCOMPARE(QFileInfo::exists(taken), nameTaken);
        if (nameTaken)
            QCOMPARE(readFileBytes(taken), QByteArray("someone else's page"));

        // Second round: the dialog returns a path, so the text "x" is written there, that file is
        // shown, and the document is no longer changed.
        const QString path = f.path(QStringLiteral("shown.html"));
        f.platform.messageAnswers = {MsgResult::Yes, MsgResult::Ok};
        f.platform.saveAnswers = {FileAnswer{path, 0}};
        form.output().preview();
        QCOMPARE(readFileBytes(path), QByteArray("x"));
        QCOMPARE(f.platform.shellOpened, QStringList{path});
        QVERIFY(!form.isChanged());
    }

    // The desktop is still asked once. The single critical report starts with the fixed sentence
    // and includes the path.
    void preview_desktopCannotOpen_saysSo() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("a.html"));
        writeFileBytes(path, "<P>");
        form.documents().openDocument(path, true);
        f.platform.shellOpenFails = true;
        f.platform.messageAnswers = {MsgResult::Ok};
        form.previewButton()->trigger();
        QCOMPARE(f.platform.shellOpened, QStringList{path});
        QCOMPARE(f.platform.messages.size(), 1);
        QVERIFY(f.platform.messages.at(0).text.startsWith(
            QStringLiteral("ブラウザでページを開けませんでした。")));
        QVERIFY(f.platform.messages.at(0).text.contains(path));
    }

    void print_sendsLinesWithEditorFont_toPdf() {
        // The PDF text is read back with the external pdftotext tool, so the test is skipped where
        // it is not installed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.platform.printToPdf = f.path(QStringLiteral("out.pdf"));
        QString text;
        // Each of the 120 lines ends in "\r\n", so the split yields 121 lines, the last one empty.
        for (int i = 1; i <= 120; ++i)
            text += QStringLiteral("行%1 <P>テスト</P>\r\n").arg(i);
        f.editor().model().setText(text);
        form.menu().printAction->trigger();
        QCOMPARE(f.platform.printed.size(), 1);
        QCOMPARE(f.platform.printed.at(0).lines.size(), 121);
        // The job carries the editor's own font, not a separate print font.
        QCOMPARE(f.platform.printed.at(0).font, form.editor()->font());
        const QString printed = pdfText(f.platform.printToPdf);
        QVERIFY2(printed.contains(QStringLiteral("行1 <P>テスト</P>")),
                 qPrintable(printed.left(200)));
        QVERIFY(printed.contains(QStringLiteral("行120 <P>テスト</P>")));
        // pdftotext ends each page with a form feed, so two or more of them mean the 120 lines ran
        // onto at least two pages.
        QVERIFY2(printed.count(QLatin1Char('\f')) >= 2, "120 lines take more than one page");
    }

    void print_emptyDocument_printsOneBlankPage() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.platform.printToPdf = f.path(QStringLiteral("empty.pdf"));
        form.menu().printAction->trigger();
        // An empty document still prints as one empty line.
        QCOMPARE(f.platform.printed.at(0).lines, QStringList{QString()});
        // "/Count 1" in the PDF page tree means exactly one page was produced.
        QVERIFY(readFileBytes(f.platform.printToPdf).contains("/Count 1"));
    }

    void print_noPrinter_reportsIt() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        // The failure text from the platform is shown unchanged, with the critical icon.
        f.platform.printFailure = QStringLiteral("プリンタがありません");
        f.platform.messageAnswers = {MsgResult::Ok};
        form.menu().printAction->trigger();
        QCOMPARE(f.platform.messageTexts(), QStringList{QStringLiteral("プリンタがありません")});
        QCOMPARE(f.platform.messages.at(0).icon, MsgIcon::Critical);
    }

    void help_showsHelpFileOfProgramFolder() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        form.menu().helpContentsAction->trigger();
        // The help file is looked up by its fixed name in the fixture's folder, and that path is
        // passed to the platform's help display.
        QCOMPARE(f.platform.helpShown, QStringList{f.path(QStringLiteral("mirevo.hlp"))});
    }

    // A missing file gives a notice in the window instead of an error. After the file is written,
    // the same call shows its HTML body text.
    void helpWindow_showsFileOrReportsItMissing() {
        QTemporaryDir dir;
        HelpWindow window;
        window.showFile(dir.filePath(QStringLiteral("mirevo.hlp")));
        QVERIFY(window.shownText().contains(QStringLiteral("ヘルプファイルがありません")));
        writeFileBytes(dir.filePath(QStringLiteral("mirevo.hlp")),
                       QStringLiteral("<html><body><h1>ヘルプ本文</h1></body></html>").toUtf8());
        window.showFile(dir.filePath(QStringLiteral("mirevo.hlp")));
        QVERIFY(window.shownText().contains(QStringLiteral("ヘルプ本文")));
    }

    // Reads the help file shipped in the source tree, so a menu caption dropped from it fails
    // here; QVERIFY2 reports which caption is missing.
    void shippedHelpFile_describesTheMenus() {
        const QByteArray help =
            readFileBytes(QStringLiteral(MIREVO_SOURCE_DIR "/src/resources/mirevo.hlp"));
        const QString text = QString::fromUtf8(help);
        for (const char* caption :
             {"上書き保存", "名前を付けて保存", "全て削除", "タグツールバー", "ツール設定"})
            QVERIFY2(text.contains(QString::fromUtf8(caption)), caption);
    }

    void version_showsTheEightLines() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.platform.messageAnswers = {MsgResult::Ok};
        form.menu().aboutAction->trigger();
        const MessageRequest& box = f.platform.messages.at(0);
        QCOMPARE(box.title, QStringLiteral("mirevoバージョン情報"));
        QCOMPARE(box.icon, MsgIcon::None);
        QCOMPARE(box.buttons, MsgButtons::Ok);
        // The box text is joined with "\r\n", so splitting on it gives the eight lines.
        const QStringList lines = box.text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines[0], QStringLiteral("■mirevo"));
        QCOMPARE(lines[1], QStringLiteral("     ■Version : 1.45"));
        for (int i = 2; i <= 4; ++i)
            QVERIFY(lines[i].startsWith(QString(5 * i, QLatin1Char(' ')) + QStringLiteral("■")));
        // The three closing lines are 22 fullwidth low lines, 25 heavy horizontal box lines, and
        // 18 ideographic spaces followed by ▼.
        QCOMPARE(lines[5], QString(22, QChar(0xFF3F)));
        QCOMPARE(lines[6], QString(25, QChar(0x2501)));
        QCOMPARE(lines[7], QString(18, QChar(0x3000)) + QStringLiteral("▼"));
        // There is no line break after the last line; a trailing break would also have made the
        // split above give nine lines.
        QVERIFY(!box.text.endsWith(QLatin1Char('\n')));
    }

    // The action is stored as an int because the column type is a plain int, and the enum is cast
    // back for comparison.
    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("path");
        using A = CommandLine::Action;
        QTest::newRow("none") << QStringList{"mirevo"} << int(A::Run) << "";
        QTest::newRow("one") << QStringList{"mirevo", "a b.html"} << int(A::Run) << "a b.html";
        // Only the first of several document arguments is kept.
        QTest::newRow("several: first") << QStringList{"mirevo", "a", "b"} << int(A::Run) << "a";
        QTest::newRow("help") << QStringList{"mirevo", "--help"} << int(A::Help) << "";
        QTest::newRow("version") << QStringList{"mirevo", "--version"} << int(A::Version) << "";
        QTest::newRow("unknown") << QStringList{"mirevo", "--bogus"} << int(A::Error) << "";
        // "--" ends option parsing, so "-x.html" is taken as a path, not as an unknown option.
        QTest::newRow("dash file")
            << QStringList{"mirevo", "--", "-x.html"} << int(A::Run) << "-x.html";
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, path);
        const CommandLine parsed = parseCommandLine(arguments);
        QCOMPARE(int(parsed.action), action);
        QCOMPARE(parsed.documentPath, path);
        // Help, Version and Error all carry a message text; Run is not checked for one.
        if (parsed.action != CommandLine::Action::Run)
            QVERIFY(!parsed.message.isEmpty());
    }
};

MIREVO_TEST(PreviewPrintHelpTest)
#include "PreviewPrintHelpTest.moc"
