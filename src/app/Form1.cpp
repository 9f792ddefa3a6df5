/*
 * Builds and runs the main window: a central text box, three toolbars docked at the top and a menu
 * bar whose items call document, edit and output command objects, which are created once the
 * widgets exist. load() resets the shared state and then applies the settings file.
 * openStartDocument() may then bring in a recovered document or the one named on the command line.
 * Window geometry goes to the settings file in twips at closing and is converted back to pixels at
 * loading. Closing asks the document session whether changed text may be dropped.
 */
#include "app/Form1.h"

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
#include "platform/Fonts.h"
#include "platform/Measures.h"
#include "platform/TextBox.h"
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

namespace mirevo {

Form1::Form1(SharedState& state, Platform& platform, StartOptions options, QWidget* parent)
    : QMainWindow(parent)
    , m_state(state)
    , m_platform(platform)
    , m_options(std::move(options)) {
    // Widgets come first, because the command objects below take the text box by reference and
    // connectCommands needs every menu action and toolbar to exist.
    buildWindow();
    m_edits = std::make_unique<EditCommands>(*m_text1, this, m_platform);
    m_documents = std::make_unique<DocumentSession>(*this);
    m_output = std::make_unique<OutputCommands>(*this, *m_documents);
    // Recovery exists only when a recovery folder was given; otherwise m_recovery stays null and
    // each later use checks for that.
    if (!m_options.recoveryFolder.isEmpty()) {
        m_recovery = new DocumentRecovery(*this, m_options.recoveryFolder);
        // The session passes each saved-state snapshot on to recovery through this hook, which is
        // set only when recovery exists.
        m_documents->savedStateTaken = [this] { m_recovery->savedStateTaken(); };
    }
    // Connections are made after all three command objects exist, since the lambdas capture their
    // raw pointers.
    connectCommands();
    wireColorWindows(*this);
    wireGeneratorWindows(*this);
    wireLinkWindows(*this);
    wireSearchWindows(*this);
    wireListWindows(*this);
}

Form1::~Form1() = default;

void Form1::buildWindow() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Mirevo"));
    setWindowIcon(picture(QStringLiteral("mirevo")));
    setFont(uiFont(9));
    // Start-up placement only; loadSettings later moves and resizes the window to the stored
    // geometry.
    move(twipsToPixels(60), twipsToPixels(630));
    resize(twipsToPixels(8640), twipsToPixels(8535));

    m_menu.build(menuBar(), this);

    m_text1 = new TextBox(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setFont(editorFont());
    setCentralWidget(m_text1);

    // The tag toolbar reaches the editor through this window's EditorHost side;
    // the other two report their clicks, wired per area.
    m_toolbar1 = new TagToolbar(*this, this);
    m_toolbar3 = new AttributeToolbar(this);
    m_toolbar4 = new CommandToolbar(this);
    // Three rows docked at the top; a hidden one leaves no gap.
    addToolBar(Qt::TopToolBarArea, m_toolbar1);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_toolbar3);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_toolbar4);
    m_text1->setFocus();
}

// Key "d" is the key runToolbar4 maps to save, so this is the button that saves.
QAction* Form1::saveButton() const {
    return m_toolbar4->button(QStringLiteral("d"));
}

// Key "j" matches the preview entry of runToolbar4.
QAction* Form1::previewButton() const {
    return m_toolbar4->button(QStringLiteral("j"));
}

