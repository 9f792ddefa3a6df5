// New, open, recent files, drops, save and the save dialogues, driven through
// the main window with scripted dialogs and real files.
#include "TestRegistry.h"
#include "TestSupport.h"
#include "app/DocumentSession.h"
#include "editor/EditorView.h"
#include "storage/DocumentFile.h"
#include "storage/Paths.h"

#include <QAction>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <cerrno>
#include <cstdio>

using namespace mirevo;
using mirevo::test::MainWindowFixture;
using mirevo::test::readFileBytes;
using mirevo::test::writeFileBytes;

namespace {

// The question asked first when changed text is about to be dropped.
const QString askSave = QStringLiteral("変更内容を保存しますか");
// The follow-up asked after No to the first question. Yes confirms that the changes are dropped.
const QString notSaved = QStringLiteral("変更内容は保存されません");
// Asked when the chosen save target already exists.
const QString overwrite = QStringLiteral("同じ名前のファイルがあります\n上書きしますか");
// Asked when saving before an open did not happen, before the open goes ahead anyway.
const QString openAnyway =
    QStringLiteral("ファイルを開くと既存の情報は失われます \nファイルを開きますか？");
// Asked when closing after the save of the changes failed or was declined. Ok closes the window.
const QString discard = QStringLiteral("変更内容は消去されます");

// Put in place of the write call through `replaceWriteCall` for one save. It fails every write the
// way a full disk does: -1 with `errno` set to ENOSPC.
ssize_t failAsFullDisk(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}

// A dialog answer choosing `path`, with 0 as the filter index. The open test below shows that this
// second field ends up in the settings as `Flags`.
FileAnswer file(const QString& path) {
    return FileAnswer{path, 0};
}

// Only visible items count. Hidden ones are unused slots, so the list runs in menu order without
// gaps.
QStringList visibleRecent(MainWindow& form) {
    QStringList captions;
    for (QAction* item : form.menu().recentFileActions) {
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
        MainWindow& form = f.start();
        // A new HTML document gets this fixed skeleton, with CR LF breaks, and the cursor at
        // position 0.
        form.menu().newHtmlAction->trigger();
        QCOMPARE(f.editor().model().text(),
                 QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE></TITLE>\r\n</HEAD>\r\n"
                                "<BODY>\r\n</BODY>\r\n</HTML>\r\n"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirevo　－　新規.htm"));
        QVERIFY(!form.isChanged());
        // Font is disabled for an HTML document and enabled again for a text document, as the
        // check after New Text shows.
        QVERIFY(!form.menu().fontAction->isEnabled());
        // The toolbar's Preview and Save buttons follow their menu items.
        QVERIFY(!form.previewButton()->isEnabled());
        QVERIFY(!form.menu().previewAction->isEnabled());
        // Save is enabled even though nothing has changed, while Preview stays off because the
        // document has no file.
        QVERIFY(form.saveButton()->isEnabled());
        QVERIFY(form.menu().saveAction->isEnabled());
        QCOMPARE(f.editor().selStart(), qsizetype(0));
        form.menu().newTextAction->trigger();
        QVERIFY(form.menu().fontAction->isEnabled());
        QCOMPARE(f.editor().model().text(), QString());
        // The document is unchanged, so closing asks nothing.
        QVERIFY(form.close());
        QVERIFY(f.platform.messages.isEmpty());
    }

    void newText_changedAndCancelled_keepsTextButMarksUntitled() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("page.html"));
        writeFileBytes(path, "<P>");
        QVERIFY(form.documents().openDocument(path, true));
        f.type(QStringLiteral("x"));
        // Cancel to the first question stops New Text, so the edited text stays.
        f.platform.messageAnswers = {MsgResult::Cancel};
        form.menu().newTextAction->trigger();
        QCOMPARE(f.editor().model().text(), QStringLiteral("x<P>"));
        f.platform.saveAnswers = {std::nullopt};
        form.menu().saveAction->trigger();
        QCOMPARE(f.platform.saveDialogs.size(), 1);
        // The following Save opens the dialog as for an untitled document, yet proposes the path
        // of the file that was open before.
        QCOMPARE(f.platform.saveDialogs.at(0).fileName, path);
        QVERIFY(f.platform.allAnswered());
    }

