#include "app/AreaWiring.h"

#include "app/Form1.h"
#include "markup/CommandToolbar.h"
#include "platform/OwnedWindow.h"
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
    explicit SearchWindows(Form1& form)
        : QObject(&form)
        , m_form(form) {
        connect(form.menu().MenuEditKensaku, &QAction::triggered, this, [this] { openFind(); });
        connect(form.menu().MnuEditComFind, &QAction::triggered, this, [this] { openComments(); });
        // The buttons run the commands whatever the menu items' state.
        connect(form.Toolbar4(), &CommandToolbar::buttonClicked, this, [this](const QString& key) {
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
            QPointer<Form10> find = m_find;
            QTimer::singleShot(0, this, [find, &state] {
                if (find && find->isVisible())
                    state.ToolBoxFocus = false;
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void openFind() {
        showOwnedWindow(m_find, [this] { return new Form10(m_form, &m_form); });
    }

    void openComments() {
        const bool made = !m_comments;
        Form11* window =
            showOwnedWindow(m_comments, [this] { return new Form11(m_form, &m_form); });
        if (made)
            window->scan();
    }

    Form1& m_form;
    QPointer<Form10> m_find;
    QPointer<Form11> m_comments;
};

} // namespace

void wireSearchWindows(Form1& form) {
    new SearchWindows(form);
}

} // namespace mirevo
