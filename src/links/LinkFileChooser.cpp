/*
 * A non-modal dialog in which the user browses drive, folder and file lists, builds a link text
 * for a clicked file and stores it with its base folder in the shared link list. Four check boxes
 * form a chain: include path enables the base box, the base box enables the shown-folder box, and
 * that enables one-level-up; unchecking one box unchecks or disables the boxes after it. Every
 * folder move reaches folderChanged, which refreshes the file list and the base. While the
 * shown-folder box is checked it also works out the shown path, and it moves back when a folder
 * lies outside what may be referred to. The base label's text is the only record of the base
 * folder, and setBase mirrors it into SharedState.
 */
#include "links/LinkFileChooser.h"

#include "links/FolderViews.h"
#include "desktop/PlainToolTips.h"
#include "links/LinkList.h"
#include "desktop/EditorHost.h"
#include "desktop/Measures.h"
#include "storage/Paths.h"
#include "desktop/Platform.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirevo {

// Sentinel text for the base label; code compares against it instead of checking for an empty
// label, and setBase turns it into an empty folder in the shared state.
const QString LinkFileChooser::NoBaseText = QStringLiteral("基本フォルダは選択されていません");
// Sentinel for the shown path label; fileClicked uses it to tell whether a shown folder path is in
// effect.
const QString LinkFileChooser::NoPathText = QStringLiteral("フォルダ/ファイルは選択されていません");

namespace {

// Widths in twips, turned into pixels by twipsToPixels; load sets the narrow one, and showPane
// switches to the wide one once.
const int NarrowWidth = 7785; // twips, the right-hand pane hidden
const int WideWidth = 10410;  // twips, the pane shown
// Height shared by both widths, so revealing the pane changes only the width.
const int WindowHeight = 4815;

const QString NoFolderMessage = QStringLiteral("正しく基本フォルダを選択してください");
const QString AboveBaseMessage =
    QStringLiteral("このフォルダは参照できません。基本フォルダを変更するか\n"
                   "「ひとつ上のフォルダを参照する」のチェックをONにして下さい");
const QString AboveParentMessage = QStringLiteral("このフォルダは参照できません");

// Builds a plain-text, word-wrapping label that fills a group box through the box's own layout,
// and returns the label so the caller can set its text.
QLabel* framedLabel(QGroupBox* frame, const char* name) {
    auto* label = new QLabel(frame);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // Plain text keeps a path containing '<' from being taken as rich text.
    label->setTextFormat(Qt::PlainText);
    // Long paths are cut at the frame's edge; the tooltip shows them whole.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(label);
    return label;
}

} // namespace

// The widgets and connections must exist before load fills them from the shared state.
LinkFileChooser::LinkFileChooser(EditorHost& host, QWidget* parent)
    : QDialog(parent)
    , m_host(host) {
    buildWindow();
    load();
}

