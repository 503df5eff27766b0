// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "telemetry_signals.h"
#include "text_ids.h"

#include <array>

// The live plot's stacked plots, top to bottom: one per signal group, with its title's text and
// the text of its tool tip (0: none), which says where values that could be mistaken for another
// plot's come from.
struct PlotGroup {
    gimbal::SignalGroup group;
    int title;
    int source = 0;
};

inline constexpr std::array<PlotGroup, 9> kPlotGroups{{
    {gimbal::SignalGroup::kAttitude, texts::IDS_PLOT_GROUP_ATTITUDE},
    {gimbal::SignalGroup::kYaw, texts::IDS_PLOT_GROUP_YAW},
    {gimbal::SignalGroup::kCommonGyro, texts::IDS_PLOT_GROUP_COMMON_GYRO, texts::IDS_PLOT_COMMON_GYRO_SOURCE},
    {gimbal::SignalGroup::kAccelerometer, texts::IDS_PLOT_GROUP_ACCELEROMETER},
    {gimbal::SignalGroup::kStatusGyro, texts::IDS_PLOT_GROUP_STATUS_GYRO, texts::IDS_PLOT_STATUS_GYRO_SOURCE},
    {gimbal::SignalGroup::kAngles, texts::IDS_PLOT_GROUP_ANGLES},
    {gimbal::SignalGroup::kPowers, texts::IDS_PLOT_GROUP_POWERS},
    {gimbal::SignalGroup::kTemperature, texts::IDS_PLOT_GROUP_TEMPERATURE},
    {gimbal::SignalGroup::kTemperatureOutput, texts::IDS_PLOT_GROUP_TEMPERATURE_OUTPUT},
}};

// Every signal belongs to a plot.
static_assert([] {
    for (const gimbal::TelemetrySignal& signal : gimbal::kTelemetrySignals) {
        bool plotted = false;
        for (const PlotGroup& group : kPlotGroups)
            plotted = plotted || group.group == signal.group;
        if (!plotted)
            return false;
    }
    return true;
}());
