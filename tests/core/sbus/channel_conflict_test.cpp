// SPDX-License-Identifier: GPL-3.0-or-later
#include "channel_conflict.h"

#include <gtest/gtest.h>

#include <optional>

using namespace sbus;

namespace {

// Box indices in row order: pitch, yaw, mode, tracking, step zoom, linear zoom, photo/record.
// The gimbal reported the factory assignment: pitch 2, yaw 4, mode 5, tracking 7, step zoom 1,
// linear zoom 3, photo/record 6 (entries 9, 13, 4, 7, 11, 12, 10).
const ChannelMap kFactoryReadBack = {0, 0, 0, 0, 5, 0, 0, 7, 0, 2, 6, 1, 3, 4, 0, 0};

TEST(ChannelConflict, ChoiceOnAnotherBoxesChannelGoesBackToTheGimbalsChannel)
{
    struct Case {
        const char* name;
        std::array<int, kChannelRowCount> boxes;  // after the change
        std::size_t row;
        ChannelMap readBack;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"pitch onto yaw's channel", {3, 3, 4, 6, 0, 2, 5}, 0, kFactoryReadBack, 1},
        {"tracking onto photo/record's channel", {1, 3, 4, 5, 0, 2, 5}, 3, kFactoryReadBack, 6},
        {"step zoom onto pitch's channel", {1, 3, 4, 6, 1, 2, 5}, 4, kFactoryReadBack, 0},
        {"before any read-back", {0, 0, 0, 0, 0, 0, 0}, 2, ChannelMap{}, -1},
        {"a free channel stands", {8, 3, 4, 6, 0, 2, 5}, 0, kFactoryReadBack, std::nullopt},
        {"the last channel stands", {1, 3, 4, 6, 0, 17, 5}, 5, kFactoryReadBack, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChannelConflictCorrection(c.boxes, c.row, c.boxes[c.row], c.readBack), c.expected);
    }
}

}  // namespace
