#include "generators/TableEditor.h"

#include "desktop/EditorHost.h"
#include "desktop/Fonts.h"
#include "desktop/Measures.h"
#include "editor/EditorView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirevo {

namespace {

QStringList unitItems() {
    return {QStringLiteral("ピクセル"), QStringLiteral("％")};
}

QStringList positionItems() {
    return {notSpecifiedText(), QStringLiteral("真ん中"), QStringLiteral("左端"),
            QStringLiteral("右端")};
}

ColorValue colorValueOf(const QColor& color) {
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

QColor qColorOf(ColorValue value) {
    const int rgb = int(quint32(value) & 0xFFFFFFu);
    return QColor(rgb % 256, (rgb / 256) % 256, rgb / 65536);
}

QLabel* unitCaption(const QString& text) {
    return new QLabel(text);
}

// A row of a frame: the controls side by side, left aligned.
QWidget* row(std::initializer_list<QWidget*> widgets) {
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    layout->addStretch();
    return holder;
}

QFormLayout* frameLayout(QGroupBox* frame) {
    auto* layout = new QFormLayout(frame);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setVerticalSpacing(3);
    layout->setHorizontalSpacing(4);
    layout->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return layout;
}

// Keys that type a character the number boxes do not take. Keys that type
// nothing (arrows, Delete, Home, End) keep their editing role.
bool isRefusedNumberKey(const QKeyEvent* key) {
    if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace)
        return false;
    const QString text = key->text();
    for (QChar ch : text) {
        const bool allowed =
            (ch >= u'0' && ch <= u'9') || ch == u'\b' || ch == u'\t' || ch == u'\n' || ch == u'\r';
        if (!allowed)
            return true;
    }
    return false;
}

// Keys that would pick a list entry by typing (the lists choose by mouse and
// arrow keys only); Space still opens the list.
bool isTypedListKey(const QKeyEvent* key) {
    const QString text = key->text();
    return !text.isEmpty() && text != u" " && text[0].isPrint();
}

} // namespace

TableEditor::TableEditor(EditorHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint)
    , m_host(host) {
    setObjectName(QStringLiteral("TableEditor"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("テーブルエディタ"));

    auto* frames = new QHBoxLayout;
    frames->addWidget(buildTableFrame());
    frames->addWidget(buildRowFrame());
    frames->addWidget(buildCellFrame());

    m_Check2 = new QCheckBox(QStringLiteral("<TR>,<TD>をインデントしない"));
    m_Check2->setObjectName(QStringLiteral("Check2"));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("Command1"));
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"));
    cancel->setObjectName(QStringLiteral("Command2"));
    connect(ok, &QPushButton::clicked, this, &TableEditor::accept);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_Check2);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(frames);
    layout->addLayout(bottom);

    fillColorLists();
    for (QComboBox* list : m_lists)
        list->installEventFilter(this);
    for (QLineEdit* box : m_numberBoxes) {
        box->installEventFilter(this);
        // Digits only: no input method composing other characters.
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
    }

    // The size at opening is kept: the window cannot be resized.
    const QSize designed(twipsToPixels(8130), twipsToPixels(5400));
    setFixedSize(designed.expandedTo(sizeHint()));
}

QWidget* TableEditor::buildTableFrame() {
    auto* frame = new QGroupBox(QStringLiteral("テーブル全体"));
    frame->setObjectName(QStringLiteral("FrameTable"));
    auto* form = frameLayout(frame);
    m_Text1[2] = numberBox(QStringLiteral("Text1(2)"), notSpecifiedText());
    m_Text1[3] = numberBox(QStringLiteral("Text1(3)"), notSpecifiedText());
    m_Text1[4] = numberBox(QStringLiteral("Text1(4)"), notSpecifiedText());
    m_Combo3[0] = choiceList(QStringLiteral("Combo3(0)"), positionItems());
    form->addRow(QStringLiteral("背景色"), colorRow(2));
    form->addRow(QStringLiteral("線の色"), colorRow(3));
    form->addRow(QStringLiteral("線の太さ"), row({m_Text1[2], unitCaption(QStringLiteral("pxl"))}));
    form->addRow(QStringLiteral("内枠と外枠の隙間"),
                 row({m_Text1[3], unitCaption(QStringLiteral("pxl"))}));
    form->addRow(QStringLiteral("枠と中身の隙間"),
                 row({m_Text1[4], unitCaption(QStringLiteral("pxl"))}));
    form->addRow(
        QStringLiteral("高さ"),
        sizeRow(m_TextT[0], m_ComboT[0], QStringLiteral("TextT(0)"), QStringLiteral("ComboT(0)")));
    form->addRow(QStringLiteral("幅"), sizeRow(m_TextT[1], m_ComboT[1], QStringLiteral("TextT(1)"),
                                               QStringLiteral("ComboT(1)")));
    form->addRow(QStringLiteral("テーブルの位置"), row({m_Combo3[0]}));
    return frame;
}

