#pragma once
// LinkFileChooser, the link file chooser: picks files on disk and remembers their link
// texts, relative to a base folder, for the link file list.
#include "links/LinkPath.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace mirevo {

class DriveList;
class EditorHost;
class FileList;
class FolderList;

class LinkFileChooser : public QDialog {
    Q_OBJECT
public:
    static const QString NoBaseText; // Label1 without a base folder
    static const QString NoPathText; // Label2 without a folder shown

    explicit LinkFileChooser(EditorHost& host, QWidget* parent = nullptr);

    DriveList* Drive1() const { return m_Drive1; }
    FolderList* Dir1() const { return m_Dir1; }
    FileList* File1() const { return m_File1; }
    QCheckBox* Check(int n) const { return m_Check[n]; }       // 1 to 4
    QLabel* Label(int n) const { return m_Label[n]; }          // 1 to 3
    QPushButton* Command(int n) const { return m_Command[n]; } // 1 to 3
    QListWidget* List1() const { return m_List1; }
    QListWidget* List2() const { return m_List2; }
    QPlainTextEdit* editor() const { return m_Text1; }
    bool paneShown() const { return m_paneShown; }

    // An entry was removed from the remembered list elsewhere.
    void linkRemoved(int slot);

    void done(int result) override;

signals:
    // An entry was stored at the end of the remembered list.
    void linkStored();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    QWidget* buildPane();
    void load();
    void folderChanged(const QString& folder);
    void returnTo(const QString& folder);
    void fileClicked(const QString& name);
    void check1Clicked(bool on);
    void check2Clicked(bool on);
    void check3Clicked(bool on);
    void check4Clicked(bool on);
    bool baseExists() const;
    void setBase(const QString& text);
    void setLabel2(const QString& text);
    bool storeChosen();
    void storeAndContinue();
    void storeAndClose();
    void showPane();
    void showBaseOf(int slot, bool ownList);
    void message(const QString& text);

    EditorHost& m_host;
    DriveList* m_Drive1 = nullptr;
    FolderList* m_Dir1 = nullptr;
    FileList* m_File1 = nullptr;
    QCheckBox* m_Check[5] = {};
    QLabel* m_Label[4] = {};
    QPushButton* m_Command[4] = {};
    QListWidget* m_List1 = nullptr;
    QListWidget* m_List2 = nullptr;
    QPlainTextEdit* m_Text1 = nullptr;
    QWidget* m_pane = nullptr;

    QString m_shownPath;    // the folder part of links in the open folder
    int m_firstOwnSlot = 0; // the first slot stored during this opening
    bool m_paneShown = false;
    bool m_lastListClicked = false;
    bool m_returning = false; // moving back after a refused folder
};

} // namespace mirevo
