// SPDX-License-Identifier: GPL-3.0-or-later
// gimbalctl as a script runs it, against the gimbal-sim executable on a pseudo-terminal:
// outputs, files and exit statuses of every command.
#include "cahf_image.h"
#include "child_process.h"
#include "csv_text.h"
#include "fake_system_root.h"
#include "licence_notice.h"
#include "planted_lock.h"
#include "port_call_log.h"
#include "pseudo_terminal.h"
#include "scoped_runtime_directory.h"
#include "serial_lock_file.h"
#include "simulator_process.h"
#include "telemetry_columns.h"
#include "wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <iterator>
#include <poll.h>
#include <span>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>
#include <tuple>
#include <unistd.h>
#include <vector>

using namespace about;
using namespace firmware;

namespace {

using Outcome = ChildOutcome;

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Runs gimbalctl with the arguments; as `user` when not -1 (root runs the tests, and root may
// open any device). Another user runs a copy in the folder: the build tree may lie where only
// root can reach it (a clone in /root).
Outcome RunTool(const std::string& folder, const std::vector<std::string>& arguments,
                uid_t user = static_cast<uid_t>(-1))
{
    std::string executable = GIMBALCTL_EXECUTABLE;
    ChildSetup setup;
    if (user != static_cast<uid_t>(-1)) {
        const std::string copy = folder + "/gimbalctl";
        std::error_code failure;
        std::filesystem::copy_file(executable, copy, std::filesystem::copy_options::overwrite_existing, failure);
        std::filesystem::permissions(copy, std::filesystem::perms(0755), failure);
        executable = copy;
        setup.user = user;
    }
    return RunChild(executable, arguments, setup);
}

class GimbalctlTest : public ::testing::Test {
protected:
    GimbalctlTest()
    {
        char pattern[] = "/tmp/gimbalctl-test-XXXXXX";
        folder_ = mkdtemp(pattern);
        setenv("XDG_DATA_HOME", (folder_ + "/data").c_str(), 1);
    }
    ~GimbalctlTest() override
    {
        if (simulator_.Running())
            simulator_.WaitForExit(SIGTERM);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void StartSimulator(const std::vector<std::string>& arguments = {})
    {
        ASSERT_TRUE(simulator_.Start(arguments)) << SimulatorPath();
        port_ = simulator_.FirstLine();
        ASSERT_FALSE(port_.empty());
    }

    Outcome Run(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.end(), {"--port", port_, "--timeout", "20"});
        return RunTool(folder_, std::move(arguments));
    }

    std::string File(const std::string& name) const { return folder_ + "/" + name; }

    ScopedRuntimeDirectory runtime_;
    std::string folder_;
    SimulatorProcess simulator_;
    std::string port_;
};

std::string WithValue(std::string text, const std::string& key, const std::string& value)
{
    const std::size_t at = text.find("\n" + key + "=");
    if (at != std::string::npos)
        text.replace(at + 1, text.find("\r\n", at + 1) - at - 1, key + "=" + value);
    return text;
}

// A file read from the gimbal, edited in one parameter and written back, changes that parameter
// and nothing else; stored, it is what a later diff finds.
TEST_F(GimbalctlTest, ParameterFileGoesToTheGimbalAndBackChangingExactlyTheEditedParameter)
{
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    const Outcome get = Run({"params", "get", "-o", File("before.qzpf")});
    ASSERT_EQ(get.status, 0) << get.err;
    const std::string before = ReadFile(File("before.qzpf"));
    ASSERT_TRUE(before.starts_with("[Param]\r\nm_gimbal_type=")) << before;
    const Outcome to_stdout = Run({"params", "get"});
    EXPECT_EQ(to_stdout.out, before);

    const std::string edited = WithValue(before, "m_roll_pid_kp", "77");
    ASSERT_NE(edited, before);
    WriteFile(File("edited.qzpf"), edited);
    const Outcome diff = Run({"params", "diff", File("edited.qzpf")});
    EXPECT_EQ(diff.status, 1) << diff.err;
    EXPECT_NE(diff.out.find("m_roll_pid_kp"), std::string::npos) << diff.out;
    EXPECT_EQ(std::count(diff.out.begin(), diff.out.end(), '\n'), 2) << diff.out;

    const Outcome set = Run({"params", "set", File("edited.qzpf"), "--store"});
    EXPECT_EQ(set.status, 0) << set.err;
    const Outcome after = Run({"params", "get"});
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.out, edited);
    EXPECT_EQ(Run({"params", "diff", File("edited.qzpf")}).status, 0);
}

// One parameter at a time, on the port named by its link's file name: set and stored, read back
// in the form set takes; the list holds all 68 with what the gimbal holds.
TEST_F(GimbalctlTest, ParametersOneAtATimeAndTheirList)
{
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    const std::string link_name = std::filesystem::path(port_).filename();
    const auto run = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--port", link_name, "--timeout", "20"});
        return RunTool(folder_, std::move(arguments));
    };
    const Outcome before = run({"params", "get"});
    ASSERT_EQ(before.status, 0) << before.err;

