// SPDX-License-Identifier: GPL-3.0-or-later
#include "expected_texts.h"

#include <QStringList>

namespace {

// Builds the help text as one string: 17 entries joined by 16 line feeds. Expected() calls it
// while filling helpText. The four spaces that indent the entries below a heading belong to the
// text, and so does the ASCII colon of the first heading, where the two later headings have a
// full-width one.
QString HelpText()
{
    // Each literal is converted to a QString as UTF-8, so the file must stay in that encoding. The
    // comma after an entry is what begins a new line of help: without it the compiler would merge
    // two neighbouring literals into one.
    const QStringList lines = {
        "云台设置:",
        "    通过在遥控器上设置云台三轴控制通道、云台工作模式选择开关等。",
        "云台功能说明：",
        "    俯仰：用于控制云台俯仰动作；",
        "    指向：用于控制云台旋转方向；",
        "    模式：用于选择工作模式，有三种工作模式：",
        "    Pan-Lock：云台旋转方向锁定，云台方向跟随飞机旋转，云台方向不可通过摇杆控制；",
        "    Pan-Free：云台旋转方向自由，云台方向不跟随飞机旋转，云台方向可通过摇杆控制；",
        "    Reset：云台回中，云台俯仰及旋转方向恢复初始默认方向。",
        "    跟踪：用于主动跟踪目标；",
        "    退出跟踪：退出跟踪模式；",
        "    预跟踪：图像中出现选择红框，用来确定跟踪的目标；",
        "    开始跟踪：确定跟踪目标后，开始跟踪目标；",
        "相机功能说明：",
        "    比例变倍：控制相机变倍，通道值对应相机变倍值，推荐使用遥控器比例摇杆或旋钮控制；",
        "    开关变倍：控制相机变倍，通道中立值为停止变倍，通道最大值、最小值对应放大或缩小；",
        "    拍照录像：控制相机拍照、及录像，推荐使用三位开关控制；",
    };
    // Lines joined by line feeds, none after the last.
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

// Supplies the Chinese set. The English file defines the same function, so a program can link only
// one of the two, and that choice fixes the language for its callers.
const ExpectedTexts& Expected()
{
    // Built on the first call and kept until the program exits. The initializers must follow the
    // field order of the struct, and a const char* field left out would be null. Captions appear
    // twice, in formTexts under their object names and in rowCaptions or attitudeCaptions by
    // position, so a changed caption needs both edits.
    static const ExpectedTexts texts = {
        .connect = "开始调试",
        .disconnect = "停止调试",
        .uploadParam = "上传配置",
        .saveParam = "保存配置",
        .uploading = "正在上传参数",
        .uploadComplete = "参数上传完成",
        .updating = "正在更新参数",
        .saveHint = "参数已更新，请保存参数！",
        .savedOk = "参数烧写成功",
        .saveFailed = "参数烧写失败",
        .connectionNormal = "连接正常...",
        .connectionInterrupt = "连接中断...",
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
        .helpText = HelpText(),
        .formTexts =
            {
                {"DefaultPushButton", "恢复默认"},
                {"label_2", "云台控制：     通道选择                            通道值"},
                {"tiltLabel", "俯仰通道："},
                {"headingLabel", "指向通道："},
                {"modeLabel", "模式通道："},
                {"label_7", "Pan-Free           Pan-Lock             Reset"},
                {"modeLabel_2", "跟踪通道："},
                {"label_8", "退出跟踪            预跟踪            开始跟踪"},
                {"label_3", "相机控制："},
                {"videoLabel", "开关变倍通道："},
                {"label_6", "缩小                停止变倍              放大"},
                {"zoomLabel", "数值变倍通道："},
                {"label_5", "1X                    15X                 30X"},
                {"zoomLabel_2", "拍照录像通道："},
                {"label_4", "录像                 中位                 拍照"},
                {"zoomLabel_4", "滚转:"},
                {"zoomLabel_3", "俯仰:"},
                {"zoomLabel_5", "偏航:"},
            },
        .rowCaptions = {"俯仰通道：", "指向通道：", "模式通道：", "跟踪通道：", "开关变倍通道：", "数值变倍通道：",
                        "拍照录像通道："},
        .attitudeCaptions = {"滚转:", "俯仰:", "偏航:"},
        .rowLabelPointSize = 13,
        .helpGeometry = QRect(631, 17, 311, 381),
        .defaultButtonGeometry = QRect(745, 384, 81, 31),
        .defaultButtonMaximum = QSize(100, 100),
    };
    return texts;
}
