// The Japanese converters against the C library's iconv: every code that
// iconv reads and writes back byte for byte comes back the same here.
#include "encoding/JapaneseCodecs.h"
#include "TestRegistry.h"

#include <QTest>

#include <iconv.h>

using namespace mirevo;
using namespace Qt::StringLiterals;

namespace {

// Bytes → UTF-8 → bytes through iconv; empty when either way fails.
QByteArray iconvRoundTrip(const char* name, const QByteArray& bytes) {
    // Each call opens and closes its own converter. The output buffer holds in.size() * 4 + 16
    // bytes, which is 24 for a two-byte code. A conversion that runs out of room makes iconv
    // return -1 like any other failure, so the lambda then returns empty.
    auto convert = [](const char* to, const char* from, const QByteArray& in) {
        iconv_t cd = iconv_open(to, from);
        if (cd == iconv_t(-1))
            return QByteArray();
        QByteArray out(in.size() * 4 + 16, Qt::Uninitialized);
        char* source = const_cast<char*>(in.constData());
        size_t sourceLeft = size_t(in.size());
        char* target = out.data();
        size_t targetLeft = size_t(out.size());
        // The second call, with no input, makes iconv write whatever its shift state still owes,
        // such as the return to ASCII after an ISO-2022-JP two-byte run. Both calls must succeed,
        // or the code counts as unconvertible.
        const bool ok = iconv(cd, &source, &sourceLeft, &target, &targetLeft) != size_t(-1) &&
                        iconv(cd, nullptr, nullptr, &target, &targetLeft) != size_t(-1);
        iconv_close(cd);
        if (!ok)
            return QByteArray();
        // iconv advances target past the bytes it wrote, so target - out.data() is the output
        // length and the uninitialised rest is dropped.
        out.truncate(target - out.data());
        return out;
    };
    // An empty UTF-8 result means the first conversion failed, and the function returns empty. The
    // caller compares the result with a non-empty code, so such a code never matches and is
    // skipped.
    const QByteArray utf8 = convert("UTF-8", name, bytes);
    return utf8.isEmpty() ? QByteArray() : convert(name, "UTF-8", utf8);
}

// Decodes to UTF-16LE and reads the result as QChar units, so the unit count is the byte count
// halved. iconv's result is not checked, so the text holds whatever was converted before any stop.
// It is only called on codes that have already round-tripped in iconv.
QString iconvDecode(const char* name, const QByteArray& bytes) {
    iconv_t cd = iconv_open("UTF-16LE", name);
    QByteArray out(bytes.size() * 4 + 16, Qt::Uninitialized);
    char* source = const_cast<char*>(bytes.constData());
    size_t sourceLeft = size_t(bytes.size());
    char* target = out.data();
    size_t targetLeft = size_t(out.size());
    iconv(cd, &source, &sourceLeft, &target, &targetLeft);
    iconv_close(cd);
    return QString(reinterpret_cast<const QChar*>(out.constData()), (target - out.data()) / 2);
}

// Selects which family of candidate byte codes codesOf generates for a test row.
enum class Codes { Cp932Double, Euc0208, Euc0212, Iso0208, Iso0212 };

// Walks every first and second byte from 0x21 to 0xFC (220 × 220 = 48,400 pairs) and keeps the
// pairs that fit the chosen family. The families are wider than what iconv accepts; the round-trip
// filter in the test removes the rest.
QList<QByteArray> codesOf(Codes codes) {
    QList<QByteArray> list;
    auto add = [&list](std::initializer_list<int> bytes) {
        QByteArray code;
        for (int b : bytes)
            code.append(char(b));
        list.append(code);
    };
    for (int first = 0x21; first <= 0xFC; ++first) {
        for (int second = 0x21; second <= 0xFC; ++second) {
            switch (codes) {
            case Codes::Cp932Double:
                // The lead byte is 0x81–0x9F or 0xE0–0xFC (60 values) and the trail byte is
                // 0x40–0xFC (189 values), giving 11,340 candidates. Trails such as 0x7F are
                // included and are left for iconv to reject.
                if (((first >= 0x81 && first <= 0x9F) || first >= 0xE0) && second >= 0x40)
                    add({first, second});
                break;
            case Codes::Euc0208:
                // Row and cell 0x21–0x7E (94 × 94 = 8,836 candidates), with the high bit set in
                // each byte. For example, 0x30 0x21 becomes B0 A1.
                if (first <= 0x7E && second <= 0x7E)
                    add({first | 0x80, second | 0x80});
                break;
            case Codes::Euc0212:
                if (first <= 0x7E && second <= 0x7E)
                    add({0x8F, first | 0x80, second | 0x80});
                break;
            case Codes::Iso0208:
                // Each code is wrapped alone in a designation and a return to ASCII, 8 bytes in
                // all. The two code bytes sit at offsets 3 and 4.
                if (first <= 0x7E && second <= 0x7E)
                    add({0x1B, '$', 'B', first, second, 0x1B, '(', 'B'});
                break;
            case Codes::Iso0212:
                if (first <= 0x7E && second <= 0x7E)
                    add({0x1B, '$', '(', 'D', first, second, 0x1B, '(', 'B'});
                break;
            }
        }
    }
    return list;
}

} // namespace

