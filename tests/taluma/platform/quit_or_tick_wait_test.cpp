#include "auto_reset_event.h"
#include "periodic_tick.h"
#include "quit_or_tick_wait.h"

#include <gtest/gtest.h>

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
    for (const WakeCase& wake : cases) {
        SCOPED_TRACE(wake.name);
        AutoResetEvent quit;
        // Long enough that no second tick comes while the case is checked.
        PeriodicTick tick(std::chrono::milliseconds(50));
        if (wake.tickPending) {
            ASSERT_TRUE(tick.Start());
            pollfd entry{tick.Handle(), POLLIN, 0};
            ASSERT_EQ(poll(&entry, 1, 20000), 1);
        }
        if (wake.quitSet)
            quit.Signal();

        EXPECT_EQ(WaitForQuitOrTick(quit, tick), wake.expected);
        EXPECT_FALSE(quit.TryConsume()) << "the quit event must be taken or never set";
        EXPECT_EQ(tick.TryConsume(), wake.tickLeftPending);
    }
}
