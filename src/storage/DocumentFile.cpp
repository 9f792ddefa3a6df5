#include "storage/DocumentFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include <fcntl.h>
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

std::atomic<WriteCall> writeCall = &::write;
std::atomic<SyncCall> folderSyncCall = &::fsync;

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
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        setError(error, file.errorString());
        return false;
    }
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, file.errorString());
        return false;
    }
    auto writeAll = [&file](const QByteArray& data, QString* why) {
        if (!file.seek(0) || !writeAllBytes(file, data, why))
            return false;
        if (!file.resize(data.size()) || ::fsync(file.handle()) != 0) {
            setError(why, fileErrorText(errno));
            return false;
        }
        return true;
    };
    if (writeAll(bytes, error))
        return true;
    writeAll(old, nullptr);
    return false;
}

} // namespace

bool writeAndCommit(QSaveFile& file, const QByteArray& bytes, QString* error) {
    if (!writeAllBytes(file, bytes, error)) {
        file.cancelWriting();
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        const int cause = errno;
        setError(error, cause == ENOSPC || cause == EDQUOT ? fileErrorText(cause)
                                                           : file.errorString());
        return false;
    }
    syncFolderOf(file.fileName());
    return true;
}

void syncFolderOf(const QString& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    folderSyncCall.load()(fd);
    ::close(fd);
}

bool writeAllBytes(QFileDevice& file, QByteArrayView bytes, QString* error) {
    if (!file.flush()) {
        setError(error, file.errorString());
        return false;
    }
    const int fd = file.handle();
    const WriteCall write = writeCall.load();
    constexpr qsizetype kChunk = qsizetype(1) << 30;
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, size_t(std::min(bytes.size() - done, kChunk)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            setError(error, fileErrorText(n < 0 ? errno : ENOSPC));
            return false;
        }
        done += n;
    }
    return true;
}

QString fileErrorText(int error) {
    if (error == ENOSPC || error == EDQUOT)
        return QStringLiteral("ディスクの空き容量が足りません。");
    return qt_error_string(error);
}

WriteCall replaceWriteCall(WriteCall call) {
    return writeCall.exchange(call);
}

SyncCall replaceFolderSyncCall(SyncCall call) {
    return folderSyncCall.exchange(call);
}

std::optional<FileStamp> fileStamp(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileStamp{quint64(st.st_dev), quint64(st.st_ino),
                     qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
                     qint64(st.st_size)};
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
    if (exists && old.st_nlink > 1)
        return replaceInPlace(target.filePath(), bytes, error);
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