class JapaneseCodecsTest : public QObject {
    Q_OBJECT
private slots:
    // Every test below depends on the conversion tables, so a missing table fails here first
    // instead of in each row.
    void initTestCase() { QVERIFY(japaneseTablesAvailable()); }

    // sameCharacter false skips the comparison with iconv's character and checks only that the
    // bytes come back. jisX0212 is passed to encodeJapanese and is true only for the ISO-2022-JP-2
    // row. atLeast makes a row fail when iconv accepts too few codes, instead of passing on a
    // handful.
    void everyCodeRoundTrips_data() {
        QTest::addColumn<QByteArray>("iconvName");
        QTest::addColumn<JapaneseEncoding>("encoding");
        QTest::addColumn<Codes>("codes");
        QTest::addColumn<bool>("sameCharacter"); // iconv and we read the same character
        QTest::addColumn<bool>("jisX0212");
        QTest::addColumn<int>("atLeast");
        using enum JapaneseEncoding;
        // 9000 of the 11,340 CP932 candidates must round-trip in iconv.
        QTest::newRow("CP932") << QByteArray("CP932") << Cp932 << Codes::Cp932Double << true
                               << false << 9000;
        QTest::newRow("EUC-JP, JIS X 0208")
            << QByteArray("EUC-JP") << EucJp << Codes::Euc0208 << true << false << 6800;
        QTest::newRow("EUC-JP, JIS X 0212")
            << QByteArray("EUC-JP") << EucJp << Codes::Euc0212 << true << false << 6000;
        // The EUC-JP-MS rows run the same EucJp codec as the EUC-JP rows; only iconv's side
        // changes.
        QTest::newRow("EUC-JP-MS, JIS X 0208, NEC row 13, user-defined")
            << QByteArray("EUC-JP-MS") << EucJp << Codes::Euc0208 << false << false << 7700;
        QTest::newRow("EUC-JP-MS, JIS X 0212, IBM rows, user-defined")
            << QByteArray("EUC-JP-MS") << EucJp << Codes::Euc0212 << false << false << 6000;
        QTest::newRow("ISO-2022-JP, JIS X 0208")
            << QByteArray("ISO-2022-JP") << Iso2022Jp << Codes::Iso0208 << true << false << 6800;
        QTest::newRow("ISO-2022-JP-2, JIS X 0212")
            << QByteArray("ISO-2022-JP-2") << Iso2022Jp << Codes::Iso0212 << true << true << 6000;
    }

