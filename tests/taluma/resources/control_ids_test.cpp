// SPDX-License-Identifier: GPL-3.0-or-later
#include "control_ids.h"
#include "dialog_layout.h"
#include "resource_numbers.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Compares the names in the control header with the dialog layout in both directions. The first
// loop takes each name to the layout and fills commands, keyed by number; the second takes each
// numbered control back through commands to its IDC_ name, so it has to run after the first.
TEST(ControlIds, EachNumberedControlOfTheLayoutHasOneNameAndEachNameOneControl)
{
    const std::map<std::string, int> numbers = ReadResourceNumbers(CONTROL_IDS_HEADER);
    // The reading covers the header that the program is built with.
    ASSERT_EQ(numbers.count("IDC_SHOWN_FRAME"), 1u);
    EXPECT_EQ(numbers.at("IDC_SHOWN_FRAME"), IDC_SHOWN_FRAME);
    EXPECT_EQ(numbers.at("IDD_VUZADUVIZARI_DIALOG"), IDD_VUZADUVIZARI_DIALOG);

    // Controls and menu commands share one space of command numbers.
    std::map<int, std::string> commands;
    for (const auto& [name, number] : numbers) {
        const bool control = name.starts_with("IDC_");
        EXPECT_TRUE(control || name.starts_with("ID_") || name.starts_with("IDD_")) << name;
        if (control) {
            EXPECT_NE(FindControl(number), nullptr) << name << " = " << number << " is no control of the layout";
        }
        // IDD_ names stay out of the map, so a dialog may have the same number as a control.
        if (!name.starts_with("IDD_")) {
            // emplace keeps the entry already there, so named still holds the first name for the
            // message.
            const auto [named, fresh] = commands.emplace(number, name);
            EXPECT_TRUE(fresh) << name << " and " << named->second << " share " << number;
        }
    }
    for (const ControlEntry& control : DialogControls()) {
        // Controls without a number need no name.
        if (control.number == kNoControlNumber)
            continue;
        const auto named = commands.find(control.number);
        EXPECT_TRUE(named != commands.end() && named->second.starts_with("IDC_"))
            << control.number << " \"" << control.english << "\" has no IDC_ name";
    }
}

}  // namespace
