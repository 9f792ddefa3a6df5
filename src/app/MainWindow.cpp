/*
 * Assembles the main window: an EditorView in the centre, the tag, attribute and command toolbars
 * above it, and the MainMenu. It then creates the edit, document and output command objects and,
 * optionally, a recovery helper, and connects menu actions and editor signals to them. Each
 * feature area is wired by a free function that receives the menu actions it uses. load() prepares
 * the shared state from the settings file, and openStartDocument() then opens a recovered or
 * command-line document. closeEvent() asks the document session whether to close and writes the
 * settings back every time.
 */
#include "app/MainWindow.h"

#include "app/AreaWiring.h"
#include "app/DocumentRecovery.h"
#include "app/DocumentSession.h"
#include "app/EditCommands.h"
#include "app/ListWiring.h"
#include "app/OutputCommands.h"
#include "colors/AddedColors.h"
#include "markup/AttributeToolbar.h"
#include "markup/ColorList.h"
#include "markup/CommandToolbar.h"
#include "markup/TagToolbar.h"
#include "desktop/Fonts.h"
#include "desktop/Measures.h"
#include "editor/EditorView.h"
#include "resources/Pictures.h"
#include "settings/SettingsFile.h"
#include "settings/ToolSettingsDialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace mirevo {

MainWindow::MainWindow(SharedState& state, Platform& platform, StartOptions options, QWidget* parent)
    : QMainWindow(parent)
    , m_state(state)
    , m_platform(platform)
    , m_options(std::move(options)) {
    // buildWindow must come first: the command objects and wiring calls below dereference m_editor
    // and the toolbars it creates.
    buildWindow();
    m_edits = std::make_unique<EditCommands>(*m_editor, this, m_platform);
    // The session must exist before OutputCommands and DocumentRecovery, which take it by
    // reference.
    m_documents = std::make_unique<DocumentSession>(*this, m_menu.documentItems());
    m_output = std::make_unique<OutputCommands>(*m_editor, this, m_platform, *m_documents,
                                                m_options.programFolder);
    // With an empty recovery folder, m_recovery stays null and every later use is skipped.
    if (!m_options.recoveryFolder.isEmpty()) {
        m_recovery = new DocumentRecovery(*m_documents, *m_editor, this, m_platform,
                                          m_options.recoveryFolder);
        // Each saved-state snapshot the session takes is forwarded to recovery through this hook.
        m_documents->savedStateTaken = [this] { m_recovery->savedStateTaken(); };
    }
    connectCommands();
    // Area wiring runs after connectCommands and receives the exact menu actions each area serves;
    // the list wiring also sets up focus following over the editor and the three toolbars.
    const MainMenu& m = m_menu;
    wireColorWindows(*this, m.colorDialogAction, m.removeAddedColorsAction, m_attributeToolbar,
                     m_commandToolbar);
    wireGeneratorWindows(*this, m.tableEditorAction, m.gradientTextAction);
    wireLinkWindows(*this, m.chooseLinkFilesAction, m.linkFileListAction);
    wireSearchWindows(*this, m.findReplaceAction, m.commentSearchAction);
    wireListWindows(*this, m.tagTextListAction, m.showToolBoxAction, m_tagToolbar,
                    m_attributeToolbar, m_commandToolbar);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildWindow() {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Mirevo"));
    setWindowIcon(picture(QStringLiteral("mirevo")));
    setFont(uiFont(9));
    move(twipsToPixels(60), twipsToPixels(630));
    resize(twipsToPixels(8640), twipsToPixels(8535));

    m_menu.build(menuBar(), this);

    m_editor = new EditorView(this);
    m_editor->setObjectName(QStringLiteral("editor"));
    m_editor->setFont(editorFont());
    setCentralWidget(m_editor);

    // The tag toolbar reaches the editor through this window's EditorHost side;
    // the attribute toolbar reports its clicks; the command toolbar shows the
    // menu's own actions, and each area adds the ones it owns.
    m_tagToolbar = new TagToolbar(*this, this);
    m_attributeToolbar = new AttributeToolbar(this);
    m_commandToolbar = new CommandToolbar(m_menu.commandActions(), this);
    // Three rows docked at the top; a hidden one leaves no gap.
    addToolBar(Qt::TopToolBarArea, m_tagToolbar);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_attributeToolbar);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_commandToolbar);
    // The edit commands act on the focused control, so the editor is their target from the start.
    m_editor->setFocus();
}

