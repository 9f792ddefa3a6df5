// LinkFileListDialog driven through its controls: inserting a link text or an anchor,
// Shift wrapping, deleting entries, an empty and a full list.
#include "TestRegistry.h"

#include "FakeEditorHost.h"
#include "LinkTestSupport.h"
#include "links/LinkFileListDialog.h"
#include "links/LinkList.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

using namespace mirevo;
using namespace mirevo::test;

namespace {

// The int "button" columns of insert_data and noSelection_onlyCloses_data hold these values, and
// ListWindow::button turns each back into the form's matching control.
enum Button { Paste, Cancel, Delete, Anchor };

// A host whose editor holds "abc Logo", with a list window open on it.
struct ListWindow {
    FakeEditorHost host;
    // QPointer becomes null if the dialog is deleted after closing, which closed() checks before
    // touching the form.
    QPointer<LinkFileListDialog> form;

    // Each link is stored with the folder "/dir/" plus its own name, so a later check can tell
    // whether a folder stayed with its name. The host is shown, made active and given editor focus
    // before the dialog opens over it. Every test's first click waits until the dialog itself is
    // active.
    explicit ListWindow(const QStringList& links) {
        for (const QString& link : links)
            storeLink(host.state(), link, QStringLiteral("/dir/") + link);
        host.editor()->model().setText(QStringLiteral("abc Logo"));
        host.show();
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        host.editor()->setFocus();
        form = new LinkFileListDialog(host, &host);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
    }
    QPushButton* button(Button which) const {
        switch (which) {
        case Paste:
            return form->pasteButton();
        case Cancel:
            return form->cancelButton();
        case Delete:
            return form->deleteButton();
        case Anchor:
            return form->anchorButton();
        }
        // Reached only when an int outside the enum is cast to Button.
        return nullptr;
    }
    QString text() const { return host.editor()->model().text(); }
    // A dialog that was destroyed and one that was only hidden both count as closed, so either way
    // of closing passes.
    bool closed() const { return form.isNull() || !form->isVisible(); }
};

} // namespace

