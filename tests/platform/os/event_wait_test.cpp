/*
 * Checks named events and waits over several of them, with real threads and a wake-up descriptor
 * as the socket. Two handles share one state through their name, and a wait reports which entry of
 * its list ended it: an event, the socket or the timeout.
 */
#include "platform/os/event_wait.h"

#include <thread>

#include <gtest/gtest.h>

namespace kestrune::test {
namespace {

using namespace std::chrono_literals;

TEST(NamedEvent, IsFoundByItsNameAndLivesWhileItIsHeld) {
    // The temporary ends with this statement. Nothing else holds the name, so its set state goes
    // with it and the next event of that name starts unset.
    NamedEvent("unheld", ResetMode::Manual).Set();
    const NamedEvent held("unheld", ResetMode::Manual);
    EXPECT_FALSE(held.IsSet());

    NamedEvent("unheld", ResetMode::Manual).Set();
    EXPECT_TRUE(held.IsSet());
}

TEST(EventWait, TheFirstInTheListWinsAndOnlyAManualEventStaysSet) {
    const NamedEvent before("before", ResetMode::Auto);
    const NamedEvent after("after", ResetMode::Manual);
    const WakeUp readable;
    EventWait wait({&before, EventWait::kSocket, &after});
    const auto next = [&] { return wait.Wait(readable.Number(), {.Readable = true}, 1ms); };
    after.Set();
    readable.Ring();
    before.Set();

    EXPECT_EQ(next().Event, &before);
    EXPECT_TRUE(next().Socket.Readable);
    // The socket stands before the last event in the list and stays readable until silenced, so it
    // would win again.
    readable.Silence();
    EXPECT_EQ(next().Event, &after);
    EXPECT_EQ(next().Event, &after);
    after.Reset();
    EXPECT_EQ(next().Outcome, EventWait::Outcome::TimedOut);
}

TEST(EventWait, NoWakeUpIsLostBetweenTwoThreads) {
    const NamedEvent ping("ping", ResetMode::Auto);
    const NamedEvent pong("pong", ResetMode::Auto);
    constexpr int kRounds = 10'000;
    const std::jthread partner([&] {
        EventWait wait({&ping});
        // A wait that times out gives no event and ends the loop, so the join at the end of the
        // test cannot hang if the other side has failed.
        for (int round = 0; round < kRounds && wait.Wait(30s).Event; ++round) {
            pong.Set();
        }
    });

    EventWait wait({&pong});
    for (int round = 0; round < kRounds; ++round) {
        ping.Set();
        const auto asked = std::chrono::steady_clock::now();
        ASSERT_EQ(wait.Wait(20s).Event, &pong);
        ASSERT_LT(std::chrono::steady_clock::now() - asked, 20s) << "found only when the wait timed out";
    }
}

}  // namespace
}  // namespace kestrune::test
