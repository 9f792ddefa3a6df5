// The tag and text list and the tool box in the running program: their menu
// items and toolbar button, the tool box at start-up, focus following with
// the mouse, and the lists surviving a restart.
#include "TestRegistry.h"
#include "TestSupport.h"
#include "lists/TagTextListWindow.h"
#include "markup/ColorSwatch.h"
#include "markup/CommandToolbar.h"
#include "markup/TagToolbar.h"
#include "markup/ToolBox.h"
#include "editor/EditorView.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace mirevo;
using mirevo::test::MainWindowFixture;
using mirevo::test::writeFileBytes;

namespace {

// Returns the first visible child of that type, or null. A created but hidden window counts as
// closed, which is how the tests tell open from closed.
template <class Window> Window* shown(MainWindow& form) {
    for (Window* w : form.findChildren<Window*>()) {
        if (w->isVisible())
            return w;
    }
    return nullptr;
}

// Goes through the toolbar's button for the action, as a user's click would, rather than
// triggering the action itself.
void clickCommand(MainWindow& form, QAction* action) {
    QTest::mouseClick(form.commandToolbar()->widgetForAction(action), Qt::LeftButton);
}

// Finds the grid button whose default action is the tool box's action at that index, or null if
// none matches.
QToolButton* toolBoxButton(ToolBox& box, int index) {
    for (auto* b : box.buttonGrid()->findChildren<QToolButton*>()) {
        if (b->defaultAction() == box.button(index))
            return b;
    }
    return nullptr;
}

// Closes the program as the user would and starts it again on the same settings file.
void restart(MainWindowFixture& f) {
    // close() runs the program's own closing path, which writes the settings file. The reset and
    // the emptied SharedState then make start() read everything back from that file alone.
    f.form->close();
    f.form.reset();
    f.state = SharedState{};
    f.start();
}

// The main window at 160, 0 and 620 x 500 pixels, so that the tool box fits
// to its left without overlapping it and the toolbars show every button.
void placeMainWindowRight(MainWindowFixture& f, bool toolBox = true) {
    // The stored values are 15 times the pixel figures above: X 2400 gives 160, Width 9300 gives
    // 620 and Height 7500 gives 500. ToolBoxVisibility is True or False from the flag.
    writeFileBytes(f.path(QStringLiteral("mirevo.ini")),
                   QByteArrayLiteral("[WindowPos]\nX=2400\nY=0\nWidth=9300\nHeight=7500\nState=0\n"
                                     "[Tool]\nToolBoxVisibility=") +
                       (toolBox ? "True" : "False") + "\n");
}

} // namespace

class ListWiringTest : public QObject {
    Q_OBJECT
private slots:
    void toolList_opensAndCloses_data() {
        QTest::addColumn<bool>("button");
        QTest::newRow("menu item") << false;
        QTest::newRow("toolbar button") << true;
    }
    void toolList_opensAndCloses() {
        QFETCH(bool, button);
        MainWindowFixture f;
        MainWindow& form = f.start();
        QAction* item = form.menu().tagTextListAction;
        // The menu item and the toolbar button share one action, so the tick must follow either
        // way of toggling.
        auto toggle = [&] { button ? clickCommand(form, item) : item->trigger(); };
        toggle();
        TagTextListWindow* list = shown<TagTextListWindow>(form);
        QVERIFY(list);
        QVERIFY(item->isChecked());
        // The list is its own top-level window, yet parented to the main window.
        QCOMPARE(list->parentWidget(), &form);
        QVERIFY(list->isWindow());
        toggle();
        QVERIFY(!item->isChecked());
        QVERIFY(!shown<TagTextListWindow>(form));
        toggle();
        QVERIFY(item->isChecked());
        QVERIFY(shown<TagTextListWindow>(form));
    }

