#pragma once
// The added colours: up to ten slots in SharedState, filled from slot 0 without
// gaps, and mirrored in the colour list from entry 19 on.
#include "state/SharedState.h"

#include <array>

class QComboBox;

namespace mirevo {

class EditorHost;

using SlotMarks = std::array<bool, SharedState::AddedColorSlots>;

// The number of used slots: those before the first free one.
int usedColorSlots(const SharedState& state);

// Start-up, after the settings file was read: with SaveColor on, the saved
// colours close up to slot 0, the first becomes the selected colour, and
// "選択カラー" and the colours join the list. With SaveColor off the saved
// colours are dropped, since the list shows none of them.
void applySavedColors(SharedState& state, QComboBox* list);

// Removes the marked slots from the list and the slots; the others move down
// in their order. A chosen added colour stays chosen at its new place; when it
// was removed, "選択カラー" is chosen instead.
void removeAddedColors(EditorHost& host, const SlotMarks& remove);

} // namespace mirevo
