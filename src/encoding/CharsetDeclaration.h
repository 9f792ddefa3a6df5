#pragma once
// Finding the charset that a page declares in a meta tag, in the editor's
// text, so that it can be rewritten when the page is saved in another encoding.
#include <QStringView>

#include <optional>

namespace mirevo {

struct TextSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const TextSpan&) const = default;
};

// The value of the first charset declaration among the first 8,192
// characters: <meta charset="x"> or <meta http-equiv=… content="…; charset=x">.
std::optional<TextSpan> findCharsetDeclaration(QStringView text);

} // namespace mirevo
