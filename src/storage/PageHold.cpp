/*
 * Marks a page as open by taking, without waiting, a lock file named by a digest of its native
 * path.
 */
#include "storage/PageHold.h"

#include "storage/Paths.h"
#include "storage/RecoveryFile.h"

#include <QCryptographicHash>
#include <QLockFile>

namespace mirevo {

PageHold holdPage(const QString& folder, const QString& path) {
    PageHold hold;
    if (folder.isEmpty() || !prepareRecoveryFolder(folder))
        return hold;
    const QByteArray name =
        QCryptographicHash::hash(nativePath(path), QCryptographicHash::Sha256).toHex().left(32);
    auto lock = std::make_shared<QLockFile>(folder + QLatin1Char('/') + QString::fromLatin1(name) +
                                            QStringLiteral(".page"));
    lock->setStaleLockTime(0); // held as long as its program runs
    if (lock->tryLock(0))
        hold.lock = std::move(lock);
    else
        hold.heldElsewhere = lock->error() == QLockFile::LockFailedError;
    return hold;
}

} // namespace mirevo
