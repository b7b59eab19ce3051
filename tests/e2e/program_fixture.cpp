/*
 * Runs the real program as a child process on a virtual desktop and judges it by its windows, its
 * exit status and the files it writes. A test first fills `set_` and the settings file; `Launch`
 * then writes `set_` to auto.kvt, so a later change to `set_` does not reach the running program.
 * `Log` and `WaitFor` read the log files afresh at every call.
 */
#include "tests/e2e/program_fixture.h"

#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/log/log_file.h"
#include "tests/support/comm_set_writer.h"

namespace kestrune::test {
namespace {

constexpr char kSettingsFile[] = "fenwold/kestrune.conf";

}  // namespace

ProgramFixture::ProgramFixture() {
    AddOtherSettings("[CMN]\nAUTO=1");
}

int ProgramFixture::UseServer() {
    Settings().CommType = CommType::TcpServer;
    return Settings().ServerPort = FreePort();
}

int ProgramFixture::UseEchoServer() {
    Settings().ReplyOn = true;
    Settings().ReplyMode = ReplyMode::Echo;
    return UseServer();
}

void ProgramFixture::UseScript(std::string_view script) {
    Settings().ScriptControl = true;
    Settings().ScriptText = CopyBytes(script);
}

void ProgramFixture::UseExtension() {
    Settings().DllMode = true;
    Settings().DllFileName = "probe_extension.so";
    // Copying throws when the file is already there, so this can be called once per test. It must
    // come before the start, which takes `programFile_` as it is then.
    std::filesystem::copy(GetModuleDir() / Settings().DllFileName, desktop_.Home().Root());
    std::filesystem::copy(programFile_, desktop_.Home().Root());
    programFile_ = desktop_.Home() / programFile_.filename();
}

void ProgramFixture::AddOtherSettings(const std::string& lines) {
    // The lines land at the end of the file, which is the [CMN] section until the program has
    // stored its own.
    desktop_.Home().Write(kSettingsFile, SettingsFileText() + lines + '\n');
}

std::string ProgramFixture::SettingsFileText() const {
    return desktop_.Home().Read(kSettingsFile);
}

void ProgramFixture::Launch(VirtualDesktop::Words wrapper) {
    desktop_.Folder().Write("auto.kvt", AsText(CommSetFileBytes(set_)));
    StartProgram(std::move(wrapper));
    desktop_.Activate(kMainWindow);
}

void ProgramFixture::StartProgram(VirtualDesktop::Words wrapper) {
    wrapper.push_back(programFile_);
    program_ = desktop_.Start(wrapper);
}

std::optional<int> ProgramFixture::Close() {
    desktop_.Run({"wmctrl", "-ic", desktop_.Activate(kMainWindow)});
    return ExitStatus();
}

std::optional<int> ProgramFixture::ExitStatus() {
    return program_->WaitForExit(std::chrono::seconds(kPatienceSeconds));
}

Lines ProgramFixture::Log(int port) const {
    // There are two files when the hour strikes during a test.
    const std::set<Path> files(std::filesystem::directory_iterator(desktop_.Folder().Root()), {});
    Lines lines;
    // The set gives the files in the order of their names; a directory has none of its own.
    for (const Path& file : files) {
        LogFileReader reader(file);
        while (const std::optional<CLogEntry> entry = reader.Next()) {
            if (entry->Port == port) {
                lines.push_back(Spell(*entry));
            }
        }
    }
    return lines;
}

void ProgramFixture::WaitFor(const std::string& line, int times, int port) const {
    // The whole line must match, and lines from before the call count too.
    if (!Eventually([&] { return std::ranges::count(Log(port), line) >= times; })) {
        throw std::runtime_error(fmt::format("waited in vain for {} in {:.2000}", line, fmt::format("{}", Log(port))));
    }
}

}  // namespace kestrune::test
