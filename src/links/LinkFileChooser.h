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
    static const QString NoBaseText; // the base label without a base folder
    static const QString NoPathText; // the shown path label without a folder shown

    explicit LinkFileChooser(EditorHost& host, QWidget* parent = nullptr);

    DriveList* driveList() const { return m_driveList; }
    FolderList* folderList() const { return m_folderList; }
    FileList* fileList() const { return m_fileList; }
    QCheckBox* includePathCheck() const { return m_includePathCheck; }
    QCheckBox* baseCheck() const { return m_baseCheck; }
    QCheckBox* shownFolderCheck() const { return m_shownFolderCheck; }
    QCheckBox* oneLevelUpCheck() const { return m_oneLevelUpCheck; }
    QLabel* baseLabel() const { return m_baseLabel; }
    QLabel* shownPathLabel() const { return m_shownPathLabel; }
    QLabel* linkLabel() const { return m_linkLabel; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* continueButton() const { return m_continueButton; }
    // Links stored during this opening, and those stored before it.
    QListWidget* chosenList() const { return m_chosenList; }
    QListWidget* earlierList() const { return m_earlierList; }
    // The base folder of the entry last clicked in either list.
    QPlainTextEdit* baseView() const { return m_baseView; }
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
    void includePathToggled(bool on);
    void baseToggled(bool on);
    void shownFolderToggled(bool on);
    void oneLevelUpToggled(bool on);
    bool baseExists() const;
    void setBase(const QString& text);
    void setShownPath(const QString& text);
    bool storeChosen();
    void storeAndContinue();
    void storeAndClose();
    void showPane();
    void showBaseOf(int slot, bool ownList);
    void message(const QString& text);

    EditorHost& m_host;
    DriveList* m_driveList = nullptr;
    FolderList* m_folderList = nullptr;
    FileList* m_fileList = nullptr;
    QCheckBox* m_includePathCheck = nullptr;
    QCheckBox* m_baseCheck = nullptr;
    QCheckBox* m_shownFolderCheck = nullptr;
    QCheckBox* m_oneLevelUpCheck = nullptr;
    QLabel* m_baseLabel = nullptr;
    QLabel* m_shownPathLabel = nullptr;
    QLabel* m_linkLabel = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_continueButton = nullptr;
    QListWidget* m_chosenList = nullptr;
    QListWidget* m_earlierList = nullptr;
    QPlainTextEdit* m_baseView = nullptr;
    QWidget* m_pane = nullptr;

    QString m_shownPath;    // the folder part of links in the open folder
    int m_firstOwnSlot = 0; // the first slot stored during this opening
    bool m_paneShown = false;
    bool m_lastListClicked = false;
    bool m_returning = false; // moving back after a refused folder
};

} // namespace mirevo