    // Each code alone, then all of them in one text (where the forms a file
    // used must not disturb one another).
    void everyCodeRoundTrips() {
        QFETCH(QByteArray, iconvName);
        QFETCH(JapaneseEncoding, encoding);
        QFETCH(Codes, codes);
        QFETCH(bool, sameCharacter);
        QFETCH(bool, jisX0212);
        QFETCH(int, atLeast);

        // text is reused: each decodeJapanese call writes the decoded characters into it.
        int count = 0;
        QByteArray all;
        QString text;
        for (const QByteArray& code : codesOf(codes)) {
            // Codes that iconv itself cannot round-trip are neither tested nor counted.
            if (iconvRoundTrip(iconvName.constData(), code) != code)
                continue;
            ++count;
            // true asks for strict decoding, so decoded.valid must hold for every code iconv
            // accepts; on failure the message is the code in hex.
            const JapaneseDecode decoded = decodeJapanese(encoding, code, text, true);
            QVERIFY2(decoded.valid, code.toHex().constData());
            if (sameCharacter)
                QCOMPARE(text, iconvDecode(iconvName.constData(), code));
            // Passing the forms recorded while decoding makes the encoder choose the byte form
            // that was read. That is what makes a code whose character has several forms come back
            // byte for byte.
            const JapaneseEncode encoded =
                encodeJapanese(encoding, text, decoded.forms.get(), jisX0212);
            QCOMPARE(encoded.bytes.toHex(), code.toHex());
            // -1 means no character of the text was unmappable.
            QCOMPARE(encoded.firstUnmappable, qsizetype(-1));
            // ISO-2022-JP: the codes in one two-byte run.
            const bool iso = code.startsWith('\x1b');
            // For ISO-2022-JP only the two code bytes are kept, sliced at size - 5. For an Iso0208
            // code of 8 bytes that is offset 3. Other codes are appended whole.
            all += iso ? code.sliced(code.size() - 5, 2) : code;
        }
        // A single designation around the joined codes makes them one long two-byte run, closed by
        // one return to ASCII.
        if (codes == Codes::Iso0208)
            all = "\x1b$B" + all + "\x1b(B";
        else if (codes == Codes::Iso0212)
            all = "\x1b$(D" + all + "\x1b(B";
        // The failure message is the actual count.
        QVERIFY2(count >= atLeast, qPrintable(QString::number(count)));
        qInfo("%s: %d codes round-trip in iconv and here", iconvName.constData(), count);

        // The whole set is decoded and encoded as one text, so the forms kept for one code must
        // not change how any other code is written.
        const JapaneseDecode decoded = decodeJapanese(encoding, all, text, true);
        QVERIFY(decoded.valid);
        QCOMPARE(encodeJapanese(encoding, text, decoded.forms.get(), jisX0212).bytes, all);
    }

    // A character with several byte forms is written in the form read, and
    // in the default form when typed.
    void writesTheFormRead_data() {
        QTest::addColumn<JapaneseEncoding>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QByteArray>("typed");
        using enum JapaneseEncoding;
        // Each row gives the bytes that are read, the character they decode to, and the bytes the
        // encoder writes for that character when no forms are given.
        QTest::newRow("CP932 NEC-selected IBM kanji")
            << Cp932 << QByteArray("\xed\x40") << QStringLiteral("\u7E8A")
            << QByteArray("\xfa\x5c");
        QTest::newRow("CP932 NEC row 13 nearly equal")
            << Cp932 << QByteArray("\x87\x90") << QStringLiteral("\u2252")
            << QByteArray("\x81\xe0");
        QTest::newRow("CP932 IBM not sign") << Cp932 << QByteArray("\xfa\x54")
                                            << QStringLiteral("\uFFE2") << QByteArray("\x81\xca");
        QTest::newRow("EUC-JP JIS X 0212 tilde")
            << EucJp << QByteArray("\x8f\xa2\xb7") << QStringLiteral("\uFF5E")
            << QByteArray("\xa1\xc1");
        QTest::newRow("EUC-JP NEC row 13 nearly equal")
            << EucJp << QByteArray("\xad\xf0") << QStringLiteral("\u2252")
            << QByteArray("\xa2\xe2");
    }

