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
    QString raw = edit->document()->toRawText();
    for (QChar& ch : raw) {
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator)
            ch = u'\n';
    }
    return raw;
}

} // namespace

GradientTextDialog::GradientTextDialog(EditorHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_host(host) {
    setObjectName(QStringLiteral("GradientTextDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("グラデーション文字"));

    auto* label1 = new QLabel(QStringLiteral("グラデーション文字"));
    label1->setObjectName(QStringLiteral("Label1"));
    m_Text1 = new QPlainTextEdit;
    m_Text1->setObjectName(QStringLiteral("Text1"));
    m_Text1->setTabChangesFocus(true);
    label1->setBuddy(m_Text1);

    auto* label2 = new QLabel(QStringLiteral("開始色"));
    label2->setObjectName(QStringLiteral("Label2"));
    auto* command1 = button("Command1", QStringLiteral("..."));
    m_Picture1 = swatch("Picture1");
    auto* label3 = new QLabel(QStringLiteral("終了色"));
    label3->setObjectName(QStringLiteral("Label3"));
    auto* command2 = button("Command2", QStringLiteral("..."));
    m_Picture2 = swatch("Picture2");
    for (QPushButton* b : {command1, command2})
        b->setFixedWidth(28);
    connect(command1, &QPushButton::clicked, this, [this] { pickColor(m_Picture1, m_startColor); });
    connect(command2, &QPushButton::clicked, this, [this] { pickColor(m_Picture2, m_endColor); });

    m_Check[1] = checkBox("Check1", QStringLiteral("フォントサイズ"));
    m_Combo1 = new QComboBox;
    m_Combo1->setObjectName(QStringLiteral("Combo1"));
    m_Combo1->setEditable(true);
    m_Combo1->setInsertPolicy(QComboBox::NoInsert);
    for (int size = 1; size <= 7; ++size)
        m_Combo1->addItem(QString::number(size));
    m_Combo1->setEditText(QString());
    m_Combo1->setMinimumContentsLength(2);
    m_Combo1->setEnabled(false);
    // Keys reach the box's line edit through the list itself: watch both.
    m_Combo1->installEventFilter(this);
    m_Combo1->lineEdit()->installEventFilter(this);
    m_Combo1->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(m_Check[1], &QCheckBox::toggled, m_Combo1, &QWidget::setEnabled);
    connect(m_Combo1, &QComboBox::editTextChanged, this, &GradientTextDialog::correctSize);

    m_Check[2] = checkBox("Check2", QStringLiteral("太字"));
    m_Check[3] = checkBox("Check3", QStringLiteral("斜体"));
    m_Check[4] = checkBox("Check4", QStringLiteral("下線"));
    m_Check[5] = checkBox("Check5", QStringLiteral("グラデーション文字の前後にコメントをつけない"));

    auto* command3 = button("Command3", QStringLiteral("グラデーション文字作成"));
    auto* command5 = button("Command5", QStringLiteral("キャンセル"));
    connect(command3, &QPushButton::clicked, this, &GradientTextDialog::compose);
    connect(command5, &QPushButton::clicked, this, &QWidget::close);

    auto* colors = new QGridLayout;
    colors->addWidget(label2, 0, 0);
    colors->addWidget(command1, 0, 1);
    colors->addWidget(m_Picture1, 0, 2);
    colors->addWidget(label3, 1, 0);
    colors->addWidget(command2, 1, 1);
    colors->addWidget(m_Picture2, 1, 2);
    colors->setColumnStretch(3, 1);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(m_Check[1]);
    sizeRow->addWidget(m_Combo1);
    sizeRow->addStretch();
    auto* styles = new QVBoxLayout;
    styles->addLayout(sizeRow);
    auto* styleRow = new QHBoxLayout;
    for (int i = 2; i <= 4; ++i)
        styleRow->addWidget(m_Check[i]);
    styleRow->addStretch();
    styles->addLayout(styleRow);
    auto* options = new QHBoxLayout;
    options->addLayout(colors);
    options->addLayout(styles);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command3);
    buttons->addWidget(command5);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(label1);
    layout->addWidget(m_Text1, 1);
    layout->addLayout(options);
    layout->addWidget(m_Check[5]);
    layout->addLayout(buttons);

    // The designed size, or what the controls need at the least.
    resize(QSize(twipsToPixels(4800), twipsToPixels(3480)).expandedTo(minimumSizeHint()));
}

QLabel* GradientTextDialog::swatch(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setFixedSize(40, 20);
    label->setAutoFillBackground(true);
    return label;
}

void GradientTextDialog::pickColor(QLabel* swatch, std::optional<ColorValue>& color) {
    // A cancelled dialog still yields the colour it holds: the one last chosen
    // with either button, black before any choice.
    m_host.platform().showColorDialog(this, m_dlgselcol);
    const QColor chosen = m_dlgselcol.color;
    color = chosen.red() + 256 * chosen.green() + 65536 * chosen.blue();
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, chosen);
    swatch->setPalette(palette);
}

void GradientTextDialog::correctSize(const QString& text) {
    if (const auto corrected = correctedFontSize(text))
        m_Combo1->setEditText(*corrected);
}

GradientChoices GradientTextDialog::choices() const {
    GradientChoices c;
    c.text = typedText(m_Text1);
    c.startColor = m_startColor.value_or(0);
    c.endColor = m_endColor.value_or(0);
    c.withSize = m_Check[1]->isChecked();
    c.size = m_Combo1->currentText();
    c.bold = m_Check[2]->isChecked();
    c.italic = m_Check[3]->isChecked();
    c.underline = m_Check[4]->isChecked();
    c.noMarkers = m_Check[5]->isChecked();
    c.lineBreak = m_host.editor()->model().lineBreak();
    return c;
}

void GradientTextDialog::compose() {
    const GradientChoices c = choices();
    m_host.state().GradientText = composeGradient(c);
    // An empty text composes nothing: the window stays open for one.
    if (m_host.state().GradientText.isEmpty())
        return;
    m_host.pasteInsert(m_host.state().GradientText, PasteFocus::WindowFocus);
    close();
}

bool GradientTextDialog::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_Combo1 || watched == m_Combo1->lineEdit()) &&
        event->type() == QEvent::KeyPress)
        return isRefusedSizeKey(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

} // namespace mirevo
