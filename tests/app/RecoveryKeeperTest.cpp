/*
 * Exercises the recovery copy format and the RecoveryKeeper that writes it. serializeRecovery and
 * parseRecovery must round-trip every field and refuse cut or altered bytes with an error text. A
 * keeper is built on a folder and a callback that supplies the current RecoveryRecord; it writes
 * one copy after documentChanged calls pause for its delay, reports failures through copyFailed,
 * and removes the copy on discard. Tests call flush before looking at files so queued writes and
 * removals have run. claimOrphanedRecoveries, removeOrphan and setOrphanAside handle copies left
 * by ended programs, judged by their lock files.
 */
#include "app/RecoveryKeeper.h"
#include "storage/DocumentFile.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace mirevo;

namespace {

// The path and title contain a newline, and the text a no-break space, so the header format must
// carry line breaks inside fields.
RecoveryRecord sampleRecord() {
    RecoveryRecord record;
    record.documentPath = QStringLiteral("/home/user/web/ページ\n2.html");
    record.documentTitle = QStringLiteral("ページ\n2.html");
    record.encoding = shiftJisEncoding();
    record.lineBreak = LineBreak::Lf;
    record.text = QStringLiteral("<p>日本語\nと\u00a0空白</p>\n");
    return record;
}

// A lock file as a program that has ended leaves it.
void writeStaleLock(const QString& path) {
    // The lines follow QLockFile's layout of process id, application name and host name. With this
    // host's name, the lock is judged by whether that process is still running.
    test::writeFileBytes(path, "999999999\nmirevo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
}

} // namespace

class TstRecoveryKeeper : public QObject {
    Q_OBJECT
private slots:
    void recordRoundTrips_data() {
        QTest::addColumn<LineBreak>("lineBreak");
        QTest::newRow("LF") << LineBreak::Lf;
        QTest::newRow("CR LF") << LineBreak::CrLf;
        QTest::newRow("CR") << LineBreak::Cr;
    }
    void recordRoundTrips() {
        QFETCH(LineBreak, lineBreak);
        RecoveryRecord record = sampleRecord();
        record.lineBreak = lineBreak;
        QString error;
        // parseRecovery returns an empty optional on failure and fills the error text.
        const auto back = parseRecovery(serializeRecovery(record), &error);
        QVERIFY2(back, qPrintable(error));
        QCOMPARE(back->documentPath, record.documentPath);
        QCOMPARE(back->documentTitle, record.documentTitle);
        QCOMPARE(back->encoding, record.encoding);
        QCOMPARE(back->lineBreak, record.lineBreak);
        QCOMPARE(back->text, record.text);
    }

    // A long text with characters of every UTF-8 length, a surrogate pair
    // across each 64 Ki-character slice and unpaired surrogates.
    void longTextIsStoredAsItsUtf8() {
        RecoveryRecord record = sampleRecord();
        // The unit has characters of one-, two-, three- and four-byte UTF-8 length, and takes 5
        // UTF-16 units, since the last one is a surrogate pair.
        const QString unit = QStringLiteral("aé日\U0001F600");
        while (record.text.size() < 3 * 65536)
            record.text += unit;
        // Inserting at 65535 puts the pair's two units at 65535 and 65536, across the first 64 Ki
        // slice.
        record.text.insert(65535, QStringLiteral("\U0001F600"));
        // A lone high surrogate at the end and a lone low one near the start cannot be written to
        // UTF-8 as they are.
        record.text += QChar(0xD800);
        record.text.insert(7, QChar(0xDC00));
        const QByteArray bytes = serializeRecovery(record);
        // The text is stored after a blank line as raw UTF-8, last in the file.
        QVERIFY(bytes.endsWith("\n\n" + record.text.toUtf8()));
        QString error;
        const auto back = parseRecovery(bytes, &error);
        QVERIFY2(back, qPrintable(error));
        // The expected text is the UTF-8 round trip of the original, because the unpaired
        // surrogates come back as whatever toUtf8 turned them into.
        QCOMPARE(back->text, QString::fromUtf8(record.text.toUtf8()));
    }

