/*
 * Free functions over SharedState's parallel LinkFile and LinkDir arrays, with FileCount as the
 * number of used slots. They read the texts, append an entry at slot FileCount and remove one by
 * shifting the later slots down, so entries stay packed at the front. Slot i of both arrays always
 * belongs to the same entry.
 */
#include "links/LinkList.h"

#include "state/SharedState.h"

#include <algorithm>

namespace mirevo {

QString linkLimitMessage() {
    return QStringLiteral("これ以上挿入ファイル名リストを増やせません\nリストを削除して下さい");
}

bool canOpenChooser(const SharedState& state) {
    return state.FileCount < ChooserOpenLimit;
}

bool linkListFull(const SharedState& state) {
    return state.FileCount >= SharedState::LinkSlots;
}

QStringList linkTexts(const SharedState& state) {
    QStringList texts;
    // The clamp keeps the index inside the array even when the count is negative or full; the loop
    // ends at the first empty text.
    const int last = std::clamp(state.FileCount, 0, SharedState::LinkSlots - 1);
    for (int i = 0; i <= last && !state.LinkFile[std::size_t(i)].isEmpty(); ++i)
        texts << state.LinkFile[std::size_t(i)];
    return texts;
}

StoreResult storeLink(SharedState& state, const QString& text, const QString& baseFolder) {
    if (linkListFull(state))
        return StoreResult::Full;
    if (text.isEmpty())
        return StoreResult::NoLink;
    // A negative count is treated as 0.
    const auto slot = std::size_t(std::max(state.FileCount, 0));
    state.LinkFile[slot] = text;
    state.LinkDir[slot] = baseFolder;
    state.FileCount = std::int32_t(slot + 1);
    return StoreResult::Stored;
}

bool removeLink(SharedState& state, int index) {
    // Only a used slot can be removed.
    if (index < 0 || index >= std::min(state.FileCount, SharedState::LinkSlots))
        return false;
    auto shift = [index](auto& list) {
        // Later entries move down one slot, and the freed last slot is cleared.
        std::move(list.begin() + index + 1, list.end(), list.begin() + index);
        list.back().clear();
    };
    shift(state.LinkFile);
    shift(state.LinkDir);
    --state.FileCount;
    return true;
}

QString anchorMarkup(const QString& link, const QString& selection, bool wrap) {
    QString href = link;
    // A double quote would end the attribute value, so it becomes &quot;.
    href.replace(u'"', QStringLiteral("&quot;"));
    QString text = QStringLiteral("<A HREF=\"") + href + QStringLiteral("\">");
    if (wrap)
        text += selection + QStringLiteral("</A>");
    return text;
}

} // namespace mirevo
