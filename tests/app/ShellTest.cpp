// The main window: start-up, the menu, change tracking, the edit commands,
// Shift+Enter and the common insertion, driven through the real window.
#include "TestRegistry.h"
#include "TestSupport.h"
#include "app/DocumentSession.h"
#include "app/EditCommands.h"
#include "markup/AttributeToolbar.h"
#include "markup/ColorSwatch.h"
#include "markup/CommandToolbar.h"
#include "markup/TagToolbar.h"
#include "editor/EditorView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

using namespace mirevo;
using mirevo::test::MainWindowFixture;

namespace {

QClipboard* clipboard() {
    return QApplication::clipboard();
}

// The menu as rows "name|caption|shortcut", separators as "-".
QStringList menuRows(QMenu* menu, int depth = 0) {
    // Recurses into submenus and indents two spaces per level. A separator shows its object name
    // if it has one, so a named separator such as recentSeparator appears by name, and otherwise
    // shows "-". A submenu adds "name|caption" and then its own rows. A plain action adds
    // name|caption|shortcut, plus its check state if checkable and "hidden" if invisible, e.g. "
    // saveAction|上書き保存(&S)|Ctrl+S" at depth 1.
    QStringList rows;
    for (QAction* a : menu->actions()) {
        const QString indent(depth * 2, QLatin1Char(' '));
        if (a->isSeparator()) {
            rows << indent + (a->objectName().isEmpty() ? QStringLiteral("-") : a->objectName());
        } else if (a->menu()) {
            rows << indent + a->menu()->objectName() + QLatin1Char('|') + a->text();
            rows << menuRows(a->menu(), depth + 1);
        } else {
            QString row = indent + a->objectName() + QLatin1Char('|') + a->text() +
                          QLatin1Char('|') + a->shortcut().toString();
            if (a->isCheckable())
                row += a->isChecked() ? QStringLiteral("|checked") : QStringLiteral("|unchecked");
            if (!a->isVisible())
                row += QStringLiteral("|hidden");
            rows << row;
        }
    }
    return rows;
}

// The tooltip a button shows when the mouse rests on it; empty: none.
QString shownTooltip(QWidget* button) {
    // Shows a sentinel text first, then sends the button a tooltip help event at (2,2). If the
    // button has no tooltip of its own, nothing replaces the sentinel and an empty string is
    // returned, so an expected "" means no tooltip.
    const QString nothing = QStringLiteral("(nothing new)");
    const QPoint at = button->mapToGlobal(QPoint(2, 2));
    QToolTip::showText(at, nothing);
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), at);
    QApplication::sendEvent(button, &event);
    const QString shown = QToolTip::text();
    return shown == nothing ? QString() : shown;
}

} // namespace