    void damagedRecordIsRefused_data() {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("flip");
        QTest::newRow("cut in the text") << 5 << -1;
        QTest::newRow("cut in the header") << 200 << -1;
        // The sample text is 29 UTF-8 bytes, so a 5-byte cut stays inside it and a 200-byte cut
        // reaches into the header. Flip 3 turns the '/' of the final "</p>\n" into 'X', a change
        // that keeps the length. The 100000-byte cut is clamped to the whole record, leaving it
        // empty.
        QTest::newRow("one byte of the text changed") << 0 << 3;
        QTest::newRow("empty") << 100000 << -1;
    }
    void damagedRecordIsRefused() {
        QFETCH(int, cut);
        QFETCH(int, flip);
        QByteArray bytes = serializeRecovery(sampleRecord());
        bytes.chop(qMin<qsizetype>(cut, bytes.size()));
        if (flip >= 0)
            bytes[bytes.size() - 1 - flip] = 'X';
        QString error;
        QVERIFY(!parseRecovery(bytes, &error));
        QVERIFY(!error.isEmpty());
    }

    void changesAreWrittenAfterAPauseAndDiscarded() {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("a/recovery"));
        int snapshots = 0;
        // The callback counts how often the keeper asks for a snapshot, one per write.
        RecoveryKeeper keeper(folder, [&] {
            ++snapshots;
            return std::optional(sampleRecord());
        });
        QVERIFY(keeper.isActive());
        // In QFileDevice flags, 0x7077 masks the owner, group and other bits. The folder must be
        // owner-only rwx (0x7000), and it is created with its missing parent "a".
        QCOMPARE(QFileInfo(folder).permissions() & 0x7077, QFileDevice::Permissions(0x7000));
        keeper.setDelay(100);
        keeper.documentChanged();
        keeper.documentChanged();
        // Right after the changes nothing has been written yet; QTRY_VERIFY then waits for the 100
        // ms pause to end.
        QVERIFY(!QFile::exists(keeper.filePath()));
        QTRY_VERIFY(QFile::exists(keeper.filePath()));
        keeper.flush();
        QCOMPARE(snapshots, 1); // debounced: one write for both changes
        // The copy itself is owner read and write only (0x6000).
        QCOMPARE(QFileInfo(keeper.filePath()).permissions() & 0x7077,
                 QFileDevice::Permissions(0x6000));
        const auto back = parseRecovery(test::readFileBytes(keeper.filePath()), nullptr);
        QVERIFY(back);
        QCOMPARE(back->text, sampleRecord().text);

        keeper.discard();
        keeper.flush();
        QVERIFY(!QFile::exists(keeper.filePath()));
    }

    // Typing that never pauses is copied again and again, each copy within
    // the delay of the first change it lacks.
    void steadyTyping_isCopiedWithinTheDelay() {
        QTemporaryDir dir;
        int snapshots = 0;
        RecoveryKeeper keeper(dir.path(), [&] {
            ++snapshots;
            return std::optional(sampleRecord());
        });
        keeper.setDelay(200);
        QElapsedTimer clock;
        clock.start();
        // A change every 50 ms never leaves the 200 ms pause, so copies must come from a limit on
        // how long a change may wait. Over 1500 ms that allows about seven copies; four is the
        // lower bound checked.
        while (clock.elapsed() < 1500) {
            keeper.documentChanged(); // a word every 50 ms, never a pause
            QTest::qWait(50);
        }
        keeper.flush();
        QVERIFY(QFile::exists(keeper.filePath()));
        QVERIFY2(snapshots >= 4, qPrintable(QString::number(snapshots)));
    }

