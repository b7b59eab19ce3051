/*
 * Runs the real program on a virtual desktop and talks to its ports over TCP and UDP, as a server,
 * a client, and with a script or an extension answering. Most tests fill in the settings, launch,
 * exchange bytes with a peer while pressing shortcut keys, close the program and compare its log.
 * In the log texts '<' marks received and '>' sent data. WaitFor takes a text, how often it must
 * appear and the port's index, and keeps the steps in order.
 */
#include <csignal>

#include "tests/e2e/program_fixture.h"

namespace kestrune::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

using Conversation = ProgramFixture;

TEST_F(Conversation, AServerEchoesSendsStopsAndStartsAgain) {
    const int port = UseEchoServer();
    set_.SetName = "Bench [*] 7";
    set_.SendEditorBytes = CopyBytes("from the editor");
    Launch();
    desktop_.Activate(R"(^Bench \[\*\] 7 - Kestrune$)");

    TcpPeer peer = TcpPeer::Connect(port);
    peer.Send("ping");
    EXPECT_EQ(peer.Read(4), "ping");
    desktop_.Press({"ctrl+2"});
    EXPECT_EQ(peer.Read(15), "from the editor");
    desktop_.Press({"ctrl+3"});
    // Reading to the end returns only when the program has closed the connection, which shows that
    // ctrl+3 stopped the port.
    EXPECT_EQ(peer.ReadToEnd(), "");
    WaitFor("10027");
    const Lines log = Log();
    EXPECT_THAT(Lines(log.begin(), log.begin() + 5),
                ElementsAre("10001", "10026", "<ping", ">ping", ">from the editor"));

    // Start comes back a moment after the last entry, and does nothing once the port runs.
    EXPECT_TRUE(Eventually([&] {
        desktop_.Press({"ctrl+1"});
        return std::ranges::count(Log(), "10001") == 2;
    }));
    peer = TcpPeer::Connect(port);
    // Both signals end a process by default, so the echo after them shows that the program
    // survives them.
    kill(program_->Id(), SIGPIPE);
    kill(program_->Id(), SIGXFSZ);
    peer.Send("again");
    EXPECT_EQ(peer.Read(5), "again");
    EXPECT_EQ(Close(), 0);
}

TEST_F(Conversation, AClientOnPort2ReconnectsUntilItIsStopped) {
    TcpListener server;
    Settings(0).UsePort = false;
    Settings(1) = {.UsePort = true, .RemotePort = server.Port(), .ReconnectOn = true, .ReconnectIntervalMs = 10};
    set_.SendEditorBytes = CopyBytes("hello");
    Launch();

    // Dropping the first connection makes the client come back after its 10 ms interval, and the
    // second Accept takes that new connection.
    server.Accept().Close();
    TcpPeer second = server.Accept();
    second.Send("ready");
    WaitFor("<ready", 1, 1);
    // ctrl+1 is meant for Port1, which is not in use, so it must leave no entry in that port's
    // log. ctrl+5 sends from Port2.
    desktop_.Press({"ctrl+1", "ctrl+5"});
    EXPECT_EQ(second.Read(5), "hello");
    desktop_.Press({"ctrl+6"});
    EXPECT_EQ(second.ReadToEnd(), "");

    EXPECT_EQ(Close(), 0);
    // One entry for each of the two connections, so none was made after ctrl+6.
    EXPECT_THAT(Log(1), Contains("10015").Times(2));
    EXPECT_THAT(Log(0), IsEmpty());
}

TEST_F(Conversation, AUdpPortReceivesAndSends) {
    UdpPeer peer;
    Settings() = {.UsePort = true, .CommType = CommType::Udp, .UdpRemotePort = peer.Port(), .UdpBindPort = FreePort()};
    set_.SendEditorBytes = CopyBytes("answer");
    Launch();

    EXPECT_TRUE(Eventually([&] {
        // A datagram that arrives before the port is bound is lost, so the question is repeated
        // until the log shows it.
        peer.SendTo(Settings().UdpBindPort, "question");
        return std::ranges::count(Log(), "<question") > 0;
    }));
    desktop_.Press({"ctrl+2"});
    EXPECT_EQ(peer.Receive(), "answer");
    EXPECT_EQ(Close(), 0);
    EXPECT_THAT(Log(), Contains(">answer").Times(1));
}

