/*
 * Keeps the added-colour slots of SharedState and the colour list's added entries in step.
 * writeSlots rewrites all slots from a packed list, so every change leaves the colours filled from
 * slot 0 without gaps. applySavedColors does this at start-up and adds the matching list entries.
 * removeAddedColors deletes the marked entries from the list, repacks the rest and moves the list
 * choice along with its colour.
 */
#include "colors/AddedColors.h"

#include "colors/ColorChoice.h"
#include "markup/ColorList.h"
#include "desktop/EditorHost.h"

#include <QComboBox>
#include <QList>

namespace mirevo {

namespace {

struct Slot {
    QString text;
    ColorValue value = 0;
};

// Clears every slot first, then fills from slot 0; entries beyond AddedColorSlots are dropped.
void writeSlots(SharedState& state, const QList<Slot>& entries) {
    state.ColorText.fill(QString());
    state.Color.fill(0);
    for (int i = 0; i < entries.size() && i < SharedState::AddedColorSlots; ++i) {
        state.ColorText[std::size_t(i)] = entries[i].text;
        state.Color[std::size_t(i)] = entries[i].value;
    }
}

} // namespace

int usedColorSlots(const SharedState& state) {
    int n = 0;
    // Stops at the first empty text, so a slot with text after a gap is not counted.
    while (n < SharedState::AddedColorSlots && !state.ColorText[std::size_t(n)].isEmpty())
        ++n;
    return n;
}

void applySavedColors(SharedState& state, QComboBox* list) {
    QList<Slot> entries;
    if (state.SaveColor) {
        // Unlike usedColorSlots, this scans past gaps: texts "A", "", "B" end up in slots 0 and 1.
        for (int i = 0; i < SharedState::AddedColorSlots; ++i) {
            if (!state.ColorText[std::size_t(i)].isEmpty())
                entries << Slot{state.ColorText[std::size_t(i)], state.Color[std::size_t(i)]};
        }
    }
    writeSlots(state, entries);
    if (entries.isEmpty())
        return;
    state.SelectedColorText = entries.first().text;
    state.SelectedColor = entries.first().value;
    // A list that ends right before the "選択カラー" position gets that entry first, so the added
    // colours land after it.
    if (list->count() == SelectedColorIndex)
        list->insertItem(SelectedColorIndex, QStringLiteral("選択カラー"));
    for (int i = 0; i < entries.size(); ++i)
        list->insertItem(FirstAddedColorIndex + i, entries[i].text);
}

void removeAddedColors(EditorHost& host, const SlotMarks& remove) {
    SharedState& state = host.state();
    QComboBox* list = host.colorList();
    const int used = usedColorSlots(state);
    const int chosenSlot = state.ColorIndex - FirstAddedColorIndex;

    // From the highest entry down, so the entries still to go keep their index.
    for (int n = used - 1; n >= 0; --n) {
        // Only used slots are looked at, and the count check skips entries the list lacks.
        if (remove[std::size_t(n)] && FirstAddedColorIndex + n < list->count())
            list->removeItem(FirstAddedColorIndex + n);
    }
    QList<Slot> kept;
    int chosenNewSlot = -1;
    for (int n = 0; n < used; ++n) {
        if (remove[std::size_t(n)])
            continue;
        // chosenSlot is negative or past the used slots when the choice is no added colour, so
        // then no slot matches it.
        if (n == chosenSlot)
            chosenNewSlot = int(kept.size());
        kept << Slot{state.ColorText[std::size_t(n)], state.Color[std::size_t(n)]};
    }
    writeSlots(state, kept);

    // The choice must keep naming the colour that the swatch shows.
    if (chosenSlot >= 0 && chosenSlot < used) {
        // Example: three used slots, slot 1 removed, slot 2 chosen. kept holds slots 0 and 2,
        // chosenNewSlot is 1, and the choice moves from FirstAddedColorIndex + 2 to
        // FirstAddedColorIndex + 1.
        const int index =
            chosenNewSlot >= 0 ? FirstAddedColorIndex + chosenNewSlot : SelectedColorIndex;
        if (index != state.ColorIndex)
            chooseListEntry(host, index);
    }
}

} // namespace mirevo
