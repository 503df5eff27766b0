// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_table.h"

#include <gtest/gtest.h>

#include <string>

using namespace texts;

namespace {

struct TextCase {
    int number;
    const char* english;
    const char* chinese;
};

TEST(TextTable, HoldsTheProgramsTextsInBothLanguages)
{
    const TextCase cases[] = {
        {131, " ", " "},
        {132, "Port Open Failed !", "串口打开失败!"},
        {133, "Gimbal Initializing", "云台初始化"},
        {136, "Gimbal Paused", "云台已暂停"},
        {137, "Conditions Not Satisfied，Please Retry Later.", "校准条件不满足,请稍后重试。"},
        {138, "Communication Lost !", "通信已断开！"},
        {139, "Parameter Is Uploading ...", "正在上传参数。。。"},
        {142, "Parameter Download Ok", "参数下载成功。"},
        {143, "Entering Firmware Upgrade Mode ...", "正在进入升级模式..."},
        {147, "Firmware Upgrade Step Error !", "升级步骤错误!"},
        {148, "Saving Parameter To Flash ...", "正在烧写参数。。。"},
        {152, "Sending Test3 Cmd ...", "正在发送测试3命令。。。"},
        {162, "Sending Camera Foucs Cmd ...", "正在发送对焦指令。。。"},
        {165, "Gimbal Run Failed", "启动云台指令发送失败！"},
        {178, "Gyro Calibration Ok", "陀螺仪校准成功。"},
        {184, "Camera Photo Cmd Send Ok", "拍照指令发送成功"},
        {196, "Start Upgrade", "开始升级"},
        {199, "Close Port", "停止调试"},
        {200, "Motor Calibration", "校准电机角度"},
        {205, "Confirm To Perform This Calibration ?", "确定要校准云台角度？"},
        {212, "Desc:Normal Run Max Power\nRange:[0 100]", "名称:运行最大功率\n范围:[0 100]"},
        {215, "Desc:Temperature Control KD\nRange[0 255]", "名称:温度控制微分系数\n范围:[0 255]"},
        {223, "Desc:VFC Roll 45 -> Pitch And Yaw Pid Gain Compensation\nRange:[0.0 10.0]",
         "名称:飞控滚转为45度时俯仰和指向PID增益补偿系数\n范围:[0.0 10.0]"},
        {236, "Sending Camera AUX3 Cmd ...", "正在发送AUX3指令。。。"},
        {244, "Desc:Object Tracking Gain KI\nRange:[0 255]", "名称:目标跟踪积分系数\n范围:[0 255]"},
        {246, "Open Parameter From File Ok", "参数文件打开成功"},
        {249, "Acc Advanced Calibration Running ...", "正在校准加速度计。。。"},
        {251, "Confirm To Perform This Calibration ?", "确定要校准加速度？"},
        {253, "Gyro Calibration Ok", "陀螺仪校准成功。"},
        {256, "Confirm To Perform This Calibration ?", "确定要校准陀螺仪？"},
    };
    for (const TextCase& c : cases) {
        EXPECT_STREQ(LookupText(c.number, Language::English), c.english) << c.number;
        EXPECT_STREQ(LookupText(c.number, Language::Chinese), c.chinese) << c.number;
    }
}

TEST(TextTable, NumbersWithoutAnEntryGiveAnEmptyText)
{
    for (int number : {-1, 0, 1, 102, 130, 154, 176, 177, 202, 203, 206, 207, 228, 233, 259, 300, 1000}) {
        EXPECT_STREQ(LookupText(number, Language::English), "") << number;
        EXPECT_STREQ(LookupText(number, Language::Chinese), "") << number;
    }
}

} // namespace
