// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_table.h"

#include <algorithm>
#include <iterator>

namespace texts {

namespace {

struct NumberedText {
    int number;
    const char* english;
    const char* chinese;
};

// Sorted by number.
constexpr NumberedText kTexts[] = {
    {131, " ", " "},
    {132, "Port Open Failed !", "串口打开失败!"},
    {133, "Gimbal Initializing", "云台初始化"},
    {134, "Gimbal Running", "云台已开启"},
    {135, "Gimbal Stopped", "云台已停止"},
    {136, "Gimbal Paused", "云台已暂停"},
    {137, "Conditions Not Satisfied，Please Retry Later.", "校准条件不满足,请稍后重试。"},
    {138, "Communication Lost !", "通信已断开！"},
    {139, "Parameter Is Uploading ...", "正在上传参数。。。"},
    {140, "Parameter Upload Ok", "参数上传成功。"},
    {141, "Parameter Is Downloading ...", "正在下载参数。。。"},
    {142, "Parameter Download Ok", "参数下载成功。"},
    {143, "Entering Firmware Upgrade Mode ...", "正在进入升级模式..."},
    {144, "Firmware Upgrade Ok", "升级成功!"},
    {145, "Firmware Upgrading ...", "正在升级..."},
    {146, "Device Type Error !", "设备类型错误!"},
    {147, "Firmware Upgrade Step Error !", "升级步骤错误!"},
    {148, "Saving Parameter To Flash ...", "正在烧写参数。。。"},
    {149, "Sending Gimbal Run Cmd ...", "正在发送启动云台指令。。。"},
    {150, "Sending Gimbal Stop Cmd ...", "正在发送停止云台指令。。。"},
    {151, "Motor Calibration Running ...", "正在校准电机角度。。。"},
    {152, "Sending Test3 Cmd ...", "正在发送测试3命令。。。"},
    {153, "Gimbal Calibration Running ...", "正在校准云台角度。。。"},
    {155, "Sending Test1 Cmd ...", "正在发送测试1命令。。。"},
    {156, "Sending Test2 Cmd ...", "正在发送测试2命令。。。"},
    {157, "Sending Camera Photo Cmd ...", "正在发送拍照指令。。。"},
    {158, "Sending Camera Video Cmd ...", "正在发送录像指令。。。"},
    {159, "Sending Camera Zoom In Cmd ...", "正在发送放大指令。。。"},
    {160, "Sending Camera Zoom Out Cmd ...", "正在发送缩小指令。。。"},
    {161, "Sending Camera Zoom Stop Cmd ...", "正在发送停止指令。。。"},
    {162, "Sending Camera Foucs Cmd ...", "正在发送对焦指令。。。"},
    {163, "Gyro Calibration Running ...", "正在校准陀螺仪。。。"},
    {164, "Gimbal Run Ok", "启动云台指令发送成功。"},
    {165, "Gimbal Run Failed", "启动云台指令发送失败！"},
    {166, "Gimbal Stop Ok", "停止云台指令发送成功。"},
    {167, "Gimbal Stop Failed", "停止云台指令发送失败！"},
    {168, "Save Parameter To Flash Ok", "参数烧写成功。"},
    {169, "Save Parameter To Flash Failed", "参数烧写失败！"},
    {170, "Motor Calibration Ok", "电机角度校准成功。"},
    {171, "Motor Calibration Failed", "电机角度校准失败！"},
    {172, "Test3 Cmd Send Ok", "测试3指令发送成功。"},
    {173, "Test3 Cmd Send Failed", "测试3指令发送失败！"},
    {174, "Gimbal Angle Calibration Ok", "云台角度校准成功。"},
    {175, "Gimbal Angle Calibration Failed", "云台角度校准失败！"},
    {178, "Gyro Calibration Ok", "陀螺仪校准成功。"},
    {179, "Gyro Calibration Failed", "陀螺仪校准失败！"},
    {180, "Test1 Cmd Send Ok", "测试1指令发送成功。"},
    {181, "Test1 Cmd Send Failed", "测试1指令发送失败！"},
    {182, "Test2 Cmd Send Ok", "测试2指令发送成功。"},
    {183, "Test2 Cmd Send Failed", "测试2指令发送失败！"},
    {184, "Camera Photo Cmd Send Ok", "拍照指令发送成功"},
    {185, "Camera Photo Cmd Send Failed", "拍照指令发送失败"},
    {186, "Camera Video Cmd Send Ok", "录像指令发送成功"},
    {187, "Camera Video Cmd Send Failed", "录像指令发送失败"},
    {188, "Camera Zoom In Cmd Send Ok", "放大指令发送成功"},
    {189, "Camera Zoom In Cmd Send Failed", "放大指令发送失败"},
    {190, "Camera Zoom Out Cmd Send Ok", "缩小指令发送成功"},
    {191, "Camera Zoom Out Cmd Send Failed", "缩小指令发送失败"},
    {192, "Camera Zoom Stop Cmd Send Ok", "停止指令发送成功"},
    {193, "Camera Zoom Stop Cmd Send Failed", "停止指令发送失败"},
    {194, "Camera Foucs Cmd Send Ok", "对焦指令发送成功"},
    {195, "Camera Foucs Cmd Send Failed", "对焦指令发送失败"},
    {196, "Start Upgrade", "开始升级"},
    {197, "Stop Upgrade", "停止升级"},
    {198, "Open Port", "开始调试"},
    {199, "Close Port", "停止调试"},
    {200, "Motor Calibration", "校准电机角度"},
    {201, "Confirm To Perform This Calibration ?", "确定要校准电机角度？"},
    {204, "Gimbal Angle Calibration", "校准云台角度"},
    {205, "Confirm To Perform This Calibration ?", "确定要校准云台角度？"},
    {208, "Gyro Calibration", "校准陀螺仪"},
    {209, "Confirm To Perform This Calibration ?", "确定要校准陀螺仪？"},
    {210, "Desc:Normal Run Max Power\nRange:[0 100]", "名称:运行最大功率\n范围:[0 100]"},
    {211, "Desc:Normal Run Max Power\nRange:[0 100]", "名称:运行最大功率\n范围:[0 100]"},
    {212, "Desc:Normal Run Max Power\nRange:[0 100]", "名称:运行最大功率\n范围:[0 100]"},
    {213, "Desc:Temperature Control KP\nRange:[0 255]", "名称:温度控制比例系数\n范围:[0 255]"},
    {214, "Desc:Temperature Control KI\nRange:[0 255]", "名称:温度控制积分系数\n范围:[0 255]"},
    {215, "Desc:Temperature Control KD\nRange[0 255]", "名称:温度控制微分系数\n范围:[0 255]"},
    {216, "Desc:Temperature Control DP\nRange:[0 255]", "名称:温度控制微分参数\n范围:[0 255]"},
    {217, "Desc:Temperature Control Target\nRange:[0 255]", "名称:温度控制设定温度\n范围:[0 255]"},
    {218, "Desc:Temperature Control Max Power\nRange:[0 100]", "名称:温度控制最大功率\n范围:[0 100]"},
    {219, "Desc:Object Tracking Gain KD\nRange:[0 255]", "名称:目标跟踪微分系数\n范围:[0 255]"},
    {220, "Desc:Object Tracking Gain KD\nRange:[0 255]", "名称:目标跟踪微分系数\n范围:[0 255]"},
    {221, "Desc:Object Tracking Gain KD\nRange:[0 255]", "名称:目标跟踪微分系数\n范围:[0 255]"},
    {222, "Desc:Camera Pitch 90 -> Roll Pid Gain Compensation\nRange:[0.0 10.0]",
     "名称:相机俯仰为90度时滚转PID增益补偿系数\n范围:[0.0 10.0]"},
    {223, "Desc:VFC Roll 45 -> Pitch And Yaw Pid Gain Compensation\nRange:[0.0 10.0]",
     "名称:飞控滚转为45度时俯仰和指向PID增益补偿系数\n范围:[0.0 10.0]"},
    {224, "Desc:Camera Pitch 90 -> Yaw Pid Gain Compensation\nRange:[0.0 10.0]",
     "名称:相机俯仰为90度时指向PID增益补偿系数\n范围:[0.0 10.0]"},
    {225, "Desc:Object Tracking Gain KP\nRange:[0 255]", "名称:目标跟踪比例系数\n范围:[0 255]"},
    {226, "Desc:Object Tracking Gain KP\nRange:[0 255]", "名称:目标跟踪比例系数\n范围:[0 255]"},
    {227, "Desc:Object Tracking Gain KP\nRange:[0 255]", "名称:目标跟踪比例系数\n范围:[0 255]"},
    {234, "Sending Camera AUX1 Cmd ...", "正在发送AUX1指令。。。"},
    {235, "Sending Camera AUX2 Cmd ...", "正在发送AUX2指令。。。"},
    {236, "Sending Camera AUX3 Cmd ...", "正在发送AUX3指令。。。"},
    {237, "Camera AUX1 Cmd Send Ok", "AUX1指令发送成功"},
    {238, "Camera AUX1 Cmd Send Failed", "AUX1指令发送失败"},
    {239, "Camera AUX2 Cmd Send Ok", "AUX2指令发送成功"},
    {240, "Camera AUX2 Cmd Send Failed", "AUX2指令发送失败"},
    {241, "Camera AUX3 Cmd Send Ok", "AUX3指令发送成功"},
    {242, "Camera AUX3 Cmd Send Failed", "AUX3指令发送失败"},
    {243, "Desc:Object Tracking Gain KI\nRange:[0 255]", "名称:目标跟踪积分系数\n范围:[0 255]"},
    {244, "Desc:Object Tracking Gain KI\nRange:[0 255]", "名称:目标跟踪积分系数\n范围:[0 255]"},
    {245, "Desc:Object Tracking Gain KI\nRange:[0 255]", "名称:目标跟踪积分系数\n范围:[0 255]"},
    {246, "Open Parameter From File Ok", "参数文件打开成功"},
    {247, "Acc Calibration Ok", "加速度计校准成功。"},
    {248, "Acc Calibration Failed", "加速度计校准失败！"},
    {249, "Acc Advanced Calibration Running ...", "正在校准加速度计。。。"},
    {250, "Acc Advanced Calibration", "加速度高级校准"},
    {251, "Confirm To Perform This Calibration ?", "确定要校准加速度？"},
    {252, "Gyro Calibration Running ...", "正在校准陀螺仪。。。"},
    {253, "Gyro Calibration Ok", "陀螺仪校准成功。"},
    {254, "Gyro Calibration Failed", "陀螺仪校准失败！"},
    {255, "Gyro Calibration", "校准陀螺仪"},
    {256, "Confirm To Perform This Calibration ?", "确定要校准陀螺仪？"},
    // Parameter files that cannot be written or read are reported rather than passed over.
    {257, "Save Parameter To File Failed !", "参数文件保存失败!"},
    {258, "Open Parameter From File Failed !", "参数文件打开失败!"},
    // A file handed to the program that it cannot take: not a parameter file or an image, or an
    // image that is not there.
    {260, "File Type Not Supported !", "不支持的文件类型!"},
    {261, "Firmware File Not Found !", "固件文件不存在!"},
    {301, "Frame Sending Could Not Start !", "数据发送无法启动！"},
};

constexpr bool IsSortedByNumber()
{
    for (std::size_t i = 1; i < std::size(kTexts); ++i)
        if (kTexts[i - 1].number >= kTexts[i].number)
            return false;
    return true;
}
static_assert(IsSortedByNumber(), "the lookup needs the texts sorted by number, each once");

} // namespace

const char* LookupText(int number, Language language)
{
    const auto found = std::lower_bound(std::begin(kTexts), std::end(kTexts), number,
                                        [](const NumberedText& text, int n) { return text.number < n; });
    if (found == std::end(kTexts) || found->number != number)
        return "";
    return language == Language::Chinese ? found->chinese : found->english;
}

} // namespace texts
