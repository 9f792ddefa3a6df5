/*
 * Helpers for the test programs: application set-up, whole-file reads and writes, a simulated drag
 * and drop, fixture paths, reading a widget's tooltip as shown, and a main-window fixture. The
 * fixture keeps its settings and documents in its own temporary folder. `start` must run before
 * `editor` or `type`, since `form` stays empty until then.
 */
#include "TestSupport.h"

#include "resources/Pictures.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QHelpEvent>
#include <QMimeData>
#include <QTextDocument>
#include <QToolTip>

namespace mirevo::test {

void prepareApplication() {
    QApplication::setApplicationName(QStringLiteral("mirevo"));
    registerResources();
}

QByteArray readFileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeFileBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as failure; an empty array writes nothing and still returns true.
    return f.write(bytes) == bytes.size();
}

void dropOn(QWidget* target, QMimeData& data) {
    const QPoint at(5, 5);
    // The enter event goes first, as in a real drag, so a widget that accepts or prepares in its
    // drag-enter handler sees the usual order.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

QString dataPath(const QString& relative) {
    return QStringLiteral(MIREVO_TEST_DATA "/") + relative;
}

QString shownToolTip(QWidget* widget) {
    // Hides any tip left from an earlier call, so that `isVisible` below reflects only this
    // widget's tip.
    QToolTip::hideText();
    const QPoint at = widget->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    if (!QToolTip::isVisible())
        return {};
    // Read as Qt reads it: rich text when it looks like markup.
    const QString text = QToolTip::text();
    QTextDocument shown;
    if (Qt::mightBeRichText(text))
        shown.setHtml(text);
    else
        shown.setPlainText(text);
    // Hidden again so that the next caller starts with no tip showing.
    QToolTip::hideText();
    return shown.toPlainText();
}

} // namespace mirevo::test

#include "editor/EditorView.h"

#include <QTest>

namespace mirevo::test {

MainWindow& MainWindowFixture::start(const QString& commandLinePath) {
    StartOptions options;
    options.settingsPath = dir.filePath(QStringLiteral("mirevo.ini"));
    options.programFolder = dir.path();
    options.commandLinePath = commandLinePath;
    options.recoveryFolder = recoveryFolder;
    form = std::make_unique<MainWindow>(state, platform, options);
    form->load();
    form->show();
    form->openStartDocument();
    form->activateWindow();
    // An inactive window only warns; the test goes on.
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("main window did not become active");
    form->editor()->setFocus();
    return *form;
}

// Valid only after `start` has created the window.
EditorView& MainWindowFixture::editor() const {
    return *form->editor();
}

void MainWindowFixture::type(const QString& text) const {
    QTest::keyClicks(form->editor(), text);
}

} // namespace mirevo::test
