/*
 * Runs a private X server and window manager and drives the programs on it by running command-line
 * tools. The constructor picks the environment, starts the server, learns its display number and
 * only then starts the window manager. Later commands inherit that environment, and the ones that
 * print their findings are read back through a file in the home folder. Startup steps poll for a
 * visible sign of readiness and throw when it does not come.
 */
#include "tests/support/virtual_desktop.h"

#include <unistd.h>

#include <stdexcept>
#include <string_view>

#include "tests/support/eventually.h"

namespace kestrune::test {
namespace {

constexpr std::chrono::seconds kPatience(kPatienceSeconds);

void Await(const std::string& what, const auto& condition) {
    if (!Eventually(condition)) {
        throw std::runtime_error("waited in vain for " + what);
    }
}

VirtualDesktop::Words IsolatedEnvironment(const Path& home) {
    VirtualDesktop::Words environment = {"LANG=C.UTF-8", "QT_QPA_PLATFORM=xcb", "DBUS_SESSION_BUS_ADDRESS=disabled:"};
    // All three point at one folder, so a socket made in the runtime directory turns up directly
    // under the home.
    for (const char* name : {"HOME=", "XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR="}) {
        environment.push_back(name + home.string());
    }
    for (char** inherited = environ; *inherited; ++inherited) {
        const std::string_view variable = *inherited;
        // The second test matches anywhere in the entry, which lets both ASAN_OPTIONS and
        // UBSAN_OPTIONS through.
        if (variable.starts_with("PATH=") || variable.find("SAN_OPTIONS=") != std::string_view::npos) {
            environment.emplace_back(variable);
        }
    }
    return environment;
}

}  // namespace

// The environment is built from the home folder, so `home_` has to stay declared ahead of
// `environment_`.
VirtualDesktop::VirtualDesktop(int width, int height) : environment_(IsolatedEnvironment(home_.Root())) {
    // The server complains of every display number that it finds taken.
    server_ = Start({"sh", "-c",
                     "exec Xvfb -displayfd 1 -screen 0 " + std::to_string(width) + "x" + std::to_string(height) +
                         "x24 -nolisten tcp -noreset >$HOME/display 2>/dev/null"});
    // The shell creates the file before the server writes to it, so existence proves nothing. The
    // line end shows that the number is complete: "12" cannot be taken for "1".
    Await("the X server", [&] { return home_.Read("display").ends_with('\n'); });
    display_ = ":" + std::to_string(std::stoi(home_.Read("display")));
    // The server had to start without this entry; the window manager and everything after it need
    // it.
    environment_.push_back("DISPLAY=" + display_);

    windowManager_ = Start({"sh", "-c", "exec openbox --sm-disable --startup \"touch $HOME/managed\" 2>/dev/null"});
    Await("the window manager", [&] { return std::filesystem::exists(home_ / "managed"); });
}

std::unique_ptr<ChildProcess> VirtualDesktop::Start(const Words& command) const {
    return std::make_unique<ChildProcess>(command, environment_, folder_.Root(), "/dev/null");
}

std::unique_ptr<ChildProcess> VirtualDesktop::StartTray() const {
    auto tray = Start({"sh", "-c", "exec trayer --align right --widthtype pixel --width 40 2>/dev/null"});
    Await("the tray", [&] { return !FindWindow("^panel$").empty(); });
    return tray;
}

std::unique_ptr<ChildProcess> VirtualDesktop::StartWayland(int width, int height, int scale, bool seat) const {
    const std::string backend = seat ? "x11" : "headless";
    auto compositor = Start({"sh", "-c",
                             "exec weston --backend=" + backend + "-backend.so --width=" + std::to_string(width) +
                                 " --height=" + std::to_string(height) + " --scale=" + std::to_string(scale) +
                                 " --socket=" + kWaylandSocket + " >/dev/null 2>&1"});
    Await("the Wayland compositor", [&] { return std::filesystem::exists(home_ / kWaylandSocket); });
    return compositor;
}

bool VirtualDesktop::PointAtTrayIcon() const {
    // The only window inside the tray that has a name.
    const std::string icon = Run({"sh", "-c", R"(xwininfo -tree -name panel | awk '/^ +0x[0-9a-f]+ "/ {print $1}')"});
    // An icon window can exist before it is mapped, and the pointer would then miss it.
    if (icon.empty() || Run({"xwininfo", "-id", icon}).find("IsViewable") == std::string::npos) {
        return false;
    }
    Run({"xdotool", "mousemove", "--window", icon, "8", "8"});
    return true;
}

std::string VirtualDesktop::Run(const Words& command) const {
    // The output file is shared by all calls, so two must not overlap on one desktop.
    if (!ChildProcess(command, environment_, folder_.Root(), home_ / "output").WaitForExit(kPatience)) {
        throw std::runtime_error(command.front() + " does not end");
    }
    std::string output = home_.Read("output");
    if (output.ends_with('\n')) {
        output.pop_back();
    }
    return output;
}

std::string VirtualDesktop::FindWindow(const std::string& caption) const {
    return Run({"xdotool", "search", "--onlyvisible", "--limit", "1", "--name", caption});
}

std::string VirtualDesktop::Activate(const std::string& caption) const {
    std::string window;
    Await("the window " + caption, [&] {
        window = FindWindow(caption);
        // Asking for the focus in the same command confirms that the activation took effect;
        // otherwise the next poll searches and activates again.
        return !window.empty() && Run({"xdotool", "windowactivate", window, "getwindowfocus"}) == window;
    });
    return window;
}

void VirtualDesktop::Press(const Words& keys) const {
    Words command = {"xdotool", "key"};
    command.insert(command.end(), keys.begin(), keys.end());
    Run(command);
}

void VirtualDesktop::Type(const std::string& text) const {
    // The double dash keeps text such as "-5" from being read as an option.
    Run({"xdotool", "type", "--", text});
}

}  // namespace kestrune::test
