// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_call_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>

namespace {

// The real path of a device, or its name as given while that leads nowhere; the recorder logs
// a device the same way.
std::string RealPath(const std::string& device)
{
    char real[PATH_MAX];
    return realpath(device.c_str(), real) != nullptr ? std::string(real) : device;
}

// "<call> <path> [<detail>] -> <result> [<error>]"
bool Parse(const std::string& line, PortCall& call)
{
    const std::size_t arrow = line.find(" -> ");
    if (arrow == std::string::npos)
        return false;
    std::istringstream before(line.substr(0, arrow));
    std::istringstream after(line.substr(arrow + 4));
    if (!(before >> call.call >> call.path) || !(after >> call.result))
        return false;
    before >> call.detail;
    after >> call.error;
    return true;
}

// An inherited colon-separated list with one entry added at its end: a library preloaded already
// (a sanitizer's runtime) stays first, and an option given last overrides one given before.
std::string Appended(const char* list, const std::string& entry)
{
    return list != nullptr && list[0] != '\0' ? std::string(list) + ":" + entry : entry;
}

}  // namespace

void PrintTo(const PortCall& call, std::ostream* out)
{
    *out << call.call << ' ' << call.path << (call.detail.empty() ? "" : " ") << call.detail << " -> " << call.result
         << (call.error.empty() ? "" : " ") << call.error;
}

PortCallLog::PortCallLog(std::vector<std::string> devices)
    : devices_(std::move(devices))
    , log_(folder_.File("calls.log"))
{}

std::vector<std::pair<std::string, std::string>> PortCallLog::Environment() const
{
    std::string watched;
    for (const std::string& device : devices_)
        watched += (watched.empty() ? "" : ":") + device;
    std::vector<std::pair<std::string, std::string>> entries{
        {"LD_PRELOAD", Appended(std::getenv("LD_PRELOAD"), PORT_CALL_RECORDER_LIBRARY)},
        {"PORT_CALL_WATCH", watched},
        {"PORT_CALL_LOG", log_},
    };
    // Preloaded ahead of the runtime, the recorder would make AddressSanitizer refuse to start.
    if (PORT_CALL_CHILDREN_UNDER_ASAN)
        entries.emplace_back("ASAN_OPTIONS", Appended(std::getenv("ASAN_OPTIONS"), "verify_asan_link_order=0"));
    return entries;
}

std::vector<PortCall> PortCallLog::Calls() const
{
    std::vector<PortCall> calls;
    std::ifstream log(log_);
    for (std::string line; std::getline(log, line);) {
        PortCall call;
        if (Parse(line, call))
            calls.push_back(call);
        else
            ADD_FAILURE() << "not a line of the port call log: " << line;
    }
    return calls;
}

std::vector<PortCall> PortCallLog::CallsOn(const std::string& device) const
{
    const std::string real = RealPath(device);
    std::vector<PortCall> calls;
    for (PortCall& call : Calls()) {
        if (call.path == device || call.path == real)
            calls.push_back(std::move(call));
    }
    return calls;
}

bool PortCallLog::Any(const std::string& call, const std::string& device, const std::string& detail) const
{
    for (const PortCall& made : CallsOn(device)) {
        if (made.call == call && (detail.empty() || made.detail == detail))
            return true;
    }
    return false;
}

std::string PortCallLog::Text() const
{
    std::ifstream log(log_);
    std::ostringstream text;
    text << log.rdbuf();
    return text.str();
}

long FirstCallIndex(const std::vector<PortCall>& calls, const std::string& call, const std::string& detail)
{
    const auto found = std::find_if(calls.begin(), calls.end(), [&](const PortCall& made) {
        return made.call == call && (detail.empty() || made.detail == detail);
    });
    return found == calls.end() ? -1 : static_cast<long>(found - calls.begin());
}
