#pragma once

#include <memory>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace kestrune::test {

/// An X display with a window manager, a home and a working folder, all of its own, so that any number of them can run
/// side by side and none touches the user's desktop or settings.
class VirtualDesktop {
public:
    using Words = ChildProcess::Words;

    /// The size of the X screen.
    explicit VirtualDesktop(int width = 1280, int height = 800);

    const std::string& Display() const { return display_; }

    /// The current directory of the programs.
    const TempFolder& Folder() const { return folder_; }

    /// Their HOME and XDG_CONFIG_HOME.
    const TempFolder& Home() const { return home_; }

    std::unique_ptr<ChildProcess> Start(const Words& command) const;

    /// Gives the desktop a tray, for as long as the process lives.
    std::unique_ptr<ChildProcess> StartTray() const;

    /// What a Wayland client of `StartWayland` takes for WAYLAND_DISPLAY.
    static constexpr char kWaylandSocket[] = "wayland-kestrune";

    /// Gives the desktop a Wayland compositor beside the X server, for as long as the process lives: one screen of
    /// that size, in the compositor's own units, and that scale, with a panel at the top. With `seat` the screen is a
    /// window on the X display, whose keyboard and mouse the compositor's windows then share.
    std::unique_ptr<ChildProcess> StartWayland(int width = 1024, int height = 640, int scale = 1,
                                               bool seat = false) const;

    /// Moves the mouse onto the icon in that tray; false while there is none.
    bool PointAtTrayIcon() const;

    /// Runs a program to its end and gives what it printed, without the last line end.
    std::string Run(const Words& command) const;

    /// The id of a visible window whose caption matches the regular expression; empty when there is none.
    std::string FindWindow(const std::string& caption) const;

    /// Waits for such a window and gives it the keyboard. Throws when none comes.
    std::string Activate(const std::string& caption) const;

    /// Presses keys, by xdotool's names, in the window that has the keyboard.
    void Press(const Words& keys) const;
    void Type(const std::string& text) const;

private:
    TempFolder folder_;
    TempFolder home_;
    Words environment_;
    std::string display_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> windowManager_;
};

}  // namespace kestrune::test
