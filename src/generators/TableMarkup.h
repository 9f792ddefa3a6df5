#pragma once
// Composes the markup of a whole table from the table editor's choices:
// attributes of the table, of every row and of every cell, and the counts.
#include "encoding/LineBreak.h"
#include "state/SharedState.h"

#include <QString>
#include <optional>

namespace mirevo {

// What an unset number box and an unset list show.
QString notSpecifiedText();

// "#" and the six upper-case hexadecimal digits of a colour value.
QString colorToHtml(ColorValue value);

enum class CellAlign { None, Center, Left, Right };

// A height or width: the box's text and whether its unit list shows "％".
struct SizeChoice {
    QString text = notSpecifiedText();
    bool percent = false;
};

// The attributes that the table, each row and each cell have alike.
struct PartChoices {
    std::optional<ColorValue> bgColor;     // set when the colour list shows a colour
    std::optional<ColorValue> borderColor; // likewise
    SizeChoice height;
    SizeChoice width;
    CellAlign align = CellAlign::None;
};

struct TableChoices {
    PartChoices table;
    PartChoices row;
    PartChoices cell;
    QString border = notSpecifiedText();
    QString cellSpacing = notSpecifiedText();
    QString cellPadding = notSpecifiedText();
    QString rowCount = QStringLiteral("1");
    QString cellCount = QStringLiteral("1");
    bool noWrap = false;
    bool noIndent = false;
    LineBreak lineBreak = LineBreak::CrLf;
};

// The composed text, or the message that says why nothing was composed.
struct TableMarkup {
    QString text;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Tables larger than these are refused: they would take the memory of the
// whole machine long before they reached the document.
inline constexpr qint64 MaxTableCells = 100000;
inline constexpr qint64 MaxTableTextLength = 64 * 1024 * 1024;

TableMarkup composeTable(const TableChoices& choices);

// A count box's text read as a 32-bit integer; on failure the error holds the
// description of the failure (not a number, or out of range).
struct CountValue {
    qint32 value = 0;
    QString error;
};
CountValue readCount(const QString& text);

} // namespace mirevo