void MainWindow::connectCommands() {
    const MainMenu& m = m_menu;
    DocumentSession* docs = m_documents.get();
    OutputCommands* output = m_output.get();
    EditCommands* edits = m_edits.get();
    // This window is the context of each connection, so no slot runs after it is destroyed; the
    // captured command pointers belong to its unique_ptr members.
    auto on = [this](QAction* action, auto&& slot) {
        connect(action, &QAction::triggered, this, slot);
    };

    on(m.newHtmlAction, [docs] { docs->newHtml(); });
    on(m.newTextAction, [docs] { docs->newText(); });
    on(m.openAction, [docs] { docs->openDocument(QString(), true); });
    on(m.saveAction, [docs] { docs->save(); });
    on(m.saveAsAction, [docs] { docs->saveAs(); });
    on(m.printAction, [output] { output->print(); });
    // Recent item i opens recent entry i; i is captured by value so each item keeps its own.
    for (int i = 0; i < int(m.recentFileActions.size()); ++i)
        on(m.recentFileActions[i], [docs, i] { docs->openRecent(i); });
    // close() passes through closeEvent, so the unsaved-changes check applies here too.
    on(m.exitAction, [this] { close(); });

    on(m.undoAction, [edits] { edits->undo(); });
    on(m.redoAction, [edits] { edits->redo(); });
    // From here on, the redo item's availability follows the focused control, tracked through the
    // edit menu given with it.
    edits->followRedo(m.redoAction, m.editMenu);
    on(m.cutAction, [edits] { edits->cut(); });
    on(m.copyAction, [edits] { edits->copy(); });
    on(m.pasteAction, [edits] { edits->paste(); });
    on(m.deleteAction, [edits] { edits->deleteSelection(); });
    on(m.selectAllAction, [edits] { edits->selectAll(); });
    on(m.clearAllAction, [edits] { edits->deleteAll(); });
    on(m.fontAction, [edits] { edits->chooseFont(); });

    on(m.previewAction, [output] { output->preview(); });
    on(m.showTagToolbarAction, [this] { toggleToolbar(m_menu.showTagToolbarAction, m_tagToolbar); });
    on(m.showAttributeToolbarAction, [this] { toggleToolbar(m_menu.showAttributeToolbarAction, m_attributeToolbar); });
    on(m.toolSettingsAction, [this] { toolSettings(); });
    on(m.helpContentsAction, [output] { output->help(); });
    on(m.aboutAction, [output] { output->version(); });

    connect(m_editor, &EditorView::changed, this, &MainWindow::onTextChanged);
    connect(m_editor, &EditorView::shiftEnterPressed, this, [edits] { edits->insertLineBreakTag(); });
    connect(m_editor, &EditorView::dropped, this,
            [docs](const QMimeData* data) { docs->dropOnEditor(data); });
    // activated fires only on user selection, not when code sets the index, which is why load
    // calls chooseColorEntry itself.
    connect(m_commandToolbar->colorList(), &QComboBox::activated, this, &MainWindow::chooseColorEntry);
}

QComboBox* MainWindow::colorList() {
    return m_commandToolbar->colorList();
}

// Stores the chosen list position in ColorIndex and repaints the swatch. Named positions are
// shifted by one, so position 3 stores 4 and paints namedColor(3). The no-colour entry paints grey
// 192,192,192, and the selected-colour entry paints SelectedColor. Added entries map to
// Color[listIndex − FirstAddedColorIndex]. Any other position changes nothing.
void MainWindow::chooseColorEntry(int listIndex) {
    if (listIndex >= 0 && listIndex < NamedColorCount) {
        m_state.ColorIndex = listIndex + 1;
        m_commandToolbar->paintSwatch(namedColor(listIndex).value);
    } else if (listIndex == NoColorIndex) {
        m_state.ColorIndex = NoColorIndex;
        m_commandToolbar->paintSwatch(rgbValue(192, 192, 192));
    } else if (listIndex == SelectedColorIndex) {
        m_state.ColorIndex = SelectedColorIndex;
        m_commandToolbar->paintSwatch(m_state.SelectedColor);
    } else if (listIndex >= FirstAddedColorIndex &&
               listIndex < FirstAddedColorIndex + SharedState::AddedColorSlots) {
        m_state.ColorIndex = listIndex;
        m_commandToolbar->paintSwatch(m_state.Color[std::size_t(listIndex - FirstAddedColorIndex)]);
    }
}

