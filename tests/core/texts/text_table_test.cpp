// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_table.h"

#include <gtest/gtest.h>

#include <string>

using namespace texts;

namespace {

// Compares what LookupText returns with texts written out here, in English and in Chinese. A
// TextCase pairs a number with the text expected in either language; the first test runs through a
// list of them, the second asks for numbers that must give an empty text. Both use EXPECT checks
// with the number as the message, so one run goes on past a mismatch and tells which entry each
// failure belongs to.
struct TextCase {
    int number;
    const char* english;
    const char* chinese;
};

TEST(TextTable, HoldsTheProgramsTextsInBothLanguages)
{
    // Some entries share their English text and differ in Chinese only: the three "Confirm To
    // Perform This Calibration ?" ask about the gimbal angle, the acceleration and the gyroscope.
    // Swapping two of them would pass in English and fail in Chinese. A %s is compared as plain
    // characters; in IDS_PORT_STALE_LOCK the user comes first and the file second in both
    // languages, so one argument order fits both.
    const TextCase cases[] = {
        {IDS_BLANK, " ", " "},
        {IDS_PORT_OPEN_FAILED, "Port Open Failed !", "串口打开失败!"},
        {IDS_GIMBAL_INITIALIZING, "Gimbal Initializing", "云台初始化"},
        {IDS_GIMBAL_PAUSED, "Gimbal Paused", "云台已暂停"},
        {IDS_CONDITIONS_NOT_SATISFIED, "Conditions Not Satisfied，Please Retry Later.", "校准条件不满足,请稍后重试。"},
        {IDS_COMMUNICATION_LOST, "Communication Lost !", "通信已断开！"},
        {IDS_PARAMETER_UPLOADING, "Parameter Is Uploading ...", "正在上传参数。。。"},
        {IDS_PARAMETER_DOWNLOAD_OK, "Parameter Download Ok", "参数下载成功。"},
        {IDS_ENTERING_FIRMWARE_UPGRADE_MODE, "Entering Firmware Upgrade Mode ...", "正在进入升级模式..."},
        {IDS_FIRMWARE_UPGRADE_STEP_ERROR, "Firmware Upgrade Step Error !", "升级步骤错误!"},
        {IDS_SAVING_TO_FLASH, "Saving Parameter To Flash ...", "正在烧写参数。。。"},
        {IDS_SENDING_TEST3, "Sending Test3 Cmd ...", "正在发送测试3命令。。。"},
        {IDS_SENDING_CAMERA_FOCUS, "Sending Camera Foucs Cmd ...", "正在发送对焦指令。。。"},
        {IDS_GIMBAL_RUN_FAILED, "Gimbal Run Failed", "启动云台指令发送失败！"},
        {IDS_GYRO_CALIBRATION_OK, "Gyro Calibration Ok", "陀螺仪校准成功。"},
        {IDS_CAMERA_PHOTO_OK, "Camera Photo Cmd Send Ok", "拍照指令发送成功"},
        {IDS_START_UPGRADE, "Start Upgrade", "开始升级"},
        {IDS_CLOSE_PORT, "Close Port", "停止调试"},
        {IDS_MOTOR_CALIBRATION_CAPTION, "Motor Calibration", "校准电机角度"},
        {IDS_GIMBAL_ANGLE_CALIBRATION_QUESTION, "Confirm To Perform This Calibration ?", "确定要校准云台角度？"},
        {IDS_YAW_MAX_POWER_TIP, "Desc:Normal Run Max Power\nRange:[0 100]", "名称:运行最大功率\n范围:[0 100]"},
        {IDS_TEMPERATURE_KD_TIP, "Desc:Temperature Control KD\nRange[0 255]", "名称:温度控制微分系数\n范围:[0 255]"},
        {IDS_PITCH_ANGLE_COMPENSATION_TIP, "Desc:VFC Roll 45 -> Pitch And Yaw Pid Gain Compensation\nRange:[0.0 10.0]",
         "名称:飞控滚转为45度时俯仰和指向PID增益补偿系数\n范围:[0.0 10.0]"},
        {IDS_SENDING_CAMERA_AUX3, "Sending Camera AUX3 Cmd ...", "正在发送AUX3指令。。。"},
        {IDS_PITCH_TRACK_KI_TIP, "Desc:Object Tracking Gain KI\nRange:[0 255]", "名称:目标跟踪积分系数\n范围:[0 255]"},
        {IDS_OPEN_PARAMETER_FILE_OK, "Open Parameter From File Ok", "参数文件打开成功"},
        {IDS_ACC_ADVANCED_CALIBRATION_RUNNING, "Acc Advanced Calibration Running ...", "正在校准加速度计。。。"},
        {IDS_ACC_ADVANCED_CALIBRATION_QUESTION, "Confirm To Perform This Calibration ?", "确定要校准加速度？"},
        {IDS_GYRO_ADVANCED_CALIBRATION_OK, "Gyro Calibration Ok", "陀螺仪校准成功。"},
        {IDS_GYRO_ADVANCED_CALIBRATION_QUESTION, "Confirm To Perform This Calibration ?", "确定要校准陀螺仪？"},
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
        {IDS_PARAMETER_FILE_NO_SECTION, "Not A Parameter File: No [Param] Section !", "不是参数文件：没有[Param]段!"},
        {IDS_PARAMETER_FILE_NO_KNOWN_KEY, "Not A Parameter File: No Known Key !", "不是参数文件：没有可识别的参数!"},
    };
    for (const TextCase& c : cases) {
        // The comparison is byte for byte up to the terminating null, so the full-width comma in
        // "Not Satisfied，Please" and the line breaks in the tips count too.
        EXPECT_STREQ(LookupText(c.number, Language::English), c.english) << c.number;
        EXPECT_STREQ(LookupText(c.number, Language::Chinese), c.chinese) << c.number;
    }
}

TEST(TextTable, NumbersWithoutAnEntryGiveAnEmptyText)
{
    // -1 lies below the 16-bit numbers that the test of the names walks through. A number given to
    // a new text must leave this list: a text at 130, say, would fail here in each language that
    // has it.
    for (int number : {-1, 0, 1, 102, 130, 154, 176, 177, 202, 203, 206, 207, 228, 233, 259, 300, 1000}) {
        // EXPECT_STREQ tells a null pointer from "", so the lookup has to return a real empty
        // string. The test of the names relies on this when it dereferences the result unchecked.
        EXPECT_STREQ(LookupText(number, Language::English), "") << number;
        EXPECT_STREQ(LookupText(number, Language::Chinese), "") << number;
    }
}

}  // namespace
