// Recovery of unsaved work through the main window: copies follow changes and
// go away with save, New, Open and close; copies of ended programs are offered
// at start-up.
#include "TestRegistry.h"
#include "TestSupport.h"
#include "app/DocumentRecovery.h"
#include "app/DocumentSession.h"
#include "editor/EditorView.h"
#include "storage/OldBytes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTest>

using namespace mirevo;
using mirevo::test::MainWindowFixture;
using mirevo::test::readFileBytes;
using mirevo::test::writeFileBytes;

namespace {

// The question about a copy names the page and the time the copy was made.
QString restoreQuestion(const QString& name, const QString& copy) {
    // The time is the copy file's modification time to the minute, so the expected text must be
    // built after the copy is written.
    return QStringLiteral("前回、保存されずに終了した文書「%1」（%2 の時点）があります。復元しますか？")
        .arg(name, QFileInfo(copy).lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm")));
}

// A window keeping its copies in the fixture's folder, written 50 ms after a change.
MainWindow& startWithRecovery(MainWindowFixture& f, const QString& commandLinePath = {}) {
    // The recovery folder must be set before start(), which builds the window and its keeper; the
    // short delay is set afterwards on the running keeper.
    f.recoveryFolder = f.path(QStringLiteral("recovery"));
    MainWindow& form = f.start(commandLinePath);
    form.recovery()->keeper().setDelay(50);
    return form;
}

QString copyOf(MainWindow& form) {
    return form.recovery()->keeper().filePath();
}

// A copy as a program that ended without saving leaves it, with a stale lock.
QString leaveOrphan(const QString& folder, const RecoveryRecord& record, const QString& id) {
    // mkpath creates the recovery folder if needed, and the file pair is named id.mrec and
    // id.lock.
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + id + QStringLiteral(".mrec");
    writeFileBytes(path, serializeRecovery(record));
    writeFileBytes(folder + QLatin1Char('/') + id + QStringLiteral(".lock"),
                   "999999999\nmirevo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    return path;
}

// The record keeps Shift JIS and LF, so a save after restoring shows which encoding and breaks are
// used.
RecoveryRecord sjisPage(const QString& path) {
    RecoveryRecord record;
    record.documentPath = path;
    record.documentTitle = QStringLiteral("ページ.html");
    record.encoding = shiftJisEncoding();
    record.lineBreak = LineBreak::Lf;
    record.text = QStringLiteral("<p>復元された文章</p>\n");
    return record;
}

} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT
private slots:
    void changesAreCopiedAndSaveRemovesTheCopy() {
        MainWindowFixture f;
        const QString page = f.path(QStringLiteral("page.html"));
        writeFileBytes(page, "<p>a</p>\n");
        MainWindow& form = startWithRecovery(f, page);
        f.type(QStringLiteral("xyz"));
        // QTRY_VERIFY waits out the 50 ms delay; flush then lets the write finish before the file
        // is read.
        QTRY_VERIFY(QFile::exists(copyOf(form)));
        form.recovery()->keeper().flush();
        const auto record = parseRecovery(readFileBytes(copyOf(form)), nullptr);
        QVERIFY(record);
        QCOMPARE(record->text, f.editor().model().text());
        QCOMPARE(record->documentPath, page);
        // LF is recorded because the page was read with "\n" breaks.
        QCOMPARE(record->lineBreak, LineBreak::Lf);

        form.documents().save();
        // The removal after save is queued like a write, so flush comes before the check.
        // allAnswered fails on any answer left unused.
        form.recovery()->keeper().flush();
        QVERIFY(!QFile::exists(copyOf(form)));
        QVERIFY(f.platform.allAnswered());
    }

    void replacingOrClosingRemovesTheCopy_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<MsgResult>>("answers");
        // Answers are queued in the order the questions are asked; each list must be used up
        // exactly, or allAnswered fails.
        QTest::newRow("new, not saved") << "new" << QList{MsgResult::No, MsgResult::Yes};
        QTest::newRow("open, not saved") << "open" << QList{MsgResult::No, MsgResult::Yes};
        QTest::newRow("close, not saved") << "close" << QList{MsgResult::No, MsgResult::Ok};
    }
    void replacingOrClosingRemovesTheCopy() {
        QFETCH(QString, action);
        QFETCH(QList<MsgResult>, answers);
        MainWindowFixture f;
        const QString other = f.path(QStringLiteral("other.html"));
        writeFileBytes(other, "other\n");
        MainWindow& form = startWithRecovery(f);
        f.type(QStringLiteral("typed"));
        QTRY_VERIFY(QFile::exists(copyOf(form)));
        for (MsgResult answer : answers)
            f.platform.messageAnswers.push_back(answer);
        if (action == QLatin1String("new"))
            form.documents().newText();
        else if (action == QLatin1String("open"))
            form.documents().openDocument(other, false);
        else
            QVERIFY(form.close());
        // After New, Open or a confirmed close, the copy of the replaced text must be gone.
        form.recovery()->keeper().flush();
        QVERIFY(!QFile::exists(copyOf(form)));
        QVERIFY(f.platform.allAnswered());
    }

