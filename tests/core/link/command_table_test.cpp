// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_table.h"

#include "control_ids.h"
#include "gimbal_view.h"
#include "text_ids.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace gimbal;
using namespace texts;

namespace {

// Checks the command table through each way into it: by acknowledgement byte, by button, by code
// and by name; the gimbal state texts are checked apart. The expected rows are written out as
// literal codes, so a changed entry fails against them and not against itself. Lookups by button
// and by name are compared by pointer with the lookup by code, which ties the three to one entry.
struct AckCase {
    std::uint8_t ack;
    std::uint8_t command;
    bool succeeded;
    int text;
    std::uint32_t colour;
};

TEST(CommandTable, AcknowledgementsShowTheirOwnTextInTheirColour)
{
    // A failure is the command code plus 128: 136 = 8 + 128 has to lead to command 8 with
    // succeeded false. Red sits in the low byte of a colour, so 0x0000FF is red and 0x000000
    // black.
    const AckCase cases[] = {
        {1, 1, true, IDS_GIMBAL_RUN_OK, 0x000000},
        {129, 1, false, IDS_GIMBAL_RUN_FAILED, 0x0000FF},  // red
        {2, 2, true, IDS_GIMBAL_STOP_OK, 0x000000},
        {130, 2, false, IDS_GIMBAL_STOP_FAILED, 0x0000FF},
        {3, 3, true, IDS_SAVE_TO_FLASH_OK, 0x000000},
        {7, 7, true, IDS_GYRO_CALIBRATION_OK, 0x000000},
        // not IDS_GYRO_CALIBRATION_OK, although the words are the same
        {8, 8, true, IDS_GYRO_ADVANCED_CALIBRATION_OK, 0x000000},
        {136, 8, false, IDS_GYRO_ADVANCED_CALIBRATION_FAILED, 0x0000FF},
        {6, 6, true, IDS_ACC_ADVANCED_CALIBRATION_OK, 0x000000},
        {134, 6, false, IDS_ACC_ADVANCED_CALIBRATION_FAILED, 0x0000FF},
        {11, 11, true, IDS_TEST3_OK, 0x000000},
        {139, 11, false, IDS_TEST3_FAILED, 0x0000FF},
        {17, 17, true, IDS_CAMERA_PHOTO_OK, 0x000000},
        {22, 22, true, IDS_CAMERA_FOCUS_OK, 0x000000},
        {25, 25, true, IDS_CAMERA_AUX3_OK, 0x000000},
        {153, 25, false, IDS_CAMERA_AUX3_FAILED, 0x0000FF},
    };
    for (const AckCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ack));
        const auto ack = LookupAcknowledgement(c.ack);
        // Ends the test when the lookup is empty, because the lines below dereference the result.
        ASSERT_TRUE(ack.has_value());
        EXPECT_EQ(ack->command->code, c.command);
        EXPECT_EQ(ack->succeeded, c.succeeded);
        EXPECT_EQ(ack->text_number, c.text);
        EXPECT_EQ(ack->colour, c.colour);
    }
}

TEST(CommandTable, OnlyTheTwentyCodesAndTheirFailuresAreAcknowledgements)
{
    // Filled with each code and its failure: 1 to 11 and 17 to 25 are 20 codes, which makes 40
    // recognised values out of 256.
    std::set<int> recognised;
    for (int code = 1; code <= 11; ++code)
        recognised.insert({code, code + 128});
    for (int code = 17; code <= 25; ++code)
        recognised.insert({code, code + 128});
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end. Going through the whole byte range also covers the gaps, such as 0, 12 to 16, 128 and
    // 154 to 255.
    for (int ack = 0; ack <= 255; ++ack) {
        SCOPED_TRACE(ack);
        EXPECT_EQ(LookupAcknowledgement(static_cast<std::uint8_t>(ack)).has_value(), recognised.count(ack) == 1);
    }
}

