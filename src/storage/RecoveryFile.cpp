/*
 * Turns a recovery record into bytes and back, and writes them to disk. serializeRecovery puts a
 * fixed first line, key=value lines (names percent-encoded, then the body's length and SHA-256
 * digest) and a blank line before the text in UTF-8. parseRecovery accepts the bytes only when the
 * first line, length, digest, line break name, path and encoding all check out. writeRecoveryFile
 * commits through a save file with owner-only permissions, and prepareRecoveryFolder makes the
 * folder and limits it to its owner.
 */
#include "storage/RecoveryFile.h"

#include "storage/DocumentFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <array>
#include <memory>

namespace mirevo {

namespace {

const QByteArray Magic = QByteArrayLiteral("MIREVO-RECOVERY 1");

QByteArray lineBreakName(LineBreak lineBreak) {
    // CrLf, and any value outside the three, ends up as "crlf".
    switch (lineBreak) {
    case LineBreak::Lf:
        return QByteArrayLiteral("lf");
    case LineBreak::Cr:
        return QByteArrayLiteral("cr");
    case LineBreak::CrLf:
        break;
    }
    return QByteArrayLiteral("crlf");
}

// Any other name gives nothing, which makes parseRecovery reject the file.
std::optional<LineBreak> lineBreakFromName(const QByteArray& name) {
    if (name == "lf")
        return LineBreak::Lf;
    if (name == "crlf")
        return LineBreak::CrLf;
    if (name == "cr")
        return LineBreak::Cr;
    return std::nullopt;
}

QByteArray digest(QByteArrayView body) {
    return QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
}

// The size of text.toUtf8(), where a surrogate without its pair becomes '?'.
qsizetype utf8Size(QStringView text) {
    // Lets serializeRecovery reserve the exact size up front: "a" counts 1, U+00E9 counts 2,
    // U+3042 counts 3, a surrogate pair 4, and a lone surrogate 1 for its '?'.
    qsizetype size = 0;
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            size += 1;
        else if (c < 0x800)
            size += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            size += 4;
            ++i;
        } else if (QChar::isSurrogate(c))
            size += 1;
        else
            size += 3;
    }
    return size;
}

// Appends text.toUtf8() a slice at a time, never splitting a surrogate pair.
void appendUtf8(QByteArray& out, QStringView text) {
    // Each toUtf8 call then makes a temporary array for one slice instead of one for the whole
    // text.
    constexpr qsizetype Slice = 64 * 1024;
    for (qsizetype at = 0, end = 0; at < text.size(); at = end) {
        end = std::min(at + Slice, text.size());
        // If the slice would end between the halves of a pair, it takes one more character; split,
        // each half would encode as '?'.
        if (end < text.size() && text[end - 1].isHighSurrogate() && text[end].isLowSurrogate())
            ++end;
        out += text.sliced(at, end - at).toUtf8();
    }
}

// Byte forms as "char:code" pairs in hex, then the escape choices by name.
const std::array<std::pair<const char*, bool ByteForms::*>, 5> FormFlags{{
    {"jis1978", &ByteForms::jis1978},
    {"romanAfterKanji", &ByteForms::romanAfterKanji},
    {"controlsInRoman", &ByteForms::controlsInRoman},
    {"halfWidthKana", &ByteForms::halfWidthKana},
    {"noFinalReset", &ByteForms::noFinalReset},
}};

QByteArray formsField(const ByteForms& forms) {
    QByteArrayList parts;
    // A character 0x41 with code 0x2d21 is written "41:2d21".
    for (const auto& [c, code] : forms.codes)
        parts << QByteArray::number(c, 16) + ':' + QByteArray::number(code, 16);
    // Sorting as text makes the field independent of the order codes is walked in.
    std::sort(parts.begin(), parts.end());
    // Only true flags are written, after the codes and in FormFlags order.
    for (const auto& [name, flag] : FormFlags) {
        if (forms.*flag)
            parts << name;
    }
    return parts.join(',');
}

std::shared_ptr<const ByteForms> formsFromField(const QByteArray& field) {
    // An empty field means no forms; a non-null forms with no codes and no flags writes an empty
    // field and so reads back as none.
    if (field.isEmpty())
        return {};
    auto forms = std::make_shared<ByteForms>();
    for (const QByteArray& part : field.split(',')) {
        const qsizetype colon = part.indexOf(':');
        // A part with a colon after at least one character is a code; anything else is matched
        // against the flag names, and an unknown name is ignored.
        if (colon > 0) {
            forms->codes[char16_t(part.left(colon).toUInt(nullptr, 16))] =
                std::uint16_t(part.mid(colon + 1).toUInt(nullptr, 16));
            continue;
        }
        for (const auto& [name, flag] : FormFlags) {
            if (part == name)
                (*forms).*flag = true;
        }
    }
    return forms;
}

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

} // namespace