    void toolList_closeBoxClearsTick() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        form.menu().tagTextListAction->trigger();
        // Closing through the window's own close box must clear the menu tick, and the next
        // trigger must reopen it ticked.
        shown<TagTextListWindow>(form)->close();
        QVERIFY(!form.menu().tagTextListAction->isChecked());
        form.menu().tagTextListAction->trigger();
        QVERIFY(shown<TagTextListWindow>(form));
        QVERIFY(form.menu().tagTextListAction->isChecked());
    }

    void tagList_deleteThenRegister_survivesRestart() {
        MainWindowFixture f;
        // Start with one tag pair and one custom text, so the tag list shows exactly one entry.
        writeFileBytes(
            f.path(QStringLiteral("mirevo.ini")),
            "[TagText]\ncnt=0\n0=<B>\n[CloseTagText]\n0=</B>\n[CustamText]\ncnt=0\n0=$\n");
        MainWindow& form = f.start();
        form.menu().tagTextListAction->trigger();
        TagTextListWindow* list = shown<TagTextListWindow>(form);
        QCOMPARE(list->entryList(TagTextListWindow::TagKind)->count(), 1);
        list->deleteEntryAction()->trigger();
        // Deleting the only tag leaves one empty slot in the state rather than an empty list.
        QCOMPARE(f.state.TagText, QStringList{""});
        // The bare name typed here is stored with angle brackets and a matching closing tag, as
        // checked after the restart: "<FONT COLOR=red>" and "</FONT>".
        QTest::keyClicks(list->entryBox(), QStringLiteral("FONT COLOR=red"));
        QTest::mouseClick(list->registerButton(), Qt::LeftButton);
        QTest::mouseClick(list->kindOption(TagTextListWindow::TextKind), Qt::LeftButton);
        list->entryBox()->clear();
        // Leading blanks in a text entry must survive saving and reloading unchanged.
        QTest::keyClicks(list->entryBox(), QStringLiteral("  two blanks"));
        QTest::mouseClick(list->registerButton(), Qt::LeftButton);
        restart(f);
        QCOMPARE(f.state.TagText, QStringList{"<FONT COLOR=red>"});
        QCOMPARE(f.state.CloseTagText, QStringList{"</FONT>"});
        QCOMPARE(f.state.customTexts, QStringList{"  two blanks"});
        f.form->menu().tagTextListAction->trigger();
        list = shown<TagTextListWindow>(*f.form);
        QCOMPARE(list->entryList(TagTextListWindow::TagKind)->item(0)->text(),
                 QStringLiteral("<FONT COLOR=red>"));
        QCOMPARE(list->entryList(TagTextListWindow::TextKind)->item(0)->text(),
                 QStringLiteral("  two blanks"));
        QVERIFY(f.platform.allAnswered());
    }

    void toolBox_atStart_followsSetting_data() {
        QTest::addColumn<bool>("visible");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void toolBox_atStart_followsSetting() {
        QFETCH(bool, visible);
        MainWindowFixture f;
        placeMainWindowRight(f, visible);
        MainWindow& form = f.start();
        QCOMPARE(form.menu().showToolBoxAction->isChecked(), visible);
        ToolBox* box = shown<ToolBox>(form);
        QCOMPARE(box != nullptr, visible);
        // The main window stays the active one, with the focus in the editor.
        QVERIFY(form.isActiveWindow());
        if (!visible)
            return;
        const QRect screen = form.screen()->geometry();
        // The box sits against the main window's left edge at x 160, so its x is 160 minus its
        // width. Its y is a third of the screen's height below the screen top: a 900-pixel screen
        // at top 0 gives 300.
        QCOMPARE(box->pos(), QPoint(160 - box->width(), screen.top() + screen.height() / 3));
        QCOMPARE(box->parentWidget(), &form);
    }

    void toolBox_closeBoxClearsTick_nextStartShowsItAgain() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        QAction* item = form.menu().showToolBoxAction;
        ToolBox* box = shown<ToolBox>(form);
        QVERIFY(box);
        box->close();
        QVERIFY(!item->isChecked());
        // The close box hides the tool box for this session only; the stored setting stays on.
        QVERIFY(f.state.ToolBoxVisibility);
        item->trigger();
        QVERIFY(item->isChecked());
        QVERIFY(shown<ToolBox>(form));
        item->trigger();
        QVERIFY(!item->isChecked());
        QVERIFY(!shown<ToolBox>(form));
        restart(f);
        // Even after the menu item hid it before closing, the next start shows the tool box ticked
        // again.
        QVERIFY(f.form->menu().showToolBoxAction->isChecked());
        QVERIFY(shown<ToolBox>(*f.form));
    }

    void toolBox_insertsIntoEditor_switchesIndependent() {
        MainWindowFixture f;
        placeMainWindowRight(f);
        MainWindow& form = f.start();
        ToolBox* box = shown<ToolBox>(form);
        f.type(QStringLiteral("abc"));
        f.editor().select(0, 3);
        // Shift-click on button 5 wraps the selected "abc" in <H1> and </H1>, and the main window
        // keeps the focus in the editor.
        QTest::mouseClick(toolBoxButton(*box, 5), Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(f.editor().model().text(), QStringLiteral("<H1>abc</H1>"));
        QVERIFY(form.isActiveWindow());
        QVERIFY(f.editor().hasFocus());
        // The tool box's switch leaves the tag toolbar alone, and the other way round.
        QTest::mouseClick(box->switchBar()->widgetForAction(box->closeSwitch()), Qt::LeftButton);
        QTest::mouseClick(form.tagToolbar()->widgetForAction(form.tagToolbar()->button(12)),
                          Qt::LeftButton);
        QTest::mouseClick(toolBoxButton(*box, 5), Qt::LeftButton);
        QTest::mouseClick(box->switchBar()->widgetForAction(box->closeSwitch()), Qt::LeftButton);
        QTest::mouseClick(form.tagToolbar()->widgetForAction(form.tagToolbar()->button(14)),
                          Qt::LeftButton);
        QTest::mouseClick(toolBoxButton(*box, 6), Qt::LeftButton);
        QCOMPARE(f.editor().model().text(), QStringLiteral("<H1>abc</H1><B></H1><H2>"));
        QVERIFY(form.saveButton()->isEnabled());
    }

    void focusFollowing_data() {
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void focusFollowing() {
        QFETCH(bool, on);
        MainWindowFixture f;
        placeMainWindowRight(f);
        MainWindow& form = f.start();
        // Set after start through the shared state, which the running window consults as the mouse
        // moves, as the mid-run switch below also relies on.
        f.state.ToolBoxFocus = on;
        ToolBox* box = shown<ToolBox>(form);
        QVERIFY(box);
        QVERIFY(form.isActiveWindow());

        // Over the tool box: it becomes the active window.
        QTest::mouseMove(toolBoxButton(*box, 3), QPoint(5, 5));
        // Two moves, onto a button and then across the grid, give the box mouse movement inside
        // it.
        QTest::mouseMove(box->buttonGrid(), QPoint(120, 100));
        if (on) {
            QTRY_VERIFY(box->isActiveWindow());
            QVERIFY(f.state.ToolBoxHasFocus);
        } else {
            // With following off nothing should change. The short wait gives a wrong activation
            // time to appear before the check.
            QTest::qWait(20);
            QVERIFY(form.isActiveWindow());
            QVERIFY(f.editor().hasFocus());
            // Activated by hand so that the next step starts, in both rows, with the tool box
            // active.
            box->activateWindow();
            QTRY_VERIFY(box->isActiveWindow());
        }

        // Over the editor: the main window takes the focus back into it.
        QTest::mouseMove(f.editor().viewport(), QPoint(40, 40));
        if (on) {
            QTRY_VERIFY(form.isActiveWindow());
            QVERIFY(f.editor().hasFocus());
            QVERIFY(!f.state.ToolBoxHasFocus);
        } else {
            QTest::qWait(20);
            QVERIFY(box->isActiveWindow());
            form.activateWindow();
            QTRY_VERIFY(form.isActiveWindow());
        }

        // The colour list keeps the focus under the mouse; the toolbar around it does not.
        QComboBox* combo = form.commandToolbar()->colorList();
        // Focus in the colour list must survive the mouse passing over the list and its swatch.
        // Moving over the undo button or the tag toolbar hands focus to the editor only when
        // following is on.
        combo->setFocus();
        QTest::mouseMove(combo, QPoint(10, 5));
        QTest::mouseMove(form.commandToolbar()->swatch(), QPoint(3, 3));
        QVERIFY(combo->hasFocus());
        QTest::mouseMove(form.commandToolbar()->widgetForAction(form.menu().undoAction),
                         QPoint(6, 6));
        QCOMPARE(f.editor().hasFocus(), on);
        // Focus goes back into the list before each move, so each move is judged on its own.
        combo->setFocus();
        QTest::mouseMove(form.tagToolbar(), QPoint(form.tagToolbar()->width() - 4, 4));
        QCOMPARE(f.editor().hasFocus(), on);

        // Switched off while running (as the find window does): no more changes.
        f.state.ToolBoxFocus = false;
        combo->setFocus();
        QTest::mouseMove(f.editor().viewport(), QPoint(60, 60));
        QVERIFY(combo->hasFocus());
        QTest::mouseMove(toolBoxButton(*box, 8), QPoint(4, 4));
        QTest::qWait(20);
        QVERIFY(form.isActiveWindow());
    }
};

MIREVO_TEST(ListWiringTest)
#include "ListWiringTest.moc"
