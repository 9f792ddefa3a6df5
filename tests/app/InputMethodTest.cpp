// Japanese typed through an input method into the editor: the preedit stays
// out of the document, each commit is inserted once, is one undo step and
// counts as a change. (tests/launch/input_method_test.sh types through a real
// input method under X.)
#include "TestRegistry.h"
#include "TestSupport.h"
#include "editor/EditorView.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

using namespace mirevo;
using mirevo::test::MainWindowFixture;

namespace {

void sendPreedit(QWidget* target, const QString& preedit) {
    QList<QInputMethodEvent::Attribute> attributes{
        {QInputMethodEvent::Cursor, int(preedit.size()), 1, QVariant()}};
    QInputMethodEvent event(preedit, attributes);
    QCoreApplication::sendEvent(target, &event);
}

void sendCommit(QWidget* target, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

class InputMethodTest : public QObject {
    Q_OBJECT
private slots:
    void editor_acceptsInputMethod() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        QVERIFY(form.editor()->testAttribute(Qt::WA_InputMethodEnabled));
        QVERIFY(form.editor()->inputMethodQuery(Qt::ImEnabled).toBool());
    }

    void commit_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QStringList>("commits");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("afterOneUndo");
        QTest::newRow("empty editor") << "" << 0 << 0 << QStringList{"日本語"} << "日本語"
                                      << "";
        QTest::newRow("between characters")
            << "<P></P>" << 3 << 0 << QStringList{"見出し"} << "<P>見出し</P>"
            << "<P></P>";
        QTest::newRow("over a selection")
            << "<P>abc</P>" << 3 << 3 << QStringList{"漢字"} << "<P>漢字</P>"
            << "<P>abc</P>";
        QTest::newRow("two commits are two steps")
            << "" << 0 << 0 << QStringList{"日本", "語"} << "日本語"
            << "日本";
    }
    void commit() {
        QFETCH(QString, before);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QStringList, commits);
        QFETCH(QString, after);
        QFETCH(QString, afterOneUndo);
        MainWindowFixture f;
        MainWindow& form = f.start();
        f.type(before);
        f.editor().select(selStart, selLength);
        for (const QString& text : commits) {
            const QRect caretBefore =
                form.editor()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            sendPreedit(form.editor(), QStringLiteral("にほんご"));
            // The preedit is shown at the caret but is not part of the text.
            QVERIFY(!f.editor().model().text().contains(QStringLiteral("にほんご")));
            const QRect caret = form.editor()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            QVERIFY2(caret.x() > caretBefore.x(), "the caret moves to the end of the preedit");
            sendCommit(form.editor(), text);
        }
        QCOMPARE(f.editor().model().text(), after);
        QVERIFY(form.isChanged());
        QVERIFY(form.saveButton()->isEnabled());
        form.menu().undoAction->trigger();
        QCOMPARE(f.editor().model().text(), afterOneUndo);
    }

    // A preedit that is cancelled leaves the document as it was.
    void cancelledPreedit_changesNothing() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        sendPreedit(form.editor(), QStringLiteral("にほんご"));
        sendPreedit(form.editor(), QString());
        QCOMPARE(f.editor().model().text(), QString());
        QVERIFY(!form.isChanged());
        // The preedit changed the text for a while: Save became available.
        QVERIFY(form.saveButton()->isEnabled());
    }

    // The one-line text boxes of the program's windows take commits too: the
    // find window's search and replacement boxes.
    void findWindowBoxes_takeCommits() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        form.menu().findReplaceAction->trigger();
        auto* find = form.findChild<QWidget*>(QStringLiteral("FindReplaceWindow"));
        QVERIFY(find);
        const QList<QLineEdit*> boxes = find->findChildren<QLineEdit*>();
        QVERIFY(!boxes.isEmpty());
        for (QLineEdit* box : boxes) {
            QVERIFY(box->testAttribute(Qt::WA_InputMethodEnabled));
            box->clear();
            sendPreedit(box, QStringLiteral("けんさく"));
            QCOMPARE(box->text(), QString());
            sendCommit(box, QStringLiteral("検索"));
            QCOMPARE(box->text(), QStringLiteral("検索"));
        }
    }
};

MIREVO_TEST(InputMethodTest)
#include "InputMethodTest.moc"
