// Reading the editor's text in parts, as the change tracking digests it: the
// parts of any range put together are exactly that range of text().
#include "app/ChangeTracking.h"
#include "TestRegistry.h"
#include "platform/TextBox.h"

#include <QTest>

using namespace mirevo;

// Checks `readTextParts` against `TextBox::text()` on every range of small texts, in each
// line-break style.
class TstTextParts : public QObject {
    Q_OBJECT
private slots:
    void partsMakeUpTheRange_data() {
        QTest::addColumn<int>("lineBreak");
        QTest::addColumn<QString>("text");
        // 16 characters: an empty line, a non-ASCII letter, U+2029 inside a line, and a break at
        // the end.
        const QString lines = QStringLiteral("ab\r\n\r\ncdé\r\nf\u2029g\r\n");
        QTest::newRow("CR LF") << int(LineBreak::CrLf) << lines;
        // The LF and CR rows are built from the CR LF text by replacing each CR LF pair, so all
        // three hold the same lines.
        QTest::newRow("LF") << int(LineBreak::Lf)
                            << QString(lines).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QTest::newRow("CR") << int(LineBreak::Cr)
                            << QString(lines).replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
        QTest::newRow("one line") << int(LineBreak::CrLf) << QStringLiteral("abcdef");
    }
    void partsMakeUpTheRange() {
        QFETCH(int, lineBreak);
        QFETCH(QString, text);
        TextBox box;
        box.setLineBreak(LineBreak(lineBreak));
        box.setText(text);
        // The whole text must read back unchanged first, so a failure further down can only come
        // from reading in parts.
        QCOMPARE(box.text(), text);
        // Every pair from <= to is tried, including empty ranges and ranges at the very end: 153
        // ranges for the 16-character text.
        for (qsizetype from = 0; from <= text.size(); ++from) {
            for (qsizetype to = from; to <= text.size(); ++to) {
                QString read;
                readTextParts(box, from, to, [&](QStringView part) {
                    read += part;
                    // Returning true asks for the next part.
                    return true;
                });
                QCOMPARE(read, text.mid(from, to - from));
            }
        }
    }

    void stopsWhenTold() {
        TextBox box;
        box.setText(QStringLiteral("one\r\ntwo\r\nthree"));
        int parts = 0;
        // The callback returns true on its first call (1 < 2) and false on its second, so a count
        // of 2 shows that reading stops at the first false.
        readTextParts(box, 0, box.textLength(), [&](QStringView) { return ++parts < 2; });
        QCOMPARE(parts, 2);
    }
};

MIREVO_TEST(TstTextParts)
#include "ChangeTrackingTest.moc"
