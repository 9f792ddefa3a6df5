/*
 * Builds the command toolbar from a table of pointers to members of the caller's CommandActions:
 * each entry places that action with its picture and tooltip, and a null entry adds a separator.
 * The colour swatch and colour-name list follow in one holder widget; addColorButton, when called,
 * places the colour action after them. Buttons whose entry has no tooltip are recorded so the
 * event filter can swallow their tooltip events, and theme icon names are kept for useThemeIcons.
 */
#include "markup/CommandToolbar.h"

#include "markup/ColorList.h"
#include "markup/ColorSwatch.h"
#include "desktop/Fonts.h"
#include "desktop/Measures.h"
#include "resources/Pictures.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>

namespace mirevo {

namespace {

struct CommandButton {
    // Read as actions.*action to reach the QAction the caller holds.
    QAction* CommandActions::*action; // null: a separator
    const char* imageKey;
    const char* themeIcon;
    QString tooltip; // empty: the button shows none
};

const QList<CommandButton>& commandButtons() {
    using A = CommandActions;
    static const QList<CommandButton> table{
        {&A::newHtml, "1i", "text-html", QStringLiteral("新規作成HTML文書")},
        {&A::newText, "2i", "document-new", QStringLiteral("新規作成テキスト文書")},
        {&A::open, "3i", "document-open", QStringLiteral("ファイルを開く")},
        {&A::save, "4i", "document-save", QStringLiteral("上書き保存")},
        {nullptr, "", "", {}},
        {&A::find, "13i", "edit-find", QStringLiteral("検索")},
        {&A::commentSearch, "14i", "", QStringLiteral("コメント検索")},
        {nullptr, "", "", {}},
        {&A::undo, "5i", "edit-undo", QStringLiteral("元に戻す")},
        {&A::cut, "6i", "edit-cut", QStringLiteral("切り取り")},
        {&A::copy, "7i", "edit-copy", QStringLiteral("コピー")},
        {&A::paste, "8i", "edit-paste", QStringLiteral("貼りつけ")},
        {nullptr, "", "", {}},
        {&A::linkFileList, "9i", "", QStringLiteral("リンクファイル名リストの表示")},
        {&A::tableEditor, "Gtable", "", {}},
        {&A::preview, "10i", "", QStringLiteral("ＨＴＭＬプレビュー")},
        {&A::colorPalette, "11i", "", QStringLiteral("パレット表示")},
        {&A::tagTextList, "tlist", "", QStringLiteral("タグ・テキストリスト")},
    };
    return table;
}

} // namespace

CommandToolbar::CommandToolbar(const CommandActions& actions, QWidget* parent)
    : QToolBar(parent)
    , m_combo(new QComboBox)
    , m_swatch(new ColorSwatch) {
    setObjectName(QStringLiteral("commandToolbar"));
    setWindowTitle(QStringLiteral("コマンドツールバー"));
    setIconSize(QSize(16, 16));
    setMovable(false);
    setFloatable(false);

    for (const CommandButton& b : commandButtons()) {
        if (!b.action) {
            addSeparator();
            continue;
        }
        QAction* action = actions.*b.action;
        place(action, QString::fromLatin1(b.imageKey), b.tooltip);
        // An empty theme name means the button keeps its picture even when theme icons are used.
        if (*b.themeIcon)
            m_themeIcons.insert(action, QString::fromLatin1(b.themeIcon));
    }
    addSeparator();
    addColorWidgets();
    addSeparator();
}

void CommandToolbar::place(QAction* action, const QString& imageKey, const QString& tooltip) {
    action->setIcon(picture(imageKey));
    // The pictures belong to the buttons; the menus show captions only.
    action->setIconVisibleInMenu(false);
    addAction(action);
    if (!tooltip.isEmpty()) {
        action->setToolTip(tooltip);
    } else if (!action->text().isEmpty()) {
        // An action's tooltip falls back to its text; this button shows none.
        QWidget* button = widgetForAction(action);
        // Without the filter the button would show the action's text as its tooltip; an action
        // without text has none to show and is not recorded.
        m_silentButtons.insert(button);
        button->installEventFilter(this);
    }
}

void CommandToolbar::addColorWidgets() {
    // The gap that holds the swatch and the colour-name list.
    auto* holder = new QWidget(this);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(4, 0, 4, 0);
    m_swatch->setObjectName(QStringLiteral("swatch"));
    m_swatch->setFixedSize(twipsToPixels(255), twipsToPixels(255));
    m_combo->setObjectName(QStringLiteral("colorList"));
    m_combo->setFont(uiFont(9));
    m_combo->setEditable(false);
    m_combo->addItems(fixedColorCaptions());
    m_combo->setMinimumContentsLength(6);
    row->addWidget(m_swatch);
    // Adding the swatch and list to the holder's layout makes the holder their parent.
    row->addWidget(m_combo);
    addWidget(holder);
}

void CommandToolbar::addColorButton(QAction* action) {
    // An empty tooltip makes the colour button silent like the other buttons without one.
    place(action, QStringLiteral("colOK"), QString());
    m_colorButton = action;
}

bool CommandToolbar::eventFilter(QObject* watched, QEvent* event) {
    // Returning true drops the tooltip event for recorded buttons; all other events go on as
    // usual.
    if (event->type() == QEvent::ToolTip && m_silentButtons.contains(watched))
        return true;
    return QToolBar::eventFilter(watched, event);
}

void CommandToolbar::useThemeIcons() {
    for (auto it = m_themeIcons.cbegin(); it != m_themeIcons.cend(); ++it) {
        // An icon missing from the current theme leaves the picture set by place.
        if (QIcon::hasThemeIcon(it.value()))
            it.key()->setIcon(QIcon::fromTheme(it.value()));
    }
}

void CommandToolbar::paintSwatch(int colorValue) {
    // The packed value splits into red, green and blue bytes: teal, 8421376, gives 0, 128 and 128.
    m_swatch->setColor(
        QColor(colorValue & 0xFF, (colorValue >> 8) & 0xFF, (colorValue >> 16) & 0xFF));
}

} // namespace mirevo