QWidget* TableEditor::buildRowFrame() {
    auto* frame = new QGroupBox(QStringLiteral("行"));
    frame->setObjectName(QStringLiteral("FrameRow"));
    auto* form = frameLayout(frame);
    m_Text1[0] = numberBox(QStringLiteral("Text1(0)"), QStringLiteral("1"));
    m_Text1[0]->setFont(uiFont(12));
    m_Combo3[1] = choiceList(QStringLiteral("Combo3(1)"), positionItems());
    form->addRow(QStringLiteral("行の数(TR)"),
                 row({m_Text1[0], unitCaption(QStringLiteral("行"))}));
    form->addRow(QStringLiteral("背景色"), colorRow(0));
    form->addRow(QString(), colorRow(5));
    form->addRow(
        QStringLiteral("高さ"),
        sizeRow(m_TextS[0], m_Combo2[0], QStringLiteral("TextS(0)"), QStringLiteral("Combo2(0)")));
    form->addRow(QStringLiteral("幅"), sizeRow(m_TextS[1], m_Combo2[1], QStringLiteral("TextS(1)"),
                                               QStringLiteral("Combo2(1)")));
    form->addRow(QStringLiteral("中身の位置"), row({m_Combo3[1]}));
    return frame;
}

QWidget* TableEditor::buildCellFrame() {
    auto* frame = new QGroupBox(QStringLiteral("列"));
    frame->setObjectName(QStringLiteral("FrameCell"));
    auto* form = frameLayout(frame);
    m_Text1[1] = numberBox(QStringLiteral("Text1(1)"), QStringLiteral("1"));
    m_Text1[1]->setFont(uiFont(12));
    m_Combo3[2] = choiceList(QStringLiteral("Combo3(2)"), positionItems());
    m_Check1 = new QCheckBox(QStringLiteral("改行を許さない(NOWRAP)"));
    m_Check1->setObjectName(QStringLiteral("Check1"));
    form->addRow(QStringLiteral("列の数(TD)"),
                 row({m_Text1[1], unitCaption(QStringLiteral("列"))}));
    form->addRow(QStringLiteral("背景色"), colorRow(1));
    form->addRow(QStringLiteral("線の色"), colorRow(4));
    form->addRow(
        QStringLiteral("高さ"),
        sizeRow(m_TextC[0], m_ComboC[0], QStringLiteral("TextC(0)"), QStringLiteral("ComboC(0)")));
    form->addRow(QStringLiteral("幅"), sizeRow(m_TextC[1], m_ComboC[1], QStringLiteral("TextC(1)"),
                                               QStringLiteral("ComboC(1)")));
    form->addRow(QStringLiteral("中身の位置"), row({m_Combo3[2]}));
    form->addRow(m_Check1);
    return frame;
}

QWidget* TableEditor::colorRow(int list) {
    auto* swatch = new QLabel;
    swatch->setObjectName(QStringLiteral("Label2(%1)").arg(list));
    swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
    swatch->setFixedSize(18, 18);
    swatch->setAutoFillBackground(true);
    m_Label2[list] = swatch;

    auto* combo = new QComboBox;
    combo->setObjectName(QStringLiteral("Combo1(%1)").arg(list));
    combo->setMinimumContentsLength(6);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_Combo1[list] = combo;
    m_lists.push_back(combo);
    connect(combo, &QComboBox::currentIndexChanged, this,
            [this, list](int item) { chooseColor(list, item); });

    auto* button = new QPushButton(QStringLiteral("..."));
    button->setObjectName(QStringLiteral("Command3(%1)").arg(list));
    button->setFixedWidth(28);
    m_Command3[list] = button;
    connect(button, &QPushButton::clicked, this, [this, list] { mixColor(list); });
    return row({swatch, combo, button});
}

QLineEdit* TableEditor::numberBox(const QString& name, const QString& text) {
    auto* box = new QLineEdit(text);
    box->setObjectName(name);
    box->setFixedWidth(72);
    box->setAcceptDrops(false);
    m_numberBoxes.push_back(box);
    return box;
}

