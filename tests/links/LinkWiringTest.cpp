// The link windows in the whole program: the Tool menu items and the
// toolbar button, the windows hearing of each other, and the list surviving
// a restart as the option says.
#include "TestRegistry.h"

#include "LinkTestSupport.h"
#include "TestSupport.h"
#include "links/LinkFileChooser.h"
#include "links/LinkFileListDialog.h"
#include "links/LinkList.h"
#include "markup/CommandToolbar.h"
#include "editor/EditorView.h"

#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>

using namespace mirevo;
using namespace mirevo::test;

namespace {

// Returns the first child of the form with the given type that is visible, or null. A window of
// that type that is still parented to the form but hidden does not count, so this tells whether a
// window is showing, not whether one exists.
template <class Window> Window* shownWindow(MainWindow& form) {
    for (Window* w : form.findChildren<Window*>()) {
        if (w->isVisible())
            return w;
    }
    return nullptr;
}

// Clicks the widget that the command toolbar made for the action, as a user clicks the toolbar
// button. If the toolbar has no widget for it, QVERIFY records the failure and returns from this
// helper only, so the calling test goes on to its next check.
void clickToolbarButton(MainWindow& form, QAction* action) {
    QWidget* button = form.commandToolbar()->widgetForAction(action);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Each test here calls this before start(), so the program starts up with this ini text already in
// the fixture's folder.
void writeIni(MainWindowFixture& f, const QByteArray& text) {
    QVERIFY(writeFileBytes(f.path(QStringLiteral("mirevo.ini")), text));
}

} // namespace

class LinkWiringTest : public QObject {
    Q_OBJECT
private slots:
    // The menu opens the chooser below 30 entries and refuses from 30 on.
    void chooserMenu_limit_data() {
        // The rows sit on both sides of the limit: 29 stored links still open the chooser, while
        // 30 and 31 show the limit message instead.
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("opens");
        QTest::newRow("29") << 29 << true;
        QTest::newRow("30") << 30 << false;
        QTest::newRow("31") << 31 << false;
    }
    void chooserMenu_limit() {
        QFETCH(int, count);
        QFETCH(bool, opens);
        MainWindowFixture f;
        MainWindow& form = f.start();
        for (int i = 0; i < count; ++i)
            storeLink(f.state, QStringLiteral("p%1.htm").arg(i), QString());
        // A refused opening shows one message box; one queued Ok answers it, and allAnswered below
        // checks that the answer was used up.
        if (!opens)
            f.platform.messageAnswers.push_back(MsgResult::Ok);
        form.menu().chooseLinkFilesAction->trigger();
        LinkFileChooser* chooser = shownWindow<LinkFileChooser>(form);
        QCOMPARE(chooser != nullptr, opens);
        QCOMPARE(f.platform.messageTexts(),
                 opens ? QStringList() : QStringList{linkLimitMessage()});
        QVERIFY(f.platform.allAnswered());
        if (chooser) {
            // The chooser is owned by the main window but shows as its own modal window, with one
            // earlier-list line for each stored link.
            QCOMPARE(chooser->parentWidget(), &form);
            QVERIFY(chooser->isWindow() && chooser->isModal());
            QCOMPARE(chooser->earlierList()->count(), count);
            // Asked again, the open window comes forward: still one.
            form.menu().chooseLinkFilesAction->trigger();
            // Triggering the menu item again must bring the open chooser forward, not build a
            // second one.
            QCOMPARE(form.findChildren<LinkFileChooser*>().size(), qsizetype(1));
        }
    }

