#include <poll.h>

#include <algorithm>
#include <atomic>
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
        Settings().RecvTimeoutMs = 1000;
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

TEST_F(Delivery, ASilentPeerIsTimedOutWhileServingButNotOnceAnEndHasBegun) {
    // Far more than a reader of this pace takes in one period.
    const std::string item = Pattern(12 << 20);
    constexpr char kItemSent[] = ">12582912 bytes";
    constexpr auto kPeriod = std::chrono::milliseconds(1000);
    SetEditor(item);
    Settings().RecvTimeoutOn = true;
    Settings().RecvTimeoutMs = kPeriod.count();
    enum class Phase { Serving, DisconnectingAfterSend, PeerHasShutItsSendingSide };
    const struct {
        Phase During;
        bool Reads;
    } cases[] = {
        {Phase::Serving, false},
        {Phase::Serving, true},
        {Phase::DisconnectingAfterSend, true},
        {Phase::PeerHasShutItsSendingSide, true},
    };
    for (const auto& [during, reads] : cases) {
        const bool ends = during != Phase::Serving;
        Settings().DisconnectAfterSend = during == Phase::DisconnectingAfterSend;
        auto peer = StartAsClient();
        std::atomic<std::size_t> keptAlive = 0;
        {
            // However long the item takes to be logged, the peer is not silent meanwhile.
            const std::jthread keepAlive([&](const std::stop_token& stop) {
                for (; !stop.stop_requested(); std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
                    peer.Send(".");
                    ++keptAlive;
                }
            });
            Send();
            WaitFor(kItemSent);
        }
        WaitUntil([&] { return Traffic(LogEntryKind::Received) == std::string(keptAlive, '.'); });
        peer.Send("last");
        WaitFor("<last");
        Lines expected = {"10001", "10015", kItemSent, "<last"};
        if (during == Phase::PeerHasShutItsSendingSide) {
            peer.ShutDownWriting();
            expected.push_back("10019");
        }
        // A piece every 100 ms, which its system acknowledges, and never a byte from it.
        std::size_t read = 0;
        for (std::string piece; reads && !(piece = peer.Read(1 << 19)).empty(); read += piece.size()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        WaitForTheEnd();

        if (!ends) {
            expected.insert(expected.end(), {"10028", "10021:10053"});
            // Within one tick of the timer.
            const auto silence = TimeBetween("<last", "10028");
            EXPECT_GE(silence, kPeriod - std::chrono::milliseconds(20)) << static_cast<int>(during) << reads;
            EXPECT_LT(silence, kPeriod * 3 / 2) << static_cast<int>(during) << reads;
        } else {
            EXPECT_EQ(read, item.size()) << static_cast<int>(during);
        }
        expected.push_back("10002");
        // Less the bytes that kept the peer from being silent.
        Lines logged = Log();
        std::erase_if(logged, [](const std::string& line) {
            return line.size() > 1 && line.find_first_not_of('.', 1) == std::string::npos;
        });
        EXPECT_EQ(logged, expected) << static_cast<int>(during) << reads;
        StartAfresh();
    }
}

TEST_F(Delivery, AnEndWaitsForAPeerThatTakesNothingAndAStopEndsItAtOnce) {
    // Being reset only once it has taken nothing for a minute, such a peer would make this test a long one.
    Settings().AutoSendOn = true;
    Settings().AutoSendPeriodMs = 100;
    for (const bool peerCloses : {false, true}) {
        Settings().DisconnectAfterSend = !peerCloses;
        SetEditor(large_);
        auto peer = StartAsClient();
        WaitFor(kLargeSent);
        // Read after the item, so only once the end has begun.
        peer.Send("ping");
        Lines expected = {"10001", "10015", kLargeSent, "<ping"};
        if (peerCloses) {
            peer.ShutDownWriting();
            expected.push_back("10019");
        }
        WaitFor(expected.back());
        const auto stopped = std::chrono::steady_clock::now();
        Stop();
        WaitForTheEnd();

        // Nothing new was sent once the end had begun, although the periodic send goes on.
        expected.insert(expected.end(), {"10021:10053", "10002"});
        EXPECT_EQ(Log(), expected) << peerCloses;
        EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(1)) << peerCloses;
        EXPECT_LT(peer.ReadToEnd().size(), kLarge);
        StartAfresh();
    }
}

TEST_F(Delivery, AnEndSendsAllToAReaderThatItHearsFromOnlyNowAndThen) {
    // Such a reader's system tells of the room that it has made only when it is asked, at intervals that double, so
    // that nothing is acknowledged for several seconds although it reads all the while.
    const struct {
        const char* Name;
        int ReceiveBuffer;  ///< 0 leaves it to the system.
        std::size_t Piece;
        std::chrono::milliseconds Pause;
        std::size_t Size;
        bool ShutsItsSendingSide;
    } cases[] = {
        {"20 KB/s", 0, 4096, std::chrono::milliseconds(200), 192 << 10, false},
        {"960 B/s, 4 KiB buffer, closing its side", 4096, 1024, std::chrono::milliseconds(1067), 12 << 10, true},
    };
    for (const auto& [name, receiveBuffer, piece, pause, size, shuts] : cases) {
        const std::string item = Pattern(size);
        SetEditor(item);
        Settings().DisconnectAfterSend = true;
        auto peer = StartAsClient(0, receiveBuffer);
        Send();
        WaitFor(">" + std::to_string(size) + " bytes");
        if (shuts) {
            // The end has begun, and a close of the peer's own is part of it.
            peer.ShutDownWriting();
        }
        // At its pace until the end is over, and then all that is left.
        std::string read;
        while (Log().back() != "10002") {
            const std::string more = peer.Read(piece);
            ASSERT_FALSE(more.empty()) << name << ": " << read.size();
            read += more;
            std::this_thread::sleep_for(pause);
        }
        read += peer.ReadToEnd();

        EXPECT_TRUE(read == item) << name << ": " << read.size();
        EXPECT_THAT(Log(), ElementsAre("10001", "10015", ">" + std::to_string(size) + " bytes", "10002")) << name;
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

TEST_F(Delivery, AnItemStillCountsTowardTheLimitWhileItIsLogged) {
#ifdef __SANITIZE_THREAD__
    GTEST_SKIP() << "a quarter of a gigabyte takes the thread sanitizer longer than a wait's patience";
#endif
    // Two of them make more than the limit wait, and a peer that does not read takes hardly any of the first.
    const std::string half = Pattern(CConnection::kMostWaitingBytes / 2 + 1);
    auto peer = StartAsClient();
    OnWindow([&](PortDispatcher& engine) {
        SetEditor(half);
        engine.SendPortData(0);
        // The connection has taken the first item and waits for this thread to log it.
        pollfd notice{engine.NoticeDescriptor(), POLLIN, 0};
        ASSERT_EQ(poll(&notice, 1, kPatienceSeconds * 1000), 1);
        engine.SendPortData(0);
    });
    WaitForTheEnd();

    EXPECT_THAT(Log(), ElementsAre("10001", "10015", ">" + std::to_string(half.size()) + " bytes", "10021:10055",
                                   "10021:10053", "10002"));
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
