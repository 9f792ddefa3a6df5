// Whole-file reads and atomic replacement, on real files.
#include "storage/DocumentFile.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "storage/OldBytes.h"
#include "storage/Paths.h"
#include "storage/RecoveryFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace mirevo;
using mirevo::test::readFileBytes;
using mirevo::test::writeFileBytes;

namespace {

ssize_t failAsFullDisk(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}

// Puts a write call in for the life of the object.
class WriteCallSwap {
public:
    explicit WriteCallSwap(WriteCall call)
        : m_old(replaceWriteCall(call)) {}
    ~WriteCallSwap() { replaceWriteCall(m_old); }

private:
    WriteCall m_old;
};

// The folders (by inode) synced through the folder sync call.
std::vector<ino_t> syncedFolders;

int recordFolderSync(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
        syncedFolders.push_back(st.st_ino);
    return 0;
}

// Writes through the system for the first `writesLeft` calls, then fails as a
// crash would leave it: nothing more reaches the file.
int writesLeft = 0;
ssize_t failAfterSomeWrites(int fd, const void* data, size_t size) {
    if (writesLeft-- > 0)
        return ::write(fd, data, size);
    errno = EIO;
    return -1;
}

ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

class DocumentFileTest : public QObject {
    Q_OBJECT
private slots:
    void read_missingNameIsCreatedEmpty() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.html"));
        QString error;
        const auto bytes = readOrCreateFile(path, &error);
        QVERIFY(bytes);
        QVERIFY(bytes->isEmpty());
        QVERIFY(QFileInfo(path).isFile());
    }

    void read_folderOrMissingFolderFails() {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!readOrCreateFile(dir.path(), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!readOrCreateFile(dir.filePath(QStringLiteral("no/such.html")), &error));
    }

