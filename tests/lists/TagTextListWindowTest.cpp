// The tag and text list window, driven with the mouse and keyboard beside a
// stand-in editor: registering, inserting, the close view, editing, deleting
// and sorting, with every message it shows.
#include "lists/TagTextListWindow.h"
#include "FakeEditorHost.h"
#include "TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace mirevo;

namespace {

// Shows a fake editor host with the given tag and text arrays and opens the list window on it. The
// window's actions are driven through the host's scripted platform, which records the messages and
// inputs it is asked for.
struct Fixture {
    test::FakeEditorHost host;
    TagTextListWindow* form = nullptr;

    // The default lists are the empty stored form. The close texts are cleared so that the window
    // has to work them out when it opens.
    explicit Fixture(const QStringList& tags = {""}, const QStringList& texts = {""}) {
        host.state().TagText = tags;
        host.state().CloseTagText.clear();
        host.state().customTexts = texts;
        host.resize(400, 300);
        host.show();
        form = open();
    }
    // Waits for the window to become active so that typed keys and focus checks reach it. A window
    // that never becomes active only logs a warning, and the later focus checks then report the
    // failure.
    TagTextListWindow* open() {
        auto* window = new TagTextListWindow(host);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qWarning("list window did not become active");
        return window;
    }
    ScriptedPlatform& platform() { return host.scripted(); }
    SharedState& state() { return host.state(); }
    // Queues one Ok per message the test expects; allAnswered later confirms that each one was
    // used.
    void okOnce(int count = 1) {
        for (int i = 0; i < count; ++i)
            platform().messageAnswers.push_back(MsgResult::Ok);
    }
    // Picks the kind with its option button, clears the input box, enters the text and clicks the
    // register button.
    void registerTyped(int kind, const QString& typed) const {
        QTest::mouseClick(form->kindOption(kind), Qt::LeftButton);
        form->entryBox()->clear();
        // Key clicks spell ASCII only; other text arrives as an input method would commit it.
        bool ascii = true;
        // One character at or above 0x80 sends the whole text through insert().
        for (QChar c : typed)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            QTest::keyClicks(form->entryBox(), typed);
        else
            form->entryBox()->insert(typed);
        QTest::mouseClick(form->registerButton(), Qt::LeftButton);
    }
    QStringList lines(int kind) const {
        QStringList result;
        for (int i = 0; i < form->entryList(kind)->count(); ++i)
            result << form->entryList(kind)->item(i)->text();
        return result;
    }
    QPoint linePoint(int kind, int row) const {
        return form->entryList(kind)->visualItemRect(form->entryList(kind)->item(row)).center();
    }
    void clickLine(int kind, int row, Qt::KeyboardModifiers modifiers = {}) const {
        QTest::mouseClick(form->entryList(kind)->viewport(), Qt::LeftButton, modifiers,
                          linePoint(kind, row));
    }
    // A single click comes first, as a real mouse sends it before the double click, and a release
    // closes the sequence.
    void doubleClickLine(int kind, int row, Qt::KeyboardModifiers modifiers = {}) const {
        QWidget* viewport = form->entryList(kind)->viewport();
        const QPoint at = linePoint(kind, row);
        QTest::mouseClick(viewport, Qt::LeftButton, modifiers, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, modifiers, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, at);
    }
};

} // namespace

class TagTextListTest : public QObject {
    Q_OBJECT
private slots:
    void opens_withCaptionsAndFirstTagSelected() {
        Fixture f({"<B>", "<I>"}, {"x"});
        QCOMPARE(f.form->windowTitle(), QStringLiteral("タグ、テキストリスト"));
        QCOMPARE(f.lines(TagTextListWindow::TagKind), (QStringList{"<B>", "<I>"}));
        QCOMPARE(f.lines(TagTextListWindow::TextKind), QStringList{"x"});
        // On opening, the first tag line is both current and selected, and the tag option is
        // checked.
        QCOMPARE(f.form->entryList(TagTextListWindow::TagKind)->currentRow(), 0);
        QVERIFY(f.form->entryList(TagTextListWindow::TagKind)->item(0)->isSelected());
        QVERIFY(f.form->kindOption(TagTextListWindow::TagKind)->isChecked());
        QCOMPARE(f.form->kindOption(TagTextListWindow::TextKind)->text(),
                 QStringLiteral("テキスト"));
        QCOMPARE(f.form->registerButton()->text(), QStringLiteral("登録"));
        QStringList menu;
        // Separators are listed as "-" so that the menu's layout is compared along with its item
        // texts.
        for (QAction* a : f.form->editMenu()->actions())
            menu << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(menu, (QStringList{"テキスト編集(&T)", "削除(&D)", "-", "昇順ソート(&U)",
                                    "降順ソート(&S)"}));
        QCOMPARE(f.form->closeTagViewAction()->text(), QStringLiteral("閉タグ(&T)"));
        // Close texts missing from the stored arrays are worked out.
        QCOMPARE(f.state().CloseTagText, (QStringList{"</B>", "</I>"}));
    }

