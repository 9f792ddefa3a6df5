/*
 * A window over the host's shared tag and text lists: the tags with their parallel close texts,
 * and the custom texts. Every change goes straight into those shared arrays and is then mirrored
 * into the matching list widget, so row i always shows stored entry i. One list is active at a
 * time, chosen by its option button, by focus or by a click, and the menu commands act on it. A
 * double-click pastes a line into the editor through the host.
 */
#include "lists/TagTextListWindow.h"

#include "desktop/EditorHost.h"
#include "desktop/Fonts.h"
#include "desktop/Measures.h"
#include "desktop/Platform.h"
#include "editor/EditorView.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mirevo {

TagTextListWindow::TagTextListWindow(EditorHost& host)
    // A dialog-type window is kept above its owner by the window manager.
    : QWidget(host.hostWindow(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                                     Qt::CustomizeWindowHint)
    , m_host(host) {
    setObjectName(QStringLiteral("TagTextListWindow"));
    setWindowTitle(QStringLiteral("タグ、テキストリスト"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(uiFont(9));
    // The lists are normalised before they are filled, since fillLists and shownLine rely on the
    // empty-entry form and on a close text at every tag index.
    buildWindow();
    SharedState& state = m_host.state();
    normaliseTagLists(state.TagText, state.CloseTagText);
    normaliseTextList(state.customTexts);
    fillLists();
    setActiveList(TagKind);
    if (m_entryLists[TagKind]->count() > 0)
        m_entryLists[TagKind]->setCurrentRow(0);
    // The window can be moved and minimised but keeps the size it opened with.
    setFixedSize(twipsToPixels(4575), twipsToPixels(5295));
    m_entryBox->setFocus();
}

void TagTextListWindow::buildWindow() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 6);

    auto* menuBar = new QMenuBar(this);
    m_edit = menuBar->addMenu(QStringLiteral("編集(&E)"));
    m_edit->setObjectName(QStringLiteral("editMenu"));
    m_editEntryAction =
        m_edit->addAction(QStringLiteral("テキスト編集(&T)"), this, &TagTextListWindow::editEntry);
    m_deleteEntryAction =
        m_edit->addAction(QStringLiteral("削除(&D)"), this, &TagTextListWindow::deleteEntry);
    m_edit->addSeparator();
    m_sortAscendingAction = m_edit->addAction(QStringLiteral("昇順ソート(&U)"), this,
                                              [this] { sortList(SortOrder::Ascending); });
    m_sortDescendingAction = m_edit->addAction(QStringLiteral("降順ソート(&S)"), this,
                                               [this] { sortList(SortOrder::Descending); });
    m_closeTagViewAction = menuBar->addAction(QStringLiteral("閉タグ(&T)"));
    connect(m_closeTagViewAction, &QAction::triggered, this,
            &TagTextListWindow::toggleCloseTagView);
    m_editEntryAction->setObjectName(QStringLiteral("editEntryAction"));
    m_deleteEntryAction->setObjectName(QStringLiteral("deleteEntryAction"));
    m_sortAscendingAction->setObjectName(QStringLiteral("sortAscendingAction"));
    m_sortDescendingAction->setObjectName(QStringLiteral("sortDescendingAction"));
    m_closeTagViewAction->setObjectName(QStringLiteral("closeTagViewAction"));
    column->setMenuBar(menuBar);

    auto* lists = new QHBoxLayout;
    for (int kind : {TagKind, TextKind}) {
        auto* list = new QListWidget(this);
        list->setObjectName(kind == TagKind ? QStringLiteral("tagList")
                                            : QStringLiteral("textList"));
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // Long lines scroll sideways rather than wrap or elide.
        list->setTextElideMode(Qt::ElideNone);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // Focus events reach the list itself but mouse presses reach its viewport, so the filter
        // watches both.
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        lists->addWidget(list);
        m_entryLists[std::size_t(kind)] = list;
    }
    column->addLayout(lists, 1);

    auto* frame = new QGroupBox(QStringLiteral("登録するテキストの種類"), this);
    auto* options = new QHBoxLayout(frame);
    const std::array<QString, 2> captions{QStringLiteral("タグ"), QStringLiteral("テキスト")};
    for (int kind : {TagKind, TextKind}) {
        auto* option = new QRadioButton(captions[std::size_t(kind)], frame);
        option->setObjectName(kind == TagKind ? QStringLiteral("tagOption")
                                              : QStringLiteral("textOption"));
        connect(option, &QRadioButton::clicked, this, [this, kind] { setActiveList(kind); });
        options->addWidget(option);
        m_kindOptions[std::size_t(kind)] = option;
    }
    column->addWidget(frame);

    auto* entryRow = new QHBoxLayout;
    m_entryBox = new QLineEdit(this);
    m_entryBox->setObjectName(QStringLiteral("entryBox"));
    m_registerButton = new QPushButton(QStringLiteral("登録"), this);
    m_registerButton->setObjectName(QStringLiteral("registerButton"));
    connect(m_registerButton, &QPushButton::clicked, this, &TagTextListWindow::registerEntry);
    connect(m_entryBox, &QLineEdit::returnPressed, this, &TagTextListWindow::registerEntry);
    entryRow->addWidget(m_entryBox, 1);
    entryRow->addWidget(m_registerButton);
    column->addLayout(entryRow);
}

QStringList& TagTextListWindow::entries(int kind) {
    SharedState& state = m_host.state();
    // A reference into the host's state: changes made through it stay after this window, which is
    // deleted on close.
    return kind == TagKind ? state.TagText : state.customTexts;
}

QString TagTextListWindow::shownLine(int kind, int index) const {
    const SharedState& state = m_host.state();
    if (kind == TextKind)
        return state.customTexts.value(index);
    // value() gives an empty string for an index past the end. In the close-tag view the tag list
    // shows the close text at the same index instead of the tag.
    return m_closeTagView ? state.CloseTagText.value(index) : state.TagText.value(index);
}

void TagTextListWindow::fillLists() {
    for (int kind : {TagKind, TextKind}) {
        QListWidget* list = m_entryLists[std::size_t(kind)];
        list->clear();
        // lineCount makes the stored empty entry show as no rows.
        const int lines = lineCount(entries(kind));
        for (int i = 0; i < lines; ++i)
            list->addItem(shownLine(kind, i));
    }
}

void TagTextListWindow::setActiveList(int kind) {
    m_active = kind;
    m_kindOptions[std::size_t(kind)]->setChecked(true);
    QListWidget* active = m_entryLists[std::size_t(kind)];
    QListWidget* other = m_entryLists[std::size_t(1 - kind)];
    QPalette activeColors = active->palette();
    // The inactive list's text takes the disabled window-text colour and its selection is cleared.
    activeColors.setColor(QPalette::Text, palette().color(QPalette::Active, QPalette::WindowText));
    active->setPalette(activeColors);
    QPalette otherColors = other->palette();
    otherColors.setColor(QPalette::Text, palette().color(QPalette::Disabled, QPalette::WindowText));
    other->setPalette(otherColors);
    other->clearSelection();
}

int TagTextListWindow::selectedLine() const {
    const QList<QListWidgetItem*> selected = m_entryLists[std::size_t(m_active)]->selectedItems();
    // -1 when the active list has no selected row; the edit and delete commands report that case.
    return selected.isEmpty() ? -1 : m_entryLists[std::size_t(m_active)]->row(selected.first());
}

bool TagTextListWindow::eventFilter(QObject* watched, QEvent* event) {
    for (int kind : {TagKind, TextKind}) {
        QListWidget* list = m_entryLists[std::size_t(kind)];
        if (watched == list && event->type() == QEvent::FocusIn) {
            setActiveList(kind);
        } else if (watched == list->viewport() && (event->type() == QEvent::MouseButtonPress ||
                                                   event->type() == QEvent::MouseButtonDblClick)) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Shift alone, with no other modifier, decides whether the next insert wraps the
            // editor's selection; every press or double-click sets the flag anew.
            m_wrapSelection = mouse->modifiers() == Qt::ShiftModifier;
            if (m_active != kind)
                setActiveList(kind);
            // A left double-click on a line pastes it and is consumed, so the list's own
            // double-click handling does not run; a double-click on empty space falls through.
            if (event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton) {
                if (QListWidgetItem* item = list->itemAt(mouse->position().toPoint())) {
                    insertLine(kind, list->row(item));
                    return true;
                }
            }
            // The menu opens even when no line is under the mouse, and the press is consumed so
            // the list does not handle it.
            if (mouse->button() == Qt::RightButton) {
                // The line under the mouse becomes the one the menu works on.
                if (QListWidgetItem* item = list->itemAt(mouse->position().toPoint()))
                    list->setCurrentItem(item);
                m_edit->popup(mouse->globalPosition().toPoint());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TagTextListWindow::insertLine(int kind, int index) {
    const SharedState& state = m_host.state();
    // The shown line is inserted, so in the close-tag view a double-clicked tag line pastes its
    // close text.
    QString text = shownLine(kind, index);
    EditorView* editor = m_host.editor();
    // With Shift on a tag line and text selected in the editor, the result is the tag, the
    // selected text and the tag's close text in that order, whichever view is shown.
    if (kind == TagKind && m_wrapSelection && editor->selLength() > 0)
        text = state.TagText.value(index) + editor->selText() + state.CloseTagText.value(index);
    m_wrapSelection = false;
    // The list stays open; the editor's window takes over the keyboard.
    m_host.hostWindow()->activateWindow();
    m_host.pasteInsert(text, PasteFocus::FocusLater);
}

void TagTextListWindow::registerEntry() {
    const bool tag = m_active == TagKind;
    QStringList& list = entries(m_active);
    const QString typed = m_entryBox->text();
    const RegisterCheck check = checkRegistration(list, typed, tag);
    if (check != RegisterCheck::Ok) {
        // Only a full list shows the exclamation icon; the other refusals show none.
        m_host.platform().message(this, registerMessage(check, typed),
                                  check == RegisterCheck::ListFull ? MsgIcon::Exclamation
                                                                   : MsgIcon::None);
        return;
    }
    const QString entry = newEntry(typed, tag);
    appendEntry(list, entry);
    if (tag) {
        QStringList& closeTags = m_host.state().CloseTagText;
        // appendEntry may have replaced the empty entry instead of growing the list; resizing to
        // its length keeps the close texts parallel in both cases before the new one is worked
        // out.
        closeTags.resize(list.size());
        closeTags.last() = MakeCloseTag(entry);
    }
    // The new entry is the last stored one, which is also the widget's next row.
    m_entryLists[std::size_t(m_active)]->addItem(shownLine(m_active, int(list.size()) - 1));
    m_entryBox->setFocus();
}

void TagTextListWindow::editEntry() {
    const bool tag = m_active == TagKind;
    QStringList& list = entries(m_active);
    if (lineCount(list) == 0) {
        m_host.platform().message(this, QStringLiteral("リストがありません"), MsgIcon::Exclamation);
        return;
    }
    const int index = selectedLine();
    if (index < 0) {
        m_host.platform().message(this, QStringLiteral("編集するリストが選択されていません"),
                                  MsgIcon::Exclamation);
        return;
    }
    const QString current = list.at(index);
    // The box asks again after a duplicate, prefilled with the original entry; cancelling or an
    // empty answer leaves the list as it was. The test covers the whole list, so submitting the
    // unchanged entry also counts as already registered.
    for (;;) {
        const std::optional<QString> answer = m_host.platform().inputBox(
            this, current + QStringLiteral("　に変わる文字を入力してください"),
            QStringLiteral("テキスト編集"), current);
        if (!answer || answer->isEmpty())
            return;
        const QString entry = editedEntry(*answer, tag);
        if (list.contains(entry)) {
            m_host.platform().message(this, entry + QStringLiteral("はすでに登録されています"));
            continue;
        }
        list[index] = entry;
        // The close text is worked out again from the edited tag, replacing whatever was stored at
        // that index.
        if (tag)
            m_host.state().CloseTagText[index] = MakeCloseTag(entry);
        QListWidget* lines = m_entryLists[std::size_t(m_active)];
        lines->item(index)->setText(shownLine(m_active, index));
        lines->setCurrentRow(index);
        lines->setFocus();
        return;
    }
}

void TagTextListWindow::deleteEntry() {
    QStringList& list = entries(m_active);
    if (lineCount(list) == 0) {
        m_host.platform().message(this, QStringLiteral("削除するリストがありません"),
                                  MsgIcon::Exclamation);
        return;
    }
    const int index = selectedLine();
    if (index < 0) {
        m_host.platform().message(this, QStringLiteral("削除するリストが選択されていません"),
                                  MsgIcon::Exclamation);
        return;
    }
    // The same index goes from both tag arrays to keep them parallel; removing the only line
    // leaves each its empty entry while the widget has no rows.
    removeEntry(list, index);
    if (m_active == TagKind)
        removeEntry(m_host.state().CloseTagText, index);
    // takeItem hands the item over without deleting it.
    delete m_entryLists[std::size_t(m_active)]->takeItem(index);
}

void TagTextListWindow::sortList(SortOrder order) {
    const bool tag = m_active == TagKind;
    QStringList& list = entries(m_active);
    if (lineCount(list) == 0) {
        m_host.platform().message(this, QStringLiteral("リストがありません"), MsgIcon::Critical);
        return;
    }
    list = sortedEntries(list, tag, order);
    if (tag) {
        QStringList& closeTags = m_host.state().CloseTagText;
        // Close texts are rebuilt from the sorted tags, so every stored close text is replaced by
        // the worked-out one and stays at its tag's index.
        closeTags.clear();
        for (const QString& entry : std::as_const(list))
            closeTags.append(MakeCloseTag(entry));
    }
    QListWidget* lines = m_entryLists[std::size_t(m_active)];
    lines->clear();
    // list.size() equals the shown line count here, since an empty list has returned above.
    for (int i = 0; i < list.size(); ++i)
        lines->addItem(shownLine(m_active, i));
}

void TagTextListWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // unloaded is emitted only when the close goes ahead; with WA_DeleteOnClose the window is
    // deleted afterwards.
    if (event->isAccepted())
        emit unloaded();
}

void TagTextListWindow::toggleCloseTagView() {
    m_closeTagView = !m_closeTagView;
    m_closeTagViewAction->setText(m_closeTagView ? QStringLiteral("標準タグ(&T)")
                                                 : QStringLiteral("閉タグ(&T)"));
    // Only the tag list's texts change; its rows and selection stay.
    QListWidget* tags = m_entryLists[TagKind];
    for (int i = 0; i < tags->count(); ++i)
        tags->item(i)->setText(shownLine(TagKind, i));
}

} // namespace mirevo
