// SPDX-License-Identifier: GPL-3.0-or-later
#include "sbus_link.h"

#include "hex_bytes.h"

#include "sbus_host_frames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace sbus;

namespace {

// Frame layout in the hex texts below:
// header | bytes 2-3 | 4 save | bytes 5-27 | 28-29 yaw | 30-31 roll | 32-33 pitch | 34-35 | 36 command | 37-44 data |
// CRC

// Gimbal answers.
const char kEcho99MapLow[] =
    "BEA0 0000 00 0000000000000000000000000000000000000000000000 3412 1027 FFFF 0000 99 0000000005000007 94A0";
// The data bytes are map entries 8 to 15: 0, 2, 6, 1, 3, 4, 0, 0. The attitude bytes all differ,
// so a swapped pair or byte order would show.
const char kEchoA0MapHigh[] =
    "BEA0 0000 00 0000000000000000000000000000000000000000000000 0201 0403 0605 0000 A0 0002060103040000 F90F";
// Data bytes of FF would spoil the read-back map if this answer were taken for map entries.
const char kEchoA1[] =
    "BEA0 0000 00 0000000000000000000000000000000000000000000000 0000 0000 0000 0000 A1 FFFFFFFFFFFFFFFF AAB9";
// Unread bytes carry rubbish here; nothing may depend on them.
const char kEchoC0LiveLow[] =
    "BEA0 5A5A 00 0102030405060708090A0B0C0D0E0F1011121314151617 0000 0000 0000 7777 C0 010203049C060708 0877";
// Data bytes are live values 9 to 16; the second, 0x78, is 120. Roll is 10 27, low byte first, so
// 0x2710 or 10000.
const char kEchoC1LiveHigh[] =
    "BEA0 0000 00 0000000000000000000000000000000000000000000000 0000 1027 0000 0000 C1 09780B0C0D0E0F10 71FA";
// The three write answers carry FF as data, so copying it into the read-back map would be noticed.
const char kEcho19[] =
    "BEA0 0000 00 0000000000000000000000000000000000000000000000 0000 0000 0000 0000 19 FFFFFFFFFFFFFFFF C8F6";
const char kEcho20[] =
    "BEA0 0000 00 0000000000000000000000000000000000000000000000 0000 0000 0000 0000 20 FFFFFFFFFFFFFFFF FE28";
const char kEcho21[] =
    "BEA0 0000 00 0000000000000000000000000000000000000000000000 0000 0000 0000 0000 21 FFFFFFFFFFFFFFFF 150B";
// Yaw 0x1111 and live values of 0x7F are there to be ignored: they must not appear in the link
// when this answer does not match its command.
const char kEchoC0Yaw1111[] =
    "BEA0 0000 00 0000000000000000000000000000000000000000000000 1111 0000 0000 0000 C0 7F7F7F7F7F7F7F7F F088";
// Byte 4 reports the store: 82 is a failure, 02 in the next frame a success, and 01 after it
// leaves the request pending.
const char kEchoC0Save82[] =
    "BEA0 0000 82 0000000000000000000000000000000000000000000000 0000 0000 0000 0000 C0 0000000000000000 95C6";
const char kEchoC0Save02[] =
    "BEA0 0000 02 0000000000000000000000000000000000000000000000 0000 0000 0000 0000 C0 0000000000000000 7EBF";
const char kEchoC0Save01[] =
    "BEA0 0000 01 0000000000000000000000000000000000000000000000 0000 0000 0000 0000 C0 0000000000000000 A7BE";
// Matches the first read command and reports a finished store at once, so both paths run on one
// frame.
const char kEcho99Save02[] =
    "BEA0 0000 02 0000000000000000000000000000000000000000000000 0000 0000 0000 0000 99 0000000000000000 B044";

// Host frames.
const char kHost19Defaults[] =
    "ABCD 0000 00 0000000000000000000000000000000000000000000000 0000 0000 0000 0000 19 0000000005000007 5723";
// The high half of the map, entries 8 to 15. Pitch is entry 9 with channel 2, yaw entry 13 with
// channel 4.
const char kHost20Defaults[] =
    "ABCD 0000 00 0000000000000000000000000000000000000000000000 0000 0000 0000 0000 20 0002060103040000 AD10";
// Byte 4 is 02 while a save is requested; the map bytes are zero because no channel has been set.
const char kHost19Save[] =
    "ABCD 0000 02 0000000000000000000000000000000000000000000000 0000 0000 0000 0000 19 0000000000000000 FA60";
const char kHost99Save[] =
    "ABCD 0000 02 0000000000000000000000000000000000000000000000 0000 0000 0000 0000 99 0000000000000000 45D2";

// One tick and the gimbal's answer to it: the frame the tool must send, then what the answer
// must do.
struct Step {
    const char* sent;
    const char* answer;
    // False stands for a valid answer that does not belong to the command being sent.
    bool matched;
    StatusMessage message;
};

// Frames are built and answered in turn, as on the real link. A matching answer moves the link to
// its next command, and that move is seen in the frame the next step expects, so the order of the
// steps matters.
void RunSteps(SbusLink& link, const std::vector<Step>& steps)
{
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const Step& step = steps[i];
        EXPECT_EQ(link.BuildSbusFrame(), HexFrame(step.sent));
        EXPECT_EQ(link.HandleSbusFrame(HexFrame(step.answer)), step.matched);
        EXPECT_EQ(link.messageCode(), step.message);
        // Building the frame raised the count, and the valid answer must have set it back.
        EXPECT_EQ(link.silenceTicks(), 0);
    }
}

