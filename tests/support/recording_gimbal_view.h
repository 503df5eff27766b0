// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gimbal_view.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// A GimbalView that writes every call down as one line of text, in call order, and keeps the
// latest text of each telemetry control.
class RecordingGimbalView : public gimbal::GimbalView {
public:
    std::vector<std::string> calls;
    std::map<int, std::string> telemetry_texts;

    // Calls recorded since the last Take(), which then starts a fresh list.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    void ShowStatus(std::uint32_t colour, int text_number) override
    {
        Record("status %06X %d", colour, text_number);
    }
    void ShowGimbalState(int text_number) override { Record("state %d", text_number); }
    void WriteColouredField(int control, std::uint32_t colour, const std::string& text) override
    {
        Record("field %d %06X '%s'", control, colour, text.c_str());
    }
    void SetControlText(int control, const std::string& text) override
    {
        Record("text %d '%s'", control, text.c_str());
    }
    void ShowTelemetry(const std::vector<gimbal::TelemetryFieldText>& fields) override
    {
        Record("telemetry %d..%d", fields.empty() ? 0 : fields.front().control,
               fields.empty() ? 0 : fields.back().control);
        for (const gimbal::TelemetryFieldText& field : fields)
            telemetry_texts[field.control] = field.text;
    }
    void SetLampColour(std::optional<std::uint32_t> colour) override
    {
        if (colour)
            Record("lamp %06X", *colour);
        else
            Record("lamp off");
    }
    void SetProgressPosition(std::int32_t position) override { Record("progress %d", position); }
    void RefreshParameterFields() override { calls.push_back("refresh"); }
    void CaptureSelectors() override { calls.push_back("capture"); }
    void SetListSelection(int control, int index) override { Record("list %d %d", control, index); }
    void SetCheckState(int control, int state) override { Record("check %d %d", control, state); }

private:
    template <typename... Values>
    void Record(const char* format, Values... values)
    {
        char line[160];
        std::snprintf(line, sizeof line, format, values...);
        calls.emplace_back(line);
    }
};
