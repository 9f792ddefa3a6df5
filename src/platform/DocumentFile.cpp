/*
 * Reads a document, creating it empty when missing, and replaces one through a save file. Failures
 * return nullopt or false, with the reason written to error when that pointer is non-null.
 */
#include "platform/DocumentFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

} // namespace

std::optional<QByteArray> readOrCreateFile(const QString& path, QString* error) {
    QFile file(path);
    const QFileInfo info(path);
    // A directory or other non-file at the path is refused rather than read.
    if (info.exists() && !info.isFile()) {
        setError(error, QStringLiteral("ファイルではありません"));
        return std::nullopt;
    }
    if (!info.exists()) {
        // NewOnly fails if the file has appeared since the check, instead of truncating it.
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
    // A symbolic link is resolved, so its target is replaced and the link itself stays.
    const QFileInfo target(info.isSymLink() ? info.symLinkTarget() : path);
    if (target.exists() && (!target.isWritable() || !(target.permissions() & anyWrite))) {
        setError(error, QStringLiteral("読み取り専用のファイルです"));
        return false;
    }
    QSaveFile file(target.filePath());
    // Without the direct-write fallback, a folder where no temporary file can be made fails the
    // open instead of being overwritten in place, so the old file stays whole until commit renames
    // over it.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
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

} // namespace mirevo
