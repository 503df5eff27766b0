// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Taluma's resource numbers: the main dialog, its numbered controls and the menu's command, in
// the global namespace as the window's own names are. They live in the core because the core's
// tables (parameters, commands, telemetry) name the controls that show their values; the layout
// that they number is taluma/resources/dialog_layout.cpp. Constants rather than macros: typed,
// scoped and invisible to the preprocessor.

inline constexpr int IDD_VUZADUVIZARI_DIALOG = 102;

// WM_COMMAND carries menu commands and control numbers alike in the low word of wParam, so this
// value has to fit in 16 bits and differ from the control numbers below.
inline constexpr int ID_LANGUAGE_SWITCH = 32771;

// Inside the shown frame: the 3D view and its angle fields.
inline constexpr int IDC_ATTITUDE_VIEW = 1018;
// A field's number cannot be worked out from its label's: roll and pitch differ by 99 (1120 and
// 1021, 1121 and 1022), but yaw by 96 (1122 and 1026).
inline constexpr int IDC_ROLL_ANGLE_LABEL = 1120;
inline constexpr int IDC_ROLL_ANGLE_FIELD = 1021;
inline constexpr int IDC_PITCH_ANGLE_LABEL = 1121;
inline constexpr int IDC_PITCH_ANGLE_FIELD = 1022;
inline constexpr int IDC_YAW_ANGLE_LABEL = 1122;
// Yaw does not continue 1021 and 1022, because 1023 to 1025 are the roll KP, KI and KD fields.
// Counting up from the roll angle would land on a gain.
inline constexpr int IDC_YAW_ANGLE_FIELD = 1026;

// Group "Parameter".
inline constexpr int IDC_PORT_LIST = 1001;
inline constexpr int IDC_PORT_BUTTON = 1002;
inline constexpr int IDC_OPEN_PARAMETER_FILE_BUTTON = 1014;
inline constexpr int IDC_SAVE_PARAMETER_FILE_BUTTON = 1015;
// Numbers do not mark groups: between this button at 1007 and the file buttons at 1014 and 1015
// lie 1012 and 1013, which belong to the next group.
inline constexpr int IDC_UPLOAD_PARAMETER_BUTTON = 1007;
inline constexpr int IDC_DOWNLOAD_PARAMETER_BUTTON = 1008;
inline constexpr int IDC_SAVE_TO_FLASH_BUTTON = 1010;

// Group "Gimbal".
inline constexpr int IDC_GIMBAL_RUN_BUTTON = 1012;
inline constexpr int IDC_GIMBAL_STOP_BUTTON = 1013;
inline constexpr int IDC_GYRO_CALIBRATION_BUTTON = 1083;

// Groups "Sensor" and "Gimbal Angle".
inline constexpr int IDC_ACC_X_FIELD = 1033;
// The three axes are not consecutive: 1034 to 1036, between X and Y, are roll angle gains, so code
// that walks the axes needs a list of names.
inline constexpr int IDC_ACC_Y_FIELD = 1037;
inline constexpr int IDC_ACC_Z_FIELD = 1054;
// These GYRO fields and the GYR fields further down (1055, 1056, 1060) are separate controls. All
// are plain int, so the compiler does not notice when one is used for the other.
inline constexpr int IDC_GYRO_X_FIELD = 1103;
inline constexpr int IDC_GYRO_Y_FIELD = 1104;
inline constexpr int IDC_GYRO_Z_FIELD = 1105;
inline constexpr int IDC_ANGLE_1_FIELD = 1064;
inline constexpr int IDC_ANGLE_2_FIELD = 1065;
// The angle run ends here; the next number, 1067, is IDC_CELL_05_FIELD.
inline constexpr int IDC_ANGLE_3_FIELD = 1066;

