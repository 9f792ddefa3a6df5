/*
 * Turns a TableChoices into the text of one table, or into an error message with no text.
 * composeTable first reads the row and cell counts with readCount and stops at the first error. It
 * then builds the start tag, one row-start piece, one cell line and one row end, each once, and
 * repeats them for every row and cell. The attribute helpers share one rule: a box whose text
 * equals notSpecifiedText, an empty colour, or CellAlign::None writes nothing. Both size limits
 * from the header are checked before any output is built.
 */
#include "generators/TableMarkup.h"

#include <limits>

namespace mirevo {

using namespace Qt::Literals::StringLiterals;

namespace {

QString typeMismatchText() {
    return QStringLiteral("型が一致しません。");
}

QString overflowText() {
    return QStringLiteral("オーバーフローしました。");
}

// A box left at notSpecifiedText is unset, and its attribute is left out entirely.
bool isSet(const QString& boxText) {
    return boxText != notSpecifiedText();
}

// The name carries its leading space and "=". For example, " WIDTH=" with "50" and percent gives `
// WIDTH="50%"`: the sign sits inside the quotes.
void appendAttribute(QString& out, QLatin1StringView name, const QString& value,
                     bool percent = false) {
    out += name;
    out += u'"';
    out += value;
    if (percent)
        out += u'%';
    out += u'"';
}

void appendNumber(QString& out, QLatin1StringView name, const QString& boxText) {
    if (isSet(boxText))
        appendAttribute(out, name, boxText);
}

void appendSize(QString& out, QLatin1StringView name, const SizeChoice& size) {
    if (isSet(size.text))
        appendAttribute(out, name, size.text, size.percent);
}

void appendColor(QString& out, QLatin1StringView name, const std::optional<ColorValue>& color) {
    if (color)
        appendAttribute(out, name, colorToHtml(*color));
}

void appendAlign(QString& out, CellAlign align) {
    switch (align) {
    case CellAlign::None:
        return;
    case CellAlign::Center:
        return appendAttribute(out, " ALIGN="_L1, QStringLiteral("CENTER"));
    case CellAlign::Left:
        return appendAttribute(out, " ALIGN="_L1, QStringLiteral("LEFT"));
    case CellAlign::Right:
        return appendAttribute(out, " ALIGN="_L1, QStringLiteral("RIGHT"));
    }
}

// The colour, height, width and position attributes of a row or a cell, in
// the order they are written.
QString rowOrCellAttributes(const PartChoices& part) {
    QString out;
    appendColor(out, " BGCOLOR="_L1, part.bgColor);
    appendColor(out, " BORDERCOLOR="_L1, part.borderColor);
    appendSize(out, " HEIGHT="_L1, part.height);
    appendSize(out, " WIDTH="_L1, part.width);
    appendAlign(out, part.align);
    return out;
}

// Attributes are written in a fixed order: BGCOLOR, BORDER, BORDERCOLOR, CELLSPACING, CELLPADDING,
// HEIGHT, WIDTH, ALIGN.
QString tableStartTag(const TableChoices& c) {
    QString out = QStringLiteral("<TABLE");
    appendColor(out, " BGCOLOR="_L1, c.table.bgColor);
    appendNumber(out, " BORDER="_L1, c.border);
    appendColor(out, " BORDERCOLOR="_L1, c.table.borderColor);
    appendNumber(out, " CELLSPACING="_L1, c.cellSpacing);
    appendNumber(out, " CELLPADDING="_L1, c.cellPadding);
    appendSize(out, " HEIGHT="_L1, c.table.height);
    appendSize(out, " WIDTH="_L1, c.table.width);
    appendAlign(out, c.table.align);
    out += u'>';
    return out;
}

// The product is taken in qint64, so two counts near the qint32 maximum cannot wrap.
QString tooManyCellsText(qint64 rows, qint64 cells) {
    return QStringLiteral("%1 行 × %2 列 = %3 セルのテーブルは作成できません。\n"
                          "セルの数は %4 までにしてください。")
        .arg(rows)
        .arg(cells)
        .arg(rows * cells)
        .arg(MaxTableCells);
}

// The length is shown with no decimals, because it is a double estimate.
QString tooLongText(double length) {
    return QStringLiteral("%1 文字のテーブルは作成できません。\n"
                          "テーブルの文字数は %2 (64 MB) までにしてください。")
        .arg(QString::number(length, 'f', 0))
        .arg(MaxTableTextLength);
}

} // namespace

QString notSpecifiedText() {
    return QStringLiteral("指定なし");
}

QString colorToHtml(ColorValue value) {
    // Only the low 24 bits carry red, green and blue.
    const int rgb = int(quint32(value) & 0xFFFFFFu);
    // The value keeps red in the low byte and blue in the high byte. For example, 0x123456 gives
    // blue 0x12, green 0x34 and red 0x56, so the result is "#563412".
    const int blue = rgb / 65536;
    const int green = (rgb - 65536 * blue) / 256;
    const int red = rgb - 65536 * blue - 256 * green;
    return QStringLiteral("#%1%2%3")
        .arg(red, 2, 16, QLatin1Char('0'))
        .arg(green, 2, 16, QLatin1Char('0'))
        .arg(blue, 2, 16, QLatin1Char('0'))
        .toUpper();
}

CountValue readCount(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed[i] == u'+' || trimmed[i] == u'-'))
        negative = trimmed[i++] == u'-';
    // An empty box, or a box holding only a sign, is a type mismatch.
    if (i == trimmed.size())
        return {0, typeMismatchText()};
    qint64 value = 0;
    bool overflow = false;
    for (; i < trimmed.size(); ++i) {
        const char16_t ch = trimmed[i].unicode();
        // A non-digit is reported as a mismatch even after an overflow, because scanning goes on
        // to the end.
        if (ch < u'0' || ch > u'9')
            return {0, typeMismatchText()};
        // Accumulating stops once the value passes 2147483648, so the qint64 cannot overflow. That
        // exact value is still allowed so that "-2147483648" negates to the qint32 minimum.
        // "2147483648" without a minus sign fails the check below.
        if (!overflow) {
            value = value * 10 + (ch - u'0');
            overflow = value > qint64(std::numeric_limits<qint32>::max()) + 1;
        }
    }
    if (negative)
        value = -value;
    if (overflow || value > std::numeric_limits<qint32>::max() ||
        value < std::numeric_limits<qint32>::min())
        return {0, overflowText()};
    return {qint32(value), {}};
}

