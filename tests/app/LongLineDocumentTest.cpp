// A page with a line of a million characters opens, edits, finds and saves
// like any other: byte for byte, in UTF-8 and Shift_JIS.
#include "TestRegistry.h"
#include "TestSupport.h"
#include "app/DocumentSession.h"
#include "editor/EditorView.h"
#include "search/FindReplace.h"
#include "search/TextSource.h"

#include <QInputMethodEvent>
#include <QTest>

using namespace mirevo;
using mirevo::test::MainWindowFixture;
using mirevo::test::readFileBytes;
using mirevo::test::writeFileBytes;

namespace {

// A page whose second line is about a million bytes of minified markup,
// given in the bytes of one encoding: `japanese` is how that encoding writes
// the words in the line.
QByteArray longLinePage(const QByteArray& japanese) {
    const QByteArray unit = "<li class=\"item\"><a href=\"/p?id=1&amp;x=2\">" + japanese +
                            "</a><span>1,200</span></li>";
    QByteArray page = "<html><body>\r\n<ul>";
    while (page.size() < 1000000)
        page += unit;
    return page + "</ul>\r\n</body></html>\r\n";
}

} // namespace

class LongLineDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void longLinePage_opensEditsAndSavesByteForByte_data() {
        QTest::addColumn<QByteArray>("japanese");
        QTest::addColumn<QByteArray>("typed"); // "追加" in the encoding
        QTest::newRow("utf-8") << QByteArray("日本語のテキスト") << QByteArray("追加");
        // 日本語のテキスト and 追加 in Shift_JIS.
        QTest::newRow("shift_jis")
            << QByteArray("\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67")
            << QByteArray("\x92\xc7\x89\xc1");
    }
    void longLinePage_opensEditsAndSavesByteForByte() {
        QFETCH(QByteArray, japanese);
        QFETCH(QByteArray, typed);
        const QByteArray original = longLinePage(japanese);
        MainWindowFixture f;
        MainWindow& form = f.start();
        const QString path = f.path(QStringLiteral("long.html"));
        QVERIFY(writeFileBytes(path, original));
        form.documents().openDocument(path, true);
        EditorView& editor = f.editor();
        QVERIFY(editor.model().softJoins().size() > 500);
        QVERIFY(!form.isChanged());
        form.documents().save();
        QCOMPARE(readFileBytes(path), original);

        // Typed at the end of the long line, found and replaced across the
        // pieces: the file changes there and nowhere else.
        const qsizetype lineEnd = editor.model().text().indexOf(QStringLiteral("</ul>")) + 5;
        editor.setSelStart(lineEnd);
        QTest::keyClick(&editor, Qt::Key_End);
        QCOMPARE(editor.selStart(), lineEnd);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("追加"));
        QCoreApplication::sendEvent(&editor, &commit);
        QVERIFY(form.isChanged());
        const QVector<qsizetype> matches =
            findAllKeywords(EditorSource(editor), QStringLiteral("<span>1,200</span>"), true);
        QVERIFY(matches.size() > 10000);
        replaceInEditor(editor, matches, 18, QStringLiteral("<span>980</span>"));
        form.documents().save();
        QByteArray expected = original;
        expected.insert(expected.indexOf("</ul>") + 5, typed);
        expected.replace("<span>1,200</span>", "<span>980</span>");
        QCOMPARE(readFileBytes(path), expected);
        QVERIFY(f.platform.messages.isEmpty());
        QVERIFY(!form.isChanged());
    }
};

MIREVO_TEST(LongLineDocumentTest)
#include "LongLineDocumentTest.moc"
