// SPDX-License-Identifier: GPL-3.0-or-later
// The version and licence notices the programs print: the GNU form that help2man reads.

#include "licence_notice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

using namespace about;

namespace {

TEST(LicenceNotice, VersionNoticeIsTheGnuFormWithTheProjectVersion)
{
    const std::string version(ProjectVersion());
    // regex_match must cover the whole string: 1.2.3 passes, 1.2 and 1.2.3-rc1 do not.
    EXPECT_TRUE(std::regex_match(version, std::regex("[0-9]+\\.[0-9]+\\.[0-9]+"))) << version;
    EXPECT_EQ(VersionNotice("gimbalctl"), "gimbalctl " + version +
                                              "\n"
                                              "Copyright (C) 2026 Gimbal tools team\n"
                                              "License GPL-3.0-or-later <https://gnu.org/licenses/gpl.html>\n"
                                              "This is free software: you are free to change and redistribute it.\n"
                                              "There is NO WARRANTY, to the extent permitted by law.\n");
}

TEST(LicenceNotice, HelpLineNamesTheLicenceAndTheProgramsVersionOption)
{
    const std::string line = HelpLicenceLine("cahf-image");
    // One line break in all, and that at the end: the text is a single finished line.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    EXPECT_TRUE(line.ends_with("\n")) << line;
    EXPECT_NE(line.find("GPL-3.0-or-later"), std::string::npos) << line;
    EXPECT_NE(line.find("'cahf-image --version'"), std::string::npos) << line;
}

}  // namespace
