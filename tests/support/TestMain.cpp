// Runs every registered test class; an argument that names a class runs that
// class alone, the other arguments go to Qt Test.
#include "TestRegistry.h"
#include "TestSupport.h"
#include "desktop/ScriptedPlatform.h"

#include <QApplication>
#include <QTest>

namespace mirevo::test {
std::vector<std::pair<const char*, TestFactory>>& registry() {
    static std::vector<std::pair<const char*, TestFactory>> r;
    return r;
}
} // namespace mirevo::test

static QtMessageHandler previous = nullptr;

// The offscreen platform's notice about size hints says nothing about the tests.
static void quietHandler(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    if (previous)
        previous(type, context, message);
}

int main(int argc, char** argv) {
    previous = qInstallMessageHandler(quietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    mirevo::test::prepareApplication();
    // A dialog that the running test did not script fails that test.
    mirevo::ScriptedPlatform::onUnexpected = [](const QString& what) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected request: ") + what), __FILE__, __LINE__);
    };

    QStringList args = app.arguments();
    QString only;
    for (int i = 1; i < args.size(); ++i) {
        for (auto& [name, _] : mirevo::test::registry()) {
            if (args[i] == QLatin1String(name)) {
                only = args[i];
                args.removeAt(i);
                break;
            }
        }
    }
    int failures = 0;
    for (auto& [name, factory] : mirevo::test::registry()) {
        if (!only.isEmpty() && only != QLatin1String(name))
            continue;
        auto object = factory();
        failures += QTest::qExec(object.get(), args);
    }
    return failures == 0 ? 0 : 1;
}
