// The added colours: removing them with AddedColorRemovalDialog, keeping the list aligned with
// the slots, and bringing them back at start-up.
#include "colors/AddedColors.h"
#include "ColorTestSupport.h"
#include "TestRegistry.h"
#include "markup/ColorSwatch.h"
#include "editor/EditorView.h"

#include <QCheckBox>

using namespace mirevo;
using namespace mirevo::test;

namespace {

// Five colour texts that fill added slots 0 to 4 in order.
const QStringList Five{"FF0000", "00FF00", "0000FF", "FFFF00", "00FFFF"};

// The list entries from index 19 on are the added colours, one per used slot; entry 18 is "選択カラー"
// and the entries before it are fixed.
QStringList addedEntries(MainWindow& form) {
    QStringList texts;
    for (int i = 19; i < form.colorList()->count(); ++i)
        texts << form.colorList()->itemText(i);
    return texts;
}

// Copies the slot texts and drops the empty ones at the end, so only the filled part is compared;
// an empty slot between filled ones stays in the result as "".
QStringList usedSlots(const SharedState& state) {
    QStringList texts;
    for (const QString& t : state.ColorText)
        texts << t;
    while (!texts.isEmpty() && texts.last().isEmpty())
        texts.removeLast();
    return texts;
}

// Packs a colour text the way the slots store values, with red lowest: "FF8000" gives 255 + 256 *
// 128 = 33023.
ColorValue valueOf(const QString& text) {
    const QColor c(QLatin1Char('#') + text);
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

// Opens AddedColorRemovalDialog from the menu, ticks the slots and presses OK (or キャンセル).
void removeWithDialog(MainWindow& form, const QList<int>& ticked, bool ok = true) {
    // Each ticked number clicks the check box of that slot; clicking a disabled box changes
    // nothing, which the "free row" case relies on.
    withModal([&] { form.menu().removeAddedColorsAction->trigger(); },
              [&](QDialog* dialog) {
                  for (int i : ticked)
                      clickChild(dialog, QStringLiteral("removeCheck(%1)").arg(i));
                  clickChild(dialog,
                             ok ? QStringLiteral("okButton") : QStringLiteral("cancelButton"));
              });
}

} // namespace

class AddedColorsTest : public QObject {
    Q_OBJECT
private slots:
    void remove_data() {
        QTest::addColumn<QStringList>("colors");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("left");
        // Slots 1 and 3 go away and the three that are left close up into slots 0 to 2.
        QTest::newRow("second and fourth of five")
            << Five << QList<int>{1, 3} << true << QStringList{"FF0000", "0000FF", "00FFFF"};
        QTest::newRow("every colour") << Five << QList<int>{0, 1, 2, 3, 4} << true << QStringList{};
        QTest::newRow("nothing ticked") << Five << QList<int>{} << true << Five;
        QTest::newRow("キャンセル") << Five << QList<int>{0, 2} << false << Five;
        // With one colour, slot 5 is a free row whose check box cannot be ticked, so the colour
        // stays.
        QTest::newRow("a free row cannot be ticked")
            << QStringList{"123456"} << QList<int>{5} << true << QStringList{"123456"};
    }
    void remove() {
        QFETCH(QStringList, colors);
        QFETCH(QList<int>, ticked);
        QFETCH(bool, ok);
        QFETCH(QStringList, left);
        MainWindowFixture f;
        MainWindow& form = startWithColors(f, colors);
        removeWithDialog(form, ticked, ok);
        QCOMPARE(usedSlots(f.state), left);
        QCOMPARE(addedEntries(form), left);
        // All ten slots are checked: the filled part holds the remaining texts and their packed
        // values, and every slot after it has empty text and value 0.
        for (int i = 0; i < 10; ++i) {
            const QString text = i < left.size() ? left[i] : QString();
            QCOMPARE(f.state.ColorText[i], text);
            QCOMPARE(f.state.Color[i], text.isEmpty() ? 0 : valueOf(text));
        }
        // The "選択カラー" entry stays at index 18 whatever is removed.
        QCOMPARE(form.colorList()->itemText(18), QStringLiteral("選択カラー"));
        // SelectedColorText keeps the first colour of the start-up list, even in the rows that
        // remove slot 0.
        QCOMPARE(f.state.SelectedColorText, colors.first());
        // The removal command stays enabled after the dialog, even when every colour was removed.
        QVERIFY(form.menu().removeAddedColorsAction->isEnabled());
        QVERIFY(f.platform.allAnswered());
    }

