#include "app/AreaWiring.h"

#include "app/MainWindow.h"
#include "markup/CommandToolbar.h"
#include "desktop/OwnedWindow.h"
#include "search/CommentSearchWindow.h"
#include "search/FindReplaceWindow.h"

#include <QAction>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace mirevo {

namespace {

// Opens the find and the comment search windows from the Edit menu and the
// command toolbar.
class SearchWindows : public QObject {
public:
    explicit SearchWindows(MainWindow& form)
        : QObject(&form)
        , m_form(form) {
        connect(form.menu().findReplaceAction, &QAction::triggered, this, [this] { openFind(); });
        connect(form.menu().commentSearchAction, &QAction::triggered, this, [this] { openComments(); });
        // The buttons run the commands whatever the menu items' state.
        connect(form.commandToolbar(), &CommandToolbar::buttonClicked, this, [this](const QString& key) {
            if (key == QLatin1String("l"))
                openFind();
            else if (key == QLatin1String("comment"))
                openComments();
        });
        form.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_form && event->type() == QEvent::Close && m_find &&
            m_find->toolBoxFocusWasOn()) {
            // The settings are written while the find window is still open:
            // they get the user's focus-following option, not the pause the
            // window made. Should the program stay, the pause goes on.
            SharedState& state = m_form.state();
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
        showOwnedWindow(m_find, [this] { return new FindReplaceWindow(m_form, &m_form); });
    }

    void openComments() {
        const bool made = !m_comments;
        CommentSearchWindow* window =
            showOwnedWindow(m_comments, [this] { return new CommentSearchWindow(m_form, &m_form); });
        if (made)
            window->scan();
    }

    MainWindow& m_form;
    QPointer<FindReplaceWindow> m_find;
    QPointer<CommentSearchWindow> m_comments;
};

} // namespace

void wireSearchWindows(MainWindow& form) {
    new SearchWindows(form);
}

} // namespace mirevo
