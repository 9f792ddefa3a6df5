#pragma once
// Lays the editor's lines out on printer pages.
#include "desktop/Platform.h"

class QPrinter;

namespace mirevo {

// One text line per printed line, unwrapped, a new page when one is full.
bool printLines(QPrinter& printer, const PrintJob& job, QString* error);

} // namespace mirevo
