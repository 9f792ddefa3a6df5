#include "generators/GradientMarkup.h"

#include <cmath>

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

QString twoDigitHex(int component) {
    return QStringLiteral("%1").arg(component, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QStringList gradientCharacters(const QString& text, LineBreak lineBreak) {
    QStringList characters;
    characters.reserve(text.size() + text.count(u'\n'));
    const QString breakText = lineBreakText(lineBreak);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u'\n') {
            for (QChar b : breakText)
                characters.append(QString(b));
        } else if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            characters.append(text.mid(i, 2));
            ++i;
        } else {
            characters.append(QString(ch));
        }
    }
    return characters;
}

QStringList makeCharTags(qsizetype n, ColorValue startColor, ColorValue endColor,
                         const std::optional<QString>& size) {
    const QString sizePart = size ? QStringLiteral("SIZE=") + *size + u' ' : QString();
    const Rgb from = components(startColor);
    const Rgb to = components(endColor);
    const Rgb step{stepOf(from.red, to.red, n), stepOf(from.green, to.green, n),
                   stepOf(from.blue, to.blue, n)};
    QStringList tags;
    tags.reserve(n);
    const QString head = QStringLiteral("<FONT ") + sizePart + QStringLiteral("COLOR=\"#");
    for (qsizetype i = 0; i < n; ++i) {
        tags.append(head + twoDigitHex(from.red + int(i) * step.red) +
                    twoDigitHex(from.green + int(i) * step.green) +
                    twoDigitHex(from.blue + int(i) * step.blue) + QStringLiteral("\">"));
    }
    return tags;
}

QString composeGradient(const GradientChoices& c) {
    const QStringList characters = gradientCharacters(c.text, c.lineBreak);
    const qsizetype n = characters.size();
    if (n == 0)
        return {};
    const QStringList tags = makeCharTags(n, c.startColor, c.endColor,
                                          c.withSize ? std::optional(c.size) : std::nullopt);
    const QString lineBreak = lineBreakText(c.lineBreak);
    const QString commentBreak = QStringLiteral("<!--") + lineBreak + QStringLiteral("-->");
    const QString closeTag = QStringLiteral("</FONT>");

    QString body;
    body.reserve(n * (tags.front().size() + closeTag.size() + 2) + (n / 3) * commentBreak.size());
    for (qsizetype i = 0; i < n; ++i) {
        body += tags[i];
        body += characters[i];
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

    QString typed = c.text;
    if (c.lineBreak == LineBreak::CrLf)
        typed.replace(u'\n', lineBreak);
    return QStringLiteral("<!--'グラデーション文字開始「") + typed + QStringLiteral("」-->") +
           lineBreak + body + lineBreak + QStringLiteral("<!--グラデーション文字「") + typed +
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
