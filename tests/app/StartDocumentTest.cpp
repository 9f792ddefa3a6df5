// The document named on the command line loads after the window is shown.
#include "TestRegistry.h"
#include "TestSupport.h"
#include "markup/CommandToolbar.h"
#include "editor/EditorView.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

using namespace mirevo;

class StartDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void afterLoadingTheEditorKeepsTheFocusAndEverythingTakesInputAgain() {
        QTemporaryDir dir;
        SharedState state;
        ScriptedPlatform platform;
        const QString page = dir.filePath(QStringLiteral("page.html"));
        test::writeFileBytes(page, "<p>page</p>\n");
        StartOptions options;
        options.settingsPath = dir.filePath(QStringLiteral("mirevo.ini"));
        options.programFolder = dir.path();
        options.commandLinePath = page;
        // The window is built directly, not through the fixture, so commandLinePath can name the
        // page before load runs.
        MainWindow form(state, platform, options);
        form.load();
        form.show();
        form.activateWindow();
        // The window must be active before hasFocus means anything; the editor already has the
        // focus before the document is opened.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(form.editor()->hasFocus());

        // After loading, the text matches the file, the editor keeps the focus, the menu and
        // command toolbar take input again, and no override cursor is left set.
        form.openStartDocument();
        QCOMPARE(form.editor()->model().text(), QStringLiteral("<p>page</p>\n"));
        QVERIFY(form.editor()->hasFocus());
        QVERIFY(form.menuBar()->isEnabled());
        QVERIFY(form.commandToolbar()->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }
};

MIREVO_TEST(StartDocumentTest)
#include "StartDocumentTest.moc"
