// The command toolbar's buttons are the menu items' own actions: one command,
// one enabled state, whether it runs from the menu, its shortcut or the button.
#include "TestRegistry.h"
#include "TestSupport.h"
#include "app/DocumentSession.h"
#include "colors/PaletteDialog.h"
#include "generators/TableEditor.h"
#include "links/LinkFileListDialog.h"
#include "lists/TagTextListWindow.h"
#include "markup/CommandToolbar.h"
#include "search/CommentSearchWindow.h"
#include "search/FindReplaceWindow.h"
#include "editor/EditorView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace mirevo;
using mirevo::test::MainWindowFixture;

namespace {

// True only if some child of the given class is visible. A window that was created and then hidden
// does not count.
template <class Window> bool shown(MainWindow& form) {
    for (Window* w : form.findChildren<Window*>()) {
        if (w->isVisible())
            return true;
    }
    return false;
}

// The class of the modal dialog the action opened; the dialog is closed.
QString modalOpenedBy(const std::function<void()>& open) {
    QString opened;
    // The zero-delay timer is queued before `open()` runs and fires inside the modal dialog's own
    // event loop. It records the dialog's class and closes it, which lets `open()` return. With no
    // modal widget, an empty string comes back.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    open();
    return opened;
}

// A command with a menu item and a toolbar button: what is done before the
// click (on an opened page "<P>"), and whether the command ran.
struct Command {
    const char* name;
    // A pointer to a `MainMenu` member, so one static table works for the menu of whichever window
    // a test creates.
    QAction* MainMenu::*item;
    // Runs before the click and puts the document in the state the command needs to be enabled and
    // to show an effect.
    std::function<void(MainWindowFixture&)> prepare;
    std::function<bool(MainWindowFixture&)> ran;
};

QString pagePath(const MainWindowFixture& f) {
    return f.path(QStringLiteral("page.html"));
}

QString clipboardText() {
    return QApplication::clipboard()->text();
}

// Every check in the table reaches the window through the fixture passed in, so the table is built
// once and shared by all rows.
const std::vector<Command>& commands() {
    using M = MainMenu;
    auto none = [](MainWindowFixture&) {};
    auto caption = [](const char* name) {
        return [name](MainWindowFixture& f) {
            return f.form->windowTitle() ==
                   QStringLiteral("Mirevo　－　") + QString::fromUtf8(name);
        };
    };
    // Selects the three characters of "<P>", that is, the whole opened page.
    auto select = [](MainWindowFixture& f) { f.editor().select(0, 3); };
    static const std::vector<Command> table{
        {"new HTML", &M::newHtmlAction, none, caption("新規.htm")},
        {"new text", &M::newTextAction, none, caption("新規.txt")},
        {"open", &M::openAction,
         [](MainWindowFixture& f) { f.platform.openAnswers = {std::nullopt}; },
         [](MainWindowFixture& f) { return f.platform.openDialogs.size() == 1; }},
        {"save", &M::saveAction, [](MainWindowFixture& f) { f.type(QStringLiteral("x")); },
         [](MainWindowFixture& f) {
             // After an "x" is typed, Save has to clear the changed mark and leave on disk exactly
             // the editor's text as Latin-1 bytes.
             return !f.form->isChanged() &&
                    test::readFileBytes(pagePath(f)) == f.editor().model().text().toLatin1();
         }},
        {"find", &M::findReplaceAction, none,
         [](MainWindowFixture& f) { return shown<FindReplaceWindow>(*f.form); }},
        {"comment search", &M::commentSearchAction, none,
         [](MainWindowFixture& f) { return shown<CommentSearchWindow>(*f.form); }},
        {"undo", &M::undoAction, [](MainWindowFixture& f) { f.type(QStringLiteral("x")); },
         [](MainWindowFixture& f) { return f.editor().model().text() == QStringLiteral("<P>"); }},
        {"cut", &M::cutAction, select,
         [](MainWindowFixture& f) {
             return f.editor().model().text().isEmpty() && clipboardText() == QStringLiteral("<P>");
         }},
        {"copy", &M::copyAction,
         [select](MainWindowFixture& f) {
             // The clipboard starts with "old", so a Copy that does nothing fails the check below.
             QApplication::clipboard()->setText(QStringLiteral("old"));
             select(f);
         },
         [](MainWindowFixture& f) {
             return f.editor().model().text() == QStringLiteral("<P>") &&
                    clipboardText() == QStringLiteral("<P>");
         }},
        {"paste", &M::pasteAction,
         [select](MainWindowFixture& f) {
             QApplication::clipboard()->setText(QStringLiteral("Q"));
             select(f);
         },
         [](MainWindowFixture& f) { return f.editor().model().text() == QStringLiteral("Q"); }},
        {"link file list", &M::linkFileListAction,
         // The list is available when it is kept.
         [](MainWindowFixture& f) { f.form->menu().linkFileListAction->setEnabled(true); },
         [](MainWindowFixture& f) { return shown<LinkFileListDialog>(*f.form); }},
        {"table editor", &M::tableEditorAction, none,
         [](MainWindowFixture& f) { return shown<TableEditor>(*f.form); }},
        {"preview", &M::previewAction, none,
         [](MainWindowFixture& f) {
             // Preview has to hand the page's absolute path, and nothing else, to the platform's
             // shell open.
             return f.platform.shellOpened ==
                    QStringList{QFileInfo(pagePath(f)).absoluteFilePath()};
         }},
        {"tag and text list", &M::tagTextListAction, none,
         [](MainWindowFixture& f) { return shown<TagTextListWindow>(*f.form); }},
    };
    return table;
}

} // namespace

