// Every modeless window belongs to the main window: owned by it, kept above
// it by the window manager and left out of the task bar.
#include "TestRegistry.h"
#include "TestSupport.h"
#include "editor/EditorView.h"
#include "markup/ToolBox.h"

#include <QAction>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

using namespace mirevo;
using mirevo::test::MainWindowFixture;

namespace {

// The shown window of that object name among the main window's own.
QWidget* shownWindow(MainWindow& form, const QString& name) {
    for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() && child->isVisible() && child->objectName() == name)
            return child;
    }
    return nullptr;
}

} // namespace

class OwnedWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void modelessWindow_ownedAndAboveMainWindow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("opener"); // the menu item; empty: shown at start-up
        QTest::newRow("tool box at start-up") << "ToolBox" << "";
        QTest::newRow("table editor") << "TableEditor" << "tableEditorAction";
        QTest::newRow("gradient text") << "GradientTextDialog" << "gradientTextAction";
        QTest::newRow("find") << "FindReplaceWindow" << "findReplaceAction";
        QTest::newRow("comment search") << "CommentSearchWindow" << "commentSearchAction";
        QTest::newRow("tag and text list") << "TagTextListWindow" << "tagTextListAction";
    }
    void modelessWindow_ownedAndAboveMainWindow() {
        QFETCH(QString, name);
        QFETCH(QString, opener);
        MainWindowFixture f;
        MainWindow& form = f.start();
        if (!opener.isEmpty()) {
            auto* item = form.menuBar()->findChild<QAction*>(opener);
            QVERIFY(item);
            item->trigger();
        }
        QWidget* window = shownWindow(form, name);
        QVERIFY(window);
        QVERIFY(!window->isModal());
        // A dialog or tool window of the main window: the window manager keeps
        // it above its owner and leaves it out of the task bar.
        const Qt::WindowType type = window->windowType();
        QVERIFY2(type == Qt::Dialog || type == Qt::Tool, qPrintable(QString::number(type)));
        QVERIFY(window->windowHandle());
        QCOMPARE(window->windowHandle()->transientParent(), form.windowHandle());
        // A click in the editor leaves it shown.
        QTest::mouseClick(form.editor()->viewport(), Qt::LeftButton);
        QVERIFY(window->isVisible());
    }

    // Shown before its owner, the tool box would be stacked under it.
    void toolBoxAtStart_followsMainWindowOntoScreen() {
        MainWindowFixture f;
        StartOptions options;
        options.settingsPath = f.path(QStringLiteral("mirevo.ini"));
        options.programFolder = f.dir.path();
        MainWindow form(f.state, f.platform, options);
        form.load();
        QCoreApplication::processEvents();
        const ToolBox* box = form.findChild<ToolBox*>();
        QVERIFY(!box || !box->isVisible());
        form.show();
        QTRY_VERIFY(form.findChild<ToolBox*>() && form.findChild<ToolBox*>()->isVisible());
        QVERIFY(form.findChild<ToolBox*>()->windowHandle()->isVisible());
        QVERIFY(form.menu().showToolBoxAction->isChecked());
    }
};

MIREVO_TEST(OwnedWindowsTest)
#include "OwnedWindowsTest.moc"
