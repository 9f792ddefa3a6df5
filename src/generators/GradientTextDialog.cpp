/*
 * Shows a window for gradient text: a text box, two colour buttons with swatches, an optional size
 * and style checks. Compose reads every control through choices() into a GradientChoices, lets
 * composeGradient build the markup, stores it in the host's shared state and pastes it into the
 * editor. Both colour buttons open the host platform's colour dialog with one shared dialog state,
 * so each opens on the colour last picked. The size box is guarded twice: eventFilter drops
 * refused keys, and correctSize rewrites whatever text still arrives to a size of 1 to 7.
 */
#include "generators/GradientTextDialog.h"

#include "desktop/EditorHost.h"
#include "desktop/Measures.h"
#include "editor/EditorView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace mirevo {

namespace {

QCheckBox* checkBox(const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(QLatin1String(name));
    return box;
}

QPushButton* button(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    return b;
}

// The size box takes the digits 1 to 7 and Backspace; other typed characters
// are dropped. Keys that type nothing keep their editing role.
bool isRefusedSizeKey(const QKeyEvent* key) {
    // Backspace and Delete are checked by key code first, since their text may be a control
    // character that the loop would refuse; keys with empty text pass the loop untouched.
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
        return false;
    for (QChar ch : key->text()) {
        if (!(ch >= u'1' && ch <= u'7') && ch != u'\b')
            return true;
    }
    return false;
}

// The box's text with "\n" for each line break and no-break spaces kept.
QString typedText(const QPlainTextEdit* edit) {
    // toRawText, unlike toPlainText, leaves U+2029 between paragraphs and U+2028 for soft breaks;
    // turning both into '\n' lets composeGradient put the document's own line break in their
    // place.
    QString raw = edit->document()->toRawText();
    for (QChar& ch : raw) {
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator)
            ch = u'\n';
    }
    return raw;
}

} // namespace

GradientTextDialog::GradientTextDialog(EditorHost& host, QWidget* parent)
    // A dialog window of the main window: kept above it and out of the task bar.
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_host(host) {
    setObjectName(QStringLiteral("GradientTextDialog"));
    // Cancel, the close button and a successful compose all destroy the window, so no choice
    // survives to the next opening except the colours kept in the shared dialog state.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("グラデーション文字"));

    auto* textLabel = new QLabel(QStringLiteral("グラデーション文字"));
    textLabel->setObjectName(QStringLiteral("textLabel"));
    m_textBox = new QPlainTextEdit;
    m_textBox->setObjectName(QStringLiteral("textBox"));
    // Tab moves focus to the next control instead of typing a tab into the text.
    m_textBox->setTabChangesFocus(true);
    textLabel->setBuddy(m_textBox);

    auto* startLabel = new QLabel(QStringLiteral("開始色"));
    startLabel->setObjectName(QStringLiteral("startLabel"));
    auto* startButton = button("startButton", QStringLiteral("..."));
    m_startSwatch = swatch("startSwatch");
    auto* endLabel = new QLabel(QStringLiteral("終了色"));
    endLabel->setObjectName(QStringLiteral("endLabel"));
    auto* endButton = button("endButton", QStringLiteral("..."));
    m_endSwatch = swatch("endSwatch");
    for (QPushButton* b : {startButton, endButton})
        b->setFixedWidth(28);
    // Each button passes its own swatch and colour member by reference, so pickColor fills the
    // matching pair.
    connect(startButton, &QPushButton::clicked, this,
            [this] { pickColor(m_startSwatch, m_startColor); });
    connect(endButton, &QPushButton::clicked, this, [this] { pickColor(m_endSwatch, m_endColor); });

    m_fontSizeCheck = checkBox("fontSizeCheck", QStringLiteral("フォントサイズ"));
    m_fontSizeBox = new QComboBox;
    m_fontSizeBox->setObjectName(QStringLiteral("fontSizeBox"));
    m_fontSizeBox->setEditable(true);
    // Typed sizes are never added to the list; the empty edit text means no size is given until
    // one is typed or picked.
    m_fontSizeBox->setInsertPolicy(QComboBox::NoInsert);
    for (int size = 1; size <= 7; ++size)
        m_fontSizeBox->addItem(QString::number(size));
    m_fontSizeBox->setEditText(QString());
    m_fontSizeBox->setMinimumContentsLength(2);
    // Disabled until the size check is ticked, through the toggled connection below.
    m_fontSizeBox->setEnabled(false);
    // Keys reach the box's line edit through the list itself: watch both.
    m_fontSizeBox->installEventFilter(this);
    m_fontSizeBox->lineEdit()->installEventFilter(this);
    // An input method could commit text without a key press passing the filter, so it is turned
    // off for the size box.
    m_fontSizeBox->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(m_fontSizeCheck, &QCheckBox::toggled, m_fontSizeBox, &QWidget::setEnabled);
    // correctSize calls setEditText, which emits this signal again; its result ("7" or "1") needs
    // no further correction, so the chain ends after one round. Example: "12" pasted becomes "7",
    // "0" becomes "1", "5" is left alone.
    connect(m_fontSizeBox, &QComboBox::editTextChanged, this, &GradientTextDialog::correctSize);

    m_boldCheck = checkBox("boldCheck", QStringLiteral("太字"));
    m_italicCheck = checkBox("italicCheck", QStringLiteral("斜体"));
    m_underlineCheck = checkBox("underlineCheck", QStringLiteral("下線"));
    m_noCommentsCheck =
        checkBox("noCommentsCheck", QStringLiteral("グラデーション文字の前後にコメントをつけない"));

    auto* composeButton = button("composeButton", QStringLiteral("グラデーション文字作成"));
    auto* cancelButton = button("cancelButton", QStringLiteral("キャンセル"));
    connect(composeButton, &QPushButton::clicked, this, &GradientTextDialog::compose);
    // Closing deletes the window through WA_DeleteOnClose.
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);

    auto* colors = new QGridLayout;
    colors->addWidget(startLabel, 0, 0);
    colors->addWidget(startButton, 0, 1);
    colors->addWidget(m_startSwatch, 0, 2);
    colors->addWidget(endLabel, 1, 0);
    colors->addWidget(endButton, 1, 1);
    colors->addWidget(m_endSwatch, 1, 2);
    colors->setColumnStretch(3, 1);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(m_fontSizeCheck);
    sizeRow->addWidget(m_fontSizeBox);
    sizeRow->addStretch();
    auto* styles = new QVBoxLayout;
    styles->addLayout(sizeRow);
    auto* styleRow = new QHBoxLayout;
    for (QCheckBox* style : {m_boldCheck, m_italicCheck, m_underlineCheck})
        styleRow->addWidget(style);
    styleRow->addStretch();
    styles->addLayout(styleRow);
    auto* options = new QHBoxLayout;
    options->addLayout(colors);
    options->addLayout(styles);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(composeButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(textLabel);
    layout->addWidget(m_textBox, 1);
    layout->addLayout(options);
    layout->addWidget(m_noCommentsCheck);
    layout->addLayout(buttons);

    // The designed size, or what the controls need at the least.
    resize(QSize(twipsToPixels(4800), twipsToPixels(3480)).expandedTo(minimumSizeHint()));
}

