// The editor fills the window below the visible toolbars; the toolbar menu
// items show and hide the toolbars.
#include "TestRegistry.h"
#include "TestSupport.h"
#include "markup/AttributeToolbar.h"
#include "markup/CommandToolbar.h"
#include "markup/TagToolbar.h"
#include "editor/EditorView.h"

#include <QAction>
#include <QTest>

using namespace mirevo;
using mirevo::test::MainWindowFixture;

class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void toggles_hideToolbars_andEditorMovesUp_data() {
        QTest::addColumn<bool>("hideTag");
        QTest::addColumn<bool>("hideText");
        QTest::newRow("tag") << true << false;
        QTest::newRow("text") << false << true;
        QTest::newRow("both") << true << true;
    }
    void toggles_hideToolbars_andEditorMovesUp() {
        QFETCH(bool, hideTag);
        QFETCH(bool, hideText);
        MainWindowFixture f;
        MainWindow& form = f.start();
        // The editor's edges before any toggle. Every later check compares against them.
        const int top = form.editor()->geometry().top();
        const int bottom = form.editor()->geometry().bottom();
        int expectedShift = 0;
        if (hideTag) {
            // Heights are read before hiding, while each toolbar is still laid out.
            expectedShift += form.tagToolbar()->height();
            form.menu().showTagToolbarAction->trigger();
            QVERIFY(!form.menu().showTagToolbarAction->isChecked());
            QVERIFY(!form.tagToolbar()->isVisible());
        }
        if (hideText) {
            expectedShift += form.attributeToolbar()->height();
            form.menu().showAttributeToolbarAction->trigger();
            QVERIFY(!form.menu().showAttributeToolbarAction->isChecked());
            QVERIFY(!form.attributeToolbar()->isVisible());
        }
        // QTRY_ waits for the relayout, because the editor moves only after the layout runs.
        QTRY_VERIFY(form.editor()->geometry().top() < top);
        // Two pixels of slack are allowed. For example, hiding a 30-pixel toolbar must raise the
        // top by at least 28.
        QVERIFY(top - form.editor()->geometry().top() >= expectedShift - 2);
        // The bottom stays put: the editor grows upward into the freed space rather than sliding
        // up.
        QCOMPARE(form.editor()->geometry().bottom(), bottom);
        QVERIFY(form.editor()->geometry().top() > form.commandToolbar()->geometry().bottom());
        QVERIFY(form.commandToolbar()->isVisible());

        // A hidden toolbar's action is left unchecked, so the trigger below checks it and shows
        // the toolbar. An untouched one stays checked and is not triggered.
        form.menu().showTagToolbarAction->setChecked(!hideTag);
        form.menu().showAttributeToolbarAction->setChecked(!hideText);
        if (hideTag)
            form.menu().showTagToolbarAction->trigger();
        if (hideText)
            form.menu().showAttributeToolbarAction->trigger();
        QVERIFY(form.menu().showTagToolbarAction->isChecked());
        QVERIFY(form.menu().showAttributeToolbarAction->isChecked());
        // With both toolbars visible again, the top must return exactly to where it started.
        QTRY_COMPARE(form.editor()->geometry().top(), top);
    }
};

MIREVO_TEST(LayoutTest)
#include "LayoutTest.moc"
