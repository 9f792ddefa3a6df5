#pragma once
// The state that every window reads and writes: one instance per run, made by
// start-up and handed to each window.
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstdint>

namespace mirevo {

// A colour value: red + 256 * green + 65536 * blue.
using ColorValue = std::int32_t;

struct SharedState {
    static constexpr int AddedColorSlots = 10;
    static constexpr int LinkSlots = 31;

    bool ToolBoxFocus = false;
    bool ToolBoxVisibility = false;
    bool SaveColor = false;
    bool SaveLink = false;
    QString ToolBoxTagText;
    std::int32_t ColorIndex = 0;
    std::array<ColorValue, AddedColorSlots> Color{};
    std::array<QString, AddedColorSlots> ColorText{};
    QString SelectedColorText;
    ColorValue SelectedColor = 0;
    std::array<QString, LinkSlots> LinkFile{};
    std::array<QString, LinkSlots> LinkDir{};
    std::int32_t FileCount = 0;
    bool MainHasFocus = false;
    bool ToolBoxHasFocus = false;
    QStringList FindHistory;
    QStringList ReplaceHistory;
    bool Palette = false;
    bool Comment = false;
    QStringList TagText;
    QStringList CloseTagText;
    QStringList customTexts;
    QString baseFolder;
    QString GradientText;
    QVector<ColorValue> TableColor;
};

// The main window's persisted options.
struct Settings {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t State = 0; // 0 normal, 1 minimised, 2 maximised
    bool ToolBoxVisibility = false;
    bool TagToolbarVisible = false;
    bool AttributeToolbarVisible = false;
    bool ToolBoxFocus = false;
    bool Palette = false;
    QString Flags;
    QString Directory;
    QString FileTitle;
    bool Comment = false;
    bool SaveColor = false;
    bool SaveText = false;
    bool SaveLink = false;
};

// The recent-file list of the File menu, oldest first.
struct RecentFiles {
    static constexpr int Capacity = 5;
    std::array<QString, Capacity> UsedFiles{};
    int UsedFileCount = 0;
};

} // namespace mirevo
