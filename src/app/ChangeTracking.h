#pragma once
// Whether the editor's text differs from `SavedText`, the text last loaded,
// saved or created, without comparing the whole document on every keystroke.
//
// The editor's document keeps a modified flag that is cleared whenever
// `SavedText` is taken and set by every later edit (undoing back to that
// point clears it again): an unmodified document is unchanged. While the text
// is known to equal `SavedText`, an edit that keeps the length is checked by
// comparing only the range it touched; anything else is compared in full,
// once per revision of the text.
#include "platform/LineBreak.h"

#include <QObject>
#include <QString>
#include <functional>

namespace mirevo {

class TextBox;

class ChangeTracking : public QObject {
public:
    ChangeTracking(TextBox& text1, QString& savedText);

    // `SavedText` becomes the text, which the editor held at the given
    // revision (the text is compared afresh when the editor has moved on).
    void takeSaved(const QString& text, quint64 revision);
    // The same, for the text the editor holds now.
    void takeSaved(const QString& text);

    bool isChanged() const;
    // Called whenever `SavedText` is taken anew.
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
    // The text at its current revision is known to differ from SavedText.
    void knowDifferent();

    TextBox& m_text1;
    QString& m_saved;
    int m_replacing = 0;
    LineBreak m_savedLineBreak = LineBreak::CrLf; // the editor's style when SavedText was taken
    mutable bool m_knownEqual = true;             // the text is known to equal SavedText
    mutable quint64 m_comparedRevision = ~quint64(0);
    mutable bool m_comparedChanged = false;
};

} // namespace mirevo