// Gives each search history a single empty entry and the table colours a single zero entry, and
// selects the first colour, so ColorIndex becomes 1, before the settings file is read into the
// shared state.
void MainWindow::load() {
    m_state.FindHistory = QStringList{QString()};
    m_state.ReplaceHistory = QStringList{QString()};
    m_state.TableColor = QVector<ColorValue>{0};
    m_commandToolbar->colorList()->setCurrentIndex(0);
    chooseColorEntry(0);
    loadSettings();
    // Runs after loadSettings, once the recent-file list has been loaded and shown.
    m_documents->startUntitled();
    // The zero-delay timer defers the icon swap until the event loop runs.
    QTimer::singleShot(0, m_commandToolbar, &CommandToolbar::useThemeIcons);
}

void MainWindow::openStartDocument() {
    const bool opening = !m_options.commandLinePath.isEmpty();
    // Returns with nothing to open when there is no command-line path and no recovery helper.
    if (!opening && !m_recovery)
        return;
    if (opening) {
        // The window is on screen first; while a big page loads, a busy cursor
        // shows and the menus and toolbars refuse input.
        setBusy(true);
        if (QWindow* window = windowHandle()) {
            QElapsedTimer waited;
            waited.start();
            // Waits at most 500 ms for exposure, handling non-input events for up to 10 ms per
            // round, so an unexposed window cannot stall start-up.
            while (!window->isExposed() && waited.elapsed() < 500)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        }
        repaint();
    }
    // A restored document wins over the one named on the command line.
    const bool restored = m_recovery && m_recovery->offerRecovery();
    // A restored document replaces the command-line one; without recovery, offerRecovery is never
    // called.
    if (!restored && opening)
        m_documents->openFromCommandLine(m_options.commandLinePath);
    if (opening) {
        // Clicks and keys that arrived while loading reach disabled controls.
        QCoreApplication::processEvents();
        setBusy(false);
    }
}

// Override cursors stack, so every true call needs a matching false call or the wait cursor
// remains.
void MainWindow::setBusy(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    menuBar()->setEnabled(!busy);
    for (QToolBar* toolbar :
         {static_cast<QToolBar*>(m_tagToolbar), static_cast<QToolBar*>(m_attributeToolbar),
          static_cast<QToolBar*>(m_commandToolbar)})
        toolbar->setEnabled(!busy);
    // The editor stays enabled: disabling it would take its focus away.
}

void MainWindow::setCaption(const QString& name) {
    setWindowTitle(QStringLiteral("Mirevo　－　") + name);
}

bool MainWindow::isChanged() const {
    return m_documents->isChanged();
}

void MainWindow::pasteInsert(const QString& text, PasteFocus focus) {
    // The namespace qualifier makes the call reach the free function rather than this member of
    // the same name.
    mirevo::pasteInsert(*m_editor, this, text, focus);
}

// The session is marked changed before the recovery copy is updated.
void MainWindow::onTextChanged() {
    m_documents->textChanged();
    if (m_recovery)
        m_recovery->textChanged();
}

void MainWindow::toggleToolbar(QAction* item, QToolBar* toolbar) {
    // triggered fires after the tick toggles, so the toolbar just follows it.
    toolbar->setVisible(item->isChecked());
}