    void dialog_showsUsedSlots_andFreeRowsDisabled() {
        MainWindowFixture f;
        MainWindow& form = startWithColors(f, {"FF8000", "123456"});
        withModal([&] { form.menu().removeAddedColorsAction->trigger(); },
                  [&](QDialog* dialog) {
                      QCOMPARE(dialog->windowTitle(), QStringLiteral("色追加リストの削除"));
                      for (int i = 0; i < 10; ++i) {
                          auto* check =
                              child<QCheckBox>(dialog, QStringLiteral("removeCheck(%1)").arg(i));
                          auto* pic =
                              child<ColorSwatch>(dialog, QStringLiteral("swatch(%1)").arg(i));
                          // Only the used slots (here 0 and 1) can be ticked; the free rows show
                          // "なし".
                          QCOMPARE(check->isEnabled(), i < 2);
                          QCOMPARE(check->text(), i == 0   ? QStringLiteral("FF8000")
                                                  : i == 1 ? QStringLiteral("123456")
                                                           : QStringLiteral("なし"));
                          if (i == 1)
                              QCOMPARE(pic->color(), QColor(0x12, 0x34, 0x56));
                      }
                  });
    }

    // A chosen added colour stays chosen where it moves to; a removed one
    // leaves "選択カラー" chosen, so the swatch and the colour button agree.
    void chosenColour_followsRemoval_data() {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("swatch");
        // Entry 21 is slot 2 (0000FF); removing slot 0 moves it up to entry 20, and the inserted
        // text still names 0000FF.
        QTest::newRow("moves down") << 21 << QList<int>{0} << 20 << "\"#0000FF\""
                                    << "0000FF";
        // Entry 19 is slot 0; removing slot 3 leaves it where it is.
        QTest::newRow("stays") << 19 << QList<int>{3} << 19 << "\"#FF0000\""
                               << "FF0000";
        // Entry 22 is slot 3 itself, so removing it leaves entry 18 chosen, which gives the first
        // colour FF0000.
        QTest::newRow("removed") << 22 << QList<int>{3} << 18 << "\"#FF0000\""
                                 << "FF0000";
        // Entry 5 is the fixed RED entry, so removing an added colour does not move it.
        QTest::newRow("named colour untouched") << 5 << QList<int>{0} << 5 << "\"RED\""
                                                << "FF0000";
    }
    void chosenColour_followsRemoval() {
        QFETCH(int, chosen);
        QFETCH(QList<int>, ticked);
        QFETCH(int, index);
        QFETCH(QString, inserted);
        QFETCH(QString, swatch);
        MainWindowFixture f;
        MainWindow& form = startWithColors(f, Five);
        chooseByKey(form.colorList(), chosen);
        removeWithDialog(form, ticked);
        QCOMPARE(form.colorList()->currentIndex(), index);
        // ColorIndex is one more than the list index below 18 and equal to it from 18 on: index 5
        // gives 6, index 20 gives 20.
        QCOMPARE(f.state.ColorIndex, index < 18 ? index + 1 : index);
        // Clicking the colour button shows which colour is really chosen, and the swatch check
        // then shows that the button and the swatch agree.
        QTest::mouseClick(
            form.commandToolbar()->widgetForAction(form.commandToolbar()->colorButton()),
            Qt::LeftButton);
        QCOMPARE(f.editor().model().text(), inserted);
        QCOMPARE(form.commandToolbar()->swatch()->color(), QColor(QLatin1Char('#') + swatch));
    }

    void afterRemovingOneOfTen_theNextGoesToSlot9() {
        const QStringList ten{"000001", "000002", "000003", "000004", "000005",
                              "000006", "000007", "000008", "000009", "00000A"};
        MainWindowFixture f;
        MainWindow& form = startWithColors(f, ten);
        // With ten colours every slot was full; removing slot 4 closes the rest up into slots 0 to
        // 8.
        removeWithDialog(form, {4});
        withModal([&] { form.menu().colorDialogAction->trigger(); },
                  [](QDialog* dialog) {
                      clickChild(dialog, QStringLiteral("swatch(1)"));
                      clickChild(dialog, QStringLiteral("addToListCheck"));
                      clickChild(dialog, QStringLiteral("okButton"));
                  });
        // "00000A" moved from slot 9 to slot 8, so the colour picked in the dialog goes into the
        // freed slot 9.
        QCOMPARE(f.state.ColorText[8], QStringLiteral("00000A"));
        QCOMPARE(f.state.ColorText[9], QStringLiteral("000033"));
        // 19 fixed entries plus 10 added ones give 29 entries, and the new one at 28 becomes the
        // chosen entry.
        QCOMPARE(form.colorList()->count(), 29);
        QCOMPARE(form.colorList()->itemText(28), QStringLiteral("000033"));
        QCOMPARE(f.state.ColorIndex, 28);
    }

