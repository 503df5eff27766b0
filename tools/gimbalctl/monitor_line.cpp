// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor_line.h"

#include "command_table.h"
#include "text_table.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <string_view>

namespace gimbalctl {

// Turns one monitor sample into a line of text, narrow or wide. MonitorTextLine builds the
// telemetry part first, or keeps a waiting text when the sample has none, and sets it between the
// elapsed seconds and the link counters. GimbalStateName supplies its state word by dropping the
// shared prefix and lowering the case, so "Gimbal Stopped" becomes "stopped".
std::string GimbalStateName(std::uint8_t gimbal_state)
{
    // The window's own text ("Gimbal Stopped"), without the word every state shares.
    if (const std::optional<int> text = gimbal::GimbalStateText(gimbal_state)) {
        std::string_view name = texts::LookupText(*text, texts::Language::English);
        constexpr std::string_view kShared = "Gimbal ";
        if (name.starts_with(kShared))
            name.remove_prefix(kShared.size());
        std::string lower(name);
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lower;
    }
    return "state " + std::to_string(gimbal_state);
}

std::string MonitorTextLine(const MonitorOperation::Sample& sample, bool wide)
{
    const GimbalLink::Health& h = sample.health;
    const double seconds = std::chrono::duration<double>(sample.elapsed).count();
    char telemetry[256] = "waiting for the gimbal";
    if (const auto& t = sample.telemetry) {
        const std::string state = GimbalStateName(t->gimbal_state);
        if (wide)
            std::snprintf(telemetry, sizeof telemetry,
                          "%-12s err %02X  roll %7.2f pitch %7.2f yaw %6.2f  gyro %6.1f %6.1f %6.1f  "
                          "acc %5.2f %5.2f %5.2f  temp %6.2f  %s",
                          state.c_str(), t->error_code, t->roll_angle, t->pitch_angle, t->yaw_angle, t->gyro_x,
                          t->gyro_y, t->gyro_z, t->acc_x, t->acc_y, t->acc_z, t->temperature,
                          sample.link_alive ? "link ok  " : "link lost");
        else
            std::snprintf(telemetry, sizeof telemetry, "%-7s err %02X  roll %7.2f pitch %7.2f yaw %6.2f  temp %6.2f",
                          state.c_str(), t->error_code, t->roll_angle, t->pitch_angle, t->yaw_angle, t->temperature);
    }
    // snprintf cuts what does not fit and still ends the text, so long values cannot run past
    // either buffer.
    char line[512];
    if (wide)
        std::snprintf(line, sizeof line, "%7.2fs %s  sent %llu recv %llu crc %llu resync %llu lost %u", seconds,
                      telemetry, static_cast<unsigned long long>(h.frames_sent),
                      static_cast<unsigned long long>(h.frames_received),
                      static_cast<unsigned long long>(h.crc_failures),
                      static_cast<unsigned long long>(h.resynchronisations), h.link_losses);
    else
        std::snprintf(line, sizeof line, "%7.1fs %s  link %-4s lost %u", seconds, telemetry,
                      sample.link_alive ? "ok" : "lost", h.link_losses);
    // With every number inside its field width and a one-digit loss count, the narrow line takes
    // 93 columns for "running" and 98 for "initializing", both below the limit of 100.
    std::string shown(line);
    // Far-off values (a runaway counter, a broken sensor) take more digits: the line is cut
    // rather than wrapped.
    if (!wide && shown.size() > kMonitorLineColumns)
        shown.resize(kMonitorLineColumns);
    return shown;
}

}  // namespace gimbalctl
