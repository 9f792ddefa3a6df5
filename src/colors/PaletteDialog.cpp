/*
 * Shows a modal dialog with one 72-swatch page of the 216-colour palette at a time and hands the
 * picked colour to takePickedColor on OK. The constructor lays out a preview swatch and
 * colour-text label, the swatch grid, the add-to-list box, three page options and the OK and
 * Cancel row. showPage recolours the same 72 swatches from the chosen page. pick records the
 * clicked entry of the current page, and ok stores it, staying open when the list is full. Both
 * closing paths give the main editor the focus back.
 */
#include "colors/PaletteDialog.h"

#include "colors/ColorChoice.h"
#include "colors/DialogParts.h"
#include "colors/SwatchButton.h"
#include "desktop/EditorHost.h"
#include "desktop/Measures.h"
#include "desktop/Platform.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mirevo {

namespace {

constexpr int SwatchTwips = 255;
constexpr int PitchTwips = 240; // neighbouring swatches share their border line

} // namespace

PaletteDialog::PaletteDialog(EditorHost& host, QWidget* parent)
    : QDialog(parent)
    , m_host(host)
    , m_palette(buildPalette()) {
    setObjectName(QStringLiteral("PaletteDialog"));
    makeFixedDialog(this, QStringLiteral("色指定パレット"));

    m_preview = new ColorSwatch(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFixedSize(twipsToPixels(375), twipsToPixels(375));
    m_preview->setColor(palette().color(QPalette::Window));
    m_colorText = colorTextLabel(QStringLiteral("colorText"), this);
    auto* top = new QHBoxLayout;
    top->addWidget(m_preview);
    top->addWidget(m_colorText, 1);

    // Twelve columns and six rows of swatches in a frame without caption.
    auto* grid = new QGroupBox(this);
    grid->setObjectName(QStringLiteral("swatchFrame"));
    auto* gridLayout = new QHBoxLayout(grid);
    auto* field = new QWidget(grid);
    // Swatch k sits at column k % 12 and row k / 12, one pitch apart, so swatch 13 is at column 1,
    // row 1. Because the pitch is 15 twips less than the side, neighbours overlap.
    const int pitch = twipsToPixels(PitchTwips);
    const int side = twipsToPixels(SwatchTwips);
    // The field fits eleven pitches plus one swatch across and five pitches plus one swatch down,
    // the six rows of a page.
    field->setFixedSize(pitch * (PaletteColumns - 1) + side,
                        pitch * (PalettePage / PaletteColumns - 1) + side);
    for (int k = 0; k < PalettePage; ++k) {
        auto* swatch = new SwatchButton(field);
        swatch->setObjectName(QStringLiteral("swatch(%1)").arg(k));
        swatch->setGeometry(pitch * (k % PaletteColumns), pitch * (k / PaletteColumns), side, side);
        // A swatch only reports its position; pick maps it to a palette entry through the current
        // page.
        connect(swatch, &SwatchButton::clicked, this, [this, k] { pick(k); });
        m_swatches[std::size_t(k)] = swatch;
    }
    gridLayout->addWidget(field, 0, Qt::AlignCenter);

    m_addToListCheck = new QCheckBox(QStringLiteral("色の選択リストに追加する（10色まで）"), this);
    m_addToListCheck->setObjectName(QStringLiteral("addToListCheck"));

    auto* pages = new QGroupBox(QStringLiteral("他のパレット"), this);
    pages->setObjectName(QStringLiteral("pageFrame"));
    // The frame's font starts from the dialog's own font, which makeFixedDialog set.
    QFont bold = pages->font();
    bold.setBold(true);
    pages->setFont(bold);
    auto* pagesLayout = new QHBoxLayout(pages);
    // Only the frame's caption is bold.
    QFont plain = bold;
    plain.setBold(false);
    const QString captions[] = {QStringLiteral("１ページ"), QStringLiteral("２ページ"),
                                QStringLiteral("３ページ")};
    for (int p = 0; p < 3; ++p) {
        auto* op = new QRadioButton(captions[p], pages);
        op->setObjectName(QStringLiteral("pageOption(%1)").arg(p));
        op->setFont(plain);
        connect(op, &QRadioButton::clicked, this, [this, p] { showPage(p); });
        pagesLayout->addWidget(op);
        m_pageOptions[std::size_t(p)] = op;
    }

    const OkCancelRow buttons = okCancelRow(this);
    m_okButton = buttons.ok;
    m_cancelButton = buttons.cancel;
    connect(m_okButton, &QPushButton::clicked, this, &PaletteDialog::ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid);
    layout->addWidget(m_addToListCheck);
    layout->addWidget(pages);
    layout->addLayout(buttons.layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // setChecked emits no clicked signal, so page 0 is shown by the explicit showPage call below.
    m_pageOptions[0]->setChecked(true);
    QWidget* owner = host.hostWindow();
    // The dialog opens at an offset of 1500 by 1000 twips from the main window's frame corner.
    move(owner->frameGeometry().topLeft() + QPoint(twipsToPixels(1500), twipsToPixels(1000)));
    showPage(0);
}

void PaletteDialog::showPage(int page) {
    m_page = page;
    for (int k = 0; k < PalettePage; ++k) {
        // Page p shows entries 72·p to 72·p + 71; on page 1, swatch 5 shows entry 77.
        const Rgb& c = m_palette[std::size_t(paletteEntry(page, k))];
        m_swatches[std::size_t(k)]->setColor(QColor(c.red, c.green, c.blue));
    }
}

void PaletteDialog::pick(int swatch) {
    // Until a swatch is clicked, OK stores nothing and just closes.
    m_picked = true;
    const Rgb& c = m_palette[std::size_t(paletteEntry(m_page, swatch))];
    m_colorText->setText(colorText(c));
    m_pickedValue = colorValue(c);
    // The preview copies the swatch's colour, which showPage set from this same entry.
    m_preview->setColor(m_swatches[std::size_t(swatch)]->color());
}

void PaletteDialog::ok() {
    if (m_picked) {
        // The label holds the six hex digits that pick wrote, and they become the colour's text in
        // the list and slots.
        const PickOutcome outcome = takePickedColor(m_host, m_colorText->text(), m_pickedValue,
                                                    m_addToListCheck->isChecked());
        if (outcome == PickOutcome::ListFull) {
            m_host.platform().message(this, QStringLiteral("これ以上リストに追加できません"),
                                      MsgIcon::Exclamation);
            // The dialog stays open with the box cleared, so a second OK makes the colour the
            // selected one without adding it.
            m_addToListCheck->setChecked(false);
            return;
        }
        // A Selected outcome emits nothing; only a colour that joined the list emits colorAdded.
        if (outcome == PickOutcome::Added)
            emit colorAdded();
    }
    accept();
    focusEditor(m_host);
}

void PaletteDialog::reject() {
    // Cancel, Enter through the default Cancel button and closing the window all end here.
    QDialog::reject();
    focusEditor(m_host);
}

void PaletteDialog::keyPressEvent(QKeyEvent* event) {
    // Escape belongs to no button here; Enter goes to the default, キャンセル.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Accepting the event keeps QDialog from handling Escape, which would reject the dialog;
        // Escape with modifiers is passed on.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace mirevo
