#pragma once
// Helpers of the colour tests: a main window started with added colours,
// choosing list entries with the keyboard, and scripting a modal dialog.
#include "TestSupport.h"
#include "markup/CommandToolbar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace mirevo::test {

// Starts the main window with a settings file holding these added colours
// (colour texts; their values are read from the texts).
inline MainWindow& startWithColors(MainWindowFixture& f, const QStringList& texts, bool saveColor = true,
                              bool palette = true) {
    QByteArray ini = "[Tool]\nSaveColor=" + QByteArray(saveColor ? "True" : "False") +
                     "\nPalette=" + QByteArray(palette ? "True" : "False") + "\n[ColorText]\n";
    QByteArray values = "[Color]\n";
    for (int i = 0; i < texts.size(); ++i) {
        const QColor c(QLatin1Char('#') + texts[i]);
        ini += QByteArray::number(i) + "=" + texts[i].toLatin1() + "\n";
        values += QByteArray::number(i) + "=" +
                  QByteArray::number(c.red() + 256 * c.green() + 65536 * c.blue()) + "\n";
    }
    writeFileBytes(f.path(QStringLiteral("mirevo.ini")), ini + values);
    return f.start();
}

// Chooses a list entry with the arrow keys, as the user does; this raises the
// list's click.
inline void chooseByKey(QComboBox* list, int index) {
    list->setFocus();
    if (index > 0) {
        list->setCurrentIndex(index - 1);
        QTest::keyClick(list, Qt::Key_Down);
    } else {
        list->setCurrentIndex(1);
        QTest::keyClick(list, Qt::Key_Up);
    }
}

template <class T = QAbstractButton> T* child(QWidget* parent, const QString& name) {
    return parent ? parent->findChild<T*>(name) : nullptr;
}

inline void clickChild(QWidget* parent, const QString& name) {
    if (auto* button = child<QWidget>(parent, name))
        QTest::mouseClick(button, Qt::LeftButton);
}

// Runs `script` on the modal dialog that `open` shows. A dialog the script
// leaves open is cancelled, so a failing test cannot hang.
template <class Open, class Script> void withModal(Open&& open, Script&& script) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ran = true;
        script(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    open();
    QVERIFY2(ran, "no modal dialog was shown");
}

} // namespace mirevo::test
