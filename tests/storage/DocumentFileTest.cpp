// Whole-file reads and atomic replacement, on real files.
#include "storage/DocumentFile.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace mirevo;
using mirevo::test::readFileBytes;
using mirevo::test::writeFileBytes;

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
};

MIREVO_TEST(DocumentFileTest)
#include "DocumentFileTest.moc"
