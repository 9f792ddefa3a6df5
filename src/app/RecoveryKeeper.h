#pragma once
// Keeps a copy of the unsaved document in a recovery file, so that a crash or
// a power cut loses at most a moment of typing: written at most two seconds
// after the first change that no copy holds yet, however the typing goes on,
// on a worker thread, and removed when the document is saved or given up.
#include "storage/RecoveryFile.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

namespace mirevo {

class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // The document as it stands, or nothing when it has no unsaved changes.
    using Snapshot = std::function<std::optional<RecoveryRecord>()>;

    // Takes this program's lock in the folder; without a usable folder the
    // keeper does nothing.
    RecoveryKeeper(const QString& folder, Snapshot snapshot, QObject* parent = nullptr);
    ~RecoveryKeeper() override;

    bool isActive() const { return m_active; }
    QString filePath() const { return m_filePath; }
    QString lockPath() const { return m_lockPath; }
    // How long after the first change not yet in a copy the copy is taken.
    void setDelay(int ms) { m_due.setInterval(ms); }

    // The document has unsaved changes: a copy follows within the delay.
    void documentChanged();
    // Takes a snapshot now and writes it on the worker thread (or removes
    // the copy when the document turns out unchanged).
    void writeNow();
    // The document was saved or given up: its copy goes away.
    void discard();
    // Waits until every queued write or removal is done.
    void flush();
    // How long the last snapshot held the main thread, in milliseconds.
    qint64 lastSnapshotMs() const { return m_lastSnapshotMs; }

signals:
    // No copy can be kept (the folder cannot be written, the disk is full):
    // said once, until a copy is written again.
    void copyFailed(const QString& reason);

private:
    void failed(const QString& reason);
    void written();

    bool m_active = false;
    QString m_filePath;
    QString m_lockPath;
    Snapshot m_snapshot;
    std::unique_ptr<QLockFile> m_lock;
    QThreadPool m_writer;
    QTimer m_due;
    QString m_folder;
    bool m_failureSaid = false;
    std::atomic<quint64> m_generation{0};
    qint64 m_lastSnapshotMs = 0;
};

// A recovery file left by a program that is no longer running; its lock is
// held while the user decides.
struct OrphanedRecovery {
    QString path;
    std::unique_ptr<QLockFile> lock;
};

// The recovery files in the folder whose program has ended, oldest first,
// with their locks taken; files of running programs are left alone.
std::vector<OrphanedRecovery> claimOrphanedRecoveries(const QString& folder);
// Removes the file and releases its lock.
void removeOrphan(OrphanedRecovery& orphan);
// Keeps a damaged file aside (renamed) and releases its lock.
QString setOrphanAside(OrphanedRecovery& orphan);

// Copies the user chose not to restore wait this many days in the folder's
// "declined" folder, in case the answer was a slip.
constexpr int DeclinedDays = 7;
// Moves the file into the declined folder and releases its lock.
void keepDeclined(OrphanedRecovery& orphan);
// Deletes the declined copies older than `days`.
void forgetDeclined(const QString& folder, int days);

} // namespace mirevo
