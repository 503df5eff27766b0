// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_backup.h"

#include "parameter_changes.h"
#include "parameter_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using namespace gimbal;
using namespace host;

namespace {

// Covers a backup from its file name, through the choice of a free path, to the bytes written. The
// tests that touch the disk point XDG_DATA_HOME at a fresh temporary folder, and remove that
// folder at the end. The variable belongs to the whole process, so it has to be set before any
// call that looks up the backup directory.
TEST(ParameterBackup, NameCarriesDateTimeAndFirmwareVersion)
{
    std::tm time{};
    // tm_year counts from 1900 and tm_mon from 0, so month 4 appears as 05 in the name.
    time.tm_year = 2024 - 1900;
    time.tm_mon = 4;
    time.tm_mday = 1;
    time.tm_hour = 7;
    time.tm_min = 3;
    time.tm_sec = 9;
    // The version number is in tenths: 12 gives 1.2 and 255 gives 25.5.
    EXPECT_EQ(ParameterBackupFileName(time, 12), "parameters-2024-05-01-070309-fw1.2.qzpf");
    EXPECT_EQ(ParameterBackupFileName(time, 0), "parameters-2024-05-01-070309-fw0.0.qzpf");
    EXPECT_EQ(ParameterBackupFileName(time, 255), "parameters-2024-05-01-070309-fw25.5.qzpf");
}

// The directory follows XDG_DATA_HOME, is created on demand, and a name already taken is never
// reused, so an earlier backup is not overwritten.
TEST(ParameterBackup, PathsLieInTheDataDirectoryAndNeverReplaceAnEarlierBackup)
{
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/gimbal-backup-test-XXXXXX";
    const std::string home = mkdtemp(pattern);
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv below may invalidate the pointer getenv returned.
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);

    EXPECT_EQ(ParameterBackupDirectory(), home + "/gimbal-tools/backups");
    std::string error;
    const auto first = NewParameterBackupPath(23, &error);
    ASSERT_TRUE(first.has_value()) << error;
    EXPECT_EQ(std::filesystem::path(*first).parent_path(), home + "/gimbal-tools/backups");
    EXPECT_TRUE(first->ends_with("-fw2.3.qzpf")) << *first;
    // Creating the file takes the name, so the next call must give another one even within the
    // same second.
    std::ofstream(*first) << "taken";
    const auto second = NewParameterBackupPath(23, &error);
    ASSERT_TRUE(second.has_value()) << error;
    EXPECT_NE(*second, *first);
    // Asking for a path only picks a name; the file is not created.
    EXPECT_FALSE(std::filesystem::exists(*second));

    // A regular file cannot have folders below it, so creating the backup directory fails, and the
    // error must name the path.
    std::ofstream(home + "/blocked") << "a file where a folder must go";
    setenv("XDG_DATA_HOME", (home + "/blocked").c_str(), 1);
    EXPECT_FALSE(NewParameterBackupPath(23, &error).has_value());
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;

    // A relative value is ignored and the directory falls back to the default below .local/share.
    setenv("XDG_DATA_HOME", "relative/path", 1);
    EXPECT_TRUE(ParameterBackupDirectory().ends_with("/.local/share/gimbal-tools/backups"));

    if (old != nullptr)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(home);
}

// A backup holds the gimbal's record as it is, values the window would limit included, as a new
// parameter file; a backup that cannot be written says why.
TEST(ParameterBackup, HoldsTheRecordAsItIs)
{
    char pattern[] = "/tmp/gimbal-backup-test-XXXXXX";
    const std::string home = mkdtemp(pattern);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    ParameterSet gimbal;
    gimbal.SetReal(ParameterKey("m_motor1_pole_pairs"), 0);
    gimbal.SetReal(ParameterKey("m_roll_pidtgain_ratio"), 15);
    gimbal.SetInteger(ParameterKey("m_gimbal_type"), -1);
    gimbal.SetInteger(ParameterKey("m_sensor_z_index"), 9);
    gimbal.SetInteger(ParameterKey("m_motor2_dir_rev"), 2);

    std::string error;
    const auto backup = SaveParameterBackup(gimbal, 12, &error);
    ASSERT_TRUE(backup.has_value()) << error;
    EXPECT_TRUE(backup->ends_with("-fw1.2.qzpf")) << *backup;
    // Binary mode keeps the bytes as written, since the expected text has \r\n line ends.
    std::ifstream file(*backup, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, NewParameterFileText(RecordFileEntries(gimbal)));
    // The line ends on both sides make each match a whole line, so a value such as 15.05 would not
    // pass for 15.0.
    for (const char* entry : {"\r\nm_motor1_pole_pairs=0\r\n", "\r\nm_roll_pidtgain_ratio=15.0\r\n",
                              "\r\nm_gimbal_type=-1\r\n", "\r\nm_sensor_z_index=9\r\n", "\r\nm_motor2_dir_rev=2\r\n"})
        EXPECT_NE(text.find(entry), std::string::npos) << entry;

    std::filesystem::permissions(home + "/gimbal-tools/backups",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // A user such as root can write despite the permissions, and then there is no failure to
    // check.
    if (access((home + "/gimbal-tools/backups").c_str(), W_OK) != 0) {
        EXPECT_FALSE(SaveParameterBackup(gimbal, 12, &error).has_value());
        EXPECT_NE(error.find("cannot write the parameter backup " + home), std::string::npos) << error;
    }
    // Entries cannot be deleted from a folder without write permission, so it is restored before
    // remove_all.
    std::filesystem::permissions(home + "/gimbal-tools/backups", std::filesystem::perms::owner_all);
    unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(home);
}

}  // namespace
