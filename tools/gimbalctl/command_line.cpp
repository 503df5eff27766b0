// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include "exit_status.h"
#include "licence_notice.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

using namespace about;

namespace gimbalctl {

namespace {

// One bit for each option that belongs to particular commands, so that a command's permitted set
// fits in one unsigned and a single mask operation finds a stray one. --port, --json and --timeout
// have no bit because every command accepts them.
enum Option : unsigned {
    kOutput = 1u << 0,
    kStore = 1u << 1,
    kRate = 1u << 2,
    kCsv = 1u << 3,
    kCount = 1u << 4,
    kPartial = 1u << 5,
    kOffline = 1u << 6,
    kWide = 1u << 7,
};

// One row of the command table, which serves both the parser and the help. Both operand limits are
// inclusive, and options is a union of Option bits, 0 when the command has none of its own. The
// texts are views, so they must point at storage that outlives the table, as string literals do.
struct CommandSpec {
    std::string_view name;
    std::size_t min_operands;
    std::size_t max_operands;
    unsigned options;
    std::string_view usage;
    std::string_view help;
};

// Stands for "any number" in max_operands, yet it is a real limit: 256 operands pass and 257 get
// the usage message.
constexpr std::size_t kMany = 256;

// The order here is the order of the command list in the help. A two-word name holds exactly one
// space, as ParseCommandLine joins the words that way before the lookup. Exit statuses quoted in
// these texts are plain text and don't follow ExitStatusTable, so a change of number there must be
// repeated here. Each help text ends with a newline, on which HelpText relies for its blank line.
constexpr std::array<CommandSpec, 11> kCommands{{
    {"ports", 0, 0, 0, "gimbalctl ports [--json]",
     "List the serial devices and virtual ports, one a line: the name, the adapter's product and\n"
     "serial number, USB vendor:product and /dev/serial/by-id link where known, and its state:\n"
     "ok, no permission (and the group to join), busy (and by which process), a stale lock\n"
     "or a bad one (a lock file that is no lock, and how to remove it) or missing. The ports\n"
     "are only looked at, never opened (nor a lock file that is no regular file): a board\n"
     "on one is not reset and a program using one keeps its line as it was.\n"},
    {"params get", 0, kMany, kOutput, "gimbalctl params get [KEY...] [-o FILE.qzpf]",
     "Download both parameter blocks. Without KEY, write what the gimbal holds as a parameter\n"
     "file, to FILE or to standard output: values outside their ranges as the gimbal holds them,\n"
     "the file Taluma keeps as its backup before an upgrade. With KEYs, print KEY=VALUE for\n"
     "each, in the order given: the form params set takes.\n"
     "  -o, --output FILE   write FILE (other sections and keys in it are kept)\n"},
    {"params set", 1, kMany, kStore | kPartial, "gimbalctl params set FILE.qzpf|KEY=VALUE... [--store] [--partial]",
     "Upload the parameters of FILE, or only the KEYs given (the others are read from the\n"
     "gimbal first and go back as they were), download them again and compare every byte with\n"
     "what was sent; each parameter that differs is named and the exit status is 6. When a\n"
     "parameter not given is outside its range on the gimbal, it would go back limited:\n"
     "nothing is sent, it is named and the exit status is 7.\n"
     "A VALUE must be a number inside its key's range ('gimbalctl params list').\n"
     "A FILE with no [Param] section or no known key is refused (exit status 5), nothing sent.\n"
     "So is one that lacks keys or holds values that are not numbers, naming them, unless\n"
     "--partial is given. Values outside their range are limited to it, as Taluma limits them.\n"
     "  --store             after a clean comparison, store them in the gimbal's flash and\n"
     "                      wait for its acknowledgement\n"
     "  --partial           take an incomplete FILE: the keys it lacks keep the gimbal's\n"
     "                      values, a value that is not a number reads as far as it is one\n"
     "                      (\"abc\" as 0, as in Taluma)\n"},
    {"params list", 0, 0, kOffline, "gimbalctl params list [--offline] [--json]",
     "List the 68 parameters in the order of the parameter file, one a line, the fields\n"
     "separated by tabs: key, the gimbal's value, range, group and name in English, the same\n"
     "in Chinese, and the description where Taluma's tool tips give one.\n"
     "  --offline           list them without asking the gimbal (value \"-\", null in JSON)\n"},
    {"params diff", 1, 1, 0, "gimbalctl params diff FILE.qzpf",
     "Download the parameters and list those whose values differ from FILE (name, gimbal,\n"
     "file); exit status 1 when any differ.\n"},
    {"command", 1, 1, 0, "gimbalctl command NAME",
     "Send an operating command and wait for its acknowledgement. NAME is one of run, stop,\n"
     "store, motor-calibration, angle-calibration, acc-calibration, gyro-calibration,\n"
     "gyro-advanced-calibration, test1, test2, test3, photo, video, zoom-in, zoom-out,\n"
     "zoom-stop, focus, aux1, aux2, aux3. The acc and gyro calibrations are refused (exit\n"
     "status 7) while the gimbal reports that its conditions are not satisfied.\n"},
    {"monitor", 0, 0, kRate | kCsv | kCount | kWide, "gimbalctl monitor [--rate HZ] [--csv FILE] [--count N] [--wide]",
     "Show telemetry and link health, one line per sample, until interrupted: the gimbal's\n"
     "state as the window names it (initializing, running, stopped, paused), error code,\n"
     "attitude, temperature, whether the link is alive and its losses, in at most 100\n"
     "columns. A sample before the gimbal's first frame says that it waits, without\n"
     "values; when no frame has come within --timeout, the exit status is 4.\n"
     "  --rate HZ           samples per second, 0.1-100 (default 10)\n"
     "  --csv FILE          also write the samples to FILE, with a header line, and beside\n"
     "                      it (FILE's .csv replaced) .qzpf, the parameters the gimbal held\n"
     "                      when it began, and .events.csv: the start (UTC) and each link\n"
     "                      loss and return\n"
     "  --count N           stop after N samples\n"
     "  --wide              also the gyro and accelerometer, frames sent and received, CRC\n"
     "                      failures and resynchronisations, in a longer line\n"},
    {"sbus get", 0, 0, 0, "gimbalctl sbus get",
     "Read the S.Bus channel map: the channel (1-18, 0 for none) of pitch, yaw, mode,\n"
     "tracking, step-zoom, linear-zoom and photo-record.\n"},
    {"sbus set", 1, kMany, 0, "gimbalctl sbus set FUNCTION=CHANNEL...",
     "Assign channels to functions, write the map, read it back and compare. Two functions on\n"
     "one channel are refused (exit status 7) before anything is written.\n"},
    {"sbus save", 0, 0, 0, "gimbalctl sbus save",
     "Ask the gimbal to store its parameters and channel map, and wait for its answer.\n"},
    {"upgrade", 1, 1, 0, "gimbalctl upgrade IMAGE.cahf",
     "Save the gimbal's parameters to $XDG_DATA_HOME/gimbal-tools/backups/ (the name holds the\n"
     "date and the old firmware version) and say where, then upgrade the firmware with IMAGE.\n"
     "Nothing is restored afterwards; use params set with the backup when wanted.\n"},
}};

// The limits and defaults named here are text only; the accepted range of --timeout is set in
// ParseCommandLine.
constexpr std::string_view kCommonOptions =
    "Common options:\n"
    "  --port PORT         the port: its name as 'gimbalctl ports' lists it, a device path,\n"
    "                      a /dev/serial/by-id link or its file name, a virtual port's link\n"
    "                      or its file name (gimbal-sim), or VID:PID[:SERIAL] in\n"
    "                      hexadecimal; default: the only port present once the system's\n"
    "                      console and UARTs with no chip are set aside (used only when named)\n"
    "  --json              machine-readable output\n"
    "  --timeout SECONDS   give up when the gimbal has not finished, or the port has taken\n"
    "                      no bytes, in this time (default 10)\n"
    "  --help              show the help of the command\n";

// Matches the whole name, so "params" alone finds nothing and its callers treat it as a group. The
// pointer refers to the constant table and stays valid for the whole run; it is null when no name
// matches.
const CommandSpec* FindCommand(std::string_view name)
{
    for (const CommandSpec& spec : kCommands) {
        if (spec.name == name)
            return &spec;
    }
    return nullptr;
}

// Accepts text only when all of it is one number between low and high, both included. "10x" stops
// before the x and is refused, as are an empty text, a leading space or plus sign, and "inf" or
// "nan", which from_chars itself would read. value may already be changed when the result is
// false, so use it only after true.
bool ParsePositive(std::string_view text, double low, double high, double& value)
{
    const auto [rest, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && status == std::errc{} && rest == text.data() + text.size() && std::isfinite(value) &&
           value >= low && value <= high;
}

// Takes numbers and meanings from ExitStatusTable, so this part of the help follows a new status
// without an edit here.
std::string ExitStatusLines()
{
    std::string text = "Exit status:\n";
    for (const ExitStatusInfo& info : ExitStatusTable())
        text += "  " + std::to_string(ExitCode(info.status)) + "  " + std::string(info.meaning) + "\n";
    return text;
}

}  // namespace

// Works in two passes: the loop sorts the arguments into options and words, then the words choose
// the command and the operands are checked against its table row. Options may therefore stand
// before, between or after the words: "params --json get" is the same as "params get --json". The
// program's name must not be among the arguments, as the first word is taken for the command.
ParsedCommandLine ParseCommandLine(std::span<const char* const> arguments)
{
    // A failure carries a message and no invocation, a success an invocation and an empty message.
    // Whatever was filled in before the failure is dropped.
    auto fail = [](std::string error) { return ParsedCommandLine{std::nullopt, std::move(error)}; };
    Invocation invocation;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // A lone "-" counts as a word, and so does an empty argument. KEY=-5 is a word too,
        // because only the first character decides.
        if (!argument.starts_with("-") || argument == "-") {
            words.emplace_back(argument);
            continue;
        }
        // Without an equals sign find gives npos and substr then returns the whole argument. With
        // several, the first one splits, so a file name may contain others.
        const auto equals = argument.find('=');
        std::string_view name = argument.substr(0, equals);
        // Renamed before the checks below, so the short form shares their handling, including
        // "-o=FILE"; error messages then speak of --output.
        if (name == "-o")
            name = "--output";
        // An option that takes a value must be listed here as well as in the chain below;
        // otherwise its "=VALUE" form is refused and the separate form leaves the value behind as
        // a word.
        const bool takes_value = name == "--port" || name == "--timeout" || name == "--output" || name == "--rate" ||
                                 name == "--csv" || name == "--count";
        std::string_view value;
        // The next argument is taken whatever it looks like, so "--output --json" names a file
        // "--json". The increment of i keeps the loop from reading it a second time. When an
        // option is repeated, the last value wins.
        if (takes_value) {
            if (equals != std::string_view::npos)
                value = argument.substr(equals + 1);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            else
                return fail(std::string(name) + " needs a value");
        } else if (equals != std::string_view::npos) {
            // Refuses "--json=1" instead of ignoring the part after the equals sign. An unknown
            // option written with an equals sign also ends here, before the chain is reached.
            return fail(std::string(name) + " takes no value");
        }

        if (name == "--help") {
            invocation.help = true;
        } else if (name == "--version") {
            invocation.version = true;
        } else if (name == "--json") {
            invocation.json = true;
        } else if (name == "--store") {
            invocation.store = true;
        } else if (name == "--partial") {
            invocation.partial = true;
        } else if (name == "--offline") {
            invocation.offline = true;
        } else if (name == "--wide") {
            invocation.wide = true;
        } else if (name == "--port") {
            if (value.empty())
                return fail("--port needs a port name, a device path, a by-id name or VID:PID");
            invocation.port = value;
        } else if (name == "--timeout") {
            double seconds = 0;
            if (!ParsePositive(value, 0.1, 3600.0, seconds))
                return fail("--timeout needs seconds from 0.1 to 3600, not \"" + std::string(value) + "\"");
            // Rounds to the nearest millisecond rather than truncating, so a product that falls
            // just below a whole number isn't cut by one: 2.5 gives 2500. The range check comes
            // first and keeps the result between 100 and 3600000.
            invocation.timeout = std::chrono::milliseconds(static_cast<std::int64_t>(std::llround(seconds * 1000)));
        } else if (name == "--output") {
            // An empty output later means that the option was not given, so an empty name has to
            // be stopped here. The same holds for --csv.
            if (value.empty())
                return fail("--output needs a file name");
            invocation.output = value;
        } else if (name == "--rate") {
            // Parses straight into the invocation; a value out of range does no harm there,
            // because the failure discards the invocation.
            if (!ParsePositive(value, 0.1, 100.0, invocation.rate))
                return fail("--rate needs samples per second from 0.1 to 100, not \"" + std::string(value) + "\"");
        } else if (name == "--csv") {
            if (value.empty())
                return fail("--csv needs a file name");
            invocation.csv = value;
        } else if (name == "--count") {
            std::uint64_t count = 0;
            // The unsigned type makes from_chars refuse a minus sign, and a number beyond 64 bits
            // comes back as an error instead of wrapping. Zero parses, so it is excluded
            // separately.
            const auto [rest, status] = std::from_chars(value.data(), value.data() + value.size(), count);
            if (value.empty() || status != std::errc{} || rest != value.data() + value.size() || count == 0)
                return fail("--count needs a whole number of samples from 1, not \"" + std::string(value) + "\"");
            invocation.count = count;
        } else {
            return fail("unknown option \"" + std::string(argument) + "\"");
        }
    }

