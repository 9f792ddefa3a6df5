/*
 * Saves an open document's text and settings as a recovery file and reads them back.
 * serializeRecovery writes a magic line, percent-encoded key=value header lines, a blank line and
 * the UTF-8 body; parseRecovery accepts the bytes only when the body's length and SHA-256 match
 * the header. writeRecoveryFile replaces the file whole, readable by its owner alone, in a folder
 * that prepareRecoveryFolder creates owner-only.
 */
#include "platform/RecoveryFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace mirevo {

namespace {

const QByteArray Magic = QByteArrayLiteral("MIREVO-RECOVERY 1");

QByteArray lineBreakName(LineBreak lineBreak) {
    return lineBreak == LineBreak::Lf ? QByteArrayLiteral("lf") : QByteArrayLiteral("crlf");
}

// Any other name gives nullopt, which parseRecovery treats as a damaged file.
std::optional<LineBreak> lineBreakFromName(const QByteArray& name) {
    if (name == "lf")
        return LineBreak::Lf;
    if (name == "crlf")
        return LineBreak::CrLf;
    return std::nullopt;
}

// Hex text of the digest, so that it fits in a header line beside the other values.
QByteArray digest(const QByteArray& body) {
    return QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
}

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

} // namespace

QByteArray serializeRecovery(const RecoveryRecord& record) {
    const QByteArray body = record.text.toUtf8();
    // Names may hold any character, a line break included: they are stored
    // percent-encoded, one per line.
    QByteArray out = Magic + '\n';
    out += "path=" + QUrl::toPercentEncoding(record.documentPath) + '\n';
    out += "title=" + QUrl::toPercentEncoding(record.documentTitle) + '\n';
    out +=
        "encoding=" + QUrl::toPercentEncoding(QString::fromLatin1(record.encoding.icuName)) + '\n';
    out += "bom=" + QByteArray(record.encoding.bom ? "1" : "0") + '\n';
    out += "linebreak=" + lineBreakName(record.lineBreak) + '\n';
    out += "length=" + QByteArray::number(body.size()) + '\n';
    out += "sha256=" + digest(body) + '\n';
    out += '\n';
    out += body;
    return out;
}

std::optional<RecoveryRecord> parseRecovery(const QByteArray& bytes, QString* error) {
    // The first blank line ends the header; percent-encoding keeps any '\n' out of the header
    // values, so only the body may hold one.
    const qsizetype headerEnd = bytes.indexOf("\n\n");
    if (!bytes.startsWith(Magic + '\n') || headerEnd < 0) {
        setError(error, QStringLiteral("復元ファイルの形式が正しくありません"));
        return std::nullopt;
    }
    QHash<QByteArray, QByteArray> fields;
    // mid(1) skips the magic line; a line without '=' or starting with it is dropped, and a
    // repeated key keeps its last value.
    for (const QByteArray& line : bytes.left(headerEnd).split('\n').mid(1)) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            fields.insert(line.left(eq), line.mid(eq + 1));
    }
    const QByteArray body = bytes.mid(headerEnd + 2);
    bool lengthOk = false;
    const qsizetype length = fields.value("length").toLongLong(&lengthOk);
    const auto lineBreak = lineBreakFromName(fields.value("linebreak"));
    // A body cut short or altered fails the length or digest check: for example, length=10 with a
    // 7-byte body is rejected.
    if (!lengthOk || length != body.size() || digest(body) != fields.value("sha256") ||
        !lineBreak || !fields.contains("path") || !fields.contains("encoding")) {
        setError(error, QStringLiteral("復元ファイルが壊れているか、途中で切れています"));
        return std::nullopt;
    }
    RecoveryRecord record;
    record.documentPath = QUrl::fromPercentEncoding(fields.value("path"));
    record.documentTitle = QUrl::fromPercentEncoding(fields.value("title"));
    record.encoding.icuName = QUrl::fromPercentEncoding(fields.value("encoding")).toLatin1();
    record.encoding.bom = fields.value("bom") == "1";
    record.lineBreak = *lineBreak;
    record.text = QString::fromUtf8(body);
    return record;
}

bool writeRecoveryFile(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    // Without the direct-write fallback, a folder where no temporary file can be made fails
    // instead of having the target written in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A short write cancels, so the old file stays as it was.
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

QString recoveryFolderPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/mirevo/recovery");
}

bool prepareRecoveryFolder(const QString& folder) {
    QDir dir(folder);
    // mkpath also makes any missing parents; an existing folder still gets its permissions set to
    // owner-only.
    if (!dir.exists() && !QDir().mkpath(folder))
        return false;
    return QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner);
}

} // namespace mirevo
