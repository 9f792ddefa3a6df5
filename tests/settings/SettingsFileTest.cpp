// Loading and saving mirevo.ini: the layout of a new file, round trips, old
// Shift_JIS files kept intact, bad values, and failed writes.
#include "TestRegistry.h"
#include "TestSupport.h"

#include "settings/SettingsFile.h"
#include "storage/DocumentFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <vector>

using namespace mirevo;
using namespace Qt::Literals::StringLiterals;
using mirevo::test::dataPath;
using mirevo::test::readFileBytes;
using mirevo::test::writeFileBytes;

namespace {

// Groups the four structures that LoadSettings fills and SaveSettings reads. load() never touches
// window, which only save() reads.
struct Snapshot {
    SharedState state;
    Settings settings;
    RecentFiles recent;
    WindowFacts window;
};

// The state that the from-scratch fixture was written for.
Snapshot scratchState() {
    // Every field not set here keeps its default.
    Snapshot s;
    // The fields are in the order that placement() uses: state, X, Y, width, height, tag toolbar,
    // attribute toolbar.
    s.window = WindowFacts{0, -120, 45, 9000, 7000, true, false};
    s.state.ToolBoxFocus = true;
    s.state.ToolBoxVisibility = false;
    s.state.Palette = false;
    s.state.Comment = true;
    s.state.SaveColor = true;
    s.state.SaveLink = true;
    s.state.baseFolder = u"/home/user/site"_s;
    s.settings.SaveText = true;
    s.settings.Directory = u"/home/user/site/docs"_s;
    s.settings.Flags = u"2"_s;
    s.settings.FileTitle = u"index.html"_s;
    s.state.FileCount = 2;
    s.state.LinkFile[0] = u"a.htm"_s;
    s.state.LinkDir[0] = u"/home/user/site"_s;
    s.state.LinkFile[1] = u"img/logo.gif"_s;
    s.state.ColorText[0] = u"FF800A"_s;
    // Red is in the low byte, then green, then blue; for "FF800A" this gives 255 + 32768 + 655360
    // = 688383.
    s.state.Color[0] = 255 + 256 * 0x80 + 65536 * 0x0A;
    s.state.ColorText[1] = u"000000"_s;
    s.state.TagText = QStringList{u"<FONT COLOR=\"#FF0000\">"_s, u"<B>"_s};
    s.state.CloseTagText = QStringList{u"</FONT>"_s, u"</B>"_s};
    // The leading blanks must survive a save and a load, even though a profile read drops blanks
    // at both ends of a value.
    s.state.customTexts = QStringList{u"  二つの空白"_s, u"テキスト"_s};
    // Of the five recent slots, only the first two are used, which matches UsedFileCount.
    s.recent.UsedFiles = {u"/home/user/a.html"_s, u"/home/user/b.txt"_s, {}, {}, {}};
    s.recent.UsedFileCount = 2;
    return s;
}

// The LoadResult is dropped; tests that need it call LoadSettings directly.
Snapshot load(const QString& path) {
    Snapshot s;
    LoadSettings(path, s.state, s.settings, s.recent);
    return s;
}

bool save(const QString& path, Snapshot& s) {
    // The placement written comes from s.window and not from s.settings.
    return SaveSettings(path, s.state, s.settings, s.recent, s.window);
}

// The placement a loaded file asks for, as window facts for the next save.
WindowFacts placement(const Settings& s) {
    // Passing the loaded placement back in means a save writes the same placement values the file
    // already held.
    return WindowFacts{
        s.State, s.X, s.Y, s.Width, s.Height, s.TagToolbarVisible, s.AttributeToolbarVisible};
}

// One line that shows what loading made of a file.
QString summary(const Snapshot& s) {
    // Each of the nine flags becomes one T or F, in the order listed. maindir is the length of
    // baseFolder rather than its text, so a 1 MiB value still fits on the line.
    const Settings& t = s.settings;
    QString flags;
    for (bool b : {t.ToolBoxFocus, t.ToolBoxVisibility, t.Palette, t.Comment, t.SaveText,
                   t.SaveColor, t.SaveLink, t.TagToolbarVisible, t.AttributeToolbarVisible})
        flags += b ? u'T' : u'F';
    return u"pos=%1,%2 size=%3x%4 state=%5 %6 tags=%7/%8 texts=%9 links=%10 recent=%11 "
           u"color0=%12 maindir=%13"_s.arg(t.X)
               .arg(t.Y)
               .arg(t.Width)
               .arg(t.Height)
               .arg(t.State)
               .arg(flags)
               .arg(s.state.TagText.size())
               .arg(s.state.CloseTagText.size())
               .arg(s.state.customTexts.size())
               .arg(s.state.FileCount)
               .arg(s.recent.UsedFileCount)
               .arg(s.state.Color[0])
               .arg(s.state.baseFolder.size());
}

// This is what loading gives when no usable value is found: one tag pair and one custom text, no
// links or recent files, and the flags FTTFFTTTT.
const QString Defaults = u"pos=60,630 size=8640x8535 state=0 FTTFFTTTT tags=1/1 texts=1 links=0 "
                         u"recent=0 color0=0 maindir=0"_s;

} // namespace

