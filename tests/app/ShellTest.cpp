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
#include "platform/TextBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

using namespace mirevo;
using mirevo::test::MainWindowFixture;

namespace {

QClipboard* clipboard() {
    return QApplication::clipboard();
}

// The menu as rows "name|caption|shortcut", separators as "-".
QStringList menuRows(QMenu* menu, int depth = 0) {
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

} // namespace

class ShellTest : public QObject {
    Q_OBJECT
private slots:
    void startUp_untitledTextDocument() {
        MainWindowFixture f;
        Form1& form = f.start();
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirevo　－　新規.txt"));
        QCOMPARE(f.text1().text(), QString());
        QVERIFY(!form.menu().mnuFileOnsave->isEnabled());
        QVERIFY(!form.saveButton()->isEnabled());
        QVERIFY(!form.menu().mnuToolPviw->isEnabled());
        QVERIFY(!form.previewButton()->isEnabled());
        QVERIFY(form.menu().mnuEditFnt->isEnabled());
        QCOMPARE(form.Toolbar4()->Combo1()->currentText(), QStringLiteral("黒"));
        QCOMPARE(form.Toolbar4()->Combo1()->count(), 18);
        QCOMPARE(f.state.ColorIndex, 1);
        QCOMPARE(form.Toolbar4()->Pic1()->color(), QColor(Qt::black));
        QCOMPARE(f.state.FindHistory, QStringList{QString()});
        QCOMPARE(f.state.ReplaceHistory, QStringList{QString()});
        QCOMPARE(f.state.TableColor.size(), 1);
        QVERIFY(f.platform.messages.isEmpty());
    }

    void menu_everyItemInOrder() {
        MainWindowFixture f;
        Form1& form = f.start();
        QStringList rows;
        for (QAction* top : form.menuBar()->actions())
            rows << top->menu()->objectName() + QLatin1Char('|') + top->text()
                 << menuRows(top->menu(), 1);
        const QStringList expected{
            "mnuFile|ファイル(&F)",
            "  mnuFileNew|新規作成(&N)",
            "    mnuFileNewHtm|ＨＴＭＬファイル(&H)|Ctrl+N",
            "    mnuFileNewTxt|TXTファイル(&T)|",
            "  mnuFileOpen|開く(&O)...|Ctrl+O",
            "  -",
            "  mnuFileOnsave|上書き保存(&S)|Ctrl+S",
            "  mnuFileSaveAs|名前を付けて保存(&A)...|Ctrl+Shift+S",
            "  -",
            "  mnuFilePrint|印刷(&P)...|Ctrl+P",
            "  -",
            "  menuFileUse0|||hidden",
            "  menuFileUse1|||hidden",
            "  menuFileUse2|||hidden",
            "  menuFileUse3|||hidden",
            "  menuFileUse4|||hidden",
            "  step6",
            "  mnuFileClose|閉じる(&X)|Ctrl+Q",
            "MnuEdit|編集(&E)",
            "  mnuEditRet|元に戻す(&U)|Ctrl+Z",
            "  -",
            "  mnuEditCut|切り取り(&T)|Ctrl+X",
            "  mnuEditCopy|コピー(&C)|Ctrl+C",
            "  mnuEditPaste|貼り付け(&P)|Ctrl+V",
            "  mnuEditDelete|削除(&D)|Del",
            "  -",
            "  mnuEditSel|全て選択(&A)|Ctrl+A",
            "  mnuEditClear|全て削除(&X)|Shift+Del",
            "  -",
            "  MenuEditKensaku|文字検索(&F)...|Ctrl+F",
            "  MnuEditComFind|コメント検索(&M)...|",
            "  -",
            "  mnuEditFnt|フォントの設定(&F)...|",
            "mnuTool|ツール(&T)",
            "  mnuToolPviw|ＨＴＭＬプレビュー(&W)...|",
            "  -",
            "  mnuToolTblEdit|テーブルエディタ(&R)...|",
            "  mnuTooGra|グラデーション文字(&D)...|",
            "  mnuToollstdel|追加色リストの削除(&L)...|",
            "  mnuToolPflD|リンクファイルリスト(&F)...|",
            "  mnuToolPfl|リンクファイルリストを作成(&M)...|",
            "  -",
            "  mnuToolBarVis|ツールバーの表示(&T)",
            "    TBVisTag|タグツールバー||checked",
            "    TBVisText|テキストツールバー||checked",
            "  ToolList|ツールリストの表示(&G)||unchecked",
            "  mnuToolVis|ツールボックスの表示(&B)||checked",
            "  mnuToolCus|ツールの設定(&E)...|",
            "  mnuToolColVis|カラーパレットの表示(&V)...|",
            "menHelp|ヘルプ(&H)",
            "  menHelphp|Mirevoのヘルプ(&H)...|F1",
            "  HlpVer|バージョン情報(&A)...|",
        };
        QCOMPARE(rows, expected);
    }

