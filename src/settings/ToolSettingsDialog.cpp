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
        buttons[i] = new QRadioButton(captions[i], frame);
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
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* page1 = new QWidget;
    page1->setObjectName(QStringLiteral("Pic1"));
    auto* page1Layout = new QVBoxLayout(page1);
    page1Layout->addWidget(choiceFrame(
        "Fm2", QStringLiteral("ツールボックス－フォーカス"), m_Optool, {"Optool0", "Optool1"},
        {QStringLiteral("マウスを乗せると自動的にフォーカスを移動する"),
         QStringLiteral("マウスを乗せてもフォーカスを移動しない")}));
    page1Layout->addWidget(choiceFrame("Fm3", QStringLiteral("ツールボックス－表示"), m_Optbvis,
                                       {"Optbvis0", "Optbvis1"},
                                       {QStringLiteral("起動時にツールボックスを表示する"),
                                        QStringLiteral("起動時にツールボックスを表示しない")}));
    page1Layout->addWidget(choiceFrame("Frame2", QStringLiteral("パレット－表示"), m_Option1,
                                       {"Option10", "Option11"},
                                       {QStringLiteral("標準カラーパレットを使用する"),
                                        QStringLiteral("カスタム色指定パレットを使用する")}));
    page1Layout->addStretch();

    auto* page2 = new QWidget;
    page2->setObjectName(QStringLiteral("Pic2"));
    auto* page2Layout = new QVBoxLayout(page2);
    auto* frame1 = new QGroupBox;
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frame1Layout = new QVBoxLayout(frame1);
    m_Check[1] = new QCheckBox(QStringLiteral("追加色リストを保存する"), frame1);
    m_Check[1]->setObjectName(QStringLiteral("Check1"));
    m_Check[2] = new QCheckBox(QStringLiteral("リンクファイルリストを保存する"), frame1);
    m_Check[2]->setObjectName(QStringLiteral("Check2"));
    frame1Layout->addWidget(m_Check[1]);
    frame1Layout->addWidget(m_Check[2]);
    page2Layout->addWidget(frame1);
    page2Layout->addStretch();

    // The tabs keep both pages' controls alive, so OK reads both.
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("Tabs"));
    m_pages->addTab(page1, QStringLiteral("表示"));
    m_pages->addTab(page2, QStringLiteral("設定保存"));
    m_pages->setCurrentIndex(0);

    m_Command1 = new QPushButton(QStringLiteral("OK"));
    m_Command1->setObjectName(QStringLiteral("Command1"));
    m_Command2 = new QPushButton(QStringLiteral("キャンセル"));
    m_Command2->setObjectName(QStringLiteral("Command2"));
    // Enter (away from OK) and Escape both discard, as キャンセル does.
    m_Command2->setDefault(true);
    connect(m_Command1, &QPushButton::clicked, this, &ToolSettingsDialog::accept);
    connect(m_Command2, &QPushButton::clicked, this, &ToolSettingsDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_Command1);
    buttons->addWidget(m_Command2);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_Optool[state.ToolBoxFocus ? 0 : 1]->setChecked(true);
    m_Optbvis[state.ToolBoxVisibility ? 0 : 1]->setChecked(true);
    m_Check[1]->setChecked(state.SaveColor);
    m_Check[2]->setChecked(state.SaveLink);
    m_Option1[state.Palette ? 0 : 1]->setChecked(true);
}

void ToolSettingsDialog::accept() {
    m_state.SaveColor = m_Check[1]->isChecked();
    m_state.SaveLink = m_Check[2]->isChecked();
    m_state.ToolBoxVisibility = m_Optbvis[0]->isChecked();
    m_state.ToolBoxFocus = m_Optool[0]->isChecked();
    m_state.Palette = m_Option1[0]->isChecked();
    QDialog::accept();
}

} // namespace mirevo
