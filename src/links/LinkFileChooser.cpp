#include "links/LinkFileChooser.h"

#include "links/FolderViews.h"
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

const QString LinkFileChooser::NoBaseText = QStringLiteral("基本フォルダは選択されていません");
const QString LinkFileChooser::NoPathText = QStringLiteral("フォルダ/ファイルは選択されていません");

namespace {

const int NarrowWidth = 7785; // twips, the right-hand pane hidden
const int WideWidth = 10410;  // twips, the pane shown
const int WindowHeight = 4815;

const QString NoFolderMessage = QStringLiteral("正しく基本フォルダを選択してください");
const QString AboveBaseMessage =
    QStringLiteral("このフォルダは参照できません。基本フォルダを変更するか\n"
                   "「ひとつ上のフォルダを参照する」のチェックをONにして下さい");
const QString AboveParentMessage = QStringLiteral("このフォルダは参照できません");

QLabel* framedLabel(QGroupBox* frame, const char* name) {
    auto* label = new QLabel(frame);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setTextFormat(Qt::PlainText);
    // Long paths are cut at the frame's edge; the tooltip shows them whole.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(label);
    return label;
}

} // namespace

LinkFileChooser::LinkFileChooser(EditorHost& host, QWidget* parent)
    : QDialog(parent)
    , m_host(host) {
    buildWindow();
    load();
}

