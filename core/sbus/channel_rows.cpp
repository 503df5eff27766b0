// SPDX-License-Identifier: GPL-3.0-or-later
#include "channel_rows.h"

namespace sbus {

// Fixed tables that tie each row of the channel display to a gimbal function, a factory channel
// and widget names. The factory channels use 1 to 7 once each, so the defaults hold no conflict.
// kBoxLoadOrder stores positions in kChannelRows, not function numbers: its fourth entry, 5, means
// the LinearZoom row. Moving a row therefore means renumbering that order, and kGimbalRowCount
// relies on the first four rows staying first.
const std::array<ChannelRow, kChannelRowCount> kChannelRows = {{
    {GimbalFunction::Pitch, 2, "horizontalLayout", "tiltLabel", "tiltComboBox", "horizontalSlider", "textBrowser",
     nullptr, "pitch"},
    {GimbalFunction::Yaw, 4, "horizontalLayout_2", "headingLabel", "headingComboBox", "horizontalSlider_2",
     "textBrowser_2", nullptr, "yaw"},
    {GimbalFunction::Mode, 5, "horizontalLayout_3", "modeLabel", "modeComboBox", "horizontalSlider_3", "textBrowser_3",
     "label_7", "mode"},
    {GimbalFunction::Tracking, 7, "horizontalLayout_10", "modeLabel_2", "modeComboBox_2", "horizontalSlider_7",
     "textBrowser_7", "label_8", "tracking"},
    {GimbalFunction::StepZoom, 1, "horizontalLayout_4", "videoLabel", "PWM0ComboBox", "horizontalSlider_4",
     "textBrowser_4", "label_6", "step-zoom"},
    {GimbalFunction::LinearZoom, 3, "horizontalLayout_5", "zoomLabel", "PWM1ComboBox", "horizontalSlider_5",
     "textBrowser_5", "label_5", "linear-zoom"},
    {GimbalFunction::PhotoRecord, 6, "horizontalLayout_7", "zoomLabel_2", "PWM2ComboBox", "horizontalSlider_6",
     "textBrowser_6", "label_4", "photo-record"},
}};

// Pitch, yaw, mode, linear zoom, photo/record, tracking, step zoom.
const std::array<std::size_t, kChannelRowCount> kBoxLoadOrder = {0, 1, 2, 5, 6, 3, 4};

}  // namespace sbus
