#include "TestSupport.h"

#include <QApplication>
#include <QFile>

namespace mirevo::test {

void prepareApplication() {
    QApplication::setApplicationName(QStringLiteral("mirevo"));
}

QByteArray readFileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeFileBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

QString dataPath(const QString& relative) {
    return QStringLiteral(MIREVO_TEST_DATA "/") + relative;
}

} // namespace mirevo::test
