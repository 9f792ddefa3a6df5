// The comment search window over a stand-in main window.
#include "FakeEditorHost.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "search/CommentSearchWindow.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace mirevo;
using mirevo::test::FakeEditorHost;

namespace {

// Sets the own-comments option and the document text, shows the host, then creates the window as
// the host's child and runs one scan. Each test therefore starts with a filled list.
struct CommentFixture {
    FakeEditorHost host;
    // QPointer becomes null if the window is destroyed first. The destructor's delete then
    // receives a null pointer and does nothing.
    QPointer<CommentSearchWindow> form;

    explicit CommentFixture(const QString& text, bool ownOnly = false) {
        // The window takes its checkbox state from this option, as the check in lists() confirms.
        host.state().Comment = ownOnly;
        host.editor()->model().setText(text);
        host.show();
        form = new CommentSearchWindow(host, &host);
        form->show();
        form->scan();
    }
    ~CommentFixture() { delete form.data(); }

    QStringList lines() const {
        QStringList list;
        for (int i = 0; i < form->commentList()->count(); ++i)
            list << form->commentList()->item(i)->text();
        return list;
    }
    // The first single click selects the row. The double click then lands on the same point.
    void doubleClick(int row) const {
        QListWidget* list = form->commentList();
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

} // namespace

class CommentWindowTest : public QObject {
    Q_OBJECT
private slots:
    // With ownOnly set, only comments starting with an apostrophe are listed, and the apostrophe
    // is dropped ("y"); otherwise it is kept ("'y"). An unclosed comment adds a message line after
    // any comments already found. "found" is true only when at least one real comment was listed,
    // so a lone unclosed marker, or no marker at all, gives false. "<!---->" lists one empty line.
    void lists_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ownOnly");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("found");
        QTest::newRow("two") << "a<!--x-->b<!--y-->" << false << QStringList{"x", "y"} << true;
        QTest::newRow("own only") << "a<!--x--><!--'y-->" << true << QStringList{"y"} << true;
        QTest::newRow("all") << "a<!--x--><!--'y-->" << false << QStringList{"x", "'y"} << true;
        QTest::newRow("unclosed") << "<!--a--><!--b" << false
                                  << QStringList{"a", "コメントが　-->　でくくられていません"}
                                  << true;
        QTest::newRow("unclosed alone")
            << "<!--b" << false << QStringList{"コメントが　-->　でくくられていません"} << false;
        QTest::newRow("none") << "<p>x</p>" << false << QStringList{"コメントはありません"}
                              << false;
        QTest::newRow("empty") << "<!---->" << false << QStringList{""} << true;
        QTest::newRow("overlapping")
            << "<!--><!--->z<!--k-->" << false << QStringList{"", "", "k"} << true;
    }
    void lists() {
        QFETCH(QString, text);
        QFETCH(bool, ownOnly);
        QFETCH(QStringList, lines);
        QFETCH(bool, found);
        CommentFixture f(text, ownOnly);
        QCOMPARE(f.form->windowTitle(), QStringLiteral("コメント検索"));
        QCOMPARE(f.lines(), lines);
        QCOMPARE(f.form->CommentsFound(), found);
        QCOMPARE(f.form->ownCommentsOnlyCheck()->isChecked(), ownOnly);
    }

    void longLine_scrollsSideways() {
        const QString line = QStringLiteral("長いコメント").repeated(40);
        CommentFixture f("<!--short--><!--" + line + "-->");
        QListWidget* list = f.form->commentList();
        const int wide = list->fontMetrics().horizontalAdvance(line);
        QTRY_VERIFY(list->horizontalScrollBar()->maximum() > 0);
        // The scroll range plus the visible width must reach the line's full pixel width, so the
        // whole comment can be scrolled into view.
        QVERIFY(list->horizontalScrollBar()->maximum() + list->viewport()->width() >= wide);
    }

    // In "a<!--x-->\r\nb<!--y-->", the second comment starts at 12: "a" is 0, the first comment
    // takes 1 to 8, \r\n takes 9 and 10, and "b" is 11. The earlier two-character selection must
    // collapse to a caret at 12.
    void doubleClick_putsCaretBeforeComment() {
        CommentFixture f(QStringLiteral("a<!--x-->\r\nb<!--y-->"));
        f.host.editor()->select(0, 2);
        f.doubleClick(1);
        QCOMPARE(f.host.editor()->selStart(), qsizetype(12));
        QCOMPARE(f.host.editor()->selLength(), qsizetype(0));
        QCOMPARE(f.host.editor()->model().textRange(12, 4), QStringLiteral("<!--"));
        // Either the editor takes focus, or no widget has focus at all, as happens when the
        // application is not active.
        QVERIFY(f.host.editor()->hasFocus() || !QApplication::focusWidget());
    }

