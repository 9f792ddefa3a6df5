/*
 * A dialog filled edge to edge by a QTextBrowser; showFile loads an HTML file into it, and
 * shownText reads back its plain text.
 */
#include "desktop/HelpWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace mirevo {

HelpWindow::HelpWindow(QWidget* parent)
    : QDialog(parent)
    , m_browser(new QTextBrowser(this)) {
    setWindowTitle(QStringLiteral("Mirevoのヘルプ"));
    setObjectName(QStringLiteral("HelpWindow"));
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(720, 600);
}

void HelpWindow::showFile(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // Searching the file's own folder lets relative images and links in the help resolve.
        m_browser->setSearchPaths({QFileInfo(path).absolutePath()});
        // The whole file is read and decoded as UTF-8.
        m_browser->setHtml(QString::fromUtf8(file.readAll()));
    } else {
        m_browser->setHtml(QStringLiteral("<h2>ヘルプファイルがありません</h2><p>%1</p>")
                               .arg(path.toHtmlEscaped()));
    }
    // Showing, raising and activating also brings an already open window forward.
    show();
    raise();
    activateWindow();
}

QString HelpWindow::shownText() const {
    return m_browser->toPlainText();
}

} // namespace mirevo
