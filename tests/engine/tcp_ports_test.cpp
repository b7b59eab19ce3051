/*
 * Runs TCP ports as client and as server against real sockets and checks the log, the states, the
 * flags and the number of connections. The test plays the far end with TcpPeer or TcpListener and
 * waits for a condition, such as a log line or a number of states, before its next step. Logs are
 * mostly compared whole, so one extra line fails a test. The last tests count or use up the
 * descriptors of the whole process, which the ports and the test's own sockets share.
 */
#include <sys/resource.h>

#include <fstream>

#include <fmt/format.h>

#include "tests/engine/port_fixture.h"

namespace kestrune::test {
namespace {

using TcpClient = PortFixture;
using TcpServer = PortFixture;
using Slot = SocketOptionSet::Slot;

constexpr PortFlags kEnded{.StartEnabled = true};

// The braces stand for a default iterator, which marks the end. In /proc/self/fd the count
// includes the descriptor that reads the folder, which cancels out when two counts are compared.
std::ptrdiff_t CountIn(const char* folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

TEST_F(TcpClient, ConnectsTalksAndSeesThePeerClose) {
    Settings().ClientLocalPort = FreePort();
    SetEditor("question");
    auto peer = StartAsClient();
    EXPECT_EQ(Flags(), (PortFlags{.SendEnabled = true, .PortRunning = true}));
    EXPECT_EQ(peer.RemotePort(), Settings().ClientLocalPort);
    const auto listed = OnWindow([](PortDispatcher& engine) { return engine.Connections().at(0); });
    EXPECT_EQ(listed.Endpoint, (Endpoint{kLoopbackAddress, Settings().ClientLocalPort}));

    Send();
    EXPECT_EQ(peer.Read(8), "question");
    peer.Send("answer");
    peer.Close();
    WaitForTheEnd();

    EXPECT_THAT(Log(), ElementsAre("10001", "10015", ">question", "<answer", "10019", "10002"));
    EXPECT_THAT(States(), ElementsAre("waiting", "connecting", "connected", "none"));
    EXPECT_EQ(Flags(), kEnded);
    EXPECT_EQ(ConnectionCount(), 0U);
}

TEST_F(TcpClient, SaysWhyItCouldNotConnect) {
    const TcpListener taken;
    // 65536 plus the listener's port would reach that listener if it were cut to 16 bits, and the
    // connect would succeed instead of failing. The last two cases fail on the local port, before
    // any connect.
    const struct {
        int Local, Remote;
        const char* Line;
    } cases[] = {
        {0, FreePort(), "10006:10061"},
        {0, 65536 + taken.Port(), "10006:10022"},
        {-1, taken.Port(), "10016:10022"},
        {taken.Port(), taken.Port(), "10016:10048"},
    };
    for (const auto& [local, remote, line] : cases) {
        Settings().ClientLocalPort = local;
        Settings().RemotePort = remote;
        Start();
        WaitForTheEnd();
        EXPECT_THAT(Log(), ElementsAre("10001", line, "10002"));
        StartAfresh();
    }
}

TEST_F(TcpClient, NeverTakesItselfForTheServerThatItWaitsFor) {
    // The port range written below belongs to a whole network namespace, so the rest has to run in
    // a private one; on true there is nothing left to do here.
    if (RanInPrivateNetwork()) {
        return;
    }
    // Sooner or later a client that keeps trying is given the server's port for its own. Here it is at once.
    ASSERT_TRUE(std::ofstream("/proc/sys/net/ipv4/ip_local_port_range") << "50000 50000" << std::flush);
    // With 50000 as the only port to hand out, the client would connect from 50000 to 50000, which
    // TCP allows without any listener.
    Settings().RemotePort = 50000;
    Start();
    WaitUntil([&] { return Log().size() >= 2; });
    ASSERT_EQ(Log()[1], "10006:10061");

    WaitForTheEnd();
    EXPECT_NO_THROW(TcpListener(50000));
}

TEST_F(TcpClient, AHangingConnectEndsByItsTimeOutOrByStop) {
    const TcpListener full(0, 0);
    // This connection fills the queue of a listener that never accepts, so the port's own attempt
    // hangs instead of being refused.
    const TcpPeer waiting = TcpPeer::Connect(full.Port());
    Settings().RemotePort = full.Port();
    Start();
    WaitUntil([&] { return States().size() == 2; });
    Stop();
    WaitForTheEnd();

    Settings().ConnectTimeoutOn = true;
    Settings().ConnectTimeoutMs = 20;
    Start();
    WaitForTheEnd();

    EXPECT_THAT(Log(), ElementsAre("10001", "10011", "10001", "10010", "10002"));
}

TEST_F(TcpClient, ReconnectsUntilItIsStopped) {
    TcpListener listener;
    Settings().RemotePort = listener.Port();
    Settings().ReconnectOn = true;
    Settings().ReconnectIntervalMs = 1;
    Start();
    listener.Accept().Close();
    auto second = listener.Accept();
    // The listener can accept before the client has logged its connection, so Stop waits for the
    // second 10015.
    WaitFor("10015", 2);
    Stop();
    WaitForTheEnd();

    EXPECT_THAT(Log(), ElementsAre("10001", "10015", "10019", "10002", "10001", "10015", "10011"));
    EXPECT_THAT(States(), ElementsAre("waiting", "connecting", "connected", "none",  //
                                      "waiting", "connecting", "connected", "none"));
    EXPECT_EQ(Flags(), kEnded);
}

TEST_F(TcpClient, StopEndsTheWaitToReconnect) {
    Settings().RemotePort = FreePort();
    Settings().ReconnectOn = true;
    // With an hour between attempts, only Stop can end the wait within the test.
    Settings().ReconnectIntervalMs = 3'600'000;
    Start();
    WaitUntil([&] { return States().size() == 4; });
    EXPECT_EQ(Flags(), PortFlags{.PortRunning = true});
    Stop();
    WaitForTheEnd();

    EXPECT_THAT(Log(), ElementsAre("10001", "10006:10061", "10002", "10011"));
}

TEST_F(TcpClient, AppliesSocketOptionsInTheirOrderUntilOneFails) {
    // Zero is not a valid TTL, so the third option fails; the fourth is then not tried, nor is a
    // connection.
    for (const Slot slot : {Slot::ReuseAddress, Slot::KeepAlive, Slot::Ttl, Slot::MulticastLoop}) {
        Settings().SocketOptions.Set(slot, {true, 0});
    }
    Start();
    WaitForTheEnd();

    EXPECT_THAT(Log(), ElementsAre("10001", "30001", "30003", "30004:10022", "10002"));
}

TEST_F(TcpClient, ATypeThatNothingServesRunsUntilItIsStopped) {
    Settings().CommType = CommType::Flnet;
    Start();
    EXPECT_EQ(Flags(), PortFlags{.PortRunning = true});
    Stop();
    EXPECT_EQ(Flags(), kEnded);
    EXPECT_THAT(Log(), IsEmpty());
}

TEST_F(TcpServer, NumbersAndCountsItsConnectionsAndSendsToAll) {
    SetEditor("all");
    auto first = StartAndConnect();
    auto second = Connect();
    Send();
    EXPECT_EQ(first.Read(3), "all");
    EXPECT_EQ(second.Read(3), "all");
    EXPECT_EQ(TextUpToNul(Entries().at(1).Data), fmt::format("IP:127.0.0.1 Port:{}", first.LocalPort()));

    first.Close();
    WaitUntil([&] { return States().size() == 5; });
    EXPECT_TRUE(Flags().SendEnabled);
    // A reset is logged as an error, unlike the plain close above. Sending stays enabled until
    // this last connection has gone.
    second.Reset();
    WaitUntil([&] { return States().size() == 6; });
    EXPECT_FALSE(Flags().SendEnabled);
    Stop();
    WaitForTheEnd();

    EXPECT_THAT(Log(0, 0), ElementsAre("10001", "10011"));
    EXPECT_THAT(Log(0, 1), ElementsAre("10026", ">all", "10019", "10027"));
    EXPECT_THAT(Log(0, 2), ElementsAre("10026", ">all", "10020:10054", "10027"));
    EXPECT_THAT(States(), ElementsAre("waiting", "listening 0", "accepting 1", "accepting 2", "accepting 1",
                                      "listening 0", "none"));
}

TEST_F(TcpServer, ASecondListenerOnItsPortFails) {
    StartServer(0);
    Settings(1) = Settings(0);
    Start(1);
    WaitFor("10002", 1, 1);

    EXPECT_THAT(Log(1), ElementsAre("10001", "10016:10048", "10002"));
}

TEST_F(TcpServer, StartRightAfterStopLeavesNothingOfTheOldRun) {
    StartServer();
    std::vector<TcpPeer> old;
    std::generate_n(std::back_inserter(old), 20, [&] { return Connect(); });

    // Both calls go in together, so the new run starts without the test waiting for the old one to
    // finish.
    OnWindow([](PortDispatcher& engine) {
        engine.StopPort(0);
        engine.StartPort(0);
    });

    for (TcpPeer& peer : old) {
        EXPECT_EQ(peer.ReadToEnd(), "");
    }
    WaitUntil([&] { return std::ranges::count(Log(), "10001") == 2 && States().back() == "listening 0"; });
    auto fresh = Connect();
    EXPECT_EQ(States().back(), "accepting 1");
    // Numbering starts again at 1, and the twenty old connections no longer count.
    EXPECT_EQ(Entries().back().ConnNo, 1);
    EXPECT_EQ(ConnectionCount(), 1U);
    EXPECT_EQ(Flags(), (PortFlags{.SendEnabled = true, .PortRunning = true}));
}

TEST_F(TcpServer, AThousandRunsLeaveNoThreadAndNoDescriptorBehind) {
    Settings().AutoSendOn = Settings().RecvTimeoutOn = true;
    // One run beforehand, so that whatever the process sets up once and keeps is in both counts.
    StartAndConnect();
    StartAfresh();
    const auto threads = CountIn("/proc/self/task");
    const auto descriptors = CountIn("/proc/self/fd");

    for (int run = 0; run < 1000; ++run) {
        Start();
        // The peer is a temporary and is gone after this statement, so Stop may meet the
        // connection at any stage.
        TcpPeer::Connect(Settings().ServerPort).Send("x");
        Stop();
        WaitForTheEnd();
    }

    // Threads may take a moment longer to vanish than the port takes to end, hence the wait.
    WaitUntil([&] { return CountIn("/proc/self/task") <= threads; });
    EXPECT_EQ(CountIn("/proc/self/fd"), descriptors);
}

TEST_F(TcpServer, OutlivesPeersThatComeAndGoByTheThousand) {
    Settings().ReplyOn = true;
    Settings().ReplyMode = ReplyMode::Echo;
    Settings().AcceptQueueSize = 1024;
    StartServer();
    // The two remainders mix the endings: 0 sends nothing and resets, 1 sends and closes, 2 sends
    // and resets, 3 sends nothing and closes.
    for (int i = 0; i < 1000; ++i) {
        TcpPeer peer = TcpPeer::Connect(Settings().ServerPort);
        peer.Send(i % 3 == 0 ? "" : "x");
        if (i % 2 == 0) {
            peer.Reset();
        }
    }
    auto last = Connect();
    last.Send("still there");

    EXPECT_EQ(last.Read(11), "still there");
    WaitUntil([&] { return States().back() == "accepting 1" && ConnectionCount() == 1; });
}

TEST_F(TcpServer, WithoutDescriptorsItTurnsOneCallerAwayAndGoesOn) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers need descriptors of their own";
#endif
    StartServer();
    rlimit usual{};
    getrlimit(RLIMIT_NOFILE, &usual);
    // Only the soft limit is lowered; the hard one stays, so the usual limit can be restored.
    const rlimit tight{64, usual.rlim_max};
    setrlimit(RLIMIT_NOFILE, &tight);
    std::vector<Descriptor> hoard;
    while (Descriptor copy{dup(STDERR_FILENO)}) {
        hoard.push_back(std::move(copy));
    }

    // Frees exactly one descriptor. The connecting peer, in this same process, takes it, which
    // leaves none for the server's accept.
    hoard.pop_back();
    EXPECT_EQ(TcpPeer::Connect(Settings().ServerPort).ReadToEnd(), "");
    setrlimit(RLIMIT_NOFILE, &usual);

    auto served = Connect();
    // The failure is logged once, not over and over while the caller waits in the queue.
    EXPECT_THAT(Log(), ElementsAre("10001", "10025:10024", "10026"));
}

}  // namespace
}  // namespace kestrune::test
