// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line options: values within their bounds, clear complaints otherwise.

#include "sim_options.h"

#include "licence_notice.h"

#include <gtest/gtest.h>

#include <string>

using namespace about;
using namespace firmware;
using namespace sim;

namespace {

// Feeds argument lists to ParseSimOptions and checks what comes back: filled options when the
// whole list is accepted, or no options and an error text when something in it is refused. The
// arguments are given without a program name. The first test covers accepted values, many at the
// edge of their range, and the defaults; the last covers refusals, many just past the same edges.
// Together they pin each such bound from both sides, so a changed limit needs both tests changed.
// The usage text is checked in between.
ParsedOptions Parse(std::vector<const char*> arguments)
{
    return ParseSimOptions(arguments);
}

// Both spellings, "--key value" and "--key=value", are mixed within one list, so neither may
// disturb the parsing of the other.
TEST(SimOptions, TakesEveryOptionInBothSpellings)
{
    const ParsedOptions parsed =
        Parse({"--name", "bench-gimbal", "--flash=/tmp/f.txt", "--fail", "3", "--fail=25", "--noise", "0.25",
               "--drop=1", "--silent-after", "2.5", "--latency=1000", "--seed", "18446744073709551615"});
    // Stops the test before the optional is dereferenced, which would be undefined when it is
    // empty, and prints the parser's complaint.
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    const SimOptions& options = *parsed.options;
    EXPECT_EQ(options.port_name, "bench-gimbal");
    EXPECT_EQ(options.flash_path, "/tmp/f.txt");
    EXPECT_TRUE(options.device_path.empty());
    // Repeated --fail options add up: 3 and 25 are both set, and the count shows that no other
    // code is. This differs from --baud below, where the last one wins.
    EXPECT_EQ(options.simulator.failing_commands.count(), 2u);
    EXPECT_TRUE(options.simulator.failing_commands.test(3));
    EXPECT_TRUE(options.simulator.failing_commands.test(25));
    EXPECT_EQ(options.simulator.faults.noise_rate, 0.25);
    EXPECT_EQ(options.simulator.faults.drop_rate, 1.0);
    ASSERT_TRUE(options.simulator.faults.silent_after.has_value());
    // Seconds may have a fraction and are kept as milliseconds: 2.5 becomes 2500.
    EXPECT_EQ(*options.simulator.faults.silent_after, std::chrono::milliseconds(2500));
    EXPECT_EQ(options.simulator.faults.latency, std::chrono::milliseconds(1000));
    // The largest 64-bit unsigned value. It would not survive a path through a signed integer or a
    // double; one more is refused in the last test.
    EXPECT_EQ(options.simulator.faults.seed, 18446744073709551615ULL);
    EXPECT_FALSE(options.help);

    // An empty list is valid. This result serves as the reference for defaults down to the end of
    // the test.
    const ParsedOptions defaults = Parse({});
    ASSERT_TRUE(defaults.options.has_value());
    EXPECT_EQ(defaults.options->port_name, "gimbal-sim");
    EXPECT_EQ(defaults.options->simulator.faults.drop_rate, 0.0);
    EXPECT_FALSE(defaults.options->simulator.faults.silent_after.has_value());

    EXPECT_EQ(defaults.options->simulator.boot_loader.device_type, 1);
    EXPECT_FALSE(defaults.options->simulator.boot_loader.fail_block.has_value());
    EXPECT_FALSE(defaults.options->simulator.boot_loader.dead);

    const ParsedOptions boot = Parse({"--device-type", "65535", "--bootloader-fail=block:7", "--bootloader-dead"});
    ASSERT_TRUE(boot.options.has_value()) << boot.error;
    EXPECT_EQ(boot.options->simulator.boot_loader.device_type, 65535);
    // fail_block is optional, and an empty one never equals a value, so this checks at once that
    // it is set and that it is 7.
    EXPECT_EQ(boot.options->simulator.boot_loader.fail_block, 7);
    EXPECT_TRUE(boot.options->simulator.boot_loader.dead);

    const ParsedOptions corrupt = Parse({"--corrupt-stored", "m_roll_pid_kp"});
    ASSERT_TRUE(corrupt.options.has_value()) << corrupt.error;
    // The key is resolved while parsing: the options hold what FindParameter returns for it, not
    // the text.
    EXPECT_EQ(corrupt.options->simulator.corrupt_stored_parameter, FindParameter("m_roll_pid_kp"));
    EXPECT_FALSE(defaults.options->simulator.corrupt_stored_parameter.has_value());

    EXPECT_EQ(defaults.options->baud, 0u);
    EXPECT_FALSE(defaults.options->presence.vanish_after.has_value());
    EXPECT_FALSE(defaults.options->presence.reenumerate_on_boot);
    EXPECT_EQ(defaults.options->presence.return_after, std::chrono::seconds(1));
    EXPECT_EQ(defaults.options->presence.reenumerate_pause, std::chrono::milliseconds(300));

    // --return-after and --reenumerate-pause are accepted here because the options they depend on,
    // --vanish-after and --reenumerate-on-boot, are in the list too. Given alone they are refused.
    const ParsedOptions line = Parse({"--baud", "115200", "--vanish-after=2.5", "--return-after", "0.25",
                                      "--reenumerate-on-boot", "--reenumerate-pause=1000", "--baud=4000000"});
    ASSERT_TRUE(line.options.has_value()) << line.error;
    EXPECT_EQ(line.options->baud, 4000000u) << "a later value replaces an earlier one";
    EXPECT_EQ(line.options->presence.vanish_after, std::chrono::milliseconds(2500));
    EXPECT_EQ(line.options->presence.return_after, std::chrono::milliseconds(250));
    EXPECT_TRUE(line.options->presence.reenumerate_on_boot);
    EXPECT_EQ(line.options->presence.reenumerate_pause, std::chrono::milliseconds(1000));
    // 0 is allowed although the range otherwise starts at 50, and it replaces the earlier 115200
    // like any later value. --device goes together with --baud, but not with --name.
    const ParsedOptions unpaced = Parse({"--baud", "115200", "--baud", "0", "--device", "/dev/ttyUSB0"});
    ASSERT_TRUE(unpaced.options.has_value()) << unpaced.error;
    EXPECT_EQ(unpaced.options->baud, 0u);

    const ParsedOptions device = Parse({"--device", "/dev/ttyUSB0", "--help"});
    ASSERT_TRUE(device.options.has_value());
    EXPECT_EQ(device.options->device_path, "/dev/ttyUSB0");
    // --help doesn't cut the parsing short: it sets a flag, and the device path given beside it is
    // kept.
    EXPECT_TRUE(device.options->help);
    EXPECT_FALSE(device.options->version);

    // The physical model by default, on a hand's sway; the seed also fixes the motion.
    const MotionSettings& motion = defaults.options->simulator.motion;
    EXPECT_FALSE(motion.scripted);
    EXPECT_EQ(motion.base.sway, BaseSway::Hand);
    EXPECT_TRUE(motion.base.vibration.empty());
    EXPECT_EQ(motion.seed, 1u);
    // The three pairs touch the limits of both numbers: 0.1 and 250 for the frequency, 0 and 1000
    // for the amplitude. Their order in the list is kept.
    const ParsedOptions moving = Parse({"--base-motion", "drone", "--vibration=12:5,0.1:1000,250:0", "--seed", "9"});
    ASSERT_TRUE(moving.options.has_value()) << moving.error;
    const MotionSettings& chosen = moving.options->simulator.motion;
    EXPECT_EQ(chosen.base.sway, BaseSway::Drone);
    ASSERT_EQ(chosen.base.vibration.size(), 3u);
    EXPECT_EQ(chosen.base.vibration[0].hertz, 12.0);
    EXPECT_EQ(chosen.base.vibration[0].amplitude, 5.0);
    EXPECT_EQ(chosen.base.vibration[1].hertz, 0.1);
    EXPECT_EQ(chosen.base.vibration[2].amplitude, 0.0);
    EXPECT_EQ(chosen.seed, 9u);
    // One --seed sets two fields, the motion's and the faults', so a run repeats in both.
    EXPECT_EQ(moving.options->simulator.faults.seed, 9u);
    EXPECT_EQ(Parse({"--base-motion", "still"}).options->simulator.motion.base.sway, BaseSway::Still);
    EXPECT_TRUE(Parse({"--scripted-motion"}).options->simulator.motion.scripted);

    const ParsedOptions version = Parse({"--seed", "7", "--version"});
    ASSERT_TRUE(version.options.has_value()) << version.error;
    EXPECT_TRUE(version.options->version);
    EXPECT_FALSE(version.options->help);
}

TEST(SimOptions, UsageListsVersionAndEndsWithTheLicence)
{
    const std::string usage = SimUsage();
    // The line break, indent and closing space make this match an option's own line, not a mention
    // of --version inside another description.
    EXPECT_NE(usage.find("\n  --version "), std::string::npos) << usage;
    // The line break in front makes the licence start a line of its own, and ends_with allows
    // nothing after it.
    EXPECT_TRUE(usage.ends_with("\n" + HelpLicenceLine("gimbal-sim"))) << usage;
}

// Beyond plain range errors, the list holds values that would slip through careless parsing. 257
// cut to a byte is 1, a valid code; 65536 cut to 16 bits is 0; "nan" compares false with both
// bounds; "0.5x" starts with a valid number. An option name following another option is refused as
// its value, so "--flash --noise 0.1" doesn't take "--noise" as a path.
TEST(SimOptions, RefusesValuesOutsideTheirBounds)
{
    // Each case pairs a whole argument list with a piece of the expected complaint. Some pieces
    // are cut short where a case above already checks the full wording. Options that exclude each
    // other are complained about in a fixed order of names, whichever was typed first.
    const std::vector<std::pair<std::vector<const char*>, std::string>> cases{
        {{"--noise", "1.5"}, "--noise needs a rate from 0 to 1"},
        {{"--noise", "-0.1"}, "--noise needs a rate from 0 to 1"},
        {{"--drop", "nan"}, "--drop needs a rate from 0 to 1"},
        {{"--drop=0.5x"}, "--drop needs a rate from 0 to 1"},
        {{"--latency", "1001"}, "--latency needs whole milliseconds from 0 to 1000"},
        {{"--latency", "2.5"}, "--latency needs whole milliseconds"},
        {{"--silent-after", "86401"}, "--silent-after needs seconds from 0 to 86400"},
        {{"--silent-after", "inf"}, "--silent-after needs seconds"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        {{"--fail", "12"}, "--fail needs a command code 1-11 or 17-25"},
        {{"--fail", "0"}, "--fail needs a command code"},
        {{"--fail", "257"}, "--fail needs a command code"},
        {{"--name", "../escape"}, "--name needs 1-64 letters"},
        {{"--name", ".hidden"}, "--name needs"},
        {{"--name", ""}, "--name needs"},
        {{"--device", "/dev/ttyS0", "--name", "x"}, "exclude each other"},
        {{"--latency"}, "--latency needs a value"},
        {{"--flash", "--noise", "0.1"}, "--flash needs a value, not the option \"--noise\""},
        {{"--name", "--help"}, "--name needs a value, not the option \"--help\""},
        {{"--device-type", "65536"}, "--device-type needs a whole number from 0 to 65535"},
        {{"--device-type", "-1"}, "--device-type needs"},
        {{"--bootloader-fail", "7"}, "--bootloader-fail needs block:N"},
        {{"--bootloader-fail", "block:"}, "--bootloader-fail needs block:N"},
        {{"--bootloader-fail", "block:70000"}, "--bootloader-fail needs block:N"},
        {{"--bootloader-dead=1"}, "--bootloader-dead takes no value"},
        {{"--corrupt-stored", "m_no_such_key"}, "--corrupt-stored needs a parameter key"},
        {{"--baud", "49"}, "--baud needs bits per second from 50 to 4000000, or 0"},
        {{"--baud", "4000001"}, "--baud needs bits per second"},
        {{"--baud", "115200.5"}, "--baud needs bits per second"},
        {{"--vanish-after", "86401"}, "--vanish-after needs seconds from 0 to 86400"},
        {{"--vanish-after", "1", "--return-after", "-1"}, "--return-after needs seconds from 0 to 86400"},
        {{"--reenumerate-on-boot", "--reenumerate-pause", "10001"},
         "--reenumerate-pause needs whole milliseconds from 0 to 10000"},
        {{"--reenumerate-on-boot=yes"}, "--reenumerate-on-boot takes no value"},
        {{"--return-after", "2"}, "--return-after needs --vanish-after"},
        {{"--reenumerate-pause", "100"}, "--reenumerate-pause needs --reenumerate-on-boot"},
        {{"--device", "/dev/ttyS0", "--vanish-after", "1"}, "--vanish-after and --device exclude each other"},
        {{"--reenumerate-on-boot", "--device", "/dev/ttyS0"}, "--reenumerate-on-boot and --device exclude each other"},
        {{"--base-motion", "boat"}, "--base-motion needs hand, drone or still"},
        {{"--vibration", "12"}, "--vibration needs HZ:AMPLITUDE"},
        {{"--vibration", "12:5,"}, "--vibration needs HZ:AMPLITUDE"},
        {{"--vibration", "0.05:5"}, "--vibration needs HZ:AMPLITUDE[,HZ:AMPLITUDE...] with HZ from 0.1 to 250"},
        {{"--vibration", "251:5"}, "--vibration needs"},
        {{"--vibration", "12:1001"}, "--vibration needs"},
        {{"--vibration", "12:-1"}, "--vibration needs"},
        {{"--scripted-motion=1"}, "--scripted-motion takes no value"},
        {{"--scripted-motion", "--base-motion", "hand"}, "--scripted-motion and --base-motion exclude each other"},
        {{"--vibration", "12:5", "--scripted-motion"}, "--scripted-motion and --vibration exclude each other"},
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"stray"}, "unknown option \"stray\""},
    };
    for (const auto& [arguments, complaint] : cases) {
        SCOPED_TRACE(complaint);
        const ParsedOptions parsed = Parse(arguments);
        // A refusal must leave no options at all, even when other arguments in the list were
        // valid.
        EXPECT_FALSE(parsed.options.has_value());
        // Searches for the piece anywhere in the error, so text around it may change without
        // breaking the case.
        EXPECT_NE(parsed.error.find(complaint), std::string::npos) << parsed.error;
    }
}

}  // namespace