    void toolbars_inOrderWithTooltips() {
        MainWindowFixture f;
        Form1& form = f.start();
        QVERIFY(form.Toolbar1()->y() < form.Toolbar3()->y());
        QVERIFY(form.Toolbar3()->y() < form.Toolbar4()->y());
        QVERIFY(form.Toolbar4()->geometry().bottom() < form.Text1()->geometry().top());
        const QList<QPair<QString, QString>> tips{{"a", "新規作成HTML文書"},
                                                  {"b", "新規作成テキスト文書"},
                                                  {"c", "ファイルを開く"},
                                                  {"d", "上書き保存"},
                                                  {"l", "検索"},
                                                  {"comment", "コメント検索"},
                                                  {"e", "元に戻す"},
                                                  {"f", "切り取り"},
                                                  {"g", "コピー"},
                                                  {"h", "貼りつけ"},
                                                  {"i", "リンクファイル名リストの表示"},
                                                  {"o", ""},
                                                  {"j", "ＨＴＭＬプレビュー"},
                                                  {"k", "パレット表示"},
                                                  {"m", "タグ・テキストリスト"},
                                                  {"colBtn", ""}};
        for (const auto& [key, tip] : tips) {
            QAction* button = form.Toolbar4()->button(key);
            QVERIFY2(button, qPrintable(key));
            QCOMPARE(button->toolTip(), tip);
        }
    }

    void typing_makesSaveAvailable_andUndoingKeepsIt() {
        MainWindowFixture f;
        Form1& form = f.start();
        f.type(QStringLiteral("x"));
        QVERIFY(form.menu().mnuFileOnsave->isEnabled());
        QVERIFY(form.saveButton()->isEnabled());
        QTest::keyClick(form.Text1(), Qt::Key_Backspace);
        QCOMPARE(f.text1().text(), QString());
        QVERIFY(!form.isChanged());
        QVERIFY(form.menu().mnuFileOnsave->isEnabled());
        QVERIFY(form.saveButton()->isEnabled());
    }

