// The search windows opened from the real main window's menu and toolbar.
#include "TestRegistry.h"
#include "TestSupport.h"
#include "markup/CommandToolbar.h"
#include "platform/TextBox.h"
#include "search/CommentSearchWindow.h"
#include "search/FindReplaceWindow.h"
#include "settings/ProfileFile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace mirevo;
using mirevo::test::MainWindowFixture;

namespace {

void clickToolbar(Form1& form, const char* key) {
    QWidget* button = form.Toolbar4()->widgetForAction(form.Toolbar4()->button(key));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class SearchMainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void openers_data() {
        QTest::addColumn<bool>("fromToolbar");
        QTest::newRow("menu") << false;
        QTest::newRow("toolbar, menu items disabled") << true;
    }
    void openers() {
        QFETCH(bool, fromToolbar);
        MainWindowFixture f;
        Form1& form = f.start();
        f.text1().setText(QStringLiteral("<!--a-->"));
        auto open = [&](QAction* item, const char* key) {
            if (fromToolbar) {
                item->setEnabled(false);
                clickToolbar(form, key);
            } else {
                item->trigger();
            }
        };
        open(form.menu().MenuEditKensaku, "l");
        auto* find = form.findChild<Form10*>();
        QVERIFY(find && find->isVisible());
        QVERIFY(find->isWindow());
        find->Combo1(0)->setEditText(QStringLiteral("kept"));
        open(form.menu().MenuEditKensaku, "l");
        QCOMPARE(form.findChildren<Form10*>().size(), qsizetype(1));
        QCOMPARE(find->Combo1(0)->currentText(), QStringLiteral("kept"));

        open(form.menu().MnuEditComFind, "comment");
        auto* comments = form.findChild<Form11*>();
        QVERIFY(comments && comments->isVisible());
        QCOMPARE(comments->List1()->item(0)->text(), QStringLiteral("a"));
        f.text1().setText(QStringLiteral("<!--b-->"));
        open(form.menu().MnuEditComFind, "comment");
        QCOMPARE(form.findChildren<Form11*>().size(), qsizetype(1));
        QCOMPARE(comments->List1()->item(0)->text(), QStringLiteral("a"));
    }

    // Replace all is one step for the Edit menu's undo, and makes the
    // document changed.
    void replaceAll_undoneByOneUndo() {
        MainWindowFixture f;
        Form1& form = f.start();
        f.type(QStringLiteral("aXa"));
        form.menu().MenuEditKensaku->trigger();
        auto* find = form.findChild<Form10*>();
        find->Combo1(0)->setEditText(QStringLiteral("a"));
        find->Combo1(1)->setEditText(QStringLiteral("aa"));
        QTest::mouseClick(find->Check1(2), Qt::LeftButton);
        f.platform.messageAnswers.push_back(MsgResult::Ok);
        QTest::mouseClick(find->Command1(3), Qt::LeftButton);
        QCOMPARE(f.text1().text(), QStringLiteral("aaXaa"));
        QCOMPARE(f.platform.messageTexts(),
                 QStringList{"文書内の全ての「a」を「aa」に変換しました"});
        QVERIFY(form.saveButton()->isEnabled());
        f.text1().setFocus();
        form.menu().mnuEditRet->trigger();
        QCOMPARE(f.text1().text(), QStringLiteral("aXa"));
        QVERIFY(f.platform.allAnswered());
    }

    // The focus-following option is paused while the find window is open,
    // but the settings file keeps the user's choice.
    void toolBoxFocus_pausedWhileOpen_savedAsChosen() {
        MainWindowFixture f;
        Form1& form = f.start();
        f.state.ToolBoxFocus = true;
        form.menu().MenuEditKensaku->trigger();
        QVERIFY(!f.state.ToolBoxFocus);
        QVERIFY(form.close());
        ProfileFile ini;
        QCOMPARE(ini.load(f.path(QStringLiteral("mirevo.ini"))), ProfileFile::LoadResult::Loaded);
        QCOMPARE(ini.value(u"Tool", u"ToolBoxFocus"), QStringLiteral("True"));
        QVERIFY(f.state.ToolBoxFocus);
    }

    void commentOption_savedInSettings() {
        MainWindowFixture f;
        Form1& form = f.start();
        form.menu().MnuEditComFind->trigger();
        auto* comments = form.findChild<Form11*>();
        QTest::mouseClick(comments->Check1(), Qt::LeftButton);
        QVERIFY(form.close());
        ProfileFile ini;
        QCOMPARE(ini.load(f.path(QStringLiteral("mirevo.ini"))), ProfileFile::LoadResult::Loaded);
        QCOMPARE(ini.value(u"Tool", u"Comment"), QStringLiteral("True"));
    }
};

MIREVO_TEST(SearchMainWindowTest)
#include "SearchMainWindowTest.moc"
