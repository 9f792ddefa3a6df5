#pragma once
// Recovery of the main window's unsaved work: keeps a copy of the changed
// document while the program runs, and at start-up offers the copies that
// programs which ended without saving left behind.
#include "app/RecoveryKeeper.h"

#include <QObject>

class QWidget;

namespace mirevo {

class DocumentSession;
class EditorView;
class Platform;

class DocumentRecovery : public QObject {
    Q_OBJECT
public:
    // Keeps the session's document; `window` owns this and the questions.
    // Without a folder nothing is kept or offered.
    DocumentRecovery(DocumentSession& session, EditorView& editor, QWidget* window,
                     Platform& platform, const QString& folder);

    RecoveryKeeper& keeper() { return m_keeper; }

    // The editor's text changed: a copy follows once typing pauses.
    void textChanged() { m_keeper.documentChanged(); }
    // The document was saved, or replaced by New or Open: its copy goes away.
    void savedStateTaken() { m_keeper.discard(); }
    // The window closes after the closing dialogue: what was not saved was given up.
    void closed();

    // Asks about each copy left by an ended program until one is restored;
    // true when the document was replaced by a restored one. Pages whose
    // in-place save an ended program left unfinished are offered first.
    bool offerRecovery();

private:
    // Offers the old bytes of each unfinished in-place save back to its page.
    void offerOldBytes();

    std::optional<RecoveryRecord> snapshot() const;

    DocumentSession& m_session;
    EditorView& m_editor;
    QWidget* m_window;
    Platform& m_platform;
    QString m_folder;
    RecoveryKeeper m_keeper;
};

} // namespace mirevo
