#include <poll.h>

#include <thread>

#include "tests/engine/port_fixture.h"

namespace kestrune::test {
namespace {

/// What the log calls sent is sent, and what a peer sent is logged.
class Delivery : public PortFixture {
protected:
    /// Far more than the system's buffers take.
    static constexpr std::size_t kLarge = 64 << 20;
    static constexpr char kLargeSent[] = ">67108864 bytes";

    void Echo() {
        Settings().ReplyOn = true;
        Settings().ReplyMode = ReplyMode::Echo;
    }

    TcpPeer StartWithALargeItemStuck() {
        SetEditor(large_);
        TcpPeer peer = StartAsClient();
        Send();
        WaitFor(kLargeSent);
        return peer;
    }

    const std::string large_ = Pattern(kLarge);
};

TEST_F(Delivery, ALargeItemReachesASlowReaderWholeWhileReceivingGoesOn) {
    auto peer = StartWithALargeItemStuck();
    SetEditor("next");
    Send();
    peer.Send("not reading yet");
    WaitFor("<not reading yet");
    EXPECT_THAT(Log(), Not(Contains(">next")));

    EXPECT_TRUE(peer.Read(kLarge) == large_);
    EXPECT_EQ(peer.Read(4), "next");
}

TEST_F(Delivery, StopWorksWhileAPeerDoesNotReadAndTheLogOwnsUp) {
    auto peer = StartWithALargeItemStuck();
    Stop();
    WaitForTheEnd();

    EXPECT_THAT(Log(), ElementsAre("10001", "10015", kLargeSent, "10011", "10021:10053"));
}

TEST_F(Delivery, AResetWithBytesUnsentIsLoggedAsAFailedSend) {
    StartWithALargeItemStuck().Reset();
    WaitForTheEnd();

    EXPECT_THAT(Log(), Contains("10021:10054").Times(1));
}

TEST_F(Delivery, BytesThatTheSystemTookButCouldNotSendCountAsUnsent) {
    SetEditor(large_.substr(0, 1 << 20));
    auto peer = StartAsClient();
    Send();
    peer.Read(1);
    peer.Reset();
    WaitForTheEnd();

    EXPECT_THAT(Log(), Contains("10021:10054").Times(1));
}

TEST_F(Delivery, AnEndThatIsNotOrderlyOwnsUpToBytesThatTheSystemHasYetToSend) {
    // The system takes all of it, and a peer that has hardly read takes little. Left to itself, the system would go on
    // sending the rest after the close, until the peer says anything.
    const std::string item = Pattern(1'000'000);
    enum class End { Stop, StopWithEverythingRead, ReceiveTimeOut, ScriptError };
    const struct {
        const char* Name;
        End How;
        bool OwnsUp;
    } cases[] = {
        {"stop", End::Stop, true},
        {"stop with everything read", End::StopWithEverythingRead, false},
        {"receive time-out", End::ReceiveTimeOut, true},
        {"script error", End::ScriptError, true},
    };
    for (const auto& [name, how, ownsUp] : cases) {
        SetEditor(item);
        Settings().RecvTimeoutOn = how == End::ReceiveTimeOut;
        Settings().RecvTimeoutMs = 300;
        Settings().ScriptControl = false;
        if (how == End::ScriptError) {
            UseScript("function OnConnected() SendData(('ab'):rep(500000)) end function OnReceive() error('no') end");
        }
        auto peer = StartAsClient();
        if (how != End::ScriptError) {
            Send();
        }
        WaitFor(">1000000 bytes");
        std::size_t read = peer.Read(how == End::StopWithEverythingRead ? item.size() : 1000).size();
        peer.Send("ack");
        WaitFor("<ack");
        if (how == End::Stop || how == End::StopWithEverythingRead) {
            Stop();
        }
        WaitForTheEnd();

        EXPECT_EQ(std::ranges::count(Log(), "10021:10053"), ownsUp ? 1 : 0)
            << name << ": " << testing::PrintToString(Log());
        // A peer that goes on reading after the end must not get what the log calls lost.
        read += peer.ReadToEnd().size();
        EXPECT_EQ(read < item.size(), ownsUp) << name << ": " << read;
        StartAfresh();
    }
}

TEST_F(Delivery, DisconnectAfterSendFinishesTheItemForAPeerThatAnswersAsItReads) {
    Settings().DisconnectAfterSend = true;
    Settings().RecvBufferSize = 1 << 16;
    auto peer = StartWithALargeItemStuck();

    std::string read;
    for (std::string piece; !(piece = peer.Read(1 << 16)).empty(); read += piece) {
        peer.Send(piece);
    }
    WaitForTheEnd();

    EXPECT_TRUE(read == large_) << read.size();
    EXPECT_THAT(Log(), Not(Contains(testing::StartsWith("10021"))));
}

TEST_F(Delivery, APeerThatHasClosedItsSendingSideStillGetsEverything) {
    auto peer = StartWithALargeItemStuck();
    peer.ShutDownWriting();

    EXPECT_TRUE(peer.ReadToEnd() == large_);
    WaitForTheEnd();
    EXPECT_THAT(Log(), ElementsAre("10001", "10015", kLargeSent, "10019", "10002"));
}

TEST_F(Delivery, TheSilenceOfAPeerThatHasClosedItsSendingSideIsNoTimeOut) {
    SetEditor(large_);
    Settings().ReplyOn = Settings().RecvTimeoutOn = true;
    // A peer that takes nothing for a whole period is frozen, and this one reads as a busy machine lets it.
    Settings().RecvTimeoutMs = 1000;
    StartServer();
    auto peer = OnWindow([&](PortDispatcher&) {
        auto asker = TcpPeer::Connect(Settings().ServerPort);
        asker.Send("?");
        asker.ShutDownWriting();
        return asker;
    });

    EXPECT_TRUE(peer.ReadToEnd() == large_);
    WaitFor("10027");
    EXPECT_THAT(Log(0, 1), ElementsAre("10026", "<?", kLargeSent, "10019", "10027"));
}

TEST_F(Delivery, AFrozenPeerIsTimedOutWhileTheConnectionEndsAndASlowReaderIsNot) {
    const std::string item = Pattern(12 << 20);
    constexpr char kItemSent[] = ">12582912 bytes";
    SetEditor(item);
    Settings().RecvTimeoutOn = true;
    Settings().RecvTimeoutMs = 1000;
    enum class Phase { Serving, DisconnectingAfterSend, PeerHasShutItsSendingSide };
    const struct {
        Phase During;
        bool Reads;
        std::vector<std::string> End;
    } cases[] = {
        {Phase::Serving, false, {"10028", "10021:10053", "10002"}},
        {Phase::Serving, true, {"10028", "10002"}},
        {Phase::DisconnectingAfterSend, false, {"10028", "10021:10053", "10002"}},
        {Phase::DisconnectingAfterSend, true, {"10002"}},
        {Phase::PeerHasShutItsSendingSide, false, {"10028", "10021:10053", "10002"}},
        {Phase::PeerHasShutItsSendingSide, true, {"10019", "10002"}},
    };
    for (const auto& [during, reads, end] : cases) {
        Settings().DisconnectAfterSend = during == Phase::DisconnectingAfterSend;
        auto peer = StartAsClient();
        Send();
        WaitFor(kItemSent);
        if (during == Phase::PeerHasShutItsSendingSide) {
            peer.ShutDownWriting();
        }
        if (reads) {
            // A few pieces in every period of the time-out, and never a byte from it.
            std::string read;
            for (std::string piece; read.size() < item.size() && !(piece = peer.Read(1 << 19)).empty();) {
                read += piece;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            EXPECT_TRUE(read == item) << read.size();
        }
        WaitForTheEnd();

        Lines expected = {"10001", "10015", kItemSent};
        expected.insert(expected.end(), end.begin(), end.end());
        EXPECT_EQ(Log(), expected) << static_cast<int>(during) << reads;
        StartAfresh();
    }
}

TEST_F(Delivery, ASteadyReaderIsNotTimedOutWhileItsSystemWaitsToAcknowledge) {
    // Its system opens the window again only once a good share of its buffer is free, and until then tells nothing
    // of the reading. The last of the item waits in its buffer, all acknowledged, as long as the rest did.
    const std::string item = Pattern(1 << 19);
    SetEditor(item);
    Settings().RecvTimeoutOn = true;
    Settings().RecvTimeoutMs = 500;
    const struct {
        std::size_t Piece;
        int EveryMs;
    } readers[] = {{16 << 10, 100}, {64 << 10, 400}, {8 << 10, 100}};
    for (const auto [piece, everyMs] : readers) {
        auto peer = StartAsClient();
        Send();
        std::string read;
        while (read.size() < item.size()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(everyMs));
            const std::string got = peer.Read(std::min(piece, item.size() - read.size()));
            if (got.empty()) {
                break;
            }
            read += got;
        }

        EXPECT_TRUE(read == item) << piece << ": " << read.size();
        EXPECT_THAT(Log(), Not(Contains("10028"))) << piece;
        StartAfresh();
    }
}

TEST_F(Delivery, AScriptsDisconnectFinishesWhatItSent) {
    UseScript(
        "function OnConnected() SendData(('ab'):rep(2^23)) SendData('!') Disconnect() end "
        "function OnDisConnected() SendData('bye') end");
    const std::string read = StartAsClient().ReadToEnd();

    EXPECT_EQ(read.size(), (1U << 24) + 4);
    EXPECT_TRUE(read.ends_with("ab!bye"));
}

TEST_F(Delivery, ATimerThatIsAlwaysDueDoesNotHoldBackWhatWasSent) {
    UseScript(
        "function OnConnected() SendData(('ab'):rep(2^23)) SetTimer(1) end "
        "function OnTimer() local start = os.clock() repeat until os.clock() - start > 0.03 end");

    EXPECT_EQ(StartAsClient().Read(1 << 24).size(), 1U << 24);
}

TEST_F(Delivery, AnswersAPeerThatHasAlreadyClosedItsSendingSide) {
    Echo();
    Settings().RecvBufferSize = 3;
    auto peer = StartAndConnect();
    peer.Send("ping");
    peer.ShutDownWriting();

    EXPECT_EQ(peer.ReadToEnd(), "ping");
    WaitFor("10027");
    EXPECT_THAT(Log(0, 1), ElementsAre("10026", "<pin", ">pin", "<g", ">g", "10019", "10027"));
}

TEST_F(Delivery, EverythingThatAPeerSentBeforeItLeftIsLogged) {
    const std::string sent = Pattern(2000);
    Settings().RecvBufferSize = 0;
    for (const bool echo : {false, true}) {
        for (const auto leave : {&TcpPeer::Close, &TcpPeer::Reset}) {
            Settings().ReplyOn = echo;
            Settings().ReplyMode = ReplyMode::Echo;
            auto peer = StartAsClient();
            // With the window held up, the peer is gone before its first bytes have been dealt with.
            OnWindow([&](PortDispatcher&) {
                peer.Send(sent);
                (peer.*leave)();
            });
            WaitForTheEnd();

            EXPECT_TRUE(Traffic(LogEntryKind::Received) == sent) << echo;
            EXPECT_EQ(Entries().at(2).Data.size(), 16U);
            if (!echo) {
                EXPECT_EQ(Log().rbegin()[1], leave == &TcpPeer::Close ? "10019" : "10020:10054");
            }
            StartAfresh();
        }
    }
}

TEST_F(Delivery, APeriodicSendIsSkippedWhileEarlierOutputWaits) {
    SetEditor(large_);
    Settings().AutoSendOn = true;
    Settings().AutoSendPeriodMs = 0;
    Settings().RecvTimeoutOn = true;
    Settings().RecvTimeoutMs = 1500;
    auto peer = StartAsClient();
    WaitForTheEnd();

    EXPECT_THAT(Log(), ElementsAre("10001", "10015", kLargeSent, "10028", "10021:10053", "10002"));
}

TEST_F(Delivery, APeriodicSendIsNotSkippedForAnItemThatHasYetToBeTried) {
    Settings(1).AutoSendOn = true;
    Settings(1).AutoSendPeriodMs = 3'600'000;  // Its tick is given below.
    auto peer = StartAsClient(1);
    const NamedEvent tick(EventNames(kInstanceId, 1).MakeTimerEventName(0, 0), ResetMode::Auto);
    OnWindow([&](PortDispatcher& engine) {
        SetEditor("first.");
        engine.SendPortData(1);
        // The connection waits for this thread to log the first item, so it cannot try the second before the tick.
        pollfd notice{engine.NoticeDescriptor(), POLLIN, 0};
        ASSERT_EQ(poll(&notice, 1, kPatienceSeconds * 1000), 1);
        SetEditor("second.");
        engine.SendPortData(1);
        SetEditor("periodic.");
        tick.Set();
    });

    EXPECT_EQ(peer.Read(22), "first.second.periodic.");
}

TEST_F(Delivery, AConnectionWithTooMuchWaitingIsEnded) {
    auto peer = StartWithALargeItemStuck();
    for (int item = 0; item < 3; ++item) {
        Send();
    }
    peer.Send("alive");
    WaitFor("<alive");
    Send();
    WaitForTheEnd();

    EXPECT_THAT(Log(), ElementsAre("10001", "10015", kLargeSent, "<alive", "10021:10055", "10002"));
}

}  // namespace
}  // namespace kestrune::test
