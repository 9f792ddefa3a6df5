// Matching, folding, the one-pass replace-all, the histories and the comment
// scan, on plain texts.
#include "TestRegistry.h"
#include "editor/EditorView.h"
#include "search/CommentScan.h"
#include "search/FindReplace.h"
#include "search/TextFolding.h"
#include "search/TextSource.h"

#include <QTest>

using namespace mirevo;

namespace {

// The replace-all loop done the slow way: search, replace, search again
// after the inserted text, on a fresh copy each time.
QString replaceStepByStep(QString text, const QString& keyword, const QString& replacement,
                          bool matchCase) {
    // With matchCase set, characters must be equal exactly. Otherwise both characters go through
    // foldForSearch one UTF-16 unit at a time.
    auto same = [matchCase](QChar a, QChar b) {
        return matchCase ? a == b : foldForSearch(a.unicode()) == foldForSearch(b.unicode());
    };
    qsizetype start = 0;
    for (;;) {
        qsizetype found = -1;
        // The bound `i + keyword.size() <= text.size()` stops before the keyword would run past
        // the end. `found < 0` stops the scan at the first match.
        for (qsizetype i = start; i + keyword.size() <= text.size() && found < 0; ++i) {
            qsizetype k = 0;
            while (k < keyword.size() && same(text.at(i + k), keyword.at(k)))
                ++k;
            if (k == keyword.size())
                found = i;
        }
        if (found < 0)
            return text;
        // The search resumes after the inserted text, so a replacement that contains the keyword
        // is not matched again. For "ab" with "a" replaced by "aXa", the match at 0 gives "aXab"
        // and the next search starts at 3, where it finds no "a".
        text.replace(found, keyword.size(), replacement);
        start = found + replacement.size();
    }
}

// A text longer than one piece, with the keyword across the piece boundary.
QString acrossPieces() {
    // "needle" starts at PieceSize - 2, so its first two letters come before the PieceSize mark
    // and its last four after it.
    QString text(PieceReader::PieceSize - 2, QLatin1Char('x'));
    return text + QStringLiteral("needle") + QString(100, QLatin1Char('x'));
}

} // namespace

