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

    m_List1 = new QListWidget(this);
    m_List1->setObjectName(QStringLiteral("List1"));
    QFont fixed = editorFont();
    fixed.setPointSizeF(10);
    m_List1->setFont(fixed);
    m_List1->setSelectionMode(QAbstractItemView::SingleSelection);

    const char* names[] = {nullptr, "Command1", "Command2", "Command3", "Command4"};
    const QString captions[] = {{},
                                QStringLiteral("貼り付け"),
                                QStringLiteral("キャンセル"),
                                QStringLiteral("削除"),
                                QStringLiteral("<A>で囲む")};
    for (int i = 1; i <= 4; ++i) {
        m_Command[i] = new QPushButton(captions[i], this);
        m_Command[i]->setObjectName(QLatin1String(names[i]));
        m_Command[i]->setAutoDefault(false);
    }
    // Enter and Esc both close without inserting.
    m_Command[2]->setDefault(true);
    m_Command[4]->installEventFilter(this);

    auto* buttons = new QVBoxLayout;
    for (int i : {1, 4, 3})
        buttons->addWidget(m_Command[i]);
    buttons->addStretch();
    buttons->addWidget(m_Command[2]);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_List1, 1);
    layout->addLayout(buttons);

    connect(m_Command[1], &QPushButton::clicked, this, &LinkFileListDialog::insertText);
    connect(m_Command[4], &QPushButton::clicked, this, &LinkFileListDialog::insertAnchor);
    connect(m_Command[3], &QPushButton::clicked, this, &LinkFileListDialog::deleteEntry);
    connect(m_Command[2], &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(twipsToPixels(5550), twipsToPixels(2775));
    if (QWidget* owner = m_host.hostWindow())
        move(owner->pos() + QPoint(twipsToPixels(1850), twipsToPixels(650)));
    m_List1->addItems(linkTexts(m_host.state()));
    if (m_List1->count() > 0)
        m_List1->setCurrentRow(0);
}

int LinkFileListDialog::selectedIndex() const {
    QListWidgetItem* item = m_List1->currentItem();
    return item && item->isSelected() ? m_List1->row(item) : -1;
}

void LinkFileListDialog::linkStored() {
    const QStringList texts = linkTexts(m_host.state());
    for (qsizetype i = m_List1->count(); i < texts.size(); ++i)
        m_List1->addItem(texts[i]);
}

void LinkFileListDialog::insertText() {
    const int index = selectedIndex();
    const QString text = index >= 0 ? m_List1->item(index)->text() : QString();
    closeToOwner();
    // The paste goes to the main window's control that has the focus.
    if (index >= 0)
        m_host.pasteInsert(text, PasteFocus::NoFocusStep);
}

void LinkFileListDialog::insertAnchor() {
    const int index = selectedIndex();
    const bool wrapSelection = m_wrapSelection;
    m_wrapSelection = false;
    closeToOwner();
    if (index < 0)
        return;
    const EditorView* editor = m_host.editor();
    const bool wrap = wrapSelection && editor->selLength() > 0;
    m_host.pasteInsert(
        anchorMarkup(m_List1->item(index)->text(), wrap ? editor->selText() : QString(), wrap),
        PasteFocus::FocusLater);
}

void LinkFileListDialog::closeToOwner() {
    close();
    if (QWidget* owner = m_host.hostWindow())
        owner->activateWindow();
}

void LinkFileListDialog::deleteEntry() {
    const int index = selectedIndex();
    if (index < 0 || !removeLink(m_host.state(), index))
        return;
    delete m_List1->takeItem(index);
    m_List1->setCurrentRow(-1);
    m_List1->clearSelection();
    emit linkRemoved(index);
}

bool LinkFileListDialog::eventFilter(QObject* watched, QEvent* event) {
    // Shift alone at the press on "<A>で囲む" wraps the selection.
    if (watched == m_Command[4] && event->type() == QEvent::MouseButtonPress)
        m_wrapSelection = static_cast<QMouseEvent*>(event)->modifiers() == Qt::ShiftModifier;
    return QDialog::eventFilter(watched, event);
}

} // namespace mirevo