    // With the list not kept the menu item is off, and with it the toolbar
    // button, which is the same action.
    void listButton_followsTheMenuItem_data() {
        QTest::addColumn<bool>("saveLink");
        QTest::newRow("kept") << true;
        QTest::newRow("not kept") << false;
    }
    void listButton_followsTheMenuItem() {
        QFETCH(bool, saveLink);
        MainWindowFixture f;
        // The kept case stores one link, a.htm, so the list has one line to show. The not-kept
        // case stores none, and the list command should then be disabled.
        writeIni(f, saveLink ? "[Tool]\r\nSaveLink=True\r\n[LinkFile]\r\nFileCount=1\r\n0=a.htm\r\n"
                             : "[Tool]\r\nSaveLink=False\r\n");
        MainWindow& form = f.start();
        QCOMPARE(form.menu().linkFileListAction->isEnabled(), saveLink);
        QVERIFY(form.menu().chooseLinkFilesAction->isEnabled());
        // When the action is disabled, its toolbar button is too, so the click opens nothing and
        // the test ends early.
        clickToolbarButton(form, form.menu().linkFileListAction);
        LinkFileListDialog* list = shownWindow<LinkFileListDialog>(form);
        if (!saveLink) {
            QVERIFY(!list);
            return;
        }
        QVERIFY(list);
        QCOMPARE(list->linkList()->count(), 1);
        QTest::mouseClick(list->cancelButton(), Qt::LeftButton);
        // QTRY_VERIFY polls, so a dialog that hides a little after the click event has been
        // handled still passes.
        QTRY_VERIFY(!shownWindow<LinkFileListDialog>(form));
        form.menu().linkFileListAction->trigger();
        QVERIFY(shownWindow<LinkFileListDialog>(form));
    }

    // Both windows open: a link stored in the chooser appears in the list,
    // and a deletion in the list leaves the chooser's lists aligned.
    void openWindows_followEachOther() {
        QTemporaryDir dir;
        QVERIFY(makeTree(dir.path(), {"site/page.htm", "site/top.htm"}));
        MainWindowFixture f;
        MainWindow& form = f.start();
        storeLink(f.state, QStringLiteral("old.htm"), QString());
        // The base folder is set after start() and before either window opens, so both windows see
        // it.
        f.state.baseFolder = QDir::cleanPath(dir.path() + QStringLiteral("/site"));
        form.menu().linkFileListAction->trigger();
        form.menu().chooseLinkFilesAction->trigger();
        LinkFileChooser* chooser = shownWindow<LinkFileChooser>(form);
        LinkFileListDialog* list = shownWindow<LinkFileListDialog>(form);
        QVERIFY(chooser && list);
        // Each file is clicked in the chooser and added with Continue. The list dialog, already
        // open, then grows from 1 line (old.htm) to 3, with top.htm last at row 2.
        for (const char* name : {"page.htm", "top.htm"}) {
            QVERIFY(clickFile(chooser->fileList(), QLatin1String(name)));
            QTest::mouseClick(chooser->continueButton(), Qt::LeftButton);
        }
        QCOMPARE(list->linkList()->count(), 3);
        QCOMPARE(list->linkList()->item(2)->text(), QStringLiteral("top.htm"));
        // Deleting row 1 (page.htm) in the list must also reach the chooser. old.htm stays in its
        // earlier list and top.htm stays the one chosen line.
        clickLine(list->linkList(), 1);
        QTest::mouseClick(list->deleteButton(), Qt::LeftButton);
        QCOMPARE(chooser->earlierList()->count(), 1);
        QCOMPARE(chooser->chosenList()->count(), 1);
        QCOMPARE(chooser->chosenList()->item(0)->text(), QStringLiteral("top.htm"));
        // Deleting row 0 (old.htm) empties the earlier list. top.htm has moved to the front of
        // LinkFile, as the check below shows.
        clickLine(list->linkList(), 0);
        QTest::mouseClick(list->deleteButton(), Qt::LeftButton);
        QCOMPARE(chooser->earlierList()->count(), 0);
        clickLine(chooser->chosenList(), 0);
        QCOMPARE(chooser->baseView()->toPlainText(), f.state.baseFolder);
        QCOMPARE(f.state.LinkFile[0], QStringLiteral("top.htm"));
        QVERIFY(f.platform.allAnswered());
    }