void Form1::connectCommands() {
    const MainMenu& m = m_menu;
    DocumentSession* docs = m_documents.get();
    OutputCommands* output = m_output.get();
    EditCommands* edits = m_edits.get();
    // Every connection uses this window as its context, so no slot runs after the window is
    // destroyed; the captured command pointers belong to this window's unique_ptr members.
    auto on = [this](QAction* action, auto&& slot) {
        connect(action, &QAction::triggered, this, slot);
    };

    on(m.mnuFileNewHtm, [docs] { docs->newHtml(); });
    on(m.mnuFileNewTxt, [docs] { docs->newText(); });
    on(m.mnuFileOpen, [docs] { docs->openDocument(QString(), true); });
    on(m.mnuFileOnsave, [docs] { docs->save(); });
    on(m.mnuFileSaveAs, [docs] { docs->saveAs(); });
    on(m.mnuFilePrint, [output] { output->print(); });
    // Item i opens recent entry i; the index is captured by value so each item keeps its own.
    for (int i = 0; i < int(m.menuFileUse.size()); ++i)
        on(m.menuFileUse[i], [docs, i] { docs->openRecent(i); });
    // close() goes through closeEvent, so this item gets the same unsaved-changes check as the
    // window's close button.
    on(m.mnuFileClose, [this] { close(); });

    on(m.mnuEditRet, [edits] { edits->undo(); });
    on(m.mnuEditCut, [edits] { edits->cut(); });
    on(m.mnuEditCopy, [edits] { edits->copy(); });
    on(m.mnuEditPaste, [edits] { edits->paste(); });
    on(m.mnuEditDelete, [edits] { edits->deleteSelection(); });
    on(m.mnuEditSel, [edits] { edits->selectAll(); });
    on(m.mnuEditClear, [edits] { edits->deleteAll(); });
    on(m.mnuEditFnt, [edits] { edits->chooseFont(); });

    on(m.mnuToolPviw, [output] { output->preview(); });
    on(m.TBVisTag, [this] { toggleToolbar(m_menu.TBVisTag, m_toolbar1); });
    on(m.TBVisText, [this] { toggleToolbar(m_menu.TBVisText, m_toolbar3); });
    on(m.mnuToolCus, [this] { toolSettings(); });
    on(m.menHelphp, [output] { output->help(); });
    on(m.HlpVer, [output] { output->version(); });

    connect(m_text1, &TextBox::changed, this, &Form1::onTextChanged);
    connect(m_text1, &TextBox::shiftEnterPressed, this, [edits] { edits->insertLineBreakTag(); });
    connect(m_text1, &TextBox::dropped, this,
            [docs](const QMimeData* data) { docs->dropOnEditor(data); });
    connect(m_toolbar4, &CommandToolbar::buttonClicked, this, &Form1::runToolbar4);
    connect(m_toolbar4->Combo1(), &QComboBox::activated, this, &Form1::chooseColorEntry);
}

// Routes a command-toolbar click by its button key; the static table is built on the first call
// and shared by every later call.
void Form1::runToolbar4(const QString& key) {
    // The buttons call the menu commands' routines whatever the items' state.
    static const QHash<QString, void (*)(Form1&)> commands{
        {QStringLiteral("a"), [](Form1& f) { f.documents().newHtml(); }},
        {QStringLiteral("b"), [](Form1& f) { f.documents().newText(); }},
        {QStringLiteral("c"), [](Form1& f) { f.documents().openDocument(QString(), true); }},
        {QStringLiteral("d"), [](Form1& f) { f.documents().save(); }},
        {QStringLiteral("e"), [](Form1& f) { f.edits().undo(); }},
        {QStringLiteral("f"), [](Form1& f) { f.edits().cut(); }},
        {QStringLiteral("g"), [](Form1& f) { f.edits().copy(); }},
        {QStringLiteral("h"), [](Form1& f) { f.edits().paste(); }},
        {QStringLiteral("j"), [](Form1& f) { f.output().preview(); }},
    };
    // value() returns a null function pointer for a key missing from the table, so such a click
    // does nothing.
    if (auto command = commands.value(key))
        command(*this);
}

QComboBox* Form1::colorList() {
    return m_toolbar4->Combo1();
}

