// The table editor and the gradient text dialog as the main window opens
// them: from the Tool menu and the table button, owned, one at a time, and
// inserting as one undoable edit.
#include "TestRegistry.h"
#include "TestSupport.h"
#include "app/EditCommands.h"
#include "generators/GradientTextDialog.h"
#include "generators/TableEditor.h"
#include "markup/CommandToolbar.h"
#include "editor/EditorView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace mirevo;
using mirevo::test::MainWindowFixture;
using namespace Qt::Literals::StringLiterals;

namespace {

// Looks up the toolbar widget created for the table editor action, so the click takes the same
// route as a user pressing the table button rather than triggering the action directly; a failed
// QVERIFY here ends only this helper, not the calling test.
void clickTableButton(MainWindow& form) {
    QWidget* button = form.commandToolbar()->widgetForAction(form.menu().tableEditorAction);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Finds any QAbstractButton by object name, so the same helper clicks push buttons and check boxes
// such as noCommentsCheck.
void clickButton(QWidget* window, const char* name) {
    auto* button = window->findChild<QAbstractButton*>(QLatin1String(name));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Runs pending deferred deletions at once; the checks that follow expect a closed generator window
// to be gone from the main window's children only after this has run.
void deleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class GeneratorWiringTest : public QObject {
    Q_OBJECT
private slots:
    // The editor must be a separate top-level window whose parent is the main window, so the main
    // window owns it and finds it among its children.
    void tableEditor_opensOnceFromMenuAndButton() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        form.menu().tableEditorAction->trigger();
        const QList<TableEditor*> opened = form.findChildren<TableEditor*>();
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened[0]->isVisible());
        QVERIFY(opened[0]->isWindow());
        QCOMPARE(opened[0]->parentWidget(), &form);

        // Opening again brings the same window forward, also from the button.
        clickTableButton(form);
        // Comparing the whole list, not just its size, shows the second open reused the same
        // window instead of making another.
        QCOMPARE(form.findChildren<TableEditor*>(), opened);

        // Once the window is closed and deleted, the next click must build a fresh one.
        opened[0]->close();
        deleteClosedWindows();
        QVERIFY(form.findChildren<TableEditor*>().isEmpty());
        clickTableButton(form);
        QCOMPARE(form.findChildren<TableEditor*>().size(), 1);
        QVERIFY(form.findChildren<TableEditor*>()[0]->isVisible());
    }

    void tableEditor_insertsOneUndoableEdit() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(u"abc"_s);
        // The expected text a + table + c shows this selection covers the b, which the table
        // replaces.
        f.editor().select(1, 1);
        form.menu().tableEditorAction->trigger();
        TableEditor* editor = form.findChild<TableEditor*>();
        QVERIFY(editor);
        clickButton(editor, "okButton");
        // The default table: one row with one empty cell, CR LF line ends and tab indents.
        const QString table = u"<TABLE>\r\n\t<TR>\r\n\t\t<TD></TD>\r\n\t</TR>\r\n</TABLE>\r\n"_s;
        QCOMPARE(f.editor().model().text(), u"a"_s + table + u"c"_s);
        QCOMPARE(QApplication::clipboard()->text(), table);
        QVERIFY(!editor->isVisible());
        // An enabled save action shows the document counts as changed after the insertion.
        QVERIFY(form.menu().saveAction->isEnabled());
        // One undo brings back abc, so removing the b and inserting the table form a single undo
        // step.
        form.edits().undo();
        QCOMPARE(f.editor().model().text(), u"abc"_s);
        QVERIFY(f.platform.allAnswered());
    }

    void gradient_opensOnceAndInsertsThroughTheMainWindow() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(u"xy"_s);
        f.editor().setSelStart(1);
        // Triggered twice on purpose: the checks below expect one dialog, not two.
        form.menu().gradientTextAction->trigger();
        form.menu().gradientTextAction->trigger();
        const QList<GradientTextDialog*> opened = form.findChildren<GradientTextDialog*>();
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened[0]->isWindow());
        auto* text = opened[0]->findChild<QPlainTextEdit*>(u"textBox"_s);
        QVERIFY(text);
        QTest::keyClicks(text, u"ab"_s);
        // Ticking noCommentsCheck leaves out the start and end marker comments, so the result
        // below is bare tags; both are black because no colour was picked.
        clickButton(opened[0], "noCommentsCheck");
        QVERIFY(opened[0]->findChild<QAbstractButton*>(u"noCommentsCheck"_s)->isChecked());
        clickButton(opened[0], "composeButton");
        // Two characters with a black start and end colour give two black tags, placed at the
        // caret between x and y.
        QCOMPARE(f.editor().model().text(), u"x<FONT COLOR=\"#000000\">a</FONT><FONT "
                                   u"COLOR=\"#000000\">b</FONT>y"_s);
        QVERIFY(!opened[0]->isVisible());
        form.edits().undo();
        QCOMPARE(f.editor().model().text(), u"xy"_s);
    }
};

MIREVO_TEST(GeneratorWiringTest)
#include "GeneratorWiringTest.moc"
