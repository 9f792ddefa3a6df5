#include "app/ListWiring.h"
#include "app/AreaWiring.h"

#include "app/Form1.h"
#include "lists/TagTextList.h"
#include "markup/AttributeToolbar.h"
#include "markup/ColorSwatch.h"
#include "markup/CommandToolbar.h"
#include "markup/FocusFollowing.h"
#include "markup/TagToolbar.h"
#include "markup/ToolBox.h"
#include "platform/OwnedWindow.h"
#include "platform/TextBox.h"

#include <QAction>
#include <QComboBox>
#include <QPointer>

namespace mirevo {

namespace {

// The tag and text list and the tool box of one main window; each is made
// when shown and deleted when closed, and its menu item's tick follows it.
class ListWindows : public QObject {
public:
    explicit ListWindows(Form1& form)
        : QObject(&form)
        , m_form(form) {
        setObjectName(QStringLiteral("ListWindows"));
    }

    void toolList(bool show) {
        QAction* item = m_form.menu().ToolList;
        if (!show) {
            close(m_list);
            return;
        }
        showOwnedWindow(m_list, [this, item] {
            auto* window = new Form12(m_form);
            connect(window, &Form12::unloaded, item, [this, item] {
                m_list = nullptr;
                item->setChecked(false);
            });
            return window;
        });
    }

    // The command toolbar's button runs the menu command even while the item is disabled.
    void toolListButton() {
        QAction* item = m_form.menu().ToolList;
        item->setChecked(!item->isChecked());
        toolList(item->isChecked());
    }

    void toolBox(bool show) {
        if (!show) {
            close(m_toolBox);
            m_form.menu().mnuToolVis->setChecked(false);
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
        m_form.menu().mnuToolVis->setChecked(true);
    }

private:
    Form4* makeToolBox() {
        QAction* item = m_form.menu().mnuToolVis;
        auto* window = new Form4(m_form);
        connect(window, &Form4::unloaded, item, [this, item] {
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

    Form1& m_form;
    QPointer<Form12> m_list;
    QPointer<Form4> m_toolBox;
};

ListWindows* listWindows(Form1& form) {
    return dynamic_cast<ListWindows*>(
        form.findChild<QObject*>(QStringLiteral("ListWindows"), Qt::FindDirectChildrenOnly));
}

void followFocus(Form1& form) {
    auto* follow = new FocusFollowing(form.state(), &form, form.Text1());
    follow->watch(form.Text1());
    follow->watch(form.Toolbar1());
    follow->watch(form.Toolbar3());
    // The colour list and its swatch keep the focus they have.
    CommandToolbar* commands = form.Toolbar4();
    follow->watch(commands, {commands->Combo1(), commands->Pic1()});
}

} // namespace

void wireListWindows(Form1& form) {
    auto* windows = new ListWindows(form);
    const MainMenu& menu = form.menu();
    menu.ToolList->setCheckable(true);
    QObject::connect(menu.ToolList, &QAction::triggered, windows,
                     [windows](bool checked) { windows->toolList(checked); });
    QObject::connect(menu.mnuToolVis, &QAction::triggered, windows,
                     [windows](bool checked) { windows->toolBox(checked); });
    QObject::connect(form.Toolbar4(), &CommandToolbar::buttonClicked, windows,
                     [windows](const QString& key) {
                         if (key == QLatin1String("m"))
                             windows->toolListButton();
                     });
    followFocus(form);
}

void showToolBox(Form1& form) {
    if (ListWindows* windows = listWindows(form))
        windows->toolBoxAtStart();
}

} // namespace mirevo
