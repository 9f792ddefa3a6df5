// The gradient composition: colour steps, comment breaks, sizes, styles and
// markers, against worked examples and edge cases.
#include "TestRegistry.h"

#include "generators/GradientMarkup.h"

#include <QTest>
#include <functional>

using namespace mirevo;
using namespace Qt::Literals::StringLiterals;

namespace {

// red is stored as 0x0000FF yet rendered FF0000, so a ColorValue keeps red in its low byte and
// blue in its high byte.
constexpr ColorValue white = 0xFFFFFF;
constexpr ColorValue red = 0x0000FF;

// noMarkers is on by default so most rows compare only the tags; the optional change callback
// adjusts the choices for a single row.
GradientChoices gradient(const QString& text, ColorValue from, ColorValue to,
                         const std::function<void(GradientChoices&)>& change = {}) {
    GradientChoices c;
    c.text = text;
    c.startColor = from;
    c.endColor = to;
    c.noMarkers = true;
    if (change)
        change(c);
    return c;
}

// One coloured character.
QString font(const QString& rgb, const QString& ch, const QString& size = {}) {
    // The size part, when given, must carry its own trailing space and comes before COLOR.
    return u"<FONT "_s + size + u"COLOR=\"#"_s + rgb + u"\">"_s + ch + u"</FONT>"_s;
}

// A comment break follows every third character but never the last one.
const QString commentBreak = u"<!--\r\n-->"_s;

} // namespace

// Registering the type lets QTest::addColumn and QFETCH carry GradientChoices values.
Q_DECLARE_METATYPE(GradientChoices)

