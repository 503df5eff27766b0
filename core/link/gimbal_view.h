// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gimbal {

// Colours are 0xBBGGRR: blue in the high byte, red in the low byte.
inline constexpr std::uint32_t kColourBlack = 0x000000;
inline constexpr std::uint32_t kColourRed = 0x0000FF;
inline constexpr std::uint32_t kColourBlue = 0xFF0000;
inline constexpr std::uint32_t kColourMagenta = 0xFF00FF;

// One telemetry value in its text form, for the control that shows it.
struct TelemetryFieldText {
    int control = 0;
    std::string text;
    // The three attitude fields are written only while the "3D" radio button is checked;
    // otherwise they keep the last text they were given.
    bool only_while_3d_checked = false;
};

// What the frame session needs of the main window. Every call comes on the window thread.
class GimbalView {
public:
    virtual ~GimbalView() = default;

    // Status line: the numbered text in the run's language, in the colour.
    virtual void ShowStatus(std::uint32_t colour, int text_number) = 0;
    // Gimbal-state field: the numbered text, in black.
    virtual void ShowGimbalState(int text_number) = 0;
    // One of the coloured one-line fields (error code, calibration code): whole content replaced.
    virtual void WriteColouredField(int control, std::uint32_t colour, const std::string& text) = 0;
    // A plain text field written whether or not the window is visible (firmware version).
    virtual void SetControlText(int control, const std::string& text) = 0;
    // One telemetry section. Nothing is written while the window is not visible.
    virtual void ShowTelemetry(const std::vector<TelemetryFieldText>& fields) = 0;

    // Lamp: the colour, or no value for the button-face colour (the lamp looks off). Like the
    // progress bar, the lamp ignores an unchanged value and any value while it is not visible.
    virtual void SetLampColour(std::optional<std::uint32_t> colour) = 0;
    virtual void SetProgressPosition(std::int32_t position) = 0;

    // Parameter controls.
    // Rewrites every parameter edit field from the ParameterSet (with the change handling that
    // limits each value to its range).
    virtual void RefreshParameterFields() = 0;
    // Copies the check boxes and list selections into the ParameterSet (start of an upload).
    virtual void CaptureSelectors() = 0;
    // A downloaded list position: beyond the last item the list is left with nothing chosen.
    virtual void SetListSelection(int control, int index) = 0;
    // A downloaded check state: 0 clears the box, 1 checks it.
    virtual void SetCheckState(int control, int state) = 0;
};

}  // namespace gimbal
