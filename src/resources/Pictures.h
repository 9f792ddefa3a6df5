#pragma once
// The toolbar pictures compiled into the program.
#include <QIcon>

namespace mirevo {

// Registers the compiled-in resources; called once at start.
void registerResources();

// The bundled picture of an image key.
QIcon picture(const QString& imageKey);

} // namespace mirevo
