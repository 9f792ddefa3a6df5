#pragma once
// The main window's menu bar: every item, in order, with its caption and shortcut.
#include <QString>
#include <array>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace mirevo {

struct MainMenu {
    QMenu* mnuFile = nullptr;
    QMenu* mnuFileNew = nullptr;
    QAction* mnuFileNewHtm = nullptr;
    QAction* mnuFileNewTxt = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileOnsave = nullptr;
    QAction* mnuFileSaveAs = nullptr;
    QAction* mnuFilePrint = nullptr;
    std::array<QAction*, 5> menuFileUse{};
    QAction* step6 = nullptr;
    QAction* mnuFileClose = nullptr;

    QMenu* MnuEdit = nullptr;
    QAction* mnuEditRet = nullptr;
    QAction* mnuEditCut = nullptr;
    QAction* mnuEditCopy = nullptr;
    QAction* mnuEditPaste = nullptr;
    QAction* mnuEditDelete = nullptr;
    QAction* mnuEditSel = nullptr;
    QAction* mnuEditClear = nullptr;
    QAction* MenuEditKensaku = nullptr;
    QAction* MnuEditComFind = nullptr;
    QAction* mnuEditFnt = nullptr;

    QMenu* mnuTool = nullptr;
    QAction* mnuToolPviw = nullptr;
    QAction* mnuToolTblEdit = nullptr;
    QAction* mnuTooGra = nullptr;
    QAction* mnuToollstdel = nullptr;
    QAction* mnuToolPflD = nullptr;
    QAction* mnuToolPfl = nullptr;
    QMenu* mnuToolBarVis = nullptr;
    QAction* TBVisTag = nullptr;
    QAction* TBVisText = nullptr;
    QAction* ToolList = nullptr;
    QAction* mnuToolVis = nullptr;
    QAction* mnuToolCus = nullptr;
    QAction* mnuToolColVis = nullptr;

    QMenu* menHelp = nullptr;
    QAction* menHelphp = nullptr;
    QAction* HlpVer = nullptr;

    // Builds the menus into the bar; the actions are owned by `owner`.
    void build(QMenuBar* bar, QObject* owner);
};

} // namespace mirevo
