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

const QString LongRefusal =
    QStringLiteral("このフォルダは参照できません。基本フォルダを変更するか\n"
                   "「ひとつ上のフォルダを参照する」のチェックをONにして下さい");
const QString ShortRefusal = QStringLiteral("このフォルダは参照できません");
const QString NoFolder = QStringLiteral("正しく基本フォルダを選択してください");
const QString NoFile = QStringLiteral("ファイルが選択されていません");

// A page tree: the base web/site, its parent web, a sibling and odd names.
struct Tree {
    QTemporaryDir dir;
    Tree() {
        makeTree(dir.path(), {"web/site/page.htm", "web/site/img/a.gif", "web/site/img/icons/i.gif",
                              "web/b.htm", "web/other/e.htm", "web/other/sub/s.htm",
                              "web/site/my dir #1/資料 %20.htm", "web/site/q/say\"hi\".htm"});
    }
    QString path(const QString& relative) const {
        return QDir::cleanPath(dir.path() + u'/' + relative);
    }
};

// A host with a chooser open on it, shown and active.
struct Chooser {
    FakeEditorHost host;
    LinkFileChooser* form = nullptr;

    explicit Chooser(const QString& mainDir, int fileCount = 0) {
        for (int i = 0; i < fileCount; ++i)
            storeLink(host.state(), QStringLiteral("f%1.htm").arg(i), QString());
        host.state().MainDir = mainDir;
        host.show();
        form = new LinkFileChooser(host, &host);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    ScriptedPlatform& platform() { return host.scripted(); }
    QString label(int n) const { return form->Label(n)->text(); }
    void expectMessages(int n) {
        for (int i = 0; i < n; ++i)
            platform().messageAnswers.push_back(MsgResult::Ok);
    }
};

} // namespace

