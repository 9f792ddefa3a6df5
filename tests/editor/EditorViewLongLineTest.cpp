// Long lines are shown as pieces joined by soft joins, and nothing outside
// the text box can tell: text, positions, selections, keys, copy and undo
// all see one line.
#include "TestRegistry.h"
#include "editor/EditorView.h"
#include "editor/EditorMarks.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>

using namespace mirevo;

namespace {

// A minified line of markup: tags, attributes, Japanese text and a
// character outside the basic plane, `length` characters long.
QString minifiedLine(qsizetype length) {
    static const QString unit =
        QStringLiteral("<li class=\"item\"><a href=\"/p?id=1&x=2\">日本語のテキスト😀</a></li>");
    QString line;
    line.reserve(length + unit.size());
    while (line.size() < length)
        line += unit;
    line.truncate(length);
    if (line.back().isHighSurrogate())
        line.back() = QLatin1Char('x');
    return line;
}

// The joins the document's formats hold, found by looking at every block.
std::vector<int> joinsInFormats(const EditorView& box) {
    std::vector<int> joins;
    for (QTextBlock block = box.document()->begin().next(); block.isValid(); block = block.next()) {
        if (block.charFormat().hasProperty(editormarks::kJoinProperty))
            joins.push_back(block.position() - 1);
    }
    return joins;
}

int longestBlock(const EditorView& box) {
    int longest = 0;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
        longest = qMax(longest, block.length() - 1);
    return longest;
}

// The text position of the first join of the document.
qsizetype firstJoin(const EditorView& box) {
    return box.model().fromQtPosition(box.model().softJoins().front());
}

} // namespace

