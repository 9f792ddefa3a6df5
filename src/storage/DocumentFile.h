#pragma once
// Reading and writing document files as whole byte arrays.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

#include <sys/types.h>

class QFileDevice;
class QSaveFile;

namespace mirevo {

// Writes the bytes into an open save file and puts it in place, then syncs
// the folder; on failure the old file stays as it was.
bool writeAndCommit(QSaveFile& file, const QByteArray& bytes, QString* error);

// Writes all the bytes at the open file's current position, past its
// buffer, so that the system's own error is known.
bool writeAllBytes(QFileDevice& file, QByteArrayView bytes, QString* error);

// What a failed file operation tells the user: a full disk (or quota) in
// words of its own, any other error as the system words it.
QString fileErrorText(int error);

// Syncs the folder that holds the file, so that a rename into it survives a
// power cut. Best effort: some file systems cannot sync a folder.
void syncFolderOf(const QString& path);

// The system calls that file bytes are written and folders synced with.
// Tests put in ones that fail as a full disk does or that record what was
// synced; each returns the one it replaces.
using WriteCall = ssize_t (*)(int fd, const void* data, size_t size);
WriteCall replaceWriteCall(WriteCall call);
using SyncCall = int (*)(int fd);
SyncCall replaceFolderSyncCall(SyncCall call);

// What tells one version of a file from another: the file's identity and the
// time and size of its last change. Another writer, or a save by another
// window, changes it.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 modifiedNs = 0;
    qint64 size = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at the path (through a symbolic link); nothing when
// there is no such file.
std::optional<FileStamp> fileStamp(const QString& path);

// The bytes of an existing file, opened for reading only. A name that does
// not exist is created as an empty file. Nothing on failure, with the reason.
// Here and below, paths may hold bytes kept as lone surrogates (Paths.h).
std::optional<QByteArray> readOrCreateFile(const QString& path, QString* error);

// Replaces the file as a whole through a new file in the same folder and
// a rename, so a failed write leaves the old file as it was. Keeps the file's
// owner, group and mode and writes through a symbolic link to its target. A
// file without any write permission is refused. A file with more than one
// hard link is overwritten in place, so that every name shows the new text.
// So is a writable file when the folder refuses a new file, or when the new
// file could not keep the owner or group; its old bytes are then kept in
// `oldBytesFolder` (when given) until the write is done, and written back
// if it fails.
bool replaceFile(const QString& path, const QByteArray& bytes, QString* error,
                 const QString& oldBytesFolder = {});

} // namespace mirevo
