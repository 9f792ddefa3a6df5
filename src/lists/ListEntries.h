#pragma once
// The registered tags and texts: close tags, the stored-array form of a list,
// the registration and editing rules and the two sort orders.
#include <QString>
#include <QStringList>

namespace mirevo {

// A list holds at most this many lines.
constexpr int MaxListLines = 51;

// The close text of a start tag: the tag itself for an element without a
// closing tag, else "</" and the element's name (or the rest of the tag when
// it has no space) and ">".
QString MakeCloseTag(const QString& tag);

// A stored list with no entries is one empty entry 0.
bool isEmptyList(const QStringList& entries);
// The number of lines the stored list stands for.
int lineCount(const QStringList& entries);
// The stored form of a list that shows no lines: one empty entry.
QStringList emptyList();

// Stores a new entry at the end; it replaces the empty entry of an empty list.
void appendEntry(QStringList& entries, const QString& entry);
// Removes an entry, moving the later ones down; the last one leaves the empty entry.
void removeEntry(QStringList& entries, int index);

// Brings the tag arrays into the form the window relies on: an empty entry 0
// empties the whole list, and every tag has a close text at its index (worked
// out where the stored one is missing).
void normaliseTagLists(QStringList& tags, QStringList& closeTags);
void normaliseTextList(QStringList& texts);

enum class RegisterCheck { Ok, EmptyInput, ListFull, AlreadyRegistered };

// The entry that registering the typed text adds: the tag kind puts it into
// angle brackets, the text kind takes it as typed.
QString newEntry(const QString& typed, bool tagKind);
// Whether the typed text may be registered into a list with these entries.
RegisterCheck checkRegistration(const QStringList& entries, const QString& typed, bool tagKind);

// The answer of the edit box as stored: a tag gets its missing angle brackets.
QString editedEntry(const QString& answer, bool tagKind);

// The messages of registering.
QString registerMessage(RegisterCheck check, const QString& typed);

enum class SortOrder { Ascending, Descending };

// The entries in the new order. Keys are the lower-case texts, without the
// leading "<" of a tag, compared by character code; equal keys keep their
// order in an ascending sort and are reversed in a descending one.
QStringList sortedEntries(const QStringList& entries, bool tagList, SortOrder order);

} // namespace mirevo
