/*
 * Folds a string in place, one UTF-16 unit at a time, keeping its length.
 */
#include "search/TextFolding.h"

namespace mirevo {

void foldInPlace(QString& text) {
    char16_t* data = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        data[i] = foldForSearch(data[i]);
}

} // namespace mirevo
