// LinkFileChooser driven through its controls over a folder tree on disk: the check
// boxes, the link texts, the refusals, storing, the limits and the pane.
#include "TestRegistry.h"

#include "FakeEditorHost.h"
#include "LinkTestSupport.h"
#include "links/LinkFileChooser.h"
#include "links/LinkList.h"
#include "desktop/Measures.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace mirevo;
using namespace mirevo::test;

namespace {

// Shown when opening a folder above the base while the one-up box is off.
const QString LongRefusal =
    QStringLiteral("このフォルダは参照できません。基本フォルダを変更するか\n"
                   "「ひとつ上のフォルダを参照する」のチェックをONにして下さい");
// Shown when opening a folder above the base's parent while one-up is on.
const QString ShortRefusal = QStringLiteral("このフォルダは参照できません");
// Shown when the base folder is gone, or when the root has no parent to move up to.
const QString NoFolder = QStringLiteral("正しく基本フォルダを選択してください");
// Shown when 決定 is pressed with no file chosen.
const QString NoFile = QStringLiteral("ファイルが選択されていません");

// A page tree: the base web/site, its parent web, a sibling and odd names.
struct Tree {
    // Each Tree builds its own temporary folder, which is removed when the Tree is destroyed.
    QTemporaryDir dir;
    Tree() {
        // The names include a space, '#', "%20" and Japanese text, so the tests can check that
        // link texts keep them exactly as written.
        makeTree(dir.path(), {"web/site/page.htm", "web/site/img/a.gif", "web/site/img/icons/i.gif",
                              "web/b.htm", "web/other/e.htm", "web/other/sub/s.htm",
                              "web/site/my dir #1/資料 %20.htm", "web/site/q/say\"hi\".htm"});
    }
    QString path(const QString& relative) const {
        // cleanPath normalises the joined path, so path("") gives the tree root itself. The "d:"
        // step with nothing after it opens that root.
        return QDir::cleanPath(dir.path() + u'/' + relative);
    }
};

// The check box that a step word clicks: "path", "base", "shown" or "up".
QCheckBox* checkOf(LinkFileChooser* form, const QString& step) {
    if (step == QLatin1String("path"))
        return form->includePathCheck();
    if (step == QLatin1String("base"))
        return form->baseCheck();
    if (step == QLatin1String("shown"))
        return form->shownFolderCheck();
    if (step == QLatin1String("up"))
        return form->oneLevelUpCheck();
    return nullptr;
}

// A host with a chooser open on it, shown and active.
struct Chooser {
    FakeEditorHost host;
    LinkFileChooser* form = nullptr;

