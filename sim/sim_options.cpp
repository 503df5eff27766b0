// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim_options.h"

#include "command_table.h"
#include "licence_notice.h"
#include "parameter_slots.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <set>
#include <utility>

using namespace about;
using namespace firmware;

namespace sim {

namespace {

// The bounds and defaults are written out here as plain text. Whoever changes a limit in the rules
// below has to change it here and in that rule's complaint as well.
constexpr std::string_view kUsage =
    "Usage: gimbal-sim [OPTION]...\n"
    "A simulated gimbal for the configuration program (80-byte frames) and the S.Bus tool\n"
    "(47-byte frames) on one serial line. It prints the path of its port as the first line,\n"
    "and the new path on a line of its own each time the port comes back.\n"
    "\n"
    "Port:\n"
    "  --name NAME          name of the pseudo-terminal link in the virtual-port directory\n"
    "                       (default gimbal-sim; letters, digits, '.', '_', '-')\n"
    "  --device PATH        serve a real serial device instead (115200 8N1, raw)\n"
    "  --baud RATE          send and take in bytes no faster than an 8N1 line of RATE bits/s\n"
    "                       (50-4000000; 115200 carries 11520 bytes/s); 0, the default, sends\n"
    "                       and takes them as fast as the client does. A --device line itself\n"
    "                       stays at 115200\n"
    "  --vanish-after SECS  once, SECS seconds after start (0-86400), remove the link and close\n"
    "                       the pseudo-terminal, so that its client sees a hang-up, as when a USB\n"
    "                       adapter is pulled out; the gimbal keeps running with its state, and\n"
    "                       its unsent answers are dropped\n"
    "  --return-after SECS  then, after SECS seconds (0-86400, default 1), link a new\n"
    "                       pseudo-terminal under the same name\n"
    "  --reenumerate-on-boot\n"
    "                       each time the gimbal restarts into its boot loader, remove the link\n"
    "                       and close the pseudo-terminal, and after a pause link a new one as\n"
    "                       NAME-boot, as a board with its own USB port enumerates anew; bytes\n"
    "                       after the request are lost with the old port. The port keeps the\n"
    "                       new name when the firmware starts again\n"
    "  --reenumerate-pause MS\n"
    "                       that pause in milliseconds (0-10000, default 300)\n"
    "\n"
    "Motion:\n"
    "  The gimbal is a physical model: three motors hold the camera on a moving base with\n"
    "  the control loop and the gains it was given, stepped every millisecond of simulated\n"
    "  time (docs/simulated-gimbal.md). \"Gimbal Stop\" leaves the motors limp. To watch a gain\n"
    "  change, raise the roll rate loop's KP (m_roll_pid_kp) from 60 in steps of 20 with KD\n"
    "  (m_roll_pid_kd) at 0: the roll gyro rings near 26 Hz at 120, barely calms down at 200\n"
    "  and swings up to Max Power beyond; KD 40 to 80 calms it again. Try the rate loop's KP\n"
    "  and KD first, then the angle loop's KP, then KI.\n"
    "  --base-motion NAME   how the base sways: hand (the default), drone or still\n"
    "  --vibration HZ:AMPLITUDE[,HZ:AMPLITUDE...]\n"
    "                       add vibration of the base: HZ 0.1-250, AMPLITUDE 0-1000 degrees\n"
    "                       per second on each axis\n"
    "  --scripted-motion    move along fixed curves instead, whatever the gains (the same\n"
    "                       values at the same time in every run)\n"
    "\n"
    "Gimbal:\n"
    "  --flash FILE         keep stored parameters, channel map and the firmware version the\n"
    "                       boot loader committed in FILE across runs\n"
    "  --fail CODE          answer command CODE (1-11, 17-25) as failed; 3 also fails the\n"
    "                       S.Bus tool's save; may be given more than once\n"
    "  --corrupt-stored KEY keep parameter KEY (a parameter-file key) with one bit flipped\n"
    "                       whenever it is uploaded\n"
    "\n"
    "Boot loader:\n"
    "  --device-type N      device type the boot loader reports (0-65535, default 1); images\n"
    "                       for another type are refused\n"
    "  --bootloader-fail block:N\n"
    "                       lose the acknowledgement of block N (0-65535) once\n"
    "  --bootloader-dead    stop answering half-way through the blocks, until restarted\n"
    "\n"
    "Line faults:\n"
    "  --noise RATE         probability 0-1 that a sent byte arrives changed\n"
    "  --drop RATE          probability 0-1 that a sent byte is lost\n"
    "  --silent-after SECS  stop answering SECS seconds after start (0-86400)\n"
    "  --latency MS         answer MS milliseconds late (0-1000)\n"
    "  --seed N             seed of the line faults, the base's sway and the sensors' noise\n"
    "                       (0-18446744073709551615, default 1): a seed and the same frames at\n"
    "                       the same times give the same answers\n"
    "\n"
    "  --help               show this text\n"
    "  --version            show the version and licence\n"
    "\n"
    "Exit status: 0 after SIGINT or SIGTERM, 1 on a port or flash failure, 2 on a wrong option\n"
    "or a --flash FILE whose directory is missing or takes no new file.\n"
    "\n";

// The complaint of --name repeats this number in its text.
constexpr std::size_t kMaxNameLength = 64;
constexpr std::uint32_t kLowestBaud = 50;
constexpr std::uint32_t kHighestBaud = 4000000;

// An option that means nothing without another, and options that cannot go together.
constexpr std::pair<std::string_view, std::string_view> kNeeds[] = {
    {"--return-after", "--vanish-after"},
    {"--reenumerate-pause", "--reenumerate-on-boot"},
};
// The check looks for both names of a pair whatever their order on the command line; the order
// here only decides how the message reads.
constexpr std::pair<std::string_view, std::string_view> kExcludes[] = {
    {"--name", "--device"},         {"--scripted-motion", "--base-motion"}, {"--scripted-motion", "--vibration"},
    {"--vanish-after", "--device"}, {"--reenumerate-on-boot", "--device"},
};

// The type of the caller's variable sets the range: a 16-bit one refuses 65536. The whole text
// must be used up, so "12x", a leading space and a leading plus are refused. Note that "12x" still
// leaves 12 in the variable although the result is false.
bool ParseWhole(std::string_view text, auto& value)
{
    const auto [rest, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && status == std::errc{} && rest == text.data() + text.size();
}

// Number parsing for doubles also takes "inf" and "nan", hence the test for a finite value. A
// number outside the bounds has already been written to the variable when false comes back, so
// callers must go by the result.
bool ParseBoundedReal(std::string_view text, double low, double high, double& value)
{
    return ParseWhole(text, value) && std::isfinite(value) && value >= low && value <= high;
}

// Seconds from 0 to a day, fractions allowed.
bool ParseSeconds(std::string_view text, SimTime& time)
{
    double seconds = 0.0;
    if (!ParseBoundedReal(text, 0.0, 86400.0, seconds))
        return false;
    // The cast cuts off any fraction finer than one tick of SimTime. The caller's time is written
    // only on success.
    time = std::chrono::duration_cast<SimTime>(std::chrono::duration<double>(seconds));
    return true;
}

// "12:5,50:0.5": each tone's frequency and amplitude, within their bounds.
bool ParseVibration(std::string_view text, std::vector<VibrationTone>& tones)
{
    // Clearing first means that a second --vibration replaces the tones of the first instead of
    // adding to them.
    tones.clear();
    while (true) {
        const std::size_t comma = text.find(',');
        // Without a comma the position is npos and the piece is all the remaining text.
        // "12:5,50:0.5" gives "12:5" first, with its colon at 2, and "50:0.5" on the next round.
        const std::string_view tone = text.substr(0, comma);
        const std::size_t colon = tone.find(':');
        VibrationTone parsed{};
        // The missing colon must be caught before the pieces are cut. An empty piece has no colon
        // either, so an empty value, a doubled comma and a trailing comma as in "12:5," are
        // refused.
        if (colon == std::string_view::npos || !ParseBoundedReal(tone.substr(0, colon), 0.1, 250.0, parsed.hertz) ||
            !ParseBoundedReal(tone.substr(colon + 1), 0.0, 1000.0, parsed.amplitude))
            return false;
        tones.push_back(parsed);
        if (comma == std::string_view::npos)
            return true;
        text = text.substr(comma + 1);
    }
}

// The name becomes a link in a directory. With no slash allowed it can't lead into another
// directory, and refusing a leading dot rules out "." and ".." as well as hidden entries.
bool IsSafeName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.')
        return false;
    for (char c : name) {
        // Explicit ranges keep the outcome independent of the locale, which the character
        // functions of the C library would not.
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                             c == '_' || c == '-';
        if (!allowed)
            return false;
    }
    return true;
}

using Apply = std::function<std::string(std::string_view value, SimOptions& options)>;

// One row of the option table. Where takes_value is false, apply is called with an empty value and
// ignores it.
struct OptionRule {
    std::string_view name;
    Apply apply;  // returns the complaint, empty when the value is good
    bool takes_value = true;
};

// The table is built on the first call and lives until the program ends, so pointers to its rows
// stay valid while the parser works through the arguments.
const std::vector<OptionRule>& Rules()
{
    static const std::vector<OptionRule> rules{
        {"--name",
         [](std::string_view value, SimOptions& options) -> std::string {
             if (!IsSafeName(value))
                 return "--name needs 1-64 letters, digits, '.', '_' or '-', not starting with '.'";
             options.port_name = value;
             return {};
         }},
        {"--device",
         [](std::string_view value, SimOptions& options) -> std::string {
             if (value.empty())
                 return "--device needs a path";
             options.device_path = value;
             return {};
         }},
        {"--baud",
         [](std::string_view value, SimOptions& options) -> std::string {
             std::uint32_t rate = 0;
             // Zero is let through before the range is tested, as it stands for no pacing: 0 and
             // 50 pass, 49 is refused.
             if (!ParseWhole(value, rate) || (rate != 0 && (rate < kLowestBaud || rate > kHighestBaud)))
                 return "--baud needs bits per second from 50 to 4000000, or 0 for no pacing, not \"" +
                        std::string(value) + "\"";
             options.baud = rate;
             return {};
         }},
        {"--vanish-after",
         [](std::string_view value, SimOptions& options) -> std::string {
             // Parsed into a local first and stored only when good, so the option stays unset
             // unless a valid time was given.
             SimTime after{};
             if (!ParseSeconds(value, after))
                 return "--vanish-after needs seconds from 0 to 86400, not \"" + std::string(value) + "\"";
             options.presence.vanish_after = after;
             return {};
         }},
        {"--return-after",
         [](std::string_view value, SimOptions& options) -> std::string {
             if (!ParseSeconds(value, options.presence.return_after))
                 return "--return-after needs seconds from 0 to 86400, not \"" + std::string(value) + "\"";
             return {};
         }},
        {"--reenumerate-on-boot",
         [](std::string_view, SimOptions& options) -> std::string {
             options.presence.reenumerate_on_boot = true;
             return {};
         },
         false},
        {"--reenumerate-pause",
         [](std::string_view value, SimOptions& options) -> std::string {
             unsigned milliseconds = 0;
             // Parsing into an unsigned type refuses "-1", and "0.5" fails because ".5" is left
             // over, so only the upper bound needs a test.
             if (!ParseWhole(value, milliseconds) || milliseconds > 10000)
                 return "--reenumerate-pause needs whole milliseconds from 0 to 10000, not \"" + std::string(value) +
                        "\"";
             options.presence.reenumerate_pause = std::chrono::milliseconds(milliseconds);
             return {};
         }},
        {"--flash",
         [](std::string_view value, SimOptions& options) -> std::string {
             if (value.empty())
                 return "--flash needs a file name";
             options.flash_path = value;
             return {};
         }},
        {"--fail",
         [](std::string_view value, SimOptions& options) -> std::string {
             unsigned code = 0;
             // The bound must come before the lookup: cast to 8 bits, 257 would turn into 1 and
             // pass as a valid command. The lookup then refuses the gaps in the code range, such
             // as 12.
             if (!ParseWhole(value, code) || code > 255 || FindCommand(static_cast<std::uint8_t>(code)) == nullptr)
                 return "--fail needs a command code 1-11 or 17-25, not \"" + std::string(value) + "\"";
             // Codes add up over repeated options, while most other options keep the last value
             // given.
             options.simulator.failing_commands.set(code);
             return {};
         }},
        {"--corrupt-stored",
         [](std::string_view value, SimOptions& options) -> std::string {
             // The key is turned into a parameter index here, so a misspelt key is reported at
             // start-up rather than silently having no effect. A second use replaces the first.
             const std::optional<std::size_t> parameter = FindParameter(value);
             if (!parameter)
                 return "--corrupt-stored needs a parameter key such as m_roll_pid_kp, not \"" + std::string(value) +
                        "\"";
             options.simulator.corrupt_stored_parameter = parameter;
             return {};
         }},
        {"--device-type",
         [](std::string_view value, SimOptions& options) -> std::string {
             // There is no explicit bound: the range is that of the field's own type, so the
             // numbers in the complaint depend on that type.
             if (!ParseWhole(value, options.simulator.boot_loader.device_type))
                 return "--device-type needs a whole number from 0 to 65535, not \"" + std::string(value) + "\"";
             return {};
         }},
        {"--bootloader-fail",
         [](std::string_view value, SimOptions& options) -> std::string {
             constexpr std::string_view kPrefix = "block:";
             std::uint16_t block = 0;
             // The prefix test has to come first, since cutting six characters off a shorter text
             // would throw. "block:12" leaves "12", and "block:" leaves an empty text, which is
             // refused.
             if (!value.starts_with(kPrefix) || !ParseWhole(value.substr(kPrefix.size()), block))
                 return "--bootloader-fail needs block:N with N from 0 to 65535, not \"" + std::string(value) + "\"";
             options.simulator.boot_loader.fail_block = block;
             return {};
         }},
        {"--bootloader-dead",
         [](std::string_view, SimOptions& options) -> std::string {
             options.simulator.boot_loader.dead = true;
             return {};
         },
         false},
        {"--noise",
         [](std::string_view value, SimOptions& options) -> std::string {
             // Parsed straight into the options: 1.5 is stored before the bounds refuse it, but
             // the complaint makes the parser return no options at all.
             if (!ParseBoundedReal(value, 0.0, 1.0, options.simulator.faults.noise_rate))
                 return "--noise needs a rate from 0 to 1, not \"" + std::string(value) + "\"";
             return {};
         }},
        {"--drop",
         [](std::string_view value, SimOptions& options) -> std::string {
             if (!ParseBoundedReal(value, 0.0, 1.0, options.simulator.faults.drop_rate))
                 return "--drop needs a rate from 0 to 1, not \"" + std::string(value) + "\"";
             return {};
         }},
        {"--silent-after",
         [](std::string_view value, SimOptions& options) -> std::string {
             SimTime after{};
             if (!ParseSeconds(value, after))
                 return "--silent-after needs seconds from 0 to 86400, not \"" + std::string(value) + "\"";
             options.simulator.faults.silent_after = after;
             return {};
         }},
        {"--latency",
         [](std::string_view value, SimOptions& options) -> std::string {
             unsigned milliseconds = 0;
             if (!ParseWhole(value, milliseconds) || milliseconds > 1000)
                 return "--latency needs whole milliseconds from 0 to 1000, not \"" + std::string(value) + "\"";
             options.simulator.faults.latency = std::chrono::milliseconds(milliseconds);
             return {};
         }},
        {"--seed",
         [](std::string_view value, SimOptions& options) -> std::string {
             if (!ParseWhole(value, options.simulator.faults.seed))
                 return "--seed needs a whole number from 0 to 18446744073709551615, not \"" + std::string(value) +
                        "\"";
             // One seed serves both the line faults and the motion, so a single number reproduces
             // a whole run. A new user of randomness needs its copy here too.
             options.simulator.motion.seed = options.simulator.faults.seed;
             return {};
         }},
        {"--base-motion",
         [](std::string_view value, SimOptions& options) -> std::string {
             static constexpr std::pair<std::string_view, BaseSway> kSways[] = {
                 {"hand", BaseSway::Hand}, {"drone", BaseSway::Drone}, {"still", BaseSway::Still}};
             // The comparison is exact, so "Hand" is refused. A new sway needs a row above, and
             // its name in the complaint and the usage text.
             for (const auto& [name, sway] : kSways) {
                 if (value == name) {
                     options.simulator.motion.base.sway = sway;
                     return {};
                 }
             }
             return "--base-motion needs hand, drone or still, not \"" + std::string(value) + "\"";
         }},
        {"--vibration",
         [](std::string_view value, SimOptions& options) -> std::string {
             // The list may be partly filled when this fails, as in "12:5,x"; the complaint then
             // discards it with the rest of the options.
             if (!ParseVibration(value, options.simulator.motion.base.vibration))
                 return "--vibration needs HZ:AMPLITUDE[,HZ:AMPLITUDE...] with HZ from 0.1 to 250 and AMPLITUDE "
                        "from 0 to 1000, not \"" +
                        std::string(value) + "\"";
             return {};
         }},
        {"--scripted-motion",
         [](std::string_view, SimOptions& options) -> std::string {
             options.simulator.motion.scripted = true;
             return {};
         },
         false},
    };
    return rules;
}

}  // namespace

// Works through the arguments from left to right and stops at the first error. Each option is
// looked up in the table, given its value and applied; relations between options are checked only
// after the loop, so their order on the command line doesn't matter. The result holds either the
// options and an empty error, or no options and a message. The arguments must not contain the
// program's own name, which would be refused as an unknown option.
ParsedOptions ParseSimOptions(std::span<const char* const> arguments)
{
    SimOptions options;
    // Holds the names from the table, without any "=value" part, for the checks after the loop.
    std::set<std::string_view, std::less<>> given;
    auto fail = [](std::string error) { return ParsedOptions{std::nullopt, std::move(error)}; };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Help and version only set a flag and reading goes on, so a wrong option after --help is
        // still reported. They are compared as whole arguments and are not in the table, so
        // "--help=x" counts as unknown.
        if (argument == "--help") {
            options.help = true;
            continue;
        }
        if (argument == "--version") {
            options.version = true;
            continue;
        }
        // Only the first equals sign splits: "--flash=a=b" gives the name "--flash" and the value
        // "a=b". Without one the position is npos and the name is the whole argument.
        const auto equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const OptionRule* rule = nullptr;
        // The search doesn't stop at a match, so with two rows of the same name the later would
        // win; names in the table are unique.
        for (const OptionRule& candidate : Rules()) {
            if (candidate.name == name)
                rule = &candidate;
        }
        if (rule == nullptr)
            return fail("unknown option \"" + std::string(argument) + "\"");
        given.insert(rule->name);
        std::string_view value;
        // A flag followed by a separate word leaves that word for the next round, where it is
        // refused as unknown.
        if (!rule->takes_value) {
            if (equals != std::string_view::npos)
                return fail(std::string(name) + " takes no value");
        } else if (equals != std::string_view::npos) {
            // The value may be empty here, as in "--name=", and is left for the rule to judge. It
            // may also start with two dashes, so "--flash=--x" is the way to give such a file
            // name.
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // Advancing the index consumes the value, so the loop doesn't read it as an option. A
            // single dash passes, and "-5" reaches the rule, which answers with its own range
            // message.
            value = arguments[++i];
            // "--flash --noise 0.1" forgot the file name; taking "--noise" for it would only
            // fail later, or worse, create a file of that name.
            if (value.starts_with("--"))
                return fail(std::string(name) + " needs a value, not the option \"" + std::string(value) + "\"");
        } else {
            return fail(std::string(name) + " needs a value");
        }
        // An empty complaint means success. A rule may have changed the options before it
        // complains, which is why they are not returned on failure.
        if (std::string complaint = rule->apply(value, options); !complaint.empty())
            return fail(std::move(complaint));
    }
    // Run after the loop so that "--return-after 2 --vanish-after 5" is accepted although the
    // needed option comes second.
    for (const auto& [option, needed] : kNeeds) {
        if (given.contains(option) && !given.contains(needed))
            return fail(std::string(option) + " needs " + std::string(needed));
    }
    // Only options actually given count, not defaults: --scripted-motion alone passes although a
    // base sway has a default.
    for (const auto& [first, second] : kExcludes) {
        if (given.contains(first) && given.contains(second))
            return fail(std::string(first) + " and " + std::string(second) + " exclude each other");
    }
    return ParsedOptions{std::move(options), {}};
}

std::string SimUsage()
{
    // The usage text ends with a blank line, which sets the licence line apart as a paragraph of
    // its own.
    return std::string(kUsage) + HelpLicenceLine("gimbal-sim");
}

}  // namespace sim