class LinkFileChooserTest : public QObject {
    Q_OBJECT
private slots:
    // Steps: "c1" to "c4" click a check box, "d:REL" opens a folder of the
    // tree, "f:NAME" clicks a file.
    void steps_giveLinkText_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("label3");
        QTest::addColumn<QString>("label2"); // "-" for "not chosen"
        QTest::addColumn<QString>("folder"); // where the folder list ends
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        QTest::newRow("base folder, bare name") << "f:page.htm"
                                                << "page.htm"
                                                << "-"
                                                << "web/site" << none;
        QTest::newRow("base follows the folder list") << "d:web/site/img|f:a.gif"
                                                      << "a.gif"
                                                      << "-"
                                                      << "web/site/img" << none;
        QTest::newRow("below the base") << "c3|d:web/site/img|f:a.gif"
                                        << "img/a.gif"
                                        << "img/a.gif"
                                        << "web/site/img" << none;
        QTest::newRow("two below") << "c3|d:web/site/img|d:web/site/img/icons|f:i.gif"
                                   << "img/icons/i.gif"
                                   << "img/icons/i.gif"
                                   << "web/site/img/icons" << none;
        QTest::newRow("back at the base: bare name")
            << "c3|d:web/site/img|f:a.gif|d:web/site|f:page.htm"
            << "page.htm"
            << "-"
            << "web/site" << none;
        QTest::newRow("one up: the parent") << "c3|c4|f:b.htm"
                                            << "../b.htm"
                                            << "../b.htm"
                                            << "web" << none;
        QTest::newRow("one up: a sibling") << "c3|c4|d:web/other|f:e.htm"
                                           << "../other/e.htm"
                                           << "../other/e.htm"
                                           << "web/other" << none;
        QTest::newRow("one up: below a sibling") << "c3|c4|d:web/other|d:web/other/sub|f:s.htm"
                                                 << "../other/sub/s.htm"
                                                 << "../other/sub/s.htm"
                                                 << "web/other/sub" << none;
        QTest::newRow("above the base refused") << "c3|d:web|f:page.htm"
                                                << "page.htm"
                                                << "-"
                                                << "web/site" << QStringList{LongRefusal};
        QTest::newRow("above the parent refused") << "c3|c4|d:|f:b.htm"
                                                  << "../b.htm"
                                                  << "../b.htm"
                                                  << "web" << QStringList{ShortRefusal};
        QTest::newRow("one up cleared: back to the base") << "c3|c4|d:web/other|c4|f:page.htm"
                                                          << "page.htm"
                                                          << "-"
                                                          << "web/site" << none;
        QTest::newRow("spaces, #, % and Japanese kept") << "c3|d:web/site/my dir #1|f:資料 %20.htm"
                                                        << "my dir #1/資料 %20.htm"
                                                        << "my dir #1/資料 %20.htm"
                                                        << "web/site/my dir #1" << none;
        QTest::newRow("path not included") << "c1|f:page.htm"
                                           << "page.htm"
                                           << "-"
                                           << "web/site" << none;
        QTest::newRow("folder shown cleared: bare name") << "c3|d:web/site/img|f:a.gif|c3|f:a.gif"
                                                         << "a.gif"
                                                         << "-"
                                                         << "web/site/img" << none;
    }
    void steps_giveLinkText() {
        QFETCH(QString, steps);
        QFETCH(QString, label3);
        QFETCH(QString, label2);
        QFETCH(QString, folder);
        QFETCH(QStringList, messages);
        Tree tree;
        Chooser c(tree.path("web/site"));
        c.expectMessages(int(messages.size()));
        for (const QString& step : steps.split(u'|')) {
            if (step.startsWith(QLatin1String("c")))
                clickCheck(c.form->Check(step.mid(1).toInt()));
            else if (step.startsWith(QLatin1String("d:")))
                QVERIFY2(openFolder(c.form->Dir1(), tree.path(step.mid(2))), qPrintable(step));
            else if (step.startsWith(QLatin1String("f:")))
                QVERIFY2(clickFile(c.form->File1(), step.mid(2)), qPrintable(step));
        }
        QCOMPARE(c.label(3), label3);
        QCOMPARE(c.label(2), label2 == QLatin1String("-") ? LinkFileChooser::NoPathText : label2);
        QCOMPARE(c.form->Dir1()->path(), tree.path(folder));
        QCOMPARE(c.platform().messageTexts(), messages);
        QVERIFY(c.platform().allAnswered());
    }

    // The file list holds the files of its folder, never folders, also after
    // moving up past folders it has listed before.
    void fileList_showsOnlyFiles() {
        Tree tree;
        Chooser c(tree.path("web/site"));
        QTRY_COMPARE(c.form->File1()->names(), QStringList{"page.htm"});
        clickCheck(c.form->Check(3));
        clickCheck(c.form->Check(4));
        QTRY_COMPARE(c.form->File1()->names(), QStringList{"b.htm"});
        QVERIFY(openFolder(c.form->Dir1(), tree.path("web/other")));
        QTRY_COMPARE(c.form->File1()->names(), QStringList{"e.htm"});
    }

    // Which controls are enabled and ticked as the boxes are clicked in turn.
    void checkBoxes_enableInTurn() {
        Chooser c{QString()};
        auto state = [&c] {
            QString s;
            for (int i = 1; i <= 4; ++i)
                s += QString(c.form->Check(i)->isChecked() ? u'X' : u'-') +
                     (c.form->Check(i)->isEnabled() ? u'e' : u'd');
            return s + (c.form->Label(1)->isEnabled() ? u'E' : u'D') +
                   (c.form->Label(2)->isEnabled() ? u'E' : u'D');
        };
        QCOMPARE(state(), QStringLiteral("-e-d-d-dDD"));
        QCOMPARE(c.label(1), LinkFileChooser::NoBaseText);
        clickCheck(c.form->Check(1));
        QCOMPARE(state(), QStringLiteral("Xe-e-d-dDD"));
        clickCheck(c.form->Check(2));
        QCOMPARE(state(), QStringLiteral("XeXe-e-dED"));
        QCOMPARE(c.label(1), c.form->Dir1()->path());
        clickCheck(c.form->Check(3));
        QCOMPARE(state(), QStringLiteral("XeXeXe-eEE"));
        clickCheck(c.form->Check(2));
        QCOMPARE(state(), QStringLiteral("Xe-e-d-dDD"));
        QCOMPARE(c.label(1), LinkFileChooser::NoBaseText);
        QCOMPARE(c.label(2), LinkFileChooser::NoPathText);
        clickCheck(c.form->Check(2));
        clickCheck(c.form->Check(3));
        clickCheck(c.form->Check(1));
        QCOMPARE(state(), QStringLiteral("-e-d-d-dDD"));
        QVERIFY(c.platform().messages.isEmpty());
        QVERIFY(c.platform().allAnswered());
    }

    // A base folder that vanished: ticking the next boxes is refused with a message.
    void vanishedBase_refusesChecks() {
        Tree tree;
        Chooser c(tree.path("web/site"));
        QVERIFY(QDir(tree.path("web/site")).removeRecursively());
        c.expectMessages(1);
        clickCheck(c.form->Check(3));
        QVERIFY(!c.form->Check(3)->isChecked());
        QVERIFY(!c.form->Check(3)->isEnabled());
        QCOMPARE(c.platform().messageTexts(), QStringList{NoFolder});
        QVERIFY(c.platform().allAnswered());
    }

    // Gone or unreadable remembered folders open the home folder without a word.
    void missingMainDir_opensHome_data() {
        QTest::addColumn<QString>("mainDir");
        QTest::newRow("gone") << "/nonexistent/mirevo/site";
        QTest::newRow("not a folder") << "relative/path";
    }
    void missingMainDir_opensHome() {
        QFETCH(QString, mainDir);
        Chooser c(mainDir);
        const QString home = QDir::cleanPath(QDir::homePath());
        QCOMPARE(c.form->Dir1()->path(), home);
        QCOMPARE(c.label(1), home);
        QVERIFY(c.platform().messages.isEmpty());
        QVERIFY(c.platform().allAnswered());
    }

    // A folder that vanished after it was listed: the list goes back to the
    // base without a message.
    void vanishedFolder_returnsSilently_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("folder");
        QTest::newRow("base chosen") << "" << QDir::cleanPath(QDir::homePath());
        QTest::newRow("folder shown") << "c3"
                                      << "web/site";
        QTest::newRow("one up") << "c3|c4"
                                << "web";
    }
    void vanishedFolder_returnsSilently() {
        QFETCH(QString, steps);
        QFETCH(QString, folder);
        Tree tree;
        Chooser c(tree.path("web/site"));
        for (const QString& step : steps.split(u'|', Qt::SkipEmptyParts))
            clickCheck(c.form->Check(step.mid(1).toInt()));
        const QString gone = steps.contains(QLatin1String("c4")) ? "web/other" : "web/site/img";
        QVERIFY(c.form->Dir1()->itemFor(tree.path(gone)));
        QVERIFY(QDir(tree.path(gone)).removeRecursively());
        QVERIFY(openFolder(c.form->Dir1(), tree.path(gone)));
        QCOMPARE(c.form->Dir1()->path(), folder.startsWith(u'/') ? folder : tree.path(folder));
        QVERIFY(c.platform().messages.isEmpty());
        QVERIFY(c.platform().allAnswered());
    }

    // The root as base: nothing lies above it to refer to.
    void rootBase_refusesOneUp() {
        Chooser c(QStringLiteral("/"));
        clickCheck(c.form->Check(3));
        QVERIFY(c.form->Check(3)->isChecked());
        c.expectMessages(1);
        clickCheck(c.form->Check(4));
        QVERIFY(!c.form->Check(4)->isChecked());
        QCOMPARE(c.platform().messageTexts(), QStringList{NoFolder});
        QCOMPARE(c.form->Dir1()->path(), QStringLiteral("/"));
    }

    // "決定" and Esc: what is stored, what stays open, what MainDir keeps.
    void decide_storesOrRefuses_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QString>("link");    // empty: nothing stored
        QTest::addColumn<QString>("linkDir"); // relative to the tree
        QTest::addColumn<QString>("mainDir"); // relative; "-" for empty
        QTest::addColumn<bool>("open");
        QTest::newRow("below the base") << "c3|d:web/site/img|f:a.gif" << false << "img/a.gif"
                                        << "web/site"
                                        << "web/site" << false;
        QTest::newRow("no path, no folder") << "c1|f:page.htm" << false << "page.htm"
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
        QPointer<LinkFileChooser> form = c.form;
        for (const QString& step : steps.split(u'|', Qt::SkipEmptyParts)) {
            if (step.startsWith(QLatin1String("c")))
                clickCheck(form->Check(step.mid(1).toInt()));
            else if (step.startsWith(QLatin1String("d:")))
                QVERIFY(openFolder(form->Dir1(), tree.path(step.mid(2))));
            else
                QVERIFY(clickFile(form->File1(), step.mid(2)));
        }
        if (open)
            c.expectMessages(1);
        if (escape)
            QTest::keyClick(form, Qt::Key_Escape);
        else
            QTest::mouseClick(form->Command(1), Qt::LeftButton);
        const SharedState& s = c.host.state();
        QCOMPARE(s.FileCount, link.isEmpty() ? 0 : 1);
        QCOMPARE(s.LinkFile[0], link);
        QCOMPARE(s.LinkDir[0],
                 linkDir == QLatin1String("-") || link.isEmpty() ? QString() : tree.path(linkDir));
        QCOMPARE(s.MainDir, mainDir == QLatin1String("-") ? QString() : tree.path(mainDir));
        QCOMPARE(c.platform().messageTexts(), open ? QStringList{NoFile} : QStringList());
        QTRY_COMPARE(!form.isNull() && form->isVisible(), open);
    }

    // "続いて選択" stores until all 31 slots are used; "決定" then only closes.
    void continue_storesUpToTheLastSlot_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("stored");
        QTest::newRow("29: two more") << 29 << 2;
        QTest::newRow("empty list") << 0 << 3;
    }
    void continue_storesUpToTheLastSlot() {
        QFETCH(int, before);
        QFETCH(int, stored);
        Tree tree;
        Chooser c(tree.path("web/site"), before);
        QPointer<LinkFileChooser> form = c.form;
        QCOMPARE(form->width(), twipsToPixels(7785));
        QCOMPARE(form->List2()->count(), before);
        QVERIFY(clickFile(form->File1(), QStringLiteral("page.htm")));
        const int attempts = 3;
        if (before + attempts > 31)
            c.expectMessages(1);
        for (int i = 0; i < attempts; ++i)
            QTest::mouseClick(form->Command(3), Qt::LeftButton);
        QVERIFY(form->paneShown());
        QCOMPARE(form->width(), twipsToPixels(10410));
        QCOMPARE(c.host.state().FileCount, before + stored);
        QCOMPARE(form->List1()->count(), stored);
        QCOMPARE(c.host.state().LinkFile[before], QStringLiteral("page.htm"));
        QCOMPARE(c.host.state().LinkDir[before], tree.path("web/site"));
        QCOMPARE(c.platform().messageTexts(),
                 before + attempts > 31 ? QStringList{linkLimitMessage()} : QStringList());
        // The file still shown is not stored again.
        QTest::mouseClick(form->Command(1), Qt::LeftButton);
        QCOMPARE(c.host.state().FileCount, before + stored);
        QTRY_VERIFY(form.isNull() || !form->isVisible());
        QVERIFY(c.platform().allAnswered());
    }

    // A full list: "決定" shows the limit message and stays open.
    void decide_fullList_staysOpen() {
        Tree tree;
        Chooser c(tree.path("web/site"), 31);
        QVERIFY(clickFile(c.form->File1(), QStringLiteral("page.htm")));
        c.expectMessages(1);
        QTest::mouseClick(c.form->Command(1), Qt::LeftButton);
        QCOMPARE(c.platform().messageTexts(), QStringList{linkLimitMessage()});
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
        delete c.form;
        c.form = new LinkFileChooser(c.host, &c.host);
        c.form->show();
        QVERIFY(QTest::qWaitForWindowActive(c.form));
        clickCheck(c.form->Check(3));
        QVERIFY(openFolder(c.form->Dir1(), tree.path("web/site/img")));
        QVERIFY(clickFile(c.form->File1(), QStringLiteral("a.gif")));
        QTest::mouseClick(c.form->Command(3), Qt::LeftButton);
        QCOMPARE(c.form->List2()->count(), 2);
        QCOMPARE(c.form->List1()->item(0)->text(), QStringLiteral("img/a.gif"));

        const QString none = QStringLiteral("基本フォルダは設定されていません");
        struct Case {
            QListWidget* list;
            int row;
            QString text;
        };
        for (const Case& k :
             {Case{c.form->List2(), 0, none}, Case{c.form->List2(), 1, QStringLiteral("/srv/x")},
              Case{c.form->List1(), 0, tree.path("web/site")}}) {
            clickLine(k.list, k.row);
            QCOMPARE(c.form->editor()->toPlainText(), k.text);
            QCOMPARE(c.form->editor()->toolTip(), k.text);
        }
        QVERIFY(c.form->editor()->isReadOnly());
        QTest::mouseClick(c.form->editor()->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), c.form->List1());
        clickLine(c.form->List2(), 0);
        QTest::mouseClick(c.form->editor()->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), c.form->List2());
    }
};

MIREVO_TEST(LinkFileChooserTest)
#include "LinkFileChooserTest.moc"