    void restart_withSaveColor_bringsTheColoursBack() {
        QByteArray ini;
        {
            MainWindowFixture f;
            MainWindow& form = startWithColors(f, {});
            // Three colours are picked from the palette and added to the list; the check after the
            // loop shows they fill slots 0 to 2 in the order they were picked.
            for (int swatch : {5, 30, 71}) {
                withModal([&] { form.menu().colorDialogAction->trigger(); },
                          [&](QDialog* dialog) {
                              clickChild(dialog, QStringLiteral("swatch(%1)").arg(swatch));
                              clickChild(dialog, QStringLiteral("addToListCheck"));
                              clickChild(dialog, QStringLiteral("okButton"));
                          });
            }
            QCOMPARE(usedSlots(f.state), (QStringList{"0000FF", "00FF00", "33FFFF"}));
            // Closing the window writes the settings file, which the second fixture then starts
            // from.
            QVERIFY(form.close());
            ini = readFileBytes(f.path(QStringLiteral("mirevo.ini")));
        }
        MainWindowFixture g;
        writeFileBytes(g.path(QStringLiteral("mirevo.ini")), ini);
        MainWindow& form = g.start();
        QComboBox* list = form.colorList();
        // 19 fixed entries plus the three restored colours give 22.
        QCOMPARE(list->count(), 22);
        QCOMPARE(list->itemText(18), QStringLiteral("選択カラー"));
        QCOMPARE(addedEntries(form), (QStringList{"0000FF", "00FF00", "33FFFF"}));
        QCOMPARE(g.state.SelectedColorText, QStringLiteral("0000FF"));
        // The packed value of "0000FF" puts blue in the highest byte, so it is 0xFF0000; green
        // "00FF00" packs to 0x00FF00.
        QCOMPARE(g.state.SelectedColor, 0xFF0000);
        QCOMPARE(g.state.Color[1], 0x00FF00);
        // After a restart black is chosen; "選択カラー" gives the first colour.
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(g.state.ColorIndex, 1);
        // Choosing entry 18 shows the first added colour in the swatch.
        chooseByKey(list, 18);
        QCOMPARE(form.commandToolbar()->swatch()->color(), QColor(0, 0, 255));
    }

    // Saved lists with gaps close up, so entry 19 + i always shows slot i;
    // with SaveColor off nothing saved is kept.
    void startUp_keepsListAndSlotsAligned_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("removalEnabled");
        // Slots 1 and 3 in the file become slots 0 and 1, so the list holds 19 + 2 = 21 entries.
        QTest::newRow("gaps close up")
            << QByteArray("[Tool]\nSaveColor=True\n[ColorText]\n1=AAAAAA\n3=BBBBBB\n"
                          "[Color]\n1=11184810\n3=12303291\n")
            << QStringList{"AAAAAA", "BBBBBB"} << 21 << true;
        // With SaveColor off the saved colour is dropped: the list ends before index 18, so even
        // the "選択カラー" entry is missing and the removal command is disabled.
        QTest::newRow("SaveColor off")
            << QByteArray("[Tool]\nSaveColor=False\n[ColorText]\n0=AAAAAA\n[Color]\n0=11184810\n")
            << QStringList{} << 18 << false;
    }
    void startUp_keepsListAndSlotsAligned() {
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, used);
        QFETCH(int, count);
        QFETCH(bool, removalEnabled);
        MainWindowFixture f;
        writeFileBytes(f.path(QStringLiteral("mirevo.ini")), ini);
        MainWindow& form = f.start();
        QCOMPARE(usedSlots(f.state), used);
        QCOMPARE(addedEntries(form), used);
        QCOMPARE(form.colorList()->count(), count);
        QCOMPARE(form.menu().removeAddedColorsAction->isEnabled(), removalEnabled);
        // With no kept colours there is no first colour to compare against.
        if (!used.isEmpty()) {
            QCOMPARE(f.state.SelectedColorText, used.first());
            QCOMPARE(f.state.Color[0], valueOf(used.first()));
        }
    }
};

MIREVO_TEST(AddedColorsTest)
#include "AddedColorsTest.moc"
