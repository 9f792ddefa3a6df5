#pragma once
// FindReplaceWindow: the find and replace window, modeless beside the editor.
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace mirevo {

class EditorHost;
struct SharedState;

class FindReplaceWindow : public QWidget {
    Q_OBJECT
public:
    // Takes the keyword from the editor's selection and the histories from
    // the shared state; focus following of the tool box is off until closed.
    FindReplaceWindow(EditorHost& host, QWidget* parent);
    ~FindReplaceWindow() override;

    // 0 keyword, 1 replacement.
    QComboBox* Combo1(int index) const { return m_combo.at(std::size_t(index)); }
    // 0 from the top, 1 match case, 2 replace all.
    QCheckBox* Check1(int index) const { return m_check.at(std::size_t(index)); }
    // 0 find, 1 find next, 2 close, 3 replace.
    QPushButton* Command1(int index) const { return m_command.at(std::size_t(index)); }

    qsizetype LastFound() const { return m_lastFound; }
    qsizetype SearchStart() const { return m_searchStart; }
    bool toolBoxFocusWasOn() const { return m_toolBoxFocusWasOn; }

    // One search step: the 1-based position of the keyword at or after the
    // 1-based start, selected in the editor; 0 and the message when absent.
    qsizetype FindKeyword(qsizetype start, const QString& keyword, const QString& failMessage);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void find(bool next);
    void replace();
    void record(int box);
    void focusEditor();
    void message(const QString& text);
    void restoreToolBoxFocus();

    EditorHost& m_host;
    SharedState& m_state;
    std::array<QComboBox*, 2> m_combo{};
    std::array<QCheckBox*, 3> m_check{};
    std::array<QPushButton*, 4> m_command{};
    qsizetype m_searchStart = 1;
    qsizetype m_lastFound = 1;
    bool m_toolBoxFocusWasOn = false;
    bool m_restored = false;
};

} // namespace mirevo
