// The menu shortcuts typed in the editor: each runs its menu command once,
// with the command's own questions, and the editor keeps its own keys.
#include "TestRegistry.h"
#include "TestSupport.h"
#include "editor/EditorView.h"

#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>

using namespace mirevo;
using mirevo::test::MainWindowFixture;
using mirevo::test::readFileBytes;
using mirevo::test::writeFileBytes;

namespace {

// The two save questions as the scripted platform records them; the Ctrl+N case expects both of
// them in this order, and the cancelled Ctrl+Q case expects only askSave.
const QString askSave = QStringLiteral("変更内容を保存しますか");
const QString notSaved = QStringLiteral("変更内容は保存されません");

// One table row: name becomes the QTest row name, key is both the combination pressed and the
// shortcut the action must carry, and action is the objectName looked up under the menu bar.
struct ShortcutCase {
    const char* name;
    QKeyCombination key;
    const char* action;
    // Types or queues what the command needs before the key.
    std::function<void(MainWindowFixture&)> prepare;
    // Checks what the command did after the key.
    std::function<void(MainWindowFixture&)> check;
};

// The table is a function-local static built on the first call, so the data function and the test
// function index the same vector and a row index stays valid between them.
const std::vector<ShortcutCase>& cases() {
    static const std::vector<ShortcutCase> table{
        {"Ctrl+N asks about the changed text, then makes an HTML page", Qt::CTRL | Qt::Key_N,
         "newHtmlAction",
         [](MainWindowFixture& f) {
             // Typing a character marks the document changed, so New has to ask before it replaces
             // the text.
             f.type(QStringLiteral("x"));
             // The answers are used in order: No to the save question, then Yes to the warning
             // that the changes are lost, matching the order of texts the check expects.
             f.platform.messageAnswers = {MsgResult::No, MsgResult::Yes};
         },
         [](MainWindowFixture& f) {
             QCOMPARE(f.platform.messageTexts(), (QStringList{askSave, notSaved}));
             // The new page starts with "<HTML>", so the old "x" is gone.
             QVERIFY(f.editor().model().text().startsWith(QStringLiteral("<HTML>")));
             // The window title changes to name the new untitled HTML page.
             QCOMPARE(f.form->windowTitle(), QStringLiteral("Mirevo　－　新規.htm"));
         }},
        {"Ctrl+O opens the chosen file", Qt::CTRL | Qt::Key_O, "openAction",
         [](MainWindowFixture& f) {
             writeFileBytes(f.path(QStringLiteral("a.html")), "<P>a</P>");
             // The open dialog is answered with this path, so the command reads the file just
             // written.
             f.platform.openAnswers = {FileAnswer{f.path(QStringLiteral("a.html")), 0}};
         },
         [](MainWindowFixture& f) {
             // Exactly one open dialog shows that the key ran the command only once.
             QCOMPARE(f.platform.openDialogs.size(), 1);
             QCOMPARE(f.editor().model().text(), QStringLiteral("<P>a</P>"));
         }},
        {"Ctrl+S saves an untitled text through the save dialog", Qt::CTRL | Qt::Key_S,
         "saveAction",
         [](MainWindowFixture& f) {
             f.type(QStringLiteral("abc"));
             // The text has no file name yet, so Save has to go through the save dialog; the
             // queued answer names the target file.
             f.platform.saveAnswers = {FileAnswer{f.path(QStringLiteral("s.txt")), 0}};
         },
         [](MainWindowFixture& f) {
             QCOMPARE(f.platform.saveDialogs.size(), 1);
             QCOMPARE(readFileBytes(f.path(QStringLiteral("s.txt"))), QByteArray("abc"));
             // A successful save clears the changed flag.
             QVERIFY(!f.form->isChanged());
         }},
        {"Ctrl+Shift+S saves under the chosen name", Qt::CTRL | Qt::SHIFT | Qt::Key_S,
         "saveAsAction",
         [](MainWindowFixture& f) {
             f.type(QStringLiteral("xyz"));
             f.platform.saveAnswers = {FileAnswer{f.path(QStringLiteral("as.txt")), 0}};
         },
         [](MainWindowFixture& f) {
             QCOMPARE(f.platform.saveDialogs.size(), 1);
             QCOMPARE(readFileBytes(f.path(QStringLiteral("as.txt"))), QByteArray("xyz"));
             // Saving under a new name also renames the window.
             QCOMPARE(f.form->windowTitle(), QStringLiteral("Mirevo　－　as.txt"));
         }},
        {"Ctrl+P prints the text once", Qt::CTRL | Qt::Key_P, "printAction",
         [](MainWindowFixture& f) { f.type(QStringLiteral("p")); },
         [](MainWindowFixture& f) {
             QCOMPARE(f.platform.printed.size(), 1);
             // The printed job holds the editor text split into lines, here the single line "p".
             QCOMPARE(f.platform.printed.at(0).lines, QStringList{QStringLiteral("p")});
             // The text is still "p", so Ctrl+P was not also typed into the editor as a character.
             QCOMPARE(f.editor().model().text(), QStringLiteral("p"));
         }},
        {"Ctrl+F opens the find window", Qt::CTRL | Qt::Key_F, "findReplaceAction",
         [](MainWindowFixture& f) { f.type(QStringLiteral("f")); },
         [](MainWindowFixture& f) {
             // The find window is looked up by object name anywhere under the main window.
             auto* find = f.form->findChild<QWidget*>(QStringLiteral("FindReplaceWindow"));
             QVERIFY(find);
             QVERIFY(find->isVisible());
             // The text is still "f", so Ctrl+F did not reach the editor as typing.
             QCOMPARE(f.editor().model().text(), QStringLiteral("f"));
         }},
        {"Ctrl+Q closes an unchanged document without a question", Qt::CTRL | Qt::Key_Q,
         "exitAction", [](MainWindowFixture&) {},
         [](MainWindowFixture& f) {
             QVERIFY(!f.form->isVisible());
             // Nothing was changed, so no message was shown before closing.
             QVERIFY(f.platform.messages.isEmpty());
             // Closing writes the settings file into the fixture folder.
             QVERIFY(QFileInfo::exists(f.path(QStringLiteral("mirevo.ini"))));
         }},
        {"Ctrl+Q on a changed text asks first; Cancel keeps the window", Qt::CTRL | Qt::Key_Q,
         "exitAction",
         [](MainWindowFixture& f) {
             f.type(QStringLiteral("q"));
             f.platform.messageAnswers = {MsgResult::Cancel};
         },
         [](MainWindowFixture& f) {
             // Cancel on the save question stops the exit: the window stays visible and the typed
             // "q" is kept.
             QVERIFY(f.form->isVisible());
             QCOMPARE(f.platform.messageTexts(), QStringList{askSave});
             QCOMPARE(f.editor().model().text(), QStringLiteral("q"));
         }},
        {"F1 shows the help file", QKeyCombination(Qt::Key_F1), "helpContentsAction",
         [](MainWindowFixture&) {},
         [](MainWindowFixture& f) {
             // The help file is looked up in the fixture folder, which acts as the program folder.
             QCOMPARE(f.platform.helpShown, QStringList{f.path(QStringLiteral("mirevo.hlp"))});
         }},
    };
    return table;
}

} // namespace

