// SPDX-License-Identifier: GPL-3.0-or-later
// Line faults on the gimbal's answers: rates within their bounds, repeatable by seed, delays
// and silence as asked.

#include "fault_injector.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace sim;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks that the fault injector loses, alters, delays and silences data as its settings say. A
// known 80-byte frame is sent a thousand times; losses are measured by the length of what arrives,
// and noise by comparing it byte by byte with the frame. The other test follows single sends
// through their due times. Time is passed in with each call, so nothing here sleeps.
Bytes Pattern()
{
    Bytes frame(80);
    std::iota(frame.begin(), frame.end(), std::uint8_t{1});
    return frame;
}

// 1000 frames of 80 bytes, each sent and taken at once.
Bytes SendThousandFrames(const FaultSettings& settings)
{
    FaultInjector faults(settings);
    Bytes out;
    for (int frame = 0; frame < 1000; ++frame) {
        const SimTime now{frame * 10000};
        faults.Send(Pattern(), now);
        faults.TakeDue(now, out);
    }
    return out;
}

TEST(FaultInjector, RatesHoldOverManyFramesAndASeedRepeatsTheRun)
{
    struct Case {
        double drop;
        double noise;
        double lost_low, lost_high;
        double changed_low, changed_high;
    };
    // Rates of 0 and 1 must hold exactly, while those between get some room: a drop rate of 0.5
    // may lose 40 to 60 percent, or 32000 to 48000 of the 80000 bytes. A noise rate of 1 must
    // change every byte.
    const std::vector<Case> cases{
        {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, {0.5, 0.0, 0.40, 0.60, 0.0, 0.0}, {0.0, 0.2, 0.0, 0.0, 0.15, 0.25},
        {1.0, 0.0, 1.0, 1.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0, 1.0, 1.0},
    };
    const Bytes pattern = Pattern();
    const double total = 80.0 * 1000.0;
    for (const Case& c : cases) {
        SCOPED_TRACE("drop " + std::to_string(c.drop) + ", noise " + std::to_string(c.noise));
        FaultSettings settings;
        settings.drop_rate = c.drop;
        settings.noise_rate = c.noise;
        settings.seed = 42;
        const Bytes out = SendThousandFrames(settings);
        const double lost = 1.0 - static_cast<double>(out.size()) / total;
        EXPECT_GE(lost, c.lost_low);
        EXPECT_LE(lost, c.lost_high);
        // Once bytes are lost, position i in the output need no longer match position i % 80 of
        // the frame.
        if (c.drop == 0.0) {
            std::size_t changed = 0;
            for (std::size_t i = 0; i < out.size(); ++i)
                changed += out[i] != pattern[i % 80] ? 1 : 0;
            EXPECT_GE(changed / total, c.changed_low);
            EXPECT_LE(changed / total, c.changed_high);
        }
        // Each run builds a new injector, so the random sequence starts again from the seed.
        EXPECT_EQ(SendThousandFrames(settings), out) << "same seed, same bytes";
        // At 0 and 1 chance plays no part in the losses, and another seed would give the same
        // bytes.
        if (c.drop > 0.0 && c.drop < 1.0) {
            settings.seed = 43;
            EXPECT_NE(SendThousandFrames(settings), out) << "another seed, other losses";
        }
    }
}

TEST(FaultInjector, LatencyHoldsAnswersBackAndSilenceEndsThem)
{
    FaultSettings settings;
    settings.latency = std::chrono::milliseconds(250);
    settings.silent_after = std::chrono::seconds(2);
    FaultInjector faults(settings);
    Bytes out;

    faults.Send(Bytes{1, 2, 3}, std::chrono::milliseconds(1000));
    faults.Send(Bytes{4, 5}, std::chrono::milliseconds(1100));
    ASSERT_TRUE(faults.NextDue().has_value());
    // The earliest answer counts: sent at 1000 with a latency of 250, it is due at 1250, the
    // second at 1350.
    EXPECT_EQ(*faults.NextDue(), std::chrono::milliseconds(1250));
    faults.TakeDue(std::chrono::milliseconds(1249), out);
    EXPECT_TRUE(out.empty());
    // An answer is handed out at its due time exactly, and it is added to what out already holds.
    faults.TakeDue(std::chrono::milliseconds(1250), out);
    EXPECT_EQ(out, (Bytes{1, 2, 3}));
    faults.TakeDue(std::chrono::milliseconds(1350), out);
    EXPECT_EQ(out, (Bytes{1, 2, 3, 4, 5}));

    // The time of sending decides: 1999 is still before the silence at 2000, so the byte arrives
    // although it is due only at 2249.
    faults.Send(Bytes{6}, std::chrono::milliseconds(1999));
    faults.Send(Bytes{7}, std::chrono::milliseconds(2000));
    faults.TakeDue(std::chrono::milliseconds(5000), out);
    EXPECT_EQ(out, (Bytes{1, 2, 3, 4, 5, 6})) << "nothing sent from the silent time on";
    EXPECT_FALSE(faults.NextDue().has_value());
}

}  // namespace
