/*
 * Splits paths, converts file names between system bytes and text that keeps undecodable bytes,
 * and finds the help file. pathFromNative maps each byte outside a valid UTF-8 sequence to U+DC00
 * plus the byte, and nativePath turns each such character back into its byte.
 */
#include "storage/Paths.h"

#include "encoding/Utf8.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// The data folder of an installed tree, relative to its executable's folder;
// the build passes the one its install rules use.
#ifndef MIREVO_DATA_FROM_BIN
#define MIREVO_DATA_FROM_BIN "../share/mirevo"
#endif

namespace mirevo {

QString programName() {
    return QStringLiteral("Mirevo");
}

QString titleOf(const QString& path) {
    // With no '/', lastIndexOf gives -1 and mid(0) returns the whole path; "a/b.txt" gives
    // "b.txt".
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

namespace {

// Byte 0x82 becomes U+DC82. Only bytes 0x80..0xFF are kept, since a byte below 0x80 is always read
// as a character on its own.
constexpr char16_t kKeptByte = 0xDC00; // plus the byte, 0x80..0xFF

bool isKeptByte(QStringView path, qsizetype i) {
    const char16_t c = path[i].unicode();
    // A low surrogate right after a high one is the second half of a real character from a 4-byte
    // sequence, not a kept byte.
    return c >= kKeptByte + 0x80 && c <= kKeptByte + 0xFF &&
           (i == 0 || !path[i - 1].isHighSurrogate());
}

} // namespace

QString pathFromNative(QByteArrayView bytes) {
    QString path;
    path.reserve(bytes.size());
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // A result of 0 is taken as no valid sequence starting at p.
        const int length = *p < 0x80 ? 1 : utf8SequenceAt(p, end);
        if (length == 0) {
            // Only this one byte is kept; decoding resumes at the next byte, which may start a
            // valid sequence.
            path += QChar(char16_t(kKeptByte + *p++));
            continue;
        }
        path += QString::fromUtf8(reinterpret_cast<const char*>(p), length);
        p += length;
    }
    return path;
}

QByteArray nativePath(QStringView path) {
    if (!hasKeptBytes(path))
        return path.toUtf8();
    QByteArray bytes;
    qsizetype from = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!isKeptByte(path, i))
            continue;
        bytes += path.sliced(from, i - from).toUtf8();
        // U+DC82 less 0xDC00 gives back byte 0x82.
        bytes += char(path[i].unicode() - kKeptByte);
        from = i + 1;
    }
    return bytes + path.sliced(from).toUtf8();
}

bool hasKeptBytes(QStringView path) {
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (isKeptByte(path, i))
            return true;
    }
    return false;
}

QString displayPath(QStringView path) {
    QString shown = path.toString();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // shown is a same-length copy of path, so index i names the same character in both.
        if (isKeptByte(path, i))
            shown[i] = QChar(0xFFFD);
    }
    return shown;
}

QString programFolder() {
    return QCoreApplication::applicationDirPath();
}

namespace {

const QString helpName = QStringLiteral("mirevo.hlp");

QString besideProgram(const QString& programFolder) {
    return QDir(programFolder).filePath(helpName);
}

QString inDataFolder(const QString& programFolder) {
    // cleanPath folds the ".." away: "/usr/bin" with the default gives
    // "/usr/share/mirevo/mirevo.hlp".
    return QDir::cleanPath(programFolder + QStringLiteral("/" MIREVO_DATA_FROM_BIN "/") + helpName);
}

} // namespace

QString helpFilePath(const QString& programFolder) {
    if (!QFileInfo::exists(besideProgram(programFolder)) &&
        QFileInfo::exists(inDataFolder(programFolder)))
        return inDataFolder(programFolder);
    return besideProgram(programFolder);
}

bool isInstalledLayout(const QString& programFolder) {
    // True exactly when helpFilePath chose the data folder over the file beside the program.
    return helpFilePath(programFolder) != besideProgram(programFolder);
}

bool isTxtName(const QString& name) {
    return name.endsWith(QLatin1String(".txt"), Qt::CaseSensitive);
}

} // namespace mirevo
