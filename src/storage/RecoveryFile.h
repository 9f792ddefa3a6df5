#pragma once
// The recovery file of an unsaved document: what is needed to bring the
// document back after a crash as it was (its path, encoding with the byte
// forms it was read in, line breaks, text, and what its session knew of the
// bytes it could not show), in a form whose damage or truncation is detected
// on reading.
#include "encoding/LineBreak.h"
#include "encoding/TextCodec.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace mirevo {

struct RecoveryRecord {
    QString documentPath; // empty for an untitled document
    QString documentTitle;
    TextEncoding encoding;
    LineBreak lineBreak = LineBreak::CrLf;
    QString text; // the file's text: each line with its own break
    // The file was not shown whole (cut at a NUL, bytes that are no
    // character): the question a save over it asks first; empty when none.
    QString partlyShownWarning;
    // The text holds substitutes for bytes that are no character.
    bool substituted = false;
};

QByteArray serializeRecovery(const RecoveryRecord& record);
// The record, or nothing (with the reason) when the bytes are damaged or cut.
std::optional<RecoveryRecord> parseRecovery(const QByteArray& bytes, QString* error);

// Writes the file as a whole through a temporary file and a rename, readable
// by its owner only; a crash during the write leaves the previous file whole.
bool writeRecoveryFile(const QString& path, const QByteArray& bytes, QString* error);
// The user's recovery folder: ~/.local/share/mirevo/recovery (following XDG_DATA_HOME).
QString recoveryFolderPath();
// Makes the folder (and its parents) when missing, accessible to its owner only.
bool prepareRecoveryFolder(const QString& folder);

} // namespace mirevo
