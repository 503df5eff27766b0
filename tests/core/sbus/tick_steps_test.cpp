// SPDX-License-Identifier: GPL-3.0-or-later
#include "tick_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sbus;

namespace {

// Brings the link to a message code the way the gimbal does: by a matching echo or a save
// answer. Checksums are not looked at past the synchroniser, so these frames carry none.
void Receive(SbusLink& link, ToolCommand waitingFor, std::uint8_t echo, std::uint8_t saveStatus = 0)
{
    // The awaited command is set first because the link judges an echo against it: the same frame
    // would mean something else while another command is current.
    link.setCurrentCommand(waitingFor);
    // Bytes 0 and 1 are the header, byte 4 the save status and byte 36 the echo; the rest stay
    // zero.
    SbusFrame frame{};
    frame[0] = 0xBE;
    frame[1] = 0xA0;
    frame[4] = saveStatus;
    frame[36] = echo;
    link.HandleSbusFrame(frame);
}

TEST(TickSteps, FirstSaveHintAfterAResetIsReplacedOnce)
{
    SbusLink link;
    TickFlags flags;
    // Cleared so that the check below proves that RunStatusMessage arms the box load itself.
    flags.boxLoadArmed = false;

    Receive(link, ToolCommand::ReadMapEnd, 0xA1);
    EXPECT_EQ(RunStatusMessage(link, flags), StatusMessage::ConnectionNormal);
    // The replacement is written back to the link, not only returned, so the hint does not come up
    // again on the next tick.
    EXPECT_EQ(link.messageCode(), StatusMessage::ConnectionNormal);
    EXPECT_TRUE(flags.firstSaveHintShown);
    EXPECT_TRUE(flags.loadPending);
    EXPECT_TRUE(flags.boxLoadArmed);

    // The next read cycle's hint stays, tick after tick.
    Receive(link, ToolCommand::ReadMapEnd, 0xA1);
    // Both flags are cleared before each tick to show that a standing hint sets them again every
    // time, not just when it arrives.
    for (int tick = 0; tick < 30; ++tick) {
        flags.loadPending = false;
        flags.boxLoadArmed = false;
        EXPECT_EQ(RunStatusMessage(link, flags), StatusMessage::SaveHint);
        EXPECT_TRUE(flags.loadPending);
        EXPECT_TRUE(flags.boxLoadArmed);
    }

    // A reset brings the replacement back.
    ResetTickFlags(flags);
    // No new frame is needed: the link still holds the hint from the loop above, and the reset has
    // cleared firstSaveHintShown.
    EXPECT_EQ(RunStatusMessage(link, flags), StatusMessage::ConnectionNormal);
}

TEST(TickSteps, UploadCompleteStartsTheReadBack)
{
    SbusLink link;
    TickFlags flags;
    Receive(link, ToolCommand::WriteMapEnd, 0x21);
    // The echo that ends the write puts the link on ReadLiveLow. Only the tick that shows
    // UploadComplete moves it on to ReadMapLow, so the read-back depends on RunStatusMessage being
    // called.
    ASSERT_EQ(link.currentCommand(), ToolCommand::ReadLiveLow);
    EXPECT_EQ(RunStatusMessage(link, flags), StatusMessage::UploadComplete);
    EXPECT_EQ(link.currentCommand(), ToolCommand::ReadMapLow);
}

// An outcome stands at least 40 green ticks (2 s) before "Connection is normal..." returns, also
// where the read after a connection replaces its save hint at once; another message replaces it
// whenever it comes, and then has its own 40 ticks.
TEST(TickSteps, OutcomesStayFortyTicksUnlessAnotherMessageReplacesThem)
{
    {
        SCOPED_TRACE("saved");
        SbusLink link;
        TickFlags flags;
        Receive(link, ToolCommand::ReadLiveLow, 0xC1, 0x02);
        for (int tick = 0; tick < kOutcomeHoldTicks; ++tick)
            ASSERT_EQ(RunStatusMessage(link, flags), StatusMessage::SavedOk) << "tick " << tick;
        // The link's own code is already back to normal by the last held tick. What keeps the
        // outcome on show is the hold in TickFlags, so the returned message and messageCode() can
        // differ.
        EXPECT_EQ(link.messageCode(), StatusMessage::ConnectionNormal);
        EXPECT_EQ(RunStatusMessage(link, flags), StatusMessage::ConnectionNormal);
    }
    {
        SCOPED_TRACE("updating, then the first save hint");
        SbusLink link;
        TickFlags flags;
        Receive(link, ToolCommand::ReadMapLow, 0x99);
        for (int tick = 0; tick < 3; ++tick)
            ASSERT_EQ(RunStatusMessage(link, flags), StatusMessage::Updating);
        Receive(link, ToolCommand::ReadMapEnd, 0xA1);
        // The count runs on from the first Updating tick: 3 ticks before the hint and 37 after it
        // make the 40. The hint would be replaced by ConnectionNormal, and that does not cut an
        // outcome short.
        for (int tick = 3; tick < kOutcomeHoldTicks; ++tick)
            ASSERT_EQ(RunStatusMessage(link, flags), StatusMessage::Updating) << "tick " << tick;
        EXPECT_TRUE(flags.loadPending) << "the boxes are loaded meanwhile";
        EXPECT_EQ(RunStatusMessage(link, flags), StatusMessage::ConnectionNormal);
    }
    {
        SCOPED_TRACE("saved, replaced by a failure");
        SbusLink link;
        TickFlags flags;
        Receive(link, ToolCommand::ReadLiveLow, 0xC1, 0x02);
        // 25 ticks leave the hold unfinished. The failure neither waits for the other 15 nor
        // inherits them, as the full count below shows.
        for (int tick = 0; tick < 25; ++tick)
            ASSERT_EQ(RunStatusMessage(link, flags), StatusMessage::SavedOk);
        link.requestSave();
        Receive(link, ToolCommand::ReadLiveLow, 0xC1, 0x82);
        for (int tick = 0; tick < kOutcomeHoldTicks; ++tick)
            ASSERT_EQ(RunStatusMessage(link, flags), StatusMessage::SaveFailed) << "tick " << tick;
        EXPECT_EQ(RunStatusMessage(link, flags), StatusMessage::ConnectionNormal);
    }
    {
        SCOPED_TRACE("upload complete, replaced by the read-back's texts");
        SbusLink link;
        TickFlags flags;
        // With the first hint marked as shown, the one at the end of this read-back stays a
        // SaveHint instead of turning into ConnectionNormal.
        flags.firstSaveHintShown = true;
        Receive(link, ToolCommand::WriteMapEnd, 0x21);
        EXPECT_EQ(RunStatusMessage(link, flags), StatusMessage::UploadComplete);
        Receive(link, ToolCommand::ReadMapLow, 0x99);
        EXPECT_EQ(RunStatusMessage(link, flags), StatusMessage::Updating);
        Receive(link, ToolCommand::ReadMapEnd, 0xA1);
        // Twice the hold time shows that a SaveHint does not expire the way an outcome does.
        for (int tick = 0; tick < 2 * kOutcomeHoldTicks; ++tick)
            ASSERT_EQ(RunStatusMessage(link, flags), StatusMessage::SaveHint) << "tick " << tick;
    }
}

TEST(TickSteps, SaveAnswersAreShown)
{
    struct Case {
        std::uint8_t saveStatus;
        StatusMessage expected;
    };
    // The two answers share the echo 0xC1 and differ only in the top bit of the status byte, 0x02
    // against 0x82.
    for (const Case& c : {Case{0x02, StatusMessage::SavedOk}, Case{0x82, StatusMessage::SaveFailed}}) {
        SbusLink link;
        TickFlags flags;
        link.requestSave();
        Receive(link, ToolCommand::ReadLiveLow, 0xC1, c.saveStatus);
        EXPECT_EQ(RunStatusMessage(link, flags), c.expected);
        // A failed save ends the request just as a successful one does.
        EXPECT_EQ(link.saveRequest(), 0);
    }
}

TEST(TickSteps, BoxLoadRunsOncePerPendingLoadAndOnlyWhileArmed)
{
    struct Case {
        bool loadPending;
        bool boxLoadArmed;
        bool load;
    };
    const Case cases[] = {
        {false, true, false},
        {true, false, false},
        {true, true, true},
    };
    for (const Case& c : cases) {
        TickFlags flags;
        flags.loadPending = c.loadPending;
        flags.boxLoadArmed = c.boxLoadArmed;
        EXPECT_EQ(TakeBoxLoad(flags), c.load);
        // A pending load is used up even when the box load is not armed, as in the second case: it
        // is dropped, not kept until arming returns.
        EXPECT_FALSE(flags.loadPending);
        // TakeBoxLoad reads the arming but does not change it, so one arming can serve several
        // loads.
        EXPECT_EQ(flags.boxLoadArmed, c.boxLoadArmed);
    }
}

// A reset leaves the arming, and forgets a held outcome: it is not shown again when the link
// returns.
TEST(TickSteps, ResetLeavesArmingAndForgetsTheHeldOutcome)
{
    // The pending load and the shown hint start out true so that the reset has something to clear;
    // the arming starts out false and has to stay so. The last member is a SavedOk hold still
    // under way.
    TickFlags flags{true, false, true, {StatusMessage::SavedOk, 7}};
    ResetTickFlags(flags);
    EXPECT_FALSE(flags.loadPending);
    EXPECT_FALSE(flags.firstSaveHintShown);
    EXPECT_FALSE(flags.boxLoadArmed);
    SbusLink link;
    // Had the hold survived the reset, this tick would still return SavedOk, although the new link
    // has received no save answer.
    EXPECT_EQ(RunStatusMessage(link, flags), StatusMessage::ConnectionNormal);
}

}  // namespace
