/*
 * Puts the real program under conditions it cannot choose: a sudden kill, no room for files, too
 * little memory or too few threads, a foreign locale and a folder name outside its code page. The
 * tests impose the condition from outside, through signals, resource limits or the environment,
 * then check that the ports still work, that the program closes in order, or that the log stays
 * readable. Some start it with a wrapper command in front, so the limit or locale holds from its
 * first instruction.
 */
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include <fmt/format.h>

#include "app/log/log_file.h"
#include "tests/e2e/program_fixture.h"
#include "tests/support/comm_set_writer.h"
#include "tests/support/eventually.h"
#include "tests/support/flood.h"
#include "tests/support/temp_folder.h"

namespace kestrune::test {
namespace {

using testing::Contains;

class Hardship : public ProgramFixture {
protected:
    void ExpectTheAutomaticLogToBeWhole() const {
        for (const Path& file : std::filesystem::directory_iterator(desktop_.Folder().Root())) {
            LogFileReader reader(file);
            // Reads to the end or to the first fault, since Failed has its final answer only then.
            // Other files in the folder are read too, but only .kvl files are judged.
            while (reader.Next()) {
            }
            EXPECT_FALSE(file.extension() == ".kvl" && reader.Failed()) << file;
        }
    }
};

TEST_F(Hardship, AfterAKillInTheMiddleOfLoggingTheNextRunAppendsToAReadableFile) {
    const int port = UseServer();
    Settings().RecvBufferSize = 1000;
    Launch();
    {
        const Flood flood(port);
        // Waits for a hundred entries while the flood goes on, so that the kill falls into busy
        // logging.
        WaitFor("<1000 bytes", 100);
        kill(program_->Id(), SIGKILL);
        // A process ended by a signal is reported as 128 plus its number, here 128 + 9 = 137.
        ASSERT_EQ(ExitStatus(), 128 + SIGKILL);
    }

    StartProgram();
    TcpPeer::Connect(port).Send("after");
    WaitFor("<after");
    EXPECT_EQ(Close(), 0);
    ExpectTheAutomaticLogToBeWhole();
}

TEST_F(Hardship, AFullDiskStopsTheAutomaticLogButNotThePorts) {
    const int port = UseEchoServer();
    Launch();
    // No file of the program may grow past 1000 bytes, which plays the full disk. It is set on the
    // running process, so the start itself is not affected.
    const rlimit room{1000, 1000};
    ASSERT_EQ(prlimit(program_->Id(), RLIMIT_FSIZE, &room, nullptr), 0);

    TcpPeer peer = TcpPeer::Connect(port);
    for (int i = 0; i < 50; ++i) {
        peer.Send("more");
        ASSERT_EQ(peer.Read(4), "more");
    }

    // The settings do not fit either, and the window says so before it goes.
    desktop_.Run({"wmctrl", "-ic", desktop_.Activate(kMainWindow)});
    desktop_.Activate("^kestrune$");
    desktop_.Press({"Return"});
    EXPECT_EQ(ExitStatus(), 0);
    // Some entries fitted before the limit and the rest did not, although all 50 echoes came back.
    EXPECT_THAT(Log(), Contains("<more").Times(testing::AllOf(testing::Gt(0), testing::Lt(50))));
    ExpectTheAutomaticLogToBeWhole();
}

TEST_F(Hardship, BetweenEntriesTheAutomaticLogHoldsNoFileSoThatItsDiskCanBeUnmounted) {
    const int port = UseEchoServer();
    Launch();
    TcpPeer peer = TcpPeer::Connect(port);
    for (int i = 0; i < 50; ++i) {
        peer.Send("more");
        ASSERT_EQ(peer.Read(4), "more");
    }
    WaitFor("<more", 50);

    const auto holdsALogFile = [&] {
        return std::ranges::any_of(
            std::filesystem::directory_iterator(desktop_.Folder().Root()),
            [&](const Path& file) { return file.extension() == ".kvl" && HoldsFile(file, program_->Id()); });
    };
    EXPECT_TRUE(Eventually([&] { return !holdsALogFile(); }));
    // A further entry must open the log again, and the check after it shows that it is let go
    // again.
    peer.Send("again");
    WaitFor("<again");
    EXPECT_TRUE(Eventually([&] { return !holdsALogFile(); }));
    EXPECT_EQ(Close(), 0);
    ExpectTheAutomaticLogToBeWhole();
}

TEST_F(Hardship, AFloodBeyondTheMemoryEndsItsConnectionAndNothingElse) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#endif
    const int port = UseServer();
    Settings().RecvBufferSize = 16 << 20;
    // The limit is in KiB, so this is 2 GiB of address space. The shell receives the program as
    // $0, and exec replaces the shell with it, so the process id is the program's own.
    Launch({"sh", "-c", "ulimit -v 2097152 && exec \"$0\""});
    // Qt paints large areas with a pool of threads, and waits for ever for one that cannot be started: so the window
    // stays minimized while memory is short.
    const std::string window = desktop_.Activate(kMainWindow);
    desktop_.Run({"xdotool", "windowminimize", "--sync", window});
    {
        TcpPeer flood = TcpPeer::Connect(port);
        const std::string block(10 << 20, 'f');
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kPatienceSeconds);
        // Sending fails once the program has ended the connection, and the clock stops the loop if
        // it never does.
        while (flood.Send(block) && std::chrono::steady_clock::now() < end) {
        }
    }

