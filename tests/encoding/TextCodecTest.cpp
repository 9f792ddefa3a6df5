// Encoding detection, decoding and encoding of document files.
#include "encoding/TextCodec.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QTest>

#include <unicode/ucnv.h>

#include <clocale>
#include <string>

using namespace mirevo;
using namespace Qt::StringLiterals;

namespace {

// True when the bytes hold no invalid sequence for an ICU converter; used to
// check that a fixture is really ambiguous before relying on it.
bool validIn(const QByteArray& bytes, const char* converterName) {
    // If ucnv_open fails, error already holds a failure code. ICU calls then return at once, and
    // the function returns false.
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(converterName, &error);
    // The stop callback turns the first invalid sequence into an error code instead of a
    // substitution, so any invalid byte makes the result false.
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    QString out(bytes.size() + 1, Qt::Uninitialized);
    // QChar and UChar are both 16-bit units, so the QString's storage serves as ICU's target
    // buffer.
    auto* target = reinterpret_cast<UChar*>(out.data());
    const char* source = bytes.constData();
    // If the buffer of bytes.size() + 1 units were too small, ICU would report a buffer overflow
    // and the function would return false.
    ucnv_toUnicode(converter, &target, target + out.size(), &source, source + bytes.size(), nullptr,
                   true, &error);
    ucnv_close(converter);
    return U_SUCCESS(error);
}

// The decoded text with each line's break as the file had it.
QString withOwnBreaks(const DecodedDocument& doc) {
    // Splits on the main break and rejoins with each line's own break; lineBreaks[k - 1] ends line
    // k - 1. Where lineBreaks is shorter or empty, the main break is used. For mixed_breaks.txt
    // the text "一\r\n二\r\n三\r\n四\r\n" splits into five parts. With {CrLf, Lf, Cr, CrLf} that gives
    // "一\r\n二\n三\r四\r\n".
    const QStringList lines = doc.text.split(lineBreakText(doc.lineBreak));
    QString out = lines.value(0);
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const std::size_t i = std::size_t(k - 1);
        out += lineBreakText(i < doc.lineBreaks.size() ? doc.lineBreaks[i] : doc.lineBreak);
        out += lines[k];
    }
    return out;
}

// Reads a file under the encodings test data directory. Callers check for an empty result so that
// a missing file fails with its name.
QByteArray fixture(const QString& name) {
    return test::readFileBytes(test::dataPath(QStringLiteral("encodings/") + name));
}

} // namespace

class TstTextCodec : public QObject {
    Q_OBJECT

private slots:
    // Every fixture row names the ICU converter detection must choose, whether the file has a BOM,
    // and the main break. The text is given with every break in the main style.
    void decodesFixture_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("icuName");
        QTest::addColumn<bool>("bom");
        QTest::addColumn<LineBreak>("lineBreak");
        QTest::addColumn<QString>("text");

