// SPDX-License-Identifier: GPL-3.0-or-later
// The parameters' names and groups, which the editor and gimbalctl show, against the dialog
// layout they are taken from: a caption changed in one place and not the other fails here.
#include "dialog_layout.h"
#include "parameter_descriptions.h"

#include <gtest/gtest.h>

#include <map>

using namespace gimbal;
using namespace texts;

namespace {

// The frame of the layout each group's controls sit in.
const std::map<ParameterGroup, ControlGroup> kFrames = {
    {ParameterGroup::RollAxis, ControlGroup::RollParameter},
    {ParameterGroup::PitchAxis, ControlGroup::PitchParameter},
    {ParameterGroup::YawAxis, ControlGroup::YawParameter},
    {ParameterGroup::TemperatureControl, ControlGroup::TemperatureControl},
    {ParameterGroup::Motor, ControlGroup::MotorParameter},
    {ParameterGroup::Sensor, ControlGroup::SensorParameter},
};

const ControlEntry* FrameOf(ControlGroup group)
{
    for (const ControlEntry& control : DialogControls())
        if (control.kind == ControlKind::GroupBox && control.group == group)
            return &control;
    return nullptr;
}

TEST(ParameterNames, AreTheCaptionsBesideEachControlInBothLayouts)
{
    for (std::size_t row = 0; row < kParameterCount; ++row) {
        const ParameterInfo& parameter = kParameterTable[row];
        SCOPED_TRACE(std::string(parameter.key));
        const ControlEntry* control = FindControl(parameter.control);
        ASSERT_NE(control, nullptr);
        const ControlEntry* captioned = control->kind == ControlKind::CheckBox ? control : LabelOf(parameter.control);
        const ParameterDescription& description = kParameterDescriptions[row];
        if (captioned == nullptr) {
            // Only the two type lists stand without a caption; their names are numbered texts.
            EXPECT_EQ(control->kind, ControlKind::ComboBox);
            EXPECT_NE(description.name_text, 0);
            EXPECT_EQ(description.group, ParameterGroup::GimbalAndCameraType);
            continue;
        }
        EXPECT_EQ(description.name_text, 0);
        for (Language language : {Language::English, Language::Chinese})
            EXPECT_EQ(ParameterName(row, language), ControlCaption(*captioned, language));
        ASSERT_TRUE(kFrames.contains(description.group));
        EXPECT_EQ(control->group, kFrames.at(description.group));
    }
}

TEST(ParameterNames, GroupsWithAFrameCaptionAreNamedByIt)
{
    for (const auto& [group, frame] : kFrames) {
        const ControlEntry* box = FrameOf(frame);
        ASSERT_NE(box, nullptr);
        for (Language language : {Language::English, Language::Chinese}) {
            const std::string caption = ControlCaption(*box, language);
            if (caption.empty())
                EXPECT_FALSE(GroupName(group, language).empty());  // the untitled temperature frame
            else
                EXPECT_EQ(GroupName(group, language), caption);
        }
    }
}

}  // namespace
