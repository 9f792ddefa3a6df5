#include "app/ListWiring.h"
#include "app/AreaWiring.h"

#include "lists/TagTextListWindow.h"
#include "markup/AttributeToolbar.h"
#include "markup/ColorSwatch.h"
#include "markup/CommandToolbar.h"
#include "markup/FocusFollowing.h"
#include "markup/TagToolbar.h"
#include "markup/ToolBox.h"
#include "desktop/EditorHost.h"
#include "desktop/OwnedWindow.h"
#include "editor/EditorView.h"

#include <QAction>
#include <QComboBox>
#include <QPointer>

namespace mirevo {

namespace {

// The tag and text list and the tool box of one main window; each is made
// when shown and deleted when closed, and its menu item's tick follows it.
class ListWindows : public QObject {
public:
    ListWindows(EditorHost& host, QAction* tagTextList, QAction* showToolBox)
        : QObject(host.hostWindow())
        , m_host(host)
        , m_listItem(tagTextList)
        , m_toolBoxItem(showToolBox) {
        setObjectName(QStringLiteral("ListWindows"));
    }

    void toolList(bool show) {
        QAction* item = m_listItem;
        if (!show) {
            close(m_list);
            return;
        }
        showOwnedWindow(m_list, [this, item] {
            auto* window = new TagTextListWindow(m_host);
            connect(window, &TagTextListWindow::unloaded, item, [this, item] {
                m_list = nullptr;
                item->setChecked(false);
            });
            return window;
        });
    }

    void toolBox(bool show) {
        if (!show) {
            close(m_toolBox);
            m_toolBoxItem->setChecked(false);
            return;
        }
        showOwnedWindow(m_toolBox, [this] { return makeToolBox(); });
    }

    // At start-up the tool box appears beside the main window, which stays
    // the active window.
    void toolBoxAtStart() {
        if (!m_toolBox)
            m_toolBox = makeToolBox();
        m_toolBox->setAttribute(Qt::WA_ShowWithoutActivating);
        m_toolBox->show();
        m_toolBox->setAttribute(Qt::WA_ShowWithoutActivating, false);
        m_toolBoxItem->setChecked(true);
        // Where the window system activates every new window, the main
        // window takes the activation back.
        m_host.hostWindow()->activateWindow();
    }

private:
    ToolBox* makeToolBox() {
        QAction* item = m_toolBoxItem;
        auto* window = new ToolBox(m_host);
        connect(window, &ToolBox::unloaded, item, [this, item] {
            m_toolBox = nullptr;
            item->setChecked(false);
        });
        return window;
    }

    template <class Window> static void close(QPointer<Window>& slot) {
        // The slot is let go first, so that a new window can open at once.
        QPointer<Window> window = slot;
        slot = nullptr;
        if (window)
            window->close();
    }

    EditorHost& m_host;
    QAction* m_listItem;
    QAction* m_toolBoxItem;
    QPointer<TagTextListWindow> m_list;
    QPointer<ToolBox> m_toolBox;
};

ListWindows* listWindows(QWidget* window) {
    return dynamic_cast<ListWindows*>(
        window->findChild<QObject*>(QStringLiteral("ListWindows"), Qt::FindDirectChildrenOnly));
}

void followFocus(EditorHost& host, TagToolbar* tags, AttributeToolbar* attributes,
                 CommandToolbar* commands) {
    auto* follow = new FocusFollowing(host.state(), host.hostWindow(), host.editor());
    follow->watch(host.editor());
    follow->watch(tags);
    follow->watch(attributes);
    // The colour list and its swatch keep the focus they have.
    follow->watch(commands, {commands->colorList(), commands->swatch()});
}

} // namespace

void wireListWindows(EditorHost& host, QAction* tagTextList, QAction* showToolBox, TagToolbar* tags,
                     AttributeToolbar* attributes, CommandToolbar* commands) {
    auto* windows = new ListWindows(host, tagTextList, showToolBox);
    // The menu item and the toolbar button are one action: its tick shows the list.
    tagTextList->setCheckable(true);
    QObject::connect(tagTextList, &QAction::triggered, windows,
                     [windows](bool checked) { windows->toolList(checked); });
    QObject::connect(showToolBox, &QAction::triggered, windows,
                     [windows](bool checked) { windows->toolBox(checked); });
    followFocus(host, tags, attributes, commands);
}

void showToolBox(QWidget* window) {
    if (ListWindows* windows = listWindows(window))
        windows->toolBoxAtStart();
}

} // namespace mirevo
