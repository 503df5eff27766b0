// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>

// The names and numbers that a resource header (control_ids.h, text_ids.h) defines, read from its
// source: C++ cannot list a header's constants, and the checks must see every one of them. A line
// that defines a constant in any other form fails the test, so that none is passed over.
inline std::map<std::string, int> ReadResourceNumbers(const std::string& path)
{
    std::ifstream header(path);
    EXPECT_TRUE(header.is_open()) << path;
    const std::regex definition(R"(\s*inline constexpr int (ID[A-Z]?_\w+) = (\d+);.*)");
    std::map<std::string, int> numbers;
    std::string line;
    while (std::getline(header, line)) {
        if (line.find("constexpr") == std::string::npos)
            continue;
        std::smatch match;
        if (std::regex_match(line, match, definition))
            numbers.emplace(match[1], std::stoi(match[2]));
        else
            ADD_FAILURE() << "not read as a resource number: " << line;
    }
    return numbers;
}
