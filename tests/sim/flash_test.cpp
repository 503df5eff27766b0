// SPDX-License-Identifier: GPL-3.0-or-later
// What the gimbal keeps in flash: its text form, the file that holds it, and a restart.

#include "flash_file.h"
#include "sim_test_frames.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace checks;
using namespace firmware;
using namespace sim;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Follows the gimbal's stored settings from image to text, to a file and back into a restarted
// simulator. The text tests check the round trip and the complaint for each kind of damage. The
// file tests check that saves replace the whole file, that a bad location is refused, and that the
// check leaves nothing behind. The last test joins the parts: settings sent to one simulator must
// be found by a second one built from the same file only if they were stored.
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
}

// An image that differs from the factory one in its parameters and its channel map, so a parser
// that fell back to defaults would be noticed. The parameters count down from 255 and wrap round
// after 0; the firmware version stays at the factory value.
FlashImage SomeImage()
{
    FlashImage image = FactoryFlashImage();
    for (std::size_t i = 0; i < image.parameters.size(); ++i)
        image.parameters[i] = static_cast<std::uint8_t>(255 - i);
    image.channel_map = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    return image;
}

TEST(FlashImageText, ReadsBackWhatItWrote)
{
    const std::string text = FormatFlashImage(FactoryFlashImage());
    // The newlines on both sides make the search match a whole line, not the tail of a longer key
    // or the start of a longer number.
    for (const char* line : {"\nm_roll_pid_kt=30\n", "\nm_motor3_pole_pairs=14\n", "\nm_roll_pidtgain_ratio=15\n",
                             "\nsbus_function_09=2\n", "\nsbus_function_15=0\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;

    std::string error;
    const auto image = ParseFlashImage(FormatFlashImage(SomeImage()), &error);
    ASSERT_TRUE(image.has_value()) << error;
    EXPECT_EQ(*image, SomeImage());
}

// Files written before the boot loader existed have no firmware_version line; they still load,
// with the factory version.
TEST(FlashImageText, KeepsTheFirmwareVersionAndReadsOlderFilesWithoutIt)
{
    FlashImage upgraded = SomeImage();
    upgraded.firmware_version = 37;
    const std::string text = FormatFlashImage(upgraded);
    EXPECT_NE(text.find("\nfirmware_version=37\n"), std::string::npos);
    std::string error;
    EXPECT_EQ(ParseFlashImage(text, &error), upgraded) << error;

    std::string older = text;
    // Erasing from a position takes everything after it too, so firmware_version has to remain the
    // last line that FormatFlashImage writes.
    older.erase(older.find("firmware_version=37\n"));
    const auto loaded = ParseFlashImage(older, &error);
    ASSERT_TRUE(loaded.has_value()) << error;
    EXPECT_EQ(loaded->firmware_version, kFactoryFirmwareVersion);
    EXPECT_EQ(loaded->parameters, upgraded.parameters);
}

TEST(FlashImageText, RefusesDamagedText)
{
    const std::string good = FormatFlashImage(FactoryFlashImage());
    // Works on a fresh copy each time, so the cases do not add up. The text to replace must be in
    // the factory image: if it is not found, replace throws.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each case breaks one rule: a key is left out, given twice or unknown, a value is not a whole
    // number from 0 to 255, or a line has no equals sign. 256 is the first value too large, and 6x
    // shows that trailing characters are not ignored.
    const std::vector<std::pair<std::string, std::string>> cases{
        {replaced("m_roll_pid_kt=30\n", ""), "\"m_roll_pid_kt\" is missing"},
        {good + "m_roll_pid_kt=30\n", "given twice"},
        {good + "firmware_version=13\n", "given twice"},
        {replaced("firmware_version=12", "firmware_version=256"), "0-255"},
        {good + "m_no_such_key=1\n", "unknown key"},
        {replaced("m_roll_pid_kp=60", "m_roll_pid_kp=256"), "0-255"},
        {replaced("m_roll_pid_kp=60", "m_roll_pid_kp=-1"), "0-255"},
        {replaced("m_roll_pid_kp=60", "m_roll_pid_kp=6x"), "0-255"},
        {replaced("m_roll_pid_kp=60", "m_roll_pid_kp"), "key=value"},
        {"", "is missing"},
    };
    for (const auto& [text, complaint] : cases) {
        SCOPED_TRACE(complaint);
        std::string error;
        EXPECT_FALSE(ParseFlashImage(text, &error).has_value());
        // Only a part of the message is compared, so its wording around the complaint may change.
        EXPECT_NE(error.find(complaint), std::string::npos) << error;
    }
}

TEST(FlashFile, StoresWholeImagesAndLeavesNothingElseBehind)
{
    const TemporaryFolder directory("gimbal-sim-flash");
    const std::string path = directory.Path() + "/flash.txt";

    const LoadedFlash missing = LoadFlashFile(path);
    // A file that does not exist is no error, unlike an empty one, which the parser refuses for
    // its missing keys.
    ASSERT_TRUE(missing.image.has_value()) << "no file yet: the factory image";
    EXPECT_EQ(*missing.image, FactoryFlashImage());

    FileFlashStore store(path);
    ASSERT_TRUE(store.Save(FactoryFlashImage())) << store.LastError();
    // The second save goes over an existing file and must replace it completely.
    ASSERT_TRUE(store.Save(SomeImage())) << store.LastError();
    const LoadedFlash loaded = LoadFlashFile(path);
    ASSERT_TRUE(loaded.image.has_value()) << loaded.error;
    EXPECT_EQ(*loaded.image, SomeImage());
    // After two saves the folder holds the flash file alone, so no helper file may stay behind.
    EXPECT_EQ(directory.Entries(), std::vector<std::string>{"flash.txt"});

    WriteText(path, "m_roll_pid_kt=300\n");
    const LoadedFlash damaged = LoadFlashFile(path);
    EXPECT_FALSE(damaged.image.has_value());
    // The message must name the file, since the reader has to know which one to mend.
    EXPECT_NE(damaged.error.find(path), std::string::npos) << damaged.error;

    FileFlashStore nowhere(directory.Path() + "/no/such/directory/flash.txt");
    EXPECT_FALSE(nowhere.Save(SomeImage()));
    EXPECT_NE(nowhere.LastError().find("No such file or directory"), std::string::npos) << nowhere.LastError();
}

TEST(FlashFile, LocationIsCheckedBeforeAnyStore)
{
    const TemporaryFolder directory("gimbal-sim-flash");
    const std::string existing = directory.Path() + "/flash.txt";
    WriteText(existing, "");
    mkdir((directory.Path() + "/folder").c_str(), 0700);
    // Three ways to be wrong: the parent directory is missing, the parent is a plain file, or the
    // path itself is a directory.
    const std::vector<std::pair<std::string, std::string>> refused{
        {directory.Path() + "/no/such/directory/flash.txt",
         "directory " + directory.Path() + "/no/such/directory does not exist"},
        {existing + "/flash.txt", "directory " + existing + " does not exist"},
        {directory.Path() + "/folder", directory.Path() + "/folder is not a regular file"},
    };
    for (const auto& [path, complaint] : refused) {
        std::string error;
        EXPECT_FALSE(CheckFlashLocation(path, &error)) << path;
        EXPECT_EQ(error, complaint);
    }
    // An existing file passes even though it is empty: the check is about the place, not the
    // content. A file yet to be made passes too.
    for (const std::string& path : {existing, directory.Path() + "/new.txt"}) {
        std::string error;
        EXPECT_TRUE(CheckFlashLocation(path, &error)) << path << ": " << error;
    }
    // The test's own folder has to go first, so that the listing shows only what the check might
    // have left. In particular, new.txt must not have been created.
    rmdir((directory.Path() + "/folder").c_str());
    EXPECT_EQ(directory.Entries(), std::vector<std::string>{"flash.txt"}) << "the check leaves nothing behind";
}

TEST(FlashFile, DirectoryThatTakesNoNewFileIsRefused)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may create files in any directory";
    const TemporaryFolder directory("gimbal-sim-flash");
    const std::string existing = directory.Path() + "/flash.txt";
    WriteText(existing, "");
    // The directory can still be read and entered but takes no new entries. The existing file is
    // refused all the same, so being able to write to the file itself is not enough.
    chmod(directory.Path().c_str(), 0500);
    std::string error;
    EXPECT_FALSE(CheckFlashLocation(existing, &error));
    EXPECT_NE(error.find("cannot create files in " + directory.Path()), std::string::npos) << error;
    // Gives back the right to remove entries, which clearing the temporary folder needs.
    chmod(directory.Path().c_str(), 0700);
}

// Upload parameters and write a channel map, store them or not, then switch the gimbal off and
// on again with the same flash file.
TEST(FlashFile, StoredSettingsSurviveARestartAndUnstoredOnesDoNot)
{
    const TemporaryFolder directory("gimbal-sim-flash");
    const std::string path = directory.Path() + "/flash.txt";
    // Each pair is a byte position in the frame and its new value; the same positions are read
    // from the download after the restart.
    const Bytes uploaded_block1 = LinkHostFrame(0, 1, {{25, 99}, {26, 98}, {61, 55}, {71, 3}});
    const Bytes new_map_low = SbusHostFrame(0x19, 0, {0, 0, 0, 0, 12, 0, 0, 11});

    for (bool store : {false, true}) {
        SCOPED_TRACE(store ? "stored" : "not stored");
        // Each round starts without a file, so the first simulator is built from the factory
        // image.
        std::filesystem::remove(path);
        {
            // The inner scope is the time the gimbal is switched on. Its simulator and store are
            // gone before the file is read again, so nothing can pass to the second one except
            // through the file.
            FileFlashStore flash(path);
            GimbalSimulator before(SimulatorConfig{}, *LoadFlashFile(path).image, flash);
            Exchange(before, uploaded_block1, AtSeconds(3.0));
            Exchange(before, new_map_low, AtSeconds(3.01));
            Exchange(before, SbusHostFrame(0x20, 0, {0, 2, 6, 1, 3, 4, 0, 0}), AtSeconds(3.02));
            Exchange(before, SbusHostFrame(0x21), AtSeconds(3.03));
            // This request alone separates the two rounds. Its answer must carry 3 in byte 2, and
            // at() throws if the answer is too short to have one.
            if (store) {
                EXPECT_EQ(Exchange(before, LinkHostFrame(3, 33), AtSeconds(3.04)).at(2), 3);
            }
        }
        const LoadedFlash loaded = LoadFlashFile(path);
        ASSERT_TRUE(loaded.image.has_value()) << loaded.error;
        FileFlashStore flash(path);
        // A new simulator whose clock starts at 0 again, built only from what the file held.
        GimbalSimulator after(SimulatorConfig{}, *loaded.image, flash);
        const Bytes download = Exchange(after, LinkHostFrame(0, 17), SimTime{0});
        const Bytes map = Exchange(after, SbusHostFrame(0x99), SimTime{0});
        ASSERT_EQ(download.size(), 80u);
        ASSERT_EQ(map.size(), 47u);
        const Bytes roll_kt_kp{download[25], download[26]};
        const Bytes max_power_and_camera{download[61], download[71]};
        // Eight bytes of the answer, 37 to 44, to compare with the eight written as new_map_low.
        const Bytes map_low(map.begin() + 37, map.begin() + 45);
        if (store) {
            EXPECT_EQ(roll_kt_kp, (Bytes{99, 98}));
            EXPECT_EQ(max_power_and_camera, (Bytes{55, 3}));
            EXPECT_EQ(map_low, (Bytes{0, 0, 0, 0, 12, 0, 0, 11}));
        } else {
            // The factory values are back: 30 and 60 are the same defaults that the text tests
            // find under m_roll_pid_kt and m_roll_pid_kp.
            EXPECT_EQ(roll_kt_kp, (Bytes{30, 60}));
            EXPECT_EQ(max_power_and_camera, (Bytes{80, 0}));
            EXPECT_EQ(map_low, (Bytes{0, 0, 0, 0, 5, 0, 0, 7}));
        }
    }
}

}  // namespace
