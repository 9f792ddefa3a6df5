#include "app/RecoveryKeeper.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace mirevo {

namespace {

const QString RecoverySuffix = QStringLiteral(".mrec");
const QString LockSuffix = QStringLiteral(".lock");

QString lockPathFor(const QString& recoveryPath) {
    return recoveryPath.left(recoveryPath.size() - RecoverySuffix.size()) + LockSuffix;
}

std::unique_ptr<QLockFile> makeLock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    // Only a dead owner makes a lock stale, never its age: a program may run for days.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

RecoveryKeeper::RecoveryKeeper(const QString& folder, Snapshot snapshot, QObject* parent)
    : QObject(parent)
    , m_snapshot(std::move(snapshot))
    , m_folder(folder) {
    m_writer.setMaxThreadCount(1); // writes and removals happen in the order asked
    m_due.setSingleShot(true);
    setDelay(2000);
    connect(&m_due, &QTimer::timeout, this, &RecoveryKeeper::writeNow);
    if (folder.isEmpty() || !prepareRecoveryFolder(folder))
        return;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_filePath = QDir(folder).filePath(id + RecoverySuffix);
    m_lockPath = lockPathFor(m_filePath);
    m_lock = makeLock(m_lockPath);
    m_active = m_lock->tryLock(0);
}

RecoveryKeeper::~RecoveryKeeper() {
    m_writer.waitForDone();
}

void RecoveryKeeper::documentChanged() {
    if (!m_active) {
        if (!m_folder.isEmpty())
            failed(QStringLiteral("フォルダ「%1」に書き込めません。").arg(m_folder));
        return;
    }
    // Later changes do not put the copy off: it is due counting from the
    // first change it does not hold yet.
    if (!m_due.isActive())
        m_due.start();
}

void RecoveryKeeper::failed(const QString& reason) {
    if (m_failureSaid)
        return;
    m_failureSaid = true;
    emit copyFailed(reason);
}

void RecoveryKeeper::written() {
    m_failureSaid = false;
}

void RecoveryKeeper::writeNow() {
    m_due.stop();
    if (!m_active)
        return;
    QElapsedTimer clock;
    clock.start();
    std::optional<RecoveryRecord> snapshot = m_snapshot();
    m_lastSnapshotMs = clock.elapsed();
    if (!snapshot) {
        discard();
        return;
    }
    const quint64 generation = m_generation.load();
    m_writer.start([this, generation, record = std::move(*snapshot)] {
        // A discard asked after this snapshot wins over it.
        if (generation != m_generation.load())
            return;
        QString error;
        const bool ok = writeRecoveryFile(m_filePath, serializeRecovery(record), &error);
        // Heard on the main thread; nothing is heard once the keeper is gone.
        QMetaObject::invokeMethod(
            this, [this, ok, error] { ok ? written() : failed(error); }, Qt::QueuedConnection);
    });
}

void RecoveryKeeper::discard() {
    m_due.stop();
    if (!m_active)
        return;
    ++m_generation;
    m_writer.start([path = m_filePath] { QFile::remove(path); });
}

void RecoveryKeeper::flush() {
    m_writer.waitForDone();
}

std::vector<OrphanedRecovery> claimOrphanedRecoveries(const QString& folder) {
    std::vector<OrphanedRecovery> orphans;
    if (folder.isEmpty())
        return orphans;
    const QFileInfoList files = QDir(folder).entryInfoList(
        {QStringLiteral("*") + RecoverySuffix}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& file : files) {
        auto lock = makeLock(lockPathFor(file.filePath()));
        // A lock that cannot be taken belongs to a running program.
        if (!lock->tryLock(0))
            continue;
        orphans.push_back({file.filePath(), std::move(lock)});
    }
    // Locks of ended programs that left no copy are cleared away: taking a
    // stale lock and releasing it removes the file.
    const QFileInfoList locks =
        QDir(folder).entryInfoList({QStringLiteral("*") + LockSuffix}, QDir::Files);
    for (const QFileInfo& file : locks) {
        const QString copy = file.filePath().chopped(LockSuffix.size()) + RecoverySuffix;
        if (!QFileInfo::exists(copy))
            makeLock(file.filePath())->tryLock(0);
    }
    return orphans;
}

void removeOrphan(OrphanedRecovery& orphan) {
    QFile::remove(orphan.path);
    orphan.lock.reset(); // unlocking removes the lock file
}

QString setOrphanAside(OrphanedRecovery& orphan) {
    const QString aside = orphan.path + QStringLiteral(".damaged-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QFile::rename(orphan.path, aside);
    orphan.lock.reset();
    return aside;
}

namespace {

QString declinedFolder(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("declined"));
}

} // namespace

void keepDeclined(OrphanedRecovery& orphan) {
    const QFileInfo copy(orphan.path);
    const QString target = declinedFolder(copy.absolutePath());
    // Its time stays: the days are counted from when the copy was made.
    if (!QDir().mkpath(target) || !QFile::rename(orphan.path, QDir(target).filePath(copy.fileName())))
        QFile::remove(orphan.path);
    orphan.lock.reset();
}

void forgetDeclined(const QString& folder, int days) {
    if (folder.isEmpty())
        return;
    const QDateTime cutoff = QDateTime::currentDateTime().addDays(-days);
    const QFileInfoList files = QDir(declinedFolder(folder)).entryInfoList(
        {QStringLiteral("*") + RecoverySuffix}, QDir::Files);
    for (const QFileInfo& file : files) {
        if (file.lastModified() < cutoff)
            QFile::remove(file.filePath());
    }
}

} // namespace mirevo
