// The attribute toolbar, the colour list and the command toolbar's colour
// commands, clicked in the real main window.
#include "ColorTestSupport.h"
#include "TestRegistry.h"
#include "markup/AttributeToolbar.h"
#include "markup/ColorSwatch.h"
#include "editor/EditorView.h"

#include <QAction>
#include <QClipboard>

using namespace mirevo;
using namespace mirevo::test;

namespace {

// Clicks the toolbar button that shows the action, so the test goes through the button rather than
// triggering the action directly.
void clickCommand(MainWindow& form, QAction* action) {
    QTest::mouseClick(form.commandToolbar()->widgetForAction(action), Qt::LeftButton);
}

} // namespace

class ColorToolbarsTest : public QObject {
    Q_OBJECT
private slots:
    // The texts reach the editor also while the colour list has the focus.
    void attributeButton_inserts_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tooltip");
        // The tooltip strings are compared exactly as the buttons carry them.
        QTest::newRow("COLOR") << 1 << " COLOR="
                               << "COLOR=\"\u3000\"貼りつけ";
        QTest::newRow("SIZE") << 2 << " SIZE="
                              << "SIZE= 貼りつけ";
        QTest::newRow("BGCOLOR") << 3 << " BGCOLOR="
                                 << "BGCOLOR=\" \" 貼りつけ";
        QTest::newRow("BACKGROUND") << 4 << " BACKGROUND=\"\""
                                    << "BACKGROUD=\" \" 貼りつけ";
        QTest::newRow("WIDTH") << 5 << " WIDTH="
                               << "WIDTH= 貼りつけ";
        QTest::newRow("HEIGHT") << 6 << " HEIGHT="
                                << "HEIGHT= 貼りつけ";
        QTest::newRow("BORDER") << 7 << " BORDER="
                                << "BORDER= 貼りつけ";
    }
    void attributeButton_inserts() {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QString, tooltip);
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(QStringLiteral("<FONT>"));
        // The caret sits after "<FONT", so the attribute text is inserted before ">".
        f.editor().setSelStart(5);
        // The colour list takes the focus, so the click must still send its text to the editor.
        form.colorList()->setFocus();
        AttributeToolbar* bar = form.attributeToolbar();
        QCOMPARE(bar->button(index)->toolTip(), tooltip);
        QTest::mouseClick(bar->widgetForAction(bar->button(index)), Qt::LeftButton);
        QCOMPARE(f.editor().model().text(), QStringLiteral("<FONT") + text + QStringLiteral(">"));
        // The inserted text is also put on the clipboard.
        QCOMPARE(QApplication::clipboard()->text(), text);
        // After the click the focus goes back to the editor.
        QVERIFY(f.editor().hasFocus());
    }

    // What the colour button inserts over the selected "abc".
    void colorButton_data() {
        QTest::addColumn<int>("listIndex");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("swatch");
        // -1 leaves the list as it starts, with black chosen.
        QTest::newRow("black at start-up") << -1 << "\"BLACK\""
                                           << "000000";
        QTest::newRow("赤") << 5 << "\"RED\""
                            << "FF0000";
        QTest::newRow("紫") << 15 << "\"PURPLE\""
                            << "800080";
        // Entry 18 gives the first added colour, and entry 20 the second one.
        QTest::newRow("選択カラー") << 18 << "\"#FF8000\""
                                    << "FF8000";
        QTest::newRow("second added colour") << 20 << "\"#00FF0A\""
                                             << "00FF0A";
        // Entry 17 inserts nothing: the selection stays, the swatch shows C0C0C0 and the clipboard
        // is not touched.
        QTest::newRow("（なし） keeps the selection") << 17 << "abc"
                                                      << "C0C0C0";
    }
    void colorButton() {
        QFETCH(int, listIndex);
        QFETCH(QString, result);
        QFETCH(QString, swatch);
        MainWindowFixture f;
        MainWindow& form = startWithColors(f, {"FF8000", "00FF0A"});
        if (listIndex >= 0)
            chooseByKey(form.colorList(), listIndex);
        QCOMPARE(form.commandToolbar()->swatch()->color(), QColor(QLatin1Char('#') + swatch));
        f.type(QStringLiteral("abc"));
        f.editor().select(0, 3);
        // The clipboard is set first so the "（なし）" row can show that nothing was copied.
        QApplication::clipboard()->setText(QStringLiteral("kept"));
        clickCommand(form, form.commandToolbar()->colorButton());
        QCOMPARE(f.editor().model().text(), result);
        QVERIFY(f.editor().hasFocus());
        if (listIndex == 17) {
            QCOMPARE(f.editor().selText(), QStringLiteral("abc"));
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
        } else {
            QCOMPARE(QApplication::clipboard()->text(), result);
        }
    }

    // "(その他)" opens the dialog chosen in the tool settings; leaving it
    // without a colour keeps the earlier choice while the list shows "(その他)".
    void otherEntry_cancelled_keepsEarlierColour_data() {
        QTest::addColumn<bool>("palette");
        QTest::addColumn<QString>("title");
        QTest::newRow("palette") << true << "色指定パレット";
        QTest::newRow("RGB") << false << "RgbColorDialog";
    }
    void otherEntry_cancelled_keepsEarlierColour() {
        QFETCH(bool, palette);
        QFETCH(QString, title);
        MainWindowFixture f;
        MainWindow& form = startWithColors(f, {}, true, palette);
        // Red (entry 5) is chosen first, so there is an earlier choice to fall back on.
        chooseByKey(form.colorList(), 5);
        QString shown;
        // Entry 16 is "(その他)"; choosing it opens the colour dialog, which is then cancelled.
        withModal([&] { chooseByKey(form.colorList(), 16); },
                  [&](QDialog* dialog) {
                      shown = dialog->windowTitle();
                      clickChild(dialog, QStringLiteral("cancelButton"));
                  });
        QCOMPARE(shown, title);
        // The list still shows entry 16, but ColorIndex 6 still means red (entry 5 plus one), and
        // both the swatch and the colour button use red.
        QCOMPARE(form.colorList()->currentIndex(), 16);
        QCOMPARE(f.state.ColorIndex, 6);
        QCOMPARE(form.commandToolbar()->swatch()->color(), QColor(255, 0, 0));
        clickCommand(form, form.commandToolbar()->colorButton());
        QCOMPARE(f.editor().model().text(), QStringLiteral("\"RED\""));
    }

    // A colour picked through "(その他)" is chosen by the nested click.
    void otherEntry_picked_choosesTheColour() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        withModal([&] { chooseByKey(form.colorList(), 16); },
                  [&](QDialog* dialog) {
                      // Page option 1 selects the second page; swatch 43 is row 3, column 7, which
                      // is 993333 in the palette order test.
                      clickChild(dialog, QStringLiteral("pageOption(1)"));
                      clickChild(dialog, QStringLiteral("swatch(43)"));
                      clickChild(dialog, QStringLiteral("okButton"));
                  });
        // Picking a colour moves the list to "選択カラー" at 18, where ColorIndex equals the list
        // index.
        QCOMPARE(form.colorList()->currentIndex(), 18);
        QCOMPARE(f.state.ColorIndex, 18);
        QCOMPARE(form.commandToolbar()->swatch()->color(), QColor(0x99, 0x33, 0x33));
        clickCommand(form, form.commandToolbar()->colorButton());
        QCOMPARE(f.editor().model().text(), QStringLiteral("\"#993333\""));
    }

    // The palette button and its menu item open the dialog the tool settings choose.
    void paletteCommand_opensTheChosenDialog_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("palette");
        QTest::addColumn<QString>("title");
        QTest::newRow("palette button, palette") << "button" << true << "色指定パレット";
        QTest::newRow("palette button, RGB") << "button" << false << "RgbColorDialog";
        QTest::newRow("menu item, palette") << "menu" << true << "色指定パレット";
        QTest::newRow("menu item, RGB") << "menu" << false << "RgbColorDialog";
    }
    void paletteCommand_opensTheChosenDialog() {
        QFETCH(QString, from);
        QFETCH(bool, palette);
        QFETCH(QString, title);
        MainWindowFixture f;
        MainWindow& form = startWithColors(f, {}, true, palette);
        QString shown;
        withModal(
            [&] {
                // The menu row triggers the action itself; the button row clicks the toolbar
                // widget that shows the same action.
                if (from == QLatin1String("menu")) {
                    form.menu().colorDialogAction->trigger();
                } else {
                    clickCommand(form, form.menu().colorDialogAction);
                }
            },
            [&](QDialog* dialog) {
                shown = dialog->windowTitle();
                clickChild(dialog, QStringLiteral("cancelButton"));
            });
        QCOMPARE(shown, title);
    }

    // A button is its menu item's action: disabled with it, enabled with it.
    void openButton_followsItsMenuItem() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        QAction* open = form.menu().openAction;
        // Disabling the action also disables its toolbar button, so the click below shows no open
        // dialog.
        open->setEnabled(false);
        QVERIFY(!form.commandToolbar()->widgetForAction(open)->isEnabled());
        clickCommand(form, open);
        QVERIFY(f.platform.openDialogs.isEmpty());
        open->setEnabled(true);
        // The open dialog is answered with an empty answer, so the command ends without reading a
        // file.
        f.platform.openAnswers = {std::nullopt};
        clickCommand(form, open);
        // Once the action is enabled again, the same click opens exactly one dialog.
        QCOMPARE(f.platform.openDialogs.size(), 1);
        QVERIFY(f.platform.allAnswered());
    }
};

MIREVO_TEST(ColorToolbarsTest)
#include "ColorToolbarsTest.moc"