    // Tested after the loop, so --version wins over any command and over --help, but a malformed
    // option anywhere on the line is still reported first.
    if (invocation.version)
        return {invocation, {}};
    // No words at all is a request for help, not an error. For "help params set" the operands
    // become "params" and "set", and they are not checked against the table here.
    if (words.empty() || words[0] == "help") {
        invocation.command = "help";
        if (words.size() > 1)
            invocation.operands.assign(words.begin() + 1, words.end());
        return {invocation, {}};
    }
    // Counts the words that make up the command's name; the operands start right after them.
    std::size_t used = 1;
    std::string command = words[0];
    if (command == "params" || command == "sbus") {
        if (words.size() < 2) {
            // "params --help" has no table row, so the bare group name is passed on, and HelpText
            // lists the commands that begin with it.
            if (invocation.help) {
                invocation.command = command;
                return {invocation, {}};
            }
            return fail("'" + command + "' needs a subcommand; see 'gimbalctl " + command + " --help'");
        }
        command += " " + words[1];
        used = 2;
    }
    // The lookup precedes the test for --help, so a mistyped command is reported even when help
    // was asked for.
    const CommandSpec* spec = FindCommand(command);
    if (spec == nullptr)
        return fail("'" + command + "' is not a gimbalctl command; see 'gimbalctl --help'");
    invocation.command = command;
    invocation.operands.assign(words.begin() + static_cast<std::ptrdiff_t>(used), words.end());
    // Returns before the operands are counted, so that "params set --help" works although the
    // command needs at least one operand.
    if (invocation.help)
        return {invocation, {}};

