// The table composition against worked examples, edge cases and the limits.
#include "TestRegistry.h"

#include "generators/TableMarkup.h"

#include <QTest>
#include <functional>

using namespace mirevo;
using namespace Qt::Literals::StringLiterals;

namespace {

using Change = std::function<void(TableChoices&)>;

// Starts from default choices and applies one change, so each data row names only what differs
// from the defaults. The defaults give one row of one cell with CR LF and indenting.
TableChoices with(const Change& change) {
    TableChoices c;
    change(c);
    return c;
}

// The lines joined with CR LF, each ended by one.
QString lines(const QStringList& list) {
    // {"a","b"} gives "a\r\nb\r\n": the last line ends with CR LF too, as composed tables do.
    return list.join(u"\r\n"_s) + u"\r\n"_s;
}

// Same packing as in the editor tests: red in the low byte, so only blue is set here.
constexpr ColorValue blue = 255 * 65536;
constexpr ColorValue darkColor = 0x0A + 0x0B * 256 + 0x0D * 65536; // 0A0B0D

} // namespace

// Registers TableChoices with Qt's meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(TableChoices)

class TableMarkupTest : public QObject {
    Q_OBJECT
private slots:
    void compose_data() {
        QTest::addColumn<TableChoices>("choices");
        QTest::addColumn<QString>("expected");
        // Sets both counts in one chained assignment. The later lambdas capture it by reference to
        // reuse it.
        auto twoByTwo = [](TableChoices& c) { c.rowCount = c.cellCount = u"2"_s; };
        const QStringList twoRows{u"\t<TR>"_s,        u"\t\t<TD></TD>"_s, u"\t\t<TD></TD>"_s,
                                  u"\t</TR>"_s,       u"\t<TR>"_s,        u"\t\t<TD></TD>"_s,
                                  u"\t\t<TD></TD>"_s, u"\t</TR>"_s};
        QTest::newRow("two by two")
            << with(twoByTwo)
            << lines(QStringList{u"<TABLE>"_s} + twoRows + QStringList{u"</TABLE>"_s});
        QTest::newRow("no indent")
            << with([&](TableChoices& c) {
                   twoByTwo(c);
                   c.noIndent = true;
               })
            << lines({u"<TABLE>"_s, u"<TR>"_s, u"<TD></TD>"_s, u"<TD></TD>"_s, u"</TR>"_s,
                      u"<TR>"_s, u"<TD></TD>"_s, u"<TD></TD>"_s, u"</TR>"_s, u"</TABLE>"_s});
        QTest::newRow("border 1") << with([&](TableChoices& c) {
            twoByTwo(c);
            c.border = u"1"_s;
        }) << lines(QStringList{u"<TABLE BORDER=\"1\">"_s} + twoRows + QStringList{u"</TABLE>"_s});
        QTest::newRow("row background")
            << with([&](TableChoices& c) {
                   twoByTwo(c);
                   c.row.bgColor = blue;
               })
            << lines({u"<TABLE>"_s, u"\t<TR BGCOLOR=\"#0000FF\">"_s, u"\t\t<TD></TD>"_s,
                      u"\t\t<TD></TD>"_s, u"\t</TR>"_s, u"\t<TR BGCOLOR=\"#0000FF\">"_s,
                      u"\t\t<TD></TD>"_s, u"\t\t<TD></TD>"_s, u"\t</TR>"_s, u"</TABLE>"_s});
        // Zero rows still gives the TABLE pair and its attributes, with nothing between them.
        QTest::newRow("zero rows") << with([](TableChoices& c) {
            c.rowCount = u"0"_s;
            c.border = u"2"_s;
        }) << u"<TABLE BORDER=\"2\">\r\n</TABLE>\r\n"_s;
        // A negative count is treated like zero, not refused.
        QTest::newRow("negative rows")
            << with([](TableChoices& c) { c.rowCount = u"-3"_s; }) << u"<TABLE>\r\n</TABLE>\r\n"_s;
        // Zero cells keeps one empty TR pair per row.
        QTest::newRow("zero cells") << with([](TableChoices& c) {
            c.rowCount = u"2"_s;
            c.cellCount = u"0"_s;
        })
                                    << lines({u"<TABLE>"_s, u"\t<TR>"_s, u"\t</TR>"_s, u"\t<TR>"_s,
                                              u"\t</TR>"_s, u"</TABLE>"_s});
        QTest::newRow("width percent and pixels")
            << with([](TableChoices& c) {
                   // The bool picks the unit: true writes "80%", false writes "80".
                   c.table.width = {u"80"_s, true};
                   c.cell.width = {u"80"_s, false};
               })
            << lines({u"<TABLE WIDTH=\"80%\">"_s, u"\t<TR>"_s, u"\t\t<TD WIDTH=\"80\"></TD>"_s,
                      u"\t</TR>"_s, u"</TABLE>"_s});
        QTest::newRow("5 typed after the unset text")
            << with([](TableChoices& c) { c.cellPadding = u"指定なし5"_s; })
            << lines({u"<TABLE CELLPADDING=\"指定なし5\">"_s, u"\t<TR>"_s, u"\t\t<TD></TD>"_s,
                      u"\t</TR>"_s, u"</TABLE>"_s});
        QTest::newRow("colour 0A0B0D")
            << with([](TableChoices& c) {
                   c.table.bgColor = c.table.borderColor = darkColor;
                   c.cell.borderColor = darkColor;
               })
            << lines({u"<TABLE BGCOLOR=\"#0A0B0D\" BORDERCOLOR=\"#0A0B0D\">"_s, u"\t<TR>"_s,
                      u"\t\t<TD BORDERCOLOR=\"#0A0B0D\"></TD>"_s, u"\t</TR>"_s, u"</TABLE>"_s});
        QTest::newRow("every attribute in order")
            << with([](TableChoices& c) {
                   // The fields run bgColor, borderColor, height, width, align. Colour 1 sets only
                   // the low (red) byte and writes as #010000.
                   c.table = {1, 2, {u"10"_s, true}, {u"11"_s, false}, CellAlign::Center};
                   c.border = u"3"_s;
                   c.cellSpacing = u"4"_s;
                   c.cellPadding = u"5"_s;
                   c.row = {3, 4, {u"12"_s, false}, {u"13"_s, true}, CellAlign::Left};
                   c.cell = {5, 6, {u"14"_s, true}, {u"15"_s, true}, CellAlign::Right};
                   c.noWrap = true;
               })
            << lines({u"<TABLE BGCOLOR=\"#010000\" BORDER=\"3\" BORDERCOLOR=\"#020000\" "
                      u"CELLSPACING=\"4\" CELLPADDING=\"5\" HEIGHT=\"10%\" WIDTH=\"11\" "
                      u"ALIGN=\"CENTER\">"_s,
                      u"\t<TR BGCOLOR=\"#030000\" BORDERCOLOR=\"#040000\" HEIGHT=\"12\" "
                      u"WIDTH=\"13%\" ALIGN=\"LEFT\">"_s,
                      u"\t\t<TD BGCOLOR=\"#050000\" BORDERCOLOR=\"#060000\" HEIGHT=\"14%\" "
                      u"WIDTH=\"15%\" ALIGN=\"RIGHT\" NOWRAP></TD>"_s,
                      u"\t</TR>"_s, u"</TABLE>"_s});
        QTest::newRow("LF document") << with([](TableChoices& c) { c.lineBreak = LineBreak::Lf; })
                                     << u"<TABLE>\n\t<TR>\n\t\t<TD></TD>\n\t</TR>\n</TABLE>\n"_s;
        QTest::newRow("counts with blanks") << with([](TableChoices& c) {
            // Blanks around a count are accepted.
            c.rowCount = u" 1 "_s;
            c.noIndent = true;
        }) << lines({u"<TABLE>"_s, u"<TR>"_s, u"<TD></TD>"_s, u"</TR>"_s, u"</TABLE>"_s});
    }
    void compose() {
        QFETCH(TableChoices, choices);
        QFETCH(QString, expected);
        const TableMarkup markup = composeTable(choices);
        QCOMPARE(markup.error, QString());
        QCOMPARE(markup.text, expected);
    }