void LinkFileChooser::buildWindow() {
    setObjectName(QStringLiteral("LinkFileChooser"));
    setWindowTitle(QStringLiteral("リンクファイル名の選択"));
    // Title bar with a close button only, and a size the user cannot change; WA_DeleteOnClose
    // deletes the dialog after it closes.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    m_linkLabel = new QLabel(this);
    m_linkLabel->setObjectName(QStringLiteral("linkLabel"));
    m_linkLabel->setAlignment(Qt::AlignCenter);
    QFont big = m_linkLabel->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    m_linkLabel->setFont(big);
    // The minimum height leaves room for the enlarged font, so the layout does not shift when the
    // link is cleared.
    m_linkLabel->setMinimumHeight(QFontMetrics(big).height() + 6);
    m_linkLabel->setTextFormat(Qt::PlainText);
    // Ignored width keeps a long link from widening the fixed-width left column.
    m_linkLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    m_driveList = new DriveList(this);
    m_driveList->setObjectName(QStringLiteral("driveList"));
    m_folderList = new FolderList(this);
    m_folderList->setObjectName(QStringLiteral("folderList"));
    m_fileList = new FileList(this);
    m_fileList->setObjectName(QStringLiteral("fileList"));

    auto check = [this](const QString& caption, const char* name) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    m_includePathCheck = check(QStringLiteral("フォルダのパスを含む"), "includePathCheck");
    m_baseCheck = check(QStringLiteral("基本フォルダの選択"), "baseCheck");
    m_shownFolderCheck = check(QStringLiteral("表示されるフォルダの選択"), "shownFolderCheck");
    m_oneLevelUpCheck = check(QStringLiteral("ひとつ上のフォルダを参照する"), "oneLevelUpCheck");
    auto* baseFrame = new QGroupBox(QStringLiteral("基本フォルダ"), this);
    m_baseLabel = framedLabel(baseFrame, "baseLabel");
    showToolTipsAsWritten(m_baseLabel);
    auto* shownPathFrame = new QGroupBox(QStringLiteral("表示されるパス"), this);
    m_shownPathLabel = framedLabel(shownPathFrame, "shownPathLabel");
    m_baseLabel->setText(NoBaseText);
    m_shownPathLabel->setText(NoPathText);

    auto button = [this](const QString& caption, const char* name) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        // Without auto-default, a focused button does not take over Enter from the Cancel button.
        button->setAutoDefault(false);
        return button;
    };
    m_okButton = button(QStringLiteral("決定"), "okButton");
    m_cancelButton = button(QStringLiteral("キャンセル"), "cancelButton");
    m_continueButton = button(QStringLiteral("続いて選択"), "continueButton");
    // Enter and Esc both close without storing.
    m_cancelButton->setDefault(true);

    auto* browse = new QGridLayout;
    browse->addWidget(m_driveList, 0, 0);
    browse->addWidget(m_folderList, 1, 0);
    // The file list spans both rows beside the drive and folder lists; the row stretch gives any
    // spare height to the folder list.
    browse->addWidget(m_fileList, 0, 1, 2, 1);
    browse->setRowStretch(1, 1);

    auto* options = new QGridLayout;
    options->addWidget(m_includePathCheck, 0, 0);
    options->addWidget(m_baseCheck, 1, 0);
    options->addWidget(baseFrame, 2, 0);
    options->addWidget(m_shownFolderCheck, 0, 1);
    options->addWidget(m_oneLevelUpCheck, 1, 1);
    options->addWidget(shownPathFrame, 2, 1);
    options->setVerticalSpacing(2);
    options->setColumnStretch(0, 1);
    options->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_continueButton);
    buttons->addWidget(m_cancelButton);

    auto* left = new QVBoxLayout;
    left->addWidget(m_linkLabel);
    left->addLayout(browse, 1);
    left->addLayout(options);
    left->addLayout(buttons);

    m_pane = buildPane();
    // Kept hidden until showPane, the first time a link is stored with the continue button.
    m_pane->hide();

    auto* whole = new QHBoxLayout(this);
    // With no layout constraint, the fixed sizes set by load and showPane decide the window size.
    whole->setSizeConstraint(QLayout::SetNoConstraint);
    auto* leftWidget = new QWidget(this);
    leftWidget->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    // The left column keeps the narrow window's width, so when the window widens only the pane
    // receives the extra space.
    leftWidget->setFixedWidth(twipsToPixels(NarrowWidth) - 2 * whole->contentsMargins().left());
    whole->addWidget(leftWidget);
    whole->addWidget(m_pane, 1);

    // Choosing a drive moves the folder list, and every folder move then reaches folderChanged.
    connect(m_driveList, &DriveList::driveChosen, m_folderList, &FolderList::moveTo);
    connect(m_folderList, &FolderList::changed, this, &LinkFileChooser::folderChanged);
    connect(m_fileList, &FileList::fileClicked, this, &LinkFileChooser::fileClicked);
    connect(m_includePathCheck, &QCheckBox::toggled, this, &LinkFileChooser::includePathToggled);
    connect(m_baseCheck, &QCheckBox::toggled, this, &LinkFileChooser::baseToggled);
    connect(m_shownFolderCheck, &QCheckBox::toggled, this, &LinkFileChooser::shownFolderToggled);
    connect(m_oneLevelUpCheck, &QCheckBox::toggled, this, &LinkFileChooser::oneLevelUpToggled);
    connect(m_okButton, &QPushButton::clicked, this, &LinkFileChooser::storeAndClose);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_continueButton, &QPushButton::clicked, this, &LinkFileChooser::storeAndContinue);
}

