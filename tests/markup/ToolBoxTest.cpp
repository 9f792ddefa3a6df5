// The tool box: what each button inserts with its switch and Shift, its
// tooltips and pictures, and where it opens.
#include "markup/ToolBox.h"
#include "FakeEditorHost.h"
#include "TestRegistry.h"
#include "markup/ToolBoxButtons.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

using namespace mirevo;
using mirevo::test::FakeEditorHost;

namespace {

// Finds the tool button in the grid whose default action is the box's action at this index.
// Returns nullptr if no button matches, and callers verify the result before using it.
QToolButton* buttonWidget(ToolBox& box, int index) {
    for (auto* b : box.buttonGrid()->findChildren<QToolButton*>()) {
        if (b->defaultAction() == box.button(index))
            return b;
    }
    return nullptr;
}

} // namespace

class ToolBoxTest : public QObject {
    Q_OBJECT
private slots:
    // The rows call toolBoxButtonText directly, with no window, passing "abc" as the selection.
    // Attribute buttons such as TEXT= insert with a leading space. Entity buttons and LI ignore
    // both the switch and wrapping. Tag buttons insert their closing form while the switch is
    // down, and the switch wins over wrapping. FRAME SRC closes as "</FRAME>" with its attribute
    // dropped.
    void buttonText_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("switchDown");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<QString>("expected"); // with "abc" selected
        QTest::newRow("TEXT=") << 1 << false << false << " TEXT=";
        QTest::newRow("H1") << 5 << false << false << "<H1>";
        QTest::newRow("H1 switch") << 5 << true << false << "</H1>";
        QTest::newRow("H1 wrap") << 5 << false << true << "<H1>abc</H1>";
        QTest::newRow("switch beats wrap") << 7 << true << true << "</H3>";
        QTest::newRow("ALT") << 10 << true << true << " ALT=\"\"";
        QTest::newRow("OL wrap") << 12 << false << true << "<OL>abc</OL>";
        QTest::newRow("LI is text") << 14 << true << true << "<LI>";
        QTest::newRow("&lt;") << 15 << true << true << "&lt;";
        QTest::newRow("&gt;") << 16 << false << false << "&gt;";
        QTest::newRow("&quot;") << 17 << true << false << "&quot;";
        QTest::newRow("FRAMESET switch") << 20 << true << false << "</FRAMESET>";
        QTest::newRow("FRAME SRC") << 21 << false << false << "<FRAME SRC=\"\">";
        QTest::newRow("FRAME SRC switch") << 21 << true << false << "</FRAME>";
        QTest::newRow("FRAME SRC wrap") << 21 << false << true << "<FRAME SRC=\"\">abc</FRAME>";
        QTest::newRow("TARGET") << 22 << false << false << " TARGET=\"\"";
        QTest::newRow("NAME") << 25 << false << false << " NAME=\"\"";
        QTest::newRow("BORDERCOLOR") << 26 << false << false << " BORDERCOLOR=";
    }
    void buttonText() {
        QFETCH(int, index);
        QFETCH(bool, switchDown);
        QFETCH(bool, wrap);
        QFETCH(QString, expected);
        QCOMPARE(toolBoxButtonText(index, switchDown, wrap, QStringLiteral("abc")), expected);
        // Wrapping needs a selection.
        if (!switchDown && toolBoxButton(index).tag)
            QCOMPARE(toolBoxButtonText(index, false, true, QString()),
                     QLatin1Char('<') + toolBoxButton(index).text + QLatin1Char('>'));
    }

    void tooltips_asDisplayed() {
        // Entry i - 1 belongs to button i. Some tooltips differ from the inserted text: the ALT
        // tooltip has a space between the quotes, while the button inserts " ALT=\"\"".
        const QStringList expected{"TEXT=",        "LINK=",       "VLINK=",
                                   "ALINK=",       "<H1>",        "<H2>",
                                   "<H3>",         "<I>",         "<U>",
                                   "ALT=\" \"",    "ALIGN=",      "<OL>",
                                   "<UL>",         "<LI>",        "&lt;",
                                   "&gt;",         "&quot;",      "COLSPAN=",
                                   "ROWSPAN=",     "<FRAMESET>",  "<FRAME SRC=\" \">",
                                   "TARGET=\" \"", "COLS=",       "ROWS=",
                                   "NAME=",        "BORDERCOLOR="};
        FakeEditorHost host;
        host.show();
        auto* box = new ToolBox(host);
        box->show();
        // The box must be exposed before a tooltip can be shown over one of its buttons.
        QVERIFY(QTest::qWaitForWindowExposed(box));
        for (int i = 1; i <= ToolBoxButtonCount; ++i) {
            QCOMPARE(box->button(i)->toolTip(), expected.at(i - 1));
            // What the tooltip shows reads exactly like the text, markup and all.
            QToolButton* button = buttonWidget(*box, i);
            QVERIFY(button);
            const QPoint at = button->rect().center();
            // A tooltip help event at the button's centre, carrying the matching global position,
            // stands in for hovering the mouse there.
            QHelpEvent help(QEvent::ToolTip, at, button->mapToGlobal(at));
            QApplication::sendEvent(button, &help);
            QTRY_VERIFY(QToolTip::isVisible());
            QTextDocument shown;
            // The tip is rendered as rich text and read back as plain text. "<H1>" and "&lt;" must
            // survive literally, so the box has to escape its markup rather than let Qt interpret
            // it.
            shown.setHtml(QToolTip::text());
            QCOMPARE(shown.toPlainText(), expected.at(i - 1));
            QToolTip::hideText();
        }
        QCOMPARE(box->closeSwitch()->toolTip(), QStringLiteral("タグを閉じる"));
        QVERIFY(box->closeSwitch()->isCheckable());
        QVERIFY(!box->closeSwitch()->isChecked());
        QCOMPARE(box->windowTitle(), QStringLiteral("ツールボックス"));
        QVERIFY(box->windowFlags() & Qt::Tool);
        // Equal minimum and maximum sizes keep the box from being resized.
        QCOMPARE(box->minimumSize(), box->maximumSize());
    }

    void buttons_wrapIntoRows_withSharpPictures() {
        FakeEditorHost host;
        host.show();
        auto* box = new ToolBox(host);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        // Collects the distinct top edges of the buttons. More than one distinct value shows that
        // the grid wraps into several rows.
        QSet<int> rows;
        for (int i = 1; i <= ToolBoxButtonCount; ++i) {
            QToolButton* button = buttonWidget(*box, i);
            QVERIFY(button->isVisible());
            QVERIFY(box->buttonGrid()->rect().contains(button->geometry()));
            rows << button->y();
            const QIcon icon = box->button(i)->icon();
            // Drawn from vector pictures: full detail at twice the size too.
            for (int side : {16, 32}) {
                const QImage image = icon.pixmap(QSize(side, side)).toImage();
                QCOMPARE(image.size(), QSize(side, side));
                int opaque = 0;
                for (int y = 0; y < side; ++y)
                    for (int x = 0; x < side; ++x)
                        opaque += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
                QVERIFY2(opaque > side * side / 4, qPrintable(QString::number(i)));
            }
        }
        QVERIFY(rows.size() > 1);
        // The switch bar must start at or below the grid's bottom edge and lie wholly inside the
        // box.
        QVERIFY(box->switchBar()->geometry().top() >= box->buttonGrid()->geometry().bottom());
        QVERIFY(box->rect().contains(box->switchBar()->geometry()));
        QVERIFY(!box->closeSwitch()->icon().pixmap(16, 16).isNull());
    }

    // The tagMode column records whether the box reports TagMode() after the click. It is false
    // for the entity row and for the attribute row TEXT=.
    void click_insertsThroughTheMainWindow_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("switchDown");
        QTest::addColumn<bool>("select");
        QTest::addColumn<QString>("editor"); // starting as "abc"
        QTest::addColumn<bool>("tagMode");
        const int shift = int(Qt::ShiftModifier);
        QTest::newRow("H1") << 5 << 0 << false << false << "abc<H1>" << true;
        QTest::newRow("H1 switch") << 5 << 0 << true << false << "abc</H1>" << true;
        QTest::newRow("H1 Shift wraps") << 5 << shift << false << true << "<H1>abc</H1>" << true;
        QTest::newRow("Shift, no selection") << 6 << shift << false << false << "abc<H2>" << true;
        QTest::newRow("Ctrl+Shift replaces")
            << 8 << int(Qt::ShiftModifier | Qt::ControlModifier) << false << true << "<I>" << true;
        QTest::newRow("FRAME SRC switch") << 21 << shift << true << true << "</FRAME>" << true;
        QTest::newRow("&quot; ignores both") << 17 << shift << true << true << "&quot;" << false;
        QTest::newRow("TEXT=") << 1 << 0 << false << false << "abc TEXT=" << false;
    }
    void click_insertsThroughTheMainWindow() {
        QFETCH(int, index);
        QFETCH(int, modifiers);
        QFETCH(bool, switchDown);
        QFETCH(bool, select);
        QFETCH(QString, editor);
        QFETCH(bool, tagMode);
        FakeEditorHost host;
        host.show();
        host.editor()->model().setText(QStringLiteral("abc"));
        // select takes a start and a length. The "select" rows cover all of "abc". The other rows
        // put a bare caret at 3, so insertions append.
        host.editor()->select(select ? 0 : 3, select ? 3 : 0);
        // The editor gets focus before the box opens, since the host inserts with
        // PasteFocus::WindowFocus.
        host.editor()->setFocus();
        auto* box = new ToolBox(host);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        // The switch is clicked through the widget its own bar made for it, just as a user would
        // press it.
        if (switchDown)
            QTest::mouseClick(box->switchBar()->widgetForAction(box->closeSwitch()), Qt::LeftButton);
        QCOMPARE(box->closeSwitch()->isChecked(), switchDown);
        QTest::mouseClick(buttonWidget(*box, index), Qt::LeftButton,
                          Qt::KeyboardModifiers(modifiers));
        QCOMPARE(host.editor()->model().text(), editor);
        // host.insertions logs each insertion the box asks the host for. One click must make
        // exactly one, and its text must match both ToolBoxTagText in the host state and the
        // clipboard.
        QCOMPARE(host.insertions.size(), size_t(1));
        QCOMPARE(host.insertions[0].focus, PasteFocus::WindowFocus);
        QCOMPARE(host.state().ToolBoxTagText, host.insertions[0].text);
        QCOMPARE(QApplication::clipboard()->text(), host.insertions[0].text);
        QCOMPARE(box->TagMode(), tagMode);
        // Shift and the switch state last: a plain click after it inserts as the switch says.
        QTest::mouseClick(buttonWidget(*box, 5), Qt::LeftButton);
        QCOMPARE(host.insertions[1].text,
                 switchDown ? QStringLiteral("</H1>") : QStringLiteral("<H1>"));
    }

    // The expected y is the screen top plus a third of its height, so 900 / 3 = 300. The expected
    // x is mainLeft minus the width 139, but only when that is strictly greater than the screen's
    // left edge; otherwise it is the edge. So 400 gives 261, 139 gives 0 from the edge rule, and
    // 140 gives 1. On the second screen, 1300 - 139 = 1161 is below 1280, so x is 1280 and y is
    // 768 / 3 = 256.
    void position_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<int>("mainLeft");
        QTest::addColumn<QPoint>("expected");
        const QRect screen(0, 0, 1280, 900);
        QTest::newRow("room on the left") << screen << 400 << QPoint(261, 300);
        QTest::newRow("exactly the width") << screen << 139 << QPoint(0, 300);
        QTest::newRow("one pixel more") << screen << 140 << QPoint(1, 300);
        QTest::newRow("main at the edge") << screen << 0 << QPoint(0, 300);
        QTest::newRow("main partly off") << screen << -50 << QPoint(0, 300);
        QTest::newRow("second screen") << QRect(1280, 0, 1024, 768) << 1300 << QPoint(1280, 256);
    }
    void position() {
        QFETCH(QRect, screen);
        QFETCH(int, mainLeft);
        QFETCH(QPoint, expected);
        QCOMPARE(toolBoxPosition(screen, mainLeft, 139), expected);
    }

    void opens_besideItsOwner() {
        FakeEditorHost host;
        const QRect screen = host.screen()->geometry();
        // The same rule is checked with the box's real width, for two owner positions on the
        // host's screen.
        for (int left : {20, 400}) {
            host.move(left, 40);
            host.show();
            auto* box = new ToolBox(host);
            const int expectedLeft =
                left - box->width() > screen.left() ? left - box->width() : screen.left();
            QCOMPARE(box->pos(), QPoint(expectedLeft, screen.top() + screen.height() / 3));
            // Each box is deleted before the next position is tried.
            delete box;
        }
    }
};

MIREVO_TEST(ToolBoxTest)
#include "ToolBoxTest.moc"
