// SPDX-License-Identifier: GPL-3.0-or-later
// A file grown a line at a time: whole lines only, also when the disk fills up or a size limit
// cuts a write short, and the reason when it stops.
#include "line_file.h"

#include "app_test_support.h"
#include "small_tmpfs.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>

namespace {

// A line of the given length with a recognisable end.
std::string LineOf(std::size_t length, char fill)
{
    return std::string(length - 1, fill) + "|";
}

// Writes lines of 100 bytes until one fails; what the file then holds, and how many went in.
std::size_t AppendUntilItFails(host::LineFile& file)
{
    std::size_t written = 0;
    while (written < 100000 && file.AppendLine(LineOf(99, static_cast<char>('a' + written % 26))))
        ++written;
    return written;
}

void ExpectWholeLines(const std::string& contents, std::size_t lines)
{
    ASSERT_EQ(contents.size(), lines * 100);
    for (std::size_t line = 0; line < lines; ++line)
        ASSERT_EQ(contents.substr(line * 100, 100), LineOf(99, static_cast<char>('a' + line % 26)) + "\n") << line;
}

}  // namespace

TEST(LineFile, ASizeLimitThatCutsAWriteShortLeavesTheLinesBeforeIt)
{
    TemporaryFolder folder;
    host::LineFile file;
    ASSERT_TRUE(file.Open(folder.File("lines.csv")));
    EXPECT_TRUE(file.Failure().empty());

    rlimit old_limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_limit;
    small.rlim_cur = 1050;  // the eleventh line goes in half
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::size_t written = AppendUntilItFails(file);
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_EQ(written, 10u);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Failure(), "write: File too large");
    ExpectWholeLines(ReadWholeFile(folder.File("lines.csv")), 10);
    EXPECT_FALSE(file.AppendLine("more"));
}

TEST(LineFile, AFullDiskLeavesTheLinesBeforeIt)
{
    SmallTmpfs disk(64);
    if (!disk.Mounted())
        GTEST_SKIP() << "no small file system to fill: " << disk.Failure();
    ASSERT_TRUE(disk.Fill(3 * 4096));
    host::LineFile file;
    ASSERT_TRUE(file.Open(disk.File("lines.csv")));
    const std::size_t written = AppendUntilItFails(file);
    EXPECT_GT(written, 0u);
    EXPECT_EQ(file.Failure(), "write: No space left on device");
    ExpectWholeLines(ReadWholeFile(disk.File("lines.csv")), written);
}

TEST(LineFile, AFileThatCannotBeMadeSaysWhy)
{
    host::LineFile file;
    EXPECT_FALSE(file.Open("/nonexistent-folder/lines.csv"));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Failure(), "open: No such file or directory");
}