class ShellTest : public QObject {
    Q_OBJECT
private slots:
    // A fresh start gives an untitled text document with Save and Preview disabled, 18 colours
    // with black current, one empty entry in each search history, one table colour and no
    // messages.
    void startUp_untitledTextDocument() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirevo　－　新規.txt"));
        QCOMPARE(f.editor().model().text(), QString());
        QVERIFY(!form.menu().saveAction->isEnabled());
        QVERIFY(!form.saveButton()->isEnabled());
        QVERIFY(!form.menu().previewAction->isEnabled());
        QVERIFY(!form.previewButton()->isEnabled());
        QVERIFY(form.menu().fontAction->isEnabled());
        QCOMPARE(form.commandToolbar()->colorList()->currentText(), QStringLiteral("黒"));
        QCOMPARE(form.commandToolbar()->colorList()->count(), 18);
        QCOMPARE(f.state.ColorIndex, 1);
        QCOMPARE(form.commandToolbar()->swatch()->color(), QColor(Qt::black));
        QCOMPARE(f.state.FindHistory, QStringList{QString()});
        QCOMPARE(f.state.ReplaceHistory, QStringList{QString()});
        QCOMPARE(f.state.TableColor.size(), 1);
        QVERIFY(f.platform.messages.isEmpty());
    }

    void menu_everyItemInOrder() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        QStringList rows;
        // Each top-level menu is a row at depth 0, and its contents follow at depth 1. At start-up
        // the five recent-file actions are hidden with empty captions.
        for (QAction* top : form.menuBar()->actions())
            rows << top->menu()->objectName() + QLatin1Char('|') + top->text()
                 << menuRows(top->menu(), 1);
        const QStringList expected{
            "fileMenu|ファイル(&F)",
            "  fileNewMenu|新規作成(&N)",
            "    newHtmlAction|ＨＴＭＬファイル(&H)|Ctrl+N",
            "    newTextAction|TXTファイル(&T)|",
            "  openAction|開く(&O)...|Ctrl+O",
            "  -",
            "  saveAction|上書き保存(&S)|Ctrl+S",
            "  saveAsAction|名前を付けて保存(&A)...|Ctrl+Shift+S",
            "  -",
            "  printAction|印刷(&P)...|Ctrl+P",
            "  -",
            "  recentFileAction0|||hidden",
            "  recentFileAction1|||hidden",
            "  recentFileAction2|||hidden",
            "  recentFileAction3|||hidden",
            "  recentFileAction4|||hidden",
            "  recentSeparator",
            "  exitAction|閉じる(&X)|Ctrl+Q",
            "editMenu|編集(&E)",
            "  undoAction|元に戻す(&U)|Ctrl+Z",
            "  redoAction|やり直し(&R)|Ctrl+Y",
            "  -",
            "  cutAction|切り取り(&T)|Ctrl+X",
            "  copyAction|コピー(&C)|Ctrl+C",
            "  pasteAction|貼り付け(&P)|Ctrl+V",
            "  deleteAction|削除(&D)|Del",
            "  -",
            "  selectAllAction|全て選択(&A)|Ctrl+A",
            "  clearAllAction|全て削除(&X)|Shift+Del",
            "  -",
            "  findReplaceAction|文字検索(&F)...|Ctrl+F",
            "  commentSearchAction|コメント検索(&M)...|",
            "  -",
            "  fontAction|フォントの設定(&F)...|",
            "toolMenu|ツール(&T)",
            "  previewAction|ＨＴＭＬプレビュー(&W)...|",
            "  -",
            "  tableEditorAction|テーブルエディタ(&R)...|",
            "  gradientTextAction|グラデーション文字(&D)...|",
            "  removeAddedColorsAction|追加色リストの削除(&L)...|",
            "  linkFileListAction|リンクファイルリスト(&F)...|",
            "  chooseLinkFilesAction|リンクファイルリストを作成(&M)...|",
            "  -",
            "  toolbarsMenu|ツールバーの表示(&T)",
            "    showTagToolbarAction|タグツールバー||checked",
            "    showAttributeToolbarAction|テキストツールバー||checked",
            "  tagTextListAction|ツールリストの表示(&G)||unchecked",
            "  showToolBoxAction|ツールボックスの表示(&B)||checked",
            "  toolSettingsAction|ツールの設定(&E)...|",
            "  colorDialogAction|カラーパレットの表示(&V)...|",
            "helpMenu|ヘルプ(&H)",
            "  helpContentsAction|Mirevoのヘルプ(&H)...|F1",
            "  aboutAction|バージョン情報(&A)...|",
        };
        // Comparing whole lists reports the first row that differs in name, caption, shortcut,
        // check state or visibility.
        QCOMPARE(rows, expected);
    }

    void toolbars_inOrderWithTooltips() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        // The toolbars are stacked top to bottom as tag, attribute and command, with the editor
        // below the command toolbar.
        QVERIFY(form.tagToolbar()->y() < form.attributeToolbar()->y());
        QVERIFY(form.attributeToolbar()->y() < form.commandToolbar()->y());
        QVERIFY(form.commandToolbar()->geometry().bottom() < form.editor()->geometry().top());
        const MainMenu& m = form.menu();
        CommandToolbar* bar = form.commandToolbar();
        const QList<QPair<QAction*, QString>> tips{
            {m.newHtmlAction, "新規作成HTML文書"},
            {m.newTextAction, "新規作成テキスト文書"},
            {m.openAction, "ファイルを開く"},
            {m.saveAction, "上書き保存"},
            {m.findReplaceAction, "検索"},
            {m.commentSearchAction, "コメント検索"},
            {m.undoAction, "元に戻す"},
            {m.cutAction, "切り取り"},
            {m.copyAction, "コピー"},
            {m.pasteAction, "貼りつけ"},
            {m.linkFileListAction, "リンクファイル名リストの表示"},
            {m.tableEditorAction, ""},
            {m.previewAction, "ＨＴＭＬプレビュー"},
            {m.colorDialogAction, "パレット表示"},
            {m.tagTextListAction, "タグ・テキストリスト"},
            {bar->colorButton(), ""}};
        // Only actions drawn as QToolButtons are counted, so the colour list and other embedded
        // widgets are left out. The order must match tips exactly, and the two "" entries expect
        // no tooltip.
        QList<QAction*> buttons;
        for (QAction* action : bar->actions()) {
            if (qobject_cast<QToolButton*>(bar->widgetForAction(action)))
                buttons << action;
        }
        QCOMPARE(buttons.size(), tips.size());
        for (int i = 0; i < tips.size(); ++i) {
            const auto& [action, tip] = tips[i];
            QCOMPARE(buttons[i], action);
            QCOMPARE(shownTooltip(bar->widgetForAction(action)), tip);
        }
        // The pictures are the buttons' own: the menus show captions only.
        QVERIFY(!m.saveAction->isIconVisibleInMenu());
    }

    // Typing enables Save. Backspacing back to empty makes isChanged false again, but Save stays
    // enabled.
    void typing_makesSaveAvailable_andUndoingKeepsIt() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(QStringLiteral("x"));
        QVERIFY(form.menu().saveAction->isEnabled());
        QVERIFY(form.saveButton()->isEnabled());
        QTest::keyClick(form.editor(), Qt::Key_Backspace);
        QCOMPARE(f.editor().model().text(), QString());
        QVERIFY(!form.isChanged());
        QVERIFY(form.menu().saveAction->isEnabled());
        QVERIFY(form.saveButton()->isEnabled());
    }

    // The document counts as changed exactly when its text differs from the
    // text last loaded or saved, however the edit came about.
    void changeTracking_followsTheSavedText_data() {
        // Each row opens the file, optionally types and saves first, replaces the selection
        // [start, start+length) with the typed text, then performs "then" and checks isChanged.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qsizetype>("start"); // the selection replaced by the typed text
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("then"); // "undo", "backspace", "save" or nothing
        QTest::addColumn<bool>("changed");
        QTest::newRow("same length, other character")
            << QByteArray("abc\r\ndef") << qsizetype(6) << qsizetype(1) << "X"
            << "" << true;
        // When CR and LF each count as one offset, offset 6 of "abc\r\ndef" is the 'e', so typing
        // 'e' over it leaves the text as loaded.
        QTest::newRow("same character typed over itself")
            << QByteArray("abc\r\ndef") << qsizetype(6) << qsizetype(1) << "e"
            << "" << false;
        QTest::newRow("typed and taken back")
            << QByteArray("abc\r\ndef") << qsizetype(2) << qsizetype(0) << "x"
            << "backspace" << false;
        // Replacing "abc" with "xyz" and then undoing restores the loaded text.
        QTest::newRow("undone") << QByteArray("abc\r\ndef") << qsizetype(0) << qsizetype(3) << "xyz"
                                << "undo" << false;
        // Offset 3 in "\r\nabc" lies between 'a' and 'b', so the empty first line comes before the
        // edit.
        QTest::newRow("empty first line, typed and taken back")
            << QByteArray("\r\nabc") << qsizetype(3) << qsizetype(0) << "x"
            << "backspace" << false;
        // No typing at all: switching the line breaks to LF alone makes the text differ from the
        // file.
        QTest::newRow("line breaks turned into LF")
            << QByteArray("abc\r\ndef") << qsizetype(0) << qsizetype(0) << ""
            << "lf" << true;
        // The "save" step first types 'y' at the caret and saves, so the baseline becomes that
        // saved text. Replacing its first character with 'X' then keeps the same length but
        // changes the text.
        QTest::newRow("saved, then the same length changed")
            << QByteArray("abc\r\ndef") << qsizetype(0) << qsizetype(1) << "X"
            << "save" << true;
        // Switching to LF and back to CRLF returns the exact loaded text, so the change in between
        // must not stick.
        QTest::newRow("typed, taken back, line breaks to LF and back")
            << QByteArray("abc\r\ndef") << qsizetype(2) << qsizetype(0) << "x"
            << "backspace, lf and back" << false;
        // Return typed over 'b' (offset 1) inserts a line break in its place, which changes the
        // text.
        QTest::newRow("line break typed over a character")
            << QByteArray("abc\r\ndef") << qsizetype(1) << qsizetype(1) << ""
            << "enter" << true;
        // A long page, digested in pieces: edits at the end of one and the start of the next.
        const QByteArray longPage = QByteArray(40000, 'a') + "\r\nend";
        QTest::newRow("long page, same character typed at a piece's end")
            << longPage << qsizetype(32767) << qsizetype(1) << "a"
            << "" << false;
        QTest::newRow("long page, other character at a piece's start")
            << longPage << qsizetype(32768) << qsizetype(1) << "b"
            << "" << true;
        QTest::newRow("long page, same length changed and undone")
            << longPage << qsizetype(39999) << qsizetype(1) << "b"
            << "undo" << false;
        // A piece that starts between a CR and its LF.
        const QByteArray splitBreak = QByteArray(32767, 'a') + "\r\n" + QByteArray(10000, 'b');
        QTest::newRow("long page, a piece starting inside a line break")
            << splitBreak << qsizetype(40000) << qsizetype(1) << "b"
            << "" << false;
    }
    void changeTracking_followsTheSavedText() {
        QFETCH(QByteArray, file);
        QFETCH(qsizetype, start);
        QFETCH(qsizetype, length);
        QFETCH(QString, typed);
        QFETCH(QString, then);
        QFETCH(bool, changed);
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("page.html"));
        test::writeFileBytes(path, file);
        // Opening must leave the document unchanged, so each row starts from the file's own text
        // as the baseline.
        QVERIFY(form.documents().openDocument(path, true));
        QVERIFY(!form.isChanged());
        if (then == QLatin1String("save")) {
            f.type(QStringLiteral("y"));
            form.menu().saveAction->trigger();
            QVERIFY(!form.isChanged());
            QVERIFY(!form.saveButton()->isEnabled());
        }
        // With an empty typed text and zero length, this step leaves the text alone, so only the
        // "then" action acts.
        f.editor().select(start, length);
        f.type(typed);
        if (then == QLatin1String("undo"))
            form.menu().undoAction->trigger();
        else if (then == QLatin1String("backspace"))
            QTest::keyClick(form.editor(), Qt::Key_Backspace);
        else if (then == QLatin1String("lf"))
            f.editor().model().setLineBreak(LineBreak::Lf);
        else if (then == QLatin1String("enter"))
            QTest::keyClick(form.editor(), Qt::Key_Return);
        else if (then == QLatin1String("backspace, lf and back")) {
            QTest::keyClick(form.editor(), Qt::Key_Backspace);
            f.editor().model().setLineBreak(LineBreak::Lf);
            // In between, the LF text differs from the saved one, and this must be seen before
            // switching back.
            QVERIFY(form.isChanged());
            f.editor().model().setLineBreak(LineBreak::CrLf);
        }
        QCOMPARE(form.isChanged(), changed);
        if (typed.isEmpty())
            return; // no typing: the Save commands are as the open left them
        // An edit that comes back to the saved text leaves Save available,
        // on the toolbar too.
        QVERIFY(form.menu().saveAction->isEnabled());
        QVERIFY(form.saveButton()->isEnabled());
    }

    // The spy checks that opening a file and making a new HTML document both notify the editor's
    // listeners. After an open Save is disabled; after the new skeleton replaces the text Save is
    // enabled while isChanged stays false.
    void newAndOpen_editorListenersHearTheNewText() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("page.html"));
        test::writeFileBytes(path, "<P>");
        QSignalSpy spy(form.editor(), &EditorView::changed);
        QVERIFY(form.documents().openDocument(path, true));
        QVERIFY(spy.count() > 0);
        QVERIFY(!form.menu().saveAction->isEnabled());
        QVERIFY(!form.saveButton()->isEnabled());
        spy.clear();
        form.menu().newHtmlAction->trigger();
        QVERIFY(spy.count() > 0);
        // The skeleton replaced another text: Save is available.
        QVERIFY(form.saveButton()->isEnabled());
        QVERIFY(!form.isChanged());
    }

    void shiftEnter_insertsBrTag_andRestoresClipboard() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(QStringLiteral("abc"));
        clipboard()->setText(QStringLiteral("kept"));
        f.editor().select(0, 3);
        // Shift+Enter replaces the selected "abc" with "<BR>" and a CRLF. The clipboard must still
        // hold "kept" afterwards, and a single undo brings back "abc".
        QTest::keyClick(form.editor(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(f.editor().model().text(), QStringLiteral("<BR>\r\n"));
        QCOMPARE(clipboard()->text(), QStringLiteral("kept"));
        QVERIFY(form.saveButton()->isEnabled());
        form.menu().undoAction->trigger();
        QCOMPARE(f.editor().model().text(), QStringLiteral("abc"));
    }

    void shiftEnterWithCtrlOrAlt_insertsNoTag_data() {
        QTest::addColumn<int>("modifiers");
        // The modifiers are stored as int in the data table and converted back to
        // KeyboardModifiers in the test.
        QTest::newRow("ctrl") << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("alt") << int(Qt::AltModifier | Qt::ShiftModifier);
    }
    void shiftEnterWithCtrlOrAlt_insertsNoTag() {
        QFETCH(int, modifiers);
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(QStringLiteral("abc"));
        QTest::keyClick(form.editor(), Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
        QVERIFY(!f.editor().model().text().contains(QStringLiteral("<BR>")));
    }

    void pasteInsert_leavesTextOnClipboard_andUndoRemovesExactlyIt() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(QStringLiteral("ab"));
        // The caret ends after the insertion, at 2 + 7 = 9. The inserted text stays on the
        // clipboard, and Ctrl+Z removes exactly the insertion while leaving the clipboard as it
        // is.
        form.pasteInsert(QStringLiteral("<B></B>"));
        QCOMPARE(f.editor().model().text(), QStringLiteral("ab<B></B>"));
        QCOMPARE(clipboard()->text(), QStringLiteral("<B></B>"));
        QCOMPARE(f.editor().selStart(), qsizetype(9));
        QTest::keyClick(form.editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.editor().model().text(), QStringLiteral("ab"));
        QCOMPARE(clipboard()->text(), QStringLiteral("<B></B>"));
    }

    // The insertions that paste into the focused control insert into the
    // editor when that control cannot take text (the colour list after a
    // colour was chosen).
    void pasteInsert_focusOnControlWithoutText_insertsIntoEditor_data() {
        // The rows cover both PasteFocus modes. -1 clicks attribute-toolbar button 1 instead,
        // whose insertion is " COLOR=".
        QTest::addColumn<int>("variant"); // -1: the attribute toolbar's first button
        QTest::addColumn<QString>("inserted");
        QTest::newRow("no focus step") << int(PasteFocus::NoFocusStep) << "<FONT>";
        QTest::newRow("window focus") << int(PasteFocus::WindowFocus) << "<FONT>";
        QTest::newRow("attribute button") << -1 << " COLOR=";
    }
    void pasteInsert_focusOnControlWithoutText_insertsIntoEditor() {
        QFETCH(int, variant);
        QFETCH(QString, inserted);
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(QStringLiteral("ab"));
        form.commandToolbar()->colorList()->setFocus();
        // Focus can change only after events are processed, so this waits until the colour list
        // actually has it.
        QTRY_VERIFY(form.commandToolbar()->colorList()->hasFocus());
        if (variant < 0)
            form.attributeToolbar()->button(1)->trigger();
        else
            form.pasteInsert(inserted, PasteFocus(variant));
        // Whichever path is taken, the text lands in the editor after "ab" and is also left on the
        // clipboard.
        QCOMPARE(f.editor().model().text(), QStringLiteral("ab") + inserted);
        QCOMPARE(clipboard()->text(), inserted);
    }

    void pasteInsert_replacesSelection() {
        MainWindowFixture f;
        f.start();
        f.type(QStringLiteral("one two"));
        // Selects "two" (offset 4, length 3), which the insertion replaces.
        f.editor().select(4, 3);
        f.form->pasteInsert(QStringLiteral("<P>"));
        QCOMPARE(f.editor().model().text(), QStringLiteral("one <P>"));
    }

    // The Delete key removes exactly one character, 'b', so the result is "acd" and not "ad".
    void deleteKey_inEditor_deletesNextCharacterOnce() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(QStringLiteral("abcd"));
        f.editor().setSelStart(1);
        QTest::keyClick(form.editor(), Qt::Key_Delete);
        QCOMPARE(f.editor().model().text(), QStringLiteral("acd"));
    }

    // Unlike the key, the Delete command with an empty selection changes nothing. With a selection
    // of 'b' and 'c' it removes both.
    void deleteCommand_emptySelection_changesNothing() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(QStringLiteral("abcd"));
        f.editor().setSelStart(1);
        form.menu().deleteAction->trigger();
        QCOMPARE(f.editor().model().text(), QStringLiteral("abcd"));
        f.editor().select(1, 2);
        form.menu().deleteAction->trigger();
        QCOMPARE(f.editor().model().text(), QStringLiteral("ad"));
    }

    // Copy with an empty selection empties the clipboard instead of keeping "old".
    void copy_emptySelection_leavesEmptyClipboard() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(QStringLiteral("abc"));
        clipboard()->setText(QStringLiteral("old"));
        form.menu().copyAction->trigger();
        QCOMPARE(clipboard()->text(), QString());
        f.editor().select(1, 2);
        form.menu().copyAction->trigger();
        QCOMPARE(clipboard()->text(), QStringLiteral("bc"));
    }

    void cutAndPaste_throughMenuAndButtons() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(QStringLiteral("abc"));
        f.editor().select(0, 1);
        form.menu().cutAction->trigger();
        QCOMPARE(f.editor().model().text(), QStringLiteral("bc"));
        QCOMPARE(clipboard()->text(), QStringLiteral("a"));
        f.editor().setSelStart(2);
        // Clicks the command toolbar's button for the action, checking that the buttons share
        // their actions with the menu.
        auto click = [&](QAction* item) {
            QTest::mouseClick(form.commandToolbar()->widgetForAction(item), Qt::LeftButton);
        };
        click(form.menu().pasteAction);
        QCOMPARE(f.editor().model().text(), QStringLiteral("bca"));
        f.editor().select(0, 1);
        click(form.menu().copyAction);
        QCOMPARE(clipboard()->text(), QStringLiteral("b"));
        click(form.menu().cutAction);
        QCOMPARE(f.editor().model().text(), QStringLiteral("ca"));
        click(form.menu().undoAction);
        QCOMPARE(f.editor().model().text(), QStringLiteral("bca"));
    }

    // Redo by either key or the menu item, which is available only when
    // there is something to redo.
    void redo_byKeysOrMenu_availableOnlyWhenSomethingToRedo_data() {
        // Each shortcut is stored as its combined int; 0 means triggering the menu item instead.
        QTest::addColumn<int>("combined"); // 0: the menu item
        QTest::newRow("Ctrl+Y") << (Qt::CTRL | Qt::Key_Y).toCombined();
        QTest::newRow("Ctrl+Shift+Z") << (Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toCombined();
        QTest::newRow("menu") << 0;
    }
    void redo_byKeysOrMenu_availableOnlyWhenSomethingToRedo() {
        QFETCH(int, combined);
        MainWindowFixture f;
        MainWindow& form = f.start();
        QAction* redo = form.menu().redoAction;
        // Both key sequences are registered on the one action, in this order.
        QCOMPARE(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
        QVERIFY(!redo->isEnabled());
        f.type(QStringLiteral("abc"));
        const QString typed = f.editor().model().text();
        QVERIFY(!redo->isEnabled());
        // Undoing the typing is the only way redo becomes enabled here.
        QTest::keyClick(form.editor(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(f.editor().model().text() != typed);
        QVERIFY(redo->isEnabled());
        if (combined) {
            // Splits the stored combination back into the key and modifiers that keyClick needs.
            const QKeyCombination key = QKeyCombination::fromCombined(combined);
            QTest::keyClick(form.editor(), key.key(), key.keyboardModifiers());
        } else {
            redo->trigger();
        }
        QCOMPARE(f.editor().model().text(), typed);
        QVERIFY(!redo->isEnabled());
        // A new edit after an undo leaves nothing to redo.
        QTest::keyClick(form.editor(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(redo->isEnabled());
        f.type(QStringLiteral("x"));
        QVERIFY(!redo->isEnabled());
    }

    void selectAll_selectsWholeText() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(QStringLiteral("ab"));
        QTest::keyClick(form.editor(), Qt::Key_Return);
        f.type(QStringLiteral("c"));
        form.menu().selectAllAction->trigger();
        QCOMPARE(f.editor().selStart(), qsizetype(0));
        // "ab", Return and "c" give 2 + 2 + 1 = 5, with the line break counted as CR plus LF.
        QCOMPARE(f.editor().selLength(), qsizetype(5));
    }

    void shiftDel_deletesAll_andIsUndoable() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(QStringLiteral("important"));
        f.editor().setSelStart(3);
        // Shift+Del clears the whole text whatever the caret position, asks nothing, and a single
        // undo restores it.
        QTest::keyClick(form.editor(), Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(f.editor().model().text(), QString());
        QVERIFY(f.platform.messages.isEmpty());
        form.menu().undoAction->trigger();
        QCOMPARE(f.editor().model().text(), QStringLiteral("important"));
    }

    void font_appliesDialogChoice_andReopensWithIt() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        QFont chosen = form.editor()->font();
        chosen.setBold(true);
        chosen.setItalic(true);
        chosen.setUnderline(true);
        // The fake font dialog answers with a bold, italic, underlined font and red, which set the
        // editor's font and text colour.
        f.platform.fontAnswers.push_back(FontAnswer{chosen, QColor(Qt::red)});
        form.menu().fontAction->trigger();
        QVERIFY(form.editor()->font().bold());
        QVERIFY(form.editor()->font().italic());
        QVERIFY(form.editor()->font().underline());
        QCOMPARE(form.editor()->palette().color(QPalette::Text), QColor(Qt::red));

        // A nullopt answer leaves the font as it was. The second dialog must open with the first
        // choice's font and colour, and allAnswered checks that every queued answer was used.
        f.platform.fontAnswers.push_back(std::nullopt);
        form.menu().fontAction->trigger();
        QVERIFY(form.editor()->font().bold());
        QCOMPARE(f.platform.fontDialogs.size(), 2);
        QVERIFY(f.platform.fontDialogs.at(1).font.bold());
        QCOMPARE(f.platform.fontDialogs.at(1).color, QColor(Qt::red));
        QVERIFY(f.platform.allAnswered());
    }

    // Closing an unchanged document closes the window without asking anything.
    void close_unchanged_asksNothing() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        QVERIFY(form.close());
        QVERIFY(f.platform.messages.isEmpty());
    }

    void close_changedAndCancelled_staysOpen() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(QStringLiteral("x"));
        f.platform.messageAnswers.push_back(MsgResult::Cancel);
        // Cancel makes close return false, keeps the window visible, asks exactly one question and
        // leaves the text untouched.
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        QCOMPARE(f.platform.messageTexts(), QStringList{QStringLiteral("変更内容を保存しますか")});
        QCOMPARE(f.editor().model().text(), QStringLiteral("x"));
    }

    void closeMenu_runsTheSameShutDown() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(QStringLiteral("x"));
        f.platform.messageAnswers.push_back(MsgResult::Cancel);
        // The exit command goes through the same save question, so Cancel keeps the window open
        // after one message.
        form.menu().exitAction->trigger();
        QVERIFY(form.isVisible());
        QCOMPARE(f.platform.messages.size(), 1);
    }
};

MIREVO_TEST(ShellTest)
#include "ShellTest.moc"