QComboBox* TableEditor::choiceList(const QString& name, const QStringList& items) {
    auto* list = new QComboBox;
    list->setObjectName(name);
    list->addItems(items);
    list->setCurrentIndex(0);
    m_lists.push_back(list);
    return list;
}

QWidget* TableEditor::sizeRow(QLineEdit*& box, QComboBox*& unit, const QString& boxName,
                        const QString& unitName) {
    box = numberBox(boxName, notSpecifiedText());
    unit = choiceList(unitName, unitItems());
    return row({box, unit});
}

void TableEditor::fillColorLists() {
    const SharedState& state = m_host.state();
    QStringList items{notSpecifiedText()};
    for (int i = 0; i < SharedState::AddedColorSlots && !state.ColorText[i].isEmpty(); ++i) {
        m_ListColor.push_back(state.Color[i]);
        items << state.ColorText[i];
    }
    m_MixedCount = int(qMax<qsizetype>(state.TableColor.size() - 1, 0));
    for (int n = 1; n <= m_MixedCount; ++n) {
        items << QStringLiteral("カラー%1").arg(n);
        m_ListColor.push_back(state.TableColor[n]);
    }
    for (QComboBox* list : m_Combo1) {
        const QSignalBlocker quiet(list);
        list->addItems(items);
        list->setCurrentIndex(0);
    }
}

void TableEditor::chooseColor(int list, int item) {
    if (item < 1 || item > int(m_ListColor.size()))
        return;
    m_swatchColor[list] = m_ListColor[item - 1];
    QPalette palette = m_Label2[list]->palette();
    palette.setColor(QPalette::Window, qColorOf(m_swatchColor[list]));
    m_Label2[list]->setPalette(palette);
}

void TableEditor::mixColor(int list) {
    // A cancelled dialog still yields the colour it holds: the previous one.
    m_host.platform().showColorDialog(this, m_DlgCol);
    const ColorValue color = colorValueOf(m_DlgCol.color);

    ++m_MixedCount;
    QVector<ColorValue>& mixed = m_host.state().TableColor;
    mixed.resize(qMax<qsizetype>(mixed.size(), m_MixedCount + 1));
    mixed[m_MixedCount] = color;
    m_ListColor.push_back(color);
    for (QComboBox* combo : m_Combo1)
        combo->addItem(QStringLiteral("カラー%1").arg(m_MixedCount));
    m_Combo1[list]->setCurrentIndex(m_Combo1[list]->count() - 1);
}

TableChoices TableEditor::choices() const {
    auto color = [this](int list) -> std::optional<ColorValue> {
        if (m_Combo1[list]->currentText() == notSpecifiedText())
            return std::nullopt;
        return m_swatchColor[list];
    };
    auto size = [](const QLineEdit* box, const QComboBox* unit) {
        return SizeChoice{box->text(), unit->currentIndex() == 1};
    };
    auto align = [](const QComboBox* list) { return CellAlign(qMax(list->currentIndex(), 0)); };

    TableChoices c;
    c.table = {color(2), color(3), size(m_TextT[0], m_ComboT[0]), size(m_TextT[1], m_ComboT[1]),
               align(m_Combo3[0])};
    c.row = {color(0), color(5), size(m_TextS[0], m_Combo2[0]), size(m_TextS[1], m_Combo2[1]),
             align(m_Combo3[1])};
    c.cell = {color(1), color(4), size(m_TextC[0], m_ComboC[0]), size(m_TextC[1], m_ComboC[1]),
              align(m_Combo3[2])};
    c.border = m_Text1[2]->text();
    c.cellSpacing = m_Text1[3]->text();
    c.cellPadding = m_Text1[4]->text();
    c.rowCount = m_Text1[0]->text();
    c.cellCount = m_Text1[1]->text();
    c.noWrap = m_Check1->isChecked();
    c.noIndent = m_Check2->isChecked();
    c.lineBreak = m_host.editor()->model().lineBreak();
    return c;
}

void TableEditor::accept() {
    const TableMarkup markup = composeTable(choices());
    if (!markup.ok()) {
        // The window stays open with every choice, to be corrected.
        m_host.platform().message(this, markup.error, MsgIcon::Critical);
        return;
    }
    m_host.pasteInsert(markup.text);
    close();
}

bool TableEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (qobject_cast<QLineEdit*>(watched))
            return isRefusedNumberKey(key);
        if (qobject_cast<QComboBox*>(watched))
            return isTypedListKey(key);
    } else if (event->type() == QEvent::FocusOut) {
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && box->text().isEmpty())
            box->setText(notSpecifiedText());
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mirevo