    // A folder that cannot be written is said once; so is a failed write,
    // which leaves the copy before it whole.
    void failures_areSaidOnce_andKeepTheLastCopy() {
        QTemporaryDir dir;
        test::writeFileBytes(dir.filePath(QStringLiteral("file")), "x");
        // "file" is a regular file, so the folder below it cannot be created; two changes still
        // give only one copyFailed.
        RecoveryKeeper blocked(dir.filePath(QStringLiteral("file/recovery")),
                               [] { return std::optional(sampleRecord()); });
        QSignalSpy blockedSaid(&blocked, &RecoveryKeeper::copyFailed);
        blocked.documentChanged();
        blocked.documentChanged();
        QCOMPARE(blockedSaid.size(), 1);

        RecoveryKeeper keeper(dir.path(), [] { return std::optional(sampleRecord()); });
        QSignalSpy said(&keeper, &RecoveryKeeper::copyFailed);
        keeper.writeNow();
        keeper.flush();
        const QByteArray good = test::readFileBytes(keeper.filePath());
        QVERIFY(!good.isEmpty());
        // replaceWriteCall swaps the low-level write for one failing with ENOSPC and returns the
        // previous one. The flush runs before the old call is put back, so both writes meet the
        // failure.
        const WriteCall old = replaceWriteCall([](int, const void*, size_t) -> ssize_t {
            errno = ENOSPC;
            return -1;
        });
        keeper.writeNow();
        keeper.writeNow();
        keeper.flush();
        replaceWriteCall(old);
        // Two failed writes give a single signal carrying a readable text for ENOSPC, and the
        // earlier copy stays byte for byte.
        QTRY_COMPARE(said.size(), 1);
        QCOMPARE(said.at(0).at(0).toString(), QStringLiteral("ディスクの空き容量が足りません。"));
        QCOMPARE(test::readFileBytes(keeper.filePath()), good);
    }

    void discardWinsOverAQueuedWrite() {
        QTemporaryDir dir;
        RecoveryKeeper keeper(dir.path(), [] { return std::optional(sampleRecord()); });
        // The discard comes after the queued write yet takes effect, so no copy is left once the
        // queue has run.
        keeper.writeNow();
        keeper.discard();
        keeper.flush();
        QVERIFY(!QFile::exists(keeper.filePath()));
    }

    void orphansOfEndedProgramsAreClaimedOnly() {
        QTemporaryDir dir;
        const QByteArray bytes = serializeRecovery(sampleRecord());
        // An ended program: its lock is stale.
        test::writeFileBytes(dir.filePath(QStringLiteral("ended.mrec")), bytes);
        writeStaleLock(dir.filePath(QStringLiteral("ended.lock")));
        // An ended program that left no copy: its lock is cleared away.
        writeStaleLock(dir.filePath(QStringLiteral("nocopy.lock")));
        // A crash before any lock was written.
        test::writeFileBytes(dir.filePath(QStringLiteral("nolock.mrec")), bytes);
        // A running program (this one) holds its lock.
        RecoveryKeeper running(dir.path(), [] { return std::optional(sampleRecord()); });
        running.writeNow();
        running.flush();

        // Of the four copies in the folder, only those whose program has ended or never wrote a
        // lock are returned. The running keeper's copy is held by its live lock.
        auto orphans = claimOrphanedRecoveries(dir.path());
        QStringList names;
        for (const auto& orphan : orphans)
            names << QFileInfo(orphan.path).fileName();
        names.sort();
        QCOMPARE(names, (QStringList{QStringLiteral("ended.mrec"), QStringLiteral("nolock.mrec")}));

        // A stale lock with no copy beside it is removed while claiming.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("nocopy.lock"))));
        QVERIFY(QFile::exists(running.lockPath()));

        // A second program starting now finds them taken.
        QVERIFY(claimOrphanedRecoveries(dir.path()).empty());

        // removeOrphan deletes the copy, and setOrphanAside moves it and returns the new path.
        // Afterwards neither original path exists and ended's lock is gone.
        removeOrphan(orphans[0]);
        const QString aside = setOrphanAside(orphans[1]);
        QVERIFY(!QFile::exists(orphans[0].path));
        QVERIFY(!QFile::exists(orphans[1].path));
        QVERIFY(QFile::exists(aside));
        QVERIFY(QFile::exists(running.filePath()));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("ended.lock"))));
    }
};

MIREVO_TEST(TstRecoveryKeeper)
#include "RecoveryKeeperTest.moc"
