#pragma once
// The settings file mirevo.ini: loading it into SharedState, Settings and the
// recent-file list at start-up, and writing them back when the main window is
// asked to close.
#include "settings/ProfileFile.h"
#include "state/SharedState.h"

#include <QList>
#include <QRect>
#include <QString>
#include <cstdint>

namespace mirevo {

// The main window's own design values, used where the file gives none.
namespace SettingsDefaults {
constexpr std::int32_t X = 60;
constexpr std::int32_t Y = 630;
constexpr std::int32_t Width = 8640;
constexpr std::int32_t Height = 8535;
// The tag and text lists hold at most 51 entries (indexes 0 to 50).
constexpr std::int32_t MaxListIndex = 50;
} // namespace SettingsDefaults

// What saving reads from the live main window.
struct WindowFacts {
    std::int32_t State = 0; // 0 normal, 1 minimised, 2 maximised
    // Left, top, width and height of the window, in twips.
    std::int32_t X = SettingsDefaults::X;
    std::int32_t Y = SettingsDefaults::Y;
    std::int32_t Width = SettingsDefaults::Width;
    std::int32_t Height = SettingsDefaults::Height;
    bool TagToolbarVisible = true;
    bool AttributeToolbarVisible = true;
};

// <programFolder>/mirevo.ini when that file exists or the folder is writable
// and not an installed tree (portable use); otherwise mirevo.ini in the user's
// configuration folder, which is created when missing.
QString settingsFilePath(const QString& programFolder);

// Reads every persisted value. Missing keys and values that are not valid
// numbers or Booleans take the design values, numbers are bounded, the link
// and recent-file lists are packed to the front, and trailing spaces are
// removed from Directory, Flags and FileTitle. A missing or unreadable file
// gives the design values and empty lists.
ProfileFile::LoadResult LoadSettings(const QString& path, SharedState& state, Settings& settings,
                                     RecentFiles& recent);
void LoadSettings(const ProfileFile& file, SharedState& state, Settings& settings,
                  RecentFiles& recent);

// Fills Settings from the live state and writes every key, in the order that
// fixes the layout of a file written from scratch. The added colours (with
// SaveColor off) and the link list (with SaveLink off) are written empty but
// kept in memory. The file is replaced once, atomically; false when it could
// not be written (or an existing file could not be read), with the reason when
// a write failed, and then the file on disk is left as it was.
bool SaveSettings(const QString& path, const SharedState& state, Settings& settings,
                  const RecentFiles& recent, const WindowFacts& window, QString* error = nullptr);
void SaveSettings(ProfileFile& file, const SharedState& state, Settings& settings,
                  const RecentFiles& recent, const WindowFacts& window);

// Keeps a window rectangle that shows enough of itself on one of the screens,
// with its title bar reachable (100 x 30 of its top strip on that screen) and
// no larger than that screen; any other is centred on the primary screen,
// its size fitted to it. All rectangles are in the same units.
QRect placeOnScreens(const QRect& window, const QList<QRect>& screens, const QRect& primary);

} // namespace mirevo