    void newHtml_thenSave_proposesNewName() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        form.menu().newHtmlAction->trigger();
        f.platform.saveAnswers = {std::nullopt};
        form.menu().saveAction->trigger();
        QCOMPARE(f.platform.saveDialogs.at(0).fileName, QStringLiteral("新規.htm"));
    }

    void newOnChangedDocument_noThenYes_dropsChanges() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(QStringLiteral("draft"));
        // No to "save?" and Yes to the follow-up drop the draft without any save dialog.
        f.platform.messageAnswers = {MsgResult::No, MsgResult::Yes};
        form.menu().newHtmlAction->trigger();
        QCOMPARE(f.platform.messageTexts(), (QStringList{askSave, notSaved}));
        QVERIFY(f.editor().model().text().startsWith(QStringLiteral("<HTML>")));
        QVERIFY(f.platform.saveDialogs.isEmpty());
        QVERIFY(f.platform.allAnswered());
    }

    // ---- Open and recent files ----
    void recentFiles_fillInOrder_andSixthDropsOldest() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        QStringList paths;
        for (int i = 1; i <= 6; ++i) {
            paths << f.path(QStringLiteral("f%1.html").arg(i));
            writeFileBytes(paths.last(), QByteArray::number(i));
            f.platform.openAnswers.push_back(file(paths.last()));
            form.menu().openAction->trigger();
            // After five opens the list holds them oldest first.
            if (i == 5)
                QCOMPARE(visibleRecent(form), paths);
        }
        // The sixth open drops f1 and appends f6, so the list keeps five entries, newest last.
        QCOMPARE(visibleRecent(form), paths.mid(1));
        QVERIFY(form.menu().recentSeparator->isVisible());
        QCOMPARE(f.editor().model().text(), QStringLiteral("6"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirevo　－　f6.html"));
    }

    void recentFiles_sameFileTwice_andChoosingOneKeepsList() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString a = f.path(QStringLiteral("a.html"));
        const QString b = f.path(QStringLiteral("b.html"));
        writeFileBytes(a, "A");
        writeFileBytes(b, "B");
        form.documents().openDocument(a, true);
        form.documents().openDocument(b, true);
        form.documents().openDocument(a, true);
        // Opening the same file again adds a second entry rather than moving the first one.
        QCOMPARE(visibleRecent(form), (QStringList{a, b, a}));
        // Choosing an entry opens it without adding to or reordering the list.
        form.menu().recentFileActions[1]->trigger();
        QCOMPARE(f.editor().model().text(), QStringLiteral("B"));
        QCOMPARE(visibleRecent(form), (QStringList{a, b, a}));
    }

    void recentFiles_missingEntryRemovedOnYes() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        QStringList paths;
        for (const char* name : {"one.html", "two.html", "three.html"}) {
            paths << f.path(QString::fromLatin1(name));
            writeFileBytes(paths.last(), "x");
            form.documents().openDocument(paths.last(), true);
        }
        QFile::remove(paths[1]);
        f.platform.messageAnswers = {MsgResult::No};
        // The file of entry 1 is gone. No to the question keeps the entry.
        form.menu().recentFileActions[1]->trigger();
        QCOMPARE(visibleRecent(form), paths);
        f.platform.messageAnswers = {MsgResult::Yes};
        form.menu().recentFileActions[1]->trigger();
        QCOMPARE(f.platform.messages.last().text,
                 QStringLiteral("ファイル「") + paths[1] +
                     QStringLiteral("」がありません\r\n最近使ったファイルから削除しますか？"));
        QCOMPARE(f.platform.messages.last().icon, MsgIcon::Information);
        // Yes removes only that entry, and the others close up: one, three.
        QCOMPARE(visibleRecent(form), (QStringList{paths[0], paths[2]}));
        QFile::remove(paths[0]);
        QFile::remove(paths[2]);
        f.platform.messageAnswers = {MsgResult::Yes, MsgResult::Yes};
        // Entry 1 is now three.html and entry 0 is one.html. Removing both empties the list and
        // hides its separator.
        form.menu().recentFileActions[1]->trigger();
        form.menu().recentFileActions[0]->trigger();
        QVERIFY(visibleRecent(form).isEmpty());
        QVERIFY(!form.menu().recentSeparator->isVisible());
    }

    void open_newNameCreatesEmptyFile() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("fresh.html"));
        f.platform.openAnswers = {file(path)};
        // A name chosen in the open dialog that does not exist is created as an empty file and
        // opened.
        form.menu().openAction->trigger();
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(f.editor().model().text(), QString());
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirevo　－　fresh.html"));
    }

    void open_readOnlyFileOpens() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("locked.html"));
        writeFileBytes(path, "<P>locked");
        // The file has read permission only. Opening must still succeed.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QVERIFY(form.documents().openDocument(path, true));
        QCOMPARE(f.editor().model().text(), QStringLiteral("<P>locked"));
    }

    void open_previewAvailabilityFollowsCaseSensitiveTxt_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("previewable");
        // Only a lowercase ".txt" turns Preview off. ".TXT" counts as previewable.
        QTest::newRow("a.txt") << "a.txt" << false;
        QTest::newRow("a.TXT") << "a.TXT" << true;
        QTest::newRow("a.html") << "a.html" << true;
    }
    void open_previewAvailabilityFollowsCaseSensitiveTxt() {
        QFETCH(QString, name);
        QFETCH(bool, previewable);
        MainWindowFixture f;
        MainWindow& form = f.start();
        writeFileBytes(f.path(name), "x");
        form.documents().openDocument(f.path(name), true);
        QCOMPARE(form.menu().previewAction->isEnabled(), previewable);
        QCOMPARE(form.previewButton()->isEnabled(), previewable);
        // Whatever the name, a freshly opened file leaves Save disabled.
        QVERIFY(!form.menu().saveAction->isEnabled());
        QVERIFY(!form.saveButton()->isEnabled());
    }

    void open_partlyShownFile_warnsBeforeSavingOverIt_data() {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("saved"); // after typing "x" at the start
        // The text stops at the NUL, so saving keeps only what was shown: "x" plus "abc", and
        // "def" is lost.
        QTest::newRow("NUL byte") << QByteArray("abc\0def", 7) << "abc" << QByteArray("xabc");
        QTest::newRow("invalid bytes")
            << QByteArray("\x82\xa0\x82\x20") << "あ\uFFFD " << QByteArray("x\x82\xa0? ");
    }
    void open_partlyShownFile_warnsBeforeSavingOverIt() {
        QFETCH(QByteArray, original);
        QFETCH(QString, shown);
        QFETCH(QByteArray, saved);
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("partly.txt"));
        writeFileBytes(path, original);
        form.documents().openDocument(path, true);
        QCOMPARE(f.editor().model().text(), shown);
        QVERIFY(!form.isChanged());
        f.editor().setSelStart(0);
        f.type(QStringLiteral("x"));
        // No to the warning about the partly shown file leaves the file byte for byte as it was,
        // and the document changed.
        f.platform.messageAnswers = {MsgResult::No};
        form.menu().saveAction->trigger();
        QCOMPARE(readFileBytes(path), original);
        QCOMPARE(f.platform.messages.at(0).icon, MsgIcon::Exclamation);
        QVERIFY(form.isChanged());
        // Yes to the warning; for the substitute character also Yes to "?":
        // a text read with substitutes is never offered as UTF-8.
        f.platform.messageAnswers = {MsgResult::Yes};
        // The substitute character cannot be written in the file's encoding, so a second question
        // (about writing "?") follows the warning.
        if (saved.contains('?'))
            f.platform.messageAnswers.push_back(MsgResult::Yes);
        form.menu().saveAction->trigger();
        QCOMPARE(readFileBytes(path), saved);
        QVERIFY(f.platform.allAnswered());
        if (saved.contains('?')) {
            QCOMPARE(f.platform.messages.last().buttons, MsgButtons::YesNo);
            // That second question has only Yes and No, and offers no UTF-8.
            QVERIFY(!f.platform.messages.last().text.contains(QStringLiteral("UTF-8")));
        }
    }

    void open_cancelledDialog_keepsDocumentPath() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("keep.html"));
        writeFileBytes(path, "old");
        form.documents().openDocument(path, true);
        f.platform.openAnswers = {std::nullopt};
        // A cancelled open dialog changes nothing: the following Save writes to keep.html without
        // a dialog.
        form.menu().openAction->trigger();
        f.type(QStringLiteral("new "));
        form.menu().saveAction->trigger();
        QCOMPARE(readFileBytes(path), QByteArray("new old"));
        QVERIFY(f.platform.allAnswered());
    }

    void open_dialogStartsInLastFolderWithStoredFilter() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        writeFileBytes(f.path(QStringLiteral("x.txt")), "x");
        f.platform.openAnswers = {FileAnswer{f.path(QStringLiteral("x.txt")), 3}};
        form.menu().openAction->trigger();
        // The chosen filter index is stored as the string "3", next to the folder and the file
        // name.
        QCOMPARE(form.settings().Flags, QStringLiteral("3"));
        QCOMPARE(form.settings().Directory, f.dir.path());
        QCOMPARE(form.settings().FileTitle, QStringLiteral("x.txt"));
        f.platform.openAnswers = {std::nullopt};
        form.menu().openAction->trigger();
        QCOMPARE(f.platform.openDialogs.last().initDir, f.dir.path());
        QCOMPARE(f.platform.openDialogs.last().filterIndex, 3);
        QCOMPARE(f.platform.openDialogs.last().fileName, QString());
        // The next dialog starts in that folder with that filter, an empty name, and four filters.
        QCOMPARE(f.platform.openDialogs.last().filters.size(), 4);
    }

    void openOnChangedDocument_yesThenCancel_asksToOpenAnyway() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString other = f.path(QStringLiteral("other.html"));
        writeFileBytes(other, "other");
        f.type(QStringLiteral("mine"));
        // Yes to "save?" with a cancelled save dialog, then No to "open anyway?", makes the open
        // fail and keeps the untitled draft.
        f.platform.messageAnswers = {MsgResult::Yes, MsgResult::No};
        f.platform.saveAnswers = {std::nullopt};
        QVERIFY(!form.documents().openDocument(other, true));
        QCOMPARE(f.platform.messageTexts(), (QStringList{askSave, openAnyway}));
        QCOMPARE(f.editor().model().text(), QStringLiteral("mine"));
        // An untitled document's `DocumentPath` is its untitled name.
        QCOMPARE(form.documents().document().DocumentPath, QStringLiteral("新規.txt"));

        // The same path with Yes to "open anyway?" drops the draft and opens the file.
        f.platform.messageAnswers = {MsgResult::Yes, MsgResult::Yes};
        f.platform.saveAnswers = {std::nullopt};
        QVERIFY(form.documents().openDocument(other, true));
        QCOMPARE(f.editor().model().text(), QStringLiteral("other"));
        QVERIFY(f.platform.allAnswered());
    }

    void commandLine_opensExistingFile_orStaysUntitled() {
        MainWindowFixture f;
        const QString path = f.path(QStringLiteral("index.html"));
        writeFileBytes(path, "<HTML>");
        MainWindow& form = f.start(path);
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirevo　－　index.html"));
        QCOMPARE(f.editor().model().text(), QStringLiteral("<HTML>"));
        QCOMPARE(visibleRecent(form), QStringList{path});
        // A file named on the command line opens without a dialog and enters the recent list.
        QVERIFY(f.platform.openDialogs.isEmpty());

        MainWindowFixture g;
        // Unlike a name chosen in the open dialog, a missing file on the command line is not
        // created. The window starts untitled and shows no message.
        MainWindow& untitled = g.start(g.path(QStringLiteral("missing.html")));
        QCOMPARE(untitled.windowTitle(), QStringLiteral("Mirevo　－　新規.txt"));
        QVERIFY(g.platform.messages.isEmpty());
        QVERIFY(!QFileInfo::exists(g.path(QStringLiteral("missing.html"))));
    }

    // A name that is no UTF-8 (Shift_JIS from an old archive) opens, and a
    // save writes the file of that very name.
    void commandLine_nameNotUtf8_opensAndSavesThatFile() {
        MainWindowFixture f;
        const QByteArray raw = QFile::encodeName(f.dir.path()) + "/\x83\x65\x83\x58\x83\x67.html";
        FILE* file = std::fopen(raw.constData(), "wb");
        QVERIFY(file);
        std::fputs("<p>old</p>", file);
        std::fclose(file);
        // `pathFromNative` has to map the raw name to a path that opens and saves that same file.
        MainWindow& form = f.start(pathFromNative(raw));
        QCOMPARE(f.editor().model().text(), QStringLiteral("<p>old</p>"));
        f.type(QStringLiteral("new "));
        form.menu().saveAction->trigger();
        QVERIFY(f.platform.messages.isEmpty());
        file = std::fopen(raw.constData(), "rb");
        QVERIFY(file);
        // The buffer is zeroed and at most 63 bytes are read, so it stays NUL-terminated for the
        // comparison.
        char read[64] = {};
        std::fread(read, 1, sizeof read - 1, file);
        std::fclose(file);
        QCOMPARE(QByteArray(read), QByteArray("new <p>old</p>"));
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    }

    // A file that cannot be read is named, with the reason.
    void open_unreadable_saysWhichFileAndWhy() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString folder = f.path(QStringLiteral("folder.html"));
        // A folder with an .html name: opening it has to fail with a Critical message naming the
        // path and the reason.
        QVERIFY(QDir().mkpath(folder));
        f.platform.messageAnswers = {MsgResult::Ok};
        QVERIFY(!form.documents().openDocument(folder, true));
        QCOMPARE(
            f.platform.messageTexts(),
            QStringList{QStringLiteral("ファイル「%1」を開けませんでした。\nファイルではありません")
                            .arg(folder)});
        QCOMPARE(f.platform.messages.at(0).icon, MsgIcon::Critical);
    }

    void commandLine_relativePathResolvesAgainstCurrentFolder() {
        MainWindowFixture f;
        writeFileBytes(f.path(QStringLiteral("rel.html")), "rel");
        const QString previous = QDir::currentPath();
        // The current folder is changed only while the window starts. The stored path must be
        // absolute, so it survives the restore.
        QDir::setCurrent(f.dir.path());
        f.start(QStringLiteral("rel.html"));
        QDir::setCurrent(previous);
        QCOMPARE(f.form->documents().document().DocumentPath, f.path(QStringLiteral("rel.html")));
    }

    // ---- Drops ----
    void drop_opensFirstFile() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString a = f.path(QStringLiteral("a b.html"));
        const QString b = f.path(QStringLiteral("b.html"));
        writeFileBytes(a, "first");
        writeFileBytes(b, "second");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
        // Only the first dropped file opens, and only it enters the recent list. Its name with a
        // space checks that the URL is turned back into a path.
        test::dropOn(form.editor()->viewport(), data);
        QCOMPARE(f.editor().model().text(), QStringLiteral("first"));
        QCOMPARE(visibleRecent(form), QStringList{a});
    }

    void drop_text_data() {
        // Each row gives the dropped text (with %1 for the fixture folder), the editor's text
        // afterwards, and whether the "no file" message appears.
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
        MainWindow& form = f.start();
        writeFileBytes(f.path(QStringLiteral("a b.html")), "dropped");
        f.type(QStringLiteral("typed"));
        // Text dragged within the editor comes with the drag the editor makes
        // on its viewport, as a mouse drag of the selection does; other text
        // comes from outside.
        QMimeData outside;
        std::unique_ptr<QDrag> drag;
        QMimeData* data = &outside;
        // The drag object takes ownership of `data` through `setMimeData`. The `unique_ptr` keeps
        // the drag alive until after the drop.
        if (text.isEmpty()) {
            drag = std::make_unique<QDrag>(form.editor()->viewport());
            data = new QMimeData;
            drag->setMimeData(data);
            // Position 2 with length 3 selects "ped" in "typed".
            f.editor().select(2, 3);
            data->setText(f.editor().selText());
        } else {
            data->setText(text.contains(QLatin1String("%1")) ? text.arg(f.dir.path()) : text);
        }
        // A file drop replaces the changed draft, so it asks "save?" (No) and then asks for
        // confirmation (Yes).
        if (result == QLatin1String("dropped"))
            f.platform.messageAnswers = {MsgResult::No, MsgResult::Yes};
        else if (noFileMessage)
            f.platform.messageAnswers = {MsgResult::Ok};
        test::dropOn(form.editor()->viewport(), *data);
        QCOMPARE(f.editor().model().text(), result);
        if (noFileMessage)
            QCOMPARE(f.platform.messageTexts(),
                     QStringList{QStringLiteral("ファイルがありません")});
        // Text that opens no file leaves the document untitled.
        if (result != QLatin1String("dropped"))
            QCOMPARE(form.documents().document().DocumentPath, QStringLiteral("新規.txt"));
        QVERIFY(f.platform.allAnswered());
    }

    // ---- Save ----
    void save_shorterTextOverLongerFile_leavesExactLength() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("long.html"));
        writeFileBytes(path, QByteArray(1000, 'x'));
        form.documents().openDocument(path, true);
        f.editor().model().clearUndoable();
        f.type(QStringLiteral("short"));
        form.menu().saveAction->trigger();
        // The file must end up exactly 5 bytes long, with no tail of the 1000 x's left behind.
        QCOMPARE(readFileBytes(path), QByteArray("short"));
        QVERIFY(!form.isChanged());
        QVERIFY(!form.menu().saveAction->isEnabled());
        QVERIFY(!form.saveButton()->isEnabled());
    }

    void saveAs_filterFollowsTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("filter");
        // The filter follows the name's ending, case-sensitively: .html 1, .htm 2, .txt 3, and
        // anything else, ".HTM" included, 4.
        QTest::newRow("htm") << "page.htm" << 2;
        QTest::newRow("HTM") << "page.HTM" << 4;
        QTest::newRow("html") << "page.html" << 1;
        QTest::newRow("txt") << "page.txt" << 3;
    }
    void saveAs_filterFollowsTitle() {
        QFETCH(QString, title);
        QFETCH(int, filter);
        MainWindowFixture f;
        MainWindow& form = f.start();
        writeFileBytes(f.path(title), "x");
        form.documents().openDocument(f.path(title), true);
        f.platform.saveAnswers = {std::nullopt};
        form.menu().saveAsAction->trigger();
        QCOMPARE(f.platform.saveDialogs.at(0).filterIndex, filter);
        QCOMPARE(f.platform.saveDialogs.at(0).fileName, f.path(title));
    }

    void saveAs_existingFileYes_replacesAndBecomesDocument() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString other = f.path(QStringLiteral("other.html"));
        writeFileBytes(other, "old content");
        f.type(QStringLiteral("new"));
        f.platform.saveAnswers = {file(other)};
        f.platform.messageAnswers = {MsgResult::Yes};
        // Yes to the overwrite question writes the existing file, which becomes the document. The
        // next Save writes it again without a dialog.
        form.menu().saveAsAction->trigger();
        QCOMPARE(readFileBytes(other), QByteArray("new"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirevo　－　other.html"));
        QCOMPARE(f.platform.messages.at(0).text, overwrite);
        QCOMPARE(f.platform.messages.at(0).icon, MsgIcon::Question);
        f.type(QStringLiteral("er"));
        form.menu().saveAction->trigger();
        QCOMPARE(readFileBytes(other), QByteArray("newer"));
        QCOMPARE(f.platform.saveDialogs.size(), 1);
        QCOMPARE(form.settings().FileTitle, QStringLiteral("other.html"));
    }

    void saveAs_existingFileNo_secondChoiceWrittenWithoutQuestion() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString first = f.path(QStringLiteral("first.html"));
        const QString second = f.path(QStringLiteral("second.html"));
        writeFileBytes(first, "1");
        writeFileBytes(second, "2");
        f.type(QStringLiteral("text"));
        f.platform.saveAnswers = {file(first), file(second)};
        f.platform.messageAnswers = {MsgResult::No};
        // No to overwriting first.html reopens the dialog. second.html also exists, yet it is
        // written with no second question: only one message in all.
        form.menu().saveAsAction->trigger();
        QCOMPARE(readFileBytes(first), QByteArray("1"));
        QCOMPARE(readFileBytes(second), QByteArray("text"));
        QCOMPARE(form.documents().document().DocumentPath, second);
        QCOMPARE(f.platform.messages.size(), 1);
    }

    void save_untitledOntoExistingFile_asksNothing() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("exists.html"));
        writeFileBytes(path, "old");
        f.type(QStringLiteral("new"));
        f.platform.saveAnswers = {file(path)};
        // Plain Save of an untitled document onto an existing file asks nothing, unlike Save As.
        form.menu().saveAction->trigger();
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
        MainWindow& form = f.start();
        f.type(QStringLiteral("x"));
        f.platform.saveAnswers = {FileAnswer{f.path(name), 3}};
        // Saving under a lowercase ".txt" name turns Preview off and stores the chosen filter as
        // "3".
        form.menu().saveAction->trigger();
        QCOMPARE(form.menu().previewAction->isEnabled(), previewItem);
        QCOMPARE(form.settings().Flags, QStringLiteral("3"));
    }

    void save_keepsEncodingLineBreaksAndBom_data() {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QByteArray>("expected"); // after typing "X" at the start
        // Each row has to keep its encoding, its line breaks and any BOM, with the typed "X" after
        // the BOM and before the text.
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
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("page.html"));
        writeFileBytes(path, original);
        form.documents().openDocument(path, true);
        f.editor().setSelStart(0);
        f.type(QStringLiteral("X"));
        form.menu().saveAction->trigger();
        QCOMPARE(readFileBytes(path), expected);
        // Saving the unchanged document under a new name gives the same bytes.
        const QString copy = f.path(QStringLiteral("copy.html"));
        // Save As of the now unchanged document must produce the same bytes under the new name.
        f.platform.saveAnswers = {file(copy)};
        form.menu().saveAsAction->trigger();
        QCOMPARE(readFileBytes(copy), expected);
    }

    // Every fixture opens unchanged and is written back byte for byte without a question.
    void open_thenSave_givesTheSameBytes_data() {
        QTest::addColumn<QString>("fixture");
        // Each fixture is read from the test data, written to a fresh file, opened, saved with no
        // edit, and compared byte for byte.
        for (const char* name :
             {"eucjpms_ibm.html", "eucjp_x0212.txt", "utf16le_bom.txt", "utf16be_bom.txt",
              "cr_only.txt", "mixed_breaks.txt", "separators_crlf.txt", "separators_lf.txt",
              "iso2022jp_1978.txt", "sjis_meta.html", "sjis_crlf.html"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void open_thenSave_givesTheSameBytes() {
        QFETCH(QString, fixture);
        const QByteArray original =
            readFileBytes(test::dataPath(QStringLiteral("encodings/") + fixture));
        // An empty read would mean the fixture is missing, which would make the comparison prove
        // nothing.
        QVERIFY(!original.isEmpty());
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(fixture);
        writeFileBytes(path, original);
        form.documents().openDocument(path, true);
        QVERIFY(!form.isChanged());
        form.documents().save();
        QCOMPARE(readFileBytes(path), original);
        QVERIFY(f.platform.messages.isEmpty());
        QVERIFY(!form.isChanged());
    }

    // A UTF-8 page with a stray byte reads as UTF-8 with U+FFFD, not as
    // Shift_JIS mojibake, and keeps the warning about the unreadable byte.
    void open_utf8WithStrayByte_readsUtf8() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("stray.html"));
        const QByteArray original =
            readFileBytes(test::dataPath(QStringLiteral("encodings/utf8_stray_e9.html")));
        writeFileBytes(path, original);
        form.documents().openDocument(path, true);
        // The whole file reads as UTF-8, with the one unreadable byte as U+FFFD.
        QVERIFY(f.editor().model().text().contains(QStringLiteral("カフェ caf\uFFFD の日本語")));
        QVERIFY(!form.isChanged());
        f.editor().setSelStart(0);
        f.type(QStringLiteral("x"));
        f.platform.messageAnswers = {MsgResult::Yes};
        form.menu().saveAction->trigger();
        QVERIFY(f.platform.allAnswered());
        QCOMPARE(f.platform.messages.size(), 1);
        QVERIFY(
            f.platform.messages.at(0).text.contains(QStringLiteral("文字として読めないバイト")));
        // One question, about the byte that cannot be read as a character, is answered Yes. The
        // saved file has 0xE9 replaced by EF BF BD, the UTF-8 form of U+FFFD.
        QCOMPARE(readFileBytes(path), "x" + QByteArray(original).replace('\xe9', "\xef\xbf\xbd"));
    }

    // Lines of a file that mixes breaks keep theirs; new lines take the first one's.
    void mixedLineBreaks_newLinesTakeTheFirstStyle_data() {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<qsizetype>("position");
        QTest::addColumn<QByteArray>("expected"); // after typing Enter and "x" there
        // Positions count each break in the first line's style as written. "a\nb\nc\nd" is 7 long,
        // so 7 is the end, and Enter adds an LF.
        QTest::newRow("LF first, at the end")
            << QByteArray("a\nb\r\nc\rd") << qsizetype(7) << QByteArray("a\nb\r\nc\rd\nx");
        QTest::newRow("LF first, inside the CR LF line")
            << QByteArray("a\nbb\r\nc") << qsizetype(3) << QByteArray("a\nb\nxb\r\nc");
        // The style is CR LF, so position 7 is after "c". Enter gives "c" a CR LF, and "x" keeps
        // the LF that ended the split line.
        QTest::newRow("CR LF first, after the CR line")
            << QByteArray("a\r\nb\rc\n") << qsizetype(7) << QByteArray("a\r\nb\rc\r\nx\n");
        QTest::newRow("CR only") << QByteArray("a\rb") << qsizetype(1) << QByteArray("a\rx\rb");
    }
    void mixedLineBreaks_newLinesTakeTheFirstStyle() {
        QFETCH(QByteArray, original);
        QFETCH(qsizetype, position);
        QFETCH(QByteArray, expected);
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("mixed.txt"));
        writeFileBytes(path, original);
        form.documents().openDocument(path, true);
        f.editor().setSelStart(position);
        QTest::keyClick(&f.editor(), Qt::Key_Return);
        f.type(QStringLiteral("x"));
        form.menu().saveAction->trigger();
        QCOMPARE(readFileBytes(path), expected);
        // Saving clears the changed mark again.
        QVERIFY(!form.isChanged());
    }

    // A picture opens nothing: the page stays, and the user is told why.
    void open_picture_isRefused() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString page = f.path(QStringLiteral("page.html"));
        writeFileBytes(page, "<p>page</p>");
        QVERIFY(form.documents().openDocument(page, false));
        const QString picture = f.path(QStringLiteral("logo.png"));
        writeFileBytes(picture, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        f.platform.messageAnswers = {MsgResult::Ok};
        QVERIFY(!form.documents().openDocument(picture, true));
        QCOMPARE(f.platform.messageTexts(),
                 QStringList{QStringLiteral("「%1」はテキストファイルではないため開けません。")
                                 .arg(picture)});
        QCOMPARE(f.editor().model().text(), QStringLiteral("<p>page</p>"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirevo　－　page.html"));
        QVERIFY(visibleRecent(form).isEmpty());
    }

    // A line's own break replaced by one in the document's style changes the
    // file, though the text in the document's style reads the same.
    void mixedLineBreaks_ownBreakReplaced_countsAsChange() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("mixed.txt"));
        // The first break is CR LF, so the document's style is CR LF and the second line keeps its
        // own LF.
        writeFileBytes(path, "a\r\nb\nc\r\n");
        form.documents().openDocument(path, true);
        // Saved once, and then the second line's break becomes the document's.
        f.editor().setSelStart(f.editor().model().textLength());
        f.type(QStringLiteral("x"));
        form.menu().saveAction->trigger();
        QCOMPARE(readFileBytes(path), QByteArray("a\r\nb\nc\r\nx"));
        QVERIFY(!form.isChanged());
        // Position 4 with length 2 covers the second line's break, seen as CR LF. Delete and
        // Return then give the same text in the document's style.
        f.editor().select(4, 2);
        QTest::keyClick(&f.editor(), Qt::Key_Delete);
        QTest::keyClick(&f.editor(), Qt::Key_Return);
        // The file's bytes for that break go from LF to CR LF, so the document counts as changed
        // even though its text reads the same.
        QVERIFY(form.isChanged());
        form.menu().saveAction->trigger();
        QCOMPARE(readFileBytes(path), QByteArray("a\r\nb\r\nc\r\nx"));
        QVERIFY(!form.isChanged());
    }

    // Saving as UTF-8 rewrites the page's charset declaration, as one undoable edit.
    void saveAsUtf8_rewritesCharsetDeclaration_data() {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QByteArray>("expected"); // after "é" typed at the end
        QTest::addColumn<bool>("declared");
        const QByteArray meta =
            readFileBytes(test::dataPath(QStringLiteral("encodings/sjis_meta.html")));
        // In each row "é" cannot be written in the original encoding, so Save asks about UTF-8.
        // The question mentions the charset rewrite only when a declaration exists.
        QTest::newRow("http-equiv")
            << meta
            << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
                          "\r\n<p>\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e</p>\r\n\xc3\xa9")
            << true;
        QTest::newRow("meta charset")
            << QByteArray("<META CHARSET='x-sjis'>\x82\xa0")
            << QByteArray("<META CHARSET='UTF-8'>\xe3\x81\x82\xc3\xa9") << true;
        QTest::newRow("no declaration")
            << QByteArray("<p>\x82\xa0") << QByteArray("<p>\xe3\x81\x82\xc3\xa9") << false;
    }
    void saveAsUtf8_rewritesCharsetDeclaration() {
        QFETCH(QByteArray, original);
        QFETCH(QByteArray, expected);
        QFETCH(bool, declared);
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("page.html"));
        writeFileBytes(path, original);
        form.documents().openDocument(path, true);
        const QString before = f.editor().model().text();
        f.editor().setSelStart(f.editor().model().textLength());
        f.editor().setSelText(QStringLiteral("é"));
        f.platform.messageAnswers = {MsgResult::Yes};
        form.menu().saveAction->trigger();
        QVERIFY(f.platform.allAnswered());
        QCOMPARE(
            f.platform.messages.at(0).text.contains(QStringLiteral("charset の宣言も UTF-8 に")),
            declared);
        QCOMPARE(readFileBytes(path), expected);
        QVERIFY(!form.isChanged());
        if (declared) {
            // One undo takes back the rewritten declaration but keeps the typed "é", so the
            // rewrite is a single undoable step.
            f.editor().undo();
            QCOMPARE(f.editor().model().text(), before + QStringLiteral("é"));
        }
    }

    void save_unrepresentableCharacter_asks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("expected");
        // Yes saves as UTF-8. No writes "?" for the character and keeps Shift_JIS. Cancel leaves
        // the file untouched and the document changed.
        QTest::newRow("utf-8") << int(MsgResult::Yes) << QByteArray("\xF0\x9F\x98\x80\xE3\x81\x82");
        QTest::newRow("substitute") << int(MsgResult::No) << QByteArray("?\x82\xa0");
        QTest::newRow("cancel") << int(MsgResult::Cancel) << QByteArray("\x82\xa0");
    }
    void save_unrepresentableCharacter_asks() {
        QFETCH(int, answer);
        QFETCH(QByteArray, expected);
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("sjis.html"));
        writeFileBytes(path, "\x82\xa0");
        form.documents().openDocument(path, true);
        QCOMPARE(f.editor().model().text(), QStringLiteral("あ"));
        f.editor().setSelStart(0);
        f.editor().setSelText(QStringLiteral("😀"));
        f.platform.messageAnswers = {MsgResult(answer)};
        form.menu().saveAction->trigger();
        QCOMPARE(readFileBytes(path), expected);
        QCOMPARE(form.isChanged(), MsgResult(answer) == MsgResult::Cancel);
        // Whatever the answer, the question names the file's encoding.
        QVERIFY(f.platform.messages.at(0).text.contains(QStringLiteral("Shift_JIS")));
    }

    void save_failure_reportsAndLeavesDocumentChanged_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("fullDisk");
        // Each row makes the write fail a different way: a missing folder, a path below a plain
        // file, a read-only target, and a full disk through the replaced write call.
        QTest::newRow("missing folder") << "no/such/folder/page.html" << false;
        QTest::newRow("below a file") << "plain.txt/page.html" << false;
        QTest::newRow("read-only file") << "readonly.html" << false;
        QTest::newRow("full disk") << "page.html" << true;
    }
    void save_failure_reportsAndLeavesDocumentChanged() {
        QFETCH(QString, relative);
        QFETCH(bool, fullDisk);
        MainWindowFixture f;
        MainWindow& form = f.start();
        writeFileBytes(f.path(QStringLiteral("plain.txt")), "plain");
        const QString readOnly = f.path(QStringLiteral("readonly.html"));
        writeFileBytes(readOnly, "keep");
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        const QString target = f.path(relative);
        f.type(QStringLiteral("text"));
        f.platform.saveAnswers = {file(target)};
        f.platform.messageAnswers = {MsgResult::Ok};
        // `replaceWriteCall` returns the call it replaced, which is put back straight after the
        // save so later tests write normally.
        const WriteCall write = fullDisk ? replaceWriteCall(&failAsFullDisk) : nullptr;
        form.menu().saveAction->trigger();
        if (fullDisk)
            replaceWriteCall(write);
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.messages.at(0).icon, MsgIcon::Critical);
        QVERIFY(f.platform.messages.at(0).text.contains(target));
        if (fullDisk)
            QVERIFY(f.platform.messages.at(0).text.endsWith(
                QStringLiteral("\nディスクの空き容量が足りません。")));
        QVERIFY(form.isChanged());
        QVERIFY(form.saveButton()->isEnabled());
        QCOMPARE(readFileBytes(readOnly), QByteArray("keep"));
        QCOMPARE(readFileBytes(f.path(QStringLiteral("plain.txt"))), QByteArray("plain"));
        // After the failed save the document is still changed and Save stays enabled, though its
        // path is already the chosen target. The other files keep their bytes.
        QCOMPARE(form.documents().document().DocumentPath, target);
    }

    // A page that another program (or another window) changed on disk since
    // it was opened is not overwritten without a question; once written, the
    // next save asks nothing.
    void save_afterOtherWriter_asks_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("no keeps the other writer's bytes") << int(MsgResult::No);
        QTest::newRow("yes overwrites") << int(MsgResult::Yes);
    }
    void save_afterOtherWriter_asks() {
        QFETCH(int, answer);
        const bool yes = MsgResult(answer) == MsgResult::Yes;
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("page.html"));
        writeFileBytes(path, "old");
        QVERIFY(form.documents().openDocument(path, true));
        // The file changes on disk after it was opened, so the next save has to notice that the
        // bytes differ from what was read.
        writeFileBytes(path, "other writer's text");
        f.type(QStringLiteral("mine "));
        f.platform.messageAnswers = {MsgResult(answer)};
        form.menu().saveAction->trigger();
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(
            f.platform.messages.at(0).text,
            QStringLiteral("「%1」は他のプログラムで変更されています。上書きしますか？").arg(path));
        QCOMPARE(f.platform.messages.at(0).buttons, MsgButtons::YesNo);
        // No leaves the other program's bytes and the changed mark. Yes writes the document's text
        // over them.
        QCOMPARE(readFileBytes(path),
                 yes ? QByteArray("mine old") : QByteArray("other writer's text"));
        QCOMPARE(form.isChanged(), !yes);
        if (!yes)
            return;
        f.type(QStringLiteral("again "));
        form.menu().saveAction->trigger();
        // After that write the file is the document's own, so the second save adds no message.
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(readFileBytes(path), QByteArray("mine again old"));
    }

    // Opening a page that another window of the program holds says so; once
    // that window has let it go, nothing is said.
    void open_pageHeldByAnotherWindow_saysSo() {
        MainWindowFixture f;
        MainWindowFixture g;
        // Both windows use one recovery folder, which is how the second window learns that the
        // first holds the page.
        f.recoveryFolder = g.recoveryFolder = f.path(QStringLiteral("recovery"));
        const QString path = f.path(QStringLiteral("page.html"));
        writeFileBytes(path, "page");
        MainWindow& first = f.start(path);
        MainWindow& second = g.start();
        g.platform.messageAnswers = {MsgResult::Ok};
        QVERIFY(second.documents().openDocument(path, true));
        // Only the window that opens the page is told, with one Ok message, and the open still
        // succeeds.
        QVERIFY(f.platform.messages.isEmpty());
        QCOMPARE(
            g.platform.messageTexts(),
            QStringList{QStringLiteral("「%1」は他のウィンドウでも開かれています。").arg(path)});
        // Once the first window has moved on to a new document, opening the page again adds no
        // message.
        first.documents().newText();
        QVERIFY(second.documents().openDocument(path, true));
        QCOMPARE(g.platform.messages.size(), 1);
    }

    void save_throughSymlink_writesTarget() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString real = f.path(QStringLiteral("real.html"));
        const QString link = f.path(QStringLiteral("link.html"));
        writeFileBytes(real, "old");
        QVERIFY(QFile::link(real, link));
        form.documents().openDocument(link, true);
        f.type(QStringLiteral("new "));
        form.menu().saveAction->trigger();
        // The save writes through the link: the link is still a link, and the real file gets the
        // text.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readFileBytes(real), QByteArray("new old"));
    }

    void deleteAll_onLoadedFile_makesSaveAvailable() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        writeFileBytes(f.path(QStringLiteral("x.html")), "content");
        form.documents().openDocument(f.path(QStringLiteral("x.html")), true);
        // Clearing a loaded file counts as a change and enables Save on both the menu and the
        // toolbar.
        form.menu().clearAllAction->trigger();
        QVERIFY(form.menu().saveAction->isEnabled());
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
        MainWindow& form = f.start();
        const QString existing = f.path(QStringLiteral("exists.html"));
        writeFileBytes(existing, "keep");
        f.type(QStringLiteral("changed"));
        // Yes to "save?", No to overwriting the existing file, then the discard question, whose Ok
        // closes the window and whose Cancel keeps it open.
        f.platform.messageAnswers = {MsgResult::Yes, MsgResult::No, MsgResult(discardAnswer)};
        f.platform.saveAnswers = {file(existing)};
        const bool closed = form.close();
        QCOMPARE(closed, MsgResult(discardAnswer) == MsgResult::Ok);
        QCOMPARE(f.platform.messageTexts(), (QStringList{askSave, overwrite, discard}));
        QCOMPARE(f.platform.messages.at(0).icon, MsgIcon::Exclamation);
        QCOMPARE(f.platform.messages.at(2).icon, MsgIcon::None);
        QCOMPARE(readFileBytes(existing), QByteArray("keep"));
        QCOMPARE(f.editor().model().text(), QStringLiteral("changed"));
        // The existing file keeps its bytes, and the settings file is written whatever the last
        // answer was.
        QVERIFY(QFileInfo::exists(f.path(QStringLiteral("mirevo.ini"))));
    }

    void close_yesNewFile_writesAndCloses() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("saved.html"));
        f.type(QStringLiteral("keep me"));
        f.platform.messageAnswers = {MsgResult::Yes};
        f.platform.saveAnswers = {file(path)};
        QVERIFY(form.close());
        QCOMPARE(readFileBytes(path), QByteArray("keep me"));
    }

    void close_writeFails_asksDiscardQuestion() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(QStringLiteral("x"));
        // Yes to "save?", Ok to the write error, then Cancel to the discard question keeps the
        // window open.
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
        // The answers are message answers in order. `dialogs` is how many save dialogs appear,
        // `goesOn` is the expected result, and `written` lists the files that must hold the text.
        const int yes = int(MsgResult::Yes), no = int(MsgResult::No);
        // Dialog answers: first.html exists, second.html and third.html do not.
        QTest::newRow("yes, new file") << QList<int>{yes} << 1 << true << QStringList{"second"};
        QTest::newRow("yes, existing, overwrite")
            << QList<int>{yes, yes} << 1 << true << QStringList{"first"};
        QTest::newRow("yes, existing, no, second attempt")
            << QList<int>{yes, no} << 2 << true << QStringList{"second"};
        // No to "save?" and No to the follow-up still leads to one save dialog, and the text is
        // saved to second.html.
        QTest::newRow("no, then no: save anyway")
            << QList<int>{no, no} << 1 << true << QStringList{"second"};
    }
    void saveBeforeDiscard_paths() {
        QFETCH(QList<int>, answers);
        QFETCH(int, dialogs);
        QFETCH(bool, goesOn);
        QFETCH(QStringList, written);
        MainWindowFixture f;
        MainWindow& form = f.start();
        writeFileBytes(f.path(QStringLiteral("first.html")), "old");
        f.type(QStringLiteral("text"));
        for (int a : answers)
            f.platform.messageAnswers.push_back(MsgResult(a));
        // Only the rows that answer Yes and then face an overwrite question have the first dialog
        // return the existing first.html.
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
        // On every path here the text is written somewhere, so the document ends unchanged.
        QVERIFY(!form.isChanged());
    }

    void saveBeforeDiscard_secondAttemptCancelled_lastAttempt() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        writeFileBytes(f.path(QStringLiteral("first.html")), "old");
        f.type(QStringLiteral("text"));
        // Yes; overwrite? No; second dialog cancelled; "not saved" No; last attempt.
        f.platform.messageAnswers = {MsgResult::Yes, MsgResult::No, MsgResult::No};
        f.platform.saveAnswers = {file(f.path(QStringLiteral("first.html"))), std::nullopt,
                                  file(f.path(QStringLiteral("last.html")))};
        // After the cancelled second dialog, No to the follow-up question leads to one last save
        // dialog. Its file gets the text and the call returns true.
        QVERIFY(form.documents().saveBeforeDiscard(DocumentSession::FirstFailure::Stop));
        QCOMPARE(readFileBytes(f.path(QStringLiteral("last.html"))), QByteArray("text"));
        QCOMPARE(readFileBytes(f.path(QStringLiteral("first.html"))), QByteArray("old"));
        QVERIFY(f.platform.allAnswered());
    }

    void saveBeforeDiscard_noProposesDialogsOwnName() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        // The dialog's remembered name is set directly. It, not the untitled name, is what the
        // dialog after No, No proposes.
        form.documents().dlgSave().fileName = f.path(QStringLiteral("remembered.html"));
        f.type(QStringLiteral("text"));
        f.platform.messageAnswers = {MsgResult::No, MsgResult::No};
        f.platform.saveAnswers = {std::nullopt};
        // With that last dialog cancelled, the call returns false.
        QVERIFY(!form.documents().saveBeforeDiscard(DocumentSession::FirstFailure::Stop));
        QCOMPARE(f.platform.saveDialogs.at(0).fileName, f.path(QStringLiteral("remembered.html")));
    }
};

MIREVO_TEST(DocumentsTest)
#include "DocumentsTest.moc"
