#pragma once
// The mark of a page that a running program has open: a lock file per page,
// named by a digest of its path, in a folder all windows of the program
// share. Another window that opens the page finds it held and can say so.
#include <QString>

#include <memory>

class QLockFile;

namespace mirevo {

struct PageHold {
    std::shared_ptr<QLockFile> lock; // null when another program holds the page
    bool heldElsewhere = false;
};

// Takes the page's mark in the folder (made when missing). Nothing is held
// when the folder is empty or cannot be written.
PageHold holdPage(const QString& folder, const QString& path);

} // namespace mirevo