QWidget* LinkFileChooser::buildPane() {
    auto* pane = new QWidget(this);
    pane->setObjectName(QStringLiteral("listPane"));
    m_earlierList = new QListWidget(pane);
    m_earlierList->setObjectName(QStringLiteral("earlierList"));
    m_chosenList = new QListWidget(pane);
    m_chosenList->setObjectName(QStringLiteral("chosenList"));
    m_baseView = new QPlainTextEdit(pane);
    showToolTipsAsWritten(m_baseView);
    showToolTipsAsWritten(m_baseView->viewport());
    m_baseView->setObjectName(QStringLiteral("baseView"));
    // Shows the base folder; it can be neither edited nor focused, but its
    // tooltip shows the whole path.
    m_baseView->setReadOnly(true);
    m_baseView->setFocusPolicy(Qt::NoFocus);
    m_baseView->setTextInteractionFlags(Qt::NoTextInteraction);
    // About three text lines plus the frame.
    m_baseView->setMaximumHeight(QFontMetrics(font()).height() * 3 + 8);
    // Presses on the viewport reach eventFilter, which passes the focus to a list.
    m_baseView->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("現在のファイルリスト"), pane));
    layout->addWidget(m_earlierList, 1);
    layout->addWidget(new QLabel(QStringLiteral("今回選択されたファイル名"), pane));
    layout->addWidget(m_chosenList, 1);
    layout->addWidget(new QLabel(QStringLiteral("基本フォルダ"), pane));
    layout->addWidget(m_baseView);

    // The current-row and click signals are both connected, so clicking a row that is already
    // current still refreshes the base view, for example after a row in the other list was viewed.
    connect(m_earlierList, &QListWidget::currentRowChanged, this,
            [this](int row) { showBaseOf(row, false); });
    connect(m_earlierList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showBaseOf(m_earlierList->row(item), false); });
    connect(m_chosenList, &QListWidget::currentRowChanged, this,
            [this](int row) { showBaseOf(row, true); });
    connect(m_chosenList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showBaseOf(m_chosenList->row(item), true); });
    return pane;
}

// Starts with the dependent boxes and labels disabled, then re-enables them only when a base
// folder is remembered.
void LinkFileChooser::load() {
    SharedState& state = m_host.state();
    for (QCheckBox* box : {m_baseCheck, m_shownFolderCheck, m_oneLevelUpCheck})
        box->setEnabled(false);
    m_baseLabel->setEnabled(false);
    m_shownPathLabel->setEnabled(false);

    if (!state.baseFolder.isEmpty()) {
        // A remembered folder that is gone or unreadable gives way to the
        // home folder, which then becomes the base.
        const QString folder = reachableFolder(state.baseFolder);
        setBase(folder);
        // The folder list moves before the base box is checked, because baseToggled takes the base
        // from the folder list's current path.
        m_folderList->moveTo(folder);
        // Checking a box emits toggled, so includePathToggled and baseToggled run here as they
        // would for a click.
        m_includePathCheck->setChecked(true);
        m_baseCheck->setEnabled(true);
        m_shownFolderCheck->setEnabled(true);
        m_baseCheck->setChecked(true);
        m_baseLabel->setEnabled(true);
    } else {
        // Without a remembered base, browsing starts in programFolder's folder with no base set.
        m_folderList->moveTo(programFolder());
    }
    // Called directly so that the file list and drive list match the starting folder.
    folderChanged(m_folderList->path());

    setFixedSize(twipsToPixels(NarrowWidth), twipsToPixels(WindowHeight));
    if (QWidget* owner = m_host.hostWindow())
        move(owner->pos() + QPoint(twipsToPixels(1850), twipsToPixels(650)));

    const QStringList earlier = linkTexts(state);
    m_earlierList->addItems(earlier);
    // Entries stored during this opening occupy slots from here on, so row r of the chosen list is
    // slot m_firstOwnSlot + r.
    m_firstOwnSlot = int(earlier.size());
}

