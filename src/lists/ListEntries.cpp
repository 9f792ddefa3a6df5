/*
 * Rules for the two stored lists of registered tags and texts, kept as QStringLists in which an
 * empty list is one empty entry, never zero entries. The append, remove and normalise helpers keep
 * that form, and lineCount turns it into the number of shown lines. MakeCloseTag gives each tag
 * the close text kept at the same index in a parallel list, and sortedEntries returns a reordered
 * copy.
 */
#include "lists/ListEntries.h"

#include "resources/StringTable.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace mirevo {

QString MakeCloseTag(const QString& tag) {
    // Each name loaded from the string-table range matches, in any case, a tag made of "<", that
    // name and then a space or ">"; such a tag is its own close text.
    for (int id = FirstNoCloseTagId; id <= LastNoCloseTagId; ++id) {
        const QString name = loadResString(id).toLower();
        // The name and the character after it, read from the tag's second character.
        const QString head = tag.mid(1, name.size() + 1).toLower();
        if (head == name + QLatin1Char(' ') || head == name + QLatin1Char('>'))
            return tag;
    }
    // Otherwise the element name ends at the first space: in "<a href=x>" the space is at index 2,
    // so mid(1, 1) gives "a" and "</a>"; "<b>" has no space and the rest of the tag gives "</b>".
    const qsizetype space = tag.indexOf(QLatin1Char(' '));
    if (space >= 0)
        return QLatin1String("</") + tag.mid(1, std::max<qsizetype>(space - 1, 0)) +
               QLatin1Char('>');
    return QLatin1String("</") + tag.mid(1);
}

bool isEmptyList(const QStringList& entries) {
    return entries.isEmpty() || entries.first().isEmpty();
}

int lineCount(const QStringList& entries) {
    return isEmptyList(entries) ? 0 : int(entries.size());
}

QStringList emptyList() {
    return QStringList{QString()};
}

void appendEntry(QStringList& entries, const QString& entry) {
    if (isEmptyList(entries))
        entries = QStringList{entry};
    else
        entries.append(entry);
}

void removeEntry(QStringList& entries, int index) {
    if (index < 0 || index >= entries.size())
        return;
    entries.removeAt(index);
    // Removing the only entry leaves emptyList, so the stored form never has zero entries.
    if (entries.isEmpty())
        entries = emptyList();
}

void normaliseTagLists(QStringList& tags, QStringList& closeTags) {
    if (isEmptyList(tags)) {
        tags = emptyList();
        closeTags = emptyList();
        return;
    }
    // resize pads with empty strings or drops extra close texts, so both arrays have the same
    // length before the empty ones are filled in.
    closeTags.resize(tags.size());
    for (qsizetype i = 0; i < tags.size(); ++i) {
        if (closeTags[i].isEmpty())
            closeTags[i] = MakeCloseTag(tags[i]);
    }
}

void normaliseTextList(QStringList& texts) {
    if (isEmptyList(texts))
        texts = emptyList();
}

QString newEntry(const QString& typed, bool tagKind) {
    return tagKind ? QLatin1Char('<') + typed + QLatin1Char('>') : typed;
}

RegisterCheck checkRegistration(const QStringList& entries, const QString& typed, bool tagKind) {
    if (typed.isEmpty())
        return RegisterCheck::EmptyInput;
    // A full list is reported before a duplicate; the duplicate test compares the bracketed form
    // exactly, case included.
    if (lineCount(entries) >= MaxListLines)
        return RegisterCheck::ListFull;
    if (lineCount(entries) > 0 && entries.contains(newEntry(typed, tagKind)))
        return RegisterCheck::AlreadyRegistered;
    return RegisterCheck::Ok;
}

QString editedEntry(const QString& answer, bool tagKind) {
    if (!tagKind)
        return answer;
    QString entry = answer;
    if (!entry.startsWith(QLatin1Char('<')))
        entry.prepend(QLatin1Char('<'));
    if (!entry.endsWith(QLatin1Char('>')))
        entry.append(QLatin1Char('>'));
    return entry;
}

QString registerMessage(RegisterCheck check, const QString& typed) {
    switch (check) {
    case RegisterCheck::EmptyInput:
        return QStringLiteral("登録するテキストを入力してください");
    case RegisterCheck::ListFull:
        return QStringLiteral(
            "これ以上リストに追加できません\r\nリストを削除してから追加してください");
    case RegisterCheck::AlreadyRegistered:
        return QStringLiteral("「") + typed + QStringLiteral("」はすでに登録されています");
    case RegisterCheck::Ok:
        break;
    }
    return {};
}

QStringList sortedEntries(const QStringList& entries, bool tagList, SortOrder order) {
    // For a tag list the leading "<" is left out of the key: "<a>" gives "a>" and "<ab>" gives
    // "ab>", and as ">" has a lower code than "b", "<a>" sorts first.
    const qsizetype skip = tagList ? 1 : 0;
    std::vector<QString> keys;
    keys.reserve(size_t(entries.size()));
    for (const QString& entry : entries)
        keys.push_back(entry.mid(skip).toLower());
    std::vector<qsizetype> indexes(size_t(entries.size()));
    std::iota(indexes.begin(), indexes.end(), 0);
    // Code-unit order; a key that is a prefix of another is the smaller.
    std::stable_sort(indexes.begin(), indexes.end(), [&keys](qsizetype a, qsizetype b) {
        return QString::compare(keys[size_t(a)], keys[size_t(b)], Qt::CaseSensitive) < 0;
    });
    if (order == SortOrder::Descending)
        std::reverse(indexes.begin(), indexes.end());
    QStringList sorted;
    sorted.reserve(entries.size());
    for (qsizetype i : indexes)
        sorted.append(entries[i]);
    return sorted;
}

} // namespace mirevo
