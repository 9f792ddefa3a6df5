// Where the program finds its help file and keeps its settings, in the build
// tree, in an installed tree (bin/ beside share/mirevo/) and in portable use.
#include "TestRegistry.h"
#include "TestSupport.h"
#include "storage/Paths.h"
#include "editor/EditorView.h"
#include "settings/SettingsFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace mirevo;
using mirevo::test::writeFileBytes;

namespace {

// A prefix with bin/ and share/mirevo/, filled as a row asks.
struct Tree {
    // The temporary directory is deleted with the Tree, so each row starts from an empty prefix
    // and leaves no files behind for the next row.
    QTemporaryDir prefix;
    QString bin() const { return prefix.filePath(QStringLiteral("bin")); }
    QString share() const { return prefix.filePath(QStringLiteral("share/mirevo")); }

    // Both folders are made first so that writeFileBytes has somewhere to write. Each flag adds
    // one file: help beside the program, help in share/mirevo/, or a settings file beside the
    // program. The settings file holds only an empty [Tool] section, so only its presence matters.
    Tree(bool helpBeside, bool helpInShare, bool settingsBeside) {
        QDir().mkpath(bin());
        QDir().mkpath(share());
        if (helpBeside)
            writeFileBytes(bin() + QStringLiteral("/mirevo.hlp"), "<html>beside</html>");
        if (helpInShare)
            writeFileBytes(share() + QStringLiteral("/mirevo.hlp"), "<html>installed</html>");
        if (settingsBeside)
            writeFileBytes(bin() + QStringLiteral("/mirevo.ini"), "[Tool]\r\n");
    }
    // Maps a row's "bin" or "share" to this tree. Any other word, "config" in the rows, falls back
    // to the per-user configuration folder.
    QString folder(const QString& where) const {
        if (where == QLatin1String("bin"))
            return bin();
        if (where == QLatin1String("share"))
            return share();
        return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    }
};

} // namespace

class InstalledLayoutTest : public QObject {
    Q_OBJECT
private slots:
    // In test mode QStandardPaths answers with test folders, so the "config" rows and the F1
    // test's saved settings stay out of the user's own configuration.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void helpAndSettingsFollowTheLayout_data() {
        QTest::addColumn<bool>("helpBeside");
        QTest::addColumn<bool>("helpInShare");
        QTest::addColumn<bool>("settingsBeside");
        QTest::addColumn<QString>("helpIn");
        QTest::addColumn<QString>("settingsIn");
        // Three rows show the rule: with help beside the program, both files stay in bin/. With
        // help only in share/mirevo/ and no settings file in bin/, help comes from share and
        // settings go to config. With no help file at all, both still point at bin/.
        QTest::newRow("build tree") << true << false << false << "bin"
                                    << "bin";
        QTest::newRow("installed") << false << true << false << "share"
                                   << "config";
        QTest::newRow("installed, settings file beside the program")
            << false << true << true << "share"
            << "bin";
        QTest::newRow("help beside wins over the installed one") << true << true << false << "bin"
                                                                 << "bin";
        QTest::newRow("no help file anywhere") << false << false << false << "bin"
                                               << "bin";
    }
    void helpAndSettingsFollowTheLayout() {
        QFETCH(bool, helpBeside);
        QFETCH(bool, helpInShare);
        QFETCH(bool, settingsBeside);
        QFETCH(QString, helpIn);
        QFETCH(QString, settingsIn);
        const Tree tree(helpBeside, helpInShare, settingsBeside);
        QCOMPARE(helpFilePath(tree.bin()), tree.folder(helpIn) + QStringLiteral("/mirevo.hlp"));
        QCOMPARE(settingsFilePath(tree.bin()),
                 tree.folder(settingsIn) + QStringLiteral("/mirevo.ini"));
    }

    // F1 in a program started from an installed tree shows the installed help.
    void helpKey_inInstalledTree_showsInstalledHelp() {
        // Only the installed help exists and there is no settings file in bin/, so the settings
        // path resolves to the per-user folder.
        const Tree tree(false, true, false);
        SharedState state;
        ScriptedPlatform platform;
        StartOptions options;
        options.programFolder = tree.bin();
        options.settingsPath = settingsFilePath(tree.bin());
        MainWindow form(state, platform, options);
        form.load();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(form.editor(), Qt::Key_F1);
        // ScriptedPlatform records the help request instead of opening a viewer, so the test
        // compares the path it was given.
        QCOMPARE(platform.helpShown, QStringList{tree.share() + QStringLiteral("/mirevo.hlp")});
        // Checked both before and after close: closing writes the settings, and they must land at
        // options.settingsPath and never beside the program.
        QVERIFY(!QFileInfo::exists(tree.bin() + QStringLiteral("/mirevo.ini")));
        QVERIFY(form.close());
        QVERIFY(!QFileInfo::exists(tree.bin() + QStringLiteral("/mirevo.ini")));
        QVERIFY(QFileInfo::exists(options.settingsPath));
        QFile::remove(options.settingsPath);
    }
};

MIREVO_TEST(InstalledLayoutTest)
#include "InstalledLayoutTest.moc"
