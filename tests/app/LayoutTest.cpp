// The editor fills the window below the visible toolbars; the toolbar menu
// items show and hide the toolbars.
#include "TestRegistry.h"
#include "TestSupport.h"
#include "markup/AttributeToolbar.h"
#include "markup/CommandToolbar.h"
#include "markup/TagToolbar.h"
#include "platform/TextBox.h"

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
        Form1& form = f.start();
        const int top = form.Text1()->geometry().top();
        const int bottom = form.Text1()->geometry().bottom();
        int expectedShift = 0;
        if (hideTag) {
            expectedShift += form.Toolbar1()->height();
            form.menu().TBVisTag->trigger();
            QVERIFY(!form.menu().TBVisTag->isChecked());
            QVERIFY(!form.Toolbar1()->isVisible());
        }
        if (hideText) {
            expectedShift += form.Toolbar3()->height();
            form.menu().TBVisText->trigger();
            QVERIFY(!form.menu().TBVisText->isChecked());
            QVERIFY(!form.Toolbar3()->isVisible());
        }
        QTRY_VERIFY(form.Text1()->geometry().top() < top);
        QVERIFY(top - form.Text1()->geometry().top() >= expectedShift - 2);
        QCOMPARE(form.Text1()->geometry().bottom(), bottom);
        QVERIFY(form.Text1()->geometry().top() > form.Toolbar4()->geometry().bottom());
        QVERIFY(form.Toolbar4()->isVisible());

        form.menu().TBVisTag->setChecked(!hideTag);
        form.menu().TBVisText->setChecked(!hideText);
        if (hideTag)
            form.menu().TBVisTag->trigger();
        if (hideText)
            form.menu().TBVisText->trigger();
        QVERIFY(form.menu().TBVisTag->isChecked());
        QVERIFY(form.menu().TBVisText->isChecked());
        QTRY_COMPARE(form.Text1()->geometry().top(), top);
    }
};

MIREVO_TEST(LayoutTest)
#include "LayoutTest.moc"
