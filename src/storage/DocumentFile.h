#pragma once
// Reading and writing document files as whole byte arrays.
#include <QByteArray>
#include <QString>
#include <optional>

class QSaveFile;

namespace mirevo {

// Writes the bytes into an open save file and puts it in place; on failure
// the old file stays as it was.
bool writeAndCommit(QSaveFile& file, const QByteArray& bytes, QString* error);

// The bytes of an existing file, opened for reading only. A name that does
// not exist is created as an empty file. Nothing on failure, with the reason.
std::optional<QByteArray> readOrCreateFile(const QString& path, QString* error);

// Replaces the file as a whole through a temporary file in the same folder and
// a rename, so a failed write leaves the old file as it was. Keeps the file's
// owner, group and mode and writes through a symbolic link to its target. A
// file without any write permission is refused. When the folder refuses a new
// file, or the new file could not keep the owner or group, a writable file is
// overwritten in place instead (its old bytes are written back if that fails).
bool replaceFile(const QString& path, const QByteArray& bytes, QString* error);

} // namespace mirevo
