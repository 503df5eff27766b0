// SPDX-License-Identifier: GPL-3.0-or-later
#include "signal_ring.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gimbal;

namespace {

std::vector<double> Times(const PlotSampleSpans& spans)
{
    std::vector<double> times;
    for (std::size_t index = 0; index < spans.size(); ++index)
        times.push_back(spans[index].seconds);
    return times;
}

// A ring of four after six pushes at 0..5 s: it holds 2..5 s, and its storage has wrapped after
// the sample of 3 s.
SignalRing WrappedRing()
{
    SignalRing ring(4);
    for (int second = 0; second < 6; ++second)
        ring.Push({double(second), 10.0 + second});
    return ring;
}

TEST(SignalRing, KeepsTheNewestSamplesOldestFirst)
{
    const SignalRing ring = WrappedRing();
    ASSERT_EQ(ring.Size(), 4u);
    for (std::size_t index = 0; index < ring.Size(); ++index) {
        EXPECT_EQ(ring[index].seconds, 2.0 + double(index));
        EXPECT_EQ(ring[index].value, 12.0 + double(index));
    }
    EXPECT_EQ(ring.Newest().seconds, 5.0);
}

TEST(SignalRing, SamplesBetweenTwoTimesAcrossTheWrap)
{
    struct Case {
        double first, last;
        std::vector<double> times;
        std::size_t before_wrap;
    };
    const Case cases[] = {
        {2.0, 5.0, {2, 3, 4, 5}, 2},  // the whole ring, in two parts
        {-1.0, 9.0, {2, 3, 4, 5}, 2},
        {2.5, 4.5, {3, 4}, 1},  // ends between samples
        {4.0, 5.0, {4, 5}, 2},  // wholly after the wrap: one part
        {3.0, 3.0, {3}, 1},
        {0.0, 1.5, {}, 0},  // before what is held
        {5.5, 9.0, {}, 0},
        {4.0, 3.0, {}, 0},  // reversed
    };
    const SignalRing ring = WrappedRing();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.first << ", " << c.last << "]");
        const PlotSampleSpans spans = ring.Between(c.first, c.last);
        EXPECT_EQ(Times(spans), c.times);
        EXPECT_EQ(spans.first.size(), c.before_wrap);
    }
}

TEST(SignalRing, AnOlderSampleIsDroppedAndClearEmpties)
{
    SignalRing ring(8);
    ring.Push({1.0, 1.0});
    ring.Push({0.5, 2.0});
    ring.Push({1.0, 3.0});  // the same time is kept: two frames can share a clock reading
    EXPECT_EQ(Times(ring.Between(0.0, 2.0)), (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(ring.Newest().value, 3.0);
    ring.Clear();
    EXPECT_TRUE(ring.Empty());
    EXPECT_EQ(ring.Between(0.0, 2.0).size(), 0u);
}

}  // namespace
