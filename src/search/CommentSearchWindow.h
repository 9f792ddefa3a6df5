#pragma once
// CommentSearchWindow: the comment search window, listing the comments of the document.
#include <QVector>
#include <QWidget>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace mirevo {

class EditorHost;
struct SharedState;

class CommentSearchWindow : public QWidget {
    Q_OBJECT
public:
    CommentSearchWindow(EditorHost& host, QWidget* parent);

    QListWidget* commentList() const { return m_commentList; }
    QCheckBox* ownCommentsOnlyCheck() const { return m_ownCommentsOnlyCheck; }
    QPushButton* searchButton() const { return m_searchButton; }

    const QVector<qsizetype>& CommentPositions() const { return m_positions; }
    bool CommentsFound() const { return m_commentsFound; }
    int TipIndex() const { return m_tipIndex; }
    bool isScanning() const { return m_scanning; }

    // Lists the comments of the editor's text. Pending events run now and
    // then, so the editor stays usable; pressing the button again during a
    // scan starts it over, closing the window stops it.
    void scan();
    // How long a scan runs before pending events get their turn.
    void setTimeSlice(int milliseconds) { m_sliceMs = milliseconds; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showComment(int row);
    void updateTip();
    void appendLines(QStringList lines);
    void setListTip(const QString& text);

    EditorHost& m_host;
    SharedState& m_state;
    QListWidget* m_commentList;
    QCheckBox* m_ownCommentsOnlyCheck;
    QPushButton* m_searchButton;
    QVector<qsizetype> m_positions;
    bool m_commentsFound = false;
    int m_tipIndex = -1;
    bool m_scanning = false;
    bool m_restart = false;
    bool m_stop = false;
    int m_sliceMs = 25;
};

} // namespace mirevo
