#pragma once
// The editor's text box: the widget over the document model. It shows the
// text, takes keys, the input method, drops and the clipboard, and marks in
// its margin the rows that continue a long line. Its selection speaks in
// positions of the document's own text (see EditorDocument), and the caret
// moves across a soft join as across nothing.
#include "editor/EditorDocument.h"

#include <QMimeData>
#include <QPlainTextEdit>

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
    // Inserts an input method's committed text through the model.
    void commitInput(const QInputMethodEvent* event);

    EditorDocument* m_model;
    bool m_composing = false;              // an input method's preedit is shown
    bool m_composingOverSelection = false; // and it replaced a selection
};

} // namespace mirevo
