// The text box: positions counted in the document's line breaks, the keys it
// handles itself, and drops.
#include "editor/EditorView.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

using namespace mirevo;

// Each slot builds its own EditorView, so no test sees another's text, undo stack or signal
// counts; only the clipboard is shared, and each test that reads it writes it first.
class EditorViewTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a line break style and a text written in that style; the expected text is the
    // input unchanged, because text() reads back in the document's own breaks.
    void text_keepsLineBreakStyle_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("crlf") << int(LineBreak::CrLf) << "a\r\nb\r\n"
                              << "a\r\nb\r\n";
        QTest::newRow("lf") << int(LineBreak::Lf) << "a\nb\n"
                            << "a\nb\n";
        // Qt's plain text conversion turns U+00A0 into a plain space, so this row checks that the
        // box reads it back as it was.
        QTest::newRow("no-break space kept") << int(LineBreak::Lf) << "a\u00A0b"
                                             << "a\u00A0b";
        // The empty row also skips the first-character check in the test below, since there is no
        // character to change.
        QTest::newRow("empty") << int(LineBreak::CrLf) << ""
                               << "";
        QTest::newRow("cr") << int(LineBreak::Cr) << "a\rb\r"
                            << "a\rb\r";
        // U+2029 and U+2028 are the separators Qt uses inside a document, and U+FDD0 and U+FDD1
        // are its frame marks; typed into the text they must stay ordinary characters.
        QTest::newRow("separators and frame marks kept, crlf")
            << int(LineBreak::CrLf) << "a\u2029b\u2028c\uFDD0d\uFDD1\r\ne"
            << "a\u2029b\u2028c\uFDD0d\uFDD1\r\ne";
        QTest::newRow("separators kept, lf") << int(LineBreak::Lf) << "\u2029\n\u00A0\u2029"
                                             << "\u2029\n\u00A0\u2029";
        // A break at position 0 checks that an empty first line is not dropped.
        QTest::newRow("empty first line") << int(LineBreak::CrLf) << "\r\nabc"
                                          << "\r\nabc";
    }
    void text_keepsLineBreakStyle() {
        QFETCH(int, style);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        EditorView box;
        box.model().setLineBreak(LineBreak(style));
        box.model().setText(input);
        QCOMPARE(box.model().text(), expected);
        QCOMPARE(box.model().textLength(), expected.size());
        QVERIFY(box.model().textEquals(expected));
        // A longer text with the same start must not match, so textEquals cannot be a prefix
        // comparison.
        QVERIFY(!box.model().textEquals(expected + QLatin1Char('x')));
        if (!expected.isEmpty()) {
            // Changing only the first character keeps the length the same, which catches a
            // comparison of lengths alone.
            QString other = expected;
            other[0] = QLatin1Char('Z');
            QVERIFY(!box.model().textEquals(other));
        }
    }

    void positions_countCrLfAsTwo_data() {
        QTest::addColumn<qsizetype>("start");
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<QString>("selected");
        // "ab\r\ncd\r\n\r\nef": positions 0..11
        QTest::newRow("first line") << qsizetype(0) << qsizetype(2) << "ab";
        // Starts after "a" and takes b, CR, LF and c: four positions, so a CR LF costs two.
        QTest::newRow("across a break") << qsizetype(1) << qsizetype(4) << "b\r\nc";
        QTest::newRow("second line") << qsizetype(4) << qsizetype(2) << "cd";
        // Positions 6 to 9 are the two breaks around the empty line, with no character between
        // them.
        QTest::newRow("empty line") << qsizetype(6) << qsizetype(4) << "\r\n\r\n";
        QTest::newRow("last line") << qsizetype(10) << qsizetype(2) << "ef";
        QTest::newRow("whole") << qsizetype(0) << qsizetype(12) << "ab\r\ncd\r\n\r\nef";
    }
    void positions_countCrLfAsTwo() {
        QFETCH(qsizetype, start);
        QFETCH(qsizetype, length);
        QFETCH(QString, selected);
        EditorView box;
        box.model().setText(QStringLiteral("ab\r\ncd\r\n\r\nef"));
        // select takes text positions, so select(1, 4) must cover "b\r\nc" and not stop one short
        // because CR LF is one character inside Qt.
        box.select(start, length);
        QCOMPARE(box.selStart(), start);
        QCOMPARE(box.selLength(), length);
        QCOMPARE(box.selText(), selected);
        QCOMPARE(box.model().text().mid(start, length), selected);
        QCOMPARE(box.model().textRange(start, length), selected);
        // Line by line from the line holding the start, each at its own position.
        QStringList lines;
        QList<qsizetype> starts;
        // The callback returns true for every line, and the join check below expects every line
        // from the start's line to the end.
        box.model().forEachLine(start, [&](const QString& line, qsizetype at) {
            lines << line;
            starts << at;
            return true;
        });
        // Each reported start must point at that line's text inside text().
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(box.model().text().mid(starts[i], lines[i].size()), lines[i]);
        // The line holding start begins after the last LF before it. For example, start 6 (the CR
        // after "cd") finds the LF at 3 and gives 4; start 1 finds none, so -1 + 1 gives 0.
        const qsizetype lineStart =
            start == 0 ? 0 : box.model().text().lastIndexOf(QLatin1Char('\n'), start - 1) + 1;
        // Joining the lines with CR LF rebuilds text from that line's start, which holds only
        // because every break in this text is CR LF; a skipped, merged or doubled line would fail
        // here.
        QCOMPARE(lines.join(QStringLiteral("\r\n")), box.model().text().mid(lineStart));
    }

    // Any range read back is exactly that part of text(), even one that
    // begins or ends between a CR and its LF.
    void textRange_everyRangeIsThatPartOfText_data() {
        QTest::addColumn<int>("lineBreak");
        QTest::addColumn<QString>("text");
        // The text mixes an empty line, a non-ASCII letter and a kept U+2029, so ranges cross each
        // kind of boundary.
        const QString lines = QStringLiteral("ab\r\n\r\ncdé\r\nf\u2029g\r\n");
        QTest::newRow("CR LF") << int(LineBreak::CrLf) << lines;
        // The LF and CR rows rewrite every CR LF, so the text uses only the style the row sets.
        QTest::newRow("LF") << int(LineBreak::Lf)
                            << QString(lines).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QTest::newRow("CR") << int(LineBreak::Cr)
                            << QString(lines).replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
        QTest::newRow("one line") << int(LineBreak::CrLf) << QStringLiteral("abcdef");
    }
    void textRange_everyRangeIsThatPartOfText() {
        QFETCH(int, lineBreak);
        QFETCH(QString, text);
        EditorView box;
        box.model().setLineBreak(LineBreak(lineBreak));
        box.model().setText(text);
        QCOMPARE(box.model().text(), text);
        // Every pair with from <= to is checked, including empty ranges and ones that start or end
        // between CR and LF: for the 16-character CR LF text that is 17 × 18 / 2 = 153 ranges.
        for (qsizetype from = 0; from <= text.size(); ++from) {
            for (qsizetype to = from; to <= text.size(); ++to) {
                QCOMPARE(box.model().textRange(from, to - from), text.mid(from, to - from));
            }
        }
    }

    void positions_roundTripEveryLineStart() {
        EditorView box;
        QString text;
        // Two hundred lines of the form "line i" each end in CR LF, so line starts grow by
        // different amounts as i gains digits.
        for (int i = 0; i < 200; ++i)
            text += QStringLiteral("line %1\r\n").arg(i);
        box.model().setText(text);
        qsizetype position = 0;
        for (int i = 0; i < 200; ++i) {
            QCOMPARE(box.model().fromQtPosition(box.model().toQtPosition(position)), position);
            box.setSelStart(position);
            QCOMPARE(box.selStart(), position);
            // Moves to just past the next CR LF, which is the start of the next line.
            position = text.indexOf(QLatin1String("\r\n"), position) + 2;
        }
        // A position between CR and LF falls back to the end of its line.
        QCOMPARE(box.model().fromQtPosition(box.model().toQtPosition(7)), qsizetype(6));
    }

    // Typing "xy" is its own undo step; setSelText must be a separate one, so a single undo
    // removes only the tags.
    void setSelText_isOneUndoStep() {
        EditorView box;
        box.model().setText(QStringLiteral("abc"));
        box.show();
        box.setSelStart(3);
        QTest::keyClicks(&box, QStringLiteral("xy"));
        box.setSelText(QStringLiteral("<B></B>"));
        QCOMPARE(box.model().text(), QStringLiteral("abcxy<B></B>"));
        box.undo();
        QCOMPARE(box.model().text(), QStringLiteral("abcxy"));
    }

    void shiftEnter_signalsThenBreaksLine_oneUndoStep() {
        EditorView box;
        box.show();
        QSignalSpy spy(&box, &EditorView::shiftEnterPressed);
        // The handler inserts a tag while the signal is being handled; the box then adds the break
        // itself, so the tag comes before the break.
        connect(&box, &EditorView::shiftEnterPressed, &box,
                [&box] { box.setSelText(QStringLiteral("<BR>")); });
        QTest::keyClicks(&box, QStringLiteral("abc"));
        QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(spy.count(), 1);
        // No style was set and the break reads back as CR LF; the tag and the break form one undo
        // step, as the undo below shows.
        QCOMPARE(box.model().text(), QStringLiteral("abc<BR>\r\n"));
        box.undo();
        QCOMPARE(box.model().text(), QStringLiteral("abc"));
    }

    void enterWithModifiers_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << int(Qt::NoModifier) << "a\r\n";
        // Only Shift alone raises the signal; with Ctrl or Alt added, Enter inserts nothing, while
        // plain and Ctrl Enter break the line.
        QTest::newRow("ctrl+shift") << int(Qt::ControlModifier | Qt::ShiftModifier) << "a";
        QTest::newRow("alt+shift") << int(Qt::AltModifier | Qt::ShiftModifier) << "a";
        QTest::newRow("ctrl") << int(Qt::ControlModifier) << "a\r\n";
    }
    void enterWithModifiers() {
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        EditorView box;
        box.show();
        QSignalSpy spy(&box, &EditorView::shiftEnterPressed);
        QTest::keyClicks(&box, QStringLiteral("a"));
        QTest::keyClick(&box, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(box.model().text(), expected);
        QCOMPARE(spy.count(), 0);
        // Qt's own Shift+Enter inserts U+2028; no row may leave one in the text.
        QVERIFY(!box.model().text().contains(QChar::LineSeparator));
    }

    void lfDocument_enterInsertsLf() {
        EditorView box;
        box.model().setLineBreak(LineBreak::Lf);
        box.show();
        QTest::keyClicks(&box, QStringLiteral("a"));
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClicks(&box, QStringLiteral("b"));
        QCOMPARE(box.model().text(), QStringLiteral("a\nb"));
        // In an LF document the typed break is one LF, so "a\nb" is three positions.
        QCOMPARE(box.model().textLength(), 3);
    }

    void clearUndoable_canBeUndone() {
        EditorView box;
        box.model().setText(QStringLiteral("keep me\r\nplease"));
        // clearUndoable empties the text as an edit on the undo stack, so undo restores the text
        // set before it.
        box.model().clearUndoable();
        QCOMPARE(box.model().text(), QString());
        box.undo();
        QCOMPARE(box.model().text(), QStringLiteral("keep me\r\nplease"));
    }

    // Characters Qt would take for line breaks or spaces stay as they are,
    // at the positions they had.
    void keptCharacters_countOneAndReadBack() {
        EditorView box;
        box.model().setText(QStringLiteral("a\u2029b\r\nc\uFDD0"));
        // a, U+2029, b, CR, LF, c, U+FDD0: seven positions, each kept character counting one.
        QCOMPARE(box.model().textLength(), 7);
        // Only the CR LF starts a new block; the kept U+2029 does not split the first one.
        QCOMPARE(box.document()->blockCount(), 2);
        QCOMPARE(box.model().textRange(1, 4), QStringLiteral("\u2029b\r\n"));
        // Positions 5 and 6 are "c" and U+FDD0, just after the CR LF.
        box.select(5, 2);
        QCOMPARE(box.selText(), QStringLiteral("c\uFDD0"));
        // Replacing with kept characters must store them as they are, not as breaks or frame
        // marks.
        box.setSelText(QStringLiteral("\uFDD1\u2029"));
        QCOMPARE(box.model().text(), QStringLiteral("a\u2029b\r\n\uFDD1\u2029"));
        QVERIFY(box.model().textEquals(QStringLiteral("a\u2029b\r\n\uFDD1\u2029")));
    }

    // Copy, cut and paste through the keys and Qt's own slots carry
    // no-break spaces and separators unchanged.
    void copyCutPaste_keepCharacters_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("text");
        QTest::newRow("crlf") << int(LineBreak::CrLf) << "a\u00A0b\u2028c\u2029d\r\ne\uFDD0";
        QTest::newRow("lf") << int(LineBreak::Lf) << "\u00A0\n\u2028\u2029";
    }
    void copyCutPaste_keepCharacters() {
        QFETCH(int, style);
        QFETCH(QString, text);
        EditorView box;
        box.model().setLineBreak(LineBreak(style));
        box.model().setText(text);
        box.show();
        // Selects every position, so the copy holds the whole text with its breaks.
        box.select(0, box.model().textLength());
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        // cut is Qt's slot rather than a key, and it must put the same text on the clipboard
        // before removing it.
        box.cut();
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QCOMPARE(box.model().text(), QString());
        // Pasting into the now empty box must bring back the characters and breaks unchanged.
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.model().text(), text);
    }

    void fileText_keepsEachLinesBreak() {
        EditorView box;
        box.model().setLineBreak(LineBreak::Lf);
        using enum LineBreak;
        // The list gives each break its own style in order: CR LF after a, CR after b, LF after c;
        // text() still shows the document's LF.
        box.model().setText(QStringLiteral("a\nb\nc\nd"), {CrLf, Cr, Lf});
        QVERIFY(box.model().hasOwnLineBreaks());
        QCOMPARE(box.model().text(), QStringLiteral("a\nb\nc\nd"));
        QCOMPARE(box.model().fileText(), QStringLiteral("a\r\nb\rc\nd"));
        // Setting text without a list drops the per-line breaks, so fileText uses the document's
        // style again.
        box.model().setText(QStringLiteral("x\ny"));
        QVERIFY(!box.model().hasOwnLineBreaks());
        QCOMPARE(box.model().fileText(), QStringLiteral("x\ny"));
    }

    void drop_neverInsertsText() {
        EditorView box;
        box.model().setText(QStringLiteral("abc"));
        QSignalSpy spy(&box, &EditorView::dropped);
        QMimeData data;
        data.setText(QStringLiteral("dropped words"));
        // The box must report the drop through its signal and insert none of the dropped text.
        test::dropOn(box.viewport(), data);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(box.model().text(), QStringLiteral("abc"));
    }

    // Text dragged from another program proposes a move (here with Shift
    // held); the editor answers every step of the drag as a copy, so the
    // source keeps its text.
    void dropFromOutside_isACopyNeverAMove() {
        EditorView box;
        box.model().setText(QStringLiteral("abc"));
        box.show();
        QSignalSpy spy(&box, &EditorView::dropped);
        QMimeData data;
        data.setText(QStringLiteral("dragged words"));
        const QPoint at(5, 5);
        const Qt::DropActions offered = Qt::MoveAction | Qt::CopyAction;
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        // This checks the setup: with Shift held and both actions offered, the event proposes a
        // move before the box sees it.
        QCOMPARE(enter.proposedAction(), Qt::MoveAction);
        QCoreApplication::sendEvent(box.viewport(), &enter);
        QVERIFY(enter.isAccepted());
        // The box accepts the drag but answers with a copy, so the source keeps its text.
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
        QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(box.viewport(), &move);
        QVERIFY(move.isAccepted());
        // Each move over the box must give the same answer, or the source could see a move while
        // the drag is in progress.
        QCOMPARE(move.dropAction(), Qt::CopyAction);
        QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(box.viewport(), &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        // The drop is reported once and, as in drop_neverInsertsText, inserts nothing.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(box.model().text(), QStringLiteral("abc"));
        // A drag that can only move is refused.
        QDragEnterEvent moveOnly(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        // With only a move offered there is no copy to answer with, so the drag is left
        // unaccepted.
        QCoreApplication::sendEvent(box.viewport(), &moveOnly);
        QVERIFY(!moveOnly.isAccepted());
    }
};

MIREVO_TEST(EditorViewTest)
#include "EditorViewTest.moc"