QByteArray serializeRecovery(const RecoveryRecord& record) {
    // Names may hold any character, a line break included: they are stored
    // percent-encoded, one per line.
    QByteArray names = "path=" + QUrl::toPercentEncoding(record.documentPath) + '\n';
    names += "title=" + QUrl::toPercentEncoding(record.documentTitle) + '\n';
    names +=
        "encoding=" + QUrl::toPercentEncoding(QString::fromLatin1(record.encoding.icuName)) + '\n';
    names += "bom=" + QByteArray(record.encoding.bom ? "1" : "0") + '\n';
    names += "linebreak=" + lineBreakName(record.lineBreak) + '\n';
    if (record.encoding.forms)
        names += "forms=" + formsField(*record.encoding.forms) + '\n';
    if (!record.partlyShownWarning.isEmpty())
        names += "partly=" + QUrl::toPercentEncoding(record.partlyShownWarning) + '\n';
    // Written only when set; a missing field reads back as false.
    if (record.substituted)
        names += "substituted=1\n";
    // The text is encoded once, straight into the buffer returned, behind room
    // for the header; the header goes in front once the body's length and
    // digest are known.
    const qsizetype room = Magic.size() + names.size() + 128;
    QByteArray out;
    // Reserving the exact size means appendUtf8 never reallocates, so the body stays where it was
    // written.
    out.reserve(room + utf8Size(record.text));
    out.resize(room);
    appendUtf8(out, record.text);
    const QByteArrayView body = QByteArrayView(out).sliced(room);
    const QByteArray header = Magic + '\n' + names + "length=" + QByteArray::number(body.size()) +
                              '\n' + "sha256=" + digest(body) + "\n\n";
    // The header is placed to end exactly where the body begins; with room 200 and a header of 170
    // bytes, start is 30 and the first 30 bytes are dropped.
    const qsizetype start = room - header.size();
    std::copy(header.begin(), header.end(), out.begin() + start);
    out.remove(0, start); // leaves the room unused rather than moving the text
    return out;
}

std::optional<RecoveryRecord> parseRecovery(const QByteArray& bytes, QString* error) {
    // Header lines are never empty, so the first blank line is where the body starts, even when
    // the text itself holds blank lines.
    const qsizetype headerEnd = bytes.indexOf("\n\n");
    if (!bytes.startsWith(Magic + '\n') || headerEnd < 0) {
        setError(error, QStringLiteral("復元ファイルの形式が正しくありません"));
        return std::nullopt;
    }
    QHash<QByteArray, QByteArray> fields;
    // mid(1) skips the first line. A line without '=' or starting with it is ignored, and a
    // repeated key keeps its last value.
    for (const QByteArray& line : bytes.left(headerEnd).split('\n').mid(1)) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            fields.insert(line.left(eq), line.mid(eq + 1));
    }
    const QByteArrayView body = QByteArrayView(bytes).sliced(headerEnd + 2);
    bool lengthOk = false;
    const qsizetype length = fields.value("length").toLongLong(&lengthOk);
    const auto lineBreak = lineBreakFromName(fields.value("linebreak"));
    // The length check catches a file cut short; the digest catches changed bytes. Title, bom,
    // forms, partly and substituted may be missing and take empty or false values.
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
    // An absent forms field gives a null pointer.
    record.encoding.forms = formsFromField(fields.value("forms"));
    record.lineBreak = *lineBreak;
    record.partlyShownWarning = QUrl::fromPercentEncoding(fields.value("partly"));
    record.substituted = fields.value("substituted") == "1";
    record.text = QString::fromUtf8(body);
    return record;
}

bool writeRecoveryFile(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    // Without the fallback, a folder where no temporary file can be made fails the open instead of
    // the file being written directly.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    // Recovery text stays readable and writable by its owner only.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return writeAndCommit(file, bytes, error);
}

QString recoveryFolderPath() {
    // With Qt's defaults on Linux this lies under ~/.local/share.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/mirevo/recovery");
}

bool prepareRecoveryFolder(const QString& folder) {
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder))
        return false;
    // Mode 0700 is applied even to a folder that already exists; a failure here makes callers such
    // as holdPage and keepOldBytes treat the folder as unusable.
    return QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner);
}

} // namespace mirevo
