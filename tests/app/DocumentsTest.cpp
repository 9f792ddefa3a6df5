// New, open, recent files, drops, save and the save dialogues, driven through
// the main window with scripted dialogs and real files.
#include "TestRegistry.h"
#include "TestSupport.h"
#include "app/DocumentSession.h"
#include "platform/TextBox.h"

#include <QAction>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QUrl>

using namespace mirevo;
using mirevo::test::MainWindowFixture;
using mirevo::test::readFileBytes;
using mirevo::test::writeFileBytes;

namespace {

const QString askSave = QStringLiteral("変更内容を保存しますか");
const QString notSaved = QStringLiteral("変更内容は保存されません");
const QString overwrite = QStringLiteral("同じ名前のファイルがあります\n上書きしますか");
const QString openAnyway =
    QStringLiteral("ファイルを開くと既存の情報は失われます \nファイルを開きますか？");
const QString discard = QStringLiteral("変更内容は消去されます");

FileAnswer file(const QString& path) {
    return FileAnswer{path, 0};
}

QStringList visibleRecent(Form1& form) {
    QStringList captions;
    for (QAction* item : form.menu().menuFileUse) {
        if (item->isVisible())
            captions << item->text();
    }
    return captions;
}

} // namespace

class DocumentsTest : public QObject {
    Q_OBJECT
private slots:
    // ---- New ----
    void newHtml_unchangedDocument_setsUpSkeleton() {
        MainWindowFixture f;
        Form1& form = f.start();
        form.menu().mnuFileNewHtm->trigger();
        QCOMPARE(f.text1().text(),
                 QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE></TITLE>\r\n</HEAD>\r\n"
                                "<BODY>\r\n</BODY>\r\n</HTML>\r\n"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirevo　－　新規.htm"));
        QVERIFY(!form.isChanged());
        QVERIFY(!form.menu().mnuEditFnt->isEnabled());
        QVERIFY(form.previewButton()->isEnabled());
        QVERIFY(!form.menu().mnuToolPviw->isEnabled());
        QVERIFY(!form.saveButton()->isEnabled());
        QVERIFY(form.menu().mnuFileOnsave->isEnabled());
        QCOMPARE(f.text1().selStart(), qsizetype(0));
        form.menu().mnuFileNewTxt->trigger();
        QVERIFY(form.menu().mnuEditFnt->isEnabled());
        QCOMPARE(f.text1().text(), QString());
        QVERIFY(form.close());
        QVERIFY(f.platform.messages.isEmpty());
    }

    void newText_changedAndCancelled_keepsTextButMarksUntitled() {
        MainWindowFixture f;
        Form1& form = f.start();
        const QString path = f.path(QStringLiteral("page.html"));
        writeFileBytes(path, "<P>");
        QVERIFY(form.documents().openDocument(path, true));
        f.type(QStringLiteral("x"));
        f.platform.messageAnswers = {MsgResult::Cancel};
        form.menu().mnuFileNewTxt->trigger();
        QCOMPARE(f.text1().text(), QStringLiteral("x<P>"));
        f.platform.saveAnswers = {std::nullopt};
        form.menu().mnuFileOnsave->trigger();
        QCOMPARE(f.platform.saveDialogs.size(), 1);
        QCOMPARE(f.platform.saveDialogs.at(0).fileName, path);
        QVERIFY(f.platform.allAnswered());
    }

    void newHtml_thenSave_proposesNewName() {
        MainWindowFixture f;
        Form1& form = f.start();
        form.menu().mnuFileNewHtm->trigger();
        f.platform.saveAnswers = {std::nullopt};
        form.menu().mnuFileOnsave->trigger();
        QCOMPARE(f.platform.saveDialogs.at(0).fileName, QStringLiteral("新規.htm"));
    }

    void newOnChangedDocument_noThenYes_dropsChanges() {
        MainWindowFixture f;
        Form1& form = f.start();
        f.type(QStringLiteral("draft"));
        f.platform.messageAnswers = {MsgResult::No, MsgResult::Yes};
        form.menu().mnuFileNewHtm->trigger();
        QCOMPARE(f.platform.messageTexts(), (QStringList{askSave, notSaved}));
        QVERIFY(f.text1().text().startsWith(QStringLiteral("<HTML>")));
        QVERIFY(f.platform.saveDialogs.isEmpty());
        QVERIFY(f.platform.allAnswered());
    }

    // ---- Open and recent files ----
    void recentFiles_fillInOrder_andSixthDropsOldest() {
        MainWindowFixture f;
        Form1& form = f.start();
        QStringList paths;
        for (int i = 1; i <= 6; ++i) {
            paths << f.path(QStringLiteral("f%1.html").arg(i));
            writeFileBytes(paths.last(), QByteArray::number(i));
            f.platform.openAnswers.push_back(file(paths.last()));
            form.menu().mnuFileOpen->trigger();
            if (i == 5)
                QCOMPARE(visibleRecent(form), paths);
        }
        QCOMPARE(visibleRecent(form), paths.mid(1));
        QVERIFY(form.menu().step6->isVisible());
        QCOMPARE(f.text1().text(), QStringLiteral("6"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirevo　－　f6.html"));
    }

    void recentFiles_sameFileTwice_andChoosingOneKeepsList() {
        MainWindowFixture f;
        Form1& form = f.start();
        const QString a = f.path(QStringLiteral("a.html"));
        const QString b = f.path(QStringLiteral("b.html"));
        writeFileBytes(a, "A");
        writeFileBytes(b, "B");
        form.documents().openDocument(a, true);
        form.documents().openDocument(b, true);
        form.documents().openDocument(a, true);
        QCOMPARE(visibleRecent(form), (QStringList{a, b, a}));
        form.menu().menuFileUse[1]->trigger();
        QCOMPARE(f.text1().text(), QStringLiteral("B"));
        QCOMPARE(visibleRecent(form), (QStringList{a, b, a}));
    }

    void recentFiles_missingEntryRemovedOnYes() {
        MainWindowFixture f;
        Form1& form = f.start();
        QStringList paths;
        for (const char* name : {"one.html", "two.html", "three.html"}) {
            paths << f.path(QString::fromLatin1(name));
            writeFileBytes(paths.last(), "x");
            form.documents().openDocument(paths.last(), true);
        }
        QFile::remove(paths[1]);
        f.platform.messageAnswers = {MsgResult::No};
        form.menu().menuFileUse[1]->trigger();
        QCOMPARE(visibleRecent(form), paths);
        f.platform.messageAnswers = {MsgResult::Yes};
        form.menu().menuFileUse[1]->trigger();
        QCOMPARE(f.platform.messages.last().text,
                 QStringLiteral("ファイル「") + paths[1] +
                     QStringLiteral("」がありません\r\n最近使ったファイルから削除しますか？"));
        QCOMPARE(f.platform.messages.last().icon, MsgIcon::Information);
        QCOMPARE(visibleRecent(form), (QStringList{paths[0], paths[2]}));
        QFile::remove(paths[0]);
        QFile::remove(paths[2]);
        f.platform.messageAnswers = {MsgResult::Yes, MsgResult::Yes};
        form.menu().menuFileUse[1]->trigger();
        form.menu().menuFileUse[0]->trigger();
        QVERIFY(visibleRecent(form).isEmpty());
        QVERIFY(!form.menu().step6->isVisible());
    }

    void open_newNameCreatesEmptyFile() {
        MainWindowFixture f;
        Form1& form = f.start();
        const QString path = f.path(QStringLiteral("fresh.html"));
        f.platform.openAnswers = {file(path)};
        form.menu().mnuFileOpen->trigger();
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(f.text1().text(), QString());
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirevo　－　fresh.html"));
    }

    void open_readOnlyFileOpens() {
        MainWindowFixture f;
        Form1& form = f.start();
        const QString path = f.path(QStringLiteral("locked.html"));
        writeFileBytes(path, "<P>locked");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QVERIFY(form.documents().openDocument(path, true));
        QCOMPARE(f.text1().text(), QStringLiteral("<P>locked"));
    }

    void open_previewAvailabilityFollowsCaseSensitiveTxt_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("previewable");
        QTest::newRow("a.txt") << "a.txt" << false;
        QTest::newRow("a.TXT") << "a.TXT" << true;
        QTest::newRow("a.html") << "a.html" << true;
    }
    void open_previewAvailabilityFollowsCaseSensitiveTxt() {
        QFETCH(QString, name);
        QFETCH(bool, previewable);
        MainWindowFixture f;
        Form1& form = f.start();
        writeFileBytes(f.path(name), "x");
        form.documents().openDocument(f.path(name), true);
        QCOMPARE(form.menu().mnuToolPviw->isEnabled(), previewable);
        QCOMPARE(form.previewButton()->isEnabled(), previewable);
        QVERIFY(!form.menu().mnuFileOnsave->isEnabled());
        QVERIFY(!form.saveButton()->isEnabled());
    }

    void open_partlyShownFile_warnsBeforeSavingOverIt_data() {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("saved"); // after typing "x" at the start
        QTest::newRow("NUL byte") << QByteArray("abc\0def", 7) << "abc" << QByteArray("xabc");
        QTest::newRow("invalid bytes")
            << QByteArray("\x82\xa0\x82\x20") << "あ\uFFFD " << QByteArray("x\x82\xa0? ");
    }
    void open_partlyShownFile_warnsBeforeSavingOverIt() {
        QFETCH(QByteArray, original);
        QFETCH(QString, shown);
        QFETCH(QByteArray, saved);
        MainWindowFixture f;
        Form1& form = f.start();
        const QString path = f.path(QStringLiteral("partly.txt"));
        writeFileBytes(path, original);
        form.documents().openDocument(path, true);
        QCOMPARE(f.text1().text(), shown);
        QVERIFY(!form.isChanged());
        f.text1().setSelStart(0);
        f.type(QStringLiteral("x"));
        f.platform.messageAnswers = {MsgResult::No};
        form.menu().mnuFileOnsave->trigger();
        QCOMPARE(readFileBytes(path), original);
        QCOMPARE(f.platform.messages.at(0).icon, MsgIcon::Exclamation);
        QVERIFY(form.isChanged());
        // Yes to the warning; for the substitute character also No to UTF-8.
        f.platform.messageAnswers = {MsgResult::Yes};
        if (saved.contains('?'))
            f.platform.messageAnswers.push_back(MsgResult::No);
        form.menu().mnuFileOnsave->trigger();
        QCOMPARE(readFileBytes(path), saved);
        QVERIFY(f.platform.allAnswered());
    }

    void open_cancelledDialog_keepsDocumentPath() {
        MainWindowFixture f;
        Form1& form = f.start();
        const QString path = f.path(QStringLiteral("keep.html"));
        writeFileBytes(path, "old");
        form.documents().openDocument(path, true);
        f.platform.openAnswers = {std::nullopt};
        form.menu().mnuFileOpen->trigger();
        f.type(QStringLiteral("new "));
        form.menu().mnuFileOnsave->trigger();
        QCOMPARE(readFileBytes(path), QByteArray("new old"));
        QVERIFY(f.platform.allAnswered());
    }

    void open_dialogStartsInLastFolderWithStoredFilter() {
        MainWindowFixture f;
        Form1& form = f.start();
        writeFileBytes(f.path(QStringLiteral("x.txt")), "x");
        f.platform.openAnswers = {FileAnswer{f.path(QStringLiteral("x.txt")), 3}};
        form.menu().mnuFileOpen->trigger();
        QCOMPARE(form.settings().Flags, QStringLiteral("3"));
        QCOMPARE(form.settings().Directory, f.dir.path());
        QCOMPARE(form.settings().FileTitle, QStringLiteral("x.txt"));
        f.platform.openAnswers = {std::nullopt};
        form.menu().mnuFileOpen->trigger();
        QCOMPARE(f.platform.openDialogs.last().initDir, f.dir.path());
        QCOMPARE(f.platform.openDialogs.last().filterIndex, 3);
        QCOMPARE(f.platform.openDialogs.last().fileName, QString());
        QCOMPARE(f.platform.openDialogs.last().filters.size(), 4);
    }

    void openOnChangedDocument_yesThenCancel_asksToOpenAnyway() {
        MainWindowFixture f;
        Form1& form = f.start();
        const QString other = f.path(QStringLiteral("other.html"));
        writeFileBytes(other, "other");
        f.type(QStringLiteral("mine"));
        f.platform.messageAnswers = {MsgResult::Yes, MsgResult::No};
        f.platform.saveAnswers = {std::nullopt};
        QVERIFY(!form.documents().openDocument(other, true));
        QCOMPARE(f.platform.messageTexts(), (QStringList{askSave, openAnyway}));
        QCOMPARE(f.text1().text(), QStringLiteral("mine"));
        QCOMPARE(form.documents().document().DocumentPath, QStringLiteral("新規.txt"));

        f.platform.messageAnswers = {MsgResult::Yes, MsgResult::Yes};
        f.platform.saveAnswers = {std::nullopt};
        QVERIFY(form.documents().openDocument(other, true));
        QCOMPARE(f.text1().text(), QStringLiteral("other"));
        QVERIFY(f.platform.allAnswered());
    }

    void commandLine_opensExistingFile_orStaysUntitled() {
        MainWindowFixture f;
        const QString path = f.path(QStringLiteral("index.html"));
        writeFileBytes(path, "<HTML>");
        Form1& form = f.start(path);
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirevo　－　index.html"));
        QCOMPARE(f.text1().text(), QStringLiteral("<HTML>"));
        QCOMPARE(visibleRecent(form), QStringList{path});
        QVERIFY(f.platform.openDialogs.isEmpty());

        MainWindowFixture g;
        Form1& untitled = g.start(g.path(QStringLiteral("missing.html")));
        QCOMPARE(untitled.windowTitle(), QStringLiteral("Mirevo　－　新規.txt"));
        QVERIFY(g.platform.messages.isEmpty());
        QVERIFY(!QFileInfo::exists(g.path(QStringLiteral("missing.html"))));
    }

    void commandLine_relativePathResolvesAgainstCurrentFolder() {
        MainWindowFixture f;
        writeFileBytes(f.path(QStringLiteral("rel.html")), "rel");
        const QString previous = QDir::currentPath();
        QDir::setCurrent(f.dir.path());
        f.start(QStringLiteral("rel.html"));
        QDir::setCurrent(previous);
        QCOMPARE(f.form->documents().document().DocumentPath, f.path(QStringLiteral("rel.html")));
    }

    // ---- Drops ----
    void drop_opensFirstFile() {
        MainWindowFixture f;
        Form1& form = f.start();
        const QString a = f.path(QStringLiteral("a b.html"));
        const QString b = f.path(QStringLiteral("b.html"));
        writeFileBytes(a, "first");
        writeFileBytes(b, "second");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
        test::dropOn(form.Text1()->viewport(), data);
        QCOMPARE(f.text1().text(), QStringLiteral("first"));
        QCOMPARE(visibleRecent(form), QStringList{a});
    }

    void drop_text_data() {
        QTest::addColumn<QString>("text"); // empty: "ped" dragged out of the editor itself
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("noFileMessage");
        QTest::newRow("file url with escape") << "file://%1/a%20b.html"
                                              << "dropped" << false;
        QTest::newRow("plain path") << "%1/a b.html"
                                    << "dropped" << false;
        QTest::newRow("not a file") << "just words"
                                    << "typed" << true;
        QTest::newRow("missing file url") << "file://%1/none.html"
                                          << "typed" << true;
        QTest::newRow("text dragged within the editor") << ""
                                                        << "pedty" << false;
    }
    void drop_text() {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QFETCH(bool, noFileMessage);
        MainWindowFixture f;
        Form1& form = f.start();
        writeFileBytes(f.path(QStringLiteral("a b.html")), "dropped");
        f.type(QStringLiteral("typed"));
        // Text dragged within the editor comes with the drag the editor makes
        // on its viewport, as a mouse drag of the selection does; other text
        // comes from outside.
        QMimeData outside;
        std::unique_ptr<QDrag> drag;
        QMimeData* data = &outside;
        if (text.isEmpty()) {
            drag = std::make_unique<QDrag>(form.Text1()->viewport());
            data = new QMimeData;
            drag->setMimeData(data);
            f.text1().select(2, 3);
            data->setText(f.text1().selText());
        } else {
            data->setText(text.contains(QLatin1String("%1")) ? text.arg(f.dir.path()) : text);
        }
        if (result == QLatin1String("dropped"))
            f.platform.messageAnswers = {MsgResult::No, MsgResult::Yes};
        else if (noFileMessage)
            f.platform.messageAnswers = {MsgResult::Ok};
        test::dropOn(form.Text1()->viewport(), *data);
        QCOMPARE(f.text1().text(), result);
        if (noFileMessage)
            QCOMPARE(f.platform.messageTexts(),
                     QStringList{QStringLiteral("ファイルがありません")});
        if (result != QLatin1String("dropped"))
            QCOMPARE(form.documents().document().DocumentPath, QStringLiteral("新規.txt"));
        QVERIFY(f.platform.allAnswered());
    }

    // ---- Save ----
    void save_shorterTextOverLongerFile_leavesExactLength() {
        MainWindowFixture f;
        Form1& form = f.start();
        const QString path = f.path(QStringLiteral("long.html"));
        writeFileBytes(path, QByteArray(1000, 'x'));
        form.documents().openDocument(path, true);
        f.text1().clearUndoable();
        f.type(QStringLiteral("short"));
        form.menu().mnuFileOnsave->trigger();
        QCOMPARE(readFileBytes(path), QByteArray("short"));
        QVERIFY(!form.isChanged());
        QVERIFY(!form.menu().mnuFileOnsave->isEnabled());
        QVERIFY(!form.saveButton()->isEnabled());
    }

    void saveAs_filterFollowsTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("filter");
        QTest::newRow("htm") << "page.htm" << 2;
        QTest::newRow("HTM") << "page.HTM" << 4;
        QTest::newRow("html") << "page.html" << 1;
        QTest::newRow("txt") << "page.txt" << 3;
    }
    void saveAs_filterFollowsTitle() {
        QFETCH(QString, title);
        QFETCH(int, filter);
        MainWindowFixture f;
        Form1& form = f.start();
        writeFileBytes(f.path(title), "x");
        form.documents().openDocument(f.path(title), true);
        f.platform.saveAnswers = {std::nullopt};
        form.menu().mnuFileSaveAs->trigger();
        QCOMPARE(f.platform.saveDialogs.at(0).filterIndex, filter);
        QCOMPARE(f.platform.saveDialogs.at(0).fileName, f.path(title));
    }

    void saveAs_existingFileYes_replacesAndBecomesDocument() {
        MainWindowFixture f;
        Form1& form = f.start();
        const QString other = f.path(QStringLiteral("other.html"));
        writeFileBytes(other, "old content");
        f.type(QStringLiteral("new"));
        f.platform.saveAnswers = {file(other)};
        f.platform.messageAnswers = {MsgResult::Yes};
        form.menu().mnuFileSaveAs->trigger();
        QCOMPARE(readFileBytes(other), QByteArray("new"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirevo　－　other.html"));
        QCOMPARE(f.platform.messages.at(0).text, overwrite);
        QCOMPARE(f.platform.messages.at(0).icon, MsgIcon::Question);
        f.type(QStringLiteral("er"));
        form.menu().mnuFileOnsave->trigger();
        QCOMPARE(readFileBytes(other), QByteArray("newer"));
        QCOMPARE(f.platform.saveDialogs.size(), 1);
        QCOMPARE(form.settings().FileTitle, QStringLiteral("other.html"));
    }

    void saveAs_existingFileNo_secondChoiceWrittenWithoutQuestion() {
        MainWindowFixture f;
        Form1& form = f.start();
        const QString first = f.path(QStringLiteral("first.html"));
        const QString second = f.path(QStringLiteral("second.html"));
        writeFileBytes(first, "1");
        writeFileBytes(second, "2");
        f.type(QStringLiteral("text"));
        f.platform.saveAnswers = {file(first), file(second)};
        f.platform.messageAnswers = {MsgResult::No};
        form.menu().mnuFileSaveAs->trigger();
        QCOMPARE(readFileBytes(first), QByteArray("1"));
        QCOMPARE(readFileBytes(second), QByteArray("text"));
        QCOMPARE(form.documents().document().DocumentPath, second);
        QCOMPARE(f.platform.messages.size(), 1);
    }

    void save_untitledOntoExistingFile_asksNothing() {
        MainWindowFixture f;
        Form1& form = f.start();
        const QString path = f.path(QStringLiteral("exists.html"));
        writeFileBytes(path, "old");
        f.type(QStringLiteral("new"));
        f.platform.saveAnswers = {file(path)};
        form.menu().mnuFileOnsave->trigger();
        QCOMPARE(readFileBytes(path), QByteArray("new"));
        QVERIFY(f.platform.messages.isEmpty());
        QVERIFY(!form.documents().document().IsUntitled);
    }

    void save_txtNameDisablesPreviewItem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("previewItem");
        QTest::newRow("notes.txt") << "notes.txt" << false;
        QTest::newRow("notes.TXT") << "notes.TXT" << true;
    }
    void save_txtNameDisablesPreviewItem() {
        QFETCH(QString, name);
        QFETCH(bool, previewItem);
        MainWindowFixture f;
        Form1& form = f.start();
        f.type(QStringLiteral("x"));
        f.platform.saveAnswers = {FileAnswer{f.path(name), 3}};
        form.menu().mnuFileOnsave->trigger();
        QCOMPARE(form.menu().mnuToolPviw->isEnabled(), previewItem);
        QCOMPARE(form.settings().Flags, QStringLiteral("3"));
    }

    void save_keepsEncodingLineBreaksAndBom_data() {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QByteArray>("expected"); // after typing "X" at the start
        QTest::newRow("shift_jis crlf") << QByteArray("\x82\xa0\x81\x60\r\n\x87\x40")
                                        << QByteArray("X\x82\xa0\x81\x60\r\n\x87\x40");
        QTest::newRow("utf-8 bom lf") << QByteArray("\xEF\xBB\xBF\xE3\x81\x82\nb\n")
                                      << QByteArray("\xEF\xBB\xBFX\xE3\x81\x82\nb\n");
        QTest::newRow("euc-jp") << QByteArray("\xA4\xA2\xA4\xA4\xA4\xA6\xA4\xA8\xA4\xAA\r\n")
                                << QByteArray("X\xA4\xA2\xA4\xA4\xA4\xA6\xA4\xA8\xA4\xAA\r\n");
    }
    void save_keepsEncodingLineBreaksAndBom() {
        QFETCH(QByteArray, original);
        QFETCH(QByteArray, expected);
        MainWindowFixture f;
        Form1& form = f.start();
        const QString path = f.path(QStringLiteral("page.html"));
        writeFileBytes(path, original);
        form.documents().openDocument(path, true);
        f.text1().setSelStart(0);
        f.type(QStringLiteral("X"));
        form.menu().mnuFileOnsave->trigger();
        QCOMPARE(readFileBytes(path), expected);
        // Saving the unchanged document under a new name gives the same bytes.
        const QString copy = f.path(QStringLiteral("copy.html"));
        f.platform.saveAnswers = {file(copy)};
        form.menu().mnuFileSaveAs->trigger();
        QCOMPARE(readFileBytes(copy), expected);
    }

    void save_unrepresentableCharacter_asks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("utf-8") << int(MsgResult::Yes) << QByteArray("\xF0\x9F\x98\x80\xE3\x81\x82");
        QTest::newRow("substitute") << int(MsgResult::No) << QByteArray("?\x82\xa0");
        QTest::newRow("cancel") << int(MsgResult::Cancel) << QByteArray("\x82\xa0");
    }
    void save_unrepresentableCharacter_asks() {
        QFETCH(int, answer);
        QFETCH(QByteArray, expected);
        MainWindowFixture f;
        Form1& form = f.start();
        const QString path = f.path(QStringLiteral("sjis.html"));
        writeFileBytes(path, "\x82\xa0");
        form.documents().openDocument(path, true);
        QCOMPARE(f.text1().text(), QStringLiteral("あ"));
        f.text1().setSelStart(0);
        f.text1().setSelText(QStringLiteral("😀"));
        f.platform.messageAnswers = {MsgResult(answer)};
        form.menu().mnuFileOnsave->trigger();
        QCOMPARE(readFileBytes(path), expected);
        QCOMPARE(form.isChanged(), MsgResult(answer) == MsgResult::Cancel);
        QVERIFY(f.platform.messages.at(0).text.contains(QStringLiteral("Shift_JIS")));
    }

    void save_failure_reportsAndLeavesDocumentChanged_data() {
        QTest::addColumn<QString>("relative");
        QTest::newRow("missing folder") << "no/such/folder/page.html";
        QTest::newRow("below a file") << "plain.txt/page.html";
        QTest::newRow("read-only file") << "readonly.html";
    }
    void save_failure_reportsAndLeavesDocumentChanged() {
        QFETCH(QString, relative);
        MainWindowFixture f;
        Form1& form = f.start();
        writeFileBytes(f.path(QStringLiteral("plain.txt")), "plain");
        const QString readOnly = f.path(QStringLiteral("readonly.html"));
        writeFileBytes(readOnly, "keep");
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        const QString target = f.path(relative);
        f.type(QStringLiteral("text"));
        f.platform.saveAnswers = {file(target)};
        f.platform.messageAnswers = {MsgResult::Ok};
        form.menu().mnuFileOnsave->trigger();
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.messages.at(0).icon, MsgIcon::Critical);
        QVERIFY(f.platform.messages.at(0).text.contains(target));
        QVERIFY(form.isChanged());
        QVERIFY(form.saveButton()->isEnabled());
        QCOMPARE(readFileBytes(readOnly), QByteArray("keep"));
        QCOMPARE(readFileBytes(f.path(QStringLiteral("plain.txt"))), QByteArray("plain"));
        QCOMPARE(form.documents().document().DocumentPath, target);
    }

