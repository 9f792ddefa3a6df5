// Digests of a text's pieces: equal texts match whatever parts they are
// handed over in; any changed character, or a missing one, does not.
#include "storage/TextDigest.h"
#include "TestRegistry.h"

#include <QTest>

using namespace mirevo;

namespace {

constexpr qsizetype P = TextDigest::PieceLength;

QString sample(qsizetype length) {
    QString text(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i)
        text[i] = QChar(char16_t(u'あ' + i % 83));
    return text;
}

// Hands the text over in parts of `part` characters, from the start of piece `first`.
bool matches(const TextDigest& digest, const QString& text, qsizetype first, qsizetype last,
             qsizetype part) {
    DigestMatcher matcher(digest, first, last);
    for (qsizetype at = matcher.from(); at < text.size(); at += part) {
        if (!matcher.add(QStringView(text).mid(at, part)))
            break;
    }
    return matcher.matches();
}

} // namespace

class TstTextDigest : public QObject {
    Q_OBJECT
private slots:
    void matchesOnlyTheSameText_data() {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<qsizetype>("changedAt"); // -1: unchanged; -2: the last character missing
        QTest::addColumn<qsizetype>("part");
        QTest::addColumn<bool>("matches");
        QTest::newRow("empty") << qsizetype(0) << qsizetype(-1) << qsizetype(7) << true;
        QTest::newRow("short, whole") << qsizetype(5) << qsizetype(-1) << qsizetype(5) << true;
        QTest::newRow("two pieces and a bit, odd parts")
            << 2 * P + 3 << qsizetype(-1) << qsizetype(1000) << true;
        QTest::newRow("parts across piece ends") << 3 * P << qsizetype(-1) << P - 1 << true;
        QTest::newRow("first character") << 2 * P << qsizetype(0) << qsizetype(999) << false;
        QTest::newRow("last of a piece") << 2 * P << P - 1 << qsizetype(999) << false;
        QTest::newRow("first of a piece") << 2 * P + 1 << P << qsizetype(999) << false;
        QTest::newRow("very last character") << 2 * P + 1 << 2 * P << P << false;
        QTest::newRow("last character missing") << P + 10 << qsizetype(-2) << qsizetype(3) << false;
    }
    void matchesOnlyTheSameText() {
        QFETCH(qsizetype, length);
        QFETCH(qsizetype, changedAt);
        QFETCH(qsizetype, part);
        QFETCH(bool, matches);
        const QString saved = sample(length);
        const TextDigest digest(saved);
        QCOMPARE(digest.length(), length);
        QString text = saved;
        if (changedAt == -2)
            text.chop(1);
        else if (changedAt >= 0)
            text[changedAt] = QChar(u'x');
        QCOMPARE(::matches(digest, text, 0, digest.pieceCount() - 1, part), matches);
    }

    void comparesOnlyTheChosenPieces() {
        const QString saved = sample(4 * P + 5);
        const TextDigest digest(saved);
        QString text = saved;
        text[P + 3] = QChar(u'x'); // in piece 1
        QVERIFY(::matches(digest, text, 2, 4, 777));
        QVERIFY(::matches(digest, text, 0, 0, P));
        QVERIFY(!::matches(digest, text, 1, 1, 100));
        QVERIFY(!::matches(digest, text, 0, 2, 5000));
        const DigestMatcher lastPiece(digest, 4, 4);
        QCOMPARE(lastPiece.from(), 4 * P);
        QCOMPARE(lastPiece.to(), 4 * P + 5);
    }

    // The digest made on a worker equals the one made here, and the worker
    // lets the text go once it is digested, while its result is still held.
    void backgroundDigestLetsTheTextGo() {
        QString text = sample(2 * P + 9);
        const std::shared_future<TextDigest> digest = digestInBackground(text);
        digest.wait();
        QVERIFY(text.isDetached());
        QCOMPARE(digest.get().length(), text.size());
        QVERIFY(::matches(digest.get(), text, 0, digest.get().pieceCount() - 1, P));
        text[0] = QChar(u'x');
        QVERIFY(!::matches(digest.get(), text, 0, 0, P));
    }
};

MIREVO_TEST(TstTextDigest)
#include "TextDigestTest.moc"
