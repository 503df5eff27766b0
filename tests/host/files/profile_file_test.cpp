// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace host;

namespace {

// Each test gets its own directory. path_ names a file that does not exist until Put or a write
// creates it, so tests can start from a missing file.
class ProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/profile-file-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        path_ = directory_ + "/Setting.ini";
    }
    void TearDown() override
    {
        // A test that stopped while the directory was read-only would otherwise leave contents
        // that rm could not delete.
        chmod(directory_.c_str(), 0700);
        std::system(("rm -rf " + directory_).c_str());
    }

    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the caller goes on. Binary mode keeps the line ends as given.
    void Put(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }
    std::string Get(const std::string& path) const
    {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    }
    // Names in the directory: a failed or finished write leaves no temporary file behind.
    int EntryCount() const
    {
        int count = 0;
        DIR* dir = opendir(directory_.c_str());
        while (dirent* entry = readdir(dir))
            count += std::string(entry->d_name) != "." && std::string(entry->d_name) != "..";
        closedir(dir);
        return count;
    }

    std::string directory_;
    std::string path_;
};

TEST_F(ProfileFileTest, ReadsValuesAndDefaults)
{
    EXPECT_EQ(ReadProfileValue("Setting", "LAN", "CN", path_), "CN");  // no file
    Put("[Setting]\r\nLAN = 'EN' \r\nLONG=" + std::string(300, 'x') + "\r\n");
    // Section and key match in any case, and the blanks and the pair of quotes around EN are
    // dropped.
    EXPECT_EQ(ReadProfileValue("setting", "lan", "CN", path_), "EN");
    EXPECT_EQ(ReadProfileValue("Setting", "LONG", "", path_), std::string(259, 'x'));
    EXPECT_EQ(ReadProfileValue("Setting", "COMNUM", "0", path_), "0");
    EXPECT_EQ(ReadProfileValue("Other", "LAN", "CN", path_), "CN");
    // The limit holds for defaults as well: 261 bytes come back as 259.
    EXPECT_EQ(ReadProfileValue("Setting", "X", std::string(261, 'd'), path_), std::string(259, 'd'));
}

TEST_F(ProfileFileTest, CreatesThenEditsTheFile)
{
    ASSERT_TRUE(WriteProfileValue("Setting", "LAN", "CN", path_));
    EXPECT_EQ(Get(path_), "[Setting]\r\nLAN=CN\r\n");
    ASSERT_TRUE(WriteProfileValue("Setting", "COMNUM", "-1", path_));
    ASSERT_TRUE(WriteProfileValue("Setting", "LAN", "EN", path_));
    // LAN is replaced where it stands, while the new key went to the end of its section, so the
    // order of lines is kept.
    EXPECT_EQ(Get(path_), "[Setting]\r\nLAN=EN\r\nCOMNUM=-1\r\n");
    EXPECT_EQ(ReadProfileValue("Setting", "COMNUM", "0", path_), "-1");
    EXPECT_EQ(EntryCount(), 1);
}

TEST_F(ProfileFileTest, KeepsPermissionsAndSymbolicLinks)
{
    const std::string real = directory_ + "/real.ini";
    std::ofstream(real, std::ios::binary) << "[Setting]\nLAN=EN\n";
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    // The target is relative to the link's directory, not to the working directory, so a writer
    // that follows the link has to resolve it from there.
    ASSERT_EQ(symlink("real.ini", path_.c_str()), 0);

    ASSERT_TRUE(WriteProfileValue("Setting", "LAN", "CN", path_));

    struct stat link_status {};
    // lstat looks at the link itself, where stat would follow it; a write that replaced the link
    // by a regular file shows up here.
    ASSERT_EQ(lstat(path_.c_str(), &link_status), 0);
    EXPECT_TRUE(S_ISLNK(link_status.st_mode));
    // Only the rewritten line gets CRLF; the section line keeps its bare LF.
    EXPECT_EQ(Get(real), "[Setting]\nLAN=CN\r\n");
    struct stat status {};
    ASSERT_EQ(stat(real.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(EntryCount(), 2);
}

TEST_F(ProfileFileTest, RefusesAValueThatWouldBecomeTwoLines)
{
    Put("[Setting]\r\nLAN=EN\r\n");
    // Stored as given, this text would add a second key, COMNUM=7, to the section.
    EXPECT_FALSE(WriteProfileValue("Setting", "LAN", "CN\r\nCOMNUM=7", path_));
    EXPECT_EQ(Get(path_), "[Setting]\r\nLAN=EN\r\n");
}

// A write that fails part-way, as on a full disk: the file-size limit stops the temporary file.
TEST_F(ProfileFileTest, FullDiskLeavesTheOldFileIntact)
{
    const std::string before = "[Setting]\r\nLAN=EN\r\n";
    Put(before);
    // Crossing the file-size limit raises SIGXFSZ, which ends the process by default; when it is
    // ignored, the write call fails with an error instead.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    rlimit small = old_limit;
    // The old content has 19 bytes and the new one over 200, so only the new one crosses the
    // limit. Just the soft limit is lowered, so it can be raised again without privileges.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    const bool written = WriteProfileValue("Setting", "GIMBALTYPE", std::string(200, 'g'), path_);

    // Limit and handler are restored before the checks, so that the test's own output is not held
    // to 64 bytes.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, previous_handler);
    EXPECT_FALSE(written);
    EXPECT_EQ(Get(path_), before);
    EXPECT_EQ(EntryCount(), 1);
}

// Runs the write in a child process without root's right to ignore permissions.
bool WriteAsUnprivileged(const std::string& path)
{
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        // _exit skips the exit handlers and buffered output inherited from the test process.
        _exit(WriteProfileValue("Setting", "LAN", "CN", path) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Only a normal exit with code 0 counts as a refused write. A crash, or code 2 when the
    // privileges could not be dropped, returns true and so fails the caller's check.
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(ProfileFileTest, FailedWriteReportsFalseAndKeepsTheOldFile)
{
    struct Case {
        const char* name;
        mode_t directory_mode;
        mode_t file_mode;
    };
    // In the first case the file is writable but no temporary file can be created beside it. In
    // the second a rename over the file would be permitted, so the file's own mode has to be
    // respected.
    const Case cases[] = {
        {"read-only directory", 0555, 0666},
        {"read-only file", 0777, 0444},
    };
    const std::string before = "[Setting]\nLAN=EN\n";
    for (const Case& c : cases) {
        Put(before);
        ASSERT_EQ(chmod(path_.c_str(), c.file_mode), 0);
        ASSERT_EQ(chmod(directory_.c_str(), c.directory_mode), 0);
        EXPECT_FALSE(WriteAsUnprivileged(path_)) << c.name;
        ASSERT_EQ(chmod(directory_.c_str(), 0700), 0);
        EXPECT_EQ(Get(path_), before) << c.name;
        EXPECT_EQ(EntryCount(), 1) << c.name;
        // Makes the file writable again for Put in the next round.
        ASSERT_EQ(chmod(path_.c_str(), 0644), 0);
    }
}

}  // namespace
