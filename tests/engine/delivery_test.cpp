#include <poll.h>

#include <algorithm>
#include <thread>

#include "engine/port/service_loop.h"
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

    /// From the first entry that the log spells `from` to the first after it that it spells `to`.
    std::chrono::milliseconds TimeBetween(const std::string& from, const std::string& to) {
        const std::vector<CLogEntry> entries = Entries();
        const auto first = std::ranges::find(entries, from, Spell);
        const auto second =
            std::find_if(first, entries.end(), [&](const CLogEntry& entry) { return Spell(entry) == to; });
        if (second == entries.end()) {
            ADD_FAILURE() << from << " or " << to << " missing from " << testing::PrintToString(Log());
            return {};
        }
        return Milliseconds(second->Time) - Milliseconds(first->Time);
    }

    static std::chrono::milliseconds Milliseconds(const LocalTime& time) {
        return std::chrono::hours(time.Hour) + std::chrono::minutes(time.Minute) + std::chrono::seconds(time.Second) +
               std::chrono::milliseconds(time.Milliseconds);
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

TEST_F(Delivery, ASilentPeerIsTimedOutOnePeriodAfterItsLastBytesWhateverItTakes) {
    // Far more than a reader of this pace takes in one period.
    const std::string item = Pattern(12 << 20);
    constexpr char kItemSent[] = ">12582912 bytes";
    constexpr auto kPeriod = std::chrono::milliseconds(1000);
    SetEditor(item);
    Settings().RecvTimeoutOn = true;
    Settings().RecvTimeoutMs = kPeriod.count();
    enum class Phase { Serving, DisconnectingAfterSend, PeerHasShutItsSendingSide };
    for (const Phase during : {Phase::Serving, Phase::DisconnectingAfterSend, Phase::PeerHasShutItsSendingSide}) {
        for (const bool reads : {false, true}) {
            Settings().DisconnectAfterSend = during == Phase::DisconnectingAfterSend;
            auto peer = StartAsClient();
            peer.Send("last");
            WaitFor("<last");
            Send();
            WaitFor(kItemSent);
            Lines expected = {"10001", "10015", "<last", kItemSent};
            if (during == Phase::PeerHasShutItsSendingSide) {
                peer.ShutDownWriting();
                expected.push_back("10019");
            }
            // A piece every 100 ms, which its system acknowledges, and never a byte from it.
            for (std::string piece; reads && !(piece = peer.Read(1 << 19)).empty();) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            WaitForTheEnd();

            expected.insert(expected.end(), {"10028", "10021:10053", "10002"});
            EXPECT_EQ(Log(), expected) << static_cast<int>(during) << reads;
            // Within one tick of the timer.
            const auto silence = TimeBetween("<last", "10028");
            EXPECT_GE(silence, kPeriod - std::chrono::milliseconds(20)) << static_cast<int>(during) << reads;
            EXPECT_LT(silence, kPeriod * 3 / 2) << static_cast<int>(during) << reads;
            StartAfresh();
        }
    }
}

TEST_F(Delivery, AnEndIsResetOnceThePeerHasTakenNothingForAWhile) {
    Settings().AutoSendOn = true;
    Settings().AutoSendPeriodMs = 100;
    for (const bool peerCloses : {false, true}) {
        Settings().DisconnectAfterSend = !peerCloses;
        SetEditor(large_);
        auto peer = StartAsClient();
        WaitFor(kLargeSent);
        Lines expected = {"10001", "10015", kLargeSent};
        if (peerCloses) {
            peer.ShutDownWriting();
            expected.push_back("10019");
        }
        WaitForTheEnd();

        // Nothing new was sent once the end had begun, although the periodic send never stops.
        expected.insert(expected.end(), {"10021:10053", "10002"});
        EXPECT_EQ(Log(), expected) << peerCloses;
        EXPECT_GE(TimeBetween(expected.at(expected.size() - 3), "10021:10053"), ServiceLoop::kLongestStall)
            << peerCloses;
        EXPECT_LT(peer.ReadToEnd().size(), kLarge);
        StartAfresh();
    }
}

TEST_F(Delivery, AnEndingConnectionSendsAllToASlowButSteadyReader) {
    // Far more than the system's buffers take, so that the end waits for the reader.
    const std::string item = Pattern(2 << 20);
    SetEditor(item);
    Settings().DisconnectAfterSend = true;
    auto peer = StartAsClient();
    Send();
    std::string read;
    for (std::string piece; !(piece = peer.Read(16 << 10)).empty(); read += piece) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    WaitForTheEnd();

    EXPECT_TRUE(read == item) << read.size();
    EXPECT_THAT(Log(), ElementsAre("10001", "10015", ">2097152 bytes", "10002"));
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

TEST_F(Delivery, WhatWouldMakeTooMuchWaitIsRefusedAndTheConnectionReset) {
    auto peer = StartWithALargeItemStuck();
    for (int item = 0; item < 3; ++item) {
        Send();
    }
    peer.Send("alive");
    WaitFor("<alive");
    Send();
    WaitForTheEnd();

    // The bytes that the log calls sent are lost, and owned up to.
    EXPECT_THAT(Log(), ElementsAre("10001", "10015", kLargeSent, "<alive", "10021:10055", "10021:10053", "10002"));
}

TEST_F(Delivery, AScriptsSendThatIsTooLargeToWaitIsRefused) {
#ifdef __SANITIZE_THREAD__
    GTEST_SKIP() << "a quarter of a gigabyte takes the thread sanitizer longer than a wait's patience";
#endif
    // Doubled, since a byte at a time would take long under a sanitizer.
    UseScript(
        "function OnConnected() local s = 'a' for i = 1, 28 do s = s .. s end SendData(s .. '!') SendData('late') "
        "Disconnect() end");
    auto peer = StartAsClient();
    WaitForTheEnd();

    EXPECT_THAT(Log(), ElementsAre("10001", "10015", "10021:10055", "10011", "10002"));
    EXPECT_EQ(peer.ReadToEnd(), "");
}

}  // namespace
}  // namespace kestrune::test