    // The document counts as changed exactly when its text differs from the
    // text last loaded or saved, however the edit came about.
    void changeTracking_followsTheSavedText_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qsizetype>("start"); // the selection replaced by the typed text
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("then"); // "undo", "backspace", "save" or nothing
        QTest::addColumn<bool>("changed");
        QTest::newRow("same length, other character")
            << QByteArray("abc\r\ndef") << qsizetype(6) << qsizetype(1) << "X"
            << "" << true;
        QTest::newRow("same character typed over itself")
            << QByteArray("abc\r\ndef") << qsizetype(6) << qsizetype(1) << "e"
            << "" << false;
        QTest::newRow("typed and taken back")
            << QByteArray("abc\r\ndef") << qsizetype(2) << qsizetype(0) << "x"
            << "backspace" << false;
        QTest::newRow("undone") << QByteArray("abc\r\ndef") << qsizetype(0) << qsizetype(3) << "xyz"
                                << "undo" << false;
        QTest::newRow("empty first line, typed and taken back")
            << QByteArray("\r\nabc") << qsizetype(3) << qsizetype(0) << "x"
            << "backspace" << false;
        QTest::newRow("line breaks turned into LF")
            << QByteArray("abc\r\ndef") << qsizetype(0) << qsizetype(0) << ""
            << "lf" << true;
        QTest::newRow("saved, then the same length changed")
            << QByteArray("abc\r\ndef") << qsizetype(0) << qsizetype(1) << "X"
            << "save" << true;
        QTest::newRow("typed, taken back, line breaks to LF and back")
            << QByteArray("abc\r\ndef") << qsizetype(2) << qsizetype(0) << "x"
            << "backspace, lf and back" << false;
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
        Form1& form = f.start();
        const QString path = f.path(QStringLiteral("page.html"));
        test::writeFileBytes(path, file);
        QVERIFY(form.documents().openDocument(path, true));
        QVERIFY(!form.isChanged());
        if (then == QLatin1String("save")) {
            f.type(QStringLiteral("y"));
            form.menu().mnuFileOnsave->trigger();
            QVERIFY(!form.isChanged());
            QVERIFY(!form.saveButton()->isEnabled());
        }
        f.text1().select(start, length);
        f.type(typed);
        if (then == QLatin1String("undo"))
            form.menu().mnuEditRet->trigger();
        else if (then == QLatin1String("backspace"))
            QTest::keyClick(form.Text1(), Qt::Key_Backspace);
        else if (then == QLatin1String("lf"))
            f.text1().setLineBreak(LineBreak::Lf);
        else if (then == QLatin1String("enter"))
            QTest::keyClick(form.Text1(), Qt::Key_Return);
        else if (then == QLatin1String("backspace, lf and back")) {
            QTest::keyClick(form.Text1(), Qt::Key_Backspace);
            f.text1().setLineBreak(LineBreak::Lf);
            QVERIFY(form.isChanged());
            f.text1().setLineBreak(LineBreak::CrLf);
        }
        QCOMPARE(form.isChanged(), changed);
        if (typed.isEmpty())
            return; // no typing: the Save commands are as the open left them
        QVERIFY(form.menu().mnuFileOnsave->isEnabled());
        // An edit that comes back to the saved text leaves the button as it was.
        QCOMPARE(form.saveButton()->isEnabled(), changed || !then.isEmpty());
    }

    void newAndOpen_editorListenersHearTheNewText() {
        MainWindowFixture f;
        Form1& form = f.start();
        const QString path = f.path(QStringLiteral("page.html"));
        test::writeFileBytes(path, "<P>");
        QSignalSpy spy(form.Text1(), &TextBox::changed);
        QVERIFY(form.documents().openDocument(path, true));
        QVERIFY(spy.count() > 0);
        QVERIFY(!form.menu().mnuFileOnsave->isEnabled());
        QVERIFY(!form.saveButton()->isEnabled());
        spy.clear();
        form.menu().mnuFileNewHtm->trigger();
        QVERIFY(spy.count() > 0);
        QVERIFY(!form.saveButton()->isEnabled());
        QVERIFY(!form.isChanged());
    }

