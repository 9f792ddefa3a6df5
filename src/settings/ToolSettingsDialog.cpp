/*
 * Builds a fixed-size, two-page dialog whose controls mirror five options of SharedState and
 * writes them back only on OK. The constructor builds the display page from three two-choice
 * frames and the save page from two check boxes, then sets every control from state. For each
 * pair, index 0 means the option is on. accept copies all five controls into state before closing;
 * Cancel and Escape leave state as it was.
 */
#include "settings/ToolSettingsDialog.h"

#include "state/SharedState.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace mirevo {

namespace {

// A frame holding two choices, of which exactly one is selected.
QGroupBox* choiceFrame(const char* name, const QString& title, QRadioButton* (&buttons)[2],
                       const char* (&&names)[2], const QString (&&captions)[2]) {
    auto* frame = new QGroupBox(title);
    frame->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(frame);
    for (int i = 0; i < 2; ++i) {
        // Radio buttons sharing the frame as parent exclude each other, so checking one clears the
        // other. Neither button starts checked until the constructor picks one.
        buttons[i] = new QRadioButton(captions[i], frame);
        // names[i] and captions[i] both go to buttons[i], so each caller lists the "on" choice
        // first in both lists.
        buttons[i]->setObjectName(QLatin1String(names[i]));
        layout->addWidget(buttons[i]);
    }
    return frame;
}

} // namespace

ToolSettingsDialog::ToolSettingsDialog(SharedState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state) {
    setWindowTitle(QStringLiteral("ツール設定"));
    // These hints keep only the title and a close button. Together with the fixed-size layout
    // constraint below, the dialog cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* displayPage = new QWidget;
    displayPage->setObjectName(QStringLiteral("displayPage"));
    auto* displayLayout = new QVBoxLayout(displayPage);
    // The first choice, following the mouse, stands for ToolBoxFocus true. The same holds for
    // showing the tool box and for the standard palette in the next two frames.
    displayLayout->addWidget(
        choiceFrame("focusFrame", QStringLiteral("ツールボックス－フォーカス"), m_focusOptions,
                    {"followFocusOption", "keepFocusOption"},
                    {QStringLiteral("マウスを乗せると自動的にフォーカスを移動する"),
                     QStringLiteral("マウスを乗せてもフォーカスを移動しない")}));
    displayLayout->addWidget(choiceFrame("toolBoxFrame", QStringLiteral("ツールボックス－表示"),
                                         m_toolBoxOptions,
                                         {"showToolBoxOption", "hideToolBoxOption"},
                                         {QStringLiteral("起動時にツールボックスを表示する"),
                                          QStringLiteral("起動時にツールボックスを表示しない")}));
    displayLayout->addWidget(choiceFrame("paletteFrame", QStringLiteral("パレット－表示"),
                                         m_paletteOptions,
                                         {"standardPaletteOption", "customPaletteOption"},
                                         {QStringLiteral("標準カラーパレットを使用する"),
                                          QStringLiteral("カスタム色指定パレットを使用する")}));
    displayLayout->addStretch();

    auto* savePage = new QWidget;
    savePage->setObjectName(QStringLiteral("savePage"));
    auto* savePageLayout = new QVBoxLayout(savePage);
    auto* saveFrame = new QGroupBox;
    saveFrame->setObjectName(QStringLiteral("saveFrame"));
    auto* saveFrameLayout = new QVBoxLayout(saveFrame);
    // The check boxes map straight to SaveColor and SaveLink. SaveSettings writes the added
    // colours or the link list empty when its box is off.
    m_saveColorsCheck = new QCheckBox(QStringLiteral("追加色リストを保存する"), saveFrame);
    m_saveColorsCheck->setObjectName(QStringLiteral("saveColorsCheck"));
    m_saveLinksCheck = new QCheckBox(QStringLiteral("リンクファイルリストを保存する"), saveFrame);
    m_saveLinksCheck->setObjectName(QStringLiteral("saveLinksCheck"));
    saveFrameLayout->addWidget(m_saveColorsCheck);
    saveFrameLayout->addWidget(m_saveLinksCheck);
    savePageLayout->addWidget(saveFrame);
    savePageLayout->addStretch();

    // The tabs keep both pages' controls alive, so OK reads both.
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->addTab(displayPage, QStringLiteral("表示"));
    m_pages->addTab(savePage, QStringLiteral("設定保存"));
    m_pages->setCurrentIndex(0);

    m_okButton = new QPushButton(QStringLiteral("OK"));
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_cancelButton = new QPushButton(QStringLiteral("キャンセル"));
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // Enter (away from OK) and Escape both discard, as キャンセル does.
    m_cancelButton->setDefault(true);
    // The connection names the override, so OK runs ToolSettingsDialog::accept and stores the
    // options before closing.
    connect(m_okButton, &QPushButton::clicked, this, &ToolSettingsDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &ToolSettingsDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so the tab pages and buttons set its
    // size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // This runs only once all controls exist. For example, ToolBoxFocus false checks
    // m_focusOptions[1], keepFocusOption.
    m_focusOptions[state.ToolBoxFocus ? 0 : 1]->setChecked(true);
    m_toolBoxOptions[state.ToolBoxVisibility ? 0 : 1]->setChecked(true);
    m_saveColorsCheck->setChecked(state.SaveColor);
    m_saveLinksCheck->setChecked(state.SaveLink);
    m_paletteOptions[state.Palette ? 0 : 1]->setChecked(true);
}

void ToolSettingsDialog::accept() {
    // State is written before QDialog::accept because that call emits accepted and finished. Code
    // reacting to those signals must already see the new values.
    m_state.SaveColor = m_saveColorsCheck->isChecked();
    m_state.SaveLink = m_saveLinksCheck->isChecked();
    m_state.ToolBoxVisibility = m_toolBoxOptions[0]->isChecked();
    m_state.ToolBoxFocus = m_focusOptions[0]->isChecked();
    m_state.Palette = m_paletteOptions[0]->isChecked();
    QDialog::accept();
}

} // namespace mirevo