class ShortcutTest : public QObject {
    Q_OBJECT
private slots:
    void keyRunsItsMenuCommandOnce_data() {
        // Each row carries only an int index into cases(); the test fetches the whole row from the
        // table by that index.
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(cases().size()); ++i)
            QTest::newRow(cases()[i].name) << i;
    }
    void keyRunsItsMenuCommandOnce() {
        QFETCH(int, index);
        const ShortcutCase& c = cases()[index];
        MainWindowFixture f;
        MainWindow& form = f.start();
        // findChild searches every descendant of the menu bar by objectName; a renamed action
        // makes the QVERIFY below fail.
        auto* action = form.menuBar()->findChild<QAction*>(QString::fromLatin1(c.action));
        QVERIFY(action);
        // Checking the bound shortcut first means a changed key binding fails here instead of
        // pressing a key that belongs to no command.
        QCOMPARE(action->shortcut(), QKeySequence(c.key));
        c.prepare(f);
        // The spy starts after prepare, so it counts only the key press below.
        QSignalSpy triggered(action, &QAction::triggered);
        // The key goes to the editor widget, so it has to pass the editor's own key handling
        // before the menu shortcut can fire.
        QTest::keyClick(form.editor(), c.key.key(), c.key.keyboardModifiers());
        QCOMPARE(triggered.count(), 1);
        c.check(f);
        // On failure the message lists every unexpected dialog or message the platform saw, one
        // per line.
        QVERIFY2(f.platform.allAnswered(), qPrintable(f.platform.unexpected.join(u'\n')));
    }

    // The editor claims none of the new keys, so they reach the menu; it
    // still claims its own (undo, select all, word moves).
    void editorClaimsOnlyItsOwnKeys_data() {
        // Keys are stored as their combined int form and rebuilt with fromCombined in the test.
        QTest::addColumn<int>("combined");
        QTest::addColumn<bool>("editorKey");
        for (const ShortcutCase& c : cases())
            QTest::newRow(c.name) << c.key.toCombined() << false;
        // These four rows are the editor's own keys, which it must keep for itself.
        QTest::newRow("Ctrl+Z") << (Qt::CTRL | Qt::Key_Z).toCombined() << true;
        QTest::newRow("Ctrl+A") << (Qt::CTRL | Qt::Key_A).toCombined() << true;
        QTest::newRow("Ctrl+Left") << (Qt::CTRL | Qt::Key_Left).toCombined() << true;
        QTest::newRow("Ctrl+Home") << (Qt::CTRL | Qt::Key_Home).toCombined() << true;
    }
    void editorClaimsOnlyItsOwnKeys() {
        QFETCH(int, combined);
        QFETCH(bool, editorKey);
        const QKeyCombination key = QKeyCombination::fromCombined(combined);
        MainWindowFixture f;
        f.start();
        f.type(QStringLiteral("some text"));
        // Qt sends ShortcutOverride before matching shortcuts; a widget that accepts it receives
        // the key as a normal press and the shortcut does not fire.
        QKeyEvent override(QEvent::ShortcutOverride, key.key(), key.keyboardModifiers());
        // A new event starts out accepted, so it is ignored first; afterwards isAccepted is true
        // only if the editor itself claimed the key.
        override.ignore();
        QCoreApplication::sendEvent(f.form->editor(), &override);
        QCOMPARE(override.isAccepted(), editorKey);
    }
};

MIREVO_TEST(ShortcutTest)
#include "ShortcutTest.moc"
