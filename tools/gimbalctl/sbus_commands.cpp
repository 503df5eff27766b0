// SPDX-License-Identifier: GPL-3.0-or-later
// sbus get|set|save: the S.Bus tool's 47-byte link.
#include "commands.h"

#include "json_text.h"
#include "sbus_operations.h"

#include <charconv>
#include <iostream>

using namespace sbus;

namespace gimbalctl {

namespace {

// Carries out sbus get, set and save, each by running one operation through RunOnPort and printing
// what it collected. Results are read only after RunOnPort has returned true; otherwise the status
// it left in failure is returned. Rows of kChannelRows index both the channel arrays and the
// assignments, so names and channels must stay in that order.
std::optional<std::size_t> FindRow(std::string_view name)
{
    for (std::size_t row = 0; row < kChannelRowCount; ++row) {
        if (name == kChannelRows[row].commandLineName)
            return row;
    }
    return std::nullopt;
}

// Channels are bytes, and a stream would print them as characters without the cast to int.
void PrintChannels(const std::array<std::uint8_t, kChannelRowCount>& channels, bool json)
{
    if (json) {
        std::cout << "{";
        for (std::size_t row = 0; row < kChannelRowCount; ++row)
            std::cout << (row == 0 ? "" : ",") << JsonString(kChannelRows[row].commandLineName) << ":"
                      << static_cast<int>(channels[row]);
        std::cout << "}\n";
        return;
    }
    for (std::size_t row = 0; row < kChannelRowCount; ++row)
        std::cout << kChannelRows[row].commandLineName << "=" << static_cast<int>(channels[row]) << "\n";
}

ExitStatus RunSbusGet(const Invocation& invocation)
{
    SbusGetOperation get;
    ExitStatus failure = ExitStatus::Ok;
    if (!RunOnPort(invocation, get, &failure))
        return failure;
    PrintChannels(get.ReadBackChannels(), invocation.json);
    return ExitStatus::Ok;
}

ExitStatus RunSbusSet(const Invocation& invocation)
{
    // Every operand is checked before the port is used, so one bad operand means that nothing is
    // written.
    std::vector<ChannelAssignment> assignments;
    for (const std::string& operand : invocation.operands) {
        const auto equals = operand.find('=');
        // Without an equals sign, find gives npos and substr takes the whole operand as the name.
        const std::optional<std::size_t> row = FindRow(std::string_view(operand).substr(0, equals));
        int channel = 0;
        // Without an equals sign the number starts at the operand's end, so "yaw" alone is refused
        // below as an empty number.
        const char* first = operand.data() + (equals == std::string::npos ? operand.size() : equals + 1);
        const char* last = operand.data() + operand.size();
        const auto [rest, status] = std::from_chars(first, last, channel);
        // The number must reach the end of the operand: from_chars reads 5 from "yaw=5x" but stops
        // at the x, so it is refused. "yaw=0" parses and fails the range check.
        if (!row || first == last || status != std::errc{} || rest != last || channel < 1 || channel > kChannelCount)
            return Complain(ExitStatus::Usage,
                            "\"" + operand +
                                "\" is not FUNCTION=CHANNEL with a function of pitch, yaw, "
                                "mode, tracking, step-zoom, linear-zoom, photo-record and a channel 1-18");
        assignments.emplace_back(*row, channel);
    }
    SbusSetOperation set(std::move(assignments));
    ExitStatus failure = ExitStatus::Ok;
    if (!RunOnPort(invocation, set, &failure))
        return failure;
    switch (set.Outcome()) {
    case SbusSetOperation::Result::Conflict: {
        const auto [row, other] = set.ConflictRows();
        return Complain(ExitStatus::Refused, std::string(kChannelRows[row].commandLineName) + " and " +
                                                 kChannelRows[other].commandLineName +
                                                 " would share a channel; nothing written");
    }
    // The map read back is printed even on failure, so the user sees what the gimbal reported.
    case SbusSetOperation::Result::Mismatch:
        PrintChannels(set.ReadBackChannels(), invocation.json);
        return Complain(ExitStatus::GimbalFailed, "the channel map read back differs from the one written");
    // Every other outcome counts as success, so a new failing result needs a case of its own.
    default:
        PrintChannels(set.ReadBackChannels(), invocation.json);
        return ExitStatus::Ok;
    }
}

ExitStatus RunSbusSave(const Invocation& invocation)
{
    SbusSaveOperation save;
    ExitStatus failure = ExitStatus::Ok;
    if (!RunOnPort(invocation, save, &failure))
        return failure;
    // Stored() must hold a value once RunOnPort has returned true.
    const bool stored = *save.Stored();
    if (invocation.json)
        std::cout << "{\"stored\":" << (stored ? "true" : "false") << "}\n";
    // With --json a failure has already been printed as false; the complaint and the exit status
    // come in addition.
    if (!stored)
        return Complain(ExitStatus::GimbalFailed, "the gimbal failed to store its parameters");
    if (!invocation.json)
        std::cout << "stored\n";
    return ExitStatus::Ok;
}

}  // namespace

ExitStatus RunSbus(const Invocation& invocation)
{
    if (invocation.command == "sbus get")
        return RunSbusGet(invocation);
    if (invocation.command == "sbus set")
        return RunSbusSet(invocation);
    // Takes every command that is not get or set, so a new subcommand must be tested for above.
    return RunSbusSave(invocation);
}

}  // namespace gimbalctl
