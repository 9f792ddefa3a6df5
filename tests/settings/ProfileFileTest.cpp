// The profile reader and writer: edits keep every other byte of a file, reads
// follow the profile rules, and values come back whole.
#include "TestRegistry.h"

#include "settings/ProfileFile.h"

#include <QTest>

using mirevo::ProfileFile;
using namespace Qt::Literals::StringLiterals;

namespace {

// Writes given as section, key, value triples.
using Writes = QList<QStringList>;

// "表" is 0x95 0x5C in code page 932: its second byte is a backslash.
const QByteArray Sjis_Hyo = QByteArray("\x95\x5C", 2);
// Neither of its bytes is a backslash, so placed after Sjis_Hyo it is an ordinary two-byte
// character.
const QByteArray Sjis_Ichi = QByteArray("\x88\xEA", 2); // "一"

} // namespace

// Tests ProfileFile on bytes in memory. fromBytes parses, value and setValue read and write, and
// toBytes gives the file back, so no test here touches the file system.
class ProfileFileTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the input bytes, the setValue calls in order, and the exact bytes that
    // toBytes must return. A change to any other byte fails the row.
    void edits_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<Writes>("writes");
        QTest::addColumn<QByteArray>("expected");

        // From an empty file, a section is created when it is first written to, and later keys
        // join it: B gets k and then j, and A follows. With no line break to copy, LF is used.
        QTest::newRow("new file: sections and keys in write order")
            << QByteArray() << Writes{{"B", "k", "1"}, {"A", "x", "2"}, {"B", "j", "3"}}
            << QByteArray("[B]\nk=1\nj=3\n[A]\nx=2\n");
        // Only the value is rewritten. The two leading blanks and " = " stay, while the blanks
        // after the old value go with it.
        QTest::newRow("value replaced in place, spacing before it kept")
            << QByteArray("[S]\n  key = old  \nz=9\n") << Writes{{"S", "key", "new"}}
            << QByteArray("[S]\n  key = new\nz=9\n");
        // The stored value, once trimmed, equals "same", so the line is not rewritten and keeps
        // its trailing blanks.
        QTest::newRow("same value leaves the line untouched")
            << QByteArray("[S]\nkey =  same   \n") << Writes{{"S", "key", "same"}}
            << QByteArray("[S]\nkey =  same   \n");
        // c goes right after a=1, so the blank line and the comment that stand above [T] stay
        // directly before [T].
        QTest::newRow("new key after the section's last key, before blanks and comments")
            << QByteArray("[S]\na=1\n\n; about T\n[T]\nb=2\n") << Writes{{"S", "c", "3"}}
            << QByteArray("[S]\na=1\nc=3\n\n; about T\n[T]\nb=2\n");
        QTest::newRow("new key in a section without keys goes under its header")
            << QByteArray("[S]\n\n[T]\n") << Writes{{"S", "a", "1"}}
            << QByteArray("[S]\na=1\n\n[T]\n");
        // The input ends without a line break, so "a=1" gets one before [T] is added.
        QTest::newRow("new section at the end, last line gets its break")
            << QByteArray("[S]\na=1") << Writes{{"T", "b", "2"}}
            << QByteArray("[S]\na=1\n[T]\nb=2\n");
        // The break style is taken from the file, both for the new key in S and for the new
        // section U.
        QTest::newRow("CR LF file: new lines use CR LF")
            << QByteArray("[S]\r\na=1\r\n") << Writes{{"S", "b", "2"}, {"U", "c", "3"}}
            << QByteArray("[S]\r\na=1\r\nb=2\r\n[U]\r\nc=3\r\n");
        // The spellings in the file, "WindowPos" and "WIDTH", stay; only the value changes.
        QTest::newRow("names match without regard to case")
            << QByteArray("[WindowPos]\nWIDTH=1\n") << Writes{{"windowpos", "Width", "2"}}
            << QByteArray("[WindowPos]\nWIDTH=2\n");
        // Of a=1, a=2 and the a=3 in the second [S], only the first a in the first [S] is changed.
        QTest::newRow("first of duplicate keys and sections is the one written")
            << QByteArray("[S]\na=1\na=2\n[S]\na=3\n") << Writes{{"S", "a", "9"}}
            << QByteArray("[S]\na=9\na=2\n[S]\na=3\n");
        // "a=0" stands before any header and ";a=1" is a comment, so [S] counts as having no keys
        // and a=2 goes right under its header.
        QTest::newRow("key lines before any section and comments are no keys")
            << QByteArray("a=0\n[S]\n;a=1\n") << Writes{{"S", "a", "2"}}
            << QByteArray("a=0\n[S]\na=2\n;a=1\n");
        // CR and LF each become one space, giving "x  [T] y", so a value cannot start a new line
        // or a new section.
        QTest::newRow("line breaks in a value become spaces")
            << QByteArray("[S]\n") << Writes{{"S", "a", "x\r\n[T]\ny"}}
            << QByteArray("[S]\na=x  [T] y\n");
        QTest::newRow("UTF-8 byte-order mark kept")
            << QByteArray("\xEF\xBB\xBF[S]\na=1\n") << Writes{{"S", "a", "2"}}
            << QByteArray("\xEF\xBB\xBF[S]\na=2\n");
        // The old value ends in the byte 0x5C, which stays part of its character. The new value is
        // written in code page 932, and the line keeps its CR LF.
        QTest::newRow("code page 932: trail byte 0x5C is no special character")
            << QByteArray("[S]\nk=" + Sjis_Hyo + "\r\n") << Writes{{"S", "k", u"表一"_s}}
            << QByteArray("[S]\nk=" + Sjis_Hyo + Sjis_Ichi + "\r\n");
    }
    // The writes are applied in row order, so the ordering rules of the rows above are what gets
    // compared.
    void edits() {
        QFETCH(QByteArray, input);
        QFETCH(Writes, writes);
        QFETCH(QByteArray, expected);
        ProfileFile f = ProfileFile::fromBytes(input);
        for (const QStringList& w : writes)
            f.setValue(w[0], w[1], w[2]);
        QCOMPARE(f.toBytes(), expected);
    }

    // All rows read from one shared file; each row names the section and key to read, and "DEF" is
    // the default.
    void reads_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        // The file holds two [S] sections, a header "[ T ]" with blanks inside and text after it,
        // and a header "[U" with no closing bracket.
        const QByteArray file = "[S]\n a =  spaced\tvalue \t\nempty=\nb=x=y\n[S]\nc=later\n"
                                "[ T ] trailing text\nd=4\n[U\ne=5\n";
        // Blanks and tabs at both ends are dropped, while the tab inside the value stays.
        QTest::newRow("blanks at both ends dropped") << file << "S"
                                                     << "a"
                                                     << "spaced\tvalue";
        // A key with nothing after "=" gives an empty string and not the default.
        QTest::newRow("empty value is not the default") << file << "S"
                                                        << "empty"
                                                        << "";
        QTest::newRow("missing key gives the default") << file << "S"
                                                       << "zz"
                                                       << "DEF";
        QTest::newRow("missing section gives the default") << file << "Q"
                                                           << "a"
                                                           << "DEF";
        // The line is split at the first "=", so "b=x=y" gives "x=y".
        QTest::newRow("value holds later equals signs") << file << "S"
                                                        << "b"
                                                        << "x=y";
        // c exists only in the second [S]. It is not found because only the first section of a
        // name is read.
        QTest::newRow("later section of the same name not read") << file << "S"
                                                                 << "c"
                                                                 << "DEF";
        // "t" matches "[ T ]" once the name is trimmed and compared without regard to case, and
        // "D" matches the key d.
        QTest::newRow("section name trimmed, text after ] ignored") << file << "t"
                                                                    << "D"
                                                                    << "4";
        // "[U" without "]" still opens section U, so e is found.
        QTest::newRow("section without ]") << file << "U"
                                           << "e"
                                           << "5";
    }
    void reads() {
        QFETCH(QByteArray, input);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // The "DEF" default tells a missing key apart from an empty value.
        QCOMPARE(ProfileFile::fromBytes(input).value(section, key, QStringLiteral("DEF")),
                 expected);
    }

    // A value comes back whole, however long, in either encoding.
    void keepsLongValuesWhole_data() {
        QTest::addColumn<QByteArray>("value"); // as stored in the file
        QTest::addColumn<QString>("expected");

        // 84 characters of three bytes each make 252 bytes in UTF-8.
        const QString kanji3 = QString(84, u'漢'); // 3 bytes each in UTF-8
        QTest::newRow("UTF-8: 86 characters, 258 bytes")
            << QByteArray("a" + kanji3.toUtf8() + "漢漢") << QString(u'a' + kanji3 + u"漢漢"_s);
        QTest::newRow("ASCII: 300 bytes") << QByteArray(300, 'x') << QString(300, u'x');
        // "ab" plus 127 two-byte characters is 2 + 254 = 256 bytes, or 129 characters.
        QTest::newRow("CP932: 256 bytes")
            << QByteArray("ab" + Sjis_Ichi.repeated(127)) << u"ab"_s + QString(127, u'一');
        // The three leading blanks and three trailing blanks are dropped; the two blanks before z
        // stay inside the value.
        QTest::newRow("blanks dropped at both ends only")
            << QByteArray("   " + QByteArray(255, 'y') + "  z   ") << QString(255, u'y') + u"  z"_s;
    }
    void keepsLongValuesWhole() {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        // Every value is stored as key k of section S and ends with LF.
        const ProfileFile f = ProfileFile::fromBytes("[S]\nk=" + value + "\n");
        QCOMPARE(f.value(u"S", u"k"), expected);
    }

    // Reading and writing nothing gives back the very same bytes, whatever
    // the file holds.
    void unchangedFileKeepsItsBytes_data() {
        QTest::addColumn<QByteArray>("input");
        // Each row is parsed and written back with no setValue in between, and toBytes must equal
        // the input exactly.
        QTest::newRow("empty") << QByteArray();
        // The file mixes LF, CR LF and lone CR breaks, has an indented comment and a blank before
        // "=", and ends without a final break.
        QTest::newRow("mixed line breaks, no final break")
            << QByteArray("[A]\r\nx=1\n\n  ; note\r\ny =2\rz");
        QTest::newRow("lone breaks") << QByteArray("\n\n\r\n\r");
        // The length 12 is given because the bytes contain NULs, which would end a plain C-string
        // constructor early.
        QTest::newRow("garbage bytes") << QByteArray("\x00\xFF[\x81]\x80=\xFE\n\x00=\x01", 12);
        QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF[A]\nx=表\n");
    }
    void unchangedFileKeepsItsBytes() {
        QFETCH(QByteArray, input);
        QCOMPARE(ProfileFile::fromBytes(input).toBytes(), input);
    }

    // Each row gives the encoding and break style that fromBytes should detect, and the value of
    // S/k in that encoding; a null value skips the value check.
    void encodingAndLineBreaks_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<bool>("crlf");
        QTest::addColumn<QString>("value");
        // A file whose only non-ASCII text is valid UTF-8 counts as UTF-8 with LF breaks.
        QTest::newRow("UTF-8, LF") << QByteArray("[S]\nk=表\n") << true << false << u"表"_s;
        // A file of only ASCII also counts as UTF-8, and its CR LF breaks are detected.
        QTest::newRow("UTF-8, CR LF") << QByteArray("[S]\r\nk=a\r\n") << true << true << u"a"_s;
        QTest::newRow("CP932, CR LF")
            << QByteArray("[S]\r\nk=" + Sjis_Hyo + "\r\n") << false << true << u"表"_s;
        // Single-byte and two-byte code page 932 characters decode to the three characters given.
        QTest::newRow("CP932 half-width kana and NEC row")
            << QByteArray("[S]\nk=\xB1\x87\x40\x81\x60\n") << false << false << u"ｱ①～"_s;
        QTest::newRow("overlong UTF-8 form is not UTF-8")
            << QByteArray("[S]\nk=\xC0\xAF\n") << false << false << QString();
        // One invalid byte on the x line does not make the whole file code page 932, so S/k still
        // reads as "表".
        QTest::newRow("UTF-8 with one stray byte on another line")
            << QByteArray("[S]\nk=表\nx=a\xFF\n") << true << false << u"表"_s;
    }
    void encodingAndLineBreaks() {
        QFETCH(QByteArray, input);
        QFETCH(bool, utf8);
        QFETCH(bool, crlf);
        QFETCH(QString, value);
        const ProfileFile f = ProfileFile::fromBytes(input);
        QCOMPARE(f.encoding() == ProfileFile::Encoding::Utf8, utf8);
        QCOMPARE(f.usesCrLf(), crlf);
        // Only a null QString skips the check; an empty but non-null value would still be
        // compared.
        if (!value.isNull())
            QCOMPARE(f.value(u"S", u"k"), value);
    }

    // Only the lines of values that change are written, each in the file's
    // encoding when that reads back as the same text, else in UTF-8; every
    // other line keeps its bytes.
    void changedLinesOnly_data() {
        // Every row writes one key of [S] into a file whose key a reads as "表".
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("key"); // written to [S]
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("expected");
        // The emoji has no code page 932 form, so its line is written in UTF-8 while a keeps its
        // code page 932 bytes.
        QTest::newRow("emoji in a Shift_JIS file")
            << QByteArray("[S]\r\na=" + Sjis_Hyo + "\r\n") << u"b"_s << u"😀"_s
            << QByteArray("[S]\r\na=" + Sjis_Hyo + "\r\nb=😀\r\n");
        // A code page 932 round trip would lose U+FEFF, so the line is written in UTF-8 to keep
        // it.
        QTest::newRow("character the converter drops silently")
            << QByteArray("[S]\r\na=" + Sjis_Hyo + "\r\n") << u"b"_s << u"x\uFEFFy"_s
            << QByteArray("[S]\r\na=" + Sjis_Hyo + "\r\nb=x\uFEFFy\r\n");
        // Half-width "ﾃｩ" is 0xC3 0xA9 in Shift_JIS, which is also the UTF-8 form of "é".
        QTest::newRow("Shift_JIS bytes that would read as UTF-8")
            << QByteArray("[S]\na=" + Sjis_Hyo + "\n") << u"b"_s << u"ﾃｩ"_s
            << QByteArray("[S]\na=" + Sjis_Hyo + "\nb=ﾃｩ\n");
        // "表" has a code page 932 form, so the new line uses the same bytes as a.
        QTest::newRow("Shift_JIS value in a Shift_JIS file")
            << QByteArray("[S]\na=" + Sjis_Hyo + "\n") << u"b"_s << u"表"_s
            << QByteArray("[S]\na=" + Sjis_Hyo + "\nb=" + Sjis_Hyo + "\n");
        // The file counts as UTF-8 despite the stray byte, so the new line is written in UTF-8 and
        // the x line keeps its bytes.
        QTest::newRow("UTF-8 file with one stray byte")
            << QByteArray("[S]\na=表\nx=a\xFF\n") << u"b"_s << u"フォルダ"_s
            << QByteArray("[S]\na=表\nx=a\xFF\nb=フォルダ\n");
        // Rewriting x replaces the line that held the stray byte with a clean UTF-8 line.
        QTest::newRow("the line of the stray byte changed")
            << QByteArray("[S]\na=表\nx=a\xFF\n") << u"x"_s << u"表"_s
            << QByteArray("[S]\na=表\nx=表\n");
    }
    // First checks that writing each value back as it was read leaves every byte unchanged. Then
    // it writes the row's value, compares the bytes, and parses the result again, so a file that
    // mixes code page 932 and UTF-8 lines must read back both.
    void changedLinesOnly() {
        QFETCH(QByteArray, input);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, expected);
        ProfileFile f = ProfileFile::fromBytes(input);
        const QString a = f.value(u"S", u"a");
        // Writing back what was read changes nothing.
        f.setValue(u"S", u"a", a);
        // Only the stray-byte rows have x. Its value is written back as read, which must leave the
        // stray byte in place.
        if (f.contains(u"S", u"x"))
            f.setValue(u"S", u"x", f.value(u"S", u"x"));
        QCOMPARE(f.toBytes(), input);
        f.setValue(u"S", key, value);
        QCOMPARE(f.toBytes(), expected);
        const ProfileFile back = ProfileFile::fromBytes(f.toBytes());
        QCOMPARE(back.value(u"S", key), value);
        // a reads as "表" in every row, whatever encoding the file or the new line used.
        QCOMPARE(back.value(u"S", u"a"), u"表"_s);
    }

    // Accepts an optional minus and ASCII digits within the 32-bit int range. Anything else is
    // invalid, including blanks, a plus sign and full-width digits.
    void numbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("expected");
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("negative") << "-120" << true << -120;
        // Leading zeros are allowed, and "007" gives 7.
        QTest::newRow("leading zeros") << "007" << true << 7;
        QTest::newRow("largest") << "2147483647" << true << INT32_MAX;
        QTest::newRow("smallest") << "-2147483648" << true << INT32_MIN;
        // One past INT32_MAX must be rejected rather than wrapped.
        QTest::newRow("too large") << "2147483648" << false << 0;
        QTest::newRow("too small") << "-2147483649" << false << 0;
        // 400 nines are far beyond any 32-bit value and must be rejected.
        QTest::newRow("very long") << QString(400, u'9') << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("minus alone") << "-" << false << 0;
        // The text that the placement keys default to must not parse as a number.
        QTest::newRow("default of the placement keys") << "NoString" << false << 0;
        QTest::newRow("trailing text") << "12px" << false << 0;
        QTest::newRow("inner blank") << "1 2" << false << 0;
        QTest::newRow("plus sign") << "+5" << false << 0;
        QTest::newRow("full-width digits") << u"１２"_s << false << 0;
    }
    // parseProfileNumber returns an optional, and the value is compared only for valid rows.
    void numbers() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, expected);
        const auto v = mirevo::parseProfileNumber(text);
        QCOMPARE(v.has_value(), valid);
        if (valid)
            QCOMPARE(*v, expected);
    }

    // Only "True" and "False", in any letter case, are Booleans; numbers, empty text and longer
    // words are not.
    void booleans_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // -1: not a Boolean
        QTest::newRow("True") << "True" << 1;
        QTest::newRow("False") << "False" << 0;
        QTest::newRow("upper case") << "TRUE" << 1;
        QTest::newRow("lower case") << "false" << 0;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("number") << "1" << -1;
        QTest::newRow("word with more") << "Trueish" << -1;
    }
    void booleans() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        const auto v = mirevo::parseProfileBool(text);
        // Maps the optional to 1, 0 or -1 so that one int column covers all three outcomes.
        QCOMPARE(v ? int(*v) : -1, expected);
        // For a valid value, also checks that the text from profileBool parses back to the same
        // value.
        if (v)
            QCOMPARE(mirevo::parseProfileBool(mirevo::profileBool(*v)), v);
    }
};

MIREVO_TEST(ProfileFileTest)
#include "ProfileFileTest.moc"
