// The document model gives the file's text whatever reaches the editor:
// typing, the input method, deletions, selections across joins, pastes,
// replacements, undo and redo, on pages with long lines and mixed breaks.
#include "TestRegistry.h"
#include "editor/EditorMarks.h"
#include "editor/EditorView.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QRandomGenerator>
#include <QTest>

using namespace mirevo;

namespace {

// A non-empty preedit is sent first as a composing event, then a second event commits the text
// with no preedit, as an input method finishing a word.
void commitInput(EditorView& view, const QString& commit, const QString& preedit = QString()) {
    if (!preedit.isEmpty()) {
        QInputMethodEvent composing(preedit, {});
        QApplication::sendEvent(&view, &composing);
    }
    QInputMethodEvent done;
    done.setCommitString(commit);
    QApplication::sendEvent(&view, &done);
}

// The file's text kept the plain way: the text in the document's style and
// each line break's own style, edited as the editor should edit it.
class PlainFile {
public:
    // m_text holds the lines joined with the document's break text, and m_breaks one style per
    // break, in order.
    PlainFile(LineBreak style, const QStringList& lines, const std::vector<LineBreak>& breaks)
        : m_style(lineBreakText(style))
        , m_text(lines.join(m_style))
        , m_breaks(breaks) {}

    const QString& text() const { return m_text; }
    // Rebuilds the file by replacing each occurrence of the document's break, in order, with that
    // break's own style; lines {"a", "b"} in a CR LF document with breaks {Lf} give "a\nb".
    QString fileText() const {
        QString out;
        qsizetype from = 0;
        for (LineBreak own : m_breaks) {
            const qsizetype at = m_text.indexOf(m_style, from);
            out += QStringView(m_text).mid(from, at - from);
            out += lineBreakText(own);
            from = at + m_style.size();
        }
        out += QStringView(m_text).mid(from);
        return out;
    }
    // A position that is not inside a CR LF pair.
    qsizetype settle(qsizetype position) const {
        // In "a\r\nb" position 2 lies between CR and LF and becomes 1; position 0 and the end are
        // never moved.
        const bool inPair = position > 0 && position < m_text.size() &&
                            m_text[position - 1] == u'\r' && m_text[position] == u'\n';
        return inPair ? position - 1 : position;
    }
    // The range [start, end) replaced by text whose breaks become new lines
    // in the document's style.
    void replace(qsizetype start, qsizetype end, QString text) {
        // CR LF and lone CR become LF so each break is counted once before all of them turn into
        // the document's style; "1\r\n2\n3\r4" adds three breaks.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(u'\r', u'\n');
        const qsizetype added = text.count(u'\n');
        text.replace(QLatin1String("\n"), m_style);
        // Breaks before start are kept, those wholly inside the range are dropped, and the added
        // ones take the document's style where the first dropped one was.
        const qsizetype before = breaksIn(0, start);
        const qsizetype removed = breaksIn(start, end);
        m_breaks.erase(m_breaks.begin() + before, m_breaks.begin() + before + removed);
        m_breaks.insert(m_breaks.begin() + before, added, style());
        m_text.replace(start, end - start, text);
    }
    // What one Backspace or Delete removes at the position.
    qsizetype before(qsizetype position) const {
        // Right after a break, one Backspace removes the whole break, 2 characters for CR LF;
        // otherwise one character, or none at position 0.
        return position >= m_style.size() && m_text.mid(position - m_style.size(), m_style.size()) == m_style
                   ? m_style.size()
                   : qMin<qsizetype>(1, position);
    }
    qsizetype after(qsizetype position) const {
        // Delete likewise removes a whole break starting at the position, one character otherwise,
        // and nothing at the end of the text.
        return m_text.mid(position, m_style.size()) == m_style
                   ? m_style.size()
                   : qMin<qsizetype>(1, m_text.size() - position);
    }

private:
    LineBreak style() const {
        // Maps the break text back to its style, so replacements add breaks of the document's own
        // kind.
        return m_style == QLatin1String("\n") ? LineBreak::Lf
               : m_style == QLatin1String("\r") ? LineBreak::Cr
                                                : LineBreak::CrLf;
    }
    qsizetype breaksIn(qsizetype start, qsizetype end) const {
        // Counts break texts lying wholly within [start, end), searching from start; a break that
        // straddles end is not counted.
        qsizetype count = 0;
        for (qsizetype at = m_text.indexOf(m_style, start); at >= 0 && at + m_style.size() <= end;
             at = m_text.indexOf(m_style, at + m_style.size()))
            ++count;
        return count;
    }

    // m_style is declared before m_text, so it is already set when the constructor joins the lines
    // with it.
    QString m_style;
    QString m_text;
    std::vector<LineBreak> m_breaks;
};

// Repeats a markup chunk of Japanese and ASCII followed by `kept` until the length is reached and
// cuts there, so the line holds `kept` at regular places and may end mid-chunk.
QString longLine(qsizetype length, QChar kept) {
    QString line;
    while (line.size() < length)
        line += QStringLiteral("<td class=\"a\">日本語 text</td>") + kept;
    line.truncate(length);
    return line;
}

} // namespace

