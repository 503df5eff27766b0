#include "auto_reset_event.h"
#include "periodic_tick.h"
#include "quit_or_tick_wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <poll.h>

namespace {

struct WakeCase {
    const char* name;
    bool quitSet;
    bool tickPending;
    WakeReason expected;
    bool tickLeftPending;
};

}  // namespace

TEST(WaitForQuitOrTick, QuitWinsOverTickAndEachWakeTakesItsEvent)
{
    const WakeCase cases[] = {
        {"quit only", true, false, WakeReason::Quit, false},
        {"tick only", false, true, WakeReason::Tick, false},
        {"both: quit wins", true, true, WakeReason::Quit, true},
    };
    constexpr std::chrono::milliseconds kPeriod(50);
    for (const WakeCase& wake : cases) {
        SCOPED_TRACE(wake.name);
        AutoResetEvent quit;
        PeriodicTick tick(kPeriod);
        const auto started = std::chrono::steady_clock::now();
        if (wake.tickPending) {
            ASSERT_TRUE(tick.Start());
            pollfd entry{tick.Handle(), POLLIN, 0};
            ASSERT_EQ(poll(&entry, 1, 20000), 1);
        }
        if (wake.quitSet)
            quit.Signal();

        EXPECT_EQ(WaitForQuitOrTick(quit, tick), wake.expected);
        EXPECT_FALSE(quit.TryConsume()) << "the quit event must be taken or never set";
        const bool pending = tick.TryConsume();
        // The second tick is due two periods after the start at the earliest. On a machine so
        // busy that this much time has passed, a pending tick may be that second one, which
        // says nothing about the first: only a missing tick can be judged then.
        const bool second_tick_may_have_come = std::chrono::steady_clock::now() - started >= 2 * kPeriod;
        if (second_tick_may_have_come && wake.tickPending)
            EXPECT_TRUE(!wake.tickLeftPending || pending);
        else
            EXPECT_EQ(pending, wake.tickLeftPending);
    }
}