        QTest::newRow("UTF-8, LF")
            << "utf8_lf.html" << QByteArray("UTF-8") << false << LineBreak::Lf
            << u"<meta charset=\"UTF-8\">\n<p>日本語のページ。\uFF5E①</p>\n"_s;
        QTest::newRow("UTF-8 with BOM, CR LF")
            << "utf8_bom_crlf.txt" << QByteArray("UTF-8") << true << LineBreak::CrLf
            << u"日本語のテキスト\r\n２行目\r\n"_s;
        QTest::newRow("Shift_JIS with symbols and extensions")
            << "sjis_crlf.html" << QByteArray("windows-31j") << false << LineBreak::CrLf
            << u"<meta charset=\"Shift_JIS\">\r\n"
               u"<p>日本語のページ。\uFF5E\uFF0D①㈱№ｶﾀｶﾅ\u2170\u9AD9</p>\r\n"_s;
        QTest::newRow("Shift_JIS without meta, LF")
            << "sjis_lf.txt" << QByteArray("windows-31j") << false << LineBreak::Lf
            << u"ひらがなとカタカナと漢字\nｶﾀｶﾅ ﾃｷｽﾄ\n"_s;
        QTest::newRow("EUC-JP without meta")
            << "eucjp_lf.txt" << QByteArray("EUC-JP") << false << LineBreak::Lf
            << u"こんにちは、世界。\n夏草や兵どもが夢の跡\n"_s;
        QTest::newRow("EUC-JP with http-equiv meta")
            << "eucjp_crlf.html" << QByteArray("EUC-JP") << false << LineBreak::CrLf
            << u"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=EUC-JP\">\r\n"
               u"<p>日本語のページ。</p>\r\n"_s;
        QTest::newRow("ISO-2022-JP")
            << "iso2022jp_crlf.txt" << QByteArray("ISO-2022-JP") << false << LineBreak::CrLf
            << u"日本語のテキスト。\r\nASCII line\r\n"_s;
        // The meta tag is wrong here: the bytes decide, and the file reads as UTF-8.
        QTest::newRow("meta says Shift_JIS, bytes are UTF-8")
            << "meta_sjis_is_utf8.html" << QByteArray("UTF-8") << false << LineBreak::Lf
            << u"<meta charset=\"Shift_JIS\">\n<p>本当はUTF-8です。</p>\n"_s;
        QTest::newRow("meta says UTF-8, bytes are Shift_JIS")
            << "meta_utf8_is_sjis.html" << QByteArray("windows-31j") << false << LineBreak::CrLf
            << u"<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">\r\n"
               u"<p>本当はShift_JISです。</p>\r\n"_s;
        // The bytes are valid in both Japanese code pages (checked by
        // ambiguousFixturesAreValidInBoth), so the meta tag settles the reading.
        QTest::newRow("meta x-sjis decides between valid readings")
            << "meta_xsjis_halfwidth.html" << QByteArray("windows-31j") << false << LineBreak::CrLf
            << u"<META CHARSET='X-SJIS'>\r\n<p>ｶﾀｶﾅ ﾃｷｽﾄ</p>\r\n"_s;
        QTest::newRow("EUC-JP with IBM extensions of eucJP-ms")
            << "eucjpms_ibm.html" << QByteArray("EUC-JP") << false << LineBreak::Lf
            << u"<meta charset=\"EUC-JP\">\n<p>髙橋さんと山﨑さん</p>\n"_s;
        QTest::newRow("EUC-JP with JIS X 0212")
            << "eucjp_x0212.txt" << QByteArray("EUC-JP") << false << LineBreak::Lf
            << u"全角チルダ\uFF5Eと波\u301C、\u00A6と\u4E02\n"_s;
        QTest::newRow("UTF-16 LE with BOM") << "utf16le_bom.txt" << QByteArray("UTF-16LE") << true
                                            << LineBreak::CrLf << u"日本語\r\nテキスト\r\n"_s;
        QTest::newRow("UTF-16 BE with BOM") << "utf16be_bom.txt" << QByteArray("UTF-16BE") << true
                                            << LineBreak::CrLf << u"日本語\r\nテキスト\r\n"_s;
        QTest::newRow("CR only") << "cr_only.txt" << QByteArray("UTF-8") << false << LineBreak::Cr
                                 << u"一行目\r二行目\r"_s;
        // The first break sets the main style, and doc.text holds every break in that style; the
        // others are kept in doc.lineBreaks.
        QTest::newRow("mixed breaks: the first one's style")
            << "mixed_breaks.txt" << QByteArray("UTF-8") << false << LineBreak::CrLf
            << u"一\r\n二\r\n三\r\n四\r\n"_s;
        QTest::newRow("Shift_JIS page with http-equiv meta")
            << "sjis_meta.html" << QByteArray("windows-31j") << false << LineBreak::CrLf
            << u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n"
               u"<p>日本語</p>\r\n"_s;
        QTest::newRow("separators kept, CR LF")
            << "separators_crlf.txt" << QByteArray("UTF-8") << false << LineBreak::CrLf
            << u"a\u00A0b\u2028c\u2029d\uFDD0e\r\nf\r\n"_s;
        QTest::newRow("separators kept, LF") << "separators_lf.txt" << QByteArray("UTF-8") << false
                                             << LineBreak::Lf << u"a\u00A0b\u2028c\u2029d\nf\n"_s;
        // A file that uses ESC $ @, ESC ( J and ends inside a two-byte run. roundTripsFixture
        // checks that those are written back as they were.
        QTest::newRow("ISO-2022-JP with ESC $ @, ESC ( J, no final reset")
            << "iso2022jp_1978.txt" << QByteArray("ISO-2022-JP") << false << LineBreak::CrLf
            << u"日本 text\r\n語"_s;
    }

    void decodesFixture() {
        QFETCH(QString, file);
        QFETCH(QByteArray, icuName);
        QFETCH(bool, bom);
        QFETCH(LineBreak, lineBreak);
        QFETCH(QString, text);

        const QByteArray bytes = fixture(file);
        // An empty read means the fixture is missing or empty, so the row fails with the file name
        // instead of comparing nothing.
        QVERIFY2(!bytes.isEmpty(), qPrintable(file));
        const DecodedDocument doc = decodeDocument(bytes);
        QCOMPARE(doc.encoding.icuName, icuName);
        QCOMPARE(doc.encoding.bom, bom);
        QCOMPARE(doc.lineBreak, lineBreak);
        QCOMPARE(doc.text, text);
        // No fixture is cut at a NUL or has invalid bytes; both are checked by decodesBytes.
        QVERIFY(!doc.cutAtNul);
        QVERIFY(!doc.invalidBytes);
    }

    // Opening a file and saving it unchanged writes the same bytes.
    void roundTripsFixture_data() { decodesFixture_data(); }

    // doc.text holds only the main break style, so withOwnBreaks puts each line's break back
    // before encoding. doc.encoding carries the BOM flag, so a BOM that was read is written again.
    void roundTripsFixture() {
        QFETCH(QString, file);
        const QByteArray bytes = fixture(file);
        QVERIFY2(!bytes.isEmpty(), qPrintable(file));
        const DecodedDocument doc = decodeDocument(bytes);
        const EncodedDocument written = encodeDocument(withOwnBreaks(doc), doc.encoding);
        QCOMPARE(written.bytes, bytes);
        QVERIFY(!written.lossy);
        QCOMPARE(written.firstUnmappable, qsizetype(-1));
    }

    // Mostly UTF-8: read as UTF-8 with U+FFFD for the bad bytes.
    void decodesDamagedUtf8_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        // A single byte that is invalid in UTF-8 among valid multi-byte sequences: UTF-8 wins, and
        // that byte alone becomes U+FFFD.
        QTest::newRow("one stray Latin-1 byte, meta utf-8")
            << "utf8_stray_e9.html"
            << u"<meta charset=\"utf-8\">\n<p>カフェ caf\uFFFD の日本語。</p>\n"_s;
        QTest::newRow("last character cut") << "utf8_cut.txt" << u"日本語のテキスト\n終わ\uFFFD"_s;
    }

    // Compares the whole TextEncoding value with utf8Encoding(), not only the converter name.
    void decodesDamagedUtf8() {
        QFETCH(QString, file);
        QFETCH(QString, text);
        const DecodedDocument doc = decodeDocument(fixture(file));
        QCOMPARE(doc.encoding, utf8Encoding());
        QCOMPARE(doc.text, text);
        QVERIFY(doc.invalidBytes);
    }

    // A file with mixed breaks records one entry per break. A file whose breaks all match the main
    // style records none, so lineBreaks stays empty.
    void keepsEachLinesBreak() {
        const DecodedDocument doc = decodeDocument(fixture(u"mixed_breaks.txt"_s));
        using enum LineBreak;
        QCOMPARE(doc.lineBreaks, (std::vector<LineBreak>{CrLf, Lf, Cr, CrLf}));
        QVERIFY(decodeDocument(fixture(u"cr_only.txt"_s)).lineBreaks.empty());
    }

    // The two fixtures that are valid in both Japanese code pages: their
    // reading depends on the score and on the meta tag, not on validity.
    void ambiguousFixturesAreValidInBoth_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("EUC-JP") << "eucjp_lf.txt";
        QTest::newRow("half-width Shift_JIS") << "meta_xsjis_halfwidth.html";
    }

    // Checks the fixtures' premise with ICU itself. If a fixture stopped being valid in one code
    // page, the rows that rely on the meta tag or the score would pass for another reason.
    void ambiguousFixturesAreValidInBoth() {
        QFETCH(QString, file);
        const QByteArray bytes = fixture(file);
        QVERIFY(validIn(bytes, "windows-31j"));
        QVERIFY(validIn(bytes, "EUC-JP"));
    }

    void decodesBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("icuName");
        QTest::addColumn<bool>("bom");
        QTest::addColumn<LineBreak>("lineBreak");
        QTest::addColumn<bool>("cutAtNul");
        QTest::addColumn<bool>("invalidBytes");

        const QByteArray utf8("UTF-8");
        const QByteArray sjis("windows-31j");
        const QByteArray euc("EUC-JP");
        // The three trailing flags default to false, so most rows only give the name, the bytes,
        // the expected text, the converter name and the main break.
        auto row = [](const char* name, QByteArrayView bytes, const QString& text,
                      const QByteArray& icuName, LineBreak lineBreak, bool bom = false,
                      bool cut = false, bool invalid = false) {
            QTest::newRow(name) << bytes.toByteArray() << text << icuName << bom << lineBreak << cut
                                << invalid;
        };
        using enum LineBreak;

        // With no break at all the main style is CrLf, as the "no line break" row also shows.
        row("empty", "", u""_s, utf8, CrLf);
        row("BOM only", "\xEF\xBB\xBF", u""_s, utf8, CrLf, true);
        row("LF", "a\nb\n", u"a\nb\n"_s, utf8, Lf);
        row("CR LF", "a\r\nb\r\n", u"a\r\nb\r\n"_s, utf8, CrLf);
        row("no line break", "ab", u"ab"_s, utf8, CrLf);
        row("lone CR", "a\rb\rc", u"a\rb\rc"_s, utf8, Cr);
        row("CR at the end", "a\r", u"a\r"_s, utf8, Cr);
        // The first break is a lone CR, so the style is Cr. The later CR LF becomes a single CR in
        // the text: "a\r\r\nb" reads as "a\r\rb".
        row("CR before CR LF", "a\r\r\nb", u"a\r\rb"_s, utf8, Cr);
        // Every later break, whatever its kind, is written in the first break's style: LF and CR
        // both become CR LF here.
        row("CR LF first, then LF and CR", "a\r\nb\nc\rd", u"a\r\nb\r\nc\r\nd"_s, utf8, CrLf);
        row("LF first, then CR LF and CR", "a\nb\r\nc\rd\r\n", u"a\nb\nc\nd\n"_s, utf8, Lf);
        row("long lines, CR LF first", "0123456789abcdef\r\n0123456789abcdef\n0123456789abcdef\r-",
            u"0123456789abcdef\r\n0123456789abcdef\r\n0123456789abcdef\r\n-"_s, utf8, CrLf);
        row("long lines, LF first", "0123456789abcdef\n0123456789abcdef\r\n0123456789abcdef\r-",
            u"0123456789abcdef\n0123456789abcdef\n0123456789abcdef\n-"_s, utf8, Lf);
        row("Shift_JIS, LF", "\x82\xa0\n\x82\xa2\r\n", u"あ\nい\n"_s, sjis, Lf);
        // ASCII bytes are valid in every candidate, so the declared encoding is kept and the page
        // saves in it.
        row("ASCII page declaring Shift_JIS keeps it", "<META charset=\"Shift_JIS\">\r\n<P>\r\n",
            u"<META charset=\"Shift_JIS\">\r\n<P>\r\n"_s, sjis, CrLf);
        row("ASCII page declaring UTF-8", "<meta charset=utf-8>\n", u"<meta charset=utf-8>\n"_s,
            utf8, Lf);

        // Decoding stops at the first NUL: cutAtNul is set and the text ends before it. For
        // "abc\0def" the text is "abc".
        row("NUL in ASCII", QByteArrayView("abc\0def", 7), u"abc"_s, utf8, CrLf, false, true);
        row("NUL first", QByteArrayView("\0abc", 4), u""_s, utf8, CrLf, false, true);
        // Bytes after the NUL play no part in detection. The break there does not set the style,
        // and the invalid FF 81 in the next row does not set invalidBytes.
        row("line break after the NUL does not count", QByteArrayView("ab\0\n", 4), u"ab"_s, utf8,
            CrLf, false, true);
        row("bytes after the NUL do not count", QByteArrayView("\x82\xa0\0\xff\x81", 5), u"あ"_s,
            sjis, CrLf, false, true);

        row("ISO-2022-JP", "\x1b$B$\"\x1b(B\r\n", u"あ\r\n"_s, "ISO-2022-JP", CrLf);
        // A JIS X 0212 designation makes detection name ISO-2022-JP-1 instead of ISO-2022-JP.
        row("ISO-2022-JP with JIS X 0212", "a\x1b$(D\"/\x1b(Bb", u"a\u02D8b"_s, "ISO-2022-JP-1",
            CrLf);
        // Escape sequences that designate no character set do not make a file ISO-2022-JP.
        row("escape that is no designation", "\x1b[1mbold\x1b[0m", u"\x1b[1mbold\x1b[0m"_s, utf8,
            CrLf);
        // A designation followed by 8-bit bytes is not ISO-2022-JP: the bytes read as UTF-8, so C3
        // A9 becomes é.
        row("designation with 8-bit bytes", "\x1b$B\xc3\xa9", u"\x1b$B\u00E9"_s, utf8, CrLf);

        // The meta tag names Shift_JIS, but the bytes are valid only in EUC-JP, so validity
        // outweighs the declaration.
        row("meta Shift_JIS, bytes only valid as EUC-JP",
            "<meta charset=shift_jis><p>\xc6\xfc\xcb\xdc\xb8\xec</p>",
            u"<meta charset=shift_jis><p>日本語</p>"_s, euc, CrLf);
        // Half-width kana also read as EUC-JP kanji, but as unrelated kanji
        // with no kana beside them: a run of half-width kana reads better.
        row("half-width kana without meta", "<p>\xb6\xc0\xb6\xc5</p>", u"<p>ｶﾀｶﾅ</p>"_s, sjis,
            CrLf);
        // A longer run of half-width kana with a CR LF still reads as code page 932.
        row("10 bytes of half-width kana", "\xb6\xc0\xb6\xc5\xba\xb0\xc4\xde\r\n",
            u"ｶﾀｶﾅｺｰﾄﾞ\r\n"_s, sjis, CrLf);
        row("short EUC-JP hiragana", "\xa4\xa2\xa4\xa4", u"あい"_s, euc, CrLf);
        row("short half-width kana", "\xb1", u"ｱ"_s, sjis, CrLf);
        // The other way round: EUC-JP half-width kana also read as kanji of
        // code page 932, which the score prefers; a meta tag names EUC-JP.
        row("EUC-JP half-width kana without meta", "<p>\x8e\xb6\x8e\xc0</p>", u"<p>叱実</p>"_s,
            sjis, CrLf);
        row("meta EUC-JP decides between valid readings",
            "<meta charset=\"euc-jp\"><p>\x8e\xb6\x8e\xc0</p>",
            u"<meta charset=\"euc-jp\"><p>ｶﾀ</p>"_s, euc, CrLf);

        // A declaration with few errors is read in the encoding it names;
        // valid Shift_JIS does not override it.
        row("meta EUC-JP, one bad byte", "<meta charset=euc-jp><p>\xa4\xa2\xa4\xa4\xa1 </p>",
            u"<meta charset=euc-jp><p>あい\uFFFD </p>"_s, euc, CrLf, false, false, true);
        row("meta ISO-2022-JP, one bad byte", "<meta charset=\"iso-2022-jp\">\x1b$B$\"\x1b(B\xe9",
            u"<meta charset=\"iso-2022-jp\">あ\uFFFD"_s, "ISO-2022-JP", CrLf, false, false, true);
        row("meta Shift_JIS, one bad byte", "<meta charset=shift_jis>\x93\xfa\x96\x7b\x81 ",
            u"<meta charset=shift_jis>日本\uFFFD "_s, sjis, CrLf, false, false, true);
        // With no bad byte in Shift_JIS, the bytes decide and the declared EUC-JP loses.
        row("lying meta EUC-JP, bytes are Shift_JIS",
            "<meta charset=euc-jp>\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x79\x81\x5b\x83\x57",
            u"<meta charset=euc-jp>日本語のページ"_s, sjis, CrLf);
        row("ASCII page declaring ISO-2022-JP keeps it", "<meta charset=iso-2022-jp>\n",
            u"<meta charset=iso-2022-jp>\n"_s, "ISO-2022-JP", Lf);

        // Where every candidate finds an error, the result still names one encoding, here code
        // page 932, and sets invalidBytes.
        row("invalid everywhere", "\x82\xa0\x81", u"あ\uFFFD"_s, sjis, CrLf, false, false, true);
        // One bad byte after 1,000 valid three-byte sequences does not stop the bytes reading as
        // UTF-8.
        row("UTF-8 with 1 bad byte in 1,000 sequences",
            QByteArray("\xe3\x81\x82").repeated(1000) + "\xe9", QString(1000, u'あ') + u"\uFFFD"_s,
            utf8, CrLf, false, false, true);
        // Both UTF-8 and code page 932 find errors here; the ten valid UTF-8 runs make UTF-8 the
        // choice.
        row("nothing fits, UTF-8 more plausible than code page 932",
            QByteArray("日本語").repeated(10) + "\x81 \x81 ",
            u"日本語"_s.repeated(10) + u"\uFFFD \uFFFD "_s, utf8, CrLf, false, false, true);
        row("meta utf-8, mostly UTF-8",
            "<meta charset=utf-8>\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\x93",
            u"<meta charset=utf-8>日本語\uFFFD"_s, utf8, CrLf, false, false, true);
        // After the BOM, the units are 'a', then a NUL unit, then 'b'. The NUL cuts the text to
        // "a" and sets cutAtNul; invalidBytes stays false.
        row("UTF-16 LE stops at a NUL character",
            QByteArrayView("\xff\xfe"
                           "a\0\0\0b\0",
                           8),
            u"a"_s, "UTF-16LE", CrLf, true, true);
        // With no BOM, UTF-16 is still detected from the byte pattern, and bom stays false.
        row("UTF-16 LE without BOM", QByteArrayView("<\0p\0>\0B\x30\n\0", 10), u"<p>\u3042\n"_s,
            "UTF-16LE", Lf);
        row("UTF-16 BE without BOM", QByteArrayView("\0<\0p\0>\x30\x42\0\r\0\n", 12),
            u"<p>\u3042\r\n"_s, "UTF-16BE", CrLf);
        // The odd last byte cannot form a unit: it becomes U+FFFD and sets invalidBytes, while the
        // BOM and the 'a' before it are kept.
        row("UTF-16 BE odd last byte", QByteArrayView("\xfe\xff\0a\x30", 5), u"a\uFFFD"_s,
            "UTF-16BE", CrLf, true, false, true);
        row("BOM with invalid UTF-8", "\xEF\xBB\xBF-\xff-", u"-\uFFFD-"_s, utf8, CrLf, true, false,
            true);
    }

    // Compares every field of the decoded document for a row. None of these rows may be refused as
    // not text.
    void decodesBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QByteArray, icuName);
        QFETCH(bool, bom);
        QFETCH(LineBreak, lineBreak);
        QFETCH(bool, cutAtNul);
        QFETCH(bool, invalidBytes);

        const DecodedDocument doc = decodeDocument(bytes);
        QCOMPARE(doc.text, text);
        QCOMPARE(doc.encoding.icuName, icuName);
        QCOMPARE(doc.encoding.bom, bom);
        QCOMPARE(doc.lineBreak, lineBreak);
        QCOMPARE(doc.cutAtNul, cutAtNul);
        QCOMPARE(doc.invalidBytes, invalidBytes);
        QVERIFY(!doc.notText);
        // What reads whole writes back the same.
        if (!cutAtNul && !invalidBytes && doc.lineBreaks.empty())
            QCOMPARE(encodeDocument(doc.text, doc.encoding).bytes, bytes);
    }

    // Pictures, archives, programs and bytes that are mostly control codes
    // are no text; an occasional NUL or control byte is.
    void refusesWhatIsNoText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("notText");
        // The 64 ordinary letters after each start keep the rows the same length. In the
        // control-byte row that is 40 control bytes of 104; the tab row has 41 of 105 and still
        // counts as text.
        const QByteArray tail(64, 'x');
        QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1a\n", 8) + tail << true;
        QTest::newRow("GIF") << "GIF89a" + tail << true;
        QTest::newRow("JPEG") << "\xFF\xD8\xFF\xE0" + tail << true;
        QTest::newRow("ZIP") << "PK\x03\x04" + tail << true;
        QTest::newRow("gzip") << "\x1F\x8B\x08" + tail << true;
        QTest::newRow("PDF") << "%PDF-1.7\n" + tail << true;
        // The literal is split after \x7F because a hex escape would otherwise take the following
        // E as another hex digit.
        QTest::newRow("ELF") << "\x7F" "ELF\x02\x01" + tail << true;
        QTest::newRow("mostly control bytes") << QByteArray(40, '\x01') + tail << true;
        QTest::newRow("page with a NUL") << "<p>a</p>" + QByteArray(1, '\0') + tail << false;
        QTest::newRow("page with a stray control byte") << "<p>\x07</p>" + tail << false;
        QTest::newRow("ISO-2022-JP") << QByteArray("\x1b$BF|K\\\x1b(B") + tail << false;
        QTest::newRow("tabs and form feeds") << QByteArray(40, '\t') + "\f" + tail << false;
    }
    void refusesWhatIsNoText() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, notText);
        const DecodedDocument doc = decodeDocument(bytes);
        QCOMPARE(doc.notText, notText);
        // A refused document has no decoded text.
        if (notText)
            QVERIFY(doc.text.isEmpty());
    }

    // Code page 932 as Windows maps it, both ways. `written` differs from
    // `bytes` where the code page holds a character twice: Windows writes
    // the NEC row 13 or IBM form.
    void cp932Mapping_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QByteArray>("written");

        auto row = [](const char* name, QByteArrayView bytes, const QString& c,
                      QByteArrayView written = {}) {
            // written defaults to bytes when a row leaves it out (a null view), so only the
            // doubled characters give it.
            QTest::newRow(name) << bytes.toByteArray() << c
                                << (written.isNull() ? bytes : written).toByteArray();
        };
        row("wave dash", "\x81\x60", u"\uFF5E"_s);
        row("minus sign", "\x81\x7c", u"\uFF0D"_s);
        row("parallel", "\x81\x61", u"\u2225"_s);
        row("cent", "\x81\x91", u"\uFFE0"_s);
        row("pound", "\x81\x92", u"\uFFE1"_s);
        row("not", "\x81\xca", u"\uFFE2"_s);
        row("backslash", "\\", u"\\"_s);
        row("tilde", "~", u"~"_s);
        row("circled one", "\x87\x40", u"\u2460"_s);
        row("numero", "\x87\x82", u"\u2116"_s);
        row("parenthesised kabu", "\x87\x8a", u"\u3231"_s);
        row("IBM small roman one", "\xfa\x40", u"\u2170"_s);
        row("IBM kanji taka", "\xfb\xfc", u"\u9AD9"_s);
        row("half-width ka", "\xb6", u"\uFF76"_s);
        row("user-defined area", "\xf0\x40", u"\uE000"_s);
        row("SUB", "\x1a", u"\u001A"_s);
        row("FS", "\x1c", u"\u001C"_s);
        row("DEL", "\x7f", u"\u007F"_s);
        row("single byte 80", "\x80", u"\u0080"_s);
        // Each of these single bytes reads as the one character listed and encodes back to that
        // same byte.
        row("single byte A0", "\xa0", u"\uF8F0"_s);
        // FD followed by 'A' decodes to two characters, so FD does not take the next byte as a
        // trail byte.
        row("single byte FD before ASCII", "\xfd\x41", u"\uF8F1A"_s);
        row("single byte FF", "\xff", u"\uF8F3"_s);
        row("NEC-selected IBM kanji", "\xed\x40", u"\u7E8A"_s, "\xfa\x5c");
        row("NEC row 13 nearly equal", "\x87\x90", u"\u2252"_s, "\x81\xe0");
        row("IBM not", "\xfa\x54", u"\uFFE2"_s, "\x81\xca");
    }

    void cp932Mapping() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, character);
        QFETCH(QByteArray, written);

        // A leading あ (82 A0) is invalid in EUC-JP and UTF-8: code page 932
        // wins. The padding puts the character inside a longer text.
        const QByteArray padding("abcdefgh");
        // The padding puts the tested bytes in the middle of a longer text, with ASCII on both
        // sides.
        const DecodedDocument doc = decodeDocument("\x82\xa0" + padding + bytes + padding);
        QCOMPARE(doc.encoding, shiftJisEncoding());
        QCOMPARE(doc.text, u"あ"_s + QLatin1String(padding) + character + QLatin1String(padding));
        QVERIFY(!doc.invalidBytes);

        // The character is encoded alone with no recorded forms, so doubled characters get the
        // form in written.
        const EncodedDocument encoded = encodeDocument(character, shiftJisEncoding());
        QCOMPARE(encoded.bytes, written);
        QVERIFY(!encoded.lossy);
    }

    void encodes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("icuName");
        QTest::addColumn<bool>("bom");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qsizetype>("firstUnmappable");

        const QByteArray utf8("UTF-8");
        const QByteArray sjis("windows-31j");
        auto row = [](const char* name, const QString& text, const QByteArray& icuName, bool bom,
                      QByteArrayView bytes, qsizetype first) {
            QTest::newRow(name) << text << icuName << bom << bytes.toByteArray() << first;
        };
        row("UTF-8", u"aあ"_s, utf8, false, "a\xe3\x81\x82", -1);
        row("UTF-8 with BOM", u"-"_s, utf8, true, "\xEF\xBB\xBF-", -1);
        row("empty with BOM", u""_s, utf8, true, "\xEF\xBB\xBF", -1);
        row("empty", u""_s, sjis, false, "", -1);
        // The BOM flag is ignored for Shift_JIS, so no bytes are written before 'a'.
        row("BOM is for UTF-8 only", u"a"_s, sjis, true, "a", -1);
        row("emoji in UTF-8", u"\U0001F600"_s, utf8, false, "\xF0\x9F\x98\x80", -1);
        // A lone surrogate cannot be written in UTF-8: it becomes '?' and its index 1 is reported.
        row("lone surrogate in UTF-8", u"a"_s + QChar(0xD800) + u"b"_s, utf8, false, "a?b", 1);
        row("e acute to Shift_JIS", u"aé"_s, sjis, false, "a?", 1);
        // The emoji is one character written as a single '?', though it is two UTF-16 units; its
        // index is 2.
        row("emoji to Shift_JIS", u"ab\U0001F600c"_s, sjis, false, "ab?c", 2);
        row("U+301C wave dash to Shift_JIS", u"あ\u301C"_s, sjis, false, "\x82\xa0?", 1);
        row("U+2212 minus to Shift_JIS", u"\u2212"_s, sjis, false, "?", 0);
        row("zero-width space to Shift_JIS", u"a\u200Bb"_s, sjis, false, "a?b", 1);
        // Only the first unmappable index is reported, here 1, although both é and ü become '?'.
        row("first of several", u"xéü"_s, sjis, false, "x??", 1);
        // ISO-2022-JP output always closes a two-byte run with a return to ASCII.
        row("ISO-2022-JP ends in ASCII", u"あ"_s, "ISO-2022-JP", false, "\x1b$B$\"\x1b(B", -1);
        // The half-width kana after the closed run is written as '?' at index 1.
        row("half-width kana to ISO-2022-JP", u"あｶ"_s, "ISO-2022-JP", false, "\x1b$B$\"\x1b(B?",
            1);
        row("EUC-JP wave dash", u"\uFF5E"_s, "EUC-JP", false, "\xa1\xc1", -1);
        row("EUC-JP IBM extension", u"髙"_s, "EUC-JP", false, "\x8f\xf4\xfb", -1);
        row("EUC-JP broken bar", u"\u00A6"_s, "EUC-JP", false, "\x8f\xa2\xc3", -1);
        row("UTF-16 LE", u"aあ"_s, "UTF-16LE", true,
            QByteArrayView("\xff\xfe"
                           "a\0\x42\x30",
                           6),
            -1);
        row("UTF-16 BE", u"aあ"_s, "UTF-16BE", true, QByteArrayView("\xfe\xff\0a\x30\x42", 6), -1);
        row("ISO-2022-JP-1 JIS X 0212", u"a\u02D8"_s, "ISO-2022-JP-1", false, "a\x1b$(D\"/\x1b(B",
            -1);
        row("emoji to EUC-JP", u"x\U0001F600"_s, "EUC-JP", false, "x?", 1);
    }

    void encodes() {
        QFETCH(QString, text);
        QFETCH(QByteArray, icuName);
        QFETCH(bool, bom);
        QFETCH(QByteArray, bytes);
        QFETCH(qsizetype, firstUnmappable);

        const EncodedDocument encoded = encodeDocument(text, TextEncoding{icuName, bom});
        QCOMPARE(encoded.bytes, bytes);
        QCOMPARE(encoded.firstUnmappable, firstUnmappable);
        // lossy must be true exactly when an unmappable index is reported.
        QCOMPARE(encoded.lossy, firstUnmappable >= 0);
    }

    void displayNames_data() {
        QTest::addColumn<QByteArray>("icuName");
        QTest::addColumn<bool>("bom");
        QTest::addColumn<QString>("name");
        QTest::newRow("UTF-8") << QByteArray("UTF-8") << false << u"UTF-8"_s;
        QTest::newRow("UTF-8 with BOM") << QByteArray("UTF-8") << true << u"UTF-8 (BOM)"_s;
        // windows-31j and its alias cp932 both display as Shift_JIS; a name without a special
        // case, such as ISO-8859-15, is shown as given.
        QTest::newRow("windows-31j") << shiftJisEncoding().icuName << false << u"Shift_JIS"_s;
        QTest::newRow("alias cp932") << QByteArray("cp932") << false << u"Shift_JIS"_s;
        QTest::newRow("EUC-JP") << eucJpEncoding().icuName << false << u"EUC-JP"_s;
        QTest::newRow("ISO-2022-JP") << iso2022JpEncoding().icuName << false << u"ISO-2022-JP"_s;
        QTest::newRow("other code set") << QByteArray("ISO-8859-15") << false << u"ISO-8859-15"_s;
    }

    void displayNames() {
        QFETCH(QByteArray, icuName);
        QFETCH(bool, bom);
        QFETCH(QString, name);
        QCOMPARE(encodingDisplayName(TextEncoding{icuName, bom}), name);
    }

    void localeEncoding_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QByteArray>("icuName");
        QTest::newRow("C is ASCII: UTF-8") << QByteArray("C") << QByteArray("UTF-8");
        QTest::newRow("POSIX is ASCII: UTF-8") << QByteArray("POSIX") << QByteArray("UTF-8");
        QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8") << QByteArray("UTF-8");
        QTest::newRow("ja_JP.eucJP") << QByteArray("ja_JP.eucJP") << QByteArray("EUC-JP");
        QTest::newRow("ja_JP.SJIS") << QByteArray("ja_JP.SJIS") << QByteArray("windows-31j");
    }

    void localeEncoding() {
        QFETCH(QByteArray, locale);
        QFETCH(QByteArray, icuName);
        // The current LC_CTYPE name is copied into a std::string, because the pointer setlocale
        // returns may be overwritten by the next setlocale call.
        const std::string saved = std::setlocale(LC_CTYPE, nullptr);
        // A locale that is not installed makes setlocale return null and leave the locale
        // unchanged, so the row is skipped instead of failed.
        if (std::setlocale(LC_CTYPE, locale.constData()) == nullptr)
            QSKIP("locale not installed");
        const TextEncoding encoding = mirevo::localeEncoding();
        // The locale is restored before QCOMPARE, since a failing comparison returns from the
        // function and would otherwise leave the process in the test locale.
        std::setlocale(LC_CTYPE, saved.c_str());
        QCOMPARE(encoding, (TextEncoding{icuName, false}));
    }
};

MIREVO_TEST(TstTextCodec)
#include "TextCodecTest.moc"