// All slots share m_dir, and cleanup empties it after each slot and each data row.
class SettingsFileTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // The default name is the settings file; other names let a test put other files beside it.
    QString path(const QString& name = u"mirevo.ini"_s) const { return m_dir.filePath(name); }

private slots:
    void initTestCase() {
        // Test mode points the standard locations at test folders, so settingsFileLocation removes
        // and creates folders there and not in the user's own configuration.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }
    void cleanup() {
        // removeRecursively deletes the folder itself, so the folder is made again for the next
        // slot.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void freshFileHasTheFixedLayout() {
        Snapshot s = scratchState();
        QVERIFY(save(path(), s));
        // The compare is byte for byte, so any change in key order, spacing, line breaks or
        // encoding fails it.
        QCOMPARE(readFileBytes(path()), readFileBytes(dataPath(u"settings/from-scratch.ini"_s)));
    }

    // Every field is set to a value other than its default and every list is filled to its limit;
    // each field is then compared after loading.
    void everyFieldRoundTrips() {
        Snapshot s;
        s.window = WindowFacts{0, -4500, -30, 12345, 6789, false, true};
        s.state.ToolBoxFocus = true;
        s.state.ToolBoxVisibility = false;
        s.state.Palette = false;
        s.state.Comment = true;
        s.state.SaveColor = true;
        s.state.SaveLink = true;
        s.state.baseFolder = u"/srv/ホームページ"_s;
        s.settings.SaveText = true;
        s.settings.Flags = u"3"_s;
        s.settings.Directory = u"/srv/ホームページ/日記"_s;
        s.settings.FileTitle = u"目次.htm"_s;
        s.state.FileCount = SharedState::LinkSlots;
        for (int i = 0; i < SharedState::LinkSlots; ++i) {
            s.state.LinkFile[i] = u"file%1.htm"_s.arg(i);
            // Odd slots get an empty folder, so empty entries between filled ones must stay in
            // their slots.
            s.state.LinkDir[i] = i % 2 ? QString() : u"/dir/%1"_s.arg(i);
        }
        for (int i = 0; i < SharedState::AddedColorSlots; ++i) {
            s.state.ColorText[i] = u"色%1"_s.arg(i);
            // Slot 9 holds 0xFFFFFF, the largest colour; the others step by 0x10203.
            s.state.Color[i] = i == 9 ? 0xFFFFFF : i * 0x10203;
        }
        // MaxListIndex is inclusive, which gives MaxListIndex + 1 entries in each list.
        for (int i = 0; i <= SettingsDefaults::MaxListIndex; ++i) {
            s.state.TagText.append(u"<タグ%1>"_s.arg(i));
            s.state.CloseTagText.append(u"</タグ%1>"_s.arg(i));
            s.state.customTexts.append(u"  文%1"_s.arg(i));
        }
        s.recent.UsedFiles = {u"/a/一.htm"_s, u"/b/二.txt"_s, u"/c/三.html"_s, u"/d/四.htm"_s,
                              u"/e/五.txt"_s};
        s.recent.UsedFileCount = 5;
        QVERIFY(save(path(), s));

        const Snapshot l = load(path());
        QCOMPARE(l.settings.X, -4500);
        QCOMPARE(l.settings.Y, -30);
        QCOMPARE(l.settings.Width, 12345);
        QCOMPARE(l.settings.Height, 6789);
        QCOMPARE(l.settings.State, 0);
        QCOMPARE(l.settings.TagToolbarVisible, false);
        QCOMPARE(l.settings.AttributeToolbarVisible, true);
        QCOMPARE(l.settings.ToolBoxVisibility, false);
        QCOMPARE(l.settings.ToolBoxFocus, true);
        QCOMPARE(l.settings.Palette, false);
        QCOMPARE(l.settings.Comment, true);
        QCOMPARE(l.settings.SaveColor, true);
        QCOMPARE(l.settings.SaveText, true);
        QCOMPARE(l.settings.SaveLink, true);
        QCOMPARE(l.settings.Flags, s.settings.Flags);
        QCOMPARE(l.settings.Directory, s.settings.Directory);
        QCOMPARE(l.settings.FileTitle, s.settings.FileTitle);
        QCOMPARE(l.state.ToolBoxVisibility, false);
        QCOMPARE(l.state.ToolBoxFocus, true);
        QCOMPARE(l.state.Palette, false);
        QCOMPARE(l.state.Comment, true);
        QCOMPARE(l.state.SaveColor, true);
        QCOMPARE(l.state.SaveLink, true);
        QCOMPARE(l.state.baseFolder, s.state.baseFolder);
        QCOMPARE(l.state.FileCount, s.state.FileCount);
        QCOMPARE(l.state.LinkFile, s.state.LinkFile);
        QCOMPARE(l.state.LinkDir, s.state.LinkDir);
        QCOMPARE(l.state.ColorText, s.state.ColorText);
        QCOMPARE(l.state.Color, s.state.Color);
        // Loading also selects colour slot 0.
        QCOMPARE(l.state.SelectedColorText, s.state.ColorText[0]);
        QCOMPARE(l.state.SelectedColor, s.state.Color[0]);
        QCOMPARE(l.state.TagText, s.state.TagText);
        QCOMPARE(l.state.CloseTagText, s.state.CloseTagText);
        QCOMPARE(l.state.customTexts, s.state.customTexts);
        QCOMPARE(l.recent.UsedFiles, s.recent.UsedFiles);
        QCOMPARE(l.recent.UsedFileCount, 5);
    }

    // A settings file from a Japanese Windows system (code page 932, CR LF,
    // comments, blank lines, an unknown section, keys above cnt) is read as
    // written and written back with only the changed values changed.
    void legacyFileKeptIntact() {
        const QByteArray original = readFileBytes(dataPath(u"settings/legacy-cp932-crlf.ini"_s));
        // Stops here if the fixture file could not be read.
        QVERIFY(!original.isEmpty());
        QVERIFY(writeFileBytes(path(), original));

        Snapshot s = load(path());
        QCOMPARE(s.settings.X, -300);
        QCOMPARE(s.settings.Width, 9600);
        QCOMPARE(s.state.baseFolder, u"C:\\ホームページ\\素材"_s);
        QCOMPARE(s.settings.Directory, u"C:\\ホームページ"_s);
        QCOMPARE(s.settings.FileTitle, u"表紙.htm"_s);
        QCOMPARE(s.state.FileCount, 2);
        QCOMPARE(s.state.LinkFile[0], u"画像\\ロゴ.gif"_s);
        QCOMPARE(s.state.LinkFile[1], u"表.htm"_s);
        QCOMPARE(s.state.LinkDir[0], u"C:\\ホームページ\\素材"_s);
        QCOMPARE(s.state.TagText,
                 (QStringList{u"<FONT FACE=\"ＭＳ ゴシック\">"_s, u"<P ALIGN=\"CENTER\">"_s,
                              u"<TD BGCOLOR=\"#FFFFCC\">"_s}));
        QCOMPARE(s.state.CloseTagText, (QStringList{u"</FONT>"_s, u"</P>"_s, u"</TD>"_s}));
        QCOMPARE(s.state.customTexts,
                 (QStringList{u"  ようこそ、ソフトの部屋へ"_s, u"　全角空白で始まる文～①"_s}));
        QCOMPARE(s.state.SelectedColorText, u"FF800A"_s);
        // 688383 is the number built from "FF800A" in the same way as in scratchState.
        QCOMPARE(s.state.SelectedColor, 688383);
        QCOMPARE(s.recent.UsedFiles[0], u"C:\\ホームページ\\表紙.htm"_s);
        QCOMPARE(s.recent.UsedFileCount, 1);

        // With the placement copied back, nothing differs, so the save must leave the original
        // bytes exactly as they were.
        s.window = placement(s.settings);
        QVERIFY(save(path(), s));
        QCOMPARE(readFileBytes(path()), original);

        // Three changes follow: the window width, one tag in the middle of the list, and one added
        // custom text. Only their lines may differ, as the -changed fixture shows.
        s.window.Width = 10000;
        s.state.TagText[1] = u"<P ALIGN=\"RIGHT\">"_s;
        s.state.customTexts.append(u" 新しい表－文"_s);
        QVERIFY(save(path(), s));
        QCOMPARE(readFileBytes(path()),
                 readFileBytes(dataPath(u"settings/legacy-cp932-crlf-changed.ini"_s)));
    }

    // Minimised and maximised windows write their state but leave the
    // placement of the last normal exit.
    void placementKeptUnlessNormal_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("expectedX");
        QTest::newRow("normal writes the placement") << 0 << -700;
        QTest::newRow("minimised keeps it") << 1 << 150;
        QTest::newRow("maximised keeps it") << 2 << 150;
    }
    void placementKeptUnlessNormal() {
        QFETCH(int, state);
        QFETCH(int, expectedX);
        Snapshot s = scratchState();
        // Each row saves twice: first a normal window at 150,300 with size 9000x7000, then the
        // row's state with a different placement.
        s.window = WindowFacts{0, 150, 300, 9000, 7000, true, true};
        QVERIFY(save(path(), s));
        s.window = WindowFacts{state, -700, -45, 30000, 20000, true, true};
        QVERIFY(save(path(), s));

        const Snapshot l = load(path());
        QCOMPARE(l.settings.State, state);
        QCOMPARE(l.settings.X, expectedX);
        // An expectedX of 150 marks the rows in which the first placement must survive.
        QCOMPARE(l.settings.Y, expectedX == 150 ? 300 : -45);
        QCOMPARE(l.settings.Width, expectedX == 150 ? 9000 : 30000);
        QCOMPARE(l.settings.Height, expectedX == 150 ? 7000 : 20000);
    }

    void shrunkListLeavesOldKeys() {
        Snapshot s = scratchState();
        // The list first holds six entries and is then cut to three.
        s.state.TagText = {u"<T0>"_s, u"<T1>"_s, u"<T2>"_s, u"<T3>"_s, u"<T4>"_s, u"<T5>"_s};
        s.state.CloseTagText = {u"</T0>"_s, u"</T1>"_s, u"</T2>"_s,
                                u"</T3>"_s, u"</T4>"_s, u"</T5>"_s};
        QVERIFY(save(path(), s));
        s.state.TagText = {u"<N0>"_s, u"<N1>"_s, u"<N2>"_s};
        s.state.CloseTagText = {u"</N0>"_s, u"</N1>"_s, u"</N2>"_s};
        QVERIFY(save(path(), s));

        ProfileFile file;
        QCOMPARE(file.load(path()), ProfileFile::LoadResult::Loaded);
        // cnt holds the highest index, which is 2 for three entries, and not the count.
        QCOMPARE(file.value(u"TagText", u"cnt"), u"2"_s);
        // The old keys 3 to 5 stay in the file, yet loading stops at cnt, so only three entries
        // come back.
        QCOMPARE(file.value(u"TagText", u"5"), u"<T5>"_s);
        QCOMPARE(file.value(u"CloseTagText", u"3"), u"</T3>"_s);
        const Snapshot l = load(path());
        QCOMPARE(l.state.TagText, s.state.TagText);
        QCOMPARE(l.state.CloseTagText, s.state.CloseTagText);
    }

    // With an option off its list is written empty, yet stays in memory, so a
    // close that the user cancels keeps it.
    void listsOffWrittenEmptyButKept() {
        Snapshot s = scratchState();
        s.state.SaveColor = false;
        s.state.SaveLink = false;
        const SharedState before = s.state;
        QVERIFY(save(path(), s));

        ProfileFile file;
        QCOMPARE(file.load(path()), ProfileFile::LoadResult::Loaded);
        // With the link option off, the count is written as 0.
        QCOMPARE(file.value(u"LinkFile", u"FileCount"), u"0"_s);
        for (int i = 0; i < SharedState::LinkSlots; ++i) {
            // The keys exist with empty values, since the "missing" default is never returned.
            QCOMPARE(file.value(u"LinkFile", QString::number(i), u"missing"_s), QString());
            QCOMPARE(file.value(u"LinkDir", QString::number(i), u"missing"_s), QString());
        }
        for (int i = 0; i < SharedState::AddedColorSlots; ++i) {
            QCOMPARE(file.value(u"ColorText", QString::number(i), u"missing"_s), QString());
            // Colours are written as 0 while the colour option is off.
            QCOMPARE(file.value(u"Color", QString::number(i)), u"0"_s);
        }
        // The save did not clear the lists in memory.
        QCOMPARE(s.state.LinkFile, before.LinkFile);
        QCOMPARE(s.state.LinkDir, before.LinkDir);
        QCOMPARE(s.state.FileCount, before.FileCount);
        QCOMPARE(s.state.ColorText, before.ColorText);
        QCOMPARE(s.state.Color, before.Color);

        const Snapshot l = load(path());
        // Loading sees the empty lists that were written, and no colour is selected.
        QCOMPARE(l.state.FileCount, 0);
        QCOMPARE(l.state.SelectedColorText, QString());
        QCOMPARE(l.settings.SaveColor, false);
        QCOMPARE(l.settings.SaveLink, false);
    }

    void badFilesStartNormally_data() {
        QTest::addColumn<QByteArray>("bytes"); // null: no file at all
        QTest::addColumn<QString>("expected");

        // 64 KiB of pseudo-random bytes from a fixed seed, the same in every run. Each byte is the
        // top 8 bits of a 32-bit linear congruential step that wraps as unsigned arithmetic.
        QByteArray garbage(64 * 1024, '\0');
        quint32 seed = 12345;
        for (char& c : garbage) {
            seed = seed * 1103515245u + 12345u;
            c = char(seed >> 24);
        }
        // A null array means that no file is written; the empty non-null array in the next row
        // writes a file of zero bytes.
        QTest::newRow("no file") << QByteArray() << Defaults;
        QTest::newRow("empty file") << QByteArray("") << Defaults;
        QTest::newRow("garbage bytes") << garbage << Defaults;
        // A MainDir of 1 MiB is read whole, 1048576 characters, and the Palette key after it is
        // still read, which turns the third flag to F.
        QTest::newRow("1 MB line")
            << QByteArray("[Tool]\nMainDir=" + QByteArray(1 << 20, 'a') + "\nPalette=False\n")
            << QString(Defaults)
                   .replace(u"FTTF"_s, u"FTFF"_s)
                   .replace(u"maindir=0"_s, u"maindir=1048576"_s);
        // Counts at INT32_MAX are capped, so each list reads 51 entries even though at most one
        // key is present.
        QTest::newRow("cnt=2147483647")
            << QByteArray("[TagText]\ncnt=2147483647\n0=<A>\n[CustamText]\ncnt=2147483647\n")
            << QString(Defaults).replace(u"tags=1/1 texts=1"_s, u"tags=51/51 texts=51"_s);
        // Negative counts leave the default lists. The link count comes from the one name present
        // and not from FileCount.
        QTest::newRow("negative counts") << QByteArray("[TagText]\ncnt=-5\n[CustamText]\ncnt=-1\n"
                                                       "[LinkFile]\nFileCount=-3\n0=a.htm\n")
                                         << QString(Defaults).replace(u"links=0"_s, u"links=1"_s);
        // A FileCount of 31 with two names gives two links.
        QTest::newRow("FileCount above the names")
            << QByteArray("[LinkFile]\nFileCount=31\n0=a.htm\n1=b.htm\n")
            << QString(Defaults).replace(u"links=0"_s, u"links=2"_s);
        // With only [Tool] present, everything but the attribute toolbar flag keeps its default.
        QTest::newRow("missing sections")
            << QByteArray("[Tool]\nToolBar2=False\n")
            << QString(Defaults).replace(u"FTTFFTTTT"_s, u"FTTFFTTTF"_s);
        // Text, an exponent, a zero or negative size, state 3, and colours one above 0xFFFFFF or
        // below zero are all rejected, so the defaults stay.
        QTest::newRow("numbers out of range")
            << QByteArray("[WindowPos]\nX=abc\nY=1e3\nWidth=0\nHeight=-5\nState=3\n"
                          "[Color]\n0=16777216\n1=-1\n")
            << Defaults;
        // "1", "yes" and an empty value are not Booleans, so the defaults stay.
        QTest::newRow("not Booleans")
            << QByteArray("[Tool]\nToolBox1=1\nPalette=yes\nSaveLink=\n") << Defaults;
        // Section and key names in either letter case, and blanks around keys and values, are
        // accepted; State 2, X -5, Palette off and colour 16777215 are read.
        QTest::newRow("blanks and letter case")
            << QByteArray("[windowpos]\n State = 2 \nx=-5\n[TOOL]\npalette = FALSE\n"
                          "[Color]\n0=16777215\n")
            << u"pos=-5,630 size=8640x8535 state=2 FTFFFTTTT tags=1/1 texts=1 links=0 "
               u"recent=0 color0=16777215 maindir=0"_s;
    }
    void badFilesStartNormally() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        // Writes the row's bytes unless they are null, then compares the summary line.
        if (!bytes.isNull())
            QVERIFY(writeFileBytes(path(), bytes));
        QCOMPARE(summary(load(path())), expected);
    }

    // The link dialogs and the recent-file menu see their entries from slot 0.
    void listsPackedToFront() {
        // Slot 1 of LinkFile is empty and slot 4 is missing; FileCount says 2, but four names are
        // present.
        QVERIFY(writeFileBytes(path(), "[LinkFile]\nFileCount=2\n0=a.htm\n1=\n2=c.htm\n3=d.htm\n"
                                       "5=f.htm\n[LinkDir]\n0=/A\n1=/stale\n2=/C\n5=/F\n"
                                       "[UsedFiles]\n0=\n1=/x.htm\n2=\n3=/y.htm\n"));
        const Snapshot l = load(path());
        // The count follows the four names found and not FileCount.
        QCOMPARE(l.state.FileCount, 4);
        const QStringList names(l.state.LinkFile.begin(), l.state.LinkFile.begin() + 5);
        // The names move to the front in slot order, and the slot after them is empty.
        QCOMPARE(names, (QStringList{u"a.htm"_s, u"c.htm"_s, u"d.htm"_s, u"f.htm"_s, {}}));
        const QStringList dirs(l.state.LinkDir.begin(), l.state.LinkDir.begin() + 4);
        // Each folder moves with its name. d.htm had no folder, and "/stale" belonged to the empty
        // name in slot 1, so it is dropped.
        QCOMPARE(dirs, (QStringList{u"/A"_s, u"/C"_s, {}, u"/F"_s}));
        QCOMPARE(l.recent.UsedFileCount, 2);
        // The empty recent slots 0 and 2 are closed up as well.
        QCOMPARE(l.recent.UsedFiles,
                 (std::array<QString, 5>{u"/x.htm"_s, u"/y.htm"_s, {}, {}, {}}));
    }

    // Long values come back whole at the next start: a registered text of 86
    // Japanese characters, a deep base folder, the file dialog's folder.
    void longValuesSurviveARestart() {
        Snapshot s = scratchState();
        // 60 three-byte characters and 200 ASCII letters make 263 characters, or 382 bytes in
        // UTF-8.
        const QString folder = u"/"_s + QString(60, u'深') + u"/"_s + QString(200, u'd');
        s.state.baseFolder = folder;
        s.settings.Directory = folder;
        // 86 three-byte characters make 258 bytes in UTF-8.
        s.state.TagText[1] = QString(86, u'語');
        QVERIFY(save(path(), s));
        const Snapshot l = load(path());
        QCOMPARE(l.state.baseFolder, folder);
        QCOMPARE(l.settings.Directory, folder);
        QCOMPARE(l.state.TagText[1], QString(86, u'語'));
    }

    // A full disk is said in words, and the old file stays.
    void fullDisk_isSaidInWords() {
        QVERIFY(writeFileBytes(path(), "[Tool]\nMainDir=/old\n"));
        Snapshot s = scratchState();
        QString error;
        // Every write fails with ENOSPC, as it would on a full disk.
        const WriteCall old = replaceWriteCall([](int, const void*, size_t) -> ssize_t {
            errno = ENOSPC;
            return -1;
        });
        const bool saved = SaveSettings(path(), s.state, s.settings, s.recent, s.window, &error);
        // The old write call is restored before any check. A failing QVERIFY returns at once and
        // would leave the replacement in place for later slots.
        replaceWriteCall(old);
        QVERIFY(!saved);
        // The message is the one for ENOSPC and not a general failure.
        QCOMPARE(error, u"ディスクの空き容量が足りません。"_s);
        // The file written earlier is untouched.
        QCOMPARE(readFileBytes(path()), QByteArray("[Tool]\nMainDir=/old\n"));
    }

    // After the rename the folder is synced, so that the new file survives a
    // power cut.
    void saveSyncsTheFolder() {
        // The vector is static so the lambda needs no capture, and it is cleared because a static
        // keeps its contents between runs.
        static std::vector<ino_t> synced;
        synced.clear();
        const SyncCall old = replaceFolderSyncCall([](int fd) {
            struct stat st {};
            // Records the inode of each folder that is synced, and ignores descriptors of plain
            // files.
            if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
                synced.push_back(st.st_ino);
            // Returns 0 so that the save sees the sync as done.
            return 0;
        });
        Snapshot s = scratchState();
        const bool saved = save(path(), s);
        replaceFolderSyncCall(old);
        QVERIFY(saved);
        struct stat folder {};
        QCOMPARE(::stat(QFile::encodeName(m_dir.path()).constData(), &folder), 0);
        // There is exactly one folder sync, and it is of the folder that holds mirevo.ini.
        QCOMPARE(synced, std::vector<ino_t>{folder.st_ino});
    }

    void failedWriteLeavesNoFile_data() {
        QTest::addColumn<QString>("target");
        // Neither target can be created: one has a regular file where its folder should be, and
        // the other names a folder that does not exist.
        QTest::newRow("below a regular file") << u"plain.txt/mirevo.ini"_s;
        QTest::newRow("missing folder") << u"missing/mirevo.ini"_s;
    }
    void failedWriteLeavesNoFile() {
        QFETCH(QString, target);
        QVERIFY(writeFileBytes(path(u"plain.txt"_s), "keep me"));
        Snapshot s = scratchState();
        QVERIFY(!save(path(target), s));
        // After the failure, no target and no other entry, hidden ones included, is left beside
        // plain.txt, and plain.txt keeps its contents.
        QVERIFY(!QFileInfo::exists(path(target)));
        QCOMPARE(readFileBytes(path(u"plain.txt"_s)), QByteArray("keep me"));
        QCOMPARE(
            QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{u"plain.txt"_s});
    }

    // What could not be read is never replaced by a new file.
    void unreadableFileNotReplaced() {
        // A folder stands in place of mirevo.ini, so loading cannot read it as a file.
        QVERIFY(QDir().mkpath(path()));
        Snapshot s;
        QCOMPARE(LoadSettings(path(), s.state, s.settings, s.recent),
                 ProfileFile::LoadResult::Unreadable);
        // The state is left at its defaults.
        QCOMPARE(summary(s), Defaults);
        // Saving refuses to replace the folder, and the folder is still there afterwards.
        QVERIFY(!save(path(), s));
        QVERIFY(QFileInfo(path()).isDir());
    }

    // Saving what the file already holds does not replace it.
    void unchangedFileNotReplaced() {
        Snapshot s = scratchState();
        QVERIFY(save(path(), s));
        struct stat first {
        }, second{}, third{};
        // Inode numbers show whether the file was replaced by a new one.
        QCOMPARE(::stat(QFile::encodeName(path()).constData(), &first), 0);
        QVERIFY(save(path(), s));
        QCOMPARE(::stat(QFile::encodeName(path()).constData(), &second), 0);
        // The inode is the same, so the identical save left the file in place.
        QCOMPARE(second.st_ino, first.st_ino);
        s.state.baseFolder = u"/elsewhere"_s;
        QVERIFY(save(path(), s));
        QCOMPARE(::stat(QFile::encodeName(path()).constData(), &third), 0);
        // A changed value puts a new file in its place.
        QVERIFY(third.st_ino != first.st_ino);
    }

    void placeOnScreens_data() {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("on the primary") << QRect(100, 100, 800, 600) << QRect(100, 100, 800, 600);
        QTest::newRow("partly off the left")
            << QRect(-200, 10, 800, 600) << QRect(-200, 10, 800, 600);
        QTest::newRow("on the second screen")
            << QRect(2000, 100, 800, 600) << QRect(2000, 100, 800, 600);
        // Elsewhere the window is centred on the primary screen.
        QTest::newRow("where a third screen was")
            << QRect(3500, 100, 800, 600) << QRect(560, 240, 800, 600);
        QTest::newRow("far up and left")
            << QRect(-5000, -5000, 800, 600) << QRect(560, 240, 800, 600);
        // Only 10 pixels of the window lie on a screen, so it is centred again.
        QTest::newRow("a 10-pixel strip showing")
            << QRect(-790, 100, 800, 600) << QRect(560, 240, 800, 600);
        QTest::newRow("small window wholly on screen")
            << QRect(5, 5, 20, 10) << QRect(5, 5, 20, 10);
        // The window is too large for any screen, so it is cut to the primary screen's size and
        // put at its origin.
        QTest::newRow("larger than the screens and off them")
            << QRect(5000, 0, 9000, 9000) << QRect(0, 0, 1920, 1080);
        // Coordinates this close to the int maximum must give the centred result when the far
        // edges are worked out.
        QTest::newRow("near the end of the coordinate range")
            << QRect(2000000000, 2000000000, 800, 600) << QRect(560, 240, 800, 600);
        // The title bar would be above the top edge, so the window is centred even though most of
        // it is on a screen.
        QTest::newRow("title bar above the top edge")
            << QRect(100, -20, 800, 600) << QRect(560, 240, 800, 600);
        QTest::newRow("only a corner of the title bar showing")
            << QRect(-750, 900, 800, 600) << QRect(560, 240, 800, 600);
        // The width is cut to 1920, and the height of 1000 is centred: (1080 - 1000) / 2 = 40.
        QTest::newRow("larger than the screen it is on")
            << QRect(0, 0, 2500, 1000) << QRect(0, 40, 1920, 1000);
    }
    void placeOnScreens() {
        QFETCH(QRect, window);
        QFETCH(QRect, expected);
        // The primary screen is 1920x1080 at the origin, and a second screen of 1280x1024 sits to
        // its right.
        const QRect primary(0, 0, 1920, 1080);
        const QList<QRect> screens{primary, QRect(1920, 0, 1280, 1024)};
        QCOMPARE(mirevo::placeOnScreens(window, screens, primary), expected);
    }

    void settingsFileLocation() {
        // When the given folder exists, the file lies directly inside it.
        QCOMPARE(settingsFilePath(m_dir.path()), path());

        const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        // The configuration folder is removed first, so the check below shows that
        // settingsFilePath creates it.
        QDir(config).removeRecursively();
        const QString missing = m_dir.filePath(u"no-such-folder"_s);
        // For a missing folder, the file goes under the application's configuration location.
        QCOMPARE(settingsFilePath(missing), config + u"/mirevo.ini"_s);
        QVERIFY(QFileInfo(config).isDir());
    }
};

MIREVO_TEST(SettingsFileTest)
#include "SettingsFileTest.moc"