class EditorDocumentTest : public QObject {
    Q_OBJECT
private slots:
    // An input method's commit holding a line break, made where a piece of a
    // long line starts, makes a new line: the break is no join.
    void inputMethodCommit_withLineBreak_afterAJoin_makesALine_data() {
        QTest::addColumn<bool>("emptyPiece");
        QTest::newRow("at the start of a piece") << false;
        QTest::newRow("in an emptied piece") << true;
    }
    void inputMethodCommit_withLineBreak_afterAJoin_makesALine() {
        QFETCH(bool, emptyPiece);
        EditorView view;
        EditorDocument& model = view.model();
        model.setLineBreak(LineBreak::Lf);
        // A 9000-character line has to be split into at least two pieces by soft joins, which take
        // no place in the text.
        const QString line = longLine(9000, u' ');
        model.setText(line);
        QVERIFY(model.softJoins().size() >= 2);
        // softJoins gives positions in the Qt document; fromQtPosition turns them into positions
        // of the text.
        const qsizetype join = model.fromQtPosition(model.softJoins().front());
        const qsizetype nextJoin = model.fromQtPosition(model.softJoins().at(1));
        QString expected = line;
        if (emptyPiece) {
            // In the emptied case the text between the first two joins is removed, leaving the
            // piece after the first join as an empty block.
            view.select(join, nextJoin - join);
            view.textCursor().removeSelectedText();
            expected.remove(join, nextJoin - join);
        }
        // The caret at the start of the piece after the first join.
        QTextCursor atPiece = view.textCursor();
        // Qt position join + 1 is the first place of the piece after the join, which is model
        // position join.
        atPiece.setPosition(model.softJoins().front() + 1);
        view.setTextCursor(atPiece);
        QCOMPARE(atPiece.block().length() == 1, emptyPiece);
        // The commit carries a real line break inside a composition and has to land at the join's
        // model position.
        commitInput(view, QStringLiteral("あ\nい"), QStringLiteral("あい"));
        expected.insert(join, QStringLiteral("あ\nい"));
        QCOMPARE(model.text(), expected);
        // With LF breaks the file text equals the text, and a count of 2 lines shows only the
        // committed break made a line while the joins did not.
        QCOMPARE(model.fileText(), expected);
        int lines = 0;
        model.forEachLine(0, [&lines](const QString&, qsizetype) { return ++lines; });
        QCOMPARE(lines, 2);
    }

    // Typing where a piece was emptied takes no mark of the join before it.
    void typing_inAnEmptiedPiece_takesNoMark() {
        EditorView view;
        EditorDocument& model = view.model();
        model.setLineBreak(LineBreak::Lf);
        model.setText(longLine(9000, u' '));
        // Removes the Qt range from just after the first join up to the second join, emptying that
        // piece, and types there.
        const int join = model.softJoins().front();
        QTextCursor piece(model.qtDocument());
        piece.setPosition(join + 1);
        piece.setPosition(model.softJoins().at(1), QTextCursor::KeepAnchor);
        piece.removeSelectedText();
        piece.setPosition(join + 1);
        view.setTextCursor(piece);
        QTest::keyClicks(&view, QStringLiteral("ab"));
        QTextCursor typed(model.qtDocument());
        // QTextCursor::charFormat gives the format of the character before the position, so join +
        // 2 and join + 3 check the typed a and b.
        typed.setPosition(join + 2);
        QVERIFY(!typed.charFormat().hasProperty(editormarks::kJoinProperty));
        typed.setPosition(join + 3);
        QVERIFY(!typed.charFormat().hasProperty(editormarks::kJoinProperty));
    }