TableMarkup composeTable(const TableChoices& c) {
    const CountValue rowCount = readCount(c.rowCount);
    if (!rowCount.error.isEmpty())
        return {{}, rowCount.error};
    const CountValue cellCount = readCount(c.cellCount);
    if (!cellCount.error.isEmpty())
        return {{}, cellCount.error};
    // A negative count runs its loop no times.
    const qint64 rows = qMax<qint64>(rowCount.value, 0);
    // With no rows the cell count is ignored. A zero-row table is the start tag, a line break,
    // "</TABLE>" and a line break.
    const qint64 cells = rows > 0 ? qMax<qint64>(cellCount.value, 0) : 0;
    // Both factors are at most the qint32 maximum, so this qint64 product cannot wrap.
    if (rows * cells > MaxTableCells)
        return {{}, tooManyCellsText(rows, cellCount.value)};

    const QString lineBreak = lineBreakText(c.lineBreak);
    const QString tab = c.noIndent ? QString() : QStringLiteral("\t");
    const QString start = tableStartTag(c);
    // Each row begins with a line break, so the start tag and each "</TR>" end their lines through
    // the next piece.
    const QString rowStart =
        lineBreak + tab + QStringLiteral("<TR") + rowOrCellAttributes(c.row) + u'>' + lineBreak;
    const QString cellLine = tab + tab + QStringLiteral("<TD") + rowOrCellAttributes(c.cell) +
                             (c.noWrap ? QStringLiteral(" NOWRAP") : QString()) +
                             QStringLiteral("></TD>") + lineBreak;
    const QString rowEnd = tab + QStringLiteral("</TR>");
    const QString end = lineBreak + QStringLiteral("</TABLE>") + lineBreak;

    // The length is known before anything is built: refuse what is too large,
    // and build the rest in one allocation.
    const qint64 rowLength = rowStart.size() + cells * cellLine.size() + rowEnd.size();
    // The estimate is made in double so the comparison holds whatever the sizes. The exact qint64
    // length is computed only once the estimate is known to be within the limit.
    const double estimated = double(start.size() + end.size()) + double(rows) * double(rowLength);
    if (estimated > double(MaxTableTextLength))
        return {{}, tooLongText(estimated)};
    const qint64 length = start.size() + end.size() + rows * rowLength;

    QString out;
    // The reservation equals the final length, so the appends below never reallocate.
    out.reserve(length);
    out += start;
    for (qint64 r = 0; r < rows; ++r) {
        out += rowStart;
        for (qint64 k = 0; k < cells; ++k)
            out += cellLine;
        out += rowEnd;
    }
    out += end;
    return {out, {}};
}

} // namespace mirevo
