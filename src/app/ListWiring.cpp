#include "app/ListWiring.h"
#include "app/AreaWiring.h"

#include "app/MainWindow.h"
#include "lists/TagTextListWindow.h"
#include "markup/AttributeToolbar.h"
#include "markup/ColorSwatch.h"
#include "markup/CommandToolbar.h"
#include "markup/FocusFollowing.h"
#include "markup/TagToolbar.h"
#include "markup/ToolBox.h"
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
    explicit ListWindows(MainWindow& form)
        : QObject(&form)
        , m_form(form) {
        setObjectName(QStringLiteral("ListWindows"));
    }

    void toolList(bool show) {
        QAction* item = m_form.menu().tagTextListAction;
        if (!show) {
            close(m_list);
            return;
        }
        showOwnedWindow(m_list, [this, item] {
            auto* window = new TagTextListWindow(m_form);
            connect(window, &TagTextListWindow::unloaded, item, [this, item] {
                m_list = nullptr;
                item->setChecked(false);
            });
            return window;
        });
    }

    // The command toolbar's button runs the menu command even while the item is disabled.
    void toolListButton() {
        QAction* item = m_form.menu().tagTextListAction;
        item->setChecked(!item->isChecked());
        toolList(item->isChecked());
    }

    void toolBox(bool show) {
        if (!show) {
            close(m_toolBox);
            m_form.menu().showToolBoxAction->setChecked(false);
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
        m_form.menu().showToolBoxAction->setChecked(true);
    }

private:
    ToolBox* makeToolBox() {
        QAction* item = m_form.menu().showToolBoxAction;
        auto* window = new ToolBox(m_form);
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

    MainWindow& m_form;
    QPointer<TagTextListWindow> m_list;
    QPointer<ToolBox> m_toolBox;
};

ListWindows* listWindows(MainWindow& form) {
    return dynamic_cast<ListWindows*>(
        form.findChild<QObject*>(QStringLiteral("ListWindows"), Qt::FindDirectChildrenOnly));
}

void followFocus(MainWindow& form) {
    auto* follow = new FocusFollowing(form.state(), &form, form.editor());
    follow->watch(form.editor());
    follow->watch(form.tagToolbar());
    follow->watch(form.attributeToolbar());
    // The colour list and its swatch keep the focus they have.
    CommandToolbar* commands = form.commandToolbar();
    follow->watch(commands, {commands->colorList(), commands->swatch()});
}

} // namespace

void wireListWindows(MainWindow& form) {
    auto* windows = new ListWindows(form);
    const MainMenu& menu = form.menu();
    menu.tagTextListAction->setCheckable(true);
    QObject::connect(menu.tagTextListAction, &QAction::triggered, windows,
                     [windows](bool checked) { windows->toolList(checked); });
    QObject::connect(menu.showToolBoxAction, &QAction::triggered, windows,
                     [windows](bool checked) { windows->toolBox(checked); });
    QObject::connect(form.commandToolbar(), &CommandToolbar::buttonClicked, windows,
                     [windows](const QString& key) {
                         if (key == QLatin1String("m"))
                             windows->toolListButton();
                     });
    followFocus(form);
}

void showToolBox(MainWindow& form) {
    if (ListWindows* windows = listWindows(form))
        windows->toolBoxAtStart();
}

} // namespace mirevo
