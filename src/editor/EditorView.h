#pragma once
// The editor's text box: the widget over the document model. It shows the
// text, takes keys, the input method, drops and the clipboard, and marks in
// its margin the rows that continue a long line. Its selection speaks in
// positions of the document's own text (see EditorDocument), the caret
// moves across a soft join as across nothing, and words and lines, clicked
// or moved over, are those of the whole line. Assistive tools read the same
// text and positions (see EditorAccessible).
#include "editor/EditorDocument.h"

#include <QMimeData>
#include <QPlainTextEdit>

#include <utility>

class QMimeData;

namespace mirevo {

class EditorView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit EditorView(QWidget* parent = nullptr);

    // The text's truth: the file's text, line breaks, positions.
    EditorDocument& model() { return *m_model; }
    const EditorDocument& model() const { return *m_model; }

    qsizetype selStart() const;
    qsizetype selLength() const;
    QString selText() const;
    // Moves the caret to the position and empties the selection.
    void setSelStart(qsizetype start);
    // Selects this many characters from the selection start.
    void setSelLength(qsizetype length);
    void select(qsizetype start, qsizetype length);
    // Replaces the selection as one undoable edit and leaves the caret after it.
    void setSelText(const QString& text);

signals:
    // The text changed: typed, pasted or set by the program.
    void changed();
    // Enter was pressed with Shift alone, before its line break is inserted.
    void shiftEnterPressed();
    // Something from outside was dropped on the editor; such drops never
    // insert text here. Text dragged within the editor moves as usual.
    void dropped(const QMimeData* data);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // A double click selects a word and a triple click a line, whole even
    // where the line is held as joined pieces.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Marks the pieces that continue a long line in the left margin.
    void paintEvent(QPaintEvent* event) override;
    // Copy, cut and drag carry the characters as they stand in the document.
    QMimeData* createMimeDataFromSelection() const override;

private:
    // The drop brings text dragged out of this editor.
    bool isOwnDrag(const QDropEvent* event) const;
    // Accepts a drag or drop with the action it gets here: its own text
    // moves as proposed, anything from outside is copied.
    void answerDrag(QDropEvent* event) const;
    void dropOwnText(QDropEvent* event);
    // Moves the caret over joins the way a key press expects; returns true
    // when the key was handled here.
    bool moveOverJoins(QKeyEvent* event);
    // Ctrl+Left and Ctrl+Right on a line of joined pieces, which go where
    // they would go in the line unsplit; false when Qt's own move will do.
    bool moveByWordOverJoins(QKeyEvent* event);
    // The Qt position a word move from the position reaches in its line.
    int wordMoveTarget(int position, bool forward) const;
    // Qt positions of the start and end of the line's word at the position.
    std::pair<int, int> wordAt(int position) const;
    // Selects what a double or triple click took, and remembers it for a drag.
    void selectClickUnit(int start, int end);
    // Typed text is inserted by Qt: it is given a format without marks first.
    void clearTypingFormat(const QKeyEvent* event);
    // Inserts an input method's committed text through the model.
    void commitInput(const QInputMethodEvent* event);

    EditorDocument* m_model;
    bool m_composing = false;              // an input method's preedit is shown
    bool m_composingOverSelection = false; // and it replaced a selection
    // A double or triple click on a line of joined pieces selected a whole
    // word or line, between these Qt positions.
    enum class ClickUnit { None, Word, Line };
    ClickUnit m_clickUnit = ClickUnit::None;
    int m_unitStart = 0;
    int m_unitEnd = 0;
    ulong m_doubleClickTime = 0; // when and where the last double click was
    QPoint m_doubleClickPoint;
};

} // namespace mirevo
