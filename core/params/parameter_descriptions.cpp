// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameter_descriptions.h"

#include "text_table.h"

using namespace texts;

namespace gimbal {

namespace {

using G = ParameterGroup;

// Gives parameters and their groups names in two languages, from one of two sources: texts written
// in the tables here, or a text number that LookupText resolves when the name is asked for.
// Caption makes an entry of the first kind, with the number 0, and Numbered one of the second,
// with both texts empty. InLanguage tells them apart by that number for ParameterName and
// GroupName alike. Descriptions take another path: ParameterDescriptionText cuts them out of the
// tool tips that kParameterTable refers to.
constexpr ParameterDescription Caption(G group, std::string_view english, std::string_view chinese)
{
    return {group, english, chinese, 0};
}

// The number must not be 0, or InLanguage would return the empty text as the name.
constexpr ParameterDescription Numbered(G group, int name_text)
{
    return {group, {}, {}, name_text};
}

// The name of one group, under the same rule as a parameter's: the two texts count only while
// name_text is 0.
struct GroupEntry {
    std::string_view english;
    std::string_view chinese;
    int name_text;
};

// By ParameterGroup.
constexpr std::array<GroupEntry, kParameterGroupCount> kGroups = {{
    {"Roll Parameter", "滚转设置", 0},
    {"Pitch Parameter", "俯仰设置", 0},
    {"Yaw Parameter", "指向设置", 0},
    {{}, {}, IDS_PARAMETER_GROUP_TEMPERATURE_CONTROL},
    {"Motor Parameter", "电机设置", 0},
    {"Sensor Parameter", "传感器设置", 0},
    {{}, {}, IDS_PARAMETER_GROUP_TYPES},
}};

// A number takes precedence over the texts. Without one, any language other than Chinese gets the
// English text.
std::string_view InLanguage(std::string_view english, std::string_view chinese, int name_text, Language language)
{
    if (name_text != 0)
        return LookupText(name_text, language);
    return language == Language::Chinese ? chinese : english;
}

}  // namespace

// An entry's position is its table row, so a row inserted or moved in kParameterTable needs the
// same change here. An entry left out at the end would still compile: it would be zero-filled,
// with an empty name and the group RollAxis. Captions repeat between the axes ("KP" stands in
// three groups), so a name identifies a parameter only together with its group.
const std::array<ParameterDescription, kParameterCount> kParameterDescriptions = {{
    Numbered(G::GimbalAndCameraType, IDS_PARAMETER_NAME_GIMBAL_TYPE),
    Numbered(G::GimbalAndCameraType, IDS_PARAMETER_NAME_CAMERA_TYPE),
    Caption(G::Sensor, "X Positive Sign", "X轴符号为正"),
    Caption(G::Sensor, "Y Positive Sign", "Y轴符号为正"),
    Caption(G::Sensor, "Z Positive Sign", "Z轴符号为正"),
    Caption(G::Sensor, "X Index", "X轴索引"),
    Caption(G::Sensor, "Y Index", "Y轴索引"),
    Caption(G::Sensor, "Z Index", "Z轴索引"),
    Caption(G::Motor, "Pole Paris 1", "电机1极对数"),
    Caption(G::Motor, "Pole Paris 2", "电机2极对数"),
    Caption(G::Motor, "Pole Paris 3", "电机3极对数"),
    Caption(G::Motor, "Motor 1 Revers", "电机1旋转反向"),
    Caption(G::Motor, "Motor 2 Revers", "电机2旋转反向"),
    Caption(G::Motor, "Motor 3 Revers", "电机3旋转反向"),
    Caption(G::Motor, "Angle 1 Revers", "电机1角度反向"),
    Caption(G::Motor, "Angle 2 Revers", "电机2角度反向"),
    Caption(G::Motor, "Angle 3 Revers", "电机3角度反向"),
    Caption(G::RollAxis, "KT", "KT"),
    Caption(G::RollAxis, "KP", "KP"),
    Caption(G::RollAxis, "KI", "KI"),
    Caption(G::RollAxis, "KD", "KD"),
    Caption(G::RollAxis, "Diff Param", "微分参数"),
    Caption(G::PitchAxis, "KT", "KT"),
    Caption(G::PitchAxis, "KP", "KP"),
    Caption(G::PitchAxis, "KI", "KI"),
    Caption(G::PitchAxis, "KD", "KD"),
    Caption(G::PitchAxis, "Diff Param", "微分参数"),
    Caption(G::YawAxis, "KT", "KT"),
    Caption(G::YawAxis, "KP", "KP"),
    Caption(G::YawAxis, "KI", "KI"),
    Caption(G::YawAxis, "KD", "KD"),
    Caption(G::YawAxis, "Diff Param", "微分参数"),
    Caption(G::RollAxis, "Angle [KP]", "角度 [KP]"),
    Caption(G::RollAxis, "Angle [KI]", "角度 [KI]"),
    Caption(G::RollAxis, "Angle [KD]", "角度 [KD]"),
    Caption(G::RollAxis, "Angle [DP]", "角度 [DP]"),
    Caption(G::PitchAxis, "Angle [KP]", "角度 [KP]"),
    Caption(G::PitchAxis, "Angle [KI]", "角度 [KI]"),
    Caption(G::PitchAxis, "Angle [KD]", "角度 [KD]"),
    Caption(G::PitchAxis, "Angle [DP]", "角度 [DP]"),
    Caption(G::YawAxis, "Angle [KP]", "角度 [KP]"),
    Caption(G::YawAxis, "Angle [KI]", "角度 [KI]"),
    Caption(G::YawAxis, "Angle [KD]", "角度 [KD]"),
    Caption(G::YawAxis, "Angle [DP]", "角度 [DP]"),
    Caption(G::RollAxis, "Rate Max", "最大转速"),
    Caption(G::PitchAxis, "Rate Max", "最大转速"),
    Caption(G::YawAxis, "Rate Max", "最大转速"),
    Caption(G::RollAxis, "Max Power", "最大功率"),
    Caption(G::PitchAxis, "Max Power", "最大功率"),
    Caption(G::YawAxis, "Max Power", "最大功率"),
    Caption(G::TemperatureControl, "TKP", "TKP"),
    Caption(G::TemperatureControl, "TKI", "TKI"),
    Caption(G::TemperatureControl, "TKD", "TKD"),
    Caption(G::TemperatureControl, "TDP", "TDP"),
    Caption(G::TemperatureControl, "TEMP", "TEMP"),
    Caption(G::TemperatureControl, "TMAX", "TMAX"),
    Caption(G::RollAxis, "Angle Com", "角度补偿"),
    Caption(G::PitchAxis, "Angle Com", "角度补偿"),
    Caption(G::YawAxis, "Angle Com", "角度补偿"),
    Caption(G::RollAxis, "Track GainP", "跟踪比例"),
    Caption(G::PitchAxis, "Track GainP", "跟踪比例"),
    Caption(G::YawAxis, "Track GainP", "跟踪比例"),
    Caption(G::RollAxis, "Track GainI", "跟踪积分"),
    Caption(G::PitchAxis, "Track GainI", "跟踪积分"),
    Caption(G::YawAxis, "Track GainI", "跟踪积分"),
    Caption(G::RollAxis, "Track GainD", "跟踪微分"),
    Caption(G::PitchAxis, "Track GainD", "跟踪微分"),
    Caption(G::YawAxis, "Track GainD", "跟踪微分"),
}};

// The row is not checked and must be below kParameterCount.
std::string_view ParameterName(std::size_t row, Language language)
{
    const ParameterDescription& description = kParameterDescriptions[row];
    return InLanguage(description.english, description.chinese, description.name_text, language);
}

// The enumerator's value is the index into kGroups, so both must keep the same order: Motor is 4
// and finds "Motor Parameter".
std::string_view GroupName(ParameterGroup group, Language language)
{
    const GroupEntry& entry = kGroups[static_cast<std::size_t>(group)];
    return InLanguage(entry.english, entry.chinese, entry.name_text, language);
}

// Returns a string of its own, where the two name functions return views.
std::string ParameterDescriptionText(std::size_t row, Language language)
{
    const int tip = kParameterTable[row].tool_tip;
    // A tip number of 0 marks a row without a tool tip, so no text is looked up for it.
    if (tip == 0)
        return {};
    // "Desc:Normal Run Max Power\nRange:[0 100]": the part between the label's colon and the
    // range line.
    const std::string_view text = LookupText(tip, language);
    // Without a line break find returns npos, and substr then takes the whole text.
    const std::string_view first_line = text.substr(0, text.find('\n'));
    // The colon is sought in the first line only, so the one in "Range:" is never taken for the
    // label's. Just the first colon ends the label; a later one stays in the description.
    const std::size_t colon = first_line.find(':');
    // A line without a colon is returned whole. One that ends in its colon gives an empty string,
    // since substr may start at the very end.
    return std::string(colon == std::string_view::npos ? first_line : first_line.substr(colon + 1));
}

// The whole table is searched because a group's rows are not contiguous: RollAxis has rows 17 to
// 21, then goes on at row 32.
std::vector<std::size_t> GroupRows(ParameterGroup group)
{
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < kParameterCount; ++row)
        if (kParameterDescriptions[row].group == group)
            rows.push_back(row);
    return rows;
}

}  // namespace gimbal
