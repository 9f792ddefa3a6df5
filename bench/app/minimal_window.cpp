// A main window holding a plain text editor: the floor for start-up time.
#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.setCentralWidget(new QPlainTextEdit);
    window.show();
    return app.exec();
}