// The status row and the upgrade row at the foot of the shown frame, and the frame itself.
inline constexpr int IDC_STATUS_FIELD = 1110;
inline constexpr int IDC_TEMPERATURE_FIELD = 1149;
inline constexpr int IDC_ERROR_CODE_FIELD = 1155;
inline constexpr int IDC_FIRMWARE_VERSION_FIELD = 1046;
inline constexpr int IDC_PROGRESS_BAR = 1153;
inline constexpr int IDC_LAMP = 1152;
inline constexpr int IDC_OPEN_FIRMWARE_BUTTON = 1027;
inline constexpr int IDC_UPGRADE_BUTTON = 1028;
inline constexpr int IDC_SHOWN_FRAME = 1148;

// Group "Camera".
inline constexpr int IDC_CAMERA_TYPE_LIST = 1004;
inline constexpr int IDC_CAMERA_PHOTO_BUTTON = 1048;
inline constexpr int IDC_CAMERA_VIDEO_BUTTON = 1084;
inline constexpr int IDC_CAMERA_ZOOM_IN_BUTTON = 1086;
inline constexpr int IDC_CAMERA_ZOOM_OUT_BUTTON = 1087;
// Zoom in and zoom out are neighbours at 1086 and 1087, but stop is 1020, so a range check over
// the zoom buttons would miss it.
inline constexpr int IDC_CAMERA_ZOOM_STOP_BUTTON = 1020;
inline constexpr int IDC_CAMERA_FOCUS_BUTTON = 1017;
inline constexpr int IDC_CAMERA_AUX1_BUTTON = 1112;
inline constexpr int IDC_CAMERA_AUX2_BUTTON = 1144;
inline constexpr int IDC_CAMERA_AUX3_BUTTON = 1061;

// Below the camera group: gimbal type, calibrations, tests, the view choice and the GYR fields.
inline constexpr int IDC_GIMBAL_TYPE_LIST = 1003;
inline constexpr int IDC_MOTOR_CALIBRATION_BUTTON = 1016;
inline constexpr int IDC_GIMBAL_ANGLE_CALIBRATION_BUTTON = 1011;
inline constexpr int IDC_ACC_ADVANCED_CALIBRATION_BUTTON = 1151;
inline constexpr int IDC_GYRO_ADVANCED_CALIBRATION_BUTTON = 1154;
inline constexpr int IDC_TEST1_BUTTON = 1107;
inline constexpr int IDC_TEST2_BUTTON = 1139;
inline constexpr int IDC_TEST3_BUTTON = 1029;
// The five view choices run without a gap from 1115 to 1119. A range call such as CheckRadioButton
// depends on that, and 1120 right after them is already the roll angle label.
inline constexpr int IDC_VIEW_3D_RADIO = 1115;
inline constexpr int IDC_VIEW_GA_RADIO = 1116;
inline constexpr int IDC_VIEW_GX_RADIO = 1117;
inline constexpr int IDC_VIEW_GY_RADIO = 1118;
inline constexpr int IDC_VIEW_GZ_RADIO = 1119;
inline constexpr int IDC_GYR_X_FIELD = 1055;
inline constexpr int IDC_GYR_Y_FIELD = 1056;
// Not 1057, which is the yaw maximum rate; 1058 and 1059 are cells 03 and 04.
inline constexpr int IDC_GYR_Z_FIELD = 1060;