// Unchanged text closes at once; otherwise the session's closing dialogue decides. Settings are
// written either way, even when closing is refused.
void MainWindow::closeEvent(QCloseEvent* event) {
    bool closing;
    if (!isChanged()) {
        closing = true;
    } else {
        closing = m_documents->closingDialogue();
    }
    saveSettings();
    if (closing && m_recovery)
        m_recovery->closed();
    if (closing) {
        // The windows this one owns close with it.
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Only direct children that are separate top-level windows are closed here; embedded
            // widgets go with this window.
            if (child->isWindow())
                child->close();
        }
    }
    // Ignoring the event keeps the window open.
    event->setAccepted(closing);
}

// Reads the settings file into the shared state, the window settings and the recent-file list,
// then applies toolbar ticks and visibility, geometry, the tool box tick, the colour list and the
// items that depend on the saving options.
void MainWindow::loadSettings() {
    RecentFiles& recent = m_documents->recentFiles().files();
    LoadSettings(m_options.settingsPath, m_state, m_settings, recent);

    m_menu.showTagToolbarAction->setChecked(m_settings.TagToolbarVisible);
    m_tagToolbar->setVisible(m_settings.TagToolbarVisible);
    m_menu.showAttributeToolbarAction->setChecked(m_settings.AttributeToolbarVisible);
    m_attributeToolbar->setVisible(m_settings.AttributeToolbarVisible);

    placeWindow();
    m_menu.showToolBoxAction->setChecked(m_state.ToolBoxVisibility);
    // The tool box is not shown yet; this flag defers it to the first showEvent.
    m_toolBoxAtShow = m_state.ToolBoxVisibility;
    fillColorListFromSettings();
    // Removing added colours is disabled when colours are not saved, and the link file list is
    // disabled when links are not saved.
    if (!m_state.SaveColor)
        m_menu.removeAddedColorsAction->setEnabled(false);
    if (!m_state.SaveLink)
        m_menu.linkFileListAction->setEnabled(false);
    m_documents->recentFiles().show();
}

// Converts the stored twip rectangle to pixels and lets placeOnScreens fit it to the available
// areas of all screens, with the primary screen's area passed separately; without a primary
// screen, the stored rectangle is kept.
void MainWindow::placeWindow() {
    QRect rect(twipsToPixels(m_settings.X), twipsToPixels(m_settings.Y),
               twipsToPixels(m_settings.Width), twipsToPixels(m_settings.Height));
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        rect = placeOnScreens(rect, screens, primary->availableGeometry());
    move(rect.topLeft());
    resize(rect.size());
    // Reads the encoding saveSettings writes: 1 minimized, 2 maximized, anything else normal.
    if (m_settings.State == 1)
        setWindowState(Qt::WindowMinimized);
    else if (m_settings.State == 2)
        setWindowState(Qt::WindowMaximized);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The tool box follows once this window is on the screen: shown before
    // its owner, it would be stacked under it.
    if (std::exchange(m_toolBoxAtShow, false))
        QTimer::singleShot(0, this, &MainWindow::showToolBoxAtStart);
}

// showToolBox looks for the ListWindows helper among this window's direct children, so
// wireListWindows must have run; otherwise nothing is shown.
void MainWindow::showToolBoxAtStart() {
    showToolBox(this);
}

void MainWindow::fillColorListFromSettings() {
    applySavedColors(m_state, m_commandToolbar->colorList());
}

void MainWindow::saveSettings() {
    WindowFacts window;
    // Same state encoding that placeWindow reads back.
    window.State = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    // pos() of a top-level widget includes the frame, while width() and height() exclude it.
    window.X = pixelsToTwips(pos().x());
    window.Y = pixelsToTwips(pos().y());
    window.Width = pixelsToTwips(width());
    window.Height = pixelsToTwips(height());
    // isHidden is true only after an explicit hide, so a toolbar still counts as visible while the
    // window is minimized.
    window.TagToolbarVisible = !m_tagToolbar->isHidden();
    window.AttributeToolbarVisible = !m_attributeToolbar->isHidden();
    // A failed write is not reported at closing; the old file stays intact.
    SaveSettings(m_options.settingsPath, m_state, m_settings, m_documents->recentFiles().files(),
                 window);
}

void MainWindow::toolSettings() {
    // Receives the shared state and runs modally; exec returns once the dialog is closed.
    ToolSettingsDialog dialog(m_state, this);
    dialog.exec();
}

} // namespace mirevo
