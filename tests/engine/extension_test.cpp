#include "tests/engine/port_fixture.h"
#include "tests/support/project_files.h"

namespace kestrune::test {
namespace {

using testing::StartsWith;

/// tests/libraries/probe_extension.c says what the probe logs and which orders it takes.
class Extension : public PortFixture {
protected:
    Extension() {
        Settings().DllMode = true;
        Settings().DllFileName = "probe_extension.so";
    }

    std::ptrdiff_t CountStartingWith(std::string_view start) {
        return std::ranges::count_if(Log(), [&](const std::string& line) { return line.starts_with(start); });
    }

    /// Returns when the order has been carried out.
    void Order(TcpPeer& peer, const std::string& order) {
        const auto before = std::ranges::count(Log(), "<" + order);
        peer.Send(order);
        WaitFor("<" + order, before + 1);
        peer.Send("e.");
        ASSERT_EQ(peer.Read(1), ".");
    }
};

TEST_F(Extension, IsToldOfItsConnectionsWholeLife) {
    Settings().DllData = CopyBytes("private");
    Settings().ScriptControl = Settings().ReplyOn = Settings().RandomOn = true;
    Settings().RandomRegions = RegionsToBytes({{.End = 9, .Type = 14}});
    auto peer = StartAsClient();
    for (const char* data : {"#withheld", "passed"}) {
        SetEditor(data);
        Send();
    }
    EXPECT_EQ(peer.Read(6), "passed");
    peer.Send("echo");
    peer.ShutDownWriting();

    EXPECT_EQ(peer.ReadToEnd(), "cho");
    WaitForTheEnd();
    EXPECT_THAT(Log(), ElementsAre("10001", "10015", "10036 4000000 0 0 ", "10036 10000000 1 1 private", "10036 1 0 2 ",
                                   "10036 8 0 3 #withheld", "10036 8 1 4 passed", ">passed", "<echo",
                                   "10036 4 0 5 echo", ">cho", "10019", "10036 2 0 6 ", "10002"));
}

TEST_F(Extension, ReadsAndReplacesTheSendData) {
    auto peer = StartAsClient();
    Order(peer, "snew");
    EXPECT_EQ(Editor(), "new");
    peer.Send("g");
    EXPECT_EQ(peer.Read(3), "new");
    Order(peer, "null pointer");
    EXPECT_EQ(Editor(), "");
}

TEST_F(Extension, OneRequestOfAnAnswerCountsAndItMayAskAgain) {
    auto other = StartAndConnect(1);
    auto peer = StartAsUdp();
    peer.SendTo(Settings().UdpBindPort, "both");
    EXPECT_EQ(peer.Receive(), "oth");
    EXPECT_THAT(Log(), Contains("10036 80000300 0 4 "));

    for (const char* order : {"2across", "c", "w", "d"}) {
        peer.SendTo(Settings().UdpBindPort, order);
    }

    EXPECT_EQ(other.Read(6), "across");
    WaitFor("10002");
    EXPECT_THAT(Log(), testing::IsSupersetOf({"10037 4 2 6 c", "10038 4 0 7 w", "10036 2 0 9 "}));
}

TEST_F(Extension, TimersRepeatOrFireOnceAndAStopKeepsTheOneShotFlag) {
    constexpr char kTick[] = "10036 10 1 ";
    auto peer = StartAsClient();
    Order(peer, "t");
    WaitUntil([&] { return CountStartingWith(kTick) >= 3; });
    Order(peer, "k");
    const auto ticks = CountStartingWith(kTick);

    for (const char* order : {"O", "k", "t"}) {
        Order(peer, order);
    }
    WaitUntil([&] { return CountStartingWith(kTick) > ticks; });
    // Had it kept running, this start would be ignored and the ticks would go on.
    Order(peer, "o");
    WaitUntil([&] { return CountStartingWith(kTick) > ticks + 1; });
    Order(peer, "O");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    EXPECT_EQ(CountStartingWith(kTick), ticks + 2);
}

TEST_F(Extension, KeepsAPointerInAStateWord) {
    auto peer = StartAsClient();
    peer.Send("p");

    EXPECT_EQ(peer.Read(4), "kept");
}

TEST_F(Extension, IsLetGoAfterTheThreadOfItsLastConnectionHasEnded) {
    auto first = StartAndConnect();
    auto second = Connect();
    WaitFor("10036 4000000 0 0 ", 2);
    for (TcpPeer* peer : {&first, &second}) {
        peer->Send("u");
        EXPECT_EQ(peer->Read(1), "2");
    }
    first.Close();
    second.Close();
    WaitFor("10027", 2);

    // Its destructor of a thread key has run by now, and the library's globals start afresh.
    auto third = Connect();
    third.Send("u");
    EXPECT_EQ(third.Read(1), "1");
}

TEST_F(Extension, AnErrorEndsTheConnectionWithoutItsText) {
    auto peer = StartAsClient();
    peer.Send("f");
    WaitForTheEnd();

    const Lines log = Log();
    EXPECT_THAT(Lines(log.end() - 4, log.end()), ElementsAre("<f", "10031", "10036 2 0 4 ", "10002"));
}

TEST_F(Extension, OneThatAsksAgainWithoutEndYieldsToStop) {
    auto peer = StartAsClient();
    peer.Send("a");
    WaitFor("10036 4 0 3 a");
    Stop();
    WaitForTheEnd();

    const Lines log = Log();
    EXPECT_THAT(Lines(log.end() - 3, log.end()), ElementsAre("10011", StartsWith("10036 2 "), "10002"));
}

TEST_F(Extension, OnlyAProperOneInTheProgramsFolderIsUsed) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "10030"},
        {"..", "10030"},
        {"missing.so", "10030"},
        {"./probe_extension.so", "10030"},
        {GetModuleDir() / "probe_extension.so", "10030"},
        {"stranger.so", "10030"},
        {"probe_module.so", "10030"},
        {"probe_failing.so", "10031"},
        {"probe_wrong_type.so", "10032"},
    };
    for (const auto& [name, line] : cases) {
        Settings().DllFileName = name;
        EXPECT_EQ(StartAsClient().ReadToEnd(), "");
        WaitForTheEnd();
        EXPECT_THAT(Log(), ElementsAre("10001", "10015", line, "10002")) << name;
        StartAfresh();
    }
}

TEST_F(Extension, TheDocumentedExampleShouts) {
    EXPECT_THAT(ReadProjectFile("docs/extensions.md"),
                testing::HasSubstr(ReadProjectFile("examples/extension/shout.c")));
    Settings().DllFileName = "shout.so";
    auto peer = StartAndConnect();
    peer.Send("Hello 1");

    EXPECT_EQ(peer.Read(7), "HELLO 1");
}

}  // namespace
}  // namespace kestrune::test
