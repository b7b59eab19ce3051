#pragma once

#include <gmock/gmock.h>

#include "engine/settings/comm_set.h"
#include "tests/support/log_lines.h"
#include "tests/support/peer.h"
#include "tests/support/virtual_desktop.h"

namespace kestrune::test {

/// The real program on a desktop of its own. A test gives it files, keys and peers, and reads its automatic log.
class ProgramFixture : public testing::Test {
protected:
    static constexpr char kMainWindow[] = " - Kestrune$";

    /// Starts out with settings that switch the automatic log on.
    ProgramFixture();

    PortSettings& Settings(int port = 0) { return set_.Ports[port]; }

    /// Makes Port1 a TCP server, and gives its port number.
    int UseServer();
    int UseEchoServer();
    void UseScript(std::string_view script);

    /// Puts the program into a folder with the tests' extension, and Port1 under that extension.
    void UseExtension();

    /// Adds lines such as "TASKTRY=1" to the program-wide settings.
    void AddOtherSettings(const std::string& lines);
    std::string SettingsFileText() const;

    /// Writes auto.kvt, starts the program and gives its window the keyboard. `wrapper` is a command such as
    /// env, to start it through.
    void Launch(VirtualDesktop::Words wrapper = {});
    void StartProgram(VirtualDesktop::Words wrapper = {});

    /// Closes the window as its close button does, and gives the exit status; nothing when the program stays.
    std::optional<int> Close();
    std::optional<int> ExitStatus();

    Lines Log(int port = 0) const;

    /// Throws, with the log, when the line does not come that often.
    void WaitFor(const std::string& line, int times = 1, int port = 0) const;

    VirtualDesktop desktop_;
    CCommSet set_;
    Path programFile_ = KESTRUNE_PROGRAM;
    std::unique_ptr<ChildProcess> program_;
};

}  // namespace kestrune::test
