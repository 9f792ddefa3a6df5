// The find and replace window, driven by its buttons over a stand-in main window.
#include "FakeEditorHost.h"
#include "TestRegistry.h"
#include "search/FindReplaceWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace mirevo;
using mirevo::test::FakeEditorHost;

namespace {

enum Button { Find, FindNext, Cancel, Replace };
enum Option { FromTop, MatchCase, ReplaceAll };

// Each test builds one of these fixtures. It loads the text and selection into the host and then
// opens the window over it. `form` is a QPointer, so it reads null once the window has been
// destroyed, as after Cancel. The destructor's delete then does nothing.
struct FindFixture {
    FakeEditorHost host;
    QPointer<FindReplaceWindow> form;

    // Both histories are seeded with a single empty entry before the window opens, which is the
    // state several tests compare against afterwards. The default arguments put the caret at index
    // 0 with nothing selected.
    explicit FindFixture(const QString& text, qsizetype selStart = 0, qsizetype selLength = 0) {
        host.state().FindHistory = QStringList{QString()};
        host.state().ReplaceHistory = QStringList{QString()};
        host.editor()->model().setText(text);
        host.editor()->select(selStart, selLength);
        host.show();
        open();
    }
    ~FindFixture() { delete form.data(); }

    // The host serves both as the editor host and as the Qt parent. Called a second time after
    // Cancel, this shows what outlives the window.
    void open() {
        form = new FindReplaceWindow(host, &host);
        form->show();
    }
    // Typing with keyClicks sends real key events, as a user's typing would. The data-driven tests
    // instead set the text directly with setEditText.
    void setKeyword(const QString& text) {
        form->keywordBox()->lineEdit()->clear();
        QTest::keyClicks(form->keywordBox()->lineEdit(), text);
    }
    void setReplacement(const QString& text) {
        form->replacementBox()->lineEdit()->clear();
        QTest::keyClicks(form->replacementBox()->lineEdit(), text);
    }
    QPushButton* button(Button which) const {
        switch (which) {
        case Find:
            return form->findButton();
        case FindNext:
            return form->findNextButton();
        case Cancel:
            return form->cancelButton();
        case Replace:
            return form->replaceButton();
        }
        return nullptr;
    }
    // Before the click, this queues one Ok answer for each message box the click is expected to
    // raise. Tests then check allAnswered() against that queue.
    void click(Button which, int messages = 0) {
        for (int i = 0; i < messages; ++i)
            host.scripted().messageAnswers.push_back(MsgResult::Ok);
        QTest::mouseClick(button(which), Qt::LeftButton);
    }
    QCheckBox* option(Option which) const {
        switch (which) {
        case FromTop:
            return form->fromTopCheck();
        case MatchCase:
            return form->matchCaseCheck();
        case ReplaceAll:
            return form->replaceAllCheck();
        }
        return nullptr;
    }
    // Ticks with the space bar: a caption of several lines moves the box.
    void tick(Option which) {
        // The focus must land on the box first so that the Space key reaches it rather than some
        // other widget.
        option(which)->setFocus();
        QTest::keyClick(option(which), Qt::Key_Space);
    }
    QString text() const { return host.editor()->model().text(); }
    // Collects a combo box's entries in order, so that the histories shown can be compared as
    // lists.
    QStringList items(QComboBox* box) const {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }
};

} // namespace

class FindWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The selected "abc" at index 3 becomes the keyword. The replace-all caption quotes the
    // keyword and falls back to a generic wording when the keyword is empty.
    void opening_takesSelectionAsKeyword() {
        FindFixture f(QStringLiteral("xx abc yy"), 3, 3);
        QCOMPARE(f.form->windowTitle(), QStringLiteral("検索"));
        QCOMPARE(f.form->keywordBox()->currentText(), QStringLiteral("abc"));
        QCOMPARE(f.form->replaceAllCheck()->text(),
                 QStringLiteral("文書内の全ての「abc」を置換する"));
        QCOMPARE(f.form->LastFound(), qsizetype(1));
        f.setKeyword(QString());
        QCOMPARE(f.form->replaceAllCheck()->text(),
                 QStringLiteral("文書内の全てのキーワードを置換する"));
        f.setKeyword(QStringLiteral("yy"));
        QCOMPARE(f.form->replaceAllCheck()->text(),
                 QStringLiteral("文書内の全ての「yy」を置換する"));
        // Option(0) through Option(2) cover FromTop, MatchCase and ReplaceAll in enum order.
        for (int i = 0; i < 3; ++i)
            QVERIFY(!f.option(Option(i))->isChecked());
    }

    // `found` is the 1-based position of the match. For "xx ABC" the match is at index 3, so found
    // is 4. In the CR LF row, CR and LF each count as one character: a0 \r1 \n2 b3 \r4 \n5 x6
    // gives 7. The caret rows show that the search skips a match before the caret (caret 1 finds
    // 4) but takes one that starts exactly at the caret (caret 3 finds 4).
    void find_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<qsizetype>("caret");
        QTest::addColumn<qsizetype>("found"); // 1-based, 0 for none
        QTest::newRow("abc finds ABC") << "xx ABC"
                                       << "abc" << false << qsizetype(0) << qsizetype(4);
        QTest::newRow("match case") << "xx ABC"
                                    << "abc" << true << qsizetype(0) << qsizetype(0);
        QTest::newRow("full-width") << "値ＡＢＣ"
                                    << "abc" << false << qsizetype(0) << qsizetype(2);
        QTest::newRow("katakana") << "ひカナ"
                                  << "かな" << false << qsizetype(0) << qsizetype(2);
        QTest::newRow("from the caret") << "ab ab"
                                        << "ab" << false << qsizetype(1) << qsizetype(4);
        QTest::newRow("at the caret") << "ab ab"
                                      << "ab" << false << qsizetype(3) << qsizetype(4);
        QTest::newRow("longer than text") << "ab"
                                          << "abcdef" << false << qsizetype(0) << qsizetype(0);
        QTest::newRow("tag not found") << "<TD>"
                                       << "<TH>" << false << qsizetype(0) << qsizetype(0);
        QTest::newRow("CR LF positions") << "a\r\nb\r\nxy"
                                         << "XY" << false << qsizetype(0) << qsizetype(7);
    }
    void find() {
        QFETCH(QString, text);
        QFETCH(QString, keyword);
        QFETCH(bool, matchCase);
        QFETCH(qsizetype, caret);
        QFETCH(qsizetype, found);
        // The caret sits at `caret` with no selection, so the keyword has to come from the box.
        FindFixture f(text, caret);
        f.form->keywordBox()->setEditText(keyword);
        if (matchCase)
            f.tick(MatchCase);
        // Only a miss raises a message, so exactly one answer is queued when nothing is expected
        // to be found.
        f.click(Find, found ? 0 : 1);
        QCOMPARE(f.form->LastFound(), found);
        // SearchStart is the 1-based caret position whether or not the search hits.
        QCOMPARE(f.form->SearchStart(), caret + 1);
        if (found) {
            // `found - 1` turns the 1-based position back into the editor's 0-based index, and the
            // match becomes the selection.
            QCOMPARE(f.host.editor()->selStart(), found - 1);
            QCOMPARE(f.host.editor()->selLength(), keyword.size());
            QCOMPARE(f.host.editor()->selText(), text.mid(found - 1, keyword.size()));
            QVERIFY(f.host.scripted().messages.isEmpty());
        } else {
            QCOMPARE(f.host.scripted().messageTexts(),
                     QStringList{"文書内に「" + keyword + "」は見つかりませんでした"});
            // The keyword is quoted as typed, tags and all.
            QCOMPARE(f.host.scripted().messages[0].textFormat, Qt::PlainText);
            // On a miss the caret stays where it was and nothing gets selected.
            QCOMPARE(f.host.editor()->selStart(), caret);
            QCOMPARE(f.host.editor()->selLength(), qsizetype(0));
        }
        QVERIFY(f.host.scripted().allAnswered());
    }

    // Repeating Find stays on the current match at 1, while FindNext moves on to 4. The next
    // FindNext finds nothing after 4 and raises a message. The FindNext after that wraps around to
    // 1.
    void findAgain_staysOn_findNext_movesOn_andWrapsAfterMiss() {
        FindFixture f(QStringLiteral("ab ab"));
        f.setKeyword(QStringLiteral("ab"));
        f.click(Find);
        QCOMPARE(f.form->LastFound(), qsizetype(1));
        f.click(Find);
        QCOMPARE(f.form->LastFound(), qsizetype(1));
        f.click(FindNext);
        QCOMPARE(f.form->LastFound(), qsizetype(4));
        f.click(FindNext, 1);
        QCOMPARE(f.form->LastFound(), qsizetype(0));
        // After the miss, the selection start is still at the last match, index 3.
        QCOMPARE(f.host.editor()->selStart(), qsizetype(3));
        f.click(FindNext);
        QCOMPARE(f.form->LastFound(), qsizetype(1));
        QVERIFY(f.host.scripted().allAnswered());
    }

    // Although the caret is at index 4, the first FindNext still finds the match at index 3
    // (position 4), so it does not begin at the caret. With FromTop ticked, Find goes back to
    // position 1.
    void firstFindNext_startsAtSecondCharacter_fromTopOption() {
        FindFixture f(QStringLiteral("ab ab"), 4);
        f.setKeyword(QStringLiteral("ab"));
        f.click(FindNext);
        QCOMPARE(f.form->LastFound(), qsizetype(4));
        f.tick(FromTop);
        f.click(Find);
        QCOMPARE(f.form->LastFound(), qsizetype(1));
    }

    // Find, FindNext and replace-all each refuse an empty keyword with the same message. The find
    // history stays exactly as seeded and the text is untouched.
    void emptyKeyword_saysSo_andRecordsNothing() {
        FindFixture f(QStringLiteral("abc"), 1);
        f.click(Find, 1);
        f.click(FindNext, 1);
        // With ReplaceAll ticked, the Replace click goes down the replace-all path, which has to
        // refuse the empty keyword as well.
        f.tick(ReplaceAll);
        f.click(Replace, 1);
        QCOMPARE(f.host.scripted().messageTexts(),
                 QStringList(3, QStringLiteral("検索キーワードが指定されていません")));
        QCOMPARE(f.host.state().FindHistory, QStringList{QString()});
        QCOMPARE(f.text(), QStringLiteral("abc"));
        QVERIFY(f.host.scripted().allAnswered());
    }

    // Keyword history compares case-sensitively, so "Abc" and "abc" are both kept while the second
    // "abc" is not added again. The empty replacement is recorded once even though Replace is
    // clicked twice.
    void histories_withoutDuplicates_outliveWindow() {
        FindFixture f(QStringLiteral("Abc abc"));
        for (const char* keyword : {"Abc", "abc", "abc"}) {
            f.setKeyword(QString::fromLatin1(keyword));
            f.click(Find);
        }
        f.setReplacement(QString());
        f.click(Replace);
        f.click(Replace);
        QCOMPARE(f.items(f.form->keywordBox()), (QStringList{"Abc", "abc"}));
        QCOMPARE(f.items(f.form->replacementBox()), QStringList{QString()});
        QCOMPARE(f.form->keywordBox()->currentText(), QStringLiteral("abc"));
        QTest::mouseClick(f.form->cancelButton(), Qt::LeftButton);
        // This polls until the QPointer goes null, because the window is destroyed only after the
        // click has returned.
        QTRY_VERIFY(!f.form);
        // Clearing the selection means the reopened window has no selection to take as its
        // keyword, which is why its keyword box comes up empty.
        f.host.editor()->select(0, 0);
        f.open();
        QCOMPARE(f.items(f.form->keywordBox()), (QStringList{"Abc", "abc"}));
        QCOMPARE(f.items(f.form->replacementBox()), QStringList{QString()});
        QCOMPARE(f.form->keywordBox()->currentText(), QString());
        // The host state keeps "Abc" and "abc" followed by the seeded empty entry, while the
        // keyword box lists only the two keywords.
        QCOMPARE(f.host.state().FindHistory, (QStringList{"Abc", "abc", ""}));
    }

    // In "aXa", replacing "a" with "aa" gives "aaXaa", so the inserted "aa" is not searched again.
    // The folded row matches both full-width "Ａbc" and "ABC". Keywords and replacements may
    // contain CR LF pairs, in both directions.
    void replaceAll_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("expected");
        QTest::newRow("aXa") << "aXa"
                             << "a"
                             << "aa"
                             << "aaXaa";
        QTest::newRow("absent") << "aXa"
                                << "z"
                                << "y"
                                << "aXa";
        QTest::newRow("folded") << "Ａbc ABC"
                                << "abc"
                                << "x"
                                << "x x";
        QTest::newRow("to nothing, CR LF") << "a-\r\n-b"
                                           << "-"
                                           << ""
                                           << "a\r\nb";
        QTest::newRow("line break in keyword") << "a\r\nb\r\nc"
                                               << "\r\n"
                                               << "|"
                                               << "a|b|c";
        QTest::newRow("line break in replacement") << "a,b"
                                                   << ","
                                                   << "\r\n"
                                                   << "a\r\nb";
    }
    void replaceAll() {
        QFETCH(QString, text);
        QFETCH(QString, keyword);
        QFETCH(QString, replacement);
        QFETCH(QString, expected);
        // The caret starts at index 1, after the first "a" in "aXa", yet the match at 0 is still
        // replaced.
        FindFixture f(text, 1);
        f.form->keywordBox()->setEditText(keyword);
        f.form->replacementBox()->setEditText(replacement);
        f.tick(ReplaceAll);
        f.tick(FromTop); // "from the top" does not matter: replace all starts at the top
        f.click(Replace, 1);
        QCOMPARE(f.text(), expected);
        QCOMPARE(f.host.scripted().messageTexts(),
                 QStringList{"文書内の全ての「" + keyword + "」を「" + replacement +
                             "」に変換しました"});
        // After a replace-all, LastFound reads 0.
        QCOMPARE(f.form->LastFound(), qsizetype(0));
        QVERIFY(f.host.scripted().allAnswered());
        // One undo step restores the text before the run.
        f.host.editor()->undo();
        QCOMPARE(f.text(), text);
        // No undo steps remain, so the whole run made up a single undo step.
        QVERIFY(!f.host.editor()->document()->isUndoAvailable());
    }

    // What is typed stays as typed: the boxes do not complete from their history.
    void typedText_notCompletedFromHistory_data() {
        // Each row picks which of the two boxes gets the typing.
        QTest::addColumn<bool>("keywordBox");
        QTest::newRow("keyword box") << true;
        QTest::newRow("replacement box") << false;
    }
    // Find and Replace with "abc" put it into both histories. Typing "a" into the focused box must
    // then leave exactly "a".
    void typedText_notCompletedFromHistory() {
        QFETCH(bool, keywordBox);
        FindFixture f(QStringLiteral("abc a"));
        f.setKeyword(QStringLiteral("abc"));
        f.click(Find);
        f.setReplacement(QStringLiteral("abc"));
        f.click(Replace);
        QComboBox* box = keywordBox ? f.form->keywordBox() : f.form->replacementBox();
        // A box completes only while it has the focus, as when the user types in it.
        f.form->activateWindow();
        // Focus only goes to a widget in an active window, so the test waits for activation first.
        QVERIFY(QTest::qWaitForWindowActive(f.form));
        box->setFocus();
        // Focus arrives asynchronously, hence the polling.
        QTRY_VERIFY(box->lineEdit()->hasFocus());
        if (keywordBox)
            f.setKeyword(QStringLiteral("a"));
        else
            f.setReplacement(QStringLiteral("a"));
        QCOMPARE(box->currentText(), QStringLiteral("a"));
        // Inline completion from the history would fill in "abc" and select the added "bc". An
        // empty selection shows that no completion happened.
        QVERIFY(!box->lineEdit()->hasSelectedText());
    }

    // With "abc" in the history and the keyword box focused, the typed "a" is what gets replaced.
    // That turns "abc a" into "xbc x", not "x a".
    void replaceAll_afterTypingPrefixOfEarlierKeyword_replacesTypedText() {
        FindFixture f(QStringLiteral("abc a"));
        f.setKeyword(QStringLiteral("abc"));
        f.click(Find);
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form));
        f.form->keywordBox()->setFocus();
        f.setKeyword(QStringLiteral("a"));
        f.setReplacement(QStringLiteral("x"));
        f.tick(ReplaceAll);
        f.click(Replace, 1);
        QCOMPARE(f.text(), QStringLiteral("xbc x"));
    }

    // "aXaY" becomes "bbXbbY". The last "bb" starts at index 3 and ends at 5, which is where the
    // caret lands. SearchStart is that position in 1-based form, 6.
    void replaceAll_caretAfterLastReplacement() {
        FindFixture f(QStringLiteral("aXaY"));
        f.setKeyword(QStringLiteral("a"));
        f.setReplacement(QStringLiteral("bb"));
        f.tick(ReplaceAll);
        f.click(Replace, 1);
        QCOMPARE(f.text(), QStringLiteral("bbXbbY"));
        QCOMPARE(f.host.editor()->selStart(), qsizetype(5));
        QCOMPARE(f.form->SearchStart(), qsizetype(6));
    }

    // With no keyword, Replace puts the replacement in place of the selection: "two" at 4..7
    // becomes "2". With the caret moved to 0, it inserts "2" there and the caret ends at 1, after
    // the insertion. Neither step goes through the host's insertions or raises a message.
    void replaceOne_setsSelectionDirectly() {
        FindFixture f(QStringLiteral("one two"), 4, 3);
        f.setReplacement(QStringLiteral("2"));
        f.click(Replace);
        QCOMPARE(f.text(), QStringLiteral("one 2"));
        f.host.editor()->setSelStart(0);
        f.click(Replace);
        QCOMPARE(f.text(), QStringLiteral("2one 2"));
        QCOMPARE(f.host.editor()->selStart(), qsizetype(1));
        QVERIFY(f.host.insertions.empty());
        QVERIFY(f.host.scripted().messages.isEmpty());
    }

    // Find selects the first "cat" and Replace changes it. FindNext then moves to the second
    // "cat", which the next Replace changes.
    void findThenReplace_sequence() {
        FindFixture f(QStringLiteral("cat and cat"));
        f.setKeyword(QStringLiteral("cat"));
        f.setReplacement(QStringLiteral("dog"));
        f.click(Find);
        f.click(Replace);
        f.click(FindNext);
        f.click(Replace);
        QCOMPARE(f.text(), QStringLiteral("dog and dog"));
    }

    void toolBoxFocus_offWhileOpen_restoredAfter_data() {
        QTest::addColumn<bool>("wasOn");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    // A bare host is used so that ToolBoxFocus can be set before the window exists. Showing the
    // window turns the setting off, and closing it restores the earlier value. The test also
    // expects the window to destroy itself after close, and the value stays restored after that.
    void toolBoxFocus_offWhileOpen_restoredAfter() {
        QFETCH(bool, wasOn);
        FakeEditorHost host;
        host.state().ToolBoxFocus = wasOn;
        auto* form = new FindReplaceWindow(host, &host);
        form->show();
        QVERIFY(!host.state().ToolBoxFocus);
        QPointer<FindReplaceWindow> guard(form);
        form->close();
        QCOMPARE(host.state().ToolBoxFocus, wasOn);
        QTRY_VERIFY(!guard);
        QCOMPARE(host.state().ToolBoxFocus, wasOn);
    }
};

MIREVO_TEST(FindWindowTest)
#include "FindWindowTest.moc"
