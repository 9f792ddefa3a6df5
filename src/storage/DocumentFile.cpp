#include "storage/DocumentFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

namespace mirevo {

namespace {

// The file's own mode bits; the "user" bits would say what this process may
// do, which for the superuser is everything.
constexpr QFileDevice::Permissions anyWrite =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// Writes the whole file through a temporary file beside it and a rename. The
// new file takes the old one's owner, group and mode; when the owner or group
// cannot be kept, nothing is written and `ownerKept` is false.
bool replaceAtomically(const QString& path, const QByteArray& bytes, const struct stat* old,
                       bool* folderRefused, bool* ownerKept, QString* error) {
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        *folderRefused = true;
        setError(error, file.errorString());
        return false;
    }
    if (old) {
        const int fd = file.handle();
        if ((old->st_uid != geteuid() || old->st_gid != getegid()) &&
            ::fchown(fd, old->st_uid, old->st_gid) != 0) {
            *ownerKept = false;
            file.cancelWriting();
            return false;
        }
        // Changing the owner may clear the set-id bits; the mode is set again.
        ::fchmod(fd, old->st_mode & 07777);
    }
    return writeAndCommit(file, bytes, error);
}

// Overwrites the file itself, for a file that may be written in a folder
// that refuses new files (or where a new file could not keep its owner). The
// old bytes are kept until the new ones are on disk and written back when the
// write fails; a crash or power loss during the write can still leave the
// file cut short, which the rename of the atomic path would not.
bool replaceInPlace(const QString& path, const QByteArray& bytes, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        setError(error, file.errorString());
        return false;
    }
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, file.errorString());
        return false;
    }
    auto writeAll = [&file](const QByteArray& data) {
        return file.seek(0) && file.write(data) == data.size() && file.resize(data.size()) &&
               file.flush() && ::fsync(file.handle()) == 0;
    };
    if (writeAll(bytes))
        return true;
    setError(error, file.errorString());
    writeAll(old);
    return false;
}

} // namespace

bool writeAndCommit(QSaveFile& file, const QByteArray& bytes, QString* error) {
    if (file.write(bytes) != bytes.size()) {
        setError(error, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

std::optional<QByteArray> readOrCreateFile(const QString& path, QString* error) {
    QFile file(path);
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        setError(error, QStringLiteral("ファイルではありません"));
        return std::nullopt;
    }
    if (!info.exists()) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            setError(error, file.errorString());
            return std::nullopt;
        }
        return QByteArray();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, file.errorString());
        return std::nullopt;
    }
    return bytes;
}

bool replaceFile(const QString& path, const QByteArray& bytes, QString* error) {
    const QFileInfo info(path);
    const QFileInfo target(info.isSymLink() ? info.symLinkTarget() : path);
    if (target.exists() && (!target.isWritable() || !(target.permissions() & anyWrite))) {
        setError(error, QStringLiteral("読み取り専用のファイルです"));
        return false;
    }
    struct stat old {};
    const bool exists =
        target.exists() && ::stat(QFile::encodeName(target.filePath()).constData(), &old) == 0;
    bool folderRefused = false;
    bool ownerKept = true;
    if (replaceAtomically(target.filePath(), bytes, exists ? &old : nullptr, &folderRefused,
                          &ownerKept, error))
        return true;
    if (exists && (folderRefused || !ownerKept))
        return replaceInPlace(target.filePath(), bytes, error);
    return false;
}

} // namespace mirevo
