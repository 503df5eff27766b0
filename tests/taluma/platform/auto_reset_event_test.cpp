// SPDX-License-Identifier: GPL-3.0-or-later
#include "auto_reset_event.h"

#include <gtest/gtest.h>

#include <future>

TEST(AutoResetEvent, StartsUnsetAndSeveralSignalsWakeOneWait)
{
    AutoResetEvent event;
    ASSERT_TRUE(event.IsValid());
    EXPECT_FALSE(event.Wait(0));

    event.Signal();
    event.Signal();
    // Signals do not add up: two of them satisfy a single wait.
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.TryConsume()) << "a wait must reset the event";

    event.Signal();
    event.Reset();
    EXPECT_FALSE(event.Wait(0));
}

TEST(AutoResetEvent, SignalFromAnotherThreadWakesAWaiter)
{
    AutoResetEvent event;
    // The signal may come before or after the wait begins. Either order works, because the event
    // stays set until a wait takes it.
    std::future<bool> waiter = std::async(std::launch::async, [&event] { return event.Wait(); });
    event.Signal();
    ASSERT_EQ(waiter.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_TRUE(waiter.get());
    EXPECT_FALSE(event.TryConsume());
}
