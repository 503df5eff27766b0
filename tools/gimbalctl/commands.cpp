// SPDX-License-Identifier: GPL-3.0-or-later
// The subcommands on the 80-byte link besides params, ports, and what they share.
#include "commands.h"

#include "gimbal_operations.h"
#include "json_text.h"
#include "monitor_line.h"
#include "monitor_recording.h"
#include "port_access.h"
#include "port_identity.h"
#include "serial_device.h"
#include "telemetry_columns.h"
#include "telemetry_text.h"
#include "text_table.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <iostream>
#include <unistd.h>

using namespace gimbal;
using namespace host;
using namespace texts;

namespace gimbalctl {

namespace {

// Runs the subcommands for ports, parameters, operating commands and telemetry, and turns their
// outcomes into text or JSON and an exit status. Those that talk to the gimbal build a session
// object, hand it to RunOnPort and ask it for its outcome after that has returned true; the
// monitor also collects samples while the line runs. RunOnPort chooses, opens and closes the port
// and translates line failures. Results go to standard output and complaints to standard error, so
// JSON output can be read by another program.
std::string TextOf(int number)
{
    return LookupText(number, Language::English);
}

}  // namespace

// Hands the status back so that a caller can report and return in one statement.
ExitStatus Complain(ExitStatus status, const std::string& message)
{
    std::cerr << "gimbalctl: " << message << std::endl;
    return status;
}

// Returns true when the session finished and leaves *failure alone then. Otherwise *failure holds
// the status to exit with and the message, if there is one, has been printed, so callers just
// return it. The failure pointer must not be null.
bool RunOnPort(const Invocation& invocation, LineSession& session, ExitStatus* failure, bool without_limit,
               const std::function<void()>& after_step)
{
    const PortChoice choice = ChoosePort(ListSerialPorts(), invocation.port);
    if (!choice.port) {
        *failure = Complain(ExitStatus::PortUnusable, choice.error);
        return false;
    }
    OpenedSerialDevice device = OpenSerialDevice(choice.port->devicePath.c_str());
    // A negative descriptor means that the port was not opened, so this path has nothing to close.
    if (device.descriptor < 0) {
        *failure = Complain(ExitStatus::PortUnusable, OpenFailureText(*choice.port, device));
        return false;
    }
    // The third argument is empty for a session without a limit, as the monitor needs, since it
    // may run until interrupted. The time-out is still passed as the fourth argument, and
    // WriteTimedOut remains a possible result.
    const LineRunResult result =
        RunLineSession(device.descriptor, session, without_limit ? std::nullopt : std::optional(invocation.timeout),
                       invocation.timeout, after_step);
    // Closed before the result is looked at, so that every case below leaves the port closed.
    CloseSerialDevice(device.descriptor);
    const std::string& port_name = choice.port->name;
    // Each case but Finished must set *failure. Callers start it as Ok, so a new result without a
    // case here would end the program as if all had gone well.
    switch (result) {
    case LineRunResult::Finished:
        return true;
    case LineRunResult::TimedOut:
        *failure = Complain(ExitStatus::NoAnswer, "the gimbal on " + port_name + " did not finish within the time-out");
        break;
    case LineRunResult::WriteTimedOut:
        *failure = Complain(ExitStatus::NoAnswer, "writing to " + port_name + " timed out: the port takes no bytes");
        break;
    case LineRunResult::LineFailed:
        *failure = Complain(ExitStatus::PortUnusable, "the line to " + port_name + " failed");
        break;
    // No message, because the user stopped the program.
    case LineRunResult::Interrupted:
        *failure = ExitStatus::Interrupted;
        break;
    }
    return false;
}

namespace {

// A USB vendor or product id as lsusb and udev write it.
std::string HexId(std::uint16_t id)
{
    // Four digits and the closing zero fill the array exactly. A 16-bit id never needs more, and
    // short ones are padded: 0x3c becomes "003c".
    char text[5];
    std::snprintf(text, sizeof text, "%04x", id);
    return text;
}

// What is known of a port besides its label, for telling adapters apart.
std::string IdentityFacts(const SerialPortEntry& port)
{
    std::string facts;
    // The pair is shown when both ids are known; one alone would say little. With a by-id link the
    // result looks like " [1a2b:003c, LINK]", and with neither it is empty, without brackets.
    if (port.vendorId && port.productId)
        facts = HexId(*port.vendorId) + ":" + HexId(*port.productId);
    if (!port.byIdPath.empty())
        facts += (facts.empty() ? "" : ", ") + port.byIdPath;
    return facts.empty() ? facts : " [" + facts + "]";
}

// Empty text stands for a fact that is not known, and null tells JSON readers so.
std::string JsonOrNull(const std::string& text)
{
    return text.empty() ? "null" : JsonString(text);
}

}  // namespace

ExitStatus RunPorts(const Invocation& invocation)
{
    const std::vector<PortReport> reports = ReportPorts();
    if (invocation.json) {
        std::cout << "[";
        for (std::size_t i = 0; i < reports.size(); ++i) {
            const SerialPortEntry& port = reports[i].port;
            const auto hex = [](const std::optional<std::uint16_t>& id) {
                return id ? JsonString(HexId(*id)) : std::string("null");
            };
            std::cout << (i == 0 ? "" : ",") << "{\"name\":" << JsonString(port.name)
                      << ",\"device\":" << JsonString(port.devicePath) << ",\"label\":" << JsonString(PortLabel(port))
                      << ",\"by_id\":" << JsonOrNull(port.byIdPath) << ",\"vendor_id\":" << hex(port.vendorId)
                      << ",\"product_id\":" << hex(port.productId)
                      << ",\"serial_number\":" << JsonOrNull(port.serialNumber)
                      << ",\"description\":" << JsonOrNull(port.description)
                      << ",\"note\":" << JsonOrNull(PortNoteText(port.note))
                      << ",\"state\":" << JsonString(std::string(PortStateName(reports[i].diagnosis.problem)))
                      << ",\"detail\":" << JsonString(PortProblemText(reports[i].diagnosis)) << "}";
        }
        std::cout << "]\n";
        return ExitStatus::Ok;
    }
    for (const PortReport& report : reports)
        std::cout << PortLabel(report.port) << IdentityFacts(report.port)
                  << (MayChooseByDefault(report.port) ? "" : std::string(" (") + PortNoteText(report.port.note) + ")")
                  << ": " << PortProblemText(report.diagnosis) << "\n";
    return ExitStatus::Ok;
}

ExitStatus RunCommand(const Invocation& invocation)
{
    // Looked up before the port is opened, so a misspelt name ends as wrong usage with nothing
    // sent.
    const CommandEntry* command = FindCommandByName(invocation.operands[0]);
    if (command == nullptr)
        return Complain(ExitStatus::Usage,
                        "'" + invocation.operands[0] + "' is not a command name; see 'gimbalctl command --help'");
    CommandOperation operation(*command);
    ExitStatus failure = ExitStatus::Ok;
    if (!RunOnPort(invocation, operation, &failure))
        return failure;
    const std::string text = TextOf(operation.OutcomeText());
    const CommandOperation::Result result = operation.Outcome();
    if (invocation.json) {
        // The last name covers what the three tests leave, as the default case of the switch below
        // does.
        const char* name = result == CommandOperation::Result::Succeeded ? "succeeded"
                           : result == CommandOperation::Result::Failed  ? "failed"
                           : result == CommandOperation::Result::Refused ? "refused"
                                                                         : "other-acknowledged";
        std::cout << "{\"command\":" << JsonString(command->name) << ",\"result\":" << JsonString(name)
                  << ",\"text\":" << JsonString(text) << "}\n";
    }
    // Success prints its text on standard output unless JSON has already carried it. The other
    // results also complain on standard error, with or without --json.
    switch (result) {
    case CommandOperation::Result::Succeeded:
        if (!invocation.json)
            std::cout << text << "\n";
        return ExitStatus::Ok;
    case CommandOperation::Result::Refused:
        return Complain(ExitStatus::Refused, text);
    case CommandOperation::Result::Failed:
        return Complain(ExitStatus::GimbalFailed, text);
    default:
        return Complain(ExitStatus::GimbalFailed, "another command was acknowledged: " + text);
    }
}

namespace {

// Named initialisers must follow the order in which LinkCounts declares its fields; C++ refuses
// another order.
LinkCounts CountsOf(const GimbalLink::Health& health)
{
    return {.frames_sent = health.frames_sent,
            .frames_received = health.frames_received,
            .crc_failures = health.crc_failures,
            .resynchronisations = health.resynchronisations,
            .link_losses = health.link_losses};
}

// Values not received yet are left empty (null in JSON), never shown as zeros.
std::string CsvLine(const MonitorOperation::Sample& sample)
{
    TelemetryRecord record;
    // Converting to a duration of double keeps the fraction: 1500 milliseconds become 1.5.
    record.seconds = std::chrono::duration<double>(sample.elapsed).count();
    if (sample.telemetry)
        record.telemetry = *sample.telemetry;
    record.carried = sample.carried;
    record.link_alive = sample.link_alive;
    record.counts = CountsOf(sample.health);
    return TelemetryCsvLine(record);
}

std::string JsonLine(const MonitorOperation::Sample& sample)
{
    // Reuses the CSV columns by pairing names and values by position. The names "a,b" with the
    // values "1," give {"a":1,"b":null}. Header and line must therefore have the same columns in
    // the same order, and no name or value may contain a comma.
    const std::string names = TelemetryCsvHeader();
    const std::string values = CsvLine(sample);
    std::string json = "{";
    std::size_t name_at = 0, value_at = 0;
    while (name_at != std::string::npos) {
        const std::size_t name_end = names.find(',', name_at);
        const std::size_t value_end = values.find(',', value_at);
        const std::string value = values.substr(value_at, value_end - value_at);
        // The value goes in without quotes, so each CSV value must also be valid JSON, such as a
        // number. The size is 1 while only the brace is there, which keeps a comma away from the
        // first pair.
        json += (json.size() > 1 ? "," : "") + JsonString(names.substr(name_at, name_end - name_at)) + ":" +
                (value.empty() ? "null" : value);
        name_at = name_end == std::string::npos ? name_end : name_end + 1;
        // After the last value value_end is npos, and adding one wraps to 0. The loop ends then
        // because the names have run out too; a line with fewer values than names would start
        // again at its first value.
        value_at = value_end + 1;
    }
    return json + "}";
}

}  // namespace

ExitStatus RunMonitor(const Invocation& invocation)
{
    std::optional<MonitorRecording> recording;
    if (!invocation.csv.empty() && !recording.emplace().Start(invocation.csv))
        return Complain(ExitStatus::FileError, recording->Failure());
    const auto period = std::chrono::milliseconds(static_cast<std::int64_t>(std::llround(1000.0 / invocation.rate)));
    MonitorOperation monitor(period, invocation.count, invocation.timeout);
    ExitStatus failure = ExitStatus::Ok;
    bool written = true;
    const bool finished = RunOnPort(invocation, monitor, &failure, true, [&] {
        for (const MonitorOperation::Sample& sample : monitor.TakeSamples()) {
            std::cout << (invocation.json ? JsonLine(sample) : MonitorTextLine(sample, invocation.wide)) << std::endl;
            if (recording && written)
                written = recording->Write(monitor, sample, CsvLine(sample));
        }
    });
    if (!written)
        return Complain(ExitStatus::FileError, recording->Failure());
    if (!finished)
        return failure;
    if (monitor.NothingCame())
        return Complain(ExitStatus::NoAnswer, "nothing came from the gimbal within the time-out");
    return ExitStatus::Ok;
}

}  // namespace gimbalctl