// With the base box checked but no shown folder, the base follows each move; for example, moving
// to /home/a/b makes /home/a/b the base. With the shown-folder box checked, the base stays fixed
// and the folder is judged against it.
void LinkFileChooser::folderChanged(const QString& folder) {
    m_driveList->follow(folder);
    if (m_baseCheck->isChecked()) {
        m_fileList->setFolder(folder);
        if (!m_shownFolderCheck->isChecked()) {
            setBase(folder);
            m_shownFolderCheck->setEnabled(true);
        }
    }
    if (m_shownFolderCheck->isChecked()) {
        m_fileList->setFolder(folder);
        const QString base = m_baseLabel->text();
        const bool oneLevelUp = m_oneLevelUpCheck->isChecked();
        // For example, base /home/a and folder /home/a/b/c give "b/c"; with one level up, the
        // parent /home gives "../a/b/c".
        const ShownFolder shown = shownFolder(base, folder, oneLevelUp);
        // A folder that could not be opened gave way to the home folder; the
        // user did not choose that one, so it is left without a word.
        const bool chosen = !m_folderList->fellBack();
        switch (shown.place) {
        case FolderPlace::AboveBase:
            if (chosen)
                message(AboveBaseMessage);
            // Moves the folder list back, so the refused folder never stays on display.
            returnTo(base);
            return;
        case FolderPlace::OutsideParent:
            if (chosen)
                message(AboveParentMessage);
            returnTo(parentFolder(base));
            return;
        case FolderPlace::Shown:
            // Kept apart from the label, because fileClicked overwrites the label with the full
            // link.
            m_shownPath = shown.path;
            // At the base itself files get their bare names, as just after
            // the folder shown was first chosen.
            setShownPath(shown.path.isEmpty() ? NoPathText : shown.path);
            break;
        }
    }
    // Without paths in links, the file list simply follows the folder.
    if (!m_includePathCheck->isChecked())
        m_fileList->setFolder(folder);
}

// A second refusal while a move back is under way unchecks the shown-folder box instead of moving
// again, so the moves cannot repeat without end.
void LinkFileChooser::returnTo(const QString& folder) {
    const QFileInfo info(folder);
    if (m_returning || !info.isDir() || !info.isReadable()) {
        // The base (or its parent) is gone: the folder shown cannot be
        // judged any more, so that choice is undone.
        m_shownFolderCheck->setChecked(false);
        return;
    }
    m_returning = true;
    m_folderList->moveTo(folder);
    m_returning = false;
}

// With a shown path, the link is that path plus the name; for example, "b/c" and "x.html" give
// "b/c/x.html", which the shown path label then displays. At the base itself the label holds the
// sentinel, so the bare name is used.
void LinkFileChooser::fileClicked(const QString& name) {
    QString link;
    if (m_baseCheck->isChecked() && m_shownPathLabel->text() != NoPathText) {
        link = linkText(m_shownPath, name);
        setShownPath(link);
    } else if (m_oneLevelUpCheck->isChecked()) {
        // Links into the base's parent go through "..".
        link = linkText(QStringLiteral(".."), name);
    } else if (m_shownFolderCheck->isChecked() && m_shownPathLabel->text() != NoPathText) {
        return;
    } else {
        link = name;
    }
    m_linkLabel->setText(link);
}

