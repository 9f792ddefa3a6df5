#pragma once
// The main window: the editor, its menus and toolbars, start-up and shut-down.
#include "app/DocumentWindow.h"
#include "app/MainMenu.h"
#include "desktop/EditorHost.h"
#include "state/SharedState.h"

#include <QMainWindow>
#include <memory>

namespace mirevo {

class AttributeToolbar;
class CommandToolbar;
class DocumentRecovery;
class DocumentSession;
class EditCommands;
class OutputCommands;
class Platform;
class TagToolbar;
class EditorView;

// What start-up is given from outside.
struct StartOptions {
    QString settingsPath;    // the settings file
    QString programFolder;   // the help file's folder
    QString commandLinePath; // the document named on the command line, or empty
    QString recoveryFolder;  // where copies of unsaved work are kept; empty: none
};

class MainWindow : public QMainWindow, public EditorHost, public DocumentWindow {
    Q_OBJECT
public:
    MainWindow(SharedState& state, Platform& platform, StartOptions options, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up: everything that happens before the window is first shown.
    void load();
    // Start-up once the window is shown: the copies of unsaved work left by a
    // crash, then the document named on the command line.
    void openStartDocument();

    SharedState& state() override { return m_state; }
    Platform& platform() override { return m_platform; }
    const StartOptions& options() const { return m_options; }
    Settings& settings() override { return m_settings; }
    const MainMenu& menu() const { return m_menu; }
    EditorView* editor() const override { return m_editor; }
    QWidget* hostWindow() override { return this; }
    QComboBox* colorList() override;
    void chooseColorEntry(int listIndex) override;
    TagToolbar* tagToolbar() const { return m_tagToolbar; }
    AttributeToolbar* attributeToolbar() const { return m_attributeToolbar; }
    CommandToolbar* commandToolbar() const { return m_commandToolbar; }
    // The Save and Preview commands: one action each, in the menu and on the toolbar.
    QAction* saveButton() const { return m_menu.saveAction; }
    QAction* previewButton() const { return m_menu.previewAction; }
    DocumentSession& documents() { return *m_documents; }
    // Nothing when the program keeps no recovery copies.
    DocumentRecovery* recovery() const { return m_recovery; }
    OutputCommands& output() { return *m_output; }
    EditCommands& edits() { return *m_edits; }

    // The caption: the program's name, a full-width dash and the name.
    void setCaption(const QString& name) override;
    QString recoveryFolder() const override { return m_options.recoveryFolder; }
    // The text differs from the text last loaded, saved or created.
    bool isChanged() const;
    void pasteInsert(const QString& text, PasteFocus focus = PasteFocus::Standard) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    QMenu* createPopupMenu() override { return nullptr; }

private:
    void buildWindow();
    void setBusy(bool busy);
    void connectCommands();
    void onTextChanged();
    void toggleToolbar(QAction* item, QToolBar* toolbar);
    void loadSettings();
    void placeWindow();
    void showToolBoxAtStart();
    void fillColorListFromSettings();
    void saveSettings();
    void toolSettings();

    SharedState& m_state;
    Platform& m_platform;
    StartOptions m_options;
    Settings m_settings;
    MainMenu m_menu;
    EditorView* m_editor = nullptr;
    TagToolbar* m_tagToolbar = nullptr;
    AttributeToolbar* m_attributeToolbar = nullptr;
    CommandToolbar* m_commandToolbar = nullptr;
    std::unique_ptr<EditCommands> m_edits;
    std::unique_ptr<DocumentSession> m_documents;
    DocumentRecovery* m_recovery = nullptr;
    std::unique_ptr<OutputCommands> m_output;
    bool m_toolBoxAtShow = false;
};

} // namespace mirevo