// Group "Roll Parameter".
inline constexpr int IDC_ROLL_KT_FIELD = 1019;
inline constexpr int IDC_ROLL_KP_FIELD = 1023;
inline constexpr int IDC_ROLL_KI_FIELD = 1024;
inline constexpr int IDC_ROLL_KD_FIELD = 1025;
// KDP is numbered across the axes rather than within one: roll 1141, pitch 1142, yaw 1143. The
// other gains of this loop follow each other inside their axis, as 1023 to 1025 do here.
inline constexpr int IDC_ROLL_KDP_FIELD = 1141;
// KP is one above KI here (1035 and 1034), as it is for yaw (1079 and 1078), while for pitch it is
// four above (1047 and 1043). An offset that fits one axis therefore fails on another.
inline constexpr int IDC_ROLL_ANGLE_KP_FIELD = 1035;
inline constexpr int IDC_ROLL_ANGLE_KI_FIELD = 1034;
inline constexpr int IDC_ROLL_ANGLE_KD_FIELD = 1036;
inline constexpr int IDC_ROLL_ANGLE_DP_FIELD = 1045;
inline constexpr int IDC_ROLL_MAX_RATE_FIELD = 1038;
inline constexpr int IDC_ROLL_MAX_POWER_FIELD = 1077;
inline constexpr int IDC_ROLL_ANGLE_COMPENSATION_FIELD = 1108;
// Track KP runs across the axes as 1136, 1137, 1138 and track KI as 1145, 1146, 1147, but track KD
// does not: 1092, 1096, 1106.
inline constexpr int IDC_ROLL_TRACK_KP_FIELD = 1136;
inline constexpr int IDC_ROLL_TRACK_KI_FIELD = 1145;
inline constexpr int IDC_ROLL_TRACK_KD_FIELD = 1092;

// Group "Pitch Parameter".
inline constexpr int IDC_PITCH_KT_FIELD = 1039;
inline constexpr int IDC_PITCH_KP_FIELD = 1040;
inline constexpr int IDC_PITCH_KI_FIELD = 1041;
inline constexpr int IDC_PITCH_KD_FIELD = 1042;
inline constexpr int IDC_PITCH_KDP_FIELD = 1142;
inline constexpr int IDC_PITCH_ANGLE_KP_FIELD = 1047;
inline constexpr int IDC_PITCH_ANGLE_KI_FIELD = 1043;
inline constexpr int IDC_PITCH_ANGLE_KD_FIELD = 1044;
inline constexpr int IDC_PITCH_ANGLE_DP_FIELD = 1062;
inline constexpr int IDC_PITCH_MAX_RATE_FIELD = 1049;
inline constexpr int IDC_PITCH_MAX_POWER_FIELD = 1093;
// Follows roll's 1108, but yaw is 1123, since 1110 is the status field.
inline constexpr int IDC_PITCH_ANGLE_COMPENSATION_FIELD = 1109;
inline constexpr int IDC_PITCH_TRACK_KP_FIELD = 1137;
inline constexpr int IDC_PITCH_TRACK_KI_FIELD = 1146;
inline constexpr int IDC_PITCH_TRACK_KD_FIELD = 1096;

// Group "Yaw Parameter".
inline constexpr int IDC_YAW_KT_FIELD = 1050;
inline constexpr int IDC_YAW_KP_FIELD = 1051;
inline constexpr int IDC_YAW_KI_FIELD = 1052;
inline constexpr int IDC_YAW_KD_FIELD = 1053;
inline constexpr int IDC_YAW_KDP_FIELD = 1143;
inline constexpr int IDC_YAW_ANGLE_KP_FIELD = 1079;
inline constexpr int IDC_YAW_ANGLE_KI_FIELD = 1078;
inline constexpr int IDC_YAW_ANGLE_KD_FIELD = 1080;
inline constexpr int IDC_YAW_ANGLE_DP_FIELD = 1100;
inline constexpr int IDC_YAW_MAX_RATE_FIELD = 1057;
inline constexpr int IDC_YAW_MAX_POWER_FIELD = 1097;
inline constexpr int IDC_YAW_ANGLE_COMPENSATION_FIELD = 1123;
inline constexpr int IDC_YAW_TRACK_KP_FIELD = 1138;
inline constexpr int IDC_YAW_TRACK_KI_FIELD = 1147;
inline constexpr int IDC_YAW_TRACK_KD_FIELD = 1106;

