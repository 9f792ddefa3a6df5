#pragma once
// Finding a keyword and replacing it: the searches, the one-pass replace-all,
// the histories and the texts the find window shows.
#include <QString>
#include <QStringList>
#include <QVector>

namespace mirevo {

class EditorView;
class TextSource;

// The 0-based position of the first occurrence of the keyword at or after
// `from`, or -1. Without `matchCase` characters are compared folded.
qsizetype findKeyword(const TextSource& text, qsizetype from, const QString& keyword,
                      bool matchCase);

// Every occurrence, left to right and not overlapping: the places a
// replace-all run replaces, since it never searches its own insertions.
QVector<qsizetype> findAllKeywords(const TextSource& text, const QString& keyword, bool matchCase);

// Replaces the matches in the editor as one undoable edit and leaves the
// caret after the last replacement; nothing happens without matches.
void replaceInEditor(EditorView& box, const QVector<qsizetype>& matches, qsizetype keywordLength,
                     const QString& replacement);

// Remembers a text in a history whose last entry is a spare empty slot;
// true when it was new (an existing entry is neither moved nor repeated).
bool recordInHistory(QStringList& history, const QString& text);
// The remembered entries, without the spare slot.
QStringList historyEntries(const QStringList& history);

QString replaceAllCaption(const QString& keyword);
QString notFoundMessage(const QString& keyword);
QString replacedAllMessage(const QString& keyword, const QString& replacement);
QString noKeywordMessage();

} // namespace mirevo