    const Outcome set = run({"params", "set", "m_roll_pid_kp=42", "--store"});
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, "1 parameter uploaded, verified and stored\n");
    const Outcome get = run({"params", "get", "m_roll_pid_kp"});
    EXPECT_EQ(get.status, 0) << get.err;
    EXPECT_EQ(get.out, "m_roll_pid_kp=42\n");
    const Outcome all = run({"params", "get"});
    EXPECT_EQ(all.out, WithValue(before.out, "m_roll_pid_kp", "42"));
    // What get prints, set takes.
    const Outcome two = run({"params", "get", "m_pitch_max_rate", "m_roll_pid_kp"});
    ASSERT_EQ(two.status, 0) << two.err;
    EXPECT_TRUE(two.out.ends_with("\nm_roll_pid_kp=42\n")) << two.out;

    const Outcome json = run({"params", "list", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    std::size_t entries = 0;
    for (std::size_t at = 0; (at = json.out.find("{\"key\":", at)) != std::string::npos; ++at)
        ++entries;
    EXPECT_EQ(entries, 68u);
    EXPECT_NE(json.out.find("{\"key\":\"m_roll_pid_kp\",\"kind\":\"number\",\"group\":{\"en\":\"Roll Parameter\","
                            "\"zh\":\"滚转设置\"},\"name\":{\"en\":\"KP\",\"zh\":\"KP\"},\"min\":0,\"max\":255,"
                            "\"description\":null,\"value\":\"42\"}"),
              std::string::npos)
        << json.out;
    const Outcome offline = RunTool(folder_, {"params", "list", "--offline"});
    ASSERT_EQ(offline.status, 0) << offline.err;
    EXPECT_EQ(std::count(offline.out.begin(), offline.out.end(), '\n'), 68);
    EXPECT_TRUE(offline.out.starts_with("m_gimbal_type\t-\t[-1 ...]\tGimbal And Camera Type: Gimbal Type\t"))
        << offline.out;
    EXPECT_NE(offline.out.find("\nm_roll_max_power\t-\t[0 100]\tRoll Parameter: Max Power\t滚转设置：最大功率\t"
                               "Normal Run Max Power\n"),
              std::string::npos)
        << offline.out;
}

// A file that would zero the gimbal's tuning is refused, naming what it lacks, and the gimbal
// keeps every value; --partial sends only what it holds.
TEST_F(GimbalctlTest, AnIncompleteFileIsRefusedUnlessPartial)
{
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    const Outcome before = Run({"params", "get"});
    ASSERT_EQ(before.status, 0) << before.err;
    WriteFile(File("broken.qzpf"), "[Param]\r\nm_roll_pid_kp=77\r\nm_pitch_pid_kp=abc\r\n");
    WriteFile(File("other.ini"), "[Setting]\r\nm_roll_pid_kp=77\r\n");

    const Outcome refused = Run({"params", "set", File("broken.qzpf"), "--store"});
    EXPECT_EQ(refused.status, 5);
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    for (const char* named : {"66 keys missing (m_gimbal_type, m_camera_type, ", ", m_heading_objtrack_kd)",
                              "1 not a number (m_pitch_pid_kp=abc)", "nothing sent"})
        EXPECT_NE(refused.err.find(named), std::string::npos) << named << "\n" << refused.err;
    const Outcome no_section = Run({"params", "set", File("other.ini"), "--partial"});
    EXPECT_EQ(no_section.status, 5);
    EXPECT_NE(no_section.err.find("has no [Param] section"), std::string::npos) << no_section.err;
    EXPECT_EQ(Run({"params", "get"}).out, before.out);

    const Outcome diff = Run({"params", "diff", File("broken.qzpf")});
    EXPECT_EQ(diff.status, 1);
    EXPECT_EQ(std::count(diff.out.begin(), diff.out.end(), '\n'), 1 + 66 + 2) << diff.out;
    const Outcome no_diff = Run({"params", "diff", File("other.ini")});
    EXPECT_EQ(no_diff.status, 5);
    EXPECT_EQ(no_diff.err, "gimbalctl: " + File("other.ini") + " has no [Param] section\n");

    const Outcome partial = Run({"params", "set", File("broken.qzpf"), "--partial"});
    EXPECT_EQ(partial.status, 0) << partial.err;
    EXPECT_EQ(partial.out, "2 parameters uploaded and verified\n");
    EXPECT_EQ(Run({"params", "get"}).out,
              WithValue(WithValue(before.out, "m_roll_pid_kp", "77"), "m_pitch_pid_kp", "0"));
}

// The words bash offers for the last of `words` (gimbalctl and what follows), through the
// completion the package installs.
std::vector<std::string> Completions(std::vector<std::string> words)
{
    words.insert(words.begin(), GIMBALCTL_EXECUTABLE);
    std::vector<std::string> arguments = {
        "-c", "source \"$1\"; COMP_WORDS=(\"${@:3}\"); COMP_CWORD=$2; _gimbalctl; printf '%s\\n' \"${COMPREPLY[@]}\"",
        "completion", GIMBALCTL_COMPLETION, std::to_string(words.size() - 1)};
    arguments.insert(arguments.end(), words.begin(), words.end());
    const Outcome outcome = RunChild("/bin/bash", arguments, {});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    std::vector<std::string> offered;
    std::istringstream lines(outcome.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            offered.push_back(line);
    std::sort(offered.begin(), offered.end());
    return offered;
}

TEST_F(GimbalctlTest, BashCompletesCommandsOptionsKeysAndPorts)
{
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    using Words = std::vector<std::string>;
    EXPECT_EQ(Completions({"p"}), (Words{"params", "ports"}));
    EXPECT_EQ(Completions({"params", ""}), (Words{"diff", "get", "list", "set"}));
    EXPECT_EQ(Completions({"--json", "params", "get", "m_roll_pid_k"}),
              (Words{"m_roll_pid_kd", "m_roll_pid_kdp", "m_roll_pid_ki", "m_roll_pid_kp", "m_roll_pid_kt"}));
    EXPECT_EQ(Completions({"params", "set", "m_roll_pid_kp"}), Words{"m_roll_pid_kp="});
    EXPECT_EQ(Completions({"params", "set", "m_roll_pid_kp=4"}), Words{});
    EXPECT_EQ(Completions({"params", "set", "--p"}), (Words{"--partial", "--port"}));
    EXPECT_EQ(Completions({"params", "list", "--o"}), Words{"--offline"});
    EXPECT_EQ(Completions({"--port", "gimbal-s"}), Words{"gimbal-sim"});
    EXPECT_EQ(Completions({"--port", port_.substr(0, port_.size() - 2)}), Words{port_});
    WriteFile(File("two words.qzpf"), "");
    WriteFile(File("two words.cahf"), "");
    EXPECT_EQ(Completions({"params", "diff", File("two")}), Words{File("two words.qzpf")});
    EXPECT_EQ(Completions({"upgrade", File("two")}), Words{File("two words.cahf")});

    // The operating commands are those 'command --help' names.
    const Outcome help = RunTool(folder_, {"command", "--help"});
    std::string names = help.out.substr(help.out.find("NAME is one of ") + 15);
    names = names.substr(0, names.find('.'));
    Words listed;
    std::istringstream words(names);
    for (std::string word; words >> word;)
        listed.push_back(word.back() == ',' ? word.substr(0, word.size() - 1) : word);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed.size(), 20u);
    EXPECT_EQ(Completions({"command", ""}), listed);
}

// A gimbal that keeps one byte wrong: the read-back names that parameter, exit 6, and nothing is
// stored. A gimbal that fails the store: exit 6 after a clean comparison.
TEST_F(GimbalctlTest, WritesThatDoNotArriveOrAreNotStoredFail)
{
    const struct {
        const char* name;
        std::vector<std::string> simulator;
        const char* complaint;
    } cases[] = {
        {"corrupted byte", {"--corrupt-stored", "m_pitch_objtrack_ki"}, "gimbalctl: m_pitch_objtrack_ki sent "},
        {"store fails", {"--fail", "3"}, "Save Parameter To Flash Failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (simulator_.Running())
            simulator_.WaitForExit(SIGTERM);
        ASSERT_NO_FATAL_FAILURE(StartSimulator(c.simulator));
        ASSERT_EQ(Run({"params", "get", "-o", File("gimbal.qzpf")}).status, 0);
        const Outcome set = Run({"params", "set", File("gimbal.qzpf"), "--store"});
        EXPECT_EQ(set.status, 6);
        EXPECT_NE(set.err.find(c.complaint), std::string::npos) << set.err;
        const Outcome json = Run({"params", "set", File("gimbal.qzpf"), "--json"});
        EXPECT_EQ(json.status, std::string(c.name) == "store fails" ? 0 : 6) << json.err;
    }
}

TEST_F(GimbalctlTest, CommandsAreAcknowledgedOrRefused)
{
    ASSERT_NO_FATAL_FAILURE(StartSimulator({"--fail", "18"}));
    const Outcome run = Run({"command", "run"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Gimbal Run Ok\n");
    const Outcome video = Run({"command", "video", "--json"});
    EXPECT_EQ(video.status, 6);
    EXPECT_EQ(video.out, "{\"command\":\"video\",\"result\":\"failed\",\"text\":\"Camera Video Cmd Send Failed\"}\n");
    const Outcome unknown = Run({"command", "jump"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(std::count(unknown.err.begin(), unknown.err.end(), '\n'), 1) << unknown.err;
}

// A conflict is refused before anything is written; a swap is no conflict and reads back as
// written; the save is acknowledged.
TEST_F(GimbalctlTest, ChannelMapIsSetWithTheConflictRuleAndReadBack)
{
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    const Outcome before = Run({"sbus", "get"});
    ASSERT_EQ(before.status, 0) << before.err;
    EXPECT_EQ(before.out, "pitch=2\nyaw=4\nmode=5\ntracking=7\nstep-zoom=1\nlinear-zoom=3\nphoto-record=6\n");

    const Outcome conflict = Run({"sbus", "set", "pitch=4"});
    EXPECT_EQ(conflict.status, 7);
    EXPECT_NE(conflict.err.find("pitch and yaw would share a channel"), std::string::npos) << conflict.err;
    EXPECT_EQ(Run({"sbus", "get"}).out, before.out);

    const Outcome swap = Run({"sbus", "set", "pitch=4", "yaw=2", "--json"});
    EXPECT_EQ(swap.status, 0) << swap.err;
    EXPECT_EQ(
        swap.out,
        "{\"pitch\":4,\"yaw\":2,\"mode\":5,\"tracking\":7,\"step-zoom\":1,\"linear-zoom\":3,\"photo-record\":6}\n");
    const Outcome save = Run({"sbus", "save"});
    EXPECT_EQ(save.status, 0) << save.err;
    EXPECT_EQ(Run({"sbus", "set", "pitch=19"}).status, 2);
}

// The shared telemetry columns: a header and one line per sample, every line with every column.
// Once the pages have come round, the status page's and the cell page's columns hold values; on
// a noisy line the CRC failures and resynchronisations counted in the last sample are above 0.
TEST_F(GimbalctlTest, MonitorWritesOneCsvLinePerSampleAndCountsNoise)
{
    ASSERT_NO_FATAL_FAILURE(StartSimulator({"--noise", "0.002", "--seed", "7"}));
    const Outcome monitor = Run({"monitor", "--rate", "20", "--count", "40", "--csv", File("samples.csv")});
    ASSERT_EQ(monitor.status, 0) << monitor.err;
    EXPECT_EQ(std::count(monitor.out.begin(), monitor.out.end(), '\n'), 40);
    const std::vector<std::string> lines = Lines(ReadFile(File("samples.csv")));
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines[0], gimbal::TelemetryCsvHeader());
    const std::vector<std::string> names = Fields(lines[0]);
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(Fields(lines[i]).size(), names.size()) << lines[i];
    const std::vector<std::string> last = Fields(lines.back());
    const auto value = [&](const std::string& name) {
        const auto column = std::find(names.begin(), names.end(), name);
        return column == names.end() ? std::string("(no column)") : last[column - names.begin()];
    };
    for (const char* carried : {"roll", "angle_1", "power_3", "temp_control_output", "cell_00", "cell_15"})
        EXPECT_FALSE(value(carried).empty()) << carried << " in " << lines.back();
    EXPECT_GT(std::stoull(value("frames_received")), 0u) << lines.back();
    EXPECT_GT(std::stoull(value("crc_failures")), 0u) << lines.back();
    EXPECT_GT(std::stoull(value("resynchronisations")), 0u) << lines.back();
}

// Beside the CSV, the same side files as Taluma's recording: the parameters the gimbal held when
// the monitor began (what "params get" reads), and the events, from the start's date and time.
TEST_F(GimbalctlTest, MonitorWritesTheParametersItBeganWithAndItsEventsBesideTheCsv)
{
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    const Outcome get = Run({"params", "get"});
    ASSERT_EQ(get.status, 0) << get.err;
    const Outcome monitor = Run({"monitor", "--rate", "20", "--count", "10", "--csv", File("run.csv")});
    ASSERT_EQ(monitor.status, 0) << monitor.err;
    EXPECT_EQ(ReadFile(File("run.qzpf")), get.out);
    const std::vector<std::string> events = Lines(ReadFile(File("run.events.csv")));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "seconds,event,detail");
    EXPECT_TRUE(events[1].starts_with("0.000,start,20")) << events[1];
    EXPECT_TRUE(events[1].ends_with("Z")) << events[1];
    EXPECT_EQ(Lines(ReadFile(File("run.csv"))).size(), 11u);
}

// The lines on the terminal fit 100 columns and name the state as the window does; --wide shows
// everything, the gyro and the frame counts too.
TEST_F(GimbalctlTest, MonitorLinesFitAHundredColumnsUnlessWide)
{
    const char* const kStates[] = {"initializing", "running", "stopped", "paused"};
    ASSERT_NO_FATAL_FAILURE(StartSimulator({}));
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "default");
        std::vector<std::string> arguments{"monitor", "--rate", "20", "--count", "10"};
        if (wide)
            arguments.push_back("--wide");
        const Outcome monitor = Run(arguments);
        ASSERT_EQ(monitor.status, 0) << monitor.err;
        const std::vector<std::string> shown = Lines(monitor.out);
        ASSERT_EQ(shown.size(), 10u);
        const std::string& last = shown.back();
        EXPECT_TRUE(std::any_of(std::begin(kStates), std::end(kStates), [&](const char* state) {
            return last.find(state) != std::string::npos;
        })) << last;
        EXPECT_EQ(last.find("state "), std::string::npos) << last;
        EXPECT_EQ(last.find("gyro ") != std::string::npos, wide) << last;
        EXPECT_EQ(last.find("recv ") != std::string::npos, wide) << last;
        for (const std::string& line : shown)
            EXPECT_TRUE(wide || line.size() <= 100u) << line;
    }
}

// The backup is on disk, named with the old version, even when the boot loader refuses the image
// before the first block; after a good upgrade the gimbal runs the new version and keeps the
// parameters it had (nothing is restored).
TEST_F(GimbalctlTest, UpgradeSavesTheParametersFirstAndSaysWhere)
{
    std::vector<std::uint8_t> payload(16 * 1024, 0x5A);
    for (const auto& [device, image_type, status] : {std::tuple{"4", 3, 6}, std::tuple{"3", 3, 0}}) {
        SCOPED_TRACE(status);
        if (simulator_.Running())
            simulator_.WaitForExit(SIGTERM);
        ASSERT_NO_FATAL_FAILURE(StartSimulator({"--device-type", device}));
        const std::vector<std::uint8_t> image = BuildCahfImage(static_cast<std::uint16_t>(image_type), 23, payload);
        WriteFile(File("firmware.cahf"), std::string(image.begin(), image.end()));
        std::filesystem::remove_all(File("data"));
        const Outcome parameters = Run({"params", "get"});

        const Outcome upgrade = Run({"upgrade", File("firmware.cahf"), "--timeout", "60"});
        EXPECT_EQ(upgrade.status, status) << upgrade.err;
        const std::string backups = File("data") + "/gimbal-tools/backups";
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(backups))
            files.push_back(entry.path());
        ASSERT_EQ(files.size(), 1u);
        EXPECT_TRUE(files[0].filename().string().ends_with("-fw1.2.qzpf")) << files[0];
        EXPECT_TRUE(upgrade.out.starts_with("parameters saved to " + files[0].string() + "\n")) << upgrade.out;
        EXPECT_EQ(ReadFile(files[0].string()), parameters.out);
        if (status == 0) {
            const Outcome after = Run({"params", "get", "--json"});
            EXPECT_NE(after.out.find("\"firmware_version\":\"2.3\""), std::string::npos) << after.out;
            EXPECT_EQ(Run({"params", "get"}).out, parameters.out);
        }
    }
}

// A board with native USB leaves the bus as it restarts into its boot loader and comes back as
// another device: the upgrade follows it there and says where, and the gimbal then runs the new
// version on the new port. One that does not come back ends the upgrade as a lost line.
TEST_F(GimbalctlTest, UpgradeFollowsAGimbalThatLeavesTheBusAndFailsWhenItStaysAway)
{
    const std::vector<std::uint8_t> image = BuildCahfImage(1, 23, std::vector<std::uint8_t>(16 * 1024, 0x5A));
    WriteFile(File("firmware.cahf"), std::string(image.begin(), image.end()));

    ASSERT_NO_FATAL_FAILURE(StartSimulator({"--reenumerate-on-boot"}));
    const std::string renamed = port_ + "-boot";
    const Outcome upgrade = Run({"upgrade", File("firmware.cahf")});
    EXPECT_EQ(upgrade.status, 0) << upgrade.err;
    EXPECT_TRUE(upgrade.out.ends_with("Firmware Upgrade Ok\n")) << upgrade.out;
    EXPECT_EQ(upgrade.err, "the gimbal left the bus; found it again as " + renamed + "\n");
    EXPECT_FALSE(std::filesystem::exists(port_));
    port_ = renamed;
    const Outcome after = Run({"params", "get", "--json"});
    EXPECT_NE(after.out.find("\"firmware_version\":\"2.3\""), std::string::npos) << after.out << after.err;

    simulator_.WaitForExit(SIGTERM);
    ASSERT_NO_FATAL_FAILURE(StartSimulator({"--reenumerate-on-boot", "--reenumerate-pause", "10000"}));
    const Outcome lost = Run({"upgrade", File("firmware.cahf"), "--json"});
    EXPECT_EQ(lost.status, 6) << lost.err;
    EXPECT_NE(lost.out.find("\"result\":\"step-error\""), std::string::npos) << lost.out;
    EXPECT_EQ(lost.err.find("found it again"), std::string::npos) << lost.err;
}

// Wrong command lines: one line on standard error and status 2; help lists every command and
// exit status and ends with the licence, which --version states in full.
TEST_F(GimbalctlTest, UsageErrorsHelpAndVersion)
{
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"frobnicate"},
                                                      {"params"},
                                                      {"params", "set"},
                                                      {"params", "get", "m_roll_kp"},
                                                      {"params", "set", "m_roll_pid_kp=300"},
                                                      {"params", "set", "m_roll_pid_kp=1", "--partial"},
                                                      {"params", "list", "--store"},
                                                      {"monitor", "--rate", "0"},
                                                      {"ports", "--store"},
                                                      {"params", "get", "--timeout"}}) {
        const Outcome outcome = RunTool(folder_, arguments);
        EXPECT_EQ(outcome.status, 2) << arguments[0];
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        EXPECT_TRUE(outcome.err.starts_with("gimbalctl: ")) << outcome.err;
    }
    const Outcome help = RunTool(folder_, {"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* text :
         {"gimbalctl ports", "gimbalctl params get", "gimbalctl params set", "gimbalctl params diff",
          "gimbalctl params list", "gimbalctl command NAME", "gimbalctl monitor", "gimbalctl sbus get",
          "gimbalctl sbus set", "gimbalctl sbus save", "gimbalctl upgrade IMAGE.cahf", "  0  success", "  7  refused"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    const Outcome set_help = RunTool(folder_, {"params", "set", "--help"});
    EXPECT_EQ(set_help.status, 0);
    EXPECT_TRUE(set_help.out.starts_with("usage: gimbalctl params set FILE.qzpf|KEY=VALUE... [--store] [--partial]\n"))
        << set_help.out;
    for (const Outcome& shown : {help, set_help})
        EXPECT_TRUE(shown.out.ends_with("\n" + HelpLicenceLine("gimbalctl"))) << shown.out;
    const Outcome version = RunTool(folder_, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, VersionNotice("gimbalctl"));
    EXPECT_TRUE(version.err.empty()) << version.err;
}

// Listing the ports only looks at them: a program that keeps its port in canonical mode at 9600
// baud, with a line waiting to be read, finds both as they were; the port is listed as usable.
TEST_F(GimbalctlTest, PortsLeavesAPortInUseAsItWas)
{
    PseudoTerminal line;
    const std::string link = line.LinkAsVirtualPort("bystander");
    ASSERT_FALSE(link.empty());
    termios settings{};
    ASSERT_EQ(tcgetattr(line.slave(), &settings), 0);
    settings.c_lflag |= ICANON;
    cfsetispeed(&settings, B9600);
    cfsetospeed(&settings, B9600);
    ASSERT_EQ(tcsetattr(line.slave(), TCSANOW, &settings), 0);
    termios before{};
    ASSERT_EQ(tcgetattr(line.slave(), &before), 0);
    const std::string queued = "hello\n";
    line.Write(std::span(reinterpret_cast<const std::uint8_t*>(queued.data()), queued.size()));
    pollfd waiting{line.slave(), POLLIN, 0};
    ASSERT_EQ(poll(&waiting, 1, 5000), 1) << "the line has arrived";

    const Outcome listed = RunTool(folder_, {"ports"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.out.find(link + ": ok\n"), std::string::npos) << listed.out;
    const Outcome json = RunTool(folder_, {"ports", "--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("{\"name\":\"" + link + "\",\"device\":\"" + link + "\",\"label\":\"" + link +
                            "\",\"by_id\":null,\"vendor_id\":null,\"product_id\":null,\"serial_number\":null,"
                            "\"description\":null,\"note\":null,\"state\":\"ok\",\"detail\":\"ok\"}"),
              std::string::npos)
        << json.out;

    termios after{};
    ASSERT_EQ(tcgetattr(line.slave(), &after), 0);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(cfgetispeed(&after), B9600);
    EXPECT_EQ(cfgetospeed(&after), B9600);
    EXPECT_TRUE(std::equal(std::begin(after.c_cc), std::end(after.c_cc), std::begin(before.c_cc)));
    ASSERT_EQ(poll(&waiting, 1, 0), 1) << "the queued line is still there";
    char read_back[64] = {};
    EXPECT_EQ(read(line.slave(), read_back, sizeof read_back), static_cast<ssize_t>(queued.size()));
    EXPECT_EQ(std::string(read_back), queued);
}

// Seen from the system calls: listing three ports makes none on any of them (no open, so no
// raised DTR, no new settings, no flush); a command opens only the port it was given, and asks
// that one for low latency.
TEST_F(GimbalctlTest, OnlyTheChosenPortIsEverOpened)
{
    PseudoTerminal first, second, third;
    const std::string chosen = first.LinkAsVirtualPort("a-port");
    second.LinkAsVirtualPort("b-port");
    third.LinkAsVirtualPort("c-port");
    const PortCallLog log({first.slaveName(), second.slaveName(), third.slaveName()});
    ChildSetup recorded;
    recorded.environment = log.Environment();

    const ChildOutcome listed = RunChild(GIMBALCTL_EXECUTABLE, {"ports"}, recorded);
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_TRUE(log.Calls().empty()) << log.Text();

    const ChildOutcome silent =
        RunChild(GIMBALCTL_EXECUTABLE, {"params", "get", "--port", chosen, "--timeout", "1"}, recorded);
    EXPECT_EQ(silent.status, 4) << silent.err;
    EXPECT_TRUE(log.Any("open", first.slaveName())) << log.Text();
    EXPECT_TRUE(log.Any("ioctl", first.slaveName(), "TIOCGSERIAL")) << log.Text();
    EXPECT_TRUE(log.CallsOn(second.slaveName()).empty()) << log.Text();
    EXPECT_TRUE(log.CallsOn(third.slaveName()).empty()) << log.Text();
}

// The system's console and a UART with no chip are set aside: with one gimbal beside them it is
// the default port, and `ports` lists them with their note, opened by neither.
TEST_F(GimbalctlTest, TheSystemsOwnPortsAreNotedAndLeftOutOfTheDefault)
{
    FakeSystemRoot system;
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    const Outcome listed = RunTool(folder_, {"ports"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.out.find("ttyS0 (system console): ok\n"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("ttyAMA0 (system console): ok\n"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("ttyS1 (no device): ok\n"), std::string::npos) << listed.out;
    const Outcome got = RunTool(folder_, {"params", "get", "--timeout", "20"});
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_NE(got.out.find("[Param]"), std::string::npos);
    for (const char* name : {"ttyS0", "ttyS1", "ttyAMA0"})
        EXPECT_FALSE(system.Line(name).HeldByProgram()) << name;
}

// Whatever any local user plants in the lock directory in place of a port's lock file, `ports`
// and a command on the port answer within two seconds and name it, and neither opens the port,
// the planted file (unless it is a regular lock file to read) or what it leads to.
TEST_F(GimbalctlTest, PlantedLocksAreNamedAtOnceAndNothingIsOpened)
{
    constexpr std::chrono::milliseconds kAnswerWithin(2000);
    for (const PlantedLockKind kind : kPlantedLockKinds) {
        SCOPED_TRACE(PlantedLockName(kind));
        PseudoTerminal line;
        const std::string link = line.LinkAsVirtualPort("jammed");
        const PlantedLock planted(line.slaveName(), kind);
        ASSERT_TRUE(planted.Planted());
        const PortCallLog log({line.slaveName(), planted.Path(), "/dev/zero"});
        ChildSetup recorded;
        recorded.environment = log.Environment();
        const std::string owner = ") of " + std::string(getpwuid(geteuid())->pw_name);
        std::string cause = "bad lock " + planted.Path() + " (";
        if (kind == PlantedLockKind::Fifo)
            cause += "a FIFO" + owner;
        else if (kind == PlantedLockKind::LinkToDevZero)
            cause += "a symbolic link" + owner;
        else if (kind == PlantedLockKind::SparseGigabyte)
            cause += "too large for a lock file" + owner;
        else
            cause = "busy: held by ";

        const ChildOutcome listed = RunChild(GIMBALCTL_EXECUTABLE, {"ports"}, recorded, kAnswerWithin);
        EXPECT_EQ(listed.status, 0) << listed.err;
        EXPECT_NE(listed.out.find(link + ": " + cause), std::string::npos) << listed.out;
        const ChildOutcome refused = RunChild(GIMBALCTL_EXECUTABLE, {"params", "get", "--port", link, "--timeout", "1"},
                                              recorded, kAnswerWithin);
        EXPECT_EQ(refused.status, 3) << refused.err;
        EXPECT_NE(refused.err.find(cause), std::string::npos) << refused.err;

        EXPECT_TRUE(log.CallsOn(line.slaveName()).empty()) << log.Text();
        EXPECT_TRUE(log.CallsOn("/dev/zero").empty()) << log.Text();
        if (kind != PlantedLockKind::LivingProcess) {
            EXPECT_TRUE(log.CallsOn(planted.Path()).empty()) << log.Text();
        }
    }
}

// Ports that an ordinary user cannot use: the list and a command that opens one say why, in the
// same words, with what to do about it.
TEST_F(GimbalctlTest, PortProblemsAreNamedWithWhatToDo)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "gives devices to other owners and runs gimbalctl as another user";
    const struct group* dialout = getgrnam("dialout");
    if (dialout == nullptr)
        GTEST_SKIP() << "no dialout group to give a device to";
    const gid_t dialout_group = dialout->gr_gid;
    constexpr uid_t kNobody = 65534;
    const std::string directory = runtime_.Path() + "/gimbal-ports";
    ASSERT_EQ(mkdir(directory.c_str(), 0700), 0);
    for (const std::string& path : {runtime_.Path(), directory})
        ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chmod(folder_.c_str(), 0777), 0);
    long pid_max = 0;
    std::ifstream("/proc/sys/kernel/pid_max") >> pid_max;
    ASSERT_GT(pid_max, 0);

    const auto give = [](const PseudoTerminal& line, gid_t group, mode_t mode) {
        EXPECT_EQ(chown(line.slaveName().c_str(), 0, group), 0);
        EXPECT_EQ(chmod(line.slaveName().c_str(), mode), 0);
    };
    const auto lock_file = [](const PseudoTerminal& line) {
        return host::SerialLockFilePath(QString::fromStdString(line.slaveName())).toStdString();
    };
    const struct {
        const char* name;
        std::function<void(const PseudoTerminal&)> prepare;
        std::function<std::vector<std::string>(const PseudoTerminal&)> said;  // the first right after "link: "
    } cases[] = {
        {"usable", [&](const PseudoTerminal& line) { give(line, 0, 0666); },
         [](const PseudoTerminal&) { return std::vector<std::string>{"ok"}; }},
        {"another group", [&](const PseudoTerminal& line) { give(line, dialout_group, 0660); },
         [](const PseudoTerminal&) {
             return std::vector<std::string>{"no permission: add yourself to the group dialout "
                                             "(sudo usermod -aG dialout $USER) and log in again"};
         }},
        {"root's group", [&](const PseudoTerminal& line) { give(line, 0, 0660); },
         [](const PseudoTerminal&) {
             return std::vector<std::string>{"no permission: ask the administrator for access to the device"};
         }},
        {"held",
         [&](const PseudoTerminal& line) {
             give(line, 0, 0666);
             EXPECT_EQ(flock(line.slave(), LOCK_EX | LOCK_NB), 0);
         },
         [](const PseudoTerminal&) {
             return std::vector<std::string>{"busy: held by ", "(pid " + std::to_string(getpid()) + ")"};
         }},
        {"stale lock left by root",
         [&](const PseudoTerminal& line) {
             give(line, 0, 0666);
             std::ofstream(lock_file(line)) << pid_max << "\ngimbalctl\n\n";
         },
         [&](const PseudoTerminal& line) {
             const std::string lock = lock_file(line);
             return std::vector<std::string>{"stale lock " + lock + " left by root: remove it with sudo rm " + lock};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PseudoTerminal line;
        const std::string link = directory + "/" + c.name;
        ASSERT_EQ(symlink(line.slaveName().c_str(), link.c_str()), 0);
        ASSERT_EQ(lchown(link.c_str(), kNobody, kNobody), 0);
        c.prepare(line);
        const std::vector<std::string> said = c.said(line);

        const Outcome listed = RunTool(folder_, {"ports"}, kNobody);
        EXPECT_EQ(listed.status, 0) << listed.err;
        const std::size_t at = listed.out.find(link + ": " + said.front());
        EXPECT_NE(at, std::string::npos) << listed.out << listed.err;
        for (const std::string& text : said)
            EXPECT_NE(listed.out.find(text, at), std::string::npos) << text << "\n" << listed.out;
        if (std::string(c.name) != "usable") {
            const Outcome opened = RunTool(folder_, {"params", "get", "--port", link, "--timeout", "1"}, kNobody);
            EXPECT_EQ(opened.status, 3) << opened.err;
            EXPECT_TRUE(opened.err.starts_with("gimbalctl: cannot open " + link + ": " + said.front())) << opened.err;
            for (const std::string& text : said)
                EXPECT_NE(opened.err.find(text), std::string::npos) << text << "\n" << opened.err;
            EXPECT_EQ(std::count(opened.err.begin(), opened.err.end(), '\n'), 1) << opened.err;
        }
        std::filesystem::remove(lock_file(line));
        unlink(link.c_str());
    }
}

// The signal's default action for the programs this test starts, whatever this one was started
// with: gimbalctl leaves a signal ignored that it was started with ignored (nohup, a background job).
class DefaultSignalAction {
public:
    explicit DefaultSignalAction(int signal) : signal_(signal)
    {
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigaction(signal_, &action, &old_);
    }
    ~DefaultSignalAction() { sigaction(signal_, &old_, nullptr); }
    DefaultSignalAction(const DefaultSignalAction&) = delete;
    DefaultSignalAction& operator=(const DefaultSignalAction&) = delete;

private:
    int signal_;
    struct sigaction old_ {};
};

// A signal ends a command that waits for a gimbal that never answers: the port is closed, its lock
// file gone, and the exit status says that it was interrupted.
TEST_F(GimbalctlTest, SignalsEndACommandAndReleaseThePort)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const DefaultSignalAction by_default(signal);
        const PseudoTerminal line;
        const std::string lock = host::SerialLockFilePath(QString::fromStdString(line.slaveName())).toStdString();
        ASSERT_FALSE(lock.empty());
        ChildProcess tool;
        ASSERT_TRUE(tool.Start(GIMBALCTL_EXECUTABLE, {"params", "get", "--port", line.slaveName(), "--timeout", "60"}));
        EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(lock); })) << lock << " never taken";
        EXPECT_EQ(tool.WaitForExit(signal), 130) << tool.ErrorOutput();
        EXPECT_FALSE(std::filesystem::exists(lock));
        EXPECT_EQ(tool.Output(), "");
    }
}

// An interrupt while the upgrade waits for a gimbal that has left the bus ends the wait there and
// then: the gimbal, back a second later, is not taken up again.
TEST_F(GimbalctlTest, AnInterruptEndsTheWaitForAGimbalThatLeftTheBus)
{
    const DefaultSignalAction by_default(SIGINT);
    const std::vector<std::uint8_t> image = BuildCahfImage(1, 23, std::vector<std::uint8_t>(16 * 1024, 0x5A));
    WriteFile(File("firmware.cahf"), std::string(image.begin(), image.end()));
    ASSERT_NO_FATAL_FAILURE(StartSimulator({"--reenumerate-on-boot", "--reenumerate-pause", "1000"}));
    const std::string lock = host::SerialLockFilePath(QString::fromStdString(port_)).toStdString();
    ASSERT_FALSE(lock.empty());

    ChildProcess tool;
    ASSERT_TRUE(tool.Start(GIMBALCTL_EXECUTABLE, {"upgrade", File("firmware.cahf"), "--port", port_}));
    // The port gone and its lock given up: the upgrade has closed the line and looks for the gimbal.
    ASSERT_TRUE(WaitUntil([&] { return !std::filesystem::exists(port_) && !std::filesystem::exists(lock); }));
    EXPECT_EQ(tool.WaitForExit(SIGINT), 130);
    EXPECT_EQ(tool.ErrorOutput().find("found it again"), std::string::npos) << tool.ErrorOutput();
}

// monitor on a port where nobody answers: each sample says that it waits and shows no value, in
// text, JSON and CSV alike, and the run ends at --timeout with status 4, also when the port has
// stopped taking bytes.
TEST_F(GimbalctlTest, MonitorOfASilentPortShowsNoValuesAndEndsAtTheTimeout)
{
    const struct {
        std::vector<std::string> options;
        bool output_stopped;
        std::string in_every_line;
        std::string in_none;
    } cases[] = {
        {{}, false, "waiting for the gimbal", "roll"},
        {{"--json", "--csv", File("samples.csv")}, false, "\"roll\":null", "\"roll\":0"},
        {{}, true, "waiting for the gimbal", "roll"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.empty() ? "text" : c.options[0]);
        const PseudoTerminal line;
        if (c.output_stopped) {
            ASSERT_EQ(tcflow(line.slave(), TCOOFF), 0);
        }
        std::vector<std::string> arguments{"monitor", "--port", line.slaveName(), "--timeout", "2"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const Outcome monitor = RunChild(GIMBALCTL_EXECUTABLE, arguments, {}, std::chrono::seconds(20));
        EXPECT_EQ(monitor.status, 4) << monitor.err;
        EXPECT_EQ(monitor.err, "gimbalctl: nothing came from the gimbal within the time-out\n");
        EXPECT_FALSE(monitor.out.empty()) << "a sample says that it waits";
        for (const std::string& shown : Lines(monitor.out)) {
            EXPECT_NE(shown.find(c.in_every_line), std::string::npos) << shown;
            EXPECT_EQ(shown.find(c.in_none), std::string::npos) << shown;
        }
    }
    const std::vector<std::string> csv = Lines(ReadFile(File("samples.csv")));
    ASSERT_GT(csv.size(), 1u);
    const std::vector<std::string> names = Fields(csv[0]);
    const std::vector<std::string> filled = {"seconds",      "link_alive",         "frames_sent", "frames_received",
                                             "crc_failures", "resynchronisations", "link_losses"};
    for (std::size_t i = 1; i < csv.size(); ++i) {
        const std::vector<std::string> fields = Fields(csv[i]);
        ASSERT_EQ(fields.size(), names.size()) << csv[i];
        for (std::size_t column = 0; column < names.size(); ++column) {
            const bool always = std::find(filled.begin(), filled.end(), names[column]) != filled.end();
            EXPECT_EQ(fields[column].empty(), !always) << names[column] << " in " << csv[i];
        }
        EXPECT_EQ(fields[13], "0") << "no live link: " << csv[i];
    }
}

// A port that takes no bytes (its output stopped) holds no command past the write's deadline:
// status 4 and one line that says so, long before --timeout.
TEST_F(GimbalctlTest, APortThatTakesNoBytesEndsTheCommand)
{
    for (const std::vector<std::string>& command : {std::vector<std::string>{"params", "get"}, {"monitor"}}) {
        SCOPED_TRACE(command[0]);
        const PseudoTerminal line;
        ASSERT_EQ(tcflow(line.slave(), TCOOFF), 0);
        std::vector<std::string> arguments = command;
        arguments.insert(arguments.end(), {"--port", line.slaveName(), "--timeout", "60"});
        const Outcome outcome = RunChild(GIMBALCTL_EXECUTABLE, arguments, {}, std::chrono::seconds(20));
        EXPECT_EQ(outcome.status, 4) << outcome.err;
        EXPECT_EQ(outcome.err, "gimbalctl: writing to " + line.slaveName() + " timed out: the port takes no bytes\n");
    }
}

}  // namespace
