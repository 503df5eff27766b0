// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "language.h"
#include "parameter_table.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gimbal {

// What a person reads about each parameter: the frame of the main dialog it sits in, its name in
// both languages and, where the tool tips give one, its description. The parameter editor and
// gimbalctl's list show these; the names are the dialog layout's captions beside each control,
// which a test holds them to.

// The frames of the main dialog that hold parameters, in the order the editor shows them.
enum class ParameterGroup {
    RollAxis,
    PitchAxis,
    YawAxis,
    TemperatureControl,
    Motor,
    Sensor,
    GimbalAndCameraType,
};
inline constexpr std::size_t kParameterGroupCount = 7;

struct ParameterDescription {
    ParameterGroup group;
    // The layout's caption beside the control in each language: a field's or list's label, a
    // check box's own caption. Empty for the two type lists, which have no caption.
    std::string_view english;
    std::string_view chinese;
    // The text number of the name where the layout gives none, else 0.
    int name_text;
};

// By table row.
extern const std::array<ParameterDescription, kParameterCount> kParameterDescriptions;

// The name of the row's parameter in the language (UTF-8).
std::string_view ParameterName(std::size_t row, texts::Language language);

// The group's name: the caption of its frame, or a numbered text for the two frames that have
// none (temperature control; the type lists).
std::string_view GroupName(ParameterGroup group, texts::Language language);

// What the row's tool tip says of it, without the tip's "Desc:" label and its range line
// ("Normal Run Max Power"); empty for the rows without a tool tip.
std::string ParameterDescriptionText(std::size_t row, texts::Language language);

// The rows of the group, in table order.
std::vector<std::size_t> GroupRows(ParameterGroup group);

}  // namespace gimbal