    // Each pre-stored link gets an empty base folder, so the chooser opens with fileCount earlier
    // entries.
    explicit Chooser(const QString& mainDir, int fileCount = 0) {
        for (int i = 0; i < fileCount; ++i)
            storeLink(host.state(), QStringLiteral("f%1.htm").arg(i), QString());
        // Set before the chooser is built, because the chooser reads it on opening to pick the
        // first folder.
        host.state().baseFolder = mainDir;
        host.show();
        form = new LinkFileChooser(host, &host);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    ScriptedPlatform& platform() { return host.scripted(); }
    QString baseText() const { return form->baseLabel()->text(); }
    QString shownPath() const { return form->shownPathLabel()->text(); }
    QString link() const { return form->linkLabel()->text(); }
    // Queues one Ok answer per message box the test expects the chooser to show.
    void expectMessages(int n) {
        for (int i = 0; i < n; ++i)
            platform().messageAnswers.push_back(MsgResult::Ok);
    }
};

} // namespace

class LinkFileChooserTest : public QObject {
    Q_OBJECT
private slots:
    // Steps: "path" to "up" click a check box, "d:REL" opens a folder of the
    // tree, "f:NAME" clicks a file.
    void steps_giveLinkText_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("shownPath"); // "-" for "not chosen"
        QTest::addColumn<QString>("folder"); // where the folder list ends
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        QTest::newRow("base folder, bare name") << "f:page.htm"
                                                << "page.htm"
                                                << "-"
                                                << "web/site" << none;
        // With the shown-folder box off, the base moves with the folder list, so the link stays a
        // bare name.
        QTest::newRow("base follows the folder list") << "d:web/site/img|f:a.gif"
                                                      << "a.gif"
                                                      << "-"
                                                      << "web/site/img" << none;
        QTest::newRow("below the base") << "shown|d:web/site/img|f:a.gif"
                                        << "img/a.gif"
                                        << "img/a.gif"
                                        << "web/site/img" << none;
        QTest::newRow("two below") << "shown|d:web/site/img|d:web/site/img/icons|f:i.gif"
                                   << "img/icons/i.gif"
                                   << "img/icons/i.gif"
                                   << "web/site/img/icons" << none;
        QTest::newRow("back at the base: bare name")
            << "shown|d:web/site/img|f:a.gif|d:web/site|f:page.htm"
            << "page.htm"
            << "-"
            << "web/site" << none;
        QTest::newRow("one up: the parent") << "shown|up|f:b.htm"
                                            << "../b.htm"
                                            << "../b.htm"
                                            << "web" << none;
        QTest::newRow("one up: a sibling") << "shown|up|d:web/other|f:e.htm"
                                           << "../other/e.htm"
                                           << "../other/e.htm"
                                           << "web/other" << none;
        QTest::newRow("one up: below a sibling") << "shown|up|d:web/other|d:web/other/sub|f:s.htm"
                                                 << "../other/sub/s.htm"
                                                 << "../other/sub/s.htm"
                                                 << "web/other/sub" << none;
        // Opening web/ from web/site without one-up is refused with the long text. The list stays
        // in web/site, where page.htm is then found.
        QTest::newRow("above the base refused") << "shown|d:web|f:page.htm"
                                                << "page.htm"
                                                << "-"
                                                << "web/site" << QStringList{LongRefusal};
        // With one-up on, web is the top that may be opened. The tree root above it is refused
        // with the short text.
        QTest::newRow("above the parent refused") << "shown|up|d:|f:b.htm"
                                                  << "../b.htm"
                                                  << "../b.htm"
                                                  << "web" << QStringList{ShortRefusal};
        // Unticking one-up returns the list to the base folder, even from a sibling.
        QTest::newRow("one up cleared: back to the base") << "shown|up|d:web/other|up|f:page.htm"
                                                          << "page.htm"
                                                          << "-"
                                                          << "web/site" << none;
        QTest::newRow("spaces, #, % and Japanese kept")
            << "shown|d:web/site/my dir #1|f:資料 %20.htm"
            << "my dir #1/資料 %20.htm"
            << "my dir #1/資料 %20.htm"
            << "web/site/my dir #1" << none;
        QTest::newRow("path not included") << "path|f:page.htm"
                                           << "page.htm"
                                           << "-"
                                           << "web/site" << none;
        // Unticking the shown-folder box while in img makes the next pick a bare name, and the
        // list stays where it is.
        QTest::newRow("folder shown cleared: bare name")
            << "shown|d:web/site/img|f:a.gif|shown|f:a.gif"
            << "a.gif"
            << "-"
            << "web/site/img" << none;
    }
    void steps_giveLinkText() {
        QFETCH(QString, steps);
        QFETCH(QString, link);
        QFETCH(QString, shownPath);
        QFETCH(QString, folder);
        QFETCH(QStringList, messages);
        Tree tree;
        Chooser c(tree.path("web/site"));
        c.expectMessages(int(messages.size()));
        // Steps are separated by '|'. A step without ':' names a check box, "d:" opens a folder
        // and "f:" clicks a file.
        for (const QString& step : steps.split(u'|')) {
            if (!step.contains(u':'))
                clickCheck(checkOf(c.form, step));
            else if (step.startsWith(QLatin1String("d:")))
                QVERIFY2(openFolder(c.form->folderList(), tree.path(step.mid(2))),
                         qPrintable(step));
            else if (step.startsWith(QLatin1String("f:")))
                QVERIFY2(clickFile(c.form->fileList(), step.mid(2)), qPrintable(step));
        }
        QCOMPARE(c.link(), link);
        // "-" stands for the chooser's own not-chosen text.
        QCOMPARE(c.shownPath(),
                 shownPath == QLatin1String("-") ? LinkFileChooser::NoPathText : shownPath);
        QCOMPARE(c.form->folderList()->path(), tree.path(folder));
        QCOMPARE(c.platform().messageTexts(), messages);
        QVERIFY(c.platform().allAnswered());
    }

