/*
 * Builds a fixed-size dialog with one row per added-colour slot, each row a swatch beside a check
 * box, and on OK removes the slots whose boxes are ticked. Rows up to the first free slot carry
 * that slot's text and colour and can be ticked. Every later row stays disabled, reading "なし" on
 * the window background. accept gathers the ticks into SlotMarks for removeAddedColors, which
 * updates both the colour list and the slots, and only then closes the dialog.
 */
#include "colors/AddedColorRemoval.h"

#include "colors/AddedColors.h"
#include "colors/ColorMath.h"
#include "colors/DialogParts.h"
#include "markup/ColorSwatch.h"
#include "platform/EditorHost.h"
#include "platform/Fonts.h"
#include "platform/Measures.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirevo {

Form6::Form6(EditorHost& host, QWidget* parent)
    : QDialog(parent)
    , m_host(host) {
    setObjectName(QStringLiteral("Form6"));
    makeFixedDialog(this, QStringLiteral("色追加リストの削除"));

    auto* frame = new QGroupBox(QStringLiteral("削除する追加色"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* rows = new QGridLayout(frame);
    // The gap is the 360-twip row step less the 255-twip swatch height, each converted on its own,
    // so each row starts one swatch plus this gap below the last.
    rows->setVerticalSpacing(twipsToPixels(360) - twipsToPixels(255));
    QFont bold = uiFont(12);
    bold.setBold(true);
    const SharedState& state = host.state();
    bool listed = true; // rows up to the first free slot show their colour
    for (int i = 0; i < SharedState::AddedColorSlots; ++i) {
        auto* pic = new ColorSwatch(frame);
        pic->setObjectName(QStringLiteral("Pic(%1)").arg(i));
        pic->setFixedSize(twipsToPixels(255), twipsToPixels(255));
        pic->setColor(palette().color(QPalette::Window));
        auto* check = new QCheckBox(QStringLiteral("なし"), frame);
        check->setObjectName(QStringLiteral("Check(%1)").arg(i));
        check->setFont(bold);
        check->setEnabled(false);
        // Once a free slot is met, `listed` stays false. With slot texts "FF0000", "", "00FF00"
        // only row 0 is enabled, just as usedColorSlots counts 1.
        listed = listed && !state.ColorText[std::size_t(i)].isEmpty();
        if (listed) {
            check->setText(state.ColorText[std::size_t(i)]);
            check->setEnabled(true);
            pic->setColor(toQColor(state.Color[std::size_t(i)]));
        }
        rows->addWidget(pic, i, 0);
        rows->addWidget(check, i, 1);
        m_pic[std::size_t(i)] = pic;
        m_check[std::size_t(i)] = check;
    }

    m_command1 = namedButton("Command1", QStringLiteral("OK"), this);
    m_command2 = namedButton("Command2", QStringLiteral("キャンセル"), this);
    // Enter and Escape both cancel.
    m_command2->setDefault(true);
    connect(m_command1, &QPushButton::clicked, this, &Form6::accept);
    connect(m_command2, &QPushButton::clicked, this, &Form6::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_command1);
    buttons->addWidget(m_command2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void Form6::accept() {
    SlotMarks remove{};
    for (int i = 0; i < SharedState::AddedColorSlots; ++i) {
        QCheckBox* check = m_check[std::size_t(i)];
        // Requiring isEnabled keeps every mark past the used slots false, so removeAddedColors
        // only sees marks on listed colours.
        remove[std::size_t(i)] = check->isEnabled() && check->isChecked();
    }
    // Removal runs before QDialog::accept, so the list and slots are already changed when exec
    // returns.
    removeAddedColors(m_host, remove);
    QDialog::accept();
}

} // namespace mirevo
