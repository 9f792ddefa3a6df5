/*
 * Keeps a page's old bytes in a file of their own and finds them again at start-up. keepOldBytes
 * writes a header (a fixed first line, the percent-encoded native path, the SHA-256 hex digest of
 * the bytes, a blank line) followed by the bytes, syncs the file and its folder, and returns the
 * file's path. leftOldBytes hands each kept file, oldest first, to parse, skips files whose
 * program still runs, and deletes any file that parse rejects.
 */
#include "storage/OldBytes.h"

#include "storage/DocumentFile.h"
#include "storage/Paths.h"
#include "storage/RecoveryFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace mirevo {

namespace {

const QByteArray Magic = QByteArrayLiteral("MIREVO-OLD-BYTES 1");
const QString Suffix = QStringLiteral(".old");

QByteArray digest(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The kept file's name starts with its program's process id. This program
// looks only at start-up, before it writes any: its own id was an ended
// program's.
bool otherProgramRunning(const QString& fileName) {
    bool ok = false;
    // The id is the text before the first '-': for "1234-k3x.old" it is 1234. A name that is not a
    // number counts as no running program, so its file is examined.
    const qint64 pid = fileName.section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
    // Signal 0 only checks that the process exists; EPERM means it exists but belongs to another
    // user, so it still counts as running.
    return ok && pid > 0 && pid != ::getpid() && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

std::optional<OldBytes> parse(const QString& keptAt, const QByteArray& file) {
    const qsizetype headerEnd = file.indexOf("\n\n");
    // The path is percent-encoded and the digest is hex, so no header line is empty and the first
    // blank line ends the header.
    if (!file.startsWith(Magic + '\n') || headerEnd < 0)
        return std::nullopt;
    QByteArray path;
    QByteArray sum;
    for (const QByteArray& line : file.left(headerEnd).split('\n').mid(1)) {
        if (line.startsWith("path="))
            path = QByteArray::fromPercentEncoding(line.mid(5));
        else if (line.startsWith("sha256="))
            sum = line.mid(7);
    }
    const QByteArray bytes = file.mid(headerEnd + 2);
    // The header is written before the bytes, so a file cut short leaves a body whose digest no
    // longer matches.
    if (path.isEmpty() || sum != digest(bytes))
        return std::nullopt;
    return OldBytes{keptAt, pathFromNative(path), bytes};
}

} // namespace

std::optional<QString> keepOldBytes(const QString& folder, const QString& documentPath,
                                    QByteArrayView bytes, QString* error) {
    if (!prepareRecoveryFolder(folder)) {
        if (error)
            *error = fileErrorText(errno);
        return std::nullopt;
    }
    const QString keptAt = folder + QLatin1Char('/') + QString::number(::getpid()) +
                           QLatin1Char('-') +
                           QString::number(QRandomGenerator::global()->generate(), 36) + Suffix;
    // O_EXCL never reuses an existing name: a taken name fails the call. Mode 0600 keeps the old
    // text to its owner.
    const int fd = ::open(QFile::encodeName(keptAt).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = fileErrorText(errno);
        return std::nullopt;
    }
    QFile file;
    file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    const QByteArray header = Magic + "\npath=" + nativePath(documentPath).toPercentEncoding() +
                              "\nsha256=" + digest(bytes) + "\n\n";
    QString why;
    if (!writeAllBytes(file, header, &why) || !writeAllBytes(file, bytes, &why) ||
        ::fsync(fd) != 0) {
        if (error)
            *error = why.isEmpty() ? fileErrorText(errno) : why;
        file.close();
        QFile::remove(keptAt);
        return std::nullopt;
    }
    file.close();
    syncFolderOf(keptAt);
    return keptAt;
}

std::vector<OldBytes> leftOldBytes(const QString& folder) {
    std::vector<OldBytes> left;
    if (folder.isEmpty())
        return left;
    const QFileInfoList files = QDir(folder).entryInfoList(
        {QStringLiteral("*") + Suffix}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& info : files) {
        if (otherProgramRunning(info.fileName()))
            continue;
        QFile file(info.filePath());
        // A file that cannot be opened is left where it is, unlike a damaged one.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        std::optional<OldBytes> old = parse(info.filePath(), file.readAll());
        file.close();
        if (old)
            left.push_back(std::move(*old));
        else
            QFile::remove(info.filePath());
    }
    return left;
}

} // namespace mirevo
