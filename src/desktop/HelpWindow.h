#pragma once
// The help window: shows the program's HTML help file.
#include <QDialog>

class QTextBrowser;

namespace mirevo {

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // Shows the file, or a notice that it is missing, and brings the window forward.
    void showFile(const QString& path);
    QString shownText() const;

private:
    QTextBrowser* m_browser;
};

} // namespace mirevo