    // The file list holds the files of its folder, never folders, also after
    // moving up past folders it has listed before.
    void fileList_showsOnlyFiles() {
        Tree tree;
        Chooser c(tree.path("web/site"));
        // QTRY_COMPARE retries while processing events, so a list that fills after the call still
        // passes.
        QTRY_COMPARE(c.form->fileList()->names(), QStringList{"page.htm"});
        clickCheck(c.form->shownFolderCheck());
        clickCheck(c.form->oneLevelUpCheck());
        // After moving up to web, only b.htm is listed, even though site and other are folders
        // there.
        QTRY_COMPARE(c.form->fileList()->names(), QStringList{"b.htm"});
        QVERIFY(openFolder(c.form->folderList(), tree.path("web/other")));
        QTRY_COMPARE(c.form->fileList()->names(), QStringList{"e.htm"});
    }

    // Which controls are enabled and ticked as the boxes are clicked in turn.
    void checkBoxes_enableInTurn() {
        Chooser c{QString()};
        // Two characters per box (X ticked or -, then e enabled or d), then E or D for the base
        // label and the shown-path label. "-e-d-d-dDD" means only the first box is usable.
        auto state = [&c] {
            QString s;
            for (QCheckBox* box : {c.form->includePathCheck(), c.form->baseCheck(),
                                   c.form->shownFolderCheck(), c.form->oneLevelUpCheck()})
                s += QString(box->isChecked() ? u'X' : u'-') + (box->isEnabled() ? u'e' : u'd');
            return s + (c.form->baseLabel()->isEnabled() ? u'E' : u'D') +
                   (c.form->shownPathLabel()->isEnabled() ? u'E' : u'D');
        };
        QCOMPARE(state(), QStringLiteral("-e-d-d-dDD"));
        QCOMPARE(c.baseText(), LinkFileChooser::NoBaseText);
        clickCheck(c.form->includePathCheck());
        QCOMPARE(state(), QStringLiteral("Xe-e-d-dDD"));
        clickCheck(c.form->baseCheck());
        QCOMPARE(state(), QStringLiteral("XeXe-e-dED"));
        // Ticking the base box makes the label show the folder list's current path.
        QCOMPARE(c.baseText(), c.form->folderList()->path());
        clickCheck(c.form->shownFolderCheck());
        QCOMPARE(state(), QStringLiteral("XeXeXe-eEE"));
        clickCheck(c.form->baseCheck());
        // Unticking the base unticks and disables the boxes after it and resets both labels to
        // their placeholder texts.
        QCOMPARE(state(), QStringLiteral("Xe-e-d-dDD"));
        QCOMPARE(c.baseText(), LinkFileChooser::NoBaseText);
        QCOMPARE(c.shownPath(), LinkFileChooser::NoPathText);
        clickCheck(c.form->baseCheck());
        clickCheck(c.form->shownFolderCheck());
        clickCheck(c.form->includePathCheck());
        QCOMPARE(state(), QStringLiteral("-e-d-d-dDD"));
        QVERIFY(c.platform().messages.isEmpty());
        QVERIFY(c.platform().allAnswered());
    }

