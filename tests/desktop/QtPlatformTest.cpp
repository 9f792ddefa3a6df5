// The real message and input boxes: what they quote is shown as written.
#include "TestRegistry.h"
#include "desktop/QtPlatform.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace mirevo;

namespace {

// Runs `look` on the modal dialog that `show` opens, then closes it.
void answerModal(const std::function<void()>& show, const std::function<void(QDialog&)>& look) {
    // seen makes the check run once, since the timer keeps firing while the rejected dialog
    // closes.
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    // The timer is started before show because show blocks in the dialog's own event loop, and
    // that loop is what delivers the timeouts.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || seen)
            return;
        seen = true;
        look(*dialog);
        // Rejecting ends the modal loop so show returns.
        dialog->reject();
    });
    poll.start();
    show();
    // If no modal dialog appeared before show returned, the test fails here.
    QVERIFY(seen);
}

// The label that shows `text`, or null.
QLabel* labelShowing(QDialog& dialog, const QString& text) {
    // Returns the first label whose text equals the given text exactly.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

} // namespace

class QtPlatformTest : public QObject {
    Q_OBJECT
private slots:
    void quotedTags_shownAsWritten_data() {
        QTest::addColumn<bool>("input");
        QTest::addColumn<QString>("text");
        // Each text quotes something that looks like a markup tag, which would not appear as
        // written if the label rendered rich text.
        QTest::newRow("message") << false << QStringLiteral("文書内に「<TH>」は見つかりませんでした");
        QTest::newRow("registered") << false << QStringLiteral("<b>はすでに登録されています");
        QTest::newRow("prompt") << true << QStringLiteral("<b>　に変わる文字を入力してください");
    }
    void quotedTags_shownAsWritten() {
        QFETCH(bool, input);
        QFETCH(QString, text);
        QtPlatform platform;
        QWidget owner;
        owner.show();
        // Starts as AutoText so the comparison also fails when no label is found, since QVERIFY
        // inside the lambda returns only from the lambda.
        Qt::TextFormat shownAs = Qt::AutoText;
        auto look = [&](QDialog& dialog) {
            QLabel* label = labelShowing(dialog, text);
            QVERIFY(label);
            shownAs = label->textFormat();
        };
        if (input)
            answerModal([&] { platform.inputBox(&owner, text, QString(), QString()); }, look);
        else
            answerModal([&] { platform.message(&owner, text); }, look);
        QCOMPARE(shownAs, Qt::PlainText);
    }
};

MIREVO_TEST(QtPlatformTest)
#include "QtPlatformTest.moc"
