#include "markup/CommandToolbar.h"

#include "markup/ColorList.h"
#include "markup/ColorSwatch.h"
#include "desktop/Fonts.h"
#include "desktop/Measures.h"
#include "resources/Pictures.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>

namespace mirevo {

namespace {

struct CommandButton {
    const char* key; // empty: a separator; "*": the swatch and list
    const char* imageKey;
    const char* themeIcon;
    QString tooltip;
};

const QList<CommandButton>& commandButtons() {
    static const QList<CommandButton> table{
        {"a", "1i", "text-html", QStringLiteral("新規作成HTML文書")},
        {"b", "2i", "document-new", QStringLiteral("新規作成テキスト文書")},
        {"c", "3i", "document-open", QStringLiteral("ファイルを開く")},
        {"d", "4i", "document-save", QStringLiteral("上書き保存")},
        {"", "", "", {}},
        {"l", "13i", "edit-find", QStringLiteral("検索")},
        {"comment", "14i", "", QStringLiteral("コメント検索")},
        {"", "", "", {}},
        {"e", "5i", "edit-undo", QStringLiteral("元に戻す")},
        {"f", "6i", "edit-cut", QStringLiteral("切り取り")},
        {"g", "7i", "edit-copy", QStringLiteral("コピー")},
        {"h", "8i", "edit-paste", QStringLiteral("貼りつけ")},
        {"", "", "", {}},
        {"i", "9i", "", QStringLiteral("リンクファイル名リストの表示")},
        {"o", "Gtable", "", {}},
        {"j", "10i", "", QStringLiteral("ＨＴＭＬプレビュー")},
        {"k", "11i", "", QStringLiteral("パレット表示")},
        {"m", "tlist", "", QStringLiteral("タグ・テキストリスト")},
        {"", "", "", {}},
        {"*", "", "", {}},
        {"", "", "", {}},
        {"colBtn", "colOK", "", {}},
    };
    return table;
}

} // namespace

CommandToolbar::CommandToolbar(QWidget* parent)
    : QToolBar(parent)
    , m_combo(new QComboBox)
    , m_swatch(new ColorSwatch) {
    setObjectName(QStringLiteral("Toolbar4"));
    setWindowTitle(QStringLiteral("コマンドツールバー"));
    setIconSize(QSize(16, 16));
    setMovable(false);
    setFloatable(false);

    for (const CommandButton& b : commandButtons()) {
        const QString key = QString::fromLatin1(b.key);
        if (key.isEmpty()) {
            addSeparator();
            continue;
        }
        if (key == QLatin1String("*")) {
            // The gap that holds the swatch and the colour-name list.
            auto* holder = new QWidget(this);
            auto* row = new QHBoxLayout(holder);
            row->setContentsMargins(4, 0, 4, 0);
            m_swatch->setObjectName(QStringLiteral("swatch"));
            m_swatch->setFixedSize(twipsToPixels(255), twipsToPixels(255));
            m_combo->setObjectName(QStringLiteral("Combo1"));
            m_combo->setFont(uiFont(9));
            m_combo->setEditable(false);
            m_combo->addItems(fixedColorCaptions());
            m_combo->setMinimumContentsLength(6);
            row->addWidget(m_swatch);
            row->addWidget(m_combo);
            addWidget(holder);
            continue;
        }
        const QString imageKey = QString::fromLatin1(b.imageKey);
        QAction* action = addAction(picture(imageKey), b.tooltip);
        if (*b.themeIcon)
            m_themeIcons.insert(action, QString::fromLatin1(b.themeIcon));
        action->setObjectName(key);
        action->setToolTip(b.tooltip);
        if (b.tooltip.isEmpty()) {
            // These two buttons show no tooltip.
            action->setText(QString());
            action->setToolTip(QString());
        }
        connect(action, &QAction::triggered, this, [this, key] { emit buttonClicked(key); });
        m_buttons.insert(key, action);
    }
}

void CommandToolbar::useThemeIcons() {
    for (auto it = m_themeIcons.cbegin(); it != m_themeIcons.cend(); ++it) {
        if (QIcon::hasThemeIcon(it.value()))
            it.key()->setIcon(QIcon::fromTheme(it.value()));
    }
}

QAction* CommandToolbar::button(const QString& key) const {
    return m_buttons.value(key);
}

void CommandToolbar::paintSwatch(int colorValue) {
    m_swatch->setColor(
        QColor(colorValue & 0xFF, (colorValue >> 8) & 0xFF, (colorValue >> 16) & 0xFF));
}

} // namespace mirevo
