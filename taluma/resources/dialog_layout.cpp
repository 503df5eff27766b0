// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog_layout.h"

#include <algorithm>
#include <iterator>

using namespace texts;

namespace {

constexpr const char* kAxisIndexItems[] = {"0", "1", "2"};

// The English frame 1148 and its Chinese counterpart; the Chinese layout is the English one
// scaled from the first to the second.
constexpr DialogSize kEnglishFrame{327, 228};
constexpr DialogSize kChineseFrame{307, 229};

using K = ControlKind;
using G = ControlGroup;

// Controls inside frame 1148 first (1148 closes them), then those beside and below it.
constexpr ControlEntry kControls[] = {
    {0, K::GroupBox, G::Parameter, {205, 1, 117, 126}, "Parameter", "参数操作", 0, 0, {}},
    {1001, K::ComboBox, G::Parameter, {211, 12, 56, 12}, "", "", 0, kSorted, {}},
    {1002, K::PushButton, G::Parameter, {270, 11, 47, 14}, "Open Port", "开始调试", 0, 0, {}},
    {1014, K::PushButton, G::Parameter, {211, 31, 106, 14}, "Open Parameter From File", "打开参数文件", 0, 0, {}},
    {1015, K::PushButton, G::Parameter, {211, 48, 106, 14}, "Save Parameter To File", "保存参数文件", 0, 0, {}},
    {1007, K::PushButton, G::Parameter, {211, 70, 106, 14}, "Upload  Parameter", "上传参数", 0, 0, {}},
    {1008, K::PushButton, G::Parameter, {211, 87, 106, 14}, "Download  Parameter", "下载参数", 0, 0, {}},
    {1010, K::PushButton, G::Parameter, {211, 104, 106, 14}, "Save Parameter To Flash", "烧写参数", 0, 0, {}},
    {0, K::GroupBox, G::Gimbal, {205, 130, 117, 60}, "Gimbal", "云台操作", 0, 0, {}},
    {1012, K::PushButton, G::Gimbal, {211, 142, 51, 14}, "Gimbal Run", "启动云台", 0, 0, {}},
    {1013, K::PushButton, G::Gimbal, {266, 142, 51, 14}, "Gimbal Stop", "停止云台", 0, 0, {}},
    {1083, K::PushButton, G::Gimbal, {211, 164, 106, 14}, "Gyro Calibration", "陀螺仪校准", 0, 0, {}},
    {1018, K::Custom, G::None, {6, 4, 196, 123}, "", "", 0, 0, {}},
    {1120, K::Label, G::None, {6, 130, 38, 8}, "XXXXXXXX", "XXXXX", 1021, 0, {}},
    {1021, K::Edit, G::None, {44, 129, 26, 10}, "", "", 0, kReadOnly, {}},
    {1121, K::Label, G::None, {72, 130, 38, 8}, "XXXXXXXX", "XXXXX", 1022, 0, {}},
    {1022, K::Edit, G::None, {110, 129, 26, 10}, "", "", 0, kReadOnly, {}},
    {1122, K::Label, G::None, {138, 130, 38, 8}, "XXXXXXXX", "XXXXX", 1026, 0, {}},
    {1026, K::Edit, G::None, {176, 129, 26, 10}, "", "", 0, kReadOnly, {}},
    {0, K::GroupBox, G::Sensor, {5, 139, 197, 31}, "Sensor", "传感器", 0, 0, {}},
    {0, K::Label, G::Sensor, {10, 148, 32, 8}, "Acce X", "加速度X", 1033, 0, {}},
    {1033, K::Edit, G::Sensor, {42, 147, 28, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Sensor, {73, 148, 32, 8}, "Acce Y", "加速度Y", 1037, 0, {}},
    {1037, K::Edit, G::Sensor, {105, 147, 28, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Sensor, {136, 148, 32, 8}, "Acce Z", "加速度Z", 1054, 0, {}},
    {1054, K::Edit, G::Sensor, {168, 147, 28, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Sensor, {10, 159, 32, 8}, "Gyro  X", "陀螺仪X", 1103, 0, {}},
    {1103, K::Edit, G::Sensor, {42, 158, 28, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Sensor, {73, 159, 32, 8}, "Gyro  Y", "陀螺仪Y", 1104, 0, {}},
    {1104, K::Edit, G::Sensor, {105, 158, 28, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Sensor, {136, 159, 32, 8}, "Gyro  Z", "陀螺仪Z", 1105, 0, {}},
    {1105, K::Edit, G::Sensor, {168, 158, 28, 10}, "", "", 0, kReadOnly, {}},
    {0, K::GroupBox, G::GimbalAngle, {5, 171, 197, 22}, "Gimbal Angle", "云台角度", 0, 0, {}},
    {0, K::Label, G::GimbalAngle, {10, 181, 32, 8}, "Angle 1", "角度1", 1064, 0, {}},
    {1064, K::Edit, G::GimbalAngle, {42, 180, 28, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::GimbalAngle, {73, 181, 32, 8}, "Angle 2", "角度2", 1065, 0, {}},
    {1065, K::Edit, G::GimbalAngle, {105, 180, 28, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::GimbalAngle, {136, 181, 32, 8}, "Angle 3", "角度3", 1066, 0, {}},
    {1066, K::Edit, G::GimbalAngle, {168, 180, 28, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {5, 195, 36, 8}, "STAT", "通信状态:", 1110, 0, {}},
    {1110, K::RichEdit, G::None, {41, 194, 93, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {137, 195, 24, 8}, "TEMP", "温度:", 1149, 0, {}},
    {1149, K::Edit, G::None, {161, 194, 26, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {190, 195, 34, 8}, "ERR CODE", "错误码:", 1155, 0, {}},
    {1155, K::RichEdit, G::None, {224, 194, 18, 10}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {245, 195, 38, 8}, "FIRM VER", "固件版本:", 1046, 0, {}},
    {1046, K::Edit, G::None, {283, 194, 39, 10}, "", "", 0, kReadOnly, {}},
    {1153, K::Custom, G::None, {5, 205, 168, 14}, "", "", 0, kSunken, {}},
    {1152, K::Custom, G::None, {173, 205, 8, 14}, "", "", 0, 0, {}},
    {1027, K::PushButton, G::None, {185, 205, 66, 14}, "Open Firmware", "打开固件", 0, 0, {}},
    {1028, K::PushButton, G::None, {255, 205, 67, 14}, "Start Upgrade", "开始升级", 0, 0, {}},
    {1148, K::GroupBox, G::None, {0, 0, 327, 228}, "", "", 0, kHidden, {}},
    {0, K::GroupBox, G::Camera, {332, 2, 153, 80}, "Camera", "相机操作", 0, 0, {}},
    {1004, K::ComboBox, G::Camera, {338, 12, 141, 12}, "", "", 0, 0, {}},
    {1048, K::PushButton, G::Camera, {338, 28, 45, 14}, "Photo", "拍照", 0, 0, {}},
    {1084, K::PushButton, G::Camera, {386, 28, 45, 14}, "Video", "录像", 0, 0, {}},
    {1086, K::PushButton, G::Camera, {434, 28, 45, 14}, "Zoom In", "放大", 0, 0, {}},
    {1087, K::PushButton, G::Camera, {338, 45, 45, 14}, "Zoom Out", "缩小", 0, 0, {}},
    {1020, K::PushButton, G::Camera, {386, 45, 45, 14}, "Zoom Stop", "停止", 0, 0, {}},
    {1017, K::PushButton, G::Camera, {434, 45, 45, 14}, "Focus", "对焦", 0, 0, {}},
    {1112, K::PushButton, G::Camera, {338, 62, 45, 14}, "AUX1", "AUX1", 0, 0, {}},
    {1144, K::PushButton, G::Camera, {386, 62, 45, 14}, "AUX2", "AUX2", 0, 0, {}},
    {1061, K::PushButton, G::Camera, {434, 62, 45, 14}, "AUX3", "AUX3", 0, 0, {}},
    {1003, K::ComboBox, G::None, {338, 88, 141, 12}, "", "", 0, 0, {}},
    {1016, K::PushButton, G::None, {338, 104, 141, 14}, "Motor Calibration", "电机角度校准", 0, 0, {}},
    {1011, K::PushButton, G::None, {338, 120, 141, 14}, "Gimbal Angle Calibration", "云台角度校准", 0, 0, {}},
    {1151, K::PushButton, G::None, {338, 136, 141, 14}, "Acc Advanced Calibration", "Acc Advanced Calibration", 0, 0, {}},
    {1154, K::PushButton, G::None, {338, 152, 141, 14}, "Gyro  Advanced Calibration", "陀螺仪高级校准", 0, 0, {}},
    {1107, K::PushButton, G::None, {338, 170, 45, 14}, "Test1", "测试1", 0, 0, {}},
    {1139, K::PushButton, G::None, {386, 170, 45, 14}, "Test2", "测试2", 0, 0, {}},
    {1029, K::PushButton, G::None, {434, 170, 45, 14}, "Test3", "测试3", 0, 0, {}},
    {1115, K::RadioButton, G::None, {338, 188, 26, 10}, "3D", "3D", 0, 0, {}},
    {1116, K::RadioButton, G::None, {366, 188, 26, 10}, "GA", "GA", 0, 0, {}},
    {1117, K::RadioButton, G::None, {394, 188, 26, 10}, "GX", "GX", 0, 0, {}},
    {1118, K::RadioButton, G::None, {422, 188, 26, 10}, "GY", "GY", 0, 0, {}},
    {1119, K::RadioButton, G::None, {450, 188, 26, 10}, "GZ", "GZ", 0, 0, {}},
    {0, K::Label, G::None, {338, 204, 22, 8}, "GYRX", "GYRX", 1055, 0, {}},
    {1055, K::Edit, G::None, {360, 202, 24, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {386, 204, 22, 8}, "GYRY", "GYRY", 1056, 0, {}},
    {1056, K::Edit, G::None, {408, 202, 24, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {434, 204, 22, 8}, "GYRZ", "GYRZ", 1060, 0, {}},
    {1060, K::Edit, G::None, {456, 202, 24, 12}, "", "", 0, kReadOnly, {}},
    {0, K::GroupBox, G::RollParameter, {5, 232, 92, 196}, "Roll Parameter", "滚转设置", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 246, 52, 8}, "KT", "KT", 1019, 0, {}},
    {1019, K::Edit, G::RollParameter, {63, 244, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 258, 52, 8}, "KP", "KP", 1023, 0, {}},
    {1023, K::Edit, G::RollParameter, {63, 256, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 270, 52, 8}, "KI", "KI", 1024, 0, {}},
    {1024, K::Edit, G::RollParameter, {63, 268, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 282, 52, 8}, "KD", "KD", 1025, 0, {}},
    {1025, K::Edit, G::RollParameter, {63, 280, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 294, 52, 8}, "Diff Param", "微分参数", 1141, 0, {}},
    {1141, K::Edit, G::RollParameter, {63, 292, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 306, 52, 8}, "Angle [KP]", "角度 [KP]", 1035, 0, {}},
    {1035, K::Edit, G::RollParameter, {63, 304, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 318, 52, 8}, "Angle [KI]", "角度 [KI]", 1034, 0, {}},
    {1034, K::Edit, G::RollParameter, {63, 316, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 330, 52, 8}, "Angle [KD]", "角度 [KD]", 1036, 0, {}},
    {1036, K::Edit, G::RollParameter, {63, 328, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 342, 52, 8}, "Angle [DP]", "角度 [DP]", 1045, 0, {}},
    {1045, K::Edit, G::RollParameter, {63, 340, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 354, 52, 8}, "Rate Max", "最大转速", 1038, 0, {}},
    {1038, K::Edit, G::RollParameter, {63, 352, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 366, 52, 8}, "Max Power", "最大功率", 1077, 0, {}},
    {1077, K::Edit, G::RollParameter, {63, 364, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 378, 52, 8}, "Angle Com", "角度补偿", 1108, 0, {}},
    {1108, K::Edit, G::RollParameter, {63, 376, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 390, 52, 8}, "Track GainP", "跟踪比例", 1136, 0, {}},
    {1136, K::Edit, G::RollParameter, {63, 388, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 402, 52, 8}, "Track GainI", "跟踪积分", 1145, 0, {}},
    {1145, K::Edit, G::RollParameter, {63, 400, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::RollParameter, {10, 414, 52, 8}, "Track GainD", "跟踪微分", 1092, 0, {}},
    {1092, K::Edit, G::RollParameter, {63, 412, 30, 12}, "", "", 0, 0, {}},
    {0, K::GroupBox, G::PitchParameter, {100, 232, 92, 196}, "Pitch Parameter", "俯仰设置", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 246, 52, 8}, "KT", "KT", 1039, 0, {}},
    {1039, K::Edit, G::PitchParameter, {158, 244, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 258, 52, 8}, "KP", "KP", 1040, 0, {}},
    {1040, K::Edit, G::PitchParameter, {158, 256, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 270, 52, 8}, "KI", "KI", 1041, 0, {}},
    {1041, K::Edit, G::PitchParameter, {158, 268, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 282, 52, 8}, "KD", "KD", 1042, 0, {}},
    {1042, K::Edit, G::PitchParameter, {158, 280, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 294, 52, 8}, "Diff Param", "微分参数", 1142, 0, {}},
    {1142, K::Edit, G::PitchParameter, {158, 292, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 306, 52, 8}, "Angle [KP]", "角度 [KP]", 1047, 0, {}},
    {1047, K::Edit, G::PitchParameter, {158, 304, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 318, 52, 8}, "Angle [KI]", "角度 [KI]", 1043, 0, {}},
    {1043, K::Edit, G::PitchParameter, {158, 316, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 330, 52, 8}, "Angle [KD]", "角度 [KD]", 1044, 0, {}},
    {1044, K::Edit, G::PitchParameter, {158, 328, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 342, 52, 8}, "Angle [DP]", "角度 [DP]", 1062, 0, {}},
    {1062, K::Edit, G::PitchParameter, {158, 340, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 354, 52, 8}, "Rate Max", "最大转速", 1049, 0, {}},
    {1049, K::Edit, G::PitchParameter, {158, 352, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 366, 52, 8}, "Max Power", "最大功率", 1093, 0, {}},
    {1093, K::Edit, G::PitchParameter, {158, 364, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 378, 52, 8}, "Angle Com", "角度补偿", 1109, 0, {}},
    {1109, K::Edit, G::PitchParameter, {158, 376, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 390, 52, 8}, "Track GainP", "跟踪比例", 1137, 0, {}},
    {1137, K::Edit, G::PitchParameter, {158, 388, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 402, 52, 8}, "Track GainI", "跟踪积分", 1146, 0, {}},
    {1146, K::Edit, G::PitchParameter, {158, 400, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::PitchParameter, {105, 414, 52, 8}, "Track GainD", "跟踪微分", 1096, 0, {}},
    {1096, K::Edit, G::PitchParameter, {158, 412, 30, 12}, "", "", 0, 0, {}},
    {0, K::GroupBox, G::YawParameter, {195, 232, 92, 196}, "Yaw Parameter", "指向设置", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 246, 52, 8}, "KT", "KT", 1050, 0, {}},
    {1050, K::Edit, G::YawParameter, {253, 244, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 258, 52, 8}, "KP", "KP", 1051, 0, {}},
    {1051, K::Edit, G::YawParameter, {253, 256, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 270, 52, 8}, "KI", "KI", 1052, 0, {}},
    {1052, K::Edit, G::YawParameter, {253, 268, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 282, 52, 8}, "KD", "KD", 1053, 0, {}},
    {1053, K::Edit, G::YawParameter, {253, 280, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 294, 52, 8}, "Diff Param", "微分参数", 1143, 0, {}},
    {1143, K::Edit, G::YawParameter, {253, 292, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 306, 52, 8}, "Angle [KP]", "角度 [KP]", 1079, 0, {}},
    {1079, K::Edit, G::YawParameter, {253, 304, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 318, 52, 8}, "Angle [KI]", "角度 [KI]", 1078, 0, {}},
    {1078, K::Edit, G::YawParameter, {253, 316, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 330, 52, 8}, "Angle [KD]", "角度 [KD]", 1080, 0, {}},
    {1080, K::Edit, G::YawParameter, {253, 328, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 342, 52, 8}, "Angle [DP]", "角度 [DP]", 1100, 0, {}},
    {1100, K::Edit, G::YawParameter, {253, 340, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 354, 52, 8}, "Rate Max", "最大转速", 1057, 0, {}},
    {1057, K::Edit, G::YawParameter, {253, 352, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 366, 52, 8}, "Max Power", "最大功率", 1097, 0, {}},
    {1097, K::Edit, G::YawParameter, {253, 364, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 378, 52, 8}, "Angle Com", "角度补偿", 1123, 0, {}},
    {1123, K::Edit, G::YawParameter, {253, 376, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 390, 52, 8}, "Track GainP", "跟踪比例", 1138, 0, {}},
    {1138, K::Edit, G::YawParameter, {253, 388, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 402, 52, 8}, "Track GainI", "跟踪积分", 1147, 0, {}},
    {1147, K::Edit, G::YawParameter, {253, 400, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::YawParameter, {200, 414, 52, 8}, "Track GainD", "跟踪微分", 1106, 0, {}},
    {1106, K::Edit, G::YawParameter, {253, 412, 30, 12}, "", "", 0, 0, {}},
    {0, K::GroupBox, G::TemperatureControl, {290, 232, 70, 98}, "", "", 0, 0, {}},
    {0, K::Label, G::TemperatureControl, {295, 246, 28, 8}, "TKP", "TKP", 1090, 0, {}},
    {1090, K::Edit, G::TemperatureControl, {325, 244, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::TemperatureControl, {295, 258, 28, 8}, "TKI", "TKI", 1094, 0, {}},
    {1094, K::Edit, G::TemperatureControl, {325, 256, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::TemperatureControl, {295, 270, 28, 8}, "TKD", "TKD", 1098, 0, {}},
    {1098, K::Edit, G::TemperatureControl, {325, 268, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::TemperatureControl, {295, 282, 28, 8}, "TDP", "TDP", 1091, 0, {}},
    {1091, K::Edit, G::TemperatureControl, {325, 280, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::TemperatureControl, {295, 294, 28, 8}, "TEMP", "TEMP", 1095, 0, {}},
    {1095, K::Edit, G::TemperatureControl, {325, 292, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::TemperatureControl, {295, 306, 28, 8}, "TMAX", "TMAX", 1099, 0, {}},
    {1099, K::Edit, G::TemperatureControl, {325, 304, 30, 12}, "", "", 0, 0, {}},
    {1150, K::Edit, G::TemperatureControl, {325, 316, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::GroupBox, G::SensorParameter, {365, 232, 120, 98}, "Sensor Parameter", "传感器设置", 0, 0, {}},
    {1130, K::CheckBox, G::SensorParameter, {371, 244, 108, 10}, "X Positive Sign", "X轴符号为正", 0, kTextLeft, {}},
    {1131, K::CheckBox, G::SensorParameter, {371, 256, 108, 10}, "Y Positive Sign", "Y轴符号为正", 0, kTextLeft, {}},
    {1132, K::CheckBox, G::SensorParameter, {371, 268, 108, 10}, "Z Positive Sign", "Z轴符号为正", 0, kTextLeft, {}},
    {0, K::Label, G::SensorParameter, {371, 282, 50, 8}, "X Index", "X轴索引", 1005, 0, {}},
    {1005, K::ComboBox, G::SensorParameter, {425, 280, 40, 12}, "", "", 0, 0, kAxisIndexItems},
    {0, K::Label, G::SensorParameter, {371, 294, 50, 8}, "Y Index", "Y轴索引", 1006, 0, {}},
    {1006, K::ComboBox, G::SensorParameter, {425, 292, 40, 12}, "", "", 0, 0, kAxisIndexItems},
    {0, K::Label, G::SensorParameter, {371, 306, 50, 8}, "Z Index", "Z轴索引", 1085, 0, {}},
    {1085, K::ComboBox, G::SensorParameter, {425, 304, 40, 12}, "", "", 0, 0, kAxisIndexItems},
    {0, K::GroupBox, G::MotorParameter, {290, 334, 195, 94}, "Motor Parameter", "电机设置", 0, 0, {}},
    {0, K::Label, G::MotorParameter, {296, 348, 55, 8}, "Pole Paris 1", "电机1极对数", 1076, 0, {}},
    {1076, K::Edit, G::MotorParameter, {352, 346, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::MotorParameter, {296, 360, 55, 8}, "Pole Paris 2", "电机2极对数", 1081, 0, {}},
    {1081, K::Edit, G::MotorParameter, {352, 358, 30, 12}, "", "", 0, 0, {}},
    {0, K::Label, G::MotorParameter, {296, 372, 55, 8}, "Pole Paris 3", "电机3极对数", 1140, 0, {}},
    {1140, K::Edit, G::MotorParameter, {352, 370, 30, 12}, "", "", 0, 0, {}},
    {1127, K::CheckBox, G::MotorParameter, {296, 382, 90, 10}, "Motor 1 Revers", "电机1旋转反向", 0, kTextLeft, {}},
    {1124, K::CheckBox, G::MotorParameter, {390, 382, 90, 10}, "Angle 1 Revers", "电机1角度反向", 0, kTextLeft, {}},
    {1128, K::CheckBox, G::MotorParameter, {296, 394, 90, 10}, "Motor 2 Revers", "电机2旋转反向", 0, kTextLeft, {}},
    {1125, K::CheckBox, G::MotorParameter, {390, 394, 90, 10}, "Angle 2 Revers", "电机2角度反向", 0, kTextLeft, {}},
    {1129, K::CheckBox, G::MotorParameter, {296, 406, 90, 10}, "Motor 3 Revers", "电机3旋转反向", 0, kTextLeft, {}},
    {1126, K::CheckBox, G::MotorParameter, {390, 406, 90, 10}, "Angle 3 Revers", "电机3角度反向", 0, kTextLeft, {}},
    {0, K::GroupBox, G::Cells, {5, 432, 190, 64}, "", "", 0, 0, {}},
    {0, K::Label, G::Cells, {10, 446, 12, 8}, "00", "00", 1030, 0, {}},
    {1030, K::Edit, G::Cells, {23, 444, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {56, 446, 12, 8}, "01", "01", 1031, 0, {}},
    {1031, K::Edit, G::Cells, {69, 444, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {102, 446, 12, 8}, "02", "02", 1032, 0, {}},
    {1032, K::Edit, G::Cells, {115, 444, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {148, 446, 12, 8}, "03", "03", 1058, 0, {}},
    {1058, K::Edit, G::Cells, {161, 444, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {10, 458, 12, 8}, "04", "04", 1059, 0, {}},
    {1059, K::Edit, G::Cells, {23, 456, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {56, 458, 12, 8}, "05", "05", 1067, 0, {}},
    {1067, K::Edit, G::Cells, {69, 456, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {102, 458, 12, 8}, "06", "06", 1068, 0, {}},
    {1068, K::Edit, G::Cells, {115, 456, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {148, 458, 12, 8}, "07", "07", 1069, 0, {}},
    {1069, K::Edit, G::Cells, {161, 456, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {10, 470, 12, 8}, "08", "08", 1073, 0, {}},
    {1073, K::Edit, G::Cells, {23, 468, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {56, 470, 12, 8}, "09", "09", 1082, 0, {}},
    {1082, K::Edit, G::Cells, {69, 468, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {102, 470, 12, 8}, "10", "10", 1088, 0, {}},
    {1088, K::Edit, G::Cells, {115, 468, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {148, 470, 12, 8}, "11", "11", 1089, 0, {}},
    {1089, K::Edit, G::Cells, {161, 468, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {10, 482, 12, 8}, "12", "12", 1074, 0, {}},
    {1074, K::Edit, G::Cells, {23, 480, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {56, 482, 12, 8}, "13", "13", 1133, 0, {}},
    {1133, K::Edit, G::Cells, {69, 480, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {102, 482, 12, 8}, "14", "14", 1134, 0, {}},
    {1134, K::Edit, G::Cells, {115, 480, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::Cells, {148, 482, 12, 8}, "15", "15", 1135, 0, {}},
    {1135, K::Edit, G::Cells, {161, 480, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {200, 436, 30, 8}, "Power 1", "功率1", 1071, 0, {}},
    {1071, K::Edit, G::None, {232, 434, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {295, 436, 30, 8}, "Power 2", "功率2", 1072, 0, {}},
    {1072, K::Edit, G::None, {327, 434, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {390, 436, 30, 8}, "Power 3", "功率3", 1075, 0, {}},
    {1075, K::Edit, G::None, {422, 434, 30, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {200, 454, 40, 8}, "GBSTAT", "运行状态:", 1111, 0, {}},
    {1111, K::RichEdit, G::None, {242, 452, 150, 12}, "", "", 0, kReadOnly, {}},
    {0, K::Label, G::None, {200, 470, 40, 8}, "CALIBCODE", "校准码", 1113, 0, {}},
    {1113, K::RichEdit, G::None, {242, 468, 60, 12}, "", "", 0, kReadOnly, {}},
};

constexpr bool HasUniqueNumbers()
{
    for (std::size_t i = 0; i < std::size(kControls); ++i)
        for (std::size_t j = i + 1; j < std::size(kControls); ++j)
            if (kControls[i].number != kNoControlNumber && kControls[i].number == kControls[j].number)
                return false;
    return true;
}
static_assert(HasUniqueNumbers(), "each control number names one control");

// value * to / from, rounded to the nearest whole unit.
constexpr int Scale(int value, int to, int from) { return (2 * value * to + from) / (2 * from); }

} // namespace

std::span<const ControlEntry> DialogControls() { return kControls; }

const ControlEntry* FindControl(int number)
{
    if (number == kNoControlNumber)
        return nullptr;
    const auto found = std::find_if(std::begin(kControls), std::end(kControls),
                                    [number](const ControlEntry& control) { return control.number == number; });
    return found == std::end(kControls) ? nullptr : found;
}

const ControlEntry* LabelOf(int number)
{
    if (number == kNoControlNumber)
        return nullptr;
    const auto found = std::find_if(std::begin(kControls), std::end(kControls), [number](const ControlEntry& control) {
        return control.kind == ControlKind::Label && control.buddy == number;
    });
    return found == std::end(kControls) ? nullptr : found;
}

const char* ControlCaption(const ControlEntry& control, Language language)
{
    return language == Language::Chinese ? control.chinese : control.english;
}

DialogRect ControlPlace(const ControlEntry& control, Language language)
{
    const DialogRect& english = control.place;
    if (language == Language::English)
        return english;
    const int left = Scale(english.x, kChineseFrame.width, kEnglishFrame.width);
    const int right = Scale(english.x + english.width, kChineseFrame.width, kEnglishFrame.width);
    const int top = Scale(english.y, kChineseFrame.height, kEnglishFrame.height);
    const int bottom = Scale(english.y + english.height, kChineseFrame.height, kEnglishFrame.height);
    return {left, top, right - left, bottom - top};
}

DialogSize DialogLayoutSize(Language language)
{
    return language == Language::Chinese ? DialogSize{456, 556} : DialogSize{523, 565};
}
