#pragma once
// Helpers shared by the test programs.
#include <QByteArray>
#include <QString>

class QMimeData;
class QWidget;

namespace mirevo::test {

// Called once after the QApplication exists.
void prepareApplication();

// The bytes of a file, or an empty array when it cannot be read.
QByteArray readFileBytes(const QString& path);

// Writes bytes to a file, creating or replacing it; false on failure.
bool writeFileBytes(const QString& path, const QByteArray& bytes);

// Drags the data onto the widget and drops it there.
void dropOn(QWidget* target, QMimeData& data);

// A fixture file below tests/data.
QString dataPath(const QString& relative);

// How the tooltip shown when the mouse rests on the widget's centre reads
// on screen; empty when none is shown.
QString shownToolTip(QWidget* widget);

} // namespace mirevo::test

#include "app/MainWindow.h"
#include "state/SharedState.h"
#include "desktop/ScriptedPlatform.h"

#include <QTemporaryDir>
#include <memory>

namespace mirevo::test {

// A fresh main window with the scripted services, its settings file and
// documents in a temporary folder.
struct MainWindowFixture {
    QTemporaryDir dir;
    SharedState state;
    ScriptedPlatform platform;
    std::unique_ptr<MainWindow> form;
    // Where the window keeps recovery copies; empty (the default): none.
    QString recoveryFolder;

    // Runs start-up and shows the window, active, with the focus in the editor.
    MainWindow& start(const QString& commandLinePath = {});
    QString path(const QString& name) const { return dir.filePath(name); }
    EditorView& editor() const;
    // Types text into the editor through key events.
    void type(const QString& text) const;
};

} // namespace mirevo::test
