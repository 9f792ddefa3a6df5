// GradientTextDialog driven through its controls with a fake main window: the text box,
// the shared colour dialog, the size box and what composing inserts.
#include "FakeEditorHost.h"
#include "TestRegistry.h"

#include "generators/GradientTextDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

using namespace mirevo;
using namespace mirevo::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// qFatal stops the whole run when a named control is missing, since callers use the pointer
// without checking it.
template <typename T> T* control(QWidget* window, const char* name) {
    auto* w = window->findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

QString font(const QString& rgb, const QString& ch) {
    return u"<FONT COLOR=\"#"_s + rgb + u"\">"_s + ch + u"</FONT>"_s;
}

// Owns the fake host and the dialog under test; the QPointer turns null if the dialog deletes
// itself, which the checks allow for with !d.form.
struct Dialog {
    FakeEditorHost host;
    QPointer<GradientTextDialog> form;

    Dialog() {
        // The main window's editor had the focus last, as when the user opens
        // the dialog from its menu.
        host.show();
        // The host is activated and its editor focused before the dialog opens, matching how the
        // user reaches the dialog from the main window.
        host.activateWindow();
        host.editor()->setFocus();
        // The host serves both as the dialog's editor host and as its parent widget.
        form = new GradientTextDialog(host, &host);
        form->show();
        form->activateWindow();
        // Key clicks need an active window; a dialog that fails to activate only produces a
        // warning, so later checks report the failure.
        if (!QTest::qWaitForWindowActive(form))
            qWarning("gradient dialog did not become active");
    }
    // Deleting a null pointer does nothing, so a dialog that already deleted itself is not deleted
    // again.
    ~Dialog() { delete form.data(); }

    QPlainTextEdit* editor() const { return control<QPlainTextEdit>(form, "textBox"); }
    QComboBox* size() const { return control<QComboBox>(form, "fontSizeBox"); }
    void click(const char* button) {
        QTest::mouseClick(control<QPushButton>(form, button), Qt::LeftButton);
    }
    // Clicks the centre of the box's indicator rectangle, as a user clicking the box itself would.
    void tick(const char* name) {
        auto* box = control<QCheckBox>(form, name);
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator =
            box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
    }
    void typeText(const QString& text) {
        editor()->setFocus();
        QTest::keyClicks(editor(), text);
    }
    // The swatch colour is read from the label's Window palette role.
    QColor swatch(const char* name) const {
        return control<QLabel>(form, name)->palette().color(QPalette::Window);
    }
};

// Each character as one key press, as the keyboard delivers it.
void typeKeys(QWidget* widget, const QString& text) {
    for (QChar ch : text) {
        // For ASCII characters the Qt key code is the upper-case code point, as for letters and
        // digits; anything else is sent as Key_unknown with the character carried only in the
        // event text.
        const int key = ch.unicode() < 0x80 ? ch.toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        // Events go straight to the widget one character at a time, so the size box's key filter
        // sees each keystroke as typed.
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

class GradientTextDialogTest : public QObject {
    Q_OBJECT
private slots:
    void opening_andTheSizeTick() {
        Dialog d;
        QCOMPARE(d.form->windowTitle(), u"グラデーション文字"_s);
        QVERIFY(!control<QCheckBox>(d.form, "fontSizeCheck")->isChecked());
        QVERIFY(!d.size()->isEnabled());
        QCOMPARE(d.size()->currentText(), QString());
        // The size list holds seven entries, and the box stays disabled until its check box is
        // ticked.
        QCOMPARE(d.size()->count(), 7);
        d.tick("fontSizeCheck");
        QVERIFY(d.size()->isEnabled());
        d.tick("fontSizeCheck");
        QVERIFY(!d.size()->isEnabled());
    }

    void compose_insertsTheWorkedExample() {
        Dialog d;
        d.host.editor()->model().setText(u"[]"_s);
        d.host.editor()->setSelStart(1);
        // One scripted answer: white for the single colour dialog, which the end button opens.
        d.host.scripted().colorAnswers = {QColor(Qt::white)};
        d.typeText(u"abcd"_s);
        d.click("endButton"); // end colour; the start colour was never picked: black
        QCOMPARE(d.swatch("endSwatch"), QColor(Qt::white));
        d.click("composeButton");
        const QString expected =
            u"<!--'グラデーション文字開始「abcd」-->\r\n"_s + font(u"000000"_s, u"a"_s) +
            font(u"555555"_s, u"b"_s) + font(u"AAAAAA"_s, u"c"_s) + u"<!--\r\n-->"_s +
            font(u"FFFFFF"_s, u"d"_s) + u"\r\n<!--グラデーション文字「abcd」終了-->"_s;
        // One insertion, made with window focus, also stored in the host state as GradientText and
        // placed between the brackets at the caret.
        QCOMPARE(d.host.insertions.size(), size_t(1));
        QCOMPARE(d.host.insertions[0].text, expected);
        QCOMPARE(d.host.insertions[0].focus, PasteFocus::WindowFocus);
        QCOMPARE(d.host.state().GradientText, expected);
        QCOMPARE(d.host.editor()->model().text(), u"["_s + expected + u"]"_s);
        // Either the dialog deleted itself or it is hidden; both count as closed.
        QVERIFY(!d.form || !d.form->isVisible());
        QVERIFY(d.host.scripted().allAnswered());
    }

    void typedLineBreak_isOneColouredCharacter() {
        Dialog d;
        d.typeText(u"ab"_s);
        // Return adds a line break that composes as one CR LF character, so the comment break
        // follows it as the third character.
        QTest::keyClick(d.editor(), Qt::Key_Return);
        d.typeText(u"c\u00A0"_s); // a no-break space stays what it is
        d.tick("noCommentsCheck");
        d.click("composeButton");
        QCOMPARE(d.host.insertions.size(), size_t(1));
        QCOMPARE(d.host.insertions[0].text,
                 font(u"000000"_s, u"a"_s) + font(u"000000"_s, u"b"_s) +
                     font(u"000000"_s, u"\r\n"_s) + u"<!--\r\n-->"_s + font(u"000000"_s, u"c"_s) +
                     font(u"000000"_s, u"\u00A0"_s));
    }

    void colourButtons_shareOneDialog() {
        Dialog d;
        // Red for the start button, then a cancelled dialog for the end button.
        d.host.scripted().colorAnswers = {QColor(255, 0, 0), std::nullopt};
        d.click("startButton");
        d.click("endButton"); // cancelled: the colour last chosen with either button
        QCOMPARE(d.swatch("startSwatch"), QColor(255, 0, 0));
        // The cancelled dialog still yields the colour last chosen with either button, so both
        // swatches are red.
        QCOMPARE(d.swatch("endSwatch"), QColor(255, 0, 0));
        QCOMPARE(d.host.scripted().colorDialogs.size(), 2);
        QCOMPARE(d.host.scripted().colorDialogs[0].color, QColor(Qt::black));
        // The dialog opens on black the first time and on the last chosen colour after that, so
        // both buttons share one remembered colour.
        QCOMPARE(d.host.scripted().colorDialogs[1].color, QColor(255, 0, 0));
        const GradientChoices c = d.form->choices();
        // QColor(255, 0, 0) becomes 0x0000FF, with red in the low byte.
        QCOMPARE(c.startColor, 0x0000FF);
        QCOMPARE(c.endColor, 0x0000FF);
        QVERIFY(d.host.scripted().allAnswered());
    }

    void emptyText_insertsNothingAndStays() {
        Dialog d;
        d.click("composeButton");
        QVERIFY(d.host.insertions.empty());
        // With no text nothing is inserted and the dialog stays open.
        QVERIFY(d.form && d.form->isVisible());
    }

    void cancel_insertsNothing() {
        Dialog d;
        d.typeText(u"abc"_s);
        d.click("cancelButton");
        QVERIFY(d.host.insertions.empty());
        QVERIFY(!d.form || !d.form->isVisible());
    }

    void sizeBox_filtersAndCorrects_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("allowed digit") << u"5"_s << u"5"_s;
        // Only the digits 1 to 7 get through the key filter, so 8, 9, 0 and letters leave the box
        // empty.
        QTest::newRow("8, 9, 0 and letters dropped") << u"890a"_s << QString();
        // 1 then 3 makes 13, which the correction caps at 7.
        QTest::newRow("two digits become 7") << u"13"_s << u"7"_s;
        // The full-width digit is not one of the accepted ASCII digits, so it is dropped.
        QTest::newRow("full-width dropped") << u"３"_s << QString();
    }
    void sizeBox_filtersAndCorrects() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Dialog d;
        d.tick("fontSizeCheck");
        d.size()->setFocus();
        typeKeys(d.size(), typed);
        QCOMPARE(d.size()->currentText(), shown);
    }

    void sizeBox_pastedZeroBecomesOne() {
        Dialog d;
        d.tick("fontSizeCheck");
        // Inserting through the line edit skips the key filter, yet the correction still raises 0
        // to 1.
        d.size()->lineEdit()->insert(u"0"_s); // as a paste from the context menu would
        QCOMPARE(d.size()->currentText(), u"1"_s);
        d.size()->lineEdit()->clear(); // an emptied box is left as it is
        QCOMPARE(d.size()->currentText(), QString());
    }

    void sizeAndStyles_reachTheMarkup() {
        Dialog d;
        d.typeText(u"a"_s);
        d.tick("fontSizeCheck");
        d.size()->setFocus();
        // Keys are sent one at a time so the key filter accepts the 3 as typed.
        typeKeys(d.size(), u"3"_s);
        d.tick("boldCheck");
        d.tick("italicCheck");
        d.tick("underlineCheck");
        // Markers stay in because noCommentsCheck was never ticked, and SIZE=3 goes inside the
        // style tags.
        d.click("composeButton");
        QCOMPARE(d.host.insertions.size(), size_t(1));
        QCOMPARE(d.host.insertions[0].text,
                 u"<!--'グラデーション文字開始「a」-->\r\n<U><I><B><FONT SIZE=3 "
                 u"COLOR=\"#000000\">a</FONT></B></I></U>\r\n<!--グラデーション文字「a」終了-->"_s);
    }
};

MIREVO_TEST(GradientTextDialogTest)
#include "GradientTextDialogTest.moc"
