#pragma once
// The colour commands of the main window: opening the colour dialog chosen in
// the tool settings, the removal of added colours, and the colour button.
#include <QObject>
#include <memory>

class QAction;

namespace mirevo {

class CursorService;
class EditorHost;

class ColorCommands : public QObject {
    Q_OBJECT
public:
    // `removalItem` is the menu item that opens the removal dialog; a colour
    // added by a dialog enables it.
    ColorCommands(EditorHost& host, QAction* removalItem, QObject* parent = nullptr);
    ~ColorCommands() override;

    // The palette dialog when the Palette option is on, else the RGB dialog; modal.
    void openColorDialog();
    // The removal dialog, modal.
    void openRemovalDialog();
    // Inserts the chosen colour as an attribute value; none inserts nothing.
    void insertChosenColor();

    // The cursor the RGB dialog's drag reads (tests give a scripted one).
    void setCursorService(CursorService* cursor);

private:
    EditorHost& m_host;
    QAction* m_removalItem;
    std::unique_ptr<CursorService> m_ownCursor;
    CursorService* m_cursor;
};

} // namespace mirevo