    // A base folder that vanished: ticking the next boxes is refused with a message.
    void vanishedBase_refusesChecks() {
        Tree tree;
        Chooser c(tree.path("web/site"));
        // The folder is removed after the chooser has opened on it.
        QVERIFY(QDir(tree.path("web/site")).removeRecursively());
        c.expectMessages(1);
        clickCheck(c.form->shownFolderCheck());
        QVERIFY(!c.form->shownFolderCheck()->isChecked());
        // The refused box is left both unticked and disabled.
        QVERIFY(!c.form->shownFolderCheck()->isEnabled());
        QCOMPARE(c.platform().messageTexts(), QStringList{NoFolder});
        QVERIFY(c.platform().allAnswered());
    }

    // Gone or unreadable remembered folders open the home folder without a word.
    void missingMainDir_opensHome_data() {
        QTest::addColumn<QString>("mainDir");
        QTest::newRow("gone") << "/nonexistent/mirevo/site";
        // A relative path is treated like a missing folder.
        QTest::newRow("not a folder") << "relative/path";
    }
    void missingMainDir_opensHome() {
        QFETCH(QString, mainDir);
        Chooser c(mainDir);
        const QString home = QDir::cleanPath(QDir::homePath());
        QCOMPARE(c.form->folderList()->path(), home);
        QCOMPARE(c.baseText(), home);
        QVERIFY(c.platform().messages.isEmpty());
        QVERIFY(c.platform().allAnswered());
    }

