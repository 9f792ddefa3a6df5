#include "app/AreaWiring.h"

#include "app/MainWindow.h"
#include "links/LinkFileChooser.h"
#include "links/LinkFileListDialog.h"
#include "links/LinkList.h"
#include "markup/CommandToolbar.h"
#include "desktop/OwnedWindow.h"
#include "desktop/Platform.h"

#include <QAction>
#include <QPointer>

namespace mirevo {

namespace {

// The two link windows of the main window; each one hears of the changes
// the other makes to the remembered list.
class LinkWindows : public QObject {
public:
    explicit LinkWindows(MainWindow& form)
        : QObject(&form)
        , m_form(form) {}

    // The chooser, unless the list is already long.
    void openChooser() {
        if (!canOpenChooser(m_form.state())) {
            m_form.platform().message(&m_form, linkLimitMessage());
            return;
        }
        showOwnedWindow(m_chooser, [this] {
            auto* chooser = new LinkFileChooser(m_form, &m_form);
            // Modal: the main window waits until the chooser is closed.
            chooser->setWindowModality(Qt::ApplicationModal);
            if (m_list)
                connectWindows(chooser, m_list);
            return chooser;
        });
    }

    void openList() {
        showOwnedWindow(m_list, [this] {
            auto* list = new LinkFileListDialog(m_form, &m_form);
            list->setWindowModality(Qt::ApplicationModal);
            if (m_chooser)
                connectWindows(m_chooser, list);
            return list;
        });
    }

private:
    static void connectWindows(LinkFileChooser* chooser, LinkFileListDialog* list) {
        connect(chooser, &LinkFileChooser::linkStored, list, &LinkFileListDialog::linkStored);
        connect(list, &LinkFileListDialog::linkRemoved, chooser, &LinkFileChooser::linkRemoved);
    }

    MainWindow& m_form;
    QPointer<LinkFileChooser> m_chooser;
    QPointer<LinkFileListDialog> m_list;
};

} // namespace

void wireLinkWindows(MainWindow& form) {
    auto* windows = new LinkWindows(form);
    const MainMenu& menu = form.menu();
    QObject::connect(menu.chooseLinkFilesAction, &QAction::triggered, windows,
                     [windows] { windows->openChooser(); });
    // Start-up disables this item when the list is not kept; the toolbar
    // button opens the list all the same.
    QObject::connect(menu.linkFileListAction, &QAction::triggered, windows,
                     [windows] { windows->openList(); });
    QObject::connect(form.commandToolbar(), &CommandToolbar::buttonClicked, windows,
                     [windows](const QString& key) {
                         if (key == QLatin1String("i"))
                             windows->openList();
                     });
}

} // namespace mirevo
