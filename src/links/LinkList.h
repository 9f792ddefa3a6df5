#pragma once
// The remembered link texts and their base folders in SharedState: slots 0 to
// FileCount - 1 hold the entries, the other slots are empty.
#include <QString>
#include <QStringList>

namespace mirevo {

struct SharedState;

// The menu refuses to open the chooser from this many entries on, while an
// open chooser goes on storing until every slot is used.
inline constexpr int ChooserOpenLimit = 30;

// "The list cannot grow any more; delete entries" message.
QString linkLimitMessage();

// Whether the chooser may be opened from the menu.
bool canOpenChooser(const SharedState& state);

// Whether every slot is used.
bool linkListFull(const SharedState& state);

// The link texts, slot 0 first, up to the first empty slot or FileCount,
// never beyond the last slot.
QStringList linkTexts(const SharedState& state);

enum class StoreResult { Stored, Full, NoLink };

// Stores a link text with its base folder (empty for none) in slot FileCount
// and counts it. An empty text or a full list stores nothing.
StoreResult storeLink(SharedState& state, const QString& text, const QString& baseFolder);

// Removes the entry at `index`; the later entries move down with their
// folders and the last slot is emptied. False when there is no such entry.
bool removeLink(SharedState& state, int index);

// The anchor for a link text: the start tag alone, or wrapped around
// `selection` when `wrap` is set. A double quote in the link text is written
// as &quot; so that it cannot end the attribute value.
QString anchorMarkup(const QString& link, const QString& selection, bool wrap);

} // namespace mirevo
