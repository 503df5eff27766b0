// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress_indication.h"

#include <gtest/gtest.h>

using namespace gimbal;

namespace {

// The state alone picks the lamp colour; the percentage counts in state 1 only and is passed on
// unlimited, even at 255.
TEST(ProgressIndication, LampColourAndBarPositionByState)
{
    struct Case {
        std::uint8_t state;
        std::uint8_t percent;
        // Red is the low byte and blue the high one. An empty value means that the state sets no
        // colour.
        std::optional<std::uint32_t> lamp;
        std::int32_t position;
    };
    const Case cases[] = {
        {1, 40, 0xFF00FF, 40},                            // magenta, the gimbal's percentage
        {1, 255, 0xFF00FF, 255},  {2, 7, 0xFF0000, 100},  // blue, full whatever byte 61 holds
        {3, 50, 0x0000FF, 0},                             // red, empty
        {0, 50, std::nullopt, 0}, {7, 99, std::nullopt, 0}, {255, 1, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        // Cast because gtest would print the byte as a character.
        SCOPED_TRACE(static_cast<int>(c.state));
        const ProgressIndication indication = ProgressFromState(c.state, c.percent);
        EXPECT_EQ(indication.lamp_colour, c.lamp);
        EXPECT_EQ(indication.bar_position, c.position);
    }
}

}  // namespace
