/*
 * Finds where the charset value of the first meta tag sits in the editor's text, as a start and
 * length, so that exactly those characters can be replaced. findCharsetDeclaration looks for
 * "<meta" tags in the head of the text and passes each tag, cut at its '>', to charsetInTag. It
 * then shifts the span that comes back from tag offsets into offsets of the whole text.
 */
#include "encoding/CharsetDeclaration.h"

#include <QString>

#include <algorithm>

namespace mirevo {

namespace {

bool isHtmlSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

// The value of "charset=" inside one tag, as a span of the tag; none when absent.
std::optional<TextSpan> charsetInTag(QStringView tag) {
    qsizetype at = 0;
    while ((at = tag.indexOf(QLatin1String("charset"), at, Qt::CaseInsensitive)) >= 0) {
        // 7 is the length of "charset". Moving at past the word lets a match with no '=' after it
        // carry on searching from there.
        qsizetype i = at + 7;
        at = i;
        while (i < tag.size() && isHtmlSpace(tag[i]))
            ++i;
        if (i >= tag.size() || tag[i] != u'=')
            continue;
        ++i;
        while (i < tag.size() && (isHtmlSpace(tag[i]) || tag[i] == u'"' || tag[i] == u'\''))
            ++i;
        const qsizetype start = i;
        while (i < tag.size() && !isHtmlSpace(tag[i]) && tag[i] != u'"' && tag[i] != u'\'' &&
               tag[i] != u';' && tag[i] != u'/')
            ++i;
        // An empty value, as in charset="", does not count, and the search goes on to a later
        // "charset" in the same tag.
        if (i > start)
            return TextSpan{start, i - start};
    }
    return std::nullopt;
}

} // namespace

std::optional<TextSpan> findCharsetDeclaration(QStringView text) {
    constexpr qsizetype kLookAhead = 8192;
    const QStringView head = text.first(std::min(text.size(), kLookAhead));
    qsizetype at = 0;
    while ((at = head.indexOf(QLatin1String("<meta"), at, Qt::CaseInsensitive)) >= 0) {
        qsizetype end = head.indexOf(u'>', at);
        if (end < 0)
            end = head.size();
        if (const std::optional<TextSpan> value = charsetInTag(head.sliced(at, end - at)))
            return TextSpan{at + value->start, value->length};
        at = end;
    }
    return std::nullopt;
}

} // namespace mirevo