void LinkFileChooser::buildWindow() {
    setObjectName(QStringLiteral("LinkFileChooser"));
    setWindowTitle(QStringLiteral("リンクファイル名の選択"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    m_Label[3] = new QLabel(this);
    m_Label[3]->setObjectName(QStringLiteral("Label3"));
    m_Label[3]->setAlignment(Qt::AlignCenter);
    QFont big = m_Label[3]->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    m_Label[3]->setFont(big);
    m_Label[3]->setMinimumHeight(QFontMetrics(big).height() + 6);
    m_Label[3]->setTextFormat(Qt::PlainText);
    m_Label[3]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    m_Drive1 = new DriveList(this);
    m_Drive1->setObjectName(QStringLiteral("Drive1"));
    m_Dir1 = new FolderList(this);
    m_Dir1->setObjectName(QStringLiteral("Dir1"));
    m_File1 = new FileList(this);
    m_File1->setObjectName(QStringLiteral("File1"));

    const char* checkNames[] = {nullptr, "Check1", "Check2", "Check3", "Check4"};
    const QString checkCaptions[] = {{},
                                     QStringLiteral("フォルダのパスを含む"),
                                     QStringLiteral("基本フォルダの選択"),
                                     QStringLiteral("表示されるフォルダの選択"),
                                     QStringLiteral("ひとつ上のフォルダを参照する")};
    for (int i = 1; i <= 4; ++i) {
        m_Check[i] = new QCheckBox(checkCaptions[i], this);
        m_Check[i]->setObjectName(QLatin1String(checkNames[i]));
    }
    auto* frame1 = new QGroupBox(QStringLiteral("基本フォルダ"), this);
    m_Label[1] = framedLabel(frame1, "Label1");
    auto* frame2 = new QGroupBox(QStringLiteral("表示されるパス"), this);
    m_Label[2] = framedLabel(frame2, "Label2");
    m_Label[1]->setText(NoBaseText);
    m_Label[2]->setText(NoPathText);

    const char* commandNames[] = {nullptr, "Command1", "Command2", "Command3"};
    const QString commandCaptions[] = {
        {}, QStringLiteral("決定"), QStringLiteral("キャンセル"), QStringLiteral("続いて選択")};
    for (int i = 1; i <= 3; ++i) {
        m_Command[i] = new QPushButton(commandCaptions[i], this);
        m_Command[i]->setObjectName(QLatin1String(commandNames[i]));
        m_Command[i]->setAutoDefault(false);
    }
    // Enter and Esc both close without storing.
    m_Command[2]->setDefault(true);

    auto* browse = new QGridLayout;
    browse->addWidget(m_Drive1, 0, 0);
    browse->addWidget(m_Dir1, 1, 0);
    browse->addWidget(m_File1, 0, 1, 2, 1);
    browse->setRowStretch(1, 1);

    auto* options = new QGridLayout;
    options->addWidget(m_Check[1], 0, 0);
    options->addWidget(m_Check[2], 1, 0);
    options->addWidget(frame1, 2, 0);
    options->addWidget(m_Check[3], 0, 1);
    options->addWidget(m_Check[4], 1, 1);
    options->addWidget(frame2, 2, 1);
    options->setVerticalSpacing(2);
    options->setColumnStretch(0, 1);
    options->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_Command[1]);
    buttons->addWidget(m_Command[3]);
    buttons->addWidget(m_Command[2]);

    auto* left = new QVBoxLayout;
    left->addWidget(m_Label[3]);
    left->addLayout(browse, 1);
    left->addLayout(options);
    left->addLayout(buttons);

    m_pane = buildPane();
    m_pane->hide();

    auto* whole = new QHBoxLayout(this);
    whole->setSizeConstraint(QLayout::SetNoConstraint);
    auto* leftWidget = new QWidget(this);
    leftWidget->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    leftWidget->setFixedWidth(twipsToPixels(NarrowWidth) - 2 * whole->contentsMargins().left());
    whole->addWidget(leftWidget);
    whole->addWidget(m_pane, 1);

    connect(m_Drive1, &DriveList::driveChosen, m_Dir1, &FolderList::moveTo);
    connect(m_Dir1, &FolderList::changed, this, &LinkFileChooser::folderChanged);
    connect(m_File1, &FileList::fileClicked, this, &LinkFileChooser::fileClicked);
    connect(m_Check[1], &QCheckBox::toggled, this, &LinkFileChooser::check1Clicked);
    connect(m_Check[2], &QCheckBox::toggled, this, &LinkFileChooser::check2Clicked);
    connect(m_Check[3], &QCheckBox::toggled, this, &LinkFileChooser::check3Clicked);
    connect(m_Check[4], &QCheckBox::toggled, this, &LinkFileChooser::check4Clicked);
    connect(m_Command[1], &QPushButton::clicked, this, &LinkFileChooser::storeAndClose);
    connect(m_Command[2], &QPushButton::clicked, this, &QDialog::reject);
    connect(m_Command[3], &QPushButton::clicked, this, &LinkFileChooser::storeAndContinue);
}

QWidget* LinkFileChooser::buildPane() {
    auto* pane = new QWidget(this);
    pane->setObjectName(QStringLiteral("Pane"));
    m_List2 = new QListWidget(pane);
    m_List2->setObjectName(QStringLiteral("List2"));
    m_List1 = new QListWidget(pane);
    m_List1->setObjectName(QStringLiteral("List1"));
    m_Text1 = new QPlainTextEdit(pane);
    m_Text1->setObjectName(QStringLiteral("Text1"));
    // Shows the base folder; it can be neither edited nor focused, but its
    // tooltip shows the whole path.
    m_Text1->setReadOnly(true);
    m_Text1->setFocusPolicy(Qt::NoFocus);
    m_Text1->setTextInteractionFlags(Qt::NoTextInteraction);
    m_Text1->setMaximumHeight(QFontMetrics(font()).height() * 3 + 8);
    m_Text1->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("現在のファイルリスト"), pane));
    layout->addWidget(m_List2, 1);
    layout->addWidget(new QLabel(QStringLiteral("今回選択されたファイル名"), pane));
    layout->addWidget(m_List1, 1);
    layout->addWidget(new QLabel(QStringLiteral("基本フォルダ"), pane));
    layout->addWidget(m_Text1);

    connect(m_List2, &QListWidget::currentRowChanged, this,
            [this](int row) { showBaseOf(row, false); });
    connect(m_List2, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showBaseOf(m_List2->row(item), false); });
    connect(m_List1, &QListWidget::currentRowChanged, this,
            [this](int row) { showBaseOf(row, true); });
    connect(m_List1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showBaseOf(m_List1->row(item), true); });
    return pane;
}