    // A seeded script of everything that edits the text; after each step the
    // model's file text equals the plain one kept beside it.
    void randomEdits_fileTextFollowsPlainText() {
        // The lines mix a short line with a no-break space, two 5000-character lines that repeat
        // U+2029 and U+FDD0, and short ends; the four breaks use all three styles.
        const QStringList lines{QStringLiteral("<p>頭\u00A0</p>"), longLine(5000, u'\u2029'),
                                QStringLiteral("x"), longLine(5000, u'\uFDD0'), QStringLiteral("end")};
        const std::vector<LineBreak> breaks{LineBreak::Lf, LineBreak::CrLf, LineBreak::Cr,
                                            LineBreak::CrLf};
        PlainFile plain(LineBreak::CrLf, lines, breaks);
        EditorView view;
        EditorDocument& model = view.model();
        model.setLineBreak(LineBreak::CrLf);
        // The model is loaded from the file text with its mixed breaks and the matching style
        // list.
        model.setText(plain.fileText(), breaks);
        QCOMPARE(model.fileText(), plain.fileText());
        view.show();
        // The plain text after each undo step, and the one shown now.
        QList<PlainFile> undo{plain};
        qsizetype current = 0;
        // A fixed seed makes the 400 steps the same on every run, so a failure can be replayed by
        // its step number.
        QRandomGenerator random(20261213);
        const QStringList pastes{QStringLiteral("a\u2029b"), QStringLiteral("1\r\n2\n3\r4"),
                                 QStringLiteral("\r\n"), longLine(4500, u'\u00A0'),
                                 QStringLiteral("<b>\n")};
        int stepsWithJoins = 0;
        for (int step = 0; step < 400; ++step) {
            const qsizetype length = plain.text().size();
            // Both ends are settled so no edit starts or ends between CR and LF; spanEnd is at
            // most 299 past at, never past the end and never before at.
            const qsizetype at = plain.settle(random.bounded(length + 1));
            const qsizetype spanEnd =
                plain.settle(qMin(length, at + random.bounded(qsizetype(300))));
            QString stepName;
            bool edited = true;
            const int stepsBefore = view.document()->availableUndoSteps();
            switch (random.bounded(9)) {
            case 0:
                stepName = "typing";
                view.setSelStart(at);
                QTest::keyClicks(&view, QStringLiteral("yz"));
                // Keys typed with no selection land at at, so the plain copy inserts there.
                plain.replace(at, at, QStringLiteral("yz"));
                break;
            case 1: {
                stepName = "input method";
                // The commit may carry a line break, which plain.replace turns into the document's
                // CR LF.
                const QString commit = random.bounded(2) ? QStringLiteral("漢字\n") : QStringLiteral("仮名");
                view.select(at, spanEnd - at);
                commitInput(view, commit, QStringLiteral("かんじ"));
                plain.replace(at, spanEnd, commit);
                break;
            }
            case 2:
                stepName = "backspace";
                view.setSelStart(at);
                QTest::keyClick(&view, Qt::Key_Backspace);
                // at minus before(at) takes a whole CR LF when Backspace follows one; at position
                // 0 nothing is removed.
                plain.replace(at - plain.before(at), at, QString());
                break;
            case 3:
                stepName = "delete";
                view.setSelStart(at);
                QTest::keyClick(&view, Qt::Key_Delete);
                plain.replace(at, at + plain.after(at), QString());
                break;
            case 4:
                stepName = "selection typed over";
                view.select(at, spanEnd - at);
                // Return over a selection replaces it with one new line in the document's style.
                QTest::keyClick(&view, Qt::Key_Return);
                plain.replace(at, spanEnd, QStringLiteral("\n"));
                break;
            case 5: {
                stepName = "paste";
                // The pastes mix break styles, a U+2029, a bare CR LF and a long line that makes
                // new joins.
                const QString text = pastes.at(random.bounded(int(pastes.size())));
                QApplication::clipboard()->setText(text);
                view.select(at, spanEnd - at);
                view.paste();
                plain.replace(at, spanEnd, text);
                break;
            }
            case 6:
                stepName = "replace";
                view.select(at, spanEnd - at);
                view.setSelText(QStringLiteral("r\nr"));
                plain.replace(at, spanEnd, QStringLiteral("r\nr"));
                break;
            case 7:
                stepName = "undo";
                edited = false;
                // Undo should be available exactly when an earlier snapshot exists; the plain copy
                // steps back to it.
                QCOMPARE(view.document()->isUndoAvailable(), current > 0);
                view.undo();
                if (current > 0)
                    plain = undo[--current];
                break;
            default:
                stepName = "redo";
                edited = false;
                // Redo likewise matches a snapshot after the current one.
                QCOMPARE(view.document()->isRedoAvailable(), current + 1 < undo.size());
                view.redo();
                if (current + 1 < undo.size())
                    plain = undo[++current];
                break;
            }
            // Qt merges neighbouring typing into the undo step before it.
            if (edited && view.document()->availableUndoSteps() > stepsBefore) {
                // A new undo step drops the snapshots after the current one, as Qt drops its redo
                // history, and appends the new state: with current 0 and one snapshot, current
                // becomes 1 and the list holds two.
                undo.resize(++current, plain);
                undo.push_back(plain);
            } else if (edited) {
                // An edit Qt merged replaces the snapshot of the step it joined.
                undo[current] = plain;
            }
            // Pending events are handled before comparing so any queued work of the view or model
            // is done.
            QCoreApplication::processEvents();
            // Each failure names the step number and its kind.
            const QByteArray where = QByteArray::number(step) + " " + stepName.toUtf8();
            QVERIFY2(model.text() == plain.text(), where);
            QVERIFY2(model.fileText() == plain.fileText(), where);
            QVERIFY2(model.textLength() == plain.text().size(), where);
            // Counted per step to show the long lines stayed split into pieces.
            stepsWithJoins += model.softJoins().empty() ? 0 : 1;
        }
        // The script kept long lines in the page most of the time.
        QVERIFY(stepsWithJoins > 300);
    }
};

MIREVO_TEST(EditorDocumentTest)
#include "EditorDocumentTest.moc"