    void cancelledNewKeepsTheCopy() {
        MainWindowFixture f;
        MainWindow& form = startWithRecovery(f);
        f.type(QStringLiteral("typed"));
        QTRY_VERIFY(QFile::exists(copyOf(form)));
        // Cancelling New keeps the edited document, so its copy stays.
        f.platform.messageAnswers.push_back(MsgResult::Cancel);
        form.documents().newText();
        form.recovery()->keeper().flush();
        QVERIFY(QFile::exists(copyOf(form)));
    }

    // An in-place save that an ended program left unfinished (the page torn,
    // its old bytes kept) is offered back at the next start.
    void unfinishedInPlaceSaveIsOfferedBack_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes puts the old bytes back") << int(MsgResult::Yes);
        QTest::newRow("no leaves the page") << int(MsgResult::No);
    }
    void unfinishedInPlaceSaveIsOfferedBack() {
        QFETCH(int, answer);
        MainWindowFixture f;
        const QString page = f.path(QStringLiteral("page.html"));
        writeFileBytes(page, "new bytes, then the old ones' tail");
        // keepOldBytes stores the page's old bytes in the recovery folder and returns the kept
        // file's path. The page's newer bytes play the torn save.
        const std::optional<QString> kept = keepOldBytes(f.path(QStringLiteral("recovery")), page,
                                                         "old bytes and their tail", nullptr);
        QVERIFY(kept);
        f.platform.messageAnswers.push_back(MsgResult(answer));
        // The question comes at start, before any document is opened.
        startWithRecovery(f);
        QCOMPARE(
            f.platform.messageTexts(),
            QStringList{QStringLiteral("前回、「%1」の上書き保存が終わらないまま終了しました。\n"
                                       "保存する前の内容に戻しますか？")
                            .arg(page)});
        // Yes writes the kept old bytes back over the page, and No leaves the page as it is; in
        // both cases the kept file is removed.
        QCOMPARE(readFileBytes(page), MsgResult(answer) == MsgResult::Yes
                                          ? QByteArray("old bytes and their tail")
                                          : QByteArray("new bytes, then the old ones' tail"));
        QVERIFY(!QFile::exists(*kept));
    }

    void copyOfAnEndedProgramIsRestoredOnYes() {
        MainWindowFixture f;
        const QString page = f.path(QStringLiteral("ページ.html"));
        writeFileBytes(page, "<p>old</p>\n");
        const QString named = f.path(QStringLiteral("named.html"));
        writeFileBytes(named, "named\n");
        const QString orphan =
            leaveOrphan(f.path(QStringLiteral("recovery")), sjisPage(page), QStringLiteral("x"));
        const QString question = restoreQuestion(QStringLiteral("ページ.html"), orphan);
        f.platform.messageAnswers.push_back(MsgResult::Yes);
        // A file is also named on the command line, yet after Yes the editor shows the restored
        // text and the title names the copy's page.
        MainWindow& form = startWithRecovery(f, named);

        QCOMPARE(f.platform.messageTexts(), QStringList{question});
        QCOMPARE(f.editor().model().text(), sjisPage(page).text);
        QCOMPARE(f.editor().model().lineBreak(), LineBreak::Lf);
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirevo　－　ページ.html"));
        // The restored text differs from the page on disk, so it counts as changed and Save is
        // enabled.
        QVERIFY(form.isChanged());
        QVERIFY(form.saveButton()->isEnabled());
        QVERIFY(!QFile::exists(orphan));
        QCOMPARE(readFileBytes(page), QByteArray("<p>old</p>\n")); // recovery writes nothing
        // The restored text is this program's unsaved work now.
        form.recovery()->keeper().flush();
        // The restored text gets a copy of its own under this program's keeper.
        QVERIFY(QFile::exists(copyOf(form)));

        // Saving goes to the record's path, using the record's Shift JIS encoding and LF breaks.
        form.documents().save();
        // Written to the original file, in its encoding and line breaks.
        QCOMPARE(readFileBytes(page), QByteArray("<p>\x95\x9c\x8c\xb3\x82\xb3\x82\xea\x82\xbd"
                                                 "\x95\xb6\x8f\xcd</p>\n"));
        QVERIFY(!form.isChanged());
    }

    // The restored text is compared with what the file holds now.
    void restoredCopyIsChangedWhenItDiffersFromTheFile_data() {
        QTest::addColumn<QString>("restored");
        QTest::addColumn<bool>("changed");
        QTest::newRow("as the file") << QStringLiteral("<p>old</p>\n") << false;
        // The same-length row checks that the comparison looks at content, not only length; only
        // the row equal to the file is unchanged.
        QTest::newRow("same length") << QStringLiteral("<p>new</p>\n") << true;
        QTest::newRow("longer") << QStringLiteral("<p>older</p>\n") << true;
    }
    void restoredCopyIsChangedWhenItDiffersFromTheFile() {
        QFETCH(QString, restored);
        QFETCH(bool, changed);
        MainWindowFixture f;
        const QString page = f.path(QStringLiteral("page.html"));
        writeFileBytes(page, "<p>old</p>\n");
        RecoveryRecord record = sjisPage(page);
        // UTF-8 is used so the restored text and the plain ASCII file compare directly.
        record.encoding = utf8Encoding();
        record.text = restored;
        leaveOrphan(f.path(QStringLiteral("recovery")), record, QStringLiteral("r"));
        f.platform.messageAnswers.push_back(MsgResult::Yes);
        MainWindow& form = startWithRecovery(f);
        QCOMPARE(f.editor().model().text(), restored);
        QCOMPARE(form.isChanged(), changed);
        QVERIFY(f.platform.allAnswered());
    }

    // A page comes back from its copy as it was: each line's own break, the
    // byte forms and escapes it was read in, and what its session knew of
    // the bytes it could not show. Saved, it asks what the session that made
    // the copy asks, and writes the same bytes.
    void restoredPage_savesAsItsSessionWould_data() {
        // The questions column counts the extra questions a save of that page asks; each is
        // answered Yes in both sessions.
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<int>("questions");
        QTest::newRow("mixed line breaks") << QByteArray("a\r\nb\nc\rd") << 0;
        // 日本≒ with ≒ in its NEC form.
        QTest::newRow("code page 932 form")
            << QByteArray("<p>\x93\xfa\x96\x7b\x87\x90</p>") << 0;
        // 日本 designated as JIS C 6226-1978, left to JIS-Roman.
        QTest::newRow("iso-2022-jp escapes") << QByteArray("\x1b$@F|K\\\x1b(Jx") << 0;
        // Both of these pages contain bytes that can't be shown as text, and saving them asks one
        // question.
        QTest::newRow("nul byte") << QByteArray("ab\0cd", 5) << 1;
        QTest::newRow("stray utf-8 byte")
            << "<p>" + QByteArray("\xe6\x97\xa5\xe6\x9c\xac").repeated(600) + "\xff</p>" << 1;
    }
    void restoredPage_savesAsItsSessionWould() {
        QFETCH(QByteArray, original);
        QFETCH(int, questions);
        MainWindowFixture f;
        const QString page = f.path(QStringLiteral("page.html"));
        writeFileBytes(page, original);
        MainWindow& writer = startWithRecovery(f, page);
        // Typing "!" at the very end makes a copy while leaving the page's earlier bytes as read.
        f.editor().setSelStart(f.editor().model().textLength());
        f.type(QStringLiteral("!"));
        QTRY_VERIFY(QFile::exists(copyOf(writer)));
        writer.recovery()->keeper().flush();
        QString error;
        std::optional<RecoveryRecord> record = parseRecovery(readFileBytes(copyOf(writer)), &error);
        QVERIFY2(record, qPrintable(error));
        for (int i = 0; i < questions; ++i)
            f.platform.messageAnswers.push_back(MsgResult::Yes);
        writer.documents().save();
        const QByteArray bySession = readFileBytes(page);
        // The session's own save, with the "!" added, is the expected result.
        QVERIFY(bySession != original);

        // The page is reset to its first bytes, and a second fixture restores the copy left as an
        // orphan. Its record still points at the page in f's folder.
        writeFileBytes(page, original);
        MainWindowFixture g;
        leaveOrphan(g.path(QStringLiteral("recovery")), *record, QStringLiteral("m"));
        g.platform.messageAnswers.push_back(MsgResult::Yes);
        for (int i = 0; i < questions; ++i)
            g.platform.messageAnswers.push_back(MsgResult::Yes);
        // The first answer is Yes to restoring; the rest answer the same save questions as before.
        MainWindow& restored = startWithRecovery(g);
        restored.documents().save();
        QCOMPARE(readFileBytes(page), bySession);
        // mid(1) drops the restore question, so both sessions must have asked the same questions
        // and written the same bytes.
        QCOMPARE(g.platform.messageTexts().mid(1), f.platform.messageTexts());
        QVERIFY(g.platform.allAnswered());
    }

    // いいえ keeps the copy in a folder of its own for a week; older ones go.
    void noKeepsTheCopyAsideAndTheNamedFileOpens() {
        MainWindowFixture f;
        const QString named = f.path(QStringLiteral("named.html"));
        writeFileBytes(named, "named\n");
        const QString folder = f.path(QStringLiteral("recovery"));
        const QString orphan =
            leaveOrphan(folder, sjisPage(f.path(QStringLiteral("p.html"))), QStringLiteral("x"));
        // An older declined copy, backdated 8 days, must be removed while the new one is kept.
        const QString stale = folder + QStringLiteral("/declined/old.mrec");
        QDir().mkpath(folder + QStringLiteral("/declined"));
        writeFileBytes(stale, serializeRecovery(sjisPage(named)));
        QFile old(stale);
        QVERIFY(old.open(QIODevice::ReadWrite));
        QVERIFY(old.setFileTime(QDateTime::currentDateTime().addDays(-8),
                                QFileDevice::FileModificationTime));
        old.close();
        f.platform.messageAnswers.push_back(MsgResult::No);
        // No moves x.mrec into declined/ under its own name, and the named file opens as usual.
        startWithRecovery(f, named);
        QCOMPARE(f.editor().model().text(), QStringLiteral("named\n"));
        QVERIFY(!QFile::exists(orphan));
        QVERIFY(QFile::exists(folder + QStringLiteral("/declined/x.mrec")));
        QVERIFY(!QFile::exists(stale));
        QVERIFY(f.platform.allAnswered());
    }

    void untitledCopyComesBackUntitled() {
        MainWindowFixture f;
        RecoveryRecord record;
        // The path has no folder, and the restored document comes back untitled under that name.
        record.documentPath = QStringLiteral("新規.htm");
        record.encoding = utf8Encoding();
        record.text = QStringLiteral("<HTML>\r\n下書き\r\n");
        const QString orphan =
            leaveOrphan(f.path(QStringLiteral("recovery")), record, QStringLiteral("u"));
        const QString question = restoreQuestion(record.documentPath, orphan);
        f.platform.messageAnswers.push_back(MsgResult::Yes);
        MainWindow& form = startWithRecovery(f);
        QCOMPARE(f.platform.messageTexts(), QStringList{question});
        QCOMPARE(f.editor().model().text(), record.text);
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirevo　－　新規.htm"));
        QVERIFY(form.documents().document().IsUntitled);
        QVERIFY(form.isChanged());
        // Save asks for a name, as for any untitled document.
        const QString saved = f.path(QStringLiteral("saved.htm"));
        // Being untitled, save asks for a name; the text is written as UTF-8 with its "\r\n"
        // breaks kept.
        f.platform.saveAnswers.push_back(FileAnswer{saved, 0});
        form.documents().save();
        QCOMPARE(readFileBytes(saved), record.text.toUtf8());
    }

    void copyOfARunningProgramIsLeftAlone() {
        MainWindowFixture f;
        const QString folder = f.path(QStringLiteral("recovery"));
        QDir().mkpath(folder);
        const QString copy = folder + QStringLiteral("/live.mrec");
        writeFileBytes(copy, serializeRecovery(sjisPage(f.path(QStringLiteral("p.html")))));
        // This process holds the lock, so the copy counts as belonging to a running program: no
        // question is asked and the copy is not touched.
        QLockFile live(folder + QStringLiteral("/live.lock"));
        QVERIFY(live.tryLock(0));
        startWithRecovery(f);
        QVERIFY(f.platform.messages.isEmpty());
        QVERIFY(QFile::exists(copy));
    }

    void damagedCopyIsSetAside() {
        MainWindowFixture f;
        const QString folder = f.path(QStringLiteral("recovery"));
        const QString orphan =
            leaveOrphan(folder, sjisPage(f.path(QStringLiteral("p.html"))), QStringLiteral("d"));
        QByteArray bytes = readFileBytes(orphan);
        // Cutting 4 bytes damages the text, so parsing fails.
        bytes.chop(4);
        writeFileBytes(orphan, bytes);
        // The single Ok answers the report about the damaged copy.
        f.platform.messageAnswers = {MsgResult::Ok};
        startWithRecovery(f);
        QVERIFY(f.platform.allAnswered());
        QCOMPARE(f.platform.messages.size(), 1);
        QVERIFY(f.platform.messageTexts().first().contains(QStringLiteral("壊れている")));
        QVERIFY(!QFile::exists(orphan));
        // The damaged copy is moved to a name starting "d.mrec.damaged-" with its bytes unchanged,
        // and the editor starts empty.
        const QStringList aside = QDir(folder).entryList({QStringLiteral("d.mrec.damaged-*")});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readFileBytes(folder + QLatin1Char('/') + aside.first()), bytes);
        QCOMPARE(f.editor().model().text(), QString());
    }
};

MIREVO_TEST(RecoveryTest)
#include "RecoveryTest.moc"