class SearchLogicTest : public QObject {
    Q_OBJECT
private slots:
    // Folding equates ASCII case, full-width with half-width forms, the ideographic space with a
    // space, and katakana with hiragana, including small, voiced and iteration-mark kana. The long
    // vowel mark, accented Latin case and kanji stay distinct.
    void fold_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("ascii case") << "aBc"
                                    << "AbC" << true;
        QTest::newRow("full-width letters") << "ＡＢＣ"
                                            << "abc" << true;
        QTest::newRow("full-width lower") << "ａｂｃ"
                                          << "ABC" << true;
        QTest::newRow("full-width digits") << "１２３"
                                           << "123" << true;
        QTest::newRow("full-width signs") << "＜Ｐ＞"
                                          << "<p>" << true;
        QTest::newRow("ideographic space") << "a　b"
                                           << "a b" << true;
        QTest::newRow("katakana hiragana") << "カタカナ"
                                           << "かたかな" << true;
        QTest::newRow("small kana, voiced") << "ァヴガ"
                                            << "ぁゔが" << true;
        QTest::newRow("iteration marks") << "ヽヾ"
                                         << "ゝゞ" << true;
        QTest::newRow("long vowel stays") << "ー"
                                          << "-" << false;
        QTest::newRow("kanji differ") << "漢"
                                      << "字" << false;
        QTest::newRow("accented kept") << "é"
                                       << "É" << false;
        QTest::newRow("letters differ") << "abc"
                                        << "abd" << false;
    }
    void fold() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, equal);
        // Both strings are folded in place and compared afterwards, so folding must send
        // equivalent characters to the same unit.
        foldInPlace(a);
        foldInPlace(b);
        QCOMPARE(a == b, equal);
    }

    // `expected` is the 0-based index of the match, or -1. A match exactly at `from` counts. An
    // empty keyword, or a start past the end, gives -1. A CR LF pair inside the keyword matches in
    // place, with "B" folded to "b".
    void findKeyword_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<qsizetype>("from");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<qsizetype>("expected");
        QTest::newRow("abc finds ABC") << "xxABC"
                                       << "abc" << qsizetype(0) << false << qsizetype(2);
        QTest::newRow("match case misses") << "xxABC"
                                           << "abc" << qsizetype(0) << true << qsizetype(-1);
        QTest::newRow("match case exact") << "ABCabc"
                                          << "abc" << qsizetype(0) << true << qsizetype(3);
        QTest::newRow("full-width found") << "価格ＡＢＣ円"
                                          << "abc" << qsizetype(0) << false << qsizetype(2);
        QTest::newRow("kana found") << "ひらがなカタカナ"
                                    << "かたかな" << qsizetype(0) << false << qsizetype(4);
        QTest::newRow("at the start position") << "abab"
                                               << "ab" << qsizetype(2) << false << qsizetype(2);
        QTest::newRow("after the start") << "abab"
                                         << "ab" << qsizetype(1) << false << qsizetype(2);
        QTest::newRow("absent") << "abc"
                                << "zz" << qsizetype(0) << false << qsizetype(-1);
        QTest::newRow("longer than text") << "ab"
                                          << "abc" << qsizetype(0) << false << qsizetype(-1);
        QTest::newRow("empty keyword") << "abc"
                                       << "" << qsizetype(0) << false << qsizetype(-1);
        QTest::newRow("start past end") << "abc"
                                        << "c" << qsizetype(9) << false << qsizetype(-1);
        QTest::newRow("line break in keyword") << "a\r\nb"
                                               << "a\r\nB" << qsizetype(0) << false << qsizetype(0);
        QTest::newRow("across pieces")
            << acrossPieces() << "NEEDLE" << qsizetype(0) << false << PieceReader::PieceSize - 2;
    }
    void findKeyword() {
        QFETCH(QString, text);
        QFETCH(QString, keyword);
        QFETCH(qsizetype, from);
        QFETCH(bool, matchCase);
        QFETCH(qsizetype, expected);
        // StringSource presents the QString as a text source, which findKeyword reads through.
        QCOMPARE(mirevo::findKeyword(StringSource(text), from, keyword, matchCase), expected);
    }

    // "aaaa" with "aa" gives "bb": matches are taken left to right without overlapping, at 0 and
    // 2. Each expected value is also checked against replaceStepByStep.
    void replaceAll_sameAsStepByStep_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QString>("expected");
        QTest::newRow("aXa") << "aXa"
                             << "a"
                             << "aa" << false << "aaXaa";
        QTest::newRow("absent") << "abc"
                                << "z"
                                << "y" << false << "abc";
        QTest::newRow("to nothing") << "a-b-c"
                                    << "-"
                                    << "" << false << "abc";
        QTest::newRow("overlapping aaa") << "aaaa"
                                         << "aa"
                                         << "b" << false << "bb";
        QTest::newRow("case folded") << "Abc aBC abc"
                                     << "abc"
                                     << "X" << false << "X X X";
        QTest::newRow("match case") << "Abc aBC abc"
                                    << "abc"
                                    << "X" << true << "Abc aBC X";
        QTest::newRow("kana both forms") << "カナかな"
                                         << "かな"
                                         << "仮名" << false << "仮名仮名";
        QTest::newRow("replacement holds keyword") << "ab"
                                                   << "a"
                                                   << "aXa" << false << "aXab";
        QTest::newRow("across pieces")
            << acrossPieces() << "needle"
            << "N" << false << QString(acrossPieces()).replace("needle", "N");
    }
    void replaceAll_sameAsStepByStep() {
        QFETCH(QString, text);
        QFETCH(QString, keyword);
        QFETCH(QString, replacement);
        QFETCH(bool, matchCase);
        QFETCH(QString, expected);
        // Every match is found on the unchanged text first. replaceInEditor then applies them all
        // using the keyword's length. A folded match has the same length, because folding maps
        // unit to unit.
        const QVector<qsizetype> matches = findAllKeywords(StringSource(text), keyword, matchCase);
        EditorView box;
        box.model().setText(text);
        replaceInEditor(box, matches, keyword.size(), replacement);
        const QString result = box.model().text();
        QCOMPARE(result, expected);
        QCOMPARE(result, replaceStepByStep(text, keyword, replacement, matchCase));
    }

    // In a CR LF document the pieces the search reads may begin or end between
    // a CR and its LF; the matches still come at their true positions.
    void findInEditor_piecesSplittingCrLf() {
        QString text;
        // Lines of "<p>N needle</p>\r\n" are added until the text is over three pieces long, so
        // piece boundaries fall at many offsets within a line.
        for (int i = 0; text.size() < 3 * PieceReader::PieceSize; ++i)
            text += QStringLiteral("<p>%1 needle</p>\r\n").arg(i);
        EditorView box;
        box.model().setText(text);
        const QVector<qsizetype> expected = findAllKeywords(StringSource(text), "needle", true);
        // Every start position within 40 characters either side of the first piece boundary must
        // give the same result from the editor source as from the plain string.
        for (qsizetype from = PieceReader::PieceSize - 40; from < PieceReader::PieceSize + 40;
             ++from)
            QCOMPARE(mirevo::findKeyword(EditorSource(box), from, "needle", true),
                     mirevo::findKeyword(StringSource(text), from, "needle", true));
        QCOMPARE(findAllKeywords(EditorSource(box), "needle", true), expected);
    }

    // Matches in a line long enough to be shown in pieces are found and
    // replaced across the joins between the pieces.
    void findAndReplace_acrossJoinsOfALongLine() {
        QString line;
        while (line.size() < 20000)
            line += QStringLiteral("<td>日本語 needle</td>");
        const QString text = QStringLiteral("top\r\n") + line + QStringLiteral("\r\nneedle");
        EditorView box;
        box.model().setText(text);
        // The model must actually have split the long line, otherwise the test would not exercise
        // any join.
        QVERIFY(!box.model().softJoins().empty());
        const QVector<qsizetype> expected = findAllKeywords(StringSource(text), "needle", true);
        QCOMPARE(findAllKeywords(EditorSource(box), "needle", true), expected);
        // Every match straddles a join somewhere when the replacement grows the line.
        replaceInEditor(box, expected, 6, QStringLiteral("pin&needle"));
        QCOMPARE(box.model().text(), QString(text).replace(QStringLiteral("needle"), "pin&needle"));
        // A single undo brings back the original text.
        box.undo();
        QCOMPARE(box.model().text(), text);
    }

    // Replacing matches that hold line breaks leaves every other line's own
    // break as the file had it; a match that ends inside a CR LF pair takes
    // the CR and leaves the LF a line break.
    void replaceAll_acrossBreaks_keepsOtherLinesOwnBreaks_data() {
        // The document has per-line breaks CR LF, LF, CR, CR LF, CR LF, CR LF. "whole break" turns
        // "X\r\nY" into "Z" and leaves the final "\r\nX". In "the LF of a pair", each "\nX" that
        // starts at the LF after a CR becomes "-", and the full CR LF still comes before each "-".
        // "break into break" adds one CR LF line after "d", and the LF and CR lines keep their own
        // breaks.
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("expected"); // the file text afterwards
        QTest::newRow("whole break") << "X\r\nY" << "Z" << "a\r\nb\nc\rd\r\nZ\r\nX";
        QTest::newRow("break into break") << "d\r\n" << "d\r\n\r\n" << "a\r\nb\nc\rd\r\n\r\nX\r\nY\r\nX";
        QTest::newRow("the LF of a pair") << "\nX" << "-" << "a\r\nb\nc\rd\r\n-\r\nY\r\n-";
    }
    void replaceAll_acrossBreaks_keepsOtherLinesOwnBreaks() {
        QFETCH(QString, keyword);
        QFETCH(QString, replacement);
        QFETCH(QString, expected);
        EditorView box;
        box.model().setLineBreak(LineBreak::CrLf);
        // Six breaks in the text get six entries, one per line break in order. fileText() writes
        // each line out with its own break.
        box.model().setText(QStringLiteral("a\r\nb\nc\rd\r\nX\r\nY\r\nX"),
                            {LineBreak::CrLf, LineBreak::Lf, LineBreak::Cr, LineBreak::CrLf,
                             LineBreak::CrLf, LineBreak::CrLf});
        const QString before = box.model().fileText();
        const QVector<qsizetype> matches = findAllKeywords(EditorSource(box), keyword, true);
        // Ensures that every row really replaces something.
        QVERIFY(!matches.isEmpty());
        replaceInEditor(box, matches, keyword.size(), replacement);
        QCOMPARE(box.model().fileText(), expected);
        box.undo();
        QCOMPARE(box.model().fileText(), before);
    }

    void history_keepsFirstUseOrder_withoutDuplicates() {
        // Starting from the seeded empty entry, "Abc" and "abc" are both new, but "Abc" a second
        // time is not. An empty string is recorded once, then refused. That leaves two empty
        // entries, which historyEntries reduces to one.
        QStringList history{QString()};
        QVERIFY(recordInHistory(history, QStringLiteral("Abc")));
        QVERIFY(recordInHistory(history, QStringLiteral("abc")));
        QVERIFY(!recordInHistory(history, QStringLiteral("Abc")));
        QVERIFY(recordInHistory(history, QString()));
        QVERIFY(!recordInHistory(history, QString()));
        QCOMPARE(history, (QStringList{"Abc", "abc", "", ""}));
        QCOMPARE(historyEntries(history), (QStringList{"Abc", "abc", ""}));
    }

    void texts() {
        QCOMPARE(replaceAllCaption(QString()),
                 QStringLiteral("文書内の全てのキーワードを置換する"));
        QCOMPARE(replaceAllCaption(QStringLiteral("abc")),
                 QStringLiteral("文書内の全ての「abc」を置換する"));
        QCOMPARE(notFoundMessage(QStringLiteral("x")),
                 QStringLiteral("文書内に「x」は見つかりませんでした"));
        QCOMPARE(replacedAllMessage(QStringLiteral("a"), QStringLiteral("aa")),
                 QStringLiteral("文書内の全ての「a」を「aa」に変換しました"));
    }

    // Positions are 0-based indexes of "<!--". With ownOnly set, only comments beginning with "'"
    // are listed, and without the quote. In "<!-->" and "<!--->", the dashes of the opening "<!--"
    // also serve the closing "-->", giving an empty comment. The first "-->" ends a comment even
    // after an inner "<!--". An unclosed comment is not listed but sets `unclosed`.
    void comments_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ownOnly");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QVector<qsizetype>>("positions");
        QTest::addColumn<bool>("unclosed");
        using P = QVector<qsizetype>;
        QTest::newRow("two") << "a<!--x-->b<!--y-->" << false << QStringList{"x", "y"} << P{1, 10}
                             << false;
        QTest::newRow("own only") << "a<!--x--><!--'y-->" << true << QStringList{"y"} << P{9}
                                  << false;
        QTest::newRow("all with own")
            << "a<!--x--><!--'y-->" << false << QStringList{"x", "'y"} << P{1, 9} << false;
        QTest::newRow("unclosed") << "<!--a--><!--b" << false << QStringList{"a"} << P{0} << true;
        QTest::newRow("none") << "<p>text</p>" << false << QStringList{} << P{} << false;
        QTest::newRow("empty") << "<!---->" << false << QStringList{""} << P{0} << false;
        QTest::newRow("overlap <!-->")
            << "<!-->a<!--b-->" << false << QStringList{"", "b"} << P{0, 6} << false;
        QTest::newRow("overlap <!--->") << "<!--->" << false << QStringList{""} << P{0} << false;
        QTest::newRow("nested start")
            << "<!--a<!--b-->c-->" << false << QStringList{"a<!--b"} << P{0} << false;
        QTest::newRow("line breaks kept")
            << "<!--a\r\nb-->" << false << QStringList{"a\r\nb"} << P{0} << false;
        QTest::newRow("across pieces")
            << QString(PieceReader::PieceSize - 3, QLatin1Char('x')) + "<!--long" +
                   QString(PieceReader::PieceSize, QLatin1Char('y')) + "-->"
            << false << QStringList{"long" + QString(PieceReader::PieceSize, QLatin1Char('y'))}
            << P{PieceReader::PieceSize - 3} << false;
    }
    void comments() {
        QFETCH(QString, text);
        QFETCH(bool, ownOnly);
        QFETCH(QStringList, lines);
        QFETCH(QVector<qsizetype>, positions);
        QFETCH(bool, unclosed);
        const CommentList list = scanComments(StringSource(text), ownOnly);
        QCOMPARE(list.lines, lines);
        QCOMPARE(list.positions, positions);
        QCOMPARE(list.unclosed, unclosed);
    }

    // A text that changes between two steps is read afresh at the position
    // reached; a text unchanged is not read again.
    void commentScanner_followsChangedText() {
        // `read` is const, so the read counter has to be mutable. The settable `rev` lets the test
        // report a changed text.
        struct CountingSource : StringSource {
            using StringSource::StringSource;
            QString read(qsizetype start, qsizetype count) const override {
                ++reads;
                return StringSource::read(start, count);
            }
            quint64 revision() const override { return rev; }
            mutable int reads = 0;
            quint64 rev = 0;
        };
        QString text = QStringLiteral("<!--a--><!--b--><!--c-->");
        CountingSource source(text);
        PieceReader reader(source);
        CommentScanner scanner(commentMarker(false));
        QCOMPARE(scanner.next(reader).text, QStringLiteral("a"));
        QCOMPARE(scanner.next(reader).text, QStringLiteral("b"));
        // Both comments came from a single piece read, which the reader kept.
        QCOMPARE(source.reads, 1);
        text.replace(QStringLiteral("<!--c-->"), QStringLiteral("<!--typed-->"));
        // Assigning into the same object the reader is bound to swaps in the new text and resets
        // `reads` to zero. The new revision then marks the text as changed.
        source = CountingSource(text);
        source.rev = 1;
        const CommentStep step = scanner.next(reader);
        QCOMPARE(step.text, QStringLiteral("typed"));
        // "<!--typed-->" starts at 16, after two 8-character comments.
        QCOMPARE(step.position, qsizetype(16));
        QCOMPARE(source.reads, 1);
        QCOMPARE(scanner.next(reader).kind, CommentStep::End);
    }

    // Many comments cost a few piece reads, not one per comment.
    void commentScan_readsEachPieceAboutOnce() {
        struct CountingSource : StringSource {
            using StringSource::StringSource;
            QString read(qsizetype start, qsizetype count) const override {
                ++reads;
                return StringSource::read(start, count);
            }
            mutable int reads = 0;
        };
        // "<!--comment-->" is 14 characters, so the text spans about four pieces. Eight reads
        // allow roughly two per piece.
        const QString text =
            QStringLiteral("<!--comment-->").repeated(4 * PieceReader::PieceSize / 14);
        CountingSource source(text);
        const CommentList list = scanComments(source, false);
        QCOMPARE(list.lines.size(), 4 * PieceReader::PieceSize / 14);
        QVERIFY2(source.reads <= 8, qPrintable(QString::number(source.reads)));
    }
};

MIREVO_TEST(SearchLogicTest)
#include "SearchLogicTest.moc"