    // The list pasted from the toolbar button lands in the editor.
    void listButton_insertsIntoEditor() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        storeLink(f.state, QStringLiteral("img/a.gif"), QString());
        f.type(QStringLiteral("Logo"));
        // Selects the four characters of "Logo" so that the anchor wraps them.
        f.editor().select(0, 4);
        clickToolbarButton(form, form.menu().linkFileListAction);
        LinkFileListDialog* list = shownWindow<LinkFileListDialog>(form);
        QVERIFY(list);
        // The dialog is made active before the click so the click reaches its button.
        QVERIFY(QTest::qWaitForWindowActive(list));
        // Shift-clicking the anchor button wraps the selection in an A tag for the stored link.
        // The edit also enables the main window's save button.
        QTest::mouseClick(list->anchorButton(), Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(f.editor().model().text(), QStringLiteral("<A HREF=\"img/a.gif\">Logo</A>"));
        QVERIFY(form.saveButton()->isEnabled());
    }

    // Stored links, their folders and the base folder come back after a
    // restart when the list is kept; with the option off the links are gone.
    void restart_keepsListAsOptionSays_data() {
        QTest::addColumn<bool>("saveLink");
        QTest::newRow("kept") << true;
        QTest::newRow("not kept") << false;
    }
    void restart_keepsListAsOptionSays() {
        QFETCH(bool, saveLink);
        QTemporaryDir dir;
        // The one file sits two folders below the base folder, so its stored name is relative:
        // img/a.gif, with the site as its folder.
        QVERIFY(makeTree(dir.path(), {"web/site/img/a.gif"}));
        const QString site = QDir::cleanPath(dir.path() + QStringLiteral("/web/site"));
        QByteArray ini;
        {
            MainWindowFixture f;
            writeIni(f, saveLink ? "[Tool]\r\nSaveLink=True\r\n" : "[Tool]\r\nSaveLink=False\r\n");
            MainWindow& form = f.start();
            f.state.baseFolder = site;
            form.menu().chooseLinkFilesAction->trigger();
            LinkFileChooser* chooser = shownWindow<LinkFileChooser>(form);
            QVERIFY(chooser);
            clickCheck(chooser->shownFolderCheck());
            // The img folder is opened with a double-click in the folder list before its file is
            // clicked and stored with OK.
            QVERIFY(openFolder(chooser->folderList(), site + QStringLiteral("/img")));
            QVERIFY(clickFile(chooser->fileList(), QStringLiteral("a.gif")));
            QTest::mouseClick(chooser->okButton(), Qt::LeftButton);
            QCOMPARE(f.state.FileCount, 1);
            QVERIFY(form.close());
            ini = readFileBytes(f.path(QStringLiteral("mirevo.ini")));
        }
        MainWindowFixture g;
        writeIni(g, ini);
        MainWindow& form = g.start();
        // The base folder comes back either way. The count, the name and the folder of the link
        // come back only when SaveLink is True.
        QCOMPARE(g.state.baseFolder, site);
        QCOMPARE(g.state.FileCount, saveLink ? 1 : 0);
        QCOMPARE(g.state.LinkFile[0], saveLink ? QStringLiteral("img/a.gif") : QString());
        QCOMPARE(g.state.LinkDir[0], saveLink ? site : QString());
        // A list that is not kept cannot be shown: its command is unavailable.
        QCOMPARE(form.menu().linkFileListAction->isEnabled(), saveLink);
        if (!saveLink)
            return;
        clickToolbarButton(form, form.menu().linkFileListAction);
        LinkFileListDialog* list = shownWindow<LinkFileListDialog>(form);
        QVERIFY(list);
        QCOMPARE(list->linkList()->count(), 1);
    }
};

MIREVO_TEST(LinkWiringTest)
#include "LinkWiringTest.moc"
