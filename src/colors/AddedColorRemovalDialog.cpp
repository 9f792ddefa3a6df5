/*
 * Shows each added-colour slot as a swatch beside a check box in a fixed-size dialog, and on OK
 * passes the ticked slots to removeAddedColors before closing. Only the rows before the first free
 * slot show their text and colour and can be ticked; later rows stay disabled and read "なし".
 * okCancelRow already makes Cancel the default and connects it to reject, so only OK is wired
 * here.
 */
#include "colors/AddedColorRemovalDialog.h"

#include "colors/AddedColors.h"
#include "colors/ColorMath.h"
#include "colors/DialogParts.h"
#include "markup/ColorSwatch.h"
#include "desktop/EditorHost.h"
#include "desktop/Fonts.h"
#include "desktop/Measures.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirevo {

AddedColorRemovalDialog::AddedColorRemovalDialog(EditorHost& host, QWidget* parent)
    : QDialog(parent)
    , m_host(host) {
    setObjectName(QStringLiteral("AddedColorRemovalDialog"));
    makeFixedDialog(this, QStringLiteral("色追加リストの削除"));

    auto* frame = new QGroupBox(QStringLiteral("削除する追加色"), this);
    frame->setObjectName(QStringLiteral("removalFrame"));
    // The minimum width is 3645 twips less 120 twips on each side, converted to pixels.
    frame->setMinimumWidth(twipsToPixels(3645 - 2 * 120));
    auto* rows = new QGridLayout(frame);
    // Column 2 holds no widget; its stretch takes any spare width, so the swatches and boxes keep
    // to the left.
    rows->setColumnStretch(2, 1);
    rows->setVerticalSpacing(twipsToPixels(360) - twipsToPixels(255));
    QFont bold = uiFont(12);
    bold.setBold(true);
    const SharedState& state = host.state();
    bool listed = true; // rows up to the first free slot show their colour
    for (int i = 0; i < SharedState::AddedColorSlots; ++i) {
        auto* pic = new ColorSwatch(frame);
        pic->setObjectName(QStringLiteral("swatch(%1)").arg(i));
        pic->setFixedSize(twipsToPixels(255), twipsToPixels(255));
        pic->setColor(palette().color(QPalette::Window));
        auto* check = new QCheckBox(QStringLiteral("なし"), frame);
        check->setObjectName(QStringLiteral("removeCheck(%1)").arg(i));
        check->setFont(bold);
        check->setEnabled(false);
        // Example: slot texts "00FF00", "", "0000FF" enable row 0 only. Row 2 stays disabled
        // though its slot has text, since `listed` never turns true again.
        listed = listed && !state.ColorText[std::size_t(i)].isEmpty();
        if (listed) {
            check->setText(state.ColorText[std::size_t(i)]);
            check->setEnabled(true);
            pic->setColor(toQColor(state.Color[std::size_t(i)]));
        }
        rows->addWidget(pic, i, 0);
        rows->addWidget(check, i, 1);
        m_swatches[std::size_t(i)] = pic;
        m_removeChecks[std::size_t(i)] = check;
    }

    const OkCancelRow buttons = okCancelRow(this);
    m_okButton = buttons.ok;
    m_cancelButton = buttons.cancel;
    connect(m_okButton, &QPushButton::clicked, this, &AddedColorRemovalDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons.layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AddedColorRemovalDialog::accept() {
    SlotMarks remove{};
    for (int i = 0; i < SharedState::AddedColorSlots; ++i) {
        QCheckBox* check = m_removeChecks[std::size_t(i)];
        // Disabled rows never count, so marks past the used slots stay false.
        remove[std::size_t(i)] = check->isEnabled() && check->isChecked();
    }
    // The slots and the list change before the dialog closes with the Accepted result.
    removeAddedColors(m_host, remove);
    QDialog::accept();
}

} // namespace mirevo