class CommandActionsTest : public QObject {
    Q_OBJECT
private slots:
    void button_isTheMenuItem_andRunsItsCommand_data() {
        QTest::addColumn<int>("row");
        // Each row stores an index into `commands()`, and the row's name is the command's name.
        for (int i = 0; i < int(commands().size()); ++i)
            QTest::newRow(commands()[std::size_t(i)].name) << i;
    }
    void button_isTheMenuItem_andRunsItsCommand() {
        QFETCH(int, row);
        const Command& command = commands()[std::size_t(row)];
        MainWindowFixture f;
        MainWindow& form = f.start();
        QVERIFY(test::writeFileBytes(pagePath(f), "<P>"));
        QVERIFY(form.documents().openDocument(pagePath(f), true));
        QAction* item = form.menu().*command.item;

        // `defaultAction` being the menu item itself, not an equal copy, is what shares one
        // enabled state between the menu and the button.
        auto* button = qobject_cast<QToolButton*>(form.commandToolbar()->widgetForAction(item));
        QVERIFY(button);
        QCOMPARE(button->defaultAction(), item);
        bool inMenu = false;
        // A menu the action was added to shows up among the action's associated objects.
        for (QObject* user : item->associatedObjects())
            inMenu = inMenu || qobject_cast<QMenu*>(user);
        QVERIFY(inMenu);

        // `prepare` runs before the enabled check, because Save, Cut, Copy and Paste are only
        // enabled after it (a change or a selection).
        command.prepare(f);
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(command.ran(f));
    }

    // The palette command opens a modal dialog, the palette by default.
    void paletteButton_isTheMenuItem_andOpensTheDialog() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        QAction* item = form.menu().colorDialogAction;
        auto* button = qobject_cast<QToolButton*>(form.commandToolbar()->widgetForAction(item));
        QVERIFY(button);
        QCOMPARE(button->defaultAction(), item);
        // The opened dialog is identified by its class name and closed from inside its own event
        // loop by `modalOpenedBy`.
        QCOMPARE(modalOpenedBy([&] { QTest::mouseClick(button, Qt::LeftButton); }),
                 QString::fromLatin1(PaletteDialog::staticMetaObject.className()));
    }

    // A disabled menu item disables its button: Save before any change.
    void disabledItem_disablesItsButton() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        QWidget* button = form.commandToolbar()->widgetForAction(form.menu().saveAction);
        QVERIFY(!button->isEnabled());
        // A save answer is queued so that a dialog opened by mistake would still return. The empty
        // dialog list below shows that the disabled button did nothing.
        f.platform.saveAnswers = {std::nullopt};
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(f.platform.saveDialogs.isEmpty());
        f.type(QStringLiteral("x"));
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        // The document is untitled, so an enabled Save opens exactly one save dialog.
        QCOMPARE(f.platform.saveDialogs.size(), 1);
    }

    // The colour button has no menu item: its action belongs to the colour
    // commands alone.
    void colorButton_isNoMenuItem() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        // The toolbar must show this action even though no menu holds it.
        QAction* action = form.commandToolbar()->colorButton();
        QVERIFY(action);
        QVERIFY(form.commandToolbar()->widgetForAction(action));
        for (QObject* user : action->associatedObjects())
            QVERIFY(!qobject_cast<QMenu*>(user));
    }
};

MIREVO_TEST(CommandActionsTest)
#include "CommandActionsTest.moc"