    void replace_keepsPermissions() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.html"));
        writeFileBytes(path, "old and longer");
        const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QFile::setPermissions(path, mode);
        QString error;
        // As the superuser, a page of another user stays that user's.
        const bool root = geteuid() == 0;
        if (root)
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        QVERIFY2(replaceFile(path, "new", &error), qPrintable(error));
        QCOMPARE(readFileBytes(path), QByteArray("new"));
        // The mode bits (owner, group, others), not what this process may do.
        QCOMPARE(QFileInfo(path).permissions() & QFileDevice::Permissions(0x7077), mode);
        if (root) {
            QCOMPARE(QFileInfo(path).ownerId(), 65534u);
            QCOMPARE(QFileInfo(path).groupId(), 65534u);
        }
    }

    void replace_failureLeavesOldFile_data() {
        QTest::addColumn<QString>("relative");
        QTest::newRow("read-only file") << "readonly.html";
        QTest::newRow("missing folder") << "none/page.html";
        QTest::newRow("below a regular file") << "plain.txt/page.html";
    }
    void replace_failureLeavesOldFile() {
        QFETCH(QString, relative);
        QTemporaryDir dir;
        writeFileBytes(dir.filePath(QStringLiteral("plain.txt")), "plain");
        const QString readOnly = dir.filePath(QStringLiteral("readonly.html"));
        writeFileBytes(readOnly, "keep");
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup);
        QString error;
        QVERIFY(!replaceFile(dir.filePath(relative), "new", &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readFileBytes(readOnly), QByteArray("keep"));
        QCOMPARE(readFileBytes(dir.filePath(QStringLiteral("plain.txt"))), QByteArray("plain"));
    }

    // A folder the user may not write to, holding a page the user may write
    // (as in a shared web folder) and one the user may not. The superuser may
    // write anywhere, so as root the case runs again as the unprivileged user
    // "nobody".
    void replace_readOnlyFolder_writesWritableFileInPlace() {
        const QByteArray folder = qgetenv("MIREVO_READONLY_FOLDER");
        if (!folder.isEmpty()) {
            const QString dir = QString::fromLocal8Bit(folder);
            const QString shared = dir + QStringLiteral("/shared.html");
            QString error;
            QVERIFY2(replaceFile(shared, "new", &error), qPrintable(error));
            QCOMPARE(readFileBytes(shared), QByteArray("new"));
            QVERIFY(!replaceFile(dir + QStringLiteral("/locked.html"), "new", &error));
            QVERIFY(!replaceFile(dir + QStringLiteral("/fresh.html"), "new", &error));
            return;
        }
        if (geteuid() != 0)
            QSKIP("runs as root, which then runs it as an unprivileged user");
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            QSKIP("setpriv is not installed");
        // A folder outside the build tree that "nobody" can enter but not write.
        QTemporaryDir dir(QStringLiteral("/tmp/mirevo-ro-XXXXXX"));
        const QString shared = dir.filePath(QStringLiteral("shared.html"));
        const QString locked = dir.filePath(QStringLiteral("locked.html"));
        writeFileBytes(shared, "keep, and longer than the new text");
        writeFileBytes(locked, "keep");
        const auto readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther;
        QFile::setPermissions(shared, readable | QFile::WriteOther);
        QFile::setPermissions(locked, readable);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther);
        // The test program is copied where "nobody" can run it.
        const QString copy = dir.filePath(QStringLiteral("runner"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MIREVO_READONLY_FOLDER"), dir.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        process.setProcessEnvironment(env);
        process.start(setpriv,
                      {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                       QStringLiteral("--clear-groups"), copy, QStringLiteral("DocumentFileTest"),
                       QStringLiteral("replace_readOnlyFolder_writesWritableFileInPlace")});
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardOutput().constData());
        QCOMPARE(readFileBytes(shared), QByteArray("new"));
        QCOMPARE(readFileBytes(locked), QByteArray("keep"));
        QCOMPARE(QFileInfo(shared).ownerId(), 0u); // the same file, written in place
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("fresh.html"))));
    }

    void replace_throughSymlinkWritesTarget() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("target.html"));
        const QString link = dir.filePath(QStringLiteral("link.html"));
        writeFileBytes(target, "old");
        QVERIFY(QFile::link(target, link));
        QString error;
        QVERIFY(replaceFile(link, "new", &error));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readFileBytes(target), QByteArray("new"));
    }
    // A full disk is said in words, by every writer, and the old bytes stay.
    void fullDisk_isSaidInWords_data() {
        QTest::addColumn<QString>("writer");
        QTest::newRow("new page") << "new";
        QTest::newRow("page over an old one") << "replace";
        QTest::newRow("hard-linked page, written in place") << "linked";
        QTest::newRow("recovery copy") << "recovery";
    }
    void fullDisk_isSaidInWords() {
        QFETCH(QString, writer);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.html"));
        if (writer != QLatin1String("new"))
            writeFileBytes(path, "old bytes");
        if (writer == QLatin1String("linked"))
            QCOMPARE(
                ::link(QFile::encodeName(path).constData(),
                       QFile::encodeName(dir.filePath(QStringLiteral("other.html"))).constData()),
                0);
        QString error;
        {
            const WriteCallSwap full(&failAsFullDisk);
            const bool written = writer == QLatin1String("recovery")
                                     ? writeRecoveryFile(path, "new bytes", &error)
                                     : replaceFile(path, "new bytes", &error);
            QVERIFY(!written);
        }
        QCOMPARE(error, QStringLiteral("ディスクの空き容量が足りません。"));
        if (writer == QLatin1String("new"))
            QVERIFY(!QFileInfo::exists(path));
        else
            QCOMPARE(readFileBytes(path), QByteArray("old bytes"));
    }

    // Saving a page with two names writes the file both names show.
    void replace_hardLinkedPageKeepsItsInode() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.html"));
        const QString other = dir.filePath(QStringLiteral("other.html"));
        writeFileBytes(path, "old and longer");
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()),
                 0);
        const ino_t inode = inodeOf(path);
        QString error;
        QVERIFY2(replaceFile(path, "new", &error), qPrintable(error));
        QCOMPARE(readFileBytes(other), QByteArray("new"));
        QCOMPARE(inodeOf(path), inode);
    }

    // After the rename the folder is synced, for pages and recovery copies.
    void replace_syncsTheFolderAfterTheRename() {
        QTemporaryDir dir;
        const SyncCall old = replaceFolderSyncCall(&recordFolderSync);
        syncedFolders.clear();
        QString error;
        const bool page = replaceFile(dir.filePath(QStringLiteral("page.html")), "new", &error);
        const std::vector<ino_t> afterPage = syncedFolders;
        syncedFolders.clear();
        const bool copy = writeRecoveryFile(dir.filePath(QStringLiteral("copy")), "new", &error);
        replaceFolderSyncCall(old);
        QVERIFY(page && copy);
        QCOMPARE(afterPage, std::vector<ino_t>{inodeOf(dir.path())});
        QCOMPARE(syncedFolders, std::vector<ino_t>{inodeOf(dir.path())});
    }
    // File names are bytes: every name comes back as the same bytes, and
    // reads as text where it is UTF-8.
    void nativePaths_keepTheirBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTF-8") << QByteArray("/tmp/テスト.html")
                               << QStringLiteral("/tmp/テスト.html");
        QTest::newRow("Shift_JIS") << QByteArray("/tmp/\x83\x65\x83\x58\x83\x67.html")
                                   << QStringLiteral("/tmp/\uFFFDe\uFFFDX\uFFFDg.html");
        QTest::newRow("cut UTF-8 sequence")
            << QByteArray("/a\xe3\x81") << QStringLiteral("/a\uFFFD\uFFFD");
        QTest::newRow("encoded surrogate")
            << QByteArray("/\xed\xb2\x80") << QStringLiteral("/\uFFFD\uFFFD\uFFFD");
    }
    void nativePaths_keepTheirBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const QString path = pathFromNative(bytes);
        QCOMPARE(nativePath(path), bytes);
        QCOMPARE(displayPath(path), shown);
        QCOMPARE(hasKeptBytes(path), shown.contains(QChar(0xFFFD)));
    }

    // A page whose name is no UTF-8 is read, stamped and replaced under
    // that very name.
    void keptByteName_readAndReplaced() {
        QTemporaryDir dir;
        const QByteArray raw = QFile::encodeName(dir.path()) + "/\x83\x65\x83\x58\x83\x67.html";
        FILE* file = std::fopen(raw.constData(), "wb");
        QVERIFY(file);
        std::fputs("old", file);
        std::fclose(file);
        const QString path = pathFromNative(raw);
        QString error;
        QCOMPARE(readOrCreateFile(path, &error), std::optional<QByteArray>("old"));
        QVERIFY(fileStamp(path));
        QVERIFY2(replaceFile(path, "new", &error), qPrintable(error));
        file = std::fopen(raw.constData(), "rb");
        QVERIFY(file);
        char read[8] = {};
        std::fread(read, 1, sizeof read - 1, file);
        std::fclose(file);
        QCOMPARE(QByteArray(read), QByteArray("new"));
    }
    // An in-place write keeps the page's old bytes beside the recovery copies
    // until it is done: gone after a finished write, left whole when neither
    // the new bytes nor the old ones reached the page (as after a crash).
    void inPlaceWrite_keepsOldBytesUntilDone() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.html"));
        const QString folder = dir.filePath(QStringLiteral("recovery"));
        writeFileBytes(path, "old bytes");
        QCOMPARE(::link(QFile::encodeName(path).constData(),
                        QFile::encodeName(dir.filePath(QStringLiteral("other.html"))).constData()),
                 0);
        QString error;
        QVERIFY2(replaceFile(path, "new bytes", &error, folder), qPrintable(error));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());

        writesLeft = 2; // the kept copy's header and bytes
        const WriteCall old = replaceWriteCall(&failAfterSomeWrites);
        const bool written = replaceFile(path, "newest", &error, folder);
        replaceWriteCall(old);
        QVERIFY(!written);
        const std::vector<OldBytes> left = leftOldBytes(folder);
        QCOMPARE(left.size(), std::size_t(1));
        QCOMPARE(left[0].documentPath, path);
        QCOMPARE(left[0].bytes, QByteArray("new bytes"));
    }
};

MIREVO_TEST(DocumentFileTest)
#include "DocumentFileTest.moc"
