// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_history.h"

#include <gtest/gtest.h>

#include <string>

using namespace messages;

namespace {

// Past its capacity the history keeps the newest texts in the order they came, each with its own
// time and colour; blank texts (a cleared line) are not messages.
TEST(MessageHistory, KeepsTheNewestInOrderAndDropsTheOldestWhenFull)
{
    MessageHistory history(3);
    EXPECT_TRUE(history.Empty());
    EXPECT_FALSE(history.Add(1, " ", 0));
    EXPECT_FALSE(history.Add(2, "", 0));
    EXPECT_TRUE(history.Empty());

    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(history.Add(100 * i, "text " + std::to_string(i), static_cast<std::uint32_t>(i)));
    ASSERT_EQ(history.Size(), 3u);
    EXPECT_EQ(history.At(0), (Message{300, "text 3", 3}));
    EXPECT_EQ(history.At(2), (Message{500, "text 5", 5}));
    EXPECT_EQ(history.Newest(), history.At(2));

    // The same text again is a message of its own: it happened again.
    history.Add(600, "text 5", 5);
    EXPECT_EQ(history.At(1).text, "text 5");
    EXPECT_EQ(history.Newest().time_ms, 600);

    history.Clear();
    EXPECT_TRUE(history.Empty());
    history.Add(700, "after clearing", 0);
    EXPECT_EQ(history.Size(), 1u);
}

TEST(MessageHistory, HoldsFiveHundredAndNeverLessThanOne)
{
    MessageHistory history(500);
    for (int i = 0; i < 1234; ++i)
        history.Add(i, std::to_string(i), 0);
    EXPECT_EQ(history.Size(), 500u);
    EXPECT_EQ(history.At(0).text, "734");

    MessageHistory none(0);
    none.Add(1, "one", 0);
    none.Add(2, "two", 0);
    ASSERT_EQ(none.Size(), 1u);
    EXPECT_EQ(none.Newest().text, "two");
}

}  // namespace
