/*
 * Shows the table editor: three frames of controls for the whole table, its rows and its cells,
 * with number boxes, six colour lists, size boxes with a unit list and position lists. The colour
 * lists share one item order: the not-specified entry, the shared state's named colours, then the
 * mixed colours kept in the shared state's TableColor, with m_listColors holding the colour of
 * each item after the first. Mixing a colour appends it to TableColor and to every list, so later
 * windows list it too. OK gathers the controls into TableChoices for composeTable, which either
 * yields an error shown while the window stays open, or markup pasted into the editor before the
 * window closes.
 */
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

// Red is the low byte, as in the shared state's colour values; qColorOf below is its inverse.
ColorValue colorValueOf(const QColor& color) {
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

QColor qColorOf(ColorValue value) {
    const int rgb = int(quint32(value) & 0xFFFFFFu);
    // Example: 0x123456 gives red 0x56, green 0x34 and blue 0x12; bits above the low 24 are
    // dropped first.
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
    // The stretch at the end keeps the controls at the left of the row.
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
    // Example: "a" is refused, " " is let through to open the list, and Enter, whose text "\r" is
    // not printable, also passes.
    return !text.isEmpty() && text != u" " && text[0].isPrint();
}

} // namespace

TableEditor::TableEditor(EditorHost& host, QWidget* parent)
    // A dialog window of the main window: kept above it and out of the task bar.
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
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

    m_noIndentCheck = new QCheckBox(QStringLiteral("<TR>,<TD>をインデントしない"));
    m_noIndentCheck->setObjectName(QStringLiteral("noIndentCheck"));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("okButton"));
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(ok, &QPushButton::clicked, this, &TableEditor::accept);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_noIndentCheck);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(frames);
    layout->addLayout(bottom);

    // Runs after the three frames exist, because it fills the colour lists that colorRow
    // registered while they were built.
    fillColorLists();
    // m_lists holds the colour lists as well as the position and unit lists, so every list gets
    // the key filter.
    for (QComboBox* list : m_lists)
        list->installEventFilter(this);
    for (QLineEdit* box : m_numberBoxes) {
        box->installEventFilter(this);
        // Digits only: no input method composing other characters.
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
    }

    // The size at opening is kept: the window cannot be resized.
    const QSize designed(twipsToPixels(8130), twipsToPixels(5400));
    // The larger of the designed size and the size hint, fixed so the window cannot be resized.
    setFixedSize(designed.expandedTo(sizeHint()));
}

QWidget* TableEditor::buildTableFrame() {
    auto* frame = new QGroupBox(QStringLiteral("テーブル全体"));
    frame->setObjectName(QStringLiteral("tableFrame"));
    auto* form = frameLayout(frame);
    // These boxes open with the not-specified text instead of a number; the focus-out rule in
    // eventFilter puts it back whenever a box is left empty.
    m_borderBox = numberBox(QStringLiteral("borderBox"), notSpecifiedText());
    m_cellSpacingBox = numberBox(QStringLiteral("cellSpacingBox"), notSpecifiedText());
    m_cellPaddingBox = numberBox(QStringLiteral("cellPaddingBox"), notSpecifiedText());
    m_tablePositionList = choiceList(QStringLiteral("tablePositionList"), positionItems());
    // The colour list indices must match choices(): 2 and 3 belong to the table, 0 and 5 to the
    // row, 1 and 4 to the cell.
    form->addRow(QStringLiteral("背景色"), colorRow(2));
    form->addRow(QStringLiteral("線の色"), colorRow(3));
    form->addRow(QStringLiteral("線の太さ"),
                 row({m_borderBox, unitCaption(QStringLiteral("pxl"))}));
    form->addRow(QStringLiteral("内枠と外枠の隙間"),
                 row({m_cellSpacingBox, unitCaption(QStringLiteral("pxl"))}));
    form->addRow(QStringLiteral("枠と中身の隙間"),
                 row({m_cellPaddingBox, unitCaption(QStringLiteral("pxl"))}));
    // Index 0 of each size array is the height and index 1 the width, as choices() reads them.
    form->addRow(QStringLiteral("高さ"),
                 sizeRow(m_tableSizeBoxes[0], m_tableSizeUnits[0], QStringLiteral("tableHeightBox"),
                         QStringLiteral("tableHeightUnit")));
    form->addRow(QStringLiteral("幅"),
                 sizeRow(m_tableSizeBoxes[1], m_tableSizeUnits[1], QStringLiteral("tableWidthBox"),
                         QStringLiteral("tableWidthUnit")));
    form->addRow(QStringLiteral("テーブルの位置"), row({m_tablePositionList}));
    return frame;
}