// The factory assignment. Mode and tracking fall into the low half of the map, entries 4 and 7,
// sent with command 19; the other five fall into the high half, sent with command 20.
void SetDefaultAssignment(SbusLink& link)
{
    link.setOutgoingChannel(GimbalFunction::Pitch, 2);
    link.setOutgoingChannel(GimbalFunction::Yaw, 4);
    link.setOutgoingChannel(GimbalFunction::Mode, 5);
    link.setOutgoingChannel(GimbalFunction::Tracking, 7);
    link.setOutgoingChannel(GimbalFunction::StepZoom, 1);
    link.setOutgoingChannel(GimbalFunction::LinearZoom, 3);
    link.setOutgoingChannel(GimbalFunction::PhotoRecord, 6);
}

TEST(SbusLink, ReadCycleReadsTheMapThenAlternatesLiveReads)
{
    SbusLink link;
    RunSteps(link, {
                       {kHost99, kEcho99MapLow, true, StatusMessage::Updating},
                       {kHostA0, kEchoA0MapHigh, true, StatusMessage::Updating},
                       {kHostA1, kEchoA1, true, StatusMessage::SaveHint},
                       {kHostC0, kEchoC0LiveLow, true, StatusMessage::SaveHint},
                       {kHostC1, kEchoC1LiveHigh, true, StatusMessage::SaveHint},
                   });
    // After the second live read the cycle returns to the first one, not to the map.
    EXPECT_EQ(link.BuildSbusFrame(), HexFrame(kHostC0));

    // Entries 0 to 7 come from the 99 answer and 8 to 15 from the A0 answer; the index is the
    // function and the value its channel, with 0 for none.
    const ChannelMap expectedMap = {0, 0, 0, 0, 5, 0, 0, 7, 0, 2, 6, 1, 3, 4, 0, 0};
    EXPECT_EQ(link.readBackMap(), expectedMap);
    EXPECT_EQ(link.readBackChannel(GimbalFunction::Yaw), 4);
    // Live values are signed bytes: 0x9C reads as -100, not 156.
    const LiveValues expectedLive = {1, 2, 3, 4, -100, 6, 7, 8, 9, 120, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(link.liveValues(), expectedLive);
    EXPECT_EQ(link.liveValue(GimbalFunction::Pitch), 120);
    // The attitude of the last matching frame: roll 0x2710, the rest 0.
    EXPECT_EQ(link.attitude().roll, 10000);
    EXPECT_EQ(link.attitude().yaw, 0);
    EXPECT_EQ(link.attitude().pitch, 0);
}

TEST(SbusLink, AttitudeIsUnsignedLittleEndian)
{
    SbusLink link;
    // A new link already waits for the 99 answer, so this one matches without a frame having been
    // built.
    EXPECT_TRUE(link.HandleSbusFrame(HexFrame(kEcho99MapLow)));
    EXPECT_EQ(link.attitude().yaw, 0x1234);
    EXPECT_EQ(link.attitude().roll, 0x2710);
    // FF FF stays 65535; read as a signed number it would be -1.
    EXPECT_EQ(link.attitude().pitch, 65535);
}

TEST(SbusLink, WriteCycleSendsTheMapAndEndsInLiveReads)
{
    SbusLink link;
    SetDefaultAssignment(link);
    // Choosing this command starts the write cycle 19, 20, 21, and matching answers carry it on
    // from there into the live reads.
    link.setCurrentCommand(ToolCommand::WriteMapLow);
    RunSteps(link, {
                       {kHost19Defaults, kEcho19, true, StatusMessage::Uploading},
                       {kHost20Defaults, kEcho20, true, StatusMessage::Uploading},
                       {kHost21, kEcho21, true, StatusMessage::UploadComplete},
                       {kHostC0, kEchoC0LiveLow, true, StatusMessage::UploadComplete},
                   });
    // The live reads alternate here as they do after a read cycle, and they leave the message at
    // UploadComplete.
    EXPECT_EQ(link.BuildSbusFrame(), HexFrame(kHostC1));
    // The data fields of write echoes are not a read-back.
    EXPECT_EQ(link.readBackMap(), ChannelMap{});
}

TEST(SbusLink, NonMatchingEchoOnlyFeedsTheWatchdogAndTheSaveStatus)
{
    struct Case {
        const char* answer;
        bool saveRequested;
        StatusMessage message;
        std::uint8_t saveRequest;
    };
    // The link waits for the 19 answer, so none of these C0 answers match. Their save byte still
    // counts: 01 keeps the request at 2, while 02 and 82 both end it with a message of their own.
    const Case cases[] = {
        {kEchoC0Yaw1111, false, StatusMessage::ConnectionNormal, 0},
        {kEchoC0Save01, true, StatusMessage::ConnectionNormal, 2},
        {kEchoC0Save02, true, StatusMessage::SavedOk, 0},
        {kEchoC0Save82, true, StatusMessage::SaveFailed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        SbusLink link;
        SetDefaultAssignment(link);
        link.setCurrentCommand(ToolCommand::WriteMapLow);
        if (c.saveRequested)
            link.requestSave();
        link.BuildSbusFrame();
        // One build takes the count from its start of 20 to 21, so the 0 checked below can only
        // come from the answer.
        ASSERT_EQ(link.silenceTicks(), 21);

        EXPECT_FALSE(link.HandleSbusFrame(HexFrame(c.answer)));
        EXPECT_EQ(link.silenceTicks(), 0);
        EXPECT_EQ(link.messageCode(), c.message);
        EXPECT_EQ(link.saveRequest(), c.saveRequest);
        // An answer to another command must not move the cycle on, or the low half of the map
        // would be skipped without confirmation.
        EXPECT_EQ(link.currentCommand(), ToolCommand::WriteMapLow);
        EXPECT_EQ(link.liveValues(), LiveValues{});
        EXPECT_EQ(link.attitude().yaw, 0);
    }
}

TEST(SbusLink, SaveRequestTravelsInEveryFrameUntilAnswered)
{
    SbusLink link;
    link.requestSave();
    EXPECT_EQ(link.BuildSbusFrame(), HexFrame(kHost99Save));
    // Changing the command leaves the request standing, so the next frame carries the save byte
    // again.
    link.setCurrentCommand(ToolCommand::WriteMapLow);
    EXPECT_EQ(link.BuildSbusFrame(), HexFrame(kHost19Save));

    // A matching echo that also reports the store: the echo's message comes last.
    link.setCurrentCommand(ToolCommand::ReadMapLow);
    EXPECT_TRUE(link.HandleSbusFrame(HexFrame(kEcho99Save02)));
    EXPECT_EQ(link.messageCode(), StatusMessage::Updating);
    EXPECT_EQ(link.saveRequest(), 0);
    // With the request answered the save byte is gone, and the match has moved the cycle on to A0.
    EXPECT_EQ(link.BuildSbusFrame(), HexFrame(kHostA0));
}

TEST(SbusLink, ResetReturnsToTheStartOfTheReadCycle)
{
    SbusLink link;
    // Five matching answers in cycle order fill the map, the live values and the attitude, so that
    // the checks below can tell what was cleared from what was never set.
    link.HandleSbusFrame(HexFrame(kEcho99MapLow));
    link.HandleSbusFrame(HexFrame(kEchoA0MapHigh));
    link.HandleSbusFrame(HexFrame(kEchoA1));
    link.HandleSbusFrame(HexFrame(kEchoC0LiveLow));
    link.HandleSbusFrame(HexFrame(kEchoC1LiveHigh));
    SetDefaultAssignment(link);
    link.requestSave();

    link.ResetLink();
    EXPECT_EQ(link.currentCommand(), ToolCommand::ReadMapLow);
    EXPECT_EQ(link.readBackMap(), ChannelMap{});
    EXPECT_EQ(link.outgoingMap(), ChannelMap{});
    EXPECT_EQ(link.saveRequest(), 0);
    EXPECT_EQ(link.messageCode(), StatusMessage::ConnectionNormal);
    // The count returns to 20, not 0: after a reset a single unanswered frame is enough to reach
    // the limit of 21.
    EXPECT_EQ(link.silenceTicks(), 20);
    // Live values and attitude survive a reset.
    EXPECT_EQ(link.liveValue(GimbalFunction::Mode), -100);
    EXPECT_EQ(link.liveValue(GimbalFunction::Pitch), 120);
    EXPECT_EQ(link.attitude().roll, 10000);
    EXPECT_EQ(link.BuildSbusFrame(), HexFrame(kHost99));
}

TEST(SbusLink, SilenceTicksCountFramesBuiltAndStopAt21)
{
    SbusLink link;
    EXPECT_EQ(link.silenceTicks(), 20);
    // The first build goes from 20 to 21 and the later ones stay there, so the counter cannot wrap
    // round to a small value.
    const std::uint8_t afterEachBuild[] = {21, 21, 21};
    for (std::uint8_t expected : afterEachBuild) {
        link.BuildSbusFrame();
        EXPECT_EQ(link.silenceTicks(), expected);
    }

    // A new link waits for 99, so this C0 answer does not match, but as a valid frame it resets
    // the count.
    link.HandleSbusFrame(HexFrame(kEchoC0Yaw1111));
    EXPECT_EQ(link.silenceTicks(), 0);
    for (int tick = 1; tick <= 25; ++tick) {
        link.BuildSbusFrame();
        // From 0 it takes 21 builds to reach the limit; ticks 22 to 25 check that it holds.
        EXPECT_EQ(link.silenceTicks(), std::min(tick, 21));
    }
}

TEST(SbusLink, FeedFindsEveryValidFrameInAnyChunking)
{
    // Three frames of 47 bytes, 141 in all, in the order of the read cycle so that each one
    // matches when it arrives.
    const std::vector<std::uint8_t> stream = [] {
        std::vector<std::uint8_t> bytes;
        for (const char* frame : {kEcho99MapLow, kEchoA0MapHigh, kEchoA1})
            for (std::uint8_t b : HexFrame(frame))
                bytes.push_back(b);
        return bytes;
    }();
    // The sizes 46, 47 and 48 cut just before, at and just after a frame's end, and 141 hands over
    // everything at once. The smaller ones need the link to keep an unfinished frame between
    // calls.
    for (std::size_t chunk : {1u, 2u, 7u, 46u, 47u, 48u, 100u, 141u}) {
        SCOPED_TRACE("chunk " + std::to_string(chunk));
        SbusLink link;
        SbusFeedResult total;
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            // The last chunk is cut to what is left: with 100, the second call gets 41 bytes.
            const std::size_t count = std::min(chunk, stream.size() - at);
            const SbusFeedResult result = link.FeedSbusBytes(std::span(stream.data() + at, count));
            // One call may complete no frame or several, as 100 bytes hold two frames and 6 bytes
            // of the third, so the results are added up.
            total.validFrames += result.validFrames;
            total.matchedFrames += result.matchedFrames;
        }
        EXPECT_EQ(total.validFrames, 3u);
        EXPECT_EQ(total.matchedFrames, 3u);
        EXPECT_EQ(link.currentCommand(), ToolCommand::ReadLiveLow);
        EXPECT_EQ(link.messageCode(), StatusMessage::SaveHint);
    }
}

TEST(SbusLink, FeedDropsFramesWithAWrongChecksum)
{
    // The tail of a frame, then the A0 answer with one data bit flipped: nothing valid, and
    // the watchdog keeps counting.
    std::vector<std::uint8_t> chunk = HexBytes("0000 A1 0000000000000000 F9CE");
    auto damaged = HexFrame(kEchoA0MapHigh);
    // Byte 40 is the fourth data byte, map entry 11, which changes from 1 to 0. The checksum at
    // the end stays as it was and no longer fits.
    damaged[40] ^= 0x01;
    chunk.insert(chunk.end(), damaged.begin(), damaged.end());

    SbusLink link;
    // The link is made to wait for this very answer, so that only the checksum can be the cause of
    // its being dropped.
    link.setCurrentCommand(ToolCommand::ReadMapHigh);
    link.BuildSbusFrame();
    SbusFeedResult result = link.FeedSbusBytes(chunk);
    // Bytes that form no valid frame must not look like a living link, so the count stays at the
    // 21 reached by the build.
    EXPECT_EQ(result.validFrames, 0u);
    EXPECT_EQ(link.silenceTicks(), 21);

    // The A1 answer behind it is valid but does not match the command still waiting for A0.
    result = link.FeedSbusBytes(HexBytes(kEchoA1));
    // The valid frame is found although damaged bytes came before it in the earlier call. It
    // resets the count but leaves the command and the map alone.
    EXPECT_EQ(result.validFrames, 1u);
    EXPECT_EQ(result.matchedFrames, 0u);
    EXPECT_EQ(link.currentCommand(), ToolCommand::ReadMapHigh);
    EXPECT_EQ(link.readBackMap(), ChannelMap{});
    EXPECT_EQ(link.silenceTicks(), 0);
}

}  // namespace
