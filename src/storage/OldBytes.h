#pragma once
// The old bytes of a page about to be overwritten in place (a page with hard
// links, or one in a folder the user may not write). They are kept, synced,
// beside the recovery copies until the new bytes are on disk, so that a write
// cut short by a crash or power loss can be undone at the next start.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

namespace mirevo {

struct OldBytes {
    QString keptAt;       // the file in the folder
    QString documentPath; // the page they belong to (may hold kept bytes, Paths.h)
    QByteArray bytes;
};

// Writes and syncs the page's old bytes into the folder (made when missing);
// the file they were kept in, or nothing (with the reason).
std::optional<QString> keepOldBytes(const QString& folder, const QString& documentPath,
                                    QByteArrayView bytes, QString* error);

// The old bytes left by programs that ended during an in-place write, oldest
// first; those of running programs are left alone. A kept file that is cut or
// damaged was being written when its program ended, before the page was
// touched: it is removed.
std::vector<OldBytes> leftOldBytes(const QString& folder);

} // namespace mirevo
