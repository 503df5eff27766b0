// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes waiting for the line: in order, all at once unpaced, by the budget when paced.

#include "line_queue.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sim;

namespace {

using Bytes = std::vector<std::uint8_t>;
using std::chrono::microseconds;

Bytes AsBytes(std::span<const std::uint8_t> bytes)
{
    return Bytes(bytes.begin(), bytes.end());
}

TEST(LineQueue, UnpacedLetsEverythingThroughInOrder)
{
    LineQueue queue(std::nullopt);
    EXPECT_FALSE(queue.ReadyAt().has_value());
    queue.Append(Bytes{1, 2, 3});
    queue.Append(Bytes{4, 5});
    EXPECT_EQ(AsBytes(queue.Ready(microseconds(7))), (Bytes{1, 2, 3, 4, 5}));
    // The far side took only two.
    queue.Consume(2);
    EXPECT_EQ(queue.ReadyAt(), microseconds(7));
    EXPECT_EQ(AsBytes(queue.Ready(microseconds(7))), (Bytes{3, 4, 5}));
    queue.Clear();
    EXPECT_EQ(queue.Size(), 0u);
    EXPECT_FALSE(queue.ReadyAt().has_value());
}

TEST(LineQueue, PacedLetsThroughWhatTheBudgetAllowsAndSpendsOnlyWhatWent)
{
    // 9600 bit/s with a burst of two bytes: a byte every 1041.7 us.
    LineQueue queue(LineBudget(9600, 2, SimTime{0}));
    queue.Append(Bytes{1, 2, 3, 4, 5});
    EXPECT_EQ(AsBytes(queue.Ready(SimTime{0})), (Bytes{1, 2}));
    queue.Consume(1);
    EXPECT_EQ(AsBytes(queue.Ready(SimTime{0})), (Bytes{2})) << "the byte that did not go keeps its turn";
    queue.Consume(1);
    EXPECT_TRUE(queue.Ready(SimTime{0}).empty());
    EXPECT_EQ(queue.ReadyAt(), microseconds(1042));
    EXPECT_TRUE(queue.Ready(microseconds(1041)).empty());
    EXPECT_EQ(AsBytes(queue.Ready(microseconds(1042))), (Bytes{3}));
    queue.Consume(1);
    EXPECT_EQ(AsBytes(queue.Ready(microseconds(5000))), (Bytes{4, 5}));
    queue.Consume(2);
    EXPECT_FALSE(queue.ReadyAt().has_value());
}

}  // namespace