    void writesTheFormRead() {
        QFETCH(JapaneseEncoding, encoding);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, character);
        QFETCH(QByteArray, typed);
        QString text;
        // The ASCII letters around the code check two things: the multi-byte form leaves its
        // neighbours intact, and the form is kept for a character that is not at the start of the
        // text.
        const JapaneseDecode decoded = decodeJapanese(encoding, "a" + bytes + "b", text, true);
        QCOMPARE(text, QLatin1Char('a') + character + QLatin1Char('b'));
        // A character with several forms must leave a non-null forms record; the encode call below
        // depends on it.
        QVERIFY(decoded.forms);
        QCOMPARE(encodeJapanese(encoding, text, decoded.forms.get(), false).bytes,
                 "a" + bytes + "b");
        // With nullptr forms the character counts as typed and gets the default bytes. For
        // example, U+2252 read from 87 90 is written as 81 E0.
        QCOMPARE(encodeJapanese(encoding, character, nullptr, false).bytes, typed);
    }

    // ISO-2022-JP comes back with the designations the file used.
    void iso2022JpKeepsItsDesignations_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Each row pairs the bytes of a file with the text they decode to. Encoding that text with
        // the recorded forms must give back exactly those bytes, including the nonstandard
        // designations, JIS-Roman runs and a missing final reset.
        QTest::newRow("ESC $ @") << QByteArray("\x1b$@F|\x1b(Ba") << QStringLiteral("日a");
        QTest::newRow("ESC ( J after kanji")
            << QByteArray("\x1b$BF|\x1b(Jab\x1b$BK\\\x1b(B") << QStringLiteral("日ab本");
        QTest::newRow("no final ESC ( B") << QByteArray("a\x1b$BF|") << QStringLiteral("a日");
        QTest::newRow("yen sign in JIS-Roman")
            << QByteArray("\x1b(J\\abc\x1b(B\\") << QStringLiteral("\u00A5abc\\");
        QTest::newRow("half-width kana") << QByteArray("\x1b(I6\x1b(B") << QStringLiteral("\uFF76");
        QTest::newRow("JIS-Roman for the overline only, ASCII for the line break")
            << QByteArray("\x1b$BF|\x1b(J~)\x1b(B\r\nA") << QStringLiteral("日\u203E)\r\nA");
        QTest::newRow("JIS-Roman kept for spaces and line breaks")
            << QByteArray("\x1b$BF|\x1b(J a\r\n\x1b$BF|") << QStringLiteral("日 a\r\n日");
        QTest::newRow("escape that designates nothing")
            << QByteArray("F\x1b@$8l") << QStringLiteral("F\x1b@$8l");
        QTest::newRow("line break inside a two-byte run")
            << QByteArray("\x1b$BF|\x1b(B\r\n\x1b$BK\\\x1b(B") << QStringLiteral("日\r\n本");
    }

    // The forms from decoding carry the designations the file used. Without them the encoder would
    // pick its own escapes and the comparison with bytes would fail.
    void iso2022JpKeepsItsDesignations() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QString decodedText;
        const JapaneseDecode decoded =
            decodeJapanese(JapaneseEncoding::Iso2022Jp, bytes, decodedText, true);
        QVERIFY(decoded.valid);
        QCOMPARE(decodedText, text);
        QCOMPARE(
            encodeJapanese(JapaneseEncoding::Iso2022Jp, text, decoded.forms.get(), false).bytes,
            bytes);
    }

    // lenient is the text that lenient decoding yields, with U+FFFD where bytes are invalid. A cut
    // 3-byte EUC-JP code of two bytes gives two U+FFFD.
    void invalidSequences_data() {
        QTest::addColumn<JapaneseEncoding>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("lenient");
        using enum JapaneseEncoding;
        QTest::newRow("CP932 lead byte at the end") << Cp932 << QByteArray("a\x82") << u"a\uFFFD"_s;
        QTest::newRow("CP932 lead before space") << Cp932 << QByteArray("\x81 b") << u"\uFFFD b"_s;
        QTest::newRow("EUC-JP cut 3-byte code")
            << EucJp << QByteArray("\x8f\xa2") << u"\uFFFD\uFFFD"_s;
        QTest::newRow("EUC-JP unassigned")
            << EucJp << QByteArray("\xa9\xa1x") << u"\uFFFD\uFFFDx"_s;
        QTest::newRow("ISO-2022-JP unknown escape in a two-byte run")
            << Iso2022Jp << QByteArray("\x1b$B\x1b(Zq") << u"\uFFFD\uFFFD\u6662"_s;
        QTest::newRow("ISO-2022-JP escape cut by the end")
            << Iso2022Jp << QByteArray("a\x1b(") << u"a\uFFFD("_s;
        QTest::newRow("ISO-2022-JP 8-bit byte") << Iso2022Jp << QByteArray("a\xa4") << u"a\uFFFD"_s;
    }

    void invalidSequences() {
        QFETCH(JapaneseEncoding, encoding);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, lenient);
        QString text;
        // The same bytes are decoded twice: strict decoding must report them invalid, and lenient
        // decoding must flag them and still produce the replacement text.
        QVERIFY(!decodeJapanese(encoding, bytes, text, true).valid);
        const JapaneseDecode decoded = decodeJapanese(encoding, bytes, text, false);
        QVERIFY(decoded.invalid);
        QCOMPARE(text, lenient);
    }
};

MIREVO_TEST(JapaneseCodecsTest)
#include "JapaneseCodecsTest.moc"
