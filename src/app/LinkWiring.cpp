#include "app/AreaWiring.h"

#include "app/Form1.h"
#include "links/LinkFileChooser.h"
#include "links/LinkFileList.h"
#include "links/LinkList.h"
#include "markup/CommandToolbar.h"
#include "platform/OwnedWindow.h"
#include "platform/Platform.h"

#include <QAction>
#include <QPointer>

namespace mirevo {

namespace {

// The two link windows of the main window; each one hears of the changes
// the other makes to the remembered list.
class LinkWindows : public QObject {
public:
    explicit LinkWindows(Form1& form)
        : QObject(&form)
        , m_form(form) {}

    // The chooser, unless the list is already long.
    void openChooser() {
        if (!canOpenChooser(m_form.state())) {
            m_form.platform().message(&m_form, linkLimitMessage());
            return;
        }
        showOwnedWindow(m_chooser, [this] {
            auto* chooser = new Form7(m_form, &m_form);
            // Modal: the main window waits until the chooser is closed.
            chooser->setWindowModality(Qt::ApplicationModal);
            if (m_list)
                connectWindows(chooser, m_list);
            return chooser;
        });
    }

    void openList() {
        showOwnedWindow(m_list, [this] {
            auto* list = new Form8(m_form, &m_form);
            list->setWindowModality(Qt::ApplicationModal);
            if (m_chooser)
                connectWindows(m_chooser, list);
            return list;
        });
    }

private:
    static void connectWindows(Form7* chooser, Form8* list) {
        connect(chooser, &Form7::linkStored, list, &Form8::linkStored);
        connect(list, &Form8::linkRemoved, chooser, &Form7::linkRemoved);
    }

    Form1& m_form;
    QPointer<Form7> m_chooser;
    QPointer<Form8> m_list;
};

} // namespace

void wireLinkWindows(Form1& form) {
    auto* windows = new LinkWindows(form);
    const MainMenu& menu = form.menu();
    QObject::connect(menu.mnuToolPfl, &QAction::triggered, windows,
                     [windows] { windows->openChooser(); });
    // Start-up disables this item when the list is not kept; the toolbar
    // button opens the list all the same.
    QObject::connect(menu.mnuToolPflD, &QAction::triggered, windows,
                     [windows] { windows->openList(); });
    QObject::connect(form.Toolbar4(), &CommandToolbar::buttonClicked, windows,
                     [windows](const QString& key) {
                         if (key == QLatin1String("i"))
                             windows->openList();
                     });
}

} // namespace mirevo
