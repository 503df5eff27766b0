// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_table.h"

#include "gimbal_view.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace gimbal;

namespace {

struct AckCase {
    std::uint8_t ack;
    std::uint8_t command;
    bool succeeded;
    int text;
    std::uint32_t colour;
};

TEST(CommandTable, AcknowledgementsShowTheirOwnTextInTheirColour)
{
    const AckCase cases[] = {
        {1, 1, true, 164, 0x000000},    // Gimbal Run Ok
        {129, 1, false, 165, 0x0000FF}, // Gimbal Run Failed, red
        {2, 2, true, 166, 0x000000},
        {130, 2, false, 167, 0x0000FF},
        {3, 3, true, 168, 0x000000},
        {7, 7, true, 178, 0x000000},
        {8, 8, true, 253, 0x000000},    // not 178, although the words are the same
        {136, 8, false, 254, 0x0000FF},
        {6, 6, true, 247, 0x000000},
        {134, 6, false, 248, 0x0000FF},
        {11, 11, true, 172, 0x000000},
        {139, 11, false, 173, 0x0000FF},
        {17, 17, true, 184, 0x000000},
        {22, 22, true, 194, 0x000000},
        {25, 25, true, 241, 0x000000},
        {153, 25, false, 242, 0x0000FF},
    };
    for (const AckCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ack));
        const auto ack = LookupAcknowledgement(c.ack);
        ASSERT_TRUE(ack.has_value());
        EXPECT_EQ(ack->command->code, c.command);
        EXPECT_EQ(ack->succeeded, c.succeeded);
        EXPECT_EQ(ack->text_number, c.text);
        EXPECT_EQ(ack->colour, c.colour);
    }
}

TEST(CommandTable, OnlyTheTwentyCodesAndTheirFailuresAreAcknowledgements)
{
    std::set<int> recognised;
    for (int code = 1; code <= 11; ++code)
        recognised.insert({code, code + 128});
    for (int code = 17; code <= 25; ++code)
        recognised.insert({code, code + 128});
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
    const Row rows[] = {
        {1012, 1, 0, 0, false, 149},     {1013, 2, 0, 0, false, 150},
        {1010, 3, 0, 0, false, 148},     {1016, 4, 200, 201, false, 151},
        {1011, 5, 204, 205, false, 153}, {1151, 6, 250, 251, true, 249},
        {1083, 7, 208, 209, true, 163},  {1154, 8, 255, 256, true, 252},
        {1107, 9, 0, 0, false, 155},     {1139, 10, 0, 0, false, 156},
        {1029, 11, 0, 0, false, 152},    {1048, 17, 0, 0, false, 157},
        {1084, 18, 0, 0, false, 158},    {1086, 19, 0, 0, false, 159},
        {1087, 20, 0, 0, false, 160},    {1020, 21, 0, 0, false, 161},
        {1017, 22, 0, 0, false, 162},    {1112, 23, 0, 0, false, 234},
        {1144, 24, 0, 0, false, 235},    {1061, 25, 0, 0, false, 236},
    };
    EXPECT_EQ(CommandTable().size(), std::size(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        const CommandEntry* entry = FindCommandByButton(row.button);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry, FindCommandByCode(row.code));
        EXPECT_EQ(entry->confirm_caption_text, row.caption);
        EXPECT_EQ(entry->confirm_question_text, row.question);
        EXPECT_EQ(entry->needs_calibration_ready, row.gated);
        EXPECT_EQ(entry->pending_text, row.pending);
    }
    EXPECT_EQ(FindCommandByButton(1007), nullptr);  // Upload sets the mode, not a command
    EXPECT_EQ(FindCommandByCode(0), nullptr);
    EXPECT_EQ(FindCommandByCode(12), nullptr);
}

// Scripts name the commands; a name leads to its command and to no other.
TEST(CommandTable, CommandLineNames)
{
    const std::pair<const char*, std::uint8_t> names[] = {
        {"run", 1}, {"stop", 2}, {"store", 3}, {"motor-calibration", 4}, {"angle-calibration", 5},
        {"acc-calibration", 6}, {"gyro-calibration", 7}, {"gyro-advanced-calibration", 8},
        {"test1", 9}, {"test2", 10}, {"test3", 11}, {"photo", 17}, {"video", 18}, {"zoom-in", 19},
        {"zoom-out", 20}, {"zoom-stop", 21}, {"focus", 22}, {"aux1", 23}, {"aux2", 24}, {"aux3", 25},
    };
    ASSERT_EQ(CommandTable().size(), std::size(names));
    for (const auto& [name, code] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FindCommandByName(name), FindCommandByCode(code));
    }
    EXPECT_EQ(FindCommandByName("Run"), nullptr);
    EXPECT_EQ(FindCommandByName(""), nullptr);
}

TEST(CommandTable, GimbalStateTexts)
{
    EXPECT_EQ(GimbalStateText(0), 133);
    EXPECT_EQ(GimbalStateText(1), 134);
    EXPECT_EQ(GimbalStateText(2), 135);
    EXPECT_EQ(GimbalStateText(3), 136);
    EXPECT_FALSE(GimbalStateText(4).has_value());
    EXPECT_FALSE(GimbalStateText(255).has_value());
}

}  // namespace
