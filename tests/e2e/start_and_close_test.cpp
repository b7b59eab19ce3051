/*
 * Checks how the program starts, and that it ends in order whatever it is busy with. The tests
 * start it, bring it into a state that a log line or a window confirms, and end it by its window,
 * a signal, a script or the tray menu. The exit status is asked for before the settings file and
 * the log are looked at, because the program still writes to them on its way out.
 */
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

#include "tests/e2e/program_fixture.h"
#include "tests/support/comm_set_writer.h"
#include "tests/support/flood.h"

namespace kestrune::test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

using Starting = ProgramFixture;

TEST_F(Starting, ADamagedSettingsFileIsReportedAndStartsNothing) {
    UseServer();
    set_.SetName = "Damaged";
    // `Reseal` runs after the cut, so that it works on the shortened bytes.
    Bytes file = CommSetFileBytes(set_);
    file.pop_back();
    Reseal(file);
    desktop_.Folder().Write("auto.kvt", AsText(file));
    // `Launch` would write an intact auto.kvt over the damaged one.
    StartProgram();

    // This caption is the message's alone; Return dismisses it. The main window then calls its
    // settings Default, not Damaged, so nothing of the file was taken over.
    desktop_.Activate("^kestrune$");
    desktop_.Press({"Return"});
    desktop_.Activate("^Default - Kestrune$");
    EXPECT_EQ(Close(), 0);
    EXPECT_THAT(Log(), IsEmpty());
}

TEST_F(Starting, TheWindowAndTheSettingsAreAsTheLastRunLeftThem) {
    constexpr char kPane[] = "^ｽｸﾘﾌﾟﾄ1$";
    const auto place = [&](const char* caption) {
        // The text before "Position" holds the window's id, which differs from run to run and
        // would spoil the comparison.
        const std::string report = desktop_.Run({"xdotool", "getwindowgeometry", desktop_.Activate(caption)});
        return report.substr(report.find("Position"));
    };
    AddOtherSettings("MAXLOG=20000");
    StartProgram();
    std::string window = desktop_.Activate(kMainWindow);
    // This button in the pane's caption makes it a window of its own.
    desktop_.Run({"xdotool", "mousemove", "--window", window, "1004", "68", "click", "1"});
    desktop_.Run({"xdotool", "windowmove", "--sync", desktop_.Activate(kPane), "300", "200"});
    // This comes after the click on the pane's button, whose place is counted in the window's
    // first size: at a width of 900, x = 1004 would lie outside.
    desktop_.Run({"xdotool", "windowsize", "--sync", window, "900", "600", "windowmove", "--sync", window, "60", "50"});
    const std::string paneLeft = place(kPane);
    const std::string left = place(kMainWindow);
    ASSERT_THAT(left, HasSubstr("900x600"));
    ASSERT_EQ(Close(), 0);
    // The program holds MAXLOG to 9999 and stores that, not the 20000 it was given.
    EXPECT_THAT(SettingsFileText(), HasSubstr("MAXLOG=9999"));

    StartProgram();
    EXPECT_EQ(place(kPane), paneLeft);
    EXPECT_EQ(place(kMainWindow), left);
    // The list runs from the bottom window to the top one, so the pane's id at its end means that
    // the pane lies above the main window.
    const std::string bottomToTop = desktop_.Run({"xprop", "-root", "32c", "=$0+", "_NET_CLIENT_LIST_STACKING"});
    EXPECT_THAT(bottomToTop, testing::EndsWith(desktop_.FindWindow(kPane)));
    EXPECT_EQ(Close(), 0);
}

