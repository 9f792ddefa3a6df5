#pragma once
// ToolSettingsDialog, the tool settings dialog: lets the user change five options of
// SharedState (focus following, the tool box at start-up, which colour dialog
// opens, and whether the added colours and the link list are kept).
#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace mirevo {

struct SharedState;

class ToolSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // Shows the options as they stand in state, on the first page.
    explicit ToolSettingsDialog(SharedState& state, QWidget* parent = nullptr);

    // OK: stores all five options, from both pages, and closes.
    void accept() override;

private:
    SharedState& m_state;
    QTabWidget* m_pages = nullptr;
    QRadioButton* m_focusOptions[2] = {};
    QRadioButton* m_toolBoxOptions[2] = {};
    QRadioButton* m_paletteOptions[2] = {};
    QCheckBox* m_saveColorsCheck = nullptr;
    QCheckBox* m_saveLinksCheck = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace mirevo
