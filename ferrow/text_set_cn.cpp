// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_set.h"

using namespace sbus;

// Supplies the Chinese texts and layout values as one constant TextSet. It is built on the first
// call and lives until the program ends, so callers can hold the returned reference, as the window
// does. The strings are literals, so their pointers stay valid as well and nobody frees them.
const TextSet& ChineseTextSet()
{
    // The named fields must stand in the order TextSet declares them, and one left out becomes
    // null or zero without an error. Inside the arrays only position counts: the eighth string of
    // table has index 7 and so belongs to TextEntry::SaveHint. A new entry must therefore go to
    // the same place in both languages. The markers may move within a sentence: %1 opens
    // portStaleLock here, while the English text ends with it.
    static const TextSet texts = {
        .table =
            {
                "开始调试",
                "停止调试",
                "上传配置",
                "保存配置",
                "正在上传参数",
                "参数上传完成",
                "正在更新参数",
                "参数已更新，请保存参数！",
                "参数烧写成功",
                "参数烧写失败",
            },
        .helpText = "云台设置:\n"
                    "    通过在遥控器上设置云台三轴控制通道、云台工作模式选择开关等。\n"
                    "云台功能说明：\n"
                    "    俯仰：用于控制云台俯仰动作；\n"
                    "    指向：用于控制云台旋转方向；\n"
                    "    模式：用于选择工作模式，有三种工作模式：\n"
                    "    Pan-Lock：云台旋转方向锁定，云台方向跟随飞机旋转，云台方向不可通过摇杆控制；\n"
                    "    Pan-Free：云台旋转方向自由，云台方向不跟随飞机旋转，云台方向可通过摇杆控制；\n"
                    "    Reset：云台回中，云台俯仰及旋转方向恢复初始默认方向。\n"
                    "    跟踪：用于主动跟踪目标；\n"
                    "    退出跟踪：退出跟踪模式；\n"
                    "    预跟踪：图像中出现选择红框，用来确定跟踪的目标；\n"
                    "    开始跟踪：确定跟踪目标后，开始跟踪目标；\n"
                    "相机功能说明：\n"
                    "    比例变倍：控制相机变倍，通道值对应相机变倍值，推荐使用遥控器比例摇杆或旋钮控制；\n"
                    "    开关变倍：控制相机变倍，通道中立值为停止变倍，通道最大值、最小值对应放大或缩小；\n"
                    "    拍照录像：控制相机拍照、及录像，推荐使用三位开关控制；",
        .defaultButton = "恢复默认",
        .gimbalHeader = "云台控制：     通道选择                            通道值",
        .cameraHeader = "相机控制：",
        .rowCaptions =
            {
                "俯仰通道：",
                "指向通道：",
                "模式通道：",
                "跟踪通道：",
                "开关变倍通道：",
                "数值变倍通道：",
                "拍照录像通道：",
            },
        .legends =
            {
                nullptr,
                nullptr,
                "Pan-Free           Pan-Lock             Reset",
                "退出跟踪            预跟踪            开始跟踪",
                "缩小                停止变倍              放大",
                "1X                    15X                 30X",
                "录像                 中位                 拍照",
            },
        .rollCaption = "滚转:",
        .pitchCaption = "俯仰:",
        .yawCaption = "偏航:",
        .connectionInterrupt = "连接中断...",
        .connectionNormal = "连接正常...",
        .warningTitle = "警告！",
        .warningText = "通道冲突！",
        .linkStatusName = "连接状态",
        .notConnected = "未连接",
        .notCurrent = "非实时",
        .historyButton = "历史",
        .historyTitle = "状态记录",
        .portMissing = "找不到端口",
        .portBusy = "被占用：%1",
        .portInUse = "端口被占用",
        .portNoPermission = "无权限：请加入%1组",
        .portStaleLock = "%1的残留锁文件",
        .portBadLock = "%1的异常锁文件",
        .portOpenFailed = "无法打开端口",
        .portNoteSystemConsole = "系统控制台",
        .portNoteNoDevice = "无设备",
        .openSystemPortQuestion = "%1属于系统（%2）。仍然连接？",
        .rowLabelPointSize = 13,
        .helpGeometry = {631, 17, 311, 381},
        .defaultButtonGeometry = {745, 384, 81, 31},
        .defaultButtonMaximum = {100, 100},
        .qtLocale = "zh_CN",
    };
    return texts;
}
