/*
 * Builds the modeless find and replace window and runs searches and replacements in the host's
 * editor. Its positions in m_searchStart and m_lastFound are 1-based and are turned into the
 * 0-based positions of findKeyword, so "find next" resumes one past the last match. The two combo
 * boxes mirror FindHistory and ReplaceHistory in the shared state, and record updates both before
 * each search or replace. While the window is open the shared ToolBoxFocus flag is off, and
 * restoreToolBoxFocus turns it back on once, whether closing or destruction comes first.
 */
#include "search/FindReplaceWindow.h"

#include "desktop/EditorHost.h"
#include "desktop/Measures.h"
#include "desktop/Platform.h"
#include "editor/EditorView.h"
#include "search/FindReplace.h"
#include "search/TextSource.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirevo {

FindReplaceWindow::FindReplaceWindow(EditorHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_host(host)
    , m_state(host.state()) {
    setObjectName(QStringLiteral("FindReplaceWindow"));
    setWindowTitle(QStringLiteral("検索"));
    // Closing deletes the window, so the destructor runs after closeEvent; m_restored keeps the
    // flag from being restored a second time.
    setAttribute(Qt::WA_DeleteOnClose);

    // Remembered so that only a flag that was on gets switched back on.
    m_toolBoxFocusWasOn = m_state.ToolBoxFocus;
    m_state.ToolBoxFocus = false;

    const QString hints[] = {QStringLiteral("検索キーワード"), QStringLiteral("置換後の文字列")};
    const QString boxNames[] = {QStringLiteral("keywordBox"), QStringLiteral("replacementBox")};
    for (int i = 0; i < 2; ++i) {
        auto* box = new QComboBox(this);
        box->setObjectName(boxNames[i]);
        box->setEditable(true);
        // Entries are added only by record, which keeps each box in step with its shared history.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setDuplicatesEnabled(true);
        // A list with a history, not a completer: what is typed stays as typed.
        box->setCompleter(nullptr);
        box->lineEdit()->setPlaceholderText(hints[i]);
        m_historyBoxes[std::size_t(i)] = box;
    }
    auto check = [this](const QString& caption, const char* name) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    m_fromTopCheck = check(QStringLiteral("文書の先頭から検索する"), "fromTopCheck");
    m_matchCaseCheck = check(QStringLiteral("大文字と小文字を区別する"), "matchCaseCheck");
    m_replaceAllCheck = check(replaceAllCaption({}), "replaceAllCheck");
    auto button = [this](const QString& caption, const char* name) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        return button;
    };
    m_findButton = button(QStringLiteral("検索"), "findButton");
    m_findNextButton = button(QStringLiteral("次を検索"), "findNextButton");
    m_cancelButton = button(QStringLiteral("キャンセル"), "cancelButton");
    m_replaceButton = button(QStringLiteral("置換"), "replaceButton");

    auto* grid = new QGridLayout(this);
    grid->addWidget(keywordBox(), 0, 0);
    grid->addWidget(replacementBox(), 1, 0);
    grid->addWidget(fromTopCheck(), 2, 0);
    grid->addWidget(matchCaseCheck(), 3, 0);
    grid->addWidget(findButton(), 0, 1);
    grid->addWidget(findNextButton(), 1, 1);
    grid->addWidget(replaceButton(), 2, 1);
    grid->addWidget(cancelButton(), 3, 1);
    grid->addWidget(replaceAllCheck(), 4, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(5, 1);

    // The keyword box starts with the editor's selection; both lists hold
    // the texts used so far in this run.
    keywordBox()->addItems(historyEntries(m_state.FindHistory));
    replacementBox()->addItems(historyEntries(m_state.ReplaceHistory));
    // Set after the items are added, so the editor's selection is the keyword even when a history
    // exists.
    keywordBox()->setEditText(host.editor()->selText());
    replacementBox()->setEditText(QString());
    replaceAllCheck()->setText(replaceAllCaption(keywordBox()->currentText()));
    // The caption follows the keyword however it changes: typed, set or picked.
    connect(keywordBox(), &QComboBox::editTextChanged, this,
            [this](const QString& text) { replaceAllCheck()->setText(replaceAllCaption(text)); });

    connect(findButton(), &QPushButton::clicked, this, [this] { find(false); });
    connect(findNextButton(), &QPushButton::clicked, this, [this] { find(true); });
    connect(replaceButton(), &QPushButton::clicked, this, &FindReplaceWindow::replace);
    connect(cancelButton(), &QPushButton::clicked, this, &QWidget::close);

    // The window has a fixed size of at least a set minimum converted from twips, and grows beyond
    // it when the layout needs more room.
    setFixedSize(sizeHint().expandedTo(QSize(twipsToPixels(4500), twipsToPixels(2595))));
}

FindReplaceWindow::~FindReplaceWindow() {
    restoreToolBoxFocus();
}

void FindReplaceWindow::closeEvent(QCloseEvent* event) {
    restoreToolBoxFocus();
    event->accept();
}

void FindReplaceWindow::restoreToolBoxFocus() {
    if (m_restored)
        return;
    m_restored = true;
    if (m_toolBoxFocusWasOn)
        m_state.ToolBoxFocus = true;
}

// For example, a start of 5 searches from 0-based 4; a match at 0-based 9 is selected and returned
// as 10. On failure failMessage is shown and 0 is returned. The selection takes the length of the
// keyword box's text.
qsizetype FindReplaceWindow::FindKeyword(qsizetype start, const QString& keyword, const QString& failMessage) {
    EditorView* editor = m_host.editor();
    const qsizetype at =
        findKeyword(EditorSource(*editor), start - 1, keyword, matchCaseCheck()->isChecked());
    if (at < 0) {
        message(failMessage);
        return 0;
    }
    editor->select(at, keywordBox()->currentText().size());
    focusEditor();
    return at + 1;
}

void FindReplaceWindow::find(bool next) {
    const QString keyword = keywordBox()->currentText();
    if (keyword.isEmpty()) {
        message(noKeywordMessage());
        return;
    }
    // Recorded before searching, so a keyword that is not found still enters the history.
    record(KeywordHistory);
    // After a match returned as 10, "next" starts at 11 and so passes over that match. After a
    // failure m_lastFound is 0, so "next" starts at 1, the top. Without "next", the selection
    // start plus one makes the 0-based caret 1-based, so the selected text itself can be found
    // again.
    if (next)
        m_searchStart = m_lastFound + 1;
    else if (fromTopCheck()->isChecked())
        m_searchStart = 1;
    else
        m_searchStart = m_host.editor()->selStart() + 1;
    m_lastFound = FindKeyword(m_searchStart, keyword, notFoundMessage(keyword));
}

void FindReplaceWindow::replace() {
    const QString replacement = replacementBox()->currentText();
    record(ReplacementHistory);
    EditorView* editor = m_host.editor();
    // Without replace-all only the current selection is replaced, whatever it holds; the keyword
    // is not checked.
    if (!replaceAllCheck()->isChecked()) {
        editor->setSelText(replacement);
        return;
    }
    const QString keyword = keywordBox()->currentText();
    if (keyword.isEmpty()) {
        message(noKeywordMessage());
        return;
    }
    // One pass from the top; the text inserted is never searched again.
    m_lastFound = 1;
    m_searchStart = 1;
    const QVector<qsizetype> matches =
        findAllKeywords(EditorSource(*editor), keyword, matchCaseCheck()->isChecked());
    if (!matches.isEmpty()) {
        replaceInEditor(*editor, matches, keyword.size(), replacement);
        // The caret now sits after the last replacement, so an ordinary search after this one
        // starts there.
        m_searchStart = editor->selStart() + 1;
        focusEditor();
    }
    // A following "find next" then starts from the top. The message is shown even when nothing was
    // replaced.
    m_lastFound = 0;
    message(replacedAllMessage(keyword, replacement));
}

// The enum value is also the index into m_historyBoxes.
void FindReplaceWindow::record(History box) {
    QStringList& history = box == KeywordHistory ? m_state.FindHistory : m_state.ReplaceHistory;
    const QString text = m_historyBoxes[box]->currentText();
    if (recordInHistory(history, text)) {
        // Adding the first entry would make it current: keep the typed text.
        m_historyBoxes[box]->addItem(text);
        m_historyBoxes[box]->setEditText(text);
    }
}

void FindReplaceWindow::focusEditor() {
    EditorView* editor = m_host.editor();
    // Activating the editor's top-level window takes the keyboard away from this window.
    editor->window()->activateWindow();
    editor->setFocus();
    editor->ensureCursorVisible();
}

void FindReplaceWindow::message(const QString& text) {
    m_host.platform().message(this, text);
}

} // namespace mirevo
