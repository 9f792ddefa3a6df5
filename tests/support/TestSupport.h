#pragma once
// Helpers shared by the test programs.
#include <QByteArray>
#include <QString>

namespace mirevo::test {

// Called once after the QApplication exists.
void prepareApplication();

// The bytes of a file, or an empty array when it cannot be read.
QByteArray readFileBytes(const QString& path);

// Writes bytes to a file, creating or replacing it; false on failure.
bool writeFileBytes(const QString& path, const QByteArray& bytes);

// A fixture file below tests/data.
QString dataPath(const QString& relative);

} // namespace mirevo::test