TEST_F(Conversation, AScriptUsesTheEditorAndAModuleOfTheCurrentDirectory) {
    const int port = UseServer();
    std::filesystem::copy(GetModuleDir() / "probe_module.so", desktop_.Folder().Root());
    UseScript(R"(
        function OnConnected() return 0 end
        function OnReceive(data) SetEditorData({Twice(data[1])}) Logput(1, 'kept ' .. 0.5) return 0 end
        function OnSendPush() SendData(GetEditorData()) return 0 end
        function OnDisConnected() Logput(1, 'bye') return 0 end)");
    Launch();

    TcpPeer peer = TcpPeer::Connect(port);
    peer.Send("!");
    // The script logs this after filling the editor, so ctrl+2 cannot come too early. "!" is byte
    // 33, and Twice makes it 66, which is "B".
    WaitFor("10039 kept 0.5");
    desktop_.Press({"ctrl+2"});
    EXPECT_EQ(peer.Read(1), "B");
    peer.Close();
    WaitFor("10039 bye");
    EXPECT_EQ(Close(), 0);
}

TEST_F(Conversation, AnExtensionOfTheProgramsFolderAnswers) {
    const int port = UseServer();
    UseExtension();
    set_.SendEditorBytes = CopyBytes("stored");
    Launch();

    TcpPeer peer = TcpPeer::Connect(port);
    // The replies show the pattern: the first letter picks the action and the rest is its input,
    // so "eecho" brings back "echo", and "g" fetches the editor's bytes.
    peer.Send("eecho");
    EXPECT_EQ(peer.Read(4), "echo");
    peer.Send("g");
    EXPECT_EQ(peer.Read(6), "stored");
    // The program's zlib has a function of that name too.
    peer.Send("zcrc32");
    EXPECT_EQ(peer.Read(1), "5");
    EXPECT_EQ(Close(), 0);
}

TEST_F(Conversation, ANewUserMakesThePortsTalkToEachOther) {
    std::filesystem::remove_all(desktop_.Home() / "fenwold");
    const std::string port = std::to_string(FreePort());
    const auto press = [&](const char* key, int times) { desktop_.Press(VirtualDesktop::Words(times, key)); };
    StartProgram();

    desktop_.Activate(kMainWindow);
    desktop_.Press({"F12"});
    desktop_.Activate("^通信設定$");
    // Port1: a TCP server...
    desktop_.Press({"Down", "Down", "Tab", "Tab", "Down", "Tab", "Tab", "Tab"});
    desktop_.Type(port);
    // Five Tabs led from the page tree to the port field, so five steps back return to the tree.
    // For Port2 it is one Tab and then six, hence seven.
    press("shift+Tab", 5);
    // Port2: in use, and a client of that server.
    desktop_.Press({"Down", "Tab", "space"});
    press("Tab", 6);
    desktop_.Type(port);
    press("shift+Tab", 7);
    // Port1 replies with what it has received.
    desktop_.Press({"Down", "Down"});
    press("Tab", 6);
    desktop_.Press({"space", "Tab", "Tab", "Down", "Return"});

    // The automatic log is how this test sees the log.
    desktop_.Activate(kMainWindow);
    desktop_.Press({"F11"});
    desktop_.Activate("^その他の設定$");
    desktop_.Press({"Down", "Tab", "Tab", "Down", "Return"});

    const std::string window = desktop_.Activate(kMainWindow);
    desktop_.Press({"ctrl+1"});
    // A short-lived connection that shows Port1 is listening before Port2 connects. It leaves
    // entries of its own, so Port1's log is compared below only as a superset.
    TcpPeer::Connect(std::stoi(port));
    desktop_.Press({"ctrl+4"});
    WaitFor("10015", 1, 1);
    desktop_.Run({"xdotool", "mousemove", "--window", window, "800", "480", "click", "1"});
    // The pane takes hexadecimal digits: 48 69 21 are the bytes of "Hi!".
    desktop_.Type("486921");
    desktop_.Press({"ctrl+5"});
    WaitFor("<Hi!", 1, 1);

    EXPECT_THAT(Log(1), ElementsAre("10001", "10015", ">Hi!", "<Hi!"));
    EXPECT_THAT(Log(0), testing::IsSupersetOf({"<Hi!", ">Hi!"}));
    EXPECT_EQ(Close(), 0);
}

}  // namespace
}  // namespace kestrune::test