// Maps a colour list position to ColorIndex and repaints the swatch. Named positions are stored
// shifted by one, so position 0 stores ColorIndex 1 and paints namedColor(0). The no-colour entry
// paints grey 192,192,192. The selected-colour entry paints SelectedColor. Added entries index
// Color from FirstAddedColorIndex, so FirstAddedColorIndex + 2 paints Color[2]. A position that
// fits no range leaves both unchanged.
void Form1::chooseColorEntry(int listIndex) {
    if (listIndex >= 0 && listIndex < NamedColorCount) {
        m_state.ColorIndex = listIndex + 1;
        m_toolbar4->paintSwatch(namedColor(listIndex).value);
    } else if (listIndex == NoColorIndex) {
        m_state.ColorIndex = NoColorIndex;
        m_toolbar4->paintSwatch(rgbValue(192, 192, 192));
    } else if (listIndex == SelectedColorIndex) {
        m_state.ColorIndex = SelectedColorIndex;
        m_toolbar4->paintSwatch(m_state.SelectedColor);
    } else if (listIndex >= FirstAddedColorIndex &&
               listIndex < FirstAddedColorIndex + SharedState::AddedColorSlots) {
        m_state.ColorIndex = listIndex;
        m_toolbar4->paintSwatch(m_state.Color[std::size_t(listIndex - FirstAddedColorIndex)]);
    }
}

// Resets the search histories to a single empty entry and the table colours to a single zero
// entry. It then selects the first colour, so ColorIndex becomes 1, before reading the settings
// file into the shared state.
void Form1::load() {
    m_state.FindHistory = QStringList{QString()};
    m_state.ReplaceHistory = QStringList{QString()};
    m_state.TableColor = QVector<ColorValue>{0};
    m_toolbar4->Combo1()->setCurrentIndex(0);
    chooseColorEntry(0);
    loadSettings();
    // Runs after loadSettings, by which time the recent-file list has been loaded and shown.
    m_documents->startUntitled();
    // The zero-delay timer defers the icon swap until the event loop runs, after load returns.
    QTimer::singleShot(0, m_toolbar4, &CommandToolbar::useThemeIcons);
}

void Form1::openStartDocument() {
    const bool opening = !m_options.commandLinePath.isEmpty();
    if (!opening && !m_recovery)
        return;
    if (opening) {
        // The window is on screen first; while a big page loads, a busy cursor
        // shows and the menus and toolbars refuse input.
        setBusy(true);
        if (QWindow* window = windowHandle()) {
            QElapsedTimer waited;
            waited.start();
            // Waits at most 500 ms for the window to be exposed. Each round processes non-input
            // events for up to 10 ms, so a window that is never exposed cannot stall start-up.
            while (!window->isExposed() && waited.elapsed() < 500)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        }
        repaint();
    }
    // A restored document wins over the one named on the command line.
    const bool restored = m_recovery && m_recovery->offerRecovery();
    // When a document was restored, the command-line path is ignored; without a recovery object,
    // offerRecovery is never called.
    if (!restored && opening)
        m_documents->openFromCommandLine(m_options.commandLinePath);
    if (opening) {
        // Clicks and keys that arrived while loading reach disabled controls.
        QCoreApplication::processEvents();
        setBusy(false);
    }
}

// Each true call pushes an override cursor and each false call pops one, so calls must come in
// pairs or the wait cursor stays.
void Form1::setBusy(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    menuBar()->setEnabled(!busy);
    for (QToolBar* toolbar :
         {static_cast<QToolBar*>(m_toolbar1), static_cast<QToolBar*>(m_toolbar3),
          static_cast<QToolBar*>(m_toolbar4)})
        toolbar->setEnabled(!busy);
    // The editor stays enabled: disabling it would take its focus away.
}

void Form1::setCaption(const QString& name) {
    setWindowTitle(QStringLiteral("Mirevo　－　") + name);
}

bool Form1::isChanged() const {
    return m_documents->isChanged();
}

void Form1::pasteInsert(const QString& text, PasteFocus focus) {
    // The namespace qualifier makes the call reach the free function rather than this member of
    // the same name.
    mirevo::pasteInsert(*m_text1, this, text, focus);
}

// Every editor change marks the session first, and then the recovery copy when one is kept.
void Form1::onTextChanged() {
    m_documents->textChanged();
    if (m_recovery)
        m_recovery->textChanged();
}

