// TableEditor driven through its controls with a fake main window: the lists it
// shows, the colour dialog, the key filters, what OK inserts and refuses.
#include "FakeEditorHost.h"
#include "TestRegistry.h"

#include "generators/TableEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace mirevo;
using namespace mirevo::test;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr ColorValue blue = 255 * 65536;

// Looks a child widget up by object name and ends the whole run with qFatal if it is missing, so a
// renamed control fails at once rather than as a null dereference later.
template <typename T> T* control(QWidget* window, const QString& name) {
    auto* w = window->findChild<T*>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

// Collects every entry's display text in list order, so a list's whole contents can be checked
// with one QCOMPARE.
QStringList itemsOf(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Types each character as one key press, as a keyboard or an input method
// delivers it (non-ASCII characters included).
void typeKeys(QWidget* widget, const QString& text) {
    for (QChar ch : text) {
        // ASCII characters are sent with their upper-case code, which is the Qt key code for
        // letters and digits ('a' gives 0x41, Qt::Key_A). Anything else is sent as Key_unknown
        // with the character only in the event text. A filter that reads the text sees it, but one
        // that reads the key code does not.
        const int key = ch.unicode() < 0x80 ? ch.toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        // sendEvent delivers each event straight to the widget, without going through the window
        // system or the focus chain.
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// Object name of the i-th colour list, e.g. 3 gives "colorList(3)". The matching mixButton(i) and
// swatch(i) use the same index.
QString colorList(int i) {
    return u"colorList(%1)"_s.arg(i);
}

// The main window's stand-in with the editor's start state, and the editor on it.
struct Editor {
    FakeEditorHost host;
    // QPointer turns null when the editor is destroyed, so the tests can accept either a deleted
    // form or a hidden one after OK or Cancel.
    QPointer<TableEditor> form;

    Editor() {
        // Starts TableColor with a single element. The lists name one added colour for each
        // element after the first, so {0, 11, 22} gives two names.
        host.state().TableColor = {0};
        host.show();
    }
    // Deleting a null pointer does nothing, which covers an editor that has already been
    // destroyed.
    ~Editor() { delete form.data(); }

    TableEditor* open() {
        // Each call makes a fresh editor as a child of host. An earlier one that is still alive is
        // not deleted here; it goes when host does.
        form = new TableEditor(host, &host);
        form->show();
        form->activateWindow();
        // If the window never becomes active, the test only logs a warning and carries on.
        if (!QTest::qWaitForWindowActive(form))
            qWarning("table editor did not become active");
        return form;
    }
    // Replaces a number box's text by typing.
    void type(const QString& box, const QString& text) {
        auto* edit = control<QLineEdit>(form, box);
        edit->setFocus();
        // Typing over a selection replaces it. With empty text nothing would be typed, so
        // Backspace clears the selected text instead.
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        typeKeys(edit, text);
    }
    void click(const QString& button) {
        QTest::mouseClick(control<QPushButton>(form, button), Qt::LeftButton);
    }
    // Chooses an entry of a list with the arrow keys, as a user does.
    void choose(const QString& list, int item) {
        auto* combo = control<QComboBox>(form, list);
        combo->setFocus();
        // Stepping one entry per key press makes the list take each index in turn, just as arrow
        // keys from a user would. The loops stop when currentIndex equals item.
        while (combo->currentIndex() < item)
            QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > item)
            QTest::keyClick(combo, Qt::Key_Up);
    }
    QColor swatch(int list) const {
        // The swatch shows its colour through the label's Window palette role.
        return control<QLabel>(form, u"swatch(%1)"_s.arg(list))->palette().color(QPalette::Window);
    }
};

} // namespace

class TableEditorTest : public QObject {
    Q_OBJECT
private slots:
    void opening_showsTheUnsetChoices() {
        Editor e;
        e.host.state().ColorText[0] = u"0A0B0D"_s;
        e.host.state().ColorText[1] = u"FF0000"_s;
        e.host.state().ColorText[3] = u"00FF00"_s; // after a free slot: not listed
        // Three elements give the two named entries カラー1 and カラー2.
        e.host.state().TableColor = {0, 11, 22};
        TableEditor* form = e.open();
        QCOMPARE(form->windowTitle(), u"テーブルエディタ"_s);
        for (int i = 0; i < TableEditor::ColorLists; ++i) {
            auto* list = control<QComboBox>(form, colorList(i));
            // Order: the unset entry, then the named colours in slot order up to the first empty
            // slot, then one name per added colour.
            QCOMPARE(itemsOf(list), (QStringList{u"指定なし"_s, u"0A0B0D"_s, u"FF0000"_s,
                                                 u"カラー1"_s, u"カラー2"_s}));
            // Every list starts on the unset entry, whatever colours are on offer.
            QCOMPARE(list->currentIndex(), 0);
        }
        for (const char* name : {"tableHeightUnit", "tableWidthUnit", "rowHeightUnit",
                                 "rowWidthUnit", "cellHeightUnit", "cellWidthUnit"})
            QCOMPARE(itemsOf(control<QComboBox>(form, QLatin1String(name))),
                     (QStringList{u"ピクセル"_s, u"％"_s}));
        for (const char* name : {"tablePositionList", "rowAlignList", "cellAlignList"}) {
            auto* list = control<QComboBox>(form, QLatin1String(name));
            QCOMPARE(itemsOf(list),
                     (QStringList{u"指定なし"_s, u"真ん中"_s, u"左端"_s, u"右端"_s}));
            QCOMPARE(list->currentIndex(), 0);
        }
        QCOMPARE(control<QLineEdit>(form, u"rowCountBox"_s)->text(), u"1"_s);
        QCOMPARE(control<QLineEdit>(form, u"cellCountBox"_s)->text(), u"1"_s);
        // Number boxes other than the two counts start with the unset text, while the counts start
        // at 1.
        QCOMPARE(control<QLineEdit>(form, u"cellWidthBox"_s)->text(), u"指定なし"_s);
        QVERIFY(!control<QCheckBox>(form, u"noWrapCheck"_s)->isChecked());
        QCOMPARE(control<QCheckBox>(form, u"noIndentCheck"_s)->text(),
                 u"<TR>,<TD>をインデントしない"_s);
    }

    void ok_insertsTheTableAndCloses_data() {
        QTest::addColumn<int>("lineBreak");
        QTest::addColumn<QString>("expected");
        // Both rows build the same two-by-two table with border 1. Only the document's line break
        // differs, which the editor must take from the host's model.
        QTest::newRow("CR LF") << int(LineBreak::CrLf)
                               << u"<TABLE BORDER=\"1\">\r\n\t<TR>\r\n\t\t<TD></TD>\r\n\t\t<TD>"
                                  u"</TD>\r\n\t</TR>\r\n\t<TR>\r\n\t\t<TD></TD>\r\n\t\t<TD></TD>"
                                  u"\r\n\t</TR>\r\n</TABLE>\r\n"_s;
        QTest::newRow("LF")
            << int(LineBreak::Lf)
            << u"<TABLE BORDER=\"1\">\n\t<TR>\n\t\t<TD></TD>\n\t\t<TD></TD>\n\t"
               u"</TR>\n\t<TR>\n\t\t<TD></TD>\n\t\t<TD></TD>\n\t</TR>\n</TABLE>\n"_s;
    }
    void ok_insertsTheTableAndCloses() {
        QFETCH(int, lineBreak);
        QFETCH(QString, expected);
        Editor e;
        e.host.editor()->model().setLineBreak(LineBreak(lineBreak));
        // With text "[]" and the caret after '[', the table must land between the brackets, which
        // the full-text check below confirms.
        e.host.editor()->model().setText(u"[]"_s);
        e.host.editor()->setSelStart(1);
        e.open();
        e.type(u"rowCountBox"_s, u"2"_s);
        e.type(u"cellCountBox"_s, u"2"_s);
        e.type(u"borderBox"_s, u"1"_s);
        e.click(u"okButton"_s);
        QCOMPARE(e.host.insertions.size(), size_t(1));
        QCOMPARE(e.host.insertions[0].text, expected);
        QCOMPARE(e.host.insertions[0].focus, PasteFocus::Standard);
        QCOMPARE(e.host.editor()->model().text(), u"["_s + expected + u"]"_s);
        // Either the editor was destroyed (the pointer is null) or it is only hidden.
        QVERIFY(!e.form || !e.form->isVisible());
        QVERIFY(e.host.scripted().allAnswered());
    }

    void controls_giveTheirAttributes_data() {
        QTest::addColumn<QString>("firstLines");
        QTest::newRow("all positions and units")
            << u"<TABLE HEIGHT=\"30%\" ALIGN=\"RIGHT\">\r\n\t<TR ALIGN=\"CENTER\">\r\n\t\t<TD "
               u"WIDTH=\"80%\" ALIGN=\"LEFT\" NOWRAP></TD>"_s;
    }
    void controls_giveTheirAttributes() {
        QFETCH(QString, firstLines);
        Editor e;
        e.open();
        e.type(u"tableHeightBox"_s, u"30"_s);
        // Unit index 1 is the percent entry. The other lists run: unset, centre, left, right. So
        // position 3 gives ALIGN="RIGHT", row 1 gives "CENTER" and cell 2 gives "LEFT", as
        // firstLines expects.
        e.choose(u"tableHeightUnit"_s, 1);
        e.choose(u"tablePositionList"_s, 3);
        e.choose(u"rowAlignList"_s, 1);
        e.type(u"cellWidthBox"_s, u"80"_s);
        e.choose(u"cellWidthUnit"_s, 1);
        e.choose(u"cellAlignList"_s, 2);
        QTest::mouseClick(control<QCheckBox>(e.form, u"noWrapCheck"_s), Qt::LeftButton, {},
                          QPoint(4, 4));
        e.click(u"okButton"_s);
        QCOMPARE(e.host.insertions.size(), size_t(1));
        // Only the start of the text is checked. QVERIFY2 prints the whole inserted text when it
        // fails.
        QVERIFY2(e.host.insertions[0].text.startsWith(firstLines),
                 qPrintable(e.host.insertions[0].text));
    }

    void addedColour_colorsTheRowsAndCellBorders() {
        Editor e;
        e.host.state().ColorText[0] = u"0A0B0D"_s;
        // Color[i] holds the value behind ColorText[i]. The list shows the text, and the markup is
        // written from the value: 0x0A + 0x0B*256 + 0x0D*65536 becomes #0A0B0D.
        e.host.state().Color[0] = 0x0A + 0x0B * 256 + 0x0D * 65536;
        e.host.state().ColorText[1] = u"0000FF"_s;
        e.host.state().Color[1] = blue;
        e.open();
        // Index 2 in list 0 is the second named colour, 0000FF. That becomes the row background,
        // and index 1 in list 4 becomes the cell border colour.
        e.choose(colorList(0), 2);
        QCOMPARE(e.swatch(0), QColor(0, 0, 255));
        e.choose(colorList(4), 1);
        e.click(u"okButton"_s);
        QCOMPARE(e.host.insertions.size(), size_t(1));
        QCOMPARE(e.host.insertions[0].text,
                 u"<TABLE>\r\n\t<TR BGCOLOR=\"#0000FF\">\r\n\t\t<TD BORDERCOLOR=\"#0A0B0D\">"
                 u"</TD>\r\n\t</TR>\r\n</TABLE>\r\n"_s);
    }

    void unsetAgain_keepsTheSwatchButWritesNothing() {
        Editor e;
        e.host.state().ColorText[0] = u"0000FF"_s;
        e.host.state().Color[0] = blue;
        e.open();
        e.choose(colorList(2), 1);
        e.choose(colorList(2), 0);
        QCOMPARE(e.swatch(2), QColor(0, 0, 255));
        // List 2 is the table background. Going back to the unset entry clears that choice, while
        // the swatch keeps the last colour shown.
        QCOMPARE(e.form->choices().table.bgColor, std::nullopt);
    }

    void mixing_addsToEveryListAndToTheRun() {
        Editor e;
        // The first dialog returns 123456 and the second is cancelled.
        e.host.scripted().colorAnswers = {QColor(0x12, 0x34, 0x56), std::nullopt};
        e.open();
        e.click(u"mixButton(3)"_s);
        e.click(u"mixButton(1)"_s); // cancelled: the dialog's previous colour
        for (int i = 0; i < TableEditor::ColorLists; ++i)
            QCOMPARE(itemsOf(control<QComboBox>(e.form, colorList(i))),
                     (QStringList{u"指定なし"_s, u"カラー1"_s, u"カラー2"_s}));
        // Mixing adds the new name to every list but selects it only in the list whose button was
        // clicked.
        QCOMPARE(control<QComboBox>(e.form, colorList(3))->currentText(), u"カラー1"_s);
        QCOMPARE(control<QComboBox>(e.form, colorList(1))->currentText(), u"カラー2"_s);
        QCOMPARE(e.swatch(3), QColor(0x12, 0x34, 0x56));
        QCOMPARE(e.swatch(1), QColor(0x12, 0x34, 0x56));
        QCOMPARE(e.host.scripted().colorDialogs.size(), 2);
        QCOMPARE(e.host.scripted().colorDialogs[1].color, QColor(0x12, 0x34, 0x56));
        // Packed as red + green*256 + blue*65536, this writes as #123456. Both mixes appended it,
        // because the cancelled one reused the dialog's previous colour.
        const ColorValue mixed = 0x12 + 0x34 * 256 + 0x56 * 65536;
        QCOMPARE(e.host.state().TableColor, (QVector<ColorValue>{0, mixed, mixed}));
        e.click(u"okButton"_s);
        // List 3 sets the table's BORDERCOLOR and list 1 the cell's BGCOLOR.
        QVERIFY(e.host.insertions[0].text.startsWith(u"<TABLE BORDERCOLOR=\"#123456\">"_s));
        QVERIFY(e.host.insertions[0].text.contains(u"<TD BGCOLOR=\"#123456\">"_s));

        // A later opening lists them again, and starts its dialog at black.
        e.host.scripted().colorAnswers = {std::nullopt};
        // TableColor lives in the host state, so the new editor lists the two earlier colours
        // before the one it adds.
        e.open();
        e.click(u"mixButton(5)"_s);
        QCOMPARE(itemsOf(control<QComboBox>(e.form, colorList(0))),
                 (QStringList{u"指定なし"_s, u"カラー1"_s, u"カラー2"_s, u"カラー3"_s}));
        QCOMPARE(e.swatch(5), QColor(Qt::black));
        QCOMPARE(e.host.state().TableColor, (QVector<ColorValue>{0, mixed, mixed, 0}));
        QVERIFY(e.host.scripted().allAnswered());
    }

    void firstMixCancelled_givesBlack() {
        Editor e;
        // With TableColor empty, a cancelled first mix still leaves {0, 0}, just as it would
        // starting from {0}.
        e.host.state().TableColor.clear(); // also without the start-up element
        e.host.scripted().colorAnswers = {std::nullopt};
        e.open();
        e.click(u"mixButton(0)"_s);
        QCOMPARE(control<QComboBox>(e.form, colorList(0))->currentText(), u"カラー1"_s);
        QCOMPARE(e.swatch(0), QColor(Qt::black));
        QCOMPARE(e.host.state().TableColor, (QVector<ColorValue>{0, 0}));
        // Black is chosen as the value 0, which is different from the unset std::nullopt.
        QCOMPARE(e.form->choices().row.bgColor, std::optional<ColorValue>(0));
    }

    void numberBoxes_takeDigitsOnly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits") << u"120"_s << u"120"_s;
        // Only ASCII digits survive: "a1-b2.%" keeps 1 and 2.
        QTest::newRow("letters and signs dropped") << u"a1-b2.%"_s << u"12"_s;
        // The full-width digit is sent with Key_unknown and dropped. The ASCII 2 after it stays.
        QTest::newRow("full-width dropped") << u"１2"_s << u"2"_s;
    }
    void numberBoxes_takeDigitsOnly() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Editor e;
        e.open();
        e.type(u"cellSpacingBox"_s, typed);
        QCOMPARE(control<QLineEdit>(e.form, u"cellSpacingBox"_s)->text(), shown);
    }

    void fiveAfterTheUnsetText_isWrittenWhole() {
        Editor e;
        e.open();
        auto* box = control<QLineEdit>(e.form, u"cellPaddingBox"_s);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        // End moves the cursor past the unset text, so the 5 is appended rather than replacing it.
        // The choice keeps the raw text, which the composer writes as it is.
        QTest::keyClick(box, Qt::Key_5);
        QCOMPARE(e.form->choices().cellPadding, u"指定なし5"_s);
    }

    void emptiedBox_showsUnsetAgainOnLeaving() {
        Editor e;
        e.open();
        auto* box = control<QLineEdit>(e.form, u"rowCountBox"_s);
        box->setFocus();
        // The box holds only "1", so one Backspace empties it.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString());
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(!box->hasFocus());
        // Leaving an empty box restores the unset text. That is how an erased row count reaches OK
        // as the unset text and gets refused.
        QCOMPARE(box->text(), u"指定なし"_s);
    }

    void lists_ignoreTypedKeys() {
        Editor e;
        e.host.state().ColorText[0] = u"0000FF"_s;
        e.open();
        auto* list = control<QComboBox>(e.form, colorList(2));
        list->setFocus();
        // '0' is sent as Key_0 and 'カ' as Key_unknown. Neither moves the list, even though
        // "0000FF" begins with 0.
        typeKeys(list, u"0カ"_s);
        auto* position = control<QComboBox>(e.form, u"tablePositionList"_s);
        position->setFocus();
        typeKeys(position, u"右"_s);
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(position->currentIndex(), 0);
    }

    void badCount_showsTheFailureAndKeepsTheWindow_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("message");
        // The emptied row box turns back into the unset text when focus moves on, and that text is
        // not a number.
        QTest::newRow("unset rows") << u""_s << u"1"_s << u"型が一致しません。"_s;
        QTest::newRow("beyond 32 bits")
            << u"1"_s << u"99999999999"_s << u"オーバーフローしました。"_s;
        QTest::newRow("too many cells")
            << u"1000"_s << u"101"_s
            << u"1000 行 × 101 列 = 101000 セルのテーブルは作成できません。\nセルの数は 100000 "
               u"までにしてください。"_s;
    }
    void badCount_showsTheFailureAndKeepsTheWindow() {
        QFETCH(QString, rows);
        QFETCH(QString, cells);
        QFETCH(QString, message);
        Editor e;
        e.host.editor()->model().setText(u"keep"_s);
        // One Ok answer for the single critical message box that OK must show.
        e.host.scripted().messageAnswers = {MsgResult::Ok};
        e.open();
        e.type(u"rowCountBox"_s, rows);
        e.type(u"cellCountBox"_s, cells);
        e.type(u"borderBox"_s, u"3"_s);
        // Leaving the box lets any leave handling run first. The border text must still read 3
        // afterwards.
        QTest::keyClick(control<QLineEdit>(e.form, u"borderBox"_s), Qt::Key_Tab); // leave the box
        e.click(u"okButton"_s);
        QCOMPARE(e.host.scripted().messageTexts(), QStringList{message});
        QCOMPARE(e.host.scripted().messages[0].icon, MsgIcon::Critical);
        QCOMPARE(e.host.scripted().messages[0].buttons, MsgButtons::Ok);
        QVERIFY(e.host.insertions.empty());
        QCOMPARE(e.host.editor()->model().text(), u"keep"_s);
        // The form is still alive and shown, so the user can correct the counts.
        QVERIFY(e.form && e.form->isVisible());
        QCOMPARE(control<QLineEdit>(e.form, u"borderBox"_s)->text(), u"3"_s);
        QVERIFY(e.host.scripted().allAnswered());
    }

    void cancel_insertsNothing() {
        Editor e;
        e.open();
        e.click(u"cancelButton"_s);
        QVERIFY(e.host.insertions.empty());
        QVERIFY(!e.form || !e.form->isVisible());
    }

    void resizing_snapsBack() {
        Editor e;
        TableEditor* form = e.open();
        const QSize opened = form->size();
        // The editor keeps its opening size: both larger and smaller resizes are undone.
        QVERIFY(opened.width() >= 542 && opened.height() >= 360);
        form->resize(opened + QSize(80, 60));
        QCOMPARE(form->size(), opened);
        form->resize(200, 100);
        QCOMPARE(form->size(), opened);
    }
};

MIREVO_TEST(TableEditorTest)
#include "TableEditorTest.moc"
