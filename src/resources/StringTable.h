#pragma once
// The program's string table.
#include <QString>

namespace mirevo {

// The text of a string id; empty for an unknown id.
QString loadResString(int id);

} // namespace mirevo