    desktop_.Run({"wmctrl", "-ic", window});
    EXPECT_EQ(ExitStatus(), 0);
    EXPECT_THAT(Log(), Contains("10022:10055"));
}

TEST_F(Hardship, ScriptsCountWithAPointUnderAGermanLocale) {
    const std::string locales = desktop_.Home().Root();
    // Builds the locale in the test's home folder, so the machine need not have it installed.
    desktop_.Run({"localedef", "-i", "de_DE", "-f", "UTF-8", locales + "/de_DE.UTF-8"});
    const VirtualDesktop::Words german = {"env", "LOCPATH=" + locales, "LC_ALL=de_DE.UTF-8"};
    // Proves that the locale takes effect. Otherwise the program would run with a decimal point
    // anyway and the test would show nothing.
    ASSERT_EQ(desktop_.Run({german[0], german[1], german[2], "printf", "%.1f", "1"}), "1,0");
    const int port = UseServer();
    // The text '2.25' has to be read and the sum 3.5 written with a point, so both directions are
    // covered.
    UseScript("function OnConnected() SendData(1.25 + '2.25') Disconnect() end");

    Launch(german);

    EXPECT_EQ(TcpPeer::Connect(port).ReadToEnd(), "3.5");
}

TEST_F(Hardship, WorksInAFolderWhoseNameCodePage932CannotHold) {
    const int port = UseServer();
    // FileWrite takes the content first: Twice(21) puts 42 into the file "answer", from which
    // FileRead gets it back. The module, the file and the log thus all depend on the folder's
    // name.
    UseScript("function OnConnected() FileWrite(Twice(21), 'answer') SendData(FileRead('answer')) Disconnect() end");
    const Path folder = "한글 größe";
    desktop_.Folder().Write(folder / "auto.kvt", AsText(CommSetFileBytes(set_)));
    std::filesystem::copy(GetModuleDir() / "probe_module.so", desktop_.Folder() / folder);

    StartProgram({"env", "--chdir", folder});

    EXPECT_EQ(TcpPeer::Connect(port).ReadToEnd(), "42");
    EXPECT_EQ(Close(), 0);
    EXPECT_THAT(SettingsFileText(), testing::HasSubstr(folder.string()));
    const auto isLog = [](const Path& file) { return file.extension() == ".kvl"; };
    EXPECT_TRUE(std::any_of(std::filesystem::directory_iterator(desktop_.Folder() / folder), {}, isLog));
}

/// The threads that a process has now.
int Threads(pid_t process) {
    // Linux reports the count on a line such as "Threads: 12", and stoi skips the white space
    // after the colon.
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("Threads:")) {
            return std::stoi(line.substr(line.find(':') + 1));
        }
    }
    // Reached when the process is gone or the line is missing.
    return 0;
}

void HandOver(const Path& folder, uid_t user) {
    // The iterator below yields what is in the folder but not the folder itself.
    ASSERT_EQ(chown(folder.c_str(), user, user), 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Changes a symbolic link itself and not the file it points to.
        ASSERT_EQ(lchown(entry.path().c_str(), user, user), 0);
    }
}

TEST_F(Hardship, WithoutAThreadToBeHadTheWindowStillPaintsAndClosesInOrder) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can run the program as a user whose threads are limited";
    }
    // The limit binds everyone but root. A user of its own, so that nobody else's threads count.
    constexpr int kThreadLimit = 40;
    // Adding the process id gives test runs that overlap different users, so they do not use up
    // each other's limit.
    const uid_t user = 2'000'000'000 + getpid();
    const VirtualDesktop::Words asUser = {
        "setpriv", fmt::format("--reuid={}", user),        fmt::format("--regid={}", user), "--clear-groups",
        "prlimit", fmt::format("--nproc={}", kThreadLimit)};
    // The new user may have no access to the build folder, so the program runs from a copy in a
    // folder handed over to that user.
    std::filesystem::copy(programFile_, desktop_.Home().Root());
    programFile_ = desktop_.Home() / programFile_.filename();
    HandOver(desktop_.Home().Root(), user);
    HandOver(desktop_.Folder().Root(), user);

    // A small window needs few of Qt's painting threads.
    StartProgram(asUser);
    desktop_.Run({"xdotool", "windowsize", "--sync", desktop_.Activate(kMainWindow), "400", "300"});
    ASSERT_EQ(Close(), 0);

    UseServer();
    Launch(asUser);
    WaitFor("10001");
    // Processes of the same user take up the rest.
    VirtualDesktop::Words sleeper = asUser;
    sleeper.insert(sleeper.end(), {"sleep", "600"});
    std::vector<std::unique_ptr<ChildProcess>> others;
    // The limit counts threads across all processes of the user, and a sleeper has one. With 15
    // threads in the program, 25 sleepers would fill the 40.
    while (Threads(program_->Id()) + std::ssize(others) < kThreadLimit) {
        others.push_back(desktop_.Start(sleeper));
    }

    // A larger one needs more, or it did.
    desktop_.Run({"xdotool", "windowsize", "--sync", desktop_.Activate(kMainWindow), "1200", "760"});
    // Opening and leaving a dialog makes the program paint new areas while no further thread can
    // be started.
    desktop_.Press({"F11"});
    desktop_.Activate("^その他の設定$");
    desktop_.Press({"Escape"});
    EXPECT_EQ(Close(), 0);
    EXPECT_THAT(Log(), Contains("10011"));
}

}  // namespace
}  // namespace kestrune::test
