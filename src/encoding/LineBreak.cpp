/*
 * Lists and restores each line's break in a text with mixed styles, so a document held with one
 * uniform break can be written back with each line's own. For a uniform text the list is empty,
 * and the text is then copied as it is.
 */
#include "encoding/LineBreak.h"

namespace mirevo {

std::vector<LineBreak> ownLineBreaks(QStringView text, LineBreak style) {
    std::vector<LineBreak> breaks;
    bool own = false;
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        const bool pair = c == u'\r' && i + 1 < n && text[i + 1] == u'\n';
        breaks.push_back(pair ? LineBreak::CrLf : c == u'\r' ? LineBreak::Cr : LineBreak::Lf);
        own = own || breaks.back() != style;
        i += pair ? 1 : 0;
    }
    if (!own)
        breaks.clear();
    return breaks;
}

QString withOwnLineBreaks(QStringView text, LineBreak style, const std::vector<LineBreak>& breaks) {
    if (breaks.empty())
        return text.toString();
    const QString mark = lineBreakText(style);
    QString out;
    out.reserve(text.size() + qsizetype(breaks.size()));
    qsizetype from = 0;
    for (LineBreak own : breaks) {
        // Each own break replaces the next `style` mark in turn. With style Lf and breaks CrLf,
        // Lf, the text a LF b LF c becomes a CR LF b LF c.
        const qsizetype at = text.indexOf(mark, from);
        if (at < 0)
            break;
        out += text.mid(from, at - from);
        out += lineBreakText(own);
        from = at + mark.size();
    }
    out += text.mid(from);
    return out;
}

} // namespace mirevo
