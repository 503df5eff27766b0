// SPDX-License-Identifier: GPL-3.0-or-later
// The line budget: whole bytes at the line's rate, fractions carried, bursts capped.

#include "line_budget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace sim;

namespace {

using std::chrono::microseconds;

struct Step {
    std::int64_t at_us;
    std::size_t allowed;        // what Allowed gives at that time
    std::size_t spend;          // then spent
    std::int64_t next_byte_us;  // WhenAllowed(1) afterwards
};

struct BudgetCase {
    std::string what;
    std::uint32_t bits_per_second;
    std::size_t burst;
    std::vector<Step> steps;
};

TEST(LineBudget, GrantsWholeBytesAtTheLineRate)
{
    // 115200 bit/s: 11.52 bytes per millisecond, a byte every 86.8 us. 9600 bit/s: a byte every
    // 1041.7 us. 50 bit/s: a byte every 200 ms.
    const std::vector<BudgetCase> cases{
        {"starts idle with its burst, then 11.52 bytes a millisecond",
         115200,
         34,
         {{0, 34, 34, 87}, {1000, 11, 11, 1042}, {2000, 12, 12, 2084}, {3000, 11, 0, 3000}}},
        {"bytes not spent stay", 115200, 34, {{0, 34, 30, 0}, {0, 4, 4, 87}, {87, 1, 0, 87}}},
        {"fractions of a byte are carried to the next step",
         9600,
         2,
         {{0, 2, 2, 1042}, {1041, 0, 0, 1042}, {1042, 1, 1, 2084}, {2083, 0, 0, 2084}, {2084, 1, 1, 3125}}},
        {"an idle line piles up its burst and no more",
         115200,
         34,
         {{0, 34, 34, 87}, {1'000'000, 34, 0, 1'000'000}, {2'000'000, 34, 34, 2'000'087}}},
        {"a time before the last one grants nothing",
         115200,
         34,
         {{0, 34, 34, 87}, {1000, 11, 0, 1000}, {500, 11, 11, 1042}, {1000, 0, 0, 1042}}},
        {"a slow line",
         50,
         2,
         {{0, 2, 2, 200'000}, {199'999, 0, 0, 200'000}, {200'000, 1, 0, 200'000}, {400'000, 2, 2, 600'000}}},
        {"a day's idle time does not overflow",
         4'000'000,
         1200,
         {{0, 1200, 1200, 3}, {86'400'000'000, 1200, 1200, 86'400'000'003}}},
    };
    for (const BudgetCase& test : cases) {
        SCOPED_TRACE(test.what);
        LineBudget budget(test.bits_per_second, test.burst, SimTime{0});
        for (const Step& step : test.steps) {
            SCOPED_TRACE(step.at_us);
            EXPECT_EQ(budget.Allowed(microseconds(step.at_us)), step.allowed);
            budget.Spend(step.spend);
            EXPECT_EQ(budget.WhenAllowed(1), microseconds(step.next_byte_us));
        }
    }
}

TEST(LineBudget, ManyStepsAddUpToExactlyTheLineRate)
{
    // Ten seconds at 115200 bit/s carry 115200 bytes, plus the burst the idle line starts with,
    // however the time is cut up, as long as no step outlasts the burst less the byte it may carry
    // over.
    for (const std::int64_t step_us : {87, 625, 1000, 2800}) {
        SCOPED_TRACE(step_us);
        LineBudget budget = LineBudget::ForLine(115200, SimTime{0});
        std::size_t carried = 0;
        for (std::int64_t now = 0; now < 10'000'000; now += step_us) {
            const std::size_t allowed = budget.Allowed(microseconds(now));
            budget.Spend(allowed);
            carried += allowed;
        }
        carried += budget.Allowed(microseconds(10'000'000));
        EXPECT_EQ(carried, 115200u + budget.Burst());
    }
}

TEST(LineBudget, BurstIsThreeMillisecondsOfTheLineButAtLeastTwoBytes)
{
    for (const auto& [bits_per_second, burst] :
         std::vector<std::pair<std::uint32_t, std::size_t>>{{115200, 34}, {4'000'000, 1200}, {9600, 2}, {50, 2}}) {
        SCOPED_TRACE(bits_per_second);
        EXPECT_EQ(LineBudget::ForLine(bits_per_second, SimTime{0}).Burst(), burst);
    }
}

}  // namespace