    // Row 0 is the only line when there are no comments. Row 1 is the unclosed message after the
    // comment "a". Double-clicking either must leave the (1, 1) selection as it was.
    void doubleClick_onMessageLine_changesNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::newRow("no comment") << "abc" << 0;
        QTest::newRow("unclosed line") << "<!--a-->b<!--" << 1;
    }
    void doubleClick_onMessageLine_changesNothing() {
        QFETCH(QString, text);
        QFETCH(int, row);
        CommentFixture f(text);
        f.host.editor()->select(1, 1);
        f.doubleClick(row);
        QCOMPARE(f.host.editor()->selStart(), qsizetype(1));
        QCOMPARE(f.host.editor()->selLength(), qsizetype(1));
    }

    void option_savedAtOnce_listKeptUntilButton() {
        CommentFixture f(QStringLiteral("<!--x--><!--'y-->"));
        QCOMPARE(f.lines(), (QStringList{"x", "'y"}));
        // The click stores the option in the host state at once, but the list keeps its old lines
        // until the search button runs a new scan. The new scan lists only "y", whose comment
        // starts at offset 8.
        QTest::mouseClick(f.form->ownCommentsOnlyCheck(), Qt::LeftButton);
        QVERIFY(f.host.state().Comment);
        QCOMPARE(f.lines(), (QStringList{"x", "'y"}));
        QTest::mouseClick(f.form->searchButton(), Qt::LeftButton);
        QCOMPARE(f.lines(), QStringList{"y"});
        QCOMPARE(f.form->CommentPositions(), QVector<qsizetype>{8});
    }

    void listStays_whenDocumentChanges() {
        CommentFixture f(QStringLiteral("<!--x-->"));
        // The list is a snapshot of the last scan, and editing the document does not refresh it.
        f.host.editor()->model().setText(QStringLiteral("<!--changed-->"));
        QCOMPARE(f.lines(), QStringList{"x"});
        QTest::mouseClick(f.form->searchButton(), Qt::LeftButton);
        QCOMPARE(f.lines(), QStringList{"changed"});
    }

    void tooltip_showsCommentMarkupAsWritten() {
        CommentFixture f(QStringLiteral("<!--<B>bold</B>-->"));
        QListWidget* list = f.form->commentList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        // The tooltip holds the comment text with its markup, and the shown tip must display that
        // markup literally rather than as bold text.
        QTRY_COMPARE(list->toolTip(), QStringLiteral("<B>bold</B>"));
        QCOMPARE(test::shownToolTip(list->viewport()), QStringLiteral("<B>bold</B>"));
    }

    void tooltip_followsSelectedLine() {
        CommentFixture f(QStringLiteral("<!--first--><!--second comment-->"));
        QListWidget* list = f.form->commentList();
        // TipIndex is -1 before any line has been selected and again after a new search. Between
        // those, it follows the keyboard selection to row 1.
        QCOMPARE(f.form->TipIndex(), -1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QTRY_COMPARE(list->toolTip(), QStringLiteral("first"));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTRY_COMPARE(list->toolTip(), QStringLiteral("second comment"));
        QCOMPARE(f.form->TipIndex(), 1);
        QTest::mouseClick(f.form->searchButton(), Qt::LeftButton);
        QCOMPARE(f.form->TipIndex(), -1);
    }

    // Typing while a scan runs: the scan goes on in the changed text.
    void typingDuringScan_isSeen() {
        FakeEditorHost host;
        QString text;
        // 1000 comments of 8 characters each give a long enough scan for the timer below to fire
        // part-way through it.
        for (int i = 0; i < 1000; ++i)
            text += QStringLiteral("<!--c-->");
        host.editor()->model().setText(text);
        host.show();
        QPointer<CommentSearchWindow> form = new CommentSearchWindow(host, &host);
        form->show();
        // A zero time slice makes the scan hand control back to the event loop, so the zero-delay
        // timer runs while isScanning() is still true.
        form->setTimeSlice(0);
        bool typed = false;
        QTimer::singleShot(0, form, [&] {
            // Lands inside the scan: the document is cut short, as if the
            // user had deleted most of it.
            typed = form->isScanning();
            host.editor()->model().setText(QStringLiteral("<!--c--><!--new-->"));
        });
        form->scan();
        QVERIFY(typed);
        QVERIFY(!form->isScanning());
        // One comment read before the change, then the changed text from there on.
        QCOMPARE(form->commentList()->count(), 2);
        QCOMPARE(form->commentList()->item(1)->text(), QStringLiteral("new"));
        // The first comment is read at 0 before the change. The scan then goes on from offset 8 in
        // the replaced text and finds "<!--new-->" there.
        QCOMPARE(form->CommentPositions(), (QVector<qsizetype>{0, 8}));
        delete form.data();
    }
};

MIREVO_TEST(CommentWindowTest)
#include "CommentWindowTest.moc"
