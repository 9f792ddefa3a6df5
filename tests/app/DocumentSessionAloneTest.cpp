// The document session built without the main window: a stand-in window
// gives it an editor, the scripted services, the settings and a caption.
#include "TestRegistry.h"
#include "TestSupport.h"
#include "app/DocumentSession.h"
#include "desktop/ScriptedPlatform.h"
#include "editor/EditorView.h"

#include <QAction>
#include <QTest>
#include <QVBoxLayout>

using namespace mirevo;

namespace {

// Gives `DocumentSession` the window interface it needs, records every caption it sets, and offers
// no recovery folder.
class FakeDocumentWindow : public QWidget, public DocumentWindow {
public:
    FakeDocumentWindow() {
        auto* layout = new QVBoxLayout(this);
        m_editor = new EditorView(this);
        layout->addWidget(m_editor);
        // Every item the session enables, disables or shows needs an action here, because the test
        // reads their states.
        items.save = new QAction(this);
        items.preview = new QAction(this);
        items.font = new QAction(this);
        for (QAction*& entry : items.recentFiles)
            entry = new QAction(this);
        items.recentSeparator = new QAction(this);
    }

    QWidget* hostWindow() override { return this; }
    EditorView* editor() const override { return m_editor; }
    Platform& platform() override { return scripted; }
    Settings& settings() override { return m_settings; }
    void setCaption(const QString& name) override { captions << name; }
    QString recoveryFolder() const override { return {}; }

    ScriptedPlatform scripted;
    DocumentItems items;
    QStringList captions;

private:
    EditorView* m_editor;
    Settings m_settings;
};

} // namespace

class DocumentSessionAloneTest : public QObject {
    Q_OBJECT
private slots:
    void openEditSave_throughTheWindowInterface() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.html"));
        QVERIFY(test::writeFileBytes(path, "<P>"));
        FakeDocumentWindow window;
        DocumentSession session(window, window.items);
        // The session is not connected to the editor here by itself. This connection forwards each
        // edit, so the changed mark and the Save item follow typing.
        QObject::connect(window.editor(), &EditorView::changed, &window,
                         [&session] { session.textChanged(); });

        // An untitled start sets the untitled caption and leaves Save and Preview disabled.
        session.startUntitled();
        QCOMPARE(window.captions, QStringList{QStringLiteral("新規.txt")});
        QVERIFY(!window.items.save->isEnabled());
        QVERIFY(!window.items.preview->isEnabled());

        // An opened file enables Preview but not Save, takes the top recent-file slot, and stores
        // its name in the settings.
        QVERIFY(session.openDocument(path, true));
        QCOMPARE(window.captions.last(), QStringLiteral("page.html"));
        QCOMPARE(window.editor()->model().text(), QStringLiteral("<P>"));
        QVERIFY(window.items.preview->isEnabled());
        QVERIFY(!window.items.save->isEnabled());
        QVERIFY(window.items.recentFiles[0]->isVisible());
        QCOMPARE(window.items.recentFiles[0]->text(), path);
        QCOMPARE(window.settings().FileTitle, QStringLiteral("page.html"));

        // An empty selection at 3, the end of "<P>", so the insertion appends and gives "<P>x".
        window.editor()->select(3, 0);
        window.editor()->setSelText(QStringLiteral("x"));
        QVERIFY(session.isChanged());
        QVERIFY(window.items.save->isEnabled());

        // The save writes the edited text to the same file, clears the changed mark, disables Save
        // again and shows no message.
        session.save();
        QCOMPARE(test::readFileBytes(path), QByteArray("<P>x"));
        QVERIFY(!session.isChanged());
        QVERIFY(!window.items.save->isEnabled());
        QVERIFY(window.scripted.messages.isEmpty());
    }
};

MIREVO_TEST(DocumentSessionAloneTest)
#include "DocumentSessionAloneTest.moc"
