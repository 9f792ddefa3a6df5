// The RGB colour dialog RgbColorDialog: typing and pasting into its number boxes, the
// drag with the scripted cursor, and OK over a real main window.
#include "colors/RgbColorDialog.h"
#include "ColorTestSupport.h"
#include "TestRegistry.h"
#include "colors/DragCursor.h"
#include "markup/ColorSwatch.h"
#include "desktop/ScriptedCursor.h"
#include "editor/EditorView.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

using namespace mirevo;
using namespace mirevo::test;

namespace {

// Holds one main-window fixture, the scripted cursor the dialog reads and the dialog itself, in
// that order.
struct Rig {
    MainWindowFixture f;
    ScriptedCursor cursor;
    // Declared last so it is destroyed first, before the cursor and the form it was built with.
    std::unique_ptr<RgbColorDialog> dialog;

    // Picks the list entry before building the dialog, since the dialog starts from the colour
    // chosen in the list; listIndex 0 skips chooseByKey and keeps the first entry.
    RgbColorDialog& open(int listIndex = 0) {
        MainWindow& form = f.start();
        if (listIndex != 0)
            chooseByKey(form.colorList(), listIndex);
        dialog = std::make_unique<RgbColorDialog>(form, cursor, &form);
        dialog->show();
        // Activation is asked for only once the window is exposed; the wait below ignores its
        // result, so a dialog that never becomes active shows up as failing checks later.
        if (QTest::qWaitForWindowExposed(dialog.get()))
            dialog->activateWindow();
        QTest::qWaitFor([this] { return QApplication::activeWindow() == dialog.get(); });
        return *dialog;
    }
    // Boxes and sliders 0, 1 and 2 are red, green and blue: 255 in box 0 gives FF0000, and slider
    // 2 alone sets the last two hex digits.
    QLineEdit* box(int i) const {
        return child<QLineEdit>(dialog.get(), QStringLiteral("valueBox(%1)").arg(i));
    }
    QScrollBar* slider(int i) const {
        return child<QScrollBar>(dialog.get(), QStringLiteral("slider(%1)").arg(i));
    }
    QString colorText() const {
        return child<QLabel>(dialog.get(), QStringLiteral("colorText"))->text();
    }
    // Empties the box with the keyboard.
    void clear(int i) const {
        // Ctrl+A then Backspace empties the box through key events, as a user would, rather than
        // by setting the text directly.
        box(i)->setFocus();
        QTest::keyClick(box(i), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box(i), Qt::Key_Backspace);
    }
};

} // namespace

class RgbColorDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Each row types into the red box and lists its text after every key; "300" shows 3, 30 and
    // then 255, because a value past 255 is clamped as it is typed.
    void typing_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("shown"); // the box after each key
        QTest::addColumn<int>("slider");
        QTest::addColumn<QString>("text");
        QTest::newRow("3, 30, 300") << "300" << QStringList{"3", "30", "255"} << 255 << "FF0000";
        QTest::newRow("letters and blanks are discarded")
            << "1a 2" << QStringList{"1", "1", "1", "12"} << 12 << "0C0000";
        // Typing 0 then 8 shows "8", not "08".
        QTest::newRow("leading zero dropped") << "08" << QStringList{"0", "8"} << 8 << "080000";
        // The full-width digit is refused and leaves the box empty; only the ASCII 5 stays.
        QTest::newRow("full-width digit discarded")
            << "１5" << QStringList{"", "5"} << 5 << "050000";
    }
    void typing() {
        QFETCH(QString, keys);
        QFETCH(QStringList, shown);
        QFETCH(int, slider);
        QFETCH(QString, text);
        Rig r;
        r.open();
        // The box starts with the list colour's red value, so it is emptied first.
        r.clear(0);
        QCOMPARE(r.box(0)->text(), QString());
        QStringList seen;
        // Each key is sent on its own so the box text can be recorded after every one.
        for (QChar key : keys) {
            if (key.unicode() < 0x80)
                QTest::keyClicks(r.box(0), QString(key));
            else // a character no key of its own types, as an input method gives it
                QTest::sendKeyEvent(QTest::Click, r.box(0), Qt::Key_unknown, QString(key),
                                    Qt::NoModifier);
            seen << r.box(0)->text();
        }
        QCOMPARE(seen, shown);
        QCOMPARE(r.slider(0)->value(), slider);
        QCOMPARE(r.colorText(), text);
        // The preview shows only red, since the dialog opened on the list's first entry, black,
        // and green and blue stay 0.
        QCOMPARE(child<ColorSwatch>(r.dialog.get(), QStringLiteral("preview"))->color(),
                 QColor(slider, 0, 0));
    }

    void emptyBox_isLeftAlone_untilLeft() {
        Rig r;
        r.open(14); // 紺: 0, 0, 128
        QCOMPARE(r.colorText(), QStringLiteral("000080"));
        // Emptying the blue box changes nothing yet: the slider stays 128 and the text 000080.
        r.clear(2);
        QCOMPARE(r.box(2)->text(), QString());
        QCOMPARE(r.slider(2)->value(), 128);
        QCOMPARE(r.colorText(), QStringLiteral("000080"));
        // Leaving with Tab turns the empty box into 0 and only then passes that to the slider and
        // the text.
        QTest::keyClick(r.box(2), Qt::Key_Tab);
        QVERIFY(!r.box(2)->hasFocus());
        QCOMPARE(r.box(2)->text(), QStringLiteral("0"));
        QCOMPARE(r.slider(2)->value(), 0);
        QCOMPARE(r.colorText(), QStringLiteral("000000"));
    }

    // Pasted text that is no number shows the slider's value again; numbers
    // out of range are brought to the nearest end.
    void paste_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("slider");
        QTest::newRow("letters") << "abc"
                                 << "100" << 100;
        QTest::newRow("number with letters") << "12px"
                                             << "100" << 100;
        QTest::newRow("negative") << "-7"
                                  << "0" << 0;
        // The 20 digits overflow a 32-bit number yet still show 255, not the no-number fallback of
        // 100.
        QTest::newRow("beyond 32 bits") << "99999999999999999999"
                                        << "255" << 255;
        QTest::newRow("in range") << "42"
                                  << "42" << 42;
    }
    void paste() {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(int, slider);
        Rig r;
        r.open();
        // Slider 1 is set to 100 first so a refused paste shows a known value.
        r.slider(1)->setValue(100);
        QApplication::clipboard()->setText(pasted);
        r.box(1)->setFocus();
        // Ctrl+A selects the box text so Ctrl+V replaces it instead of inserting into it.
        QTest::keyClick(r.box(1), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(r.box(1), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(r.box(1)->text(), shown);
        QCOMPARE(r.slider(1)->value(), slider);
        // The expected text puts the slider's value as two upper-case hex digits in the middle,
        // e.g. 42 gives 002A00 and 255 gives 00FF00.
        QCOMPARE(r.colorText(),
                 QStringLiteral("00%1").arg(slider, 2, 16, QLatin1Char('0')).toUpper() + "00");
    }

    // The drag starts at y 500 on a slider at 100 and the cursor is then at y; the rows expect 100
    // + (500 - y) clamped to 0..255, e.g. 480 gives 120, 200 would give 400 and so is 255, and 650
    // would give -50 and so is 0.
    void drag_followsTheCursor_data() {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("value");
        QTest::newRow("no movement") << 500 << 100;
        QTest::newRow("20 up") << 480 << 120;
        QTest::newRow("300 up") << 200 << 255;
        QTest::newRow("40 down") << 540 << 60;
        QTest::newRow("150 down") << 650 << 0;
    }
    void drag_followsTheCursor() {
        QFETCH(int, y);
        QFETCH(int, value);
        Rig r;
        r.open();
        r.slider(2)->setValue(100);
        r.cursor.positions = {QPoint(40, 500), QPoint(40, y)};
        // Pressing on the number box starts the drag and shows the dialog's own cursor.
        QTest::mousePress(r.box(2), Qt::LeftButton);
        QVERIFY(r.dialog->dragging());
        QVERIFY(r.cursor.customShown());
        // Waiting for at least three reads of the cursor lets the drag's timer get past the
        // starting position before the slider is checked.
        QTRY_VERIFY(r.cursor.reads >= 3);
        QCOMPARE(r.slider(2)->value(), value);
        QCOMPARE(r.box(2)->text(), QString::number(value));
        QCOMPARE(r.colorText(),
                 QStringLiteral("0000%1").arg(value, 2, 16, QLatin1Char('0')).toUpper());
        // Release ends the drag and restores the cursor; the 40 ms wait then shows the read count
        // no longer grows.
        QTest::mouseRelease(r.box(2), Qt::LeftButton);
        QVERIFY(!r.dialog->dragging());
        QVERIFY(!r.cursor.customShown());
        const int reads = r.cursor.reads;
        QTest::qWait(40);
        QCOMPARE(r.cursor.reads, reads); // the timer stopped
    }

    void drag_showsItsOwnCursor_andRestoresOnClose() {
        Rig r;
        r.open();
        r.cursor.positions = {QPoint(0, 300)};
        // A middle-button press starts the drag as well, and exactly one cursor is shown.
        QTest::mousePress(r.box(0), Qt::MiddleButton);
        QCOMPARE(r.cursor.shown.size(), 1);
        const QCursor& shown = r.cursor.shown.first();
        // The shown cursor uses the dialog's hot-spot constants, and its picture is 32 by 32 in
        // device-independent pixels.
        QCOMPARE(shown.hotSpot(), QPoint(DragCursorHotX, DragCursorHotY));
        const QPixmap picture = shown.pixmap();
        QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(32, 32));
        // Something is drawn on the hot spot's column, and the corners are clear.
        const QImage image = picture.toImage();
        const qreal dpr = picture.devicePixelRatio();
        // The logical pixel (15, 14) is scaled by the device pixel ratio before reading, so at a
        // ratio of 2 the image pixel (30, 28) is checked.
        QCOMPARE(qAlpha(image.pixel(int(15 * dpr), int(14 * dpr))), 255);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        // Closing in the middle of a drag gives the normal cursor back.
        r.dialog->reject();
        QVERIFY(!r.cursor.customShown());
        QVERIFY(!r.dialog->dragging());
    }

    void opening_takesTheChosenColour_data() {
        QTest::addColumn<int>("listIndex");
        QTest::addColumn<QString>("text");
        QTest::newRow("black leaves the text empty") << 0 << "";
        QTest::newRow("navy") << 14 << "000080";
        QTest::newRow("none is grey") << 17 << "C0C0C0";
        QTest::newRow("fuchsia") << 10 << "FF00FF";
    }
    void opening_takesTheChosenColour() {
        QFETCH(int, listIndex);
        QFETCH(QString, text);
        Rig r;
        RgbColorDialog& dialog = r.open(listIndex);
        // The title is expected to be the class name.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("RgbColorDialog"));
        QCOMPARE(r.colorText(), text);
        clickChild(&dialog, QStringLiteral("okButton"));
        QVERIFY(!dialog.isVisible());
        QComboBox* list = r.f.form->colorList();
        // An empty text means OK adds nothing, so 18 entries and ColorIndex 1 stay; any other text
        // is appended as entry 18 and made current.
        if (text.isEmpty()) {
            QCOMPARE(list->count(), 18);
            QVERIFY(r.f.state.SelectedColorText.isEmpty());
            QCOMPARE(r.f.state.ColorIndex, 1);
        } else {
            QCOMPARE(list->count(), 19);
            QCOMPARE(list->currentIndex(), 18);
            QCOMPARE(r.f.state.ColorIndex, 18);
            QCOMPARE(r.f.state.SelectedColorText, text);
            QCOMPARE(r.f.form->commandToolbar()->swatch()->color(),
                     QColor(QLatin1Char('#') + text));
        }
        QTRY_VERIFY(r.f.editor().hasFocus());
    }

    void tenColours_refuseTheEleventh() {
        Rig r;
        // The ten colours fill the added slots and bring the list to 29 entries.
        MainWindow& form = startWithColors(r.f, {"000001", "000002", "000003", "000004", "000005",
                                            "000006", "000007", "000008", "000009", "00000A"});
        // The dialog is built without Rig::open, so the list stays on its first entry and no
        // activation wait is done.
        r.dialog = std::make_unique<RgbColorDialog>(form, r.cursor, &form);
        r.dialog->show();
        // Moving the red slider to 15 makes the text 0F0000 without typing.
        r.slider(0)->setValue(15);
        auto* check = child<QCheckBox>(r.dialog.get(), QStringLiteral("addToListCheck"));
        QTest::mouseClick(check, Qt::LeftButton);
        // The answer is queued before OK, which shows the refusal message.
        r.f.platform.messageAnswers = {MsgResult::Ok};
        clickChild(r.dialog.get(), QStringLiteral("okButton"));
        QCOMPARE(r.f.platform.messageTexts(),
                 QStringList{QStringLiteral("これ以上リストに追加できません")});
        QCOMPARE(r.f.platform.messages.first().icon, MsgIcon::Exclamation);
        // As in the palette dialog, the refusal keeps the dialog open, unchecks the box and stores
        // the pick; the second OK then closes it with entry 18 current and the list still 29 long.
        QVERIFY(r.dialog->isVisible());
        QVERIFY(!check->isChecked());
        QCOMPARE(r.f.state.SelectedColorText, QStringLiteral("0F0000"));
        clickChild(r.dialog.get(), QStringLiteral("okButton"));
        QVERIFY(!r.dialog->isVisible());
        QCOMPARE(form.colorList()->count(), 29);
        QCOMPARE(r.f.state.ColorIndex, 18);
        QVERIFY(r.f.platform.allAnswered());
    }

    // Unlike the palette dialog, both Enter and Escape in a number box close the dialog as
    // rejected.
    void enterAndEscape_cancel_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void enterAndEscape_cancel() {
        QFETCH(int, key);
        Rig r;
        r.open();
        // Green is moved to 200 first so the rejected close visibly discards a change.
        r.slider(1)->setValue(200);
        r.box(1)->setFocus();
        QTest::keyClick(r.box(1), Qt::Key(key));
        QVERIFY(!r.dialog->isVisible());
        QCOMPARE(r.dialog->result(), int(QDialog::Rejected));
        QVERIFY(r.f.state.SelectedColorText.isEmpty());
        QCOMPARE(r.f.form->colorList()->count(), 18);
    }
};

MIREVO_TEST(RgbColorDialogTest)
#include "RgbColorDialogTest.moc"
