// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gimbal_view.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The line that RecordingGimbalView writes down for each call, for building the lines a test
// expects.
template <typename... Values>
std::string RecordedLine(const char* format, Values... values)
{
    char line[160];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

inline std::string StatusCall(std::uint32_t colour, int text_number)
{
    return RecordedLine("status %06X %d", colour, text_number);
}
inline std::string StateCall(int text_number)
{
    return RecordedLine("state %d", text_number);
}
inline std::string FieldCall(int control, std::uint32_t colour, const std::string& text)
{
    return RecordedLine("field %d %06X '%s'", control, colour, text.c_str());
}
inline std::string TextCall(int control, const std::string& text)
{
    return RecordedLine("text %d '%s'", control, text.c_str());
}
// A telemetry section by its first and last control.
inline std::string TelemetryCall(int first, int last)
{
    return RecordedLine("telemetry %d..%d", first, last);
}
inline std::string ListCall(int control, int index)
{
    return RecordedLine("list %d %d", control, index);
}
inline std::string CheckCall(int control, int state)
{
    return RecordedLine("check %d %d", control, state);
}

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
        calls.push_back(StatusCall(colour, text_number));
    }
    void ShowGimbalState(int text_number) override { calls.push_back(StateCall(text_number)); }
    void WriteColouredField(int control, std::uint32_t colour, const std::string& text) override
    {
        calls.push_back(FieldCall(control, colour, text));
    }
    void SetControlText(int control, const std::string& text) override { calls.push_back(TextCall(control, text)); }
    void ShowTelemetry(const std::vector<gimbal::TelemetryFieldText>& fields) override
    {
        calls.push_back(
            TelemetryCall(fields.empty() ? 0 : fields.front().control, fields.empty() ? 0 : fields.back().control));
        for (const gimbal::TelemetryFieldText& field : fields)
            telemetry_texts[field.control] = field.text;
    }
    void SetLampColour(std::optional<std::uint32_t> colour) override
    {
        calls.push_back(colour ? RecordedLine("lamp %06X", *colour) : "lamp off");
    }
    void SetProgressPosition(std::int32_t position) override { calls.push_back(RecordedLine("progress %d", position)); }
    void RefreshParameterFields() override { calls.push_back("refresh"); }
    void CaptureSelectors() override { calls.push_back("capture"); }
    void SetListSelection(int control, int index) override { calls.push_back(ListCall(control, index)); }
    void SetCheckState(int control, int state) override { calls.push_back(CheckCall(control, state)); }
};
