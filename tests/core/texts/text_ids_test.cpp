// SPDX-License-Identifier: GPL-3.0-or-later
#include "resource_numbers.h"
#include "text_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>

using namespace texts;

namespace {

constexpr Language kLanguages[] = {Language::English, Language::Chinese};

TEST(TextIds, EachTextOfTheTableHasOneNameAndEachNameATextInBothLanguages)
{
    const std::map<std::string, int> numbers = ReadResourceNumbers(TEXT_IDS_HEADER);
    // The reading covers the header that the program is built with.
    ASSERT_EQ(numbers.count("IDS_BLANK"), 1u);
    EXPECT_EQ(numbers.at("IDS_BLANK"), IDS_BLANK);

    std::map<int, std::string> names;
    for (const auto& [name, number] : numbers) {
        EXPECT_TRUE(name.starts_with("IDS_")) << name;
        for (Language language : kLanguages)
            EXPECT_STRNE(LookupText(number, language), "") << name << " = " << number;
        const auto [named, fresh] = names.emplace(number, name);
        EXPECT_TRUE(fresh) << name << " and " << named->second << " share " << number;
    }
    // String numbers are 16-bit; every one with a text in either language must have a name.
    for (int number = 0; number <= std::numeric_limits<std::uint16_t>::max(); ++number) {
        const bool has_text =
            *LookupText(number, Language::English) != '\0' || *LookupText(number, Language::Chinese) != '\0';
        if (has_text) {
            EXPECT_EQ(names.count(number), 1u) << "text " << number << " has no IDS_ name";
        }
    }
}

}  // namespace
