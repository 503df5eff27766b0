// SPDX-License-Identifier: GPL-3.0-or-later
#include "private_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace host;

namespace {

// Gives each test a fresh parent directory; path_ inside it is only a name until the test creates
// something there.
class PrivateDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/private-directory-test-XXXXXX";
        // A fatal failure in SetUp keeps the test body from running, so no test works without its
        // own directory.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        parent_ = pattern;
        path_ = parent_ + "/dir";
    }
    void TearDown() override { std::filesystem::remove_all(parent_); }

    std::string parent_;
    std::string path_;
};

// Each write bit of group and others on its own: either alone makes the directory one that
// someone else could fill.
TEST_F(PrivateDirectoryTest, AcceptsOnlyWhatNobodyElseMayWriteTo)
{
    struct Case {
        mode_t mode;
        bool private_;
    };
    // The write bits of group and others decide: 0720 & 022 is 020 and is refused, 0755 & 022 is 0
    // and is accepted. 0500 shows that the owner's own write bit is not required.
    const Case cases[] = {
        {0700, true},  {0755, true},  {0500, true},  {0720, false},
        {0702, false}, {0722, false}, {0703, false}, {0730, false},
    };
    ASSERT_EQ(mkdir(path_.c_str(), 0700), 0);
    for (const Case& c : cases) {
        // Set with chmod because the umask would strip bits from a mode given to mkdir.
        ASSERT_EQ(chmod(path_.c_str(), c.mode), 0);
        std::string error;
        EXPECT_EQ(IsPrivateDirectory(path_, &error), c.private_) << std::oct << c.mode;
        // A message is expected exactly when the directory is refused.
        EXPECT_EQ(error.empty(), c.private_) << std::oct << c.mode;
    }
}

TEST_F(PrivateDirectoryTest, CreatesMissingDirectoryPrivateAndRefusesALinkOrFileInItsPlace)
{
    std::string error;
    ASSERT_TRUE(EnsurePrivateDirectory(path_, &error)) << error;
    struct stat info {};
    ASSERT_EQ(lstat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);

    const std::string link = parent_ + "/link";
    ASSERT_EQ(symlink(path_.c_str(), link.c_str()), 0);
    // The link leads to a directory that was just accepted, so the refusal is about the link
    // itself.
    EXPECT_FALSE(EnsurePrivateDirectory(link, &error));

    const std::string file = parent_ + "/file";
    std::FILE* created = std::fopen(file.c_str(), "w");
    ASSERT_NE(created, nullptr);
    std::fclose(created);
    // Also shows that a null error pointer is allowed when the answer is no.
    EXPECT_FALSE(IsPrivateDirectory(file, nullptr));
}

}  // namespace
