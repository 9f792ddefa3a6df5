// Runs every registered test class; an argument that names a class runs that
// class alone, the other arguments go to Qt Test.
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QApplication>
#include <QTest>

namespace mirevo::test {
std::vector<std::pair<const char*, TestFactory>>& registry() {
    static std::vector<std::pair<const char*, TestFactory>> r;
    return r;
}
} // namespace mirevo::test

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    mirevo::test::prepareApplication();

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