    const bool wrong_count =
        invocation.operands.size() < spec->min_operands || invocation.operands.size() > spec->max_operands;
    if (wrong_count)
        return fail("usage: " + std::string(spec->usage));
    // Rebuilds a set of Option bits from what the loop stored. An empty name or an unset flag
    // contributes 0.
    const unsigned given = (invocation.output.empty() ? 0u : kOutput) | (invocation.store ? kStore : 0u) |
                           (invocation.csv.empty() ? 0u : kCsv) | (invocation.count ? kCount : 0u) |
                           (invocation.partial ? kPartial : 0u) | (invocation.offline ? kOffline : 0u) |
                           (invocation.wide ? kWide : 0u);
    // Keeps the bits that the command doesn't list. For "params set" with --store and --output,
    // given is 2 + 1 = 3 and the permitted set is 2 + 32 = 34, which leaves 1, so the command is
    // refused.
    if ((given & ~spec->options) != 0)
        return fail("an option given does not belong to '" + command + "'; usage: " + std::string(spec->usage));
    return {invocation, {}};
}

// Chooses among three texts: the full help of one command, the lines of a group such as "sbus", or
// the list of all commands for "help" and for an empty name. A two-word command must come as one
// string with a single space. A name that fits none of these gives the general text with an empty
// list.
std::string HelpText(const std::string& command)
{
    const std::string ending =
        std::string(kCommonOptions) + "\n" + ExitStatusLines() + "\n" + HelpLicenceLine("gimbalctl");
    if (const CommandSpec* spec = FindCommand(command))
        return "usage: " + std::string(spec->usage) + "\n\n" + std::string(spec->help) + "\n" + ending;
    std::string text = "usage: gimbalctl [--port PORT] [--json] [--timeout SECONDS] COMMAND [ARGS]\n"
                       "       gimbalctl --version\n\n"
                       "The gimbal from the command line: parameters with read-back verification, commands,\n"
                       "telemetry, the S.Bus channel map and firmware upgrades.\n\nCommands:\n";
    for (const CommandSpec& spec : kCommands) {
        // The added space makes the group a whole word: "sbus" selects its three commands, while
        // "sb" selects none.
        if (command == "help" || command.empty() || spec.name.starts_with(command + " "))
            text += "  " + std::string(spec.usage) + "\n";
    }
    return text + "\n" + ending;
}

}  // namespace gimbalctl
