// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog_layout.h"

#include <algorithm>
#include <iterator>

using namespace texts;

namespace {

// The three sensor index lists share this one array. Each text equals its position, so the item at
// position 2 reads "2"; an item put anywhere but at the end would break that match.
constexpr const char* kAxisIndexItems[] = {"0", "1", "2"};

// The English shown frame and its Chinese counterpart; the Chinese layout is the English one
// scaled from the first to the second.
constexpr DialogSize kEnglishFrame{327, 228};
// Width shrinks by 307/327, about 0.94, while height grows by 229/228, so ControlPlace scales the
// two directions apart. kEnglishFrame has to equal the size in the IDC_SHOWN_FRAME row of
// kControls: only then does that row scale to exactly 307 by 229. Whoever resizes the frame in the
// table must change kEnglishFrame with it, or the Chinese places follow a ratio that no longer
// fits the frame.
constexpr DialogSize kChineseFrame{307, 229};

using K = ControlKind;
using G = ControlGroup;

// Controls inside the shown frame first (the frame closes them), then those beside and below it.
constexpr ControlEntry kControls[] = {
    {0, K::GroupBox, G::Parameter, {205, 1, 117, 126}, "Parameter", "参数操作", 0, 0, {}},
    {IDC_PORT_LIST, K::ComboBox, G::Parameter, {211, 12, 56, 12}, "", "", 0, kSorted, {}},
    {IDC_PORT_BUTTON, K::PushButton, G::Parameter, {270, 11, 47, 14}, "Open Port", "开始调试", 0, 0, {}},
    {IDC_OPEN_PARAMETER_FILE_BUTTON, K::PushButton, G::Parameter, {211, 31, 106, 14}, "Open Parameter From File", "打开参数文件", 0, 0, {}},
    {IDC_SAVE_PARAMETER_FILE_BUTTON, K::PushButton, G::Parameter, {211, 48, 106, 14}, "Save Parameter To File", "保存参数文件", 0, 0, {}},
    {IDC_UPLOAD_PARAMETER_BUTTON, K::PushButton, G::Parameter, {211, 70, 106, 14}, "Upload  Parameter", "上传参数", 0, 0, {}},
    {IDC_DOWNLOAD_PARAMETER_BUTTON, K::PushButton, G::Parameter, {211, 87, 106, 14}, "Download  Parameter", "下载参数", 0, 0, {}},
    {IDC_SAVE_TO_FLASH_BUTTON, K::PushButton, G::Parameter, {211, 104, 106, 14}, "Save Parameter To Flash", "烧写参数", 0, 0, {}},
    {0, K::GroupBox, G::Gimbal, {205, 130, 117, 60}, "Gimbal", "云台操作", 0, 0, {}},
    {IDC_GIMBAL_RUN_BUTTON, K::PushButton, G::Gimbal, {211, 142, 51, 14}, "Gimbal Run", "启动云台", 0, 0, {}},
    {IDC_GIMBAL_STOP_BUTTON, K::PushButton, G::Gimbal, {266, 142, 51, 14}, "Gimbal Stop", "停止云台", 0, 0, {}},
    {IDC_GYRO_CALIBRATION_BUTTON, K::PushButton, G::Gimbal, {211, 164, 106, 14}, "Gyro Calibration", "陀螺仪校准", 0, 0, {}},
    {IDC_ATTITUDE_VIEW, K::Custom, G::None, {6, 4, 196, 123}, "", "", 0, 0, {}},
    {IDC_ROLL_ANGLE_LABEL, K::Label, G::None, {6, 130, 38, 8}, "XXXXXXXX", "XXXXX", IDC_ROLL_ANGLE_FIELD, 0, {}},
    {IDC_ROLL_ANGLE_FIELD, K::Edit, G::None, {44, 129, 26, 10}, "", "", 0, kReadOnly, {}},
    {IDC_PITCH_ANGLE_LABEL, K::Label, G::None, {72, 130, 38, 8}, "XXXXXXXX", "XXXXX", IDC_PITCH_ANGLE_FIELD, 0, {}},
    {IDC_PITCH_ANGLE_FIELD, K::Edit, G::None, {110, 129, 26, 10}, "", "", 0, kReadOnly, {}},
    {IDC_YAW_ANGLE_LABEL, K::Label, G::None, {138, 130, 38, 8}, "XXXXXXXX", "XXXXX", IDC_YAW_ANGLE_FIELD, 0, {}},
    {IDC_YAW_ANGLE_FIELD, K::Edit, G::None, {176, 129, 26, 10}, "", "", 0, kReadOnly, {}},
    {0, K::GroupBox, G::Sensor, {5, 139, 197, 31}, "Sensor", "传感器", 0, 0, {}},
    {0, K::Label, G::Sensor, {10, 148, 32, 8}, "Acce X", "加速度X", IDC_ACC_X_FIELD, 0, {}},
    {IDC_ACC_X_FIELD, K::Edit, G::Sensor, {42, 147, 28, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Sensor, {73, 148, 32, 8}, "Acce Y", "加速度Y", IDC_ACC_Y_FIELD, 0, {}},
    {IDC_ACC_Y_FIELD, K::Edit, G::Sensor, {105, 147, 28, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Sensor, {136, 148, 32, 8}, "Acce Z", "加速度Z", IDC_ACC_Z_FIELD, 0, {}},
    {IDC_ACC_Z_FIELD, K::Edit, G::Sensor, {168, 147, 28, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Sensor, {10, 159, 32, 8}, "Gyro  X", "陀螺仪X", IDC_GYRO_X_FIELD, 0, {}},
    {IDC_GYRO_X_FIELD, K::Edit, G::Sensor, {42, 158, 28, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Sensor, {73, 159, 32, 8}, "Gyro  Y", "陀螺仪Y", IDC_GYRO_Y_FIELD, 0, {}},
    {IDC_GYRO_Y_FIELD, K::Edit, G::Sensor, {105, 158, 28, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Sensor, {136, 159, 32, 8}, "Gyro  Z", "陀螺仪Z", IDC_GYRO_Z_FIELD, 0, {}},
    {IDC_GYRO_Z_FIELD, K::Edit, G::Sensor, {168, 158, 28, 10}, "", "", 0, kReadOnly, {}},
    {0, K::GroupBox, G::GimbalAngle, {5, 171, 197, 22}, "Gimbal Angle", "云台角度", 0, 0, {}},
    {0, K::Label, G::GimbalAngle, {10, 181, 32, 8}, "Angle 1", "角度1", IDC_ANGLE_1_FIELD, 0, {}},
    {IDC_ANGLE_1_FIELD, K::Edit, G::GimbalAngle, {42, 180, 28, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::GimbalAngle, {73, 181, 32, 8}, "Angle 2", "角度2", IDC_ANGLE_2_FIELD, 0, {}},
    {IDC_ANGLE_2_FIELD, K::Edit, G::GimbalAngle, {105, 180, 28, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::GimbalAngle, {136, 181, 32, 8}, "Angle 3", "角度3", IDC_ANGLE_3_FIELD, 0, {}},
    {IDC_ANGLE_3_FIELD, K::Edit, G::GimbalAngle, {168, 180, 28, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {5, 195, 36, 8}, "STAT", "通信状态:", IDC_STATUS_FIELD, 0, {}},
    {IDC_STATUS_FIELD, K::RichEdit, G::None, {41, 194, 93, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {137, 195, 24, 8}, "TEMP", "温度:", IDC_TEMPERATURE_FIELD, 0, {}},
    {IDC_TEMPERATURE_FIELD, K::Edit, G::None, {161, 194, 26, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {190, 195, 34, 8}, "ERR CODE", "错误码:", IDC_ERROR_CODE_FIELD, 0, {}},
    {IDC_ERROR_CODE_FIELD, K::RichEdit, G::None, {224, 194, 18, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {245, 195, 38, 8}, "FIRM VER", "固件版本:", IDC_FIRMWARE_VERSION_FIELD, 0, {}},
    {IDC_FIRMWARE_VERSION_FIELD, K::Edit, G::None, {283, 194, 39, 10}, "", "", 0, kReadOnly, {}},
    {IDC_PROGRESS_BAR, K::Custom, G::None, {5, 205, 168, 14}, "", "", 0, kSunken, {}},
    {IDC_LAMP, K::Custom, G::None, {173, 205, 8, 14}, "", "", 0, 0, {}},
    {IDC_OPEN_FIRMWARE_BUTTON, K::PushButton, G::None, {185, 205, 66, 14}, "Open Firmware", "打开固件", 0, 0, {}},
    {IDC_UPGRADE_BUTTON, K::PushButton, G::None, {255, 205, 67, 14}, "Start Upgrade", "开始升级", 0, 0, {}},
    {IDC_SHOWN_FRAME, K::GroupBox, G::None, {0, 0, 327, 228}, "", "", 0, kHidden, {}},
    {0, K::GroupBox, G::Camera, {332, 2, 153, 80}, "Camera", "相机操作", 0, 0, {}},
    {IDC_CAMERA_TYPE_LIST, K::ComboBox, G::Camera, {338, 12, 141, 12}, "", "", 0, 0, {}},
    {IDC_CAMERA_PHOTO_BUTTON, K::PushButton, G::Camera, {338, 28, 45, 14}, "Photo", "拍照", 0, 0, {}},
    {IDC_CAMERA_VIDEO_BUTTON, K::PushButton, G::Camera, {386, 28, 45, 14}, "Video", "录像", 0, 0, {}},
    {IDC_CAMERA_ZOOM_IN_BUTTON, K::PushButton, G::Camera, {434, 28, 45, 14}, "Zoom In", "放大", 0, 0, {}},
    {IDC_CAMERA_ZOOM_OUT_BUTTON, K::PushButton, G::Camera, {338, 45, 45, 14}, "Zoom Out", "缩小", 0, 0, {}},
    {IDC_CAMERA_ZOOM_STOP_BUTTON, K::PushButton, G::Camera, {386, 45, 45, 14}, "Zoom Stop", "停止", 0, 0, {}},
    {IDC_CAMERA_FOCUS_BUTTON, K::PushButton, G::Camera, {434, 45, 45, 14}, "Focus", "对焦", 0, 0, {}},
    {IDC_CAMERA_AUX1_BUTTON, K::PushButton, G::Camera, {338, 62, 45, 14}, "AUX1", "AUX1", 0, 0, {}},
    {IDC_CAMERA_AUX2_BUTTON, K::PushButton, G::Camera, {386, 62, 45, 14}, "AUX2", "AUX2", 0, 0, {}},
    {IDC_CAMERA_AUX3_BUTTON, K::PushButton, G::Camera, {434, 62, 45, 14}, "AUX3", "AUX3", 0, 0, {}},
    {IDC_GIMBAL_TYPE_LIST, K::ComboBox, G::None, {338, 88, 141, 12}, "", "", 0, 0, {}},
    {IDC_MOTOR_CALIBRATION_BUTTON, K::PushButton, G::None, {338, 104, 141, 14}, "Motor Calibration", "电机角度校准", 0, 0, {}},
    {IDC_GIMBAL_ANGLE_CALIBRATION_BUTTON, K::PushButton, G::None, {338, 120, 141, 14}, "Gimbal Angle Calibration", "云台角度校准", 0, 0, {}},
    {IDC_ACC_ADVANCED_CALIBRATION_BUTTON, K::PushButton, G::None, {338, 136, 141, 14}, "Acc Advanced Calibration", "Acc Advanced Calibration", 0, 0, {}},
    {IDC_GYRO_ADVANCED_CALIBRATION_BUTTON, K::PushButton, G::None, {338, 152, 141, 14}, "Gyro  Advanced Calibration", "陀螺仪高级校准", 0, 0, {}},
    {IDC_TEST1_BUTTON, K::PushButton, G::None, {338, 170, 45, 14}, "Test1", "测试1", 0, 0, {}},
    {IDC_TEST2_BUTTON, K::PushButton, G::None, {386, 170, 45, 14}, "Test2", "测试2", 0, 0, {}},
    {IDC_TEST3_BUTTON, K::PushButton, G::None, {434, 170, 45, 14}, "Test3", "测试3", 0, 0, {}},
    {IDC_VIEW_3D_RADIO, K::RadioButton, G::None, {338, 188, 26, 10}, "3D", "3D", 0, 0, {}},
    {IDC_VIEW_GA_RADIO, K::RadioButton, G::None, {366, 188, 26, 10}, "GA", "GA", 0, 0, {}},
    {IDC_VIEW_GX_RADIO, K::RadioButton, G::None, {394, 188, 26, 10}, "GX", "GX", 0, 0, {}},
    {IDC_VIEW_GY_RADIO, K::RadioButton, G::None, {422, 188, 26, 10}, "GY", "GY", 0, 0, {}},
    {IDC_VIEW_GZ_RADIO, K::RadioButton, G::None, {450, 188, 26, 10}, "GZ", "GZ", 0, 0, {}},
    {0, K::Label, G::None, {338, 204, 22, 8}, "GYRX", "GYRX", IDC_GYR_X_FIELD, 0, {}},
    {IDC_GYR_X_FIELD, K::Edit, G::None, {360, 202, 24, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {386, 204, 22, 8}, "GYRY", "GYRY", IDC_GYR_Y_FIELD, 0, {}},
    {IDC_GYR_Y_FIELD, K::Edit, G::None, {408, 202, 24, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {434, 204, 22, 8}, "GYRZ", "GYRZ", IDC_GYR_Z_FIELD, 0, {}},
    {IDC_GYR_Z_FIELD, K::Edit, G::None, {456, 202, 24, 12}, "", "", 0, kReadOnly, {}},
    {0, K::GroupBox, G::RollParameter, {5, 232, 92, 196}, "Roll Parameter", "滚转设置", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 246, 52, 8}, "KT", "KT", IDC_ROLL_KT_FIELD, 0, {}},
    {IDC_ROLL_KT_FIELD, K::Edit, G::RollParameter, {63, 244, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 258, 52, 8}, "KP", "KP", IDC_ROLL_KP_FIELD, 0, {}},
    {IDC_ROLL_KP_FIELD, K::Edit, G::RollParameter, {63, 256, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 270, 52, 8}, "KI", "KI", IDC_ROLL_KI_FIELD, 0, {}},
    {IDC_ROLL_KI_FIELD, K::Edit, G::RollParameter, {63, 268, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 282, 52, 8}, "KD", "KD", IDC_ROLL_KD_FIELD, 0, {}},
    {IDC_ROLL_KD_FIELD, K::Edit, G::RollParameter, {63, 280, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 294, 52, 8}, "Diff Param", "微分参数", IDC_ROLL_KDP_FIELD, 0, {}},
    {IDC_ROLL_KDP_FIELD, K::Edit, G::RollParameter, {63, 292, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 306, 52, 8}, "Angle [KP]", "角度 [KP]", IDC_ROLL_ANGLE_KP_FIELD, 0, {}},
    {IDC_ROLL_ANGLE_KP_FIELD, K::Edit, G::RollParameter, {63, 304, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 318, 52, 8}, "Angle [KI]", "角度 [KI]", IDC_ROLL_ANGLE_KI_FIELD, 0, {}},
    {IDC_ROLL_ANGLE_KI_FIELD, K::Edit, G::RollParameter, {63, 316, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 330, 52, 8}, "Angle [KD]", "角度 [KD]", IDC_ROLL_ANGLE_KD_FIELD, 0, {}},
    {IDC_ROLL_ANGLE_KD_FIELD, K::Edit, G::RollParameter, {63, 328, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 342, 52, 8}, "Angle [DP]", "角度 [DP]", IDC_ROLL_ANGLE_DP_FIELD, 0, {}},
    {IDC_ROLL_ANGLE_DP_FIELD, K::Edit, G::RollParameter, {63, 340, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 354, 52, 8}, "Rate Max", "最大转速", IDC_ROLL_MAX_RATE_FIELD, 0, {}},
    {IDC_ROLL_MAX_RATE_FIELD, K::Edit, G::RollParameter, {63, 352, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 366, 52, 8}, "Max Power", "最大功率", IDC_ROLL_MAX_POWER_FIELD, 0, {}},
    {IDC_ROLL_MAX_POWER_FIELD, K::Edit, G::RollParameter, {63, 364, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 378, 52, 8}, "Angle Com", "角度补偿", IDC_ROLL_ANGLE_COMPENSATION_FIELD, 0, {}},
    {IDC_ROLL_ANGLE_COMPENSATION_FIELD, K::Edit, G::RollParameter, {63, 376, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 390, 52, 8}, "Track GainP", "跟踪比例", IDC_ROLL_TRACK_KP_FIELD, 0, {}},
    {IDC_ROLL_TRACK_KP_FIELD, K::Edit, G::RollParameter, {63, 388, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 402, 52, 8}, "Track GainI", "跟踪积分", IDC_ROLL_TRACK_KI_FIELD, 0, {}},
    {IDC_ROLL_TRACK_KI_FIELD, K::Edit, G::RollParameter, {63, 400, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 414, 52, 8}, "Track GainD", "跟踪微分", IDC_ROLL_TRACK_KD_FIELD, 0, {}},
    {IDC_ROLL_TRACK_KD_FIELD, K::Edit, G::RollParameter, {63, 412, 30, 12}, "", "", 0, 0, {}},
    {0, K::GroupBox, G::PitchParameter, {100, 232, 92, 196}, "Pitch Parameter", "俯仰设置", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 246, 52, 8}, "KT", "KT", IDC_PITCH_KT_FIELD, 0, {}},
    {IDC_PITCH_KT_FIELD, K::Edit, G::PitchParameter, {158, 244, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 258, 52, 8}, "KP", "KP", IDC_PITCH_KP_FIELD, 0, {}},
    {IDC_PITCH_KP_FIELD, K::Edit, G::PitchParameter, {158, 256, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 270, 52, 8}, "KI", "KI", IDC_PITCH_KI_FIELD, 0, {}},
    {IDC_PITCH_KI_FIELD, K::Edit, G::PitchParameter, {158, 268, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 282, 52, 8}, "KD", "KD", IDC_PITCH_KD_FIELD, 0, {}},
    {IDC_PITCH_KD_FIELD, K::Edit, G::PitchParameter, {158, 280, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 294, 52, 8}, "Diff Param", "微分参数", IDC_PITCH_KDP_FIELD, 0, {}},
    {IDC_PITCH_KDP_FIELD, K::Edit, G::PitchParameter, {158, 292, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 306, 52, 8}, "Angle [KP]", "角度 [KP]", IDC_PITCH_ANGLE_KP_FIELD, 0, {}},
    {IDC_PITCH_ANGLE_KP_FIELD, K::Edit, G::PitchParameter, {158, 304, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 318, 52, 8}, "Angle [KI]", "角度 [KI]", IDC_PITCH_ANGLE_KI_FIELD, 0, {}},
    {IDC_PITCH_ANGLE_KI_FIELD, K::Edit, G::PitchParameter, {158, 316, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 330, 52, 8}, "Angle [KD]", "角度 [KD]", IDC_PITCH_ANGLE_KD_FIELD, 0, {}},
    {IDC_PITCH_ANGLE_KD_FIELD, K::Edit, G::PitchParameter, {158, 328, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 342, 52, 8}, "Angle [DP]", "角度 [DP]", IDC_PITCH_ANGLE_DP_FIELD, 0, {}},
    {IDC_PITCH_ANGLE_DP_FIELD, K::Edit, G::PitchParameter, {158, 340, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 354, 52, 8}, "Rate Max", "最大转速", IDC_PITCH_MAX_RATE_FIELD, 0, {}},
    {IDC_PITCH_MAX_RATE_FIELD, K::Edit, G::PitchParameter, {158, 352, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 366, 52, 8}, "Max Power", "最大功率", IDC_PITCH_MAX_POWER_FIELD, 0, {}},
    {IDC_PITCH_MAX_POWER_FIELD, K::Edit, G::PitchParameter, {158, 364, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 378, 52, 8}, "Angle Com", "角度补偿", IDC_PITCH_ANGLE_COMPENSATION_FIELD, 0, {}},
    {IDC_PITCH_ANGLE_COMPENSATION_FIELD, K::Edit, G::PitchParameter, {158, 376, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 390, 52, 8}, "Track GainP", "跟踪比例", IDC_PITCH_TRACK_KP_FIELD, 0, {}},
    {IDC_PITCH_TRACK_KP_FIELD, K::Edit, G::PitchParameter, {158, 388, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 402, 52, 8}, "Track GainI", "跟踪积分", IDC_PITCH_TRACK_KI_FIELD, 0, {}},
    {IDC_PITCH_TRACK_KI_FIELD, K::Edit, G::PitchParameter, {158, 400, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 414, 52, 8}, "Track GainD", "跟踪微分", IDC_PITCH_TRACK_KD_FIELD, 0, {}},
    {IDC_PITCH_TRACK_KD_FIELD, K::Edit, G::PitchParameter, {158, 412, 30, 12}, "", "", 0, 0, {}},
    {0, K::GroupBox, G::YawParameter, {195, 232, 92, 196}, "Yaw Parameter", "指向设置", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 246, 52, 8}, "KT", "KT", IDC_YAW_KT_FIELD, 0, {}},
    {IDC_YAW_KT_FIELD, K::Edit, G::YawParameter, {253, 244, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 258, 52, 8}, "KP", "KP", IDC_YAW_KP_FIELD, 0, {}},
    {IDC_YAW_KP_FIELD, K::Edit, G::YawParameter, {253, 256, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 270, 52, 8}, "KI", "KI", IDC_YAW_KI_FIELD, 0, {}},
    {IDC_YAW_KI_FIELD, K::Edit, G::YawParameter, {253, 268, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 282, 52, 8}, "KD", "KD", IDC_YAW_KD_FIELD, 0, {}},
    {IDC_YAW_KD_FIELD, K::Edit, G::YawParameter, {253, 280, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 294, 52, 8}, "Diff Param", "微分参数", IDC_YAW_KDP_FIELD, 0, {}},
    {IDC_YAW_KDP_FIELD, K::Edit, G::YawParameter, {253, 292, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 306, 52, 8}, "Angle [KP]", "角度 [KP]", IDC_YAW_ANGLE_KP_FIELD, 0, {}},
    {IDC_YAW_ANGLE_KP_FIELD, K::Edit, G::YawParameter, {253, 304, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 318, 52, 8}, "Angle [KI]", "角度 [KI]", IDC_YAW_ANGLE_KI_FIELD, 0, {}},
    {IDC_YAW_ANGLE_KI_FIELD, K::Edit, G::YawParameter, {253, 316, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 330, 52, 8}, "Angle [KD]", "角度 [KD]", IDC_YAW_ANGLE_KD_FIELD, 0, {}},
    {IDC_YAW_ANGLE_KD_FIELD, K::Edit, G::YawParameter, {253, 328, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 342, 52, 8}, "Angle [DP]", "角度 [DP]", IDC_YAW_ANGLE_DP_FIELD, 0, {}},
    {IDC_YAW_ANGLE_DP_FIELD, K::Edit, G::YawParameter, {253, 340, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 354, 52, 8}, "Rate Max", "最大转速", IDC_YAW_MAX_RATE_FIELD, 0, {}},
    {IDC_YAW_MAX_RATE_FIELD, K::Edit, G::YawParameter, {253, 352, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 366, 52, 8}, "Max Power", "最大功率", IDC_YAW_MAX_POWER_FIELD, 0, {}},
    {IDC_YAW_MAX_POWER_FIELD, K::Edit, G::YawParameter, {253, 364, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 378, 52, 8}, "Angle Com", "角度补偿", IDC_YAW_ANGLE_COMPENSATION_FIELD, 0, {}},
    {IDC_YAW_ANGLE_COMPENSATION_FIELD, K::Edit, G::YawParameter, {253, 376, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 390, 52, 8}, "Track GainP", "跟踪比例", IDC_YAW_TRACK_KP_FIELD, 0, {}},
    {IDC_YAW_TRACK_KP_FIELD, K::Edit, G::YawParameter, {253, 388, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 402, 52, 8}, "Track GainI", "跟踪积分", IDC_YAW_TRACK_KI_FIELD, 0, {}},
    {IDC_YAW_TRACK_KI_FIELD, K::Edit, G::YawParameter, {253, 400, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 414, 52, 8}, "Track GainD", "跟踪微分", IDC_YAW_TRACK_KD_FIELD, 0, {}},
    {IDC_YAW_TRACK_KD_FIELD, K::Edit, G::YawParameter, {253, 412, 30, 12}, "", "", 0, 0, {}},
    {0, K::GroupBox, G::TemperatureControl, {290, 232, 70, 98}, "", "", 0, 0, {}},
    {0, K::Label, G::TemperatureControl, {295, 246, 28, 8}, "TKP", "TKP", IDC_TEMPERATURE_KP_FIELD, 0, {}},
    {IDC_TEMPERATURE_KP_FIELD, K::Edit, G::TemperatureControl, {325, 244, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::TemperatureControl, {295, 258, 28, 8}, "TKI", "TKI", IDC_TEMPERATURE_KI_FIELD, 0, {}},
    {IDC_TEMPERATURE_KI_FIELD, K::Edit, G::TemperatureControl, {325, 256, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::TemperatureControl, {295, 270, 28, 8}, "TKD", "TKD", IDC_TEMPERATURE_KD_FIELD, 0, {}},
    {IDC_TEMPERATURE_KD_FIELD, K::Edit, G::TemperatureControl, {325, 268, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::TemperatureControl, {295, 282, 28, 8}, "TDP", "TDP", IDC_TEMPERATURE_DP_FIELD, 0, {}},
    {IDC_TEMPERATURE_DP_FIELD, K::Edit, G::TemperatureControl, {325, 280, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::TemperatureControl, {295, 294, 28, 8}, "TEMP", "TEMP", IDC_TEMPERATURE_TARGET_FIELD, 0, {}},
    {IDC_TEMPERATURE_TARGET_FIELD, K::Edit, G::TemperatureControl, {325, 292, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::TemperatureControl, {295, 306, 28, 8}, "TMAX", "TMAX", IDC_TEMPERATURE_MAX_POWER_FIELD, 0, {}},
    {IDC_TEMPERATURE_MAX_POWER_FIELD, K::Edit, G::TemperatureControl, {325, 304, 30, 12}, "", "", 0, 0, {}},
    {IDC_TEMPERATURE_OUTPUT_FIELD, K::Edit, G::TemperatureControl, {325, 316, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::GroupBox, G::SensorParameter, {365, 232, 120, 98}, "Sensor Parameter", "传感器设置", 0, 0, {}},
    {IDC_SENSOR_X_SIGN_CHECK, K::CheckBox, G::SensorParameter, {371, 244, 108, 10}, "X Positive Sign", "X轴符号为正", 0, kTextLeft, {}},
    {IDC_SENSOR_Y_SIGN_CHECK, K::CheckBox, G::SensorParameter, {371, 256, 108, 10}, "Y Positive Sign", "Y轴符号为正", 0, kTextLeft, {}},
    {IDC_SENSOR_Z_SIGN_CHECK, K::CheckBox, G::SensorParameter, {371, 268, 108, 10}, "Z Positive Sign", "Z轴符号为正", 0, kTextLeft, {}},
    {0, K::Label, G::SensorParameter, {371, 282, 50, 8}, "X Index", "X轴索引", IDC_SENSOR_X_INDEX_LIST, 0, {}},
    {IDC_SENSOR_X_INDEX_LIST, K::ComboBox, G::SensorParameter, {425, 280, 40, 12}, "", "", 0, 0, kAxisIndexItems},
    {0, K::Label, G::SensorParameter, {371, 294, 50, 8}, "Y Index", "Y轴索引", IDC_SENSOR_Y_INDEX_LIST, 0, {}},
    {IDC_SENSOR_Y_INDEX_LIST, K::ComboBox, G::SensorParameter, {425, 292, 40, 12}, "", "", 0, 0, kAxisIndexItems},
    {0, K::Label, G::SensorParameter, {371, 306, 50, 8}, "Z Index", "Z轴索引", IDC_SENSOR_Z_INDEX_LIST, 0, {}},
    {IDC_SENSOR_Z_INDEX_LIST, K::ComboBox, G::SensorParameter, {425, 304, 40, 12}, "", "", 0, 0, kAxisIndexItems},
    {0, K::GroupBox, G::MotorParameter, {290, 334, 195, 94}, "Motor Parameter", "电机设置", 0, 0, {}},
    {0, K::Label, G::MotorParameter, {296, 348, 55, 8}, "Pole Paris 1", "电机1极对数", IDC_MOTOR_1_POLE_PAIRS_FIELD, 0, {}},
    {IDC_MOTOR_1_POLE_PAIRS_FIELD, K::Edit, G::MotorParameter, {352, 346, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::MotorParameter, {296, 360, 55, 8}, "Pole Paris 2", "电机2极对数", IDC_MOTOR_2_POLE_PAIRS_FIELD, 0, {}},
    {IDC_MOTOR_2_POLE_PAIRS_FIELD, K::Edit, G::MotorParameter, {352, 358, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::MotorParameter, {296, 372, 55, 8}, "Pole Paris 3", "电机3极对数", IDC_MOTOR_3_POLE_PAIRS_FIELD, 0, {}},
    {IDC_MOTOR_3_POLE_PAIRS_FIELD, K::Edit, G::MotorParameter, {352, 370, 30, 12}, "", "", 0, 0, {}},
    {IDC_MOTOR_1_REVERSE_CHECK, K::CheckBox, G::MotorParameter, {296, 382, 90, 10}, "Motor 1 Revers", "电机1旋转反向", 0, kTextLeft, {}},
    {IDC_ANGLE_1_REVERSE_CHECK, K::CheckBox, G::MotorParameter, {390, 382, 90, 10}, "Angle 1 Revers", "电机1角度反向", 0, kTextLeft, {}},
    {IDC_MOTOR_2_REVERSE_CHECK, K::CheckBox, G::MotorParameter, {296, 394, 90, 10}, "Motor 2 Revers", "电机2旋转反向", 0, kTextLeft, {}},
    {IDC_ANGLE_2_REVERSE_CHECK, K::CheckBox, G::MotorParameter, {390, 394, 90, 10}, "Angle 2 Revers", "电机2角度反向", 0, kTextLeft, {}},
    {IDC_MOTOR_3_REVERSE_CHECK, K::CheckBox, G::MotorParameter, {296, 406, 90, 10}, "Motor 3 Revers", "电机3旋转反向", 0, kTextLeft, {}},
    {IDC_ANGLE_3_REVERSE_CHECK, K::CheckBox, G::MotorParameter, {390, 406, 90, 10}, "Angle 3 Revers", "电机3角度反向", 0, kTextLeft, {}},
    {0, K::GroupBox, G::Cells, {5, 432, 190, 64}, "", "", 0, 0, {}},
    {0, K::Label, G::Cells, {10, 446, 12, 8}, "00", "00", IDC_CELL_00_FIELD, 0, {}},
    {IDC_CELL_00_FIELD, K::Edit, G::Cells, {23, 444, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {56, 446, 12, 8}, "01", "01", IDC_CELL_01_FIELD, 0, {}},
    {IDC_CELL_01_FIELD, K::Edit, G::Cells, {69, 444, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {102, 446, 12, 8}, "02", "02", IDC_CELL_02_FIELD, 0, {}},
    {IDC_CELL_02_FIELD, K::Edit, G::Cells, {115, 444, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {148, 446, 12, 8}, "03", "03", IDC_CELL_03_FIELD, 0, {}},
    {IDC_CELL_03_FIELD, K::Edit, G::Cells, {161, 444, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {10, 458, 12, 8}, "04", "04", IDC_CELL_04_FIELD, 0, {}},
    {IDC_CELL_04_FIELD, K::Edit, G::Cells, {23, 456, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {56, 458, 12, 8}, "05", "05", IDC_CELL_05_FIELD, 0, {}},
    {IDC_CELL_05_FIELD, K::Edit, G::Cells, {69, 456, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {102, 458, 12, 8}, "06", "06", IDC_CELL_06_FIELD, 0, {}},
    {IDC_CELL_06_FIELD, K::Edit, G::Cells, {115, 456, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {148, 458, 12, 8}, "07", "07", IDC_CELL_07_FIELD, 0, {}},
    {IDC_CELL_07_FIELD, K::Edit, G::Cells, {161, 456, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {10, 470, 12, 8}, "08", "08", IDC_CELL_08_FIELD, 0, {}},
    {IDC_CELL_08_FIELD, K::Edit, G::Cells, {23, 468, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {56, 470, 12, 8}, "09", "09", IDC_CELL_09_FIELD, 0, {}},
    {IDC_CELL_09_FIELD, K::Edit, G::Cells, {69, 468, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {102, 470, 12, 8}, "10", "10", IDC_CELL_10_FIELD, 0, {}},
    {IDC_CELL_10_FIELD, K::Edit, G::Cells, {115, 468, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {148, 470, 12, 8}, "11", "11", IDC_CELL_11_FIELD, 0, {}},
    {IDC_CELL_11_FIELD, K::Edit, G::Cells, {161, 468, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {10, 482, 12, 8}, "12", "12", IDC_CELL_12_FIELD, 0, {}},
    {IDC_CELL_12_FIELD, K::Edit, G::Cells, {23, 480, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {56, 482, 12, 8}, "13", "13", IDC_CELL_13_FIELD, 0, {}},
    {IDC_CELL_13_FIELD, K::Edit, G::Cells, {69, 480, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {102, 482, 12, 8}, "14", "14", IDC_CELL_14_FIELD, 0, {}},
    {IDC_CELL_14_FIELD, K::Edit, G::Cells, {115, 480, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {148, 482, 12, 8}, "15", "15", IDC_CELL_15_FIELD, 0, {}},
    {IDC_CELL_15_FIELD, K::Edit, G::Cells, {161, 480, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {200, 436, 30, 8}, "Power 1", "功率1", IDC_POWER_1_FIELD, 0, {}},
    {IDC_POWER_1_FIELD, K::Edit, G::None, {232, 434, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {295, 436, 30, 8}, "Power 2", "功率2", IDC_POWER_2_FIELD, 0, {}},
    {IDC_POWER_2_FIELD, K::Edit, G::None, {327, 434, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {390, 436, 30, 8}, "Power 3", "功率3", IDC_POWER_3_FIELD, 0, {}},
    {IDC_POWER_3_FIELD, K::Edit, G::None, {422, 434, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {200, 454, 40, 8}, "GBSTAT", "运行状态:", IDC_GIMBAL_STATE_FIELD, 0, {}},
    {IDC_GIMBAL_STATE_FIELD, K::RichEdit, G::None, {242, 452, 150, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {200, 470, 40, 8}, "CALIBCODE", "校准码", IDC_CALIBRATION_CODE_FIELD, 0, {}},
    {IDC_CALIBRATION_CODE_FIELD, K::RichEdit, G::None, {242, 468, 60, 12}, "", "", 0, kReadOnly, {}},
};

// Compares each pair of rows once and fails on the first number found twice. Rows with
// kNoControlNumber are left out, because group boxes and most labels have no number of their own
// and share that value. The table writes it as 0, and the assertion below could not hold if
// kNoControlNumber were anything else. The values are compared, not the names, so two differently
// named constants with the same value are caught as well.
constexpr bool HasUniqueNumbers()
{
    // The inner loop starts behind i, so a row is never compared with itself and no pair is looked
    // at twice. Testing only row i for kNoControlNumber is enough: if row j has no number either,
    // row i has already been skipped, and if just row j has none, the two numbers differ. The work
    // grows with the square of the table's length, but it is done by the compiler and costs the
    // running program nothing.
    for (std::size_t i = 0; i < std::size(kControls); ++i)
        for (std::size_t j = i + 1; j < std::size(kControls); ++j)
            if (kControls[i].number != kNoControlNumber && kControls[i].number == kControls[j].number)
                return false;
    // Reached only after all pairs have been compared without a match. Rows without a number may
    // occur as often as they like and do not change the result.
    return true;
}
// A number given to two rows stops the build here. FindControl relies on this: it returns the
// first row that matches, so a second row with the same number could never be reached through it.
// The assertion looks at the number column only. The buddy column, which LabelOf searches, is not
// part of it, so a label's buddy has to be kept in step with its field by hand.
static_assert(HasUniqueNumbers(), "each control number names one control");

// value * to / from, rounded to the nearest whole unit.
constexpr int Scale(int value, int to, int from) { return (2 * value * to + from) / (2 * from); }

} // namespace

// Gives a view of the table itself, not a copy; the rows are constant and live as long as the
// program, so the span and pointers into it stay valid. Walking it yields the rows in table order,
// in which a group's box comes before the other controls of that group and a label comes directly
// before the field it names as its buddy. New rows should keep to that order. The places seen this
// way are the English ones; ControlPlace and ControlCaption turn a row into what one language
// shows.
std::span<const ControlEntry> DialogControls() { return kControls; }

// Searches the table from the top for the row with this number. A number that no row carries gives
// nullptr, so the result has to be tested unless the number is known to be in the table. The
// pointer leads into the constant table and must not be freed. For IDC_PORT_LIST the search passes
// the Parameter group box, whose number is 0, and returns the second row, the combo box at {211,
// 12, 56, 12}.
const ControlEntry* FindControl(int number)
{
    // Without this test the search would succeed for the wrong reason: the very first row, the
    // Parameter group box, carries kNoControlNumber and would be returned as if it had been asked
    // for. Rows without a number can be reached only by walking DialogControls or, for labels,
    // through LabelOf.
    if (number == kNoControlNumber)
        return nullptr;
    // A linear search is used because the rows are ordered by their position in the dialog and not
    // by number, which rules out a binary search. At most one row can match, as the assertion on
    // unique numbers guarantees. On a plain array std::begin and std::end are pointers, so found
    // is already a pointer to a row.
    const auto found = std::find_if(std::begin(kControls), std::end(kControls),
                                    [number](const ControlEntry& control) { return control.number == number; });
    // When nothing matches, found points one past the last row. That address must not be read, so
    // it is turned into nullptr before it leaves the function.
    return found == std::end(kControls) ? nullptr : found;
}

// Finds the label that belongs to a field, given the number of the field and not that of the
// label. The link is stored on the label's side, in buddy, so the search runs over the labels.
// LabelOf(IDC_ACC_X_FIELD) returns the "Acce X" row, which has no number and which FindControl
// therefore cannot find. The result is nullptr for a control that no label names, such as
// IDC_TEMPERATURE_OUTPUT_FIELD or IDC_PORT_LIST, so callers must expect it even for numbers that
// are in the table.
const ControlEntry* LabelOf(int number)
{
    // In buddy, 0 means that the row names no field. Stopping here keeps a label without a buddy,
    // should one be added, from being returned as the label of a control without a number.
    if (number == kNoControlNumber)
        return nullptr;
    // The first label that names the field wins. In the table no two labels name the same field;
    // if a second one were added, it would be passed over without any error, since no assertion
    // covers this column.
    const auto found = std::find_if(std::begin(kControls), std::end(kControls), [number](const ControlEntry& control) {
        // Only labels count, whatever buddy holds in rows of other kinds. In the table those rows
        // all have 0 there, so the test on kind matters once a button or check box is given a
        // buddy of its own.
        return control.kind == ControlKind::Label && control.buddy == number;
    });
    // As in FindControl, the position past the last row means that no row matched, and it must not
    // reach the caller as a pointer to a row.
    return found == std::end(kControls) ? nullptr : found;
}

// Picks one of the two texts stored in the row. For rows of kControls the pointer leads to a
// string literal, so it stays valid for the whole run and must be neither freed nor changed. It is
// not null there either: controls without a caption, such as the edit fields and combo boxes, hold
// an empty string in both languages.
const char* ControlCaption(const ControlEntry& control, Language language)
{
    // There is no fallback from one language to the other. A caption that reads the same in both,
    // such as "AUX1" or "Acc Advanced Calibration", is therefore written out twice in its row, and
    // a Chinese text left empty would be shown empty. A language other than Chinese gets the
    // English text here, whereas ControlPlace scales for everything other than English; another
    // value in Language would need both tests looked at.
    return language == Language::Chinese ? control.chinese : control.english;
}

// Returns the rectangle of a control in the units of the table. English places are stored, Chinese
// ones are computed on each call, so a control moved in the table moves in both languages. The
// four edges are scaled and rounded, and the size is taken from their difference. Edges that
// coincide in English thus still coincide in Chinese. Scaling position and size separately would
// round twice and could leave controls that line up in the table one unit apart.
DialogRect ControlPlace(const ControlEntry& control, Language language)
{
    // The place in the row is always the English one, whichever language is asked for. The
    // reference only saves a copy; what is returned is a new rectangle, so a caller may change it
    // without touching the table.
    const DialogRect& english = control.place;
    // The scale below leads to the Chinese frame, so English has to leave before it. Its numbers
    // come back exactly as written in the table, with no rounding.
    if (language == Language::English)
        return english;
    // Scale multiplies first and adds half the divisor before the one integer division, so nothing
    // is lost on the way and the result is rounded, not cut off. For the port button x is 270: (2
    // * 270 * 307 + 327) / (2 * 327) is 166107 / 654, which gives 253. This rounding holds for
    // values from zero up, as all places in the table are; a negative one would be cut towards
    // zero instead.
    const int left = Scale(english.x, kChineseFrame.width, kEnglishFrame.width);
    // The port button ends at 270 + 47 = 317, which becomes 298. The buttons below it run from 211
    // to 317 and so end at 298 too. Had the width been scaled by itself, 47 would have become 44
    // and the port button would have ended at 253 + 44 = 297, one unit short of the column it
    // belongs to.
    const int right = Scale(english.x + english.width, kChineseFrame.width, kEnglishFrame.width);
    // The vertical factor 229/228 is so close to one that it acts as a small shift: a y below 114
    // stays as it is, one from 114 to 341 moves down by one unit, and one from 342 to the lower
    // end of the table by two. The group box of the roll parameters goes from 232 to 233.
    const int top = Scale(english.y, kChineseFrame.height, kEnglishFrame.height);
    // A control grows by one unit when its top and bottom fall on different sides of such a step.
    // The IDC_SAVE_TO_FLASH_BUTTON row has its top at 104, which stays, and its bottom at 118,
    // which becomes 119, so the button is 15 high instead of 14. The port button, from 11 to 25,
    // lies above the first step and keeps its 14.
    const int bottom = Scale(english.y + english.height, kChineseFrame.height, kEnglishFrame.height);
    // The port button ends up as {253, 11, 45, 14}. Because the size is a difference of rounded
    // edges, controls of equal width in the table may differ by one unit here: the field of "Acce
    // X" runs from 42 to 70, scaled 39 to 66, and is 27 wide, while that of "Acce Y" runs from 105
    // to 133, scaled 99 to 125, and is 26 wide. Code that needs a width should take it from this
    // rectangle and not assume one for all fields.
    return {left, top, right - left, bottom - top};
}

// The size of the whole layout, with the controls beside and below the shown frame, and not that
// of the frame itself. It has to be large enough for the outermost controls after scaling, which
// nothing here checks. In English the table reaches 485 to the right and 496 down, within 523 by
// 565. In Chinese these edges become 455 and 498, within 456 by 556.
DialogSize DialogLayoutSize(Language language)
{
    // The Chinese size is a value of its own and not the English one scaled, which would be 491 by
    // 567. Its width leaves a single unit to the right of the outermost group boxes, so a control
    // whose right edge lies beyond 486 in the table would no longer fit in Chinese, although
    // English has room up to 523. Whoever widens the table should compare both sizes with the
    // scaled edges.
    return language == Language::Chinese ? DialogSize{456, 556} : DialogSize{523, 565};
}
