// The tag toolbar, clicked with the mouse: tags, closing tags, Shift wrapping.
#include "markup/TagToolbar.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "markup/TagMarkup.h"
#include "editor/EditorView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace mirevo;
using mirevo::test::MainWindowFixture;

namespace {

// Looks up the widget the toolbar made for the action at this index and clicks it with the left
// button, so the click takes the same path as a user's mouse, with any modifier keys held.
void clickButton(TagToolbar* bar, int index, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* button = bar->widgetForAction(bar->button(index));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, modifiers);
}

} // namespace

class TagToolbarTest : public QObject {
    Q_OBJECT
private slots:
    // Every row starts from the editor text "abc". Only plain Shift over a selection wraps it.
    // With Ctrl or Alt added, or with the close switch down, the selected "abc" is replaced by the
    // single tag, as "Ctrl+Shift no wrap" leaving "<P>" shows. Shift with no selection just
    // appends, giving "abc<P>". Modifiers travel as an int and are turned back with
    // Qt::KeyboardModifiers(modifiers).
    void click_insertsTag_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("switchDown");
        QTest::addColumn<bool>("select");
        QTest::addColumn<QString>("expected"); // the editor text, starting as "abc"
        const int shift = int(Qt::ShiftModifier);
        QTest::newRow("P") << 4 << 0 << false << false << "abc<P>";
        QTest::newRow("P closing") << 4 << 0 << true << false << "abc</P>";
        QTest::newRow("A HREF closing") << 6 << 0 << true << false << "abc</A>";
        QTest::newRow("TD wraps with Shift") << 9 << shift << false << true << "<TD>abc</TD>";
        QTest::newRow("A HREF wraps") << 6 << shift << false << true << "<A HREF=\"\">abc</A>";
        QTest::newRow("BR replaces") << 1 << 0 << false << true << "<BR>";
        QTest::newRow("BR with Shift") << 1 << shift << false << true << "<BR>";
        QTest::newRow("Shift, no selection") << 4 << shift << false << false << "abc<P>";
        QTest::newRow("Ctrl+Shift no wrap")
            << 4 << int(Qt::ShiftModifier | Qt::ControlModifier) << false << true << "<P>";
        QTest::newRow("Alt+Shift no wrap")
            << 12 << int(Qt::ShiftModifier | Qt::AltModifier) << false << true << "<B>";
        QTest::newRow("HR with switch") << 2 << 0 << true << false << "abc<HR>";
        QTest::newRow("IMG with switch") << 3 << 0 << true << false << "abc<IMG SRC=\"\">";
        QTest::newRow("switch beats wrap") << 11 << shift << true << true << "</BLOCKQUOTE>";
        QTest::newRow("CENTER") << 10 << 0 << false << false << "abc<CENTER>";
    }
    void click_insertsTag() {
        QFETCH(int, index);
        QFETCH(int, modifiers);
        QFETCH(bool, switchDown);
        QFETCH(bool, select);
        QFETCH(QString, expected);
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(QStringLiteral("abc"));
        // select(0, 3) takes a start and a length, so it covers all of "abc". Without it the caret
        // stays after the typed text and tags are appended.
        if (select)
            f.editor().select(0, 3);
        // Button 14 is the close switch. It is pressed before the tag button, so that click
        // inserts the closing form.
        if (switchDown)
            clickButton(form.tagToolbar(), 14);
        clickButton(form.tagToolbar(), index, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.editor().model().text(), expected);
        // The inserted text is also put on the clipboard. insertText() must appear within the
        // result, e.g. "<BR>" that replaced "abc", or "<TD>abc</TD>" as a whole.
        QCOMPARE(QApplication::clipboard()->text(), form.tagToolbar()->insertText());
        QVERIFY(expected.contains(form.tagToolbar()->insertText()));
        // Any insertion counts as a change to the document, which enables the save button.
        QVERIFY(form.saveButton()->isEnabled());
    }

    // Pressing the switch only toggles its state. The text, the one-character selection and the
    // clipboard value set before the press all stay as they were, and a second press releases the
    // switch.
    void closeSwitch_insertsNothing_andKeepsClipboard() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(QStringLiteral("abc"));
        f.editor().select(1, 1);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        clickButton(form.tagToolbar(), 14);
        QVERIFY(form.tagToolbar()->closeSwitch()->isChecked());
        QCOMPARE(f.editor().model().text(), QStringLiteral("abc"));
        QCOMPARE(f.editor().selLength(), qsizetype(1));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        clickButton(form.tagToolbar(), 14);
        QVERIFY(!form.tagToolbar()->closeSwitch()->isChecked());
    }

    void wrap_keepsLineBreaksOfSelection() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        // The selection spans all four characters, \r\n included, and the wrap must carry that
        // pair through untouched.
        f.editor().model().setText(QStringLiteral("a\r\nb"));
        f.editor().select(0, 4);
        clickButton(form.tagToolbar(), 4, Qt::ShiftModifier);
        QCOMPARE(f.editor().model().text(), QStringLiteral("<P>a\r\nb</P>"));
        // Wrapping lasts for one click only.
        clickButton(form.tagToolbar(), 12);
        QCOMPARE(f.editor().model().text(), QStringLiteral("<P>a\r\nb</P><B>"));
    }

    // Buttons 1 to 12 map to entry i - 1 of this list, and button 14 is checked on its own. The
    // text after each tag is compared exactly, including the different ending on the last three
    // entries.
    void tooltips_exactlyAsTabled() {
        const QStringList expected{
            "<BR>貼り付け",   "<HR>貼り付け",          "<IMG SRC=\"\">貼り付け", "<P>貼り付け",
            "<FONT>貼り付け", "<A HREF=\"\">貼り付け", "<TABLE>貼り付け",        "<TR>貼り付け",
            "<TD>貼り付け",   "<CENTER>貼りつけ",      "<BLOCKQUOTE>貼りつけ",   "<B>貼りつけ"};
        MainWindowFixture f;
        MainWindow& form = f.start();
        for (int i = 1; i <= 12; ++i) {
            QAction* button = form.tagToolbar()->button(i);
            QCOMPARE(button->toolTip(), expected.at(i - 1));
            // Shown as written: the tag is not read as a line break or a picture.
            QCOMPARE(test::shownToolTip(form.tagToolbar()->widgetForAction(button)), expected.at(i - 1));
        }
        QCOMPARE(form.tagToolbar()->button(14)->toolTip(), QStringLiteral("タグを閉じる"));
        // The toolbar icons are fixed at 26 by 26.
        QCOMPARE(form.tagToolbar()->iconSize(), QSize(26, 26));
    }

    // Triggering the show action twice hides the toolbar and shows it again. The switch pressed
    // before that must still be checked afterwards.
    void hiddenToolbar_keepsSwitchState() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        clickButton(form.tagToolbar(), 14);
        form.menu().showTagToolbarAction->trigger();
        form.menu().showTagToolbarAction->trigger();
        QVERIFY(form.tagToolbar()->closeSwitch()->isChecked());
    }
};

MIREVO_TEST(TagToolbarTest)
#include "TagToolbarTest.moc"
