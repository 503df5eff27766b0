// SPDX-License-Identifier: GPL-3.0-or-later
// The status field's history: each text once for each time it appears, with its time, the last
// 50 kept, oldest first.
#include "status_history.h"

#include <gtest/gtest.h>

namespace {

// Adds texts to a StatusHistory with explicit times, so the expected lines do not depend on the
// clock. Add returns false for a text that repeats the latest one, and true again once another
// text has come between.
TEST(StatusHistoryTest, KeepsEachAppearanceOnceAndTheLastFifty)
{
    StatusHistory history;
    const QTime noon(12, 0, 0);
    EXPECT_TRUE(history.Add(QStringLiteral("Connection Interrupt..."), noon));
    EXPECT_FALSE(history.Add(QStringLiteral("Connection Interrupt..."), noon.addSecs(1)));
    EXPECT_TRUE(history.Add(QStringLiteral("Param saved successfully"), noon.addSecs(2)));
    EXPECT_TRUE(history.Add(QStringLiteral("Connection Interrupt..."), noon.addSecs(3)));
    EXPECT_EQ(history.Lines(), QStringList({QStringLiteral("12:00:00  Connection Interrupt..."),
                                            QStringLiteral("12:00:02  Param saved successfully"),
                                            QStringLiteral("12:00:03  Connection Interrupt...")}));

    // Three lines are already held, so 63 are added in all and the oldest 13 drop out: the three
    // above and texts 0 to 9. Text 10 is stamped 20 s after noon, text 59 69 s after.
    for (int text = 0; text < 60; ++text)
        history.Add(QString::number(text), noon.addSecs(10 + text));
    ASSERT_EQ(history.Size(), StatusHistory::kKept);
    EXPECT_EQ(history.Lines().front(), QStringLiteral("12:00:20  10"));
    EXPECT_EQ(history.Lines().back(), QStringLiteral("12:01:09  59"));
}

}  // namespace