TEST_F(Starting, OnWaylandAlone) {
    // The program docks its panes and its tool bar there for good, whatever the last run under X left.
    constexpr char kPane[] = "^ｽｸﾘﾌﾟﾄ1$";
    constexpr char kToolBar[] = "^ﾂｰﾙﾊﾞｰ$";
    StartProgram();
    const std::string window = desktop_.Activate(kMainWindow);
    // The pane's float button, then the tool bar dragged by its handle into the log.
    desktop_.Run({"xdotool", "mousemove", "--window", window, "1004", "68", "click", "1"});
    desktop_.Run({"xdotool", "mousemove", "--window", window, "6", "45", "mousedown", "1"});
    for (const char* step : {"100", "200", "300"}) {
        desktop_.Run({"xdotool", "mousemove", "--window", window, step, step});
    }
    desktop_.Run({"xdotool", "mouseup", "1"});
    ASSERT_TRUE(
        Eventually([&] { return !desktop_.FindWindow(kPane).empty() && !desktop_.FindWindow(kToolBar).empty(); }));
    ASSERT_EQ(Close(), 0);

    const auto compositor = desktop_.StartWayland();
    const int port = UseServer();
    desktop_.Folder().Write("auto.kvt", AsText(CommSetFileBytes(set_)));

    // Qt's Wayland plugin leaves some of what it took to the end of the process.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    // Without DISPLAY and QT_QPA_PLATFORM, Qt has no X display to turn to and must take the
    // Wayland one. The leak setting goes last so that it overrides an earlier one in the same
    // variable.
    StartProgram({"env", "-u", "DISPLAY", "-u", "QT_QPA_PLATFORM",
                  fmt::format("WAYLAND_DISPLAY={}", VirtualDesktop::kWaylandSocket),
                  fmt::format("ASAN_OPTIONS={}:detect_leaks=0", sanitizer ? sanitizer : "")});
    const TcpPeer peer = TcpPeer::Connect(port);
    WaitFor("10026");
    // `Close` works through wmctrl, which knows X windows only, so a signal ends this run.
    kill(program_->Id(), SIGTERM);
    EXPECT_EQ(ExitStatus(), 0);
    EXPECT_THAT(SettingsFileText(), HasSubstr("[ProfUIS227]"));

    // Back on X, neither has a window of its own: the Wayland run has stored both as docked, over
    // the floating state of the first run.
    StartProgram();
    desktop_.Activate(kMainWindow);
    EXPECT_EQ(desktop_.FindWindow(kPane), "");
    EXPECT_EQ(desktop_.FindWindow(kToolBar), "");
    EXPECT_EQ(Close(), 0);
}

class Closing : public ProgramFixture {
protected:
    /// Sends more than the peer, which reads one byte of it, lets the system hold.
    TcpPeer StartSendingToAPeerThatDoesNotRead() {
        const int port = UseServer();
        // 16 << 20 is 16 MiB, or 16,777,216 bytes.
        set_.SendEditorBytes = Bytes(16 << 20, 'x');
        Launch();
        TcpPeer peer = TcpPeer::Connect(port);
        // Once this text is in the log, the connection stands and Ctrl+2 has a peer to send to.
        peer.Send("ready");
        WaitFor("<ready");
        desktop_.Press({"ctrl+2"});
        // Returns when the first byte is here, which proves that the send has begun; the rest
        // stays stuck.
        peer.Read(1);
        return peer;
    }

    void ExpectAnOrderlyEnd() {
        EXPECT_EQ(Close(), 0);
        // The fixture itself writes only a [CMN] section, so this one comes from the program.
        EXPECT_THAT(SettingsFileText(), HasSubstr("[ProfUIS227]"));
        EXPECT_THAT(Log(), Contains("10027"));
    }
};

TEST_F(Closing, UnderAFlood) {
    const int port = UseServer();
    // The buffer cuts the flood into entries of 16 bytes, which is the line of sixteen f's awaited
    // below. A hundred of them show that the flood is in full flow.
    Settings().RecvBufferSize = 16;
    Launch();
    const Flood flood(port);
    WaitFor("<ffffffffffffffff", 100);
    ExpectAnOrderlyEnd();
}

TEST_F(Closing, WithAPeerThatDoesNotRead) {
    const TcpPeer peer = StartSendingToAPeerThatDoesNotRead();
    ExpectAnOrderlyEnd();
}

TEST_F(Closing, WithAScriptThatNeverReturns) {
    const int port = UseServer();
    // An error raised to stop the script ends only the inner loop: `pcall` catches it, and the
    // outer loop starts the next one.
    UseScript(
        "function OnConnected() Logput(1, 'stuck') while true do pcall(function() while true do end end) end end");
    Launch();
    const TcpPeer peer = TcpPeer::Connect(port);
    WaitFor("10039 stuck");
    EXPECT_EQ(Close(), 0);
    EXPECT_THAT(SettingsFileText(), HasSubstr("[ProfUIS227]"));
}