QWidget* TableEditor::buildRowFrame() {
    auto* frame = new QGroupBox(QStringLiteral("行"));
    frame->setObjectName(QStringLiteral("rowFrame"));
    auto* form = frameLayout(frame);
    // The row and cell counts start at 1, not at the not-specified text.
    m_rowCountBox = numberBox(QStringLiteral("rowCountBox"), QStringLiteral("1"));
    m_rowCountBox->setFont(uiFont(12));
    m_rowAlignList = choiceList(QStringLiteral("rowAlignList"), positionItems());
    form->addRow(QStringLiteral("行の数(TR)"),
                 row({m_rowCountBox, unitCaption(QStringLiteral("行"))}));
    form->addRow(QStringLiteral("背景色"), colorRow(0));
    // A second row colour without a caption, read as list 5.
    form->addRow(QString(), colorRow(5));
    form->addRow(QStringLiteral("高さ"),
                 sizeRow(m_rowSizeBoxes[0], m_rowSizeUnits[0], QStringLiteral("rowHeightBox"),
                         QStringLiteral("rowHeightUnit")));
    form->addRow(QStringLiteral("幅"),
                 sizeRow(m_rowSizeBoxes[1], m_rowSizeUnits[1], QStringLiteral("rowWidthBox"),
                         QStringLiteral("rowWidthUnit")));
    form->addRow(QStringLiteral("中身の位置"), row({m_rowAlignList}));
    return frame;
}

QWidget* TableEditor::buildCellFrame() {
    auto* frame = new QGroupBox(QStringLiteral("列"));
    frame->setObjectName(QStringLiteral("cellFrame"));
    auto* form = frameLayout(frame);
    m_cellCountBox = numberBox(QStringLiteral("cellCountBox"), QStringLiteral("1"));
    m_cellCountBox->setFont(uiFont(12));
    m_cellAlignList = choiceList(QStringLiteral("cellAlignList"), positionItems());
    m_noWrapCheck = new QCheckBox(QStringLiteral("改行を許さない(NOWRAP)"));
    m_noWrapCheck->setObjectName(QStringLiteral("noWrapCheck"));
    form->addRow(QStringLiteral("列の数(TD)"),
                 row({m_cellCountBox, unitCaption(QStringLiteral("列"))}));
    form->addRow(QStringLiteral("背景色"), colorRow(1));
    form->addRow(QStringLiteral("線の色"), colorRow(4));
    form->addRow(QStringLiteral("高さ"),
                 sizeRow(m_cellSizeBoxes[0], m_cellSizeUnits[0], QStringLiteral("cellHeightBox"),
                         QStringLiteral("cellHeightUnit")));
    form->addRow(QStringLiteral("幅"),
                 sizeRow(m_cellSizeBoxes[1], m_cellSizeUnits[1], QStringLiteral("cellWidthBox"),
                         QStringLiteral("cellWidthUnit")));
    form->addRow(QStringLiteral("中身の位置"), row({m_cellAlignList}));
    // The check spans the whole row of the form, with no label.
    form->addRow(m_noWrapCheck);
    return frame;
}

QWidget* TableEditor::colorRow(int list) {
    auto* swatch = new QLabel;
    swatch->setObjectName(QStringLiteral("swatch(%1)").arg(list));
    swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
    swatch->setFixedSize(18, 18);
    swatch->setAutoFillBackground(true);
    m_swatches[list] = swatch;

    auto* combo = new QComboBox;
    combo->setObjectName(QStringLiteral("colorList(%1)").arg(list));
    combo->setMinimumContentsLength(6);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_colorLists[list] = combo;
    // Also listed in m_lists so typed keys cannot pick an entry.
    m_lists.push_back(combo);
    connect(combo, &QComboBox::currentIndexChanged, this,
            [this, list](int item) { chooseColor(list, item); });

    auto* button = new QPushButton(QStringLiteral("..."));
    button->setObjectName(QStringLiteral("mixButton(%1)").arg(list));
    button->setFixedWidth(28);
    m_mixButtons[list] = button;
    connect(button, &QPushButton::clicked, this, [this, list] { mixColor(list); });
    return row({swatch, combo, button});
}

QLineEdit* TableEditor::numberBox(const QString& name, const QString& text) {
    auto* box = new QLineEdit(text);
    box->setObjectName(name);
    box->setFixedWidth(72);
    // Dropped text would reach the box without passing the key filter.
    box->setAcceptDrops(false);
    // Registered so the constructor can install the key filter and turn off input methods on every
    // number box.
    m_numberBoxes.push_back(box);
    return box;
}

QComboBox* TableEditor::choiceList(const QString& name, const QStringList& items) {
    auto* list = new QComboBox;
    list->setObjectName(name);
    list->addItems(items);
    // Item 0 is the not-specified entry for both position and unit lists.
    list->setCurrentIndex(0);
    m_lists.push_back(list);
    return list;
}

QWidget* TableEditor::sizeRow(QLineEdit*& box, QComboBox*& unit, const QString& boxName,
                        const QString& unitName) {
    // The pointers are taken by reference so the created controls land in the caller's size
    // arrays.
    box = numberBox(boxName, notSpecifiedText());
    unit = choiceList(unitName, unitItems());
    return row({box, unit});
}

