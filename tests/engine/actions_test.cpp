/*
 * Checks what a running port does by itself: replying, sending periodically, disconnecting and
 * timing out. Settings and editor text are put in place, a peer is connected over a socket, and
 * then what the peer reads is compared with the log. In the log, > marks bytes sent, < bytes
 * received, and a number stands for an event.
 */
#include "tests/engine/port_fixture.h"

namespace kestrune::test {
namespace {

using Actions = PortFixture;

/// A region that always writes 'R' into the second byte.
Bytes FixedRegion() {
    // Start and End are counted from 0 and both included, and equal limits leave no choice of
    // value, so "editor" becomes "eRitor".
    return RegionsToBytes({{.Start = 1, .End = 1, .Type = 1, .UnsignedMin = 'R', .UnsignedMax = 'R'}});
}

// The random region touches the reply from the editor but not the echo or the fill bytes, of which
// there are as many as bytes received. A mode of 7 echoes.
TEST_F(Actions, RepliesInEachMode) {
    SetEditor("editor");
    Settings().ReplyOn = Settings().RandomOn = true;
    Settings().RandomRegions = FixedRegion();
    Settings().ReplyFillByte = '*';
    const std::pair<ReplyMode, std::string> cases[] = {{ReplyMode::EditorData, "eRitor"},
                                                       {ReplyMode::Echo, "abc"},
                                                       {ReplyMode::FillByte, "***"},
                                                       {ReplyMode{7}, "abc"}};
    for (const auto& [mode, reply] : cases) {
        Settings().ReplyMode = mode;
        auto peer = StartAsClient();
        peer.Send("abc");
        // The port ends the connection once the peer has closed its sending side, and ReadToEnd
        // needs that end to return.
        peer.ShutDownWriting();
        EXPECT_EQ(peer.ReadToEnd(), reply);
        StartAfresh();
    }
}

TEST_F(Actions, AReplyCanGoToEveryConnectionOfTheOtherPort) {
    Settings(0).ReplyOn = true;
    Settings(0).ReplyMode = ReplyMode::Echo;
    Settings(0).ReplyTarget = RouteTarget::AllOfPort2;
    auto source = StartAsClient(0);
    source.Send("to nobody");
    // Waiting here makes sure that this reply is over before the other port has a connection.
    // Otherwise "to nobody" could reach the peers in front of "news".
    WaitFor("<to nobody");
    auto first = StartAndConnect(1);
    auto second = Connect(1);

    source.Send("news");

    EXPECT_EQ(first.Read(4), "news");
    EXPECT_EQ(second.Read(4), "news");
    // Replies are logged at the port that sends them, once for each connection: two copies at
    // index 1 and none at the source.
    EXPECT_EQ(Traffic(LogEntryKind::Sent, 0), "");
    EXPECT_EQ(Traffic(LogEntryKind::Sent, 1), "newsnews");
}

TEST_F(Actions, SendsPeriodicallyAndRemarksOnAnEmptyEditor) {
    Settings().AutoSendOn = Settings().RandomOn = true;
    Settings().AutoSendPeriodMs = 5;
    Settings().RandomRegions = FixedRegion();
    auto peer = StartAsClient();
    // A second remark shows that the timer goes on after finding the editor empty.
    WaitFor("10029", 2);

    SetEditor("abc");

    EXPECT_EQ(peer.Read(6), "aRcaRc");
}

TEST_F(Actions, DisconnectsAfterTheFirstItemSent) {
    Settings().DisconnectAfterSend = Settings().RandomOn = true;
    Settings().RandomRegions = FixedRegion();
    auto peer = StartAsClient();
    OnWindow([&](PortDispatcher& engine) {
        // The empty item is remarked on with 10029 and does not count as sent, so "one" ends the
        // connection and "two" is not sent.
        for (const char* item : {"", "one", "two"}) {
            SetEditor(item);
            engine.SendPortData(0);
        }
    });

    EXPECT_EQ(peer.ReadToEnd(), "oRe");
    WaitForTheEnd();
    EXPECT_THAT(Log(), ElementsAre("10001", "10015", "10029", ">oRe", "10002"));
}

TEST_F(Actions, DisconnectsAfterReceivingWithoutTheReply) {
    Settings().DisconnectAfterReceive = Settings().ReplyOn = true;
    Settings().ReplyMode = ReplyMode::Echo;
    auto peer = StartAsClient();
    peer.Send("abc");

    EXPECT_EQ(peer.ReadToEnd(), "");
    WaitForTheEnd();
    EXPECT_THAT(Log(), ElementsAre("10001", "10015", "<abc", "10002"));
}

TEST_F(Actions, OnlySilenceCausesAReceiveTimeOut) {
    Settings().RecvTimeoutOn = Settings().ReplyOn = true;
    Settings().ReplyMode = ReplyMode::Echo;
    Settings().RecvTimeoutMs = 1000;
    auto peer = StartAsClient();
    // Two and a half times the time-out, so a clock that ran from the connect instead of the last
    // byte would break the exchange midway.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    while (std::chrono::steady_clock::now() < end) {
        peer.Send("x");
        ASSERT_EQ(peer.Read(1), "x");
    }

    WaitForTheEnd();
    EXPECT_EQ(Log().rbegin()[1], "10028");
}

TEST_F(Actions, StopComesBeforeWhatIsQueued) {
    SetEditor("late");
    auto peer = StartAsClient();
    // Both calls are made in one go on the window, so the send is already asked for when the stop
    // takes effect.
    OnWindow([](PortDispatcher& engine) {
        engine.StopPort(0);
        engine.SendPortData(0);
    });

    EXPECT_EQ(peer.ReadToEnd(), "");
    WaitForTheEnd();
    EXPECT_THAT(Log(), ElementsAre("10001", "10015", "10011"));
}

}  // namespace
}  // namespace kestrune::test
