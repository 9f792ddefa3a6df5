#include "app/AreaWiring.h"

#include "links/LinkFileChooser.h"
#include "links/LinkFileListDialog.h"
#include "links/LinkList.h"
#include "desktop/EditorHost.h"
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
    explicit LinkWindows(EditorHost& host)
        : QObject(host.hostWindow())
        , m_host(host) {}

    // The chooser, unless the list is already long.
    void openChooser() {
        if (!canOpenChooser(m_host.state())) {
            m_host.platform().message(m_host.hostWindow(), linkLimitMessage());
            return;
        }
        showOwnedWindow(m_chooser, [this] {
            auto* chooser = new LinkFileChooser(m_host, m_host.hostWindow());
            // Modal: the main window waits until the chooser is closed.
            chooser->setWindowModality(Qt::ApplicationModal);
            if (m_list)
                connectWindows(chooser, m_list);
            return chooser;
        });
    }

    void openList() {
        showOwnedWindow(m_list, [this] {
            auto* list = new LinkFileListDialog(m_host, m_host.hostWindow());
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

    EditorHost& m_host;
    QPointer<LinkFileChooser> m_chooser;
    QPointer<LinkFileListDialog> m_list;
};

} // namespace

void wireLinkWindows(EditorHost& host, QAction* chooseLinkFiles, QAction* linkFileList) {
    auto* windows = new LinkWindows(host);
    QObject::connect(chooseLinkFiles, &QAction::triggered, windows,
                     [windows] { windows->openChooser(); });
    QObject::connect(linkFileList, &QAction::triggered, windows,
                     [windows] { windows->openList(); });
}

} // namespace mirevo