void Form1::toggleToolbar(QAction* item, QToolBar* toolbar) {
    // triggered fires after the item's tick has toggled, so the toolbar just mirrors it.
    toolbar->setVisible(item->isChecked());
}

// Unchanged text closes at once; otherwise the session's closing dialogue decides. Settings are
// written in both cases, even when closing is refused.
void Form1::closeEvent(QCloseEvent* event) {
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
            // Only direct children that are top-level windows are closed here; embedded widgets go
            // with this window itself.
            if (child->isWindow())
                child->close();
        }
    }
    // An ignored event keeps the window open.
    event->setAccepted(closing);
}

// Reads the settings file into the shared state, the window settings and the recent-file list. It
// then applies toolbar ticks and visibility, geometry, the tool box, the colour list and the menu
// items that depend on the saving options.
void Form1::loadSettings() {
    RecentFiles& recent = m_documents->recentFiles().files();
    LoadSettings(m_options.settingsPath, m_state, m_settings, recent);

    m_menu.TBVisTag->setChecked(m_settings.ToolBar1);
    m_toolbar1->setVisible(m_settings.ToolBar1);
    m_menu.TBVisText->setChecked(m_settings.ToolBar2);
    m_toolbar3->setVisible(m_settings.ToolBar2);

    placeWindow();
    m_menu.mnuToolVis->setChecked(m_state.ToolBoxVisibility);
    if (m_state.ToolBoxVisibility)
        showToolBoxAtStart();
    fillColorListFromSettings();
    // When added colours are not saved, mnuToollstdel is disabled; likewise mnuToolPflD when links
    // are not saved.
    if (!m_state.SaveColor)
        m_menu.mnuToollstdel->setEnabled(false);
    if (!m_state.SaveLink)
        m_menu.mnuToolPflD->setEnabled(false);
    m_documents->recentFiles().show();
}

// Converts the stored twip rectangle to pixels and lets placeOnScreens fit it to every screen's
// available area, with the primary screen's area passed separately. With no primary screen, the
// stored rectangle is used as it is.
void Form1::placeWindow() {
    QRect rect(twipsToPixels(m_settings.X), twipsToPixels(m_settings.Y),
               twipsToPixels(m_settings.Width), twipsToPixels(m_settings.Height));
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        rect = placeOnScreens(rect, screens, primary->availableGeometry());
    move(rect.topLeft());
    resize(rect.size());
    // State uses the encoding saveSettings writes: 1 minimized, 2 maximized, any other value
    // normal.
    if (m_settings.State == 1)
        setWindowState(Qt::WindowMinimized);
    else if (m_settings.State == 2)
        setWindowState(Qt::WindowMaximized);
}

void Form1::showToolBoxAtStart() {
    showToolBox(*this);
}

void Form1::fillColorListFromSettings() {
    applySavedColors(m_state, m_toolbar4->Combo1());
}

void Form1::saveSettings() {
    WindowFacts window;
    // Uses the same state encoding placeWindow reads back.
    window.State = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    // pos() of a top-level widget includes the frame, while width() and height() exclude it.
    window.X = pixelsToTwips(pos().x());
    window.Y = pixelsToTwips(pos().y());
    window.Width = pixelsToTwips(width());
    window.Height = pixelsToTwips(height());
    // isHidden is true only after an explicit hide, so a toolbar still counts as visible while the
    // window is minimized.
    window.TagToolbarVisible = !m_toolbar1->isHidden();
    window.AttributeToolbarVisible = !m_toolbar3->isHidden();
    // A failed write is not reported at closing; the old file stays intact.
    SaveSettings(m_options.settingsPath, m_state, m_settings, m_documents->recentFiles().files(),
                 window);
}

void Form1::toolSettings() {
    // The dialog receives the shared state and runs modally; exec returns only after it is closed.
    Form5 dialog(m_state, this);
    dialog.exec();
}

} // namespace mirevo
