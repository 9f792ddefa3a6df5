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
    setAttribute(Qt::WA_DeleteOnClose);

    m_toolBoxFocusWasOn = m_state.ToolBoxFocus;
    m_state.ToolBoxFocus = false;

    const QString hints[] = {QStringLiteral("検索キーワード"), QStringLiteral("置換後の文字列")};
    for (int i = 0; i < 2; ++i) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setDuplicatesEnabled(true);
        box->lineEdit()->setPlaceholderText(hints[i]);
        m_combo[std::size_t(i)] = box;
    }
    const QString checks[] = {QStringLiteral("文書の先頭から検索する"),
                              QStringLiteral("大文字と小文字を区別する"), replaceAllCaption({})};
    for (int i = 0; i < 3; ++i) {
        m_check[std::size_t(i)] = new QCheckBox(checks[i], this);
        m_check[std::size_t(i)]->setObjectName(QStringLiteral("Check1_%1").arg(i));
    }
    const QString commands[] = {QStringLiteral("検索"), QStringLiteral("次を検索"),
                                QStringLiteral("キャンセル"), QStringLiteral("置換")};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(commands[i], this);
        button->setObjectName(QStringLiteral("Command1_%1").arg(i));
        button->setAutoDefault(false);
        m_command[std::size_t(i)] = button;
    }

    auto* grid = new QGridLayout(this);
    grid->addWidget(Combo1(0), 0, 0);
    grid->addWidget(Combo1(1), 1, 0);
    grid->addWidget(Check1(0), 2, 0);
    grid->addWidget(Check1(1), 3, 0);
    grid->addWidget(Command1(0), 0, 1);
    grid->addWidget(Command1(1), 1, 1);
    grid->addWidget(Command1(3), 2, 1);
    grid->addWidget(Command1(2), 3, 1);
    grid->addWidget(Check1(2), 4, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(5, 1);

    // The keyword box starts with the editor's selection; both lists hold
    // the texts used so far in this run.
    Combo1(0)->addItems(historyEntries(m_state.FindHistory));
    Combo1(1)->addItems(historyEntries(m_state.ReplaceHistory));
    Combo1(0)->setEditText(host.editor()->selText());
    Combo1(1)->setEditText(QString());
    Check1(2)->setText(replaceAllCaption(Combo1(0)->currentText()));
    // The caption follows the keyword however it changes: typed, set or picked.
    connect(Combo1(0), &QComboBox::editTextChanged, this,
            [this](const QString& text) { Check1(2)->setText(replaceAllCaption(text)); });

    connect(Command1(0), &QPushButton::clicked, this, [this] { find(false); });
    connect(Command1(1), &QPushButton::clicked, this, [this] { find(true); });
    connect(Command1(3), &QPushButton::clicked, this, &FindReplaceWindow::replace);
    connect(Command1(2), &QPushButton::clicked, this, &QWidget::close);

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

qsizetype FindReplaceWindow::FindKeyword(qsizetype start, const QString& keyword, const QString& failMessage) {
    EditorView* editor = m_host.editor();
    const qsizetype at =
        findKeyword(EditorSource(*editor), start - 1, keyword, Check1(1)->isChecked());
    if (at < 0) {
        message(failMessage);
        return 0;
    }
    editor->select(at, Combo1(0)->currentText().size());
    focusEditor();
    return at + 1;
}

void FindReplaceWindow::find(bool next) {
    const QString keyword = Combo1(0)->currentText();
    if (keyword.isEmpty()) {
        message(noKeywordMessage());
        return;
    }
    record(0);
    if (next)
        m_searchStart = m_lastFound + 1;
    else if (Check1(0)->isChecked())
        m_searchStart = 1;
    else
        m_searchStart = m_host.editor()->selStart() + 1;
    m_lastFound = FindKeyword(m_searchStart, keyword, notFoundMessage(keyword));
}

void FindReplaceWindow::replace() {
    const QString replacement = Combo1(1)->currentText();
    record(1);
    EditorView* editor = m_host.editor();
    if (!Check1(2)->isChecked()) {
        editor->setSelText(replacement);
        return;
    }
    const QString keyword = Combo1(0)->currentText();
    if (keyword.isEmpty()) {
        message(noKeywordMessage());
        return;
    }
    // One pass from the top; the text inserted is never searched again.
    m_lastFound = 1;
    m_searchStart = 1;
    const QVector<qsizetype> matches =
        findAllKeywords(EditorSource(*editor), keyword, Check1(1)->isChecked());
    if (!matches.isEmpty()) {
        replaceInEditor(*editor, matches, keyword.size(), replacement);
        m_searchStart = editor->selStart() + 1;
        focusEditor();
    }
    m_lastFound = 0;
    message(replacedAllMessage(keyword, replacement));
}

void FindReplaceWindow::record(int box) {
    QStringList& history = box == 0 ? m_state.FindHistory : m_state.ReplaceHistory;
    const QString text = Combo1(box)->currentText();
    if (recordInHistory(history, text)) {
        // Adding the first entry would make it current: keep the typed text.
        Combo1(box)->addItem(text);
        Combo1(box)->setEditText(text);
    }
}

void FindReplaceWindow::focusEditor() {
    EditorView* editor = m_host.editor();
    editor->window()->activateWindow();
    editor->setFocus();
    editor->ensureCursorVisible();
}

void FindReplaceWindow::message(const QString& text) {
    m_host.platform().message(this, text);
}

} // namespace mirevo
