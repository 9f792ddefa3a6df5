#include "settings/SettingsFile.h"

#include "storage/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

namespace mirevo {

namespace {

// Section and key names of the settings file, byte for byte as stored.
const QString SettingsFileName = QStringLiteral("mirevo.ini");
const QString WindowPosSection = QStringLiteral("WindowPos");
const QString ToolSection = QStringLiteral("Tool");
const QString FileSaveSection = QStringLiteral("FileSave");
const QString LinkFileSection = QStringLiteral("LinkFile");
const QString LinkDirSection = QStringLiteral("LinkDir");
const QString ColorTextSection = QStringLiteral("ColorText");
const QString ColorSection = QStringLiteral("Color");
const QString TagTextSection = QStringLiteral("TagText");
const QString CustomTextSection = QStringLiteral("CustamText");
const QString CloseTagTextSection = QStringLiteral("CloseTagText");
const QString UsedFilesSection = QStringLiteral("UsedFiles");
const QString CountKey = QStringLiteral("cnt"); // the highest index of a list

// Keys inside the sections above.
const QString XKey = QStringLiteral("X");
const QString YKey = QStringLiteral("Y");
const QString WidthKey = QStringLiteral("Width");
const QString HeightKey = QStringLiteral("Height");
const QString StateKey = QStringLiteral("State");
const QString ToolBoxFocusKey = QStringLiteral("ToolBoxFocus");
const QString ToolBoxVisibilityKey = QStringLiteral("ToolBoxVisibility");
const QString PaletteKey = QStringLiteral("Palette");
const QString CommentKey = QStringLiteral("Comment");
const QString SaveTextKey = QStringLiteral("SaveText");
const QString SaveColorKey = QStringLiteral("SaveColor");
const QString SaveLinkKey = QStringLiteral("SaveLink");
const QString TagToolbarKey = QStringLiteral("ToolBar1");
const QString AttributeToolbarKey = QStringLiteral("ToolBar2");
const QString BaseFolderKey = QStringLiteral("MainDir");
const QString DirectoryKey = QStringLiteral("Directory");
const QString FlagsKey = QStringLiteral("Flags");
const QString FileTitleKey = QStringLiteral("FileTitle");
const QString FileCountKey = QStringLiteral("FileCount");

constexpr ColorValue MaxColor = 0xFFFFFF;
constexpr int MinVisible = 32;     // what must show of a window on a screen
constexpr int TitleBarHeight = 30; // the strip along a window's top that must show
constexpr int TitleBarReach = 100; // and how much of its width

QString key(int i) {
    return QString::number(i);
}

std::int32_t readNumber(const ProfileFile& f, const QString& section, const QString& name,
                        std::int32_t fallback, std::int32_t min, std::int32_t max) {
    const auto v = parseProfileNumber(f.value(section, name));
    return v && *v >= min && *v <= max ? *v : fallback;
}

bool readBool(const ProfileFile& f, const QString& name, bool fallback) {
    return parseProfileBool(f.value(ToolSection, name)).value_or(fallback);
}

// The highest index of a registered list; a bad or negative count reads
// entry 0 alone, as an empty list is stored.
int readHighestIndex(const ProfileFile& f, const QString& section) {
    const auto v = parseProfileNumber(f.value(section, CountKey));
    return v ? std::clamp(*v, 0, SettingsDefaults::MaxListIndex) : 0;
}

} // namespace

QString settingsFilePath(const QString& programFolder) {
    const QString local = QDir(programFolder).filePath(SettingsFileName);
    const QFileInfo folder(programFolder);
    // An installed program never writes into its executable's folder, even
    // when run by a user who may (root in /usr/bin).
    if (QFileInfo::exists(local) ||
        (folder.isDir() && folder.isWritable() && !isInstalledLayout(programFolder)))
        return local;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (config.isEmpty())
        return local;
    QDir().mkpath(config);
    return config + u'/' + SettingsFileName;
}

ProfileFile::LoadResult LoadSettings(const QString& path, SharedState& state, Settings& settings,
                                     RecentFiles& recent) {
    ProfileFile file;
    const ProfileFile::LoadResult result = file.load(path);
    LoadSettings(file, state, settings, recent);
    return result;
}

void LoadSettings(const ProfileFile& f, SharedState& state, Settings& settings,
                  RecentFiles& recent) {
    namespace D = SettingsDefaults;
    settings.X = readNumber(f, WindowPosSection, XKey, D::X, INT32_MIN, INT32_MAX);
    settings.Y = readNumber(f, WindowPosSection, YKey, D::Y, INT32_MIN, INT32_MAX);
    settings.Width = readNumber(f, WindowPosSection, WidthKey, D::Width, 1, INT32_MAX);
    settings.Height = readNumber(f, WindowPosSection, HeightKey, D::Height, 1, INT32_MAX);
    settings.State = readNumber(f, WindowPosSection, StateKey, 0, 0, 2);

    settings.ToolBoxFocus = readBool(f, ToolBoxFocusKey, false);
    settings.ToolBoxVisibility = readBool(f, ToolBoxVisibilityKey, true);
    settings.Palette = readBool(f, PaletteKey, true);
    settings.Comment = readBool(f, CommentKey, false);
    settings.SaveText = readBool(f, SaveTextKey, false);
    settings.SaveColor = readBool(f, SaveColorKey, true);
    settings.SaveLink = readBool(f, SaveLinkKey, true);
    settings.TagToolbarVisible = readBool(f, TagToolbarKey, true);
    settings.AttributeToolbarVisible = readBool(f, AttributeToolbarKey, true);
    state.baseFolder = f.value(ToolSection, BaseFolderKey);

    settings.Directory = f.value(FileSaveSection, DirectoryKey);
    settings.Flags = f.value(FileSaveSection, FlagsKey);
    settings.FileTitle = f.value(FileSaveSection, FileTitleKey);

    for (int i = 0; i < SharedState::AddedColorSlots; ++i) {
        state.ColorText[i] = f.value(ColorTextSection, key(i));
        state.Color[i] = readNumber(f, ColorSection, key(i), 0, 0, MaxColor);
    }

    // The link dialogs rely on slots 0 to FileCount - 1 holding the names and
    // the other slots none: entries after a gap move up with their folders,
    // and FileCount follows the names, whatever the file says.
    std::array<std::pair<QString, QString>, SharedState::LinkSlots> links;
    for (int i = 0; i < SharedState::LinkSlots; ++i)
        links[i] = {f.value(LinkFileSection, key(i)), f.value(LinkDirSection, key(i))};
    const auto end = std::stable_partition(links.begin(), links.end(),
                                           [](const auto& l) { return !l.first.isEmpty(); });
    state.FileCount = std::int32_t(end - links.begin());
    for (int i = 0; i < SharedState::LinkSlots; ++i) {
        state.LinkFile[i] = links[i].first;
        state.LinkDir[i] = links[i].second;
    }

    const int m = readHighestIndex(f, CustomTextSection);
    state.customTexts.clear();
    for (int i = 0; i <= m; ++i) {
        QString text = f.value(CustomTextSection, key(i));
        if (text.startsWith(u'$'))
            text.remove(0, 1);
        state.customTexts.append(text);
    }
    const int n = readHighestIndex(f, TagTextSection);
    state.TagText.clear();
    state.CloseTagText.clear();
    for (int i = 0; i <= n; ++i)
        state.TagText.append(f.value(TagTextSection, key(i)));
    for (int i = 0; i <= n; ++i)
        state.CloseTagText.append(f.value(CloseTagTextSection, key(i)));

    // The recent files in use are always the first UsedFileCount.
    recent.UsedFiles = {};
    recent.UsedFileCount = 0;
    for (int i = 0; i < RecentFiles::Capacity; ++i) {
        QString name = f.value(UsedFilesSection, key(i));
        if (!name.isEmpty())
            recent.UsedFiles[recent.UsedFileCount++] = std::move(name);
    }

    state.Comment = settings.Comment;
    state.ToolBoxFocus = settings.ToolBoxFocus;
    state.ToolBoxVisibility = settings.ToolBoxVisibility;
    state.SaveColor = settings.SaveColor;
    state.SaveLink = settings.SaveLink;
    state.Palette = settings.Palette;
    if (state.SaveColor && !state.ColorText[0].isEmpty()) {
        state.SelectedColorText = state.ColorText[0];
        state.SelectedColor = state.Color[0];
    } else {
        state.SelectedColorText.clear();
        state.SelectedColor = 0;
    }
}

void SaveSettings(ProfileFile& f, const SharedState& state, Settings& settings,
                  const RecentFiles& recent, const WindowFacts& window) {
    settings.ToolBoxVisibility = state.ToolBoxVisibility;
    settings.ToolBoxFocus = state.ToolBoxFocus;
    settings.Palette = state.Palette;
    settings.Comment = state.Comment;
    settings.SaveColor = state.SaveColor;
    settings.SaveLink = state.SaveLink;
    settings.State = window.State >= 0 && window.State <= 2 ? window.State : 0;
    settings.X = window.X;
    settings.Y = window.Y;
    settings.Height = window.Height;
    settings.Width = window.Width;
    settings.TagToolbarVisible = window.TagToolbarVisible;
    settings.AttributeToolbarVisible = window.AttributeToolbarVisible;

    auto number = [](std::int32_t v) { return QString::number(v); };

    // Minimised and maximised windows keep the placement of the last normal exit.
    if (settings.State == 0) {
        f.setValue(WindowPosSection, XKey, number(settings.X));
        f.setValue(WindowPosSection, YKey, number(settings.Y));
        f.setValue(WindowPosSection, WidthKey, number(settings.Width));
        f.setValue(WindowPosSection, HeightKey, number(settings.Height));
    }
    f.setValue(WindowPosSection, StateKey, number(settings.State));

    f.setValue(ToolSection, ToolBoxFocusKey, profileBool(settings.ToolBoxFocus));
    f.setValue(ToolSection, ToolBoxVisibilityKey, profileBool(settings.ToolBoxVisibility));
    f.setValue(ToolSection, PaletteKey, profileBool(settings.Palette));
    f.setValue(ToolSection, CommentKey, profileBool(settings.Comment));
    f.setValue(ToolSection, SaveTextKey, profileBool(settings.SaveText));
    f.setValue(ToolSection, SaveColorKey, profileBool(settings.SaveColor));
    f.setValue(ToolSection, SaveLinkKey, profileBool(settings.SaveLink));
    f.setValue(ToolSection, TagToolbarKey, profileBool(settings.TagToolbarVisible));
    f.setValue(ToolSection, AttributeToolbarKey, profileBool(settings.AttributeToolbarVisible));
    f.setValue(ToolSection, BaseFolderKey, state.baseFolder);

    f.setValue(FileSaveSection, DirectoryKey, settings.Directory);
    f.setValue(FileSaveSection, FlagsKey, settings.Flags);
    f.setValue(FileSaveSection, FileTitleKey, settings.FileTitle);

    // Lists whose option is off are written empty but stay in memory, so that
    // a close the user then cancels keeps them. An empty link list also gets
    // FileCount 0 and no folders, so the next start sees it consistent.
    const bool links = settings.SaveLink;
    const bool colors = settings.SaveColor;
    f.setValue(LinkFileSection, FileCountKey,
               number(links ? std::clamp(state.FileCount, 0, int(SharedState::LinkSlots)) : 0));
    for (int i = 0; i < SharedState::LinkSlots; ++i) {
        f.setValue(LinkFileSection, key(i), links ? state.LinkFile[i] : QString());
        f.setValue(LinkDirSection, key(i), links ? state.LinkDir[i] : QString());
    }
    for (int i = 0; i < SharedState::AddedColorSlots; ++i)
        f.setValue(ColorTextSection, key(i), colors ? state.ColorText[i] : QString());
    for (int i = 0; i < SharedState::AddedColorSlots; ++i)
        f.setValue(ColorSection, key(i), number(colors ? state.Color[i] : 0));

    // An empty list is stored as one empty entry 0.
    const qsizetype tags = std::max<qsizetype>(state.TagText.size(), 1);
    const qsizetype texts = std::max<qsizetype>(state.customTexts.size(), 1);
    f.setValue(TagTextSection, CountKey, QString::number(tags - 1));
    f.setValue(CustomTextSection, CountKey, QString::number(texts - 1));
    for (qsizetype i = 0; i < tags; ++i) {
        f.setValue(TagTextSection, key(int(i)), state.TagText.value(i));
        f.setValue(CloseTagTextSection, key(int(i)), state.CloseTagText.value(i));
    }
    // The "$" keeps blanks at the start of a text, which reading would drop.
    for (qsizetype i = 0; i < texts; ++i)
        f.setValue(CustomTextSection, key(int(i)), u'$' + state.customTexts.value(i));

    for (int i = 0; i < RecentFiles::Capacity; ++i)
        f.setValue(UsedFilesSection, key(i), recent.UsedFiles[i]);
}

bool SaveSettings(const QString& path, const SharedState& state, Settings& settings,
                  const RecentFiles& recent, const WindowFacts& window, QString* error) {
    ProfileFile file;
    // A file that exists but cannot be read is never replaced by a new one.
    if (file.load(path) == ProfileFile::LoadResult::Unreadable)
        return false;
    const QByteArray before = file.toBytes();
    SaveSettings(file, state, settings, recent, window);
    if (QFileInfo::exists(path) && file.toBytes() == before)
        return true;
    return file.save(path, error);
}

QRect placeOnScreens(const QRect& window, const QList<QRect>& screens, const QRect& primary) {
    if (screens.isEmpty() || !primary.isValid())
        return window;
    QRect span;
    for (const QRect& s : screens)
        span |= s;
    // Far beyond any screen is off every screen; the bound keeps the
    // rectangle arithmetic inside int.
    constexpr int Far = 1 << 24;
    const QPoint at(std::clamp(window.left(), -Far, Far), std::clamp(window.top(), -Far, Far));
    QRect r(at, QSize(std::clamp(window.width(), 1, std::max(span.width(), 1)),
                      std::clamp(window.height(), 1, std::max(span.height(), 1))));
    const int needW = std::min(r.width(), MinVisible);
    const int needH = std::min(r.height(), MinVisible);
    // The title bar must be reachable to move the window: a strip along its
    // top edge must lie on the screen, which must also hold the whole size.
    const QRect titleBar(r.topLeft(), QSize(r.width(), std::min(r.height(), TitleBarHeight)));
    const QSize needTitle(std::min(r.width(), TitleBarReach), titleBar.height());
    for (const QRect& s : screens) {
        const QRect shown = r & s;
        const QRect title = titleBar & s;
        if (shown.width() >= needW && shown.height() >= needH &&
            title.width() >= needTitle.width() && title.height() >= needTitle.height() &&
            r.width() <= s.width() && r.height() <= s.height())
            return r;
    }
    r.setSize(r.size().boundedTo(primary.size()));
    r.moveCenter(primary.center());
    return r;
}

} // namespace mirevo
