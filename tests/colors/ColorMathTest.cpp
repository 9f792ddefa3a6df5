// Colour texts, taking colour values apart, the palette order and the rules
// of the RGB number boxes.
#include "colors/ColorMath.h"
#include "TestRegistry.h"

#include <QTest>

using namespace mirevo;

class ColorMathTest : public QObject {
    Q_OBJECT
private slots:
    void colourText_data() {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<QString>("text");
        // Each part becomes two upper-case hex digits, red first; the value is 255 + 256 * 128 +
        // 65536 * 10 = 688383.
        QTest::newRow("worked example") << 255 << 128 << 10 << "FF800A";
        // Parts below 16 keep a leading zero, as in "0F".
        QTest::newRow("red below 16") << 15 << 0 << 255 << "0F00FF";
        QTest::newRow("all below 16") << 1 << 2 << 3 << "010203";
        QTest::newRow("16 and 15") << 16 << 15 << 9 << "100F09";
        QTest::newRow("black") << 0 << 0 << 0 << "000000";
        QTest::newRow("white") << 255 << 255 << 255 << "FFFFFF";
        QTest::newRow("blue only") << 0 << 0 << 128 << "000080";
    }
    void colourText() {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(QString, text);
        const Rgb c{red, green, blue};
        const ColorValue value = colorValue(c);
        QCOMPARE(value, red + 256 * green + 65536 * blue);
        // splitColor has to give back the exact parts that colorValue packed.
        QCOMPARE(splitColor(value), c);
        QCOMPARE(colorText(c), text);
        QCOMPARE(colorText(value), text);
        QCOMPARE(toQColor(value), QColor(red, green, blue));
    }

    void paletteOrder_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        // The palette has 6 levels per part in steps of 51 (hex 33), 216 colours laid out over
        // three pages of 6 rows.
        QTest::newRow("first") << 0 << 0 << 0 << "000000";
        // Entries run with blue changing fastest, so column 6 is the first with green at level 1.
        QTest::newRow("green 33 starts at column 6") << 0 << 0 << 6 << "003300";
        QTest::newRow("row 1 green 66") << 0 << 1 << 0 << "006600";
        QTest::newRow("end of page 1") << 0 << 5 << 11 << "33FFFF";
        QTest::newRow("start of page 2") << 1 << 0 << 0 << "660000";
        // The entry number is (row * PaletteColumns + column) on that page; "993333" has levels 3,
        // 1 and 1, so its entry is 36 * 3 + 6 * 1 + 1 = 115.
        QTest::newRow("page 2 row 3 column 7") << 1 << 3 << 7 << "993333";
        QTest::newRow("end of page 2") << 1 << 5 << 11 << "99FFFF";
        QTest::newRow("start of page 3") << 2 << 0 << 0 << "CC0000";
        QTest::newRow("last") << 2 << 5 << 11 << "FFFFFF";
    }
    void paletteOrder() {
        QFETCH(int, page);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        const Palette p = buildPalette();
        // paletteEntry turns a page and a cell into an index of the flat palette, which is then
        // read out as a colour.
        const Rgb& c = p[std::size_t(paletteEntry(page, row * PaletteColumns + column))];
        QCOMPARE(colorText(c), text);
        // The entry index follows from the levels.
        QCOMPARE(paletteEntry(page, row * PaletteColumns + column),
                 36 * (c.red / 51) + 6 * (c.green / 51) + c.blue / 51);
    }

    void componentBox_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown"); // what the box is to show instead
        // An empty box is its own kind and has no value to check.
        QTest::newRow("empty") << "" << int(BoxReading::Empty) << 0 << "";
        QTest::newRow("3") << "3" << int(BoxReading::Number) << 3 << "";
        QTest::newRow("255") << "255" << int(BoxReading::Number) << 255 << "";
        QTest::newRow("leading zeros") << "007" << int(BoxReading::Number) << 7 << "";
        // Numbers above 255 are Corrected to 255, and text gives what the box must show instead.
        QTest::newRow("256") << "256" << int(BoxReading::Corrected) << 255 << "255";
        QTest::newRow("300") << "300" << int(BoxReading::Corrected) << 255 << "255";
        // A number too long for 32 bits is still Corrected to 255 rather than failing.
        QTest::newRow("beyond 32 bits")
            << "99999999999999999999" << int(BoxReading::Corrected) << 255 << "255";
        QTest::newRow("zeros then small") << "0000000000012" << int(BoxReading::Number) << 12 << "";
        // A negative number is Corrected to 0, but "-0" counts as a plain number.
        QTest::newRow("negative") << "-7" << int(BoxReading::Corrected) << 0 << "0";
        QTest::newRow("minus zero") << "-0" << int(BoxReading::Number) << 0 << "";
        QTest::newRow("letters") << "abc" << int(BoxReading::NotNumber) << 0 << "";
        QTest::newRow("number then letters") << "12a" << int(BoxReading::NotNumber) << 0 << "";
        QTest::newRow("decimal") << "1.5" << int(BoxReading::NotNumber) << 0 << "";
        QTest::newRow("minus alone") << "-" << int(BoxReading::NotNumber) << 0 << "";
        // Only ASCII digits count; full-width digits read as NotNumber.
        QTest::newRow("full-width digits") << "１２" << int(BoxReading::NotNumber) << 0 << "";
        // Blanks around the digits are ignored.
        QTest::newRow("blanks around") << " 42 " << int(BoxReading::Number) << 42 << "";
    }
    void componentBox() {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(int, value);
        QFETCH(QString, shown);
        const BoxReading r = readComponentBox(text);
        QCOMPARE(int(r.kind), kind);
        // The value is checked only for Number and Corrected; the other kinds carry none.
        if (r.kind == BoxReading::Number || r.kind == BoxReading::Corrected)
            QCOMPARE(r.value, value);
        QCOMPARE(r.text, shown);
    }
};

MIREVO_TEST(ColorMathTest)
#include "ColorMathTest.moc"