class LinkFileListTest : public QObject {
    Q_OBJECT
private slots:
    // "row" indexes the four links built in insert(): row 1 is "img/a.gif" and row 2 is
    // "../a\"b.htm". With select false the caret sits at 0, so pasting row 1 gives "img/a.gifabc
    // Logo". With select true, "Logo" (start 4, length 4) is replaced, so "abc " stays in front.
    void insert_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("button"); // a Button
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("select"); // "Logo" selected in the editor
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("focus");
        const int shift = int(Qt::ShiftModifier);
        // Every paste row expects NoFocusStep and every anchor row expects FocusLater. insert()
        // compares this against the focus recorded by the host.
        const int later = int(PasteFocus::FocusLater);
        const int noStep = int(PasteFocus::NoFocusStep);
        QTest::newRow("paste at the caret")
            << 1 << int(Paste) << 0 << false << "img/a.gifabc Logo" << noStep;
        QTest::newRow("paste over the selection")
            << 0 << int(Paste) << 0 << true << "abc a.htm" << noStep;
        QTest::newRow("anchor replaces the selection")
            << 1 << int(Anchor) << 0 << true << "abc <A HREF=\"img/a.gif\">" << later;
        QTest::newRow("Shift wraps the selection")
            << 1 << int(Anchor) << shift << true << "abc <A HREF=\"img/a.gif\">Logo</A>" << later;
        QTest::newRow("Shift without selection")
            << 0 << int(Anchor) << shift << false << "<A HREF=\"a.htm\">abc Logo" << later;
        // With Ctrl added to Shift, only the start tag replaces "Logo" and no closing tag is
        // written.
        QTest::newRow("Ctrl+Shift does not wrap")
            << 0 << int(Anchor) << int(Qt::ShiftModifier | Qt::ControlModifier) << true
            << "abc <A HREF=\"a.htm\">" << later;
        // The quote inside the link is written as &quot;, so the HREF value still ends at the
        // closing quote.
        QTest::newRow("quote cannot end the value")
            << 2 << int(Anchor) << shift << true << "abc <A HREF=\"../a&quot;b.htm\">Logo</A>"
            << later;
        QTest::newRow("odd names pasted as they are")
            << 3 << int(Paste) << 0 << true << "abc 画像/a b#%.gif" << noStep;
    }
    void insert() {
        QFETCH(int, row);
        QFETCH(int, button);
        QFETCH(int, modifiers);
        QFETCH(bool, select);
        QFETCH(QString, expected);
        QFETCH(int, focus);
        // This order fixes the row numbers used in insert_data.
        ListWindow w({"a.htm", "img/a.gif", "../a\"b.htm", "画像/a b#%.gif"});
        if (select)
            w.host.editor()->select(4, 4);
        else
            w.host.editor()->setSelStart(0);
        // A freshly opened dialog has row 0 selected; clickLine then moves the selection to the
        // row under test.
        QCOMPARE(w.form->selectedIndex(), 0);
        clickLine(w.form->linkList(), row);
        QTest::mouseClick(w.button(Button(button)), Qt::LeftButton,
                          Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.text(), expected);
        // The host records exactly one insertion per click, and that insertion carries the focus
        // step.
        QCOMPARE(w.host.insertions.size(), size_t(1));
        QCOMPARE(int(w.host.insertions[0].focus), focus);
        // Whatever the clipboard holds after the click must appear somewhere in the editor text.
        QVERIFY(expected.contains(QApplication::clipboard()->text()));
        // QTRY_VERIFY polls, because the dialog may close only after the click has returned.
        QTRY_VERIFY(w.closed());
    }

    // Shift wrapping belongs to the mouse: the keyboard inserts the start tag.
    void keyboard_neverWraps() {
        ListWindow w({"a.htm"});
        w.host.editor()->select(4, 4);
        w.form->anchorButton()->setFocus();
        // Shift+Space presses the focused anchor button with Shift held, yet only the start tag
        // replaces "Logo".
        QTest::keyClick(w.form->anchorButton(), Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(w.text(), QStringLiteral("abc <A HREF=\"a.htm\">"));
        QTRY_VERIFY(w.closed());
    }

    // With nothing to choose, every button but "削除" only closes; Enter and Esc close.
    void noSelection_onlyCloses_data() {
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<int>("key"); // 0: click the button
        QTest::addColumn<int>("button");
        QTest::newRow("empty list, paste") << QStringList{} << 0 << int(Paste);
        QTest::newRow("empty list, anchor") << QStringList{} << 0 << int(Anchor);
        QTest::newRow("empty list, cancel") << QStringList{} << 0 << int(Cancel);
        QTest::newRow("Enter") << QStringList{"a.htm"} << int(Qt::Key_Return) << 0;
        QTest::newRow("Esc") << QStringList{"a.htm"} << int(Qt::Key_Escape) << 0;
    }
    // A key of 0 means the button is clicked; otherwise Enter or Esc goes to the list widget. That
    // happens while "a.htm" is listed and row 0 is selected by default, and it still inserts
    // nothing.
    void noSelection_onlyCloses() {
        QFETCH(QStringList, links);
        QFETCH(int, key);
        QFETCH(int, button);
        ListWindow w(links);
        QCOMPARE(w.form->linkList()->count(), links.size());
        if (key)
            QTest::keyClick(w.form->linkList(), Qt::Key(key));
        else
            QTest::mouseClick(w.button(Button(button)), Qt::LeftButton);
        QTRY_VERIFY(w.closed());
        QCOMPARE(w.text(), QStringLiteral("abc Logo"));
        QVERIFY(w.host.insertions.empty());
        // An unchanged FileCount shows that closing this way never removes a stored link.
        QCOMPARE(w.host.state().FileCount, int(links.size()));
    }

    // Deleting keeps names and folders aligned and leaves no line selected.
    void delete_movesLaterEntriesDown() {
        ListWindow w({"a.htm", "b.htm", "e.htm"});
        // The spy keeps each linkRemoved call's arguments; the first argument is the removed row.
        QSignalSpy removed(w.form.data(), &LinkFileListDialog::linkRemoved);
        // Deleting row 1 ("b.htm") moves "e.htm" and its folder "/dir/e.htm" from slot 2 down to
        // slot 1 and clears slot 2.
        clickLine(w.form->linkList(), 1);
        QTest::mouseClick(w.form->deleteButton(), Qt::LeftButton);
        const SharedState& s = w.host.state();
        QCOMPARE(s.FileCount, 2);
        QCOMPARE(linkTexts(s), (QStringList{"a.htm", "e.htm"}));
        QCOMPARE(s.LinkDir[0], QStringLiteral("/dir/a.htm"));
        QCOMPARE(s.LinkDir[1], QStringLiteral("/dir/e.htm"));
        QVERIFY(s.LinkFile[2].isEmpty() && s.LinkDir[2].isEmpty());
        QCOMPARE(w.form->linkList()->count(), 2);
        QCOMPARE(w.form->linkList()->item(1)->text(), QStringLiteral("e.htm"));
        // After a delete no row is selected, so a second delete has nothing to act on.
        QCOMPARE(w.form->selectedIndex(), -1);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).toInt(), 1);
        // Nothing selected: deleting does nothing, pasting only closes.
        QTest::mouseClick(w.form->deleteButton(), Qt::LeftButton);
        QCOMPARE(s.FileCount, 2);
        // With no row selected, the paste button closes the dialog and records no insertion.
        QTest::mouseClick(w.form->pasteButton(), Qt::LeftButton);
        QTRY_VERIFY(w.closed());
        QVERIFY(w.host.insertions.empty());
    }

    // All 31 slots listed; deleting the first keeps the rest in order.
    void fullList_listsEverySlot() {
        QStringList links;
        // p0.htm to p30.htm fill all 31 slots.
        for (int i = 0; i < 31; ++i)
            links << QStringLiteral("p%1.htm").arg(i);
        ListWindow w(links);
        QCOMPARE(w.form->linkList()->count(), 31);
        QCOMPARE(w.form->linkList()->item(30)->text(), QStringLiteral("p30.htm"));
        // No line is clicked first: the default row 0 selection makes this delete remove p0.htm.
        QTest::mouseClick(w.form->deleteButton(), Qt::LeftButton);
        QCOMPARE(w.host.state().FileCount, 30);
        QCOMPARE(w.host.state().LinkFile[0], QStringLiteral("p1.htm"));
        QVERIFY(w.host.state().LinkFile[30].isEmpty());
        // The 30 remaining entries are p1.htm to p30.htm, in their original order.
        QCOMPARE(linkTexts(w.host.state()), links.mid(1));
    }
};

// The generated .moc file is included because the Q_OBJECT class is declared in this .cpp file.
MIREVO_TEST(LinkFileListTest)
#include "LinkFileListDialogTest.moc"
