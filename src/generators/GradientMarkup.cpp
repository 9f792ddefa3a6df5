#include "generators/GradientMarkup.h"

#include <cmath>
#include <vector>

namespace mirevo {

namespace {

struct Rgb {
    int red, green, blue;
};

// The Overview's decomposition of a colour value (low 24 bits).
Rgb components(ColorValue value) {
    const int rgb = int(quint32(value) & 0xFFFFFFu);
    const int blue = rgb / 65536;
    const int green = (rgb - 65536 * blue) / 256;
    return {rgb - 65536 * blue - 256 * green, green, blue};
}

// The difference spread over the steps, cut toward zero.
int stepOf(int start, int end, qsizetype n) {
    if (n < 2)
        return 0;
    return int(std::trunc(double(end - start) / double(n - 1)));
}

void appendTwoDigitHex(QString& out, int component) {
    static constexpr char digits[] = "0123456789ABCDEF";
    out += QLatin1Char(digits[(component >> 4) & 0xF]);
    out += QLatin1Char(digits[component & 0xF]);
}

// The typed text with the document's line breaks.
QString documentText(const QString& typed, LineBreak lineBreak) {
    QString text = typed;
    if (lineBreak == LineBreak::CrLf)
        text.replace(u'\n', QLatin1String("\r\n"));
    return text;
}

// Where each character of the text starts, then the text's end; a surrogate
// pair is one character, and so is a CR LF line break, so that the break
// stays whole inside one tag.
std::vector<qsizetype> characterBounds(const QString& text) {
    std::vector<qsizetype> bounds;
    bounds.reserve(text.size() + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        bounds.push_back(i);
        const bool pair = i + 1 < text.size() &&
                          ((text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) ||
                           (text[i] == u'\r' && text[i + 1] == u'\n'));
        if (pair)
            ++i;
    }
    bounds.push_back(text.size());
    return bounds;
}

} // namespace

namespace {

// The colour steps of n characters: the opening tag of character i is the
// head, the colour of step i and a closing quote and bracket.
struct CharTagMaker {
    QString head;
    Rgb from;
    Rgb step;

    CharTagMaker(qsizetype n, ColorValue startColor, ColorValue endColor,
                 const std::optional<QString>& size)
        : head(QStringLiteral("<FONT ") +
               (size ? QStringLiteral("SIZE=") + *size + u' ' : QString()) +
               QStringLiteral("COLOR=\"#"))
        , from(components(startColor)) {
        const Rgb to = components(endColor);
        step = {stepOf(from.red, to.red, n), stepOf(from.green, to.green, n),
                stepOf(from.blue, to.blue, n)};
    }
    qsizetype length() const { return head.size() + 8; }
    // |step| * (n - 1) never exceeds the difference: every component stays in 0..255.
    void append(QString& out, qsizetype i) const {
        out += head;
        appendTwoDigitHex(out, from.red + int(i) * step.red);
        appendTwoDigitHex(out, from.green + int(i) * step.green);
        appendTwoDigitHex(out, from.blue + int(i) * step.blue);
        out += QLatin1String("\">");
    }
};

} // namespace

QStringList makeCharTags(qsizetype n, ColorValue startColor, ColorValue endColor,
                         const std::optional<QString>& size) {
    const CharTagMaker maker(n, startColor, endColor, size);
    QStringList tags;
    tags.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        QString tag;
        tag.reserve(maker.length());
        maker.append(tag, i);
        tags.append(tag);
    }
    return tags;
}

QString composeGradient(const GradientChoices& c) {
    const QString text = documentText(c.text, c.lineBreak);
    const std::vector<qsizetype> bounds = characterBounds(text);
    const qsizetype n = qsizetype(bounds.size()) - 1;
    if (n == 0)
        return {};
    const CharTagMaker tags(n, c.startColor, c.endColor,
                            c.withSize ? std::optional(c.size) : std::nullopt);
    const QString lineBreak = lineBreakText(c.lineBreak);
    const QString commentBreak = QStringLiteral("<!--") + lineBreak + QStringLiteral("-->");
    const QLatin1String closeTag("</FONT>");

    QString body;
    body.reserve(n * (tags.length() + closeTag.size()) + text.size() +
                 (n / 3) * commentBreak.size() + 24);
    for (qsizetype i = 0; i < n; ++i) {
        tags.append(body, i);
        body += QStringView(text).sliced(bounds[i], bounds[i + 1] - bounds[i]);
        body += closeTag;
        if ((i + 1) % 3 == 0 && i + 1 < n)
            body += commentBreak;
    }
    // Underline outermost, bold innermost.
    if (c.bold)
        body = QStringLiteral("<B>") + body + QStringLiteral("</B>");
    if (c.italic)
        body = QStringLiteral("<I>") + body + QStringLiteral("</I>");
    if (c.underline)
        body = QStringLiteral("<U>") + body + QStringLiteral("</U>");
    if (c.noMarkers)
        return body;
    return QStringLiteral("<!--'グラデーション文字開始「") + text + QStringLiteral("」-->") +
           lineBreak + body + lineBreak + QStringLiteral("<!--グラデーション文字「") + text +
           QStringLiteral("」終了-->");
}

std::optional<QString> correctedFontSize(const QString& text) {
    if (text == u"0")
        return QStringLiteral("1");
    if (text.isEmpty())
        return std::nullopt;
    for (QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    }
    // All digits: anything above 7, however long, becomes 7.
    qsizetype first = 0;
    while (first < text.size() && text[first] == u'0')
        ++first;
    const qsizetype digits = text.size() - first;
    if (digits > 1 || (digits == 1 && text[first] > u'7'))
        return QStringLiteral("7");
    return std::nullopt;
}

} // namespace mirevo