void LinkFileChooser::load() {
    SharedState& state = m_host.state();
    for (int i : {2, 3, 4})
        m_Check[i]->setEnabled(false);
    m_Label[1]->setEnabled(false);
    m_Label[2]->setEnabled(false);

    if (!state.MainDir.isEmpty()) {
        // A remembered folder that is gone or unreadable gives way to the
        // home folder, which then becomes the base.
        const QString folder = reachableFolder(state.MainDir);
        setBase(folder);
        m_Dir1->moveTo(folder);
        m_Check[1]->setChecked(true);
        m_Check[2]->setEnabled(true);
        m_Check[3]->setEnabled(true);
        m_Check[2]->setChecked(true);
        m_Label[1]->setEnabled(true);
    } else {
        m_Dir1->moveTo(programFolder());
    }
    folderChanged(m_Dir1->path());

    setFixedSize(twipsToPixels(NarrowWidth), twipsToPixels(WindowHeight));
    if (QWidget* owner = m_host.hostWindow())
        move(owner->pos() + QPoint(twipsToPixels(1850), twipsToPixels(650)));

    const QStringList earlier = linkTexts(state);
    m_List2->addItems(earlier);
    m_firstOwnSlot = int(earlier.size());
}

void LinkFileChooser::folderChanged(const QString& folder) {
    m_Drive1->follow(folder);
    if (m_Check[2]->isChecked()) {
        m_File1->setFolder(folder);
        if (!m_Check[3]->isChecked()) {
            setBase(folder);
            m_Check[3]->setEnabled(true);
        }
    }
    if (m_Check[3]->isChecked()) {
        m_File1->setFolder(folder);
        const QString base = m_Label[1]->text();
        const bool oneLevelUp = m_Check[4]->isChecked();
        const ShownFolder shown = shownFolder(base, folder, oneLevelUp);
        // A folder that could not be opened gave way to the home folder; the
        // user did not choose that one, so it is left without a word.
        const bool chosen = !m_Dir1->fellBack();
        switch (shown.place) {
        case FolderPlace::AboveBase:
            if (chosen)
                message(AboveBaseMessage);
            returnTo(base);
            return;
        case FolderPlace::OutsideParent:
            if (chosen)
                message(AboveParentMessage);
            returnTo(parentFolder(base));
            return;
        case FolderPlace::Shown:
            m_shownPath = shown.path;
            // At the base itself files get their bare names, as just after
            // the folder shown was first chosen.
            setLabel2(shown.path.isEmpty() ? NoPathText : shown.path);
            break;
        }
    }
    if (!m_Check[1]->isChecked())
        m_File1->setFolder(folder);
}

void LinkFileChooser::returnTo(const QString& folder) {
    const QFileInfo info(folder);
    if (m_returning || !info.isDir() || !info.isReadable()) {
        // The base (or its parent) is gone: the folder shown cannot be
        // judged any more, so that choice is undone.
        m_Check[3]->setChecked(false);
        return;
    }
    m_returning = true;
    m_Dir1->moveTo(folder);
    m_returning = false;
}

void LinkFileChooser::fileClicked(const QString& name) {
    QString link;
    if (m_Check[2]->isChecked() && m_Label[2]->text() != NoPathText) {
        link = linkText(m_shownPath, name);
        setLabel2(link);
    } else if (m_Check[4]->isChecked()) {
        link = linkText(QStringLiteral(".."), name);
    } else if (m_Check[3]->isChecked() && m_Label[2]->text() != NoPathText) {
        return;
    } else {
        link = name;
    }
    m_Label[3]->setText(link);
}

void LinkFileChooser::check1Clicked(bool on) {
    if (on) {
        m_Check[2]->setEnabled(true);
        return;
    }
    m_Check[3]->setEnabled(false);
    m_Check[3]->setChecked(false);
    m_Check[2]->setEnabled(false);
    m_Check[2]->setChecked(false);
    setBase(NoBaseText);
    m_Label[1]->setEnabled(false);
    setLabel2(NoPathText);
    m_Label[2]->setEnabled(false);
    m_Check[4]->setChecked(false);
}

void LinkFileChooser::check2Clicked(bool on) {
    if (on) {
        setBase(m_Dir1->path());
        folderChanged(m_Dir1->path());
        m_Label[1]->setEnabled(true);
        m_Check[3]->setEnabled(true);
        m_Check[4]->setChecked(false);
        m_Check[3]->setChecked(false);
        return;
    }
    m_Check[3]->setChecked(false);
    m_Check[3]->setEnabled(false);
    m_Check[4]->setEnabled(false);
    m_Label[2]->setEnabled(false);
    m_Label[3]->clear();
    m_Label[1]->setEnabled(false);
    setLabel2(NoPathText);
    setBase(NoBaseText);
}

