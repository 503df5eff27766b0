// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace texts;

namespace {

constexpr Language kLanguages[] = {Language::English, Language::Chinese};

struct KindCase {
    ControlKind kind;
    std::vector<int> numbers;
};

// Every numbered control that the program addresses, by kind.
const KindCase kKinds[] = {
    {ControlKind::PushButton,
     {1002, 1007, 1008, 1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1020, 1027, 1028, 1029, 1048,
      1061, 1083, 1084, 1086, 1087, 1107, 1112, 1139, 1144, 1151, 1154}},
    {ControlKind::CheckBox, {1124, 1125, 1126, 1127, 1128, 1129, 1130, 1131, 1132}},
    {ControlKind::RadioButton, {1115, 1116, 1117, 1118, 1119}},
    {ControlKind::RichEdit, {1110, 1111, 1113, 1155}},
    {ControlKind::ComboBox, {1001, 1003, 1004, 1005, 1006, 1085}},
    {ControlKind::Custom, {1018, 1152, 1153}},
    {ControlKind::GroupBox, {1148}},
    {ControlKind::Label, {1120, 1121, 1122}},
    // 54 parameter fields, then the value fields
    {ControlKind::Edit,
     {1019, 1023, 1024, 1025, 1034, 1035, 1036, 1038, 1045, 1077, 1092, 1108, 1136, 1141, 1145,
      1039, 1040, 1041, 1042, 1043, 1044, 1047, 1049, 1062, 1093, 1096, 1109, 1137, 1142, 1146,
      1050, 1051, 1052, 1053, 1057, 1078, 1079, 1080, 1097, 1100, 1106, 1123, 1138, 1143, 1147,
      1090, 1091, 1094, 1095, 1098, 1099, 1076, 1081, 1140,
      1021, 1022, 1026, 1033, 1037, 1054, 1103, 1104, 1105, 1064, 1065, 1066, 1055, 1056, 1060,
      1071, 1072, 1075, 1149, 1150, 1046, 1030, 1031, 1032, 1058, 1059, 1067, 1068, 1069, 1073,
      1074, 1082, 1088, 1089, 1133, 1134, 1135}},
};

TEST(DialogLayout, HoldsExactlyTheProgramsControls)
{
    std::set<int> expected;
    for (const KindCase& c : kKinds)
        for (int number : c.numbers) {
            const ControlEntry* control = FindControl(number);
            ASSERT_NE(control, nullptr) << number;
            EXPECT_EQ(control->kind, c.kind) << number;
            expected.insert(number);
        }
    std::set<int> numbered;
    for (const ControlEntry& control : DialogControls())
        if (control.number != kNoControlNumber)
            numbered.insert(control.number);
    EXPECT_EQ(numbered, expected);
    EXPECT_EQ(DialogControls().size(), 255u);
    EXPECT_EQ(FindControl(1009), nullptr);
    EXPECT_EQ(FindControl(kNoControlNumber), nullptr);
}

struct CaptionCase {
    int number;
    const char* english;
    const char* chinese;
};

TEST(DialogLayout, CaptionsInBothLanguages)
{
    const CaptionCase cases[] = {
        {1002, "Open Port", "开始调试"},
        {1007, "Upload  Parameter", "上传参数"},
        {1008, "Download  Parameter", "下载参数"},
        {1010, "Save Parameter To Flash", "烧写参数"},
        {1014, "Open Parameter From File", "打开参数文件"},
        {1083, "Gyro Calibration", "陀螺仪校准"},
        {1028, "Start Upgrade", "开始升级"},
        {1027, "Open Firmware", "打开固件"},
        {1154, "Gyro  Advanced Calibration", "陀螺仪高级校准"},
        {1151, "Acc Advanced Calibration", "Acc Advanced Calibration"},
        {1020, "Zoom Stop", "停止"},
        {1112, "AUX1", "AUX1"},
        {1029, "Test3", "测试3"},
        {1124, "Angle 1 Revers", "电机1角度反向"},
        {1129, "Motor 3 Revers", "电机3旋转反向"},
        {1132, "Z Positive Sign", "Z轴符号为正"},
        {1115, "3D", "3D"},
        {1119, "GZ", "GZ"},
        {1120, "XXXXXXXX", "XXXXX"},
        {1148, "", ""},
        {1110, "", ""},
    };
    for (const CaptionCase& c : cases) {
        const ControlEntry* control = FindControl(c.number);
        ASSERT_NE(control, nullptr) << c.number;
        EXPECT_STREQ(ControlCaption(*control, Language::English), c.english) << c.number;
        EXPECT_STREQ(ControlCaption(*control, Language::Chinese), c.chinese) << c.number;
    }
}

TEST(DialogLayout, LabelsNameTheirFields)
{
    const CaptionCase cases[] = {
        {1110, "STAT", "通信状态:"},
        {1111, "GBSTAT", "运行状态:"},
        {1155, "ERR CODE", "错误码:"},
        {1113, "CALIBCODE", "校准码"},
        {1149, "TEMP", "温度:"},
        {1046, "FIRM VER", "固件版本:"},
        {1033, "Acce X", "加速度X"},
        {1105, "Gyro  Z", "陀螺仪Z"},
        {1066, "Angle 3", "角度3"},
        {1072, "Power 2", "功率2"},
        {1060, "GYRZ", "GYRZ"},
        {1030, "00", "00"},
        {1073, "08", "08"},
        {1074, "12", "12"},
        {1135, "15", "15"},
        {1019, "KT", "KT"},
        {1141, "Diff Param", "微分参数"},
        {1047, "Angle [KP]", "角度 [KP]"},
        {1100, "Angle [DP]", "角度 [DP]"},
        {1049, "Rate Max", "最大转速"},
        {1097, "Max Power", "最大功率"},
        {1123, "Angle Com", "角度补偿"},
        {1137, "Track GainP", "跟踪比例"},
        {1145, "Track GainI", "跟踪积分"},
        {1106, "Track GainD", "跟踪微分"},
        {1099, "TMAX", "TMAX"},
        {1140, "Pole Paris 3", "电机3极对数"},
        {1006, "Y Index", "Y轴索引"},
        {1021, "XXXXXXXX", "XXXXX"},
    };
    for (const CaptionCase& c : cases) {
        const ControlEntry* label = LabelOf(c.number);
        ASSERT_NE(label, nullptr) << c.number;
        EXPECT_STREQ(ControlCaption(*label, Language::English), c.english) << c.number;
        EXPECT_STREQ(ControlCaption(*label, Language::Chinese), c.chinese) << c.number;
    }
    for (int unlabelled : {1150, 1003, 1004, 1002, 1018})
        EXPECT_EQ(LabelOf(unlabelled), nullptr) << unlabelled;
    for (const ControlEntry& control : DialogControls())
        if (control.kind == ControlKind::Label) {
            const ControlEntry* field = FindControl(control.buddy);
            ASSERT_NE(field, nullptr) << control.english;
            EXPECT_NE(field->kind, ControlKind::Label) << control.english;
        }
}

struct GroupCase {
    ControlGroup group;
    const char* english;
    const char* chinese;
    DialogRect place; // where the group is pinned; width 0 when only the captions matter
    std::vector<int> members;
};

TEST(DialogLayout, GroupsHoldTheirControls)
{
    const GroupCase cases[] = {
        {ControlGroup::Parameter, "Parameter", "参数操作", {205, 1, 0, 0}, {1001, 1002, 1014, 1015, 1007, 1008, 1010}},
        {ControlGroup::Gimbal, "Gimbal", "云台操作", {205, 130, 0, 0}, {1012, 1013, 1083}},
        {ControlGroup::Sensor, "Sensor", "传感器", {5, 139, 0, 0}, {1033, 1037, 1054, 1103, 1104, 1105}},
        {ControlGroup::GimbalAngle, "Gimbal Angle", "云台角度", {5, 171, 0, 0}, {1064, 1065, 1066}},
        {ControlGroup::Camera, "Camera", "相机操作", {}, {1048, 1084, 1086, 1087, 1020, 1017, 1112, 1144, 1061, 1004}},
        {ControlGroup::RollParameter, "Roll Parameter", "滚转设置", {}, {1019, 1141, 1092, 1077}},
        {ControlGroup::PitchParameter, "Pitch Parameter", "俯仰设置", {}, {1039, 1142, 1096, 1093}},
        {ControlGroup::YawParameter, "Yaw Parameter", "指向设置", {}, {1050, 1143, 1106, 1097}},
        {ControlGroup::TemperatureControl, "", "", {}, {1090, 1091, 1094, 1095, 1098, 1099, 1150}},
        {ControlGroup::SensorParameter, "Sensor Parameter", "传感器设置", {}, {1130, 1131, 1132, 1005, 1006, 1085}},
        {ControlGroup::MotorParameter, "Motor Parameter", "电机设置", {}, {1076, 1081, 1140, 1124, 1129}},
        {ControlGroup::Cells, "", "", {}, {1030, 1059, 1074, 1135}},
    };
    const auto controls = DialogControls();
    for (const GroupCase& c : cases) {
        const auto box = std::find_if(controls.begin(), controls.end(), [&](const ControlEntry& control) {
            return control.kind == ControlKind::GroupBox && control.group == c.group;
        });
        ASSERT_NE(box, controls.end()) << c.english;
        EXPECT_STREQ(box->english, c.english);
        EXPECT_STREQ(box->chinese, c.chinese);
        if (c.place.x != 0) {
            EXPECT_EQ(box->place.x, c.place.x) << c.english;
            EXPECT_EQ(box->place.y, c.place.y) << c.english;
        }
        for (int number : c.members) {
            const ControlEntry* member = FindControl(number);
            ASSERT_NE(member, nullptr) << number;
            EXPECT_EQ(member->group, c.group) << number;
            const DialogRect& outer = box->place;
            const DialogRect& inner = member->place;
            EXPECT_TRUE(inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
                        inner.y + inner.height <= outer.y + outer.height)
                << number << " lies outside its group";
        }
    }
}

bool Inside(const DialogRect& inner, const DialogRect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool Overlaps(const DialogRect& a, const DialogRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(DialogLayout, OnlyTheFrameControlsAreOnScreen)
{
    const std::set<int> on_screen = {1018, 1120, 1121, 1122, 1021, 1022, 1026, 1033, 1037, 1054, 1103, 1104,
                                     1105, 1064, 1065, 1066, 1001, 1002, 1014, 1015, 1007, 1008, 1010, 1012,
                                     1013, 1083, 1110, 1149, 1155, 1046, 1153, 1152, 1027, 1028};
    const ControlEntry* frame = FindControl(kShownFrameControl);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->style & kHidden);
    int inside_count = 0;
    for (Language language : kLanguages) {
        const DialogRect frame_place = ControlPlace(*frame, language);
        const DialogSize dialog = DialogLayoutSize(language);
        const DialogRect whole{0, 0, dialog.width, dialog.height};
        for (const ControlEntry& control : DialogControls()) {
            if (&control == frame)
                continue;
            const DialogRect place = ControlPlace(control, language);
            EXPECT_TRUE(Inside(place, whole)) << control.number << " " << control.english;
            EXPECT_GT(place.width, 0);
            EXPECT_GT(place.height, 0);
            const bool inside = Inside(place, frame_place);
            inside_count += inside;
            if (control.number != kNoControlNumber) {
                EXPECT_EQ(inside, on_screen.count(control.number) == 1) << control.number;
            }
            if (!inside) {
                EXPECT_FALSE(Overlaps(place, frame_place)) << control.number << " " << control.english;
            }
        }
    }
    // 51 controls besides the frame itself: 34 numbered, 13 labels and 4 group boxes.
    EXPECT_EQ(inside_count, 2 * 51);
}

TEST(DialogLayout, SizesInDialogUnits)
{
    const ControlEntry* frame = FindControl(kShownFrameControl);
    const DialogRect english = ControlPlace(*frame, Language::English);
    const DialogRect chinese = ControlPlace(*frame, Language::Chinese);
    EXPECT_EQ(english.width, 327);
    EXPECT_EQ(english.height, 228);
    EXPECT_EQ(chinese.width, 307);
    EXPECT_EQ(chinese.height, 229);
    EXPECT_EQ(DialogLayoutSize(Language::English).width, 523);
    EXPECT_EQ(DialogLayoutSize(Language::English).height, 565);
    EXPECT_EQ(DialogLayoutSize(Language::Chinese).width, 456);
    EXPECT_EQ(DialogLayoutSize(Language::Chinese).height, 556);

    struct Pinned {
        int number;
        DialogRect place;
    };
    const Pinned pinned[] = {
        {1018, {6, 4, 196, 123}},
        {1153, {5, 205, 168, 14}},
    };
    for (const Pinned& p : pinned) {
        const DialogRect place = FindControl(p.number)->place;
        EXPECT_EQ(place.x, p.place.x) << p.number;
        EXPECT_EQ(place.y, p.place.y) << p.number;
        EXPECT_EQ(place.width, p.place.width) << p.number;
        EXPECT_EQ(place.height, p.place.height) << p.number;
    }
    const DialogRect lamp = FindControl(1152)->place;
    EXPECT_EQ(lamp.width, 8);
    EXPECT_EQ(lamp.height, 14);
    EXPECT_EQ(lamp.x, 5 + 168) << "the lamp sits at the right-hand end of the progress bar";
    for (int number : {1120, 1121, 1122, 1021, 1022, 1026})
        EXPECT_NEAR(FindControl(number)->place.y, 129, 1) << number;
    for (int number : {1110, 1149, 1155, 1046})
        EXPECT_EQ(FindControl(number)->place.y, 194) << number;
    for (int number : {1153, 1152, 1027, 1028})
        EXPECT_EQ(FindControl(number)->place.y, 205) << number;
}

TEST(DialogLayout, AxisIndexListsOfferThreeItems)
{
    for (int number : {1005, 1006, 1085}) {
        const auto items = FindControl(number)->items;
        ASSERT_EQ(items.size(), 3u) << number;
        EXPECT_STREQ(items[0], "0");
        EXPECT_STREQ(items[1], "1");
        EXPECT_STREQ(items[2], "2");
    }
    for (int number : {1001, 1003, 1004})
        EXPECT_TRUE(FindControl(number)->items.empty()) << number;
    EXPECT_TRUE(FindControl(1001)->style & kSorted);
    EXPECT_FALSE(FindControl(1003)->style & kSorted);
}

} // namespace