TEST(CommandTable, ButtonsConfirmationsAndPendingTexts)
{
    struct Row {
        int button;
        std::uint8_t code;
        int caption;
        int question;
        bool gated;
        int pending;
    };
    // A caption and question of 0 stand for a command without a confirmation. Commands 4 to 8 have
    // both texts, and of these only 6, 7 and 8 are gated as well.
    const Row rows[] = {
        {IDC_GIMBAL_RUN_BUTTON, 1, 0, 0, false, IDS_SENDING_GIMBAL_RUN},
        {IDC_GIMBAL_STOP_BUTTON, 2, 0, 0, false, IDS_SENDING_GIMBAL_STOP},
        {IDC_SAVE_TO_FLASH_BUTTON, 3, 0, 0, false, IDS_SAVING_TO_FLASH},
        {IDC_MOTOR_CALIBRATION_BUTTON, 4, IDS_MOTOR_CALIBRATION_CAPTION, IDS_MOTOR_CALIBRATION_QUESTION, false,
         IDS_MOTOR_CALIBRATION_RUNNING},
        {IDC_GIMBAL_ANGLE_CALIBRATION_BUTTON, 5, IDS_GIMBAL_ANGLE_CALIBRATION_CAPTION,
         IDS_GIMBAL_ANGLE_CALIBRATION_QUESTION, false, IDS_GIMBAL_ANGLE_CALIBRATION_RUNNING},
        {IDC_ACC_ADVANCED_CALIBRATION_BUTTON, 6, IDS_ACC_ADVANCED_CALIBRATION_CAPTION,
         IDS_ACC_ADVANCED_CALIBRATION_QUESTION, true, IDS_ACC_ADVANCED_CALIBRATION_RUNNING},
        {IDC_GYRO_CALIBRATION_BUTTON, 7, IDS_GYRO_CALIBRATION_CAPTION, IDS_GYRO_CALIBRATION_QUESTION, true,
         IDS_GYRO_CALIBRATION_RUNNING},
        {IDC_GYRO_ADVANCED_CALIBRATION_BUTTON, 8, IDS_GYRO_ADVANCED_CALIBRATION_CAPTION,
         IDS_GYRO_ADVANCED_CALIBRATION_QUESTION, true, IDS_GYRO_ADVANCED_CALIBRATION_RUNNING},
        {IDC_TEST1_BUTTON, 9, 0, 0, false, IDS_SENDING_TEST1},
        {IDC_TEST2_BUTTON, 10, 0, 0, false, IDS_SENDING_TEST2},
        {IDC_TEST3_BUTTON, 11, 0, 0, false, IDS_SENDING_TEST3},
        {IDC_CAMERA_PHOTO_BUTTON, 17, 0, 0, false, IDS_SENDING_CAMERA_PHOTO},
        {IDC_CAMERA_VIDEO_BUTTON, 18, 0, 0, false, IDS_SENDING_CAMERA_VIDEO},
        {IDC_CAMERA_ZOOM_IN_BUTTON, 19, 0, 0, false, IDS_SENDING_CAMERA_ZOOM_IN},
        {IDC_CAMERA_ZOOM_OUT_BUTTON, 20, 0, 0, false, IDS_SENDING_CAMERA_ZOOM_OUT},
        {IDC_CAMERA_ZOOM_STOP_BUTTON, 21, 0, 0, false, IDS_SENDING_CAMERA_ZOOM_STOP},
        {IDC_CAMERA_FOCUS_BUTTON, 22, 0, 0, false, IDS_SENDING_CAMERA_FOCUS},
        {IDC_CAMERA_AUX1_BUTTON, 23, 0, 0, false, IDS_SENDING_CAMERA_AUX1},
        {IDC_CAMERA_AUX2_BUTTON, 24, 0, 0, false, IDS_SENDING_CAMERA_AUX2},
        {IDC_CAMERA_AUX3_BUTTON, 25, 0, 0, false, IDS_SENDING_CAMERA_AUX3},
    };
    // Makes the list complete: the loop looks up only the rows given here, so a further command in
    // the table would otherwise pass unnoticed.
    EXPECT_EQ(CommandTable().size(), std::size(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        const CommandEntry* entry = FindCommandByButton(row.button);
        // Has to stop the test on null: the entry is dereferenced below, and two failed lookups
        // would compare equal on the next line.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry, FindCommandByCode(row.code));
        EXPECT_EQ(entry->confirm_caption_text, row.caption);
        EXPECT_EQ(entry->confirm_question_text, row.question);
        EXPECT_EQ(entry->needs_calibration_ready, row.gated);
        EXPECT_EQ(entry->pending_text, row.pending);
    }
    EXPECT_EQ(FindCommandByButton(IDC_UPLOAD_PARAMETER_BUTTON), nullptr);  // Upload sets the mode, not a command
    EXPECT_EQ(FindCommandByCode(0), nullptr);
    // 12 lies in the gap between the codes 1 to 11 and 17 to 25.
    EXPECT_EQ(FindCommandByCode(12), nullptr);
}

// Scripts name the commands; a name leads to its command and to no other.
TEST(CommandTable, CommandLineNames)
{
    const std::pair<const char*, std::uint8_t> names[] = {
        {"run", 1},
        {"stop", 2},
        {"store", 3},
        {"motor-calibration", 4},
        {"angle-calibration", 5},
        {"acc-calibration", 6},
        {"gyro-calibration", 7},
        {"gyro-advanced-calibration", 8},
        {"test1", 9},
        {"test2", 10},
        {"test3", 11},
        {"photo", 17},
        {"video", 18},
        {"zoom-in", 19},
        {"zoom-out", 20},
        {"zoom-stop", 21},
        {"focus", 22},
        {"aux1", 23},
        {"aux2", 24},
        {"aux3", 25},
    };
    // Together with the loop this asks for a name for each command: a new table entry fails here
    // until its name is added above.
    ASSERT_EQ(CommandTable().size(), std::size(names));
    for (const auto& [name, code] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FindCommandByName(name), FindCommandByCode(code));
    }
    // Names are matched with their case, so "Run" does not find "run".
    EXPECT_EQ(FindCommandByName("Run"), nullptr);
    EXPECT_EQ(FindCommandByName(""), nullptr);
}

TEST(CommandTable, GimbalStateTexts)
{
    EXPECT_EQ(GimbalStateText(0), IDS_GIMBAL_INITIALIZING);
    EXPECT_EQ(GimbalStateText(1), IDS_GIMBAL_RUNNING);
    EXPECT_EQ(GimbalStateText(2), IDS_GIMBAL_STOPPED);
    EXPECT_EQ(GimbalStateText(3), IDS_GIMBAL_PAUSED);
    // A state past 3 gives an empty result instead of some default text, so the caller can tell
    // that there is nothing to show.
    EXPECT_FALSE(GimbalStateText(4).has_value());
    EXPECT_FALSE(GimbalStateText(255).has_value());
}

}  // namespace
