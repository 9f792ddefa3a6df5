// libFuzzer target for the settings file: the profile reader and writer, the
// value conversions, loading and saving the settings, and the window
// placement check, on arbitrary bytes. Any broken property aborts.
#include "settings/ProfileFile.h"
#include "settings/SettingsFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace mirevo;

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

void checkSame(const QString& got, const QString& expected, const char* what) {
    if (got != expected) {
        std::fprintf(stderr, "got:      %s\nexpected: %s\n", qPrintable(got), qPrintable(expected));
        check(false, what);
    }
}

// Reads little pieces of the input in turn; zeros when it runs out.
struct Input {
    const std::uint8_t* data;
    size_t size;
    size_t pos = 0;

    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | (pos < size ? data[pos++] : 0);
        return v;
    }
    QString text(size_t maxBytes) {
        const size_t wanted = u32() % (maxBytes + 1);
        const size_t n = std::min(size - pos, wanted);
        QString s = QString::fromUtf8(reinterpret_cast<const char*>(data + pos), qsizetype(n));
        pos += n;
        return s;
    }
};

// A value that the file keeps exactly: one line, no blanks at either end,
// short enough not to be cut.
QString plainValue(QString s) {
    for (QChar& c : s) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            c = u'x';
    }
    s = s.left(60);
    if (!s.isEmpty() && s.back().isHighSurrogate())
        s.chop(1);
    while (!s.isEmpty() && (s.front() == u' ' || s.front() == u'\t'))
        s.remove(0, 1);
    while (!s.isEmpty() && (s.back() == u' ' || s.back() == u'\t'))
        s.chop(1);
    return s;
}

void checkLoaded(const SharedState& st, const Settings& se, const RecentFiles& r) {
    check(st.TagText.size() >= 1 && st.TagText.size() <= SettingsDefaults::MaxListIndex + 1,
          "TagText bounded");
    check(st.CloseTagText.size() == st.TagText.size(), "CloseTagText aligned");
    check(st.customTexts.size() >= 1 && st.customTexts.size() <= SettingsDefaults::MaxListIndex + 1,
          "CustamText bounded");
    check(st.FileCount >= 0 && st.FileCount <= SharedState::LinkSlots, "FileCount bounded");
    for (int i = 0; i < SharedState::LinkSlots; ++i)
        check(st.LinkFile[i].isEmpty() == (i >= st.FileCount), "FileCount matches the names");
    for (ColorValue c : st.Color)
        check(c >= 0 && c <= 0xFFFFFF, "colour bounded");
    check(se.State >= 0 && se.State <= 2, "State bounded");
    check(se.Width > 0 && se.Height > 0, "size positive");
    check(r.UsedFileCount >= 0 && r.UsedFileCount <= RecentFiles::Capacity, "recent bounded");
    for (int i = 0; i < RecentFiles::Capacity; ++i)
        check(r.UsedFiles[i].isEmpty() == (i >= r.UsedFileCount), "recent packed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // Read and written back untouched, a file keeps every byte.
    ProfileFile file = ProfileFile::fromBytes(bytes);
    check(file.toBytes() == bytes, "unchanged file keeps its bytes");

    SharedState state;
    Settings settings;
    RecentFiles recent;
    LoadSettings(file, state, settings, recent);
    checkLoaded(state, settings, recent);

    // Saving into the same file, then loading that, gives bounded values too,
    // and the registered lists come back as they were loaded where reading
    // cannot change them.
    const WindowFacts window{settings.State,
                             settings.X,
                             settings.Y,
                             settings.Width,
                             settings.Height,
                             settings.TagToolbarVisible,
                             settings.AttributeToolbarVisible};
    SaveSettings(file, state, settings, recent, window);
    const ProfileFile saved = ProfileFile::fromBytes(file.toBytes());
    SharedState again;
    Settings againSettings;
    RecentFiles againRecent;
    LoadSettings(saved, again, againSettings, againRecent);
    checkLoaded(again, againSettings, againRecent);
    check(again.TagText.size() == state.TagText.size(), "TagText count kept");
    check(again.customTexts.size() == state.customTexts.size(), "CustamText count kept");
    check(againSettings.State == settings.State, "State kept");
    if (settings.State == 0)
        check(againSettings.X == settings.X && againSettings.Width == settings.Width,
              "placement kept");
    check(againRecent.UsedFileCount <= recent.UsedFileCount, "no recent file appears");

    // A value written is the value read, before and after a reparse, whatever
    // encoding the file ends up in.
    Input in{data, size};
    ProfileFile edited = ProfileFile::fromBytes(bytes);
    for (int round = 0; round < 4 && in.pos < size; ++round) {
        const QString section = QStringLiteral("S") + QString::number(in.u32() % 4);
        const QString key = QStringLiteral("k") + QString::number(in.u32() % 8);
        const QString value = plainValue(in.text(200));
        edited.setValue(section, key, value);
        checkSame(edited.value(section, key), value, "written value read back");
        checkSame(ProfileFile::fromBytes(edited.toBytes()).value(section, key), value,
                  "written value read back after reparse");
    }

    // Number and Boolean conversions.
    Input conv{data, size};
    const auto n = std::int32_t(conv.u32());
    check(parseProfileNumber(QString::number(n)) == n, "number round trip");
    const QString anyText = conv.text(40);
    if (const auto v = parseProfileNumber(anyText))
        check(QString::number(*v).size() <= anyText.size(), "number from digits");
    if (const auto b = parseProfileBool(anyText))
        check(profileBool(*b).compare(anyText, Qt::CaseInsensitive) == 0, "Boolean words");

    // A window placed on the screens shows at least a corner there.
    Input geo{data, size};
    const QRect primary(0, 0, 1920, 1080);
    const QList<QRect> screens{primary, QRect(-1280, 200, 1280, 1024)};
    const std::int64_t x = std::int32_t(geo.u32()), y = std::int32_t(geo.u32());
    const std::int64_t width = geo.u32() % 100000 + 1, height = geo.u32() % 100000 + 1;
    if (x + width <= INT32_MAX && y + height <= INT32_MAX) {
        const QRect w{int(x), int(y), int(width), int(height)};
        const QRect placed = placeOnScreens(w, screens, primary);
        bool shown = false;
        for (const QRect& s : screens)
            shown = shown || (placed & s).isValid();
        check(shown, "placed window on a screen");
    }
    return 0;
}
