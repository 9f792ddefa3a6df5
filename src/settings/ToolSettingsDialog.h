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
    QRadioButton* m_Optool[2] = {};
    QRadioButton* m_Optbvis[2] = {};
    QRadioButton* m_Option1[2] = {};
    QCheckBox* m_Check[3] = {}; // 1 and 2 are used
    QPushButton* m_Command1 = nullptr;
    QPushButton* m_Command2 = nullptr;
};

} // namespace mirevo
