// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace texts;

namespace {

// Pins the dialog's control table: which controls exist and of what kind, their captions in
// English and Chinese, the labels and groups they belong to, and their rectangles. Most tests hold
// a local table of expectations and look controls up by number with FindControl; rules that cover
// the whole layout walk DialogControls instead. Where a rectangle may differ by language,
// ControlPlace and DialogLayoutSize supply it, and the frame test repeats its checks for both
// entries of kLanguages. The tests share constant tables and two rectangle helpers, and none uses
// another's result.
constexpr Language kLanguages[] = {Language::English, Language::Chinese};

// One kind and the numbers of the controls that must have it. A number belongs under a single
// kind, because the kind is compared for each listing.
struct KindCase {
    ControlKind kind;
    std::vector<int> numbers;
};

// Every numbered control that the program addresses, by kind.
const KindCase kKinds[] = {
    {ControlKind::PushButton,
     {IDC_PORT_BUTTON,
      IDC_OPEN_PARAMETER_FILE_BUTTON,
      IDC_SAVE_PARAMETER_FILE_BUTTON,
      IDC_UPLOAD_PARAMETER_BUTTON,
      IDC_DOWNLOAD_PARAMETER_BUTTON,
      IDC_SAVE_TO_FLASH_BUTTON,
      IDC_GIMBAL_RUN_BUTTON,
      IDC_GIMBAL_STOP_BUTTON,
      IDC_GYRO_CALIBRATION_BUTTON,
      IDC_OPEN_FIRMWARE_BUTTON,
      IDC_UPGRADE_BUTTON,
      IDC_CAMERA_PHOTO_BUTTON,
      IDC_CAMERA_VIDEO_BUTTON,
      IDC_CAMERA_ZOOM_IN_BUTTON,
      IDC_CAMERA_ZOOM_OUT_BUTTON,
      IDC_CAMERA_ZOOM_STOP_BUTTON,
      IDC_CAMERA_FOCUS_BUTTON,
      IDC_CAMERA_AUX1_BUTTON,
      IDC_CAMERA_AUX2_BUTTON,
      IDC_CAMERA_AUX3_BUTTON,
      IDC_MOTOR_CALIBRATION_BUTTON,
      IDC_GIMBAL_ANGLE_CALIBRATION_BUTTON,
      IDC_ACC_ADVANCED_CALIBRATION_BUTTON,
      IDC_GYRO_ADVANCED_CALIBRATION_BUTTON,
      IDC_TEST1_BUTTON,
      IDC_TEST2_BUTTON,
      IDC_TEST3_BUTTON}},
    {ControlKind::CheckBox,
     {IDC_SENSOR_X_SIGN_CHECK, IDC_SENSOR_Y_SIGN_CHECK, IDC_SENSOR_Z_SIGN_CHECK, IDC_MOTOR_1_REVERSE_CHECK,
      IDC_MOTOR_2_REVERSE_CHECK, IDC_MOTOR_3_REVERSE_CHECK, IDC_ANGLE_1_REVERSE_CHECK, IDC_ANGLE_2_REVERSE_CHECK,
      IDC_ANGLE_3_REVERSE_CHECK}},
    {ControlKind::RadioButton,
     {IDC_VIEW_3D_RADIO, IDC_VIEW_GA_RADIO, IDC_VIEW_GX_RADIO, IDC_VIEW_GY_RADIO, IDC_VIEW_GZ_RADIO}},
    {ControlKind::RichEdit,
     {IDC_STATUS_FIELD, IDC_GIMBAL_STATE_FIELD, IDC_CALIBRATION_CODE_FIELD, IDC_ERROR_CODE_FIELD}},
    {ControlKind::ComboBox,
     {IDC_PORT_LIST, IDC_GIMBAL_TYPE_LIST, IDC_CAMERA_TYPE_LIST, IDC_SENSOR_X_INDEX_LIST, IDC_SENSOR_Y_INDEX_LIST,
      IDC_SENSOR_Z_INDEX_LIST}},
    {ControlKind::Custom, {IDC_ATTITUDE_VIEW, IDC_LAMP, IDC_PROGRESS_BAR}},
    {ControlKind::GroupBox, {IDC_SHOWN_FRAME}},
    {ControlKind::Label, {IDC_ROLL_ANGLE_LABEL, IDC_PITCH_ANGLE_LABEL, IDC_YAW_ANGLE_LABEL}},
    // 54 parameter fields, then the value fields
    {ControlKind::Edit,
     {IDC_ROLL_KT_FIELD,
      IDC_ROLL_KP_FIELD,
      IDC_ROLL_KI_FIELD,
      IDC_ROLL_KD_FIELD,
      IDC_ROLL_KDP_FIELD,
      IDC_ROLL_ANGLE_KP_FIELD,
      IDC_ROLL_ANGLE_KI_FIELD,
      IDC_ROLL_ANGLE_KD_FIELD,
      IDC_ROLL_ANGLE_DP_FIELD,
      IDC_ROLL_MAX_RATE_FIELD,
      IDC_ROLL_MAX_POWER_FIELD,
      IDC_ROLL_ANGLE_COMPENSATION_FIELD,
      IDC_ROLL_TRACK_KP_FIELD,
      IDC_ROLL_TRACK_KI_FIELD,
      IDC_ROLL_TRACK_KD_FIELD,
      IDC_PITCH_KT_FIELD,
      IDC_PITCH_KP_FIELD,
      IDC_PITCH_KI_FIELD,
      IDC_PITCH_KD_FIELD,
      IDC_PITCH_KDP_FIELD,
      IDC_PITCH_ANGLE_KP_FIELD,
      IDC_PITCH_ANGLE_KI_FIELD,
      IDC_PITCH_ANGLE_KD_FIELD,
      IDC_PITCH_ANGLE_DP_FIELD,
      IDC_PITCH_MAX_RATE_FIELD,
      IDC_PITCH_MAX_POWER_FIELD,
      IDC_PITCH_ANGLE_COMPENSATION_FIELD,
      IDC_PITCH_TRACK_KP_FIELD,
      IDC_PITCH_TRACK_KI_FIELD,
      IDC_PITCH_TRACK_KD_FIELD,
      IDC_YAW_KT_FIELD,
      IDC_YAW_KP_FIELD,
      IDC_YAW_KI_FIELD,
      IDC_YAW_KD_FIELD,
      IDC_YAW_KDP_FIELD,
      IDC_YAW_ANGLE_KP_FIELD,
      IDC_YAW_ANGLE_KI_FIELD,
      IDC_YAW_ANGLE_KD_FIELD,
      IDC_YAW_ANGLE_DP_FIELD,
      IDC_YAW_MAX_RATE_FIELD,
      IDC_YAW_MAX_POWER_FIELD,
      IDC_YAW_ANGLE_COMPENSATION_FIELD,
      IDC_YAW_TRACK_KP_FIELD,
      IDC_YAW_TRACK_KI_FIELD,
      IDC_YAW_TRACK_KD_FIELD,
      IDC_TEMPERATURE_KP_FIELD,
      IDC_TEMPERATURE_KI_FIELD,
      IDC_TEMPERATURE_KD_FIELD,
      IDC_TEMPERATURE_DP_FIELD,
      IDC_TEMPERATURE_TARGET_FIELD,
      IDC_TEMPERATURE_MAX_POWER_FIELD,
      IDC_MOTOR_1_POLE_PAIRS_FIELD,
      IDC_MOTOR_2_POLE_PAIRS_FIELD,
      IDC_MOTOR_3_POLE_PAIRS_FIELD,
      IDC_ROLL_ANGLE_FIELD,
      IDC_PITCH_ANGLE_FIELD,
      IDC_YAW_ANGLE_FIELD,
      IDC_ACC_X_FIELD,
      IDC_ACC_Y_FIELD,
      IDC_ACC_Z_FIELD,
      IDC_GYRO_X_FIELD,
      IDC_GYRO_Y_FIELD,
      IDC_GYRO_Z_FIELD,
      IDC_ANGLE_1_FIELD,
      IDC_ANGLE_2_FIELD,
      IDC_ANGLE_3_FIELD,
      IDC_GYR_X_FIELD,
      IDC_GYR_Y_FIELD,
      IDC_GYR_Z_FIELD,
      IDC_POWER_1_FIELD,
      IDC_POWER_2_FIELD,
      IDC_POWER_3_FIELD,
      IDC_TEMPERATURE_FIELD,
      IDC_TEMPERATURE_OUTPUT_FIELD,
      IDC_FIRMWARE_VERSION_FIELD,
      IDC_CELL_00_FIELD,
      IDC_CELL_01_FIELD,
      IDC_CELL_02_FIELD,
      IDC_CELL_03_FIELD,
      IDC_CELL_04_FIELD,
      IDC_CELL_05_FIELD,
      IDC_CELL_06_FIELD,
      IDC_CELL_07_FIELD,
      IDC_CELL_08_FIELD,
      IDC_CELL_09_FIELD,
      IDC_CELL_10_FIELD,
      IDC_CELL_11_FIELD,
      IDC_CELL_12_FIELD,
      IDC_CELL_13_FIELD,
      IDC_CELL_14_FIELD,
      IDC_CELL_15_FIELD}},
};

// Works in both directions: each number in kKinds must be found with its kind, and the set
// comparison then rejects a numbered control that kKinds doesn't list. Adding a numbered control
// to the layout therefore means adding it to kKinds too.
TEST(DialogLayout, HoldsExactlyTheProgramsControls)
{
    std::set<int> expected;
    for (const KindCase& c : kKinds)
        for (int number : c.numbers) {
            const ControlEntry* control = FindControl(number);
            // A fatal check, because the next line dereferences the pointer.
            ASSERT_NE(control, nullptr) << number;
            EXPECT_EQ(control->kind, c.kind) << number;
            expected.insert(number);
        }
    // Collected from the layout itself, without the entries that have no number, as kKinds can't
    // list those.
    std::set<int> numbered;
    for (const ControlEntry& control : DialogControls())
        if (control.number != kNoControlNumber)
            numbered.insert(control.number);
    EXPECT_EQ(numbered, expected);
    // This total includes the controls without a number, which the set comparison can't see;
    // adding or removing even a plain label changes it.
    EXPECT_EQ(DialogControls().size(), 255u);
    // A number that no control has must give null, not a neighbouring entry.
    EXPECT_EQ(FindControl(1009), nullptr);
    // Many entries carry kNoControlNumber, so looking it up must find nothing rather than the
    // first of them.
    EXPECT_EQ(FindControl(kNoControlNumber), nullptr);
}

// Expected texts for one number. The caption test applies them to the control with that number,
// the label test to the label that LabelOf finds for it.
struct CaptionCase {
    int number;
    const char* english;
    const char* chinese;
};

// Texts are compared character by character, so the double space in "Upload  Parameter" and the
// different lengths of "XXXXXXXX" and "XXXXX" are part of the expectation. Rows with the same text
// in both columns, such as "AUX1", expect no separate Chinese wording.
TEST(DialogLayout, CaptionsInBothLanguages)
{
    const CaptionCase cases[] = {
        {IDC_PORT_BUTTON, "Open Port", "开始调试"},
        {IDC_UPLOAD_PARAMETER_BUTTON, "Upload  Parameter", "上传参数"},
        {IDC_DOWNLOAD_PARAMETER_BUTTON, "Download  Parameter", "下载参数"},
        {IDC_SAVE_TO_FLASH_BUTTON, "Save Parameter To Flash", "烧写参数"},
        {IDC_OPEN_PARAMETER_FILE_BUTTON, "Open Parameter From File", "打开参数文件"},
        {IDC_GYRO_CALIBRATION_BUTTON, "Gyro Calibration", "陀螺仪校准"},
        {IDC_UPGRADE_BUTTON, "Start Upgrade", "开始升级"},
        {IDC_OPEN_FIRMWARE_BUTTON, "Open Firmware", "打开固件"},
        {IDC_GYRO_ADVANCED_CALIBRATION_BUTTON, "Gyro  Advanced Calibration", "陀螺仪高级校准"},
        {IDC_ACC_ADVANCED_CALIBRATION_BUTTON, "Acc Advanced Calibration", "Acc Advanced Calibration"},
        {IDC_CAMERA_ZOOM_STOP_BUTTON, "Zoom Stop", "停止"},
        {IDC_CAMERA_AUX1_BUTTON, "AUX1", "AUX1"},
        {IDC_TEST3_BUTTON, "Test3", "测试3"},
        {IDC_ANGLE_1_REVERSE_CHECK, "Angle 1 Revers", "电机1角度反向"},
        {IDC_MOTOR_3_REVERSE_CHECK, "Motor 3 Revers", "电机3旋转反向"},
        {IDC_SENSOR_Z_SIGN_CHECK, "Z Positive Sign", "Z轴符号为正"},
        {IDC_VIEW_3D_RADIO, "3D", "3D"},
        {IDC_VIEW_GZ_RADIO, "GZ", "GZ"},
        {IDC_ROLL_ANGLE_LABEL, "XXXXXXXX", "XXXXX"},
        {IDC_SHOWN_FRAME, "", ""},
        {IDC_STATUS_FIELD, "", ""},
    };
    for (const CaptionCase& c : cases) {
        const ControlEntry* control = FindControl(c.number);
        // ControlCaption takes a reference to the entry, so a missing control has to end the test
        // here.
        ASSERT_NE(control, nullptr) << c.number;
        EXPECT_STREQ(ControlCaption(*control, Language::English), c.english) << c.number;
        EXPECT_STREQ(ControlCaption(*control, Language::Chinese), c.chinese) << c.number;
    }
}

// Follows the link between label and field both ways: from a field to its label through LabelOf,
// then from each label to its field through buddy. The numbers in the table are those of the
// fields, not of the labels.
TEST(DialogLayout, LabelsNameTheirFields)
{
    const CaptionCase cases[] = {
        {IDC_STATUS_FIELD, "STAT", "通信状态:"},
        {IDC_GIMBAL_STATE_FIELD, "GBSTAT", "运行状态:"},
        {IDC_ERROR_CODE_FIELD, "ERR CODE", "错误码:"},
        {IDC_CALIBRATION_CODE_FIELD, "CALIBCODE", "校准码"},
        {IDC_TEMPERATURE_FIELD, "TEMP", "温度:"},
        {IDC_FIRMWARE_VERSION_FIELD, "FIRM VER", "固件版本:"},
        {IDC_ACC_X_FIELD, "Acce X", "加速度X"},
        {IDC_GYRO_Z_FIELD, "Gyro  Z", "陀螺仪Z"},
        {IDC_ANGLE_3_FIELD, "Angle 3", "角度3"},
        {IDC_POWER_2_FIELD, "Power 2", "功率2"},
        {IDC_GYR_Z_FIELD, "GYRZ", "GYRZ"},
        {IDC_CELL_00_FIELD, "00", "00"},
        {IDC_CELL_08_FIELD, "08", "08"},
        {IDC_CELL_12_FIELD, "12", "12"},
        {IDC_CELL_15_FIELD, "15", "15"},
        {IDC_ROLL_KT_FIELD, "KT", "KT"},
        {IDC_ROLL_KDP_FIELD, "Diff Param", "微分参数"},
        {IDC_PITCH_ANGLE_KP_FIELD, "Angle [KP]", "角度 [KP]"},
        {IDC_YAW_ANGLE_DP_FIELD, "Angle [DP]", "角度 [DP]"},
        {IDC_PITCH_MAX_RATE_FIELD, "Rate Max", "最大转速"},
        {IDC_YAW_MAX_POWER_FIELD, "Max Power", "最大功率"},
        {IDC_YAW_ANGLE_COMPENSATION_FIELD, "Angle Com", "角度补偿"},
        {IDC_PITCH_TRACK_KP_FIELD, "Track GainP", "跟踪比例"},
        {IDC_ROLL_TRACK_KI_FIELD, "Track GainI", "跟踪积分"},
        {IDC_YAW_TRACK_KD_FIELD, "Track GainD", "跟踪微分"},
        {IDC_TEMPERATURE_MAX_POWER_FIELD, "TMAX", "TMAX"},
        {IDC_MOTOR_3_POLE_PAIRS_FIELD, "Pole Paris 3", "电机3极对数"},
        {IDC_SENSOR_Y_INDEX_LIST, "Y Index", "Y轴索引"},
        {IDC_ROLL_ANGLE_FIELD, "XXXXXXXX", "XXXXX"},
    };
    for (const CaptionCase& c : cases) {
        // For IDC_STATUS_FIELD this finds the label reading "STAT", while the field's own caption
        // is pinned in the caption test.
        const ControlEntry* label = LabelOf(c.number);
        ASSERT_NE(label, nullptr) << c.number;
        EXPECT_STREQ(ControlCaption(*label, Language::English), c.english) << c.number;
        EXPECT_STREQ(ControlCaption(*label, Language::Chinese), c.chinese) << c.number;
    }
    // LabelOf must answer null for these and not fall back on a label nearby.
    // IDC_TEMPERATURE_OUTPUT_FIELD is an edit field like many labelled ones, so the kind alone
    // doesn't decide whether a label exists.
    for (int unlabelled :
         {IDC_TEMPERATURE_OUTPUT_FIELD, IDC_GIMBAL_TYPE_LIST, IDC_CAMERA_TYPE_LIST, IDC_PORT_BUTTON, IDC_ATTITUDE_VIEW})
        EXPECT_EQ(LabelOf(unlabelled), nullptr) << unlabelled;
    // Covers the labels that the table leaves out. Each entry of kind Label must have a buddy that
    // exists, so a free-standing text can't be added to the layout under this kind.
    for (const ControlEntry& control : DialogControls())
        if (control.kind == ControlKind::Label) {
            const ControlEntry* field = FindControl(control.buddy);
            ASSERT_NE(field, nullptr) << control.english;
            // The buddy must be the field itself; a chain from one label to another is refused.
            EXPECT_NE(field->kind, ControlKind::Label) << control.english;
        }
}

// What is expected of one group: the captions of its box, optionally where the box stands, and
// controls that must belong to it.
struct GroupCase {
    ControlGroup group;
    const char* english;
    const char* chinese;
    DialogRect place;  // where the group is pinned; width 0 when only the captions matter
    // May be a selection: the Cells row names 4 of the 16 cell fields. A control that belongs to
    // the group but isn't listed here causes no failure.
    std::vector<int> members;
};

// Membership is checked twice over: the control's group value must match, and its rectangle must
// lie within the group's box. Moving a control out of its box fails even if its group value is
// still right.
TEST(DialogLayout, GroupsHoldTheirControls)
{
    const GroupCase cases[] = {
        {ControlGroup::Parameter,
         "Parameter",
         "参数操作",
         {205, 1, 0, 0},
         {IDC_PORT_LIST, IDC_PORT_BUTTON, IDC_OPEN_PARAMETER_FILE_BUTTON, IDC_SAVE_PARAMETER_FILE_BUTTON,
          IDC_UPLOAD_PARAMETER_BUTTON, IDC_DOWNLOAD_PARAMETER_BUTTON, IDC_SAVE_TO_FLASH_BUTTON}},
        {ControlGroup::Gimbal,
         "Gimbal",
         "云台操作",
         {205, 130, 0, 0},
         {IDC_GIMBAL_RUN_BUTTON, IDC_GIMBAL_STOP_BUTTON, IDC_GYRO_CALIBRATION_BUTTON}},
        {ControlGroup::Sensor,
         "Sensor",
         "传感器",
         {5, 139, 0, 0},
         {IDC_ACC_X_FIELD, IDC_ACC_Y_FIELD, IDC_ACC_Z_FIELD, IDC_GYRO_X_FIELD, IDC_GYRO_Y_FIELD, IDC_GYRO_Z_FIELD}},
        {ControlGroup::GimbalAngle,
         "Gimbal Angle",
         "云台角度",
         {5, 171, 0, 0},
         {IDC_ANGLE_1_FIELD, IDC_ANGLE_2_FIELD, IDC_ANGLE_3_FIELD}},
        {ControlGroup::Camera,
         "Camera",
         "相机操作",
         {},
         {IDC_CAMERA_PHOTO_BUTTON, IDC_CAMERA_VIDEO_BUTTON, IDC_CAMERA_ZOOM_IN_BUTTON, IDC_CAMERA_ZOOM_OUT_BUTTON,
          IDC_CAMERA_ZOOM_STOP_BUTTON, IDC_CAMERA_FOCUS_BUTTON, IDC_CAMERA_AUX1_BUTTON, IDC_CAMERA_AUX2_BUTTON,
          IDC_CAMERA_AUX3_BUTTON, IDC_CAMERA_TYPE_LIST}},
        {ControlGroup::RollParameter,
         "Roll Parameter",
         "滚转设置",
         {},
         {IDC_ROLL_KT_FIELD, IDC_ROLL_KDP_FIELD, IDC_ROLL_TRACK_KD_FIELD, IDC_ROLL_MAX_POWER_FIELD}},
        {ControlGroup::PitchParameter,
         "Pitch Parameter",
         "俯仰设置",
         {},
         {IDC_PITCH_KT_FIELD, IDC_PITCH_KDP_FIELD, IDC_PITCH_TRACK_KD_FIELD, IDC_PITCH_MAX_POWER_FIELD}},
        {ControlGroup::YawParameter,
         "Yaw Parameter",
         "指向设置",
         {},
         {IDC_YAW_KT_FIELD, IDC_YAW_KDP_FIELD, IDC_YAW_TRACK_KD_FIELD, IDC_YAW_MAX_POWER_FIELD}},
        {ControlGroup::TemperatureControl,
         "",
         "",
         {},
         {IDC_TEMPERATURE_KP_FIELD, IDC_TEMPERATURE_DP_FIELD, IDC_TEMPERATURE_KI_FIELD, IDC_TEMPERATURE_TARGET_FIELD,
          IDC_TEMPERATURE_KD_FIELD, IDC_TEMPERATURE_MAX_POWER_FIELD, IDC_TEMPERATURE_OUTPUT_FIELD}},
        {ControlGroup::SensorParameter,
         "Sensor Parameter",
         "传感器设置",
         {},
         {IDC_SENSOR_X_SIGN_CHECK, IDC_SENSOR_Y_SIGN_CHECK, IDC_SENSOR_Z_SIGN_CHECK, IDC_SENSOR_X_INDEX_LIST,
          IDC_SENSOR_Y_INDEX_LIST, IDC_SENSOR_Z_INDEX_LIST}},
        {ControlGroup::MotorParameter,
         "Motor Parameter",
         "电机设置",
         {},
         {IDC_MOTOR_1_POLE_PAIRS_FIELD, IDC_MOTOR_2_POLE_PAIRS_FIELD, IDC_MOTOR_3_POLE_PAIRS_FIELD,
          IDC_ANGLE_1_REVERSE_CHECK, IDC_MOTOR_3_REVERSE_CHECK}},
        {ControlGroup::Cells, "", "", {}, {IDC_CELL_00_FIELD, IDC_CELL_04_FIELD, IDC_CELL_12_FIELD, IDC_CELL_15_FIELD}},
    };
    // Kept in one variable so that the begin and end given to find_if belong to the same range.
    const auto controls = DialogControls();
    for (const GroupCase& c : cases) {
        // The box is found by kind and group because kKinds numbers just one group box,
        // IDC_SHOWN_FRAME. The first match is taken.
        const auto box = std::find_if(controls.begin(), controls.end(), [&](const ControlEntry& control) {
            return control.kind == ControlKind::GroupBox && control.group == c.group;
        });
        // box is dereferenced from here on, so a group without a box ends the test.
        ASSERT_NE(box, controls.end()) << c.english;
        EXPECT_STREQ(box->english, c.english);
        EXPECT_STREQ(box->chinese, c.chinese);
        // A zero x switches the position check off: {5, 139, 0, 0} is compared with the box's x
        // and y, while {} is skipped. The size isn't compared in either case.
        if (c.place.x != 0) {
            EXPECT_EQ(box->place.x, c.place.x) << c.english;
            EXPECT_EQ(box->place.y, c.place.y) << c.english;
        }
        for (int number : c.members) {
            const ControlEntry* member = FindControl(number);
            ASSERT_NE(member, nullptr) << number;
            EXPECT_EQ(member->group, c.group) << number;
            // Both rectangles are the entries' own place values, not the ones ControlPlace gives
            // for a language.
            const DialogRect& outer = box->place;
            const DialogRect& inner = member->place;
            // All four edges are compared, and a member may touch the edge of its box.
            EXPECT_TRUE(inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
                        inner.y + inner.height <= outer.y + outer.height)
                << number << " lies outside its group";
        }
    }
}

// True when inner lies wholly within outer, shared edges included: x 173 with width 8 ends at 181,
// which still fits an outer rectangle ending at 181. A rectangle is therefore inside itself.
bool Inside(const DialogRect& inner, const DialogRect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The comparisons are strict, so rectangles that only touch don't overlap. The progress bar covers
// x 5 to 173 and the lamp starts at 173: 173 < 5 + 168 is false, so the two count as separate.
bool Overlaps(const DialogRect& a, const DialogRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Each control must lie either wholly inside the frame or wholly clear of it, in both languages;
// one that straddles the edge fails. The numbered controls inside must be exactly those in
// on_screen, and the final count also covers the ones without a number.
TEST(DialogLayout, OnlyTheFrameControlsAreOnScreen)
{
    const std::set<int> on_screen = {IDC_ATTITUDE_VIEW,
                                     IDC_ROLL_ANGLE_LABEL,
                                     IDC_PITCH_ANGLE_LABEL,
                                     IDC_YAW_ANGLE_LABEL,
                                     IDC_ROLL_ANGLE_FIELD,
                                     IDC_PITCH_ANGLE_FIELD,
                                     IDC_YAW_ANGLE_FIELD,
                                     IDC_ACC_X_FIELD,
                                     IDC_ACC_Y_FIELD,
                                     IDC_ACC_Z_FIELD,
                                     IDC_GYRO_X_FIELD,
                                     IDC_GYRO_Y_FIELD,
                                     IDC_GYRO_Z_FIELD,
                                     IDC_ANGLE_1_FIELD,
                                     IDC_ANGLE_2_FIELD,
                                     IDC_ANGLE_3_FIELD,
                                     IDC_PORT_LIST,
                                     IDC_PORT_BUTTON,
                                     IDC_OPEN_PARAMETER_FILE_BUTTON,
                                     IDC_SAVE_PARAMETER_FILE_BUTTON,
                                     IDC_UPLOAD_PARAMETER_BUTTON,
                                     IDC_DOWNLOAD_PARAMETER_BUTTON,
                                     IDC_SAVE_TO_FLASH_BUTTON,
                                     IDC_GIMBAL_RUN_BUTTON,
                                     IDC_GIMBAL_STOP_BUTTON,
                                     IDC_GYRO_CALIBRATION_BUTTON,
                                     IDC_STATUS_FIELD,
                                     IDC_TEMPERATURE_FIELD,
                                     IDC_ERROR_CODE_FIELD,
                                     IDC_FIRMWARE_VERSION_FIELD,
                                     IDC_PROGRESS_BAR,
                                     IDC_LAMP,
                                     IDC_OPEN_FIRMWARE_BUTTON,
                                     IDC_UPGRADE_BUTTON};
    const ControlEntry* frame = FindControl(IDC_SHOWN_FRAME);
    ASSERT_NE(frame, nullptr);
    // The frame has the hidden style; this test uses it as the rectangle that marks off the shown
    // part of the dialog.
    EXPECT_TRUE(frame->style & kHidden);
    // Summed over both languages, which is why the expected value is 2 * 51 = 102.
    int inside_count = 0;
    for (Language language : kLanguages) {
        // Fetched anew for each language, because the frame's size differs between them.
        const DialogRect frame_place = ControlPlace(*frame, language);
        const DialogSize dialog = DialogLayoutSize(language);
        const DialogRect whole{0, 0, dialog.width, dialog.height};
        for (const ControlEntry& control : DialogControls()) {
            // The frame lies inside itself and would add one per language to the count. Comparing
            // addresses works only while FindControl points into the same entries that
            // DialogControls walks.
            if (&control == frame)
                continue;
            const DialogRect place = ControlPlace(control, language);
            // Applies to the controls outside the frame as well: none may reach beyond the
            // dialog's own size.
            EXPECT_TRUE(Inside(place, whole)) << control.number << " " << control.english;
            EXPECT_GT(place.width, 0);
            EXPECT_GT(place.height, 0);
            const bool inside = Inside(place, frame_place);
            inside_count += inside;
            // A control without a number can't be named in on_screen, so only the overlap check
            // and the total watch over it.
            if (control.number != kNoControlNumber) {
                // Fails both ways: for a listed control outside the frame and for an unlisted one
                // within it.
                EXPECT_EQ(inside, on_screen.count(control.number) == 1) << control.number;
            }
            if (!inside) {
                // Not being inside isn't enough, since a control partly across the edge is also
                // not inside. This line catches that case.
                EXPECT_FALSE(Overlaps(place, frame_place)) << control.number << " " << control.english;
            }
        }
    }
    // 51 controls besides the frame itself: 34 numbered, 13 labels and 4 group boxes.
    EXPECT_EQ(inside_count, 2 * 51);
}

// Pins sizes and positions as exact numbers, so a deliberate change to the layout has to be
// repeated here. The Chinese frame is 20 units narrower than the English one (307 against 327) but
// one unit taller (229 against 228).
TEST(DialogLayout, SizesInDialogUnits)
{
    const ControlEntry* frame = FindControl(IDC_SHOWN_FRAME);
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
    // Rows must name controls that exist, because the loop uses the result of FindControl
    // directly.
    const Pinned pinned[] = {
        {IDC_ATTITUDE_VIEW, {6, 4, 196, 123}},
        {IDC_PROGRESS_BAR, {5, 205, 168, 14}},
    };
    for (const Pinned& p : pinned) {
        const DialogRect place = FindControl(p.number)->place;
        EXPECT_EQ(place.x, p.place.x) << p.number;
        EXPECT_EQ(place.y, p.place.y) << p.number;
        EXPECT_EQ(place.width, p.place.width) << p.number;
        EXPECT_EQ(place.height, p.place.height) << p.number;
    }
    const DialogRect lamp = FindControl(IDC_LAMP)->place;
    EXPECT_EQ(lamp.width, 8);
    EXPECT_EQ(lamp.height, 14);
    // Derived from the progress bar's pinned x and width: 5 + 168 = 173. Moving or widening the
    // bar means moving the lamp with it; the lamp's y is checked with its row below.
    EXPECT_EQ(lamp.x, 5 + 168) << "the lamp sits at the right-hand end of the progress bar";
    // The tolerance of 1 accepts a y from 128 to 130, so labels and fields in this row may differ
    // slightly in height on the screen.
    for (int number : {IDC_ROLL_ANGLE_LABEL, IDC_PITCH_ANGLE_LABEL, IDC_YAW_ANGLE_LABEL, IDC_ROLL_ANGLE_FIELD,
                       IDC_PITCH_ANGLE_FIELD, IDC_YAW_ANGLE_FIELD})
        EXPECT_NEAR(FindControl(number)->place.y, 129, 1) << number;
    // This row and the next are exact: the status fields share y 194, and the progress bar, lamp
    // and firmware buttons share y 205, 11 units further down.
    for (int number : {IDC_STATUS_FIELD, IDC_TEMPERATURE_FIELD, IDC_ERROR_CODE_FIELD, IDC_FIRMWARE_VERSION_FIELD})
        EXPECT_EQ(FindControl(number)->place.y, 194) << number;
    for (int number : {IDC_PROGRESS_BAR, IDC_LAMP, IDC_OPEN_FIRMWARE_BUTTON, IDC_UPGRADE_BUTTON})
        EXPECT_EQ(FindControl(number)->place.y, 205) << number;
}

TEST(DialogLayout, AxisIndexListsOfferThreeItems)
{
    for (int number : {IDC_SENSOR_X_INDEX_LIST, IDC_SENSOR_Y_INDEX_LIST, IDC_SENSOR_Z_INDEX_LIST}) {
        const auto items = FindControl(number)->items;
        // Must hold before items[0] to items[2] are read.
        ASSERT_EQ(items.size(), 3u) << number;
        EXPECT_STREQ(items[0], "0");
        EXPECT_STREQ(items[1], "1");
        EXPECT_STREQ(items[2], "2");
    }
    // These lists have no items in the layout; giving one a fixed item there fails here.
    for (int number : {IDC_PORT_LIST, IDC_GIMBAL_TYPE_LIST, IDC_CAMERA_TYPE_LIST})
        EXPECT_TRUE(FindControl(number)->items.empty()) << number;
    // Style is a set of bits, so the flag is tested by masking and other styles don't matter. Only
    // the port list of these two may have kSorted.
    EXPECT_TRUE(FindControl(IDC_PORT_LIST)->style & kSorted);
    EXPECT_FALSE(FindControl(IDC_GIMBAL_TYPE_LIST)->style & kSorted);
}

}  // namespace
