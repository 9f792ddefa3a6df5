#pragma once
// Whether the editor's text differs from the saved text (the text last
// loaded, saved or created), without keeping a copy of it and without
// comparing the whole document on every keystroke.
//
// Of the saved text only its length and the digests of its pieces are kept
// (TextDigest). The editor's document keeps a modified flag that is cleared
// whenever the saved text is taken and set by every later edit (undoing back
// to that point clears it again): an unmodified document is unchanged. While
// the text is known to equal the saved text, an edit that keeps the length is
// checked by digesting again only the pieces it touched; anything else is
// compared in full when asked, once per revision of the text.
#include "encoding/LineBreak.h"
#include "storage/TextDigest.h"

#include <QObject>
#include <QString>
#include <functional>

namespace mirevo {

class EditorDocument;

class ChangeTracking : public QObject {
public:
    explicit ChangeTracking(EditorDocument& document);

    // The saved text (the file's text, each line with its own break) becomes
    // this text, which the editor held at the given
    // revision (the text is compared afresh when the editor has moved on).
    void takeSaved(QStringView text, quint64 revision);
    // The same, for the text the editor holds now.
    void takeSaved(QStringView text);
    // The same, with the text's digest still being made.
    void takeSaved(std::shared_future<TextDigest> digest, quint64 revision);

    bool isChanged() const;
    // Called whenever the saved text is taken anew.
    std::function<void()> savedTaken;

    // While one is alive, the program is replacing the whole text (New,
    // Open): the editor's listeners hear of it, the change tracking does not.
    class Replacing {
    public:
        explicit Replacing(ChangeTracking& tracking)
            : m_tracking(tracking) {
            ++m_tracking.m_replacing;
        }
        ~Replacing() { --m_tracking.m_replacing; }
        Replacing(const Replacing&) = delete;
        Replacing& operator=(const Replacing&) = delete;

    private:
        ChangeTracking& m_tracking;
    };
    bool replacing() const { return m_replacing > 0; }

private:
    void contentsChanged(int position, int removed, int added);
    // The text at its current revision is known to differ from the saved text.
    void knowDifferent();
    void savedChanged(quint64 revision);
    // The saved text's digest, once made.
    const TextDigest& saved() const;
    // Whether the editor's text over the saved pieces first..last equals them.
    bool piecesMatch(qsizetype first, qsizetype last) const;
    // Whether the file's text equals the saved text, read line by line with
    // each line's own break.
    bool fileTextMatches() const;

    EditorDocument& m_document;
    mutable TextDigest m_saved;
    mutable std::shared_future<TextDigest> m_pendingSaved; // valid while being made
    int m_replacing = 0;
    LineBreak m_savedLineBreak =
        LineBreak::CrLf;              // the editor's style when the saved text was taken
    mutable bool m_knownEqual = true; // the text is known to equal the saved text
    // The last full comparison: the revision and line-break style it was made at.
    mutable quint64 m_comparedRevision = ~quint64(0);
    mutable LineBreak m_comparedLineBreak = LineBreak::CrLf;
    mutable bool m_comparedChanged = false;
};

} // namespace mirevo
