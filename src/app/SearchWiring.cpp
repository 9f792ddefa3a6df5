#include "app/AreaWiring.h"

#include "desktop/EditorHost.h"
#include "desktop/OwnedWindow.h"
#include "search/CommentSearchWindow.h"
#include "search/FindReplaceWindow.h"

#include <QAction>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace mirevo {

namespace {

// Opens the find and the comment search windows.
class SearchWindows : public QObject {
public:
    SearchWindows(EditorHost& host, QAction* findReplace, QAction* commentSearch)
        : QObject(host.hostWindow())
        , m_host(host) {
        connect(findReplace, &QAction::triggered, this, [this] { openFind(); });
        connect(commentSearch, &QAction::triggered, this, [this] { openComments(); });
        host.hostWindow()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_host.hostWindow() && event->type() == QEvent::Close && m_find &&
            m_find->toolBoxFocusWasOn()) {
            // The settings are written while the find window is still open:
            // they get the user's focus-following option, not the pause the
            // window made. Should the program stay, the pause goes on.
            SharedState& state = m_host.state();
            state.ToolBoxFocus = true;
            QPointer<FindReplaceWindow> find = m_find;
            QTimer::singleShot(0, this, [find, &state] {
                if (find && find->isVisible())
                    state.ToolBoxFocus = false;
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void openFind() {
        showOwnedWindow(m_find,
                        [this] { return new FindReplaceWindow(m_host, m_host.hostWindow()); });
    }

    void openComments() {
        const bool made = !m_comments;
        CommentSearchWindow* window = showOwnedWindow(
            m_comments, [this] { return new CommentSearchWindow(m_host, m_host.hostWindow()); });
        if (made)
            window->scan();
    }

    EditorHost& m_host;
    QPointer<FindReplaceWindow> m_find;
    QPointer<CommentSearchWindow> m_comments;
};

} // namespace

void wireSearchWindows(EditorHost& host, QAction* findReplace, QAction* commentSearch) {
    new SearchWindows(host, findReplace, commentSearch);
}

} // namespace mirevo