    void shiftEnter_insertsBrTag_andRestoresClipboard() {
        MainWindowFixture f;
        Form1& form = f.start();
        f.type(QStringLiteral("abc"));
        clipboard()->setText(QStringLiteral("kept"));
        f.text1().select(0, 3);
        QTest::keyClick(form.Text1(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(f.text1().text(), QStringLiteral("<BR>\r\n"));
        QCOMPARE(clipboard()->text(), QStringLiteral("kept"));
        QVERIFY(form.saveButton()->isEnabled());
        form.menu().mnuEditRet->trigger();
        QCOMPARE(f.text1().text(), QStringLiteral("abc"));
    }

    void shiftEnterWithCtrlOrAlt_insertsNoTag_data() {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("ctrl") << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("alt") << int(Qt::AltModifier | Qt::ShiftModifier);
    }
    void shiftEnterWithCtrlOrAlt_insertsNoTag() {
        QFETCH(int, modifiers);
        MainWindowFixture f;
        Form1& form = f.start();
        f.type(QStringLiteral("abc"));
        QTest::keyClick(form.Text1(), Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
        QVERIFY(!f.text1().text().contains(QStringLiteral("<BR>")));
    }

    void pasteInsert_leavesTextOnClipboard_andUndoRemovesExactlyIt() {
        MainWindowFixture f;
        Form1& form = f.start();
        f.type(QStringLiteral("ab"));
        form.pasteInsert(QStringLiteral("<B></B>"));
        QCOMPARE(f.text1().text(), QStringLiteral("ab<B></B>"));
        QCOMPARE(clipboard()->text(), QStringLiteral("<B></B>"));
        QCOMPARE(f.text1().selStart(), qsizetype(9));
        QTest::keyClick(form.Text1(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.text1().text(), QStringLiteral("ab"));
        QCOMPARE(clipboard()->text(), QStringLiteral("<B></B>"));
    }

    // The insertions that paste into the focused control insert into the
    // editor when that control cannot take text (the colour list after a
    // colour was chosen).
    void pasteInsert_focusOnControlWithoutText_insertsIntoEditor_data() {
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
        Form1& form = f.start();
        f.type(QStringLiteral("ab"));
        form.Toolbar4()->Combo1()->setFocus();
        QTRY_VERIFY(form.Toolbar4()->Combo1()->hasFocus());
        if (variant < 0)
            form.Toolbar3()->button(1)->trigger();
        else
            form.pasteInsert(inserted, PasteFocus(variant));
        QCOMPARE(f.text1().text(), QStringLiteral("ab") + inserted);
        QCOMPARE(clipboard()->text(), inserted);
    }

    void pasteInsert_replacesSelection() {
        MainWindowFixture f;
        f.start();
        f.type(QStringLiteral("one two"));
        f.text1().select(4, 3);
        f.form->pasteInsert(QStringLiteral("<P>"));
        QCOMPARE(f.text1().text(), QStringLiteral("one <P>"));
    }

    void deleteKey_inEditor_deletesNextCharacterOnce() {
        MainWindowFixture f;
        Form1& form = f.start();
        f.type(QStringLiteral("abcd"));
        f.text1().setSelStart(1);
        QTest::keyClick(form.Text1(), Qt::Key_Delete);
        QCOMPARE(f.text1().text(), QStringLiteral("acd"));
    }

    void deleteCommand_emptySelection_changesNothing() {
        MainWindowFixture f;
        Form1& form = f.start();
        f.type(QStringLiteral("abcd"));
        f.text1().setSelStart(1);
        form.menu().mnuEditDelete->trigger();
        QCOMPARE(f.text1().text(), QStringLiteral("abcd"));
        f.text1().select(1, 2);
        form.menu().mnuEditDelete->trigger();
        QCOMPARE(f.text1().text(), QStringLiteral("ad"));
    }

    void copy_emptySelection_leavesEmptyClipboard() {
        MainWindowFixture f;
        Form1& form = f.start();
        f.type(QStringLiteral("abc"));
        clipboard()->setText(QStringLiteral("old"));
        form.menu().mnuEditCopy->trigger();
        QCOMPARE(clipboard()->text(), QString());
        f.text1().select(1, 2);
        form.menu().mnuEditCopy->trigger();
        QCOMPARE(clipboard()->text(), QStringLiteral("bc"));
    }

    void cutAndPaste_throughMenuAndButtons() {
        MainWindowFixture f;
        Form1& form = f.start();
        f.type(QStringLiteral("abc"));
        f.text1().select(0, 1);
        form.menu().mnuEditCut->trigger();
        QCOMPARE(f.text1().text(), QStringLiteral("bc"));
        QCOMPARE(clipboard()->text(), QStringLiteral("a"));
        f.text1().setSelStart(2);
        form.Toolbar4()->button(QStringLiteral("h"))->trigger();
        QCOMPARE(f.text1().text(), QStringLiteral("bca"));
        f.text1().select(0, 1);
        form.Toolbar4()->button(QStringLiteral("g"))->trigger();
        QCOMPARE(clipboard()->text(), QStringLiteral("b"));
        form.Toolbar4()->button(QStringLiteral("f"))->trigger();
        QCOMPARE(f.text1().text(), QStringLiteral("ca"));
        form.Toolbar4()->button(QStringLiteral("e"))->trigger();
        QCOMPARE(f.text1().text(), QStringLiteral("bca"));
    }

    void selectAll_selectsWholeText() {
        MainWindowFixture f;
        Form1& form = f.start();
        f.type(QStringLiteral("ab"));
        QTest::keyClick(form.Text1(), Qt::Key_Return);
        f.type(QStringLiteral("c"));
        form.menu().mnuEditSel->trigger();
        QCOMPARE(f.text1().selStart(), qsizetype(0));
        QCOMPARE(f.text1().selLength(), qsizetype(5));
    }

    void shiftDel_deletesAll_andIsUndoable() {
        MainWindowFixture f;
        Form1& form = f.start();
        f.type(QStringLiteral("important"));
        f.text1().setSelStart(3);
        QTest::keyClick(form.Text1(), Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(f.text1().text(), QString());
        QVERIFY(f.platform.messages.isEmpty());
        form.menu().mnuEditRet->trigger();
        QCOMPARE(f.text1().text(), QStringLiteral("important"));
    }

    void font_appliesDialogChoice_andReopensWithIt() {
        MainWindowFixture f;
        Form1& form = f.start();
        QFont chosen = form.Text1()->font();
        chosen.setBold(true);
        chosen.setItalic(true);
        chosen.setUnderline(true);
        f.platform.fontAnswers.push_back(FontAnswer{chosen, QColor(Qt::red)});
        form.menu().mnuEditFnt->trigger();
        QVERIFY(form.Text1()->font().bold());
        QVERIFY(form.Text1()->font().italic());
        QVERIFY(form.Text1()->font().underline());
        QCOMPARE(form.Text1()->palette().color(QPalette::Text), QColor(Qt::red));

        f.platform.fontAnswers.push_back(std::nullopt);
        form.menu().mnuEditFnt->trigger();
        QVERIFY(form.Text1()->font().bold());
        QCOMPARE(f.platform.fontDialogs.size(), 2);
        QVERIFY(f.platform.fontDialogs.at(1).font.bold());
        QCOMPARE(f.platform.fontDialogs.at(1).color, QColor(Qt::red));
        QVERIFY(f.platform.allAnswered());
    }

    void close_unchanged_asksNothing() {
        MainWindowFixture f;
        Form1& form = f.start();
        QVERIFY(form.close());
        QVERIFY(f.platform.messages.isEmpty());
    }

    void close_changedAndCancelled_staysOpen() {
        MainWindowFixture f;
        Form1& form = f.start();
        f.type(QStringLiteral("x"));
        f.platform.messageAnswers.push_back(MsgResult::Cancel);
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        QCOMPARE(f.platform.messageTexts(), QStringList{QStringLiteral("変更内容を保存しますか")});
        QCOMPARE(f.text1().text(), QStringLiteral("x"));
    }

    void closeMenu_runsTheSameShutDown() {
        MainWindowFixture f;
        Form1& form = f.start();
        f.type(QStringLiteral("x"));
        f.platform.messageAnswers.push_back(MsgResult::Cancel);
        form.menu().mnuFileClose->trigger();
        QVERIFY(form.isVisible());
        QCOMPARE(f.platform.messages.size(), 1);
    }
};

MIREVO_TEST(ShellTest)
#include "ShellTest.moc"