    // A folder that vanished after it was listed: the list goes back to the
    // base without a message.
    void vanishedFolder_returnsSilently_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("folder");
        QTest::newRow("base chosen") << "" << QDir::cleanPath(QDir::homePath());
        QTest::newRow("folder shown") << "shown"
                                      << "web/site";
        QTest::newRow("one up") << "shown|up"
                                << "web";
    }
    void vanishedFolder_returnsSilently() {
        QFETCH(QString, steps);
        QFETCH(QString, folder);
        Tree tree;
        Chooser c(tree.path("web/site"));
        for (const QString& step : steps.split(u'|', Qt::SkipEmptyParts))
            clickCheck(checkOf(c.form, step));
        // A sibling is only listed once one-up is on. Otherwise a subfolder of the base is used.
        const QString gone = steps.contains(QLatin1String("up")) ? "web/other" : "web/site/img";
        // The folder must be listed before it is removed, so the open below reaches a listed but
        // missing folder.
        QVERIFY(c.form->folderList()->itemFor(tree.path(gone)));
        QVERIFY(QDir(tree.path(gone)).removeRecursively());
        QVERIFY(openFolder(c.form->folderList(), tree.path(gone)));
        QCOMPARE(c.form->folderList()->path(),
                 folder.startsWith(u'/') ? folder : tree.path(folder));
        QVERIFY(c.platform().messages.isEmpty());
        QVERIFY(c.platform().allAnswered());
    }

    // The root as base: nothing lies above it to refer to.
    void rootBase_refusesOneUp() {
        Chooser c(QStringLiteral("/"));
        clickCheck(c.form->shownFolderCheck());
        QVERIFY(c.form->shownFolderCheck()->isChecked());
        // The answer is queued after the shown-folder click, which must raise no message.
        c.expectMessages(1);
        clickCheck(c.form->oneLevelUpCheck());
        QVERIFY(!c.form->oneLevelUpCheck()->isChecked());
        QCOMPARE(c.platform().messageTexts(), QStringList{NoFolder});
        QCOMPARE(c.form->folderList()->path(), QStringLiteral("/"));
    }

    // "決定" and Esc: what is stored, what stays open, what the base folder keeps.
    void decide_storesOrRefuses_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("escape");
        // Columns: steps to perform; whether to leave with Esc instead of 決定; the link expected in
        // slot 0 (empty means nothing stored); its folder relative to the tree, "-" for none; the
        // base folder kept afterwards, "-" for empty; and whether the chooser stays open.
        QTest::addColumn<QString>("link");    // empty: nothing stored
        QTest::addColumn<QString>("linkDir"); // relative to the tree
        QTest::addColumn<QString>("mainDir"); // relative; "-" for empty
        QTest::addColumn<bool>("open");
        QTest::newRow("below the base") << "shown|d:web/site/img|f:a.gif" << false << "img/a.gif"
                                        << "web/site"
                                        << "web/site" << false;
        // Unticking the path box stores the link with no folder and also clears the kept base
        // folder.
        QTest::newRow("no path, no folder") << "path|f:page.htm" << false << "page.htm"
                                            << "-"
                                            << "-" << false;
        QTest::newRow("no file chosen") << "" << false << ""
                                        << ""
                                        << "web/site" << true;
        QTest::newRow("Esc keeps the base") << "d:web/site/img|f:a.gif" << true << ""
                                            << ""
                                            << "web/site/img" << false;
    }
    void decide_storesOrRefuses() {
        QFETCH(QString, steps);
        QFETCH(bool, escape);
        QFETCH(QString, link);
        QFETCH(QString, linkDir);
        QFETCH(QString, mainDir);
        QFETCH(bool, open);
        Tree tree;
        Chooser c(tree.path("web/site"));
        // Guards against the chooser deleting itself when it closes.
        QPointer<LinkFileChooser> form = c.form;
        for (const QString& step : steps.split(u'|', Qt::SkipEmptyParts)) {
            if (!step.contains(u':'))
                clickCheck(checkOf(form, step));
            else if (step.startsWith(QLatin1String("d:")))
                QVERIFY(openFolder(form->folderList(), tree.path(step.mid(2))));
            else
                QVERIFY(clickFile(form->fileList(), step.mid(2)));
        }
        // Only the row that stays open shows a message, the no-file one.
        if (open)
            c.expectMessages(1);
        if (escape)
            QTest::keyClick(form, Qt::Key_Escape);
        else
            QTest::mouseClick(form->okButton(), Qt::LeftButton);
        const SharedState& s = c.host.state();
        QCOMPARE(s.FileCount, link.isEmpty() ? 0 : 1);
        QCOMPARE(s.LinkFile[0], link);
        // A folder is expected only when a link was stored with its path.
        QCOMPARE(s.LinkDir[0],
                 linkDir == QLatin1String("-") || link.isEmpty() ? QString() : tree.path(linkDir));
        QCOMPARE(s.baseFolder, mainDir == QLatin1String("-") ? QString() : tree.path(mainDir));
        QCOMPARE(c.platform().messageTexts(), open ? QStringList{NoFile} : QStringList());
        // QTRY allows for a close that completes after this call returns.
        QTRY_COMPARE(!form.isNull() && form->isVisible(), open);
    }

    // "続いて選択" stores until all 31 slots are used; "決定" then only closes.
    void continue_storesUpToTheLastSlot_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("stored");
        // 29 + 3 attempts passes 31. Two are stored, and the third shows the limit message.
        QTest::newRow("29: two more") << 29 << 2;
        QTest::newRow("empty list") << 0 << 3;
    }
    void continue_storesUpToTheLastSlot() {
        QFETCH(int, before);
        QFETCH(int, stored);
        Tree tree;
        Chooser c(tree.path("web/site"), before);
        QPointer<LinkFileChooser> form = c.form;
        // The chooser opens at its narrow width. Showing the pane widens it.
        QCOMPARE(form->width(), twipsToPixels(7785));
        QCOMPARE(form->earlierList()->count(), before);
        QVERIFY(clickFile(form->fileList(), QStringLiteral("page.htm")));
        const int attempts = 3;
        if (before + attempts > 31)
            c.expectMessages(1);
        for (int i = 0; i < attempts; ++i)
            QTest::mouseClick(form->continueButton(), Qt::LeftButton);
        QVERIFY(form->paneShown());
        QCOMPARE(form->width(), twipsToPixels(10410));
        QCOMPARE(c.host.state().FileCount, before + stored);
        QCOMPARE(form->chosenList()->count(), stored);
        // The new entry lands in the first free slot, index before, with the base folder as its
        // directory.
        QCOMPARE(c.host.state().LinkFile[before], QStringLiteral("page.htm"));
        QCOMPARE(c.host.state().LinkDir[before], tree.path("web/site"));
        QCOMPARE(c.platform().messageTexts(),
                 before + attempts > 31 ? QStringList{linkLimitMessage()} : QStringList());
        // The file still shown is not stored again.
        QTest::mouseClick(form->okButton(), Qt::LeftButton);
        QCOMPARE(c.host.state().FileCount, before + stored);
        QTRY_VERIFY(form.isNull() || !form->isVisible());
        QVERIFY(c.platform().allAnswered());
    }

    // A full list: "決定" shows the limit message and stays open.
    void decide_fullList_staysOpen() {
        Tree tree;
        // All 31 slots are already filled.
        Chooser c(tree.path("web/site"), 31);
        QVERIFY(clickFile(c.form->fileList(), QStringLiteral("page.htm")));
        c.expectMessages(1);
        QTest::mouseClick(c.form->okButton(), Qt::LeftButton);
        QCOMPARE(c.platform().messageTexts(), QStringList{linkLimitMessage()});
        // Nothing is stored and the chooser stays open.
        QCOMPARE(c.host.state().FileCount, 31);
        QVERIFY(c.form->isVisible());
    }

    // The pane shows each entry's base folder, also as the tooltip; the
    // folder box passes the focus on to the list clicked last.
    void pane_showsBaseFolders() {
        Tree tree;
        Chooser c(tree.path("web/site"));
        storeLink(c.host.state(), QStringLiteral("old.htm"), QString());
        storeLink(c.host.state(), QStringLiteral("x.htm"), QStringLiteral("/srv/x"));
        // The links are stored after the first chooser opened, so it is replaced by one that reads
        // them.
        delete c.form;
        c.form = new LinkFileChooser(c.host, &c.host);
        c.form->show();
        QVERIFY(QTest::qWaitForWindowActive(c.form));
        clickCheck(c.form->shownFolderCheck());
        QVERIFY(openFolder(c.form->folderList(), tree.path("web/site/img")));
        QVERIFY(clickFile(c.form->fileList(), QStringLiteral("a.gif")));
        QTest::mouseClick(c.form->continueButton(), Qt::LeftButton);
        QCOMPARE(c.form->earlierList()->count(), 2);
        // The chosen entry's text is relative to the base, img/a.gif.
        QCOMPARE(c.form->chosenList()->item(0)->text(), QStringLiteral("img/a.gif"));

        // Text shown for an entry stored with no base folder.
        const QString none = QStringLiteral("基本フォルダは設定されていません");
        struct Case {
            QListWidget* list;
            int row;
            QString text;
        };
        // Each case clicks a line and then reads the pane's text and tooltip.
        for (const Case& k : {Case{c.form->earlierList(), 0, none},
                              Case{c.form->earlierList(), 1, QStringLiteral("/srv/x")},
                              Case{c.form->chosenList(), 0, tree.path("web/site")}}) {
            clickLine(k.list, k.row);
            QCOMPARE(c.form->baseView()->toPlainText(), k.text);
            QCOMPARE(c.form->baseView()->toolTip(), k.text);
        }
        QVERIFY(c.form->baseView()->isReadOnly());
        QTest::mouseClick(c.form->baseView()->viewport(), Qt::LeftButton);
        // The chosen list was clicked last, so clicking the pane hands focus back to it.
        QCOMPARE(QApplication::focusWidget(), c.form->chosenList());
        clickLine(c.form->earlierList(), 0);
        QTest::mouseClick(c.form->baseView()->viewport(), Qt::LeftButton);
        // After a click on the earlier list, the pane hands focus to that list instead.
        QCOMPARE(QApplication::focusWidget(), c.form->earlierList());
    }
};

MIREVO_TEST(LinkFileChooserTest)
#include "LinkFileChooserTest.moc"
