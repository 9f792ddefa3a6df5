// The search windows opened from the real main window's menu and toolbar.
#include "TestRegistry.h"
#include "TestSupport.h"
#include "markup/CommandToolbar.h"
#include "editor/EditorView.h"
#include "search/CommentSearchWindow.h"
#include "search/FindReplaceWindow.h"
#include "settings/ProfileFile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace mirevo;
using mirevo::test::MainWindowFixture;

namespace {

// Clicks the button that the command toolbar made for the action, so the toolbar route is tested
// and not only the action. QVERIFY fails the test when the toolbar shows no button for that
// action.
void clickToolbar(MainWindow& form, QAction* item) {
    QWidget* button = form.commandToolbar()->widgetForAction(item);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// Each slot builds its own MainWindowFixture, so no window, editor text or settings pass from one
// test to the next.
class SearchMainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The two rows run openers once through the menu actions and once through the toolbar buttons,
    // with the same checks.
    void openers_data() {
        QTest::addColumn<bool>("fromToolbar");
        QTest::newRow("menu") << false;
        QTest::newRow("toolbar") << true;
    }
    // Opening a search window that is already open must reuse it. The number of windows of each
    // type stays at one, and what the window shows is not reset.
    void openers() {
        QFETCH(bool, fromToolbar);
        MainWindowFixture f;
        MainWindow& form = f.start();
        // The text holds one comment whose body is "a", so the first item of the comment list can
        // be checked.
        f.editor().model().setText(QStringLiteral("<!--a-->"));
        // The lambda takes the route chosen by the data row, so the rest of the test is written
        // once.
        auto open = [&](QAction* item) {
            if (fromToolbar) {
                clickToolbar(form, item);
            } else {
                item->trigger();
            }
        };
        open(form.menu().findReplaceAction);
        auto* find = form.findChild<FindReplaceWindow*>();
        QVERIFY(find && find->isVisible());
        // isWindow shows that the find window is a top-level window and not a widget placed inside
        // the main window.
        QVERIFY(find->isWindow());
        // This text is typed before the second open and must still be there after it; a new or
        // reset window would lose it.
        find->keywordBox()->setEditText(QStringLiteral("kept"));
        open(form.menu().findReplaceAction);
        QCOMPARE(form.findChildren<FindReplaceWindow*>().size(), qsizetype(1));
        QCOMPARE(find->keywordBox()->currentText(), QStringLiteral("kept"));

        open(form.menu().commentSearchAction);
        auto* comments = form.findChild<CommentSearchWindow*>();
        QVERIFY(comments && comments->isVisible());
        QCOMPARE(comments->commentList()->item(0)->text(), QStringLiteral("a"));
        // The document now holds a different comment, yet after reopening the list still shows
        // "a", so reopening does not scan the document again.
        f.editor().model().setText(QStringLiteral("<!--b-->"));
        open(form.menu().commentSearchAction);
        QCOMPARE(form.findChildren<CommentSearchWindow*>().size(), qsizetype(1));
        QCOMPARE(comments->commentList()->item(0)->text(), QStringLiteral("a"));
    }

    // Replace all is one step for the Edit menu's undo, and makes the
    // document changed.
    void replaceAll_undoneByOneUndo() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        // "aXa" holds two matches of "a", and each is replaced by a text that itself contains "a".
        f.type(QStringLiteral("aXa"));
        form.menu().findReplaceAction->trigger();
        auto* find = form.findChild<FindReplaceWindow*>();
        find->keywordBox()->setEditText(QStringLiteral("a"));
        find->replacementBox()->setEditText(QStringLiteral("aa"));
        QTest::mouseClick(find->replaceAllCheck(), Qt::LeftButton);
        // Queues Ok for the one message box that the replacement shows; allAnswered at the end
        // checks that it was used.
        f.platform.messageAnswers.push_back(MsgResult::Ok);
        QTest::mouseClick(find->replaceButton(), Qt::LeftButton);
        // Each original "a" became "aa" once, so the inserted text was not searched again.
        QCOMPARE(f.editor().model().text(), QStringLiteral("aaXaa"));
        QCOMPARE(f.platform.messageTexts(),
                 QStringList{"文書内の全ての「a」を「aa」に変換しました"});
        // The test uses an enabled save button to see that the document is marked as changed.
        QVERIFY(form.saveButton()->isEnabled());
        f.editor().setFocus();
        // A single undo must restore the text from before both replacements.
        form.menu().undoAction->trigger();
        QCOMPARE(f.editor().model().text(), QStringLiteral("aXa"));
        QVERIFY(f.platform.allAnswered());
    }

    // The focus-following option is paused while the find window is open,
    // but the settings file keeps the user's choice.
    void toolBoxFocus_pausedWhileOpen_savedAsChosen() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        // The option is set after start, so the find window opens while it is on.
        f.state.ToolBoxFocus = true;
        form.menu().findReplaceAction->trigger();
        QVERIFY(!f.state.ToolBoxFocus);
        // close() returning true means the close was not cancelled, and the close writes
        // mirevo.ini.
        QVERIFY(form.close());
        ProfileFile ini;
        QCOMPARE(ini.load(f.path(QStringLiteral("mirevo.ini"))), ProfileFile::LoadResult::Loaded);
        QCOMPARE(ini.value(u"Tool", u"ToolBoxFocus"), QStringLiteral("True"));
        // After the close, the flag in shared state is back to the user's value too.
        QVERIFY(f.state.ToolBoxFocus);
    }

    void commentOption_savedInSettings() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        form.menu().commentSearchAction->trigger();
        auto* comments = form.findChild<CommentSearchWindow*>();
        // One click turns the option on, so the Comment key under [Tool] must then read True.
        QTest::mouseClick(comments->ownCommentsOnlyCheck(), Qt::LeftButton);
        QVERIFY(form.close());
        ProfileFile ini;
        QCOMPARE(ini.load(f.path(QStringLiteral("mirevo.ini"))), ProfileFile::LoadResult::Loaded);
        QCOMPARE(ini.value(u"Tool", u"Comment"), QStringLiteral("True"));
    }
};

// The .moc include below is needed because a Q_OBJECT class is defined in this .cpp file.
MIREVO_TEST(SearchMainWindowTest)
#include "SearchMainWindowTest.moc"