class GradientMarkupTest : public QObject {
    Q_OBJECT
private slots:
    void compose_data() {
        QTest::addColumn<GradientChoices>("choices");
        QTest::addColumn<QString>("expected");
        // Four characters from 0 to 255: step 255/3 = 85, so 00, 55, AA, FF; the break follows the
        // third character and the markers quote the text in brackets.
        QTest::newRow("worked example")
            << gradient(u"abcd"_s, 0, white, [](GradientChoices& c) { c.noMarkers = false; })
            << u"<!--'グラデーション文字開始「abcd」-->\r\n"_s + font(u"000000"_s, u"a"_s) +
                   font(u"555555"_s, u"b"_s) + font(u"AAAAAA"_s, u"c"_s) + commentBreak +
                   font(u"FFFFFF"_s, u"d"_s) + u"\r\n<!--グラデーション文字「abcd」終了-->"_s;
        // With two characters the step is 255/1, so the second character reaches the end colour
        // exactly.
        QTest::newRow("two characters reach the end colour")
            << gradient(u"ab"_s, 0, white) << font(u"000000"_s, u"a"_s) + font(u"FFFFFF"_s, u"b"_s);
        // The step is truncated: 255/2 = 127, giving 00, 7F and then FE rather than FF.
        QTest::newRow("three characters fall short")
            << gradient(u"abc"_s, 0, white)
            << font(u"000000"_s, u"a"_s) + font(u"7F7F7F"_s, u"b"_s) + font(u"FEFEFE"_s, u"c"_s);
        // Red falls 255, 170, 85, 0 (FF, AA, 55, 00), showing a falling channel steps down the
        // same way.
        QTest::newRow("red to black")
            << gradient(u"wxyz"_s, red, 0)
            << font(u"FF0000"_s, u"w"_s) + font(u"AA0000"_s, u"x"_s) + font(u"550000"_s, u"y"_s) +
                   commentBreak + font(u"000000"_s, u"z"_s);
        QTest::newRow("six characters, one break")
            << gradient(u"abcdef"_s, 0, 0)
            << font(u"000000"_s, u"a"_s) + font(u"000000"_s, u"b"_s) + font(u"000000"_s, u"c"_s) +
                   commentBreak + font(u"000000"_s, u"d"_s) + font(u"000000"_s, u"e"_s) +
                   font(u"000000"_s, u"f"_s);
        // A single character takes the start colour and no step is applied.
        QTest::newRow("one character in the start colour")
            << gradient(u"a"_s, red, white) << font(u"FF0000"_s, u"a"_s);
        // The typed LF becomes CR LF and counts as one character, giving five: step 255/4 = 63, so
        // 00, 3F, 7E, BD, FC; the break lands after the line break, the third character.
        QTest::newRow("CR LF line break is one character")
            << gradient(u"ab\ncd"_s, 0, white)
            << font(u"000000"_s, u"a"_s) + font(u"3F3F3F"_s, u"b"_s) +
                   font(u"7E7E7E"_s, u"\r\n"_s) + commentBreak + font(u"BDBDBD"_s, u"c"_s) +
                   font(u"FCFCFC"_s, u"d"_s);
        // In an LF document both the line break inside the text and the line ends around the
        // markers stay LF.
        QTest::newRow("LF document")
            << gradient(u"a\nb"_s, 0, 0,
                        [](GradientChoices& c) {
                            c.lineBreak = LineBreak::Lf;
                            c.noMarkers = false;
                        })
            << u"<!--'グラデーション文字開始「a\nb」-->\n"_s + font(u"000000"_s, u"a"_s) +
                   font(u"000000"_s, u"\n"_s) + font(u"000000"_s, u"b"_s) +
                   u"\n<!--グラデーション文字「a\nb」終了-->"_s;
        // A character outside the BMP is one step despite being two UTF-16 units: two characters,
        // 00 then FF.
        QTest::newRow("surrogate pair is one character")
            << gradient(u"\U00020BB7a"_s, 0, white)
            << font(u"000000"_s, u"\U00020BB7"_s) + font(u"FFFFFF"_s, u"a"_s);
        QTest::newRow("size 3") << gradient(u"ab"_s, 0, 0, [](GradientChoices& c) {
            c.withSize = true;
            c.size = u"3"_s;
        }) << font(u"000000"_s, u"a"_s, u"SIZE=3 "_s) + font(u"000000"_s, u"b"_s, u"SIZE=3 "_s);
        // Ticking size with nothing typed still writes SIZE= followed by a space.
        QTest::newRow("empty size")
            << gradient(u"a"_s, 0, 0, [](GradientChoices& c) { c.withSize = true; })
            << font(u"000000"_s, u"a"_s, u"SIZE= "_s);
        QTest::newRow("size left out when unticked")
            << gradient(u"a"_s, 0, 0, [](GradientChoices& c) { c.size = u"3"_s; })
            << font(u"000000"_s, u"a"_s);
        // Underline wraps italic, italic wraps bold, and all three sit inside the marker comments.
        QTest::newRow("styles nest inside the markers")
            << gradient(u"a"_s, 0, 0,
                        [](GradientChoices& c) {
                            c.bold = c.italic = c.underline = true;
                            c.noMarkers = false;
                        })
            << u"<!--'グラデーション文字開始「a」-->\r\n<U><I><B>"_s + font(u"000000"_s, u"a"_s) +
                   u"</B></I></U>\r\n<!--グラデーション文字「a」終了-->"_s;
        QTest::newRow("italic alone")
            << gradient(u"a"_s, 0, 0, [](GradientChoices& c) { c.italic = true; })
            << u"<I>"_s + font(u"000000"_s, u"a"_s) + u"</I>"_s;
        // The text quoted in the markers uses the document's line break, CR LF here.
        QTest::newRow("markers hold the typed lines")
            << gradient(u"a\nb"_s, 0, 0, [](GradientChoices& c) { c.noMarkers = false; })
            << u"<!--'グラデーション文字開始「a\r\nb」-->\r\n"_s + font(u"000000"_s, u"a"_s) +
                   font(u"000000"_s, u"\r\n"_s) + font(u"000000"_s, u"b"_s) +
                   u"\r\n<!--グラデーション文字「a\r\nb」終了-->"_s;
        // Empty text yields an empty string, without even the markers.
        QTest::newRow("empty text")
            << gradient(QString(), 0, white, [](GradientChoices& c) { c.noMarkers = false; })
            << QString();
    }
    void compose() {
        QFETCH(GradientChoices, choices);
        QFETCH(QString, expected);
        QCOMPARE(composeGradient(choices), expected);
    }