    void refused_data() {
        QTest::addColumn<TableChoices>("choices");
        QTest::addColumn<QString>("message");
        QTest::newRow("row count unset")
            << with([](TableChoices& c) { c.rowCount = u"指定なし"_s; }) << u"型が一致しません。"_s;
        QTest::newRow("cell count with text")
            << with([](TableChoices& c) { c.cellCount = u"指定なし5"_s; })
            << u"型が一致しません。"_s;
        QTest::newRow("empty count")
            << with([](TableChoices& c) { c.rowCount = QString(); }) << u"型が一致しません。"_s;
        QTest::newRow("count beyond 32 bits")
            << with([](TableChoices& c) { c.cellCount = u"2147483648"_s; })
            << u"オーバーフローしました。"_s;
        QTest::newRow("huge count")
            << with([](TableChoices& c) { c.rowCount = u"99999999999999999999999"_s; })
            << u"オーバーフローしました。"_s;
        QTest::newRow("99999 x 99999")
            << with([](TableChoices& c) { c.rowCount = c.cellCount = u"99999"_s; })
            << u"99999 行 × 99999 列 = 9999800001 セルのテーブルは作成できません。\n"
               u"セルの数は 100000 までにしてください。"_s;
        QTest::newRow("100001 cells")
            << with([](TableChoices& c) {
                   c.rowCount = u"1"_s;
                   c.cellCount = u"100001"_s;
               })
            << u"1 行 × 100001 列 = 100001 セルのテーブルは作成できません。\n"
               u"セルの数は 100000 までにしてください。"_s;
        QTest::newRow("rows without cells beyond 64 MB")
            << with([](TableChoices& c) {
                   // Each row costs "\t<TR>\r\n" (7) plus "\t</TR>\r\n" (8) = 15 characters, and
                   // the TABLE lines add 9 + 10. So 15 × 2147483647 + 19 = 32212254724, well past
                   // 67108864.
                   c.rowCount = u"2147483647"_s;
                   c.cellCount = u"0"_s;
               })
            << u"32212254724 文字のテーブルは作成できません。\n"
               u"テーブルの文字数は 67108864 (64 MB) までにしてください。"_s;
        const QString longWidth(1000, u'9');
        // Each cell is "\t\t<TD WIDTH=\"" (13) + 1000 nines + "\"></TD>\r\n" (9) = 1022
        // characters. 1022 × 100000 + 100 × 15 + 19 = 102201519.
        QTest::newRow("long cell text beyond 64 MB")
            << with([&](TableChoices& c) {
                   c.rowCount = u"100"_s;
                   c.cellCount = u"1000"_s;
                   c.cell.width = {longWidth, false};
               })
            << u"102201519 文字のテーブルは作成できません。\n"
               u"テーブルの文字数は 67108864 (64 MB) までにしてください。"_s;
    }
    void refused() {
        QFETCH(TableChoices, choices);
        QFETCH(QString, message);
        const TableMarkup markup = composeTable(choices);
        QCOMPARE(markup.error, message);
        // A refusal returns no text at all, not a partial table.
        QVERIFY(markup.text.isEmpty());
    }

