#pragma once
// The comparison used when letter case is not to be matched: each character is
// folded to one representative, so that a match keeps the keyword's length.
#include <QChar>
#include <QString>

namespace mirevo {

// Upper-case ASCII letters become lower case; full-width ASCII forms (letters,
// digits, signs) and the ideographic space become their ASCII counterparts;
// katakana becomes hiragana. Everything else stays as it is.
inline char16_t foldForSearch(char16_t c) {
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 0x20) : c;
    if (c >= 0xFF01 && c <= 0xFF5E) {
        const char16_t ascii = char16_t(c - 0xFF01 + 0x21);
        return (ascii >= u'A' && ascii <= u'Z') ? char16_t(ascii + 0x20) : ascii;
    }
    if (c == 0x3000)
        return u' ';
    // Katakana ァ..ヶ and the iteration marks ヽヾ have hiragana twins 0x60 below.
    if ((c >= 0x30A1 && c <= 0x30F6) || c == 0x30FD || c == 0x30FE)
        return char16_t(c - 0x60);
    return c;
}

// Folds every character of the text in place.
void foldInPlace(QString& text);

} // namespace mirevo
