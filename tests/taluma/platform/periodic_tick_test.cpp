// SPDX-License-Identifier: GPL-3.0-or-later
#include "periodic_tick.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <thread>

namespace {

bool BecomesReady(int descriptor)
{
    pollfd entry{descriptor, POLLIN, 0};
    return poll(&entry, 1, 20000) == 1;
}

}  // namespace

TEST(PeriodicTick, MissedPeriodsCoalesceIntoOneTick)
{
    // Long periods, so that the check right after taking the tick cannot meet the next one.
    PeriodicTick tick(std::chrono::milliseconds(200));
    ASSERT_GE(tick.Handle(), 0);
    EXPECT_FALSE(tick.TryConsume()) << "no tick before the first period";
    ASSERT_TRUE(tick.Start());
    EXPECT_TRUE(tick.IsRunning());
    ASSERT_TRUE(BecomesReady(tick.Handle()));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let two more periods pass

    EXPECT_TRUE(tick.TryConsume());
    EXPECT_FALSE(tick.TryConsume()) << "missed periods must not queue up";
}

TEST(PeriodicTick, StopDropsThePendingTick)
{
    PeriodicTick tick(std::chrono::milliseconds(1));
    ASSERT_TRUE(tick.Start());
    ASSERT_TRUE(BecomesReady(tick.Handle()));
    tick.Stop();
    EXPECT_FALSE(tick.IsRunning());
    EXPECT_FALSE(tick.TryConsume());
}

TEST(PeriodicTick, WaitTakesTheNextTick)
{
    PeriodicTick tick(std::chrono::milliseconds(20));
    ASSERT_TRUE(tick.Start());
    for (int round = 0; round < 3; ++round)
        EXPECT_TRUE(tick.Wait());
    EXPECT_FALSE(tick.TryConsume()) << "each wait takes its tick";
    tick.Stop();
}

TEST(PeriodicTick, ExpireNowEndsAWaitOnAnotherThreadAndTheTimerRests)
{
    // A period far longer than the test: only ExpireNow can end the wait.
    PeriodicTick tick(std::chrono::hours(1));
    ASSERT_TRUE(tick.Start());
    bool woke = false;
    std::thread waiter([&] { woke = tick.Wait(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    tick.ExpireNow();
    waiter.join();
    EXPECT_TRUE(woke);
    EXPECT_FALSE(tick.IsRunning());
    pollfd entry{tick.Handle(), POLLIN, 0};
    EXPECT_EQ(poll(&entry, 1, 100), 0) << "no further expiry";
}
