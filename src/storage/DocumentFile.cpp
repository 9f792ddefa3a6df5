#include "storage/DocumentFile.h"

#include "storage/OldBytes.h"
#include "storage/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirevo {

namespace {

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

std::atomic<WriteCall> writeCall = &::write;
std::atomic<SyncCall> folderSyncCall = &::fsync;

// Writes all the bytes to the descriptor at its current position.
bool writeAllToDescriptor(int fd, QByteArrayView bytes, QString* error) {
    const WriteCall write = writeCall.load();
    constexpr qsizetype kChunk = qsizetype(1) << 30;
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n =
            write(fd, bytes.data() + done, size_t(std::min(bytes.size() - done, kChunk)));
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

void syncFolderOfNative(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0    ? QByteArray(".")
                              : slash == 0 ? QByteArray("/")
                                           : path.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    folderSyncCall.load()(fd);
    ::close(fd);
}

// Writes the whole file through a new file beside it and a rename. The new
// file takes the old one's owner, group and mode; when the owner or group
// cannot be kept, nothing is written and `ownerKept` is false.
bool replaceAtomically(const QByteArray& target, const QByteArray& bytes, const struct stat* old,
                       bool* folderRefused, bool* ownerKept, QString* error) {
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        // A new file's mode is 0666 less the umask, as for any new file.
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        *folderRefused = true;
        setError(error, fileErrorText(errno));
        return false;
    }
    auto fail = [&](int cause) {
        if (cause != 0)
            setError(error, fileErrorText(cause));
        ::close(fd);
        ::unlink(temp.constData());
        return false;
    };
    if (old) {
        if ((old->st_uid != geteuid() || old->st_gid != getegid()) &&
            ::fchown(fd, old->st_uid, old->st_gid) != 0) {
            *ownerKept = false;
            return fail(errno);
        }
        // Changing the owner may clear the set-id bits; the mode is set again.
        ::fchmod(fd, old->st_mode & 07777);
    }
    if (!writeAllToDescriptor(fd, bytes, error))
        return fail(0);
    if (::fsync(fd) != 0)
        return fail(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0 || ::rename(temp.constData(), target.constData()) != 0) {
        setError(error, fileErrorText(errno));
        ::unlink(temp.constData());
        return false;
    }
    syncFolderOfNative(target);
    return true;
}

// Overwrites the file itself, for a file with several hard links or one that
// may be written in a folder that refuses new files (or where a new file
// could not keep its owner). The old bytes are kept, synced, in
// `oldBytesFolder` until the new ones are on disk (a crash or power loss can
// tear an in-place write; the next start offers them back), and written back
// when the write fails.
bool replaceInPlace(const QByteArray& target, const QByteArray& bytes,
                    const QString& oldBytesFolder, QString* error) {
    const int fd = ::open(target.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        setError(error, fileErrorText(errno));
        return false;
    }
    QFile file;
    file.open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, file.errorString());
        return false;
    }
    std::optional<QString> kept;
    if (!oldBytesFolder.isEmpty()) {
        kept = keepOldBytes(oldBytesFolder, pathFromNative(target), old, error);
        if (!kept)
            return false; // without its old bytes kept, a torn write could not be undone
    }
    auto writeAll = [fd](const QByteArray& data, QString* why) {
        if (::lseek(fd, 0, SEEK_SET) != 0) {
            setError(why, fileErrorText(errno));
            return false;
        }
        if (!writeAllToDescriptor(fd, data, why))
            return false;
        if (::ftruncate(fd, data.size()) != 0 || ::fsync(fd) != 0) {
            setError(why, fileErrorText(errno));
            return false;
        }
        return true;
    };
    const bool written = writeAll(bytes, error);
    // The file holds whole bytes again, new or old: what was kept can go.
    if ((written || writeAll(old, nullptr)) && kept)
        QFile::remove(*kept);
    return written;
}

// The file that a write to the path changes: the target of a symbolic link.
QByteArray writeTarget(const QByteArray& path) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    if (char* real = ::realpath(path.constData(), nullptr)) {
        QByteArray resolved(real);
        ::free(real);
        return resolved;
    }
    // A link to a file not there yet: the name it points to.
    QByteArray link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.constData(), link.data(), size_t(link.size()));
    if (n <= 0)
        return path;
    link.truncate(n);
    if (link.startsWith('/'))
        return link;
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? link : path.left(slash + 1) + link;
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
        setError(error,
                 cause == ENOSPC || cause == EDQUOT ? fileErrorText(cause) : file.errorString());
        return false;
    }
    syncFolderOf(file.fileName());
    return true;
}

void syncFolderOf(const QString& path) {
    syncFolderOfNative(nativePath(QFileInfo(path).absoluteFilePath()));
}

bool writeAllBytes(QFileDevice& file, QByteArrayView bytes, QString* error) {
    if (!file.flush()) {
        setError(error, file.errorString());
        return false;
    }
    return writeAllToDescriptor(file.handle(), bytes, error);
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
    if (::stat(nativePath(path).constData(), &st) != 0)
        return std::nullopt;
    return FileStamp{quint64(st.st_dev), quint64(st.st_ino),
                     qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
                     qint64(st.st_size)};
}

std::optional<QByteArray> readOrCreateFile(const QString& path, QString* error) {
    const QByteArray name = nativePath(path);
    int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            setError(error, fileErrorText(errno));
            return std::nullopt;
        }
        ::close(fd);
        return QByteArray();
    }
    if (fd < 0) {
        setError(error, fileErrorText(errno));
        return std::nullopt;
    }
    QFile file;
    file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        setError(error, QStringLiteral("ファイルではありません"));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, file.errorString());
        return std::nullopt;
    }
    return bytes;
}

bool replaceFile(const QString& path, const QByteArray& bytes, QString* error,
                 const QString& oldBytesFolder) {
    const QByteArray target = writeTarget(nativePath(path));
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    // The file's own mode bits as well as what this process may do, which for
    // the superuser is everything.
    if (exists && (::access(target.constData(), W_OK) != 0 || (old.st_mode & 0222) == 0)) {
        setError(error, QStringLiteral("読み取り専用のファイルです"));
        return false;
    }
    if (exists && old.st_nlink > 1)
        return replaceInPlace(target, bytes, oldBytesFolder, error);
    bool folderRefused = false;
    bool ownerKept = true;
    if (replaceAtomically(target, bytes, exists ? &old : nullptr, &folderRefused, &ownerKept,
                          error))
        return true;
    if (exists && (folderRefused || !ownerKept))
        return replaceInPlace(target, bytes, oldBytesFolder, error);
    return false;
}

} // namespace mirevo
