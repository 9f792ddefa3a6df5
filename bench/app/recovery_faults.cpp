// Kills a writer of recovery copies and saves with SIGKILL at random moments
// and checks, after every kill, that the page on disk is one whole version
// and that the recovery file is absent or one whole version, never torn.
//   recovery_faults PAGE [WRITES]   (PAGE: the standard 10 MB page)
#include "app/RecoveryKeeper.h"
#include "storage/DocumentFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace mirevo;

namespace {

// Version k of the page: a marker line, then the page.
QByteArray marker(int version) {
    return QStringLiteral("<!-- version %1 -->\n").arg(version, 8, 10, QLatin1Char('0')).toUtf8();
}

// The version whose whole bytes these are, or -1.
int versionOf(const QByteArray& bytes, const QByteArray& pageHash, qsizetype pageSize) {
    const qsizetype markerSize = marker(0).size();
    if (bytes.size() != markerSize + pageSize || !bytes.startsWith("<!-- version "))
        return -1;
    const QByteArray rest = bytes.mid(markerSize);
    if (QCryptographicHash::hash(rest, QCryptographicHash::Sha1) != pageHash)
        return -1;
    return bytes.mid(13, 8).toInt();
}

// The child: alternately a recovery copy and a save, counting each on the pipe.
[[noreturn]] void writeForever(const QString& folder, const QString& pagePath,
                               const QByteArray& page, int firstVersion, int progressFd) {
    int version = firstVersion;
    QString text;
    RecoveryKeeper keeper(folder, [&] {
        RecoveryRecord record;
        record.documentPath = pagePath;
        record.encoding = utf8Encoding();
        record.lineBreak = LineBreak::Lf;
        record.text = text;
        return std::optional(record);
    });
    for (;;) {
        ++version;
        const QByteArray bytes = marker(version) + page;
        text = QString::fromUtf8(bytes);
        keeper.writeNow();
        keeper.flush();
        if (write(progressFd, "r", 1) != 1)
            _exit(1);
        replaceFile(pagePath, bytes, nullptr);
        if (write(progressFd, "s", 1) != 1)
            _exit(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: recovery_faults PAGE [WRITES]\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray page = source.readAll();
    const QByteArray pageHash = QCryptographicHash::hash(page, QCryptographicHash::Sha1);
    const int wanted = argc > 2 ? std::atoi(argv[2]) : 200;

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    const QString pagePath = dir.filePath(QStringLiteral("page.html"));
    replaceFile(pagePath, marker(0) + page, nullptr);

    int recoveryWrites = 0, saves = 0, kills = 0, torn = 0, lastVersion = 0;
    int pagesWhole = 0, recoveryAbsent = 0, recoveryWhole = 0;
    auto* random = QRandomGenerator::global();
    while (recoveryWrites < wanted || saves < wanted) {
        int fds[2];
        if (pipe(fds) != 0)
            return 2;
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            writeForever(folder, pagePath, page, lastVersion, fds[1]);
        }
        close(fds[1]);
        usleep(useconds_t(random->bounded(20000, 1500000)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ++kills;
        char progress[4096];
        ssize_t got;
        while ((got = read(fds[0], progress, sizeof progress)) > 0) {
            for (ssize_t i = 0; i < got; ++i)
                ++(progress[i] == 'r' ? recoveryWrites : saves);
        }
        close(fds[0]);

        QFile pageFile(pagePath);
        pageFile.open(QIODevice::ReadOnly);
        const int pageVersion = versionOf(pageFile.readAll(), pageHash, page.size());
        if (pageVersion < 0)
            ++torn;
        else
            ++pagesWhole;
        lastVersion = qMax(lastVersion, pageVersion) + 1000;

        // The killed writer's copy, as the next start-up would find it.
        for (OrphanedRecovery& orphan : claimOrphanedRecoveries(folder)) {
            QFile file(orphan.path);
            file.open(QIODevice::ReadOnly);
            const auto record = parseRecovery(file.readAll(), nullptr);
            if (!record || versionOf(record->text.toUtf8(), pageHash, page.size()) < 0)
                ++torn;
            else
                ++recoveryWhole;
            removeOrphan(orphan);
        }
        // Temporary files of interrupted writes are no copies.
        recoveryAbsent = kills - recoveryWhole;
        if (kills % 20 == 0)
            std::fprintf(stderr, "%d kills, %d recovery writes, %d saves, %d torn\n", kills,
                         recoveryWrites, saves, torn);
    }
    std::printf("kills %d, recovery writes %d, saves %d\n", kills, recoveryWrites, saves);
    std::printf("page whole after a kill: %d of %d; recovery file whole: %d, absent: %d; torn: "
                "%d\n",
                pagesWhole, kills, recoveryWhole, recoveryAbsent, torn);
    return torn == 0 ? 0 : 1;
}