// Turning on only offers the base box; turning off clears the whole chain and both labels.
void LinkFileChooser::includePathToggled(bool on) {
    if (on) {
        m_baseCheck->setEnabled(true);
        return;
    }
    m_shownFolderCheck->setEnabled(false);
    m_shownFolderCheck->setChecked(false);
    m_baseCheck->setEnabled(false);
    m_baseCheck->setChecked(false);
    setBase(NoBaseText);
    m_baseLabel->setEnabled(false);
    setShownPath(NoPathText);
    m_shownPathLabel->setEnabled(false);
    m_oneLevelUpCheck->setChecked(false);
}

// A new base is the folder now open, and it starts without a shown folder or one-level-up.
void LinkFileChooser::baseToggled(bool on) {
    if (on) {
        setBase(m_folderList->path());
        // Refreshes the file list for the folder that has just become the base.
        folderChanged(m_folderList->path());
        m_baseLabel->setEnabled(true);
        m_shownFolderCheck->setEnabled(true);
        m_oneLevelUpCheck->setChecked(false);
        m_shownFolderCheck->setChecked(false);
        return;
    }
    // Unchecking the shown-folder box runs shownFolderToggled, which also unchecks one-level-up.
    m_shownFolderCheck->setChecked(false);
    m_shownFolderCheck->setEnabled(false);
    m_oneLevelUpCheck->setEnabled(false);
    m_shownPathLabel->setEnabled(false);
    m_linkLabel->clear();
    m_baseLabel->setEnabled(false);
    setShownPath(NoPathText);
    setBase(NoBaseText);
}

void LinkFileChooser::shownFolderToggled(bool on) {
    if (on) {
        // A shown folder is judged against the base, so it needs an existing base folder; links
        // stay bare names until a folder move sets m_shownPath.
        if (baseExists()) {
            m_oneLevelUpCheck->setEnabled(true);
            m_shownPathLabel->setEnabled(true);
            m_shownPath.clear();
        } else {
            // Unchecking inside this toggled handler runs this method again with off, which clears
            // the shown path.
            m_shownFolderCheck->setChecked(false);
            m_shownFolderCheck->setEnabled(false);
            message(NoFolderMessage);
        }
        return;
    }
    m_linkLabel->clear();
    setShownPath(NoPathText);
    m_oneLevelUpCheck->setEnabled(false);
    m_oneLevelUpCheck->setChecked(false);
    m_shownPathLabel->setEnabled(false);
    m_shownPath.clear();
}

void LinkFileChooser::oneLevelUpToggled(bool on) {
    const QString base = m_baseLabel->text();
    if (on) {
        // The root has no folder above it to refer to.
        if (baseExists() && !parentFolder(base).isEmpty()) {
            m_folderList->moveTo(parentFolder(base));
            setShownPath(QString());
        } else {
            m_oneLevelUpCheck->setChecked(false);
            m_oneLevelUpCheck->setEnabled(false);
            message(NoFolderMessage);
        }
        return;
    }
    setShownPath(NoPathText);
    // Turning off returns to the base, if it still exists.
    if (baseExists())
        m_folderList->moveTo(base);
}

// True only for an absolute path of an existing folder; the sentinel and an empty label both fail.
bool LinkFileChooser::baseExists() const {
    const QString base = m_baseLabel->text();
    return base != NoBaseText && !base.isEmpty() && QFileInfo(base).isAbsolute() &&
           QFileInfo(base).isDir();
}

void LinkFileChooser::setBase(const QString& text) {
    m_baseLabel->setText(text);
    // With no base, the tooltip is empty, so none is shown.
    m_baseLabel->setToolTip(text == NoBaseText ? QString() : text);
    // The base folder is offered again at the next opening, however this
    // window or the program ends.
    m_host.state().baseFolder = text == NoBaseText ? QString() : text;
}

