#pragma once
// The chosen colour of the main window: what its swatch shows, what the colour
// button inserts, and taking a colour picked in a colour dialog.
#include "state/SharedState.h"

#include <QString>

namespace mirevo {

class EditorHost;

// The colour the swatch shows for the last choice (`ColorIndex`).
ColorValue chosenColorValue(const SharedState& state);

// What the colour button inserts for the last choice: a named colour in upper
// case, a picked or added colour after "#", both between double quotes; the
// empty text for none.
QString colorButtonText(const SharedState& state);

enum class PickOutcome {
    Selected, // now the chosen colour as "選択カラー"
    Added,    // added to the list and chosen there
    ListFull, // ten colours are kept already: nothing added, nothing chosen
};

// Makes the colour the selected colour, adds "選択カラー" to the list when it
// is missing and, when asked, adds the colour to the added colours; then
// chooses it in the list as a click would. With the list full the selected
// colour is set but nothing is chosen.
PickOutcome takePickedColor(EditorHost& host, const QString& text, ColorValue value,
                            bool addToList);

// Chooses a list entry as a click on it does.
void chooseListEntry(EditorHost& host, int listIndex);

} // namespace mirevo