void LinkFileChooser::check3Clicked(bool on) {
    if (on) {
        if (baseExists()) {
            m_Check[4]->setEnabled(true);
            m_Label[2]->setEnabled(true);
            m_shownPath.clear();
        } else {
            m_Check[3]->setChecked(false);
            m_Check[3]->setEnabled(false);
            message(NoFolderMessage);
        }
        return;
    }
    m_Label[3]->clear();
    setLabel2(NoPathText);
    m_Check[4]->setEnabled(false);
    m_Check[4]->setChecked(false);
    m_Label[2]->setEnabled(false);
    m_shownPath.clear();
}

void LinkFileChooser::check4Clicked(bool on) {
    const QString base = m_Label[1]->text();
    if (on) {
        // The root has no folder above it to refer to.
        if (baseExists() && !parentFolder(base).isEmpty()) {
            m_Dir1->moveTo(parentFolder(base));
            setLabel2(QString());
        } else {
            m_Check[4]->setChecked(false);
            m_Check[4]->setEnabled(false);
            message(NoFolderMessage);
        }
        return;
    }
    setLabel2(NoPathText);
    if (baseExists())
        m_Dir1->moveTo(base);
}

bool LinkFileChooser::baseExists() const {
    const QString base = m_Label[1]->text();
    return base != NoBaseText && !base.isEmpty() && QFileInfo(base).isAbsolute() &&
           QFileInfo(base).isDir();
}

void LinkFileChooser::setBase(const QString& text) {
    m_Label[1]->setText(text);
    m_Label[1]->setToolTip(text == NoBaseText ? QString() : text);
    // The base folder is offered again at the next opening, however this
    // window or the program ends.
    m_host.state().MainDir = text == NoBaseText ? QString() : text;
}

void LinkFileChooser::setLabel2(const QString& text) {
    m_Label[2]->setText(text);
}

bool LinkFileChooser::storeChosen() {
    const QString link = m_Label[3]->text();
    const QString base = m_Label[1]->text();
    const QString folder = base != NoBaseText && !link.isEmpty() ? base : QString();
    switch (storeLink(m_host.state(), link, folder)) {
    case StoreResult::Stored:
        emit linkStored();
        return true;
    case StoreResult::Full:
        message(linkLimitMessage());
        return false;
    case StoreResult::NoLink:
        message(QStringLiteral("ファイルが選択されていません"));
        return false;
    }
    return false;
}

void LinkFileChooser::storeAndContinue() {
    showPane();
    const QString link = m_Label[3]->text();
    if (storeChosen())
        m_List1->addItem(link);
}

void LinkFileChooser::storeAndClose() {
    if (m_List1->count() == 0 && !m_paneShown && !storeChosen())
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

void LinkFileChooser::showBaseOf(int row, bool ownList) {
    if (row < 0)
        return;
    const int slot = ownList ? m_List2->count() + row : row;
    const QString folder =
        slot < SharedState::LinkSlots ? m_host.state().LinkDir[std::size_t(slot)] : QString();
    const QString text =
        folder.isEmpty() ? QStringLiteral("基本フォルダは設定されていません") : folder;
    m_Text1->setPlainText(text);
    m_Text1->setToolTip(text);
    m_lastListClicked = ownList;
}

void LinkFileChooser::linkRemoved(int slot) {
    if (slot < m_firstOwnSlot) {
        delete m_List2->takeItem(slot);
        --m_firstOwnSlot;
    } else {
        delete m_List1->takeItem(slot - m_firstOwnSlot);
    }
}

void LinkFileChooser::message(const QString& text) {
    m_host.platform().message(this, text);
}

void LinkFileChooser::done(int result) {
    setBase(m_Label[1]->text());
    QDialog::done(result);
}

void LinkFileChooser::closeEvent(QCloseEvent* event) {
    setBase(m_Label[1]->text());
    QDialog::closeEvent(event);
}

bool LinkFileChooser::eventFilter(QObject* watched, QEvent* event) {
    // A press on the base-folder box hands the focus to the list clicked last.
    if (watched == m_Text1->viewport() && event->type() == QEvent::MouseButtonPress) {
        (m_lastListClicked ? m_List1 : m_List2)->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace mirevo
