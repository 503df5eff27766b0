// SPDX-License-Identifier: GPL-3.0-or-later
#include "answer_paint_hold.h"

#include "colour_widget.h"
#include "wait_until.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <chrono>

namespace {

using std::chrono::milliseconds;

// Each test shows a small window with a hold on it, then counts paints around Hold and Release.
// The window notes how often it was painted and in which colour, so a paint that was held back or
// came too early shows up in those two values.
class AnswerPaintHoldTest : public ::testing::Test {
protected:
    // The caller picks the longest wait: 20 s outlasts a test, so only Release can end the hold,
    // while 50 ms lets it run out. A failed assertion here leaves only this helper, so callers
    // wrap it in ASSERT_NO_FATAL_FAILURE.
    void ShowWindow(milliseconds longest)
    {
        window_.resize(40, 30);
        hold_ = new AnswerPaintHold(&window_, longest);
        window_.show();
        ASSERT_TRUE(WaitUntil([&] { return window_.paints > 0; }));
    }

    ColourWidget window_;
    AnswerPaintHold* hold_ = nullptr;
};

TEST_F(AnswerPaintHoldTest, TheTicksChangesAndTheAnswersAreOnePaintWhenTheAnswerComes)
{
    ASSERT_NO_FATAL_FAILURE(ShowWindow(std::chrono::seconds(20)));
    const int before = window_.paints;
    hold_->Hold();
    window_.SetColour(Qt::red);
    ServeEventsFor(milliseconds(100));
    EXPECT_EQ(window_.paints, before);

    window_.SetColour(Qt::green);
    hold_->Release();
    // No events are served after Release, so the paint must have happened inside that call.
    EXPECT_EQ(window_.painted, QColor(Qt::green));
    EXPECT_EQ(window_.paints, before + 1);
    EXPECT_FALSE(hold_->IsHolding());
    // Grabbing renders the window again, so it has to come after the paint count is checked.
    EXPECT_EQ(window_.grab().toImage().pixelColor(20, 15), QColor(Qt::green));
}

TEST_F(AnswerPaintHoldTest, WithoutAnAnswerTheHeldChangeIsPaintedAfterTheLongestWait)
{
    ASSERT_NO_FATAL_FAILURE(ShowWindow(milliseconds(50)));
    hold_->Hold();
    window_.SetColour(Qt::blue);
    ASSERT_TRUE(WaitUntil([&] { return window_.painted == QColor(Qt::blue); }));
    EXPECT_FALSE(hold_->IsHolding());
}

TEST_F(AnswerPaintHoldTest, AnAnswerAfterAQuietTickPaintsNothingExtra)
{
    ASSERT_NO_FATAL_FAILURE(ShowWindow(std::chrono::seconds(20)));
    const int before = window_.paints;
    hold_->Hold();
    hold_->Release();
    hold_->Release();
    ServeEventsFor(milliseconds(50));
    EXPECT_EQ(window_.paints, before);

    // Not holding: a change is painted as usual.
    window_.SetColour(Qt::yellow);
    ASSERT_TRUE(WaitUntil([&] { return window_.painted == QColor(Qt::yellow); }));
}

}  // namespace
