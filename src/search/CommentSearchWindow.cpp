/*
 * A dialog lists the comments of the editor's text, and double-clicking a line moves the editor's
 * cursor to that comment. scan walks the text with a CommentScanner in time slices and lets events
 * run between slices, so a search click or a close during a scan is seen through m_restart or
 * m_stop. m_positions holds each listed comment's start, row for row. The list's tooltip follows
 * its current row and is updated after clicks and key releases.
 */
#include "search/CommentSearchWindow.h"

#include "desktop/EditorHost.h"
#include "desktop/Measures.h"
#include "desktop/PlainToolTips.h"
#include "editor/EditorView.h"
#include "search/CommentScan.h"
#include "search/TextSource.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirevo {

CommentSearchWindow::CommentSearchWindow(EditorHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_host(host)
    , m_state(host.state()) {
    setObjectName(QStringLiteral("CommentSearchWindow"));
    setWindowTitle(QStringLiteral("コメント検索"));
    // Closing deletes the window, so the scan and the queued tooltip update check a QPointer
    // before they touch members.
    setAttribute(Qt::WA_DeleteOnClose);

    m_commentList = new QListWidget(this);
    // A comment's text may hold tags: its tooltip shows them as written.
    showToolTipsAsWritten(m_commentList);
    showToolTipsAsWritten(m_commentList->viewport());
    m_commentList->setObjectName(QStringLiteral("commentList"));
    m_commentList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_commentList->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_commentList->setTextElideMode(Qt::ElideNone);
    m_commentList->setWordWrap(false);
    // Lines are measured a batch at a time, so that a long list does not
    // hold up the window; the widest line sets how far the list scrolls sideways.
    m_commentList->setLayoutMode(QListView::Batched);
    m_ownCommentsOnlyCheck = new QCheckBox(QStringLiteral("Mirevoコメントのみ検索"), this);
    m_ownCommentsOnlyCheck->setObjectName(QStringLiteral("ownCommentsOnlyCheck"));
    // The checkbox only writes m_state.Comment, and each scan pass takes its marker choice from
    // there.
    m_ownCommentsOnlyCheck->setChecked(m_state.Comment);
    m_searchButton = new QPushButton(QStringLiteral("コメント検索"), this);
    m_searchButton->setObjectName(QStringLiteral("searchButton"));
    m_searchButton->setAutoDefault(false);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_ownCommentsOnlyCheck);
    bottom->addStretch();
    bottom->addWidget(m_searchButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_commentList, 1);
    layout->addLayout(bottom);
    // The sizes are given in twips and converted to pixels, and the window cannot be resized.
    setFixedSize(twipsToPixels(5175), twipsToPixels(3735));

    connect(m_ownCommentsOnlyCheck, &QCheckBox::clicked, this,
            [this](bool checked) { m_state.Comment = checked; });
    connect(m_searchButton, &QPushButton::clicked, this, &CommentSearchWindow::scan);
    connect(m_commentList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { showComment(m_commentList->row(item)); });
    m_commentList->viewport()->installEventFilter(this);
    m_commentList->installEventFilter(this);
}

void CommentSearchWindow::closeEvent(QCloseEvent* event) {
    // A scan that is waiting in processEvents sees this flag and stops after its current slice.
    m_stop = true;
    event->accept();
}

void CommentSearchWindow::scan() {
    // A click that arrives while a scan is processing events only asks the running loop to begin
    // again.
    if (m_scanning) {
        m_restart = true;
        return;
    }
    m_scanning = true;
    const QPointer<CommentSearchWindow> self(this);
    do {
        m_restart = false;
        m_positions.clear();
        m_commentList->clear();
        setListTip(QString());
        // Resetting m_tipIndex lets updateTip set the tooltip for the new list's rows, even for a
        // row number it showed before.
        m_tipIndex = -1;
        m_commentsFound = false;
        m_ownCommentsOnlyCheck->setChecked(m_state.Comment);

        const EditorSource source(*m_host.editor());
        PieceReader reader(source);
        CommentScanner scanner(commentMarker(m_state.Comment));
        QStringList pending;
        QElapsedTimer slice;
        slice.start();
        CommentStep step;
        for (;;) {
            step = scanner.next(reader);
            if (step.kind != CommentStep::Comment)
                break;
            m_positions.push_back(step.position);
            pending.push_back(step.text);
            m_commentsFound = true;
            // Once m_sliceMs has passed, the pending lines are shown and events are processed so
            // the window stays responsive. Until then, found comments wait in pending.
            if (slice.elapsed() >= m_sliceMs) {
                appendLines(pending);
                pending.clear();
                QCoreApplication::processEvents();
                // Processing events may have closed and deleted the window, so the scan returns
                // without touching any member.
                if (!self)
                    return;
                if (m_stop || m_restart)
                    break;
                slice.restart();
            }
        }
        appendLines(pending);
        // In a do-while, continue jumps to the condition: a restart runs the loop again, and a
        // stop leaves it.
        if (m_stop || m_restart)
            continue;
        // These closing lines get no entry in m_positions, so showComment ignores their rows.
        if (step.kind == CommentStep::Unclosed)
            appendLines({unclosedCommentLine()});
        else if (!m_commentsFound)
            appendLines({noCommentLine()});
    } while (m_restart && !m_stop);
    m_scanning = false;
}

void CommentSearchWindow::appendLines(QStringList lines) {
    if (lines.isEmpty())
        return;
    m_commentList->addItems(lines);
}

void CommentSearchWindow::showComment(int row) {
    // With no comments, the list holds only the closing line at row 0, and that row has no
    // position.
    if (!m_commentsFound || row < 0 || row >= m_positions.size())
        return;
    EditorView* editor = m_host.editor();
    QWidget* main = m_host.hostWindow();
    main->activateWindow();
    main->raise();
    editor->setSelStart(m_positions.at(row));
    editor->setFocus();
    editor->ensureCursorVisible();
}

void CommentSearchWindow::setListTip(const QString& text) {
    // The viewport shows the tooltip where the pointer rests over the lines.
    m_commentList->setToolTip(text);
    m_commentList->viewport()->setToolTip(text);
}

void CommentSearchWindow::updateTip() {
    const int row = m_commentList->currentRow();
    // Row -1 means there is no current row, and a row that is already shown keeps its tooltip.
    if (row < 0 || row == m_tipIndex)
        return;
    setListTip(m_commentList->item(row)->text());
    m_tipIndex = row;
}

bool CommentSearchWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool press =
        watched == m_commentList->viewport() && event->type() == QEvent::MouseButtonPress;
    const bool keyUp = watched == m_commentList && event->type() == QEvent::KeyRelease;
    if (press || keyUp) {
        // The press has not moved the selection yet: look once it has.
        const QPointer<CommentSearchWindow> self(this);
        // Because the call is queued, the update runs after the press or key has been handled and
        // the current row has moved.
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self)
                    self->updateTip();
            },
            Qt::QueuedConnection);
    }
    // Events are passed on and never consumed here.
    return QWidget::eventFilter(watched, event);
}

} // namespace mirevo