void TableEditor::fillColorLists() {
    const SharedState& state = m_host.state();
    QStringList items{notSpecifiedText()};
    // Named colours are taken up to the first empty caption; an empty caption ends the list even
    // if later slots are filled.
    for (int i = 0; i < SharedState::AddedColorSlots && !state.ColorText[i].isEmpty(); ++i) {
        m_listColors.push_back(state.Color[i]);
        items << state.ColorText[i];
    }
    // TableColor's index 0 is not a colour: a size of 3 gives two mixed entries, "カラー1" and
    // "カラー2", from indices 1 and 2; an empty vector gives 0 instead of -1.
    m_mixedCount = int(qMax<qsizetype>(state.TableColor.size() - 1, 0));
    for (int n = 1; n <= m_mixedCount; ++n) {
        items << QStringLiteral("カラー%1").arg(n);
        m_listColors.push_back(state.TableColor[n]);
    }
    for (QComboBox* list : m_colorLists) {
        // Blocked so that filling and selecting item 0 call no chooseColor.
        const QSignalBlocker quiet(list);
        list->addItems(items);
        list->setCurrentIndex(0);
    }
}

void TableEditor::chooseColor(int list, int item) {
    // Item 0, the not-specified entry, leaves the swatch and stored colour as they were; choices()
    // recognises it by the list's text.
    if (item < 1 || item > int(m_listColors.size()))
        return;
    // Item k shows m_listColors[k - 1], since the list has one extra entry at the front.
    m_swatchColor[list] = m_listColors[item - 1];
    QPalette palette = m_swatches[list]->palette();
    palette.setColor(QPalette::Window, qColorOf(m_swatchColor[list]));
    m_swatches[list]->setPalette(palette);
}

void TableEditor::mixColor(int list) {
    // A cancelled dialog still yields the colour it holds: the previous one.
    m_host.platform().showColorDialog(this, m_colorDialog);
    const ColorValue color = colorValueOf(m_colorDialog.color);

    ++m_mixedCount;
    QVector<ColorValue>& mixed = m_host.state().TableColor;
    // Only grows, keeping index 0 and earlier colours: with a count of 2 the count becomes 3 and
    // the vector has at least 4 entries, the new colour going to index 3.
    mixed.resize(qMax<qsizetype>(mixed.size(), m_mixedCount + 1));
    mixed[m_mixedCount] = color;
    m_listColors.push_back(color);
    // Added to every list so each list's items stay in step with m_listColors.
    for (QComboBox* combo : m_colorLists)
        combo->addItem(QStringLiteral("カラー%1").arg(m_mixedCount));
    // Selecting the new item emits currentIndexChanged, so chooseColor paints this list's swatch.
    m_colorLists[list]->setCurrentIndex(m_colorLists[list]->count() - 1);
}

TableChoices TableEditor::choices() const {
    auto color = [this](int list) -> std::optional<ColorValue> {
        if (m_colorLists[list]->currentText() == notSpecifiedText())
            return std::nullopt;
        return m_swatchColor[list];
    };
    auto size = [](const QLineEdit* box, const QComboBox* unit) {
        // Unit item 1 is the percent entry; item 0 means pixels.
        return SizeChoice{box->text(), unit->currentIndex() == 1};
    };
    // A list with no selection (-1) counts as item 0; the item index becomes the CellAlign value,
    // so positionItems' order is its order.
    auto align = [](const QComboBox* list) { return CellAlign(qMax(list->currentIndex(), 0)); };

    TableChoices c;
    c.table = {color(2), color(3), size(m_tableSizeBoxes[0], m_tableSizeUnits[0]),
               size(m_tableSizeBoxes[1], m_tableSizeUnits[1]), align(m_tablePositionList)};
    c.row = {color(0), color(5), size(m_rowSizeBoxes[0], m_rowSizeUnits[0]),
             size(m_rowSizeBoxes[1], m_rowSizeUnits[1]), align(m_rowAlignList)};
    c.cell = {color(1), color(4), size(m_cellSizeBoxes[0], m_cellSizeUnits[0]),
              size(m_cellSizeBoxes[1], m_cellSizeUnits[1]), align(m_cellAlignList)};
    // Box texts go through as typed, including the not-specified text; composeTable judges them
    // and reports any error.
    c.border = m_borderBox->text();
    c.cellSpacing = m_cellSpacingBox->text();
    c.cellPadding = m_cellPaddingBox->text();
    c.rowCount = m_rowCountBox->text();
    c.cellCount = m_cellCountBox->text();
    c.noWrap = m_noWrapCheck->isChecked();
    c.noIndent = m_noIndentCheck->isChecked();
    // The editor's line break style is passed so the markup matches the document.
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
        // Only the number boxes are watched line edits here, so every watched one takes digits
        // only; returning true swallows the key.
        if (qobject_cast<QLineEdit*>(watched))
            return isRefusedNumberKey(key);
        if (qobject_cast<QComboBox*>(watched))
            return isTypedListKey(key);
    } else if (event->type() == QEvent::FocusOut) {
        // A box left empty shows the not-specified text again, so it never stays blank; the
        // focus-out event itself still reaches the base class.
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && box->text().isEmpty())
            box->setText(notSpecifiedText());
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mirevo
