#pragma once
// A stand-in for the main window, for testing a window that produces markup
// without the whole program: an editor, a colour list, the scripted services
// and a record of every insertion.
#include "desktop/EditorHost.h"
#include "desktop/ScriptedPlatform.h"
#include "editor/EditorView.h"

#include <QComboBox>
#include <QVBoxLayout>
#include <QWidget>

namespace mirevo::test {

class FakeEditorHost : public QWidget, public EditorHost {
public:
    struct Insertion {
        QString text;
        PasteFocus focus;
    };

    FakeEditorHost() {
        auto* layout = new QVBoxLayout(this);
        m_colorList = new QComboBox(this);
        m_editor = new EditorView(this);
        layout->addWidget(m_colorList);
        layout->addWidget(m_editor);
    }

    QWidget* hostWindow() override { return this; }
    EditorView* editor() const override { return m_editor; }
    SharedState& state() override { return m_state; }
    Platform& platform() override { return m_platform; }
    ScriptedPlatform& scripted() { return m_platform; }

    // Records the insertion and performs it as the main window would.
    void pasteInsert(const QString& text, PasteFocus focus = PasteFocus::Standard) override {
        insertions.push_back({text, focus});
        mirevo::pasteInsert(*m_editor, this, text, focus);
    }

    QComboBox* colorList() override { return m_colorList; }
    void chooseColorEntry(int listIndex) override { chosenEntries.push_back(listIndex); }

    std::vector<Insertion> insertions;
    std::vector<int> chosenEntries;

private:
    SharedState m_state;
    ScriptedPlatform m_platform;
    EditorView* m_editor;
    QComboBox* m_colorList;
};

} // namespace mirevo::test
