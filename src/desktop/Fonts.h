#pragma once
// The two fonts the windows are designed with, mapped to fonts with Japanese
// coverage on this desktop.
#include <QFont>

namespace mirevo {

// The editor's fixed-pitch font ("FixedSys" 13.5 points).
QFont editorFont();
// The windows' UI font at a point size ("ＭＳ Ｐゴシック").
QFont uiFont(double pointSize);

} // namespace mirevo