    void registering_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("closeTexts");
        QTest::addColumn<QStringList>("messages");
        const int tag = TagTextListWindow::TagKind;
        QTest::newRow("FONT COLOR=red")
            << tag << QStringList{"FONT COLOR=red"} << QStringList{"<FONT COLOR=red>"}
            << QStringList{"</FONT>"} << QStringList{};
        // "br" is a no-close name, so its close text is the tag itself.
        QTest::newRow("br") << tag << QStringList{"br"} << QStringList{"<br>"}
                            << QStringList{"<br>"} << QStringList{};
        QTest::newRow("IMG SRC=a.gif")
            << tag << QStringList{"IMG SRC=a.gif"} << QStringList{"<IMG SRC=a.gif>"}
            << QStringList{"<IMG SRC=a.gif>"} << QStringList{};
        QTest::newRow("comment") << tag << QStringList{"!-- x"} << QStringList{"<!-- x>"}
                                 << QStringList{"<!-- x>"} << QStringList{};
        // The second "B" is rejected with one message, and the list keeps a single line.
        QTest::newRow("B twice") << tag << QStringList{"B", "B"} << QStringList{"<B>"}
                                 << QStringList{"</B>"}
                                 << QStringList{"「B」はすでに登録されています"};
        // Case matters: "b" is a new tag with its own close text "</b>".
        QTest::newRow("B then b") << tag << QStringList{"B", "b"} << QStringList{"<B>", "<b>"}
                                  << QStringList{"</B>", "</b>"} << QStringList{};
        // Empty input adds nothing. Both stored arrays stay in their empty form, {""}.
        QTest::newRow("empty") << tag << QStringList{""} << QStringList{} << QStringList{""}
                               << QStringList{"登録するテキストを入力してください"};
        // Texts keep their leading blanks. The close-text array is not touched by text
        // registration.
        QTest::newRow("texts") << int(TagTextListWindow::TextKind) << QStringList{"abc", "  two", "abc"}
                               << QStringList{"abc", "  two"} << QStringList{""}
                               << QStringList{"「abc」はすでに登録されています"};
        // 5000 copies of one non-ASCII character, then the markup characters and a full-width
        // blank, are stored and shown exactly as given.
        const QString longText(5000, QChar(0x3042));
        QTest::newRow("long, any character")
            << int(TagTextListWindow::TextKind) << QStringList{longText, "<>&\"'　"}
            << QStringList{longText, "<>&\"'　"} << QStringList{""} << QStringList{};
    }
    void registering() {
        QFETCH(int, kind);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, closeTexts);
        QFETCH(QStringList, messages);
        Fixture f;
        // One Ok is queued for each expected message, so a message the test did not expect finds
        // no answer.
        f.okOnce(int(messages.size()));
        for (const QString& t : typed)
            f.registerTyped(kind, t);
        QCOMPARE(f.lines(kind), lines);
        QCOMPARE(f.platform().messageTexts(), messages);
        for (const MessageRequest& m : std::as_const(f.platform().messages))
            QCOMPARE(m.icon, MsgIcon::None);
        // An empty expected list stands for the stored form, {""}.
        const QStringList stored = lines.isEmpty() ? QStringList{""} : lines;
        QCOMPARE(kind == TagTextListWindow::TagKind ? f.state().TagText : f.state().customTexts,
                 stored);
        QCOMPARE(f.state().CloseTagText, closeTexts);
        QCOMPARE(f.lines(1 - kind), QStringList{});
        // The input keeps its text and, after a registration, gets the focus back.
        QCOMPARE(f.form->entryBox()->text(), typed.last());
        // Focus is checked only when no message was shown, since a message box takes the focus
        // away.
        if (messages.isEmpty())
            QVERIFY(f.form->entryBox()->hasFocus());
        QVERIFY(f.platform().allAnswered());
    }

    void register_fullListWarns() {
        QStringList texts;
        // MaxListLines - 1 texts leave one free place. The first registration fills it without a
        // message; the second gets the full-list warning.
        for (int i = 0; i < MaxListLines - 1; ++i)
            texts << QStringLiteral("t%1").arg(i);
        Fixture f({""}, texts);
        f.okOnce();
        f.registerTyped(TagTextListWindow::TextKind, QStringLiteral("fifty-first"));
        QCOMPARE(f.form->entryList(TagTextListWindow::TextKind)->count(), MaxListLines);
        f.registerTyped(TagTextListWindow::TextKind, QStringLiteral("one more"));
        QCOMPARE(f.form->entryList(TagTextListWindow::TextKind)->count(), MaxListLines);
        QCOMPARE(f.state().customTexts.size(), MaxListLines);
        QCOMPARE(f.state().customTexts.last(), QStringLiteral("fifty-first"));
        QCOMPARE(f.platform().messages.size(), 1);
        QCOMPARE(f.platform().messages[0].text,
                 QStringLiteral(
                     "これ以上リストに追加できません\r\nリストを削除してから追加してください"));
        // Unlike the duplicate and empty-input messages, the full-list warning carries the
        // exclamation icon.
        QCOMPARE(f.platform().messages[0].icon, MsgIcon::Exclamation);
        QVERIFY(f.platform().allAnswered());
    }

    void returnKey_registers() {
        Fixture f;
        // The tag option is checked on opening, so "P" is registered as "<P>".
        QTest::keyClicks(f.form->entryBox(), QStringLiteral("P"));
        QTest::keyClick(f.form->entryBox(), Qt::Key_Return);
        QCOMPARE(f.lines(TagTextListWindow::TagKind), QStringList{"<P>"});
    }

    void doubleClick_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("select");
        QTest::addColumn<bool>("closeView");
        QTest::addColumn<QString>("editor"); // starting as "abc", the caret at its end
        // Kind 0 is the tag list and 1 the text list.
        QTest::newRow("tag") << 0 << false << true << false << "<B>";
        // Shift with a selection wraps "abc" in the tag and its close text. Without a selection,
        // Shift inserts the tag at the caret, which gives "abc<B>".
        QTest::newRow("tag with Shift wraps") << 0 << true << true << false << "<B>abc</B>";
        QTest::newRow("Shift, no selection") << 0 << true << false << false << "abc<B>";
        // In the close view, a plain double click puts "</B>" in place of the selected "abc".
        QTest::newRow("close view") << 0 << false << true << true << "</B>";
        QTest::newRow("close view, Shift wraps") << 0 << true << true << true << "<B>abc</B>";
        // A text line ignores Shift and replaces the selection either way.
        QTest::newRow("text") << 1 << false << true << false << "free";
        QTest::newRow("text with Shift") << 1 << true << true << false << "free";
    }
    void doubleClick() {
        QFETCH(int, kind);
        QFETCH(bool, shift);
        QFETCH(bool, select);
        QFETCH(bool, closeView);
        QFETCH(QString, editor);
        Fixture f({"<B>"}, {"free"});
        EditorView* view = f.host.editor();
        view->model().setText(QStringLiteral("abc"));
        // select(0, 3) selects all of "abc", while select(3, 0) leaves the caret at the end with
        // nothing selected.
        view->select(select ? 0 : 3, select ? 3 : 0);
        if (closeView)
            f.form->closeTagViewAction()->trigger();
        f.doubleClickLine(kind, 0, shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(view->model().text(), editor);
        // Exactly one insertion is recorded, with FocusLater, and the clipboard holds the inserted
        // text.
        QCOMPARE(f.host.insertions.size(), size_t(1));
        QCOMPARE(f.host.insertions[0].focus, PasteFocus::FocusLater);
        QCOMPARE(QApplication::clipboard()->text(), f.host.insertions[0].text);
        // Shift counts for one insertion only.
        view->select(0, 3);
        f.doubleClickLine(kind, 0);
        QCOMPARE(f.host.insertions.size(), size_t(2));
        // The second insertion is just the line's text as shown, so in the close view it is the
        // close text.
        QCOMPARE(f.host.insertions[1].text, f.lines(kind).first());
    }

    void closeView_showsCloseTexts_andBack() {
        Fixture f({"<B>", "<FONT SIZE=2>", "<BR>"}, {"text"});
        f.form->closeTagViewAction()->trigger();
        QVERIFY(f.form->closeTagView());
        QCOMPARE(f.form->closeTagViewAction()->text(), QStringLiteral("標準タグ(&T)"));
        // The close view shows the computed close texts, so "<BR>" shows itself. The text list is
        // unchanged.
        QCOMPARE(f.lines(TagTextListWindow::TagKind), (QStringList{"</B>", "</FONT>", "<BR>"}));
        QCOMPARE(f.lines(TagTextListWindow::TextKind), QStringList{"text"});
        // A new tag joins the view as it stands.
        f.registerTyped(TagTextListWindow::TagKind, QStringLiteral("I"));
        QCOMPARE(f.lines(TagTextListWindow::TagKind).last(), QStringLiteral("</I>"));
        // The stored array keeps the start tag, while the view shows its close text.
        QCOMPARE(f.state().TagText.last(), QStringLiteral("<I>"));
        f.form->closeTagViewAction()->trigger();
        QCOMPARE(f.form->closeTagViewAction()->text(), QStringLiteral("閉タグ(&T)"));
        QCOMPARE(f.lines(TagTextListWindow::TagKind), (QStringList{"<B>", "<FONT SIZE=2>", "<BR>", "<I>"}));
    }

    void activeList_followsOptionAndFocus() {
        Fixture f({"<B>"}, {"a", "b"});
        QListWidget* tags = f.form->entryList(TagTextListWindow::TagKind);
        QListWidget* texts = f.form->entryList(TagTextListWindow::TextKind);
        QVERIFY(tags->item(0)->isSelected());
        // Choosing the text option clears the tag selection. The list that is not active is drawn
        // in the disabled WindowText color.
        QTest::mouseClick(f.form->kindOption(TagTextListWindow::TextKind), Qt::LeftButton);
        QCOMPARE(f.form->activeList(), int(TagTextListWindow::TextKind));
        QVERIFY(!tags->item(0)->isSelected());
        QCOMPARE(texts->palette().color(QPalette::Text),
                 f.form->palette().color(QPalette::Active, QPalette::WindowText));
        QCOMPARE(tags->palette().color(QPalette::Text),
                 f.form->palette().color(QPalette::Disabled, QPalette::WindowText));
        f.clickLine(TagTextListWindow::TextKind, 1);
        // Focus alone switches the active list back, checks the tag option and clears the text
        // selection.
        tags->setFocus();
        QCOMPARE(f.form->activeList(), int(TagTextListWindow::TagKind));
        QVERIFY(f.form->kindOption(TagTextListWindow::TagKind)->isChecked());
        QVERIFY(texts->selectedItems().isEmpty());
    }

    void rightButton_popsUpEditMenu() {
        Fixture f({"<B>", "<I>"});
        // Only the press is sent. The menu pops up on it, and QTRY_VERIFY waits for it to show,
        // with the pressed line now current.
        QTest::mousePress(f.form->entryList(TagTextListWindow::TagKind)->viewport(),
                          Qt::RightButton, {}, f.linePoint(TagTextListWindow::TagKind, 1));
        QTRY_VERIFY(f.form->editMenu()->isVisible());
        QCOMPARE(f.form->entryList(TagTextListWindow::TagKind)->currentRow(), 1);
        f.form->editMenu()->close();
        QTest::mouseRelease(f.form->entryList(TagTextListWindow::TagKind)->viewport(),
                            Qt::RightButton, {}, f.linePoint(TagTextListWindow::TagKind, 1));
        // The menu's delete works on the line under the mouse.
        f.form->deleteEntryAction()->trigger();
        QCOMPARE(f.lines(TagTextListWindow::TagKind), QStringList{"<B>"});
    }

    void edit_changesLine_andAsksAgainOnDuplicate() {
        Fixture f({"<B>", "<I>"});
        // The answers are tried in turn: "<B>" matches its own line and "I" becomes "<I>", so both
        // are rejected with a message. "FONT SIZE=3" is accepted.
        f.platform().inputAnswers = {QStringLiteral("<B>"), QStringLiteral("I"),
                                     QStringLiteral("FONT SIZE=3")};
        f.okOnce(2);
        f.form->editEntryAction()->trigger();
        const QString prompt = QStringLiteral("<B>　に変わる文字を入力してください");
        // The prompt, title and default text stay the same on each try. The edit messages quote
        // the tag without the 「」 that registration messages use.
        QCOMPARE(f.platform().inputs.size(), 3);
        for (const InputRequest& input : std::as_const(f.platform().inputs)) {
            QCOMPARE(input.prompt, prompt);
            QCOMPARE(input.title, QStringLiteral("テキスト編集"));
            QCOMPARE(input.defaultText, QStringLiteral("<B>"));
            // The tags in the prompt are shown as written.
            QCOMPARE(input.textFormat, Qt::PlainText);
        }
        QCOMPARE(f.platform().messageTexts(),
                 (QStringList{"<B>はすでに登録されています", "<I>はすでに登録されています"}));
        for (const MessageRequest& message : std::as_const(f.platform().messages))
            QCOMPARE(message.textFormat, Qt::PlainText);
        QCOMPARE(f.lines(TagTextListWindow::TagKind), (QStringList{"<FONT SIZE=3>", "<I>"}));
        // The edited line gets a new close text, and the line is left selected, current and
        // focused.
        QCOMPARE(f.state().CloseTagText, (QStringList{"</FONT>", "</I>"}));
        QCOMPARE(f.form->entryList(TagTextListWindow::TagKind)->currentRow(), 0);
        QVERIFY(f.form->entryList(TagTextListWindow::TagKind)->item(0)->isSelected());
        QVERIFY(f.form->entryList(TagTextListWindow::TagKind)->hasFocus());
        QVERIFY(f.platform().allAnswered());
    }

    void edit_inCloseView_editsTheStartTag() {
        Fixture f({"<B>"});
        f.form->closeTagViewAction()->trigger();
        f.platform().inputAnswers = {QStringLiteral("U")};
        f.form->editEntryAction()->trigger();
        // The edit starts from the stored start tag, not from the close text shown. The answer "U"
        // is stored as "<U>" and shown as "</U>".
        QCOMPARE(f.platform().inputs[0].defaultText, QStringLiteral("<B>"));
        QCOMPARE(f.state().TagText, QStringList{"<U>"});
        QCOMPARE(f.lines(TagTextListWindow::TagKind), QStringList{"</U>"});
    }

    void edit_cancelOrEmptyChangesNothing_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancel") << true;
        QTest::newRow("empty") << false;
    }
    void edit_cancelOrEmptyChangesNothing() {
        QFETCH(bool, cancel);
        // nullopt stands for Cancel and an empty QString for an empty answer; both must leave the
        // entry as it was.
        const std::optional<QString> answer =
            cancel ? std::nullopt : std::optional<QString>(QString());
        Fixture f({""}, {"x"});
        QTest::mouseClick(f.form->kindOption(TagTextListWindow::TextKind), Qt::LeftButton);
        f.clickLine(TagTextListWindow::TextKind, 0);
        f.platform().inputAnswers = {answer};
        f.form->editEntryAction()->trigger();
        QCOMPARE(f.state().customTexts, QStringList{"x"});
        QCOMPARE(f.lines(TagTextListWindow::TextKind), QStringList{"x"});
        QVERIFY(f.platform().allAnswered());
    }

    void commands_onEmptyOrUnselectedList_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // Edit and delete show the exclamation icon, while sorting an empty list shows the
        // critical icon.
        const int warning = int(MsgIcon::Exclamation);
        QTest::newRow("edit empty") << "editEntryAction" << true << "リストがありません" << warning;
        QTest::newRow("edit unselected")
            << "editEntryAction" << false << "編集するリストが選択されていません" << warning;
        QTest::newRow("delete empty")
            << "deleteEntryAction" << true << "削除するリストがありません" << warning;
        QTest::newRow("delete unselected")
            << "deleteEntryAction" << false << "削除するリストが選択されていません" << warning;
        QTest::newRow("sort empty")
            << "sortAscendingAction" << true << "リストがありません" << int(MsgIcon::Critical);
        QTest::newRow("sort down empty")
            << "sortDescendingAction" << true << "リストがありません" << int(MsgIcon::Critical);
    }
    void commands_onEmptyOrUnselectedList() {
        QFETCH(QString, command);
        QFETCH(bool, empty);
        QFETCH(QString, message);
        QFETCH(int, icon);
        // The text list is active and nothing in it is selected.
        Fixture f({"<B>"}, empty ? QStringList{""} : QStringList{"a", "b"});
        QTest::mouseClick(f.form->kindOption(TagTextListWindow::TextKind), Qt::LeftButton);
        f.okOnce();
        // The command column holds the action's object name, which findChild looks up.
        f.form->findChild<QAction*>(command)->trigger();
        QCOMPARE(f.platform().messageTexts(), QStringList{message});
        QCOMPARE(int(f.platform().messages[0].icon), icon);
        // No command here changes either stored array.
        QCOMPARE(f.state().customTexts, empty ? QStringList{""} : (QStringList{"a", "b"}));
        QCOMPARE(f.state().TagText, QStringList{"<B>"});
        QVERIFY(f.platform().allAnswered());
    }

    void delete_only_thenRegister_givesEntryZero() {
        Fixture f({"<B>", "<I>"});
        // Deleting entry 0 moves "<I>" and its close text to the front, so the two arrays stay in
        // step.
        f.clickLine(TagTextListWindow::TagKind, 0);
        f.form->deleteEntryAction()->trigger();
        QCOMPARE(f.state().TagText, QStringList{"<I>"});
        QCOMPARE(f.state().CloseTagText, QStringList{"</I>"});
        f.clickLine(TagTextListWindow::TagKind, 0);
        f.form->deleteEntryAction()->trigger();
        // Deleting the last line leaves the empty form in both arrays. The next registration then
        // fills entry 0.
        QCOMPARE(f.state().TagText, QStringList{""});
        QCOMPARE(f.state().CloseTagText, QStringList{""});
        QCOMPARE(f.form->entryList(TagTextListWindow::TagKind)->count(), 0);
        f.registerTyped(TagTextListWindow::TagKind, QStringLiteral("U"));
        QCOMPARE(f.state().TagText, QStringList{"<U>"});
        QCOMPARE(f.state().CloseTagText, QStringList{"</U>"});
        QCOMPARE(f.lines(TagTextListWindow::TagKind), QStringList{"<U>"});
    }

    void sort_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("closeView");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("tags up") << 0 << "sortAscendingAction" << false
                                 << QStringList{"<a>", "<B>", "<BR>", "<U>"};
        QTest::newRow("tags down")
            << 0 << "sortDescendingAction" << false << QStringList{"<U>", "<BR>", "<B>", "<a>"};
        // The close view is sorted by the start tags: sorted by their own keys, "<BR>" would come
        // last, but it sits third, just as in the tags-up order.
        QTest::newRow("close view up")
            << 0 << "sortAscendingAction" << true << QStringList{"</a>", "</B>", "<BR>", "</U>"};
        QTest::newRow("texts up") << 1 << "sortAscendingAction" << false
                                  << QStringList{"a", "ab", "b"};
        QTest::newRow("texts down")
            << 1 << "sortDescendingAction" << false << QStringList{"b", "ab", "a"};
    }
    void sort() {
        QFETCH(int, kind);
        QFETCH(QString, command);
        QFETCH(bool, closeView);
        QFETCH(QStringList, lines);
        Fixture f({"<U>", "<BR>", "<a>", "<B>"}, {"ab", "b", "a"});
        if (closeView)
            f.form->closeTagViewAction()->trigger();
        QTest::mouseClick(f.form->kindOption(kind), Qt::LeftButton);
        f.form->findChild<QAction*>(command)->trigger();
        QCOMPARE(f.lines(kind), lines);
        // After a tag sort, the close texts are rebuilt in step, each one being MakeCloseTag of
        // the tag at the same index.
        if (kind == TagTextListWindow::TagKind) {
            QCOMPARE(f.state().CloseTagText.size(), f.state().TagText.size());
            for (int i = 0; i < f.state().TagText.size(); ++i)
                QCOMPARE(f.state().CloseTagText[i], MakeCloseTag(f.state().TagText[i]));
        }
    }

    void size_isFixed() {
        Fixture f;
        const QSize opened = f.form->size();
        // Both a resize attempt and the equal minimum and maximum sizes show that the window keeps
        // its opening size, and it has no maximize button.
        f.form->resize(opened.width() + 120, opened.height() + 80);
        QCOMPARE(f.form->size(), opened);
        QCOMPARE(f.form->minimumSize(), f.form->maximumSize());
        QVERIFY(!(f.form->windowFlags() & Qt::WindowMaximizeButtonHint));
    }
};

MIREVO_TEST(TagTextListTest)
#include "TagTextListWindowTest.moc"
