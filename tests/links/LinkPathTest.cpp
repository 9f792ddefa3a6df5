// Link texts relative to a base folder, and the remembered list's slots.
#include "TestRegistry.h"

#include "links/LinkList.h"
#include "links/LinkPath.h"
#include "state/SharedState.h"

#include <QTest>

using namespace mirevo;

// Declaring the metatype lets FolderPlace serve as a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(mirevo::FolderPlace)

class LinkPathTest : public QObject {
    Q_OBJECT
private slots:
    // Without "up", a folder is shown only at or below the base, with its path relative to the
    // base: "/web/site/img" gives "img". "/web/site2" starts with the same characters but is no
    // child, so matching goes by whole folder names. With "up", paths are relative to the base's
    // parent and start with "..": "/web/other" gives "../other" and the base itself gives
    // "../site". Anything above that parent is OutsideParent.
    void shownFolder_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("up");
        QTest::addColumn<FolderPlace>("place");
        QTest::addColumn<QString>("path");
        const auto shown = FolderPlace::Shown;
        const auto above = FolderPlace::AboveBase;
        const auto outside = FolderPlace::OutsideParent;
        const QString site = QStringLiteral("/web/site");
        // The base itself is shown with an empty path, not ".".
        QTest::newRow("base itself") << site << site << false << shown << "";
        QTest::newRow("below") << site << "/web/site/img" << false << shown << "img";
        QTest::newRow("two below")
            << site << "/web/site/img/icons" << false << shown << "img/icons";
        QTest::newRow("parent refused") << site << "/web" << false << above << "";
        QTest::newRow("sibling refused") << site << "/web/other" << false << above << "";
        QTest::newRow("same prefix is no child") << site << "/web/site2" << false << above << "";
        QTest::newRow("other volume") << site << "/media/usb/site/img" << false << above << "";
        QTest::newRow("up: parent") << site << "/web" << true << shown << "..";
        QTest::newRow("up: sibling") << site << "/web/other" << true << shown << "../other";
        QTest::newRow("up: below sibling")
            << site << "/web/other/sub" << true << shown << "../other/sub";
        QTest::newRow("up: base") << site << site << true << shown << "../site";
        QTest::newRow("up: below base")
            << site << "/web/site/img" << true << shown << "../site/img";
        // "/" lies above the parent "/web", so the result is OutsideParent with an empty path.
        QTest::newRow("up: grandparent") << site << "/" << true << outside << "";
        QTest::newRow("up: other volume")
            << site << "/media/usb/web/other" << true << outside << "";
        // The parent of "/web" is "/", so "/" itself is ".." and "/srv/x" becomes "../srv/x".
        QTest::newRow("up: parent is root") << "/web"
                                            << "/" << true << shown << "..";
        QTest::newRow("up: below root parent") << "/web"
                                               << "/srv/x" << true << shown << "../srv/x";
        QTest::newRow("root base") << "/"
                                   << "/" << false << shown << "";
        QTest::newRow("below root base") << "/"
                                         << "/web/site" << false << shown << "web/site";
        // A root base has no parent, so "up" has no effect and "/web" stays "web".
        QTest::newRow("root base, up ignored") << "/"
                                               << "/web" << true << shown << "web";
        // Spaces, "#" and "%20" pass through unchanged; nothing is percent-encoded.
        QTest::newRow("spaces") << "/home/u/my site"
                                << "/home/u/my site/a b/c#d%20" << false << shown << "a b/c#d%20";
        QTest::newRow("Japanese") << "/home/u/サイト"
                                  << "/home/u/サイト/画像/アイコン" << false << shown
                                  << "画像/アイコン";
        QTest::newRow("Japanese up") << "/home/u/サイト"
                                     << "/home/u/資料" << true << shown << "../資料";
    }
    void shownFolder() {
        QFETCH(QString, base);
        QFETCH(QString, folder);
        QFETCH(bool, up);
        QFETCH(FolderPlace, place);
        QFETCH(QString, path);
        // In every row whose place is not Shown, the path is empty.
        const ShownFolder shown = mirevo::shownFolder(base, folder, up);
        QCOMPARE(shown.place, place);
        QCOMPARE(shown.path, path);
    }

    // The parent drops the last folder name, so "/web" gives "/". The root and the empty string
    // have no parent and give an empty string.
    void parentAndLink_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("parent");
        QTest::newRow("deep") << "/web/site"
                              << "/web";
        QTest::newRow("top") << "/web"
                             << "/";
        QTest::newRow("root") << "/"
                              << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void parentAndLink() {
        QFETCH(QString, folder);
        QFETCH(QString, parent);
        QCOMPARE(parentFolder(folder), parent);
        // These linkText checks do not use the row's data, so every row repeats them. An empty
        // folder leaves the name alone; any other folder is joined to it with "/".
        QCOMPARE(linkText(QString(), QStringLiteral("a b.htm")), QStringLiteral("a b.htm"));
        QCOMPARE(linkText(QStringLiteral(".."), QStringLiteral("b.htm")),
                 QStringLiteral("../b.htm"));
        QCOMPARE(linkText(QStringLiteral("画像"), QStringLiteral("絵.gif")),
                 QStringLiteral("画像/絵.gif"));
    }

    // With wrap on, the selection and "</A>" follow the start tag. Quotes in the link become
    // &quot;, while spaces, "#", "%" and non-ASCII text stay as they are.
    void anchorMarkup_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<QString>("expected");
        QTest::newRow("start tag") << "img/a.gif"
                                   << "" << false << "<A HREF=\"img/a.gif\">";
        QTest::newRow("wrapped") << "img/a.gif"
                                 << "Logo" << true << "<A HREF=\"img/a.gif\">Logo</A>";
        QTest::newRow("odd names kept") << "../a b#c%d 絵.htm"
                                        << "" << false << "<A HREF=\"../a b#c%d 絵.htm\">";
        QTest::newRow("quote escaped") << "say\"hi\".htm"
                                       << "x" << true << "<A HREF=\"say&quot;hi&quot;.htm\">x</A>";
    }
    void anchorMarkup() {
        QFETCH(QString, link);
        QFETCH(QString, selection);
        QFETCH(bool, wrap);
        QFETCH(QString, expected);
        QCOMPARE(mirevo::anchorMarkup(link, selection, wrap), expected);
    }

    // Storing and removing keep names and folders in slots 0 to FileCount - 1.
    void storeAndRemove() {
        SharedState s;
        // An empty link text is refused with NoLink, and no slot is used.
        QCOMPARE(storeLink(s, QString(), QStringLiteral("/x")), StoreResult::NoLink);
        QCOMPARE(s.FileCount, 0);
        for (const char* name : {"a.htm", "b.htm", "e.htm"})
            QCOMPARE(storeLink(s, QLatin1String(name), QLatin1String("/d/") + QLatin1String(name)),
                     StoreResult::Stored);
        QCOMPARE(linkTexts(s), (QStringList{"a.htm", "b.htm", "e.htm"}));
        // Removing slot 1 moves "e.htm" and "/d/e.htm" down together and clears slot 2.
        QVERIFY(removeLink(s, 1));
        QCOMPARE(s.FileCount, 2);
        QCOMPARE(linkTexts(s), (QStringList{"a.htm", "e.htm"}));
        QCOMPARE(s.LinkDir[1], QStringLiteral("/d/e.htm"));
        QVERIFY(s.LinkFile[2].isEmpty() && s.LinkDir[2].isEmpty());
        // Slot 2 now equals FileCount, so it counts as out of range, just like -1, and neither
        // call changes the count.
        QVERIFY(!removeLink(s, 2));
        QVERIFY(!removeLink(s, -1));
        QCOMPARE(s.FileCount, 2);
    }

    // The list holds 31 slots, but the chooser opens only while fewer than 30 are used. At 30 one
    // more link still fits; at 31 storing returns Full.
    void limits_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("canOpen");
        QTest::addColumn<bool>("stores");
        QTest::newRow("29") << 29 << true << true;
        QTest::newRow("30") << 30 << false << true;
        QTest::newRow("31") << 31 << false << false;
    }
    void limits() {
        QFETCH(int, count);
        QFETCH(bool, canOpen);
        QFETCH(bool, stores);
        SharedState s;
        for (int i = 0; i < count; ++i)
            QCOMPARE(storeLink(s, QString::number(i), {}), StoreResult::Stored);
        QCOMPARE(canOpenChooser(s), canOpen);
        QCOMPARE(storeLink(s, QStringLiteral("more"), {}),
                 stores ? StoreResult::Stored : StoreResult::Full);
        // Each row stores one more link than "count", up to 31: 29 gives 30, while both 30 and 31
        // give 31.
        QCOMPARE(s.FileCount, std::min(count + 1, 31));
        QCOMPARE(linkTexts(s).size(), qsizetype(s.FileCount));
        // Removing the last slot of a full list leaves it empty.
        QVERIFY(removeLink(s, s.FileCount - 1));
        QVERIFY(s.LinkFile[30].isEmpty());
    }
};

MIREVO_TEST(LinkPathTest)
#include "LinkPathTest.moc"
