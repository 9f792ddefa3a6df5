// The main window applies the settings file at start-up and writes it at
// every attempt to close.
#include "TestRegistry.h"
#include "TestSupport.h"
#include "app/DocumentSession.h"
#include "markup/AttributeToolbar.h"
#include "markup/ColorSwatch.h"
#include "markup/CommandToolbar.h"
#include "markup/TagToolbar.h"
#include "editor/EditorView.h"
#include "settings/ProfileFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTimer>

using namespace mirevo;
using mirevo::test::MainWindowFixture;
using mirevo::test::writeFileBytes;

namespace {

// Loads the settings file from disk again on every call, so the value returned is what the window
// last wrote there, not anything it holds in memory.
QString iniValue(const MainWindowFixture& f, const char* section, const char* key) {
    ProfileFile file;
    file.load(f.path(QStringLiteral("mirevo.ini")));
    return file.value(QString::fromLatin1(section), QString::fromLatin1(key));
}

} // namespace

class SettingsApplyTest : public QObject {
    Q_OBJECT
private slots:
    // With no settings file present, start-up keeps the design-time state: both toolbars checked
    // and shown, the tool box shown, both colour and link commands enabled, and Palette set. The
    // recent-files separator stays hidden because there are no recent files.
    void noFile_designValues() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        QVERIFY(form.menu().showTagToolbarAction->isChecked());
        QVERIFY(form.menu().showAttributeToolbarAction->isChecked());
        QVERIFY(form.tagToolbar()->isVisible());
        QVERIFY(form.menu().showToolBoxAction->isChecked());
        QVERIFY(form.menu().linkFileListAction->isEnabled());
        QVERIFY(form.menu().removeAddedColorsAction->isEnabled());
        QVERIFY(!form.menu().recentSeparator->isVisible());
        QVERIFY(f.state.Palette);
    }

    void storedValues_areApplied() {
        MainWindowFixture f;
        // ToolBar1=False should hide the tag toolbar while ToolBar2=True keeps the attribute
        // toolbar. UsedFiles has empty entries at 0 and 2 so that the packing of the recent-files
        // menu is checked.
        const QByteArray ini =
            "[Tool]\nToolBar1=False\nToolBar2=True\nToolBoxVisibility=False\nSaveColor=True\n"
            "SaveLink=False\nPalette=False\n"
            "[ColorText]\n0=FF8000\n1=00FF00\n2=123456\n"
            "[Color]\n0=33023\n1=65280\n2=5649426\n"
            "[UsedFiles]\n0=\n1=/tmp/a.html\n2=\n3=/tmp/b.html\n";
        writeFileBytes(f.path(QStringLiteral("mirevo.ini")), ini);
        MainWindow& form = f.start();
        QVERIFY(!form.menu().showTagToolbarAction->isChecked());
        QVERIFY(!form.tagToolbar()->isVisible());
        QVERIFY(form.attributeToolbar()->isVisible());
        QVERIFY(!form.menu().showToolBoxAction->isChecked());
        QVERIFY(!form.menu().linkFileListAction->isEnabled());
        QVERIFY(form.menu().removeAddedColorsAction->isEnabled());
        QComboBox* combo = form.commandToolbar()->colorList();
        // 22 = the 18 built-in entries seen when no colours are stored, plus the label at index
        // 18, plus the three stored colours at 19 to 21.
        QCOMPARE(combo->count(), 22);
        QCOMPARE(combo->itemText(18), QStringLiteral("選択カラー"));
        QCOMPARE(combo->itemText(19), QStringLiteral("FF8000"));
        QCOMPARE(combo->itemText(21), QStringLiteral("123456"));
        // The first stored colour text and its [Color] number become the selected colour, yet the
        // list itself still starts at index 0.
        QCOMPARE(f.state.SelectedColorText, QStringLiteral("FF8000"));
        QCOMPARE(f.state.SelectedColor, 33023);
        QCOMPARE(combo->currentIndex(), 0);
        // The recent files are packed to the front of the menu.
        QVERIFY(form.menu().recentFileActions[0]->isVisible());
        QCOMPARE(form.menu().recentFileActions[0]->text(), QStringLiteral("/tmp/a.html"));
        QCOMPARE(form.menu().recentFileActions[1]->text(), QStringLiteral("/tmp/b.html"));
        // The two non-empty paths fill slots 0 and 1, so slot 2 stays hidden. Any shown entry
        // makes the separator visible.
        QVERIFY(!form.menu().recentFileActions[2]->isVisible());
        QVERIFY(form.menu().recentSeparator->isVisible());
    }

    // With SaveColor=False the stored colours are ignored, so the list keeps only its 18 built-in
    // entries and the removal command is disabled.
    void saveColorOff_addsNoColours_andDisablesRemoval() {
        MainWindowFixture f;
        writeFileBytes(f.path(QStringLiteral("mirevo.ini")),
                       "[Tool]\nSaveColor=False\n[ColorText]\n0=FF8000\n[Color]\n0=33023\n");
        MainWindow& form = f.start();
        QCOMPARE(form.commandToolbar()->colorList()->count(), 18);
        QVERIFY(!form.menu().removeAddedColorsAction->isEnabled());
    }

    void close_writesSettings_alsoWhenTheWindowStays() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        form.menu().showAttributeToolbarAction->trigger();
        f.type(QStringLiteral("x"));
        // The typed "x" marks the document changed, so closing asks whether to save; the queued
        // Cancel answer keeps the window open.
        f.platform.messageAnswers = {MsgResult::Cancel};
        QVERIFY(!form.close());
        // The settings were written even though close returned false, and ToolBar2 reflects the
        // toggle made before closing.
        QCOMPARE(iniValue(f, "Tool", "ToolBar2"), QStringLiteral("False"));
        QCOMPARE(iniValue(f, "Tool", "ToolBar1"), QStringLiteral("True"));
        QCOMPARE(iniValue(f, "WindowPos", "State"), QStringLiteral("0"));
    }

    void restart_keepsRecentFilesAndToolbars() {
        // Each fixture works in its own directory, so the page and a copy of the first run's
        // settings are kept in this directory, which outlives both fixtures.
        QTemporaryDir shared;
        const QString page = shared.filePath(QStringLiteral("page.html"));
        writeFileBytes(page, "<P>");
        QString ini;
        {
            // The inner scope ends the first window before the second fixture starts, as a real
            // restart would.
            MainWindowFixture f;
            MainWindow& form = f.start();
            form.documents().openDocument(page, true);
            form.menu().showTagToolbarAction->trigger();
            QVERIFY(form.close());
            ini = f.path(QStringLiteral("mirevo.ini"));
            writeFileBytes(shared.filePath(QStringLiteral("mirevo.ini")), test::readFileBytes(ini));
        }
        MainWindowFixture g;
        writeFileBytes(g.path(QStringLiteral("mirevo.ini")),
                       test::readFileBytes(shared.filePath(QStringLiteral("mirevo.ini"))));
        MainWindow& form = g.start();
        QCOMPARE(form.menu().recentFileActions[0]->text(), page);
        QVERIFY(!form.tagToolbar()->isVisible());
        // FileTitle holds only the file-name part of the page opened in the first run.
        QCOMPARE(form.settings().FileTitle, QStringLiteral("page.html"));
    }

    void toolSettings_opensFormAndStoresChoice() {
        MainWindowFixture f;
        MainWindow& form = f.start();
        // trigger() blocks while the modal dialog runs, so the clicks are queued with a zero timer
        // and run once the dialog's event loop is active. A failed QVERIFY inside the lambda only
        // returns from the lambda.
        QTimer::singleShot(0, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("ツール設定"));
            auto* focusOn =
                dialog->findChild<QAbstractButton*>(QStringLiteral("followFocusOption"));
            QTest::mouseClick(focusOn, Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("okButton")),
                              Qt::LeftButton);
        });
        form.menu().toolSettingsAction->trigger();
        // Clicking OK after choosing the follow-focus option stores that choice as ToolBoxFocus.
        QVERIFY(f.state.ToolBoxFocus);
    }
};

MIREVO_TEST(SettingsApplyTest)
#include "SettingsApplyTest.moc"
