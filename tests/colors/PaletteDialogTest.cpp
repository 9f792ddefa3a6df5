// The palette dialog PaletteDialog, clicked with the mouse over a real main window.
#include "colors/PaletteDialog.h"
#include "ColorTestSupport.h"
#include "TestRegistry.h"
#include "markup/ColorSwatch.h"
#include "editor/EditorView.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

using namespace mirevo;
using namespace mirevo::test;

namespace {

// Selects the page option first and then the swatch, so the swatch index counts within that page;
// callers pass row * 12 + column, e.g. row 3 column 7 gives swatch 43.
void pick(PaletteDialog& dialog, int page, int swatch) {
    clickChild(&dialog, QStringLiteral("pageOption(%1)").arg(page));
    clickChild(&dialog, QStringLiteral("swatch(%1)").arg(swatch));
}

// Reads the hex text the dialog shows for the current pick, six upper-case digits such as 33FFFF
// with no leading '#'.
QString label(QWidget& dialog) {
    return child<QLabel>(&dialog, QStringLiteral("colorText"))->text();
}

QColor swatchColor(QWidget* parent, const QString& name) {
    return child<ColorSwatch>(parent, name)->color();
}

} // namespace

class PaletteDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Each row names a page, a swatch by row (0 to 5) and column (0 to 11) and the hex text
    // expected for it: the first swatch of each of the three pages, the last of pages 1 and 3, and
    // one inner swatch.
    void pick_selectsColour_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("page 1 first") << 0 << 0 << 0 << "000000";
        QTest::newRow("page 1 last") << 0 << 5 << 11 << "33FFFF";
        QTest::newRow("page 2 first") << 1 << 0 << 0 << "660000";
        QTest::newRow("page 2 row 3 column 7") << 1 << 3 << 7 << "993333";
        QTest::newRow("page 3 first") << 2 << 0 << 0 << "CC0000";
        QTest::newRow("page 3 last") << 2 << 5 << 11 << "FFFFFF";
    }
    void pick_selectsColour() {
        QFETCH(int, page);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        MainWindowFixture f;
        MainWindow& form = f.start();
        PaletteDialog dialog(form, &form);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("色指定パレット"));
        // The same row * 12 + column index names the swatch whose own colour is compared below.
        pick(dialog, page, row * 12 + column);
        // The expected colour is the text with '#' put in front, so QColor parses it as #RRGGBB.
        const QColor color(QLatin1Char('#') + text);
        QCOMPARE(label(dialog), text);
        QCOMPARE(swatchColor(&dialog, QStringLiteral("preview")), color);
        QCOMPARE(swatchColor(&dialog, QStringLiteral("swatch(%1)").arg(row * 12 + column)), color);

        clickChild(&dialog, QStringLiteral("okButton"));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.state.SelectedColorText, text);
        // The stored colour packs red in the low byte, green above it and blue above that, e.g.
        // 993333 gives 0x99 + 256 * 0x33 + 65536 * 0x33 = 3355545.
        QCOMPARE(f.state.SelectedColor, color.red() + 256 * color.green() + 65536 * color.blue());
        QComboBox* list = form.colorList();
        // Accepting appends one entry to the 18-entry list and makes it current at index 18.
        QCOMPARE(list->count(), 19);
        QCOMPARE(list->itemText(18), QStringLiteral("選択カラー"));
        QCOMPARE(list->currentIndex(), 18);
        QCOMPARE(f.state.ColorIndex, 18);
        QCOMPARE(form.commandToolbar()->swatch()->color(), color);
        // Focus is polled because it may reach the editor only after pending events are handled.
        QTRY_VERIFY(f.editor().hasFocus());
    }

    void pageSwitch_keepsThePick() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        PaletteDialog dialog(form, &form);
        dialog.show();
        // Swatch 1 on the first page gives 000033.
        pick(dialog, 0, 1);
        // Switching pages repaints the swatches, so swatch 0 now shows CC0000, while the label,
        // the preview and the accepted text keep the earlier pick.
        clickChild(&dialog, QStringLiteral("pageOption(2)"));
        QVERIFY(child<QRadioButton>(&dialog, QStringLiteral("pageOption(2)"))->isChecked());
        QCOMPARE(swatchColor(&dialog, QStringLiteral("swatch(0)")), QColor(0xCC, 0, 0));
        QCOMPARE(label(dialog), QStringLiteral("000033"));
        QCOMPARE(swatchColor(&dialog, QStringLiteral("preview")), QColor(0, 0, 0x33));
        clickChild(&dialog, QStringLiteral("okButton"));
        QCOMPARE(f.state.SelectedColorText, QStringLiteral("000033"));
    }

    // Ways of leaving without a colour: nothing is chosen, the list keeps its
    // 18 entries; Escape belongs to no button.
    void leaving_withoutColour_data() {
        QTest::addColumn<bool>("pickFirst");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("OK without a pick") << false << "ok" << false;
        QTest::newRow("Enter cancels") << true << "enter" << false;
        QTest::newRow("キャンセル") << true << "cancel" << false;
        QTest::newRow("Escape does nothing") << true << "escape" << true;
    }
    void leaving_withoutColour() {
        QFETCH(bool, pickFirst);
        QFETCH(QString, action);
        QFETCH(bool, staysOpen);
        MainWindowFixture f;
        MainWindow& form = f.start();
        PaletteDialog dialog(form, &form);
        dialog.show();
        // Waiting for activation makes the focus set below and the key clicks happen inside the
        // dialog's own active window.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        if (pickFirst)
            pick(dialog, 1, 5);
        // Focus moves to a page option so Enter and Escape arrive at a widget that is not a
        // button; the rows expect Enter to close the dialog as a cancel and Escape to leave it
        // open.
        auto* page = child<QRadioButton>(&dialog, QStringLiteral("pageOption(1)"));
        page->setFocus();
        if (action == QLatin1String("ok"))
            clickChild(&dialog, QStringLiteral("okButton"));
        else if (action == QLatin1String("cancel"))
            clickChild(&dialog, QStringLiteral("cancelButton"));
        else
            QTest::keyClick(page,
                            action == QLatin1String("enter") ? Qt::Key_Return : Qt::Key_Escape);
        QCOMPARE(dialog.isVisible(), staysOpen);
        // None of the four ways stores a colour, even after a pick: the selected text stays empty,
        // the list keeps 18 entries and ColorIndex stays 1.
        QVERIFY(f.state.SelectedColorText.isEmpty());
        QCOMPARE(form.colorList()->count(), 18);
        QCOMPARE(f.state.ColorIndex, 1);
        if (!staysOpen)
            QTRY_VERIFY(f.editor().hasFocus());
    }

    void add_goesToTheNextSlot_andEnablesRemoval() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        // Disabling the removal action first lets the final check show that adding a colour turned
        // it on.
        form.menu().removeAddedColorsAction->setEnabled(false);
        // withModal runs the trigger, which opens the dialog modally, and drives that open dialog
        // through the second lambda.
        withModal([&] { form.menu().colorDialogAction->trigger(); },
                  [](QDialog* dialog) {
                      clickChild(dialog, QStringLiteral("pageOption(1)"));
                      // Swatch 43 on page index 1 is row 3 column 7, the same 993333 as in the
                      // pick data.
                      clickChild(dialog, QStringLiteral("swatch(43)"));
                      clickChild(dialog, QStringLiteral("addToListCheck"));
                      clickChild(dialog, QStringLiteral("okButton"));
                  });
        QComboBox* list = form.colorList();
        // With the add box checked the list ends one entry longer than after a plain accept, with
        // the added colour's text last and current.
        QCOMPARE(list->count(), 20);
        QCOMPARE(list->itemText(19), QStringLiteral("993333"));
        QCOMPARE(list->currentIndex(), 19);
        QCOMPARE(f.state.ColorIndex, 19);
        // The added colour takes the first slot of ColorText and Color, and slot 1 stays empty.
        QCOMPARE(f.state.ColorText[0], QStringLiteral("993333"));
        QCOMPARE(f.state.Color[0], 0x99 + 256 * 0x33 + 65536 * 0x33);
        QCOMPARE(f.state.SelectedColorText, QStringLiteral("993333"));
        QVERIFY(f.state.ColorText[1].isEmpty());
        QVERIFY(form.menu().removeAddedColorsAction->isEnabled());
        QCOMPARE(form.commandToolbar()->swatch()->color(), QColor(0x99, 0x33, 0x33));
    }

    void tenColours_refuseTheEleventh() {
        const QStringList ten{"000001", "000002", "000003", "000004", "000005",
                              "000006", "000007", "000008", "000009", "00000A"};
        MainWindowFixture f;
        MainWindow& form = startWithColors(f, ten);
        // The ten added colours bring the list to 29 entries.
        QCOMPARE(form.colorList()->count(), 29);
        // One queued Ok answers the refusal message box; allAnswered at the end checks it was
        // used.
        f.platform.messageAnswers = {MsgResult::Ok};
        PaletteDialog dialog(form, &form);
        dialog.show();
        // Swatch 71 on page index 2 is row 5 column 11, FFFFFF.
        pick(dialog, 2, 71);
        auto* check = child<QCheckBox>(&dialog, QStringLiteral("addToListCheck"));
        QTest::mouseClick(check, Qt::LeftButton);
        clickChild(&dialog, QStringLiteral("okButton"));
        // The first OK refuses an eleventh colour: the warning is shown, the dialog stays open and
        // the add box is cleared, while the pick is already stored as the selected text and the
        // list and ColorIndex are unchanged.
        QCOMPARE(f.platform.messageTexts(),
                 QStringList{QStringLiteral("これ以上リストに追加できません")});
        QCOMPARE(f.platform.messages.first().icon, MsgIcon::Exclamation);
        QVERIFY(dialog.isVisible());
        QVERIFY(!check->isChecked());
        QCOMPARE(f.state.SelectedColorText, QStringLiteral("FFFFFF"));
        QCOMPARE(form.colorList()->count(), 29);
        QCOMPARE(f.state.ColorIndex, 1);

        // The second OK, with the box now clear, accepts as a plain pick: entry 18 becomes current
        // and the tenth slot still holds 00000A.
        clickChild(&dialog, QStringLiteral("okButton"));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(form.colorList()->currentIndex(), 18);
        QCOMPARE(f.state.ColorIndex, 18);
        QCOMPARE(f.state.ColorText[9], QStringLiteral("00000A"));
        QVERIFY(f.platform.allAnswered());
    }
};

MIREVO_TEST(PaletteDialogTest)
#include "PaletteDialogTest.moc"
