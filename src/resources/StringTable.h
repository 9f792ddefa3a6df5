#pragma once
// The program's string table.
#include <QString>

namespace mirevo {

// Ids 101 to 107 hold the lines of a new HTML document.
// Ids 110 to 124: the names of the elements that have no closing tag.
constexpr int FirstNoCloseTagId = 110;
constexpr int LastNoCloseTagId = 124;

// The text of a string id; empty for an unknown id.
QString loadResString(int id);

} // namespace mirevo