QLabel* GradientTextDialog::swatch(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setFixedSize(40, 20);
    // Without auto fill the Window colour set by pickColor would not be painted.
    label->setAutoFillBackground(true);
    return label;
}

void GradientTextDialog::pickColor(QLabel* swatch, std::optional<ColorValue>& color) {
    // A cancelled dialog still yields the colour it holds: the one last chosen
    // with either button, black before any choice.
    m_host.platform().showColorDialog(this, m_colorDialog);
    const QColor chosen = m_colorDialog.color;
    // Packs the colour with red in the low byte: pure blue (0, 0, 255) gives 65536 * 255 =
    // 16711680, which components() in the markup code splits back into its three parts.
    color = chosen.red() + 256 * chosen.green() + 65536 * chosen.blue();
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, chosen);
    swatch->setPalette(palette);
}

void GradientTextDialog::correctSize(const QString& text) {
    if (const auto corrected = correctedFontSize(text))
        m_fontSizeBox->setEditText(*corrected);
}

GradientChoices GradientTextDialog::choices() const {
    GradientChoices c;
    c.text = typedText(m_textBox);
    c.startColor = m_startColor.value_or(0);
    c.endColor = m_endColor.value_or(0);
    c.withSize = m_fontSizeCheck->isChecked();
    // Read whether or not the size check is ticked; composeGradient uses it only when withSize is
    // set.
    c.size = m_fontSizeBox->currentText();
    c.bold = m_boldCheck->isChecked();
    c.italic = m_italicCheck->isChecked();
    c.underline = m_underlineCheck->isChecked();
    c.noMarkers = m_noCommentsCheck->isChecked();
    // The editor's line break style decides whether typed '\n' becomes "\r\n" in the markup.
    c.lineBreak = m_host.editor()->model().lineBreak();
    return c;
}

void GradientTextDialog::compose() {
    const GradientChoices c = choices();
    // Stored before the empty check, so an empty text also clears the earlier composed value in
    // the shared state.
    m_host.state().GradientText = composeGradient(c);
    // An empty text composes nothing: the window stays open for one.
    if (m_host.state().GradientText.isEmpty())
        return;
    m_host.pasteInsert(m_host.state().GradientText, PasteFocus::WindowFocus);
    // The markup has been pasted, so the window is closed and deleted.
    close();
}

bool GradientTextDialog::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows a refused key before the combo box or its line edit sees it; every
    // other event goes on to the base class.
    if ((watched == m_fontSizeBox || watched == m_fontSizeBox->lineEdit()) &&
        event->type() == QEvent::KeyPress)
        return isRefusedSizeKey(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

} // namespace mirevo