void LinkFileChooser::setShownPath(const QString& text) {
    m_shownPathLabel->setText(text);
}

// The base folder is stored only when a base is set and a link exists; otherwise the entry gets an
// empty folder.
bool LinkFileChooser::storeChosen() {
    const QString link = m_linkLabel->text();
    const QString base = m_baseLabel->text();
    const QString folder = base != NoBaseText && !link.isEmpty() ? base : QString();
    switch (storeLink(m_host.state(), link, folder)) {
    case StoreResult::Stored:
        // Lets other windows, such as the link list, append the new entry.
        emit linkStored();
        return true;
    case StoreResult::Full:
        message(linkLimitMessage());
        return false;
    case StoreResult::NoLink:
        message(QStringLiteral("ファイルが選択されていません"));
        return false;
    }
    // Reached only for a value outside the enum.
    return false;
}

// The pane opens even when storing fails; the chosen list gains a row only on success, which keeps
// its rows in step with the slots from m_firstOwnSlot.
void LinkFileChooser::storeAndContinue() {
    showPane();
    const QString link = m_linkLabel->text();
    if (storeChosen())
        m_chosenList->addItem(link);
}

// The current link is stored only if nothing was stored in this opening; after the continue button
// has been used, OK closes without storing. A failed store keeps the window open.
void LinkFileChooser::storeAndClose() {
    if (m_chosenList->count() == 0 && !m_paneShown && !storeChosen())
        return;
    accept();
}

void LinkFileChooser::showPane() {
    if (m_paneShown)
        return;
    m_paneShown = true;
    m_pane->show();
    setFixedSize(twipsToPixels(WideWidth), twipsToPixels(WindowHeight));
}

// Own-list rows follow the earlier entries; for example, with 3 earlier entries, row 1 of the
// chosen list is slot 4. A slot past the last one, or one with an empty folder, shows the not-set
// text.
void LinkFileChooser::showBaseOf(int row, bool ownList) {
    if (row < 0)
        return;
    const int slot = ownList ? m_earlierList->count() + row : row;
    const QString folder =
        slot < SharedState::LinkSlots ? m_host.state().LinkDir[std::size_t(slot)] : QString();
    const QString text =
        folder.isEmpty() ? QStringLiteral("基本フォルダは設定されていません") : folder;
    m_baseView->setPlainText(text);
    m_baseView->setToolTip(text);
    // Remembered so that a press on the base view can give the focus back to this list.
    m_lastListClicked = ownList;
}

// Slots shift down after a removal, so removing an earlier entry also moves the boundary; for
// example, with m_firstOwnSlot 3, removing slot 1 leaves own entries starting at slot 2.
void LinkFileChooser::linkRemoved(int slot) {
    if (slot < m_firstOwnSlot) {
        delete m_earlierList->takeItem(slot);
        --m_firstOwnSlot;
    } else {
        delete m_chosenList->takeItem(slot - m_firstOwnSlot);
    }
}

// Messages go through the host platform, with this dialog as their parent.
void LinkFileChooser::message(const QString& text) {
    m_host.platform().message(this, text);
}

// Writes the label's base back to the shared state whether the dialog ends through accept or
// reject.
void LinkFileChooser::done(int result) {
    setBase(m_baseLabel->text());
    QDialog::done(result);
}

void LinkFileChooser::closeEvent(QCloseEvent* event) {
    // Closing with the title bar's button does the same.
    setBase(m_baseLabel->text());
    QDialog::closeEvent(event);
}

bool LinkFileChooser::eventFilter(QObject* watched, QEvent* event) {
    // A press on the base-folder box hands the focus to the list clicked last.
    if (watched == m_baseView->viewport() && event->type() == QEvent::MouseButtonPress) {
        (m_lastListClicked ? m_chosenList : m_earlierList)->setFocus();
        // The press is consumed, so the read-only view never takes the focus.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace mirevo
