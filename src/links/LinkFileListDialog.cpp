/*
 * A non-modal dialog that lists the remembered link texts. Paste inserts the selected text into
 * the host editor. The anchor button inserts an <A HREF> start tag or, when Shift alone is held at
 * the press, wraps the editor's selection in the anchor. Delete removes the entry from the shared
 * state and reports its slot through linkRemoved. Both insert actions close the dialog and make
 * the main window active before inserting. linkStored appends entries stored elsewhere, on the
 * assumption that list rows match slots from 0 up.
 */
#include "links/LinkFileListDialog.h"

#include "links/LinkList.h"
#include "desktop/EditorHost.h"
#include "desktop/Fonts.h"
#include "desktop/Measures.h"
#include "editor/EditorView.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirevo {

LinkFileListDialog::LinkFileListDialog(EditorHost& host, QWidget* parent)
    : QDialog(parent)
    , m_host(host) {
    setObjectName(QStringLiteral("LinkFileListDialog"));
    setWindowTitle(QStringLiteral("リンクファイルリスト"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    m_linkList = new QListWidget(this);
    m_linkList->setObjectName(QStringLiteral("linkList"));
    // The editor's font at 10 points.
    QFont fixed = editorFont();
    fixed.setPointSizeF(10);
    m_linkList->setFont(fixed);
    m_linkList->setSelectionMode(QAbstractItemView::SingleSelection);

    auto button = [this](const QString& caption, const char* name) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        return button;
    };
    m_pasteButton = button(QStringLiteral("貼り付け"), "pasteButton");
    m_cancelButton = button(QStringLiteral("キャンセル"), "cancelButton");
    m_deleteButton = button(QStringLiteral("削除"), "deleteButton");
    m_anchorButton = button(QStringLiteral("<A>で囲む"), "anchorButton");
    // Enter and Esc both close without inserting.
    m_cancelButton->setDefault(true);
    // Presses on the anchor button reach eventFilter, which records the Shift state.
    m_anchorButton->installEventFilter(this);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_pasteButton, m_anchorButton, m_deleteButton})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_linkList, 1);
    layout->addLayout(buttons);

    connect(m_pasteButton, &QPushButton::clicked, this, &LinkFileListDialog::insertText);
    connect(m_anchorButton, &QPushButton::clicked, this, &LinkFileListDialog::insertAnchor);
    connect(m_deleteButton, &QPushButton::clicked, this, &LinkFileListDialog::deleteEntry);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(twipsToPixels(5550), twipsToPixels(2775));
    if (QWidget* owner = m_host.hostWindow())
        move(owner->pos() + QPoint(twipsToPixels(1850), twipsToPixels(650)));
    m_linkList->addItems(linkTexts(m_host.state()));
    // In single selection, making row 0 current also selects it, so paste works at once.
    if (m_linkList->count() > 0)
        m_linkList->setCurrentRow(0);
}

// The current item counts only while it is selected; after a deletion the selection is cleared, so
// this returns -1.
int LinkFileListDialog::selectedIndex() const {
    QListWidgetItem* item = m_linkList->currentItem();
    return item && item->isSelected() ? m_linkList->row(item) : -1;
}

// Appends only the slots past the current rows; for example, with 4 rows and 6 stored texts, texts
// 4 and 5 are added.
void LinkFileListDialog::linkStored() {
    const QStringList texts = linkTexts(m_host.state());
    for (qsizetype i = m_linkList->count(); i < texts.size(); ++i)
        m_linkList->addItem(texts[i]);
}

void LinkFileListDialog::insertText() {
    const int index = selectedIndex();
    const QString text = index >= 0 ? m_linkList->item(index)->text() : QString();
    // The main window is made active first, so the paste lands in its focused control.
    closeToOwner();
    // The paste goes to the main window's control that has the focus.
    if (index >= 0)
        m_host.pasteInsert(text, PasteFocus::NoFocusStep);
}

void LinkFileListDialog::insertAnchor() {
    const int index = selectedIndex();
    // Read and reset here, so the Shift state applies only to this press; a click made with the
    // keyboard has no press, and so never wraps.
    const bool wrapSelection = m_wrapSelection;
    m_wrapSelection = false;
    closeToOwner();
    if (index < 0)
        return;
    const EditorView* editor = m_host.editor();
    // Wrapping needs a non-empty editor selection; for example, link "a.html" and selection "here"
    // give <A HREF="a.html">here</A>.
    const bool wrap = wrapSelection && editor->selLength() > 0;
    m_host.pasteInsert(
        anchorMarkup(m_linkList->item(index)->text(), wrap ? editor->selText() : QString(), wrap),
        PasteFocus::FocusLater);
}

void LinkFileListDialog::closeToOwner() {
    close();
    if (QWidget* owner = m_host.hostWindow())
        owner->activateWindow();
}

void LinkFileListDialog::deleteEntry() {
    const int index = selectedIndex();
    // The shared state changes first, and the row goes only if that removal succeeded.
    if (index < 0 || !removeLink(m_host.state(), index))
        return;
    delete m_linkList->takeItem(index);
    // No row stays current or selected, so a repeated delete does nothing until a new click.
    m_linkList->setCurrentRow(-1);
    m_linkList->clearSelection();
    // The slot equals the row, so listeners such as the chooser can drop their matching row.
    emit linkRemoved(index);
}

bool LinkFileListDialog::eventFilter(QObject* watched, QEvent* event) {
    // Shift alone at the press on "<A>で囲む" wraps the selection.
    if (watched == m_anchorButton && event->type() == QEvent::MouseButtonPress)
        m_wrapSelection = static_cast<QMouseEvent*>(event)->modifiers() == Qt::ShiftModifier;
    return QDialog::eventFilter(watched, event);
}

} // namespace mirevo