TEST_F(Closing, WithAnExtensionThatNeverReturnsTheOtherPortStillEndsInOrder) {
    const int port = UseServer();
    UseExtension();
    // The assignment replaces all settings of the second port; fields not named here get their
    // defaults.
    Settings(1) = {.UsePort = true, .CommType = CommType::TcpServer, .ServerPort = FreePort()};
    Launch();
    const TcpPeer other = TcpPeer::Connect(Settings(1).ServerPort);
    TcpPeer peer = TcpPeer::Connect(port);
    peer.Send("h");
    // The window is closed only after the first port has received the byte and the second has its
    // connection, so both have something to end. The log of the first port is not checked
    // afterwards.
    WaitFor("<h");
    WaitFor("10026", 1, 1);

    EXPECT_EQ(Close(), 0);
    EXPECT_THAT(SettingsFileText(), HasSubstr("[ProfUIS227]"));
    EXPECT_THAT(Log(1), Contains("10027"));
}

TEST_F(Closing, ByAScriptsExitWithItsStatus) {
    const int port = UseServer();
    // The exit sits in `OnReceive`, so the test decides when it happens. `OnDisConnected` must
    // still run after `os.exit`, which its line in the log proves.
    UseScript(R"(
        function OnConnected() end
        function OnSendPush() end
        function OnTimer(id) end
        function OnReceive(bytes) os.exit(3) end
        function OnDisConnected() Logput(1, 'disconnected') end)");
    Settings(1) = {.UsePort = true, .CommType = CommType::TcpServer, .ServerPort = FreePort()};
    Launch();
    const TcpPeer other = TcpPeer::Connect(Settings(1).ServerPort);
    // The second port must be connected before the byte that ends the program is sent, or it would
    // have no connection to end in order.
    WaitFor("10026", 1, 1);
    TcpPeer peer = TcpPeer::Connect(port);
    peer.Send("x");

    EXPECT_EQ(ExitStatus(), 3);
    EXPECT_THAT(SettingsFileText(), HasSubstr("[ProfUIS227]"));
    EXPECT_THAT(Log(), testing::IsSupersetOf({"<x", "10011", "10039 disconnected", "10027"}));
    EXPECT_THAT(Log(1), Contains("10027"));
}

// Runs its test once for each signal. An exit status of 0 means that the program handled the
// signal instead of being killed by it.
class ClosingBySignal : public Closing, public testing::WithParamInterface<int> {};

TEST_P(ClosingBySignal, EndsAsTheWindowDoesWithASendStillPending) {
    const TcpPeer peer = StartSendingToAPeerThatDoesNotRead();
    kill(program_->Id(), GetParam());
    EXPECT_EQ(ExitStatus(), 0);
    EXPECT_THAT(SettingsFileText(), HasSubstr("[ProfUIS227]"));
    EXPECT_THAT(Log(), Contains(testing::StartsWith("10021")));
    EXPECT_THAT(Log(), Contains("10027"));
}

// The names of the tests end in the signal's short name, such as TERM for SIGTERM.
INSTANTIATE_TEST_SUITE_P(, ClosingBySignal, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& signal) { return sigabbrev_np(signal.param); });

TEST_F(Closing, FromTheTrayWhileADialogIsOpen) {
    const auto tray = desktop_.StartTray();
    AddOtherSettings("TASKTRY=1");
    const int port = UseServer();
    Launch();
    const TcpPeer peer = TcpPeer::Connect(port);
    WaitFor("10026");
    desktop_.Press({"F12"});
    desktop_.Activate("^通信設定$");

    ASSERT_TRUE(Eventually([&] { return desktop_.PointAtTrayIcon(); }));
    // The menu is recognized by the change it makes to the list of visible windows, so the list is
    // taken once before the right click.
    const auto windows = [&] { return desktop_.Run({"xdotool", "search", "--onlyvisible", "--class", "kestrune"}); };
    const std::string withoutMenu = windows();
    desktop_.Run({"xdotool", "click", "3"});
    ASSERT_TRUE(Eventually([&] { return windows() != withoutMenu; }));
    // The key goes to the open menu and chooses the entry that ends the program, with the dialog
    // still open.
    desktop_.Press({"x"});

    EXPECT_EQ(ExitStatus(), 0);
    EXPECT_THAT(SettingsFileText(), HasSubstr("[ProfUIS227]"));
    EXPECT_THAT(Log(), Contains("10027"));
}

}  // namespace
}  // namespace kestrune::test
