// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_table.h"

#include <algorithm>
#include <iterator>

namespace texts {

namespace {

// Turns a text number and a language into the string to show, from one constant table compiled
// into the program. Each row pairs a number from text_ids.h with its English and Chinese wording.
// The rows must rise strictly by number because LookupText finds a row by binary search;
// IsSortedByNumber checks this during compilation, so a misplaced row stops the build instead of
// making texts unfindable at run time. Nothing here changes after compilation, so lookups need no
// set-up and can come in any order. A number without a row gives an empty string.
struct NumberedText {
    // The key of the sort and the search. Numbers may skip, so a row's position cannot be worked
    // out from its number: 131 is at index 0, but 154 has no row, and 155 therefore stands at
    // index 23 rather than 24. A new row goes between its numeric neighbours, whatever group of
    // texts it belongs to, not simply at the end.
    int number;
    // A text may hold "%s" places, which FillText fills in order. Both wordings of a row must
    // therefore have the same places in the same order: IDS_RECORDING_STATE takes the file's name,
    // the seconds and then the lines in either language. A translation that turned two places
    // round would show the values swapped, and neither the compiler nor the sort check would
    // notice.
    const char* english;
    // LookupText hands this out as it stands and does not fall back to English. A row written with
    // only a number and an English text would still be valid C++ and would leave this pointer
    // null, so each new row needs both wordings, even where they are the same, as in the IDS_BLANK
    // row.
    const char* chinese;
};

// Sorted by number.
constexpr NumberedText kTexts[] = {
    {IDS_BLANK, " ", " "},
    {IDS_PORT_OPEN_FAILED, "Port Open Failed !", "串口打开失败!"},
    {IDS_GIMBAL_INITIALIZING, "Gimbal Initializing", "云台初始化"},
    {IDS_GIMBAL_RUNNING, "Gimbal Running", "云台已开启"},
    {IDS_GIMBAL_STOPPED, "Gimbal Stopped", "云台已停止"},
    {IDS_GIMBAL_PAUSED, "Gimbal Paused", "云台已暂停"},
    {IDS_CONDITIONS_NOT_SATISFIED, "Conditions Not Satisfied，Please Retry Later.", "校准条件不满足,请稍后重试。"},
    {IDS_COMMUNICATION_LOST, "Communication Lost !", "通信已断开！"},
    {IDS_PARAMETER_UPLOADING, "Parameter Is Uploading ...", "正在上传参数。。。"},
    {IDS_PARAMETER_UPLOAD_OK, "Parameter Upload Ok", "参数上传成功。"},
    {IDS_PARAMETER_DOWNLOADING, "Parameter Is Downloading ...", "正在下载参数。。。"},
    {IDS_PARAMETER_DOWNLOAD_OK, "Parameter Download Ok", "参数下载成功。"},
    {IDS_ENTERING_FIRMWARE_UPGRADE_MODE, "Entering Firmware Upgrade Mode ...", "正在进入升级模式..."},
    {IDS_FIRMWARE_UPGRADE_OK, "Firmware Upgrade Ok", "升级成功!"},
    {IDS_FIRMWARE_UPGRADING, "Firmware Upgrading ...", "正在升级..."},
    {IDS_DEVICE_TYPE_ERROR, "Device Type Error !", "设备类型错误!"},
    {IDS_FIRMWARE_UPGRADE_STEP_ERROR, "Firmware Upgrade Step Error !", "升级步骤错误!"},
    {IDS_SAVING_TO_FLASH, "Saving Parameter To Flash ...", "正在烧写参数。。。"},
    {IDS_SENDING_GIMBAL_RUN, "Sending Gimbal Run Cmd ...", "正在发送启动云台指令。。。"},
    {IDS_SENDING_GIMBAL_STOP, "Sending Gimbal Stop Cmd ...", "正在发送停止云台指令。。。"},
    {IDS_MOTOR_CALIBRATION_RUNNING, "Motor Calibration Running ...", "正在校准电机角度。。。"},
    {IDS_SENDING_TEST3, "Sending Test3 Cmd ...", "正在发送测试3命令。。。"},
    {IDS_GIMBAL_ANGLE_CALIBRATION_RUNNING, "Gimbal Calibration Running ...", "正在校准云台角度。。。"},
    {IDS_SENDING_TEST1, "Sending Test1 Cmd ...", "正在发送测试1命令。。。"},
    {IDS_SENDING_TEST2, "Sending Test2 Cmd ...", "正在发送测试2命令。。。"},
    {IDS_SENDING_CAMERA_PHOTO, "Sending Camera Photo Cmd ...", "正在发送拍照指令。。。"},
    {IDS_SENDING_CAMERA_VIDEO, "Sending Camera Video Cmd ...", "正在发送录像指令。。。"},
    {IDS_SENDING_CAMERA_ZOOM_IN, "Sending Camera Zoom In Cmd ...", "正在发送放大指令。。。"},
    {IDS_SENDING_CAMERA_ZOOM_OUT, "Sending Camera Zoom Out Cmd ...", "正在发送缩小指令。。。"},
    {IDS_SENDING_CAMERA_ZOOM_STOP, "Sending Camera Zoom Stop Cmd ...", "正在发送停止指令。。。"},
    {IDS_SENDING_CAMERA_FOCUS, "Sending Camera Foucs Cmd ...", "正在发送对焦指令。。。"},
    {IDS_GYRO_CALIBRATION_RUNNING, "Gyro Calibration Running ...", "正在校准陀螺仪。。。"},
    {IDS_GIMBAL_RUN_OK, "Gimbal Run Ok", "启动云台指令发送成功。"},
    {IDS_GIMBAL_RUN_FAILED, "Gimbal Run Failed", "启动云台指令发送失败！"},
    {IDS_GIMBAL_STOP_OK, "Gimbal Stop Ok", "停止云台指令发送成功。"},
    {IDS_GIMBAL_STOP_FAILED, "Gimbal Stop Failed", "停止云台指令发送失败！"},
    {IDS_SAVE_TO_FLASH_OK, "Save Parameter To Flash Ok", "参数烧写成功。"},
    {IDS_SAVE_TO_FLASH_FAILED, "Save Parameter To Flash Failed", "参数烧写失败！"},
    {IDS_MOTOR_CALIBRATION_OK, "Motor Calibration Ok", "电机角度校准成功。"},
    {IDS_MOTOR_CALIBRATION_FAILED, "Motor Calibration Failed", "电机角度校准失败！"},
    {IDS_TEST3_OK, "Test3 Cmd Send Ok", "测试3指令发送成功。"},
    {IDS_TEST3_FAILED, "Test3 Cmd Send Failed", "测试3指令发送失败！"},
    {IDS_GIMBAL_ANGLE_CALIBRATION_OK, "Gimbal Angle Calibration Ok", "云台角度校准成功。"},
    {IDS_GIMBAL_ANGLE_CALIBRATION_FAILED, "Gimbal Angle Calibration Failed", "云台角度校准失败！"},
    {IDS_GYRO_CALIBRATION_OK, "Gyro Calibration Ok", "陀螺仪校准成功。"},
    {IDS_GYRO_CALIBRATION_FAILED, "Gyro Calibration Failed", "陀螺仪校准失败！"},
    {IDS_TEST1_OK, "Test1 Cmd Send Ok", "测试1指令发送成功。"},
    {IDS_TEST1_FAILED, "Test1 Cmd Send Failed", "测试1指令发送失败！"},
    {IDS_TEST2_OK, "Test2 Cmd Send Ok", "测试2指令发送成功。"},
    {IDS_TEST2_FAILED, "Test2 Cmd Send Failed", "测试2指令发送失败！"},
    {IDS_CAMERA_PHOTO_OK, "Camera Photo Cmd Send Ok", "拍照指令发送成功"},
    {IDS_CAMERA_PHOTO_FAILED, "Camera Photo Cmd Send Failed", "拍照指令发送失败"},
    {IDS_CAMERA_VIDEO_OK, "Camera Video Cmd Send Ok", "录像指令发送成功"},
    {IDS_CAMERA_VIDEO_FAILED, "Camera Video Cmd Send Failed", "录像指令发送失败"},
    {IDS_CAMERA_ZOOM_IN_OK, "Camera Zoom In Cmd Send Ok", "放大指令发送成功"},
    {IDS_CAMERA_ZOOM_IN_FAILED, "Camera Zoom In Cmd Send Failed", "放大指令发送失败"},
    {IDS_CAMERA_ZOOM_OUT_OK, "Camera Zoom Out Cmd Send Ok", "缩小指令发送成功"},
    {IDS_CAMERA_ZOOM_OUT_FAILED, "Camera Zoom Out Cmd Send Failed", "缩小指令发送失败"},
    {IDS_CAMERA_ZOOM_STOP_OK, "Camera Zoom Stop Cmd Send Ok", "停止指令发送成功"},
    {IDS_CAMERA_ZOOM_STOP_FAILED, "Camera Zoom Stop Cmd Send Failed", "停止指令发送失败"},
    {IDS_CAMERA_FOCUS_OK, "Camera Foucs Cmd Send Ok", "对焦指令发送成功"},
    {IDS_CAMERA_FOCUS_FAILED, "Camera Foucs Cmd Send Failed", "对焦指令发送失败"},
    {IDS_START_UPGRADE, "Start Upgrade", "开始升级"},
    {IDS_STOP_UPGRADE, "Stop Upgrade", "停止升级"},
    {IDS_OPEN_PORT, "Open Port", "开始调试"},
    {IDS_CLOSE_PORT, "Close Port", "停止调试"},
    {IDS_MOTOR_CALIBRATION_CAPTION, "Motor Calibration", "校准电机角度"},
    {IDS_MOTOR_CALIBRATION_QUESTION, "Confirm To Perform This Calibration ?", "确定要校准电机角度？"},
    {IDS_GIMBAL_ANGLE_CALIBRATION_CAPTION, "Gimbal Angle Calibration", "校准云台角度"},
    {IDS_GIMBAL_ANGLE_CALIBRATION_QUESTION, "Confirm To Perform This Calibration ?", "确定要校准云台角度？"},
    {IDS_GYRO_CALIBRATION_CAPTION, "Gyro Calibration", "校准陀螺仪"},
    {IDS_GYRO_CALIBRATION_QUESTION, "Confirm To Perform This Calibration ?", "确定要校准陀螺仪？"},
    {IDS_ROLL_MAX_POWER_TIP, "Desc:Normal Run Max Power\nRange:[0 100]", "名称:运行最大功率\n范围:[0 100]"},
    {IDS_PITCH_MAX_POWER_TIP, "Desc:Normal Run Max Power\nRange:[0 100]", "名称:运行最大功率\n范围:[0 100]"},
    {IDS_YAW_MAX_POWER_TIP, "Desc:Normal Run Max Power\nRange:[0 100]", "名称:运行最大功率\n范围:[0 100]"},
    {IDS_TEMPERATURE_KP_TIP, "Desc:Temperature Control KP\nRange:[0 255]", "名称:温度控制比例系数\n范围:[0 255]"},
    {IDS_TEMPERATURE_KI_TIP, "Desc:Temperature Control KI\nRange:[0 255]", "名称:温度控制积分系数\n范围:[0 255]"},
    {IDS_TEMPERATURE_KD_TIP, "Desc:Temperature Control KD\nRange[0 255]", "名称:温度控制微分系数\n范围:[0 255]"},
    {IDS_TEMPERATURE_DP_TIP, "Desc:Temperature Control DP\nRange:[0 255]", "名称:温度控制微分参数\n范围:[0 255]"},
    {IDS_TEMPERATURE_TARGET_TIP, "Desc:Temperature Control Target\nRange:[0 255]",
     "名称:温度控制设定温度\n范围:[0 255]"},
    {IDS_TEMPERATURE_MAX_POWER_TIP, "Desc:Temperature Control Max Power\nRange:[0 100]",
     "名称:温度控制最大功率\n范围:[0 100]"},
    {IDS_ROLL_TRACK_KD_TIP, "Desc:Object Tracking Gain KD\nRange:[0 255]", "名称:目标跟踪微分系数\n范围:[0 255]"},
    {IDS_PITCH_TRACK_KD_TIP, "Desc:Object Tracking Gain KD\nRange:[0 255]", "名称:目标跟踪微分系数\n范围:[0 255]"},
    {IDS_YAW_TRACK_KD_TIP, "Desc:Object Tracking Gain KD\nRange:[0 255]", "名称:目标跟踪微分系数\n范围:[0 255]"},
    {IDS_ROLL_ANGLE_COMPENSATION_TIP, "Desc:Camera Pitch 90 -> Roll Pid Gain Compensation\nRange:[0.0 10.0]",
     "名称:相机俯仰为90度时滚转PID增益补偿系数\n范围:[0.0 10.0]"},
    {IDS_PITCH_ANGLE_COMPENSATION_TIP, "Desc:VFC Roll 45 -> Pitch And Yaw Pid Gain Compensation\nRange:[0.0 10.0]",
     "名称:飞控滚转为45度时俯仰和指向PID增益补偿系数\n范围:[0.0 10.0]"},
    {IDS_YAW_ANGLE_COMPENSATION_TIP, "Desc:Camera Pitch 90 -> Yaw Pid Gain Compensation\nRange:[0.0 10.0]",
     "名称:相机俯仰为90度时指向PID增益补偿系数\n范围:[0.0 10.0]"},
    {IDS_ROLL_TRACK_KP_TIP, "Desc:Object Tracking Gain KP\nRange:[0 255]", "名称:目标跟踪比例系数\n范围:[0 255]"},
    {IDS_PITCH_TRACK_KP_TIP, "Desc:Object Tracking Gain KP\nRange:[0 255]", "名称:目标跟踪比例系数\n范围:[0 255]"},
    {IDS_YAW_TRACK_KP_TIP, "Desc:Object Tracking Gain KP\nRange:[0 255]", "名称:目标跟踪比例系数\n范围:[0 255]"},
    {IDS_SENDING_CAMERA_AUX1, "Sending Camera AUX1 Cmd ...", "正在发送AUX1指令。。。"},
    {IDS_SENDING_CAMERA_AUX2, "Sending Camera AUX2 Cmd ...", "正在发送AUX2指令。。。"},
    {IDS_SENDING_CAMERA_AUX3, "Sending Camera AUX3 Cmd ...", "正在发送AUX3指令。。。"},
    {IDS_CAMERA_AUX1_OK, "Camera AUX1 Cmd Send Ok", "AUX1指令发送成功"},
    {IDS_CAMERA_AUX1_FAILED, "Camera AUX1 Cmd Send Failed", "AUX1指令发送失败"},
    {IDS_CAMERA_AUX2_OK, "Camera AUX2 Cmd Send Ok", "AUX2指令发送成功"},
    {IDS_CAMERA_AUX2_FAILED, "Camera AUX2 Cmd Send Failed", "AUX2指令发送失败"},
    {IDS_CAMERA_AUX3_OK, "Camera AUX3 Cmd Send Ok", "AUX3指令发送成功"},
    {IDS_CAMERA_AUX3_FAILED, "Camera AUX3 Cmd Send Failed", "AUX3指令发送失败"},
    {IDS_ROLL_TRACK_KI_TIP, "Desc:Object Tracking Gain KI\nRange:[0 255]", "名称:目标跟踪积分系数\n范围:[0 255]"},
    {IDS_PITCH_TRACK_KI_TIP, "Desc:Object Tracking Gain KI\nRange:[0 255]", "名称:目标跟踪积分系数\n范围:[0 255]"},
    {IDS_YAW_TRACK_KI_TIP, "Desc:Object Tracking Gain KI\nRange:[0 255]", "名称:目标跟踪积分系数\n范围:[0 255]"},
    {IDS_OPEN_PARAMETER_FILE_OK, "Open Parameter From File Ok", "参数文件打开成功"},
    {IDS_ACC_ADVANCED_CALIBRATION_OK, "Acc Calibration Ok", "加速度计校准成功。"},
    {IDS_ACC_ADVANCED_CALIBRATION_FAILED, "Acc Calibration Failed", "加速度计校准失败！"},
    {IDS_ACC_ADVANCED_CALIBRATION_RUNNING, "Acc Advanced Calibration Running ...", "正在校准加速度计。。。"},
    {IDS_ACC_ADVANCED_CALIBRATION_CAPTION, "Acc Advanced Calibration", "加速度高级校准"},
    {IDS_ACC_ADVANCED_CALIBRATION_QUESTION, "Confirm To Perform This Calibration ?", "确定要校准加速度？"},
    {IDS_GYRO_ADVANCED_CALIBRATION_RUNNING, "Gyro Calibration Running ...", "正在校准陀螺仪。。。"},
    {IDS_GYRO_ADVANCED_CALIBRATION_OK, "Gyro Calibration Ok", "陀螺仪校准成功。"},
    {IDS_GYRO_ADVANCED_CALIBRATION_FAILED, "Gyro Calibration Failed", "陀螺仪校准失败！"},
    {IDS_GYRO_ADVANCED_CALIBRATION_CAPTION, "Gyro Calibration", "校准陀螺仪"},
    {IDS_GYRO_ADVANCED_CALIBRATION_QUESTION, "Confirm To Perform This Calibration ?", "确定要校准陀螺仪？"},
    // Parameter files that cannot be written or read are reported rather than passed over.
    {IDS_SAVE_PARAMETER_FILE_FAILED, "Save Parameter To File Failed !", "参数文件保存失败!"},
    {IDS_OPEN_PARAMETER_FILE_FAILED, "Open Parameter From File Failed !", "参数文件打开失败!"},
    // A file handed to the program that it cannot take: not a parameter file or an image, or an
    // image that is not there.
    {IDS_FILE_TYPE_NOT_SUPPORTED, "File Type Not Supported !", "不支持的文件类型!"},
    {IDS_FIRMWARE_FILE_NOT_FOUND, "Firmware File Not Found !", "固件文件不存在!"},
    // Why a port cannot be opened, and what the user can do about it.
    {IDS_PORT_MISSING, "Device Not Found.\nPlug It In Or Choose Another Port.",
     "找不到设备。\n请插好设备或选择其他串口。"},
    {IDS_PORT_BUSY, "Another Program Is Using The Port.", "串口正被其他程序占用。"},
    {IDS_PORT_BUSY_BY, "The Port Is In Use By:\n%s", "串口正被以下程序占用：\n%s"},
    {IDS_PORT_NOT_PERMITTED, "No Permission To Use The Port.", "没有使用该串口的权限。"},
    {IDS_PORT_NOT_PERMITTED_JOIN, "No Permission To Use The Port:\nJoin Group %s, Then Log In Again.",
     "没有使用该串口的权限：\n请加入%s组，然后重新登录。"},
    {IDS_PORT_STALE_LOCK, "Stale Lock File Of User %s:\n%s\nAsk An Administrator To Remove It.",
     "用户%s遗留的失效锁文件：\n%s\n请管理员删除该文件。"},
    {IDS_PORT_SYSTEM_ERROR, "System Error: %s", "系统错误：%s"},
    {IDS_PORT_LOST_WAITING, "Port Lost, Waiting For It ...", "串口断开，等待重连。。。"},
    {IDS_PORT_RECONNECTED, "Port Back, Downloading ...", "串口已重连，下载参数。。。"},
    {IDS_LIVE_PLOT_TITLE, "Live Plot", "实时曲线"},
    {IDS_PLOT_GROUP_ATTITUDE, "Attitude", "姿态"},
    {IDS_PLOT_GROUP_COMMON_GYRO, "Gyro GYRX-GYRZ", "陀螺仪 GYRX-GYRZ"},
    {IDS_PLOT_GROUP_ACCELEROMETER, "Accelerometer", "加速度"},
    {IDS_PLOT_GROUP_STATUS_GYRO, "Gyro X-Z", "陀螺仪X-Z"},
    {IDS_PLOT_GROUP_ANGLES, "Gimbal Angle", "云台角度"},
    {IDS_PLOT_GROUP_POWERS, "Power", "功率"},
    {IDS_PLOT_GROUP_TEMPERATURE, "Temperature", "温度"},
    {IDS_PLOT_GROUP_TEMPERATURE_OUTPUT, "Temperature Control Output", "温控输出"},
    {IDS_PLOT_TIME_WINDOW, "Time Window", "时间窗口"},
    {IDS_PLOT_PAUSE, "Pause", "暂停"},
    {IDS_PLOT_RESUME, "Resume", "继续"},
    {IDS_PLOT_AUTOMATIC_RANGE, "Automatic Y Range", "自动纵轴范围"},
    {IDS_PLOT_SAVE_PICTURE, "Save Picture…", "保存图片…"},
    {IDS_PLOT_SAVE_DATA, "Save Data…", "保存数据…"},
    {IDS_RECORDING_STATE, "Recording %s: %s s, %s Lines", "正在记录 %s：%s 秒，%s 行"},
    {IDS_RECORDING_OFF, "Not Recording", "未在记录"},
    {IDS_RECORDING_WRITE_FAILED, "Recording Failed, Stopped !", "记录失败，已停止！"},
    {IDS_PLOT_FILE_WRITE_FAILED, "File Write Failed !", "文件写入失败！"},
    {IDS_CHANGED_NOT_ON_GIMBAL, "changed, not yet on the gimbal", "已修改，尚未写入云台"},
    {IDS_UNSENT_CHANGES_COUNT, "Unsent Changes: %s", "未上传修改: %s"},
    {IDS_UNSENT_CHANGES_CAPTION, "Unsent Changes", "未上传的修改"},
    {IDS_CLOSE_WITH_UNSENT_CHANGES, "Changed Parameters Are Not Yet On The Gimbal.\nClose Anyway ?",
     "修改的参数尚未上传到云台。\n仍然关闭？"},
    {IDS_UPGRADE_WITH_UNSENT_CHANGES, "Changed Parameters Are Not Yet On The Gimbal.\nStart Upgrade Anyway ?",
     "修改的参数尚未上传到云台。\n仍然开始升级？"},
    {IDS_FRAME_SENDING_NOT_STARTED, "Frame Sending Could Not Start !", "数据发送无法启动！"},
    {IDS_PORT_BAD_LOCK, "Bad Lock File Of User %s:\n%s\nAsk An Administrator To Remove It.",
     "用户%s的异常锁文件：\n%s\n请管理员删除该文件。"},
    {IDS_PORT_NOTE_SYSTEM_CONSOLE, "system console", "系统控制台"},
    {IDS_PORT_NOTE_NO_DEVICE, "no device", "无设备"},
    {IDS_OPEN_SYSTEM_PORT, "%s Belongs To The System (%s).\nOpen It Anyway ?", "%s属于系统（%s）。\n仍然打开？"},
};

// Compares each row with the one before it. Strictly rising neighbours are enough to prove the
// whole table sorted and free of duplicates, since "less than" carries over from pair to pair.
// Being constexpr is what lets the static_assert below evaluate it, so it can use only what the
// compiler can evaluate, and kTexts has to stay constexpr as well.
constexpr bool IsSortedByNumber()
{
    // Starts at 1 so that i - 1 is a valid index in the first comparison, 131 against 132. An
    // equal number fails just as a falling one does: two rows numbered 133 would give 133 >= 133
    // and end the check with false. A gap such as 153 followed by 155 passes.
    for (std::size_t i = 1; i < std::size(kTexts); ++i)
        if (kTexts[i - 1].number >= kTexts[i].number)
            return false;
    // Reached only when no pair failed. A table of one row would also end up here, as the loop
    // would have nothing to compare.
    return true;
}
// std::lower_bound requires sorted input and does not check it. With a row out of place the search
// could stop at the wrong row, and LookupText would then return an empty string for a text that is
// in the table. With a number entered twice it would find the first of the two rows, and the
// second would never be shown. The check costs nothing at run time.
static_assert(IsSortedByNumber(), "the lookup needs the texts sorted by number, each once");

}  // namespace

// The result points to a string literal, so it stays valid for the whole run and the caller must
// not free it. Any "%s" places are still unfilled. An empty result means that the number has no
// row, which differs from IDS_BLANK, whose text is one space: a caller can tell a deliberate blank
// from an unknown number by the length.
const char* LookupText(int number, Language language)
{
    // Halves the range until it reaches the first row whose number is not below the wanted one.
    // That is the wanted row if there is one, otherwise the next higher row or the end: 140 stops
    // at its own row, 154 at the row of 155, 100 at the first row, and 1000 at the end. The
    // comparison takes the row first and the plain number second, the order in which lower_bound
    // calls it, so no dummy NumberedText has to be built for the search.
    const auto found = std::lower_bound(std::begin(kTexts), std::end(kTexts), number,
                                        [](const NumberedText& text, int n) { return text.number < n; });
    // The end test has to come first: for a number above the last row's, 473, found points past
    // the table and must not be read. The second test catches the gaps; without it, asking for 154
    // would return the text of 155.
    if (found == std::end(kTexts) || found->number != number)
        return "";
    // Every value other than Chinese gets the English wording, so a language added to the enum
    // would show English until it has its own member in NumberedText and its own case here.
    return language == Language::Chinese ? found->chinese : found->english;
}

}  // namespace texts