class EditorViewLongLineTest : public QObject {
    Q_OBJECT
    const QString m_line = minifiedLine(20000);

private slots:
    void longLine_shownInPieces_readsBackWhole_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("text");
        QTest::newRow("crlf, between lines")
            << int(LineBreak::CrLf)
            << QStringLiteral("<p>\r\n") + m_line + QStringLiteral("\r\nend");
        QTest::newRow("lf, alone") << int(LineBreak::Lf) << m_line;
        QTest::newRow("cr, with kept characters")
            << int(LineBreak::Cr)
            << QStringLiteral("a\r") + m_line + QStringLiteral("\u2029\u00A0") + m_line;
        QTest::newRow("no tags or spaces to cut at")
            << int(LineBreak::CrLf) << QString(9000, QChar(u'あ')) + QStringLiteral("😀\r\n");
    }
    void longLine_shownInPieces_readsBackWhole() {
        QFETCH(int, style);
        QFETCH(QString, text);
        EditorView box;
        box.model().setLineBreak(LineBreak(style));
        box.model().setText(text);
        QVERIFY(!box.model().softJoins().empty());
        QVERIFY(longestBlock(box) <= EditorDocument::kLongLine);
        QCOMPARE(joinsInFormats(box), box.model().softJoins());
        QCOMPARE(box.model().text(), text);
        QCOMPARE(box.model().fileText(), text);
        QCOMPARE(box.model().textLength(), text.size());
        QVERIFY(box.model().textEquals(text));
        QCOMPARE(box.model().textRange(3, 5000), text.mid(3, 5000));
        // No piece ends inside a surrogate pair.
        for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
            QVERIFY(block.text().isEmpty() || !block.text().back().isHighSurrogate());
        // Line by line, the long line is one line.
        QStringList lines;
        bool linesInPlace = true;
        box.model().forEachLine(0, [&](const QString& line, qsizetype start) {
            linesInPlace = linesInPlace && text.mid(start, line.size()) == line;
            lines << line;
            return true;
        });
        QVERIFY(linesInPlace);
        QCOMPARE(lines.size(), text.count(lineBreakText(LineBreak(style))) + 1);
        // Every position but those inside a CR LF pair maps to Qt and back.
        for (qsizetype position = 0; position <= text.size(); position += 7) {
            if (position > 0 && text.mid(position - 1, 2) == QLatin1String("\r\n"))
                continue;
            QCOMPARE(box.model().fromQtPosition(box.model().toQtPosition(position)), position);
            QCOMPARE(box.model().fromQtPosition(box.model().toQtPosition(position, true)), position);
        }
    }

    // Keys next to a join, in a CR LF document where the long line is the
    // second line and the join stands between the characters "L" and "R".
    // The caret starts at the join, at the end of the piece before it.
    void keysAtAJoin_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("expectedSelStart");  // from the join
        QTest::addColumn<int>("expectedSelLength"); // -1: the text was edited
        QTest::addColumn<QString>("expectedEdit");  // what replaces "LR"
        QTest::newRow("right crosses the join and one character") << "right" << 1 << 0 << "";
        QTest::newRow("left twice comes back over it") << "right left left" << -1 << 0 << "";
        QTest::newRow("shift+right twice selects two characters")
            << "left shift+right shift+right" << -1 << 2 << "";
        QTest::newRow("backspace deletes the character before") << "backspace" << -1 << -1 << "R";
        QTest::newRow("backspace from the next piece's start")
            << "right left backspace" << -1 << -1 << "R";
        QTest::newRow("delete deletes the character after") << "delete" << 0 << -1 << "L";
        QTest::newRow("typing goes in at the join") << "x" << 1 << -1 << "LxR";
        QTest::newRow("enter breaks the line at the join") << "enter" << 2 << -1 << "L\r\nR";
    }
    void keysAtAJoin() {
        QFETCH(QString, keys);
        QFETCH(int, expectedSelStart);
        QFETCH(int, expectedSelLength);
        QFETCH(QString, expectedEdit);
        const QString text = QStringLiteral("<p>\r\n") + m_line + QStringLiteral("\r\nend");
        EditorView box;
        box.model().setText(text);
        box.show();
        const qsizetype join = firstJoin(box);
        box.select(join - 1, 1);
        box.setSelText(QStringLiteral("L"));
        box.select(join, 1);
        box.setSelText(QStringLiteral("R"));
        box.document()->clearUndoRedoStacks();
        QString expected = text;
        expected.replace(join - 1, 2, QStringLiteral("LR"));
        QCOMPARE(box.model().text(), expected);
        QCOMPARE(firstJoin(box), join);

        box.setSelStart(join);
        const QHash<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> named = {
            {QStringLiteral("right"), {Qt::Key_Right, Qt::NoModifier}},
            {QStringLiteral("left"), {Qt::Key_Left, Qt::NoModifier}},
            {QStringLiteral("shift+right"), {Qt::Key_Right, Qt::ShiftModifier}},
            {QStringLiteral("backspace"), {Qt::Key_Backspace, Qt::NoModifier}},
            {QStringLiteral("delete"), {Qt::Key_Delete, Qt::NoModifier}},
            {QStringLiteral("x"), {Qt::Key_X, Qt::NoModifier}},
            {QStringLiteral("enter"), {Qt::Key_Return, Qt::NoModifier}}};
        for (const QString& key : keys.split(QLatin1Char(' '))) {
            QVERIFY(named.contains(key));
            QTest::keyClick(&box, named[key].first, named[key].second);
        }
        QCOMPARE(box.selStart(), join + expectedSelStart);
        if (expectedSelLength >= 0) {
            QCOMPARE(box.selLength(), qsizetype(expectedSelLength));
            QCOMPARE(box.selText(), expected.mid(box.selStart(), expectedSelLength));
            QCOMPARE(box.model().text(), expected);
        } else {
            QString edited = expected;
            edited.replace(join - 1, 2, expectedEdit);
            QCOMPARE(box.model().text(), edited);
            box.undo();
            QCOMPARE(box.model().text(), expected);
        }
        QCOMPARE(joinsInFormats(box), box.model().softJoins());
    }

    // Word keys near a join go where they go in the same line unsplit: the
    // reference is a box holding only the neighbourhood of the join, short
    // enough to be one block. `before` ends at the join and `after` starts
    // there; the caret starts `caret` characters from the join.
    void wordKeysNearAJoin_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("keys");
        QTest::newRow("ctrl+right from a word's first half")
            << "foo bar" << "baz qux" << -2 << "ctrl+right";
        QTest::newRow("ctrl+right from the join") << "foo bar" << "baz qux" << 0 << "ctrl+right";
        QTest::newRow("ctrl+left from a word's second half")
            << "foo bar" << "baz qux" << 2 << "ctrl+left";
        QTest::newRow("ctrl+left from the join") << "foo bar" << "baz qux" << 0 << "ctrl+left";
        QTest::newRow("ctrl+left after spaces at the join")
            << "a word  " << "  next" << 2 << "ctrl+left";
        QTest::newRow("ctrl+shift+right selects the whole word")
            << "foo bar" << "baz qux" << -3 << "ctrl+shift+right";
        QTest::newRow("ctrl+shift+left twice") << "foo bar" << "baz qux" << 3
                                               << "ctrl+shift+left ctrl+shift+left";
        QTest::newRow("japanese run across the join")
            << "。日本語の" << "テキスト。" << -3 << "ctrl+right";
        QTest::newRow("separators across the join")
            << "a=\"<<" << ">>\"b" << -2 << "ctrl+right";
    }
    void wordKeysNearAJoin() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        EditorView box;
        box.model().setText(QStringLiteral("<p>\r\n") + m_line + QStringLiteral("\r\nend"));
        box.show();
        const qsizetype join = firstJoin(box);
        box.select(join - before.size(), before.size());
        box.setSelText(before);
        box.select(join, after.size());
        box.setSelText(after);
        QCOMPARE(firstJoin(box), join);
        const qsizetype from = join - 300;
        EditorView unsplit;
        unsplit.model().setText(box.model().textRange(from, 600));
        unsplit.show();
        QVERIFY(unsplit.model().softJoins().empty());

        box.setSelStart(join + caret);
        unsplit.setSelStart(join - from + caret);
        for (const QString& key : keys.split(QLatin1Char(' '))) {
            const Qt::KeyboardModifiers mods =
                key.startsWith(QLatin1String("ctrl+shift+"))
                    ? Qt::ControlModifier | Qt::ShiftModifier
                    : Qt::KeyboardModifiers(Qt::ControlModifier);
            const Qt::Key arrow = key.endsWith(QLatin1String("right")) ? Qt::Key_Right : Qt::Key_Left;
            QTest::keyClick(&box, arrow, mods);
            QTest::keyClick(&unsplit, arrow, mods);
        }
        QCOMPARE(box.selStart() - from, unsplit.selStart());
        QCOMPARE(box.selLength(), unsplit.selLength());
        QCOMPARE(box.selText(), unsplit.selText());
        // And the caret is where the keys leave it, not at the selection's other end.
        QCOMPARE(box.model().fromQtPosition(box.textCursor().position()) - from,
                 unsplit.model().fromQtPosition(unsplit.textCursor().position()));
    }

    // A double click selects a word that runs over a join whole; a triple
    // click selects the whole line with its line break, as it does a short line.
    void clicksNearAJoin_data() {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("at"); // from the join
        QTest::addColumn<QString>("expected");
        QTest::newRow("double click on the word's first half") << 2 << -2 << "barbaz";
        QTest::newRow("double click on the word's second half") << 2 << 1 << "barbaz";
        QTest::newRow("triple click before the join") << 3 << -5 << "(the line)";
        QTest::newRow("triple click after the join") << 3 << 3 << "(the line)";
    }
    void clicksNearAJoin() {
        QFETCH(int, clicks);
        QFETCH(int, at);
        QFETCH(QString, expected);
        EditorView box;
        box.resize(400, 200);
        box.model().setText(QStringLiteral("<p>\r\n") + m_line + QStringLiteral("\r\nend"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const qsizetype join = firstJoin(box);
        box.select(join - 7, 7);
        box.setSelText(QStringLiteral("foo bar"));
        box.select(join, 7);
        box.setSelText(QStringLiteral("baz qux"));
        QCOMPARE(firstJoin(box), join);
        const QString line = box.model().textRange(5, m_line.size() + 2);

        // The middle of the character at the position.
        box.setSelStart(join + at);
        box.ensureCursorVisible();
        QTextCursor next = box.textCursor();
        next.movePosition(QTextCursor::NextCharacter);
        const QPoint point((box.cursorRect().center() + box.cursorRect(next).center()) / 2);
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, point);
        if (clicks == 3)
            QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, point);
        else
            QTest::mouseRelease(box.viewport(), Qt::LeftButton, {}, point);
        QCOMPARE(box.selText(), clicks == 3 ? line : expected);
        QCOMPARE(box.model().textRange(box.selStart(), box.selLength()), box.selText());
    }

    // Assistive tools read the file's text: a join is no character, a kept
    // U+2029 is itself, a CR LF is two characters, and every offset they
    // read or set is a position of that text.
    void accessibleText_isTheFilesText() {
        const QString text = QStringLiteral("<p>\r\n") + m_line + QStringLiteral("\r\na\u2029b");
        EditorView box;
        box.model().setText(text);
        box.show();
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&box);
        QVERIFY(view);
        QAccessibleTextInterface* accessible = view->textInterface();
        QVERIFY(accessible);
        const qsizetype join = firstJoin(box);
        QCOMPARE(accessible->characterCount(), text.size());
        QCOMPARE(accessible->text(0, accessible->characterCount()), text);
        QCOMPARE(accessible->text(join - 3, join + 3), text.mid(join - 3, 6));
        const int separator = int(text.indexOf(QChar::ParagraphSeparator));
        QCOMPARE(accessible->text(separator - 3, separator + 2), QStringLiteral("\r\na\u2029b"));

        box.setSelStart(join + 2);
        QCOMPARE(accessible->cursorPosition(), join + 2);
        QCOMPARE(accessible->selectionCount(), 0);
        box.select(join - 4, 9);
        QCOMPARE(accessible->selectionCount(), 1);
        int start = -1;
        int end = -1;
        accessible->selection(0, &start, &end);
        QCOMPARE(start, join - 4);
        QCOMPARE(end, join + 5);
        accessible->setSelection(0, 7, 5007);
        QCOMPARE(box.selStart(), qsizetype(7));
        QCOMPARE(box.selLength(), qsizetype(5000));
        accessible->setCursorPosition(separator + 1);
        QCOMPARE(box.selStart(), qsizetype(separator + 1));
        QCOMPARE(box.selLength(), qsizetype(0));

        // Lines are the file's lines, with their breaks.
        QCOMPARE(accessible->textAtOffset(join, QAccessible::LineBoundary, &start, &end),
                 m_line + QStringLiteral("\r\n"));
        QCOMPARE(start, 5);
        QCOMPARE(end, 5 + m_line.size() + 2);
        QCOMPARE(accessible->textBeforeOffset(join, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("<p>\r\n"));
        QCOMPARE(start, 0);
        QCOMPARE(accessible->textAfterOffset(join, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("a\u2029b"));
        QCOMPARE(start, separator - 1);
        QCOMPARE(accessible->textAtOffset(separator, QAccessible::CharBoundary, &start, &end),
                 QStringLiteral("\u2029"));
        QCOMPARE(start, separator);
        QCOMPARE(end, separator + 1);

        // Edits through the interface land at the same positions.
        QAccessibleEditableTextInterface* editable = view->editableTextInterface();
        QVERIFY(editable);
        editable->replaceText(join - 1, join + 1, QStringLiteral("LR"));
        QString edited = text;
        edited.replace(join - 1, 2, QStringLiteral("LR"));
        QCOMPARE(box.model().text(), edited);
        QCOMPARE(accessible->text(join - 1, join + 1), QStringLiteral("LR"));
    }

    void homeAndEnd_goToTheEndsOfTheWholeLine() {
        const QString text = QStringLiteral("<p>\r\n") + m_line + QStringLiteral("\r\nend");
        EditorView box;
        box.model().setText(text);
        box.show();
        const qsizetype inside = 5 + 10000;
        box.setSelStart(inside);
        QTest::keyClick(&box, Qt::Key_End);
        QCOMPARE(box.selStart(), 5 + m_line.size());
        QTest::keyClick(&box, Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(box.selStart(), qsizetype(5));
        QCOMPARE(box.selText(), m_line);
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), m_line);
    }

    // Pasting a long line puts it in as pieces; one undo takes it all away.
    void paste_longLine_isPiecesAndOneUndoStep() {
        EditorView box;
        box.model().setText(QStringLiteral("ab\r\ncd"));
        box.show();
        box.setSelStart(1);
        QGuiApplication::clipboard()->setText(m_line + QStringLiteral("\r\nx"));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        const QString pasted = QStringLiteral("a") + m_line + QStringLiteral("\r\nxb\r\ncd");
        QCOMPARE(box.model().text(), pasted);
        QVERIFY(longestBlock(box) <= EditorDocument::kLongLine);
        QCOMPARE(joinsInFormats(box), box.model().softJoins());
        box.undo();
        QCOMPARE(box.model().text(), QStringLiteral("ab\r\ncd"));
        QVERIFY(box.model().softJoins().empty());
        box.redo();
        QCOMPARE(box.model().text(), pasted);
        QCOMPARE(joinsInFormats(box), box.model().softJoins());
    }

    // A line typed past the limit is cut, and the cut goes with the typing.
    void typing_pastTheLimit_cutsTheLine_undoTakesItBack() {
        const QString line(EditorDocument::kLongLine, QLatin1Char('a'));
        EditorView box;
        box.model().setText(line);
        box.show();
        QVERIFY(box.model().softJoins().empty());
        box.setSelStart(line.size());
        QTest::keyClicks(&box, QStringLiteral("bc"));
        QVERIFY(!box.model().softJoins().empty());
        QVERIFY(longestBlock(box) <= EditorDocument::kLongLine);
        QCOMPARE(box.model().text(), line + QStringLiteral("bc"));
        QCOMPARE(box.selStart(), line.size() + 2);
        while (box.document()->isUndoAvailable())
            box.undo();
        QCOMPARE(box.model().text(), line);
        QVERIFY(box.model().softJoins().empty());
    }

    // A line's own break in a file of mixed breaks stays with its line when
    // lines are joined and parted again by undo.
    void ownLineBreaks_surviveJoinAndUndo() {
        EditorView box;
        box.model().setLineBreak(LineBreak::Lf);
        using enum LineBreak;
        box.model().setText(QStringLiteral("a\nb\nc\nd"), {CrLf, Cr, Lf});
        box.show();
        box.setSelStart(4); // the start of "c"
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.model().fileText(), QStringLiteral("a\r\nbc\nd"));
        box.undo();
        QCOMPARE(box.model().fileText(), QStringLiteral("a\r\nb\rc\nd"));
        box.redo();
        QCOMPARE(box.model().fileText(), QStringLiteral("a\r\nbc\nd"));
    }

    // Random edits, undos and redos: the joins the box counts are always the
    // ones in the document, and undoing everything gives the text back.
    void randomEdits_keepJoinsTrue() {
        const QString text = QStringLiteral("<p>\n") + m_line + QStringLiteral("\nend\n") + m_line;
        EditorView box;
        box.model().setLineBreak(LineBreak::Lf);
        box.model().setText(text);
        box.show();
        QRandomGenerator random(20261213);
        for (int step = 0; step < 300; ++step) {
            const qsizetype length = box.model().textLength();
            switch (random.bounded(6)) {
            case 0:
                box.select(random.bounded(length + 1), 0);
                box.setSelText(random.bounded(4) ? QStringLiteral("x<b>")
                                                 : minifiedLine(random.bounded(6000)));
                break;
            case 1: {
                const qsizetype start = random.bounded(length + 1);
                box.select(start, random.bounded(qMin<qsizetype>(3000, length - start) + 1));
                box.setSelText(random.bounded(3) ? QString() : QStringLiteral("\n"));
                break;
            }
            case 2:
                box.undo();
                break;
            case 3:
                box.redo();
                break;
            case 4:
                box.setSelStart(random.bounded(length + 1));
                QTest::keyClick(&box, random.bounded(2) ? Qt::Key_Backspace : Qt::Key_Delete);
                break;
            default:
                box.setSelStart(random.bounded(length + 1));
                QTest::keyClicks(&box, QStringLiteral("yz"));
                break;
            }
            QCoreApplication::processEvents();
            QCOMPARE(joinsInFormats(box), box.model().softJoins());
            const QString now = box.model().text();
            QCOMPARE(box.model().textLength(), now.size());
            QVERIFY(!now.contains(QChar::ParagraphSeparator));
        }
        while (box.document()->isUndoAvailable())
            box.undo();
        QCOMPARE(box.model().text(), text);
    }
};

MIREVO_TEST(EditorViewLongLineTest)
#include "EditorViewLongLineTest.moc"
