#pragma once
// AddedColorRemovalDialog: removes the ticked added colours from the list of added colours.
#include "state/SharedState.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;

namespace mirevo {

class ColorSwatch;
class EditorHost;

class AddedColorRemovalDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddedColorRemovalDialog(EditorHost& host, QWidget* parent = nullptr);

    // OK: removes the ticked colours and closes.
    void accept() override;

private:
    EditorHost& m_host;
    std::array<ColorSwatch*, SharedState::AddedColorSlots> m_swatches{};
    std::array<QCheckBox*, SharedState::AddedColorSlots> m_removeChecks{};
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace mirevo
