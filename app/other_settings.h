#pragma once

#include <cstdint>
#include <string>

#include "app/editor_view_settings.h"
#include "platform/os/files.h"

namespace kestrune {

enum class AutoLogMode : std::int32_t { None = 0, Hourly = 1, TenMinutes = 2 };
enum class Theme : std::int32_t { VisualStudio2005 = 32827, Office2003 = 32828, OfficeXp = 32829, Office2000 = 32830 };
enum class ToolBarSize : std::int32_t { Large = 0, Small = 1 };
enum class TrayMode : std::int32_t { None = 0, Icon = 1, HideWhenMinimized = 2 };

/// The program-wide settings, which outlive a run in the user's INI file. Only the window's thread uses them.
struct COtherSettings {
    static constexpr std::int32_t kMinLog = 10;
    static constexpr std::int32_t kMaxLog = 9999;
    static constexpr std::int32_t kLastMenuAnimation = 10;

    /// The defaults, some of which come from the current directory and the application's palette.
    COtherSettings();

    void SetDefault() { *this = {}; }

    /// A value that is missing, unreadable or out of its range takes its default; the entry limit goes to the nearer
    /// end of its range instead. Drops a window layout that another version stored.
    void LoadRegistry();
    void SaveRegistry() const;

    bool operator==(const COtherSettings&) const = default;

    bool AutoScroll = false;  ///< Not stored.
    std::int32_t MaxLog = 1000;
    kestrune::AutoLogMode AutoLogMode = AutoLogMode::None;
    Path AutoLogDir;                         ///< The root may be the empty path.
    std::string AutoLogPrefix = "AUTOSAVE";  ///< Part of a file name, so UTF-8 and not code page 932.
    std::int32_t LogFontIndex = 0;           ///< See `FontPointsFromIndex`.
    EditorViewSettings SendView;
    EditorViewSettings DetailView;
    EditorViewSettings SpareView1;  ///< Neither shown nor stored.
    EditorViewSettings SpareView2;
    EditorViewSettings CommonView1;  ///< Stored, but no window shows it.
    EditorViewSettings CommonView2;
    std::string ProgramVersion;  ///< Always that of the running program.
    kestrune::Theme Theme = Theme::VisualStudio2005;
    kestrune::ToolBarSize ToolBarSize = ToolBarSize::Large;
    kestrune::TrayMode TrayMode = TrayMode::None;
    std::int32_t MenuAnimation = 0;  ///< 0 is none, and 1 to 10 are the effects that the system page lists.
};

}  // namespace kestrune
