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

    QComboBox* keywordBox() const { return m_historyBoxes[KeywordHistory]; }
    QComboBox* replacementBox() const { return m_historyBoxes[ReplacementHistory]; }
    QCheckBox* fromTopCheck() const { return m_fromTopCheck; }
    QCheckBox* matchCaseCheck() const { return m_matchCaseCheck; }
    QCheckBox* replaceAllCheck() const { return m_replaceAllCheck; }
    QPushButton* findButton() const { return m_findButton; }
    QPushButton* findNextButton() const { return m_findNextButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* replaceButton() const { return m_replaceButton; }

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
    enum History { KeywordHistory = 0, ReplacementHistory = 1 };
    void record(History box);
    void focusEditor();
    void message(const QString& text);
    void restoreToolBoxFocus();

    EditorHost& m_host;
    SharedState& m_state;
    std::array<QComboBox*, 2> m_historyBoxes{};
    QCheckBox* m_fromTopCheck = nullptr;
    QCheckBox* m_matchCaseCheck = nullptr;
    QCheckBox* m_replaceAllCheck = nullptr;
    QPushButton* m_findButton = nullptr;
    QPushButton* m_findNextButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_replaceButton = nullptr;
    qsizetype m_searchStart = 1;
    qsizetype m_lastFound = 1;
    bool m_toolBoxFocusWasOn = false;
    bool m_restored = false;
};

} // namespace mirevo