// The temperature control group.
inline constexpr int IDC_TEMPERATURE_KP_FIELD = 1090;
// The temperature gains go up in fours, 1090, 1094, 1098. The numbers between them are shared out:
// 1092 and 1096 are the roll and pitch track KD, 1093 and 1097 the pitch and yaw maximum power.
inline constexpr int IDC_TEMPERATURE_KI_FIELD = 1094;
inline constexpr int IDC_TEMPERATURE_KD_FIELD = 1098;
inline constexpr int IDC_TEMPERATURE_DP_FIELD = 1091;
inline constexpr int IDC_TEMPERATURE_TARGET_FIELD = 1095;
inline constexpr int IDC_TEMPERATURE_MAX_POWER_FIELD = 1099;
inline constexpr int IDC_TEMPERATURE_OUTPUT_FIELD = 1150;

// Group "Sensor Parameter".
inline constexpr int IDC_SENSOR_X_SIGN_CHECK = 1130;
inline constexpr int IDC_SENSOR_Y_SIGN_CHECK = 1131;
inline constexpr int IDC_SENSOR_Z_SIGN_CHECK = 1132;
inline constexpr int IDC_SENSOR_X_INDEX_LIST = 1005;
inline constexpr int IDC_SENSOR_Y_INDEX_LIST = 1006;
// The X and Y lists are 1005 and 1006, but Z is 1085; 1007 is the upload button.
inline constexpr int IDC_SENSOR_Z_INDEX_LIST = 1085;

// Group "Motor Parameter".
inline constexpr int IDC_MOTOR_1_POLE_PAIRS_FIELD = 1076;
inline constexpr int IDC_MOTOR_2_POLE_PAIRS_FIELD = 1081;
inline constexpr int IDC_MOTOR_3_POLE_PAIRS_FIELD = 1140;
// Motor and angle checks alternate in this list but form two separate runs: angles 1124 to 1126
// and motors 1127 to 1129. An angle check is thus its motor's number minus 3.
inline constexpr int IDC_MOTOR_1_REVERSE_CHECK = 1127;
inline constexpr int IDC_ANGLE_1_REVERSE_CHECK = 1124;
inline constexpr int IDC_MOTOR_2_REVERSE_CHECK = 1128;
inline constexpr int IDC_ANGLE_2_REVERSE_CHECK = 1125;
inline constexpr int IDC_MOTOR_3_REVERSE_CHECK = 1129;
inline constexpr int IDC_ANGLE_3_REVERSE_CHECK = 1126;

// The sixteen cells.
inline constexpr int IDC_CELL_00_FIELD = 1030;
inline constexpr int IDC_CELL_01_FIELD = 1031;
inline constexpr int IDC_CELL_02_FIELD = 1032;
// The cells are split over several runs, so cell n is not 1030 + n: that formula would give 1033
// here, the ACC X field.
inline constexpr int IDC_CELL_03_FIELD = 1058;
inline constexpr int IDC_CELL_04_FIELD = 1059;
inline constexpr int IDC_CELL_05_FIELD = 1067;
inline constexpr int IDC_CELL_06_FIELD = 1068;
inline constexpr int IDC_CELL_07_FIELD = 1069;
inline constexpr int IDC_CELL_08_FIELD = 1073;
inline constexpr int IDC_CELL_09_FIELD = 1082;
inline constexpr int IDC_CELL_10_FIELD = 1088;
inline constexpr int IDC_CELL_11_FIELD = 1089;
// Lower than cell 11's 1089, so sorting cells by number would put this one between cells 08 and
// 09.
inline constexpr int IDC_CELL_12_FIELD = 1074;
inline constexpr int IDC_CELL_13_FIELD = 1133;
inline constexpr int IDC_CELL_14_FIELD = 1134;
inline constexpr int IDC_CELL_15_FIELD = 1135;

// Beside the cells: motor powers, gimbal state and calibration code.
inline constexpr int IDC_POWER_1_FIELD = 1071;
inline constexpr int IDC_POWER_2_FIELD = 1072;
// The run 1071, 1072 breaks here because 1073 and 1074 are cells 08 and 12.
inline constexpr int IDC_POWER_3_FIELD = 1075;
inline constexpr int IDC_GIMBAL_STATE_FIELD = 1111;
inline constexpr int IDC_CALIBRATION_CODE_FIELD = 1113;
