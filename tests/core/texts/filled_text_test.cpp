// SPDX-License-Identifier: GPL-3.0-or-later
#include "filled_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace texts;

namespace {

// Checks that FillText puts the values into the %s places from left to right in a single pass, so
// that a %s brought in by a value stays as text, a place with no value left becomes empty, and
// other percent signs are untouched.
TEST(FilledText, FillsEachPlaceWithTheNextValue)
{
    const struct {
        const char* name;
        std::string filled;
        const char* expected;
    } cases[] = {
        {"no place", FillText("Port Open Failed !", {"dialout"}), "Port Open Failed !"},
        {"one place", FillText("Join Group %s, Then Log In Again.", {"dialout"}),
         "Join Group dialout, Then Log In Again."},
        {"places in order, at both ends", FillText("%s:\n%s", {"someone", "/var/lock/LCK..ttyUSB0"}),
         "someone:\n/var/lock/LCK..ttyUSB0"},
        {"Chinese around the place", FillText("请加入%s组", {"dialout"}), "请加入dialout组"},
        {"a place without a value stays empty", FillText("In Use By %s.", {}), "In Use By ."},
        {"a value is not filled again", FillText("%s and %s", {"100%s", "x"}), "100%s and x"},
        {"a lone percent is text", FillText("50% %d %s", {"done"}), "50% %d done"},
    };
    // The texts were already filled while the array was built; this loop only compares.
    for (const auto& c : cases)
        EXPECT_EQ(c.filled, c.expected) << c.name;
}

}  // namespace
