#pragma once
// Composes gradient text: every character in a FONT tag of its own, the
// colours running in even steps from a start colour to an end colour.
#include "encoding/LineBreak.h"
#include "state/SharedState.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace mirevo {

struct GradientChoices {
    QString text; // as typed: line breaks as "\n"
    ColorValue startColor = 0;
    ColorValue endColor = 0;
    bool withSize = false;
    QString size; // the size box's text, used when withSize
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool noMarkers = false;
    LineBreak lineBreak = LineBreak::CrLf;
};

// One opening FONT tag per character, for n characters (n >= 1).
QStringList makeCharTags(qsizetype n, ColorValue startColor, ColorValue endColor,
                         const std::optional<QString>& size);

// The whole markup; empty when the text is empty. A line break is one
// character in the document's form, a surrogate pair is one.
QString composeGradient(const GradientChoices& choices);

// The size box's text after its correction (above 7 becomes "7", "0" becomes
// "1"), or nothing when it needs none.
std::optional<QString> correctedFontSize(const QString& text);

} // namespace mirevo