    void save_throughSymlink_writesTarget() {
        MainWindowFixture f;
        Form1& form = f.start();
        const QString real = f.path(QStringLiteral("real.html"));
        const QString link = f.path(QStringLiteral("link.html"));
        writeFileBytes(real, "old");
        QVERIFY(QFile::link(real, link));
        form.documents().openDocument(link, true);
        f.type(QStringLiteral("new "));
        form.menu().mnuFileOnsave->trigger();
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readFileBytes(real), QByteArray("new old"));
    }

    void deleteAll_onLoadedFile_makesSaveAvailable() {
        MainWindowFixture f;
        Form1& form = f.start();
        writeFileBytes(f.path(QStringLiteral("x.html")), "content");
        form.documents().openDocument(f.path(QStringLiteral("x.html")), true);
        form.menu().mnuEditClear->trigger();
        QVERIFY(form.menu().mnuFileOnsave->isEnabled());
        QVERIFY(form.saveButton()->isEnabled());
    }

    // ---- Closing ----
    void close_yesExistingFileNo_thenDiscardQuestion_data() {
        QTest::addColumn<int>("discardAnswer");
        QTest::newRow("ok closes") << int(MsgResult::Ok);
        QTest::newRow("cancel stays") << int(MsgResult::Cancel);
    }
    void close_yesExistingFileNo_thenDiscardQuestion() {
        QFETCH(int, discardAnswer);
        MainWindowFixture f;
        Form1& form = f.start();
        const QString existing = f.path(QStringLiteral("exists.html"));
        writeFileBytes(existing, "keep");
        f.type(QStringLiteral("changed"));
        f.platform.messageAnswers = {MsgResult::Yes, MsgResult::No, MsgResult(discardAnswer)};
        f.platform.saveAnswers = {file(existing)};
        const bool closed = form.close();
        QCOMPARE(closed, MsgResult(discardAnswer) == MsgResult::Ok);
        QCOMPARE(f.platform.messageTexts(), (QStringList{askSave, overwrite, discard}));
        QCOMPARE(f.platform.messages.at(0).icon, MsgIcon::Exclamation);
        QCOMPARE(f.platform.messages.at(2).icon, MsgIcon::None);
        QCOMPARE(readFileBytes(existing), QByteArray("keep"));
        QCOMPARE(f.text1().text(), QStringLiteral("changed"));
        QVERIFY(QFileInfo::exists(f.path(QStringLiteral("mirevo.ini"))));
    }

    void close_yesNewFile_writesAndCloses() {
        MainWindowFixture f;
        Form1& form = f.start();
        const QString path = f.path(QStringLiteral("saved.html"));
        f.type(QStringLiteral("keep me"));
        f.platform.messageAnswers = {MsgResult::Yes};
        f.platform.saveAnswers = {file(path)};
        QVERIFY(form.close());
        QCOMPARE(readFileBytes(path), QByteArray("keep me"));
    }

    void close_writeFails_asksDiscardQuestion() {
        MainWindowFixture f;
        Form1& form = f.start();
        f.type(QStringLiteral("x"));
        f.platform.messageAnswers = {MsgResult::Yes, MsgResult::Ok, MsgResult::Cancel};
        f.platform.saveAnswers = {file(f.path(QStringLiteral("none/x.html")))};
        QVERIFY(!form.close());
        QCOMPARE(f.platform.messages.last().text, discard);
    }

    // ---- Save before discard ----
    void saveBeforeDiscard_paths_data() {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<QStringList>("written");
        const int yes = int(MsgResult::Yes), no = int(MsgResult::No);
        // Dialog answers: first.html exists, second.html and third.html do not.
        QTest::newRow("yes, new file") << QList<int>{yes} << 1 << true << QStringList{"second"};
        QTest::newRow("yes, existing, overwrite")
            << QList<int>{yes, yes} << 1 << true << QStringList{"first"};
        QTest::newRow("yes, existing, no, second attempt")
            << QList<int>{yes, no} << 2 << true << QStringList{"second"};
        QTest::newRow("no, then no: save anyway")
            << QList<int>{no, no} << 1 << true << QStringList{"second"};
    }
    void saveBeforeDiscard_paths() {
        QFETCH(QList<int>, answers);
        QFETCH(int, dialogs);
        QFETCH(bool, goesOn);
        QFETCH(QStringList, written);
        MainWindowFixture f;
        Form1& form = f.start();
        writeFileBytes(f.path(QStringLiteral("first.html")), "old");
        f.type(QStringLiteral("text"));
        for (int a : answers)
            f.platform.messageAnswers.push_back(MsgResult(a));
        const bool existingFirst = answers.size() == 2 && answers[0] == int(MsgResult::Yes);
        f.platform.saveAnswers.push_back(file(
            f.path(existingFirst ? QStringLiteral("first.html") : QStringLiteral("second.html"))));
        if (dialogs == 2)
            f.platform.saveAnswers.push_back(file(f.path(QStringLiteral("second.html"))));
        const bool result = form.documents().saveBeforeDiscard(DocumentSession::FirstFailure::Stop);
        QCOMPARE(result, goesOn);
        for (const QString& name : written)
            QCOMPARE(readFileBytes(f.path(name + QStringLiteral(".html"))), QByteArray("text"));
        QVERIFY(f.platform.allAnswered());
        QVERIFY(!form.isChanged());
    }

    void saveBeforeDiscard_secondAttemptCancelled_lastAttempt() {
        MainWindowFixture f;
        Form1& form = f.start();
        writeFileBytes(f.path(QStringLiteral("first.html")), "old");
        f.type(QStringLiteral("text"));
        // Yes; overwrite? No; second dialog cancelled; "not saved" No; last attempt.
        f.platform.messageAnswers = {MsgResult::Yes, MsgResult::No, MsgResult::No};
        f.platform.saveAnswers = {file(f.path(QStringLiteral("first.html"))), std::nullopt,
                                  file(f.path(QStringLiteral("last.html")))};
        QVERIFY(form.documents().saveBeforeDiscard(DocumentSession::FirstFailure::Stop));
        QCOMPARE(readFileBytes(f.path(QStringLiteral("last.html"))), QByteArray("text"));
        QCOMPARE(readFileBytes(f.path(QStringLiteral("first.html"))), QByteArray("old"));
        QVERIFY(f.platform.allAnswered());
    }

    void saveBeforeDiscard_noProposesDialogsOwnName() {
        MainWindowFixture f;
        Form1& form = f.start();
        form.documents().dlgSave().fileName = f.path(QStringLiteral("remembered.html"));
        f.type(QStringLiteral("text"));
        f.platform.messageAnswers = {MsgResult::No, MsgResult::No};
        f.platform.saveAnswers = {std::nullopt};
        QVERIFY(!form.documents().saveBeforeDiscard(DocumentSession::FirstFailure::Stop));
        QCOMPARE(f.platform.saveDialogs.at(0).fileName, f.path(QStringLiteral("remembered.html")));
    }
};

MIREVO_TEST(DocumentsTest)
#include "DocumentsTest.moc"