    // 1000 × 100 is exactly the 100000-cell limit, and at about 1.3 million characters it stays
    // under 64 MB.
    void largestTableIsComposed() {
        TableChoices c;
        c.rowCount = u"1000"_s;
        c.cellCount = u"100"_s;
        const TableMarkup markup = composeTable(c);
        QVERIFY(markup.ok());
        QCOMPARE(markup.text.count(u"<TD></TD>"_s), 100000);
        QCOMPARE(markup.text.count(u"<TR>"_s), 1000);
        QVERIFY(markup.text.endsWith(u"\t</TR>\r\n</TABLE>\r\n"_s));
    }

    void colorToHtml_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("html");
        QTest::newRow("black") << 0 << u"#000000"_s;
        // The low byte comes first as RR: 255 + 128*256 + 10*65536 gives #FF800A.
        QTest::newRow("FF800A") << (255 + 128 * 256 + 10 * 65536) << u"#FF800A"_s;
        QTest::newRow("0A0B0D") << int(darkColor) << u"#0A0B0D"_s;
        QTest::newRow("white") << 0xFFFFFF << u"#FFFFFF"_s;
    }
    void colorToHtml() {
        QFETCH(int, value);
        QFETCH(QString, html);
        QCOMPARE(mirevo::colorToHtml(value), html);
    }
};

MIREVO_TEST(TableMarkupTest)
#include "TableMarkupTest.moc"
