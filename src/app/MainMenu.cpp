#include "app/MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace mirevo {

namespace {

QAction* item(QMenu* menu, const char* name, const QString& caption,
              const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // The editor's own keys win while it has the focus (it overrides the
        // shortcut); the menu's shortcut serves the other controls.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    return action;
}

QMenu* submenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* checked(QAction* action) {
    action->setCheckable(true);
    action->setChecked(true);
    return action;
}

} // namespace

void MainMenu::build(QMenuBar* bar, QObject*) {
    mnuFile = submenu(bar, "mnuFile", QStringLiteral("ファイル(&F)"));
    mnuFileNew = mnuFile->addMenu(QStringLiteral("新規作成(&N)"));
    mnuFileNew->setObjectName(QStringLiteral("mnuFileNew"));
    mnuFileNewHtm = item(mnuFileNew, "mnuFileNewHtm", QStringLiteral("ＨＴＭＬファイル(&H)"),
                         QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileNewTxt = item(mnuFileNew, "mnuFileNewTxt", QStringLiteral("TXTファイル(&T)"));
    mnuFileOpen = item(mnuFile, "mnuFileOpen", QStringLiteral("開く(&O)..."),
                       QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFile->addSeparator();
    mnuFileOnsave = item(mnuFile, "mnuFileOnsave", QStringLiteral("上書き保存(&S)"),
                         QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFileSaveAs = item(mnuFile, "mnuFileSaveAs", QStringLiteral("名前を付けて保存(&A)..."),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    mnuFile->addSeparator();
    mnuFilePrint = item(mnuFile, "mnuFilePrint", QStringLiteral("印刷(&P)..."),
                        QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuFile->addSeparator();
    for (int i = 0; i < int(menuFileUse.size()); ++i) {
        QAction* use = mnuFile->addAction(QString());
        use->setObjectName(QStringLiteral("menuFileUse%1").arg(i));
        use->setVisible(false);
        menuFileUse[i] = use;
    }
    step6 = mnuFile->addSeparator();
    step6->setObjectName(QStringLiteral("step6"));
    step6->setVisible(false);
    mnuFileClose = item(mnuFile, "mnuFileClose", QStringLiteral("閉じる(&X)"),
                        QKeySequence(Qt::CTRL | Qt::Key_Q));

    MnuEdit = submenu(bar, "MnuEdit", QStringLiteral("編集(&E)"));
    mnuEditRet = item(MnuEdit, "mnuEditRet", QStringLiteral("元に戻す(&U)"),
                      QKeySequence(Qt::CTRL | Qt::Key_Z));
    MnuEdit->addSeparator();
    mnuEditCut = item(MnuEdit, "mnuEditCut", QStringLiteral("切り取り(&T)"),
                      QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuEditCopy = item(MnuEdit, "mnuEditCopy", QStringLiteral("コピー(&C)"),
                       QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuEditPaste = item(MnuEdit, "mnuEditPaste", QStringLiteral("貼り付け(&P)"),
                        QKeySequence(Qt::CTRL | Qt::Key_V));
    mnuEditDelete =
        item(MnuEdit, "mnuEditDelete", QStringLiteral("削除(&D)"), QKeySequence(Qt::Key_Delete));
    MnuEdit->addSeparator();
    mnuEditSel = item(MnuEdit, "mnuEditSel", QStringLiteral("全て選択(&A)"),
                      QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuEditClear = item(MnuEdit, "mnuEditClear", QStringLiteral("全て削除(&X)"),
                        QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    MnuEdit->addSeparator();
    MenuEditKensaku = item(MnuEdit, "MenuEditKensaku", QStringLiteral("文字検索(&F)..."),
                           QKeySequence(Qt::CTRL | Qt::Key_F));
    MnuEditComFind = item(MnuEdit, "MnuEditComFind", QStringLiteral("コメント検索(&M)..."));
    MnuEdit->addSeparator();
    mnuEditFnt = item(MnuEdit, "mnuEditFnt", QStringLiteral("フォントの設定(&F)..."));

    mnuTool = submenu(bar, "mnuTool", QStringLiteral("ツール(&T)"));
    mnuToolPviw = item(mnuTool, "mnuToolPviw", QStringLiteral("ＨＴＭＬプレビュー(&W)..."));
    mnuTool->addSeparator();
    mnuToolTblEdit = item(mnuTool, "mnuToolTblEdit", QStringLiteral("テーブルエディタ(&R)..."));
    mnuTooGra = item(mnuTool, "mnuTooGra", QStringLiteral("グラデーション文字(&D)..."));
    mnuToollstdel = item(mnuTool, "mnuToollstdel", QStringLiteral("追加色リストの削除(&L)..."));
    mnuToolPflD = item(mnuTool, "mnuToolPflD", QStringLiteral("リンクファイルリスト(&F)..."));
    mnuToolPfl = item(mnuTool, "mnuToolPfl", QStringLiteral("リンクファイルリストを作成(&M)..."));
    mnuTool->addSeparator();
    mnuToolBarVis = mnuTool->addMenu(QStringLiteral("ツールバーの表示(&T)"));
    mnuToolBarVis->setObjectName(QStringLiteral("mnuToolBarVis"));
    TBVisTag = checked(item(mnuToolBarVis, "TBVisTag", QStringLiteral("タグツールバー")));
    TBVisText = checked(item(mnuToolBarVis, "TBVisText", QStringLiteral("テキストツールバー")));
    ToolList = item(mnuTool, "ToolList", QStringLiteral("ツールリストの表示(&G)"));
    mnuToolVis = checked(item(mnuTool, "mnuToolVis", QStringLiteral("ツールボックスの表示(&B)")));
    mnuToolCus = item(mnuTool, "mnuToolCus", QStringLiteral("ツールの設定(&E)..."));
    mnuToolColVis = item(mnuTool, "mnuToolColVis", QStringLiteral("カラーパレットの表示(&V)..."));

    menHelp = submenu(bar, "menHelp", QStringLiteral("ヘルプ(&H)"));
    menHelphp = item(menHelp, "menHelphp", QStringLiteral("Mirevoのヘルプ(&H)..."),
                     QKeySequence(Qt::Key_F1));
    HlpVer = item(menHelp, "HlpVer", QStringLiteral("バージョン情報(&A)..."));
}

} // namespace mirevo