    void steps_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("colours");
        QTest::newRow("0 to 255 over 4")
            << 4 << 0 << int(white)
            << QStringList{u"000000"_s, u"555555"_s, u"AAAAAA"_s, u"FFFFFF"_s};
        // Green sits in the middle byte, so the byte order does not change how it is written.
        QTest::newRow("255 to 0 over 4, green only")
            << 4 << 0x00FF00 << 0
            << QStringList{u"00FF00"_s, u"00AA00"_s, u"005500"_s, u"000000"_s};
        // Each channel moves on its own: red falls from FF to 00 while blue rises from 00 to FF,
        // and 0xFF0000 is written as 0000FF.
        QTest::newRow("blue rises, red falls")
            << 2 << int(red) << 0xFF0000 << QStringList{u"FF0000"_s, u"0000FF"_s};
    }
    void steps() {
        QFETCH(int, count);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, colours);
        // std::nullopt here leaves out the SIZE attribute, as the expected tags show.
        const QStringList tags = makeCharTags(count, from, to, std::nullopt);
        QStringList expected;
        for (const QString& rgb : colours)
            expected << u"<FONT COLOR=\"#"_s + rgb + u"\">"_s;
        QCOMPARE(tags, expected);
    }

    void commentBreaks_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("breaks");
        // Below four characters there is no break.
        QTest::newRow("3") << 3 << 0;
        QTest::newRow("4") << 4 << 1;
        QTest::newRow("6") << 6 << 1;
        QTest::newRow("7") << 7 << 2;
        // 300 characters: breaks after 3, 6, …, 297 give 99, with none after the final character.
        QTest::newRow("300") << 300 << 99;
    }
    void commentBreaks() {
        QFETCH(int, length);
        QFETCH(int, breaks);
        const QString text = composeGradient(gradient(QString(length, u'x'), 0, white));
        QCOMPARE(text.count(commentBreak), breaks);
        // The output must end on a character tag, never on a break, even when the length is a
        // multiple of three.
        QVERIFY(text.endsWith(u"</FONT>"_s));
    }

    void sizeCorrection_data() {
        QTest::addColumn<QString>("typed");
        // An empty corrected value means the function returns std::nullopt.
        QTest::addColumn<QString>("corrected"); // empty: left as it is
        QTest::newRow("8") << u"8"_s << u"7"_s;
        QTest::newRow("12") << u"12"_s << u"7"_s;
        QTest::newRow("08") << u"08"_s << u"7"_s;
        // A value too large for any integer type is still capped at 7, not rejected.
        QTest::newRow("many digits") << u"99999999999999999999999"_s << u"7"_s;
        // Zero is raised to 1, the smallest size.
        QTest::newRow("0") << u"0"_s << u"1"_s;
        QTest::newRow("7") << u"7"_s << QString();
        QTest::newRow("1") << u"1"_s << QString();
        QTest::newRow("empty") << QString() << QString();
        // Text that is not a number is left alone rather than corrected.
        QTest::newRow("not a number") << u"abc"_s << QString();
    }
    void sizeCorrection() {
        QFETCH(QString, typed);
        QFETCH(QString, corrected);
        // value_or maps std::nullopt to an empty string, matching the column's convention for
        // "left as it is".
        QCOMPARE(correctedFontSize(typed).value_or(QString()), corrected);
    }
};

MIREVO_TEST(GradientMarkupTest)
#include "GradientMarkupTest.moc"
