/*
 * Reads the chosen colour from ColorIndex and takes a colour picked in a dialog. The index ranges
 * are tested in turn: named colours from 1, the no-colour entry, the selected-colour entry, then
 * the added-colour entries. takePickedColor stores the picked colour, puts it into the list and
 * slots when asked, and chooses its entry through chooseListEntry.
 */
#include "colors/ColorChoice.h"

#include "markup/ColorList.h"
#include "desktop/EditorHost.h"

#include <QComboBox>

namespace mirevo {

namespace {

// True for the AddedColorSlots indices from FirstAddedColorIndex on, whether or not that slot is
// used.
bool isAddedIndex(int index) {
    return index >= FirstAddedColorIndex &&
           index < FirstAddedColorIndex + SharedState::AddedColorSlots;
}

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

ColorValue chosenColorValue(const SharedState& state) {
    const int n = state.ColorIndex;
    if (n >= 1 && n <= NamedColorCount)
        return namedColor(n - 1).value;
    if (n == NoColorIndex)
        return rgbValue(192, 192, 192);
    if (n == SelectedColorIndex)
        return state.SelectedColor;
    if (isAddedIndex(n))
        return state.Color[std::size_t(n - FirstAddedColorIndex)];
    // Any other index shows black (value 0).
    return 0;
}

QString colorButtonText(const SharedState& state) {
    const int n = state.ColorIndex;
    if (n >= 1 && n <= NamedColorCount)
        return quoted(namedColor(n - 1).markupName);
    if (n == SelectedColorIndex)
        return quoted(QLatin1Char('#') + state.SelectedColorText);
    if (isAddedIndex(n))
        return quoted(QLatin1Char('#') + state.ColorText[std::size_t(n - FirstAddedColorIndex)]);
    return {};
}

void chooseListEntry(EditorHost& host, int listIndex) {
    host.colorList()->setCurrentIndex(listIndex);
    // Setting the combo box index alone does not run the host's handling of a choice, so both
    // calls are made.
    host.chooseColorEntry(listIndex);
}

PickOutcome takePickedColor(EditorHost& host, const QString& text, ColorValue value,
                            bool addToList) {
    SharedState& state = host.state();
    QComboBox* list = host.colorList();
    state.SelectedColorText = text;
    state.SelectedColor = value;
    if (list->count() == SelectedColorIndex)
        list->insertItem(SelectedColorIndex, QStringLiteral("選択カラー"));
    if (!addToList) {
        chooseListEntry(host, SelectedColorIndex);
        return PickOutcome::Selected;
    }
    // The list mirrors the slots, so its length tells the first free slot.
    const int slot = list->count() - FirstAddedColorIndex;
    if (slot < 0 || slot >= SharedState::AddedColorSlots)
        return PickOutcome::ListFull;
    state.ColorText[std::size_t(slot)] = text;
    state.Color[std::size_t(slot)] = value;
    list->addItem(text);
    chooseListEntry(host, FirstAddedColorIndex + slot);
    return PickOutcome::Added;
}

} // namespace mirevo
